// Windows of the program in real processes sharing or not a working folder: one works in a folder
// at a time; a second start there says so in the user's language, ends with 1 and touches
// nothing, so the first window's run ends with its whole report; a window killed leaves the folder
// free; windows in two folders work side by side. Each window is this test program started again,
// running the program's main routine on the headless toolkit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/literales.h"
#include "platform/os/codepage.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/codeset.h"
#include "tests/support/directorio_temporal.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/carpeta_trabajo.h"
#include "validator/ejecucion_validacion.h"
#include "validator/programa_principal.h"
#include "validator/validar_fiebdc.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A budget with one record the checks report at every pass, so that each pass adds to the report.
constexpr const char* kRegistros =
    "~C|R##||Obra|10|010116|0|\r\n~C|C1#||Capitulo|10|010116|0|\r\n~C|U1|m2|Unidad|2|010116|0|\r\n"
    "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|U1\\1\\2\\|\r\n~Z|nada|\r\n~C|U2|m2|Unidad sin cierre|2|010116|0\r\n";

// The part of a window started as a second process: the program's main routine, with the file
// chooser answering KALVIO_VENTANA_FICHERO once (cancelled without one) and every dialog answered
// OK; with KALVIO_VENTANA_PAUSA the options dialog first writes "en_opciones" in the output folder
// KALVIO_VENTANA_SALIDA and waits there for "sigue". The dialogs' texts go to "dialogos.txt"
// (UTF-8, one a line) and the routine's answer is the exit code.
TEST(CarpetaOcupadaOtroProceso, DISABLED_Ventana) {
  const char* salidaVariable = std::getenv("KALVIO_VENTANA_SALIDA");
  ASSERT_NE(salidaVariable, nullptr);
  const fs::path salida = salidaVariable;
  const char* fichero = std::getenv("KALVIO_VENTANA_FICHERO");
  const bool pausa = std::getenv("KALVIO_VENTANA_PAUSA") != nullptr;
  Guion::Actual() = Guion{};
  zafFileChooserHook = &Guion::Elegir;
  zafModalHook = &Guion::Dialogo;
  Guion::Actual().elegir = [fichero](const ZafFileRequest&) {
    return fichero && Guion::Actual().peticiones == 1 ? Eleccion(zafCodeSet.ToWide(fichero))
                                                      : ZafFileAnswer{};
  };
  Guion::Actual().dialogo = [&](ZafDialogWindow& d) {
    if (pausa && std::wstring(d.StringID()) == L"DIALOGO_OPCIONES_FIEBDC") {
      EscribirFichero((salida / "en_opciones").string(), "");
      while (!fs::exists(salida / "sigue")) ::usleep(5000);
    }
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
  };
  char nombre[] = "kalvio";
  char* argv[] = {nombre, nullptr};
  const int codigo = ZafProcessEntry(1, argv, ProgramaPrincipal);
  std::string dialogos;
  for (const std::wstring& texto : Guion::Actual().dialogos)
    dialogos += os::Windows1252ToUtf8(zafCodeSet.ToNarrow(texto.c_str())) + "\n";
  EscribirFichero((salida / "dialogos.txt").string(), dialogos);
  std::fflush(nullptr);
  std::_Exit(codigo);
}

// A window of the program in a process of its own, working in `carpeta`; what it says goes to the
// folder `salida` (its error output to "errores.txt", what its viewer was given to "visto.err"). A
// window still running when the object goes is killed.
class OtraVentana {
 public:
  struct Arranque {
    fs::path carpeta;
    fs::path salida;
    std::string fichero;  // the file the chooser answers; none: cancelled
    bool pausa = false;   // waits in the options dialog for Seguir
    std::string lang = "es_ES.UTF-8";
    // The folder's file system locks as KALVIO_FLOCK says (tests/platform/os/flock_rechazado.cpp):
    // "nfs", an NFS client's; "sin-cerrojos", none. None: the system's own.
    const char* flock = nullptr;
  };

