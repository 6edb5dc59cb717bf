// Changing the bank's price column or process: every unit repriced and kept in the new column or
// process (each after the units it uses), every budget of the work's two lists recomputed in code
// order, without a cancel; a change that fails or is out of range leaves the bank as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/recalculo_presupuestos.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/toolkit/window_manager.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/eventos_progreso.h"
#include "works/obra.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

std::vector<std::string> recalculados;

void AnotarRecalculo(Presupuesto& presupuesto) { recalculados.push_back(presupuesto.Codigo().c_str()); }

// E1 prices 1, 2, 3 and E2 10, 20, 30; unit U1: 2 x E1 in its first process, 3 x E1 in its second;
// unit U2: U1 + E2 in both.
class PrecioActualTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    recalculados.clear();
    anterior_ = PonerRecalculoPresupuesto(&AnotarRecalculo);
    Retenido<Elemento> e1(NuevoElemento("E1"));
    Retenido<Elemento> e2(NuevoElemento("E2"));
    for (double p : {1.0, 2.0, 3.0}) e1->AnadirPrecio(Precio(Dinero(p, 2)));
    for (double p : {10.0, 20.0, 30.0}) e2->AnadirPrecio(Precio(Dinero(p, 2)));
    ASSERT_EQ(e1->Store(0), 0);
    ASSERT_EQ(e2->Store(0), 0);
    Retenido<UnidadDeObra> u1(NuevaUnidad("U1"));
    Retenido<UnidadDeObra> u2(NuevaUnidad("U2"));
    for (int k = 0; k < 2; ++k) {
      Retenido<Proceso> p1(Alternativa(*u1, k));
      Retenido<Consumo>(AnadirLinea(*p1, e1.get(), 2.0 + k));
      Retenido<Proceso> p2(Alternativa(*u2, k));
      Retenido<Consumo>(AnadirLinea(*p2, u1.get(), 1.0));
      Retenido<Consumo>(AnadirLinea(*p2, e2.get(), 1.0));
    }
  }
  void TearDown() override {
    PonerRecalculoPresupuesto(anterior_);
    ConceptosTest::TearDown();
  }
  // A work whose first list holds P2 and P1 and whose second holds P3.
  void CrearObra() {
    Retenido<Obra> obra(new Obra());
    ASSERT_EQ(obra->Assign(base_), 0);
    for (const char* codigo : {"P2", "P1", "P3"}) {
      Retenido<Presupuesto> p(new Presupuesto());
      p->PonerCodigo(codigo);
      ASSERT_EQ(p->Assign(base_), 0);
      ASSERT_EQ(p->Store(0), 0);
      if (std::string(codigo) == "P3") {
        obra->AnadirPresupuestoAlzado(p.get());
      } else {
        obra->AnadirSubpresupuesto(p.get());
      }
    }
    ASSERT_EQ(obra->Store(0), 0);
  }
  template <class Cambio>
  void Cambiar(Cambio cambio) {
    Retenido<Banco> banco(ObtenerBanco(base_));
    cambio(*banco);
    ASSERT_EQ(banco->Store(0), 0);
  }
  // The unit's stored price at index (process - 1) x 3 + column - 1, after reopening.
  double Guardado(const char* codigo, int indice) {
    Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo));
    return unidad->PrecioGuardado(indice).Importe().Valor();
  }
  RecalculoPresupuesto anterior_ = nullptr;
  RecursosDelPrograma recursos_;
};

struct CasoCambio {
  const char* caso;
  void (*cambio)(Banco&);
  int indice;
  double u1;
  double u2;
};

TEST_F(PrecioActualTest, ANewColumnOrProcessRepricesEveryUnitAndRecomputesTheBudgetsWithoutCancel) {
  const CasoCambio casos[] = {
      {"column 2", [](Banco& b) { b.AsignarPrecioActual(2); }, 1, 4.0, 24.0},
      {"process 2", [](Banco& b) { b.AsignarProcesoActual(2); }, 3, 3.0, 13.0},
  };
  CrearObra();
  for (const CasoCambio& c : casos) {
    SCOPED_TRACE(c.caso);
    recalculados.clear();
    Cambiar([](Banco& b) {
      b.PonerPrecioActual(1);
      b.AsignarProcesoActual(1);
    });
    zafEventManager->Put(ZafEventStruct(kCancelar));
    Cambiar(c.cambio);
    zafEventManager->Clear();
    EXPECT_EQ(recalculados, (std::vector<std::string>{"P1", "P2", "P3"}));
    ReabrirBase();
    EXPECT_DOUBLE_EQ(Guardado("U1", c.indice), c.u1);
    EXPECT_DOUBLE_EQ(Guardado("U2", c.indice), c.u2);
  }
}

