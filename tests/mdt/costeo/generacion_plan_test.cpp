// Plan chapters of earthworks activities: a chapter's groups from a text model, and the work's
// chapters from a text model file or an earthworks project file, in a works database made by the
// works database manager.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actividades_prueba.h"
#include "bank/companeros_banco.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "mdt/archivo_proyecto.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/movimiento.h"
#include "mdt/perfil.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "persistence/retenido.h"
#include "tests/core/recursos_prueba.h"
#include "tests/plan/plan_prueba.h"
#include "tests/support/directorio_temporal.h"
#include "works/obra.h"
#include "works/obra_gbd.h"

namespace {

const std::string kGoldenGeneracion = KALVIO_SOURCE_DIR "/tests/mdt/golden/";
// Three movement records of 100 m3 of earth: two to the fill at 350 (the first also with an empty
// layer), the third to a spoil tip.
const std::string kModeloActividades = kGoldenGeneracion + "actividades_mt.txt";

class GeneracionPlanTest : public PlanPrueba {
 protected:
  void SetUp() override {
    PlanPrueba::SetUp();
    gestor_ = std::make_unique<ObraGBD>("LOCAL");
    gestor_->Crear("", "OBRA", "LOCAL");
    base_ = gestor_->ObtenerBase();
    // Yields: excavation of earth 50 m3 a day, its fill 100.
    for (const auto& [codigo, rendimiento] : std::vector<std::pair<const char*, double>>{
             {"ABB996fa", 50.0}, {"ABB994h", 1.0}, {"~QDB0010", 1.0}, {"ABC993a", 100.0}, {"ABC010", 1.0}})
      Unidad(codigo, rendimiento);
    Raiz()->AsignarTitulo("Autovia");
    EXPECT_EQ(Raiz()->Store(0), 0);
  }
  void TearDown() override {
    gestor_->Cerrar();
    gestor_.reset();
    PlanPrueba::TearDown();
  }

  Obra* Raiz() const { return gestor_->ObtenerObra(); }
  // Deletes the plan's chapters with everything below them.
  void VaciarPlan() {
    PlanAllSet planes(base_);
    Retenido<Plan> plan;
    ASSERT_EQ(planes.Get(plan.Recibir(), 0), 0);
    while (plan->ObtenerCapitulos()->GetNum() > 0) {
      Retenido<CapituloActividades> c;
      ASSERT_EQ(plan->ObtenerCapitulos()->Get(c.Recibir(), 0), 0);
      ASSERT_GE(c->Delete(), 0);
    }
  }
  void Reabrir_() {
    gestor_->Cerrar();
    gestor_ = std::make_unique<ObraGBD>("", "OBRA", "LOCAL");
    ASSERT_TRUE(gestor_->Abrir(2));
    base_ = gestor_->ObtenerBase();
  }