  explicit OtraVentana(const Arranque& a) : salida_(a.salida) {
    fs::create_directories(salida_ / "bin");
    // The desktop's viewer: keeps a copy of what it was given.
    EscribirFichero((salida_ / "bin/xdg-open").string(),
                    "#!/bin/sh\nexec /bin/cp -- \"$1\" '" + (salida_ / "visto.err").string() + "'\n");
    fs::permissions(salida_ / "bin/xdg-open", fs::perms::owner_all);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
      const std::string variable = *v;
      const std::string nombre = variable.substr(0, variable.find('='));
      if (nombre != "PATH" && nombre != "LANG" && nombre != "LC_ALL" && nombre != "LC_MESSAGES" &&
          nombre != "ASAN_OPTIONS" && nombre.rfind("KALVIO_VENTANA_", 0) != 0)
        variables.push_back(variable);
    }
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string opcionesAsan = asan ? asan : "";
    if (a.flock) {
      variables.push_back(std::string("KALVIO_FLOCK=") + a.flock);
      variables.push_back("LD_PRELOAD=" KALVIO_FLOCK_RECHAZADO);
      // A program built with the address checker wants its runtime first among the libraries.
      opcionesAsan += (opcionesAsan.empty() ? "" : ":") + std::string("verify_asan_link_order=0");
    }
    if (!opcionesAsan.empty()) variables.push_back("ASAN_OPTIONS=" + opcionesAsan);
    variables.push_back("PATH=" + (salida_ / "bin").string());
    variables.push_back("LANG=" + a.lang);
    variables.push_back("KALVIO_VENTANA_SALIDA=" + salida_.string());
    if (!a.fichero.empty()) variables.push_back("KALVIO_VENTANA_FICHERO=" + a.fichero);
    if (a.pausa) variables.push_back("KALVIO_VENTANA_PAUSA=1");
    std::vector<char*> entorno;
    for (std::string& v : variables) entorno.push_back(v.data());
    entorno.push_back(nullptr);
    const std::string carpeta = a.carpeta.string();
    const std::string salidaEstandar = (salida_ / "salida.txt").string();
    const std::string errores = (salida_ / "errores.txt").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(carpeta.c_str()) != 0 || !std::freopen(salidaEstandar.c_str(), "w", stdout) ||
          !std::freopen(errores.c_str(), "w", stderr))
        ::_exit(126);
      const char* argv[] = {"validador", "--gtest_filter=CarpetaOcupadaOtroProceso.DISABLED_Ventana",
                            "--gtest_also_run_disabled_tests", nullptr};
      ::execve("/proc/self/exe", const_cast<char**>(argv), entorno.data());
      ::_exit(127);
    }
  }
  ~OtraVentana() {
    if (pid_ > 0) Matar();
  }
  OtraVentana(const OtraVentana&) = delete;
  OtraVentana& operator=(const OtraVentana&) = delete;

  // Its exit code once it ended (128 + the signal that ended it).
  int Esperar() {
    int estado = 0;
    const pid_t pid = std::exchange(pid_, -1);
    if (pid <= 0 || ::waitpid(pid, &estado, 0) != pid) return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  }
  // The same for a start that must not hang: -1 when it was still at work after 60 s (a start
  // takes well under a second), and it is killed.
  int EsperarSinColgarse() {
    for (int espera = 0; espera < 6000; ++espera) {
      siginfo_t fin{};
      if (::waitid(P_PID, pid_, &fin, WEXITED | WNOHANG | WNOWAIT) != 0 || fin.si_pid != 0) return Esperar();
      ::usleep(10000);
    }
    Matar();
    return -1;
  }
  // Waits until its run waits in the options dialog; false when it ended first.
  bool EsperarOpciones() {
    while (!fs::exists(salida_ / "en_opciones")) {
      if (::waitpid(pid_, nullptr, WNOHANG) != 0) {
        pid_ = -1;
        return false;
      }
      ::usleep(5000);
    }
    return true;
  }
  void Seguir() { EscribirFichero((salida_ / "sigue").string(), ""); }
  int Matar() {
    ::kill(pid_, SIGKILL);
    return Esperar();
  }
  std::string Leer(const char* nombre) const { return LeerTexto((salida_ / nombre).string()); }

 private:
  fs::path salida_;
  pid_t pid_ = -1;
};

