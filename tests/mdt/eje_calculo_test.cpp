// The axis computation: fill and formation-layer runs, cut runs with their material layers and the
// zeroing of rejected runs, replacement-cut runs, the computation done once, length, shares and
// extreme values.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gsl/narrow>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"

namespace {

constexpr double kUmbral = 0.001;

struct EjeCalculo : ::testing::Test {
  mdt::Eje eje{"E1", "Eje 1", 0, 1000, false};

  std::shared_ptr<Perfil> Perfil_(double estacion) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estacion);
    eje.GetPerfiles().push_back(p);
    return p;
  }
  // Profiles with the given cut volumes of material "M1", naming it as their material.
  void Desmontes(const std::vector<std::pair<double, double>>& volumenes) {
    for (const auto& [estacion, v] : volumenes) {
      auto p = Perfil_(estacion);
      p->SetVolumenDesmonte("M1", v);
      p->SetNombresMateriales({"M1"});
    }
  }
};

TEST_F(EjeCalculo, FillRunsStretchesAndRecords) {
  // A one-station run is widened to the profile's length, and to the next whole station when both
  // round alike; a negative volume passes; a volume equal to the threshold makes no record.
  for (const auto& [estacion, v] : std::vector<std::pair<double, double>>{{100, 0},
                                                                          {120, 5},
                                                                          {140, 0},
                                                                          {200, 4},
                                                                          {210, -2},
                                                                          {220, 3},
                                                                          {230, 0},
                                                                          {300, kUmbral},
                                                                          {310, 0},
                                                                          {400, 2}})
    Perfil_(estacion)->SetVolumenTerraplen(v);
  eje.GetPerfiles()[1]->SetLongitud(0.3);
  eje.CalcularTerraplenes(kUmbral);

  const auto& tramos = eje.GetPerfilesTerraplen();
  ASSERT_EQ(tramos.size(), 4U);
  EXPECT_EQ(tramos[0].GetEstacionFinal(), 121.3);
  EXPECT_EQ(tramos[1].GetEstacionInicial(), 200);
  EXPECT_EQ(tramos[1].GetEstacionFinal(), 220);
  EXPECT_EQ(tramos[3].GetCodigo(), "T4");
  const auto& registros = eje.GetTerraplenes();
  ASSERT_EQ(registros.size(), 3U);
  EXPECT_EQ(registros[0]->GetNombre(), "T1");
  EXPECT_DOUBLE_EQ(registros[0]->GetEstacionMedia(), 120.65);
  EXPECT_EQ(registros[0]->GetEstacionFinal(), 121.3);
  EXPECT_EQ(registros[0]->GetVolumen(), 5);
  EXPECT_EQ(registros[1]->GetVolumen(), 5);    // the stretch still holds the profile at 210
  EXPECT_EQ(registros[2]->GetNombre(), "T4");  // closed by the end of the profiles
  EXPECT_EQ(registros[2]->GetEstacionFinal(), 401);

  // The formation layers follow the same walk, with their own codes.
  eje.GetPerfiles()[3]->SetVolumenExplanada2(7);
  eje.CalcularExplanadas2(kUmbral);
  ASSERT_EQ(eje.GetExplanadas2().size(), 1U);
  EXPECT_EQ(eje.GetExplanadas2()[0]->GetNombre(), eje.GetPerfilesExplanada2()[0].GetCodigo());
  EXPECT_EQ(eje.GetPerfilesExplanada2()[0].GetCapa(), 2);
}

TEST_F(EjeCalculo, CutRunsNumberedLayeredAndRejectedZeroed) {
  Desmontes({{0, 10.4}, {10, 10}, {20, 0}, {30, 0.0005}, {40, 0}, {50, 5}, {60, 0}});
  eje.CalcularDesmontes(nullptr, kUmbral);

  const auto& d = eje.GetDesmontes();
  ASSERT_EQ(d.size(), 2U);
  EXPECT_EQ(d[0]->GetNombre(), "D1");
  EXPECT_EQ(d[0]->GetVolumen(), 20);  // rounded
  EXPECT_EQ(d[0]->GetEstacionFinal(), 10);
  ASSERT_EQ(d[0]->GetCapas().size(), 1U);
  EXPECT_EQ(d[0]->GetCapas()[0]->GetCantidad(), 20);
  EXPECT_TRUE(d[0]->GetCapas()[0]->GetSinUso());  // no project: no use record
  EXPECT_EQ(d[0]->GetTextos(), std::vector<std::string>{"M1"});
  EXPECT_EQ(d[1]->GetNombre(), "D2");  // the rejected run used no number
  EXPECT_EQ(eje.GetEstacionesDesmonte(), (std::vector<int>{5, 50}));
  EXPECT_EQ(eje.GetPerfiles()[3]->GetVolumenDesmonte("M1"), 0.0);
  EXPECT_EQ(eje.GetPerfilesDesmonte().size(), 2U);
}

