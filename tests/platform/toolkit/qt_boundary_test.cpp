// The program's code that fails inside a call of Qt (a paint, a click, a key, a timer, a resize, a
// row of a table to fill) stops at the toolkit's boundary: on Qt's VNC platform, with a user's
// input, the window goes on drawing and answering clicks, and the failure is reported once.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/handler_failure.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/tree_item.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"
#include "tests/support/pantalla_compuesta.h"

namespace {

constexpr ZafEventType kAceptar = 10000;
constexpr const char* kTexto = "fallo de prueba";

// The objects fail once the window is shown and the case arms them.
bool armado = false;

void Fallar() {
  if (armado) throw std::runtime_error(kTexto);
}

// An object that draws itself and fails to.
class DibujoQueFalla : public ZafWindowObject {
 public:
  using ZafWindowObject::ZafWindowObject;
  bool OwnerDrawn() const override { return true; }
  void Draw(ZafDrawContext& context) override {
    context.FillRectangle(0, 0, context.Width() - 1, context.Height() - 1, ZAF_CLR_LIGHTRED);
    Fallar();
  }
};

// An object that draws itself and fails when the pointer comes to it.
class PunteroQueFalla : public ZafWindowObject {
 public:
  using ZafWindowObject::ZafWindowObject;
  bool OwnerDrawn() const override { return true; }
  void Draw(ZafDrawContext& context) override {
    context.FillRectangle(0, 0, context.Width() - 1, context.Height() - 1, ZAF_CLR_LIGHTRED);
  }
  ZafEventType Event(const ZafEventStruct& event) override {
    if (event.type == E_MOUSE) Fallar();
    return ZafWindowObject::Event(event);
  }
};

// A table whose second row cannot be filled.
class TablaQueFalla : public ZafTable {
 public:
  using ZafTable::ZafTable;
  ZafEventType FillRow(int row) override {
    if (row == 1) Fallar();
    for (int c = 0; c < Record()->Count(); ++c) Record()->Get(c)->SetText(L"celda");
    return 0;
  }
};

// A table's rows filled; the row that becomes current, or stops being current, fails.
ZafEventType FilaActualQueFalla(ZafWindowObject* registro, ZafEventStruct& evento, ZafEventType) {
  if (evento.type == S_CURRENT || evento.type == S_NON_CURRENT) Fallar();
  auto* plantilla = static_cast<ZafTableRecord*>(registro);
  for (int c = 0; c < plantilla->Count(); ++c) plantilla->Get(c)->SetText(L"celda");
  return 0;
}

// A tree item that fails when it is pressed or becomes current.
class ElementoQueFalla : public ZafTreeItem {
 public:
  using ZafTreeItem::ZafTreeItem;
  ZafEventType Event(const ZafEventStruct& event) override {
    if (event.type == E_MOUSE || event.type == S_CURRENT) Fallar();
    return ZafTreeItem::Event(event);
  }
};

// A text field that fails to take what is typed.
class TextoQueFalla : public ZafString {
 public:
  using ZafString::ZafString;
  void SetText(const ZafIChar* text) override {
    Fallar();
    ZafString::SetText(text);
  }
};

// A window that fails to follow a new size.
class VentanaQueFalla : public ZafWindow {
 public:
  using ZafWindow::ZafWindow;
  ZafEventType Event(const ZafEventStruct& event) override {
    if (event.type == S_SIZE) Fallar();
    return ZafWindow::Event(event);
  }
};

// What the failures reached: those reported, every one, and the calls still under way.
class GuardaContadora : public ZafHandlerGuard {
 public:
  void Begin() override { ++abiertas; }
  void End() override { --abiertas; }
  void Failed(const ZafHandlerFailure& failure) override {
    --abiertas;
    ++fallos;
    if (!failure.repeated) informes.push_back(std::string(failure.where) + ": " + failure.text);
  }
  int abiertas = 0;
  int fallos = 0;
  std::vector<std::string> informes;
};

QWidget* Widget(const ZafWindowObject* object) { return zafqt::Current()->WidgetOf(object); }

// A click as the desktop delivers it: to the top window, at the widget's point.
void Clic(QWidget* widget, QPoint at) {
  QWidget* top = widget->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
}

// The whole window drawn again, as the platform asks when it uncovers it.
void Repintar(QWidget* top, int veces) {
  for (int i = 0; i < veces; ++i) {
    top->update();
    for (QWidget* widget : top->findChildren<QWidget*>()) widget->update();
    QTest::qWait(10);
  }
}

struct Caso {
  const char* nombre;
  // Adds what fails to the window, which holds a line of text and the button below.
  std::function<void(ZafWindow&)> construir;
  // The user's input (or the drawing) that makes it fail, more than once.
  std::function<void(ZafWindow&, QWidget* top)> provocar;
};

ZafWindowObject* Primero(ZafWindow& window) { return window.Get(2); }

void PrintTo(const Caso& caso, std::ostream* out) { *out << caso.nombre; }

const Caso kCasos[] = {
    {"DibujoPropio", [](ZafWindow& w) { w.Add(new DibujoQueFalla(2, 2, 20, 3)); },
     [](ZafWindow&, QWidget* top) { Repintar(top, 3); }},
    {"FilaDeTabla",
     [](ZafWindow& w) {
       auto* table = new TablaQueFalla(2, 2, 40, 5);
       table->AddColumn(new ZafString(0, 0, 10, L"", 20));
       table->AddColumn(new ZafString(10, 0, 10, L"", 20));
       table->SetLastRecord(2);
       w.Add(table);
     },
     [](ZafWindow&, QWidget* top) { Repintar(top, 3); }},
    {"CeldaQueSeDibuja",
     [](ZafWindow& w) {
       auto* table = new ZafTable(2, 2, 40, 5);
       table->AddColumn(new ZafString(0, 0, 10, L"", 20));
       table->AddColumn(new DibujoQueFalla(10, 0, 10, 1));
       table->SetLastRecord(2);
       w.Add(table);
     },
     [](ZafWindow&, QWidget* top) { Repintar(top, 3); }},
    {"ClicEnUnaFila",
     [](ZafWindow& w) {
       auto* table = new ZafTable(2, 2, 40, 5);
       table->AddColumn(new ZafString(0, 0, 10, L"", 20));
       table->Record()->SetUserFunction(FilaActualQueFalla);
       table->SetLastRecord(2);
       w.Add(table);
     },
     [](ZafWindow& w, QWidget*) {
       auto* view = qobject_cast<QAbstractItemView*>(Widget(Primero(w)));
       for (int i = 0; i < 2; ++i) {
         Clic(view->viewport(), view->visualRect(view->model()->index(1, 0)).center());
         Clic(view->viewport(), view->visualRect(view->model()->index(0, 0)).center());
         QApplication::processEvents();
       }
     }},
    {"ClicEnUnElemento",
     [](ZafWindow& w) {
       auto* list = new ZafTreeList(2, 2, 30, 5);
       list->Add(new ElementoQueFalla(L"C01", 1));
       list->Add(new ElementoQueFalla(L"C02", 2));
       w.Add(list);
     },
     [](ZafWindow& w, QWidget*) {
       auto* tree = qobject_cast<QTreeWidget*>(Widget(Primero(w)));
       for (int i = 0; i < 2; ++i) {
         Clic(tree->viewport(), tree->visualItemRect(tree->topLevelItem(i)).center());
         QApplication::processEvents();
       }
     }},
    {"PunteroQueLlega", [](ZafWindow& w) { w.Add(new PunteroQueFalla(2, 2, 20, 3)); },
     [](ZafWindow& w, QWidget* top) {
       QWidget* area = Widget(Primero(w));
       for (int i = 0; i < 2; ++i) {
         QTest::mouseMove(top->windowHandle(), area->mapTo(top, area->rect().center()));
         QApplication::processEvents();
         QTest::mouseMove(top->windowHandle(), QPoint(1, 1));
         QApplication::processEvents();
       }
     }},
    {"TeclaEnUnArbol",
     [](ZafWindow& w) {
       auto* list = new ZafTreeList(2, 2, 30, 5);
       for (int i = 0; i < 3; ++i) list->Add(new ElementoQueFalla((L"C0" + std::to_wstring(i)).c_str(), i));
       w.Add(list);
     },
     [](ZafWindow& w, QWidget*) {
       QWidget* tree = Widget(Primero(w));
       tree->setFocus();
       QApplication::processEvents();
       for (int i = 0; i < 2; ++i) {
         QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
         QTest::qWait(20);  // the tree's current item is followed once the key is handled
       }
     }},
    {"TeclaEnUnTexto", [](ZafWindow& w) { w.Add(new TextoQueFalla(2, 2, 20, L"", 20)); },
     [](ZafWindow& w, QWidget*) {
       auto* edit = qobject_cast<QLineEdit*>(Widget(Primero(w)));
       Clic(edit, edit->rect().center());
       QApplication::processEvents();
       QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_A);
       QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_B);
       QApplication::processEvents();
     }},
    {"CambioDeTamano", [](ZafWindow& w) { w.Add(new ZafPrompt(2, 2, 20, L"")); },
     [](ZafWindow&, QWidget* top) {
       for (int i = 1; i <= 2; ++i) {
         top->resize(top->width() + 40 * i, top->height() + 20 * i);
         QTest::qWait(20);
       }
     }},
};

