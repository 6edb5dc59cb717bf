// Restructuring of a unit's alternatives, the lines of its users pointed elsewhere, its conversion
// into an element, and the flattening of decompositions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

class ReestructuracionTest : public ConceptosTest {
 protected:
  // Builds, prices and stores an element. A failed store only records a non-fatal failure and the
  // element is still returned. The caller holds it and must Forget it.
  Elemento* ElementoConPrecio(const std::string& codigo, double precio) {
    Elemento* e = NuevoElemento(codigo);
    e->AnadirPrecio(Precio(Dinero(precio, 2)));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  // Codes of the components of the alternative's lines with their yields.
  static std::vector<std::string> Lineas(Proceso& p) {
    // Each entry is the component code, "x", then std::to_string of the yield, which prints six
    // decimals: a yield of 3 gives "E1x3.000000". Each Get is paired with an Unget.
    std::vector<std::string> lineas;
    for (int k = 0; k < p.Consumos().GetNum(); ++k) {
      Consumo* c = nullptr;
      EXPECT_GE(p.Consumos().Get(c, k), 0);
      lineas.push_back(c->ObtenerCodigo().Narrow() + "x" + std::to_string(c->Rendimiento()));
      p.Consumos().Unget(c);
    }
    return lineas;
  }
  static std::vector<std::string> CodigosProcesos(UnidadDeObra& u) {
    std::vector<std::string> codigos;
    // Alternatives are fetched by index and each one is Forgotten as soon as its code is read.
    for (int k = 0; k < u.Procesos().GetNum(); ++k) {
      Proceso* p = Alternativa(u, k);
      codigos.push_back(p->ObtenerCodigo().Narrow());
      p->Forget();
    }
    return codigos;
  }
  // A line on the component with the yield and the second yield, stored.
  void LineaConCoeficiente(Proceso& p, Turno* componente, double rendimiento, double coeficiente) {
    // The second yield is assigned after AnadirLinea, so the line is stored again. The Retenido
    // releases it at the end of the helper.
    const Retenido<Consumo> linea(AnadirLinea(p, componente, rendimiento));
    linea->AsignarCoeficiente(coeficiente);
    EXPECT_EQ(linea->Store(0), 0);
  }
  // A unit with `n` alternatives coded "P0".."Pn-1", each with a line on the element.
  UnidadDeObra* UnidadConAlternativas(const std::string& codigo, int n, Elemento* e) {
    // The unit is stored before its alternatives are fetched. Alternative Pk gets a line of yield
    // k + 1, so the yields tell the alternatives apart.
    auto* u = new UnidadDeObra(0, n, base_);
    u->AsignarCodigo(codigo.c_str());
    EXPECT_EQ(u->Store(0), 0);
    for (int k = 0; k < n; ++k) {
      Proceso* p = Alternativa(*u, k);
      p->AsignarCodigo(("P" + std::to_string(k)).c_str());
      AnadirLinea(*p, e, k + 1.0)->Forget();
      p->Forget();
    }
    return u;
  }
};

TEST_F(ReestructuracionTest, AlternativesAreCutEmptiedAndDuplicated) {
  Elemento* e = ElementoConPrecio("E1", 10.0);
  UnidadDeObra* dos = UnidadConAlternativas("U2", 2, e);
  UnidadDeObra* cuatro = UnidadConAlternativas("U4", 4, e);
  // With four alternatives only the first two, P0 and P1, survive. With two, both are kept as they
  // were.
  dos->ReducirProcesosADos();
  cuatro->ReducirProcesosADos();
  EXPECT_EQ(CodigosProcesos(*dos), (std::vector<std::string>{"P0", "P1"}));
  EXPECT_EQ(CodigosProcesos(*cuatro), (std::vector<std::string>{"P0", "P1"}));

  UnidadDeObra* tres = UnidadConAlternativas("U3", 3, e);
  tres->VaciarProcesos(1);
  std::vector<size_t> cuentas;
  for (int k = 0; k < 3; ++k) {
    Proceso* p = Alternativa(*tres, k);
    cuentas.push_back(Lineas(*p).size());
    p->Forget();
  }
  EXPECT_EQ(cuentas, (std::vector<size_t>{1, 0, 1}));
  tres->VaciarProcesos(-1);
  for (int k = 0; k < 3; ++k) {
    Proceso* p = Alternativa(*tres, k);
    EXPECT_TRUE(Lineas(*p).empty());
    p->Forget();
  }

  // The copy becomes a third alternative with the same lines as the first. The element then lists
  // it among its users.
  Proceso* copia = dos->DuplicarProcesoActual();
  Proceso* primero = Alternativa(*dos, 0);
  EXPECT_EQ(primero->ObtenerCodigo().Narrow(), "P0");  // its code given back
  EXPECT_EQ(Lineas(*copia), Lineas(*primero));
  EXPECT_EQ(dos->Procesos().GetNum(), 3);
  // The element's users: the copy is one of them.
  EXPECT_EQ(e->ListaProcesos().Find(copia), 0);
  primero->Forget();
  copia->Forget();
  for (Turno* t : std::initializer_list<Turno*>{dos, tres, cuatro, e}) t->Forget();
}

// The first alternative mixes an element line, a line on an auxiliary unit and a percentage line.
// Copying it into the second must keep all three kinds.
TEST_F(ReestructuracionTest, TheSecondAlternativeCopiedFromTheFirstPricesLikeIt) {
  Elemento* e = ElementoConPrecio("E1", 10.0);
  Elemento* f = ElementoConPrecio("E2", 4.0);
  UnidadDeObra* auxiliar = NuevaUnidad("AUX");
  Proceso* pa = Alternativa(*auxiliar);
  AnadirLinea(*pa, f, 2.0)->Forget();
  pa->Forget();
  Porcentaje* ci = NuevoPorcentaje("%CI");
  for (double v : {5.0, 5.0, 5.0}) ci->AnadirValor(v);
  ASSERT_EQ(ci->Store(0), 0);

  UnidadDeObra* u = NuevaUnidad("U1");
  Proceso* p1 = Alternativa(*u, 0);
  AnadirLinea(*p1, e, 3.0)->Forget();
  AnadirLinea(*p1, auxiliar, 1.5)->Forget();
  AnadirLinea(*p1, ci, 0.0)->Forget();
  p1->Forget();
  u->CopiarProcesoUnoEnDos();
  u->Forget();
  // Reopening makes the second alternative's lines come from storage rather than from the objects
  // still in memory.
  ReabrirBase();
  u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U1");
  Proceso* p2 = Alternativa(*u, 1);
  EXPECT_EQ(Lineas(*p2), (std::vector<std::string>{"E1x3.000000", "AUXx1.500000", "%CIx0.000000"}));
  p2->Forget();
  Dinero uno;
  Dinero dos;
  // The two calls differ only in their third argument, 0 and then 1.
  u->CalcularPrecio(uno, 0, 0, 2);
  u->CalcularPrecio(dos, 0, 1, 2);
  // The element line alone is 3 x 10 = 30, so a larger total shows that the auxiliary unit and the
  // percentage were counted.
  EXPECT_GT(uno.Valor(), 30.0);
  EXPECT_EQ(dos.Valor(), uno.Valor());
  u->Forget();
  for (Turno* t : std::initializer_list<Turno*>{e, f, auxiliar, ci}) t->Forget();
}

class ConversionUnidadTest : public ReestructuracionTest {
 protected:
  // Unit "A" with prices 7 and 9, used twice by X's first alternative and once by Y's.
  void Preparar() {
    // The prices are stored at indices 0 and 1. After conversion they must reappear at the same
    // indices of the element.
    UnidadDeObra* a = NuevaUnidad("A");
    a->AsignarPrecioGuardado(0, Precio(Dinero(7.0, 2)));
    a->AsignarPrecioGuardado(1, Precio(Dinero(9.0, 2)));
    ASSERT_EQ(a->Store(0), 0);
    // X uses A twice (yields 1 and 2) and Y once. That makes three lines in two alternatives,
    // which is why the element later lists 2 users.
    for (const auto& [codigo, veces] : {std::pair{"X", 2}, {"Y", 1}}) {
      UnidadDeObra* u = NuevaUnidad(codigo);
      Proceso* p = Alternativa(*u);
      for (int k = 0; k < veces; ++k) AnadirLinea(*p, a, 1.0 + k)->Forget();
      p->Forget();
      u->Forget();
    }
    a->Forget();
  }
  // The codes of the components of the lines of X and Y, with "U:" or "E:" for units or elements.
  std::vector<std::string> Componentes() {
    std::vector<std::string> r;
    for (const char* codigo : {"X", "Y"}) {
      UnidadDeObra* u = Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo);
      Proceso* p = Alternativa(*u);
      for (int k = 0; k < p->Consumos().GetNum(); ++k) {
        Consumo* c = nullptr;
        EXPECT_GE(p->Consumos().Get(c, k), 0);
        // A line that holds neither an element nor a unit shows as "?:".
        r.push_back(std::string(c->TieneElemento()       ? "E:"
                                : c->TieneUnidadDeObra() ? "U:"
                                                         : "?:") +
                    c->ObtenerCodigo().Narrow());
        p->Consumos().Unget(c);
      }
      p->Forget();
      u->Forget();
    }
    return r;
  }
};

