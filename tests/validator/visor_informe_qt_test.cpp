// The report's viewer on a desktop that xdg-open does not know, where it runs the viewer itself and
// ends only when the viewer is closed, on Qt's VNC platform: the window draws itself and answers
// clicks and keys while the viewer stays, a second validation works meanwhile, a starter that
// fails later brings the notice naming the report (which then stays), a late word about an older
// report changes nothing, and the program ends normally while its viewer still runs. The stand-in
// viewer is a script first on the program path, as xdg-open is found.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/literales.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "tests/support/vigilante.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "tests/validator/vnc_prueba.h"
#include "validator/programa_principal.h"

extern char** environ;

namespace visor_informe {

namespace fs = std::filesystem;

// Far above what the runs of the small budget take on a slow machine: a guard against a hang.
constexpr unsigned kLimite = 180;
// How soon the window answers a click or a key, and shows on the screen what it draws.
constexpr int kRespuestaMs = 1000;
// How long the stand-in viewer stays when nobody ends it: a user reading the report.
constexpr int kQuedaSegundos = 30;

// A budget whose report holds a block: the viewer is started on it.
std::string ObraConFaltas() { return entrada_qt::ObraPequena("~Z|nada|\r\n"); }

// The desktop's viewer as xdg-open runs it in the foreground, first on the program path (the
// system's programs after it). Started the n-th time, it writes its process number as line n of
// "visores.txt" and the descriptors it was handed to "descriptores.n", then stays until the file
// "fin.n" holds its exit code, or kQuedaSegundos have passed (then it ends well).
class VisorQueQueda {
 public:
  explicit VisorQueQueda(const fs::path& carpeta)
      : carpeta_(carpeta), anterior_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const std::string c = carpeta_.string();
    fs::create_directories(carpeta_ / "bin");
    EscribirFichero(
        (carpeta_ / "bin/xdg-open").string(),
        "#!/bin/sh\ncd '" + c + "' || exit 9\necho $$ >> visores.txt\nn=$(wc -l < visores.txt)\n" +
            "ls -l /proc/self/fd > descriptores.$n\n" + "i=0\nwhile [ ! -e fin.$n ] && [ $i -lt " +
            std::to_string(kQuedaSegundos * 50) + " ]; do sleep 0.02; i=$((i+1)); done\n" +
            "[ -e fin.$n ] && exit $(cat fin.$n)\nexit 0\n");
    fs::permissions(carpeta_ / "bin/xdg-open", fs::perms::owner_all);
    setenv("PATH", ((carpeta_ / "bin").string() + ":" + anterior_).c_str(), 1);
  }
  ~VisorQueQueda() {
    // Whatever still stays ends now.
    for (std::size_t n = 1; n <= Procesos().size(); ++n) Terminar(static_cast<int>(n), 0);
    setenv("PATH", anterior_.c_str(), 1);
  }
  VisorQueQueda(const VisorQueQueda&) = delete;
  VisorQueQueda& operator=(const VisorQueQueda&) = delete;

  // The process numbers of the viewers started so far, in order.
  std::vector<pid_t> Procesos() const {
    std::vector<pid_t> procesos;
    std::ifstream in(carpeta_ / "visores.txt");
    for (std::string linea; std::getline(in, linea);) procesos.push_back(std::stoi(linea));
    return procesos;
  }
  // The n-th viewer (from 1) ends with that exit code.
  void Terminar(int n, int salida) const {
    const fs::path fin = carpeta_ / ("fin." + std::to_string(n));
    if (!fs::exists(fin)) EscribirFichero(fin.string(), std::to_string(salida));
  }
  // The descriptors the n-th viewer was handed, "number -> what it names", the listing's own aside.
  std::vector<std::string> Descriptores(int n) const {
    std::vector<std::string> vistos;
    std::ifstream in(carpeta_ / ("descriptores." + std::to_string(n)));
    for (std::string linea; std::getline(in, linea);) {
      const std::size_t flecha = linea.find(" -> ");
      if (flecha == std::string::npos || linea.find("/proc/", flecha) != std::string::npos) continue;
      vistos.push_back(linea.substr(linea.rfind(' ', flecha - 1) + 1));
    }
    return vistos;
  }

 private:
  fs::path carpeta_;
  std::string anterior_;
};

