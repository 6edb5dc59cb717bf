#include "platform/os/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/directorio_temporal.h"

namespace fs = std::filesystem;

namespace {

std::string LeerTodo(const std::string& ruta) {
  std::ifstream in(ruta);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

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

// A program started without waiting runs on while the caller goes on; asking for its end answers
// nothing meanwhile, and once it has ended answers its exit code and leaves no zombie behind.
TEST(StartProgram, GoesOnAtOnceAndTheEndIsReapedWithoutWaiting) {
  DirectorioTemporal directorio;
  const std::string aqui = fs::current_path().string();
  std::ofstream("espera") << "#!/bin/sh\nwhile [ ! -e " << aqui << "/sigue ]; do sleep 0.01; done\nexit 5\n";
  fs::permissions("espera", fs::perms::owner_all);
  std::optional<os::StartedProgram> programa = os::StartProgram(aqui + "/espera", {"espera"}, ".");
  ASSERT_TRUE(programa);
  const std::string proceso = "/proc/" + std::to_string(programa->Id());
  EXPECT_EQ(programa->Ended(), std::nullopt);
  EXPECT_TRUE(fs::exists(proceso));
  std::ofstream("sigue").close();
  // A watchdog, not a speed check: the script looks for the file every 10 ms.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::optional<int> fin;
  while (!(fin = programa->Ended()) && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(fin, 5);
  EXPECT_EQ(programa->Ended(), 5);
  EXPECT_FALSE(fs::exists(proceso));  // reaped: no zombie left in the process table
  EXPECT_FALSE(os::StartProgram("no-existe", {"no-existe"}, "."));
}

// Descriptors this process holds open without close-on-exec (a file, a pipe) never reach a started
// program, waited for or not: it sees its standard input, output and error output alone.
TEST(StartProgram, AStartedProgramInheritsNoDescriptorButTheStandardThree) {
  DirectorioTemporal directorio;
  const std::string aqui = fs::current_path().string();
  std::ofstream("lista") << "#!/bin/sh\nexec ls -l /proc/self/fd > \"$1\"\n";
  fs::permissions("lista", fs::perms::owner_all);
  std::ofstream("abierto.txt") << "x";
  const int fichero = ::open("abierto.txt", O_RDONLY);  // no O_CLOEXEC, as a library may open one
  int tuberia[2] = {-1, -1};
  ASSERT_EQ(::pipe(tuberia), 0);
  ASSERT_GE(fichero, 3);
  // The descriptors the program holds: ls's own listing of its folder of descriptors aside.
  const auto heredados = [](const std::string& ruta) {
    std::ifstream in(ruta);
    std::vector<std::string> vistos;
    for (std::string linea; std::getline(in, linea);) {
      const std::size_t flecha = linea.find(" -> ");
      if (flecha == std::string::npos || linea.find("/proc/", flecha) != std::string::npos) continue;
      const std::size_t inicio = linea.rfind(' ', flecha - 1) + 1;
      vistos.push_back(linea.substr(inicio));
    }
    return vistos;
  };
  ASSERT_EQ(os::RunProgram(aqui + "/lista", {"lista", aqui + "/esperado.txt"}, "."), 0);
  std::optional<os::StartedProgram> programa = os::StartProgram(
      aqui + "/lista", {"lista", aqui + "/sin_esperar.txt"}, ".", os::ProgramOutput::Discarded);
  ASSERT_TRUE(programa);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!programa->Ended() && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(programa->Ended(), 0);
  for (const char* lista : {"esperado.txt", "sin_esperar.txt"}) {
    SCOPED_TRACE(lista);
    const std::vector<std::string> vistos = heredados(lista);
    ASSERT_EQ(vistos.size(), 3U) << LeerTodo(lista);
    for (std::size_t i = 0; i < vistos.size(); ++i)
      EXPECT_EQ(vistos[i].substr(0, 5), std::to_string(i) + " -> ");
  }
  ::close(fichero);
  ::close(tuberia[0]);
  ::close(tuberia[1]);
}
