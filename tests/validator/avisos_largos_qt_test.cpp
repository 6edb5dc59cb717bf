// The program's long notices on Qt's VNC platform, on screens of 1024 x 768 and 1920 x 1080 and in
// every language of the window: the refusal of a folder another window holds, the notice naming
// where the report is kept in a folder of 200 characters, and a start that cannot write its report.
// Each comes from the program's main routine as a user starts it; the box lies inside the screen,
// the screen shows it as it draws itself, its buttons are visible, and every word of the text is
// in the lines its label draws, each line inside the label.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/literales.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/error_system.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "tests/support/pantalla_compuesta.h"
#include "tests/support/vigilante.h"
#include "tests/validator/cabeceras_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/carpeta_trabajo.h"
#include "validator/programa_principal.h"

extern char** environ;

namespace avisos_largos {

namespace fs = std::filesystem;

// The part of the window that holds a folder, started as a process of its own: it holds
// KALVIO_RETENER_CARPETA, says so with the file "retenida" in KALVIO_RETENER_SALIDA and waits to be
// ended.
TEST(AvisosLargosOtroProceso, DISABLED_Retener) {
  const char* carpeta = std::getenv("KALVIO_RETENER_CARPETA");
  const char* salida = std::getenv("KALVIO_RETENER_SALIDA");
  ASSERT_TRUE(carpeta && salida);
  fs::current_path(carpeta);
  const auto hold = RetenerCarpetaTrabajo();
  EscribirFichero((fs::path(salida) / "retenida").string(), "");
  for (;;) ::pause();
}

// Another window's hold of a folder, in a process of its own, from its making to its end.
class OtraRetencion {
 public:
  OtraRetencion(const fs::path& carpeta, const fs::path& salida) {
    fs::create_directories(salida);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
      if (std::string(*v).rfind("KALVIO_RETENER_", 0) != 0) variables.emplace_back(*v);
    variables.push_back("KALVIO_RETENER_CARPETA=" + carpeta.string());
    variables.push_back("KALVIO_RETENER_SALIDA=" + salida.string());
    std::vector<char*> entorno;
    for (std::string& v : variables) entorno.push_back(v.data());
    entorno.push_back(nullptr);
    const std::string salidas = (salida / "salidas.txt").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fichero = ::open(salidas.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fichero < 0 || ::dup2(fichero, 1) < 0 || ::dup2(fichero, 2) < 0) ::_exit(126);
      const char* argv[] = {"validador", "--gtest_filter=AvisosLargosOtroProceso.DISABLED_Retener",
                            "--gtest_also_run_disabled_tests", nullptr};
      ::execve("/proc/self/exe", const_cast<char**>(argv), entorno.data());
      ::_exit(127);
    }
    while (!fs::exists(salida / "retenida") && ::waitpid(pid_, nullptr, WNOHANG) == 0) ::usleep(5000);
  }
  ~OtraRetencion() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  OtraRetencion(const OtraRetencion&) = delete;
  OtraRetencion& operator=(const OtraRetencion&) = delete;

 private:
  pid_t pid_ = -1;
};

struct Pantalla {
  int ancho;
  int alto;
};
constexpr Pantalla kPantallas[] = {{1024, 768}, {1920, 1080}};

struct Idioma {
  const char* lang;
  const char* idioma;
  const char* pais;
};
constexpr Idioma kIdiomas[] = {{"es_ES.UTF-8", "es", "ES"},
                               {"es_MX.UTF-8", "es", "MX"},
                               {"en_GB.UTF-8", "en", "GB"},
                               {"pt_PT.UTF-8", "pt", "PT"}};

// A budget whose report holds a block: the last record lacks its closing bar.
const std::string kObra = std::string(kCabecera) + kRegistroK +
                          "~C|R##||Obra|10|010116|0|\r\n~C|C1#||Capitulo|10|010116|0|\r\n"
                          "~C|U1|m2|Unidad|2|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n~D|C1#|U1\\1\\2\\|\r\n"
                          "~C|U2|m2|Unidad sin cierre|2|010116|0\r\n";

// A folder whose path is `largo` characters long, under `base`: the folders of a shared drive.
fs::path CarpetaLarga(const fs::path& base, std::size_t largo) {
  fs::path carpeta = base / "presupuestos_compartidos" / "obras_2026" / "urbanizacion_del_sector_norte";
  const std::size_t resto = largo - carpeta.string().size() - 1;
  return carpeta / ("proyecto_de_ejecucion_" + std::string(resto - 22, 'x'));
}

