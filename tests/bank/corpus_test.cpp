// The bank of the corpus file built through the model: decompositions in file order, the widely used
// components answered by query, all of it after reopening; a column switch over it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/porcentaje.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "tests/bank/cargador_corpus.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

// The build's source-directory macro is joined to the literal at compile time, giving the corpus
// path under tests/data.
constexpr const char* kCorpus = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

using CorpusTest = ConceptosTest;

// The processes (by their owner's code) with a line on the component, counted over the file.
std::set<std::string> UsuariosEnFichero(const std::vector<DescomposicionFichero>& ds,
                                        const std::string& codigo) {
  // A set, so a unit whose decomposition has several lines on the component is counted once.
  std::set<std::string> usuarios;
  for (const auto& d : ds)
    for (const auto& l : d.lineas)
      if (l.componente == codigo) usuarios.insert(d.unidad);
  return usuarios;
}

// Collects the unit code of each process in the set. Entries whose Get fails are skipped, and
// processes without a unit add nothing. Each unit is released with Forget and each process given
// back with Unget.
std::set<std::string> CodigosDeUnidades(PtObjectSet& procesos) {
  std::set<std::string> codigos;
  for (int k = 0; k < procesos.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (procesos.Get(objeto, k) < 0) continue;
    if (UnidadDeObra* u = dynamic_cast<Proceso*>(objeto)->UnidadDeObra()) {
      codigos.insert(u->ObtenerCodigo().Narrow());
      u->Forget();
    }
    procesos.Unget(objeto);
  }
  return codigos;
}

// Loads the corpus and reopens the base. It then checks every unit's current process against the
// file, line by line in file order. Three widely used components close the test: the two with
// overflowed user lists answer their users by query, and the third answers its users directly.
TEST_F(CorpusTest, BuildsTheFilesBankAndItHoldsAfterReopening) {
  const auto descomposiciones = CargarCorpus(kCorpus, base_);
  ASSERT_FALSE(descomposiciones.empty());
  ReabrirBase();
  for (const auto& d : descomposiciones) {
    UnidadDeObra* unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>(d.unidad);
    ASSERT_NE(unidad, nullptr) << d.unidad;
    Proceso* proceso = unidad->ProcesoActual();
    ASSERT_EQ(proceso->Consumos().GetNum(), static_cast<int>(d.lineas.size())) << d.unidad;
    for (int k = 0; k < proceso->Consumos().GetNum(); ++k) {
      Consumo* c = nullptr;
      ASSERT_GE(proceso->Consumos().Get(c, k), 0);
      EXPECT_EQ(c->ObtenerCodigo().Narrow(), d.lineas[k].componente) << d.unidad;
      EXPECT_EQ(c->Factor(), d.lineas[k].factor);
      // The file's yield is rounded to 4 decimals before comparing, so the stored yield is
      // expected at that precision. The factor must match exactly.
      EXPECT_EQ(c->Rendimiento(), RedondearDecimales(d.lineas[k].rendimiento, 4));
      proceso->Consumos().Unget(c);
    }
    proceso->Forget();
    unidad->Forget();
  }
  Porcentaje* cind = Buscar<Porcentaje, IteradorPorcentaje>("%CIND");
  // The overflowed mark means the users are found by query: BuscarProcesos fills an on-demand set.
  EXPECT_TRUE(cind->Desbordado());
  ProcesoOnDemandLSet usuarios(base_);
  cind->BuscarProcesos(usuarios);
  // 1905 processes must be found. The set of their unit codes must also equal the units the file
  // gives a %CI line.
  EXPECT_EQ(usuarios.GetNum(), 1905);
  EXPECT_EQ(CodigosDeUnidades(usuarios), UsuariosEnFichero(descomposiciones, "%CIND"));
  cind->Forget();

  Elemento* moc = Buscar<Elemento, IteradorElemento>("MOC0000200");
  // The same holds for the element: ReunirProcesos collects its 421 user processes by query.
  EXPECT_TRUE(moc->ProcesosDesbordados());
  ProcesoOnDemandLSet usuariosMoc(base_);
  moc->ReunirProcesos(usuariosMoc);
  EXPECT_EQ(usuariosMoc.GetNum(), 421);
  EXPECT_EQ(CodigosDeUnidades(usuariosMoc), UsuariosEnFichero(descomposiciones, "MOC0000200"));
  moc->Forget();

  UnidadDeObra* au = Buscar<UnidadDeObra, IteradorUnidadDeObra>("AU10100001");
  // This unit's user list is not overflowed, so Usuarios() answers its 65 users directly.
  EXPECT_FALSE(au->UsuariosDesbordados());
  EXPECT_EQ(au->Usuarios().GetNum(), 65);
  EXPECT_NE(au->EsElementoCompuesto(), 0);
  au->Forget();
}

}  // namespace

