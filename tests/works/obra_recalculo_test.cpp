// The work's full recalculation under its two progress windows (texts, a cancel in the unit phase),
// the recalculation of every measurement and the chapter-factor resets.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/eventos_progreso.h"
#include "tests/support/observadora_progreso.h"
#include "tests/works/certificaciones_prueba.h"

namespace {

constexpr int kEventosPorPaso = 100;  // the events one progress step takes from the queue

using Observadora = ObservadoraProgreso;

class ObraRecalculoTest : public CertificacionesTest {
 protected:
  void TearDown() override {
    zafEventManager->Clear();
    CertificacionesTest::TearDown();
  }

  // A unit whose first process holds one line per (component, yield); held by the test.
  UnidadDeObra* UnidadCon(const char* codigo, std::initializer_list<std::pair<Turno*, double>> lineas) {
    auto* unidad =
        Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    unidad->AsignarCodigo(codigo);
    EXPECT_EQ(unidad->Store(0), 0);
    Retenido<Proceso> proceso;
    EXPECT_GE(unidad->Procesos().Get(proceso.Recibir(), 0), 0);
    for (const auto& [componente, rendimiento] : lineas) {
      Consumo* consumo = nullptr;
      if (auto* e = dynamic_cast<Elemento*>(componente))
        consumo = new Consumo(proceso.get(), e);
      else
        consumo = new Consumo(proceso.get(), dynamic_cast<UnidadDeObra*>(componente));
      EXPECT_EQ(consumo->Assign(base_), 0);
      proceso->AnadirConsumo(consumo);
      consumo->AsignarRendimiento(rendimiento);
      EXPECT_EQ(consumo->Store(0), 0);
      EXPECT_EQ(proceso->Store(0), 0);
      consumo->Forget();
    }
    return unidad;
  }
  Elemento* ElementoDe(const char* codigo, double precio) {
    auto* e = Retener(new Elemento());
    e->AsignarCodigo(codigo);
    EXPECT_EQ(e->Assign(base_), 0);
    e->AnadirPrecio(Precio(Dinero(precio, e->DecimalesPrecio())));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  // The item measured by a measurement of one line of the value.
  PartidaPrecio* Medida(PartidaPrecio* partida, double valor) {
    Medicion* m = NuevaMedicion(1, "M");
    NuevaLinea(m, {valor});
    m->PonerPartida(partida);
    EXPECT_EQ(m->Store(0), 0);
    partida->AnadirMedicion(m);
    EXPECT_EQ(partida->Store(0), 0);
    return partida;
  }
  PartidaPrecio* EnCapitulo(CapituloPresupuesto* capitulo, UnidadDeObra* unidad, double cantidad) {
    auto* partida = Retener(new PartidaPrecio(capitulo, unidad));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerCantidad1(cantidad);
    EXPECT_EQ(partida->Store(0), 0);
    capitulo->AnadirPartida(partida);
    EXPECT_EQ(capitulo->Store(0), 0);
    return partida;
  }
  PartidaPrecio* Propia(UnidadDeObra* unidad, double cantidad) {
    auto* partida = Retener(new PartidaPrecio(pem_));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerUnidad(unidad);
    partida->PonerCantidad1(cantidad);
    pem_->AnadirPartida(partida);
    EXPECT_EQ(pem_->Store(0), 0);
    return partida;
  }

  // Element E at 100; units A = E, B = 2 A + E and C = E (C prices no item); PREEJEMAT holds
  // chapter CAP with an item of B of quantity 3 measured `medida`, then own items of A of
  // quantities 2 and 1. A and B keep stale stored prices.
  void Preparar(double medida = 3.0) {
    BaseConObra("recalculo");
    Elemento* e = ElementoDe("E", 100.0);
    UnidadDeObra* a = UnidadCon("A", {{e, 1.0}});
    UnidadDeObra* b = UnidadCon("B", {{a, 2.0}, {e, 1.0}});
    UnidadCon("C", {{e, 1.0}});
    auto* capitulo = Retener(Guardar(base_, new CapituloPresupuesto(PtString("CAP"))));
    pem_->AnadirCapitulo(capitulo);
    EXPECT_EQ(pem_->Store(0), 0);
    Medida(EnCapitulo(capitulo, b, 3.0), medida);
    Propia(a, 2.0);
    Propia(a, 1.0);
    // Stale stored prices: what a recalculation must put right.
    for (UnidadDeObra* u : {a, b}) {
      u->AsignarPrecioGuardado(0, Precio(Dinero(1.0, 2)));
      EXPECT_EQ(u->Store(0), 0);
    }
  }

  // The current process of the stored unit, reloaded: whether it is marked.
  bool Marcada(const char* codigo) {
    Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra>(base_, codigo));
    Retenido<Proceso> proceso(unidad->ProcesoActual());
    return proceso->NecesitaRecalculo();
  }
};

// The chapter item's stored quantity 3 is stale too: its measurement gives 4.
TEST_F(ObraRecalculoTest, EveryItemAndTheBudgetAmountsAreRecomputedAndStored) {
  Preparar(4.0);
  obra_->Recalcular();
  Reabrir_();
  ObraCargada();
  std::vector<std::tuple<std::string, double, double>> partidas;
  PartidaPrecioAllSet todas(base_);
  for (int i = 0; i < todas.GetNum(); ++i) {
    Retenido<PartidaPrecio> p;
    ASSERT_GE(todas.Get(p.Recibir(), i), 0);
    partidas.emplace_back(PtStringATexto(p->ObtenerCodigo()), p->Cantidad1(), p->Importe1().Valor());
  }
  EXPECT_EQ(partidas, (std::vector<std::tuple<std::string, double, double>>{
                          {"B", 4.0, 1200.0}, {"A", 2.0, 200.0}, {"A", 1.0, 100.0}}));
  EXPECT_DOUBLE_EQ(pem_->Importe().Valor(), 1500.0);
  EXPECT_DOUBLE_EQ(pem_->SegundoImporte().Valor(), 300.0);  // the chapter item has no quantity 2
  EXPECT_DOUBLE_EQ(pem_->TercerImporte().Valor(), 300.0);
  for (const char* codigo : {"A", "B", "C"}) EXPECT_FALSE(Marcada(codigo)) << codigo;
}

TEST_F(ObraRecalculoTest, TheWindowsShowEachUnitAndEachItemWithItsChapter) {
  Preparar();
  RecursosDelPrograma recursos;
  Observadora observadora;
  zafWindowManager->Add(&observadora);
  zafEventManager->Clear();
  zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora));
  obra_->Recalcular();
  observadora.repetir = false;
  zafWindowManager->Subtract(&observadora);
  // Each note shows the step before its poll. Every unit has two processes, each a step showing
  // its unit.
  EXPECT_EQ(observadora.notas, (std::vector<std::wstring>{
                                   L"Calculando Unidades...||",
                                   L"Calculando Unidades...|Calculando Unidad: |A",
                                   L"Calculando Unidades...|Calculando Unidad: |B",
                                   L"Calculando Unidades...|Calculando Unidad: |C",
                                   L"Calculando Partidas...||",
                                   L"Calculando Partidas...|Calculando partida: |CAP B",
                                   L"Calculando Partidas...|Calculando partida: |A",
                               }));
}

