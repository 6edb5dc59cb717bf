// Axis totals worked by hand on one small axis with fractional volumes: totals by kind of stretch and
// by material, the current quantities of the records' tasks, sums over the project's tasks, maxima
// and scales against the trunk axis, points of the formation layers, the lists of reach and of
// records with layers, and the accumulation with initial contributions.
#include <any>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/registros_volumen.h"
#include "mdt/tarea.h"

namespace {

using Pares = std::vector<std::pair<std::string, double>>;

// The trunk "TR": cut 40 at 0, fill 24.5 at 20. The axis "E1":
//   station  cut M1  cut M2  cut areas  fill   fill area  layer 1  layer 2  layer 3
//   0        10.25   2.5     3.5 + 1    0      0          1.5      0        0.75
//   20       0       0       0          8.125  4.75       0        2.25     0
//   40       5.5     0       2          0      0          0        0        0
// M1 has no use on the profiles that say so; M2 is "with use" on the profile at 0.
struct EjeTotales : ::testing::Test {
  mdt::Proyecto proyecto{"P", ""};
  std::shared_ptr<mdt::Eje> troncal = std::make_shared<mdt::Eje>("TR", "Troncal", 0, 100, true);
  std::shared_ptr<mdt::Eje> eje = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 100, false);

  static std::shared_ptr<Perfil> Nuevo(const std::shared_ptr<mdt::Eje>& e, double estacion) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estacion);
    p->SetLongitud(20);
    e->GetPerfiles().push_back(p);
    return p;
  }

  void SetUp() override {
    for (const char* m : {"M1", "M2", "M3"}) proyecto.AgregarElemento(mdt::Elemento(m, &proyecto, true));
    proyecto.AgregarArea(troncal);
    proyecto.AgregarArea(eje);
    Nuevo(troncal, 0)->SetVolumenDesmonte("M1", 40);
    Nuevo(troncal, 20)->SetVolumenTerraplen(24.5);

    auto p0 = Nuevo(eje, 0);
    p0->SetVolumenDesmonte("M1", 10.25);
    p0->SetVolumenDesmonte("M2", 2.5);
    p0->SetAreaDesmonte("M1", 3.5);
    p0->SetAreaDesmonte("M2", 1);
    p0->SetMaterialSinUso("M1", true);
    p0->SetMaterialSinUso("M2", false);
    p0->SetNombresMateriales({"M1", "M2"});
    p0->SetVolumenExplanada1(1.5);
    p0->SetVolumenExplanada3(0.75);
    auto p1 = Nuevo(eje, 20);
    p1->SetVolumenTerraplen(8.125);
    p1->SetAreaTerraplen(4.75);
    p1->SetVolumenExplanada2(2.25);
    auto p2 = Nuevo(eje, 40);
    p2->SetVolumenDesmonte("M1", 5.5);
    p2->SetAreaDesmonte("M1", 2);
    p2->SetMaterialSinUso("M1", true);
    p2->SetNombresMateriales({"M1"});
  }
  void Calcular() { eje->CalcularVolumenes(&proyecto, proyecto.GetValorGeneral1()); }
  std::vector<std::pair<std::string, double>> Capas(std::size_t registro) const {
    std::vector<std::pair<std::string, double>> r;
    for (const auto& c : eje->GetDesmontes().at(registro)->GetCapas())
      r.emplace_back(c->GetNombre(), c->GetCantidad());
    return r;
  }
};