// The state letter of a process as the system lists it ('Z' a zombie nobody reaped); 0 when the
// process table holds it no more.
char Estado(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string linea;
  if (!std::getline(in, linea)) return 0;
  const std::size_t cierre = linea.rfind(')');
  return cierre == std::string::npos || cierre + 2 >= linea.size() ? 0 : linea[cierre + 2];
}

// Whether a viewer runs: in the process table and no zombie.
bool Corre(pid_t pid) {
  const char estado = Estado(pid);
  return estado != 0 && estado != 'Z';
}

// The standard three descriptors and nothing else: what a started program should be handed.
const std::vector<std::string> kTresDescriptores = {"0", "1", "2"};
std::vector<std::string> Numeros(const std::vector<std::string>& descriptores) {
  std::vector<std::string> numeros;
  for (const std::string& d : descriptores) numeros.push_back(d.substr(0, d.find(' ')));
  return numeros;
}

QMenuBar* BarraMenu(ValidarFiebdc* v) {
  return qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(v->SupportGet(v->SupportCount() - 1)));
}

// "Archivo" clicked, then its item `elegir` picks from the open menu's actions.
void MenuArchivo(ValidarFiebdc* v, const std::function<QAction*(QMenu*)>& elegir) {
  QMenuBar* barra = BarraMenu(v);
  Clic(barra, barra->actionGeometry(barra->actions()[0]).center());
  QMenu* menu = barra->actions()[0]->menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  Clic(menu, menu->actionGeometry(elegir(menu)).center());
}

QAction* Primera(QMenu* menu) { return menu->actions().front(); }
QAction* Ultima(QMenu* menu) { return menu->actions().back(); }

// The message boxes the run showed that name the report's place.
std::vector<std::wstring> AvisosSinVisor() {
  std::vector<std::wstring> avisos;
  const std::wstring inicio = BuscarLiteralAncho("L_VALIDADOR_26");
  for (const std::wstring& d : Guion::Actual().dialogos)
    if (d.rfind(inicio, 0) == 0) avisos.push_back(d);
  return avisos;
}

class VisorInformeQtTest : public PantallaVncQtTest {
 protected:
  void SetUp() override {
    PantallaVncQtTest::SetUp();
    EscribirFichero("obra.bc3", ObraConFaltas());
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  }
  // The window with its first run, as its start queues it, ended: the file shown, and the run's
  // viewer started.
  void PrimeraValidacion(const VisorQueQueda& visor, ValidarFiebdc*& ventana) {
    ventana = Abrir();
    principal_ = zafqt::Current()->WidgetOf(ventana);
    EXPECT_TRUE(Responde([ventana] { return TextoFichero(ventana) == L"obra.bc3"; }, 60000));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(principal_));
    ASSERT_TRUE(Responde([&visor] { return visor.Procesos().size() == 1; }, 10000))
        << "no viewer was started";
  }
  // Hands out what the window is given, as the program's loop does, until `hecho` holds or the
  // time is up; answers whether it held.
  static bool Responde(const std::function<bool()>& hecho, int ms = kRespuestaMs) {
    QElapsedTimer reloj;
    reloj.start();
    do {
      Entregar();
      if (hecho()) return true;
      QTest::qWait(2);
    } while (reloj.elapsed() < ms);
    Entregar();
    return hecho();
  }
  static std::wstring TextoFichero(ValidarFiebdc* v) {
    ZafWindowObject* fichero = v->GetObject(L"FICHERO");
    return fichero && fichero->Text() ? fichero->Text() : L"";
  }
  // The node of that code clicked on its text; answers whether it became current in time.
  static bool ClicEnNodo(ValidarFiebdc* v, const QString& codigo) {
    QTreeWidget* arbol = entrada_qt::VistaArbol(v);
    const auto hallados = arbol->findItems(codigo, Qt::MatchExactly | Qt::MatchRecursive);
    if (hallados.isEmpty()) return false;
    const QRect lugar = arbol->visualItemRect(hallados.first());
    Clic(arbol->viewport(), {lugar.left() + 60, lugar.center().y()});
    return Responde([v, codigo] { return entrada_qt::Actual(v) == codigo.toStdWString(); });
  }
  // The screen shows the window as it draws itself now, in time.
  bool Mostrado() const {
    QWidget* ventana = principal_;
    return Responde([ventana] { return PixelesDistintos(ventana) == 0; });
  }
  // The window answers as a user works it: a click on a node, keys that move through the tree,
  // and the screen shows what it draws; each within the answer's time.
  void Trabajar(ValidarFiebdc* v) {
    EXPECT_TRUE(ClicEnNodo(v, "C1")) << "a click on a node went unanswered";
    EXPECT_TRUE(Responde([v] { return entrada_qt::VistaTabla(v)->model()->rowCount() > 0; }))
        << "the chapter's rows did not come";
    Tecla(Qt::Key_Down);
    EXPECT_TRUE(Responde([v] { return entrada_qt::Actual(v) == L"C2"; })) << "the Down key went unanswered";
    Tecla(Qt::Key_Up);
    EXPECT_TRUE(Responde([v] { return entrada_qt::Actual(v) == L"C1"; })) << "the Up key went unanswered";
    EXPECT_TRUE(Mostrado()) << PixelesDistintos(principal_) << " pixels differ from what the window draws";
  }

  QWidget* principal_ = nullptr;
};