// One notice the main routine shows: how the folder is made ready for it, the first words of the
// notice (a key of the language's texts, or a text), and the routine's answer.
struct Caso {
  const char* nombre;
  std::function<void(const fs::path& carpeta, const fs::path& salida, std::optional<OtraRetencion>& otra)>
      preparar;
  const char* clave;  // the notice's text in the language: the start of the box's message
  const wchar_t* inicio;
  int codigo;
};

const Caso kCasos[] = {
    {"carpeta_ocupada",
     [](const fs::path& carpeta, const fs::path& salida, std::optional<OtraRetencion>& otra) {
       otra.emplace(carpeta, salida);
     },
     "L_VALIDADOR_34", nullptr, 1},
    {"informe_sin_visor",
     [](const fs::path& carpeta, const fs::path&, std::optional<OtraRetencion>&) {
       EscribirFichero((carpeta / "obra.bc3").string(), kObra);
     },
     "L_VALIDADOR_26", nullptr, 0},
    {"arranque_fallido",
     [](const fs::path& carpeta, const fs::path&, std::optional<OtraRetencion>&) {
       fs::create_directory(carpeta / "fiebdc.err");
     },
     nullptr, L"No se puede escribir el fichero fiebdc.err en la carpeta ", 1},
};

// The non-blank characters of a text, in order: what must reach the screen of each word.
QString SinBlancos(QString texto) { return texto.remove(QRegularExpression("\\s")); }

// The message box as the screen shows it: inside the screen, drawn there as it draws itself, its
// buttons visible, and its label drawing every line whole, those lines holding every word of the
// message in order (`entera`), or the words of its beginning and an ellipsis for a text taller
// than the screen.
void RevisarCaja(ZafMessageWindow& caja, bool entera = true) {
  QWidget* ventana = zafqt::Current()->WidgetOf(&caja);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  const QRect pantalla = ventana->screen()->geometry();
  EXPECT_TRUE(pantalla.contains(ventana->frameGeometry()))
      << ventana->frameGeometry().width() << "x" << ventana->frameGeometry().height() << " at "
      << ventana->frameGeometry().x() << "," << ventana->frameGeometry().y();
  EXPECT_TRUE(QTest::qWaitFor([ventana] { return PixelesDistintos(ventana) == 0; }))
      << PixelesDistintos(ventana) << " pixels of the box differ on the screen";
  const QRect enPantalla(ventana->mapToGlobal(QPoint(0, 0)), ventana->size());
  const auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  auto* etiqueta = qobject_cast<QLabel*>(zafqt::Current()->WidgetOf(caja.MessageObject()));
  ASSERT_NE(etiqueta, nullptr);
  EXPECT_TRUE(enPantalla.contains(global(etiqueta)));
  ASSERT_GE(caja.RowButtonCount(), 1);
  for (int i = 0; i < caja.RowButtonCount(); ++i) {
    QWidget* boton = zafqt::Current()->WidgetOf(caja.RowButton(i));
    ASSERT_NE(boton, nullptr);
    EXPECT_TRUE(boton->isVisible());
    EXPECT_TRUE(enPantalla.contains(global(boton)));
    EXPECT_FALSE(global(boton).intersects(global(etiqueta)));
  }
  // The label draws its text's lines as they are: no wrapping, eliding or markup of its own.
  EXPECT_FALSE(etiqueta->wordWrap());
  EXPECT_EQ(etiqueta->textFormat(), Qt::PlainText);
  const QFontMetrics medidas(etiqueta->font());
  const QStringList lineas = etiqueta->text().split('\n');
  for (const QString& linea : lineas)
    EXPECT_LE(medidas.horizontalAdvance(linea), etiqueta->contentsRect().width()) << linea.toStdString();
  EXPECT_LE(lineas.size() * medidas.lineSpacing(), etiqueta->contentsRect().height());
  const QString dibujado = SinBlancos(lineas.join("")),
                mensaje = SinBlancos(QString::fromWCharArray(caja.Message()));
  if (entera) {
    EXPECT_EQ(dibujado, mensaje);
  } else {
    ASSERT_TRUE(dibujado.endsWith(QChar(0x2026)));
    EXPECT_TRUE(mensaje.startsWith(dibujado.chopped(1)));
  }
}

