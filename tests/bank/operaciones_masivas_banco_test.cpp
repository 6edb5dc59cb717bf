// The bank's bulk value operations and the prices copied from another database, each checked
// after reopening.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bank/acceso_banco.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

class OperacionesMasivasTest : public ConceptosTest {
 public:
  // Gets the bank of the current database and holds it only while the operation runs on it; the
  // callers reopen the database afterwards, so each check reads what was stored.
  template <class Operacion>
  void EnElBanco(Operacion operacion) {
    Retenido<Banco> banco(ObtenerBanco(base_));
    operacion(*banco);
  }
  // The unit is built with 0 as the second constructor argument and a stored price of column 0 at
  // 2 decimals. It is returned unreleased for the caller to hold. A failed store is only recorded
  // with EXPECT_EQ, because gtest's ASSERT macros need a function that returns void.
  UnidadDeObra* UnidadSinProcesos(const char* codigo, double precio) {
    auto* u = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, 0, base_);
    u->AsignarCodigo(codigo);
    u->AsignarPrecioGuardado(0, Precio(Dinero(precio, 2)));
    EXPECT_EQ(u->Store(0), 0);
    return u;
  }
};

// Each case runs in a database of its own: preparar, then operacion on the bank, then a reopen,
// then comprobar, which sees only stored values.
struct CasoMasivo {
  const char* caso;
  std::function<void(OperacionesMasivasTest&)> preparar;  // before the operation
  std::function<void(Banco&)> operacion;
  std::function<void(OperacionesMasivasTest&)> comprobar;  // after reopening
};

TEST_F(OperacionesMasivasTest, EachBulkOperationChangesEveryObjectOfItsClass) {
  const CasoMasivo casos[] = {
      {"CompletarProcesos(3)",
       [](OperacionesMasivasTest& t) {
         // These temporaries give their references back at once. The two units are found again by
         // code after the reopen, one made with NuevaUnidad and one with no processes, so
         // CompletarProcesos is seen to reach 3 from both starts.
         Retenido<UnidadDeObra>(t.NuevaUnidad("DOS"));
         Retenido<UnidadDeObra>(t.UnidadSinProcesos("NINGUNO", 1.0));
       },
       [](Banco& b) { b.CompletarProcesos(3); },
       [](OperacionesMasivasTest& t) {
         for (const char* codigo : {"DOS", "NINGUNO"}) {
           Retenido<UnidadDeObra> u(t.Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo));
           EXPECT_EQ(u->Procesos().GetNum(), 3) << codigo;
           // Index 2 is the third alternative, the last of the three. Comparing pointers checks
           // that its owner is the very object found by code.
           Retenido<Proceso> ultimo(Alternativa(*u, 2));
           Retenido<UnidadDeObra> duena(ultimo->UnidadDeObra());
           EXPECT_EQ(duena.get(), u.get()) << codigo;
         }
       }},
      {"IgualarCantidadesProcesos and FactoresConsumosAUno",
       [](OperacionesMasivasTest& t) {
         Retenido<UnidadDeObra> u(t.NuevaUnidad("U"));
         Retenido<Elemento> e(t.NuevoElemento("E"));
         Retenido<Proceso> p(Alternativa(*u));
         // The quantity and the effective quantity differ (2.5 and 7.0), so the check shows
         // IgualarCantidadesProcesos copying the quantity over the effective one.
         p->AsignarCantidad(2.5);
         p->AsignarCantidadEfectiva(7.0);
         Retenido<Consumo> l(t.AnadirLinea(*p, e.get()));
         // A factor other than 1, so FactoresConsumosAUno is seen to set it to 1.0.
         l->AsignarFactor(3.0);
         ASSERT_EQ(l->Store(0), 0);
       },
       [](Banco& b) {
         b.IgualarCantidadesProcesos();
         b.FactoresConsumosAUno();
       },
       [](OperacionesMasivasTest& t) {
         Retenido<UnidadDeObra> u(t.Buscar<UnidadDeObra, IteradorUnidadDeObra>("U"));
         Retenido<Proceso> p(Alternativa(*u));
         EXPECT_DOUBLE_EQ(p->CantidadEfectiva(), 2.5);
         Retenido<Consumo> l;
         // Recibir lends the holder's slot for Get to fill with the first line.
         ASSERT_GE(p->Consumos().Get(l.Recibir(), 0), 0);
         EXPECT_DOUBLE_EQ(l->Factor(), 1.0);
       }},
      {"the three decimals adjustments: DES 3, DUO 1, DEC 4",
       [](OperacionesMasivasTest& t) {
         {
           // Pesetas: prices are kept as given, with no conversion of their own.
           Retenido<Banco> banco(ObtenerBanco(t.base_));
           banco->PonerTipoMoneda(kMonedaPeseta);
           ASSERT_EQ(banco->Store(0), 0);
         }
         Retenido<Elemento> e(t.NuevoElemento("E"));
         e->AnadirPrecio(Precio(Dinero(1.5, 2)));
         ASSERT_EQ(e->Store(0), 0);
         Retenido<UnidadDeObra> simple(t.UnidadSinProcesos("SIMPLE", 2.5));
         Retenido<UnidadDeObra> compuesta(t.UnidadSinProcesos("COMPUESTA", 4.5));
         Retenido<UnidadDeObra> usuaria(t.NuevaUnidad("USUARIA"));
         Retenido<Proceso> p(Alternativa(*usuaria));
         // COMPUESTA becomes a component of USUARIA while SIMPLE is used by nothing. The checks
         // expect the used unit to take DEC's 4 decimals and the unused one DUO's 1.
         Retenido<Consumo>(t.AnadirLinea(*p, compuesta.get()));
         Retenido<Banco> banco(ObtenerBanco(t.base_));
         // The three counts differ so that each adjustment shows which one it used: elements
         // expect 3 (DES). The amounts 1.5, 2.5 and 4.5 already fit their counts, so they stay
         // unchanged.
         banco->AsignarRegistroK(BancoTest::RegistroK([](DecimalesFiebdc& d) {
           d.PonerDecimalesDES(3);
           d.PonerDecimalesDUO(1);
           d.PonerDecimalesDEC(4);
         }));
         ASSERT_EQ(banco->Store(0), 0);
       },
       [](Banco& b) {
         b.AjustarDecimalesPreciosElementos();
         b.AjustarDecimalesPreciosUnidades();
         b.AjustarDecimalesPreciosUnidadesCompuestas();
       },
       [](OperacionesMasivasTest& t) {
         Retenido<Elemento> e(t.Buscar<Elemento, IteradorElemento>("E"));
         EXPECT_EQ(e->ObtenerPrecio(0).Decimales(), 3);
         EXPECT_DOUBLE_EQ(e->ObtenerPrecio(0).Importe().Valor(), 1.5);
         const std::pair<const char*, std::pair<int, double>> unidades[] = {{"SIMPLE", {1, 2.5}},
                                                                            {"COMPUESTA", {4, 4.5}}};
         for (const auto& [codigo, esperado] : unidades) {
           Retenido<UnidadDeObra> u(t.Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo));
           EXPECT_EQ(u->PrecioGuardado(0).Decimales(), esperado.first) << codigo;
           EXPECT_DOUBLE_EQ(u->PrecioGuardado(0).Importe().Valor(), esperado.second) << codigo;
         }
       }},
  };
  int n = 0;
  for (const CasoMasivo& c : casos) {
    SCOPED_TRACE(c.caso);
    // Closes the previous case's database; the counter gives each case a new name, from masivas0
    // to masivas2.
    CerrarBase(base_);
    base_ = CrearBase("masivas" + std::to_string(n++));
    // The bank record is stored before preparar, which in the decimals case fetches and changes
    // the bank.
    GuardarBanco(base_, [](Banco&) {});
    c.preparar(*this);
    EnElBanco(c.operacion);
    ReabrirBase();
    c.comprobar(*this);
  }
}

