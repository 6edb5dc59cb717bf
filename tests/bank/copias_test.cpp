// Copies of the bank's concepts: prices between banks of different currencies, and the journal's
// snapshots restored exactly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/transporte.h"
#include "bank/unidad_de_obra.h"
#include "persistence/operacion.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

// Fixture that opens extra databases during a test and records each one in otras_, so TearDown can
// close them all before the base fixture's own teardown runs.
class CopiasTest : public ConceptosTest {
 protected:
  void TearDown() override {
    // Each extra database is closed first, and only then does ConceptosTest tear down the
    // fixture's own base.
    for (PtBase*& base : otras_) CerrarBase(base);
    ConceptosTest::TearDown();
  }
  // A new database holding a bank of the currency kind.
  PtBase* BaseConMoneda(int tipo) {
    // The name comes from how many extra databases already exist: the first is "base0", the next
    // "base1", and so on, so no two names repeat within one test.
    PtBase* base = CrearBase("base" + std::to_string(otras_.size()));
    // GuardarBanco is given a lambda that sets the bank's currency kind before the bank is saved.
    GuardarBanco(base, [tipo](Banco& banco) { banco.PonerTipoMoneda(tipo); });
    otras_.push_back(base);
    return base;
  }
  // Makes an element in the given database with one current and one stored price, both as
  // two-decimal Dinero, and stores it. The EXPECTs report a failed Assign or Store without
  // stopping the test. The caller must Forget the element.
  static Elemento* ElementoCon(PtBase* base, const char* codigo, double precio, double guardado) {
    auto* e = new Elemento();
    e->AsignarCodigo(codigo);
    EXPECT_EQ(e->Assign(base), 0);
    e->AnadirPrecio(Precio(Dinero(precio, 2)));
    e->AnadirPrecioGuardado(Precio(Dinero(guardado, 2)));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  // Reads entry k of a price set as it is held, not through ObtenerPrecio or PrecioGuardado. A
  // failed Get is reported, and the default Precio's amount is returned.
  static double Raw(PrecioCSet& conjunto, int k) {
    Precio p;
    EXPECT_GE(conjunto.Get(p, k), 0);
    return p.Importe().Valor();
  }

  // Extra databases in creation order. Tests reach the first one as otras_[0] and the newest as
  // otras_.back() when they reopen one.
  std::vector<PtBase*> otras_;
};

struct CasoMoneda {
  int origen;
  int destino;
  double dado;      // given in the source's reading units
  double guardado;  // what the destination stores
  double leido;     // what the destination reads
};

// Each case makes two fresh banks and copies an element whose current and stored prices both equal
// `dado`. It then checks the raw entries against `guardado` and the values read against `leido`.
// Where the two differ, as in the dollar-to-euro row (999.98 held, 6.01 read), the destination
// keeps its entries in a different form from the one it answers.
TEST_F(CopiasTest, ElementPricesCrossBanksByTheCurrencyTable) {
  const std::vector<CasoMoneda> casos = {
      {kMonedaPeseta, kMonedaDolar, 1000.0, 6.01, 6.01},       // pesetas into euros
      {kMonedaDolar, kMonedaPeseta, 6.01, 1000.0, 1000.0},     // back: x 166.386, whole pesetas
      {kMonedaDolar, kMonedaEuro, 6.01, 999.98, 6.01},         // read, stored in pesetas there
      {kMonedaEuro, kMonedaDolar, 6.01, 6.01, 6.01},           // read in euros
      {kMonedaPeseta, kMonedaPeseta, 1234.5, 1234.5, 1234.5},  // as stored
      {kMonedaEuro, kMonedaEuro, 6.01, 999.98, 6.01},
      {kMonedaPeseta, kMonedaEuro, 1000.0, 1000.0, 6.01},
      {kMonedaDolar, kMonedaEuroValidacion, 7.25, 7.25, 7.25},
  };
  for (const CasoMoneda& c : casos) {
    // Marks each failure with the source and destination kinds, so a failing row can be found in
    // the table.
    SCOPED_TRACE(std::to_string(c.origen) + " -> " + std::to_string(c.destino));
    // A fresh pair of databases per case means the second CopiarABase below can only find the
    // element this same case copied.
    PtBase* origen = BaseConMoneda(c.origen);
    PtBase* destino = BaseConMoneda(c.destino);
    Elemento* fuente = ElementoCon(origen, "E1", c.dado, c.dado);
    Elemento* copia = fuente->CopiarABase(destino, false);
    ASSERT_EQ(copia->GetBase(), destino);
    // The current and the stored price sets must each hold exactly one entry, and that entry must
    // equal c.guardado.
    for (PrecioCSet* conjunto : {&copia->Precios(), &copia->PreciosGuardados()}) {
      ASSERT_EQ(conjunto->GetNum(), 1);
      EXPECT_DOUBLE_EQ(Raw(*conjunto, 0), c.guardado);
    }
    // Both accessors must answer c.leido, whatever form the entry is held in.
    EXPECT_DOUBLE_EQ(copia->ObtenerPrecio(0).Importe().Valor(), c.leido);
    EXPECT_DOUBLE_EQ(copia->PrecioGuardado(0).Importe().Valor(), c.leido);
    // Copied again: the element found there is answered unchanged.
    Elemento* otra = fuente->CopiarABase(destino, false);
    // The same pointer shows that CopiarABase found "E1" already in the destination instead of
    // making a new element.
    EXPECT_EQ(otra, copia);
    // The repeated copy also added no second price to the element it found.
    EXPECT_EQ(copia->Precios().GetNum(), 1);
    // otra and copia point to one object, and each CopiarABase result is released once.
    otra->Forget();
    copia->Forget();
    fuente->Forget();
  }
}

// The source lives in a second peseta database. The destination, otras_[0], already holds an
// element with an empty code and prices of its own. CopiarAtributos writes onto that element, and
// the checks after reopening expect the source's code, summary, kind, key, list entry and mass to
// be there. The copied prices must come after the destination's own.
TEST_F(CopiasTest, CopiedPricesGoAfterTheDestinationsOwnAndEverythingElseComesAlong) {
  PtBase* destino = BaseConMoneda(kMonedaPeseta);
  Elemento* fuente = ElementoCon(BaseConMoneda(kMonedaPeseta), "E1", 10.0, 20.0);
  fuente->AsignarResumen("resumen");
  fuente->AsignarTipo(3);
  fuente->AnadirClave("clave");
  fuente->AnadirCadenaPrimeraLista("cadena");
  fuente->AsignarMasa(2.5);
  ASSERT_EQ(fuente->Store(0), 0);
  // An empty code here. After the copy, the destination's single element carries "E1", which shows
  // the attributes went onto propio and no new element was made.
  Elemento* propio = ElementoCon(destino, "", 1.0, 2.0);
  fuente->CopiarAtributos(*propio, false);
  propio->Forget();
  // Reopening shows that the changes were stored and not only held in memory. The handle is read
  // again from otras_[0] afterwards.
  Reabrir(otras_[0]);
  destino = otras_[0];
  PtAllSetOf<Elemento> todos(destino);
  // Still one element in the destination, so the copy added none.
  ASSERT_EQ(todos.GetNum(), 1);
  Elemento* copia = nullptr;
  ASSERT_GE(todos.Get(copia, 0), 0);
  EXPECT_EQ(copia->ObtenerCodigo().Narrow(), "E1");
  EXPECT_EQ(copia->ObtenerResumen().Narrow(), "resumen");
  EXPECT_EQ(copia->Tipo(), 3);
  EXPECT_DOUBLE_EQ(copia->Masa(), 2.5);
  ASSERT_EQ(copia->ObtenerClaves().GetNum(), 1);
  ASSERT_EQ(copia->ObtenerPrimeraLista().GetNum(), 1);
  ASSERT_EQ(copia->Precios().GetNum(), 2);
  // The destination's own entry comes first (1.0) and the copied one second (10.0); the stored
  // prices follow the same order (2.0, then 20.0).
  EXPECT_DOUBLE_EQ(Raw(copia->Precios(), 0), 1.0);
  EXPECT_DOUBLE_EQ(Raw(copia->Precios(), 1), 10.0);
  ASSERT_EQ(copia->PreciosGuardados().GetNum(), 2);
  EXPECT_DOUBLE_EQ(Raw(copia->PreciosGuardados(), 0), 2.0);
  EXPECT_DOUBLE_EQ(Raw(copia->PreciosGuardados(), 1), 20.0);
  // The element came from the set's Get, so the set gives it back with Unget.
  todos.Unget(copia);
  fuente->Forget();
}

// Two halves. The first reads the copied unit's prices through PrecioGuardado between a euro bank
// and a dollar bank. The second compares raw entries between two peseta banks, including a zero
// price.
TEST_F(CopiasTest, UnitPricesCrossBanksByTheUnitsRule) {
  // Kind 1 into kind 3: the same euro amounts are read.
  PtBase* euro = BaseConMoneda(kMonedaEuro);
  PtBase* dolar = BaseConMoneda(kMonedaDolar);
  auto* unidad = new UnidadDeObra(0, 0, euro);
  unidad->AsignarCodigo("U1");
  unidad->AnadirPrecio(Precio(Dinero(6.01, 2)));
  unidad->AnadirPrecio(Precio(Dinero(12.5, 2)));
  ASSERT_EQ(unidad->Store(0), 0);
  // The copy keeps both price entries, in the order they were added.
  UnidadDeObra* copia = unidad->CopiarABase(dolar, false);
  ASSERT_EQ(copia->Precios().GetNum(), 2);
  EXPECT_DOUBLE_EQ(copia->PrecioGuardado(0).Importe().Valor(), 6.01);
  EXPECT_DOUBLE_EQ(copia->PrecioGuardado(1).Importe().Valor(), 12.5);
  copia->Forget();
  unidad->Forget();

  // Between two kind-0 banks the stored entries are unchanged.
  PtBase* peseta = BaseConMoneda(kMonedaPeseta);
  PtBase* peseta2 = BaseConMoneda(kMonedaPeseta);
  auto* u2 = new UnidadDeObra(0, 0, peseta);
  u2->AsignarCodigo("U2");
  // Three entries, with a zero in the middle. Only entries 0 and 2 are compared raw below.
  for (double v : {1000.0, 0.0, 37.5}) u2->AnadirPrecio(Precio(Dinero(v, 2)));
  ASSERT_EQ(u2->Store(0), 0);
  UnidadDeObra* c2 = u2->CopiarABase(peseta2, false);
  ASSERT_EQ(c2->Precios().GetNum(), 3);
  EXPECT_DOUBLE_EQ(Raw(c2->Precios(), 0), 1000.0);
  EXPECT_DOUBLE_EQ(Raw(c2->Precios(), 2), 37.5);
  c2->Forget();
  u2->Forget();
}

}  // namespace

