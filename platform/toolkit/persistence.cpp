// Object persistence: windows and catalogues by name, classes by name.
#include "platform/toolkit/persistence.h"

#include <optional>
#include <utility>

#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/date_field.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/language_data.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/number_fields.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window.h"

ZafObjectPersistence* zafDefaultPersistence = nullptr;

namespace {

// A name usable as one part of a path: not empty, at most 255 characters, no separator or
// wildcard.
bool ValidName(const std::wstring& name) {
  // '~' separates the parts of a resource path, and "." and ".." are refused as names.
  return !name.empty() && name.size() <= 255 && name.find_first_of(L"~*?") == std::wstring::npos &&
         name != L"." && name != L"..";
}

template <typename T>
void Register(ZafObjectPersistence& p) {
  // Each class is registered by its own static className, classID and Read.
  p.AddObjectConstructor(T::className, T::classID, &T::Read);
}

}  // namespace

std::wstring ZafWindowPath(const std::wstring& name) { return L"~WINDOW~" + name; }

std::wstring ZafBitmapPath(long id) { return L"~BITMAP~" + std::to_wstring(id); }

std::wstring ZafLanguagePath(const std::wstring& name, const std::string& language) {
  return L"~LANGUAGE~" + name + L"~" + std::wstring(language.begin(), language.end());
}

ZafObjectPersistence::ZafObjectPersistence(ZafResourceFile& file) : file_(file) {
  // These are the classes a record's className can name; any other reads as malformed.
  Register<ZafWindow>(*this);
  Register<ZafGroup>(*this);
  Register<ZafDialogWindow>(*this);
  Register<ZafTitle>(*this);
  Register<ZafString>(*this);
  Register<ZafPrompt>(*this);
  Register<ZafIcon>(*this);
  Register<ZafButton>(*this);
  Register<ZafProgressBar>(*this);
  Register<ZafPullDownMenu>(*this);
  Register<ZafPullDownItem>(*this);
  Register<ZafPopUpMenu>(*this);
  Register<ZafPopUpItem>(*this);
  Register<ZafNotebook>(*this);
  Register<ZafSplitter>(*this);
  Register<ZafStatusBar>(*this);
  Register<ZafScrollBar>(*this);
  Register<ZafText>(*this);
  Register<ZafTableHeader>(*this);
  Register<ZafTableRecord>(*this);
  Register<ZafTable>(*this);
  Register<ZafTreeList>(*this);
  Register<ZafComboBox>(*this);
  Register<ZafDate>(*this);
  Register<ZafInteger>(*this);
  Register<ZafReal>(*this);
}

ZafObjectPersistence::~ZafObjectPersistence() {
  // The global default is cleared when it names this object, so it does not go on naming a
  // destroyed persistence.
  if (zafDefaultPersistence == this) zafDefaultPersistence = nullptr;
}

void ZafObjectPersistence::AddObjectConstructor(const char* className, ZafClassID classID,
                                                ZafReadFunction read) {
  // A class name already known is replaced, so a program can register its own reader for a
  // built-in class.
  for (auto& r : classes_)
    if (r.className == className) {
      r.classID = classID;
      r.read = read;
      return;
    }
  classes_.push_back({className, classID, read});
}

ZafReadFunction ZafObjectPersistence::ReadFunction(const std::string& className) const {
  for (const auto& r : classes_)
    if (r.className == className) return r.read;
  return nullptr;
}

std::unique_ptr<ZafResourceRecord> ZafObjectPersistence::ReadWindowRecord(const ZafIChar* name) {
  const std::wstring n = name ? name : L"";
  std::vector<unsigned char> bytes;
  // An invalid name counts as not found, like a missing entry.
  if (!ValidName(n) || !file_.Read(ZafWindowPath(n), bytes)) {
    error_ = ZAF_PERSIST_NOT_FOUND;
    return nullptr;
  }
  auto record = ZafDecodeRecord(bytes);
  // A record that does not decode sets the malformed error; a decoded one clears the error.
  error_ = record ? ZAF_PERSIST_OK : ZAF_PERSIST_MALFORMED;
  return record;
}

bool ZafObjectPersistence::HasWindow(const ZafIChar* name) {
  const std::wstring n = name ? name : L"";
  std::vector<unsigned char> bytes;
  // Reads the whole entry only to learn whether it exists; no error is set.
  return ValidName(n) && file_.Read(ZafWindowPath(n), bytes);
}

bool ZafObjectPersistence::ReadBitmap(long id, std::vector<unsigned char>& bytes) {
  return file_.Read(ZafBitmapPath(id), bytes);
}

bool ZafObjectPersistence::StoreBitmap(long id, const std::vector<unsigned char>& bytes) {
  return file_.Write(ZafBitmapPath(id), bytes);
}

std::vector<std::wstring> ZafObjectPersistence::WindowNames() { return file_.List(L"~WINDOW"); }