TEST_F(PrecioActualTest, ThePresentColumnDoesNothingAndWithoutAWorkOnlyTheUnitsAreRepriced) {
  Cambiar([](Banco& b) { b.AsignarPrecioActual(1); });
  EXPECT_DOUBLE_EQ(Guardado("U2", 0), 0.0);
  Cambiar([](Banco& b) { b.AsignarPrecioActual(3); });
  EXPECT_TRUE(recalculados.empty());
  ReabrirBase();
  EXPECT_DOUBLE_EQ(Guardado("U1", 2), 6.0);
  EXPECT_DOUBLE_EQ(Guardado("U2", 2), 36.0);
}

}  // namespace

namespace {

// E prices 10, 20, 30; A = 1 x E in its first process and 2 x E in its second; P = 1 x A; G = 1 x P.
// The units are made users first, as a file lists them (their processes come in that order), and
// priced in column 1, process 1. A work's budget holds an item of 2 G.
class CadenaTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    Retenido<UnidadDeObra> g(NuevaUnidad("G"));
    Retenido<UnidadDeObra> p(NuevaUnidad("P"));
    Retenido<UnidadDeObra> a(NuevaUnidad("A"));
    e_ = Retenido<Elemento>(NuevoElemento("E"));
    for (double precio : {10.0, 20.0, 30.0}) e_->AnadirPrecio(Precio(Dinero(precio, 2)));
    ASSERT_EQ(e_->Store(0), 0);
    for (int k = 0; k < 2; ++k) {
      Retenido<Proceso> pa(Alternativa(*a, k));
      Retenido<Consumo>(AnadirLinea(*pa, e_.get(), 1.0 + k));
      Retenido<Proceso> pp(Alternativa(*p, k));
      Retenido<Consumo>(AnadirLinea(*pp, a.get(), 1.0));
      Retenido<Proceso> pg(Alternativa(*g, k));
      Retenido<Consumo>(AnadirLinea(*pg, p.get(), 1.0));
    }
    for (UnidadDeObra* u : {a.get(), p.get(), g.get()}) {
      Dinero precio;
      u->ObtenerPrecio(precio, 1);
      ASSERT_DOUBLE_EQ(precio.Valor(), 10.0);
    }
    Retenido<Obra> obra(new Obra());
    ASSERT_EQ(obra->Assign(base_), 0);
    Retenido<Presupuesto> presupuesto(new Presupuesto());
    presupuesto->PonerCodigo("PRES");
    ASSERT_EQ(presupuesto->Assign(base_), 0);
    ASSERT_EQ(presupuesto->Store(0), 0);
    Retenido<PartidaPrecio> partida(new PartidaPrecio(presupuesto.get()));
    ASSERT_EQ(partida->Assign(base_), 0);
    partida->PonerUnidad(g.get());
    partida->PonerCantidad1(2.0);
    presupuesto->AnadirPartida(partida.get());
    ASSERT_EQ(presupuesto->Store(0), 0);
    obra->AnadirSubpresupuesto(presupuesto.get());
    ASSERT_EQ(obra->Store(0), 0);
  }
  void TearDown() override {
    e_.Soltar();
    ConceptosTest::TearDown();
  }
  template <class Cambio>
  void Cambiar(Cambio cambio) {
    Retenido<Banco> banco(ObtenerBanco(base_));
    cambio(*banco);
    ASSERT_EQ(banco->Store(0), 0);
  }
  // Each process's recalculation mark, in extent order.
  std::vector<bool> Marcas() {
    std::vector<bool> marcas;
    ProcesoAllSet procesos(base_);
    for (int k = 0; k < procesos.GetNum(); ++k) {
      Retenido<Proceso> proceso;
      EXPECT_GE(procesos.Get(proceso.Recibir(), k), 0);
      marcas.push_back(proceso->Marcado());
    }
    return marcas;
  }
  double ImportePresupuesto() {
    PresupuestoAllSet presupuestos(base_);
    Retenido<Presupuesto> presupuesto;
    EXPECT_GE(presupuestos.Get(presupuesto.Recibir(), 0), 0);
    return presupuesto->Importe().Valor();
  }
  Retenido<Elemento> e_;
};

