// Axis volume queries: the accumulations written into the profiles, the mass diagram's box, the
// answers by station, scales, counts and sums over the tasks on the axis.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace {

struct EjeConsultas : ::testing::Test {
  std::shared_ptr<mdt::Eje> eje = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 1000, false);

  // Profiles at 0, 20, 40 with cut 10, 0, 5 and fill 0, 8, 0.
  void SetUp() override {
    for (const auto& [estacion, desmonte, terraplen] :
         std::vector<std::tuple<double, double, double>>{{0, 10, 0}, {20, 0, 8}, {40, 5, 0}}) {
      auto p = std::make_shared<Perfil>();
      p->SetEstacion(estacion);
      p->SetVolumenDesmonte("M1", desmonte);
      p->SetVolumenTerraplen(terraplen);
      eje->GetPerfiles().push_back(p);
    }
  }
  std::vector<double> Nombrada(const std::string& nombre) {
    std::vector<double> v;
    for (const auto& p : eje->GetPerfiles()) v.push_back(p->GetCantidadNombrada(nombre));
    return v;
  }
};

TEST_F(EjeConsultas, Accumulations) {
  EXPECT_EQ(eje->AcumularVolumenes(), 7);
  EXPECT_EQ(Nombrada("acumulado"), (std::vector<double>{10, 2, 7}));
  EXPECT_EQ(Nombrada("desmonte acumulado"), (std::vector<double>{10, 10, 15}));
  EXPECT_EQ(Nombrada("terraplen acumulado"), (std::vector<double>{0, 8, 8}));

  eje->GetPerfiles()[1]->SetAportaciones(100);
  EXPECT_EQ(eje->AcumularConAportaciones(), 7);
  EXPECT_EQ(Nombrada("acumulado con aportaciones"), (std::vector<double>{10, 102, 7}));

  // No task on the axis: the net total where a profile has cut or fill, 0 on the last profile.
  EXPECT_EQ(eje->AcumularVolumenesActuales(), 0);
  EXPECT_EQ(Nombrada("acumulado actual"), (std::vector<double>{10, 2, 0}));

  // Tasks half done over the whole axis: half of the net total everywhere.
  auto tarea = std::make_shared<mdt::Tarea>("T1", "", "m3", 10, 5);
  tarea->SetUbicacion(std::make_shared<Ubicacion>(tarea, eje, 0, 40, 10));
  EXPECT_EQ(eje->AcumularVolumenesActuales(), 3.5);
  EXPECT_EQ(Nombrada("acumulado actual"), (std::vector<double>{5, 1, 3.5}));
}

// The running sums follow the axis's stations whatever order its profiles were added in: every order
// of the three profiles writes each profile what the ascending axis writes it, answers the last
// station's value and draws the mass diagram from the first station to the last.
TEST_F(EjeConsultas, AccumulationsFollowTheStationsWhateverOrderTheProfilesWereAddedIn) {
  auto& perfiles = eje->GetPerfiles();
  const auto porEstacion = [&](const std::string& nombre) {
    std::map<double, double> valores;
    for (const auto& p : perfiles) valores[p->GetEstacion()] = p->GetCantidadNombrada(nombre);
    return valores;
  };
  const std::map<double, double> acumulado{{0, 10}, {20, 2}, {40, 7}};
  const std::map<double, double> actual{{0, 10}, {20, 2}, {40, 0}};
  std::sort(perfiles.begin(), perfiles.end(),
            [](const auto& a, const auto& b) { return a->GetEstacion() > b->GetEstacion(); });
  do {
    SCOPED_TRACE(perfiles.front()->GetEstacion());
    EXPECT_EQ(eje->AcumularVolumenes(), 7);
    EXPECT_EQ(porEstacion("acumulado"), acumulado);
    EXPECT_EQ(eje->AcumularConAportaciones(), 7);
    EXPECT_EQ(eje->AcumularVolumenesActuales(), 0);
    EXPECT_EQ(porEstacion("acumulado actual"), actual);
    eje->GetDiagrama().clear();
    eje->GetCajaDiagrama();
    EXPECT_EQ(std::vector<Point>(eje->GetDiagrama().begin(), eje->GetDiagrama().end()),
              (std::vector<Point>{{0, 10}, {20, 2}, {40, 7}}));
  } while (std::prev_permutation(perfiles.begin(), perfiles.end(), [](const auto& a, const auto& b) {
    return a->GetEstacion() < b->GetEstacion();
  }));
}

