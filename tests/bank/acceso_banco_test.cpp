// The by-database accessors and mutators of the bank root: defaults without a bank, the currency
// tests of every kind, and mutators that store at once.
#include "bank/acceso_banco.h"

#include <optional>
#include <string>

#include "bank/banco.h"
#include "tests/bank/banco_prueba.h"

namespace {

using AccesoBancoTest = BancoTest;

// Every accessor's answer for one database; hayBanco and tipo stay false and -1 unless a bank root
// is found.
struct Lectura {
  int precio, proceso;
  bool euro, distinta;
  int modificados;
  int antiguoPrecio, antiguoImporte;
  bool modoCero, primera, segunda;
  int contador, indicador;
  bool hayBanco;
  int tipo;  // Banco::TipoMoneda, when there is a bank
};

// Each accessor is called with the same base, which may be null or may have no bank.
Lectura Leer(PtBase* base) {
  Lectura l{ObtenerPrecioActual(base),
            ObtenerProcesoActual(base),
            MonedaBancoTipoEuro(base),
            MonedaBancoDistintaPesetaEuro(base),
            DecimalesBancoModificados(base),
            DecimalesAntiguosPrecioBanco(base),
            DecimalesAntiguosImporteBanco(base),
            ModoCeroBanco(base),
            PrimeraMarcaBanco(base),
            SegundaMarcaBanco(base),
            ContadorBanco(base),
            IndicadorBanco(base),
            false,
            -1};
  if (Banco* banco = ObtenerBanco(base)) {
    l.hayBanco = true;
    l.tipo = banco->TipoMoneda();
    // ObtenerBanco returns the root held for the caller, so the hold is released here.
    banco->Forget();
  }
  return l;
}

// Runs on both a null database and an empty one. The defaults are column 1, process 1, old
// decimals 2 and 4, and -1 for the DS decimals.
TEST_F(AccesoBancoTest, WithoutABankEveryAccessorAnswersItsDefault) {
  PtBase* vacia = CrearBase("vacia");
  for (PtBase* base : {static_cast<PtBase*>(nullptr), vacia}) {
    SCOPED_TRACE(base ? "database without bank" : "null database");
    const Lectura l = Leer(base);
    EXPECT_EQ(l.precio, 1);
    EXPECT_EQ(l.proceso, 1);
    EXPECT_FALSE(l.euro);
    EXPECT_FALSE(l.distinta);
    EXPECT_EQ(l.modificados, 0);
    EXPECT_EQ(l.antiguoPrecio, 2);
    EXPECT_EQ(l.antiguoImporte, 4);
    EXPECT_FALSE(l.modoCero);
    EXPECT_FALSE(l.primera);
    EXPECT_FALSE(l.segunda);
    EXPECT_EQ(l.contador, 0);
    EXPECT_EQ(l.indicador, 0);
    EXPECT_FALSE(l.hayBanco);
    EXPECT_EQ(DecimalesDSBanco(base), -1);
  }
  // Mutators without a bank do nothing and answer 0.
  EXPECT_EQ(IncrementarContadorBanco(vacia), 0);
  EXPECT_EQ(DecrementarContadorBanco(nullptr), 0);
  ActivarIndicadorBanco(vacia);
  ReiniciarContadorBanco(nullptr);
  CerrarBase(vacia);
}

// Covers kinds 0 to 3 and 11. Kinds 1 and 2 are both euro, but kind 2 is also distinct and reports
// itself as 1. Kind 11 is euro, distinct and reported as 11. Kind 3 is distinct but not euro.
TEST_F(AccesoBancoTest, EachCurrencyKindAnswersBothTestsAndItsReportedKind) {
  struct Caso {
    int tipo;
    bool euro, distinta;
    int reportado;
  };
  for (const Caso& c : {Caso{0, false, false, 0}, Caso{1, true, false, 1}, Caso{2, true, true, 1},
                        Caso{11, true, true, 11}, Caso{3, false, true, 3}}) {
    SCOPED_TRACE(c.tipo);
    PtBase* base = CrearBase("tipo" + std::to_string(c.tipo));
    GuardarBanco(base, [&](Banco& b) {
      b.PonerTipoMoneda(c.tipo);
      b.AsignarDecimalesAntiguosPrecio(3);
      b.AsignarDecimalesAntiguosImporte(5);
      // Mode 0 is what ModoCeroBanco reports as true.
      b.AsignarModo(0);
      b.AsignarSegundaMarca(true);
      b.AsignarContador(6);
      b.AsignarIndicador(1);
    });
    const Lectura l = Leer(base);
    EXPECT_TRUE(l.hayBanco);
    EXPECT_EQ(l.tipo, c.reportado);
    EXPECT_EQ(l.euro, c.euro);
    EXPECT_EQ(l.distinta, c.distinta);
    EXPECT_EQ(l.precio, 1);
    EXPECT_EQ(l.proceso, 1);
    EXPECT_EQ(l.antiguoPrecio, 3);
    EXPECT_EQ(l.antiguoImporte, 5);
    EXPECT_TRUE(l.modoCero);
    // The first mark is never set here, so it stays false while the second reads true.
    EXPECT_FALSE(l.primera);
    EXPECT_TRUE(l.segunda);
    EXPECT_EQ(l.contador, 6);
    EXPECT_EQ(l.indicador, 1);
    CerrarBase(base);
  }
}

// Each mutator stores at once: reopening the database shows the counter and indicator as last set.
TEST_F(AccesoBancoTest, MutatorsStoreAtOnce) {
  PtBase* base = CrearBase("banco");
  GuardarBanco(base, [](Banco&) {});
  ActivarIndicadorBanco(base);
  EXPECT_EQ(IncrementarContadorBanco(base), 1);
  EXPECT_EQ(IncrementarContadorBanco(base), 2);
  EXPECT_EQ(DecrementarContadorBanco(base), 1);
  Reabrir(base);
  EXPECT_EQ(IndicadorBanco(base), 1);
  EXPECT_EQ(ContadorBanco(base), 1);
  DesactivarIndicadorBanco(base);
  Reabrir(base);
  EXPECT_EQ(IndicadorBanco(base), 0);
  ActivarIndicadorBanco(base);
  // Resetting clears both the counter and the indicator set just before it.
  ReiniciarContadorBanco(base);
  Reabrir(base);
  EXPECT_EQ(IndicadorBanco(base), 0);
  EXPECT_EQ(ContadorBanco(base), 0);
  CerrarBase(base);
}

TEST_F(AccesoBancoTest, DecrementingACounterAtZeroWritesNothing) {
  PtBase* base = CrearBase("banco");
  GuardarBanco(base, [](Banco&) {});
  Banco* banco = ObtenerBanco(base);
  ASSERT_NE(banco, nullptr);
  // Set without storing: any Store of the root during the decrement would write this text, and the
  // reopened bank shows that none did.
  banco->AsignarTextoAdicional("sin guardar");  // a store would write it
  EXPECT_EQ(DecrementarContadorBanco(base), 0);
  banco->Forget();
  Reabrir(base);
  banco = ObtenerBanco(base);
  ASSERT_NE(banco, nullptr);
  EXPECT_EQ(banco->TextoAdicional(), "");
  EXPECT_EQ(banco->Contador(), 0);
  banco->Forget();
  CerrarBase(base);
}

// Each ObtenerBanco call returns the same object with one more hold, so every call needs its own
// Forget.
TEST_F(AccesoBancoTest, TheRootIsHeldForTheCallerWhoReleasesIt) {
  PtBase* base = CrearBase("banco");
  GuardarBanco(base, [](Banco&) {});
  Banco* a = ObtenerBanco(base);
  ASSERT_NE(a, nullptr);
  const int retenciones = a->GetHoldCount();
  Banco* b = ObtenerBanco(base);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->GetHoldCount(), retenciones + 1);
  b->Forget();
  a->Forget();
  // After both holds are released, the accessors still find the root.
  EXPECT_EQ(ObtenerPrecioActual(base), 1);  // the root stays loaded for the accessors
  CerrarBase(base);
}

}  // namespace
