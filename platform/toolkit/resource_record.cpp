// Byte form of resource records and message lists (field tables in the header).
#include "platform/toolkit/resource_record.h"

#include <cstdint>

namespace {

// Writes the byte form; what the form cannot hold (a text longer than 0x7FFF characters or with
// one beyond U+FFFF, more than 0xFFFF entries) marks the writer failed instead of being cut.
class Writer {
 public:
  // Low byte first: 0x1234 is stored as 0x34, then 0x12.
  void U16(unsigned value) {
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
  }
  // An overflowing count still writes its low 16 bits; Result discards everything once failed is
  // set.
  void Count(std::size_t count) {
    if (count > 0xFFFF) failed = true;
    U16(static_cast<unsigned>(count & 0xFFFF));
  }
  // The length check comes before any byte is written. One character above 0xFF switches the whole
  // text to 16-bit units: "€" (0x20AC) becomes count 0x8001, then 0xAC, 0x20.
  void Text(const std::wstring& text) {
    if (text.size() > 0x7FFF) {
      failed = true;
      return;
    }
    bool wide = false;
    for (wchar_t c : text) {
      if (static_cast<std::uint32_t>(c) > 0xFFFF) failed = true;
      if (static_cast<std::uint32_t>(c) > 0xFF) wide = true;
    }
    U16(static_cast<unsigned>(text.size()) | (wide ? 0x8000u : 0u));
    for (wchar_t c : text) {
      if (wide)
        U16(static_cast<unsigned>(c) & 0xFFFF);
      else
        bytes.push_back(static_cast<unsigned char>(c));
    }
  }
  // Each byte widens to its unsigned value 0–255, so a narrow text always takes the one-byte form.
  void Text(const std::string& text) {
    std::wstring wide;
    for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    Text(wide);
  }
  // The bytes, or none when anything could not be written.
  std::vector<unsigned char> Result() {
    // Clearing on failure means a partly written form is never returned.
    if (failed) bytes.clear();
    return std::move(bytes);
  }
  std::vector<unsigned char> bytes;
  bool failed = false;
};

class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& b) : bytes(b) {}
  // pos never passes the end of bytes, so the subtraction cannot wrap around.
  bool U16(unsigned& value) {
    if (bytes.size() - pos < 2) return false;
    value = bytes[pos] | (bytes[pos + 1] << 8);
    pos += 2;
    return true;
  }
  bool Text(std::wstring& text) {
    unsigned count = 0;
    if (!U16(count)) return false;
    const bool wide = count & 0x8000;
    const std::size_t n = count & 0x7FFF;
    // The whole payload is checked before reading. That is why the U16 call in the loop cannot
    // fail, and why a short text returns false with the output left unchanged.
    if ((bytes.size() - pos) < n * (wide ? 2 : 1)) return false;
    text.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (wide) {
        unsigned unit = 0;
        U16(unit);
        text += static_cast<wchar_t>(unit);
      } else {
        text += static_cast<wchar_t>(bytes[pos++]);
      }
    }
    return true;
  }
  bool AtEnd() const { return pos == bytes.size(); }

  // Holds a reference, so the byte vector must outlive the reader.
  const std::vector<unsigned char>& bytes;
  std::size_t pos = 0;
};

void WriteRecord(Writer& w, const ZafResourceRecord& record, int depth) {
  // A record the reader would refuse (nameless, or nested too deep) is not written either.
  if (record.className.empty() || depth > ZAF_RECORD_MAX_DEPTH) w.failed = true;
  // Once failed is set, whether here or by an earlier sibling or text, every later call returns at
  // once, which stops the recursion.
  if (w.failed) return;
  w.Text(record.className);
  w.Count(record.attributes.Entries().size());
  for (const auto& [key, value] : record.attributes.Entries()) {
    w.Text(key);
    w.Text(value);
  }
  w.Count(record.children.size());
  for (const auto& child : record.children) WriteRecord(w, *child, depth + 1);
}

// Depth is 0 at the root; the 65th level of nesting is refused.
std::unique_ptr<ZafResourceRecord> ReadRecord(Reader& r, int depth) {
  if (depth > ZAF_RECORD_MAX_DEPTH) return nullptr;
  auto record = std::make_unique<ZafResourceRecord>();
  std::wstring name;
  if (!r.Text(name) || name.empty()) return nullptr;
  for (wchar_t c : name) {
    // The class name must be printable ASCII, which makes the character-by-character narrowing
    // lossless.
    if (c < 0x20 || c > 0x7E) return nullptr;
    record->className += static_cast<char>(c);
  }
  unsigned count = 0;
  if (!r.U16(count)) return nullptr;
  for (unsigned i = 0; i < count; ++i) {
    std::wstring key, value;
    if (!r.Text(key) || !r.Text(value)) return nullptr;
    record->attributes.Set(key, value);
  }
  if (!r.U16(count)) return nullptr;
  for (unsigned i = 0; i < count; ++i) {
    auto child = ReadRecord(r, depth + 1);
    // One bad child rejects the whole record, so no partial tree is ever returned.
    if (!child) return nullptr;
    record->children.push_back(std::move(child));
  }
  return record;
}

}  // namespace

std::vector<unsigned char> ZafEncodeRecord(const ZafResourceRecord& record) {
  Writer w;
  WriteRecord(w, record, 0);
  return w.Result();
}

std::unique_ptr<ZafResourceRecord> ZafDecodeRecord(const std::vector<unsigned char>& bytes) {
  Reader r(bytes);
  auto record = ReadRecord(r, 0);
  // Trailing bytes after a well-formed record also make decoding fail.
  if (!record || !r.AtEnd()) return nullptr;
  return record;
}

std::vector<unsigned char> ZafEncodeMessages(const ZafMessageList& messages) {
  Writer w;
  // Unlike records, a message list has no depth check; only the count and text limits apply.
  w.Count(messages.size());
  for (const auto& [key, text] : messages) {
    w.Text(key);
    w.Text(text);
  }
  return w.Result();
}

std::optional<ZafMessageList> ZafDecodeMessages(const std::vector<unsigned char>& bytes) {
  Reader r(bytes);
  unsigned count = 0;
  if (!r.U16(count)) return std::nullopt;
  ZafMessageList list;
  for (unsigned i = 0; i < count; ++i) {
    std::wstring key, text;
    if (!r.Text(key) || !r.Text(text)) return std::nullopt;
    // Keys are not deduplicated: repeated keys stay as separate entries, in file order.
    list.emplace_back(std::move(key), std::move(text));
  }
  // Trailing bytes after the last entry are rejected.
  if (!r.AtEnd()) return std::nullopt;
  return list;
}
