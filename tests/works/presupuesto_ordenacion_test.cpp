// Budget services over a real store, checked after reopening it: sorting a set of budgets by a
// column (the price keys), the frozen quantities of the database's items, the indirect-costs
// percentage and the text case of a budget's texts.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "tests/works/mediciones_prueba.h"
#include "works/obra.h"

namespace {

// Budget services are checked against a real store that the tests reopen with Reabrir_, so each
// expectation reads what was stored rather than what is still in memory. The fixture's Nuevo gives
// every test a stored, held budget with a code, a title and an amount. Each test opens its own
// base with Base. The sorting test and the indirect-costs test give up their held objects with
// Soltar before CerrarBase, because they open another base afterwards.
class ServiciosPresupuestoTest : public MedicionesTest {
 protected:
  // Store failures are reported through EXPECT_EQ but do not stop the test, so the budget is
  // returned either way.
  Presupuesto* Nuevo(const char* codigo, const Dinero& importe, const char* titulo = "") {
    auto* p = Retener(Guardar(base_, new Presupuesto()));
    p->AsignarCodigo(codigo);
    p->AsignarTitulo(titulo);
    p->PonerImporte(importe);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }
};

TEST_F(ServiciosPresupuestoTest, PriceKeysRoundAndHoldAndTheSetIsSortedOnThem) {
  struct Caso {
    const char* columna;
    int direccion;
    std::vector<std::string> orden;
  };
  // A 12.345 (3 decimals), B 1.5, C 30 000 000.00 (beyond a 32-bit key), D -30 000 000.00.
  const Caso casos[] = {
      {"PRECIO", 0, {"D", "B", "A", "C"}},  {"PRECIO", 2, {"C", "A", "B", "D"}},
      {"RESUMEN", 2, {"B", "D", "C", "A"}}, {"CODIGO", 1, {"A", "B", "C", "D"}},
      {"IMPORTE", 2, {"C", "A", "D", "B"}},  // unknown column: as it was
  };
  // Each case gets a base of its own ("orden0", "orden1", ...), so no case sees the budgets of an
  // earlier one.
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.columna);
    Base("orden" + std::to_string(n++), false);
    PresupuestoOnDemandLSet conjunto(base_);
    // The budgets are appended in the order C, A, D, B, which is none of the expected orders, so a
    // passing case shows the sort and not the insertion order.
    for (Presupuesto* p : {Nuevo("C", Dinero(30000000.0, 2), "t3"), Nuevo("A", Dinero(12.345, 3), "t1"),
                           Nuevo("D", Dinero(-30000000.0, 2), "t4"), Nuevo("B", Dinero(1.5, 2), "t5")})
      ASSERT_EQ(conjunto.Append(p), 0);
    Presupuesto::OrdenarPresupuestos(conjunto, c.columna, c.direccion);
    EXPECT_EQ(Nombres(conjunto), c.orden);
    // Sort keys are checked only for the price column, after reopening. A 12.345 with 3 decimals
    // gives 12345 and B 1.5 with 2 decimals gives 150. C and D, at 3,000,000,000 cents, fall
    // outside int32_t and are expected at its limits.
    if (std::string(c.columna) == "PRECIO") {
      Reabrir_();
      const std::pair<const char*, int32_t> claves[] = {{"A", 12345},
                                                        {"B", 150},
                                                        {"C", std::numeric_limits<int32_t>::max()},
                                                        {"D", std::numeric_limits<int32_t>::min()}};
      for (const auto& [codigo, clave] : claves) {
        Presupuesto* p = Retener(Buscar<Presupuesto>(base_, codigo));
        EXPECT_EQ(p->ClaveOrden(), clave) << codigo;
      }
    }
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(ServiciosPresupuestoTest, FrozenQuantitiesStopAt127AndTheDifferenceFollowsTheCounter) {
  Base("congeladas", true);
  auto* obra = Retener(Guardar(base_, new Obra()));
  Presupuesto* pem = Nuevo("PREEJEMAT", Dinero());
  obra->PonerPresupuestoEjecucionMaterial(pem);
  ASSERT_EQ(obra->Store(0), 0);
  auto* unidad = Retener(new UnidadDeObra());
  ASSERT_EQ(unidad->Assign(base_), 0);
  unidad->AsignarCodigo("U");
  ASSERT_EQ(unidad->Store(0), 0);
  auto* partida = Retener(Guardar(base_, new PartidaPrecio()));
  partida->PonerUnidad(unidad);
  partida->PonerCantidad1(7);
  ASSERT_EQ(partida->Store(0), 0);
  // The first item is deleted after being stored, so the lookup by "U" after reopening must find
  // the second item, not the deleted one.
  ASSERT_EQ(partida->PtObject::Delete(0), 0);  // a deleted item stays in nobody's way
  partida = Retener(Guardar(base_, new PartidaPrecio()));
  partida->PonerUnidad(unidad);
  partida->PonerCantidad1(7);
  ASSERT_EQ(partida->Store(0), 0);
  EXPECT_EQ(partida->DiferenciaCantidadCongelada(), 0);  // not frozen

  // There are 128 calls but the counter is expected to stay at 127.
  for (int i = 0; i < 128; ++i) pem->CongelarCantidades();
  EXPECT_EQ(pem->CantidadesCongeladas(), 127);
  ASSERT_EQ(pem->Store(0), 0);
  // The quantity changes after freezing, so the difference read back is 10 - 7 = 3.
  partida->PonerCantidad1(10);
  ASSERT_EQ(partida->Store(0), 0);
  Reabrir_();
  pem = Retener(Buscar<Presupuesto>(base_, "PREEJEMAT"));
  partida = Retener(Buscar<PartidaPrecio>(base_, "U"));
  EXPECT_EQ(pem->CantidadesCongeladas(), 127);
  EXPECT_EQ(partida->CantidadCongeladaGuardada(), 7);
  EXPECT_EQ(partida->DiferenciaCantidadCongelada(), 3);

  // Unfreezing is expected to clear both the counter and the item's stored frozen quantity, which
  // leaves a difference of 0.
  pem->DescongelarCantidades();
  ASSERT_EQ(pem->Store(0), 0);
  Reabrir_();
  pem = Retener(Buscar<Presupuesto>(base_, "PREEJEMAT"));
  partida = Retener(Buscar<PartidaPrecio>(base_, "U"));
  EXPECT_EQ(pem->CantidadesCongeladas(), 0);
  EXPECT_EQ(partida->CantidadCongeladaGuardada(), 0);
  EXPECT_EQ(partida->DiferenciaCantidadCongelada(), 0);
}

TEST_F(ServiciosPresupuestoTest, IndirectCostsAreTheDatabasesCIPercentage) {
  Base("sinci", true);
  Presupuesto* p = Nuevo("P", Dinero());
  p->PonerPorcentajeCI(13.5F);
  // With no "%CI" percentage in the base, the effective value reads 0 even though the budget's own
  // value is 13.5.
  EXPECT_EQ(p->PorcentajeCI(), 0);  // no "%CI": member 3 only
  EXPECT_EQ(p->ValorPorcentajeCI(), 13.5F);
  Soltar();
  CerrarBase(base_);

  Base("conci", true);
  auto* ci = Retener(new Porcentaje());
  ASSERT_EQ(ci->Assign(base_), 0);
  ci->AsignarCodigo("%CI");
  ci->AnadirValor(6);
  ASSERT_EQ(ci->Store(0), 0);
  p = Nuevo("P", Dinero());
  // With "%CI" set to 6, a new budget reads 6 until it gets a value of its own, and 13.5 once that
  // value is stored.
  EXPECT_EQ(p->PorcentajeCI(), 6);
  p->PonerPorcentajeCI(13.5F);
  ASSERT_EQ(p->Store(0), 0);
  Reabrir_();
  p = Retener(Buscar<Presupuesto>(base_, "P"));
  EXPECT_EQ(p->PorcentajeCI(), 13.5);
  EXPECT_EQ(p->ValorPorcentajeCI(), 13.5F);
}

TEST_F(ServiciosPresupuestoTest, TextsTurnToCapitalsOrSentenceCaseAndAreStored) {
  Base("textos", false);
  Presupuesto* p = Nuevo("P", Dinero(), "a\xF1o de obra. segunda frase");
  p->AsignarTexto(PtString(u"caf\u00e9 \u20ac uno. dos"));  // a character beyond Windows-1252
  // The capitals must survive reopening. The narrow title and the wide text are both converted,
  // and the euro sign stays unchanged.
  p->PasarAMayusculas();
  Reabrir_();
  p = Retener(Buscar<Presupuesto>(base_, "P"));
  EXPECT_EQ(p->ObtenerTitulo().Narrow(), "A\xD1O DE OBRA. SEGUNDA FRASE");
  EXPECT_EQ(p->ObtenerTexto().Wide16(), u"CAF\u00c9 \u20ac UNO. DOS");
  // After each ". ", only the first letter of a sentence is expected in capitals, and every other
  // letter returns to lower case.
  p->CapitalizarTextos();
  Reabrir_();
  p = Retener(Buscar<Presupuesto>(base_, "P"));
  EXPECT_EQ(p->ObtenerTitulo().Narrow(), "A\xF1o de obra. Segunda frase");
  EXPECT_EQ(p->ObtenerTexto().Wide16(), u"Caf\u00e9 \u20ac uno. Dos");
}

}  // namespace
