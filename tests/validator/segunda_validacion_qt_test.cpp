// A second validation in a window that shows the first one's items, on Qt's VNC platform as a user
// reaches it: "Archivo > Seleccionar" clicked, the options dialog answered with keys, while the
// desktop asks the window to draw itself over and over. The run never starts while the views hold
// the last run's objects, so it ends as the first did and the window goes on drawing and answering
// clicks; a run that ends without a file leaves nothing of the previous file on the screen.
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <csignal>
#include <cwchar>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/dialogo_interacion.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/table.h"
#include "tests/support/vigilante.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "tests/validator/vnc_prueba.h"
#include "validator/controls/tabla_fiebdc.h"

namespace segunda_validacion {

// Far above what a run takes on a slow machine: a guard against a hang, not a speed check.
constexpr unsigned kLimite = 240;

const std::wstring kGrande = L"" KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

// Root R, chapter C1 of units and the percentages %P1 and %P2 on the items above them, chapter C2
// empty.
const std::string kConPorcentajes = std::string(kCabecera) + kRegistroK +
                                    "~C|R##||Obra de prueba|10|010116|0|\r\n"
                                    "~C|C1#||Capitulo uno|10|010116|0|\r\n"
                                    "~C|C2#||Capitulo vacio|0|010116|0|\r\n"
                                    "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
                                    "~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                                    "~C|E1|h|Peon|1|010116|1|\r\n"
                                    "~C|%P1|%|Primer porcentaje|3|010116|0|\r\n"
                                    "~C|%P2|%|Segundo porcentaje|2|010116|0|\r\n"
                                    "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n"
                                    "~D|C1#|U1\\1\\2\\U2\\1\\2\\%P1\\1\\0.03\\%P2\\1\\0.02\\|\r\n"
                                    "~D|U1|E1\\1\\2\\|\r\n"
                                    "~M|C1#\\U2|1\\2|3||\r\n";

// What a run shows: the options dialog, then the real file's report handed to the viewer, or the
// notice that the small budget has no faults.
const std::vector<std::wstring> kOpciones = {L"DIALOGO_OPCIONES_FIEBDC"};
const std::vector<std::wstring> kOpcionesSinErrores = {L"DIALOGO_OPCIONES_FIEBDC",
                                                       L"No se han encontrado errores"};
const std::string kInforme = "xdg-open\nfiebdc.err\n";

QMenuBar* BarraMenu(ValidarFiebdc* v) {
  return qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(v->SupportGet(v->SupportCount() - 1)));
}

// "Archivo > Seleccionar" clicked; the run it starts goes as the program's loop would run it.
void Seleccionar(ValidarFiebdc* v) {
  QMenuBar* barra = BarraMenu(v);
  Clic(barra, barra->actionGeometry(barra->actions()[0]).center());
  QMenu* menu = barra->actions()[0]->menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  Clic(menu, menu->actionGeometry(menu->actions()[0]).center());
  Entregar();
}