// Every file under a folder with the size and a hash of its bytes: what a second start must leave
// as it is.
std::map<std::string, std::string> Contenido(const fs::path& carpeta) {
  std::map<std::string, std::string> contenido;
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    const bool fichero = e.is_regular_file() && !e.is_symlink();
    const std::string bytes = fichero ? LeerTexto(e.path().string()) : "";
    contenido[fs::relative(e.path(), carpeta).string()] =
        e.is_symlink()     ? "enlace a " + fs::read_symlink(e.path()).string()
        : e.is_directory() ? "carpeta"
        : !fichero
            ? "otra cosa"
            : std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return contenido;
}

class CarpetaOcupadaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EscribirFichero(Obra().string(), std::string(kCabecera) + kRegistroK + kRegistros);
  }
  // A working folder with the resource file beside it, as a user's folder holds the program's.
  fs::path Carpeta(const std::string& nombre) const {
    const fs::path carpeta = directorio_.Ruta() / nombre;
    fs::create_directories(carpeta);
    fs::copy_file(KALVIO_BINARY_DIR "/ravuzaz.znc", carpeta / "ravuzaz.znc");
    return carpeta;
  }
  fs::path Salida(const std::string& nombre) const { return directorio_.Ruta() / ("salida-" + nombre); }
  fs::path Obra() const { return directorio_.Ruta() / "obra.bc3"; }
  // The window that validates the budget in `carpeta`, alone or stopping in its options dialog.
  OtraVentana Validar(const fs::path& carpeta, const std::string& nombre, bool pausa) const {
    return OtraVentana({carpeta, Salida(nombre), Obra().string(), pausa});
  }
  // The report the viewer gets from a window alone in a folder of its own.
  std::string InformeSolo() const {
    OtraVentana sola = Validar(Carpeta("sola"), "sola", false);
    EXPECT_EQ(sola.Esperar(), 0);
    return sola.Leer("visto.err");
  }
  // A second start in `carpeta` that would validate the budget, its outputs in `salida` and its
  // locks as `flock` says (OtraVentana::Arranque): refused in Spanish, naming the folder, and the
  // folder left as `antes`.
  void SegundaRechazada(const fs::path& carpeta, const fs::path& salida, const char* flock,
                        const std::map<std::string, std::string>& antes) const;

  DirectorioTemporal directorio_;
};

// The notice `clave` about a folder, in the language of the start; Windows-1252 text.
std::string AvisoCarpeta(const char* clave, const char* idioma, const char* pais, const fs::path& carpeta) {
  CargarLiterales(idioma, pais);
  std::string aviso = BuscarLiteral(clave);
  VaciarLiterales();
  aviso.replace(aviso.find("%s"), 2, carpeta.string());
  return aviso;
}

// The folder held, in the language of the start; Windows-1252 text.
std::string AvisoCarpetaOcupada(const char* idioma, const char* pais, const fs::path& carpeta) {
  return AvisoCarpeta("L_VALIDADOR_34", idioma, pais, carpeta);
}

void CarpetaOcupadaTest::SegundaRechazada(const fs::path& carpeta, const fs::path& salida, const char* flock,
                                          const std::map<std::string, std::string>& antes) const {
  OtraVentana segunda({carpeta, salida, Obra().string(), false, "es_ES.UTF-8", flock});
  EXPECT_EQ(segunda.EsperarSinColgarse(), 1);
  EXPECT_EQ(segunda.Leer("dialogos.txt"),
            os::Windows1252ToUtf8(AvisoCarpetaOcupada("es", "ES", carpeta)) + "\n");
  EXPECT_EQ(Contenido(carpeta), antes);
}

