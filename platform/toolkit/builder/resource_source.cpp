// Reading and checking the resource source, and storing it.
#include "platform/toolkit/builder/resource_source.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/toolkit/persistence.h"
#include "platform/toolkit/pixel_image.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/window.h"

namespace {

// UTF-8 to wide text; false on malformed UTF-8 or a character beyond the 16-bit range.
bool Wide(const char* utf8, std::wstring& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    char32_t c = *s;
    // The lead byte gives the number of continuation bytes: 0xxxxxxx none, 110xxxxx one, 1110xxxx
    // two, 11110xxx three. A stray continuation byte, or F8 and above, fails.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return false;
    // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07. For example, "é" (C3 A9): 0xC3 &
    // 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    if (extra) c &= 0x3F >> extra;
    ++s;
    for (int i = 0; i < extra; ++i, ++s) {
      // A text cut inside a sequence meets its terminating zero, which is no continuation byte, so
      // decoding stops there rather than reading past the end.
      if ((*s & 0xC0) != 0x80) return false;
      c = (c << 6) | (*s & 0x3F);
    }
    // Characters above FFFF would need a surrogate pair in 16-bit text, so they are refused.
    if (c > 0xFFFF) return false;
    out += static_cast<wchar_t>(c);
  }
  return true;
}

// Settings that the classes read as whole numbers.
constexpr const wchar_t* kNumeric[] = {
    L"number",   L"left",       L"top",       L"width",      L"height",   L"pixels",    L"hotkeyindex",
    L"disabled", L"noncurrent", L"textcolor", L"backcolor",  L"centered", L"maximized", L"maxlength",
    L"viewonly", L"icon",       L"value",     L"sendsvalue", L"kind",     L"selected",  L"default",
    L"minimum",  L"maximum",    L"current",   L"grid",       L"justify",  L"position",  L"vertical"};

bool WholeNumber(const ZafAttributes& attributes, const std::wstring& key) {
  // Two different fallbacks agree only when the text parsed: "12" gives 12 both times, while "x"
  // or an absent key gives 0 and 1.
  return attributes.Int(key, 0) == attributes.Int(key, 1);
}

bool ValidName(const std::wstring& name) {
  // Names of 1 to 255 characters; the characters "~", "*" and "?" are refused.
  return !name.empty() && name.size() <= 255 && name.find_first_of(L"~*?") == std::wstring::npos;
}

class Reader {
 public:
  Reader(const std::string& xml, std::string& error) : xml_(xml), error_(error) {}

