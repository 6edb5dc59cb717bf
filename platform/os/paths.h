// The lexical form of a path name: one spelling for the names that differ only in separators,
// "." steps and ".." steps. The file system is not consulted.
#pragma once

#include <string>
#include <string_view>

namespace os {

// "\" and "/" both separate folder names; the result uses "/", has no empty or "." name and no
// trailing separator, and every ".." takes away the name before it (a ".." at the root stays at
// the root; leading ".." of a relative path are kept). "" and "." give "", the root gives "/".
std::string FoldPath(std::string_view path);

}  // namespace os
