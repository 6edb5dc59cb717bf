#include "platform/os/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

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

// A program started with its outputs discarded writes nothing where the caller's go, and still
// runs to its end with its exit code; inherited, its lines reach the caller's outputs.
TEST(RunProgram, DiscardedOutputsReachNothingAndInheritedOnesReachTheCallers) {
  DirectorioTemporal directorio;
  const std::string aqui = fs::current_path().string();
  std::ofstream("habla") << "#!/bin/sh\necho por la salida\necho por los errores >&2\ntouch " << aqui
                         << "/hecho\nexit 3\n";
  fs::permissions("habla", fs::perms::owner_all);
  for (const bool descartada : {true, false}) {
    SCOPED_TRACE(descartada);
    fs::remove("hecho");
    std::fflush(stdout);
    std::fflush(stderr);
    const int salida = ::dup(1), errores = ::dup(2);
    FILE* terminal = std::fopen("terminal.txt", "w+");
    ::dup2(::fileno(terminal), 1);
    ::dup2(::fileno(terminal), 2);
    const auto codigo =
        os::RunProgram(aqui + "/habla", {"habla"}, ".",
                       descartada ? os::ProgramOutput::Discarded : os::ProgramOutput::Inherited);
    ::dup2(salida, 1);
    ::dup2(errores, 2);
    ::close(salida);
    ::close(errores);
    std::fclose(terminal);
    std::ifstream in("terminal.txt");
    const std::string visto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(codigo);
    EXPECT_EQ(*codigo, 3);
    EXPECT_TRUE(fs::exists("hecho"));
    EXPECT_EQ(visto, descartada ? "" : "por la salida\npor los errores\n");
  }
}
