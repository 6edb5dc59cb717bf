// Rewriting a database with its progress window: progress, the user's cancel, database errors.
#include <memory>

#include "core/excepciones.h"
#include "platform/objectdb/testhooks.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/avisos_prueba.h"
#include "tests/core/recursos_prueba.h"
#include "tests/persistence/gestor_prueba.h"
#include "tests/support/eventos_progreso.h"

namespace {

// An object that counts its loads.
#define PT_MEMBERS_Regrabado(X) X(kN, n_, 2)

class Regrabado : public PtObject {
  PT_CLASS(Regrabado)
 public:
  Regrabado() = default;
  explicit Regrabado(int n) : n_(n) {}
  void Activate() override { ++cargas; }
  static inline int cargas = 0;

 private:
  int32_t n_ = 0;
};

PT_DEFINE_CLASS(Regrabado, PtObject, 9502, 1);

// A window of the program that notes, at each ordinary event dispatched during the rewrite, the
// front window's title and bar.
class Observadora : public ZafWindow {
 public:
  Observadora() : ZafWindow(0, 0, 20, 5) { SetDestroyable(false); }
  ZafEventType Event(const ZafEventStruct& evento) override {
    if (evento.type == kOrdinario) {
      ++recibidos;
      ZafWindow* frente = zafWindowManager->First();
      titulo = frente->Text();
      if (auto* barra = dynamic_cast<ZafProgressBar*>(frente->GetObject(L"BARRA")))
        ultimaBarra = barra->Current();
    }
    return ZafWindow::Event(evento);
  }
  int recibidos = 0;
  int ultimaBarra = -1;
  std::wstring titulo;
};

class RegrabarTest : public GestorTest {
 protected:
  void SetUp() override {
    GestorTest::SetUp();
    pt::RegisterClass(&Regrabado::PtClass());
    zafEventManager->Clear();
    zafWindowManager->Add(&observadora_);
    gestor_ = std::make_unique<GestorPrueba>("LOCAL");
    gestor_->Crear("", "B", "LOCAL");
    for (int i = 0; i < 10000; ++i) {
      auto* o = new Regrabado(i);
      ASSERT_EQ(o->Assign(gestor_->ObtenerBase()), 0);
      ASSERT_EQ(o->Store(0), 0);
      o->Forget();
    }
    gestor_->Cerrar();
    ASSERT_TRUE(gestor_->Abrir(2));
    Regrabado::cargas = 0;
  }
  void TearDown() override {
    gestor_.reset();
    zafWindowManager->Subtract(&observadora_);
    zafEventManager->Clear();
    GestorTest::TearDown();
  }
  void Ordinarios(int n) {
    for (int i = 0; i < n; ++i) zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora_));
  }

  AvisosPrueba avisos_;
  RecursosDelPrograma recursos_;
  Observadora observadora_;
  std::unique_ptr<GestorPrueba> gestor_;
};

}  // namespace

TEST_F(RegrabarTest, RewritesEveryObjectShowingProgress) {
  Ordinarios(250);  // dispatched by the polls of steps 0, 100 and 200
  const int ventanas = zafWindowManager->Count();
  gestor_->Regrabar();
  EXPECT_EQ(Regrabado::cargas, 10000);
  EXPECT_EQ(observadora_.recibidos, 250);
  EXPECT_EQ(observadora_.titulo, L"Regrabar base de datos");
  EXPECT_EQ(observadora_.ultimaBarra, 1);          // shown by step 100, seen at the poll of step 200
  EXPECT_EQ(zafWindowManager->Count(), ventanas);  // the window is gone
  EXPECT_TRUE(gestor_->EstaAbierta());
}

TEST_F(RegrabarTest, TheUsersCancelStopsQuietlyAtTheStepThatMeetsIt) {
  Ordinarios(100 * 37);
  zafEventManager->Put(ZafEventStruct(10101));
  Ordinarios(5);
  gestor_->Regrabar();
  EXPECT_EQ(Regrabado::cargas, 3701);  // objects 0 to 3700: the cancel is met after storing 3700
  EXPECT_EQ(observadora_.recibidos, 3700);
  EXPECT_EQ(zafEventManager->Count(), 5u);
  EXPECT_TRUE(gestor_->EstaAbierta());
  EXPECT_EQ(PtAllSetOf<Regrabado>(gestor_->ObtenerBase()).GetNum(), 10000);
}

TEST_F(RegrabarTest, ADatabaseErrorReachesTheCallerAndNoObjectStaysHeld) {
  GestorPrueba otro(*gestor_);  // keeps the base open after the failed check releases one hold
  PtObject* primero = nullptr;
  PtAllSetOf<Regrabado> todos(otro.ObtenerBase());
  ASSERT_EQ(todos.Get(primero, 0), 0);
  const PtObjId id = primero->GetObjId();
  todos.Unget(primero);
  pt::testing::InjectWriteFailures(1);
  const auto [mensaje, codigo] = ErrorPoet([&] { gestor_->Regrabar(); });
  EXPECT_EQ(mensaje, "Error en la base de datos");
  EXPECT_EQ(codigo, pt::kWriteFailed);
  EXPECT_FALSE(pt::testing::IsInMemory(otro.ObtenerBase(), id));
  pt::testing::InjectWriteFailures(0);
}
