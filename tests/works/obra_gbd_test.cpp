// The works database manager: a whole works database created in one process and read in another,
// the default concepts ensured on opening, closing without a work, and the backup.
#include "works/obra_gbd.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "core/globales.h"
#include "persistence/excepciones_persistencia.h"
#include "plan/plan.h"
#include "specs/pliego.h"
#include "tests/bank/banco_prueba.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

class ObraGBDTest : public BancoTest {
 protected:
  // Before the base fixture's tear-down, the country code goes back to "ES" because the Mexico
  // test sets "MX", and later tests would otherwise create their databases with the Mexican texts
  // and values.
  void TearDown() override {
    PonerCodigoPais("ES");
    BancoTest::TearDown();
  }
};

// Runs `paso` in a child process with its own object database; expects it to end normally.
template <class Paso>
void EnOtroProceso(Paso paso) {
  // The object database is shut down before the fork, so the child does not start from the
  // parent's open one and can run InitPOET on its own. The parent initialises again only after the
  // child has ended.
  DeinitPOET();
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  // In the child, any exception from InitPOET, the step or DeinitPOET turns into exit code 1.
  // _exit ends the copied process without running the exit handlers and stdio flushing it
  // inherited from the parent.
  if (hijo == 0) {
    int codigo = 0;
    try {
      InitPOET();
      paso();
      DeinitPOET();
    } catch (...) {
      codigo = 1;
    }
    ::_exit(codigo);
  }
  // A child killed by a signal fails WIFEXITED. A non-zero exit status means the step threw.
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
  ASSERT_EQ(InitPOET(), 0);
}

// Creates the works database RUROROVE through a manager on "LOCAL" and closes it, so the parent
// reads only what was stored.
void CrearRurorove() {
  ObraGBD gestor("LOCAL");
  gestor.Crear("", "RUROROVE", "LOCAL");
  gestor.Cerrar();
}

// A percentage concept copied out of the store. The defaulted == compares all four fields, so one
// EXPECT_EQ checks a whole expected concept.
struct Concepto {
  std::string codigo, resumen, texto;
  std::vector<double> valores;
  bool operator==(const Concepto&) const = default;
};

// Reads every Porcentaje of the base by index, copies its code, summary, text and first three
// values, and ungets each one after copying.
std::vector<Concepto> Conceptos(PtBase* base) {
  std::vector<Concepto> conceptos;
  PorcentajeAllSet todos(base);
  for (int i = 0; i < todos.GetNum(); ++i) {
    Porcentaje* p = nullptr;
    EXPECT_EQ(todos.Get(p, i), 0);
    conceptos.push_back({p->ObtenerCodigo().Narrow(),
                         p->ObtenerResumen().Narrow(),
                         p->ObtenerTexto().Narrow(),
                         {p->Valor1(), p->Valor2(), p->Valor3()}});
    // A concept with no stored values gets an empty list rather than three Valor results. For
    // example, %SPA compares equal to {}.
    if (p->Valores().GetNum() == 0) conceptos.back().valores.clear();
    todos.Unget(p);
  }
  return conceptos;
}

// Returns the first concept with the code, or a default Concepto with empty fields when there is
// none. A missing concept then fails the comparison instead of stopping the test.
Concepto Buscar(const std::vector<Concepto>& conceptos, const std::string& codigo) {
  for (const Concepto& c : conceptos)
    if (c.codigo == codigo) return c;
  return {};
}

// A null budget reads as "null", so it shows up as a mismatch instead of being dereferenced.
std::string Codigo(Presupuesto* p) { return p ? p->ObtenerCodigo().Narrow() : "null"; }

}  // namespace

