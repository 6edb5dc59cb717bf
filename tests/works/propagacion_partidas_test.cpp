// A new price computed in mode 2 reaches the budget items priced by the units it changed: each
// amount whose quantity is not 0.0, through auxiliary units too, and the budgets those items hang
// from directly; the amounts read the same after reopening.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "persistence/conversiones_ptstring.h"
#include "tests/works/porcentajes_prueba.h"
#include "works/presupuesto.h"

namespace {

class PropagacionPartidasTest : public PorcentajesTest {
 protected:
  // A stored unit with six zero prices whose first alternative holds one line (yield 1) on the
  // component; held by the test.
  UnidadDeObra* UnidadSobre(const char* codigo, Turno* componente) {
    auto* unidad = Retener(new UnidadDeObra(6, 2, base_));
    unidad->AsignarCodigo(PtString(codigo));
    unidad->AsignarUnidad("m2");
    EXPECT_EQ(unidad->Store(0), 0);
    Proceso* proceso = nullptr;
    EXPECT_GE(unidad->Procesos().Get(proceso, 0), 0);
    Retener(proceso);
    Consumo* linea = nullptr;
    if (auto* e = dynamic_cast<Elemento*>(componente))
      linea = new Consumo(proceso, e);
    else
      linea = new Consumo(proceso, dynamic_cast<UnidadDeObra*>(componente));
    Retener(linea);
    EXPECT_EQ(linea->Assign(base_), 0);
    proceso->AnadirConsumo(linea);
    linea->AsignarRendimiento(1.0);
    EXPECT_EQ(linea->Store(0), 0);
    EXPECT_EQ(proceso->Store(0), 0);
    return unidad;
  }
  // A stored priced item of the unit with the three quantities and amounts 2 and 3 preset to 7 and 9.
  PartidaPrecio* Partida(UnidadDeObra* unidad, double c1, double c2, double c3) {
    auto* partida = Retener(new PartidaPrecio());
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerUnidad(unidad);
    partida->PonerCantidad1(c1);
    partida->PonerCantidad2(c2);
    partida->PonerCantidad3(c3);
    partida->PonerImporte2(Dinero(7.0, 2));
    partida->PonerImporte3(Dinero(9.0, 2));
    EXPECT_EQ(partida->Store(0), 0);
    return partida;
  }
  // "amount 1/amount 2/amount 3" of the stored item with the quantity 1.
  std::string Importes(double cantidad1, const char* unidad) {
    PartidaPrecioAllSet partidas(base_);
    for (int k = 0; k < partidas.GetNum(); ++k) {
      PartidaPrecio* p = nullptr;
      if (partidas.Get(p, k, 0) < 0 || !p) continue;
      Retener(p);
      if (p->Cantidad1() != cantidad1 || PtStringATexto(p->ObtenerCodigo()) != unidad) continue;
      return Texto(p->Importe1()) + "/" + Texto(p->Importe2()) + "/" + Texto(p->Importe3());
    }
    return "no item";
  }
  static std::string Texto(const Dinero& d) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", d.Valor());
    return texto;
  }
};

// Element E prices U1 (its line); U1 is an auxiliary unit of U2. U1 is priced by an item in
// chapter C of budget B (quantities 2, 0, 3) and directly in B2 (quantity 1; an item of a budget
// has its three quantities equal); U2 directly in B2 (5). B2 also holds chapter K with an item of
// U1 (quantities 6, 0, 0).
TEST_F(PropagacionPartidasTest, ANewPriceReachesTheItemsOfEveryUnitItChangedAndTheirBudgets) {
  BaseMoneda("m", kMonedaDolar);
  auto* e = Retener(new Elemento());
  EXPECT_EQ(e->Assign(base_), 0);
  e->AsignarCodigo("E");
  e->AsignarUnidad("kg");
  for (int k = 0; k < 6; ++k) e->AnadirPrecio(::Precio(Dinero(10.0, 2)));
  EXPECT_EQ(e->Store(0), 0);
  UnidadDeObra* u1 = UnidadSobre("U1", e);
  UnidadDeObra* u2 = UnidadSobre("U2", u1);
  auto* b = Retener(Guardar(base_, new Presupuesto()));
  auto* b2 = Retener(Guardar(base_, new Presupuesto()));
  CapituloPresupuesto* c = Capitulo("C");
  CapituloPresupuesto* k = Capitulo("K");
  b->AnadirCapitulo(c);
  b2->AnadirCapitulo(k);
  c->AnadirPartida(Partida(u1, 2.0, 0.0, 3.0));
  b2->AnadirPartida(Partida(u1, 1.0, 4.0, 0.0));
  b2->AnadirPartida(Partida(u2, 5.0, 0.0, 0.0));
  k->AnadirPartida(Partida(u1, 6.0, 0.0, 0.0));
  for (Turno* t : std::initializer_list<Turno*>{b, b2, c, k}) EXPECT_EQ(t->Store(0), 0);

  e->AsignarPrecioRecalculando(0, ::Precio(Dinero(12.5, 2)), true, true);
  Reabrir_();
  EXPECT_EQ(Importes(2.0, "U1"), "25.00/7.00/37.50");
  EXPECT_EQ(Importes(1.0, "U1"), "12.50/12.50/12.50");
  EXPECT_EQ(Importes(5.0, "U2"), "62.50/62.50/62.50");
  EXPECT_EQ(Importes(6.0, "U1"), "75.00/7.00/9.00");
  // B2 recomputed: its chapter's amount follows its item.
  CapituloPresupuestoAllSet capitulos(base_);
  for (int n = 0; n < capitulos.GetNum(); ++n) {
    CapituloPresupuesto* capitulo = nullptr;
    ASSERT_GE(capitulos.Get(capitulo, n, 0), 0);
    Retener(capitulo);
    if (PtStringATexto(capitulo->ObtenerCodigo()) == "K") {
      EXPECT_EQ(Texto(capitulo->ImporteAlmacenado()), "75.00");
    }
  }
}