// While the viewer stays (its starter has not ended) the window draws itself and answers clicks
// and keys, and a second validation runs to its end and starts a second viewer; the viewers are
// handed no descriptor of the program (not its resource file). Once they end, each is reaped: no
// zombie stays, and no notice comes, as they ended well. With KALVIO_VISOR_30S set, the window is
// worked the whole time the viewer stays by itself.
TEST_F(VisorInformeQtTest, TheWindowDrawsAndAnswersWhileTheViewerStays) {
  const Vigilante vigilante(kLimite + kQuedaSegundos, "the viewer stays");
  const VisorQueQueda visor(fs::current_path());
  ValidarFiebdc* ventana = nullptr;
  ASSERT_NO_FATAL_FAILURE(PrimeraValidacion(visor, ventana));
  const pid_t primero = visor.Procesos()[0];
  ASSERT_TRUE(Corre(primero)) << "the window answered only once the viewer had ended";

  Trabajar(ventana);
  // A second validation while the first viewer stays.
  MenuArchivo(ventana, Primera);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Responde([&visor] { return visor.Procesos().size() == 2; }, 60000)) << "no second viewer";
  EXPECT_EQ(TextoFichero(ventana), L"obra.bc3");
  EXPECT_FALSE(ventana->Ocupada());
  Trabajar(ventana);
  EXPECT_TRUE(Corre(primero));
  const pid_t segundo = visor.Procesos()[1];
  EXPECT_TRUE(Corre(segundo));
  // Worked on by hand: as long as the first viewer stays by itself.
  if (std::getenv("KALVIO_VISOR_30S")) {
    int vueltas = 0;
    while (Corre(primero)) {
      Trabajar(ventana);
      ++vueltas;
    }
    std::printf("worked the window %d times while the viewer stayed\n", vueltas);
  }
  for (int n : {1, 2}) EXPECT_EQ(Numeros(visor.Descriptores(n)), kTresDescriptores) << "viewer " << n;

  visor.Terminar(1, 0);
  visor.Terminar(2, 0);
  EXPECT_TRUE(Responde([=] { return Estado(primero) == 0 && Estado(segundo) == 0; }, 10000))
      << "a viewer that ended stays in the process table, state " << Estado(primero) << Estado(segundo);
  EXPECT_TRUE(AvisosSinVisor().empty());
  EXPECT_FALSE(zafEventManager->Repeating());
}