ZafWindow* ZafObjectPersistence::LoadWindow(const ZafIChar* name) {
  // Only an outermost load resets the state; a window loaded while another is being read keeps the
  // outer records alive in tops_.
  if (depth_ == 0) {
    current_ = nullptr;
    tops_.clear();
  }
  auto record = ReadWindowRecord(name);
  if (!record) return nullptr;
  const ZafReadFunction read = ReadFunction(record->className);
  if (!read) {
    error_ = ZAF_PERSIST_MALFORMED;
    return nullptr;
  }
  // The record stays in tops_ because the objects under construction point into it through
  // current_; pendingChild_ makes the read function's BeginObject take this record instead of
  // reading the file again.
  tops_.push_back(std::move(record));
  pendingChild_ = tops_.back().get();
  // A depth above 0 keeps nested BeginObject and LoadWindow calls from clearing tops_.
  ++depth_;
  ZafWindowObject* object = read(name, *this);
  --depth_;
  pendingChild_ = nullptr;
  auto* window = dynamic_cast<ZafWindow*>(object);
  // An object whose class is not a window is destroyed, and the load fails as malformed.
  if (!window) {
    delete object;
    error_ = ZAF_PERSIST_MALFORMED;
  }
  return window;
}

const ZafAttributes& ZafObjectPersistence::Attributes() const {
  static const ZafAttributes empty;
  // With no record being read, an empty attribute set answers every look-up with its default.
  return current_ ? current_->attributes : empty;
}

const ZafResourceRecord* ZafObjectPersistence::BeginObject(const ZafIChar* name) {
  // A pending record, set by LoadWindow or ReadChildren, is taken once and cleared, so the next
  // object reads its own.
  if (pendingChild_) {
    current_ = std::exchange(pendingChild_, nullptr);
    return current_;
  }
  // An object constructed by name outside any load reads its window record from the file directly.
  if (depth_ == 0) {
    current_ = nullptr;
    tops_.clear();
  }
  auto record = ReadWindowRecord(name);
  current_ = record.get();
  if (record) tops_.push_back(std::move(record));
  return current_;
}

std::vector<ZafWindowObject*> ZafObjectPersistence::ReadChildren(const ZafResourceRecord& record) {
  std::vector<ZafWindowObject*> objects;
  ++depth_;
  for (const auto& child : record.children) {
    const ZafReadFunction read = ReadFunction(child->className);
    // A child of unknown class is skipped with the malformed error, and its siblings are still
    // read.
    if (!read) {
      error_ = ZAF_PERSIST_MALFORMED;
      continue;
    }
    pendingChild_ = child.get();
    // The read function gets a null name since pendingChild_ supplies its record.
    if (ZafWindowObject* object = read(nullptr, *this)) objects.push_back(object);
    pendingChild_ = nullptr;
  }
  --depth_;
  // current_ goes back to the parent record, which the children's constructors replaced, so the
  // parent's derived constructor reads its own attributes.
  current_ = &record;
  return objects;
}

std::unique_ptr<ZafResourceRecord> ZafObjectPersistence::RecordOf(const ZafWindowObject& object) {
  auto record = std::make_unique<ZafResourceRecord>();
  record->className = object.ClassName();
  object.Write(record->attributes);
  for (int i = 0; i < object.ChildCount(); ++i)
    if (const ZafWindowObject* child = object.Child(i)) record->children.push_back(RecordOf(*child));
  return record;
}

bool ZafObjectPersistence::StoreWindow(const ZafWindow& window) {
  const std::wstring name = window.StringID();
  // The window is stored under its string identifier, which must be a valid name.
  if (!ValidName(name)) return false;
  const std::vector<unsigned char> bytes = ZafEncodeRecord(*RecordOf(window));
  return !bytes.empty() && file_.Write(ZafWindowPath(name), bytes);
}

std::unique_ptr<ZafLanguageData> ZafObjectPersistence::LoadLanguageData(const ZafIChar* name,
                                                                        const char* language) {
  const std::wstring n = name ? name : L"";
  const std::vector<std::wstring> languages =
      ValidName(n) ? file_.List(L"~LANGUAGE~" + n) : std::vector<std::wstring>();
  if (languages.empty()) {
    error_ = ZAF_PERSIST_NOT_FOUND;
    return nullptr;
  }
  const std::string wanted = language ? language : "";
  std::string chosen;
  // The requested language is used when it is listed; otherwise the first one listed, its
  // characters narrowed one by one.
  for (const auto& l : languages)
    if (std::wstring(wanted.begin(), wanted.end()) == l) chosen = wanted;
  if (chosen.empty())
    for (wchar_t c : languages.front()) chosen += static_cast<char>(c);
  std::vector<unsigned char> bytes;
  std::optional<ZafMessageList> messages;
  if (file_.Read(ZafLanguagePath(n, chosen), bytes)) messages = ZafDecodeMessages(bytes);
  // A missing or undecodable entry for the chosen language sets the malformed error.
  if (!messages) {
    error_ = ZAF_PERSIST_MALFORMED;
    return nullptr;
  }
  error_ = ZAF_PERSIST_OK;
  return std::make_unique<ZafLanguageData>(n, chosen, std::move(*messages));
}

bool ZafObjectPersistence::StoreLanguageData(const ZafIChar* name, const char* language,
                                             const ZafMessageList& messages) {
  const std::wstring n = name ? name : L"";
  const std::string l = language ? language : "";
  // Both the name and the language must be valid path parts.
  if (!ValidName(n) || !ValidName(std::wstring(l.begin(), l.end()))) return false;
  const std::vector<unsigned char> bytes = ZafEncodeMessages(messages);
  return !bytes.empty() && file_.Write(ZafLanguagePath(n, l), bytes);
}

std::vector<std::wstring> ZafObjectPersistence::LanguageDataNames() { return file_.List(L"~LANGUAGE"); }