TEST_F(EjeCalculo, CutRunOpenAtTheLastProfile) {
  auto p = Perfil_(0);
  p->SetVolumenDesmonte("M1", 3.4);
  p->SetVolumenDesmonte("M2", 0.2);
  p->SetNombresMateriales({"M1", "M2"});
  Perfil_(10);
  Perfil_(20)->SetVolumenDesmonte("M1", 1.3);
  Perfil_(30)->SetVolumenDesmonte("M1", 1.4);
  eje.CalcularDesmontes(nullptr, kUmbral);

  const auto& d = eje.GetDesmontes();
  ASSERT_EQ(d.size(), 2U);
  ASSERT_EQ(d[0]->GetCapas().size(), 1U);     // inside the walk M2 rounds to 0: no layer
  EXPECT_DOUBLE_EQ(d[1]->GetVolumen(), 2.7);  // not rounded
  EXPECT_EQ(d[1]->GetEstacionInicial(), 20);
  EXPECT_EQ(d[1]->GetEstacionFinal(), 30);
  ASSERT_EQ(d[1]->GetCapas().size(), 2U);  // every material, even at 0
  EXPECT_EQ(d[1]->GetCapas()[0]->GetCantidad(), 3);
  EXPECT_EQ(d[1]->GetCapas()[1]->GetCantidad(), 0);
  EXPECT_TRUE(d[1]->GetTextos().empty());
  EXPECT_EQ(eje.GetEstacionesDesmonte(), std::vector<int>{0});
}

// A run that starts at station -1 keeps its first profile.
TEST_F(EjeCalculo, RunStartingAtMinusOne) {
  Desmontes({{-1, 5}, {0, 5}, {10, 0}});
  eje.GetPerfiles()[0]->SetVolumenSaneo(2);
  eje.GetPerfiles()[1]->SetVolumenSaneo(2);
  eje.CalcularDesmontes(nullptr, kUmbral);
  eje.CalcularSaneos(kUmbral);
  ASSERT_EQ(eje.GetDesmontes().size(), 1U);
  EXPECT_EQ(eje.GetDesmontes()[0]->GetEstacionInicial(), -1);
  EXPECT_EQ(eje.GetDesmontes()[0]->GetVolumen(), 10);
  ASSERT_EQ(eje.GetPerfilesSaneo().size(), 1U);
  EXPECT_EQ(eje.GetPerfilesSaneo()[0].SumarVolumen(), 4);
}

// With the second flag set a material with a use record gets no layer; a material the project does
// not know counts as having none.
TEST_F(EjeCalculo, SecondFlagDropsMaterialsWithUse) {
  mdt::Proyecto proyecto;
  proyecto.AgregarElemento(mdt::Elemento("M1", &proyecto, false));
  proyecto.AgregarElemento(mdt::Elemento("M2", &proyecto, false));
  proyecto.AgregarUso(mdt::Uso("M1", "", 1));
  auto p = Perfil_(0);
  for (const char* m : {"M1", "M2", "MX"}) p->SetVolumenDesmonte(m, 5);
  p->SetNombresMateriales({"M1", "M2", "MX"});
  Perfil_(10);

  for (const bool segundo : {false, true}) {
    SCOPED_TRACE(segundo);
    eje.SetSegundoIndicador(segundo);
    eje.CalcularDesmontes(&proyecto, kUmbral);
    ASSERT_EQ(eje.GetDesmontes().size(), 1U);
    const auto capas = eje.GetDesmontes()[0]->GetCapas();
    std::vector<std::pair<std::string, bool>> vistas;
    for (const auto& c : capas) vistas.emplace_back(c->GetNombre(), c->GetSinUso());
    std::vector<std::pair<std::string, bool>> esperadas{{"M2", true}, {"MX", true}};
    if (!segundo) esperadas.insert(esperadas.begin(), {"M1", false});
    EXPECT_EQ(vistas, esperadas);
  }
}