// A starter that ends with a failure while the window is worked brings the notice with the
// report's full path. The desktop's close button pressed while the notice is up does not take the
// window from under it; closed with "Salir", the window leaves the report where the notice says.
TEST_F(VisorInformeQtTest, AStarterThatFailsLaterBringsTheNoticeAndTheReportStays) {
  const Vigilante vigilante(kLimite, "the starter fails later");
  const VisorQueQueda visor(fs::current_path());
  ValidarFiebdc* ventana = nullptr;
  ASSERT_NO_FATAL_FAILURE(PrimeraValidacion(visor, ventana));
  Trabajar(ventana);
  EXPECT_TRUE(AvisosSinVisor().empty());
  const std::string informe = LeerTexto("fiebdc.err");
  ASSERT_FALSE(informe.empty());

  const auto respuestaComun = G().dialogo;
  QWidget* principal = principal_;
  G().dialogo = [respuestaComun, principal](ZafDialogWindow& d) {
    if (dynamic_cast<ZafMessageWindow*>(&d)) principal->close();
    respuestaComun(d);
  };
  visor.Terminar(1, 3);  // xdg-open's 3: no program found for the file
  const std::wstring ruta = (fs::current_path() / "fiebdc.err").wstring();
  ASSERT_TRUE(Responde([] { return !AvisosSinVisor().empty(); }, 10000)) << "no notice came";
  EXPECT_EQ(AvisosSinVisor(), std::vector<std::wstring>{BuscarLiteralAncho("L_VALIDADOR_26") + L"\n" + ruta});
  EXPECT_EQ(Estado(visor.Procesos()[0]), 0);
  ASSERT_TRUE(Responde([ventana] { return Validador() == ventana && !ventana->Ocupada(); }))
      << "the window went from under its notice";
  G().dialogo = respuestaComun;
  Trabajar(ventana);

  MenuArchivo(ventana, Ultima);  // "Salir"
  ASSERT_TRUE(Responde([] { return Validador() == nullptr; }, 10000));
  EXPECT_EQ(LeerTexto("fiebdc.err"), informe);
  EXPECT_FALSE(fs::exists("RUROROVE"));
}

// A viewer of an older report that fails once a newer run has made its own report says nothing
// and keeps nothing: the newer report goes with the window, as its own viewer ended well. A viewer
// that fails once its window is gone changes nothing either, and is reaped.
TEST_F(VisorInformeQtTest, ALateFailureOfAnOlderReportChangesNothing) {
  const Vigilante vigilante(kLimite, "a late failure");
  const VisorQueQueda visor(fs::current_path());
  ValidarFiebdc* ventana = nullptr;
  ASSERT_NO_FATAL_FAILURE(PrimeraValidacion(visor, ventana));
  MenuArchivo(ventana, Primera);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Responde([&visor] { return visor.Procesos().size() == 2; }, 60000));

  visor.Terminar(1, 3);
  const pid_t primero = visor.Procesos()[0];
  ASSERT_TRUE(Responde([=] { return Estado(primero) == 0; }, 10000)) << "the failed viewer was not reaped";
  Trabajar(ventana);
  visor.Terminar(2, 0);
  const pid_t segundo = visor.Procesos()[1];
  ASSERT_TRUE(Responde([=] { return Estado(segundo) == 0; }, 10000));
  EXPECT_TRUE(AvisosSinVisor().empty());

  // A third run's viewer fails after "Salir".
  MenuArchivo(ventana, Primera);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Responde([&visor] { return visor.Procesos().size() == 3; }, 60000));
  MenuArchivo(ventana, Ultima);
  ASSERT_TRUE(Responde([] { return Validador() == nullptr; }, 10000));
  EXPECT_FALSE(fs::exists("fiebdc.err"));
  visor.Terminar(3, 3);
  const pid_t tercero = visor.Procesos()[2];
  EXPECT_TRUE(Responde([=] { return Estado(tercero) == 0; }, 10000));
  EXPECT_TRUE(AvisosSinVisor().empty());
  EXPECT_FALSE(fs::exists("fiebdc.err"));
}

// The program in a process of its own, on the VNC platform: its main routine validates the budget
// KALVIO_VISOR_FICHERO, the options dialog answered with Return; once its viewer has started
// (KALVIO_VISOR_CARPETA holds "visores.txt") "Archivo > Salir" is clicked. The routine's answer is
// the exit code.
TEST(VisorInformeOtroProceso, DISABLED_Programa) {
  const char* fichero = std::getenv("KALVIO_VISOR_FICHERO");
  const char* carpeta = std::getenv("KALVIO_VISOR_CARPETA");
  ASSERT_TRUE(fichero && carpeta);
  static const fs::path visores = fs::path(carpeta) / "visores.txt";
  Guion::Actual() = Guion{};
  zafFileChooserHook = &Guion::Elegir;
  zafModalHook = &Guion::Dialogo;
  Guion::Actual().elegir = [fichero](const ZafFileRequest&) {
    // The display runs by now: the user's hand waits for the viewer, then closes the window.
    auto* mano = new QTimer;
    QObject::connect(mano, &QTimer::timeout, mano, [mano] {
      auto* ventana = dynamic_cast<ValidarFiebdc*>(Ventana(L"VISUALIZADOR_FIEBDC"));
      if (!fs::exists(visores) || !ventana || ventana->Ocupada()) return;
      mano->stop();
      mano->deleteLater();
      MenuArchivo(ventana, Ultima);
    });
    mano->start(20);
    return Guion::Actual().peticiones == 1 ? Eleccion(zafCodeSet.ToWide(fichero)) : ZafFileAnswer{};
  };
  Guion::Actual().dialogo = [](ZafDialogWindow& d) {
    QPointer<QWidget> ventana = zafqt::Current()->WidgetOf(&d);
    CuandoEsteListo([ventana] { return ventana.data(); }, [] { Tecla(Qt::Key_Return); });
  };
  char nombre[] = "kalvio";
  char* argv[] = {nombre, nullptr};
  const int codigo = ZafQtProcessEntry(1, argv, ProgramaPrincipal);
  std::fflush(nullptr);
  std::_Exit(codigo);
}

