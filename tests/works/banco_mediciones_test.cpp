// The bank-wide passes over measurements and items: a formula replacement recomputes the line,
// the measurement, the item and its chapter; comments are replaced; the item passes recompute
// quantities and reset factors. Checked after reopening.
#include <gtest/gtest.h>

#include "bank/acceso_banco.h"
#include "persistence/retenido.h"
#include "tests/works/capitulo_importes_prueba.h"
#include "works/linea_formula.h"

namespace {

class BancoMedicionesTest : public CapituloImportesPrueba {
 protected:
  // Chapter C with item I of a unit priced 10.00, measured by M: a formula line "2*4" commented
  // "nota-1" and a plain line of 1 commented "otra-2".
  void SetUp() override {
    CapituloImportesPrueba::SetUp();
    BaseBanco("mediciones", 2);
    CapituloPresupuesto* c = Capitulo("C");
    PartidaPrecio* p = Item(c, Unidad("U", 10.0, 0.0), 0.0, "I");
    Medicion* m = NuevaMedicion(1, "M");
    m->PonerPartida(p);
    p->AnadirMedicion(m);
    auto* formula = NuevaLinea<LineaFormula>(m, {});
    formula->PonerFormula("2*4");
    formula->PonerComentario("nota-1");
    LineaMedicion* otra = NuevaLinea(m, {1});
    otra->PonerComentario("otra-2");
    ASSERT_EQ(otra->Store(0), 0);
    ASSERT_EQ(formula->Store(0), 0);
    ASSERT_EQ(m->Store(0), 0);
    ASSERT_EQ(p->Store(0), 0);
    Reabrir_();
  }
  template <class Operacion>
  void EnElBanco(Operacion operacion) {
    Retenido<Banco> banco(ObtenerBanco(base_));
    operacion(*banco);
    Reabrir_();
  }
};

TEST_F(BancoMedicionesTest, AFormulaReplacementRecomputesLineMeasurementItemAndChapter) {
  EnElBanco([](Banco& b) { b.ReemplazarEnFormulas("2*", "3*"); });
  Medicion* m = Retener(Buscar<Medicion>(base_, "M"));
  EXPECT_DOUBLE_EQ(m->Total(), 13.0);
  PartidaPrecio* p = PartidaGuardada("I");
  EXPECT_DOUBLE_EQ(p->Cantidad1(), 13.0);
  EXPECT_DOUBLE_EQ(p->ImporteGuardado1(), 130.0);
  EXPECT_DOUBLE_EQ(CapituloGuardado("C")->Importe1Guardado().Valor(), 130.0);
}

TEST_F(BancoMedicionesTest, CommentsAreReplacedInEveryLine) {
  EnElBanco([](Banco& b) { b.ReemplazarEnComentarios("-", "+"); });
  Medicion* m = Retener(Buscar<Medicion>(base_, "M"));
  std::vector<std::string> comentarios;
  for (int i = 0; i < m->Lineas().GetNum(); ++i) {
    LineaMedicion* l = nullptr;
    ASSERT_GE(m->Lineas().Get(l, i), 0);
    comentarios.push_back(l->Comentario().Narrow());
    l->Forget();
  }
  EXPECT_EQ(comentarios, (std::vector<std::string>{"nota+1", "otra+2"}));
}

TEST_F(BancoMedicionesTest, ItemPassesRecomputeMeasuredQuantitiesAndResetFactors) {
  {
    PartidaPrecio* p = PartidaGuardada("I");
    p->PonerFactor(2.5);
    p->PonerCantidad1(0.0);
    ASSERT_EQ(p->Store(0), 0);
  }
  EnElBanco([](Banco& b) {
    b.RecalcularCantidadesPartidas();
    b.FactoresPartidasAUno();
  });
  PartidaPrecio* p = PartidaGuardada("I");
  EXPECT_DOUBLE_EQ(p->Cantidad1(), 9.0);
  EXPECT_DOUBLE_EQ(p->FactorGuardado(), 1.0);
}

}  // namespace