struct Idioma {
  const char* lang;
  const char* idioma;
  const char* pais;
};
const Idioma kIdiomas[] = {{"es_ES.UTF-8", "es", "ES"},
                           {"es_MX.UTF-8", "es", "MX"},
                           {"en_GB.UTF-8", "en", "GB"},
                           {"pt_PT.UTF-8", "pt", "PT"}};

// While a window's run is on, starts in its folder are refused in each language, each touching
// nothing; the run then ends with the whole report the file gives alone.
TEST_F(CarpetaOcupadaTest, ASecondStartIsRefusedTouchingNothingAndTheRunInProgressEndsWhole) {
  const std::string esperado = InformeSolo();
  ASSERT_NE(esperado.find("~Z|nada|"), std::string::npos);
  const fs::path carpeta = Carpeta("obras");
  OtraVentana primera = Validar(carpeta, "primera", true);
  ASSERT_TRUE(primera.EsperarOpciones());
  const auto antes = Contenido(carpeta);
  ASSERT_TRUE(antes.count("RUROROVE/objects.dat"));
  ASSERT_NE(LeerTexto((carpeta / "fiebdc.err").string()).find("~Z|nada|"), std::string::npos);
  for (const Idioma& i : kIdiomas) {
    SCOPED_TRACE(i.lang);
    OtraVentana segunda({carpeta, Salida(i.lang), "", false, i.lang});
    EXPECT_EQ(segunda.Esperar(), 1);
    const std::string aviso = os::Windows1252ToUtf8(AvisoCarpetaOcupada(i.idioma, i.pais, carpeta));
    EXPECT_EQ(segunda.Leer("dialogos.txt"), aviso + "\n");
    EXPECT_EQ(segunda.Leer("errores.txt"), aviso + "\n");
    EXPECT_EQ(Contenido(carpeta), antes);
  }
  primera.Seguir();
  EXPECT_EQ(primera.Esperar(), 0);
  EXPECT_EQ(primera.Leer("visto.err"), esperado);
  EXPECT_EQ(primera.Leer("dialogos.txt"), "DIALOGO_OPCIONES_FIEBDC\n");
  // The window's end removed its report and its database.
  EXPECT_FALSE(fs::exists(carpeta / "fiebdc.err"));
  EXPECT_FALSE(fs::exists(carpeta / "RUROROVE"));
}

// In a folder another window holds, every road of this process to the report and the working
// database is refused before it touches anything: a window's start (and the end of that window,
// which never held the folder), and a run without a window (its start, its database, its
// clearing and its end).
TEST_F(CarpetaOcupadaTest, EveryRoadInAFolderHeldElsewhereIsRefusedAndRemovesNothing) {
  const fs::path carpeta = Carpeta("obras");
  OtraVentana primera = Validar(carpeta, "primera", true);
  ASSERT_TRUE(primera.EsperarOpciones());
  const auto antes = Contenido(carpeta);
  fs::current_path(carpeta);
  EXPECT_THROW(ValidarFiebdc ventana, carpeta_ocupada);
  EXPECT_EQ(Contenido(carpeta), antes);
  {
    EjecucionValidacion ejecucion;
    EXPECT_THROW(ejecucion.ValidarFichero(Obra().string()), carpeta_ocupada);
    EXPECT_THROW(ejecucion.ComprobarRegistros(Obra().string(), true), carpeta_ocupada);
    EXPECT_THROW(ejecucion.AbrirBaseLocal(true), carpeta_ocupada);
    EXPECT_FALSE(ejecucion.RetieneCarpeta());
    ejecucion.BorrarBaseLocal();
    ejecucion.Reiniciar();
  }
  EXPECT_EQ(Contenido(carpeta), antes);
  fs::current_path(directorio_.Ruta());
  primera.Seguir();
  EXPECT_EQ(primera.Esperar(), 0);
  EXPECT_NE(primera.Leer("visto.err").find("~Z|nada|"), std::string::npos);
}