TEST_F(ObraRecalculoTest, ACancelInTheUnitPhaseStillPricesTheItemsAndLeavesTheRestMarked) {
  Preparar();
  {
    RecursosDelPrograma recursos;
    Observadora observadora;
    observadora.repetir = false;
    zafWindowManager->Add(&observadora);
    zafEventManager->Clear();
    // The cancel is met at the poll of the second step: only A is priced by the unit phase.
    for (int i = 0; i < kEventosPorPaso; ++i) zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora));
    zafEventManager->Put(ZafEventStruct(kCancelar));
    obra_->Recalcular();
    zafWindowManager->Subtract(&observadora);
  }
  // C prices no item: nothing after the cancel read it, and it keeps its mark (a pass that cleared
  // every mark would leave C's stale price trusted).
  Retenido<UnidadDeObra> c(Buscar<UnidadDeObra>(base_, "C"));
  c->AsignarPrecioGuardado(0, Precio(Dinero(1.0, 2)));  // stale, as a price left by an old column
  EXPECT_EQ(c->Store(0), 0);
  c.Soltar();
  Reabrir_();
  ObraCargada();
  EXPECT_FALSE(Marcada("A"));
  EXPECT_TRUE(Marcada("C"));
  EXPECT_DOUBLE_EQ(pem_->Importe().Valor(), 1200.0);  // the items and the totals were still computed
  Retenido<UnidadDeObra> leida(Buscar<UnidadDeObra>(base_, "C"));
  Dinero precio;
  leida->ObtenerPrecio(precio, 1);
  EXPECT_DOUBLE_EQ(precio.Valor(), 100.0);
  EXPECT_FALSE(Marcada("C"));
}

TEST_F(ObraRecalculoTest, AWorkWithoutProcessesGoesStraightToTheItems) {
  BaseConObra("sin_procesos");
  RecursosDelPrograma recursos;
  Observadora observadora;
  zafWindowManager->Add(&observadora);
  zafEventManager->Clear();
  zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora));
  obra_->Recalcular();
  observadora.repetir = false;
  zafWindowManager->Subtract(&observadora);
  EXPECT_TRUE(observadora.notas.empty());  // neither window had a step to poll
  EXPECT_DOUBLE_EQ(pem_->Importe().Valor(), 0.0);
}

TEST_F(ObraRecalculoTest, MeasurementsAndChapterFactorsOverTheWholeDatabase) {
  Preparar();
  obra_->Recalcular();
  // A line added to the measurement after its total was kept.
  Retenido<PartidaPrecio> b(Buscar<PartidaPrecio>(base_, "B"));
  Retenido<Medicion> m;
  ASSERT_GE(b->Mediciones()->Get(m.Recibir(), 0), 0);
  NuevaLinea(m.get(), {2.0});
  Retenido<CapituloPresupuesto> capitulo(Buscar<CapituloPresupuesto>(base_, "CAP"));
  capitulo->PonerFactor(3.0);
  capitulo->PonerRendimiento(4.0);
  ASSERT_EQ(capitulo->Store(0), 0);
  m.Soltar();
  b.Soltar();
  capitulo.Soltar();

  obra_->RecalcularMediciones();
  obra_->RestablecerPrimerFactorCapitulos();
  Reabrir_();
  ObraCargada();
  b.Recibir() = Buscar<PartidaPrecio>(base_, "B");
  EXPECT_DOUBLE_EQ(b->Cantidad1(), 5.0);
  EXPECT_DOUBLE_EQ(b->Importe1().Valor(), 1500.0);
  capitulo.Recibir() = Buscar<CapituloPresupuesto>(base_, "CAP");
  EXPECT_DOUBLE_EQ(capitulo->FactorGuardado(), 1.0);
  EXPECT_DOUBLE_EQ(capitulo->RendimientoGuardado(), 4.0);
  obra_->RestablecerSegundoFactorCapitulos();
  capitulo.Recibir() = Buscar<CapituloPresupuesto>(base_, "CAP");
  EXPECT_DOUBLE_EQ(capitulo->RendimientoGuardado(), 1.0);
}

}  // namespace