TEST_F(ConversionUnidadTest, EveryLineOnTheUnitPointsAtTheNewElement) {
  Preparar();
  UnidadDeObra* a = Buscar<UnidadDeObra, IteradorUnidadDeObra>("A");
  // The first argument becomes the element's type (3). The database is then reopened so every
  // check reads what was stored.
  a->ConvertirEnElemento(3, false);
  a->Forget();
  ReabrirBase();
  EXPECT_EQ((Buscar<UnidadDeObra, IteradorUnidadDeObra>("A")), nullptr);
  EXPECT_EQ(Componentes(), (std::vector<std::string>{"E:A", "E:A", "E:A"}));
  Elemento* e = Buscar<Elemento, IteradorElemento>("A");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Tipo(), 3);
  EXPECT_EQ(e->ObtenerPrecio(0).Importe().Valor(), 7.0);
  EXPECT_EQ(e->ObtenerPrecio(1).Importe().Valor(), 9.0);
  EXPECT_EQ(e->ListaProcesos().GetNum(), 2);
  e->Forget();
}

TEST_F(ConversionUnidadTest, AFailedWriteLeavesTheDatabaseAsItWas) {
  Preparar();
  UnidadDeObra* a = Buscar<UnidadDeObra, IteradorUnidadDeObra>("A");
  // One write is made to fail during the conversion. Injection is turned off again before Forget
  // and the reopening, so those writes go through normally.
  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(a->ConvertirEnElemento(3, false), error_poet);
  pt::testing::InjectWriteFailures(0);
  a->Forget();
  ReabrirBase();
  a = Buscar<UnidadDeObra, IteradorUnidadDeObra>("A");
  ASSERT_NE(a, nullptr);
  a->Forget();
  EXPECT_EQ((Buscar<Elemento, IteradorElemento>("A")), nullptr);
  // The lines of X and Y still point at unit A, and no element A exists. The conversion left
  // nothing half done.
  EXPECT_EQ(Componentes(), (std::vector<std::string>{"U:A", "U:A", "U:A"}));
}

