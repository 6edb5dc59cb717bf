// Price sets stored inside an object: every price comes back with its own decimals and date, after
// a reopening, a sort and a removal; the price query selects owners by their prices.
#include "bank/conjuntos_precio.h"

#include <vector>

#include "bank/consulta_precio.h"
#include "tests/bank/banco_prueba.h"

namespace {

// This is the member list for PT_CLASS. kLista is the member the price query selects on.
#define PT_MEMBERS_PoseedorPrecios(X) \
  X(kPrecios, precios_, 0)            \
  X(kLista, lista_, 0)

// An object that keeps prices, as elements and units do.
class PoseedorPrecios : public PtObject {
  PT_CLASS(PoseedorPrecios)
 public:
  // precios_ is the set checked position by position in the first test; lista_ is the set the
  // query test searches.
  PrecioCSet precios_;
  PrecioLSet lista_;
};

using ConjuntosPrecioTest = BancoTest;

// The three prices have 0, 2 and 4 decimals and distinct dates, so any mix-up of decimals or dates
// between items shows.
const std::vector<Precio> kPrecios = {Precio(Dinero(5, 0), PtDate(1, 2, 1999)),
                                      Precio(Dinero(2.25, 2), PtDate(3, 4, 2016)),
                                      Precio(Dinero(3.1416, 4), PtDate(5, 6, 2023))};

// Compares the count first, then each position. Amounts are compared through
// CopiarDinero(...).Igual and dates exactly, and the index is added to each failure message.
void EsperarIguales(PrecioCSet& conjunto, const std::vector<Precio>& esperados) {
  ASSERT_EQ(conjunto.GetNum(), static_cast<int>(esperados.size()));
  for (size_t i = 0; i < esperados.size(); ++i) {
    Precio leido;  // the default price, which the read overwrites
    ASSERT_EQ(conjunto.Get(leido, static_cast<int>(i)), 0);
    EXPECT_TRUE(CopiarDinero(leido).Igual(CopiarDinero(esperados[i]))) << i;
    EXPECT_EQ(leido.Fecha(), esperados[i].Fecha()) << i;
  }
}

// The only owner of the base, held by the caller.
PoseedorPrecios* Poseedor(PtBase* base) {
  PtAllSetOf<PoseedorPrecios> todos(base);
  PoseedorPrecios* p = nullptr;
  // Takes position 0 of all owners, which is meaningful because the test using it stores a single
  // owner.
  EXPECT_EQ(todos.Get(p, 0), 0);
  return p;
}

TEST_F(ConjuntosPrecioTest, PricesKeepTheirDecimalsAcrossReopeningSortingAndRemoval) {
  PtBase* base = CrearBase("precios");
  auto* nuevo = new PoseedorPrecios();
  for (const Precio& p : kPrecios) nuevo->precios_.Append(p);
  ASSERT_EQ(nuevo->Assign(base), 0);
  ASSERT_EQ(nuevo->Store(0), 0);
  nuevo->Forget();
  Reabrir(base);

  PoseedorPrecios* poseedor = Poseedor(base);
  ASSERT_NE(poseedor, nullptr);
  EsperarIguales(poseedor->precios_, kPrecios);
  // kPrecios is in ascending date order, and the test expects Ordenar to leave that order
  // unchanged.
  poseedor->precios_.Ordenar();
  EsperarIguales(poseedor->precios_, kPrecios);
  // Seek(1) followed by Delete removes the middle price, 2.25. The other two keep their own
  // decimals and dates through Store and reopening.
  ASSERT_EQ(poseedor->precios_.Seek(1), 0);
  ASSERT_EQ(poseedor->precios_.Delete(), 0);
  EsperarIguales(poseedor->precios_, {kPrecios[0], kPrecios[2]});
  ASSERT_EQ(poseedor->Store(0), 0);
  poseedor->Forget();
  Reabrir(base);
  poseedor = Poseedor(base);
  ASSERT_NE(poseedor, nullptr);
  EsperarIguales(poseedor->precios_, {kPrecios[0], kPrecios[2]});
  poseedor->Forget();
  CerrarBase(base);
}

TEST_F(ConjuntosPrecioTest, ThePriceQuerySelectsOwnersByDateAndAmount) {
  PtBase* base = CrearBase("precios");
  // Each owner gets a single price in lista_, so the number of owners found equals the number of
  // matching prices.
  for (size_t i = 0; i < kPrecios.size(); ++i) {
    auto* p = new PoseedorPrecios();
    p->lista_.Append(kPrecios[i]);
    ASSERT_EQ(p->Assign(base), 0);
    ASSERT_EQ(p->Store(0), 0);
    p->Forget();
  }
  // Builds a query on kLista with the given price condition, runs it over every owner of the base
  // and counts the matches.
  auto contar = [&](const PrecioQuery& precios) {
    PtQueryOf<PoseedorPrecios> consulta;
    consulta.Sub(PoseedorPrecios::kLista, precios);
    PtAllSetOf<PoseedorPrecios> todos(base);
    PtOnDemandSet encontrados(base);
    todos.Query(&consulta, &encontrados);
    return encontrados.GetNum();
  };
  PrecioQuery desde2000;
  desde2000.CondicionFecha(PtDate(1, 1, 2000), 5);
  // Only the 2016 and 2023 dates fall after 1 January 2000, hence 2.
  EXPECT_EQ(contar(desde2000), 2);
  PtGenericQuery cuatroDecimales;
  cuatroDecimales.PutMember(PrecioQuery::Identificador(), 0, 1, 1, pt::Value(4), 1);
  PrecioQuery conCuatro;
  conCuatro.CondicionImporte(cuatroDecimales);
  // Expected to be 1: only kPrecios[2], 3.1416, has 4 decimals.
  EXPECT_EQ(contar(conCuatro), 1);
  CerrarBase(base);
}

}  // namespace

// Defines the class that PT_CLASS declared, with PtObject as its parent.
PT_DEFINE_CLASS(PoseedorPrecios, PtObject, 9801, 1);
