// The folder hold seen from other processes: refused to them while any holder of this process
// lives, shared inside it, let go when the process dies, never passed to a program started later.
#include "platform/os/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/directorio_temporal.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCandado = "carpeta.lock";

// The exit codes of the second process's part: 10 plus what its request came to.
int Codigo(os::FolderLockStatus estado) { return 10 + static_cast<int>(estado); }

// This test program started again as a second process that asks for the hold of `carpeta`; with
// `quedarse`, once held it writes "tomado" in the folder and waits to be killed.
pid_t OtroProceso(const std::string& carpeta, bool quedarse = false) {
  const std::string variableCarpeta = "KALVIO_CANDADO_CARPETA=" + carpeta;
  const std::string variableQuedarse = std::string("KALVIO_CANDADO_QUEDARSE=") + (quedarse ? "1" : "0");
  char* const entorno[] = {const_cast<char*>(variableCarpeta.c_str()),
                           const_cast<char*>(variableQuedarse.c_str()), nullptr};
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    // Its report as a test program is of no interest here.
    const int nada = ::open("/dev/null", O_WRONLY);
    ::dup2(nada, 1);
    ::execle("/proc/self/exe", "os_tests", "--gtest_filter=FolderLockOtroProceso.DISABLED_Parte",
             "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr), entorno);
    ::_exit(127);
  }
  return hijo;
}

int Esperar(pid_t hijo) {
  int estado = 0;
  if (::waitpid(hijo, &estado, 0) != hijo) return -1;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// What a second process gets when it asks for the folder now.
int PideOtroProceso(const std::string& carpeta) { return Esperar(OtroProceso(carpeta)); }

std::shared_ptr<os::FolderLock> Tomar(const std::string& carpeta, os::FolderLockStatus& estado) {
  int error = -1;
  auto hold = os::FolderLock::Acquire(carpeta, kCandado, estado, error);
  EXPECT_EQ(error, 0);
  return hold;
}

TEST(FolderLockOtroProceso, DISABLED_Parte) {
  const char* carpeta = std::getenv("KALVIO_CANDADO_CARPETA");
  ASSERT_NE(carpeta, nullptr);
  os::FolderLockStatus estado{};
  int error = 0;
  const auto hold = os::FolderLock::Acquire(carpeta, kCandado, estado, error);
  if (hold && std::string(std::getenv("KALVIO_CANDADO_QUEDARSE")) == "1") {
    EscribirTextoFichero(fs::path(carpeta) / "tomado", "");
    for (;;) ::pause();
  }
  std::_Exit(Codigo(estado));
}

TEST(FolderLock, AnotherProcessIsRefusedWhileAnyHolderOfThisOneLives) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  fs::create_directory("otra");
  fs::create_symlink(carpeta, "enlace");
  os::FolderLockStatus estado{};
  auto primera = Tomar(carpeta, estado);
  ASSERT_EQ(estado, os::FolderLockStatus::Held);
  // The lock file is made empty and nothing else is written.
  EXPECT_EQ(fs::file_size(kCandado), 0U);
  // The same folder under another name is the same hold.
  auto segunda = Tomar(carpeta + "/enlace/", estado);
  ASSERT_EQ(estado, os::FolderLockStatus::Held);
  EXPECT_EQ(segunda, primera);
  EXPECT_TRUE(primera->Holds(carpeta + "/enlace"));
  EXPECT_TRUE(primera->Holds(carpeta));
  EXPECT_FALSE(primera->Holds(carpeta + "/otra"));
  EXPECT_EQ(PideOtroProceso(carpeta), Codigo(os::FolderLockStatus::HeldByAnotherProcess));
  // Another folder is free to the other process meanwhile.
  EXPECT_EQ(PideOtroProceso(carpeta + "/otra"), Codigo(os::FolderLockStatus::Held));
  // One holder gone leaves the other's hold in place.
  primera.reset();
  EXPECT_EQ(PideOtroProceso(carpeta), Codigo(os::FolderLockStatus::HeldByAnotherProcess));
  segunda.reset();
  EXPECT_EQ(PideOtroProceso(carpeta), Codigo(os::FolderLockStatus::Held));
  // The lock file stays after the end.
  EXPECT_TRUE(fs::is_regular_file(kCandado));
  // Held again by this process, after the other let it go.
  EXPECT_TRUE(Tomar(carpeta, estado));
  EXPECT_EQ(estado, os::FolderLockStatus::Held);
}

TEST(FolderLock, AProcessKilledLeavesTheFolderFreeAndItsRefusalChangesNothing) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  const pid_t otro = OtroProceso(carpeta, true);
  ASSERT_GT(otro, 0);
  while (!fs::exists("tomado") && ::waitpid(otro, nullptr, WNOHANG) == 0) ::usleep(10000);
  ASSERT_TRUE(fs::exists("tomado"));
  os::FolderLockStatus estado{};
  EXPECT_FALSE(Tomar(carpeta, estado));
  EXPECT_EQ(estado, os::FolderLockStatus::HeldByAnotherProcess);
  EXPECT_EQ(fs::file_size(kCandado), 0U);
  ::kill(otro, SIGKILL);
  EXPECT_EQ(Esperar(otro), 128 + SIGKILL);
  auto hold = Tomar(carpeta, estado);
  EXPECT_TRUE(hold);
  EXPECT_EQ(estado, os::FolderLockStatus::Held);
}

// A program started while the folder is held (the report's viewer) does not keep the hold once
// this process lets it go.
TEST(FolderLock, AProgramStartedMeanwhileDoesNotKeepTheHold) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  os::FolderLockStatus estado{};
  auto hold = Tomar(carpeta, estado);
  ASSERT_EQ(estado, os::FolderLockStatus::Held);
  const pid_t dormido = ::fork();
  if (dormido == 0) {
    ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(dormido, 0);
  hold.reset();
  EXPECT_EQ(PideOtroProceso(carpeta), Codigo(os::FolderLockStatus::Held));
  ::kill(dormido, SIGKILL);
  Esperar(dormido);
}

TEST(FolderLock, ALockFileThatCannotBeMadeOrIsNoPlainFileFails) {
  DirectorioTemporal directorio;
  fs::create_directories(std::string("carpeta/") + kCandado);
  fs::create_directory("enlazada");
  fs::create_symlink("/dev/null", std::string("enlazada/") + kCandado);
  fs::create_directory("cerrada");
  fs::permissions("cerrada", fs::perms::owner_read | fs::perms::owner_exec);
  struct Caso {
    const char* carpeta;
    int error;
  };
  const bool raiz = ::geteuid() == 0;  // root writes in a folder without write permission
  const Caso casos[] = {
      {"carpeta", EISDIR}, {"enlazada", 0}, {"no-existe", ENOENT}, {"cerrada", raiz ? -1 : EACCES}};
  for (const Caso& c : casos) {
    if (c.error < 0) continue;
    SCOPED_TRACE(c.carpeta);
    os::FolderLockStatus estado{};
    int error = -1;
    EXPECT_FALSE(os::FolderLock::Acquire((directorio.Ruta() / c.carpeta).string(), kCandado, estado, error));
    EXPECT_EQ(estado, os::FolderLockStatus::Failed);
    EXPECT_EQ(error, c.error);
  }
  fs::permissions("cerrada", fs::perms::owner_all);
}

}  // namespace