TEST_F(ConversionUnidadTest, OnlyCompoundUnitsWhenAskedAndAVariantTakesTheCodeWithAnUnderscore) {
  UnidadDeObra* suelta = NuevaUnidad("S");
  // S has no lines. With the second argument true it is not converted, so no element S appears.
  suelta->ConvertirEnElemento(1, true);
  EXPECT_EQ((Buscar<Elemento, IteradorElemento>("S")), nullptr);
  // The variant starts with no base. CopiarComoVariante gives it the source's base as well as the
  // code with an underscore.
  auto* variante = new UnidadDeObra(0, 0, nullptr);
  suelta->CopiarComoVariante(*variante);
  EXPECT_EQ(variante->ObtenerCodigo().Narrow(), "S_");
  EXPECT_EQ(variante->GetBase(), base_);
  variante->Forget();
  suelta->Forget();
}

// Worked cases: the element line yield 4 is divided by quantity 2, giving 2. An auxiliary line of
// 3 over the auxiliary's element line of 0.5 adds 3 x 0.5 = 1.5 before dividing. Second yields
// follow the same path: 0.6 / 2 = 0.3, plus (3 / 2) x 0.2 = 0.3 from the auxiliary.
struct CasoAplanado {
  const char* nombre;
  double cantidad;             // of the unit's process
  double rendimiento;          // of the element line
  double coeficiente;          // its second yield
  double auxiliar;             // yield of a line on an auxiliary unit holding the element (0: none)
  double coeficienteAuxiliar;  // the second yield of the element line of the auxiliary unit
  double esperado;             // the flattened element line's yield
  double coeficienteEsperado;  // and its second yield
};