// A hillside pair (fill -6 and cut +6 at one station) has initial quantities that add up to 0: its
// weighted progress is undefined, and the current accumulation keeps its previous value there.
TEST_F(EjeConsultas, BalancedPairKeepsThePreviousCurrentAccumulation) {
  mdt::Proyecto proyecto{"P", ""};
  proyecto.AgregarElemento(mdt::Elemento("M1", &proyecto, true));
  proyecto.AgregarArea(eje);
  eje->CrearTareasMediaLadera(0, 0, {{"M1", 6.0}}, 0, &proyecto);
  ASSERT_EQ(proyecto.GetTareas().size(), 2u);
  EXPECT_TRUE(std::isnan(eje->GetAvancePonderadoEnEstacion(0)));
  EXPECT_EQ(eje->GetAvancePonderadoEnEstacion(20), 0.0);  // no task there
  // At 0 the pair leaves "acumulado actual" at its start, 0; then as without tasks.
  EXPECT_EQ(eje->AcumularVolumenesActuales(), 0);
  EXPECT_EQ(Nombrada("acumulado actual"), (std::vector<double>{0, 2, 0}));
  // Half of the cut done: the pair is still balanced by its initial quantities.
  proyecto.GetTareas()[1]->SetCantidadActual(-3);
  eje->AcumularVolumenesActuales();
  EXPECT_EQ(Nombrada("acumulado actual"), (std::vector<double>{0, 2, 0}));
}

// The current accumulation rounds each profile's cut and fill and the progress to 2 decimals:
// cut 10.004 counts 10 and fill 7.996 counts 8; a task a third done counts 0.33.
TEST_F(EjeConsultas, CurrentAccumulationRoundsToTwoDecimals) {
  eje->GetPerfiles()[0]->SetVolumenDesmonte("M1", 10.004);
  eje->GetPerfiles()[1]->SetVolumenTerraplen(7.996);
  EXPECT_DOUBLE_EQ(eje->AcumularVolumenes(), 10.004 - 7.996 + 5);  // not rounded
  EXPECT_EQ(eje->AcumularVolumenesActuales(), 0);
  EXPECT_EQ(Nombrada("acumulado"), (std::vector<double>{10, 2, 7}));
  EXPECT_EQ(Nombrada("acumulado actual"), (std::vector<double>{10, 2, 0}));
  auto tarea = std::make_shared<mdt::Tarea>("T1", "", "m3", 3, 2);
  tarea->SetUbicacion(std::make_shared<Ubicacion>(tarea, eje, 0, 40, 3));
  EXPECT_DOUBLE_EQ(eje->AcumularVolumenesActuales(), 7 - 0.33 * 7);
  const auto actual = Nombrada("acumulado actual");
  EXPECT_DOUBLE_EQ(actual[0], 10 - 0.33 * 10);
  EXPECT_DOUBLE_EQ(actual[1], 2 - 0.33 * 2);
}

TEST_F(EjeConsultas, MassDiagramBoxComputedOnce) {
  const auto [inferior, superior] = eje->GetCajaDiagrama();
  EXPECT_EQ(inferior, (Point{0, -8}));  // the fill extreme lowers the box
  EXPECT_EQ(superior, (Point{40, 10}));
  EXPECT_EQ(eje->GetDiagrama().size(), 3U);
  EXPECT_EQ(eje->GetDimensiones(), (Point{40, 18}));

  // A driver empties the points: they are rebuilt, the corners stay.
  eje->GetPerfiles()[0]->SetVolumenDesmonte("M1", 500);
  eje->GetDiagrama().clear();
  EXPECT_EQ(eje->GetCajaDiagrama().second, (Point{40, 10}));
  EXPECT_EQ(eje->GetDiagrama().front(), (Point{0, 500}));
}

TEST_F(EjeConsultas, AnswersByStationAndCounts) {
  eje->CalcularDesmontes(nullptr, 0.001);
  eje->CalcularTerraplenes(0.001);
  eje->GetPerfilesTerraplen().emplace_back(0, 30, &eje->GetPerfiles(), 9);
  EXPECT_EQ(eje->GetTramo(0), (std::pair<int, int>{0, 0}));  // the cut stretch first
  EXPECT_EQ(eje->GetTramo(25), (std::pair<int, int>{0, 30}));
  EXPECT_EQ(eje->GetTramo(35), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(eje->GetPuntoTerraplen(20), (Point{20.5, 4}));
  EXPECT_EQ(eje->GetPuntoDesmonte(21), (Point{}));
  EXPECT_EQ(eje->TotalDesmonteA(), 15);
  EXPECT_EQ(eje->SumarMaterialDesmonte("M1"), 15);

  EXPECT_EQ(eje->ContarDesmontes(), 2);
  EXPECT_EQ(eje->ContarDesmontesConCapas(), 2);  // no layer anywhere: every record
  eje->GetDesmontes().push_back(std::make_shared<mdt::Desmonte>(
      std::vector<std::shared_ptr<mdt::Capa>>{std::make_shared<mdt::Capa>("M1", 1, true)}, 1, 0, 0, 0, "D3",
      eje.get(), std::vector<std::string>{}));
  EXPECT_EQ(eje->ContarDesmontesConCapas(), 1);

  mdt::Proyecto sinTroncal;
  EXPECT_EQ(eje->EscalasRespectoEjeTroncal(sinTroncal), (Point{}));
}

}  // namespace