  // A unit whose current process has the yield as its quantity.
  void Unidad(const char* codigo, double rendimiento) {
    const Retenido<UnidadDeObra> u(
        new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    u->AsignarCodigo(codigo);
    ASSERT_EQ(u->Store(0), 0);
    Retenido<Proceso> p;
    ASSERT_GE(u->Procesos().Get(p.Recibir(), 0), 0);
    p->AsignarCantidad(rendimiento);
    ASSERT_EQ(p->Store(0), 0);
  }

  // The units of class-3 rock: its excavation 40 m3 a day and its fill 100, with their lines'.
  void UnidadesDeRoca() {
    for (const auto& [codigo, rendimiento] : std::vector<std::pair<const char*, double>>{
             {"ABB996aa", 40.0}, {"ABB995a", 2.0}, {"ABB995e", 4.0}, {"ABC993c", 100.0}, {"ABC030", 1.0}})
      Unidad(codigo, rendimiento);
  }

  // The plan as text: its duration, then each chapter as "code[title](activities; sub-chapters)",
  // an activity as code/duration and "<" with each predecessor's code; then the count of
  // activities in the database.
  std::string Describir() {
    PlanAllSet planes(base_);
    Retenido<Plan> plan;
    EXPECT_EQ(planes.Get(plan.Recibir(), 0), 0);
    std::string texto = std::to_string(static_cast<int>(plan->ObtenerDuracionTotal()));
    PtOnDemandSetOf<CapituloActividades>& capitulos = *plan->ObtenerCapitulos();
    for (int i = 0; i < capitulos.GetNum(); ++i) {
      Retenido<CapituloActividades> c;
      EXPECT_EQ(capitulos.Get(c.Recibir(), i), 0);
      texto += " " + Arbol(*c);
    }
    return texto + " #" + std::to_string(TareaAllSet(base_).GetNum());
  }
  static std::string Arbol(CapituloActividades& c) {
    std::string texto = c.ObtenerCodigo().Narrow() + "[" + c.ObtenerTitulo().Narrow() + "](";
    DescribirTareas(*c.ObtenerListaTareas(), texto);
    texto += ";";
    PtOnDemandSetOf<CapituloActividades>& subs = *c.ObtenerSubcapitulos();
    for (int i = 0; i < subs.GetNum(); ++i) {
      Retenido<CapituloActividades> s;
      EXPECT_EQ(subs.Get(s.Recibir(), i), 0);
      texto += " " + Arbol(*s);
    }
    return texto + ")";
  }

  std::unique_ptr<ObraGBD> gestor_;
  PtBase* base_ = nullptr;
};

// Each record's cut lasts 100 / 50 = 2 days and its fill, aligned on it, too; the spoil tip's
// destination activity is not filled and goes. Cuts are chained finish to start in their chapter,
// fills follow their cut finish to finish.
TEST_F(GeneracionPlanTest, ChaptersFromATextModelByVolumeGroups) {
  struct Caso {
    int grupos;
    std::string plan;
  };
  const std::vector<Caso> casos = {
      {1, "6 M[Tierras]( M01/2 M02/2<M01 M03/2<M01 M04/2<M03 M05/2<M03;) #5"},
      // Each group numbered and chained on its own; the plan's chapters are then linked: one link
      // between overlapping activities of consecutive groups.
      {3,
       "2 M[Tierras](; M1.[Tierras grupo 1.]( M1.01/2 M1.02/2<M1.01;) M2.[Tierras grupo 2.]( M2.01/2 "
       "M2.02/2<M2.01<M1.02;) M3.[Tierras grupo 3.]( M3.01/2;)) #5"},
      // No group: the chapter alone.
      {0, "0 M[Tierras](;) #0"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.grupos);
    Raiz()->GenerarActividadesModeloMT(kModeloActividades.c_str(), "Tierras", "M", caso.grupos);
    EXPECT_EQ(Describir(), caso.plan);
    Reabrir_();
    EXPECT_EQ(Describir(), caso.plan);
    VaciarPlan();
  }
}

// The period records by stations of 100 (0-100 empty, then one per record), split by count into two.
// The third record's period record still goes to the spoil tip: its cut alone is kept. The plan's
// chapters are not linked.
TEST_F(GeneracionPlanTest, ChaptersFromATextModelByStationPeriods) {
  Raiz()->GenerarActividadesModeloMTVariante(kModeloActividades.c_str(), "Tierras", "V", 2, 100.0);
  const std::string esperado =
      "4 V[Tierras](; V1.[Tierras grupo 1.]( V1.01/2 V1.02/2<V1.01;) V2.[Tierras grupo 2.]( V2.01/2 "
      "V2.02/2<V2.01 V2.03/2<V2.01;)) #5";
  EXPECT_EQ(Describir(), esperado);
  Reabrir_();
  EXPECT_EQ(Describir(), esperado);
}

// The same four period records split by count into one to five groups: every count keeps the five
// activities of two days each (the three records' cuts and the two fills at 350), none is lost to
// a remainder or to groups beyond the records.
TEST_F(GeneracionPlanTest, StationPeriodsSplitByAnyCountKeepEveryActivity) {
  for (int grupos = 1; grupos <= 5; ++grupos) {
    SCOPED_TRACE(grupos);
    Raiz()->GenerarActividadesModeloMTVariante(kModeloActividades.c_str(), "Tierras", "V", grupos, 100.0);
    const std::string plan = Describir();
    EXPECT_TRUE(plan.ends_with(" #5")) << plan;
    int dias = 0;
    for (std::size_t i = plan.find('/'); i != std::string::npos; i = plan.find('/', i + 1)) {
      dias += std::stoi(plan.substr(i + 1));
    }
    EXPECT_EQ(dias, 10) << plan;
    VaciarPlan();
  }
}

// A text model whose layers divide by coefficients 4 other than 1: 200 m3 of earth T1 (class 1,
// coefficient 4 = 4, number 11) and 100 m3 of rock R3 (class 3, coefficient 4 = 1.25, number 13)
// from the trunk cut at 1000-1200 to the trunk fill at 2000-2400, 1.5 km; and 50 m3 of R3 from a
// borrow pit (path node "P", haul station 500) to the trunk fill at 3000-3200, 4 km.
const char* const kModeloCapas =
    "*ModeloMT|\n*Version|1|1|0|\n*CatalogoMateriales|2\n"
    "|T1|1|1|0|0|0|4|0|0|11\n"
    "|R3|18|3|0|0|0|1.25|0|0|13\n|\n"
    "*DatosGenerales|Obra|0|0|0|0|0|0|0|0|0|\n"
    "*Movimientos|2\n"
    "|0|130|0|1000|1200|1100|2000|2400|2200|1100|2200|\n"
    "**CAMINO|1500|2|\n***NODOS|TR|2200|TR|1100|\n**CAPAS|2|T1|200|R3|100\n"
    "|0|40|0|4900|5100|5000|3000|3200|3100|500|3100|\n"
    "**CAMINO|4000|2|\n***NODOS|TR|3100|P|0|\n**CAPAS|1|R3|50\n"
    "|\n*AcarreoDistancias|0|\n*FIN\n";

// Worked by hand from kModeloCapas. Adjusted volumes: T1 200 / 4 = 50, R3 100 / 1.25 = 80 and
// 50 / 1.25 = 40; a fill's line is that times coefficient 4 again. The trunk movement's 4 + 6 loads
// of 15 m3 haul 1.5 km at 23 km/h with 0.167 h a load; the pit's 3 loads 4 km at 30 km/h with
// 0.2333333333 h a load. Movement layers carry no earth or rock share, so the lines priced on the
// work's parameters are 0 and the rock's net volume is its whole volume.
const double kAcarreoTroncal = (4 + 6) * (0.167 + 2.0 * 1.5 / 23.0);
const double kAcarreoPrestamo = 3 * (0.2333333333 + 2.0 * 4.0 / 30.0);

// What one activity of the chapter must hold.
struct ActividadEsperada {
  const char* nombre;
  float duracion;  // after the alignment on the excavation
  std::string resumen;
  std::vector<double> mediciones;
  std::vector<std::string> unidades;
  std::vector<int> simbolo;
  float inicial, final;
};

// The activities of the plan's first chapter against `esperadas`, in order.
void ComprobarActividades(PtBase* base, const std::vector<ActividadEsperada>& esperadas) {
  PlanAllSet planes(base);
  Retenido<Plan> plan;
  ASSERT_EQ(planes.Get(plan.Recibir(), 0), 0);
  Retenido<CapituloActividades> capitulo;
  ASSERT_EQ(plan->ObtenerCapitulos()->Get(capitulo.Recibir(), 0), 0);
  PtOnDemandSetOf<Tarea>& tareas = *capitulo->ObtenerListaTareas();
  ASSERT_EQ(tareas.GetNum(), static_cast<int>(esperadas.size()));
  for (std::size_t i = 0; i < esperadas.size(); ++i) {
    const ActividadEsperada& e = esperadas[i];
    SCOPED_TRACE(e.nombre);
    Retenido<Tarea> tarea;
    ASSERT_EQ(tareas.Get(tarea.Recibir(), static_cast<int>(i)), 0);
    const ActividadLeida leida = LeerActividad(*tarea);
    EXPECT_FLOAT_EQ(leida.duracion, e.duracion);
    EXPECT_EQ(leida.resumen, e.resumen);
    ASSERT_EQ(leida.mediciones.size(), e.mediciones.size());
    for (std::size_t k = 0; k < e.mediciones.size(); ++k)
      EXPECT_NEAR(leida.mediciones[k], e.mediciones[k], 1e-9) << k;
    EXPECT_EQ(leida.unidades, e.unidades);
    EXPECT_EQ(leida.simbolo, e.simbolo);
    EXPECT_FLOAT_EQ(leida.posicionInicial, e.inicial);
    EXPECT_FLOAT_EQ(leida.posicionFinal, e.final);
  }
}

// By volume, one group: each record's layers as read. The trunk's cuts share its haul time by
// volume (of 130); the pit's activity is a borrow pit at its haul station with one line of its
// volume and its own haul time; the trunk's activities stand at their cut and fill stations. The
// model written out again and read back gives the same activities.
TEST_F(GeneracionPlanTest, LayersWithCoefficientsAndABorrowPitReachTheActivitiesWithTheirFigures) {
  const RecursosDelPrograma recursos;
  UnidadesDeRoca();
  EscribirTextoFichero("capas.txt", kModeloCapas);
  Raiz()->GenerarActividadesModeloMT("capas.txt", "Tierras", "C", 1);
  const std::string corte = TextoIntegracion("DESMONRE") + "1+0 - 1+200";
  const std::vector<ActividadEsperada> esperadas = {
      {"earth cut: 50 / 50 a day",
       1.0F,
       corte,
       {50.0, 0.0, kAcarreoTroncal * 50.0 / 130.0},
       {"ABB996fa", "ABB994h", "~QDB0010"},
       {3, 11, 0, 5, 0},
       1.0F,
       1.2F},
      {"earth fill: 50 / 100 a day, aligned; 50 x 4",
       1.0F,
       TextoIntegracion("TERRAPRE") + "2+0 - 2+400",
       {200.0},
       {"ABC010"},
       {4, 11, 0, 5, 0},
       2.0F,
       2.4F},
      {"rock cut: 80 / 40 a day",
       2.0F,
       corte,
       {80.0, 0.0, 0.0, kAcarreoTroncal * 80.0 / 130.0},
       {"ABB996aa", "ABB995a", "ABB995e", "~QDB0010"},
       {3, 13, 0, 5, 0},
       1.0F,
       1.2F},
      {"rock fill: 80 / 100 a day, aligned; 80 x 1.25",
       2.0F,
       TextoIntegracion("TERRAPRE") + "2+0 - 2+400",
       {100.0},
       {"ABC030"},
       {4, 13, 0, 5, 0},
       2.0F,
       2.4F},
      {"borrow pit: 40 / 40 a day",
       1.0F,
       "Prestamo",
       {40.0, kAcarreoPrestamo},
       {"ABB996fa", "~QDB0010"},
       {1, 13, 0, 5, 0},
       0.5F,
       0.5F},
      {"its fill: 40 / 100 a day, aligned; 40 x 1.25",
       1.0F,
       TextoIntegracion("TERRAPRE") + "3+0 - 3+200",
       {50.0},
       {"ABC030"},
       {4, 13, 0, 5, 0},
       3.0F,
       3.2F},
  };
  const std::string plan = "4 C[Tierras]( C01/1 C02/1<C01 C03/2<C01 C04/2<C03 C05/1<C03 C06/1<C05;) #6";
  EXPECT_EQ(Describir(), plan);
  ComprobarActividades(base_, esperadas);
  Reabrir_();
  EXPECT_EQ(Describir(), plan);
  ComprobarActividades(base_, esperadas);

  // The model read and written again plans the same.
  {
    ModeloTextoMT modelo;
    modelo.LeerFichero("capas.txt");
    std::ostringstream escrito;
    EscribirModeloMT(escrito, modelo);
    EscribirTextoFichero("capas_reescrito.txt", escrito.str());
  }
  VaciarPlan();
  Raiz()->GenerarActividadesModeloMT("capas_reescrito.txt", "Tierras", "C", 1);
  EXPECT_EQ(Describir(), plan);
  ComprobarActividades(base_, esperadas);
}

// By station periods 10 km wide: both records merge into one period record, which holds each
// material once (R3: 80 + 40 = 120 adjusted, 150 as read), neither the pit's nor the trunk's flag,
// and the two records' haul times (shared by volume, of 170). Off the trunk its activities stand at
// its haul stations: 0 (so the cuts' symbols begin with 5) and 10 km.
TEST_F(GeneracionPlanTest, MergedStationPeriodsKeepTheCoefficientsThroughToTheActivities) {
  const RecursosDelPrograma recursos;
  UnidadesDeRoca();
  EscribirTextoFichero("capas.txt", kModeloCapas);
  Raiz()->GenerarActividadesModeloMTVariante("capas.txt", "Tierras", "V", 1, 10000.0);
  const double acarreo = kAcarreoTroncal + kAcarreoPrestamo;
  const std::string corte = TextoIntegracion("DESMONRE") + "0+0 - 0+0";
  const std::string relleno = TextoIntegracion("TERRAPRE") + "10+0 - 10+0";
  const std::vector<ActividadEsperada> esperadas = {
      {"earth cut: 50 / 50 a day",
       1.0F,
       corte,
       {50.0, 0.0, acarreo * 50.0 / 170.0},
       {"ABB996fa", "ABB994h", "~QDB0010"},
       {5, 11, 0, 5, 0},
       0.0F,
       0.0F},
      {"earth fill: aligned; 50 x 4", 1.0F, relleno, {200.0}, {"ABC010"}, {4, 11, 0, 5, 0}, 10.0F, 10.0F},
      {"rock cut: 120 / 40 a day",
       3.0F,
       corte,
       {120.0, 0.0, 0.0, acarreo * 120.0 / 170.0},
       {"ABB996aa", "ABB995a", "ABB995e", "~QDB0010"},
       {5, 13, 0, 5, 0},
       0.0F,
       0.0F},
      {"rock fill: aligned; 120 x 1.25", 3.0F, relleno, {150.0}, {"ABC030"}, {4, 13, 0, 5, 0}, 10.0F, 10.0F},
  };
  EXPECT_EQ(Describir(), "4 V[Tierras]( V01/1 V02/1<V01 V03/3<V01 V04/3<V03;) #4");
  ComprobarActividades(base_, esperadas);
}

// A model file cut short, or whose movement count runs past its rows, is refused with the
// incomplete-file error before any chapter or activity is made, by both ways of splitting.
TEST_F(GeneracionPlanTest, AnIncompleteModelRaisesAndAddsNothingToThePlan) {
  const std::string sano = LeerTextoFichero(kModeloActividades);
  std::string contado = sano;
  contado.replace(contado.find("*Movimientos|3"), 14, "*Movimientos|4");
  for (const std::string& texto : {sano.substr(0, sano.find("**CAPAS|1|T1|100.000000\n|0|100")), contado}) {
    EscribirTextoFichero("incompleto.txt", texto);
    EXPECT_THROW(Raiz()->GenerarActividadesModeloMT("incompleto.txt", "Tierras", "M", 2),
                 mdt::ErrorModeloIncompletoMT);
    EXPECT_THROW(Raiz()->GenerarActividadesModeloMTVariante("incompleto.txt", "Tierras", "V", 2, 100.0),
                 mdt::ErrorModeloIncompletoMT);
    EXPECT_EQ(Describir(), "0 #0");
    Reabrir_();
    EXPECT_EQ(Describir(), "0 #0");
  }
}

TEST_F(GeneracionPlanTest, NothingWithoutPlanOrFileName) {
  PtBase* base = CrearBase("sin_plan");
  {
    const Retenido<Obra> obra(new Obra());
    ASSERT_EQ(obra->Assign(base), 0);
    obra->GenerarActividadesModeloMT(kModeloActividades.c_str(), "Tierras", "M", 1);
    obra->GenerarActividadesModeloMTVariante(kModeloActividades.c_str(), "Tierras", "M", 1, 100.0);
    obra->GenerarActividadesProyecto((kGoldenGeneracion + "proyecto_ejemplo.bin").c_str(), "Tierras", "M", 1);
    EXPECT_EQ(CapituloActividadesAllSet(base).GetNum() + TareaAllSet(base).GetNum(), 0);
  }
  CerrarBase(base);
  for (int modo = 0; modo < 3; ++modo) {
    if (modo == 0) Raiz()->GenerarActividadesModeloMT("", "Tierras", "M", 1);
    if (modo == 1) Raiz()->GenerarActividadesModeloMTVariante("", "Tierras", "M", 1, 100.0);
    if (modo == 2) Raiz()->GenerarActividadesProyecto("", "Tierras", "M", 1);
  }
  EXPECT_EQ(Describir(), "0 #0");
}

// A project whose trunk axis cuts 300 m3 of earth, with three cuts each moving 100 m3 to one fill.
void GuardarProyectoPeriodos(const std::string& ruta) {
  mdt::Proyecto p("P", "");
  auto eje = std::make_shared<mdt::Eje>("E1", "E1", 0, 1000, false);
  auto perfil = std::make_shared<Perfil>();
  perfil->SetVolumenDesmonte("M1", 300);
  eje->GetPerfiles() = {perfil};
  eje->CalcularDesmontes(nullptr, 0.001);
  p.AgregarArea(eje);
  ASSERT_EQ(p.TotalDesmonteA(), 300);
  mdt::Elemento material("M1", &p, false);
  material.SetNombre("Tierra");
  auto terraplen = std::make_shared<mdt::Tarea>("T1", "Terraplen", "m3", 300.0, 300.0);
  p.AgregarTarea(terraplen);
  terraplen->SetUbicacion(std::make_shared<Ubicacion>(terraplen, eje, 500, 600, 300.0));
  for (int i = 1; i <= 3; ++i) {
    const std::string codigo = "D" + std::to_string(i);
    auto desmonte = std::make_shared<mdt::TareaConAcarreos>(codigo, "Desmonte", "m3", 100.0, 100.0, material);
    mdt::Movimiento movimiento(codigo, "T1", &p);
    movimiento.SetCantidad(100.0);
    movimiento.SetDistancia(400);
    desmonte->AgregarMovimiento(movimiento);
    p.AgregarTarea(desmonte);
    desmonte->SetUbicacion(std::make_shared<Ubicacion>(desmonte, eje, 100 * i, 100 * i + 50, 100.0));
  }
  GuardarProyecto(p, ruta, true);
}

// Each period's movements go into its own group chapter, built first, which numbers and chains
// them; with one period everything stays in the main chapter; with none, the chapter is empty.
TEST_F(GeneracionPlanTest, ChaptersFromAProjectFileByPeriods) {
  GuardarProyectoPeriodos("periodos.bin");
  struct Caso {
    int periodos;
    std::string plan;
  };
  const std::vector<Caso> casos = {
      {1, "6 P[Tierras]( P01/2 P02/2<P01 P03/2<P01 P04/2<P03 P05/2<P03 P06/2<P05;) #6"},
      {3,
       "2 P[Tierras](; 1.[Autovia grupo 1.]( 1.01/2 1.02/2<1.01;) 2.[Autovia grupo 2.]( 2.01/2 "
       "2.02/2<2.01;) 3.[Autovia grupo 3.]( 3.01/2 3.02/2<3.01<2.02;)) #6"},
      {0, "0 P[Tierras](;) #0"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.periodos);
    Raiz()->GenerarActividadesProyecto("periodos.bin", "Tierras", "P", caso.periodos);
    EXPECT_EQ(Describir(), caso.plan);
    Reabrir_();
    EXPECT_EQ(Describir(), caso.plan);
    VaciarPlan();
  }
}

// The example project file: its two routed movements (40 and 41 m3) carry more than the trunk's
// cut of 30, so no share takes them; the only (last) period still does. Their fill has no location:
// only the cuts are kept.
TEST_F(GeneracionPlanTest, TheLastPeriodTakesWhatNoShareTook) {
  Raiz()->GenerarActividadesProyecto((kGoldenGeneracion + "proyecto_ejemplo.bin").c_str(), "Tierras", "E", 1);
  EXPECT_EQ(Describir(), "1 E[Tierras]( E01/0 E02/0<E01;) #2");
}

// A project on the trunk axis TR: the cut D1 (0 to 200) of earth E (number 11, factor 2 = 1.25,
// factor 5 = 1.5 and the given factor 4) moves 400 m3 over 1200 m to the fill T1 (1000 to 1400) and
// 150 m3 over 800 m to the stockpile AC1. Saved as a project file and written as its text model.
void GuardarProyectoConFactores(const std::string& proyecto, const std::string& modelo, double factor4) {
  mdt::Proyecto p("P", "");
  auto troncal = std::make_shared<mdt::Eje>("TR", "TR", 0, 5000, true);
  auto acopio = std::make_shared<mdt::Area>("A1", "A1", false, false, false, true);
  p.AgregarArea(troncal);
  p.AgregarArea(acopio);
  mdt::Elemento tierra("E", &p, false);
  tierra.SetNombre("Tierra");
  tierra.SetClaseSuelo(1);
  tierra.SetNumero(11);
  tierra.SetFactor2(1.25);
  tierra.SetFactor4(factor4);
  tierra.SetFactor5(1.5);
  p.AgregarElemento(tierra);
  const auto material = p.GetElementos().front();
  auto desmonte = std::make_shared<mdt::TareaConAcarreos>("D1", "Desmonte", "m3", 1000.0, 1000.0, material);
  p.AgregarTarea(desmonte);
  desmonte->SetUbicacion(std::make_shared<Ubicacion>(desmonte, troncal, 0, 200, 1000.0));
  auto terraplen = std::make_shared<mdt::Tarea>("T1", "Terraplen", "m3", -500.0, -500.0);
  p.AgregarTarea(terraplen);
  terraplen->SetUbicacion(std::make_shared<Ubicacion>(terraplen, troncal, 1000, 1400, 500.0));
  auto almacen = std::make_shared<mdt::Vertedero>("AC1", "", "m3", 1000, 1000, 0, 0, true);
  p.AgregarTarea(almacen);
  almacen->SetUbicacion(std::make_shared<Ubicacion>(almacen, acopio, 0, 10, 1000.0));
  mdt::Movimiento alTerraplen("D1_100", "T1_1200", &p);
  alTerraplen.SetCantidad(400.0);
  alTerraplen.SetDistancia(1200);
  alTerraplen.AgregarNodo(mdt::Nodo("TR", 1200));
  alTerraplen.AgregarNodo(mdt::Nodo("TR", 100));
  desmonte->AgregarMovimiento(alTerraplen);
  mdt::Movimiento alAcopio("D1_100", "AC1_5", &p);
  alAcopio.SetCantidad(150.0);
  alAcopio.SetDistancia(800);
  alAcopio.AgregarNodo(mdt::Nodo("A1", 5));
  alAcopio.AgregarNodo(mdt::Nodo("TR", 100));
  desmonte->AgregarMovimiento(alAcopio);
  ASSERT_DOUBLE_EQ(alTerraplen.FactorConversion(), 1.25);  // trunk to trunk: factor 2
  ASSERT_DOUBLE_EQ(alAcopio.FactorConversion(), 1.5);      // to a stockpile: factor 5
  GuardarProyecto(p, proyecto, true);
  p.ExportarModeloMT(modelo);
}

// The activities of the plan's chapter at `indice`, in order.
std::vector<ActividadLeida> ActividadesDelCapitulo(PtBase* base, int indice) {
  std::vector<ActividadLeida> leidas;
  PlanAllSet planes(base);
  Retenido<Plan> plan;
  EXPECT_EQ(planes.Get(plan.Recibir(), 0), 0);
  Retenido<CapituloActividades> capitulo;
  EXPECT_EQ(plan->ObtenerCapitulos()->Get(capitulo.Recibir(), indice), 0);
  PtOnDemandSetOf<Tarea>& tareas = *capitulo->ObtenerListaTareas();
  for (int i = 0; i < tareas.GetNum(); ++i) {
    Retenido<Tarea> tarea;
    EXPECT_EQ(tareas.Get(tarea.Recibir(), i), 0);
    leidas.push_back(LeerActividad(*tarea));
  }
  return leidas;
}

// A project's own chapter (P) against the chapter of the text model it writes (M). The file keeps
// each movement's quantity as its layer's volume and factor 4 as the layer's divisor, so the model
// excavates and stockpiles the quantity over factor 4 (days and lines), while its fill line is the
// quantity itself, where the project's fill line is the quantity times the movement's own factor
// (factor 2 here). Units, symbols, keywords, yields, the cut's summary and the links agree; the haul
// line, the texts' numbers, the fill's and stockpile's summaries and the stockpile's positions come
// from each side's own sources. With factor 4 = 1 the excavations and the stockpile are equal.
TEST_F(GeneracionPlanTest, AProjectsTextModelPlansItsExcavationsAtTheQuantityOverFactorFour) {
  const RecursosDelPrograma recursos;
  struct Caso {
    double factor4;
    const char* catalogo;  // the material's row
    std::string plan;
  };
  const std::vector<Caso> casos = {
      {1.0, "|E|1|1|1.000000|1.250000|1.000000|1.000000|0.000000|0.000000|11\n",
       "11 P[Tierras]( P01/8 P02/8<P01 P03/3<P01 P04/3<P03;) M[Tierras]( M01/8 M02/8<M01 M03/3<M01 "
       "M04/3<M03;) #8"},
      {4.0, "|E|1|1|1.000000|1.250000|1.000000|4.000000|0.000000|0.000000|11\n",
       "11 P[Tierras]( P01/8 P02/8<P01 P03/3<P01 P04/3<P03;) M[Tierras]( M01/2 M02/2<M01 M03/0<M01 "
       "M04/0<M03;) #8"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.factor4);
    const double f4 = caso.factor4;
    GuardarProyectoConFactores("factores.bin", "factores.txt", f4);
    // The bytes as a project writes them: the quantities moved, and factor 4 in the catalogue.
    const std::string fichero = LeerTextoFichero("factores.txt");
    EXPECT_NE(fichero.find(caso.catalogo), std::string::npos) << fichero;
    EXPECT_NE(fichero.find("**CAPAS|1|E|400.000000\n"), std::string::npos) << fichero;
    EXPECT_NE(fichero.find("**CAPAS|1|E|150.000000\n"), std::string::npos) << fichero;

    Raiz()->GenerarActividadesProyecto("factores.bin", "Tierras", "P", 1);
    Raiz()->GenerarActividadesModeloMT("factores.txt", "Tierras", "M", 1);
    EXPECT_EQ(Describir(), caso.plan);
    const std::vector<ActividadLeida> proyecto = ActividadesDelCapitulo(base_, 0);
    const std::vector<ActividadLeida> modelo = ActividadesDelCapitulo(base_, 1);
    ASSERT_EQ(proyecto.size(), 4U);
    ASSERT_EQ(modelo.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(proyecto[i].unidades, modelo[i].unidades);
      EXPECT_EQ(proyecto[i].simbolo, modelo[i].simbolo);
      EXPECT_EQ(proyecto[i].claves, modelo[i].claves);
      EXPECT_EQ(proyecto[i].rendimiento, modelo[i].rendimiento);
    }
    const ActividadLeida& corte = proyecto[0];
    const ActividadLeida& relleno = proyecto[1];
    const ActividadLeida& corteAcopio = proyecto[2];
    const ActividadLeida& acopio = proyecto[3];
    // The project: 400 / 50 and 150 / 50 days; the fill 400 x 1.25, aligned on its cut.
    EXPECT_FLOAT_EQ(corte.duracion, 8.0F);
    EXPECT_EQ(corte.mediciones.at(0), 400.0);
    EXPECT_FLOAT_EQ(relleno.duracion, 8.0F);
    EXPECT_EQ(relleno.mediciones, (std::vector<double>{500.0}));
    EXPECT_FLOAT_EQ(corteAcopio.duracion, 3.0F);
    EXPECT_EQ(acopio.mediciones, (std::vector<double>{150.0}));
    EXPECT_FLOAT_EQ(acopio.duracion, 3.0F);
    // The model: the same quantities over factor 4, and its fill line the quantity moved.
    EXPECT_EQ(modelo[0].resumen, corte.resumen);
    EXPECT_FLOAT_EQ(modelo[0].duracion, corte.duracion / static_cast<float>(f4));
    EXPECT_DOUBLE_EQ(modelo[0].mediciones.at(0), corte.mediciones.at(0) / f4);
    EXPECT_FLOAT_EQ(modelo[1].duracion, corte.duracion / static_cast<float>(f4));
    EXPECT_EQ(modelo[1].mediciones, (std::vector<double>{400.0}));
    EXPECT_FLOAT_EQ(modelo[2].duracion, corteAcopio.duracion / static_cast<float>(f4));
    EXPECT_DOUBLE_EQ(modelo[2].mediciones.at(0), corteAcopio.mediciones.at(0) / f4);
    EXPECT_FLOAT_EQ(modelo[3].duracion, acopio.duracion / static_cast<float>(f4));
    EXPECT_DOUBLE_EQ(modelo[3].mediciones.at(0), acopio.mediciones.at(0) / f4);
    for (const std::size_t i : {0U, 1U}) {
      EXPECT_EQ(modelo[i].posicionInicial, proyecto[i].posicionInicial);
      EXPECT_EQ(modelo[i].posicionFinal, proyecto[i].posicionFinal);
    }
    VaciarPlan();
  }
}

}  // namespace