TEST_F(ReestructuracionTest, FlatteningScalesAndMergesLines) {
  const std::vector<CasoAplanado> casos = {
      {"quantity 2", 2.0, 4.0, 0.0, 0.0, 0.0, 2.0, 0.0},
      {"element also in an auxiliary unit", 1.0, 4.0, 0.0, 3.0, 0.0, 4.0 + 3.0 * 0.5, 0.0},
      {"quantity 0 keeps the undivided value", 0.0, 4.0, 0.0, 3.0, 0.0, 4.0 + 3.0 * 0.5, 0.0},
      {"second yields scaled", 2.0, 4.0, 0.6, 0.0, 0.0, 2.0, 0.3},
      {"second yields merged", 2.0, 4.0, 0.6, 3.0, 0.2, 2.0 + 1.5 * 0.5, 0.3 + 1.5 * 0.2},
      {"a second yield of the auxiliary unit only", 1.0, 4.0, 0.0, 3.0, 0.2, 4.0 + 3.0 * 0.5, 0.6},
  };
  int n = 0;
  for (const CasoAplanado& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The suffix keeps the codes of each case unique, since all cases share one base.
    const std::string sufijo = std::to_string(n++);
    Elemento* e = ElementoConPrecio("E" + sufijo, 10.0);
    UnidadDeObra* u = NuevaUnidad("U" + sufijo);
    Proceso* p = Alternativa(*u);
    LineaConCoeficiente(*p, e, c.rendimiento, c.coeficiente);
    if (c.auxiliar != 0.0) {
      UnidadDeObra* aux = NuevaUnidad("AUX" + sufijo);
      Proceso* pa = Alternativa(*aux);
      // The auxiliary unit's element line always has yield 0.5. Only its second yield changes from
      // case to case.
      LineaConCoeficiente(*pa, e, 0.5, c.coeficienteAuxiliar);
      pa->Forget();
      AnadirLinea(*p, aux, c.auxiliar)->Forget();
      aux->Forget();
    }
    p->AsignarCantidad(c.cantidad);
    ASSERT_EQ(p->Store(0), 0);
    ConsumoOnDemandLSet plano(base_);
    // The element reached directly and through the auxiliary unit must come out as a single merged
    // line, hence the count of 1.
    u->AnadirConsumoProceso(1, plano, 1.0, nullptr);
    ASSERT_EQ(plano.GetNum(), 1);
    Consumo* linea = nullptr;
    ASSERT_GE(plano.Get(linea, 0), 0);
    EXPECT_DOUBLE_EQ(linea->Rendimiento(), c.esperado);
    EXPECT_DOUBLE_EQ(linea->Coeficiente(), c.coeficienteEsperado);
    EXPECT_TRUE(linea->ReferenciaElemento().Refers(e));
    plano.Unget(linea);
    // LiberarConsumos empties the set, so the next case starts from an empty set.
    Proceso::LiberarConsumos(plano);
    EXPECT_EQ(plano.GetNum(), 0);
    p->Forget();
    u->Forget();
    e->Forget();
  }
}