// The node of that code clicked on its text, its parents picked first (their children are made
// when they are picked).
void PicarNodo(ValidarFiebdc* v, const std::vector<QString>& camino) {
  QTreeWidget* arbol = entrada_qt::VistaArbol(v);
  for (const QString& codigo : camino) {
    const auto hallados = arbol->findItems(codigo, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(hallados.isEmpty()) << codigo.toStdString();
    arbol->scrollToItem(hallados.first());
    const QRect lugar = arbol->visualItemRect(hallados.first());
    Clic(arbol->viewport(), {lugar.left() + 90, lugar.center().y()});
    Entregar();
    ASSERT_EQ(entrada_qt::Actual(v), codigo.toStdWString());
  }
}

// The table's column of that name; -1 when the layout has none.
int Columna(ValidarFiebdc* v, const wchar_t* nombre) {
  ZafTableRecord* registro = v->Tabla()->Record();
  for (int c = 0; c < registro->Count(); ++c)
    if (std::wstring(registro->Get(c)->StringID()) == nombre) return c;
  return -1;
}

// The texts of the rows the table's view shows, column "CODIGO", from the view's own model.
std::vector<std::wstring> CodigosEnPantalla(ValidarFiebdc* v) {
  QTableView* vista = entrada_qt::VistaTabla(v);
  const int columna = Columna(v, L"CODIGO");
  std::vector<std::wstring> codigos;
  const int filas = std::min(vista->model()->rowCount(), 40);
  for (int f = 0; f < filas; ++f)
    codigos.push_back(vista->model()->data(vista->model()->index(f, columna)).toString().toStdWString());
  return codigos;
}

std::wstring TextoDe(ValidarFiebdc* v, const wchar_t* nombre) {
  ZafWindowObject* objeto = v->GetObject(nombre);
  return objeto && objeto->Text() ? objeto->Text() : L"";
}

class SegundaValidacionQtTest : public PantallaVncQtTest {
 protected:
  // The first run of the file, as the window's start queues it, and the picked chapter's table.
  ValidarFiebdc* PrimeraValidacion(const std::wstring& fichero, const std::vector<QString>& camino) {
    G().elegir = [fichero](const ZafFileRequest&) { return Eleccion(fichero); };
    ValidarFiebdc* ventana = Abrir();
    Entregar();
    principal_ = zafqt::Current()->WidgetOf(ventana);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(principal_));
    PicarNodo(ventana, camino);
    EXPECT_EQ(ventana->DisposicionTabla(), 10003);
    return ventana;
  }
  // While it lives, the desktop asks the window to draw itself every few milliseconds: its tree
  // and its table are painted again and the window is grabbed, as a VNC client's updates do.
  class Redibujo {
   public:
    Redibujo(ValidarFiebdc* v, QWidget* principal) : temporizador_(std::make_unique<QTimer>()) {
      QPointer<QWidget> ventana = principal;
      QPointer<QTableView> tabla = entrada_qt::VistaTabla(v);
      QPointer<QTreeWidget> arbol = entrada_qt::VistaArbol(v);
      // Asked again 3 ms after the last drawing ended, or four times as long as it took when that
      // is longer (a slow build, a loaded machine): the run still meets drawings all along, and
      // never spends most of its time waiting for them.
      QObject::connect(temporizador_.get(), &QTimer::timeout, [ventana, tabla, arbol, this] {
        QElapsedTimer reloj;
        reloj.start();
        ++veces_;
        if (tabla) tabla->viewport()->repaint();
        if (arbol) arbol->viewport()->repaint();
        if (ventana) ventana->grab();
        temporizador_->setInterval(std::max<int>(kIntervalo, static_cast<int>(4 * reloj.elapsed())));
      });
      temporizador_->start(kIntervalo);
    }
    int Veces() const { return veces_; }

   private:
    static constexpr int kIntervalo = 3;  // ms
    std::unique_ptr<QTimer> temporizador_;
    int veces_ = 0;
  };

  QWidget* principal_ = nullptr;
};

// What is validated first (and which chapter of items is shown), then what is validated again.
struct Segunda {
  const char* nombre;
  std::wstring primero;
  std::vector<QString> camino;
  std::wstring segundo;
  std::vector<QString> caminoSegundo;  // a chapter of items of the second file
  // What a run of the second file shows: its dialogs, and what the viewer is handed.
  std::vector<std::wstring> dialogos;
  std::string visor;
};

void PrintTo(const Segunda& s, std::ostream* salida) { *salida << s.nombre; }

class SegundaValidacionDibujadaQtTest : public SegundaValidacionQtTest,
                                        public ::testing::WithParamInterface<Segunda> {};