// Every decomposed unit priced in file order (column 0, process 0, mode 2) holds the price the file
// states, and answers it again after reopening.
TEST_F(CorpusTest, UnitPricesComputedFromTheDecompositionsAreTheFilesPrices) {
  // Prices every decomposed unit once, in file order, within one transaction. It then compares
  // each unit's stored current price with the file's price, to within 1e-9, before and after
  // reopening.
  const auto descomposiciones = CargarCorpus(kCorpus, base_);
  const std::map<std::string, double> precios = LeerPreciosFichero(kCorpus);
  // The loader must have changed the bank's decimals, reported as 1, before any price is computed.
  ASSERT_EQ(DecimalesBancoModificados(base_), 1);
  {
    PtTransaction lote(base_);
    for (const auto& d : descomposiciones) {
      UnidadDeObra* unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>(d.unidad);
      ASSERT_NE(unidad, nullptr) << d.unidad;
      Dinero precio;
      // The amount left in `precio` is not used. The check reads the stored price, so the value
      // must have been stored by CalcularPrecio.
      unidad->CalcularPrecio(precio, 0, 0, 2);
      unidad->Forget();
    }
    lote.Commit();
  }
  auto comprobar = [&](bool reabierta) {
    int distintos = 0;
    for (const auto& d : descomposiciones) {
      UnidadDeObra* unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>(d.unidad);
      const double precio = unidad->PrecioActualGuardado().Valor();
      unidad->Forget();
      if (std::abs(precio - precios.at(d.unidad)) > 1e-9) {
        ++distintos;
        ADD_FAILURE() << d.unidad << ": " << precio << " instead of " << precios.at(d.unidad)
                      << (reabierta ? " after reopening" : "");
        // After 21 mismatches the pass stops, which keeps the output short when everything
        // differs.
        if (distintos > 20) return;
      }
    }
  };
  comprobar(false);
  ReabrirBase();
  comprobar(true);
}

namespace {

// Every element's and percentage's columns 2 and 3 made equal to its column 1 and every unit priced
// in column 1: a switch to column 2 leaves every decomposed unit's price as it was, whatever order
// the file made the units in (users before the auxiliary units they use, here and there).
TEST_F(CorpusTest, ASwitchToAColumnOfTheSamePricesKeepsEveryUnitsPrice) {
  // Widens every element and percentage to three equal entries and prices every unit, all in one
  // committed transaction. It records each unit's stored current price, switches the bank's
  // current price to 2, reopens, and expects each unit's stored entry 1 to equal the recorded
  // price.
  const auto descomposiciones = CargarCorpus(kCorpus, base_);
  {
    PtTransaction lote(base_);
    ElementoAllSet elementos(base_);
    for (int i = 0; i < elementos.GetNum(); ++i) {
      Retenido<Elemento> e;
      ASSERT_GE(elementos.Get(e.Recibir(), i), 0);
      const Precio primero = e->ObtenerPrecio(0);
      // Two copies of entry 0 are appended, so entries 1 and 2 equal entry 0.
      for (int k = 0; k < 2; ++k) e->AnadirPrecio(primero);
      ASSERT_EQ(e->Store(0), 0);
    }
    PorcentajeAllSet porcentajes(base_);
    for (int i = 0; i < porcentajes.GetNum(); ++i) {
      Retenido<Porcentaje> p;
      ASSERT_GE(porcentajes.Get(p.Recibir(), i), 0);
      const double primero = p->Valor(0);
      // The same is done for the percentage's values: two copies of value 0.
      for (int k = 0; k < 2; ++k) p->AnadirValor(primero);
      ASSERT_EQ(p->Store(0), 0);
    }
    for (const auto& d : descomposiciones) {
      Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>(d.unidad));
      Dinero precio;
      // Every unit is priced with the same arguments as in the previous test.
      unidad->CalcularPrecio(precio, 0, 0, 2);
    }
    ASSERT_EQ(lote.Commit(), 0);
  }
  std::map<std::string, double> antes;
  for (const auto& d : descomposiciones) {
    Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>(d.unidad));
    // The prices are recorded before the switch, keyed by unit code.
    antes[d.unidad] = unidad->PrecioActualGuardado().Valor();
  }
  {
    Retenido<Banco> banco(ObtenerBanco(base_));
    // The switch is stored on the bank, and the reopening below makes it take effect from the
    // database.
    banco->AsignarPrecioActual(2);
    ASSERT_EQ(banco->Store(0), 0);
  }
  ReabrirBase();
  int distintos = 0;
  for (const auto& [codigo, precio] : antes) {
    Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo));
    const double ahora = unidad->PrecioGuardado(1).Importe().Valor();
    // The counter only moves for a mismatch, and only the first 20 are reported. The final EXPECT
    // still sees the full count.
    if (ahora != precio && ++distintos <= 20)
      ADD_FAILURE() << codigo << ": " << ahora << " instead of " << precio;
  }
  EXPECT_EQ(distintos, 0);
}

}  // namespace
