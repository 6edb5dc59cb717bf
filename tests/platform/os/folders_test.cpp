/*
 * Exercises the folder services on real files in a temporary working directory: the read-only
 * flag, making folders, copies that never overwrite, listing, and removing empty folders. Success
 * answers true or an empty string; failure answers false or a non-empty message. Names given in
 * Windows-1252 are stored on disk as UTF-8 and listed back in Windows-1252.
 */
#include "platform/os/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/directorio_temporal.h"

namespace fs = std::filesystem;

TEST(Folders, AttributesListingRemovalAndCopies) {
  DirectorioTemporal directorio;
  std::ofstream("f") << "datos";
  EXPECT_EQ(os::IsReadOnly("f"), false);
  EXPECT_TRUE(os::SetReadOnly("f", true));
  EXPECT_EQ(os::IsReadOnly("f"), true);
  EXPECT_TRUE(os::SetReadOnly("f", false));
  EXPECT_EQ(os::IsReadOnly("f"), false);
  EXPECT_FALSE(os::IsReadOnly("no"));
  EXPECT_FALSE(os::SetReadOnly("no", true));

  // Making a folder that already exists is a failure, not a no-op.
  EXPECT_EQ(os::MakeFolder("c"), "");
  EXPECT_NE(os::MakeFolder("c"), "");
  EXPECT_TRUE(os::IsFolder("c"));
  EXPECT_FALSE(os::IsFolder("f"));
  EXPECT_EQ(os::CopyFileNew("f", "c/g"), "");
  EXPECT_NE(os::CopyFileNew("f", "c/g"), "");  // never overwrites
  EXPECT_EQ(LeerFichero("c/g"), LeerFichero("f"));
  EXPECT_EQ(os::MakeFolder("c/\xF1"), "");  // ñ in Windows-1252
  EXPECT_TRUE(fs::exists(fs::path(u8"c/\u00F1")));

  // The test sorts the entries by name before checking them, so it does not rely on the listing's
  // order.
  std::vector<os::FolderEntry> entradas;
  EXPECT_EQ(os::ListFolder("c", entradas), "");
  std::sort(entradas.begin(), entradas.end(), [](auto& a, auto& b) { return a.name < b.name; });
  ASSERT_EQ(entradas.size(), 2u);
  EXPECT_EQ(entradas[0].name, "g");
  EXPECT_FALSE(entradas[0].folder);
  EXPECT_EQ(entradas[1].name, "\xF1");
  EXPECT_TRUE(entradas[1].folder);
  EXPECT_NE(os::ListFolder("no", entradas), "");

  EXPECT_FALSE(os::RemoveEmptyFolder("c"));  // not empty
  EXPECT_TRUE(os::Exists("c/g"));
  EXPECT_TRUE(os::RemoveEmptyFolder("c/\xF1"));
}
