// A percentage's operations over the processes that use it: recalculating them with a progress
// window, removing its lines (the user may cancel), switching its lines to another percentage and
// giving them an associated concept; and two unit readers (the decimals of the base's first unit,
// the stored sort key).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/concepto_asociado.h"
#include "persistence/conversiones_ptstring.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/eventos_progreso.h"

namespace {

// A window of the program that notes the front window's title at each ordinary event the
// operation's progress window dispatches.
class Observadora : public ZafWindow {
 public:
  Observadora() : ZafWindow(0, 0, 20, 5) { SetDestroyable(false); }
  ZafEventType Event(const ZafEventStruct& evento) override {
    if (evento.type == kOrdinario) titulos.push_back(zafWindowManager->First()->Text());
    return ZafWindow::Event(evento);
  }
  std::vector<std::wstring> titulos;
};

class PorcentajeProcesosTest : public ConceptosTest {
 protected:
  void TearDown() override {
    zafEventManager->Clear();
    ConceptosTest::TearDown();
  }
  // A unit coded `codigo` whose first alternative holds lines on the components, in order; the
  // alternative is answered held (the unit is given up).
  Proceso* UnidadCon(const std::string& codigo, std::initializer_list<Turno*> componentes) {
    UnidadDeObra* unidad = NuevaUnidad(codigo);
    Proceso* proceso = Alternativa(*unidad);
    for (Turno* componente : componentes) AnadirLinea(*proceso, componente, 1.0)->Forget();
    unidad->Forget();
    return proceso;
  }
  // The lines of the current alternative of the stored unit: "<component code>" each, with
  // "+<concept>" when the line has an associated concept.
  std::vector<std::string> Lineas(const std::string& codigo) {
    UnidadDeObra* unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo);
    EXPECT_NE(unidad, nullptr) << codigo;
    if (!unidad) return {};
    Proceso* proceso = unidad->ProcesoActual();
    std::vector<std::string> lineas;
    for (int k = 0; k < proceso->Consumos().GetNum(); ++k) {
      Consumo* linea = nullptr;
      EXPECT_GE(proceso->Consumos().Get(linea, k), 0);
      std::string texto = PtStringATexto(linea->ObtenerCodigo());
      if (ConceptoAsociado* concepto = linea->ConceptoAsociado()) {
        texto += "+" + PtStringATexto(concepto->ObtenerCodigo());
        concepto->Forget();
      }
      lineas.push_back(texto);
      linea->Forget();
    }
    proceso->Forget();
    unidad->Forget();
    return lineas;
  }
  int Usuarios(const std::string& codigo) {
    Porcentaje* porcentaje = Buscar<Porcentaje, IteradorPorcentaje>(codigo);
    ProcesoOnDemandLSet usuarios(base_);
    porcentaje->BuscarProcesos(usuarios);
    porcentaje->Forget();
    return usuarios.GetNum();
  }
};

TEST_F(PorcentajeProcesosTest, RemovingItsLinesKeepsEveryOtherLine) {
  Elemento* e = NuevoElemento("E");
  Porcentaje* pct = NuevoPorcentaje("%X");
  Porcentaje* otro = NuevoPorcentaje("%Y");
  for (Proceso* p :
       {UnidadCon("U1", {e, pct, pct}), UnidadCon("U2", {pct, e, otro}), UnidadCon("U3", {otro})})
    p->Forget();
  pct->QuitarDeProcesos();
  for (Turno* t : std::initializer_list<Turno*>{e, pct, otro}) t->Forget();
  ReabrirBase();
  EXPECT_EQ(Lineas("U1"), std::vector<std::string>{"E"});
  EXPECT_EQ(Lineas("U2"), (std::vector<std::string>{"E", "%Y"}));
  EXPECT_EQ(Lineas("U3"), std::vector<std::string>{"%Y"});
  EXPECT_EQ(Usuarios("%X"), 0);
  EXPECT_EQ(Usuarios("%Y"), 2);
}

// With the program's resource file the removal shows its window, whose cancel button works: the
// walk (from the last user) advances the bar every tenth process, so a pending cancel ends it
// quietly there; the users not yet visited keep their lines and the window is gone.
TEST_F(PorcentajeProcesosTest, ACancelEndsTheRemovalQuietlyAtTheNextAdvance) {
  RecursosDelPrograma recursos;
  Porcentaje* pct = NuevoPorcentaje("%X");
  for (int k = 0; k < 12; ++k) UnidadCon("U" + std::to_string(k), {pct})->Forget();
  zafEventManager->Clear();
  const int ventanas = zafWindowManager->Count();
  zafEventManager->Put(ZafEventStruct(kCancelar));
  pct->QuitarDeProcesos();
  EXPECT_EQ(zafWindowManager->Count(), ventanas);
  pct->Forget();
  ReabrirBase();
  for (int k = 0; k < 12; ++k) EXPECT_EQ(Lineas("U" + std::to_string(k)).size(), k >= 10 ? 0u : 1u) << k;
}