  bool Fail(const pugi::xml_node& node, const std::string& message) {
    const std::ptrdiff_t offset = node.offset_debug();
    int line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(xml_.size()); ++i)
      if (xml_[static_cast<std::size_t>(i)] == '\n') ++line;
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
  }

  bool KnownClass(const std::string& name, const ZafResourceSource& source) const {
    // A built-in class is recognised by asking a persistence over an empty in-memory file for its
    // read function. Any other class must come from a <class> element read earlier, so a class
    // used before its declaration is unknown.
    ZafMemoryResourceFile empty;
    ZafObjectPersistence persistence(empty);
    if (persistence.ReadFunction(name)) return true;
    for (const auto& [c, base] : source.classes)
      if (c == name) return true;
    return false;
  }

  std::unique_ptr<ZafResourceRecord> Object(const pugi::xml_node& node, const ZafResourceSource& source,
                                            int depth) {
    // Each failure records its message through Fail, then the comma expression yields null. The
    // top object is at depth 0.
    if (depth > ZAF_RECORD_MAX_DEPTH) return Fail(node, "objects nested too deep"), nullptr;
    auto record = std::make_unique<ZafResourceRecord>();
    record->className = node.attribute("class").value();
    if (record->className.empty()) return Fail(node, "object without class"), nullptr;
    if (!KnownClass(record->className, source))
      return Fail(node, "unknown class " + record->className), nullptr;
    for (const pugi::xml_attribute& a : node.attributes()) {
      if (std::strcmp(a.name(), "class") == 0) continue;
      std::wstring key, value;
      if (!Wide(a.name(), key) || !Wide(a.value(), value))
        return Fail(node, std::string("attribute ") + a.name() + " is not valid UTF-8"), nullptr;
      // A value is capped at 0x7FFF characters.
      if (value.size() > 0x7FFF)
        return Fail(node, std::string("attribute ") + a.name() + " too long"), nullptr;
      // Set would replace an earlier value without notice, so a repeated attribute is caught
      // before it.
      if (record->attributes.Has(key))
        return Fail(node, std::string("attribute ") + a.name() + " twice"), nullptr;
      record->attributes.Set(key, value);
      // The check runs after Set because WholeNumber reads the value back from the attributes.
      for (const wchar_t* numeric : kNumeric)
        if (key == numeric && !WholeNumber(record->attributes, key))
          return Fail(node, std::string("attribute ") + a.name() + " is not a whole number"), nullptr;
      if (key == L"hotkey" && value.size() != 1)
        return Fail(node, "attribute hotkey is not one character"), nullptr;
    }
    for (const pugi::xml_node& child : node.children()) {
      // Text and comment nodes between children are skipped; only <object> elements may be
      // children.
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "object") != 0)
        return Fail(child, std::string("unexpected element ") + child.name()), nullptr;
      auto c = Object(child, source, depth + 1);
      // The child has already recorded its error, so the parent returns without a message of its
      // own.
      if (!c) return nullptr;
      record->children.push_back(std::move(c));
    }
    return record;
  }

  bool Catalogue(const pugi::xml_node& node, ZafResourceSource& source) {
    ZafResourceSource::Catalogue catalogue;
    std::wstring language;
    if (!Wide(node.attribute("name").value(), catalogue.name) || !ValidName(catalogue.name))
      return Fail(node, "catalogue without a valid name");
    if (!Wide(node.attribute("language").value(), language) || language.size() != 2)
      return Fail(node, "catalogue without a two-letter language");
    for (wchar_t c : language) catalogue.language += static_cast<char>(c);
    // The same catalogue name may appear once in each language.
    for (const auto& other : source.catalogues)
      if (other.name == catalogue.name && other.language == catalogue.language)
        return Fail(node, "catalogue given twice in one language");
    std::set<std::wstring> keys;
    for (const pugi::xml_node& m : node.children()) {
      if (m.type() != pugi::node_element) continue;
      if (std::strcmp(m.name(), "message") != 0)
        return Fail(m, std::string("unexpected element ") + m.name());
      std::wstring key, text;
      if (!Wide(m.attribute("key").value(), key) || key.empty()) return Fail(m, "message without key");
      if (!Wide(m.text().get(), text) || text.size() > 0x7FFF) return Fail(m, "message text not valid");
      // Keys must be unique within a catalogue; other catalogues may reuse them.
      if (!keys.insert(key).second) return Fail(m, "message key given twice");
      catalogue.messages.emplace_back(key, text);
    }
    source.catalogues.push_back(std::move(catalogue));
    return true;
  }

  // A bitmap's path stays inside the source's folder: relative, without ".." or "\\".
  static bool SafePath(const std::string& file) {
    // For example, "img/a.bmp" passes, while "/a.bmp", "a\\b", "../a", "./a", "a//b" and "img/"
    // fail; the last of these yields an empty final part.
    if (file.empty() || file[0] == '/' || file.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The loop ends once start passes the size, after the part that ends at the end of the text.
    while (start <= file.size()) {
      const std::size_t end = std::min(file.find('/', start), file.size());
      const std::string part = file.substr(start, end - start);
      if (part.empty() || part == "." || part == "..") return false;
      start = end + 1;
    }
    return true;
  }

  bool Bitmap(const pugi::xml_node& node, ZafResourceSource& source) {
    ZafResourceSource::Bitmap bitmap;
    const std::string id = node.attribute("id").value();
    const auto [end, fault] = std::from_chars(id.data(), id.data() + id.size(), bitmap.id);
    // Refuses "", "+5", "5x", "0" and "-3".
    if (id.empty() || fault != std::errc() || end != id.data() + id.size() || bitmap.id <= 0)
      return Fail(node, "bitmap without a positive whole id");
    bitmap.file = node.attribute("file").value();
    if (!SafePath(bitmap.file)) return Fail(node, "bitmap file must be a relative path inside the folder");
    for (const auto& other : source.bitmaps)
      if (other.id == bitmap.id) return Fail(node, "bitmap id given twice");
    source.bitmaps.push_back(std::move(bitmap));
    return true;
  }

  std::unique_ptr<ZafResourceSource> Read() {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml_.data(), xml_.size());
    if (!parsed) {
      // A parse failure has no node to point at, so the message carries pugixml's description
      // without a line.
      error_ = std::string("not well-formed XML: ") + parsed.description();
      return nullptr;
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "resources") != 0)
      return Fail(root, "the document is not <resources>"), nullptr;
    auto source = std::make_unique<ZafResourceSource>();
    std::set<std::wstring> windows;
    for (const pugi::xml_node& node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      const std::string name = node.name();
      if (name == "class") {
        const std::string c = node.attribute("name").value(), base = node.attribute("base").value();
        // Only classes declared above count as a known base, so a class may build on a built-in
        // class or on an earlier declared one.
        if (c.empty() || !KnownClass(base, *source))
          return Fail(node, "class needs a name and a known base"), nullptr;
        source->classes.emplace_back(c, base);
      } else if (name == "window") {
        auto record = Object(node, *source, 0);
        if (!record) return nullptr;
        // The id comes from the attributes that Object has already checked. The set of ids refuses
        // a second window with the same id.
        const std::wstring id = record->attributes.Text(L"id");
        if (!ValidName(id)) return Fail(node, "window without a valid id"), nullptr;
        if (!windows.insert(id).second) return Fail(node, "window id given twice"), nullptr;
        source->windows.push_back(std::move(record));
      } else if (name == "catalogue") {
        if (!Catalogue(node, *source)) return nullptr;
      } else if (name == "bitmap") {
        if (!Bitmap(node, *source)) return nullptr;
      } else {
        return Fail(node, "unexpected element " + name), nullptr;
      }
    }
    return source;
  }

 private:
  const std::string& xml_;
  std::string& error_;
};