// The second run ends as the first did (its options dialog, its report handed to the viewer) while
// the window is drawn all along; the window then shows the second file whole, draws itself and
// answers clicks on its tree.
TEST_P(SegundaValidacionDibujadaQtTest, TheSecondRunEndsAsTheFirstWhileTheWindowIsDrawn) {
  const Segunda& caso = GetParam();
  const Vigilante vigilante(kLimite, caso.nombre);
  VisorFalso visor;
  EscribirFichero("porcentajes.bc3", kConPorcentajes);
  ValidarFiebdc* ventana = PrimeraValidacion(caso.primero, caso.camino);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(CodigosEnPantalla(ventana).empty());
  ASSERT_NE(CodigosEnPantalla(ventana)[0], L"");

  G().dialogos.clear();
  const std::string antes = VisorFalso::Lanzamientos();
  G().elegir = [&caso](const ZafFileRequest&) { return Eleccion(caso.segundo); };
  // While the run's dialogs are up (its options, its end), the window shows nothing of the first
  // file: no rows, no tree, no name.
  std::vector<std::string> vistoEnDialogos;
  const auto respuestaComun = G().dialogo;
  G().dialogo = [&, ventana](ZafDialogWindow& dialogo) {
    const int filas = entrada_qt::VistaTabla(ventana)->model()->rowCount();
    const int nodos = entrada_qt::VistaArbol(ventana)->topLevelItemCount();
    const std::wstring fichero = TextoDe(ventana, L"FICHERO");
    vistoEnDialogos.push_back(std::to_string(filas) + " rows, " + std::to_string(nodos) + " nodes, name '" +
                              std::string(fichero.begin(), fichero.end()) + "'");
    respuestaComun(dialogo);
  };
  {
    Redibujo redibujo(ventana, principal_);
    Seleccionar(ventana);
    EXPECT_GT(redibujo.Veces(), 0);
  }
  G().dialogo = respuestaComun;
  EXPECT_TRUE(VisorFalso::EsperarFin());
  EXPECT_EQ(G().dialogos, caso.dialogos);
  EXPECT_EQ(vistoEnDialogos, std::vector<std::string>(caso.dialogos.size(), "0 rows, 0 nodes, name ''"));
  EXPECT_EQ(VisorFalso::Lanzamientos().substr(antes.size()), caso.visor);
  EXPECT_FALSE(ventana->Ocupada());
  EXPECT_EQ(TextoDe(ventana, L"FICHERO"), caso.segundo);
  ComprobarMostrado(principal_);
  // The window answers clicks: a chapter of the second file shows its items.
  PicarNodo(ventana, caso.caminoSegundo);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<std::wstring> codigos = CodigosEnPantalla(ventana);
  ASSERT_FALSE(codigos.empty());
  for (const std::wstring& codigo : codigos) EXPECT_NE(codigo, L"");
  ComprobarMostrado(principal_);
}

INSTANTIATE_TEST_SUITE_P(
    Ficheros, SegundaValidacionDibujadaQtTest,
    ::testing::Values(
        Segunda{"same_file", kGrande, {"04", "04.03"}, kGrande, {"04", "04.03"}, kOpciones, kInforme},
        Segunda{"other_file", kGrande, {"04", "04.03"}, L"porcentajes.bc3", {"C1"}, kOpcionesSinErrores, ""},
        Segunda{"percentages_then_the_real_file",
                L"porcentajes.bc3",
                {"C1"},
                kGrande,
                {"04", "04.03"},
                kOpciones,
                kInforme},
        Segunda{"percentages_again",
                L"porcentajes.bc3",
                {"C1"},
                L"porcentajes.bc3",
                {"C1"},
                kOpcionesSinErrores,
                ""}),
    [](const ::testing::TestParamInfo<Segunda>& info) { return std::string(info.param.nombre); });

// What the window shows of a file, read from the screen's widgets: the tree's current row, the
// table's layout and the codes of its rows, and the texts of the two amount boxes.
struct Vista {
  std::wstring actual;
  int32_t disposicion = 0;
  std::vector<std::wstring> filas;
  std::wstring fichero;
  std::wstring calculado;
  bool operator==(const Vista&) const = default;
};

