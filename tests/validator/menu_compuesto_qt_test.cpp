// The "Archivo" menu on a platform that composes the windows itself (Qt's VNC server, as a user
// reaches the program over VNC): where the menu opens, the screen shows the menu, every time it
// opens, also after every dialog a user reaches through it and after a menu left with Escape. The
// table's pop-up menu and its rows' buttons open the viewer of the row the user picked, whatever
// row the table drew last. Everything goes in as a user's input: clicks on the windows, keys to the
// window with the focus.
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/table.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "tests/validator/vnc_prueba.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

QMenuBar* Barra(ValidarFiebdc* v) {
  return qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(v->SupportGet(v->SupportCount() - 1)));
}
QMenu* Archivo(ValidarFiebdc* v) { return Barra(v)->actions()[0]->menu(); }

// "Archivo" opened by a click on the menu bar.
QMenu* AbrirConClic(ValidarFiebdc* v) {
  QMenuBar* barra = Barra(v);
  Clic(barra, barra->actionGeometry(barra->actions()[0]).center());
  return Archivo(v);
}

constexpr int kSeleccionar = 0;
constexpr int kAcercaDe = 2;

// The item of the open "Archivo" at that position chosen with a click; what it starts runs as the
// program's loop would run it.
void Elegir(ValidarFiebdc* v, int posicion) {
  QMenu* menu = Archivo(v);
  Clic(menu, menu->actionGeometry(menu->actions()[posicion]).center());
  Entregar();
}

// Qt's file chooser opened from "Seleccionar": `responder` acts on it once it has the focus.
void EnElSelector(ValidarFiebdc* v, const std::function<void()>& responder) {
  zafFileChooserHook = nullptr;
  bool respondido = false;
  CuandoEsteListo([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
                  [&respondido, responder] {
                    respondido = true;
                    responder();
                  });
  Elegir(v, kSeleccionar);
  EXPECT_TRUE(respondido);
}

// What closes the open "Archivo" before it opens again.
struct Cierre {
  const char* nombre;
  std::function<void(ValidarFiebdc*)> hacer;
};

void PrintTo(const Cierre& cierre, std::ostream* salida) { *salida << cierre.nombre; }

const Cierre kCierres[] = {
    {"escape",
     [](ValidarFiebdc*) {
       Tecla(Qt::Key_Escape);
       Entregar();
     }},
    {"acerca_de_respondido",
     [](ValidarFiebdc* v) {
       Elegir(v, kAcercaDe);
       EXPECT_EQ(Guion::Actual().dialogos, std::vector<std::wstring>{L"DIALOGO_ACERCA_DE"});
     }},
    {"selector_cancelado", [](ValidarFiebdc* v) { EnElSelector(v, [] { Tecla(Qt::Key_Escape); }); }},
    // A file that is no budget, its name typed in the chooser; with no viewer for the report, the
    // run ends with a notice, answered.
    {"fichero_erroneo",
     [](ValidarFiebdc* v) {
       VisorFalso sinVisor(3);
       EscribirFichero("malo.bc3", "esto no es un presupuesto\r\n");
       EnElSelector(v, [] {
         for (const char letra : std::string("malo.bc3"))
           QTest::keyClick(QGuiApplication::focusWindow(), letra);
         Tecla(Qt::Key_Return);
       });
       EXPECT_TRUE(VisorFalso::EsperarFin());
       EXPECT_NE(VisorFalso::Lanzamientos().find("fiebdc.err"), std::string::npos);
       EXPECT_FALSE(Guion::Actual().dialogos.empty());
     }},
};

class MenuCompuestoQtTest : public PantallaVncQtTest, public ::testing::WithParamInterface<Cierre> {};

// Opened with a click and closed, then opened with a click, again with Alt+A right after Escape
// closed it, and with a click once more: the screen shows the menu each time.
TEST_P(MenuCompuestoQtTest, TheMenuReachesTheScreenEveryTimeItOpensAfterwards) {
  VisorFalso visor;
  ValidarFiebdc* ventana = Abrir();
  Entregar();  // the selection queued at start, cancelled
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));
  {
    SCOPED_TRACE("opened the first time");
    ComprobarMostrado(AbrirConClic(ventana));
  }
  GetParam().hacer(ventana);
  ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
  {
    SCOPED_TRACE("opened with a click");
    ComprobarMostrado(AbrirConClic(ventana));
  }
  {
    SCOPED_TRACE("opened with Alt+A right after Escape");
    Tecla(Qt::Key_Escape);
    Tecla(Qt::Key_A, Qt::AltModifier);
    ComprobarMostrado(Archivo(ventana));
  }
  {
    SCOPED_TRACE("opened with a click again");
    Tecla(Qt::Key_Escape);
    Entregar();
    ComprobarMostrado(AbrirConClic(ventana));
  }
}

