// What a chapter consumes and the adjustment of its prices, over a real store: the accumulation of
// its items per unit, the consumption lines of its units, the quantities of one element or unit,
// the breakdown of its amount, and the prices multiplied to reach a target.
#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "tests/works/capitulo_importes_prueba.h"
#include "works/acumulacion_partidas.h"

namespace {

using Marcas = CapituloPresupuesto::MarcasAjuste;

class CapituloRecursosTest : public CapituloImportesPrueba {
 protected:
  void SetUp() override { Banco_("recursos"); }
  // A bank whose prices, lines and amounts all keep 2 decimals (yields 4); its decimals marked
  // modified when asked (the chapter's factor then counts). A base open before is closed.
  void Banco_(const std::string& nombre, bool modificados = false) {
    if (base_) {
      Soltar();
      CerrarBase(base_);
    }
    base_ = CrearBase(nombre);
    const std::string k = RegistroK([&](DecimalesFiebdc& d) {
      for (auto poner : {&DecimalesFiebdc::PonerDecimalesDC, &DecimalesFiebdc::PonerDecimalesDUO,
                         &DecimalesFiebdc::PonerDecimalesDI, &DecimalesFiebdc::PonerDecimalesDES,
                         &DecimalesFiebdc::PonerDecimalesDEC, &DecimalesFiebdc::PonerDecimalesUltimo})
        (d.*poner)(2);
      d.PonerDecimalesDRS(4);
      d.PonerModificado(modificados);
    });
    GuardarBanco(base_, [&](Banco& b) { b.AsignarRegistroK(k); });
  }
  // An element of the kind with its price of the first column (2 decimals, dated).
  Elemento* ElementoDe(const char* codigo, int tipo, double precio) {
    auto* e = Retener(new Elemento());
    e->AsignarCodigo(codigo);
    e->AsignarTipo(tipo);
    EXPECT_EQ(e->Assign(base_), 0);
    e->AnadirPrecio(::Precio(Dinero(precio, 2), PtDate(15, 3, 2020)));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  // A unit whose first alternative has a line on each component with its yield.
  UnidadDeObra* Compuesta(const char* codigo, const std::vector<std::pair<Turno*, double>>& lineas) {
    auto* u = Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    u->AsignarCodigo(codigo);
    EXPECT_EQ(u->Store(0), 0);
    Proceso* p = nullptr;
    EXPECT_GE(u->Procesos().Get(p, 0), 0);
    for (const auto& [componente, rendimiento] : lineas) {
      Consumo* linea = nullptr;
      if (auto* e = dynamic_cast<Elemento*>(componente))
        linea = new Consumo(p, e);
      else
        linea = new Consumo(p, dynamic_cast<UnidadDeObra*>(componente));
      EXPECT_EQ(linea->Assign(base_), 0);
      p->AnadirConsumo(linea);
      linea->AsignarRendimiento(rendimiento);
      EXPECT_EQ(linea->Store(0), 0);
      linea->Forget();
    }
    EXPECT_EQ(p->Store(0), 0);
    p->Forget();
    return u;
  }
  int PartidasPrecioGuardadas() { return PartidaPrecioAllSet(base_).GetNum(); }
  double PrecioDe(const std::string& codigo) {
    return Retener(Buscar<Elemento>(base_, codigo))->ObtenerPrecio(0).Importe().Valor();
  }
};

// The accumulated quantities 1 by unit code.
std::vector<std::pair<std::string, double>> Acumuladas(AcumulacionPartidas& acumulacion) {
  std::vector<std::pair<std::string, double>> r;
  for (int i = 0; i < acumulacion.Numero(); ++i) {
    PartidaPrecio* p = acumulacion.Obtener(i);
    Turno* u = p->ConceptoPrecio();
    r.emplace_back(u->ObtenerCodigo().Narrow(), p->Cantidad1());
    u->Forget();
    p->Forget();
  }
  return r;
}

TEST_F(CapituloRecursosTest, AccumulatingReachesEverySubChapterAndMergesItemsOfOneUnit) {
  struct Caso {
    const char* caso;
    bool modificados;
    double k1, k2, k3;
    std::vector<std::pair<std::string, double>> esperadas;
  };
  // A (factor 2): U1 x 2, U2 x 3; A1 below it: U1 x 5, U3 x 1.
  const Caso casos[] = {
      {"weights 1", false, 1, 1, 1, {{"U1", 7}, {"U2", 3}, {"U3", 1}}},
      {"the factor counts with the decimals marked", true, 1, 1, 1, {{"U1", 14}, {"U2", 6}, {"U3", 2}}},
      {"only the third weight still reaches every item", false, 0, 0, 1, {{"U1", 0}, {"U2", 0}, {"U3", 0}}},
      {"no weight reaches nothing", false, 0, 0, 0, {}},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Banco_("acumular" + std::to_string(n++), c.modificados);
    UnidadDeObra* u1 = Unidad("U1", 1, 1);
    UnidadDeObra* u2 = Unidad("U2", 1, 1);
    UnidadDeObra* u3 = Unidad("U3", 1, 1);
    CapituloPresupuesto* a = Capitulo("A");
    a->PonerFactor(2.0);
    Item(a, u1, 2, "a1");
    Item(a, u2, 3, "a2");
    CapituloPresupuesto* a1 = Sub(a, "A1");
    Item(a1, u1, 5, "a3");
    Item(a1, u3, 1, "a4");
    PartidaPrecioOnDemandLSet lista(base_);
    AcumulacionPartidas acumulacion(base_, lista);
    a->AcumularPartidas(acumulacion, c.k1, c.k2, c.k3);
    EXPECT_EQ(Acumuladas(acumulacion), c.esperadas);
  }
}

TEST_F(CapituloRecursosTest, AChapterListedBelowItselfEndsTheResourceWalks) {
  UnidadDeObra* u = Unidad("U", 1, 1);
  CapituloPresupuesto* a = Capitulo("A");
  Item(a, u, 1, "a");
  CapituloPresupuesto* b = Sub(a, "B");
  b->Subcapitulos().Append(a);
  ASSERT_EQ(b->Store(0), 0);
  const int antes = PartidasPrecioGuardadas();
  EXPECT_THROW(a->CantidadDeUnidad(u, 1, 1, 1), error_datos);
  Dinero categorias[6];
  EXPECT_THROW(a->DesglosarImporte(categorias), error_datos);
  // What was made before the error is gone, and the path is empty again.
  EXPECT_EQ(PartidasPrecioGuardadas(), antes);
  EXPECT_DOUBLE_EQ(Capitulo("SANO")->CantidadDeUnidad(u, 1, 1, 1), 0.0);
}

TEST_F(CapituloRecursosTest, ConsumptionLinesHoldTheRunningTotalInAmountOrder) {
  // UA: E1 (10.00) and E2 (5.00) once each; UB: E3 (2.00). Items UA x 2 and UB x 1 give lines of
  // 20, 10 and 2, which end holding 20, 30 and 32.
  Elemento* e1 = ElementoDe("E1", 1, 10);
  Elemento* e2 = ElementoDe("E2", 2, 5);
  Elemento* e3 = ElementoDe("E3", 3, 2);
  UnidadDeObra* ub = Compuesta("UB", {{e3, 1.0}});
  UnidadDeObra* ua = Compuesta("UA", {{e2, 1.0}, {e1, 1.0}});
  CapituloPresupuesto* a = Capitulo("A");
  Item(a, ub, 1, "b");
  Item(Sub(a, "A1"), ua, 2, "a");
  const int antes = PartidasPrecioGuardadas();
  ConsumoOnDemandLSet consumos(base_);
  a->AcumularConsumosElementos(consumos, 3.0, true);
  std::vector<std::pair<std::string, double>> lineas;
  for (int k = 0; k < consumos.GetNum(); ++k) {
    Consumo* c = nullptr;
    ASSERT_GE(consumos.Get(c, k), 0);
    Elemento* e = c->Elemento();
    lineas.emplace_back(e->ObtenerCodigo().Narrow(), c->ImporteAcumulado().Valor());
    e->Forget();
    consumos.Unget(c);
  }
  EXPECT_EQ(lineas, (std::vector<std::pair<std::string, double>>{{"E1", 20}, {"E2", 30}, {"E3", 32}}));
  EXPECT_DOUBLE_EQ(Consumo::ImporteConsumoVacio().Valor(), 32.0);
  Proceso::LiberarConsumos(consumos);
  // The element quantities ignore the multiplier; quantity 2 of the items is 0.
  EXPECT_DOUBLE_EQ(a->CantidadDeElemento(e1, 3.0, true), 2.0);
  EXPECT_DOUBLE_EQ(a->CantidadDeElemento(e1, 3.0, false), 0.0);
  EXPECT_DOUBLE_EQ(a->CantidadDeUnidad(ua, 1, 1, 1), 2.0);
  EXPECT_EQ(PartidasPrecioGuardadas(), antes);
}

TEST_F(CapituloRecursosTest, AuxiliaryUnitsAreCountedWithTheMultiplier) {
  Elemento* e1 = ElementoDe("E1", 1, 10);
  UnidadDeObra* aux = Compuesta("AUX", {{e1, 1.0}});
  UnidadDeObra* uc = Compuesta("UC", {{aux, 0.5}, {e1, 1.0}});
  CapituloPresupuesto* a = Capitulo("A");
  Item(a, uc, 4, "c");
  const int antes = PartidasPrecioGuardadas();
  EXPECT_DOUBLE_EQ(a->CantidadDeUnidadAuxiliar(aux, 2.0, true), 4.0);
  EXPECT_DOUBLE_EQ(a->CantidadDeUnidadAuxiliar(uc, 2.0, true), 0.0);
  // Flattened, the auxiliary unit's element adds its share: 4 + 2.
  EXPECT_DOUBLE_EQ(a->CantidadDeElemento(e1, 2.0, true), 6.0);
  EXPECT_EQ(PartidasPrecioGuardadas(), antes);
}

TEST_F(CapituloRecursosTest, TheBreakdownGoesByCategoryAndUnitsWithoutDecompositionGoToTheLast) {
  Elemento* mo = ElementoDe("MO1", 1, 10);
  Elemento* mt = ElementoDe("MT1", 2, 5);
  UnidadDeObra* ua = Compuesta("UA", {{mo, 1.0}, {mt, 1.0}});
  UnidadDeObra* sin = Unidad("SIN", 7, 0);
  // A line on a unit without decomposition: its breakdown fails and adds nothing.
  UnidadDeObra* vacia = Compuesta("VACIA", {});
  vacia->AsignarPrecioGuardado(0, ::Precio(Dinero(4.0, 2)));
  ASSERT_EQ(vacia->Store(0), 0);
  UnidadDeObra* mala = Compuesta("MALA", {{mo, 1.0}, {vacia, 1.0}});
  CapituloPresupuesto* a = Capitulo("A");
  Item(a, ua, 2, "a");
  Item(a, sin, 3, "s");
  Item(Sub(a, "A1"), mala, 1, "m");
  const int antes = PartidasPrecioGuardadas();
  Dinero categorias[6] = {Dinero(1.0, 2), Dinero(0.0, 2), Dinero(0.0, 2),
                          Dinero(0.0, 2), Dinero(0.0, 2), Dinero(0.0, 2)};
  a->DesglosarImporte(categorias);
  std::vector<double> valores;
  for (const Dinero& d : categorias) valores.push_back(d.Valor());
  EXPECT_EQ(valores, (std::vector<double>{21, 10, 0, 0, 0, 21}));
  EXPECT_EQ(PartidasPrecioGuardadas(), antes);
}

TEST_F(CapituloRecursosTest, OnePassMultipliesTheSelectedPricesThatOnlyTheSubtreeUses) {
  // A: UA (labour L1 10.00 x 1) x 10 = 100.00, and UB using L2 (labour 1.00), which B uses too.
  Elemento* l1 = ElementoDe("L1", 1, 10);
  Elemento* l2 = ElementoDe("L2", 1, 1);
  UnidadDeObra* ua = Compuesta("UA", {{l1, 1.0}});
  UnidadDeObra* ub = Compuesta("UB", {{l2, 1.0}});
  CapituloPresupuesto* a = Capitulo("A");
  Item(Sub(a, "A1"), ua, 10, "a");
  Item(a, ub, 0, "b");
  Item(Capitulo("B"), ub, 1, "c");
  const int antes = PartidasPrecioGuardadas();
  Dinero resultado(0.0, 2);
  a->AjustarImporteUnaVez(resultado, Dinero(150.0, 2), Marcas{true, false, false, false, false, false});
  EXPECT_DOUBLE_EQ(resultado.Valor(), 150.0);
  EXPECT_EQ(PartidasPrecioGuardadas(), antes);
  Reabrir_();
  EXPECT_DOUBLE_EQ(PrecioDe("L1"), 15.0);
  EXPECT_EQ(Retener(Buscar<Elemento>(base_, "L1"))->ObtenerPrecio(0).Fecha(), PtDate(15, 3, 2020));
  EXPECT_DOUBLE_EQ(PrecioDe("L2"), 1.0);
  EXPECT_DOUBLE_EQ(CapituloGuardado("A")->ImporteAlmacenado().Valor(), 150.0);
}

TEST_F(CapituloRecursosTest, EachFlagSelectsItsElementKind) {
  struct Caso {
    const char* caso;
    Marcas marcas;
    std::vector<bool> cambian;  // kinds 1, 2, 3, 4, 15
  };
  const Caso casos[] = {
      {"labour", {true, false, false, false, false, false}, {true, false, false, false, false}},
      {"materials and machinery",
       {false, true, true, false, false, false},
       {false, true, true, false, false}},
      {"kinds 4 and 15", {false, false, false, true, true, false}, {false, false, false, true, true}},
  };
  const int tipos[] = {1, 2, 3, 4, 15};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Banco_("tipos" + std::to_string(n++));
    std::vector<std::pair<Turno*, double>> lineas;
    for (int t : tipos) lineas.emplace_back(ElementoDe(("E" + std::to_string(t)).c_str(), t, 10), 1.0);
    Item(Capitulo("A"), Compuesta("U", lineas), 1, "a");
    Dinero resultado(0.0, 2);
    CapituloGuardado("A")->AjustarImporteUnaVez(resultado, Dinero(100.0, 2), c.marcas);
    for (size_t k = 0; k < 5; ++k)
      EXPECT_EQ(PrecioDe("E" + std::to_string(tipos[k])) != 10.0, c.cambian[k]) << "kind " << tipos[k];
  }
}

TEST_F(CapituloRecursosTest, TheAdjustmentStopsByItsRules) {
  // UA: labour 10.00 and materials 10.00; only labour may change, so one pass falls short. A
  // chapter yield of 0.1 (which the breakdown does not see) makes every pass overshoot further.
  struct Caso {
    const char* caso;
    double rendimiento;
    double objetivo;
    bool unaVez;
    double manoDeObra;  // negative: only that the loop ended
  };
  const Caso casos[] = {
      {"one pass", 1.0, 30, true, 17.5},
      {"until within 1.00", 1.0, 30, false, 20.14},
      {"the target is the amount", 1.0, 20, false, 10},
      {"a difference that grows ends after the bound", 0.1, 4, false, -1},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Banco_("ajuste" + std::to_string(n++), c.rendimiento != 1.0);
    UnidadDeObra* ua = Compuesta("UA", {{ElementoDe("MO", 1, 10), 1.0}, {ElementoDe("MT", 2, 10), 1.0}});
    CapituloPresupuesto* a = Capitulo("A");
    a->PonerRendimiento(c.rendimiento);
    Item(a, ua, 1, "a");
    a->AjustarImporte(Dinero(c.objetivo, 2), Marcas{true, false, false, false, false, false}, c.unaVez);
    if (c.manoDeObra >= 0) {
      EXPECT_DOUBLE_EQ(PrecioDe("MO"), c.manoDeObra);
    }
    EXPECT_DOUBLE_EQ(PrecioDe("MT"), 10.0);
  }
}

TEST_F(CapituloRecursosTest, AChapterOfAmountZeroChangesNoPrice) {
  Elemento* l1 = ElementoDe("L1", 1, 10);
  UnidadDeObra* sin = Unidad("SIN", 5, 0);
  CapituloPresupuesto* a = Capitulo("A");
  Item(a, Compuesta("UA", {{l1, 1.0}}), 0, "a");
  Item(a, sin, 0, "s");
  a->AjustarImporte(Dinero(50.0, 2), Marcas{true, true, true, true, true, true}, false);
  Dinero resultado(0.0, 2);
  a->AjustarImporteUnaVez(resultado, Dinero(50.0, 2), Marcas{true, true, true, true, true, true});
  EXPECT_DOUBLE_EQ(resultado.Valor(), 0.0);
  Reabrir_();
  EXPECT_DOUBLE_EQ(PrecioDe("L1"), 10.0);
  EXPECT_DOUBLE_EQ(Retener(Buscar<UnidadDeObra>(base_, "SIN"))->PrecioGuardado(0).Importe().Valor(), 5.0);
}

TEST_F(CapituloRecursosTest, UnitsWithoutDecompositionTakeTheirStoredPriceUnderTheSixthFlag) {
  UnidadDeObra* sin = Unidad("SIN", 5, 0);
  CapituloPresupuesto* a = Capitulo("A");
  Item(a, sin, 4, "s");
  Dinero resultado(0.0, 2);
  a->AjustarImporteUnaVez(resultado, Dinero(30.0, 2), Marcas{false, false, false, false, false, true});
  EXPECT_DOUBLE_EQ(resultado.Valor(), 30.0);
  Reabrir_();
  EXPECT_DOUBLE_EQ(Retener(Buscar<UnidadDeObra>(base_, "SIN"))->PrecioGuardado(0).Importe().Valor(), 7.5);
}

}  // namespace