// E prices U1 and U2 (a line each), both priced by items of budget B (quantity 2 and 3, equal in an item of a
// budget): the walk over E's users prices both units before the items and B take their amounts, and neither
// item nor B is left with the old price.
TEST_F(PropagacionPartidasTest, AnElementWithSeveralUsersReachesEveryItemAndTheirBudget) {
  BaseMoneda("m", kMonedaDolar);
  auto* e = Retener(new Elemento());
  EXPECT_EQ(e->Assign(base_), 0);
  e->AsignarCodigo("E");
  e->AsignarUnidad("kg");
  for (int k = 0; k < 6; ++k) e->AnadirPrecio(::Precio(Dinero(10.0, 2)));
  EXPECT_EQ(e->Store(0), 0);
  UnidadDeObra* u1 = UnidadSobre("U1", e);
  UnidadDeObra* u2 = UnidadSobre("U2", e);
  auto* b = Retener(Guardar(base_, new Presupuesto()));
  b->AnadirPartida(Partida(u1, 2.0, 0.0, 0.0));
  b->AnadirPartida(Partida(u2, 3.0, 0.0, 0.0));
  EXPECT_EQ(b->Store(0), 0);

  e->AsignarPrecioRecalculando(0, ::Precio(Dinero(12.5, 2)), true, true);
  Reabrir_();
  EXPECT_EQ(Importes(2.0, "U1"), "25.00/25.00/25.00");
  EXPECT_EQ(Importes(3.0, "U2"), "37.50/37.50/37.50");
  PresupuestoAllSet presupuestos(base_);
  ASSERT_EQ(presupuestos.GetNum(), 1);
  Presupuesto* guardado = nullptr;
  ASSERT_GE(presupuestos.Get(guardado, 0, 0), 0);
  Retener(guardado);
  EXPECT_EQ(Texto(guardado->Importe()), "62.50");
}

// The budget an item hangs from is recomputed on fresh percentage bases: B holds an own item of U1
// and chapter K with an item of U1 (quantity 6) and then 10 % of it, the base kept at 60.00.
TEST_F(PropagacionPartidasTest, TheBudgetOfANewPriceTakesItsPercentageItemsOnFreshBases) {
  BaseMoneda("m", kMonedaDolar);
  auto* e = Retener(new Elemento());
  EXPECT_EQ(e->Assign(base_), 0);
  e->AsignarCodigo("E");
  e->AsignarUnidad("kg");
  for (int k = 0; k < 6; ++k) e->AnadirPrecio(::Precio(Dinero(10.0, 2)));
  EXPECT_EQ(e->Store(0), 0);
  UnidadDeObra* u1 = UnidadSobre("U1", e);
  auto* b = Retener(Guardar(base_, new Presupuesto()));
  CapituloPresupuesto* k = Capitulo("K");
  b->AnadirCapitulo(k);
  b->AnadirPartida(Partida(u1, 1.0, 0.0, 0.0));
  PartidaPrecio* enK = Partida(u1, 6.0, 0.0, 0.0);
  enK->PonerCapituloPadre(k);
  EXPECT_EQ(enK->Store(0), 0);
  k->AnadirPartida(enK);
  EnPorcentaje(k, NuevoPorcentaje("%10", 10.0));
  EXPECT_EQ(b->Store(0), 0);
  EXPECT_EQ(Texto(b->ImporteActual()), "76.00");  // 10 + 60 + 6

  e->AsignarPrecioRecalculando(0, ::Precio(Dinero(12.5, 2)), true, true);
  Reabrir_();
  PresupuestoAllSet presupuestos(base_);
  ASSERT_EQ(presupuestos.GetNum(), 1);
  Presupuesto* guardado = nullptr;
  ASSERT_GE(presupuestos.Get(guardado, 0, 0), 0);
  Retener(guardado);
  EXPECT_EQ(Texto(guardado->Importe()), "95.00");  // 12.50 + 75.00 + 7.50
  CapituloPresupuesto* capitulo = nullptr;
  ASSERT_GE(guardado->Capitulos().Get(capitulo, 0, 0), 0);
  Retener(capitulo);
  EXPECT_EQ(Texto(capitulo->ImporteAlmacenado()), "82.50");
}

}  // namespace
