// The percentage item of a whole chapter: a leaf chapter's last item, or a new item gathering the
// sub-chapters' answers ("%SPA" when their codes differ), and the base a chapter gives it.
#include "tests/works/porcentajes_prueba.h"

namespace {

class CapituloPorcentajeTest : public PorcentajesTest {
 protected:
  void SetUp() override {
    PorcentajesTest::SetUp();
    BaseMoneda("capitulos", kMonedaEuro);
    gg_ = NuevoPorcentaje("%GG", 10);
    ci_ = NuevoPorcentaje("%CI", 5);
    NuevoPorcentaje("%SPA", 0);
  }
  // A sub-chapter of `padre` (both stored) holding a priced item of the amount and a percentage
  // item on the percentage.
  CapituloPresupuesto* Sub(CapituloPresupuesto* padre, const char* codigo, double importe, Porcentaje* p) {
    CapituloPresupuesto* c = Capitulo(codigo);
    padre->AnadirSubcapitulo(c);
    EXPECT_EQ(c->Store(0), 0);
    EXPECT_EQ(padre->Store(0), 0);
    Precio(c, std::string("U") + codigo, importe);
    EnPorcentaje(c, p);
    return c;
  }
  Porcentaje* gg_ = nullptr;
  Porcentaje* ci_ = nullptr;
};

TEST_F(CapituloPorcentajeTest, ALeafChapterAnswersItsLastItemOnlyWhenItIsAPercentageItem) {
  CapituloPresupuesto* vacio = Capitulo("V");
  EXPECT_EQ(vacio->PorcentajeDelCapitulo(), nullptr);

  CapituloPresupuesto* hoja = Capitulo("H");
  Precio(hoja, "A", 100.0);
  PartidaPorcentaje* ultima = EnPorcentaje(hoja, gg_);
  PartidaPorcentaje* respuesta = Retener(hoja->PorcentajeDelCapitulo());
  EXPECT_EQ(respuesta, ultima);
  // Without sub-chapters the base is the item's amount on its kept base.
  ultima->CalcularBase();
  EXPECT_EQ(hoja->BaseDePorcentaje(ultima), Dinero(10.0, 2));

  CapituloPresupuesto* otra = Capitulo("O");
  EnPorcentaje(otra, gg_);
  Precio(otra, "B", 50.0);
  EXPECT_EQ(otra->PorcentajeDelCapitulo(), nullptr);
}

TEST_F(CapituloPorcentajeTest, SubChaptersAnswerANewItemOnTheirPercentageOrOnSpaWhenTheyDiffer) {
  struct Caso {
    const char* padre;
    Porcentaje* segundo;
    const char* codigo;
  };
  const Caso casos[] = {{"IGUAL", gg_, "%GG"}, {"DISTINTO", ci_, "%SPA"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.padre);
    CapituloPresupuesto* padre = Capitulo(c.padre);
    Sub(padre, (std::string(c.padre) + "1").c_str(), 100.0, gg_);
    Sub(padre, (std::string(c.padre) + "2").c_str(), 200.0, c.segundo);
    // A sub-chapter whose last item is priced adds nothing.
    CapituloPresupuesto* sinPorcentaje = Capitulo((std::string(c.padre) + "3").c_str());
    padre->AnadirSubcapitulo(sinPorcentaje);
    Precio(sinPorcentaje, std::string("U") + c.padre, 1000.0);
    ASSERT_EQ(padre->Store(0), 0);

    PartidaPorcentaje* agregada = Retener(padre->PorcentajeDelCapitulo());
    ASSERT_NE(agregada, nullptr);
    EXPECT_FALSE(agregada->IsStored());
    EXPECT_EQ(agregada->ObtenerCodigo(), c.codigo);
    // 10 % of 100, and 10 % (or 5 %) of 200.
    const double suma = 10.0 + (c.segundo == gg_ ? 20.0 : 10.0);
    EXPECT_EQ(agregada->ImporteBase(), Dinero(suma, 2));
    EXPECT_EQ(padre->BaseDePorcentaje(agregada), Dinero(suma, 2));
    // A new item answers its base as its amount.
    EXPECT_EQ(agregada->ImportePropioActual(), Dinero(suma, 2));
  }
}

}  // namespace
