// The work's certification budgets looked up by number over a real store, read after reopening:
// counts, the budget of a number, the previous number and the last-number tests.
#include <string>

#include "tests/works/certificaciones_prueba.h"

namespace {

using ObraCertificacionesTest = CertificacionesTest;

std::string CodigoDe(Presupuesto* p) { return p ? p->Codigo().Narrow() : "-"; }

TEST_F(ObraCertificacionesTest, WithAnEmptyArchiveNumberOneIsThePreejematBudgetAndZeroIsNone) {
  BaseConObra("vacio");
  Reabrir_();
  Obra* obra = ObraCargada();
  Presupuesto* p = nullptr;
  obra->PresupuestoDeCertificacion(1, p);
  EXPECT_EQ(CodigoDe(p), "PREEJEMAT");
  p->Forget();
  p = nullptr;
  obra->PresupuestoDeCertificacion(0, p);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(obra->ExisteCertificacion(1), 0);
  EXPECT_EQ(obra->CertificacionAnterior(1), 0);
  EXPECT_FALSE(obra->EsUltimaCertificacion(1));
  EXPECT_TRUE(obra->CertificacionActualEsUltima());
}

TEST_F(ObraCertificacionesTest, ArchivedBudgetsAreFoundByTheirCertificationNumber) {
  BaseConObra("archivo");
  for (int n : {4, 1, 2}) Archivado(n);
  Certificar(pem_, 2);
  Reabrir_();
  Obra* obra = ObraCargada();
  struct Caso {
    int numero;
    int existe;
    std::string presupuesto;
    int anterior;
    bool ultima;
  };
  const Caso casos[] = {
      {1, 1, "CERT1", 0, false}, {2, 1, "CERT2", 1, false},  // below the highest number
      {3, 0, "-", 0, false},                                 // no budget: 0, even with lower numbers archived
      {4, 1, "CERT4", 2, true},  {-1, 0, "-", 0, false},    {0, 0, "-", 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    EXPECT_EQ(obra->ExisteCertificacion(c.numero), c.existe);
    EXPECT_EQ(obra->ContarCertificacionesNumero(c.numero), c.existe);
    Presupuesto* p = pem_;  // finding nothing clears what was there
    obra->PresupuestoDeCertificacion(c.numero, p);
    EXPECT_EQ(CodigoDe(p), c.presupuesto);
    if (p && p != pem_) p->Forget();
    EXPECT_EQ(obra->CertificacionAnterior(c.numero), c.anterior);
    EXPECT_EQ(obra->EsUltimaCertificacion(c.numero), c.ultima);
  }
  EXPECT_EQ(obra->ContarCertificacionesSegunOperador(2), 2);  // 1 and 2 are below 3
  EXPECT_EQ(obra->ContarCertificacionesSegunOperador(4), 1);  // 4 is above
  EXPECT_EQ(obra->ContarCertificacionesSegunOperador(1), 0);
  EXPECT_FALSE(obra->CertificacionActualEsUltima());  // PREEJEMAT is at 2, CERT4 above
}

TEST_F(ObraCertificacionesTest, TheCurrentCertificationIsTheLastWhenNoArchivedNumberIsAbove) {
  BaseConObra("ultima");
  for (int n : {1, 2}) Archivado(n);
  Certificar(pem_, 3);
  Reabrir_();
  Obra* obra = ObraCargada();
  EXPECT_TRUE(obra->CertificacionActualEsUltima());
  EXPECT_FALSE(obra->EsUltimaCertificacion(1));
  EXPECT_TRUE(obra->EsUltimaCertificacion(2));  // PREEJEMAT's 3 is not archived
  // A large number whose predecessors are missing is answered at once.
  Archivado(2000000000);
  EXPECT_EQ(obra->CertificacionAnterior(2000000000), 2);
}

}  // namespace