void PrintTo(const Vista& v, std::ostream* salida) {
  const auto estrecho = [](const std::wstring& w) { return std::string(w.begin(), w.end()); };
  *salida << "current '" << estrecho(v.actual) << "', layout " << v.disposicion << ", rows {";
  for (const std::wstring& f : v.filas) *salida << estrecho(f) << ' ';
  *salida << "}, amounts '" << estrecho(v.fichero) << "' / '" << estrecho(v.calculado) << "'";
}

std::wstring TextoEnPantalla(ValidarFiebdc* v, const wchar_t* nombre) {
  QWidget* widget = zafqt::Current()->WidgetOf(v->GetObject(nombre));
  return widget ? widget->property("text").toString().toStdWString() : L"";
}

Vista LoQueSeVe(ValidarFiebdc* v) {
  QTreeWidget* arbol = entrada_qt::VistaArbol(v);
  QTreeWidgetItem* actual = arbol->currentItem();
  return {actual ? actual->text(0).toStdWString() : L"", v->DisposicionTabla(), CodigosEnPantalla(v),
          TextoEnPantalla(v, L"IMPORTE_FIEBDC"), TextoEnPantalla(v, L"IMPORTE_CALCULADO")};
}

// A click on a row's summary, as the user picks an item (a click on its code or its measurement
// opens their windows).
void PicarFila(ValidarFiebdc* v, int fila) {
  QTableView* vista = entrada_qt::VistaTabla(v);
  const int columna = Columna(v, L"RESUMEN");
  ASSERT_GE(columna, 0);
  const QRect lugar = vista->visualRect(vista->model()->index(fila, columna));
  Clic(vista->viewport(), lugar.center());
  Entregar();
  ASSERT_EQ(v->Tabla()->CurrentRecord(), fila);
  ASSERT_TRUE(vista->hasFocus());
}

// A file validated once in a fresh window, then another shown with a row of a chapter's items
// clicked, and then the first again.
struct TrasFila {
  const char* nombre;
  std::wstring fichero;
  std::wstring otro;
  std::vector<QString> camino;  // a chapter of items of `otro`
  // The last run started by the window's own event, as its start queues the first, not the menu.
  bool porLaVentana = false;
};

void PrintTo(const TrasFila& t, std::ostream* salida) { *salida << t.nombre; }

class TrasFilaQtTest : public SegundaValidacionQtTest, public ::testing::WithParamInterface<TrasFila> {};

// Whatever was clicked last, a run that shows a file leaves the window as a fresh window's run of
// that file does: its root current, the root's table, the root's two amounts.
TEST_P(TrasFilaQtTest, ARunAfterARowClickShowsTheFileAsAFreshWindowDoes) {
  const TrasFila& caso = GetParam();
  const Vigilante vigilante(kLimite, caso.nombre);
  VisorFalso visor;
  EscribirFichero("porcentajes.bc3", kConPorcentajes);
  G().elegir = [&caso](const ZafFileRequest&) { return Eleccion(caso.fichero); };
  ValidarFiebdc* ventana = Abrir();
  Entregar();
  principal_ = zafqt::Current()->WidgetOf(ventana);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal_));
  Entregar();
  const Vista fresca = LoQueSeVe(ventana);
  ASSERT_NE(fresca.actual, L"");
  ASSERT_FALSE(fresca.filas.empty());
  ASSERT_NE(fresca.fichero, L"");

  G().elegir = [&caso](const ZafFileRequest&) { return Eleccion(caso.otro); };
  Seleccionar(ventana);
  PicarNodo(ventana, caso.camino);
  ASSERT_FALSE(HasFatalFailure());
  PicarFila(ventana, 1);
  ASSERT_FALSE(HasFatalFailure());

  G().elegir = [&caso](const ZafFileRequest&) { return Eleccion(caso.fichero); };
  if (caso.porLaVentana) {
    zafEventManager->Put(ZafEventStruct(10000, ventana));
    Entregar();
  } else {
    Seleccionar(ventana);
  }
  EXPECT_EQ(TextoDe(ventana, L"FICHERO"), caso.fichero);
  EXPECT_EQ(LoQueSeVe(ventana), fresca);
  EXPECT_EQ(entrada_qt::Actual(ventana), fresca.actual);
  ComprobarMostrado(principal_);
}