INSTANTIATE_TEST_SUITE_P(Cierres, MenuCompuestoQtTest, ::testing::ValuesIn(kCierres),
                         [](const ::testing::TestParamInfo<Cierre>& info) {
                           return std::string(info.param.nombre);
                         });

// The dialogs of a run and of the window: the options dialog and the notice of a run, "Acerca de..." chosen
// with the keys, the unit viewer opened from the table's pop-up menu. Each reaches the screen as it opens,
// the window is drawn again once it closes, and the pop-up menu and "Archivo" show each time they open
// afterwards.
class DialogosCompuestosQtTest : public PantallaVncQtTest {};

TEST_F(DialogosCompuestosQtTest, EachDialogReachesTheScreenAndTheWindowIsDrawnAgainAfterIt) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", entrada_qt::ObraPequena());
  std::vector<std::wstring> vistos;
  G().dialogo = [&vistos](ZafDialogWindow& dialogo) {
    QPointer<QWidget> ventana = zafqt::Current()->WidgetOf(&dialogo);
    // A notice by its kind: its text names the run's outcome.
    const std::wstring nombre = dynamic_cast<ZafMessageWindow*>(&dialogo) ? L"aviso" : dialogo.StringID();
    CuandoEsteListo([ventana] { return ventana.data(); },
                    [ventana, nombre, &vistos] {
                      vistos.push_back(nombre);
                      SCOPED_TRACE(std::string(nombre.begin(), nombre.end()));
                      ComprobarMostrado(ventana);
                      // The viewer has no button: Escape closes it.
                      Tecla(nombre == L"EDITOR_UNIDAD" ? Qt::Key_Escape : Qt::Key_Return);
                    });
  };
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  ValidarFiebdc* ventana = Abrir();
  Entregar();  // the selection queued at start: the file chosen and validated
  QWidget* principal = zafqt::Current()->WidgetOf(ventana);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
  {
    SCOPED_TRACE("the window after the run");
    ComprobarMostrado(principal);
  }
  // Alt+A opens "Archivo" on "Seleccionar"; "Acerca de..." is two items down.
  Tecla(Qt::Key_A, Qt::AltModifier);
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_Return);
  Entregar();
  {
    SCOPED_TRACE("the window after \"Acerca de...\"");
    ComprobarMostrado(principal);
  }

  QTreeWidget* arbol = entrada_qt::VistaArbol(ventana);
  const auto capitulo = arbol->findItems("C1", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_FALSE(capitulo.isEmpty());
  const QRect fila = arbol->visualItemRect(capitulo.first());
  Clic(arbol->viewport(), {fila.left() + 90, fila.center().y()});
  Entregar();
  QTableView* tabla = entrada_qt::VistaTabla(ventana);
  ASSERT_EQ(tabla->model()->rowCount(), 2);
  const auto emergente = [tabla]() -> QMenu* {
    const QPoint celda = tabla->visualRect(tabla->model()->index(0, 1)).center();
    QTest::mouseClick(tabla->window()->windowHandle(), Qt::RightButton, {},
                      tabla->viewport()->mapTo(tabla->window(), celda));
    Entregar();
    for (QWidget* ventana : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(ventana); menu && menu->isVisible()) return menu;
    return nullptr;
  };
  QMenu* menu = emergente();
  ASSERT_NE(menu, nullptr);
  {
    SCOPED_TRACE("the pop-up menu");
    ComprobarMostrado(menu);
  }
  Clic(menu, menu->actionGeometry(menu->actions().front()).center());
  Entregar();
  {
    SCOPED_TRACE("the window after the viewer");
    ComprobarMostrado(principal);
  }
  menu = emergente();
  ASSERT_NE(menu, nullptr);
  {
    SCOPED_TRACE("the pop-up menu after the viewer");
    ComprobarMostrado(menu);
  }
  Tecla(Qt::Key_Escape);
  Entregar();
  {
    SCOPED_TRACE("\"Archivo\" after them all");
    ComprobarMostrado(AbrirConClic(ventana));
  }
  EXPECT_EQ(vistos, (std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC", L"aviso", L"DIALOGO_ACERCA_DE",
                                               L"EDITOR_UNIDAD"}));
}

