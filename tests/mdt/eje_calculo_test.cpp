// The axis computation: fill and formation-layer runs, cut runs with their material layers and the
// zeroing of rejected runs, replacement-cut runs, the computation done once, length, shares and
// extreme values.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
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

  // A station no axis holds never enters it: the length stays an int.
  EXPECT_THROW(b->SetEstacion(3e9), std::domain_error);
  EXPECT_EQ(eje.GetLongitud(), 100);
}

}  // namespace

namespace {

// One profile of an axis for the order tests: its station and the volumes of its kinds.
struct PerfilOrden {
  double estacion;
  double desmonte;
  double terraplen;
  double explanada;
  double saneo;
};

// The axis's profiles added in the order given (one material, M1, 10 m long), then its volumes
// computed.
void Calcular(mdt::Eje& eje, const std::vector<PerfilOrden>& perfiles) {
  for (const auto& d : perfiles) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(d.estacion);
    p->SetLongitud(10.0);
    p->SetVolumenDesmonte("M1", d.desmonte);
    p->SetNombresMateriales({"M1"});
    p->SetVolumenTerraplen(d.terraplen);
    p->SetVolumenExplanada1(d.explanada);
    p->SetVolumenSaneo(d.saneo);
    eje.GetPerfiles().push_back(p);
  }
  eje.CalcularVolumenes(nullptr, kUmbral);
}

// Everything the computation of an axis gives, written out: every stretch with its stations, code,
// volume and the stations of the profiles it holds, and every record.
std::string Calculo(const std::vector<PerfilOrden>& perfiles) {
  mdt::Eje eje("E1", "Eje 1", 0, 1000, false);
  Calcular(eje, perfiles);
  std::ostringstream s;
  const auto tramos = [&s](const auto& lista) {
    for (const auto& t : lista) {
      s << t.GetCodigo() << " [" << t.GetEstacionInicial() << ", " << t.GetEstacionFinal()
        << "] v=" << t.SumarVolumen() << " :";
      for (const auto& p : t.GetPerfiles()) s << ' ' << p->GetEstacion();
      s << '\n';
    }
  };
  const auto registros = [&s](const auto& lista) {
    for (const auto& r : lista)
      s << r->GetNombre() << " [" << r->GetEstacionInicial() << ", " << r->GetEstacionFinal()
        << "] m=" << r->GetEstacionMedia() << " v=" << r->GetVolumen() << '\n';
  };
  tramos(eje.GetPerfilesDesmonte());
  tramos(eje.GetPerfilesTerraplen());
  tramos(eje.GetPerfilesExplanada1());
  tramos(eje.GetPerfilesSaneo());
  registros(eje.GetDesmontes());
  registros(eje.GetTerraplenes());
  registros(eje.GetExplanadas1());
  std::vector<std::pair<double, double>> cortes;
  for (const auto& p : eje.GetPerfiles()) cortes.emplace_back(p->GetEstacion(), p->GetVolumenDesmonte("M1"));
  std::sort(cortes.begin(), cortes.end());
  for (const auto& [estacion, v] : cortes) s << estacion << ':' << v << ' ';
  return s.str();
}

double SumaDesmontes(const std::vector<PerfilOrden>& perfiles, std::size_t& registros,
                     std::size_t& referencias) {
  mdt::Eje eje("E1", "Eje 1", 0, 1000, false);
  Calcular(eje, perfiles);
  double suma = 0.0;
  for (const auto& d : eje.GetDesmontes()) suma += d->GetVolumen();
  registros = eje.GetDesmontes().size();
  referencias = 0;
  for (const auto& t : eje.GetPerfilesDesmonte()) referencias += t.GetPerfiles().size();
  for (const auto& t : eje.GetPerfilesTerraplen()) referencias += t.GetPerfiles().size();
  return suma;
}

}  // namespace

