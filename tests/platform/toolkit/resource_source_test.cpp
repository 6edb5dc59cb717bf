/*
 * Tests the step that turns an XML resource source into stored resources. ZafReadResourceSource
 * parses the text into a source tree, or returns null with a message that starts with the line of
 * the fault. ZafLoadSourceBitmaps then reads the bitmap files the tree names, relative to a
 * folder. ZafStoreResourceSource writes the tree into a resource file, which ZafObjectPersistence
 * reads back to check the round trip. Every case starts from the one fixture document, changed in
 * a single place by With.
 */
#include "platform/toolkit/builder/resource_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/toolkit/language_data.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/pixel_image.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/window.h"
#include "tests/support/directorio_temporal.h"

namespace {

const char* const kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <class name="TablaFiebdc" base="ZafWindow"/>
  <window class="ZafDialogWindow" id="DIALOGO" left="1" top="2" width="30" height="6">
    <object class="ZafTitle" text="Título"/>
    <object class="ZafGroup" id="GRUPO" left="1" top="1" width="20" height="3">
      <object class="ZafButton" id="BOTON" left="1" top="1" width="10" height="1" text="Sí" value="10101"/>
    </object>
    <object class="TablaFiebdc" id="TABLA" left="1" top="4" width="20" height="1"/>
  </window>
  <catalogue name="CATALOGO" language="es">
    <message key="MO">Mano de obra</message>
  </catalogue>
</resources>
)";

// The fixture with one substitution.
std::string With(const std::string& from, const std::string& to) {
  // Each call copies the fixture afresh, so cases never see one another's changes.
  std::string xml = kFixture;
  // Only the first occurrence of the text is replaced.
  const auto at = xml.find(from);
  // A text that is not in the fixture is reported here. replace at npos then throws
  // std::out_of_range, so such a case cannot pass unnoticed.
  EXPECT_NE(at, std::string::npos) << from;
  return xml.replace(at, from.size(), to);
}

TEST(ResourceSourceTest, ReadsWindowsClassesAndCataloguesAndStoresThem) {
  std::string error;
  // On failure this returns null and fills error, which the assertion prints.
  auto source = ZafReadResourceSource(kFixture, error);
  ASSERT_NE(source, nullptr) << error;
  // An in-memory target, so storing touches no disk.
  ZafMemoryResourceFile file;
  ASSERT_TRUE(ZafStoreResourceSource(*source, file, error)) << error;

  ZafObjectPersistence persist(file);
  std::unique_ptr<ZafWindow> window(persist.LoadWindow(L"DIALOGO"));
  ASSERT_NE(window, nullptr);
  // The UTF-8 "í" of the fixture must arrive as the single wide character U+00ED.
  EXPECT_STREQ(window->Text(), L"T\u00EDtulo");
  EXPECT_STREQ(window->GetObject(L"BOTON")->Text(), L"S\u00ED");
  EXPECT_EQ(window->GetObject(L"TABLA"), nullptr);  // the program registers its class itself
  auto catalogue = persist.LoadLanguageData(L"CATALOGO", "es");
  ASSERT_NE(catalogue, nullptr);
  EXPECT_STREQ(catalogue->GetMessage(L"MO"), L"Mano de obra");
}

// The source is broken in one way per case, and each case names the message prefix it expects.
TEST(ResourceSourceTest, FaultsAreReportedWithTheirLine) {
  struct Case {
    std::string xml;
    std::string message;
  } cases[] = {
      {With("</resources>", ""), "not well-formed XML"},
      {With("<resources>", "<recursos>")
           .replace(With("<resources>", "<recursos>").rfind("</resources>"), 12, "</recursos>"),
       "line 2: the document is not <resources>"},
      {With("class=\"ZafTitle\"", "class=\"ZafTitulo\""), "line 5: unknown class ZafTitulo"},
      {With(" id=\"DIALOGO\"", ""), "line 4: window without a valid id"},
      {With("id=\"DIALOGO\"", "id=\"DIA~LOGO\""), "line 4: window without a valid id"},
      {With("base=\"ZafWindow\"", "base=\"Nada\""), "line 3: class needs a name and a known base"},
      {With("<object class=\"ZafTitle\"", "<objeto class=\"ZafTitle\""), "line 5: unexpected element objeto"},
      {With("language=\"es\"", "language=\"esp\""), "line 11: catalogue without a two-letter language"},
      {With("</catalogue>", "<message key=\"MO\">Otra</message></catalogue>"),
       "line 13: message key given twice"},
      {With("<catalogue name=\"CATALOGO\" language=\"es\">",
            "<catalogue name=\"CATALOGO\" language=\"es\"></catalogue><catalogue name=\"CATALOGO\" "
            "language=\"es\">"),
       "line 11: catalogue given twice in one language"},
      {With("</resources>", "<window class=\"ZafDialogWindow\" id=\"DIALOGO\"/></resources>"),
       "line 14: window id given twice"},
      {With("text=\"Sí\"", "text=\"S\xC3\""), "line 7: attribute text is not valid UTF-8"},
      {With("value=\"10101\"", "value=\"10101x\""), "line 7: attribute value is not a whole number"},
      {With("left=\"1\" top=\"2\"", "left=\"1,5\" top=\"2\""),
       "line 4: attribute left is not a whole number"},
      {With("value=\"10101\"", "value=\"99999999999999999999\""),
       "line 7: attribute value is not a whole number"},
      {With("value=\"10101\"", "value=\"10101\" hotkey=\"Si\""),
       "line 7: attribute hotkey is not one character"},
      {With("</resources>", "<bitmap id=\"12x\" file=\"a.bmp\"/></resources>"),
       "line 14: bitmap without a positive whole id"},
      {With("</resources>", "<bitmap id=\"0\" file=\"a.bmp\"/></resources>"),
       "line 14: bitmap without a positive whole id"},
      {With("</resources>", "<bitmap id=\"1\" file=\"/etc/a.bmp\"/></resources>"),
       "line 14: bitmap file must be a relative path inside the folder"},
      {With("</resources>", "<bitmap id=\"1\" file=\"imagenes/../../a.bmp\"/></resources>"),
       "line 14: bitmap file must be a relative path inside the folder"},
      {With("</resources>", "<bitmap id=\"1\" file=\"imagenes\\a.bmp\"/></resources>"),
       "line 14: bitmap file must be a relative path inside the folder"},
      {With("</resources>", "<bitmap id=\"1\" file=\"\"/></resources>"),
       "line 14: bitmap file must be a relative path inside the folder"},
      {With("</resources>", "<bitmap id=\"1\" file=\"a.bmp\"/><bitmap id=\"1\" file=\"b.bmp\"/></resources>"),
       "line 14: bitmap id given twice"},
  };
  // Every case must return null. Only the first message.size() characters of error are compared,
  // so the reader may add detail after the prefix.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ZafReadResourceSource(c.xml, error), nullptr) << c.message;
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
  }
}