// A budget whose first chapter holds the units U1 and U2 and the percentage %P1, and whose second
// holds the percentage %P2 and the unit U3: the last row of each chapter is of the other kind than
// its first.
const std::string kPresupuestoMixto = std::string(kCabecera) + kRegistroK +
                                      "~C|R##||Obra de prueba|10|010116|0|\r\n"
                                      "~C|C1#||Capitulo uno|10|010116|0|\r\n"
                                      "~C|C2#||Capitulo dos|1|010116|0|\r\n"
                                      "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
                                      "~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                                      "~C|U3|m2|Unidad tres|1|010116|0|\r\n"
                                      "~C|%P1|%|Primer porcentaje|3|010116|0|\r\n"
                                      "~C|%P2|%|Segundo porcentaje|2|010116|0|\r\n"
                                      "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n"
                                      "~D|C1#|U1\\1\\2\\U2\\1\\1\\%P1\\1\\0.03\\|\r\n"
                                      "~D|C2#|%P2\\1\\0.02\\U3\\1\\1\\|\r\n";

// A price bank of one chapter B1 with the units B1A and B1B.
const std::string kBancoPequeno = std::string(kCabecera) + kRegistroK +
                                  "~C|R##||Banco|0|010116|0|\r\n~C|B1#||Capitulo|0|010116|0|\r\n"
                                  "~C|B1A|m|Primera|2|010116|0|\r\n~C|B1B|m|Segunda|3|010116|0|\r\n"
                                  "~D|R##|B1#\\1\\1\\|\r\n~D|B1#|B1A\\1\\1\\B1B\\1\\1\\|\r\n";

const std::vector<std::string> kAmbas = {"Ver descompuesto...", "Ver mediciones..."};

// A row the user picks and what its pop-up menu offers and its viewer shows.
struct FilaElegida {
  const char* nombre;
  const std::string* fichero;
  bool banco;
  const char* nodo;  // the tree's node clicked, by its text; null: the root
  int fila;
  std::vector<std::string> menu;    // the pop-up's items, empty when it opens none
  std::vector<std::string> codigo;  // the code the unit viewer shows, none when it opens none
};

void PrintTo(const FilaElegida& caso, std::ostream* salida) { *salida << caso.nombre; }

const FilaElegida kFilasElegidas[] = {
    {"first_unit_of_a_budget", &kPresupuestoMixto, false, "C1", 0, kAmbas, {"U1"}},
    {"second_unit_of_a_budget", &kPresupuestoMixto, false, "C1", 1, kAmbas, {"U2"}},
    {"percentage_above_a_unit", &kPresupuestoMixto, false, "C2", 0, {"Ver mediciones..."}, {}},
    {"unit_of_a_bank", &kBancoPequeno, true, nullptr, 0, {"Ver descompuesto..."}, {"B1A"}},
    {"unit_of_a_bank_chapter", &kBancoPequeno, true, "B1", 0, {"Ver descompuesto..."}, {"B1A"}},
};

// The text a viewer's one-line field shows on the screen.
std::string TextoEnPantalla(ZafWindowObject* campo) {
  QWidget* widget = campo ? zafqt::Current()->WidgetOf(campo) : nullptr;
  if (auto* linea = qobject_cast<QLineEdit*>(widget)) return linea->text().toStdString();
  if (auto* etiqueta = qobject_cast<QLabel*>(widget)) return etiqueta->text().toStdString();
  return "<not shown>";
}

class VisorFilaQtTest : public PantallaVncQtTest, public ::testing::WithParamInterface<FilaElegida> {};