// Runs one case on Qt's VNC platform; answers what went wrong, empty when nothing did.
std::string Probar(const Caso& caso) {
  // Port 0: the server listens where the system finds a free port.
  setenv("QT_QPA_PLATFORM", "vnc:port=0:size=800x600", 1);
  ZafQtStart(0, nullptr);
  GuardaContadora guarda;
  ZafSetHandlerGuard(&guarda);
  const bool redimensiona = std::string(caso.nombre) == "CambioDeTamano";
  ZafWindow* window = redimensiona ? new VentanaQueFalla(0, 0, 50, 12) : new ZafWindow(0, 0, 50, 12);
  window->SetDestroyable(false);
  auto* linea = new ZafPrompt(2, 0, 30, L"antes");
  window->Add(linea);
  auto* aceptar = new ZafButton(2, 9, 12, 1, L"Aceptar", kAceptar);
  window->Add(aceptar);
  caso.construir(*window);
  zafWindowManager->Add(window);
  QWidget* top = Widget(window);
  if (!top || !QTest::qWaitForWindowExposed(top)) return "the window was not shown";
  top->activateWindow();
  if (!QTest::qWaitForWindowActive(top)) return "the window has not the keyboard";
  armado = true;
  caso.provocar(*window, top);
  QApplication::processEvents();

  std::string problema;
  if (guarda.fallos == 0) problema += "nothing failed; ";
  if (guarda.informes.size() != 1) problema += std::to_string(guarda.informes.size()) + " reports; ";
  if (!guarda.informes.empty() && guarda.informes[0].find(kTexto) == std::string::npos)
    problema += "report \"" + guarda.informes[0] + "\"; ";
  // The window draws what changes, and the screen shows it.
  linea->SetText(L"despues");
  if (!QTest::qWaitFor([top] { return PixelesDistintos(top) == 0; }))
    problema += std::to_string(PixelesDistintos(top)) + " pixels unlike the screen; ";
  // A click on the button reaches the program.
  zafEventManager->Clear();
  auto* boton = Widget(aceptar);
  Clic(boton, boton->rect().center());
  bool oido = false;
  oido = QTest::qWaitFor([&oido] {
    ZafEventStruct event;
    while (zafEventManager->Get(event, Q_NO_BLOCK) == 0) oido = oido || event.type == kAceptar;
    return oido;
  });
  if (!oido) problema += "the button's click did not come; ";
  if (guarda.abiertas != 0) problema += std::to_string(guarda.abiertas) + " calls left open; ";
  return problema;
}

class FronteraQtTest : public ::testing::TestWithParam<Caso> {};

// Each case runs in a process of its own: a failure that breaks Qt crashes or hangs that process,
// which a time limit ends, never the tests.
TEST_P(FronteraQtTest, AFailingHandlerLeavesTheWindowDrawnAndAnsweringAndIsReportedOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(60);
        const std::string problema = Probar(GetParam());
        std::fputs(problema.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(problema.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, FronteraQtTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) { return info.param.nombre; });

// Without the program's guard a failure goes to the standard error, once for each place and text.
TEST(FronteraTest, WithoutAGuardEachFailureIsWrittenOnceToTheStandardError) {
  ZafHandlerGuard* antes = ZafSetHandlerGuard(nullptr);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(ZafGuardedCall("paint", [] { throw std::runtime_error("sin guarda"); }));
  EXPECT_FALSE(ZafGuardedCall("paint", [] { throw 7; }));
  EXPECT_TRUE(ZafGuardedCall("paint", [] {}));
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kalvio: a paint handler failed: sin guarda\nkalvio: a paint handler failed: unknown exception\n");
  ZafSetHandlerGuard(antes);
}

}  // namespace