// The stretches and records of an axis do not depend on the order its profiles were added in: 400
// profiles 10 apart in runs of two (cut 30, then fill 25) give 100 cut records adding up to 6 000,
// and every profile is held by one stretch, whether added ascending, descending or shuffled.
TEST(EjeCalculoOrden, RunsLongerThanOneProfileCountEachProfileOnce) {
  std::vector<PerfilOrden> perfiles;
  for (int i = 0; i < 400; ++i) {
    const bool desmonte = (i / 2) % 2 == 0;
    perfiles.push_back({10.0 * i, desmonte ? 30.0 : 0.0, desmonte ? 0.0 : 25.0, 0.0, 0.0});
  }
  const std::string esperado = Calculo(perfiles);
  std::mt19937 azar(109);
  for (int vuelta = 0; vuelta < 6; ++vuelta) {
    SCOPED_TRACE(vuelta);
    auto orden = perfiles;
    if (vuelta == 0) std::reverse(orden.begin(), orden.end());
    if (vuelta > 0) std::shuffle(orden.begin(), orden.end(), azar);
    std::size_t registros = 0;
    std::size_t referencias = 0;
    EXPECT_EQ(SumaDesmontes(orden, registros, referencias), 6000.0);
    EXPECT_EQ(registros, 100U);
    EXPECT_EQ(referencias, 400U);
    EXPECT_EQ(Calculo(orden), esperado);
  }
}

// Every order of a small axis with equal stations, negative and zero volumes, a rejected cut run
// and one-station runs gives the same stretches, records and zeroed cut volumes: at one station
// the profiles with volume come before those that close a run, so no two runs share a station.
TEST(EjeCalculoOrden, EveryOrderOfEqualStationsGivesOneResult) {
  std::vector<PerfilOrden> perfiles{{0, 5, 0, 2, 1},   {10, 5, 0, 0, 1}, {10, 0, 4, 3, 0},
                                    {10, 5, -1, 0, 0}, {20, 0, 4, 0, 2}, {30, 0.0005, 0, 1, 0},
                                    {40, -2, 3, 0, 0}};
  std::sort(perfiles.begin(), perfiles.end(), [](const PerfilOrden& a, const PerfilOrden& b) {
    return std::tie(a.estacion, a.desmonte, a.terraplen) < std::tie(b.estacion, b.desmonte, b.terraplen);
  });
  std::vector<int> indices(perfiles.size());
  std::iota(indices.begin(), indices.end(), 0);
  std::string primero;
  do {
    std::vector<PerfilOrden> orden;
    for (const int i : indices) orden.push_back(perfiles[static_cast<std::size_t>(i)]);
    const std::string calculo = Calculo(orden);
    if (primero.empty()) primero = calculo;
    ASSERT_EQ(calculo, primero) << "order " << ::testing::PrintToString(indices);
  } while (std::next_permutation(indices.begin(), indices.end()));
  // The one cut run takes the three profiles with cut up to 10, each once.
  EXPECT_NE(primero.find("D1 [0, 10] v=15 : 0 10 10 10\n"), std::string::npos) << primero;
}

// Profiles at one station that list other materials: the cut record's layers take every material
// of the profiles at the station where the run ends, whatever order they were added in (the layers
// came from whichever was added last, so a material of 7 m3 went missing in one order).
TEST(EjeCalculoOrden, ProfilesAtOneStationWithOtherMaterialsGiveTheSameLayersInEveryOrder) {
  struct Datos {
    double estacion;
    std::vector<std::pair<std::string, double>> materiales;
  };
  const std::vector<Datos> datos{{0, {{"M1", 1}}},
                                 {10, {{"M1", 5}}},
                                 {10, {{"M1", 5}, {"M2", 7}}},
                                 {10, {{"M3", 2}, {"M1", 1}}},
                                 {20, {}}};
  std::vector<int> indices(datos.size());
  std::iota(indices.begin(), indices.end(), 0);
  std::string primero;
  do {
    mdt::Eje eje("E1", "Eje 1", 0, 1000, false);
    for (const int i : indices) {
      auto p = std::make_shared<Perfil>();
      p->SetEstacion(datos[static_cast<std::size_t>(i)].estacion);
      std::vector<std::string> nombres;
      for (const auto& [m, v] : datos[static_cast<std::size_t>(i)].materiales) {
        p->SetVolumenDesmonte(m, v);
        nombres.push_back(m);
      }
      p->SetNombresMateriales(nombres);
      eje.GetPerfiles().push_back(p);
    }
    eje.CalcularVolumenes(nullptr, kUmbral);
    std::ostringstream s;
    for (const auto& d : eje.GetDesmontes()) {
      s << d->GetNombre() << " v=" << d->GetVolumen() << ':';
      for (const auto& c : d->GetCapas()) s << ' ' << c->GetNombre() << '=' << c->GetCantidad();
      s << '\n';
    }
    if (primero.empty()) primero = s.str();
    ASSERT_EQ(s.str(), primero) << "order " << ::testing::PrintToString(indices);
  } while (std::next_permutation(indices.begin(), indices.end()));
  EXPECT_EQ(primero, "D1 v=21: M1=12 M2=7 M3=2\n");
}
