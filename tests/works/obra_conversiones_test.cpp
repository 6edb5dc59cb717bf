// The work's reshaping passes over a real store, checked after reopening: nested chapters turned
// into sub-budgets or units, chapter items sorted, measurement dimensions swapped and measurement
// references resolved into numbers.
#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "persistence/retenido.h"
#include "tests/works/capitulo_importes_prueba.h"
#include "works/obra.h"

namespace {

class ObraConversionesTest : public CapituloImportesPrueba {
 protected:
  // Chapter T holds the item i0 and the sub-chapters S (factor 2, yield 3, items p1 of U1 measured
  // 4 and p2 of U2 measured 5, sub-chapter S1 with q1 of U3 measured 7) and R; R's code is taken
  // by a budget and a unit already.
  Obra* Preparar(const std::string& nombre, bool modificados) {
    BaseBanco(nombre, 2, modificados);
    CapituloPresupuesto* t = Capitulo("T");
    Item(t, Unidad("U0", 1, 1), 1, "i0");
    CapituloPresupuesto* s = Sub(t, "S");
    s->AsignarTitulo("Titulo S");
    s->PonerFactor(2);
    s->PonerRendimiento(3);
    EXPECT_EQ(s->Store(0), 0);
    Item(s, Unidad("U1", 10, 10), 4, "p1");
    Item(s, Unidad("U2", 20, 20), 5, "p2");
    Item(Sub(s, "S1"), Unidad("U3", 1, 1), 7, "q1");
    CapituloPresupuesto* r = Sub(t, "R");
    Item(r, Unidad("R", 1, 1), 1, "r1");
    auto* yaPresupuesto = Retener(Guardar(base_, new Presupuesto()));
    yaPresupuesto->PonerCodigo("R");
    EXPECT_EQ(yaPresupuesto->Store(0), 0);
    return Retener(Guardar(base_, new Obra()));
  }
  template <class T>
  std::vector<std::string> Todos() {
    PtAllSetOf<T> extension(base_);
    return Nombres(extension);
  }
  // The item of T at the position, held by the test.
  Partida* DeT(int posicion) {
    Partida* partida = nullptr;
    EXPECT_EQ(CapituloGuardado("T")->Partidas().Get(partida, posicion), 0);
    return Retener(partida);
  }
};

TEST_F(ObraConversionesTest, ANestedChapterBecomesASubBudgetReferredToFromItsParent) {
  for (bool modificados : {false, true}) {
    SCOPED_TRACE(modificados);
    Preparar(modificados ? "subpresupuestos2" : "subpresupuestos1", modificados)
        ->ConvertirCapitulosEnSubpresupuestos();
    Reabrir_();
    // R's code is a budget's already: the chapter is only deleted.
    EXPECT_EQ(Todos<CapituloPresupuesto>(), std::vector<std::string>{"T"});
    ASSERT_EQ(CapituloGuardado("T")->Partidas().GetNum(), 2);
    EXPECT_EQ(Nombre(DeT(0)), "i0");
    auto* referida = dynamic_cast<PartidaPresupuesto*>(DeT(1));
    ASSERT_NE(referida, nullptr);
    EXPECT_EQ(referida->Cantidad1(), modificados ? 6.0 : 1.0);
    Retenido<Presupuesto> s(referida->PresupuestoReferido());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Codigo().Narrow(), "S");
    EXPECT_EQ(s->ObtenerTitulo().Narrow(), "Titulo S");
    EXPECT_EQ(s->ObtenerTexto().Narrow(), "Titulo S");
    // The budget keeps its unit apart from the empty generic one; the item answers it.
    EXPECT_EQ(s->Unidad().Narrow(), "ud");
    EXPECT_EQ(referida->ObtenerUnidad().Narrow(), "ud");
    // The items keep their order and now hang from the budget.
    ASSERT_EQ(s->Partidas().GetNum(), 3);
    EXPECT_EQ(Nombres(s->Partidas())[0], "p1");
    EXPECT_EQ(Nombres(s->Partidas())[1], "p2");
    // S1 was converted first, into a budget referred to from S's items.
    Partida* tercera = nullptr;
    ASSERT_EQ(s->Partidas().Get(tercera, 2), 0);
    Retener(tercera);
    auto* referidaS1 = dynamic_cast<PartidaPresupuesto*>(tercera);
    ASSERT_NE(referidaS1, nullptr);
    Retenido<Presupuesto> s1(referidaS1->PresupuestoReferido());
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->Codigo().Narrow(), "S1");
    EXPECT_EQ(Nombres(s1->Partidas()), std::vector<std::string>{"q1"});
    Partida* p1 = PartidaGuardada("p1");
    EXPECT_TRUE(p1->CapituloPadre().IsInvalid());
    Retenido<Presupuesto> padre;
    ASSERT_EQ(p1->PresupuestoPadre().Get(padre.Recibir()), 0);
    EXPECT_EQ(padre.get(), s.get());
    PtAllSetOf<Obra> obras(base_);
    Obra* obra = nullptr;
    ASSERT_EQ(obras.Get(obra, 0), 0);
    Retener(obra);
    EXPECT_EQ(Nombres(obra->Subpresupuestos()), (std::vector<std::string>{"S1", "S"}));
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(ObraConversionesTest, ANestedChapterBecomesAUnitPricedFromItsParent) {
  Preparar("unidades", true)->ConvertirCapitulosEnUnidades();
  Reabrir_();
  EXPECT_EQ(Todos<CapituloPresupuesto>(), std::vector<std::string>{"T"});
  ASSERT_EQ(CapituloGuardado("T")->Partidas().GetNum(), 2);
  auto* nueva = dynamic_cast<PartidaPrecio*>(DeT(1));
  ASSERT_NE(nueva, nullptr);
  EXPECT_EQ(nueva->Cantidad1(), 6.0);
  Retenido<UnidadDeObra> s;
  ASSERT_EQ(nueva->ReferenciaUnidad().Get(s.Recibir()), 0);
  EXPECT_EQ(s->ObtenerCodigo().Narrow(), "S");
  EXPECT_EQ(s->ObtenerResumen().Narrow(), "Titulo S");
  EXPECT_EQ(s->ObtenerUnidad().Narrow(), "ud");
  // One line per item priced by a unit, its quantity as yield.
  Retenido<Proceso> proceso(s->ProcesoActual());
  ASSERT_TRUE(proceso);
  std::vector<std::string> componentes;
  std::vector<double> rendimientos;
  for (int i = 0; i < proceso->Consumos().GetNum(); ++i) {
    Retenido<Consumo> linea;
    ASSERT_EQ(proceso->Consumos().Get(linea.Recibir(), i), 0);
    Retenido<Turno> componente(linea->Componente());
    componentes.push_back(componente ? componente->ObtenerCodigo().Narrow() : "?");
    rendimientos.push_back(linea->Rendimiento());
  }
  // S1 was converted first, into a unit priced from S's items.
  EXPECT_EQ(componentes, (std::vector<std::string>{"U1", "U2", "S1"}));
  EXPECT_EQ(rendimientos, (std::vector<double>{4, 5, 1}));
}

TEST_F(ObraConversionesTest, ChapterItemsAreSortedByCode) {
  BaseBanco("ordenar", 2);
  CapituloPresupuesto* t = Capitulo("T");
  Item(t, Unidad("B", 1, 1), 1, "x");
  Item(t, Unidad("C", 1, 1), 1, "y");
  Item(t, Unidad("A", 1, 1), 1, "z");
  Retener(Guardar(base_, new Obra()))->OrdenarPartidasCapitulos();
  Reabrir_();
  EXPECT_EQ(Nombres(CapituloGuardado("T")->Partidas()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ObraConversionesTest, DimensionsSwapInKindOneMeasurementsOnly) {
  BaseBanco("dimensiones", 2);
  NuevaLinea(NuevaMedicion(1, "M1"), {1, 2, 3, 4});
  NuevaLinea(NuevaMedicion(2, "M2"), {1, 2, 3, 4});
  Retener(Guardar(base_, new Obra()))->IntercambiarDimensionesMediciones();
  Reabrir_();
  struct Caso {
    const char* medicion;
    std::vector<double> valores;
  };
  for (const Caso& c : {Caso{"M1", {1, 2, 4, 3}}, Caso{"M2", {1, 2, 3, 4}}}) {
    SCOPED_TRACE(c.medicion);
    Medicion* m = Retener(Buscar<Medicion>(base_, c.medicion));
    Retenido<LineaMedicion> linea;
    ASSERT_EQ(m->Lineas().Get(linea.Recibir(), 0), 0);
    EXPECT_EQ((std::vector<double>{linea->Valor(0), linea->Valor(1), linea->Valor(2), linea->Valor(3)}),
              c.valores);
  }
}

TEST_F(ObraConversionesTest, MeasurementReferencesBecomeNumbers) {
  BaseBanco("referencias", 2);
  Medicion* origen = NuevaMedicion(1, "O");
  NuevaLinea(origen, {5});
  origen->CalcularTotal();
  ASSERT_EQ(origen->Store(0), 0);
  Medicion* m = NuevaMedicion(3, "M");
  auto* linea = NuevaLinea<LineaFormula>(m, {});
  linea->PonerFormula("MED*2");
  ASSERT_EQ(linea->Store(0), 0);
  m->PonerOrigen(origen);
  ASSERT_EQ(m->Store(0), 0);
  Retener(Guardar(base_, new Obra()))->ResolverReferenciasMediciones();
  Reabrir_();
  Medicion* resuelta = Retener(Buscar<Medicion>(base_, "M"));
  EXPECT_FALSE(resuelta->TieneOrigen());
  Retenido<LineaMedicion> l;
  ASSERT_EQ(resuelta->Lineas().Get(l.Recibir(), 0), 0);
  auto* formula = dynamic_cast<LineaFormula*>(l.get());
  ASSERT_NE(formula, nullptr);
  EXPECT_EQ(formula->Formula().Narrow(), "(5)*2");
}

// A conversion keeps the chapter's total: the percentage items of the converted chapter still
// apply to the items before them, in the budget or in the unit's decomposition.
TEST_F(ObraConversionesTest, AConversionKeepsTheAmountOfTheChaptersPercentageItems) {
  struct Caso {
    const char* nombre;
    void (*convertir)(Obra&);
  };
  const Caso casos[] = {
      {"sub-budgets", [](Obra& o) { o.ConvertirCapitulosEnSubpresupuestos(); }},
      {"units", [](Obra& o) { o.ConvertirCapitulosEnUnidades(); }},
  };
  int n = 0;
  for (const bool anidado : {false, true})
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      SCOPED_TRACE(anidado ? "S holding S2" : "S alone");
      // R holds X (50) and S: A 10 x 2, B 5 x 3 and 10 % of them: 50 + 20 + 15 + 3.50; nested, S
      // also holds S2: C 4 and 10 % of it, 4.40 more (converted first, S2's unit is then a line of
      // S's unit, read before anything priced it).
      BaseBanco("porcentaje" + std::to_string(n++), 2, false, kMonedaEuro);
      CapituloPresupuesto* r = Capitulo("R");
      Item(r, Unidad("X", 50, 50), 1, "x");
      CapituloPresupuesto* s = Sub(r, "S");
      Item(s, Unidad("A", 10, 10), 2, "a");
      Item(s, Unidad("B", 5, 5), 3, "b");
      auto* diez = Retener(Guardar(base_, new Porcentaje()));
      diez->AsignarCodigo("%10");
      diez->AnadirValor(10.0);
      EXPECT_EQ(diez->Store(0), 0);
      auto* porcentaje = Retener(new PartidaPorcentaje(s));
      porcentaje->PonerPorcentaje(diez);
      EXPECT_EQ(porcentaje->Store(0), 0);
      s->AnadirPartida(porcentaje);
      EXPECT_EQ(s->Store(0), 0);
      if (anidado) {
        CapituloPresupuesto* s2 = Sub(s, "S2");
        Item(s2, Unidad("C", 4, 4), 1, "c");
        auto* otro = Retener(new PartidaPorcentaje(s2));
        otro->PonerPorcentaje(diez);
        EXPECT_EQ(otro->Store(0), 0);
        s2->AnadirPartida(otro);
        EXPECT_EQ(s2->Store(0), 0);
      }
      const double total = anidado ? 92.90 : 88.50;
      EXPECT_EQ(r->Importe().Valor(), total);
      Obra* obra = Retener(Guardar(base_, new Obra()));
      c.convertir(*obra);
      Reabrir_();
      CapituloPresupuesto* convertido = CapituloGuardado("R");
      ASSERT_NE(convertido, nullptr);
      EXPECT_TRUE(Nombres(convertido->Subcapitulos()).empty());
      EXPECT_EQ(convertido->Importe().Valor(), total);
      Soltar();
      CerrarBase(base_);
    }
}

}  // namespace