// The row picked with a click on its code; the table drawn again whole, its last row last, before
// the user asks for the row's viewer through the pop-up menu, and again before the row's button.
TEST_P(VisorFilaQtTest, TheMenuAndTheButtonFollowThePickedRowWhateverWasDrawnSince) {
  const FilaElegida& caso = GetParam();
  VisorFalso visor;
  EscribirFichero("obra.bc3", *caso.fichero);
  std::vector<std::string> codigos;  // the codes the unit viewers showed, in order
  G().dialogo = [&codigos](ZafDialogWindow& dialogo) {
    QPointer<QWidget> ventana = zafqt::Current()->WidgetOf(&dialogo);
    const bool editor = dialogo.StringID() == std::wstring(L"EDITOR_UNIDAD");
    ZafWindowObject* codigo = editor ? dialogo.GetObject(L"CODIGO") : nullptr;
    CuandoEsteListo([ventana] { return ventana.data(); },
                    [editor, codigo, &codigos] {
                      if (editor) codigos.push_back(TextoEnPantalla(codigo));
                      Tecla(editor ? Qt::Key_Escape : Qt::Key_Return);
                    });
  };
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  ValidarFiebdc* ventana = Abrir();
  if (caso.banco)
    ventana->PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion& opciones) {
      opciones.tipoInformacion = 10001;
      return true;
    });
  Entregar();  // the selection queued at start: the file chosen and validated
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));

  QTreeWidget* arbol = entrada_qt::VistaArbol(ventana);
  QTreeWidgetItem* nodo = arbol->topLevelItem(0);
  if (caso.nodo) {
    const auto hallados = arbol->findItems(caso.nodo, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(hallados.isEmpty()) << caso.nodo;
    nodo = hallados.first();
  }
  ASSERT_NE(nodo, nullptr);
  arbol->scrollToItem(nodo);
  const QRect lugar = arbol->visualItemRect(nodo);
  Clic(arbol->viewport(), {lugar.left() + 90, lugar.center().y()});
  Entregar();
  QTableView* tabla = entrada_qt::VistaTabla(ventana);
  ASSERT_GT(tabla->model()->rowCount(), caso.fila + 1) << "the picked row is not the table's last";
  const auto celda = [ventana, tabla, &caso](const wchar_t* nombre) {
    ZafTableRecord* registro = ventana->Tabla()->Record();
    for (int c = 0; c < registro->Count(); ++c)
      if (std::wstring(registro->Get(c)->StringID()) == nombre)
        return tabla->visualRect(tabla->model()->index(caso.fila, c)).center();
    ADD_FAILURE() << "no column " << std::string(nombre, nombre + std::wcslen(nombre));
    return QPoint();
  };
  const auto dibujarTabla = [tabla] {
    tabla->viewport()->repaint();
    Entregar();
  };

  // Picked with a click on its code, the table drawn again, then the right button on the row.
  Clic(tabla->viewport(), celda(L"CODIGO"));
  Entregar();
  ASSERT_EQ(ventana->Tabla()->CurrentRecord(), caso.fila);
  dibujarTabla();
  QTest::mouseClick(tabla->window()->windowHandle(), Qt::RightButton, {},
                    tabla->viewport()->mapTo(tabla->window(), celda(L"CODIGO")));
  Entregar();
  QMenu* menu = nullptr;
  for (QWidget* ventanaQt : QApplication::topLevelWidgets())
    if (auto* abierto = qobject_cast<QMenu*>(ventanaQt); abierto && abierto->isVisible()) menu = abierto;
  std::vector<std::string> ofrecido;
  if (menu)
    for (QAction* accion : menu->actions())
      ofrecido.push_back(QString(accion->text()).remove('&').toStdString());
  EXPECT_EQ(ofrecido, caso.menu);
  if (menu && !ofrecido.empty() && ofrecido.front() == "Ver descompuesto...") {
    dibujarTabla();
    Clic(menu, menu->actionGeometry(menu->actions().front()).center());
    Entregar();
  } else if (menu) {
    Tecla(Qt::Key_Escape);
    Entregar();
  }
  EXPECT_EQ(codigos, caso.codigo);

  // The row's "TIPO" button: the click makes its row current and presses it.
  codigos.clear();
  dibujarTabla();
  Clic(tabla->viewport(), celda(L"TIPO"));
  Entregar();
  EXPECT_EQ(codigos, caso.codigo);
}

INSTANTIATE_TEST_SUITE_P(Filas, VisorFilaQtTest, ::testing::ValuesIn(kFilasElegidas),
                         [](const ::testing::TestParamInfo<FilaElegida>& info) {
                           return std::string(info.param.nombre);
                         });
}  // namespace