TEST_F(ObraGBDTest, CreatingMakesAWholeWorksDatabaseThatAnotherProcessReads) {
  EnOtroProceso(CrearRurorove);
  ObraGBD gestor("", "RUROROVE", "LOCAL");
  ASSERT_TRUE(gestor.Abrir(2));
  PtBase* base = gestor.ObtenerBase();
  Obra* obra = gestor.ObtenerObra();
  auto* banco = dynamic_cast<Banco*>(gestor.ObtenerBanco());
  ASSERT_NE(obra, nullptr);
  ASSERT_NE(banco, nullptr);
  EXPECT_EQ(banco->Codigo().Narrow(), "RUROROVE");
  EXPECT_EQ(banco->Version().Narrow(), "11.0");
  EXPECT_EQ(obra->NombreBase().Narrow(), "RUROROVE");

  PresupuestoAllSet presupuestos(base);
  std::vector<std::string> codigos, titulos;
  for (int i = 0; i < presupuestos.GetNum(); ++i) {
    Presupuesto* p = nullptr;
    ASSERT_EQ(presupuestos.Get(p, i), 0);
    codigos.push_back(p->ObtenerCodigo().Narrow());
    titulos.push_back(p->ObtenerTitulo().Narrow());
    presupuestos.Unget(p);
  }
  // These are the budgets in the order the all-set gives them by index.
  EXPECT_EQ(codigos,
            (std::vector<std::string>{"PREEJEMAT", "PREEJECON", "PREGESDI", "PRECONPR", "PRECONCO"}));
  EXPECT_EQ(titulos, (std::vector<std::string>{
                         "Presupuesto de Ejecuci\xF3n Material", "Presupuesto de Ejecuci\xF3n por Contrata",
                         "Presupuesto de Gesti\xF3n directa", "Presupuesto de Contrata Principal",
                         "Presupuesto de Contrata Complementaria"}));
  Presupuesto* contrata = obra->PresupuestoEjecucionContrata();
  Presupuesto* material = obra->PresupuestoEjecucionMaterial();
  EXPECT_EQ(Codigo(contrata), "PREEJECON");
  EXPECT_EQ(Codigo(material), "PREEJEMAT");
  // Find returns the position 0. PREEJEMAT is the only sub-budget of PREEJECON, and PREEJECON is
  // the work's only budget.
  EXPECT_EQ(contrata->Subpresupuestos().Find(material), 0);
  EXPECT_EQ(contrata->Subpresupuestos().GetNum(), 1);
  EXPECT_EQ(obra->Presupuestos().GetNum(), 1);
  EXPECT_EQ(obra->Presupuestos().Find(contrata), 0);
  EXPECT_EQ(obra->FactorPresupuestoMaterial(), 1.0);
  contrata->Forget();
  material->Forget();

  const std::vector<Concepto> conceptos = Conceptos(base);
  // A new database holds eight percentage concepts.
  EXPECT_EQ(conceptos.size(), 8U);
  EXPECT_EQ(Buscar(conceptos, "%CC"), (Concepto{"%CC", "Control Calidad", "Control Calidad", {0, 0, 0}}));
  EXPECT_EQ(Buscar(conceptos, "%VAR"),
            (Concepto{"%VAR", "Porcentaje varios", "Porcentaje varios", {0, 0, 0}}));
  // The text is checked exactly as it is stored, spelling included.
  EXPECT_EQ(Buscar(conceptos, "%BI").texto, "Benficio Industrial");
  EXPECT_EQ(Buscar(conceptos, "%IVA"), (Concepto{"%IVA",
                                                 "tipo IVA",
                                                 "tipo Impuesto Valor A\xF1"
                                                 "adido",
                                                 {21, 21, 21}}));
  EXPECT_EQ(Buscar(conceptos, "%SPA").valores, std::vector<double>{});
  {
    // The set and its cursor live in this block only, so they end before the manager closes.
    PorcentajeAllSet todos(base);
    IteradorPorcentaje cursor(&todos);
    auto* hn = static_cast<Porcentaje*>(cursor.Buscar("%HN"));
    ASSERT_NE(hn, nullptr);
    EXPECT_EQ(hn->Decimales(), 2);
  }
  EXPECT_EQ(PliegoAllSet(base).GetNum(), 1);
  EXPECT_EQ(PlanAllSet(base).GetNum(), 1);
  gestor.Cerrar();
  // After Cerrar, the manager holds neither the work nor the bank.
  EXPECT_EQ(gestor.ObtenerObra(), nullptr);
  EXPECT_EQ(gestor.ObtenerBanco(), nullptr);
  // A plain BaseGBD over the same files reads a title of just "\n", and the title file exists on
  // disk.
  BaseGBD lector("", "RUROROVE", "LOCAL");
  EXPECT_EQ(lector.LeerTitulo().Narrow(), "\n");
  EXPECT_TRUE(std::filesystem::exists("RUROROVE/titulo.txt"));
}

TEST_F(ObraGBDTest, MexicoTakesItsTextsValuesAndMarksTheDecimalsModified) {
  PonerCodigoPais("MX");
  {
    ObraGBD gestor("LOCAL");
    gestor.Crear("", "MEX", "LOCAL");
    auto* banco = dynamic_cast<Banco*>(gestor.ObtenerBanco());
    ASSERT_NE(banco, nullptr);
    EXPECT_TRUE(banco->ObtenerDecimales().Modificado());
    const std::vector<Concepto> conceptos = Conceptos(gestor.ObtenerBase());
    EXPECT_EQ(Buscar(conceptos, "%IVA"),
              (Concepto{"%IVA", "tipo IVA", "tipo Impuesto Valor Agregado", {16, 16, 16}}));
    EXPECT_EQ(Buscar(conceptos, "%BI").resumen, "Cargo por Utilidad");
    EXPECT_EQ(Buscar(conceptos, "%BI").texto, "Cargo por Utilidad");
  }
}