class AvisosLargosQtTest : public GuionPrueba {
 protected:
  void SetUp() override {
    GuionPrueba::SetUp();
    for (const char* variable : {"QT_QPA_PLATFORM", "LC_ALL", "PATH"})
      if (const char* valor = std::getenv(variable)) anteriores_.emplace_back(variable, valor);
  }
  void TearDown() override {
    ZafQtStop();
    for (const char* variable : {"QT_QPA_PLATFORM", "LC_ALL"}) unsetenv(variable);
    for (const auto& [variable, valor] : anteriores_) setenv(variable.c_str(), valor.c_str(), 1);
    GuionPrueba::TearDown();
    ZafI18nSet("es", "ES");
    CargarLiterales("es", "ES");
  }
  static void Arrancar(const Pantalla& p) {
    ZafQtStop();
    setenv("QT_QPA_PLATFORM",
           ("vnc:port=0:size=" + std::to_string(p.ancho) + "x" + std::to_string(p.alto)).c_str(), 1);
    ZafQtStart(0, nullptr);
    ASSERT_EQ(QGuiApplication::platformName(), "vnc");
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(p.ancho, p.alto));
  }

  std::vector<std::pair<std::string, std::string>> anteriores_;
};

TEST_F(AvisosLargosQtTest, EveryLongNoticeLiesInsideTheScreenWithItsWholeTextDrawn) {
  const Vigilante vigilante(600, "a notice never answered");
  int vez = 0;
  for (const Pantalla& p : kPantallas) {
    Arrancar(p);
    for (const Idioma& idioma : kIdiomas)
      for (const Caso& caso : kCasos) {
        SCOPED_TRACE(std::string(caso.nombre) + " " + idioma.lang + " " + std::to_string(p.ancho));
        const fs::path base = directorio_.Ruta() / std::to_string(++vez);
        const fs::path carpeta = CarpetaLarga(base, 200);
        ASSERT_EQ(carpeta.string().size(), 200U);
        fs::create_directories(carpeta);
        fs::copy_file(KALVIO_BINARY_DIR "/ravuzaz.znc", carpeta / "ravuzaz.znc");
        std::optional<OtraRetencion> otra;
        caso.preparar(carpeta, base / "salida", otra);
        fs::current_path(carpeta);
        setenv("LC_ALL", idioma.lang, 1);
        CargarLiterales(idioma.idioma, idioma.pais);
        const std::wstring inicio = caso.clave ? BuscarLiteralAncho(caso.clave).substr(0, 20) : caso.inicio;
        // The file chooser answers the budget once; every dialog is answered OK, each notice once
        // it was looked at, and the window is closed after the notice of its run.
        G() = Guion{};
        G().elegir = [](const ZafFileRequest&) {
          return G().peticiones == 1 ? Eleccion(L"obra.bc3") : ZafFileAnswer{};
        };
        const VisorFalso visor(3);  // no viewer: the notice names the report
        int vistas = 0;
        G().dialogo = [&](ZafDialogWindow& d) {
          if (auto* caja = dynamic_cast<ZafMessageWindow*>(&d)) {
            RevisarCaja(*caja);
            if (std::wstring(caja->Message()).rfind(inicio, 0) == 0) ++vistas;
            zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
            if (ZafWindow* ventana = Ventana(L"VISUALIZADOR_FIEBDC"))
              zafEventManager->Put(ZafEventStruct(S_CLOSE, ventana), Q_END);
            return;
          }
          zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
        };
        char nombre[] = "kalvio";
        char* argv[] = {nombre, nullptr};
        {
          const SalidasCapturadas terminal;  // the refusal is also written there
          EXPECT_EQ(ZafProcessEntry(1, argv, ProgramaPrincipal), caso.codigo);
        }
        EXPECT_EQ(vistas, 1) << "the notice was not shown";
        fs::current_path(directorio_.Ruta());
      }
  }
}

// A notice taller than the screen (an error of two hundred lines) keeps its buttons on the screen:
// the lines that do not fit are left out, and the last one shown says so with an ellipsis.
TEST_F(AvisosLargosQtTest, ANoticeTallerThanTheScreenKeepsItsButtonsOnIt) {
  Arrancar(kPantallas[0]);
  std::wstring texto;
  for (int i = 1; i <= 200; ++i) texto += L"Error en la linea " + std::to_wstring(i) + L" del presupuesto\n";
  bool vista = false;
  G().dialogo = [&](ZafDialogWindow& d) {
    auto* caja = dynamic_cast<ZafMessageWindow*>(&d);
    ASSERT_NE(caja, nullptr);
    RevisarCaja(*caja, false);
    vista = true;
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
  };
  EXPECT_EQ(zafErrorSystem->ReportError(nullptr, L"Error", texto.c_str()), ZAF_DIALOG_OK);
  EXPECT_TRUE(vista);
}

}  // namespace avisos_largos
