// The work's certification periods and the certification passes over a real store, read after
// reopening: the dates of periods, registering, opening and cancelling certifications, switching
// the execution budget, and the reduction factor taken from the current certification.
#include <string>
#include <vector>

#include "core/decimales_fiebdc.h"
#include "plan/plan.h"
#include "tests/works/certificaciones_prueba.h"
#include "works/baja_obra.h"

namespace {

// Gives "-" for a null budget, so an expectation on a missing budget fails with a readable code
// instead of dereferencing null.
std::string CodigoPresupuesto(Presupuesto* p) { return p ? p->Codigo().Narrow() : "-"; }

// Formats without zero padding, so 1 January 2024 reads "2024-1-1"; the expected strings in the
// period cases are written the same way.
std::string Texto(const PtDate& d) {
  return std::to_string(d.GetYear()) + "-" + std::to_string(d.GetMonth()) + "-" + std::to_string(d.GetDay());
}

// Builds on the certification fixture: pem_ is the execution budget, and these helpers add the
// contract budget, dated certifications, a plan and a listing of the archive.
class ObraPeriodosTest : public CertificacionesTest {
 protected:
  // The work with PREEJECON including PREEJEMAT, as a created works database has them.
  void BaseConContrata(const std::string& nombre, int tipoMoneda = kMonedaPeseta) {
    // The base must come first, because the contract budget includes pem_, which BaseConObra
    // provides.
    BaseConObra(nombre, tipoMoneda);
    pec_ = NuevoPresupuesto("PREEJECON");
    pec_->AnadirSubpresupuesto(pem_);
    EXPECT_EQ(pec_->Store(0), 0);
    obra_->PonerPresupuestoEjecucionContrata(pec_);
    EXPECT_EQ(obra_->Store(0), 0);
  }

  // The date is stored with the certification so that the period queries still see it after
  // reopening.
  void Fechar(Presupuesto* p, int n, const PtDate& fecha) {
    Certificacion* c = Certificar(p, n);
    c->PonerFecha(fecha);
    EXPECT_EQ(c->Store(0), 0);
  }

  // In the periods test this date replaces 2024-1-1 as the start of the first period, giving
  // "2024-1-10".
  void ConPlan(const PtDate& fecha) {
    auto* plan = Retener(new Plan());
    plan->AsignarFecha(fecha);
    Guardar(base_, plan);
  }

  // The archive's budget codes, by code.
  std::vector<std::string> Archivo() {
    std::vector<std::string> codigos;
    PtOnDemandSetOf<Presupuesto>& archivo = obra_->PresupuestosCertificacion();
    for (int i = 0; i < archivo.GetNum(); ++i) {
      Presupuesto* p = nullptr;
      // A budget that fails to load is skipped, so the list holds only the budgets that could be
      // read.
      if (archivo.Get(p, i) < 0) continue;
      codigos.push_back(CodigoPresupuesto(p));
      // Each budget taken by Get is released here, after its code has been read.
      p->Forget();
    }
    return codigos;
  }

  // Counts every stored budget; the cancellation cases compare this count before and after to see
  // how many budgets were deleted.
  int ContarPresupuestos() {
    PresupuestoAllSet todos(base_);
    return todos.GetNum();
  }

