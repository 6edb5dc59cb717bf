// The calculation states of the units and budgets whose unit of measure matches a pattern: which
// objects change, a cancel in the middle of the walk, and the reset of an old bank when the works
// manager opens another folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "core/excepciones.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/eventos_progreso.h"
#include "works/presupuesto.h"

namespace {

constexpr int kEventosPorPaso = 100;  // the events one progress step takes from the queue

// A window that takes the ordinary events the progress steps dispatch.
class Receptora : public ZafWindow {
 public:
  Receptora() : ZafWindow(0, 0, 20, 5) { SetDestroyable(false); }
};

// Units and budgets by code, with their unit of measure.
const std::pair<const char*, const char*> kUnidades[] = {
    {"U1", "m2"}, {"U2", "M3"}, {"U3", "kg"}, {"U4", "Mes"}};
const std::pair<const char*, const char*> kPresupuestos[] = {{"P1", "Ml"}, {"P2", "ud"}};

class EstadoCalculoTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    Poblar(base_);
  }
  void Poblar(PtBase* base) {
    for (const auto& [codigo, unidad] : kUnidades) {
      Retenido<UnidadDeObra> u(
          new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base));
      u->AsignarCodigo(codigo);
      u->AsignarUnidad(unidad);
      ASSERT_EQ(u->Store(0), 0);
    }
    for (const auto& [codigo, unidad] : kPresupuestos) {
      Retenido<Presupuesto> p(new Presupuesto());
      ASSERT_EQ(p->Assign(base), 0);
      p->PonerCodigo(codigo);
      p->AsignarUnidad(unidad);
      ASSERT_EQ(p->Store(0), 0);
    }
  }
  // "code=state" of every unit and budget of the base, after reopening it.
  static std::vector<std::string> Estados(PtBase* base) {
    std::vector<std::string> estados;
    UnidadDeObraAllSet unidades(base);
    for (int i = 0; i < unidades.GetNum(); ++i) {
      Retenido<UnidadDeObra> u;
      EXPECT_GE(unidades.Get(u.Recibir(), i), 0);
      estados.push_back(PtStringATexto(u->ObtenerCodigo()) + "=" + std::to_string(u->ObtenerDecimales()));
    }
    PresupuestoAllSet presupuestos(base);
    for (int i = 0; i < presupuestos.GetNum(); ++i) {
      Retenido<Presupuesto> p;
      EXPECT_GE(presupuestos.Get(p.Recibir(), i), 0);
      estados.push_back(PtStringATexto(p->Codigo()) + "=" + std::to_string(p->ObtenerDecimales()));
    }
    return estados;
  }
};

TEST_F(EstadoCalculoTest, APatternOnTheUnitOfMeasureSetsTheStateOfExactlyTheMatchingObjects) {
  {
    Retenido<Banco> banco(ObtenerBanco(base_));
    banco->AsignarEstadoCalculoPorCodigo("M*", 5);
  }
  ReabrirBase();
  EXPECT_EQ(Estados(base_), (std::vector<std::string>{"U1=3", "U2=5", "U3=3", "U4=5", "P1=5", "P2=3"}));
}

TEST_F(EstadoCalculoTest, ACancelKeepsTheUnitsChangedBeforeItAndRaises) {
  RecursosDelPrograma recursos;
  Receptora receptora;
  zafEventManager->Clear();
  zafWindowManager->Add(&receptora);
  // The cancel is met at the poll after the second unit.
  for (int i = 0; i < kEventosPorPaso; ++i) zafEventManager->Put(ZafEventStruct(kOrdinario, &receptora));
  zafEventManager->Put(ZafEventStruct(kCancelar));
  {
    Retenido<Banco> banco(ObtenerBanco(base_));
    EXPECT_THROW(banco->AsignarEstadoCalculoPorCodigo("*", 7), interrupcion_proceso);
  }
  zafWindowManager->Subtract(&receptora);
  zafEventManager->Clear();
  ReabrirBase();
  EXPECT_EQ(Estados(base_), (std::vector<std::string>{"U1=7", "U2=7", "U3=3", "U4=3", "P1=3", "P2=3"}));
}

TEST_F(EstadoCalculoTest, OpeningAnotherFolderResetsTheStatesOfABankBelowVersionSix) {
  struct Caso {
    const char* version;
    std::vector<std::string> estados;
  };
  const Caso casos[] = {
      {"5.00", {"U1=3", "U2=3", "U3=3", "U4=3", "P1=3", "P2=3"}},
      {"6.00", {"U1=4", "U2=4", "U3=4", "U4=4", "P1=4", "P2=4"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.version);
    const std::string nombre = std::string("BANCO") + c.version[0];
    {
      GestorBanco gestor("LOCAL");
      gestor.Crear("", nombre, "LOCAL");
      Banco* banco = CrearBanco(gestor.ObtenerBase(), [&](Banco& b) {
        b.AsignarVersion(c.version);
        b.AsignarModo(0);
      });
      Poblar(gestor.ObtenerBase());
      banco->AsignarEstadoCalculoPorCodigo("*", 4);
      gestor.PonerBanco(banco);  // the manager keeps this hold
      GestorBanco otra("LOCAL");
      otra.CrearBase("", "OTRA" + nombre, "LOCAL");
      gestor.AbrirCarpeta("", "OTRA" + nombre, "LOCAL");  // not two characters: no converter
    }
    PtBase* base = AbrirBase(nombre);
    EXPECT_EQ(Estados(base), c.estados);
    {
      Retenido<Banco> banco(ObtenerBanco(base));
      EXPECT_EQ(banco->Version(), "11.0");
      EXPECT_EQ(banco->Modo(), 1);
    }
    CerrarBase(base);
  }
}

}  // namespace
