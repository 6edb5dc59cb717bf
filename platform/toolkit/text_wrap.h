// A text broken into lines no wider than a width: at its line ends, then at word boundaries, and a
// word wider than a line (a path) inside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The width of a line of text, in the caller's unit (pixels of a font, characters).
using ZafLineWidth = std::function<int(const std::wstring& line)>;

struct ZafWrappedText {
  std::vector<std::wstring> lines;
  bool cut = false;  // lines beyond the limit were left out (the last one shown ends in "…")
};

// The lines of `text`: a new line at each line end ("\r\n", "\n" or "\r"), and a line wider than
// `width` broken after its last space that leaves it no wider, the spaces at the break not shown;
// a word wider than `width` alone is broken inside, after the last "/" or "\" that fits or else at
// the last character that fits (always one at least). With `maxLines` > 0 no more lines than
// that: the rest is left out, and the last line shown ends in "…" (within the width). A width of
// 0 or less breaks at line ends only.
ZafWrappedText ZafWrapText(const std::wstring& text, int width, const ZafLineWidth& measure,
                           int maxLines = 0);
