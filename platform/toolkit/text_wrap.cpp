// A text broken into lines no wider than a width.
#include "platform/toolkit/text_wrap.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr wchar_t kEllipsis = L'\u2026';

bool Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Whether a text is no wider than `width`: one longer than `width` characters never is (a
// character takes one unit at least), and is not measured.
bool Fits(const std::wstring& text, int width, const ZafLineWidth& measure) {
  return text.size() <= static_cast<std::size_t>(std::max(width, 0)) && measure(text) <= width;
}

// The longest start of `word` from `from` (at least one character) no wider than `width`: a binary
// search on its length, so a word of any length is measured a few times only, on no more than
// `width` characters.
std::size_t FittingStart(const std::wstring& word, std::size_t from, int width, const ZafLineWidth& measure) {
  std::size_t low = 1, high = std::min(word.size() - from, static_cast<std::size_t>(std::max(width, 1)));
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (measure(word.substr(from, middle)) <= width)
      low = middle;
    else
      high = middle - 1;
  }
  // After the last path separator that fits, when it is not the first character.
  for (std::size_t i = low; i > 1; --i)
    if (word[from + i - 1] == L'/' || word[from + i - 1] == L'\\') return i;
  return low;
}

// Appends the lines of one line of text (no line end in it) to `out`, stopping past `limit` lines.
void WrapLine(const std::wstring& line, int width, const ZafLineWidth& measure,
              std::vector<std::wstring>& out, std::size_t limit) {
  if (width <= 0 || Fits(line, width, measure)) {
    out.push_back(line);
    return;
  }
  std::wstring current;
  std::size_t i = 0;
  while (i < line.size() && out.size() < limit) {
    // The blanks before the next word, and the word.
    std::size_t start = i;
    while (start < line.size() && Blank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !Blank(line[end])) ++end;
    // The line's own indentation stays with its first word; blanks where it breaks are not shown.
    std::wstring word = line.substr(i == 0 ? 0 : start, end - (i == 0 ? 0 : start));
    const std::wstring gap = current.empty() ? std::wstring() : line.substr(i, start - i);
    i = end;
    if (start == end) break;  // blanks at the end of the line are not shown
    if (!current.empty() && Fits(current + gap + word, width, measure)) {
      current += gap + word;
      continue;
    }
    if (!current.empty()) {
      out.push_back(current);
      current.clear();
    }
    // A word wider than a line is broken inside it.
    std::size_t from = 0;
    while (out.size() < limit &&
           !Fits(word.substr(from, static_cast<std::size_t>(width) + 1), width, measure)) {
      const std::size_t n = FittingStart(word, from, width, measure);
      out.push_back(word.substr(from, n));
      from += n;
    }
    current = word.substr(from);
  }
  if (!current.empty() || out.empty()) out.push_back(current);
}

}  // namespace

ZafWrappedText ZafWrapText(const std::wstring& text, int width, const ZafLineWidth& measure, int maxLines) {
  ZafWrappedText wrapped;
  // One more line than shown tells whether some are left out.
  const std::size_t limit =
      maxLines > 0 ? static_cast<std::size_t>(maxLines) + 1 : static_cast<std::size_t>(-1);
  std::size_t i = 0;
  for (;;) {
    std::size_t end = i;
    while (end < text.size() && text[end] != L'\r' && text[end] != L'\n') ++end;
    WrapLine(text.substr(i, end - i), width, measure, wrapped.lines, limit);
    if (end >= text.size() || wrapped.lines.size() >= limit) break;
    i = end + (text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n' ? 2 : 1);
  }
  if (maxLines > 0 && wrapped.lines.size() > static_cast<std::size_t>(maxLines)) {
    wrapped.lines.resize(static_cast<std::size_t>(maxLines));
    wrapped.cut = true;
    std::wstring& last = wrapped.lines.back();
    while (!last.empty() && width > 0 && measure(last + kEllipsis) > width) last.pop_back();
    while (!last.empty() && Blank(last.back())) last.pop_back();
    last += kEllipsis;
  }
  return wrapped;
}