// With the bank's unit yields and applied decimals, a flattened machinery line is priced on its
// second yield: price 10 on the share 1 - c, stored price 4 on the share c.
TEST_F(ReestructuracionTest, AFlattenedMachineryLineIsPricedOnItsSecondYield) {
  Ajustar([](Banco& b) { b.AsignarPrimeraMarca(true); }, [](DecimalesFiebdc& d) { d.PonerModificado(true); });
  const struct {
    const char* codigo;
    double coeficiente;
    double importe;
  } casos[] = {{"C0", 0.0, 10.0}, {"C25", 0.25, 10.0 * 0.75 + 4.0 * 0.25}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const std::string codigo = c.codigo;
    Retenido<Elemento> e(NuevoElemento("E" + codigo, 3));
    e->AnadirPrecio(Precio(Dinero(10.0, 2)));
    // The stored price 4 is kept apart from the price 10 added above. The second yield's share is
    // priced on it.
    e->AsignarPrecioGuardadoRecalculando(0, Precio(Dinero(4.0, 2)), false);
    ASSERT_EQ(e->Store(0), 0);
    Retenido<UnidadDeObra> u(NuevaUnidad("U" + codigo));
    Retenido<Proceso> p(Alternativa(*u));
    LineaConCoeficiente(*p, e.get(), 1.0, c.coeficiente);
    ConsumoOnDemandLSet plano(base_);
    u->AnadirConsumoProceso(1, plano, 1.0, nullptr);
    ASSERT_EQ(plano.GetNum(), 1);
    Retenido<Consumo> linea;
    // The Retenido takes the line through Recibir and is released with Soltar before the set is
    // freed.
    ASSERT_GE(plano.Get(linea.Recibir(), 0), 0);
    EXPECT_DOUBLE_EQ(linea->ImporteAcumulado().Valor(), c.importe);
    linea.Soltar();
    Proceso::LiberarConsumos(plano);
  }
}

TEST_F(ReestructuracionTest, FlatteningMergesPercentagesByAmountAndStopsAtACycle) {
  Elemento* e = ElementoConPrecio("E1", 100.0);
  Porcentaje* ci = NuevoPorcentaje("%CI");
  for (double v : {10.0, 10.0, 10.0}) ci->AnadirValor(v);
  ASSERT_EQ(ci->Store(0), 0);
  UnidadDeObra* u = NuevaUnidad("U1");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 1.0)->Forget();
  AnadirLinea(*p, ci, 0.0)->Forget();
  AnadirLinea(*p, ci, 0.0)->Forget();
  ConsumoOnDemandLSet plano(base_);
  u->AnadirConsumoProceso(1, plano, 1.0, nullptr);
  // The element line plus one percentage line: the two %CI lines are merged into a single line.
  ASSERT_EQ(plano.GetNum(), 2);
  Consumo* porcentaje = nullptr;
  ASSERT_GE(plano.Get(porcentaje, 1), 0);
  EXPECT_TRUE(porcentaje->TienePorcentaje());
  // Each percentage line is 10 % of what precedes it: 10 + 11.
  EXPECT_DOUBLE_EQ(porcentaje->ImporteAcumulado().Valor(), 21.0);
  plano.Unget(porcentaje);
  Proceso::LiberarConsumos(plano);

  // A decomposition stored with a cycle: U1 -> U2 -> U1.
  UnidadDeObra* u2 = NuevaUnidad("U2");
  Proceso* p2 = Alternativa(*u2);
  AnadirLinea(*p2, u, 1.0)->Forget();
  // U2 already uses U1, so adding U2 to U1's alternative closes the cycle that flattening must
  // detect.
  AnadirLinea(*p, u2, 1.0)->Forget();
  try {
    // Flattening must throw error_datos with the cycle code. Returning normally is reported as a
    // failure.
    u->AnadirConsumoProceso(1, plano, 1.0, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const error_datos& error) {
    EXPECT_EQ(error.ObtenerCodigo(), kErrorDescomposicionCiclica);
  }
  // The set is freed even after the throw, in case flattening added lines before it stopped.
  Proceso::LiberarConsumos(plano);
  for (Turno* t : std::initializer_list<Turno*>{p, p2, u, u2, ci, e}) t->Forget();
}

}  // namespace
