/*
 * FoldPath maps each spelling of a folder to one form. Backslashes become slashes, and repeated
 * separators, '.' and trailing separators drop. A '..' cancels the name before it, stays when it
 * leads a relative path, and vanishes at the root.
 */
#include "platform/os/paths.h"

#include <gtest/gtest.h>

TEST(Paths, EverySpellingOfAFolderFoldsToOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"db", "db"},
      {"./db", "db"},
      {"a/../db", "db"},
      {"db/", "db"},
      {"db\\", "db"},
      {".\\x\\\\db", "x/db"},
      {"x//y/./db/.", "x/y/db"},
      {"", ""},
      {".", ""},
      {"./", ""},
      {"a/..", ""},
      {"../db", "../db"},
      {"../../a/../db", "../../db"},
      {"/", "/"},
      {"//", "/"},
      {"/..", "/"},
      {"/../tmp/./db/", "/tmp/db"},
      {"/tmp/a/b/../../db", "/tmp/db"},
  };
  for (const auto& [path, folded] : cases) EXPECT_EQ(os::FoldPath(path), folded) << path;
}
