// Lexical folding of path names.
#include "platform/os/paths.h"

#include <vector>

namespace os {

// Separators are both "/" and "\"; names are views into path and are only copied when the result
// is built, so the result never shares storage with the argument.
std::string FoldPath(std::string_view path) {
  const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  std::vector<std::string_view> names;
  size_t start = 0;
  // Runs while start <= size so a trailing separator yields one last empty name, which is skipped:
  // "a/" ends with names {"a"}, and "" gives no name at all.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    // A ".." removes only a real name. With nothing to remove, an absolute path drops it and stays
    // at the root, while a relative path keeps it: "../../x" stays "../../x".
    if (name == "..") {
      if (!names.empty() && names.back() != "..")
        names.pop_back();
      else if (!absolute)
        names.push_back(name);
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  std::string folded = absolute ? "/" : "";
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) folded += '/';
    folded += names[k];
  }
  return folded;
}

}  // namespace os