INSTANTIATE_TEST_SUITE_P(
    Ficheros, TrasFilaQtTest,
    ::testing::Values(TrasFila{"same_file", kGrande, kGrande, {"04", "04.03"}},
                      TrasFila{"other_file", L"porcentajes.bc3", kGrande, {"04", "04.03"}},
                      TrasFila{"the_real_file_after_percentages", kGrande, L"porcentajes.bc3", {"C1"}},
                      TrasFila{
                          "through_the_windows_event", L"porcentajes.bc3", kGrande, {"04", "04.03"}, true}),
    [](const ::testing::TestParamInfo<TrasFila>& info) { return std::string(info.param.nombre); });

// A run that ends without a file, started while a chapter's items are shown.
struct SinFichero {
  const char* nombre;
  std::wstring fichero;
  // How the user answers the options dialog; null: as every dialog, with Return.
  std::function<void(ValidarFiebdc*, ZafDialogWindow&)> opciones;
  // Whether the run hands its report to the viewer (a file without records says so there).
  bool informe;
};

void PrintTo(const SinFichero& s, std::ostream* salida) { *salida << s.nombre; }

class SinFicheroQtTest : public SegundaValidacionQtTest, public ::testing::WithParamInterface<SinFichero> {};

// Nothing of the previous file stays: no file name or title, no tree, no rows, no amounts. The
// window draws itself, and a file validated next is shown whole and answers clicks.
TEST_P(SinFicheroQtTest, NothingOfThePreviousFileStays) {
  const SinFichero& caso = GetParam();
  const Vigilante vigilante(kLimite, caso.nombre);
  VisorFalso visor;
  EscribirFichero("vacio.bc3", "");
  EscribirFichero("texto.bc3", "Esto es una carta, no un presupuesto.\r\nUn saludo.\r\n");
  EscribirFichero("porcentajes.bc3", kConPorcentajes);
  // Refused at the second pass, with a notice: a format year before 2016, and a price bank.
  const std::string cuerpo = kConPorcentajes.substr(std::string(kCabecera).size());
  EscribirFichero("anterior.bc3", Cabecera(2012) + cuerpo);
  std::string banco = kCabecera;
  banco.replace(banco.find("||2|"), 4, "||1|");
  EscribirFichero("banco.bc3", banco + cuerpo);
  ValidarFiebdc* ventana = PrimeraValidacion(kGrande, {"04", "04.03"});
  ASSERT_FALSE(HasFatalFailure());
  G().elegir = [&caso](const ZafFileRequest&) { return Eleccion(caso.fichero); };
  const auto respuestaComun = G().dialogo;
  if (caso.opciones) {
    G().dialogo = [&caso, ventana, respuestaComun](ZafDialogWindow& dialogo) {
      if (std::wstring(dialogo.StringID()) == L"DIALOGO_OPCIONES_FIEBDC")
        caso.opciones(ventana, dialogo);
      else
        respuestaComun(dialogo);
    };
  }
  const std::string antes = VisorFalso::Lanzamientos();
  {
    Redibujo redibujo(ventana, principal_);
    Seleccionar(ventana);
  }
  EXPECT_TRUE(VisorFalso::EsperarFin());
  EXPECT_EQ(VisorFalso::Lanzamientos().substr(antes.size()), caso.informe ? kInforme : "");
  EXPECT_FALSE(ventana->Ocupada());
  for (const wchar_t* nombre : {L"FICHERO", L"TITULO", L"IMPORTE_FIEBDC", L"IMPORTE_CALCULADO"})
    EXPECT_EQ(TextoDe(ventana, nombre), L"") << std::string(nombre, nombre + std::wcslen(nombre));
  EXPECT_EQ(ventana->Arbol()->Count(), 0);
  EXPECT_EQ(entrada_qt::VistaArbol(ventana)->topLevelItemCount(), 0);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), -1);
  EXPECT_EQ(entrada_qt::VistaTabla(ventana)->model()->rowCount(), 0);
  ComprobarMostrado(principal_);

  // The window goes on: the next file is shown whole.
  G().dialogo = respuestaComun;
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"porcentajes.bc3"); };
  Seleccionar(ventana);
  EXPECT_EQ(TextoDe(ventana, L"FICHERO"), L"porcentajes.bc3");
  // As a fresh window shows it: the root current, its chapters, its two amounts.
  EXPECT_EQ(LoQueSeVe(ventana), (Vista{L"R", 10002, {L"C1", L"C2"}, L"10,00", L"13,66"}));
  PicarNodo(ventana, {"C1"});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(CodigosEnPantalla(ventana), (std::vector<std::wstring>{L"U1", L"U2", L"%P1", L"%P2"}));
  ComprobarMostrado(principal_);
}