  // Set only by BaseConContrata, so it stays null in tests that call BaseConObra alone.
  Presupuesto* pec_ = nullptr;
};

TEST_F(ObraPeriodosTest, PeriodsRunFromTheDayAfterThePreviousCertificationToTheirOwnDate) {
  // Each pass builds its own named base and closes it at the end, so the two runs share nothing.
  for (bool conPlan : {false, true}) {
    SCOPED_TRACE(conPlan);
    BaseConObra(conPlan ? "con_plan" : "sin_plan");
    if (conPlan) ConPlan(PtDate(10, 1, 2024));
    Fechar(Archivado(1), 1, PtDate(31, 1, 2024));
    Fechar(Archivado(2), 2, PtDate(29, 2, 2024));
    Fechar(pem_, 3, PtDate(31, 3, 2024));
    Reabrir_();
    Obra* obra = ObraCargada();
    struct Caso {
      int numero;
      std::string inicio, fin;
    };
    // The first period starts on the plan's date when there is a plan, and otherwise on 2024-1-1.
    const std::string primero = conPlan ? "2024-1-10" : "2024-1-1";
    const Caso casos[] = {
        {1, primero, "2024-1-31"},
        {2, "2024-2-1", "2024-2-29"},
        {3, "2024-3-1", "2024-3-1"},  // PREEJEMAT's 3 is not archived: no end of its own
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.numero);
      PtDate inicio, fin;
      obra->FechasCertificacion(c.numero, inicio, fin);
      EXPECT_EQ(Texto(inicio), c.inicio);
      EXPECT_EQ(Texto(fin), c.fin);
    }
    PtDate inicio, fin;
    // The span runs from the start of period 1 to the end of period 2, so it ends on 2024-2-29.
    obra->FechasEntreCertificaciones(1, 2, inicio, fin);
    EXPECT_EQ(Texto(inicio) + " " + Texto(fin), primero + " 2024-2-29");
    // The last period archives PREEJEMAT, whose certification is the last, and ends on its date.
    obra->FechasUltimaCertificacion(inicio, fin);
    EXPECT_EQ(Texto(inicio) + " " + Texto(fin), "2024-3-1 2024-3-31");
    EXPECT_EQ(Archivo(), (std::vector<std::string>{"CERT1", "CERT2", "PREEJEMAT"}));
    obra->FechasCertificaciones(inicio, fin);
    EXPECT_EQ(Texto(inicio) + " " + Texto(fin), primero + " 2024-3-31");
    // Held objects are released before the base closes, so the next pass can open a fresh base.
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(ObraPeriodosTest, ANewCertificationArchivesTheExecutionBudgetAndWorksOnACopy) {
  BaseConContrata("nueva");
  auto* capitulo = Retener(Guardar(base_, new CapituloPresupuesto()));
  capitulo->AsignarCodigo("C1");
  EXPECT_EQ(capitulo->Store(0), 0);
  pem_->AnadirCapitulo(capitulo);
  Fechar(pem_, 1, PtDate(31, 1, 2024));
  EXPECT_EQ(obra_->RegistrarCertificacionActual(), 0);
  // A second registration of the same certification returns 1 instead of 0, so a certification is
  // registered only once.
  EXPECT_EQ(obra_->RegistrarCertificacionActual(), 1);  // registered once
  // The execution budget is archived and replaced by a copy that keeps the code PREEJEMAT, which
  // is why pem_ and the archived budget differ although the archive lists "PREEJEMAT".
  obra_->NuevaCertificacion();
  Reabrir_();
  Obra* obra = ObraCargada();
  EXPECT_EQ(Archivo(), (std::vector<std::string>{"PREEJEMAT"}));
  Presupuesto* archivado = nullptr;
  obra->PresupuestoDeCertificacion(1, archivado);
  ASSERT_NE(archivado, nullptr);
  Retener(archivado);
  ASSERT_NE(pem_, archivado);
  EXPECT_EQ(CodigoPresupuesto(pem_), "PREEJEMAT");
  EXPECT_EQ(pem_->Certificaciones().GetNum(), 1);
  Certificacion* c = Retener(pem_->CertificacionActual());
  EXPECT_EQ(c->Numero(), 1);
  ASSERT_EQ(pem_->CapitulosPrimerNivel().GetNum(), 1);
  CapituloPresupuesto* copia = nullptr;
  ASSERT_EQ(pem_->CapitulosPrimerNivel().Get(copia, 0), 0);
  Retener(copia);
  CapituloPresupuesto* origen = nullptr;
  // The copied chapter's origin must be the chapter of the archived budget, not any other chapter.
  ASSERT_EQ(copia->Origen().Get(origen), 0);
  Retener(origen);
  CapituloPresupuesto* original = nullptr;
  ASSERT_EQ(archivado->CapitulosPrimerNivel().Get(original, 0), 0);
  Retener(original);
  EXPECT_EQ(origen, original);
}

// The new execution budget's certification is the archived one's copy: date, text, factor, number
// and the four amounts as stored (in a euro bank the stored whole pesetas are not converted again:
// 1 peseta read as 0.01 euros would be kept as 2).
TEST_F(ObraPeriodosTest, ANewCertificationKeepsEveryAmountOfTheArchivedOne) {
  BaseConContrata("cuatro_importes", kMonedaEuro);
  Certificacion* c = Certificar(pem_, 3);
  c->PonerFecha(PtDate(30, 4, 2024));
  c->PonerTexto("Abril");
  c->PonerFactor(0.9);
  c->PonerImporteGuardado1(Dinero(16639.0, 2));
  c->PonerImporteGuardado2(Dinero(1.0, 2));
  c->PonerImporteGuardado3(Dinero(333.0, 2));
  // The fourth amount is taken from this real value at two decimals: 44.4449 is read back as
  // 44.44.
  c->AsignarValorReal(44.4449);
  EXPECT_EQ(c->Store(0), 0);
  // The copy must keep the stored figures: in a euro bank, converting 1.0 again would turn it into
  // 2.
  obra_->NuevaCertificacion();
  Reabrir_();
  Obra* obra = ObraCargada();
  Presupuesto* archivado = nullptr;
  obra->PresupuestoDeCertificacion(3, archivado);
  ASSERT_NE(archivado, nullptr);
  Retener(archivado);
  ASSERT_NE(archivado, pem_);
  Certificacion* antigua = Retener(archivado->CertificacionActual());
  Certificacion* nueva = Retener(pem_->CertificacionActual());
  ASSERT_NE(antigua, nueva);
  for (Certificacion* leida : {antigua, nueva}) {
    EXPECT_EQ(leida->Fecha(), PtDate(30, 4, 2024));
    EXPECT_EQ(leida->Texto(), "Abril");
    EXPECT_DOUBLE_EQ(leida->Factor(), 0.9);
    EXPECT_EQ(leida->Numero(), 3);
    EXPECT_DOUBLE_EQ(leida->ImporteGuardado1().Valor(), 16639.0);
    EXPECT_DOUBLE_EQ(leida->ImporteGuardado2().Valor(), 1.0);
    EXPECT_DOUBLE_EQ(leida->ImporteGuardado3().Valor(), 333.0);
    EXPECT_DOUBLE_EQ(leida->ObtenerValorReal(), 44.4449);
    EXPECT_DOUBLE_EQ(leida->Importe4().Valor(), 44.44);
  }
}

TEST_F(ObraPeriodosTest, CancellingTheLastCertificationGoesBackToThePreviousBudget) {
  struct Caso {
    std::string nombre;
    int anular;
    bool conAnterior;
    std::string ejecucion;
    std::vector<std::string> archivo;
    int presupuestosBorrados;
  };
  // "ultima" cancels the current number 2 and returns to the archived CERT1, deleting one budget;
  // "no_ultima" cancels 1, which is not the last, and nothing moves; "sin_anterior" has no
  // archived budget to return to.
  const Caso casos[] = {
      {"ultima", 2, true, "CERT1", {"CERT1"}, 1},
      {"no_ultima", 1, true, "PREEJEMAT", {"CERT1", "PREEJEMAT"}, 0},
      {"sin_anterior", 2, false, "PREEJEMAT", {"PREEJEMAT"}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    BaseConContrata(c.nombre);
    if (c.conAnterior) Archivado(1);
    Certificar(pem_, 2);
    EXPECT_EQ(obra_->RegistrarCertificacionActual(), 0);
    const int antes = ContarPresupuestos();
    // A caller's open transaction, holding a stored change, survives the cancellation.
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    obra_->PonerFactor(7.0);
    EXPECT_EQ(obra_->Store(0), 0);
    obra_->AnularCertificacion(c.anular);
    EXPECT_EQ(base_->CommitTransaction(), 0);
    Reabrir_();
    Obra* obra = ObraCargada();
    EXPECT_EQ(obra->Factor(), 7.0);
    EXPECT_EQ(CodigoPresupuesto(pem_), c.ejecucion);
    EXPECT_EQ(Archivo(), c.archivo);
    EXPECT_EQ(ContarPresupuestos(), antes - c.presupuestosBorrados);
    Presupuesto* contrata = Retener(obra->PresupuestoEjecucionContrata());
    // Find returns position 0, so the current execution budget is the contract budget's only
    // included budget.
    EXPECT_EQ(contrata->Subpresupuestos().Find(pem_), 0);  // the execution budget is included
    EXPECT_EQ(contrata->Subpresupuestos().GetNum(), 1);    // and the deleted one no longer
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(ObraPeriodosTest, SwitchingToAnArchivedCertificationArchivesTheCurrentOneOnce) {
  BaseConContrata("cambiar");
  Archivado(1);
  Certificar(pem_, 2);
  // An unknown number changes nothing and leaves the caller's transaction open.
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  obra_->PonerFactor(3.0);
  EXPECT_EQ(obra_->Store(0), 0);
  // Number 9 matches no certification, so the archive stays as "CERT1" only.
  obra_->CambiarCertificacion(9);
  EXPECT_EQ(base_->CommitTransaction(), 0);
  EXPECT_EQ(Archivo(), (std::vector<std::string>{"CERT1"}));
  // Switching to 1, then 2, then back to 1 archives PREEJEMAT only once, which leaves exactly two
  // entries in the archive and two included budgets.
  obra_->CambiarCertificacion(1);
  obra_->CambiarCertificacion(2);
  obra_->CambiarCertificacion(1);
  Reabrir_();
  Obra* obra = ObraCargada();
  EXPECT_EQ(obra->Factor(), 3.0);
  EXPECT_EQ(CodigoPresupuesto(pem_), "CERT1");
  EXPECT_EQ(Archivo(), (std::vector<std::string>{"CERT1", "PREEJEMAT"}));
  Presupuesto* contrata = Retener(obra->PresupuestoEjecucionContrata());
  EXPECT_EQ(contrata->Subpresupuestos().Find(pem_), 0);
  EXPECT_EQ(contrata->Subpresupuestos().GetNum(), 2);
  EXPECT_EQ(obra->TieneUltimaCertificacion(), 0);  // PREEJEMAT's 2 is above CERT1's 1
}

TEST_F(ObraPeriodosTest, TheReductionComesFromTheCurrentCertificationWithoutCreatingOne) {
  BaseConObra("baja");
  Reabrir_();
  Obra* obra = ObraCargada();
  DecimalesFiebdc decimales;
  // With no certification at all, the reduction is 1.0, and the following checks show that neither
  // this call nor TieneUltimaCertificacion creates a certification.
  CargarBajaDeObra(decimales, *obra);
  EXPECT_EQ(decimales.Baja(), 1.0);
  EXPECT_EQ(pem_->Certificaciones().GetNum(), 0);
  EXPECT_EQ(obra->TieneUltimaCertificacion(), 1);
  EXPECT_EQ(pem_->Certificaciones().GetNum(), 0);

  Certificacion* c = Certificar(pem_, 1);
  c->PonerFactor(0.95);
  EXPECT_EQ(c->Store(0), 0);
  CargarBajaDeObra(decimales, *obra);
  // Once a current certification exists, its factor of 0.95 becomes the reduction.
  EXPECT_EQ(decimales.Baja(), 0.95);
}

}  // namespace
