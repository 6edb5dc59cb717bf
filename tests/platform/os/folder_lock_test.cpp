// The folder hold seen from other processes: refused to them while any holder of this process
// lives, shared inside it, let go when the process dies, never passed to a program started later.
#include "platform/os/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/process.h"
#include "tests/support/directorio_temporal.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCandado = "carpeta.lock";

// The exit codes of the second process's part: 10 plus what its request came to; a failure, 100
// plus its error number.
int Codigo(os::FolderLockStatus estado) { return 10 + static_cast<int>(estado); }
int Fallo(int error) { return 100 + error; }

// This test program started again as a second process that asks for the hold of `carpeta`; with
// `quedarse`, once held it writes "tomado" in the folder and waits to be killed, answering each
// "pregunta" put in the folder with "retiene" (it holds the folder) or "no-retiene". With `flock`,
// the file system's locks are those KALVIO_FLOCK names (flock_rechazado.cpp).
pid_t OtroProceso(const std::string& carpeta, bool quedarse = false, const char* flock = nullptr) {
  std::vector<std::string> variables = {"KALVIO_CANDADO_CARPETA=" + carpeta,
                                        std::string("KALVIO_CANDADO_QUEDARSE=") + (quedarse ? "1" : "0")};
  if (flock) {
    variables.push_back(std::string("KALVIO_FLOCK=") + flock);
    variables.push_back("LD_PRELOAD=" KALVIO_FLOCK_RECHAZADO);
    // A program built with the address checker wants its runtime first among the libraries.
    variables.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  }
  std::vector<char*> entorno;
  for (std::string& v : variables) entorno.push_back(v.data());
  entorno.push_back(nullptr);
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    // Its report as a test program is of no interest here.
    const int nada = ::open("/dev/null", O_WRONLY);
    ::dup2(nada, 1);
    ::execle("/proc/self/exe", "os_tests", "--gtest_filter=FolderLockOtroProceso.DISABLED_Parte",
             "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr), entorno.data());
    ::_exit(127);
  }
  return hijo;
}

// Its exit code (128 + the signal that ended it); -1 when it was still at work after 20 s (it is
// killed then): nothing it meets may hang it.
int Esperar(pid_t hijo) {
  int estado = 0;
  for (int espera = 0; espera < 2000; ++espera) {
    const pid_t ido = ::waitpid(hijo, &estado, WNOHANG);
    if (ido == hijo) return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    if (ido != 0) return -1;
    ::usleep(10000);
  }
  ::kill(hijo, SIGKILL);
  ::waitpid(hijo, nullptr, 0);
  return -1;
}

// What a second process gets when it asks for the folder now.
int PideOtroProceso(const std::string& carpeta, const char* flock = nullptr) {
  return Esperar(OtroProceso(carpeta, false, flock));
}

// A second process holding `carpeta` until the object goes.
class Retenedor {
 public:
  explicit Retenedor(const std::string& carpeta, const char* flock = nullptr)
      : carpeta_(carpeta), pid_(OtroProceso(carpeta, true, flock)) {
    while (!fs::exists(carpeta_ / "tomado") && ::waitpid(pid_, nullptr, WNOHANG) == 0) ::usleep(5000);
  }
  ~Retenedor() {
    ::kill(pid_, SIGKILL);
    Esperar(pid_);
  }
  Retenedor(const Retenedor&) = delete;
  Retenedor& operator=(const Retenedor&) = delete;
  bool Tomada() const { return fs::exists(carpeta_ / "tomado"); }
  // What its hold's Holds answers for the folder now.
  bool Retiene() const {
    EscribirTextoFichero(carpeta_ / "pregunta", "");
    while (!fs::exists(carpeta_ / "respuesta")) ::usleep(5000);
    const bool retiene = fs::exists(carpeta_ / "retiene");
    fs::remove(carpeta_ / "respuesta");
    fs::remove(carpeta_ / "retiene");
    return retiene;
  }

 private:
  fs::path carpeta_;
  pid_t pid_;
};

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
    const fs::path ruta = carpeta;
    EscribirTextoFichero(ruta / "tomado", "");
    for (;;) {
      if (fs::exists(ruta / "pregunta")) {
        fs::remove(ruta / "pregunta");
        if (hold->Holds(carpeta)) EscribirTextoFichero(ruta / "retiene", "");
        EscribirTextoFichero(ruta / "respuesta", "");
      }
      ::usleep(5000);
    }
  }
  std::_Exit(estado == os::FolderLockStatus::Failed ? Fallo(error) : Codigo(estado));
}

TEST(FolderLock, AnotherProcessIsRefusedWhileAnyHolderOfThisOneLives) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  fs::create_directory("otra");
  fs::create_symlink(carpeta, "enlace");
  os::FolderLockStatus estado{};
  auto primera = Tomar(carpeta, estado);
  ASSERT_EQ(estado, os::FolderLockStatus::Held);
  // The folder itself is locked: nothing is written in it.
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 2);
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
  // Nothing but what the other process wrote.
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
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
  // Started as the program starts the viewer: the start answers once the program runs, so the
  // hold is let go after it, never between a fork and its exec.
  std::optional<os::StartedProgram> dormido = os::StartProgram("/bin/sleep", {"sleep", "60"}, carpeta);
  ASSERT_TRUE(dormido.has_value());
  hold.reset();
  EXPECT_EQ(PideOtroProceso(carpeta), Codigo(os::FolderLockStatus::Held));
  ::kill(dormido->Id(), SIGKILL);
  Esperar(dormido->Id());
}