// The program ends normally ("Archivo > Salir") while the viewer it started still runs: it ends
// with 0 without waiting for the viewer, leaves nothing of its run behind, and the viewer runs on,
// no zombie, handed none of the program's descriptors (its resource file, the display's
// connection). Orphaned, the viewer comes to this test, which reaps it once it ends.
TEST(VisorInformeProcesoTest, TheProgramEndsNormallyWhileTheViewerStillRuns) {
  const Vigilante vigilante(kLimite, "the program ends while the viewer runs");
  DirectorioTemporal directorio;
  const fs::path carpeta = fs::current_path();
  fs::copy_file(KALVIO_BINARY_DIR "/ravuzaz.znc", "ravuzaz.znc");
  EscribirFichero("obra.bc3", ObraConFaltas());
  const VisorQueQueda visor(carpeta);
  // Orphans of this test's children come to it instead of to the system's first process.
  struct Recogedor {
    Recogedor() { listo = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }
    ~Recogedor() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    Recogedor(const Recogedor&) = delete;
    Recogedor& operator=(const Recogedor&) = delete;
    bool listo = false;
  } recogedor;
  ASSERT_TRUE(recogedor.listo);
  std::vector<std::string> variables;
  for (char** v = environ; *v; ++v) {
    const std::string variable = *v;
    const std::string nombre = variable.substr(0, variable.find('='));
    if (nombre != "QT_QPA_PLATFORM" && nombre.rfind("KALVIO_VISOR_", 0) != 0) variables.push_back(variable);
  }
  variables.push_back("QT_QPA_PLATFORM=vnc:port=0:size=1024x768");
  variables.push_back("KALVIO_VISOR_FICHERO=obra.bc3");
  variables.push_back("KALVIO_VISOR_CARPETA=" + carpeta.string());
  std::vector<char*> entorno;
  for (std::string& v : variables) entorno.push_back(v.data());
  entorno.push_back(nullptr);
  const pid_t programa = ::fork();
  if (programa == 0) {
    if (!std::freopen("salida.txt", "w", stdout) || !std::freopen("errores.txt", "w", stderr)) ::_exit(126);
    const char* argv[] = {"validador", "--gtest_filter=VisorInformeOtroProceso.DISABLED_Programa",
                          "--gtest_also_run_disabled_tests", nullptr};
    ::execve("/proc/self/exe", const_cast<char**>(argv), entorno.data());
    ::_exit(127);
  }
  ASSERT_GT(programa, 0);
  int estado = 0;
  ASSERT_EQ(::waitpid(programa, &estado, 0), programa);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "status " << estado << "\n"
                                                             << LeerTexto("errores.txt");
  ASSERT_EQ(visor.Procesos().size(), 1U);
  const pid_t viewer = visor.Procesos()[0];
  EXPECT_TRUE(Corre(viewer)) << "the program ended only once its viewer had ended, state " << Estado(viewer);
  EXPECT_EQ(Numeros(visor.Descriptores(1)), kTresDescriptores);
  for (const std::string& d : visor.Descriptores(1)) EXPECT_EQ(d.find("ravuzaz.znc"), std::string::npos) << d;
  EXPECT_FALSE(fs::exists("RUROROVE"));
  EXPECT_FALSE(fs::exists("fiebdc.err"));

  visor.Terminar(1, 0);
  estado = -1;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pid_t reaped = 0;
  while ((reaped = ::waitpid(viewer, &estado, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(reaped, viewer);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

}  // namespace visor_informe