// Whatever a user or a script does to the lock file's name while a window works (the file an
// earlier version left removed, renamed or replaced), a second start is refused and touches
// nothing, and the first run ends with its whole report.
TEST_F(CarpetaOcupadaTest, NothingDoneToTheLockFilesNameLetsASecondStartIn) {
  const std::string esperado = InformeSolo();
  struct Cambio {
    const char* nombre;
    std::function<void(const fs::path&)> hacer;
  };
  const Cambio cambios[] = {
      {"removed", [](const fs::path& c) { fs::remove(c / kCandadoCarpeta); }},
      {"renamed", [](const fs::path& c) { fs::rename(c / kCandadoCarpeta, c / "kalvio.viejo"); }},
      {"replaced",
       [](const fs::path& c) {
         EscribirFichero((c / "nuevo").string(), "");
         fs::rename(c / "nuevo", c / kCandadoCarpeta);
       }},
  };
  for (const Cambio& c : cambios) {
    SCOPED_TRACE(c.nombre);
    const fs::path carpeta = Carpeta(std::string("obras-") + c.nombre);
    EscribirFichero((carpeta / kCandadoCarpeta).string(), "");
    OtraVentana primera = Validar(carpeta, std::string("primera-") + c.nombre, true);
    ASSERT_TRUE(primera.EsperarOpciones());
    c.hacer(carpeta);
    const auto antes = Contenido(carpeta);
    ASSERT_TRUE(antes.count("RUROROVE/objects.dat"));
    SegundaRechazada(carpeta, Salida(std::string("segunda-") + c.nombre), nullptr, antes);
    primera.Seguir();
    EXPECT_EQ(primera.Esperar(), 0);
    EXPECT_EQ(primera.Leer("visto.err"), esperado);
  }
}

// Something other than a plain file where the lock file goes (a FIFO, a folder, a dangling
// symbolic link): a folder that can be locked works; one that cannot (an NFS client's) ends the
// start at once, naming the lock file, the folder and the cause, and makes nothing. No start
// hangs.
TEST_F(CarpetaOcupadaTest, NothingInTheLockFilesPlaceHangsTheStart) {
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path&)> poner;
  };
  const Caso casos[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"carpeta", [](const fs::path& p) { fs::create_directory(p); }},
      {"enlace", [](const fs::path& p) { fs::create_symlink("no-existe", p); }},
  };
  for (const Caso& c : casos) {
    for (const char* flock : {static_cast<const char*>(nullptr), "nfs"}) {
      const std::string nombre = std::string(c.nombre) + (flock ? "-nfs" : "");
      SCOPED_TRACE(nombre);
      const fs::path carpeta = Carpeta(nombre);
      c.poner(carpeta / kCandadoCarpeta);
      const auto antes = Contenido(carpeta);
      OtraVentana ventana({carpeta, Salida(nombre), "", false, "es_ES.UTF-8", flock});
      if (!flock) {
        EXPECT_EQ(ventana.EsperarSinColgarse(), 0);
        EXPECT_EQ(ventana.Leer("dialogos.txt"), "");
      } else {
        EXPECT_EQ(ventana.EsperarSinColgarse(), 1);
        EXPECT_EQ(ventana.Leer("dialogos.txt"), "No se puede escribir el fichero kalvio.lock en la carpeta " +
                                                    carpeta.string() +
                                                    ": el nombre es el de algo que no es un fichero\n");
        EXPECT_EQ(Contenido(carpeta), antes);
      }
    }
  }
}