TEST(ResourceSourceTest, AWindowWhoseClassIsNotAWindowDoesNotStore) {
  std::string error;
  // Reading accepts a known class in a window element even if it is no window.
  auto source =
      ZafReadResourceSource(With("<window class=\"ZafDialogWindow\"", "<window class=\"ZafButton\""), error);
  ASSERT_NE(source, nullptr) << error;
  ZafMemoryResourceFile file;
  // The fault shows only when storing, which names the window that does not load back.
  EXPECT_FALSE(ZafStoreResourceSource(*source, file, error));
  EXPECT_EQ(error, "window DIALOGO does not load back (is its class a window?)");
}

TEST(ResourceSourceTest, BitmapsAreReadFromTheSourcesFolderAndStoredByIdentifier) {
  // The relative paths below ("imagenes/...") resolve inside this temporary folder. It is the same
  // folder passed to ZafLoadSourceBitmaps as carpeta.Ruta().
  DirectorioTemporal carpeta;
  std::filesystem::create_directories("imagenes");
  ZafPixelImage imagen(3, 2);
  // One channel of one pixel is set, so the image is not uniform.
  imagen.At(2, 1)[2] = 200;
  const std::vector<std::uint8_t> bytes = ZafEncodeBitmap(imagen);
  std::ofstream("imagenes/a.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The file starts like a bitmap but holds no valid one. A missing file is tried in the loop as
  // well.
  std::ofstream("imagenes/roto.bmp", std::ios::binary) << "BM no es un mapa de bits";
  std::string error;
  auto source = ZafReadResourceSource(
      With("</resources>", "<bitmap id=\"1001\" file=\"imagenes/a.bmp\"/></resources>"), error);
  ASSERT_NE(source, nullptr) << error;
  // Bitmaps must be loaded after reading and before storing, or the store has no pixels for id
  // 1001.
  ASSERT_TRUE(ZafLoadSourceBitmaps(*source, carpeta.Ruta().string(), error)) << error;
  ZafMemoryResourceFile file;
  ASSERT_TRUE(ZafStoreResourceSource(*source, file, error)) << error;
  ZafObjectPersistence persistence(file);
  std::vector<unsigned char> leidos;
  ASSERT_TRUE(persistence.ReadBitmap(1001, leidos));
  // The decoded bytes must equal the image first written, pixel for pixel.
  EXPECT_EQ(ZafDecodeBitmap(leidos), imagen);
  // Only the id named in the source is stored.
  EXPECT_FALSE(persistence.ReadBitmap(1002, leidos));

  for (const char* fichero : {"imagenes/roto.bmp", "imagenes/falta.bmp"}) {
    auto otra = ZafReadResourceSource(
        With("</resources>", std::string("<bitmap id=\"7\" file=\"") + fichero + "\"/></resources>"), error);
    ASSERT_NE(otra, nullptr) << error;
    EXPECT_FALSE(ZafLoadSourceBitmaps(*otra, carpeta.Ruta().string(), error));
    // Both the broken file and the missing one give the same fault, named by path. find is used
    // because the message carries more text around it.
    EXPECT_NE(error.find(std::string(fichero) + ": not a readable 24-bit bitmap"), std::string::npos)
        << error;
  }
}

}  // namespace
