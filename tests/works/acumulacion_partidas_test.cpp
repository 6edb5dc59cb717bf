// Accumulating budget items per unit over a real store: merging into the item of the same unit,
// making one item per new unit under the source's chapter, whose the made items are (the caller's
// list keeps them, an accumulation of its own deletes them), the index kept in step with the
// caller's list, and the running totals of a set in code order.
#include <string>
#include <vector>

#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "tests/works/mediciones_prueba.h"
#include "works/acumulacion_partidas.h"

namespace {

class AcumulacionPartidasTest : public MedicionesTest {
 protected:
  void SetUp() override {
    MedicionesTest::SetUp();
    base_ = CrearBase("acumular");
    // Modified decimals: the items' own factor applies.
    const std::string k = RegistroK([](DecimalesFiebdc& d) {
      d.PonerDecimalesDC(2);
      d.PonerDecimalesDUO(2);
      d.PonerModificado(true);
    });
    GuardarBanco(base_, [&](Banco& b) {
      b.PonerTipoMoneda(kMonedaPeseta);
      b.AsignarRegistroK(k);
    });
    capitulo_ = Retener(Guardar(base_, new CapituloPresupuesto(PtString("C"))));
  }
  // A stored unit of 2 decimals whose price of column 1 is the amount.
  UnidadDeObra* Unidad(const char* codigo, double precio) {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo(codigo);
    unidad->AsignarEstadoCalculo(2);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(precio, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    return unidad;
  }
  // A stored priced item of the chapter with its quantities and factor.
  PartidaPrecio* Item(UnidadDeObra* unidad, double q1, double q2, double q3, double factor = 1.0) {
    auto* p = Retener(new PartidaPrecio(capitulo_));
    EXPECT_EQ(p->Assign(base_), 0);
    p->PonerUnidad(unidad);
    p->PonerCantidad1(q1);
    p->PonerCantidad2(q2);
    p->PonerCantidad3(q3);
    p->PonerFactor(factor);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }
  int Extension() { return PtAllSetOf<PartidaPrecio>(base_).GetNum(); }
  // Quantities and amount 1 of the accumulation's item at the position.
  std::vector<double> Figuras(AcumulacionPartidas& acumulacion, int posicion) {
    Retenido<PartidaPrecio> p(acumulacion.Obtener(posicion));
    return {p->Cantidad1(), p->Cantidad2(), p->Cantidad3(), p->Importe1().Valor()};
  }

  CapituloPresupuesto* capitulo_ = nullptr;
};

TEST_F(AcumulacionPartidasTest, ItemsOfOneUnitMergeIntoOneItemUnderTheSourcesChapter) {
  UnidadDeObra* u = Unidad("U", 10.0);
  UnidadDeObra* v = Unidad("V", 1.0);
  PartidaPrecio* a = Item(u, 2, 1, 1, 1.5);
  PartidaPrecio* b = Item(u, 4, 2, 0);
  PartidaPrecio* c = Item(v, 3, 3, 3);
  auto* sinUnidad = Retener(Guardar(base_, new PartidaPrecio(capitulo_)));
  auto* alzada = Retener(Guardar(base_, new PartidaAlzada(capitulo_)));
  const int antes = Extension();

  AcumulacionPartidas acumulacion(base_);
  a->AcumularEnLista(acumulacion, 1.0, 2.0, 0.0);
  EXPECT_EQ(Extension(), antes + 1);
  b->AcumularEnLista(acumulacion, 1.0, 2.0, 0.0);
  c->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
  sinUnidad->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
  alzada->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
  ASSERT_EQ(acumulacion.Numero(), 2);
  EXPECT_EQ(Extension(), antes + 2);
  // U: 2 x 1.5 + 4, (1 x 1.5 + 2) x 2, 0; amount 1 = 7 x 10.
  EXPECT_EQ(Figuras(acumulacion, 0), (std::vector<double>{7.0, 7.0, 0.0, 70.0}));
  EXPECT_EQ(Figuras(acumulacion, 1), (std::vector<double>{3.0, 3.0, 3.0, 3.0}));
  Retenido<PartidaPrecio> hecha(acumulacion.Obtener(0));
  EXPECT_TRUE(hecha->CapituloPadre().Refers(capitulo_));
  EXPECT_EQ(capitulo_->Partidas().GetNum(), 0);  // not listed by the chapter
}

TEST_F(AcumulacionPartidasTest, TheCallersListKeepsItsItemsAndWhatWasMadeInIt) {
  UnidadDeObra* u = Unidad("U", 10.0);
  UnidadDeObra* v = Unidad("V", 1.0);
  PartidaPrecio* a = Item(u, 2, 0, 0);
  PartidaPrecio* b = Item(v, 5, 0, 0);
  // The caller's list already holds an item of U.
  PartidaPrecio* previa = Item(u, 1, 0, 0);
  PartidaPrecioOnDemandLSet lista(base_);
  ASSERT_EQ(lista.Append(previa), 0);
  const int antes = Extension();
  {
    AcumulacionPartidas acumulacion(base_, lista);
    a->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
    EXPECT_EQ(Extension(), antes);  // added to the caller's item: nothing made
    EXPECT_EQ(previa->Cantidad1(), 3.0);
    EXPECT_EQ(previa->Importe1().Valor(), 30.0);
    b->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
    acumulacion.Descartar();  // the items are the caller's: nothing deleted
  }
  EXPECT_EQ(lista.GetNum(), 2);
  EXPECT_EQ(Extension(), antes + 1);
  Reabrir_();
  EXPECT_EQ(Extension(), antes + 1);
}

TEST_F(AcumulacionPartidasTest, AnAccumulationOfItsOwnDeletesWhatItMadeWhenDiscarded) {
  UnidadDeObra* unidades[] = {Unidad("U0", 1.0), Unidad("U1", 2.0), Unidad("U2", 3.0)};
  std::vector<PartidaPrecio*> items;
  for (int i = 0; i < 6; ++i) items.push_back(Item(unidades[i % 3], 1 + i, 0, 0));
  const int antes = Extension();
  {
    AcumulacionPartidas acumulacion(base_);
    for (PartidaPrecio* p : items) p->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
    EXPECT_EQ(acumulacion.Numero(), 3);
    EXPECT_EQ(Extension(), antes + 3);
  }
  EXPECT_EQ(Extension(), antes);
  {
    AcumulacionPartidas acumulacion(base_);
    items[0]->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
    acumulacion.Descartar();
    EXPECT_EQ(acumulacion.Numero(), 0);
    EXPECT_EQ(Extension(), antes);
    // Still usable after discarding.
    items[1]->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
    EXPECT_EQ(Extension(), antes + 1);
  }
  Reabrir_();
  EXPECT_EQ(Extension(), antes);
}

TEST_F(AcumulacionPartidasTest, ItemsTheCallerAppendsMeanwhileAreFoundByUnit) {
  UnidadDeObra* u = Unidad("U", 2.0);
  UnidadDeObra* v = Unidad("V", 3.0);
  PartidaPrecioOnDemandLSet lista(base_);
  AcumulacionPartidas acumulacion(base_, lista);
  Item(u, 1, 0, 0)->AcumularEnLista(acumulacion, 1.0, 0.0, 0.0);
  PartidaPrecio* delLlamador = Item(v, 10, 0, 0);
  ASSERT_EQ(lista.Append(delLlamador), 0);
  const int antes = Extension();
  Item(v, 2, 0, 0)->AcumularEnLista(acumulacion, 1.0, 0.0, 0.0);
  Item(u, 3, 0, 0)->AcumularEnLista(acumulacion, 1.0, 0.0, 0.0);
  EXPECT_EQ(Extension(), antes + 2);  // the two items made above, none for the merges
  EXPECT_EQ(lista.GetNum(), 2);
  EXPECT_EQ(delLlamador->Cantidad1(), 12.0);
  EXPECT_EQ(Figuras(acumulacion, 0)[0], 4.0);
}

TEST_F(AcumulacionPartidasTest, RunningTotalsFollowTheCodeOrder) {
  PtObjectSet conjunto(base_);
  const std::pair<const char*, double> unidades[] = {{"C", 1.0}, {"A", 2.0}, {"B", 4.0}};
  for (auto [codigo, precio] : unidades) {
    PartidaPrecio* p = Item(Unidad(codigo, precio), 1, 1, 0);
    ASSERT_EQ(conjunto.Append(p), 0);
  }
  PartidaPrecio::AcumularImportesPorCodigo(conjunto);
  EXPECT_EQ(Nombres(conjunto), (std::vector<std::string>{"A", "B", "C"}));
  std::vector<double> totales;
  for (int i = 0; i < conjunto.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    ASSERT_EQ(conjunto.Get(objeto, i), 0);
    Retenido<PartidaPrecio> p(static_cast<PartidaPrecio*>(objeto));
    EXPECT_EQ(p->ObtenerCadena1Generica().Narrow(), Nombre(p.get()));
    totales.push_back(p->ImporteAcumulado1().Valor());
    EXPECT_EQ(p->ImporteAcumulado2(), p->ImporteAcumulado1());
  }
  EXPECT_EQ(totales, (std::vector<double>{2.0, 6.0, 7.0}));
  PtObjectSet vacio(base_);
  PartidaPrecio::AcumularImportesPorCodigo(vacio);
  EXPECT_EQ(vacio.GetNum(), 0);
}

}  // namespace