// A folder whose flock is an NFS client's (a file's lock is a byte-range lock on the server, which
// needs the file opened for writing; a folder's is this machine's alone) is held through the
// folder and its lock file: the window works, and a second start there, on this machine or
// another, is refused and touches nothing.
TEST_F(CarpetaOcupadaTest, ANetworkFolderIsHeldThroughTheFolderAndItsLockFile) {
  const std::string esperado = InformeSolo();
  const fs::path carpeta = Carpeta("red");
  OtraVentana primera({carpeta, Salida("primera"), Obra().string(), true, "es_ES.UTF-8", "nfs"});
  ASSERT_TRUE(primera.EsperarOpciones());
  EXPECT_TRUE(fs::is_regular_file(carpeta / kCandadoCarpeta));
  const auto antes = Contenido(carpeta);
  for (const char* flock : {"nfs", "nfs-otra-maquina"}) {
    SCOPED_TRACE(flock);
    SegundaRechazada(carpeta, Salida(flock), flock, antes);
  }
  primera.Seguir();
  EXPECT_EQ(primera.Esperar(), 0);
  EXPECT_EQ(primera.Leer("visto.err"), esperado);
}

// A folder whose file system offers no lock at all: the window works there as it always did, and
// says once, before it opens, that a second window there cannot be kept out, in the user's
// language, on the error output too.
TEST_F(CarpetaOcupadaTest, AFolderWithoutLocksWorksAndSaysSoOnce) {
  const std::string esperado = InformeSolo();
  const fs::path carpeta = Carpeta("sin-cerrojos");
  for (const Idioma& i : kIdiomas) {
    SCOPED_TRACE(i.lang);
    const bool validar = std::string(i.lang) == "es_ES.UTF-8";
    OtraVentana ventana(
        {carpeta, Salida(i.lang), validar ? Obra().string() : "", false, i.lang, "sin-cerrojos"});
    EXPECT_EQ(ventana.EsperarSinColgarse(), 0);
    const std::string aviso =
        os::Windows1252ToUtf8(AvisoCarpeta("L_VALIDADOR_35", i.idioma, i.pais, carpeta));
    EXPECT_EQ(ventana.Leer("dialogos.txt"), aviso + "\n" + (validar ? "DIALOGO_OPCIONES_FIEBDC\n" : ""));
    EXPECT_EQ(ventana.Leer("errores.txt"), aviso + "\n");
    if (validar) {
      EXPECT_EQ(ventana.Leer("visto.err"), esperado);
    }
  }
}

// A window killed in the middle of its run leaves the folder to the next start, which clears
// what the run left.
TEST_F(CarpetaOcupadaTest, AWindowKilledLeavesTheFolderFreeAndTheNextStartClearsItsRemains) {
  const fs::path carpeta = Carpeta("obras");
  OtraVentana matada = Validar(carpeta, "matada", true);
  ASSERT_TRUE(matada.EsperarOpciones());
  EXPECT_EQ(matada.Matar(), 128 + SIGKILL);
  ASSERT_TRUE(fs::exists(carpeta / "RUROROVE"));
  OtraVentana siguiente({carpeta, Salida("siguiente"), "", false});
  EXPECT_EQ(siguiente.Esperar(), 0);
  EXPECT_EQ(siguiente.Leer("dialogos.txt"), "");
  EXPECT_EQ(siguiente.Leer("errores.txt"), "");
  EXPECT_FALSE(fs::exists(carpeta / "RUROROVE"));
  EXPECT_FALSE(fs::exists(carpeta / "fiebdc.err"));
}

// Two windows in two folders, each in the middle of its run at the same time, both end whole.
TEST_F(CarpetaOcupadaTest, WindowsInTwoFoldersWorkSideBySide) {
  const std::string esperado = InformeSolo();
  OtraVentana una = Validar(Carpeta("una"), "una", true);
  OtraVentana otra = Validar(Carpeta("otra"), "otra", true);
  ASSERT_TRUE(una.EsperarOpciones());
  ASSERT_TRUE(otra.EsperarOpciones());
  una.Seguir();
  otra.Seguir();
  EXPECT_EQ(una.Esperar(), 0);
  EXPECT_EQ(otra.Esperar(), 0);
  EXPECT_EQ(una.Leer("visto.err"), esperado);
  EXPECT_EQ(otra.Leer("visto.err"), esperado);
}

}  // namespace