namespace {

// A database that holds the code answers its own percentage unchanged; another gets a new one with
// the code, texts and values, but neither the kind nor the users (checked after reopening).
// A copy whose new object the target database refuses (here none: Assign answers "not opened")
// raises that status and gives the new object up (the leak checker of the sanitizer build sees one
// left behind).
TEST_F(CopiasTest, ACopyTheTargetRefusesRaisesAndKeepsNoNewObject) {
  Elemento* elemento = NuevoElemento("E");
  Porcentaje* porcentaje = NuevoPorcentaje("%P");
  UnidadDeObra* unidad = NuevaUnidad("U");
  Proceso* proceso = Alternativa(*unidad);
  Consumo* linea = AnadirLinea(*proceso, elemento, 1.0);
  auto* transporte = new Transporte();
  transporte->AsignarCodigo("T");
  // Every copy targets a null database, so each must throw error_poet carrying kNotOpened. A copy
  // that returns instead is reported by its name.
  const std::vector<std::pair<const char*, std::function<Turno*()>>> copias = {
      {"element into a database", [&] { return elemento->CopiarABase(nullptr, false); }},
      {"transport into a database", [&] { return transporte->CopiarABase(nullptr, false); }},
      {"element snapshot", [&] { return elemento->CopiarEnBaseRegistrando(nullptr, 0); }},
      {"percentage snapshot", [&] { return porcentaje->CopiarEnBaseRegistrando(nullptr, 0); }},
      {"process snapshot", [&] { return proceso->CopiarEnBaseRegistrando(nullptr, 0); }},
      {"line snapshot", [&] { return linea->CopiarEnBaseRegistrando(nullptr, 0); }},
  };
  // The name from each pair labels the failure, and copiar runs the copy.
  for (const auto& [nombre, copiar] : copias) {
    try {
      copiar();
      ADD_FAILURE() << nombre << ": no error";
    } catch (const error_poet& error) {
      EXPECT_EQ(error.ObtenerCodigo(), pt::kNotOpened) << nombre;
    }
  }
  // All six objects are released at the end, the line first, then its process and unit, then the
  // rest.
  for (Turno* objeto :
       std::initializer_list<Turno*>{linea, proceso, unidad, porcentaje, elemento, transporte})
    objeto->Forget();
}

// The source %X has a summary, a text, kind 5, three values and one user process. Copied into a
// database that already holds a %X, it answers that percentage untouched. Copied into an empty
// database, it makes a new %X with the code, texts and values but kind 0 and no processes, checked
// after reopening.
TEST_F(CopiasTest, APercentageIsCopiedOnceWithItsCodeTextsAndValues) {
  Porcentaje* fuente = NuevoPorcentaje("%X");
  fuente->AsignarResumen("resumen");
  fuente->AsignarTexto("texto");
  fuente->AsignarTipo(5);
  for (double v : {10.0, 20.0, 30.0}) fuente->AnadirValor(v);
  ASSERT_EQ(fuente->Store(0), 0);
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  // The line itself is released at once. What matters is that the percentage now counts one
  // process among its users.
  AnadirLinea(*p, fuente, 0.0)->Forget();
  ASSERT_EQ(fuente->Procesos().GetNum(), 1);

  PtBase* conCodigo = BaseConMoneda(kMonedaEuro);
  auto* propio = new Porcentaje();
  propio->AsignarCodigo("%X");
  ASSERT_EQ(propio->Assign(conCodigo), 0);
  propio->AnadirValor(1.0);
  ASSERT_EQ(propio->Store(0), 0);
  // Same code in the target, so the existing percentage is answered: it keeps its single value 1.0
  // and does not take the source's three.
  Porcentaje* hallado = fuente->CopiarABase(conCodigo);
  EXPECT_EQ(hallado, propio);
  EXPECT_EQ(hallado->Valores().GetNum(), 1);
  EXPECT_DOUBLE_EQ(hallado->Valor1(), 1.0);
  // hallado and propio are one object, released once for each reference taken.
  hallado->Forget();
  propio->Forget();

  PtBase* vacia = BaseConMoneda(kMonedaEuro);
  // The new copy is released right away; only what was stored is checked after reopening.
  fuente->CopiarABase(vacia)->Forget();
  // The empty database is the last one created, so it is reopened and read again through
  // otras_.back().
  Reabrir(otras_.back());
  vacia = otras_.back();
  PorcentajeAllSet todos(vacia);
  ASSERT_EQ(todos.GetNum(), 1);
  Porcentaje* copia = nullptr;
  ASSERT_GE(todos.Get(copia, 0), 0);
  EXPECT_EQ(copia->ObtenerCodigo(), PtString("%X"));
  EXPECT_EQ(copia->ObtenerResumen(), PtString("resumen"));
  EXPECT_EQ(copia->Texto(), PtString("texto"));
  EXPECT_EQ((std::vector<double>{copia->Valor1(), copia->Valor2(), copia->Valor3()}),
            (std::vector<double>{10.0, 20.0, 30.0}));
  // The source's kind 5 is not carried over: the copy answers 0.
  EXPECT_EQ(copia->Tipo(), 0);
  // The source's user process is not carried over either.
  EXPECT_EQ(copia->Procesos().GetNum(), 0);
  todos.Unget(copia);
  for (Turno* t : std::initializer_list<Turno*>{p, u, fuente}) t->Forget();
}

}  // namespace