TEST_F(ObraGBDTest, OpeningAddsOnlyTheMissingDefaultConcepts) {
  {
    ObraGBD gestor("LOCAL");
    gestor.Crear("", "db", "LOCAL");
    PorcentajeAllSet todos(gestor.ObtenerBase());
    IteradorPorcentaje cursor(&todos);
    for (const char* codigo : {"%SPA", "%CC"}) {
      PtObject* p = cursor.Buscar(codigo);
      ASSERT_NE(p, nullptr);
      // Remember keeps the concept held across its Delete, and Forget drops that hold afterwards.
      p->Remember();
      cursor.Primero();
      EXPECT_EQ(p->Delete(0), 0);
      p->Forget();
    }
    gestor.Cerrar();
  }
  ObraGBD gestor("", "db", "LOCAL");
  ASSERT_TRUE(gestor.Abrir(2));
  std::vector<Concepto> conceptos = Conceptos(gestor.ObtenerBase());
  // Opening restores just the two deleted concepts: the count is 8 again and %SPA is back without
  // values. %CC's summary "Control de calidad" differs from the "Control Calidad" of creation, so
  // opening adds its own version.
  EXPECT_EQ(conceptos.size(), 8U);
  EXPECT_EQ(Buscar(conceptos, "%SPA").valores, std::vector<double>{});
  EXPECT_EQ(Buscar(conceptos, "%CC").resumen, "Control de calidad");
  gestor.Cerrar();
  // A second opening finds nothing missing and the count stays at 8.
  ASSERT_TRUE(gestor.Abrir(2));
  EXPECT_EQ(Conceptos(gestor.ObtenerBase()).size(), 8U);
  gestor.Cerrar();

  // Where no database exists, Abrir fails and the manager holds no work and no bank.
  ObraGBD ninguna("", "nada", "LOCAL");
  EXPECT_FALSE(ninguna.Abrir(2));
  EXPECT_EQ(ninguna.ObtenerObra(), nullptr);
  EXPECT_EQ(ninguna.ObtenerBanco(), nullptr);
}

TEST_F(ObraGBDTest, ClosingADatabaseWithABankAndNoWorkForgetsTheBank) {
  // This database holds a bank but no work.
  PtBase* base = CrearBase("solo");
  GuardarBanco(base, [](Banco&) {});
  CerrarBase(base);
  ObraGBD gestor("", "solo", "LOCAL");
  ASSERT_TRUE(gestor.Abrir(2));
  EXPECT_EQ(gestor.ObtenerObra(), nullptr);
  EXPECT_NE(gestor.ObtenerBanco(), nullptr);
  gestor.Cerrar();
  EXPECT_EQ(gestor.ObtenerBanco(), nullptr);
  EXPECT_FALSE(gestor.EstaAbierta());
}

TEST_F(ObraGBDTest, TheBackupIsRelabelledAndWithoutACopyNothingIsTouched) {
  ObraGBD gestor("LOCAL");
  gestor.Crear("", "OBRA", "LOCAL");
  dynamic_cast<Banco*>(gestor.ObtenerBanco())->AsignarTitulo("Titulo banco");
  ASSERT_EQ(gestor.ObtenerBanco()->Store(0), 0);
  // The copy goes under "copias". Opened from there, it keeps the bank's code and title and the
  // work's base name OBRA.
  gestor.CopiaSeguridad("copias", false);
  {
    ObraGBD copia("copias", "OBRA", "LOCAL");
    ASSERT_TRUE(copia.Abrir(2));
    auto* banco = dynamic_cast<Banco*>(copia.ObtenerBanco());
    EXPECT_EQ(banco->Codigo().Narrow(), "OBRA");
    EXPECT_EQ(banco->ObtenerTitulo().Narrow(), "Titulo banco");
    EXPECT_EQ(copia.ObtenerObra()->NombreBase().Narrow(), "OBRA");
  }
  // A second client: no copy is made, and the manager says so.
  ObraGBD otro("", "OBRA", "LOCAL");
  ASSERT_TRUE(otro.Abrir(2));
  bool fallo = false;
  try {
    gestor.CopiaSeguridad("otras", false);
  } catch (const error_poet& e) {
    fallo = true;
    EXPECT_NE(std::string(e.what()).find("otras/OBRA"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fallo);
  EXPECT_FALSE(std::filesystem::exists("otras"));
}
