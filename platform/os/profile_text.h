// The text of an INI profile file: its coding, its lines and where each section and key lies, read
// and changed the way the Windows profile functions do. Parsing never fails: any bytes are a profile.
//
// File layout:
//   mark           optional: EF BB BF (UTF-8), FF FE (UTF-16 little-endian), FE FF (UTF-16 big-endian)
//   lines          end in LF or CR LF (in UTF-16, the 16-bit units 000A and 000D 000A)
//   [section]      a section header; the name runs to the first "]", blanks around it are no part
//   key=value      a key of the section above; blanks around key and value are no part of them, and
//                  one pair of enclosing quotes (" or ') around the value is dropped
//   anything else  kept as it is and otherwise ignored (comments start with ";")
// Coding: UTF-16 with its mark; UTF-8 with its mark or when every byte is well-formed UTF-8 (so a
// plain ASCII or an empty file is UTF-8); otherwise Windows-1252. A section name or key repeated
// later in the file is not seen: the first one counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

enum class ProfileCoding { Windows1252, Utf8, Utf16Le, Utf16Be };

class ProfileText {
 public:
  // A profile without a file: UTF-8 without a mark, LF line ends, no lines.
  ProfileText() = default;

  // The profile held by a file's bytes.
  static ProfileText Parse(std::string_view bytes);

  ProfileCoding Coding() const { return coding_; }
  bool Mark() const { return mark_; }
  // The file's bytes, mark included.
  const std::string& Bytes() const { return bytes_; }

  // The value of a key (section and key matched without regard to the case of ASCII and Latin-1
  // letters), trimmed of blanks and of one pair of enclosing quotes; empty when the section or the
  // key is absent.
  std::optional<std::wstring> Value(std::wstring_view section, std::wstring_view key) const;

  // The file's bytes with key=value set: the key's line replaced, else a line added after the last
  // line of its section, else the section added at the end. Every other line keeps its bytes and
  // its line end, the file its coding and mark. A value with blanks at either end, or enclosed in
  // quotes, is written inside double quotes so that it reads back whole.
  // Empty when the result would not read back the same: a line end in any text, an empty key, a key
  // with "=" or one that reads as something else (starting with "[", blanks at its ends), a section
  // name with "]" or blanks at its ends, a character the file's coding cannot hold (outside
  // Windows-1252 in an 8-bit file, a lone surrogate), or a change in how any other line reads.
  std::optional<std::string> WithValue(std::wstring_view section, std::wstring_view key,
                                       std::wstring_view value) const;

 private:
  struct Line {
    std::size_t begin = 0;   // first byte, in bytes_
    std::size_t length = 0;  // bytes without the line end
    std::size_t end = 0;     // bytes of the line end: 0 only on a last line without one
  };
  struct KeyRef {
    std::uint64_t hash = 0;  // of the folded key
    std::size_t line = 0;
  };
  struct Section {
    std::uint64_t hash = 0;    // of the folded name
    std::size_t header = 0;    // line of "[name]"
    std::size_t last = 0;      // last line of the section that is not blank
    std::vector<KeyRef> keys;  // sorted by hash, then line
  };
  struct Place {
    const Section* section = nullptr;
    std::optional<std::size_t> key;  // line of the key
  };

  void Index();
  std::wstring Decode(const Line& line) const;
  std::optional<std::string> Encode(std::wstring_view text) const;
  std::string LineEnd() const;
  Place Find(std::wstring_view section, std::wstring_view key) const;

  std::string bytes_;  // the whole file, mark included
  ProfileCoding coding_ = ProfileCoding::Utf8;
  bool mark_ = false;
  bool crlf_ = false;  // line ends added by a write are CR LF
  std::vector<Line> lines_;
  std::vector<Section> sections_;  // in file order
};

}  // namespace os
