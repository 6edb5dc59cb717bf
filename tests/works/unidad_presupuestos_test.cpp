// Units of work and elements asked about the budgets: deleting a unit with its budget items, the
// items' sums, re-pricing them by another unit, their measured quantities after a new decimals
// value, and the budget chapters where a unit or an element is used (over a real store).
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/capitulo_unidades.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "platform/objectdb/testhooks.h"
#include "tests/works/mediciones_prueba.h"

namespace {

using Lista = std::vector<std::string>;

class UnidadPresupuestosTest : public MedicionesTest {
 protected:
  // A database with a bank.
  void Preparar(const std::string& nombre = "unidades") {
    base_ = CrearBase(nombre);
    GuardarBanco(base_, [](Banco&) {});
  }
  UnidadDeObra* Unidad(const char* codigo) {
    auto* u = Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    u->AsignarCodigo(codigo);
    EXPECT_EQ(u->Store(0), 0);
    return u;
  }
  // `usuaria`'s first alternative gets a line on the component (stored).
  void Usa(UnidadDeObra* usuaria, Turno* componente) {
    Proceso* p = nullptr;
    ASSERT_GE(usuaria->Procesos().Get(p, 0), 0);
    Consumo* linea = nullptr;
    if (auto* u = dynamic_cast<UnidadDeObra*>(componente))
      linea = new Consumo(p, u);
    else
      linea = new Consumo(p, dynamic_cast<Elemento*>(componente));
    ASSERT_EQ(linea->Assign(base_), 0);
    p->AnadirConsumo(linea);
    ASSERT_EQ(linea->Store(0), 0);
    ASSERT_EQ(p->Store(0), 0);
    linea->Forget();
    p->Forget();
  }
  CapituloPresupuesto* Capitulo(const char* codigo, CapituloPresupuesto* padre = nullptr) {
    auto* c = Retener(Guardar(base_, new CapituloPresupuesto(PtString(codigo))));
    if (padre) {
      padre->AnadirSubcapitulo(c);
      EXPECT_EQ(c->Store(0), 0);
      EXPECT_EQ(padre->Store(0), 0);
    }
    return c;
  }
  // A priced item of the unit in the chapter's item list, with quantity 1 and amount 1.
  PartidaPrecio* Partida(CapituloPresupuesto* capitulo, UnidadDeObra* u, double cantidad = 0,
                         double importe = 0) {
    auto* p = Retener(new PartidaPrecio(capitulo, u));
    EXPECT_EQ(p->Assign(base_), 0);
    p->PonerCantidadGuardada1(cantidad);
    p->PonerImporteGuardado1(importe);
    EXPECT_EQ(p->Store(0), 0);
    capitulo->AnadirPartida(p);
    EXPECT_EQ(capitulo->Store(0), 0);
    return p;
  }
  // The same directly under a budget.
  PartidaPrecio* PartidaDePresupuesto(Presupuesto* presupuesto, UnidadDeObra* u) {
    auto* p = Retener(new PartidaPrecio(presupuesto));
    EXPECT_EQ(p->Assign(base_), 0);
    p->PonerUnidad(u);
    EXPECT_EQ(p->Store(0), 0);
    EXPECT_EQ(presupuesto->Partidas().Append(p), 0);
    EXPECT_EQ(presupuesto->Store(0), 0);
    return p;
  }
  UnidadDeObra* UnidadGuardada(const std::string& codigo) {
    return Retener(Buscar<UnidadDeObra>(base_, codigo));
  }
  Lista Partidas(UnidadDeObra* u) {
    PtOnDemandSet partidas(base_);
    u->BuscarPartidas(partidas);
    return Nombres(partidas);
  }
  // The codes of the components of the unit's first alternative.
  static Lista Componentes(UnidadDeObra* u) {
    Proceso* p = nullptr;
    EXPECT_GE(u->Procesos().Get(p, 0), 0);
    Lista r;
    for (int k = 0; k < p->Consumos().GetNum(); ++k) {
      Consumo* c = nullptr;
      EXPECT_GE(p->Consumos().Get(c, k), 0);
      r.push_back(c->ObtenerCodigo().Narrow());
      c->Forget();
    }
    p->Forget();
    return r;
  }
};

// What a unit's deletion touches, read from the store: items of each kind of parent, the chapter's
// and the budget's item lists, the unit chapter's units, the user's lines and the units.
struct Huella {
  Lista partidas;
  Lista enCapitulo;
  int enPresupuesto;
  Lista enCapituloUnidades;
  Lista lineasUsuaria;
  bool unidad;
  bool operator==(const Huella&) const = default;
};

TEST_F(UnidadPresupuestosTest, DeletingAUnitDeletesItsItemsAndUsersLinesInOneTransaction) {
  auto preparar = [&](int n) {
    if (base_) {
      Soltar();
      CerrarBase(base_);
    }
    Preparar("unidades" + std::to_string(n));
    UnidadDeObra* u = Unidad("U");
    UnidadDeObra* otra = Unidad("OTRA");
    UnidadDeObra* q = Unidad("Q");
    Usa(q, u);
    Usa(q, otra);
    CapituloPresupuesto* a = Capitulo("A");
    Partida(a, otra);
    Partida(a, u);
    PartidaDePresupuesto(Retener(Guardar(base_, new Presupuesto())), u);
    auto* cu = Retener(Guardar(base_, new CapituloUnidades()));
    cu->AnadirUnidad(u);
    cu->AnadirUnidad(otra);
    ASSERT_EQ(cu->Store(0), 0);
    Reabrir_();
  };
  auto huella = [&] {
    Reabrir_();
    Huella h;
    PartidaPrecioAllSet todas(base_);
    h.partidas = Nombres(todas);
    h.enCapitulo = Nombres(Retener(Buscar<CapituloPresupuesto>(base_, "A"))->Partidas());
    PresupuestoAllSet presupuestos(base_);
    Presupuesto* p = nullptr;
    EXPECT_EQ(presupuestos.Get(p, 0), 0);
    h.enPresupuesto = Retener(p)->Partidas().GetNum();
    CapituloUnidadesAllSet cus(base_);
    CapituloUnidades* cu = nullptr;
    EXPECT_EQ(cus.Get(cu, 0), 0);
    h.enCapituloUnidades = Nombres(Retener(cu)->Unidades());
    h.lineasUsuaria = Componentes(UnidadGuardada("Q"));
    h.unidad = UnidadGuardada("U") != nullptr;
    return h;
  };
  const Huella antes{{"OTRA", "U", "U"}, {"OTRA", "U"}, 1, {"U", "OTRA"}, {"U", "OTRA"}, true};
  const Huella despues{{"OTRA"}, {"OTRA"}, 0, {"OTRA"}, {"OTRA"}, false};

  // A write failure at each commit in turn leaves the store as it was; then the delete goes through.
  bool borrada = false;
  for (int pasadas = 0; pasadas < 100 && !borrada; ++pasadas) {
    SCOPED_TRACE(pasadas);
    preparar(pasadas);
    ASSERT_EQ(huella(), antes);
    pt::testing::InjectWriteFailuresAfter(pasadas, 1);
    try {
      UnidadGuardada("U")->Delete(0);
      borrada = true;
    } catch (const error_poet&) {
    }
    pt::testing::InjectWriteFailures(0);
    EXPECT_EQ(huella(), borrada ? despues : antes);
  }
  EXPECT_TRUE(borrada);
}

TEST_F(UnidadPresupuestosTest, SumsAndChapterCodeOfTheItems) {
  Preparar();
  UnidadDeObra* u = Unidad("U");
  UnidadDeObra* ninguna = Unidad("N");
  UnidadDeObra* dePresupuesto = Unidad("P");
  u->AsignarEstadoCalculo(2);
  ASSERT_EQ(u->Store(0), 0);
  PartidaDePresupuesto(Retener(Guardar(base_, new Presupuesto())), dePresupuesto);
  CapituloPresupuesto* a = Capitulo("A");
  Partida(a, dePresupuesto);
  Partida(a, u, 2.5, 1.26);
  Partida(Capitulo("B"), u, 4.251, 2.27);
  Reabrir_();
  {
    // DM is set on the live settings: a stored ~K text keeps it only in a field the reading of
    // the current counts replaces.
    Banco* b = ObtenerBanco(base_);
    b->ObtenerDecimales().PonerDecimalesDM(1);
    b->Forget();
  }
  u = UnidadGuardada("U");
  EXPECT_DOUBLE_EQ(u->CantidadEnPresupuestos(), 2.5 + 4.25);
  // Each addition is rounded to DM = 1: 1.3, then 3.57 -> 3.6 (the exact sum would give 3.5).
  const Dinero importe = u->ImporteEnPresupuestos();
  EXPECT_EQ(importe.Decimales(), 1);
  EXPECT_DOUBLE_EQ(importe.Valor(), 3.6);
  EXPECT_EQ(u->CodigoCapituloPresupuesto().Narrow(), "A");
  ninguna = UnidadGuardada("N");
  EXPECT_EQ(ninguna->CantidadEnPresupuestos(), 0.0);
  EXPECT_EQ(ninguna->ImporteEnPresupuestos().Valor(), 0.0);
  EXPECT_EQ(ninguna->CodigoCapituloPresupuesto().Narrow(), "");
  // The first item of P hangs from a budget.
  EXPECT_EQ(UnidadGuardada("P")->CodigoCapituloPresupuesto().Narrow(), "");
}

TEST_F(UnidadPresupuestosTest, ItemsArePricedByAnotherUnit) {
  Preparar();
  UnidadDeObra* u = Unidad("U");
  UnidadDeObra* v = Unidad("V");
  CapituloPresupuesto* a = Capitulo("A");
  Partida(a, u);
  Partida(a, u);
  Partida(a, v);
  u->SustituirEnPartidas(nullptr);
  u->SustituirEnPartidas(u);
  EXPECT_EQ(Partidas(u), (Lista{"U", "U"}));
  u->SustituirEnPartidas(v);
  Reabrir_();
  EXPECT_EQ(Partidas(UnidadGuardada("U")), Lista{});
  EXPECT_EQ(Partidas(UnidadGuardada("V")), (Lista{"V", "V", "V"}));
}

TEST_F(UnidadPresupuestosTest, ANewDecimalsValueRecomputesTheMeasuredQuantities) {
  Preparar();
  UnidadDeObra* u = Unidad("U");
  u->AsignarEstadoCalculo(3);
  PartidaPrecio* p = Partida(Capitulo("A"), u);
  Medicion* m = NuevaMedicion(1, "M");
  NuevaLinea(m, {1.2345});
  m->PonerPartida(p);
  ASSERT_EQ(m->Store(0), 0);
  p->AnadirMedicion(m);
  ASSERT_EQ(p->Store(0), 0);
  u->AsignarEstadoCalculo(3);  // the same value: nothing recomputed
  EXPECT_EQ(p->CantidadGuardada1(), 0.0);
  u->AsignarEstadoCalculo(2);
  ASSERT_EQ(u->Store(0), 0);
  Reabrir_();
  p = Retener(Buscar<PartidaPrecio>(base_, "U"));
  EXPECT_DOUBLE_EQ(p->Cantidad1(), 1.24);  // the line's partial 1.235 (DSP 3), then 2 decimals
  EXPECT_EQ(p->ObtenerDecimales(), 2);
}

TEST_F(UnidadPresupuestosTest, TheChaptersWhereAUnitOrAnElementIsUsed) {
  // P holds A, B and C; Z stands apart. U is used by Q1 (priced in A) and Q2 (priced in B); Q2 is
  // used by R (priced in C); U itself is priced in Z; the element E is used by U.
  Preparar();
  CapituloPresupuesto* p = Capitulo("P");
  CapituloPresupuesto* a = Capitulo("A", p);
  CapituloPresupuesto* b = Capitulo("B", p);
  CapituloPresupuesto* c = Capitulo("C", p);
  CapituloPresupuesto* z = Capitulo("Z");
  UnidadDeObra* u = Unidad("U");
  UnidadDeObra* q2 = Unidad("Q2");
  UnidadDeObra* q1 = Unidad("Q1");
  UnidadDeObra* r = Unidad("R");
  UnidadDeObra* nadie = Unidad("NADIE");
  auto* e = Retener(Guardar(base_, new Elemento()));
  e->AsignarCodigo("E");
  ASSERT_EQ(e->Store(0), 0);
  Usa(u, e);
  Usa(q2, u);
  Usa(q1, u);
  Usa(r, q2);
  Partida(a, q1);
  Partida(b, q2);
  Partida(c, r);
  Partida(z, u);
  Partida(a, nadie);
  Reabrir_();
  u = UnidadGuardada("U");
  PtOnDemandSet capitulos(base_);
  u->ReunirCapitulosPresupuesto(capitulos);
  EXPECT_EQ(Nombres(capitulos), (Lista{"A", "C", "B"}));  // users by code; R's items before Q2's
  e = Retener(Buscar<Elemento>(base_, "E"));
  PtOnDemandSet deElemento(base_);
  e->ReunirCapitulosPresupuesto(deElemento);
  EXPECT_EQ(Nombres(deElemento), (Lista{"A", "B", "Z"}));  // the users' users, then U's own

  struct Caso {
    const char* capitulo;
    bool unidad;
    bool elemento;
    bool nadie;
  };
  const Caso casos[] = {{"P", true, false, true}, {"A", false, false, true}, {"Z", false, false, true}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.capitulo);
    CapituloPresupuesto* capitulo = Retener(Buscar<CapituloPresupuesto>(base_, k.capitulo));
    EXPECT_EQ(u->SoloEnCapitulo(capitulo), k.unidad);
    EXPECT_EQ(e->UsadoSoloEnCapitulo(capitulo), k.elemento);
    EXPECT_EQ(UnidadGuardada("NADIE")->SoloEnCapitulo(capitulo), k.nadie);
  }
  PtOnDemandSet ninguno(base_);
  UnidadGuardada("NADIE")->ReunirCapitulosPresupuesto(ninguno);
  EXPECT_EQ(ninguno.GetNum(), 0);
}

}  // namespace
