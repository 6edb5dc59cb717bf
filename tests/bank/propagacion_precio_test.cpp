// A new stored price of a unit used by others: a compound unit without lines recomputes its users'
// units under a window that cannot be cancelled; one with lines, and the raw write, only mark them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/observadora_progreso.h"
#include "tests/support/pila_acotada.h"

namespace {

class PropagacionPrecioTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    componente_.Recibir() = NuevaUnidad("C");
    for (const char* codigo : {"U1", "U2", "U3"}) {
      Retenido<UnidadDeObra> u(NuevaUnidad(codigo));
      Retenido<Proceso> p(Alternativa(*u));
      AnadirLinea(*p, componente_.get(), 2.0)->Forget();
      Dinero precio;
      u->ObtenerPrecio(precio, 1);  // priced and current
    }
    ASSERT_TRUE(componente_->EsElementoCompuesto());
    zafWindowManager->Add(&observadora_);
    ventanas_ = zafWindowManager->Count();
  }
  void TearDown() override {
    observadora_.repetir = false;
    zafWindowManager->Subtract(&observadora_);
    zafEventManager->Clear();
    componente_.Soltar();
    ConceptosTest::TearDown();
  }

 public:
  // Writes the component's stored price with a cancel queued behind the observer's event.
  void Asignar(double precio, bool convertir = true) {
    observadora_.notas.clear();
    zafEventManager->Clear();
    zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora_));
    zafEventManager->Put(ZafEventStruct(kCancelar));
    const Precio nuevo(Dinero(precio, 2));
    if (convertir)
      componente_->AsignarPrecioGuardado(0, nuevo);
    else
      componente_->AsignarPrecioGuardadoSinConvertir(0, nuevo);
  }
  // The stored price of the user unit and whether its alternative is marked.
  std::pair<double, bool> Usuario(const std::string& codigo) {
    Retenido<UnidadDeObra> u(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo));
    Retenido<Proceso> p(Alternativa(*u));
    return {u->PrecioGuardado(0).Importe().Valor(), p->NecesitaRecalculo()};
  }

  RecursosDelPrograma recursos_;
  ObservadoraProgreso observadora_;
  int ventanas_ = 0;
  Retenido<UnidadDeObra> componente_;
};

TEST_F(PropagacionPrecioTest, AComponentWithoutLinesRepricesItsUsersUnderAWindowThatIgnoresACancel) {
  Asignar(5.0);
  EXPECT_EQ(observadora_.notas, (std::vector<std::wstring>{
                                    L"Calculando...||",
                                    L"Calculando...|Calculando: |U1",
                                    L"Calculando...|Calculando: |U2",
                                }));
  EXPECT_EQ(zafWindowManager->Count(), ventanas_);
  for (const char* codigo : {"U1", "U2", "U3"})
    EXPECT_EQ(Usuario(codigo), std::make_pair(10.0, false)) << codigo;

  // The same price again: nothing marked, no window.
  Asignar(5.0);
  EXPECT_TRUE(observadora_.notas.empty());
  EXPECT_EQ(Usuario("U1"), std::make_pair(10.0, false));
}

TEST_F(PropagacionPrecioTest, AComponentWithLinesAndTheRawWriteOnlyMarkTheUsers) {
  Asignar(1664.0, false);  // in the bank's storage units: 10.00
  EXPECT_TRUE(observadora_.notas.empty());
  EXPECT_EQ(Usuario("U1"), std::make_pair(0.0, true));
  {
    Retenido<UnidadDeObra> e(NuevaUnidad("E"));
    e->AsignarPrecioGuardado(0, Precio(Dinero(1.0, 2)));
    Retenido<Proceso> p(Alternativa(*componente_));
    AnadirLinea(*p, e.get(), 1.0)->Forget();
  }
  // Each user is priced from the component's lines (1 x E at 1), the component priced first.
  for (const char* codigo : {"U1", "U2", "U3"}) {
    Dinero precio;
    Retenido<UnidadDeObra>(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo))->ObtenerPrecio(precio, 1);
  }
  Asignar(9.0);
  EXPECT_TRUE(observadora_.notas.empty());
  for (const char* codigo : {"U1", "U2", "U3"})
    EXPECT_EQ(Usuario(codigo), std::make_pair(2.0, true)) << codigo;
}

// A chain of units over the component, each using the one below (yield 1): the new price climbs
// the whole chain on a short stack, each level priced and stored, deeper than a walk that recursed
// once per level (or per object a store reaches) could go there. The chain is built on the usual
// stack.
TEST_F(PropagacionPrecioTest, ANewPriceClimbsAChainTooDeepForARecursiveWalk) {
  constexpr int kNiveles = 1000;
  constexpr std::size_t kPila = std::size_t{256} << 10;
  {
    PtTransaction lote(base_);
    Retenido<UnidadDeObra> abajo(componente_.get());
    componente_->Remember();
    for (int k = 1; k <= kNiveles; ++k) {
      Retenido<UnidadDeObra> arriba(NuevaUnidad("N" + std::to_string(k)));
      Retenido<Proceso> p(Alternativa(*arriba));
      AnadirLinea(*p, abajo.get(), 1.0)->Forget();
      abajo = std::move(arriba);
    }
    ASSERT_EQ(lote.Commit(), 0);
  }
  EnPilaAcotada(kPila, [&] { Asignar(5.0); });
  for (const int nivel : {1, kNiveles / 2, kNiveles})
    EXPECT_EQ(Usuario("N" + std::to_string(nivel)), std::make_pair(5.0, false)) << nivel;
}

}  // namespace
