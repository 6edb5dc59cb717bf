// Certifications over a real store: amounts in the stored currency, the budget's one certification,
// the previous certification and the amounts of a period, the copy, the percentage look-ups and
// the ordering of certification sets.
#include <string>
#include <vector>

#include "bank/porcentaje.h"
#include "tests/works/certificaciones_prueba.h"

namespace {

using CertificacionTest = CertificacionesTest;

// Each case opens its own database, named from the counter, and stores the same given amount in
// the first three members. A euro bank stores them as whole pesetas and reads them back in euros.
// So 100.00 euros is stored as 16639, and 0.01 euros, about 1.66 pesetas, as 2. A peseta bank
// keeps even 12.5 as it was given.
TEST_F(CertificacionTest, AmountsAreKeptInPesetasInAEuroBankAndReadBackInEuros) {
  struct Caso {
    int moneda;
    double dado;
    double guardado;
    double leido;
  };
  const Caso casos[] = {
      {kMonedaEuro, 100.00, 16639.0, 100.00},  // 16 638.6 pesetas, whole
      {kMonedaEuro, 0.01, 2.0, 0.01},
      {kMonedaPeseta, 16639.0, 16639.0, 16639.0},
      {kMonedaPeseta, 12.5, 12.5, 12.5},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(n);
    BaseConObra("moneda" + std::to_string(n++), c.moneda);
    Certificacion* cert = Retener(Guardar(base_, new Certificacion()));
    cert->PonerImporte1(Dinero(c.dado, 2));
    cert->PonerImporte2(Dinero(c.dado, 2));
    cert->PonerImporte3(Dinero(c.dado, 2));
    // Store must come before Reabrir_, otherwise the reopened database would hold no C1 to read
    // back.
    ASSERT_EQ(cert->Store(0), 0);
    Reabrir_();
    // A new certification is numbered 1, as the default-constructed one below shows, so the stored
    // one is found by the name C1.
    Certificacion* leida = Retener(Buscar<Certificacion>(base_, "C1"));
    ASSERT_NE(leida, nullptr);
    for (const Dinero& guardado :
         {leida->ImporteGuardado1(), leida->ImporteGuardado2(), leida->ImporteGuardado3()}) {
      EXPECT_DOUBLE_EQ(guardado.Valor(), c.guardado);
      EXPECT_EQ(guardado.Decimales(), 2);  // the member keeps its decimals
    }
    for (const Dinero& importe : {leida->Importe1(), leida->Importe2(), leida->Importe3()}) {
      EXPECT_DOUBLE_EQ(importe.Valor(), c.leido);
    }
    // Releases what the case held and closes its database before the next case opens another one.
    Soltar();
    CerrarBase(base_);
  }
}

// The fourth amount keeps the 4 decimals it was given, as ObtenerValorReal shows. Importe4 rounds
// it to the bank's 2 decimals, so 12.3461 reads as 12.35.
TEST_F(CertificacionTest, TheFourthAmountIsReadInTheAmountDecimals) {
  BaseConObra("cuarto", kMonedaEuro);  // DC 2
  Certificacion* cert = Retener(Guardar(base_, new Certificacion()));
  cert->PonerImporte4(Dinero(12.3461, 4));
  EXPECT_DOUBLE_EQ(cert->ObtenerValorReal(), 12.3461);
  EXPECT_DOUBLE_EQ(cert->Importe4().Valor(), 12.35);
  EXPECT_EQ(cert->Importe4().Decimales(), 2);
}

// Even built without any database, the certification starts as number 1, with factor 1 and an
// empty date.
TEST_F(CertificacionTest, ANewCertificationIsNumberOneWithFactorOne) {
  const Certificacion c;
  EXPECT_EQ(c.Numero(), 1);
  EXPECT_DOUBLE_EQ(c.Factor(), 1.0);
  EXPECT_TRUE(c.Fecha().IsEmpty());
}

// CertificacionActual creates C0 the first time and returns that same object on the next call.
// After reopening, the loaded budget lists only C0, and asking it again creates no second
// certification.
TEST_F(CertificacionTest, TheFirstCurrentCertificationIsCreatedOnceNumberedZero) {
  BaseConObra("actual");
  Certificacion* primera = Retener(pem_->CertificacionActual());
  ASSERT_NE(primera, nullptr);
  EXPECT_EQ(primera->Numero(), 0);
  Certificacion* segunda = Retener(pem_->CertificacionActual());
  EXPECT_EQ(segunda, primera);
  Reabrir_();
  Presupuesto* pem = Retener(Buscar<Presupuesto>(base_, "PREEJEMAT"));
  EXPECT_EQ(Nombres(pem->Certificaciones()), std::vector<std::string>{"C0"});
  EXPECT_EQ(CertificacionAllSet(base_).GetNum(), 1);
  Certificacion* otra = Retener(pem->CertificacionActual());
  EXPECT_EQ(otra->Numero(), 0);
  EXPECT_EQ(CertificacionAllSet(base_).GetNum(), 1);
}

// The budget keeps a single certification. Giving it C2 drops C1 from its list, and after
// reopening the database holds only C2, which is then the current one.
TEST_F(CertificacionTest, AddingACertificationLeavesOnlyThatOne) {
  BaseConObra("anadir");
  Certificar(pem_, 1);
  Certificacion* segunda = Certificar(pem_, 2);
  EXPECT_EQ(Nombres(pem_->Certificaciones()), std::vector<std::string>{"C2"});
  // Adding the one the budget holds keeps it (and its object).
  pem_->AnadirCertificacion(segunda);
  ASSERT_EQ(pem_->Store(0), 0);
  Reabrir_();
  Presupuesto* pem = Retener(Buscar<Presupuesto>(base_, "PREEJEMAT"));
  EXPECT_EQ(Nombres(pem->Certificaciones()), std::vector<std::string>{"C2"});
  EXPECT_EQ(CertificacionAllSet(base_).GetNum(), 1);  // the first one was deleted
  Certificacion* actual = Retener(pem->CertificacionActual());
  EXPECT_EQ(actual->Numero(), 2);
}

// Once the budget's certification is deleted from the database, asking for the current one creates
// a fresh number 0. That is the one the budget lists after reopening.
TEST_F(CertificacionTest, ACurrentCertificationDeletedElsewhereIsReplacedByANewOne) {
  BaseConObra("borrada");
  Certificacion* c = Certificar(pem_, 3);
  ASSERT_EQ(c->Delete(), 0);
  Certificacion* actual = Retener(pem_->CertificacionActual());
  EXPECT_EQ(actual->Numero(), 0);
  Reabrir_();
  Presupuesto* pem = Retener(Buscar<Presupuesto>(base_, "PREEJEMAT"));
  EXPECT_EQ(Nombres(pem->Certificaciones()), std::vector<std::string>{"C0"});
}

// Budgets P1, P2, P4 and P5 each carry the certification of the same number, with their second
// amount as its amount to origin. Number 3 is left out, so the previous-certification lookup must
// skip a gap.
TEST_F(CertificacionTest, ThePreviousCertificationIsTheGreatestNumberBelowInTheDatabase) {
  BaseConObra("anterior", kMonedaEuro);  // DC 2
  const double origen[] = {100.0, 250.0, 0.0, 400.0, 475.5};
  for (int n : {1, 2, 4, 5}) {
    Presupuesto* p = NuevoPresupuesto("P" + std::to_string(n));
    p->PonerSegundoImporte(Dinero(origen[n - 1], 2));
    Certificar(p, n);
  }
  Reabrir_();
  struct Caso {
    int numero;
    int anterior;  // 0: none
    double importeOrigen;
    double importeAnterior;
    double importeParcial;
  };
  const Caso casos[] = {
      {1, 0, 100.0, 0.0, 100.0},  // none before: the period is the amount to origin
      {2, 1, 250.0, 100.0, 150.0},
      {4, 2, 400.0, 250.0, 150.0},
      {5, 4, 475.5, 400.0, 75.5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    Certificacion* cert = Retener(Buscar<Certificacion>(base_, "C" + std::to_string(c.numero)));
    // ImporteAnterior is the previous certification's amount to origin, and ImporteParcial the
    // difference between the two. For number 5 that is 475.5 - 400.0 = 75.5.
    Certificacion* anterior = cert->CertificacionAnterior();
    EXPECT_EQ(anterior ? anterior->Numero() : 0, c.anterior);
    // The objects handed back by CertificacionAnterior and Presupuesto are not held with Retener,
    // so the test releases each one with Forget.
    if (anterior) anterior->Forget();
    Presupuesto* p = cert->Presupuesto();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Codigo(), ("P" + std::to_string(c.numero)).c_str());
    p->Forget();
    EXPECT_DOUBLE_EQ(cert->ImporteOrigen().Valor(), c.importeOrigen);
    EXPECT_DOUBLE_EQ(cert->ImporteAnterior().Valor(), c.importeAnterior);
    EXPECT_DOUBLE_EQ(cert->ImporteParcial().Valor(), c.importeParcial);
    EXPECT_EQ(cert->ImporteParcial().Decimales(), 2);
  }
  // Number 3, which no certification carries: the previous one is number 2.
  auto* tres = Retener(new Certificacion());
  // It is only assigned to the database, never stored nor given to a budget. Its previous
  // certification is still looked up among the stored ones. With no budget, its amount to origin
  // is zero in the bank's 2 decimals.
  ASSERT_EQ(tres->Assign(base_), 0);
  tres->PonerNumero(3);
  Certificacion* anterior = tres->CertificacionAnterior();
  ASSERT_NE(anterior, nullptr);
  EXPECT_EQ(anterior->Numero(), 2);
  anterior->Forget();
  EXPECT_EQ(tres->Presupuesto(), nullptr);
  const Dinero origenSinPresupuesto = tres->ImporteOrigen();
  EXPECT_DOUBLE_EQ(origenSinPresupuesto.Valor(), 0.0);
  EXPECT_EQ(origenSinPresupuesto.Decimales(), 2);
}

// Within one database a copy keeps every stored amount as it is: read in euros and written back in
// whole pesetas, 1 peseta would come back as 2, and the fourth amount would lose its decimals.
// Into another database each amount goes through both currency rules, the fourth rounded to DC.
TEST_F(CertificacionTest, ACopyTakesEveryMemberAndIsStored) {
  for (bool otraBase : {false, true}) {
    SCOPED_TRACE(otraBase);
    BaseConObra(otraBase ? "copia_origen" : "copia", kMonedaEuro);
    Certificacion* origen = Retener(Guardar(base_, new Certificacion()));
    origen->PonerFecha(PtDate(31, 3, 2026));
    origen->PonerTexto("Marzo");
    origen->PonerFactor(0.95);
    origen->PonerNumero(7);
    origen->PonerImporte1(Dinero(100.0, 2));
    // PonerImporteGuardado2 writes the stored pesetas directly, so the case holds a value that
    // would not survive a round trip through euros.
    origen->PonerImporteGuardado2(Dinero(1.0, 2));  // 1 peseta: 0.01 euros
    origen->PonerImporte3(Dinero(3.0, 2));
    origen->PonerImporte4(Dinero(4.444, 3));
    ASSERT_EQ(origen->Store(0), 0);
    // BaseConObra replaces base_, so the source database is kept here to be closed at the end.
    PtBase* fuente = base_;
    if (otraBase) BaseConObra("copia_destino", kMonedaPeseta);
    auto* copia = Retener(new Certificacion());
    ASSERT_EQ(copia->Assign(base_), 0);
    // CopiarEn stores the copy itself; no Store call follows it.
    origen->CopiarEn(*copia);
    EXPECT_TRUE(copia->IsStored());
    Reabrir_();
    CertificacionAllSet extension(base_);
    // Within one database the set holds the original and its copy; in the other database it holds
    // only the copy. The last entry is the one read as the copy.
    ASSERT_EQ(extension.GetNum(), otraBase ? 1 : 2);
    Certificacion* leida = nullptr;
    ASSERT_EQ(extension.Get(leida, extension.GetNum() - 1), 0);
    Retener(leida);
    EXPECT_EQ(leida->Fecha(), PtDate(31, 3, 2026));
    EXPECT_EQ(leida->Texto(), "Marzo");
    EXPECT_DOUBLE_EQ(leida->Factor(), 0.95);
    EXPECT_EQ(leida->Numero(), 7);
    EXPECT_DOUBLE_EQ(leida->Importe1().Valor(), 100.0);
    // The peseta destination keeps the 100 euros as 100, since a peseta bank stores amounts as
    // given. Within the euro database the stored 16639 is kept unchanged.
    EXPECT_DOUBLE_EQ(leida->ImporteGuardado1().Valor(), otraBase ? 100.0 : 16639.0);
    // The 1 stored peseta reads as 0.01 euros, and the peseta destination then keeps it as 0.01.
    EXPECT_DOUBLE_EQ(leida->ImporteGuardado2().Valor(), otraBase ? 0.01 : 1.0);
    EXPECT_DOUBLE_EQ(leida->Importe3().Valor(), 3.0);
    EXPECT_DOUBLE_EQ(leida->ObtenerValorReal(), otraBase ? 4.44 : 4.444);
    Soltar();
    CerrarBase(base_);
    if (otraBase) CerrarBase(fuente);
  }
}

// The stored percentage concepts %BI and %GG give their values. No IVA concept is stored, so
// PorcentajeIVA reads 0.
TEST_F(CertificacionTest, PercentagesAreTheDatabaseConceptsOrZero) {
  BaseConObra("porcentajes");
  for (const auto& [codigo, valor] : {std::pair{"%BI", 6.0}, std::pair{"%GG", 13.0}}) {
    auto* p = Retener(new Porcentaje());
    ASSERT_EQ(p->Assign(base_), 0);
    p->AsignarCodigo(codigo);
    p->AnadirValor(valor);
    ASSERT_EQ(p->Store(0), 0);
  }
  Certificacion* cert = Retener(Guardar(base_, new Certificacion()));
  EXPECT_DOUBLE_EQ(cert->PorcentajeBI(), 6.0);
  EXPECT_DOUBLE_EQ(cert->PorcentajeGG(), 13.0);
  EXPECT_DOUBLE_EQ(cert->PorcentajeIVA(), 0.0);
}

// Numbers and dates rise together, so sorting by either gives the same list. The cases run in turn
// on one set: an unknown or lowercase name leaves the previous case's order, order 2 sorts
// descending, and orders 0 and 1 sort ascending.
TEST_F(CertificacionTest, CertificationSetsSortByNumberOrDateOnly) {
  BaseConObra("orden");
  CertificacionOnDemandLSet conjunto(base_);
  const int numeros[] = {2, 5, 1, 4};
  const PtDate fechas[] = {PtDate(1, 2, 2026), PtDate(1, 5, 2026), PtDate(1, 1, 2026), PtDate(1, 4, 2026)};
  for (int i = 0; i < 4; ++i) {
    Certificacion* c = Retener(Guardar(base_, new Certificacion()));
    c->PonerNumero(numeros[i]);
    c->PonerFecha(fechas[i]);
    ASSERT_EQ(c->Store(0), 0);
    // Appended in creation order, so before any sort the set holds C2, C5, C1, C4.
    ASSERT_EQ(conjunto.Append(c), 0);
  }
  struct Caso {
    const char* nombre;
    int orden;
    std::vector<std::string> resultado;
  };
  const Caso casos[] = {
      {"NUMERO", 2, {"C5", "C4", "C2", "C1"}},
      {"IMPORTE", 1, {"C5", "C4", "C2", "C1"}},  // unknown: unchanged
      {"NUMERO", 1, {"C1", "C2", "C4", "C5"}},
      {"FECHA", 2, {"C5", "C4", "C2", "C1"}},
      {"numero", 2, {"C5", "C4", "C2", "C1"}},  // names are exact
      {"FECHA", 0, {"C1", "C2", "C4", "C5"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(c.orden));
    OrdenarCertificaciones(conjunto, c.nombre, c.orden);
    EXPECT_EQ(Nombres(conjunto), c.resultado);
  }
}

}  // namespace