TEST_F(CadenaTest, UnitsMadeBeforeTheirComponentsTakeThePriceOfTheNewColumnOrProcess) {
  struct Caso {
    const char* caso;
    void (*cambio)(Banco&);
    int indice;  // of the stored entry read
  };
  const Caso casos[] = {
      {"column 2", [](Banco& b) { b.AsignarPrecioActual(2); }, 1},
      {"process 2", [](Banco& b) { b.AsignarProcesoActual(2); }, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Cambiar([](Banco& b) {
      b.AsignarPrecioActual(1);
      b.AsignarProcesoActual(1);
    });
    Cambiar(c.cambio);
    ReabrirBase();
    for (const char* codigo : {"A", "P", "G"}) {
      SCOPED_TRACE(codigo);
      Retenido<UnidadDeObra> u(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo));
      EXPECT_DOUBLE_EQ(u->PrecioGuardado(c.indice).Importe().Valor(), 20.0);
      EXPECT_DOUBLE_EQ(u->PrecioActualGuardado().Valor(), 20.0);
      EXPECT_DOUBLE_EQ(u->ObtenerPrecio().Valor(), 20.0);
    }
    EXPECT_DOUBLE_EQ(ImportePresupuesto(), 40.0);
  }
}

// A column the element lacks fails the change as a whole: nothing of it stays, in memory or
// stored, and the error names the element and the column. A column or process out of range
// changes nothing either.
TEST_F(CadenaTest, AChangeThatFailsOrIsOutOfRangeLeavesTheBankAsItWas) {
  Retenido<Elemento> corto(NuevoElemento("CORTO"));
  corto->AnadirPrecio(Precio(Dinero(5.0, 2)));
  ASSERT_EQ(corto->Store(0), 0);
  {
    Retenido<UnidadDeObra> u(NuevaUnidad("U"));
    Retenido<Proceso> p(Alternativa(*u));
    Retenido<Consumo>(AnadirLinea(*p, corto.get(), 1.0));
    Dinero precio;
    u->ObtenerPrecio(precio, 1);
  }
  const std::vector<bool> marcas = Marcas();
  ASSERT_EQ(std::count(marcas.begin(), marcas.end(), true), 4);  // the second processes
  struct Caso {
    const char* caso;
    void (*cambio)(Banco&);
    int codigo;
    const char* texto;
  };
  const Caso casos[] = {
      {"element without column 2", [](Banco& b) { b.AsignarPrecioActual(2); }, kErrorElementoSinPrecio,
       "Un elemento no tiene precio en la columna 2: CORTO"},
      {"column 4", [](Banco& b) { b.AsignarPrecioActual(4); }, kErrorValorFueraDeRango,
       "La columna de precio debe ser 1, 2 o 3: 4"},
      {"column 0", [](Banco& b) { b.AsignarPrecioActual(0); }, kErrorValorFueraDeRango,
       "La columna de precio debe ser 1, 2 o 3: 0"},
      {"process 0", [](Banco& b) { b.AsignarProcesoActual(0); }, kErrorValorFueraDeRango,
       "El n\xFAmero de proceso debe ser 1 o mayor: 0"},  // "número"
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Retenido<Banco> banco(ObtenerBanco(base_));
    try {
      c.cambio(*banco);
      ADD_FAILURE() << "no error";
    } catch (const error_datos& error) {
      EXPECT_EQ(error.ObtenerCodigo(), c.codigo);
      EXPECT_EQ(std::string(error.what()), c.texto);
    }
    EXPECT_EQ(ObtenerPrecioActual(base_), 1);
    EXPECT_EQ(ObtenerProcesoActual(base_), 1);
    EXPECT_EQ(Marcas(), marcas);
    banco.Soltar();
    ReabrirBase();
    EXPECT_EQ(ObtenerPrecioActual(base_), 1);
    EXPECT_EQ(Marcas(), marcas);
    Retenido<UnidadDeObra> g(Buscar<UnidadDeObra, IteradorUnidadDeObra>("G"));
    EXPECT_DOUBLE_EQ(g->PrecioGuardado(1).Importe().Valor(), 0.0);
  }
}

}  // namespace
