// The readable source of the resource file: an XML document of windows (each object an element
// with its class and settings as attributes), message catalogues, and the program's own classes
// that windows may name. Reading it checks it; storing it writes every window and catalogue.
//
// | element                                   | meaning                                       |
// |-------------------------------------------|-----------------------------------------------|
// | <resources>                               | the document                                  |
// | <class name="C" base="ZafTable"/>         | a class of the program, read as its base here |
// | <window class="..." id="NAME" ...>        | a window stored under its id                  |
// | <object class="..." .../> inside a window | an object of the window, nested as it nests   |
// | <catalogue name="N" language="es">        | a message catalogue in one language           |
// | <message key="K">text</message>           | one message of a catalogue                    |
// | <bitmap id="1001" file="imagenes/a.bmp"/> | a bitmap resource: a 24-bit bitmap file given |
// |                                           | by a path relative to the source's folder     |
//
// Every other attribute of a window or object is one of its settings (id, number, left, top,
// width, height, text, tip, hotkey, value, ... as the classes read them).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/resource_record.h"

class ZafResourceFile;

struct ZafResourceSource {
  struct Catalogue {
    std::wstring name;
    std::string language;
    ZafMessageList messages;
  };
  std::vector<std::pair<std::string, std::string>> classes;  // program class, toolkit base
  std::vector<std::unique_ptr<ZafResourceRecord>> windows;
  std::vector<Catalogue> catalogues;
  struct Bitmap {
    long id = 0;
    std::string file;                  // relative to the source's folder, "/" between parts
    std::vector<unsigned char> bytes;  // filled by ZafLoadSourceBitmaps
  };
  std::vector<Bitmap> bitmaps;
};

// Reads and checks a source document given as UTF-8 text. On failure answers null and sets error
// to a message naming the place (line) and the fault.
std::unique_ptr<ZafResourceSource> ZafReadResourceSource(const std::string& xml, std::string& error);

// Reads the bitmap files of the source from its folder, checking each is a readable 24-bit bitmap.
// False with error naming the file on the first failure.
bool ZafLoadSourceBitmaps(ZafResourceSource& source, const std::string& folder, std::string& error);

// Writes every window, catalogue and bitmap into the file, then loads each window back through the
// toolkit's persistence as a check. False with error set on the first failure.
bool ZafStoreResourceSource(const ZafResourceSource& source, ZafResourceFile& file, std::string& error);