TEST_F(EjeTotales, TotalsByStretchAndMaterial) {
  Calcular();
  ASSERT_EQ(eje->GetDesmontes().size(), 2U);
  // The cut record closed in the walk: rounded layers (10.25 -> 10, 2.5 -> 3); the one open at the
  // last profile: every material of the list, M2 with 0, M1 rounded 5.5 -> 6.
  EXPECT_EQ(Capas(0), (Pares{{"M1", 10}, {"M2", 3}}));
  EXPECT_EQ(Capas(1), (Pares{{"M1", 6}, {"M2", 0}}));
  EXPECT_EQ(eje->TotalDesmonteA(), 18.25);
  EXPECT_EQ(eje->TotalDesmonteB(), 10.25 + 5.5);  // the volumes of materials without use
  EXPECT_EQ(eje->TotalDesmonteC(), 2.5);
  // One-station runs widened to the profile's length: the stored stretches also hold the next profile.
  EXPECT_EQ(eje->TotalTerraplen(), 8.125);
  EXPECT_EQ(eje->TotalExplanada1(), 1.5);
  EXPECT_EQ(eje->TotalExplanada2(), 2.25);
  EXPECT_EQ(eje->TotalExplanada3(), 0.75);
  EXPECT_EQ(eje->SumarMaterialDesmonte("M1"), 15.75);

  std::vector<std::pair<std::string, double>> lista{{"antes", 1.0}};
  eje->ListarMaterialesDesmonte(lista, proyecto);
  EXPECT_EQ(lista, (Pares{{"antes", 1.0}, {"M1", 15.75}, {"M2", 2.5}}));  // M3 has none

  // Maxima over the profiles and the scales against the trunk's 40 + |-24.5|, to 4 decimals.
  EXPECT_EQ(eje->MaximoDesmontePerfil(), 12.75);
  EXPECT_EQ(eje->MaximoTerraplenPerfil(), 8.125);
  EXPECT_EQ(eje->MaximoAreaDesmontePerfil(), 4.5);
  EXPECT_EQ(eje->MaximoAreaTerraplenPerfil(), 4.75);
  const Point escalas = eje->EscalasRespectoEjeTroncal(proyecto);
  EXPECT_DOUBLE_EQ(escalas.x, 0.1977);  // 12.75 / 64.5 = 0.197674...
  EXPECT_DOUBLE_EQ(escalas.y, 0.126);   // 8.125 / 64.5 = 0.125968...

  // The formation layers' points: the middle of the widened stretch, half its volume.
  EXPECT_EQ(eje->GetPuntoExplanada1(0), (Point{10, 0.75}));
  EXPECT_EQ(eje->GetPuntoExplanada2(20), (Point{30, 1.125}));
  EXPECT_EQ(eje->GetPuntoExplanada3(0), (Point{10, 0.375}));
  EXPECT_EQ(eje->GetPuntoExplanada2(0), (Point{}));
  EXPECT_EQ(eje->GetPuntoExplanada1(20), (Point{}));
}

// With the axis's second flag, a material with a use gets no layer, also in the run still open at
// the last profile.
TEST_F(EjeTotales, SecondFlagAlsoDropsLayersOfTheLastRun) {
  eje->SetSegundoIndicador(true);
  Calcular();
  ASSERT_EQ(eje->GetDesmontes().size(), 2U);
  EXPECT_EQ(Capas(0), (Pares{{"M1", 10}, {"M2", 3}}));  // no use record in the project for either
  EXPECT_EQ(Capas(1), (Pares{{"M1", 6}}));              // M2 "with use" on the profile at 40
}

