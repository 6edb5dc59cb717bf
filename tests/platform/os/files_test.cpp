// File-system services: exclusive creation, sizes, renames, current directory and program path.
#include "platform/os/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/directorio_temporal.h"

namespace {

TEST(FilesTest, NewFilesNeverReplaceOldOnes) {
  DirectorioTemporal dir;
  EscribirFichero("a", {'x', 'y'});
  bool existe = false;
  EXPECT_EQ(os::CreateNewFile("a", &existe), nullptr);
  EXPECT_TRUE(existe);
  EXPECT_EQ(LeerFichero("a").size(), 2u);
  std::FILE* b = os::CreateNewFile("b", &existe);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(existe);
  std::fclose(b);
  EXPECT_EQ(os::FileSize("a"), 2);
  EXPECT_EQ(os::FileSize("b"), 0);
  EXPECT_FALSE(os::FileSize("c").has_value());
  std::filesystem::create_directory("d");
  EXPECT_FALSE(os::FileSize("d").has_value());
  EXPECT_EQ(os::OpenFile("d", "rb"), nullptr);
  EXPECT_TRUE(os::RenameFile("a", "b"));
  EXPECT_EQ(os::FileSize("b"), 2);
  EXPECT_TRUE(os::RemoveFile("b"));
  EXPECT_FALSE(os::RemoveFile("b"));
  // Windows-1252 names reach the system as UTF-8.
  std::fclose(os::CreateNewFile("a\xF1o"));
  EXPECT_TRUE(std::filesystem::exists(u8"a\u00F1o"));
}

TEST(FilesTest, SavesReplaceTheTargetOfLinksAndKeepItsPermissions) {
  DirectorioTemporal dir;
  namespace fs = std::filesystem;
  fs::create_directories("d/e");
  EscribirFichero("d/e/f", {'v'});
  fs::create_symlink("e/f", "d/l");  // relative to the link's folder
  fs::create_symlink("d/l", "l");
  fs::create_symlink(fs::absolute("d/e/f"), "abs");
  fs::create_symlink("nada", "colgante");
  fs::create_symlink("b1", "b2");
  fs::create_symlink("b2", "b1");
  EXPECT_EQ(os::SaveTarget("l"), "d/e/f");
  EXPECT_EQ(os::SaveTarget("abs"), fs::absolute("d/e/f").string());
  EXPECT_EQ(os::SaveTarget("colgante"), "nada");
  EXPECT_EQ(os::SaveTarget("d/e/f"), "d/e/f");
  EXPECT_EQ(os::SaveTarget("nuevo"), "nuevo");
  EXPECT_EQ(os::SaveTarget("b1"), std::nullopt);

  // The new file takes the old one's permission bits; the old one can go to a backup.
  fs::permissions("d/e/f", fs::perms::owner_read | fs::perms::owner_write);
  EscribirFichero("d/e/n", {'n'});
  ASSERT_TRUE(os::ReplaceFile("d/e/n", "d/e/f", "d/e/f.bak"));
  EXPECT_EQ(LeerFichero("l"), (std::vector<unsigned char>{'n'}));
  EXPECT_EQ(LeerFichero("d/e/f.bak"), (std::vector<unsigned char>{'v'}));
  EXPECT_EQ(fs::status("d/e/f").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists("d/e/n"));

  // Only a regular file replaces, and only a regular file is replaced.
  EscribirFichero("n", {'n'});
  EXPECT_FALSE(os::ReplaceFile("n", "d"));
  EXPECT_TRUE(fs::is_directory("d"));
  EXPECT_FALSE(os::ReplaceFile("falta", "d/e/f", "d/e/f.bk2"));
  fs::create_directory("carpeta");
  EXPECT_FALSE(os::ReplaceFile("carpeta", "d/e/f", "d/e/f.bk2"));
  EXPECT_EQ(LeerFichero("d/e/f"), (std::vector<unsigned char>{'n'}));
  EXPECT_FALSE(fs::exists("d/e/f.bk2"));
  // A new name takes the new file as it is.
  ASSERT_TRUE(os::ReplaceFile("n", "otro", "otro.bak"));
  EXPECT_EQ(LeerFichero("otro"), (std::vector<unsigned char>{'n'}));
  EXPECT_FALSE(fs::exists("otro.bak"));
}

TEST(FilesTest, CurrentDirectoryAndProgramPath) {
  DirectorioTemporal dir;
  EXPECT_EQ(os::CurrentDirectory(), dir.Ruta().string());
  ASSERT_TRUE(os::ProgramPath().has_value());
  EXPECT_NE(os::ProgramPath()->find("os_tests"), std::string::npos);
}

}  // namespace
