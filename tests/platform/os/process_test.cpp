#include "platform/os/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/directorio_temporal.h"

namespace fs = std::filesystem;

TEST(RunProgram, PassesEachArgumentVerbatimFromTheFolderGivenAndAnswersTheExitCode) {
  DirectorioTemporal directorio;
  fs::create_directory("dentro");
  const std::string aqui = fs::current_path().string();
  std::ofstream("prog") << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " << aqui
                        << "/salida\npwd >> " << aqui << "/salida\nexit 7\n";
  fs::permissions("prog", fs::perms::owner_all);
  const auto codigo =
      os::RunProgram(aqui + "/prog", {"prog", "a b", "\"c\"", "; rm -rf x", "$HOME"}, aqui + "/dentro");
  ASSERT_TRUE(codigo);
  EXPECT_EQ(*codigo, 7);
  std::ifstream in("salida");
  const std::string salida((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(salida, "[a b]\n[\"c\"]\n[; rm -rf x]\n[$HOME]\n" + aqui + "/dentro\n");
  EXPECT_EQ(fs::current_path().string(), aqui);
}

TEST(RunProgram, AMissingOrNonExecutableProgramDoesNotStart) {
  DirectorioTemporal directorio;
  EXPECT_FALSE(os::RunProgram("no-existe", {"no-existe"}, "."));
  std::ofstream("texto") << "#!/bin/sh\n";
  EXPECT_FALSE(os::IsExecutableFile("texto"));
  EXPECT_FALSE(os::RunProgram("texto", {"texto"}, "."));
  fs::create_directory("carpeta");
  EXPECT_FALSE(os::IsExecutableFile("carpeta"));
}