std::string Narrow(const std::wstring& text) {
  std::string out;
  // Used only in error messages; each character outside ASCII shows as "?".
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

std::unique_ptr<ZafResourceSource> ZafReadResourceSource(const std::string& xml, std::string& error) {
  return Reader(xml, error).Read();
}

bool ZafLoadSourceBitmaps(ZafResourceSource& source, const std::string& folder, std::string& error) {
  for (auto& bitmap : source.bitmaps) {
    const std::string path = folder.empty() ? bitmap.file : folder + "/" + bitmap.file;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the bytes empty. Empty bytes do not decode, so the error
    // names the path.
    bitmap.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A read fault other than reaching the end clears the bytes, so that the decode check below
    // fails.
    if (!in.good() && !in.eof()) bitmap.bytes.clear();
    if (!ZafDecodeBitmap(bitmap.bytes)) {
      error = path + ": not a readable 24-bit bitmap";
      return false;
    }
  }
  return true;
}

bool ZafStoreResourceSource(const ZafResourceSource& source, ZafResourceFile& file, std::string& error) {
  for (const auto& window : source.windows) {
    const std::wstring id = window->attributes.Text(L"id");
    const std::vector<unsigned char> bytes = ZafEncodeRecord(*window);
    // An empty encoding counts as a failure, as does a refused write.
    if (bytes.empty() || !file.Write(ZafWindowPath(id), bytes)) {
      error = "cannot store window " + Narrow(id);
      return false;
    }
  }
  for (const auto& c : source.catalogues) {
    const std::vector<unsigned char> bytes = ZafEncodeMessages(c.messages);
    if (bytes.empty() || !file.Write(ZafLanguagePath(c.name, c.language), bytes)) {
      error = "cannot store catalogue " + Narrow(c.name);
      return false;
    }
  }
  for (const auto& bitmap : source.bitmaps)
    if (!file.Write(ZafBitmapPath(bitmap.id), bitmap.bytes)) {
      error = "cannot store bitmap " + std::to_string(bitmap.id);
      return false;
    }
  // After writing, a persistence over the same file loads each window back, so a window that
  // cannot be built is reported here.
  ZafObjectPersistence check(file);
  for (const auto& [c, base] : source.classes)
    check.AddObjectConstructor(c.c_str(), 0, check.ReadFunction(base));
  for (const auto& window : source.windows) {
    const std::wstring id = window->attributes.Text(L"id");
    std::unique_ptr<ZafWindow> loaded(check.LoadWindow(id.c_str()));
    // A window can come back while the persistence reports an error, so both are checked.
    if (!loaded || check.Error() != ZAF_PERSIST_OK) {
      error = "window " + Narrow(id) + " does not load back (is its class a window?)";
      return false;
    }
  }
  return true;
}
