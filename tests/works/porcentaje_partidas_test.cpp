// A percentage and its percentage items: finding them, pointing them at another percentage, and
// the percentage's delete with its items and lines in one transaction (a cancel undoes it all).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/proceso.h"
#include "core/excepciones.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/eventos_progreso.h"
#include "tests/works/porcentajes_prueba.h"

namespace {

// A window of the program that keeps an ordinary event of its own queued while the operation's
// progress windows poll, and queues a cancel once the base holds no line any more: the cancel
// reaches the walk over the lines, not the walk over the items before it.
class CancelaTrasLasLineas : public ZafWindow {
 public:
  explicit CancelaTrasLasLineas(PtBase* base) : ZafWindow(0, 0, 20, 5), base_(base) { SetDestroyable(false); }
  ZafEventType Event(const ZafEventStruct& evento) override {
    if (evento.type == kOrdinario && !hecho_) {
      hecho_ = ConsumoAllSet(base_).GetNum() == 0;
      zafEventManager->Put(hecho_ ? ZafEventStruct(kCancelar) : ZafEventStruct(kOrdinario, this));
    }
    return ZafWindow::Event(evento);
  }

 private:
  PtBase* base_;
  bool hecho_ = false;
};

class PorcentajePartidasTest : public PorcentajesTest {
 protected:
  void SetUp() override {
    PorcentajesTest::SetUp();
    BaseMoneda("p", kMonedaDolar);
    capitulo_ = Capitulo("C");
    Precio(capitulo_, "U", 100.0);
    x_ = NuevoPorcentaje("%X", 10.0);
    y_ = NuevoPorcentaje("%Y", 5.0);
  }
  void TearDown() override {
    zafEventManager->Clear();
    PorcentajesTest::TearDown();
  }
  // The percentage of the code, held by the test; null when gone.
  Porcentaje* PorCodigo(const char* codigo) {
    PorcentajeAllSet todos(base_);
    IteradorPorcentaje cursor(&todos);
    auto* p = dynamic_cast<Porcentaje*>(cursor.BuscarCodigo(PtString(codigo)));
    if (p) p->Remember();
    return p ? Retener(p) : nullptr;
  }
  int Partidas(const char* codigo) {
    Porcentaje* p = PorCodigo(codigo);
    if (!p) return -1;
    PtOnDemandSet partidas(base_);
    p->BuscarPartidas(partidas);
    return partidas.GetNum();
  }
  // Units U0..U4, each with one line on the percentage.
  void CincoLineas(Porcentaje* porcentaje) {
    for (int k = 0; k < 5; ++k) {
      auto* unidad = Retener(new UnidadDeObra(6, 2, base_));
      unidad->AsignarCodigo(PtString(("L" + std::to_string(k)).c_str()));
      EXPECT_EQ(unidad->Store(0), 0);
      Proceso* proceso = nullptr;
      ASSERT_GE(unidad->Procesos().Get(proceso, 0), 0);
      Retener(proceso);
      auto* linea = Retener(new Consumo(proceso, porcentaje));
      EXPECT_EQ(linea->Assign(base_), 0);
      proceso->AnadirConsumo(linea);
      EXPECT_EQ(linea->Store(0), 0);
      EXPECT_EQ(proceso->Store(0), 0);
    }
    EXPECT_EQ(porcentaje->Store(0), 0);
  }
  int LineasEnPorcentaje(const char* codigo) {
    Porcentaje* p = PorCodigo(codigo);
    if (!p) return -1;
    ProcesoOnDemandLSet procesos(base_);
    p->ConsultarProcesos(procesos);
    return procesos.GetNum();
  }
  CapituloPresupuesto* capitulo_ = nullptr;
  Porcentaje* x_ = nullptr;
  Porcentaje* y_ = nullptr;
};

TEST_F(PorcentajePartidasTest, ItemsAreFoundByTheirPercentageAndPointedAtAnother) {
  PartidaPorcentaje* a = EnPorcentaje(capitulo_, x_);
  EnPorcentaje(capitulo_, y_);
  PartidaPorcentaje* b = EnPorcentaje(capitulo_, x_);
  PtOnDemandSet encontradas(base_);
  x_->BuscarPartidas(encontradas);
  ASSERT_EQ(encontradas.GetNum(), 2);
  EXPECT_GE(encontradas.Find(a), 0);
  EXPECT_GE(encontradas.Find(b), 0);
  x_->SustituirEnPartidas(nullptr);
  x_->SustituirEnPartidas(x_);
  EXPECT_EQ(Partidas("%X"), 2);
  x_->SustituirEnPartidas(y_);
  Reabrir_();
  EXPECT_EQ(Partidas("%X"), 0);
  EXPECT_EQ(Partidas("%Y"), 3);
}

// Two items and five lines: the delete takes them all; a cancel queued during the walk over the
// lines leaves the percentage, its items and its lines in place after reopening.
TEST_F(PorcentajePartidasTest, DeletingTakesItsItemsAndLinesOrACancelUndoesEverything) {
  RecursosDelPrograma recursos;
  EnPorcentaje(capitulo_, x_);
  EnPorcentaje(capitulo_, x_);
  CincoLineas(x_);
  CancelaTrasLasLineas cancela(base_);
  zafWindowManager->Add(&cancela);
  const int ventanas = zafWindowManager->Count();
  zafEventManager->Clear();
  zafEventManager->Put(ZafEventStruct(kOrdinario, &cancela));
  EXPECT_THROW(x_->Delete(0), interrupcion_proceso);
  EXPECT_EQ(zafWindowManager->Count(), ventanas);
  zafWindowManager->Subtract(&cancela);
  Reabrir_();
  EXPECT_EQ(Partidas("%X"), 2);
  EXPECT_EQ(LineasEnPorcentaje("%X"), 5);
  EXPECT_EQ(PartidaPorcentajeAllSet(base_).GetNum(), 2);

  zafEventManager->Clear();
  Porcentaje* x = PorCodigo("%X");
  ASSERT_NE(x, nullptr);
  EXPECT_GE(x->Delete(0), 0);
  Reabrir_();
  EXPECT_EQ(PorCodigo("%X"), nullptr);
  EXPECT_EQ(PartidaPorcentajeAllSet(base_).GetNum(), 0);
  EXPECT_EQ(ConsumoAllSet(base_).GetNum(), 0);
  EXPECT_EQ(Partidas("%Y"), 0);
}

}  // namespace