// Whatever a user or a script does to names in the folder while it is held (a lock file of an
// earlier version made, removed, renamed or replaced, a FIFO put in its place), another process
// is still refused and this one still holds it.
TEST(FolderLock, NothingDoneToNamesInTheFolderLetsAnotherProcessIn) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  os::FolderLockStatus estado{};
  const auto hold = Tomar(carpeta, estado);
  ASSERT_EQ(estado, os::FolderLockStatus::Held);
  const std::vector<std::pair<const char*, std::function<void()>>> cambios = {
      {"made", [] { EscribirTextoFichero(kCandado, ""); }},
      {"renamed", [] { fs::rename(kCandado, "viejo.lock"); }},
      {"replaced",
       [] {
         EscribirTextoFichero("nuevo.lock", "");
         fs::rename("nuevo.lock", kCandado);
       }},
      {"removed", [] { fs::remove(kCandado); }},
      {"a FIFO in its place", [] { ASSERT_EQ(::mkfifo(kCandado, 0644), 0); }},
  };
  for (const auto& [cambio, hacer] : cambios) {
    SCOPED_TRACE(cambio);
    hacer();
    EXPECT_EQ(PideOtroProceso(carpeta), Codigo(os::FolderLockStatus::HeldByAnotherProcess));
    EXPECT_TRUE(hold->Holds(carpeta));
  }
}

// Where the folder cannot be locked, the hold is a lock on the file of the given name, opened for
// writing: it refuses another process, and the name no longer leading to the file locked ends the
// hold.
TEST(FolderLock, AFolderThatCannotBeLockedIsHeldThroughItsLockFile) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  const Retenedor primera(carpeta, "carpetas-no");
  ASSERT_TRUE(primera.Tomada());
  EXPECT_TRUE(fs::is_regular_file(kCandado));
  EXPECT_EQ(fs::file_size(kCandado), 0U);
  EXPECT_EQ(PideOtroProceso(carpeta, "carpetas-no"), Codigo(os::FolderLockStatus::HeldByAnotherProcess));
  EXPECT_TRUE(primera.Retiene());
  fs::rename(kCandado, "viejo.lock");
  EXPECT_FALSE(primera.Retiene());
}

// On an NFS client a folder's lock keeps out this machine's processes only, and a file's needs the
// file opened for writing: the hold is both, the lock file for the processes of other machines.
// Nothing done to the lock file's name lets a process of this machine in.
TEST(FolderLock, ANetworkFolderIsHeldAlsoThroughItsLockFile) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  const Retenedor primera(carpeta, "nfs");
  ASSERT_TRUE(primera.Tomada());
  EXPECT_TRUE(fs::is_regular_file(kCandado));
  EXPECT_EQ(PideOtroProceso(carpeta, "nfs"), Codigo(os::FolderLockStatus::HeldByAnotherProcess));
  EXPECT_EQ(PideOtroProceso(carpeta, "nfs-otra-maquina"), Codigo(os::FolderLockStatus::HeldByAnotherProcess));
  fs::rename(kCandado, "viejo.lock");
  EXPECT_EQ(PideOtroProceso(carpeta, "nfs"), Codigo(os::FolderLockStatus::HeldByAnotherProcess));
  EXPECT_TRUE(primera.Retiene());
}

// Where the file system offers no lock at all, every process gets the folder, told that it is not
// kept from the others.
TEST(FolderLock, AFileSystemWithoutLocksLetsEveryProcessWorkAndSaysSo) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  const Retenedor primera(carpeta, "sin-cerrojos");
  ASSERT_TRUE(primera.Tomada());
  EXPECT_EQ(PideOtroProceso(carpeta, "sin-cerrojos"), Codigo(os::FolderLockStatus::HeldWithoutLock));
  EXPECT_TRUE(primera.Retiene());
}

// Something other than a plain file where the lock file goes: a folder that can be locked (on a
// local file system) never looks at it; where the lock file is needed (a folder that cannot be
// locked, a network folder) the hold ends at once, with what was found, without opening it (a FIFO
// would block the opening for ever).
TEST(FolderLock, NothingInTheLockFilesPlaceHangs) {
  DirectorioTemporal directorio;
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path&)> poner;
    int error;  // the failure where the folder cannot be locked
  };
  const Caso casos[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, 0},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, EISDIR},
      {"dangling symlink", [](const fs::path& p) { fs::create_symlink("no-existe", p); }, 0},
      {"symlink to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path carpeta = directorio.Ruta() / c.nombre;
    fs::create_directory(carpeta);
    c.poner(carpeta / kCandado);
    EXPECT_EQ(PideOtroProceso(carpeta.string()), Codigo(os::FolderLockStatus::Held));
    for (const char* flock : {"nfs", "carpetas-no"})
      EXPECT_EQ(PideOtroProceso(carpeta.string(), flock), Fallo(c.error)) << flock;
  }
}

TEST(FolderLock, AFolderThatCannotBeOpenedFails) {
  DirectorioTemporal directorio;
  fs::create_directory("cerrada");
  fs::permissions("cerrada", fs::perms::owner_exec);
  EscribirTextoFichero("fichero", "");
  struct Caso {
    const char* carpeta;
    int error;
  };
  const bool raiz = ::geteuid() == 0;  // root reads a folder without read permission
  const Caso casos[] = {{"no-existe", ENOENT}, {"fichero", ENOTDIR}, {"cerrada", raiz ? -1 : EACCES}};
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