TEST_F(OperacionesMasivasTest, PricesComeFromTheSameCodesOfAnotherDatabaseOnlyWhereTheyDiffer) {
  // Here: E prices 1, 2, 3; S (no decomposition) 1.00; D (decomposed) 1.00. There: E 1, 5 (no
  // third column); S 4.00; D 4.00.
  PtBase* fuente = CrearBase("fuente");
  GuardarBanco(fuente, [](Banco&) {});
  for (PtBase* base : {base_, fuente}) {
    // The first pass fills this database and the second the source, with the values listed above.
    const bool aqui = base == base_;
    Retenido<Elemento> e(new Elemento());
    ASSERT_EQ(e->Assign(base), 0);
    e->AsignarCodigo("E");
    // First prices are equal (1 and 1), the second differ (2 and 5) and the source has no third.
    // The check expects 1, 5 and 3: only the differing price is taken, and the third is kept.
    for (double p : aqui ? std::vector<double>{1, 2, 3} : std::vector<double>{1, 5})
      e->AnadirPrecio(Precio(Dinero(p, 2)));
    ASSERT_EQ(e->Store(0), 0);
    for (const char* codigo : {"S", "D"}) {
      Retenido<UnidadDeObra> u(
          new UnidadDeObra(UnidadDeObra::kPreciosNuevos, aqui && codigo[0] == 'D' ? 1 : 0, base));
      u->AsignarCodigo(codigo);
      u->AsignarPrecioGuardado(0, Precio(Dinero(aqui ? 1.0 : 4.0, 2)));
      ASSERT_EQ(u->Store(0), 0);
      // A component line on E is added only to a unit that then has processes, which makes D here
      // decomposed and S not.
      if (u->Procesos().GetNum() > 0) {
        Retenido<Proceso> p(Alternativa(*u));
        Retenido<Consumo>(AnadirLinea(*p, e.get()));
      }
    }
  }
  {
    Retenido<Banco> origen(ObtenerBanco(fuente));
    EnElBanco([&](Banco& b) {
      b.SincronizarPreciosElementos(origen.get());
      b.SincronizarPreciosUnidades(origen.get());
    });
  }
  CerrarBase(fuente);
  ReabrirBase();
  Retenido<Elemento> e(Buscar<Elemento, IteradorElemento>("E"));
  EXPECT_DOUBLE_EQ(e->ObtenerPrecio(0).Importe().Valor(), 1.0);
  EXPECT_DOUBLE_EQ(e->ObtenerPrecio(1).Importe().Valor(), 5.0);
  EXPECT_DOUBLE_EQ(e->ObtenerPrecio(2).Importe().Valor(), 3.0);
  Retenido<UnidadDeObra> s(Buscar<UnidadDeObra, IteradorUnidadDeObra>("S"));
  // S has no decomposition here and takes the source's 4.00. D, decomposed here, keeps its own
  // 1.00 though the source differs.
  EXPECT_DOUBLE_EQ(s->PrecioGuardado(0).Importe().Valor(), 4.0);
  Retenido<UnidadDeObra> d(Buscar<UnidadDeObra, IteradorUnidadDeObra>("D"));
  EXPECT_DOUBLE_EQ(d->PrecioGuardado(0).Importe().Valor(), 1.0);
}

}  // namespace