// The "Cancelar" button of the run's progress box on the screen, null while the box is not shown.
QWidget* CancelarProgreso() {
  for (int i = 0; i < zafWindowManager->Count(); ++i) {
    auto* progreso = dynamic_cast<DialogoInteracion*>(zafWindowManager->Get(i));
    for (int k = 0; progreso && k < progreso->Count(); ++k)
      if (auto* boton = dynamic_cast<ZafButton*>(progreso->Get(k))) {
        QWidget* widget = zafqt::Current()->WidgetOf(boton);
        if (widget && widget->isVisible()) return widget;
      }
  }
  return nullptr;
}

// The options dialog answered with a key once it has the focus; with `cancelar`, the run is then
// cancelled with a click on its progress box's "Cancelar" as soon as the box shows again.
std::function<void(ValidarFiebdc*, ZafDialogWindow&)> OpcionesConTecla(int tecla, bool cancelar = false) {
  return [tecla, cancelar](ValidarFiebdc*, ZafDialogWindow& dialogo) {
    QPointer<QWidget> widget = zafqt::Current()->WidgetOf(&dialogo);
    CuandoEsteListo([widget] { return widget.data(); },
                    [tecla, cancelar] {
                      Tecla(tecla);
                      if (!cancelar) return;
                      auto* espera = new QTimer;
                      QObject::connect(espera, &QTimer::timeout, espera, [espera] {
                        QWidget* boton = CancelarProgreso();
                        if (!boton) return;
                        espera->stop();
                        espera->deleteLater();
                        Clic(boton, boton->rect().center());
                      });
                      espera->start(2);
                    });
  };
}

INSTANTIATE_TEST_SUITE_P(
    Finales, SinFicheroQtTest,
    ::testing::Values(SinFichero{"options_cancelled", kGrande, OpcionesConTecla(Qt::Key_Escape), false},
                      SinFichero{"empty_file", L"vacio.bc3", nullptr, true},
                      SinFichero{"text_file", L"texto.bc3", nullptr, true},
                      SinFichero{"older_format_year", L"anterior.bc3", nullptr, false},
                      SinFichero{"price_bank", L"banco.bc3", nullptr, false},
                      SinFichero{"run_cancelled", kGrande, OpcionesConTecla(Qt::Key_Return, true), false}),
    [](const ::testing::TestParamInfo<SinFichero>& info) { return std::string(info.param.nombre); });

}  // namespace segunda_validacion