// Only the first line on the percentage of each user takes the other percentage (yield 0); the
// user stays in the first percentage's users while another line still uses it, joins the other's,
// and is marked for recalculation.
TEST_F(PorcentajeProcesosTest, SwitchingToAnotherPercentageTakesTheFirstLineOfEachUser) {
  Elemento* e = NuevoElemento("E");
  Porcentaje* pct = NuevoPorcentaje("%X");
  Porcentaje* otro = NuevoPorcentaje("%Y");
  for (Proceso* p : {UnidadCon("U1", {e, pct, pct}), UnidadCon("U2", {pct})}) {
    p->DesmarcarRecalculo();
    ASSERT_EQ(p->Store(0), 0);
    p->Forget();
  }
  pct->SustituirEnProcesos(otro);
  pct->SustituirEnProcesos(nullptr);  // nothing to switch to: nothing changes
  for (Turno* t : std::initializer_list<Turno*>{e, pct, otro}) t->Forget();
  ReabrirBase();
  EXPECT_EQ(Lineas("U1"), (std::vector<std::string>{"E", "%Y", "%X"}));
  EXPECT_EQ(Lineas("U2"), std::vector<std::string>{"%Y"});
  EXPECT_EQ(Usuarios("%X"), 1);
  EXPECT_EQ(Usuarios("%Y"), 2);
  UnidadDeObra* u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U1");
  Proceso* p = u->ProcesoActual();
  EXPECT_TRUE(p->NecesitaRecalculo());
  Consumo* linea = nullptr;
  ASSERT_GE(p->Consumos().Get(linea, 1), 0);
  EXPECT_EQ(linea->Rendimiento(), 0.0);
  for (Turno* t : std::initializer_list<Turno*>{linea, p, u}) t->Forget();
}

TEST_F(PorcentajeProcesosTest, TheFirstLineOfEachUserGetsTheAssociatedConcept) {
  Elemento* e = NuevoElemento("E");
  Porcentaje* pct = NuevoPorcentaje("%X");
  auto* concepto = new ConceptoAsociado();
  concepto->AsignarCodigo("MO");
  ASSERT_EQ(concepto->Assign(base_), 0);
  ASSERT_EQ(concepto->Store(0), 0);
  for (Proceso* p : {UnidadCon("U1", {e, pct, pct}), UnidadCon("U2", {e})}) p->Forget();
  pct->AsignarConceptoAsociadoEnConsumos(concepto);
  for (Turno* t : std::initializer_list<Turno*>{e, pct, concepto}) t->Forget();
  ReabrirBase();
  EXPECT_EQ(Lineas("U1"), (std::vector<std::string>{"E", "%X+MO", "%X"}));
  EXPECT_EQ(Lineas("U2"), std::vector<std::string>{"E"});
}

// A new value re-prices the users' units and, through them, the units above (the stored price of
// the upper unit is current without being read through its mark), under the window "Calculando...".
TEST_F(PorcentajeProcesosTest, ANewValueRepricesTheUnitsAboveUnderItsWindow) {
  RecursosDelPrograma recursos;
  Observadora observadora;
  zafWindowManager->Add(&observadora);
  Elemento* e = NuevoElemento("E");
  e->AnadirPrecio(Precio(Dinero(100.0, e->DecimalesPrecio())));
  ASSERT_EQ(e->Store(0), 0);
  Porcentaje* pct = NuevoPorcentaje("%X");
  pct->AnadirValor(10.0);
  ASSERT_EQ(pct->Store(0), 0);
  UnidadCon("AUX", {e, pct})->Forget();
  UnidadDeObra* aux = Buscar<UnidadDeObra, IteradorUnidadDeObra>("AUX");
  UnidadCon("ARRIBA", {aux})->Forget();
  Dinero precio;
  aux->ObtenerPrecio(precio, 2);
  EXPECT_DOUBLE_EQ(precio.Valor(), 110.0);

  zafEventManager->Clear();
  zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora));
  pct->AsignarValor(0, 20.0);
  EXPECT_EQ(observadora.titulos, std::vector<std::wstring>{L"Calculando..."});
  UnidadDeObra* arriba = Buscar<UnidadDeObra, IteradorUnidadDeObra>("ARRIBA");
  EXPECT_DOUBLE_EQ(arriba->PrecioGuardado(0).Importe().Valor(), 120.0);
  zafWindowManager->Subtract(&observadora);
  for (Turno* t : std::initializer_list<Turno*>{arriba, aux, pct, e}) t->Forget();
}

TEST_F(PorcentajeProcesosTest, DecimalsOfTheFirstUnitAndTheStoredSortKey) {
  EXPECT_EQ(UnidadDeObra::DecimalesPrimeraUnidad(base_), 3);  // no unit
  for (auto [codigo, decimales] : {std::pair{"A", 5}, {"B", 2}, {"C", 4}}) {
    UnidadDeObra* u = NuevaUnidad(codigo);
    u->AsignarEstadoCalculo(static_cast<uint8_t>(decimales));
    u->AsignarClaveOrden(7);
    ASSERT_EQ(u->Store(0), 0);
    u->Forget();
  }
  ReabrirBase();
  EXPECT_EQ(UnidadDeObra::DecimalesPrimeraUnidad(base_), 2);

  UnidadDeObra* u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("A");
  u->AsignarClaveOrden(9);
  EXPECT_EQ(u->ClaveOrdenGuardada(), 7);
  EXPECT_EQ(u->ClaveOrden(), 9);
  u->Forget();
}

}  // namespace