TEST_F(EjeTotales, CurrentQuantitiesOfTheRecordsTasks) {
  Calcular();
  proyecto.GenerarTareas(false);
  // Cut tasks D1_E1_M1 (10.25) and D1_E1_M2 (2.5); the fill task T1_E1 (-8.125) and the layer tasks
  // (-1.5, -2.25, -0.75), each counted as a whole number by its record.
  EXPECT_EQ(eje->GetCantidadActualDesmontes(), 12.75);
  EXPECT_EQ(eje->GetCantidadActualTerraplenes(), -8);
  EXPECT_EQ(eje->GetCantidadActualExplanadas1(), -2);
  EXPECT_EQ(eje->GetCantidadActualExplanadas2(), -2);
  EXPECT_EQ(eje->GetCantidadActualExplanadas3(), -1);
  EXPECT_EQ(eje->CantidadActualTareasDesmonte(proyecto), 12.75);
  EXPECT_EQ(eje->CantidadActualTareasTerraplen(proyecto), -8.125);
  // What each record answers through its own axis.
  double desmontes = 0.0;
  for (const auto& d : eje->GetDesmontes()) desmontes += d->SumarCantidadActualTareas();
  double terraplenes = 0.0;
  for (const auto& t : eje->GetTerraplenes()) terraplenes += t->GetCantidadActual();
  EXPECT_EQ(eje->GetCantidadActualDesmontes(), desmontes);
  EXPECT_EQ(eje->GetCantidadActualTerraplenes(), terraplenes);
  // A task without location counts for nothing.
  proyecto.AgregarTarea(std::make_shared<mdt::Tarea>("T9", "", "m3", -3, -3));
  EXPECT_EQ(eje->CantidadActualTareasTerraplen(proyecto), -8.125);
  // A record that belongs to another axis answers through that axis.
  auto otro = std::make_shared<mdt::Eje>("E2", "Eje 2", 0, 100, false);
  eje->GetTerraplenes().push_back(std::make_shared<mdt::Terraplen>(1, 0, 0, 0, "T1", otro.get()));
  EXPECT_EQ(eje->GetCantidadActualTerraplenes(), -8);
}

TEST_F(EjeTotales, ReachListsRecordsWithLayersAndInitialContributions) {
  Calcular();
  for (const auto& [distancia, siguiente, anterior] :
       std::vector<std::tuple<double, int, int>>{{20, 1, 1}, {19.5, 0, 0}, {40, 1, 1}}) {
    SCOPED_TRACE(distancia);
    std::vector<Perfil*> perfiles{nullptr};
    EXPECT_EQ(eje->ListarPerfilesConDesmonteSiguiente(distancia, perfiles), 1 + siguiente);
    if (siguiente) {
      EXPECT_EQ(perfiles.back(), eje->GetPerfiles()[1].get());
    }
    std::vector<std::any> enAny;
    EXPECT_EQ(eje->ListarPerfilesConDesmonteSiguiente(distancia, enAny), siguiente);
    perfiles.clear();
    EXPECT_EQ(eje->ListarPerfilesConDesmonteAnterior(distancia, perfiles), anterior);
    enAny.clear();
    EXPECT_EQ(eje->ListarPerfilesConDesmonteAnterior(distancia, enAny), anterior);
    if (anterior) {
      EXPECT_EQ(std::any_cast<Perfil*>(enAny.back()), eje->GetPerfiles()[1].get());
    }
  }

  eje->GetDesmontes().push_back(std::make_shared<mdt::Desmonte>(
      std::vector<std::shared_ptr<mdt::Capa>>{}, 1, 0, 0, 0, "D3", eje.get(), std::vector<std::string>{}));
  std::vector<std::shared_ptr<mdt::Desmonte>> conCapas;
  eje->ListarDesmontesConCapas(conCapas);
  ASSERT_EQ(conCapas.size(), 2U);
  EXPECT_EQ(conCapas[1], eje->GetDesmontes()[1]);

  // Cut 12.75, 12.75, 18.25 and fill 0, 8.125, 8.125 accumulated, plus each profile's own initial
  // contributions (not accumulated).
  eje->GetPerfiles()[1]->SetAportacionesIniciales(0.5);
  EXPECT_EQ(eje->AcumularConAportacionesIniciales(), 10.125);
  std::vector<double> valores;
  for (const auto& p : eje->GetPerfiles())
    valores.push_back(p->GetCantidadNombrada("acumulado con aportaciones iniciales"));
  EXPECT_EQ(valores, (std::vector<double>{12.75, 5.125, 10.125}));
  EXPECT_EQ(eje->GetPerfiles()[2]->GetCantidadNombrada("terraplen acumulado"), 8.125);
}

}  // namespace
