// Object persistence over the resource file: windows with their objects, and message catalogues,
// are loaded by name; classes (the toolkit's and the program's own) are found by class name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/resource_record.h"
#include "platform/toolkit/types.h"

class ZafResourceFile;
class ZafWindow;
class ZafWindowObject;
class ZafLanguageData;
class ZafObjectPersistence;

// Builds an object of a class from the record being read (name is null for an object inside a
// window).
using ZafReadFunction = ZafWindowObject* (*)(const ZafIChar* name, ZafObjectPersistence& persist);

// Status codes of a load.
constexpr int ZAF_PERSIST_OK = 0;
constexpr int ZAF_PERSIST_NOT_FOUND = 2;
constexpr int ZAF_PERSIST_MALFORMED = 16;

class ZafObjectPersistence {
 public:
  // Over a resource file that the caller keeps open for the persistence's life. The toolkit's own
  // classes are registered already.
  explicit ZafObjectPersistence(ZafResourceFile& file);
  ~ZafObjectPersistence();

  // Registers a class by name; a later registration of the same name replaces the earlier one.
  void AddObjectConstructor(const char* className, ZafClassID classID, ZafReadFunction read);
  ZafReadFunction ReadFunction(const std::string& className) const;

  // The window of that name built with the classes named in its records; null when the file has
  // no such window, its record is malformed or it is not a window.
  ZafWindow* LoadWindow(const ZafIChar* name);
  // Whether the file holds a window of that name.
  bool HasWindow(const ZafIChar* name);
  std::vector<std::wstring> WindowNames();
  // Stores a window with its objects under its string identifier; false when the file refuses it
  // or the record cannot be written whole (ZafEncodeRecord), and then nothing is stored.
  bool StoreWindow(const ZafWindow& window);

  // The messages of a catalogue in a language: null when the catalogue does not exist; a
  // catalogue without that language answers the messages of its first language.
  std::unique_ptr<ZafLanguageData> LoadLanguageData(const ZafIChar* name, const char* language);
  // False, storing nothing, when a name is not valid or the list cannot be written whole.
  bool StoreLanguageData(const ZafIChar* name, const char* language, const ZafMessageList& messages);
  std::vector<std::wstring> LanguageDataNames();

  // The bytes of the bitmap resource with that identifier; false when the file has none.
  bool ReadBitmap(long id, std::vector<unsigned char>& bytes);
  bool StoreBitmap(long id, const std::vector<unsigned char>& bytes);

  // The outcome of the last load (ZAF_PERSIST_...).
  int Error() const { return error_; }

  // --- Used by the read constructors of window objects. ---
  // The settings of the object being built (empty when nothing was found).
  const ZafAttributes& Attributes() const;
  // Starts reading an object: the record of a child under construction, else the window of that
  // name. Answers the record to read (null when absent or malformed).
  const ZafResourceRecord* BeginObject(const ZafIChar* name);
  // Builds the objects inside a record with their registered classes; unknown classes are
  // skipped and noted as malformed. Leaves the record's settings current again.
  std::vector<ZafWindowObject*> ReadChildren(const ZafResourceRecord& record);

  // Record of an object and everything inside it, as the resource file keeps it.
  static std::unique_ptr<ZafResourceRecord> RecordOf(const ZafWindowObject& object);

 private:
  struct Registration {
    std::string className;
    ZafClassID classID;
    ZafReadFunction read;
  };
  std::unique_ptr<ZafResourceRecord> ReadWindowRecord(const ZafIChar* name);

  ZafResourceFile& file_;
  std::vector<Registration> classes_;
  std::vector<std::unique_ptr<ZafResourceRecord>> tops_;  // window records of the load under way
  int depth_ = 0;                                         // objects being read inside a load
  const ZafResourceRecord* current_ = nullptr;            // the record whose settings are current
  const ZafResourceRecord* pendingChild_ = nullptr;
  int error_ = ZAF_PERSIST_OK;
};

// The persistence through which the program loads its windows by name; null until the program
// sets one.
extern ZafObjectPersistence* zafDefaultPersistence;

// Paths of windows and catalogues inside the resource file.
std::wstring ZafWindowPath(const std::wstring& name);
std::wstring ZafBitmapPath(long id);
std::wstring ZafLanguagePath(const std::wstring& name, const std::string& language);
