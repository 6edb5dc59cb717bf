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

TEST(FilesTest, CurrentDirectoryAndProgramPath) {
  DirectorioTemporal dir;
  EXPECT_EQ(os::CurrentDirectory(), dir.Ruta().string());
  ASSERT_TRUE(os::ProgramPath().has_value());
  EXPECT_NE(os::ProgramPath()->find("os_tests"), std::string::npos);
}

}  // namespace
