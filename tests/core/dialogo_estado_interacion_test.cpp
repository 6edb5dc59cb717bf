/*
 * Drives DialogoEstadoInteracion, a progress window loaded from resources, through the toolkit's
 * window and event managers. The fixture puts a counting window at the front and clears the event
 * queue around each test, so queued events never carry over between tests. The tests check
 * ownership and placement, how steps become a 0..100 bar, and how Avanzar polls events and raises
 * interrupcion_proceso on a cancel. They also check when texts are redrawn and which exception a
 * faulty or missing resource gives. Tests that replace zafDefaultPersistence put the old one back
 * before ending.
 */
#include "core/dialogo_estado_interacion.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/cancelacion.h"
#include "core/excepciones.h"
#include "core/literales.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/avisos_prueba.h"
#include "tests/core/recursos_prueba.h"

namespace {

// An event type that does not cancel; the counting window uses it to tell how many queued events
// reached it.
constexpr ZafEventType kEventoOrdinario = 20005;

// A window of the program that counts the ordinary events handed to it while an operation runs.
class VentanaContadora : public ZafWindow {
 public:
  // The fixture owns this window as a member, so it is made non-destroyable before the manager
  // holds it.
  VentanaContadora() : ZafWindow(0, 0, 20, 5) { SetDestroyable(false); }
  ZafEventType Event(const ZafEventStruct& evento) override {
    // The event is counted and then forwarded, so normal handling still runs.
    if (evento.type == kEventoOrdinario) ++recibidos;
    return ZafWindow::Event(evento);
  }
  int recibidos = 0;
};

class DialogoEstadoInteracionTest : public ::testing::Test {
 protected:
  // otra_ is added last so that it is the front window a new dialog takes as its owner.
  void SetUp() override {
    zafEventManager->Clear();
    CargarLiterales("es", "ES");
    zafWindowManager->Add(&otra_);
  }
  // otra_ is taken out of the manager before the fixture destroys it, and the queue and the
  // language are reset.
  void TearDown() override {
    zafWindowManager->Subtract(&otra_);
    zafEventManager->Clear();
    CargarLiterales("es", "ES");
  }
  void Ordinarios(int n) {
    // Queues n ordinary events addressed to otra_.
    for (int i = 0; i < n; ++i) zafEventManager->Put(ZafEventStruct(kEventoOrdinario, &otra_));
  }
  // Returns null when BARRA is missing or is not a ZafProgressBar.
  static ZafProgressBar* Barra(ZafWindow& w) { return dynamic_cast<ZafProgressBar*>(w.GetObject(L"BARRA")); }
  AvisosPrueba avisos_;
  RecursosDelPrograma recursos_;
  VentanaContadora otra_;
};

// The title stays as passed even under English, while the cancel button's text and tip follow the
// loaded language. Adding the window again leaves the count and the order unchanged. Destroying it
// brings otra_ back to the front.
TEST_F(DialogoEstadoInteracionTest, IsShownTranslatedTitledAndOwnedByTheFrontWindow) {
  CargarLiterales("en", "GB");
  auto dialogo = std::make_unique<DialogoEstadoInteracion>("Copiando la base de datos");
  EXPECT_TRUE(dialogo->InWindowManager());
  EXPECT_EQ(zafWindowManager->First(), dialogo.get());
  EXPECT_EQ(dialogo->Owner(), &otra_);
  EXPECT_STREQ(dialogo->Text(), L"Copiando la base de datos");
  EXPECT_STREQ(dialogo->GetObject(L"CANCELAR")->Text(), L"Cancel");
  EXPECT_STREQ(dialogo->GetObject(L"CANCELAR")->QuickTip(), L"Stops the process");
  // A caller that adds it again changes nothing.
  const int mostradas = zafWindowManager->Count();
  zafWindowManager->Add(dialogo.get());
  EXPECT_EQ(zafWindowManager->Count(), mostradas);
  EXPECT_EQ(zafWindowManager->First(), dialogo.get());
  dialogo.reset();
  EXPECT_EQ(zafWindowManager->First(), &otra_);
}

TEST_F(DialogoEstadoInteracionTest, PercentagesOfTheSteps) {
  DialogoEstadoInteracion dialogo("t");
  struct Caso {
    int total;
    int paso;
    int porcentaje;
  };
  // PonerTotal resets the bar to 0, and AvanzarBarra shows paso*100/total truncated and held to
  // 0..100, or 0 when the total is 0 or below. For example, 2 of 3 gives 66, 1 of 7 gives 14, and
  // 2147483647 of itself gives 100.
  const Caso casos[] = {{0, 5, 0},
                        {-3, 1, 0},
                        {3, 1, 33},
                        {3, 2, 66},
                        {3, 3, 100},
                        {7, 1, 14},
                        {200, 199, 99},
                        // held to 0..100: steps below 0 or past the total, and the int extremes
                        {3, 4, 100},
                        {3, -1, 0},
                        {1, 2147483647, 100},
                        {1, -2147483647 - 1, 0},
                        {2147483647, 2147483647, 100}};
  for (const auto& c : casos) {
    dialogo.PonerTotal(c.total);
    EXPECT_EQ(Barra(dialogo)->Current(), 0);
    dialogo.AvanzarBarra(c.paso);
    EXPECT_EQ(Barra(dialogo)->Current(), c.porcentaje) << c.total << " " << c.paso;
  }
}

// Ordinary events are dispatched; the cancel is met at exactly the poll that takes it.
TEST_F(DialogoEstadoInteracionTest, CancelRaisesAtThePollThatMeetsIt) {
  struct Caso {
    const char* nombre;
    ZafEventStruct cancelar;
  };
  // Three events cancel: code 10101, the Escape key (27) and S_CLOSE.
  const Caso casos[] = {{"10101", ZafEventStruct(10101)},
                        {"Escape", ZafEventStruct::Key(27)},
                        {"close", ZafEventStruct(S_CLOSE)}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    zafEventManager->Clear();
    otra_.recibidos = 0;
    DialogoEstadoInteracion dialogo("t");
    dialogo.PonerTotal(10);
    // The queue holds nine ordinary events, the cancel, then one more. Avanzar hands the nine to
    // otra_, raises at the cancel and leaves the last event queued.
    Ordinarios(9);
    zafEventManager->Put(c.cancelar);
    Ordinarios(1);
    try {
      dialogo.Avanzar("a", "b", 1);
      ADD_FAILURE() << "no cancel";
    } catch (const interrupcion_proceso& e) {
      EXPECT_STREQ(e.what(), "Interrupci\xF3n del proceso.");  // Interrupción
    }
    EXPECT_EQ(otra_.recibidos, 9);
    EXPECT_EQ(zafEventManager->Count(), 1u);  // the event after the cancel stays queued

    // A poll takes at most 100 events: a cancel behind 100 others is met by the next poll.
    zafEventManager->Clear();
    otra_.recibidos = 0;
    // A hundred ordinary events use up step 2's poll, so the cancel behind them waits for step 3,
    // and the bar stays at step 2's 20.
    Ordinarios(100);
    zafEventManager->Put(c.cancelar);
    dialogo.Avanzar("a", "b", 2);
    EXPECT_EQ(otra_.recibidos, 100);
    EXPECT_THROW(dialogo.Avanzar("a", "b", 3), interrupcion_proceso);
    EXPECT_EQ(Barra(dialogo)->Current(), 20);
  }
}

// With cancelling disabled, the Escape is taken off the queue and ignored, and the step still
// moves the bar to 1 of 4 = 25. Once cancelling is enabled again, the next Escape raises.
TEST_F(DialogoEstadoInteracionTest, DisabledCancellingSwallowsTheRequest) {
  DialogoEstadoInteracion dialogo("t");
  dialogo.PonerTotal(4);
  dialogo.DeshabilitarCancelar(true);
  EXPECT_TRUE(dialogo.CancelarDeshabilitado());
  EXPECT_TRUE(dialogo.GetObject(L"CANCELAR")->Disabled());
  zafEventManager->Put(ZafEventStruct::Key(27));
  dialogo.Avanzar("x", "y", 1);
  EXPECT_TRUE(zafEventManager->Empty());
  EXPECT_EQ(Barra(dialogo)->Current(), 25);
  dialogo.DeshabilitarCancelar(false);
  EXPECT_FALSE(dialogo.GetObject(L"CANCELAR")->Disabled());
  zafEventManager->Put(ZafEventStruct::Key(27));
  EXPECT_THROW(dialogo.Avanzar("x", "y", 2), interrupcion_proceso);
}

// Avanzar compares each text and the percentage with the last ones it set, not with what the
// objects show. So after someone overwrites them, an equal call leaves "otro" and 50, and only the
// text and the percentage (2 of 3 = 66) that changed are written.
TEST_F(DialogoEstadoInteracionTest, TextsAndBarAreRedrawnOnlyWhenTheyChange) {
  DialogoEstadoInteracion dialogo("t");
  ZafWindowObject* texto = dialogo.GetObject(L"TEXTO");
  ZafWindowObject* fichero = dialogo.GetObject(L"FICHERO");
  dialogo.PonerTotal(3);
  dialogo.Avanzar("Leyendo conceptos", "obra.bc3", 1);
  EXPECT_STREQ(texto->Text(), L"Leyendo conceptos");
  EXPECT_STREQ(fichero->Text(), L"obra.bc3");
  // Someone else writes over them: equal texts and an equal percentage are not set again.
  texto->SetText(L"otro");
  fichero->SetText(L"otro");
  Barra(dialogo)->SetCurrent(50);
  dialogo.Avanzar("Leyendo conceptos", "obra.bc3", 1);
  EXPECT_STREQ(texto->Text(), L"otro");
  EXPECT_STREQ(fichero->Text(), L"otro");
  EXPECT_EQ(Barra(dialogo)->Current(), 50);
  dialogo.Avanzar("Leyendo precios", "obra.bc3", 2);
  EXPECT_STREQ(texto->Text(), L"Leyendo precios");
  EXPECT_STREQ(fichero->Text(), L"otro");
  EXPECT_EQ(Barra(dialogo)->Current(), 66);
  EXPECT_EQ(CodigoEventoCancelar(), 10101);
}

// A resource file whose progress window lacks an object, or has one of another class.
TEST_F(DialogoEstadoInteracionTest, AFaultyResourceWindowIsRefused) {
  struct Caso {
    const char* nombre;
    const wchar_t* barra;
    bool conVentana;
    const char* mensaje;
  };
  // Each case stores, or leaves out, a window named ESTADO_INTERACION in a memory resource file
  // and expects the exact zinc_error message. A ZafString named BARRA fails the cast to a bar. A
  // missing BARRA names its window. No window at all reports a null window for BARRA.
  const Caso casos[] = {
      {"bar of another class", L"BARRA", true,
       "No se pudo convertir el recurso BARRA\r\nZafString->ZafProgressBar>."},
      {"no bar", L"OTRA", true, "No se pudo obtener el recurso BARRA[ESTADO_INTERACION]"},
      {"no window", L"BARRA", false, "No se pudo obtener el recurso de una ventana nula BARRA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ZafMemoryResourceFile fichero;
    ZafObjectPersistence persistencia(fichero);
    if (c.conVentana) {
      ZafDialogWindow ventana(0, 0, 20, 5);
      ventana.SetStringID(L"ESTADO_INTERACION");
      ventana.Add(new ZafString(1, 1, 10, L""))->SetStringID(c.barra);
      ZafButton* boton = new ZafButton(1, 2, 10, 1, L"Cancelar", 10101);
      boton->SetStringID(L"CANCELAR");
      ventana.Add(boton);
      ASSERT_TRUE(persistencia.StoreWindow(ventana));
    }
    ZafObjectPersistence* anterior = zafDefaultPersistence;
    // This file becomes the default persistence for the construction below, and the old one is put
    // back after the try.
    zafDefaultPersistence = &persistencia;
    try {
      DialogoEstadoInteracion dialogo("t");
      ADD_FAILURE() << "accepted";
    } catch (const zinc_error& e) {
      EXPECT_STREQ(e.what(), c.mensaje);
    }
    zafDefaultPersistence = anterior;
    // A refused dialog must not be left in the window manager.
    EXPECT_EQ(zafWindowManager->First(), &otra_);
  }
}

// Without a resource file the window cannot be loaded: the resource exception, in every build.
TEST_F(DialogoEstadoInteracionTest, WithoutAResourceFileTheWindowIsRefused) {
  ZafObjectPersistence* anterior = zafDefaultPersistence;
  // With no persistence at all, the message names the window itself.
  zafDefaultPersistence = nullptr;
  try {
    DialogoEstadoInteracion dialogo("t");
    ADD_FAILURE() << "accepted";
  } catch (const zinc_recurso_ventana_nula& e) {
    EXPECT_STREQ(e.what(), "No se pudo obtener el recurso de una ventana nula ESTADO_INTERACION");
  }
  zafDefaultPersistence = anterior;
  EXPECT_EQ(zafWindowManager->First(), &otra_);
}

}  // namespace