// A replacement-cut run too small to keep is passed over: the cut of its profiles, which that walk
// did not add, stays and is counted by the cut stretches computed after it.
TEST_F(EjeCalculo, RejectedReplacementCutRunKeepsTheCut) {
  auto p = Perfil_(0);
  p->SetVolumenSaneo(5);
  p->SetNombresMateriales({"M1"});
  Perfil_(10);
  auto rechazado = Perfil_(20);
  rechazado->SetVolumenSaneo(0.0005);
  rechazado->SetVolumenDesmonte("M1", 7);
  rechazado->SetNombresMateriales({"M1"});
  Perfil_(30);
  Perfil_(40)->SetVolumenSaneo(3);
  eje.CalcularSaneos(kUmbral);
  ASSERT_EQ(eje.GetPerfilesSaneo().size(), 2U);
  EXPECT_EQ(eje.GetPerfilesSaneo()[1].GetCodigo(), "S2");
  EXPECT_EQ(rechazado->GetVolumenDesmonte("M1"), 7.0);
  EXPECT_EQ(rechazado->GetVolumenSaneo(), 0.0005);
  eje.CalcularDesmontes(nullptr, kUmbral);
  ASSERT_EQ(eje.GetDesmontes().size(), 1U);
  EXPECT_EQ(eje.GetDesmontes()[0]->GetVolumen(), 7.0);
  EXPECT_EQ(eje.TotalDesmonteA(), 7.0);
  EXPECT_EQ(eje.MaximoDesmontePerfil(), 7.0);
  // The rebuild a driver runs keeps it too.
  mdt::Proyecto proyecto{"P", ""};
  eje.GenerarTareasMediaLadera(proyecto, -1, -1);
  EXPECT_EQ(eje.TotalDesmonteA(), 7.0);
}

TEST_F(EjeCalculo, VolumesComputedOnlyOnce) {
  Desmontes({{0, 5}, {10, 0}});
  eje.GetPerfiles()[1]->SetVolumenTerraplen(4);
  eje.CalcularVolumenes(nullptr, kUmbral);
  EXPECT_EQ(eje.GetDesmontes().size(), 1U);
  EXPECT_EQ(eje.GetTerraplenes().size(), 1U);

  // A vector emptied by a driver still has storage: not recomputed here.
  eje.GetPerfiles()[1]->SetVolumenTerraplen(0);
  eje.GetPerfilesTerraplen().clear();
  eje.CalcularVolumenes(nullptr, kUmbral);
  EXPECT_TRUE(eje.GetPerfilesTerraplen().empty());
  EXPECT_EQ(eje.GetTerraplenes().size(), 1U);
}

TEST_F(EjeCalculo, EmptyAxisAnswersZero) {
  eje.CalcularVolumenes(nullptr, kUmbral);
  EXPECT_TRUE(eje.GetDesmontes().empty());
  EXPECT_TRUE(eje.GetPerfilesSaneo().empty());
  for (const double v : {eje.MaximoPerfiles(), eje.ExtremoAreaTerraplen(), eje.EstacionInicialPerfiles(),
                         eje.MaximoSaneos(), eje.MinimoSaneos(), eje.MaximaSeparacionPerfiles()})
    EXPECT_EQ(v, 0.0);
  EXPECT_EQ(eje.GetLongitud(), 0);
  EXPECT_TRUE(std::isnan(eje.ProporcionDesmonte()));
}

TEST_F(EjeCalculo, LengthSharesAndExtremes) {
  auto a = Perfil_(0.4);
  a->SetVolumenDesmonte("M1", 30);
  a->SetLongitud(20);
  a->SetVolumenExplanada1(2);
  auto b = Perfil_(100.6);
  b->SetVolumenTerraplen(10);
  b->SetAreaTerraplen(3);
  b->SetLongitud(35);
  b->SetVolumenExplanada1(6);
  EXPECT_EQ(eje.GetLongitud(), 100);
  EXPECT_EQ(eje.ProporcionDesmonte(), 0.75);
  EXPECT_EQ(eje.ProporcionTerraplen(), 0.25);
  EXPECT_EQ(eje.ExtremoPerfiles(), -10);
  EXPECT_EQ(eje.ExtremoAreaTerraplen(), -3);
  EXPECT_EQ(eje.ExtremoPerfilesExplanada1(), -6);
  EXPECT_EQ(eje.EstacionInicialPerfiles(), 0.4);
  EXPECT_EQ(eje.MaximaSeparacionPerfiles(), 35);

  b->SetEstacion(3e9);
  EXPECT_THROW((void)eje.GetLongitud(), gsl::narrowing_error);
}

}  // namespace
