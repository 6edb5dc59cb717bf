// Free-haul and hillside tasks: which cut profile serves which fill, the runs of a hillside, the
// builders' codes, quantities, locations and movements, and the rebuild of the stretches.
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "alcance_referencia.h"
#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace {

struct CasoTareasEje {
  mdt::Proyecto proyecto{"P", ""};
  std::shared_ptr<mdt::Eje> eje;

  // Flagged materials by code; the axis "E-1" in the project.
  explicit CasoTareasEje(const std::vector<std::string>& marcados, const std::string& codigoEje = "E-1",
                         bool tunel = false) {
    for (const auto& c : marcados) proyecto.AgregarElemento(mdt::Elemento(c, &proyecto, true));
    eje = tunel ? std::make_shared<mdt::Tunel>(codigoEje, "T", 0, 1000)
                : std::make_shared<mdt::Eje>(codigoEje, "Eje", 0, 1000, false);
    proyecto.AgregarArea(eje);
  }
  // Profiles given as (station, cut of M01, fill).
  void Perfiles(const std::vector<std::tuple<double, double, double>>& perfiles) {
    for (const auto& [estacion, desmonte, terraplen] : perfiles) {
      auto p = std::make_shared<Perfil>();
      p->SetEstacion(estacion);
      p->SetVolumenDesmonte("M01", desmonte);
      p->SetVolumenTerraplen(terraplen);
      eje->GetPerfiles().push_back(p);
    }
  }
  Perfil& P(std::size_t i) { return *eje->GetPerfiles()[i]; }
  std::vector<std::string> CodigosTareasEje() {
    std::vector<std::string> r;
    for (const auto& t : proyecto.GetTareas()) r.push_back(t->GetCodigo());
    return r;
  }
  std::shared_ptr<mdt::Tarea> Tarea(std::size_t i) { return proyecto.GetTareas().at(i); }
};

using CodigosTareasEje = std::vector<std::string>;

TEST(MdtEjeTareas, FreeHaulServesTheNearerCutProfile) {
  CasoTareasEje c({"M01"});
  c.Perfiles({{85, 10, 0}, {100, 0, 30}, {110, 50, 0}});
  const auto caja = c.eje->GetCajaDiagrama();
  ASSERT_FALSE(c.eje->GetDiagrama().empty());
  c.eje->GenerarTareasAcarreoLibre(c.proyecto, -1, 5);
  // The diagram's points go and come back on demand; its corners stay as computed.
  EXPECT_TRUE(c.eje->GetDiagrama().empty());
  const auto despues = c.eje->GetCajaDiagrama();
  EXPECT_FALSE(c.eje->GetDiagrama().empty());
  EXPECT_EQ(despues.first.x, caja.first.x);
  EXPECT_EQ(despues.second.y, caja.second.y);
  ASSERT_EQ(c.CodigosTareasEje(), (CodigosTareasEje{"TAL0_E-1", "DAL0_E-1_M01"}));
  const auto u = c.Tarea(0)->GetUbicacion();
  EXPECT_EQ(u->GetEstacionInicial(), 110);
  EXPECT_EQ(u->GetEstacionFinal(), 100);
  EXPECT_DOUBLE_EQ(c.P(1).GetVolumenTerraplen(), 0.0);
  EXPECT_DOUBLE_EQ(c.P(2).GetVolumenDesmonte("M01"), 20.0);
  EXPECT_DOUBLE_EQ(c.P(0).GetVolumenDesmonte("M01"), 10.0);

  // A fill larger than the nearest cut: served from two cut profiles, numbers 0 and 1.
  CasoTareasEje d({"M01"});
  d.Perfiles({{95, 10, 0}, {100, 0, 30}, {110, 50, 0}});
  d.eje->GenerarTareasAcarreoLibre(d.proyecto, -1, -1);
  ASSERT_EQ(d.CodigosTareasEje(), (CodigosTareasEje{"TAL0_E-1", "DAL0_E-1_M01", "TAL1_E-1", "DAL1_E-1_M01"}));
  EXPECT_DOUBLE_EQ(d.Tarea(1)->GetCantidadInicial(), 10.0);
  EXPECT_DOUBLE_EQ(d.Tarea(3)->GetCantidadInicial(), 20.0);
  EXPECT_EQ(d.Tarea(0)->GetUbicacion()->GetEstacionInicial(), 95);
  EXPECT_EQ(d.Tarea(2)->GetUbicacion()->GetEstacionInicial(), 110);

  // A tie goes to the profile behind; a station out of range is not served.
  CasoTareasEje e({"M01"});
  e.Perfiles({{90, 50, 0}, {100, 0, 5}, {110, 50, 0}});
  e.eje->GenerarTareasAcarreoLibre(e.proyecto, 0, 99);
  EXPECT_TRUE(e.CodigosTareasEje().empty());
  e.eje->GenerarTareasAcarreoLibre(e.proyecto, 100, 100);
  ASSERT_EQ(e.CodigosTareasEje().size(), 2u);
  EXPECT_EQ(e.Tarea(0)->GetUbicacion()->GetEstacionInicial(), 90);
}

TEST(MdtEjeTareas, HillsideRunsAndTheRunOpenAtTheLastProfile) {
  CasoTareasEje c({"M01"});
  c.Perfiles({{0, 0, 0}, {20, 10, 4}, {40, 10, 6}, {60, 7, 0}});
  c.eje->GenerarTareasMediaLadera(c.proyecto, -1, -1);
  ASSERT_EQ(c.CodigosTareasEje(), (CodigosTareasEje{"TML0_E-1", "DML0_E-1_M01"}));
  const auto u = c.Tarea(0)->GetUbicacion();
  EXPECT_EQ(u->GetEstacionInicial(), 40);
  EXPECT_EQ(u->GetEstacionFinal(), 60);
  EXPECT_DOUBLE_EQ(c.Tarea(1)->GetCantidadInicial(), 10.0);
  EXPECT_DOUBLE_EQ(c.P(1).GetVolumenDesmonte("M01"), 6.0);
  EXPECT_DOUBLE_EQ(c.P(2).GetVolumenTerraplen(), 0.0);

  // A run still open at the last profile closes there and builds its tasks.
  CasoTareasEje d({"M01"});
  d.Perfiles({{0, 0, 0}, {20, 10, 4}, {40, 10, 6}});
  d.eje->GenerarTareasMediaLadera(d.proyecto, -1, -1);
  ASSERT_EQ(d.CodigosTareasEje(), (CodigosTareasEje{"TML0_E-1", "DML0_E-1_M01"}));
  EXPECT_EQ(d.Tarea(0)->GetUbicacion()->GetEstacionInicial(), 40);
  EXPECT_EQ(d.Tarea(0)->GetUbicacion()->GetEstacionFinal(), 40);
  EXPECT_DOUBLE_EQ(d.Tarea(0)->GetCantidadInicial(), -10.0);

  // A tunnel's hillside operation changes nothing, not even the diagram.
  CasoTareasEje t({"M01"}, "TU", true);
  t.Perfiles({{0, 10, 4}, {20, 0, 0}});
  t.eje->GetDiagrama().push_back({1, 2});
  t.eje->GenerarTareasMediaLadera(t.proyecto, -1, -1);
  EXPECT_TRUE(t.CodigosTareasEje().empty());
  EXPECT_EQ(t.eje->GetDiagrama().size(), 1u);
  EXPECT_DOUBLE_EQ(t.P(0).GetVolumenTerraplen(), 4.0);
}

TEST(MdtEjeTareas, WithoutFlaggedMaterialNothingIsCoveredOrBuilt) {
  CasoTareasEje c({});
  c.Perfiles({{85, 10, 0}, {100, 10, 30}, {110, 50, 0}});
  c.eje->GetDiagrama().push_back({1, 2});
  c.eje->GenerarTareasAcarreoLibre(c.proyecto, -1, -1);
  c.eje->GenerarTareasMediaLadera(c.proyecto, -1, -1);
  EXPECT_TRUE(c.CodigosTareasEje().empty());
  EXPECT_DOUBLE_EQ(c.P(1).GetVolumenTerraplen(), 30.0);
  EXPECT_TRUE(c.eje->GetDiagrama().empty());  // the rebuild still runs
}

TEST(MdtEjeTareas, BuildersCodesQuantitiesAndMovements) {
  CasoTareasEje c({"M01", "M02"});
  c.proyecto.SetDistanciaAcarreoLibre(20.7);
  c.eje->CrearTareasAcarreoLibre(100, 131, {{"M01", 30.0}, {"M02", 5.0}, {"M03", 7.0}, {"M01", 0.0}}, 0,
                                 &c.proyecto);
  ASSERT_EQ(c.CodigosTareasEje(), (CodigosTareasEje{"TAL0_E-1", "DAL0_E-1_M01", "DAL0_E-1_M02"}));
  const auto relleno = c.Tarea(0);
  EXPECT_DOUBLE_EQ(relleno->GetCantidadInicial(), -35.0);
  EXPECT_DOUBLE_EQ(relleno->GetCantidadActual(), -35.0);
  EXPECT_DOUBLE_EQ(relleno->GetUbicacion()->GetCantidadInicial(), 35.0);
  EXPECT_EQ(relleno->GetDescripcion(), "Un terraplen acarreo libre");
  for (const auto& [i, q, material] : {std::tuple{1, 30.0, "M01"}, std::tuple{2, 5.0, "M02"}}) {
    auto corte = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(c.Tarea(i));
    ASSERT_TRUE(corte);
    EXPECT_EQ(corte->GetMaterial()->GetCodigo(), material);
    EXPECT_DOUBLE_EQ(corte->GetCantidadInicial(), q);
    EXPECT_DOUBLE_EQ(corte->GetCantidadActual(), -q);
    EXPECT_DOUBLE_EQ(corte->GetUbicacion()->GetCantidadInicial(), q);
    ASSERT_EQ(corte->GetMovimientos().size(), 1u);
    const auto& m = *corte->GetMovimientos().front();
    EXPECT_EQ(m.GetOrigen(), corte->GetCodigo());
    EXPECT_EQ(m.GetDestino(), "TAL0_E-1");
    EXPECT_EQ(m.GetDistancia(), 20);
    EXPECT_TRUE(m.GetSegundoIndicador());
    EXPECT_FALSE(m.GetIndicadorDestinoDirecto());
    EXPECT_DOUBLE_EQ(m.GetCantidad(), q);
    ASSERT_EQ(m.GetCamino().size(), 1u);
    EXPECT_EQ(m.GetCamino().front()->GetCodigo(), "E-1");
    EXPECT_EQ(m.GetCamino().front()->GetEstacion(), 115);
  }
  // Every location is registered on the axis.
  EXPECT_EQ(c.eje->GetUbicaciones().size(), 3u);

  c.proyecto.SetDistanciaAcarreoLibre(55);
  c.eje->CrearTareasMediaLadera(10, 20, {{"M02", 4.0}}, 3, &c.proyecto);
  ASSERT_EQ(c.CodigosTareasEje().size(), 5u);
  EXPECT_EQ(c.Tarea(3)->GetCodigo(), "TML3_E-1");
  const auto& m = *std::dynamic_pointer_cast<mdt::TareaConAcarreos>(c.Tarea(4))->GetMovimientos().front();
  EXPECT_EQ(m.GetDistancia(), 20);
  EXPECT_TRUE(m.GetIndicadorDestinoDirecto());
  EXPECT_FALSE(m.GetSegundoIndicador());

  for (const std::vector<std::pair<std::string, double>>& nada :
       {std::vector<std::pair<std::string, double>>{}, {{"M01", 0.0}, {"M02", -3.0}}, {{"XX", 5.0}}}) {
    c.eje->CrearTareasAcarreoLibre(1, 2, nada, 9, &c.proyecto);
    EXPECT_EQ(c.CodigosTareasEje().size(), 5u);
  }
}

// Every movement's ends name exactly one task of the project by its whole code: with two
// materials in one call and two axes that both number their builds from 0.
TEST(MdtEjeTareas, MovementEndsNameTheirOwnTasks) {
  CasoTareasEje c({"M01", "M02"}, "TR");
  auto otro = std::make_shared<mdt::Eje>("E-1", "Eje", 0, 1000, false);
  c.proyecto.AgregarArea(otro);
  c.eje->CrearTareasMediaLadera(0, 20, {{"M01", 3.0}, {"M02", 4.0}}, 0, &c.proyecto);
  otro->CrearTareasMediaLadera(0, 20, {{"M01", 5.0}, {"M02", 6.0}}, 0, &c.proyecto);
  auto cuantas = [&](const std::string& codigo) {
    int n = 0;
    for (const auto& t : c.proyecto.GetTareas()) n += t->GetCodigo() == codigo;
    return n;
  };
  int movimientos = 0;
  for (const auto& t : c.proyecto.GetTareas())
    if (auto d = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(t))
      for (const auto& m : d->GetMovimientos()) {
        ++movimientos;
        EXPECT_EQ(m->GetOrigen(), t->GetCodigo());
        EXPECT_EQ(cuantas(m->GetOrigen()), 1);
        EXPECT_EQ(cuantas(m->GetDestino()), 1);
        const std::string codigo = t->GetCodigo();
        EXPECT_EQ(m->GetDestino(), "T" + codigo.substr(1, codigo.rfind('_') - 1));
      }
  EXPECT_EQ(movimientos, 4);
}

// Two axes whose free-haul builds both start at number 0 ("TAL0_TR" beside "TAL0_E-1"), with two
// materials in one build: every movement finds its own tasks through its ends, its stations come
// from their locations, and carrying it out changes those two tasks and nothing else (on the trunk
// axis it also records the haul at the two stations).
TEST(MdtEjeTareas, FreeHaulMovementsOfTwoAxesReachTheirOwnTasks) {
  CasoTareasEje c({"M01", "M02"}, "E-1");
  auto troncal = std::make_shared<mdt::Eje>("TR", "Troncal", 0, 1000, true);
  c.proyecto.AgregarArea(troncal);
  c.Perfiles({{85, 10, 0}, {100, 0, 30}, {110, 20, 0}});
  c.P(2).SetVolumenDesmonte("M02", 15.0);
  for (const auto& [estacion, desmonte, terraplen] : {std::tuple{200.0, 0.0, 12.0}, {210.0, 9.0, 0.0}}) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estacion);
    p->SetVolumenDesmonte("M01", desmonte);
    p->SetVolumenDesmonte("M02", desmonte / 3.0);
    p->SetVolumenTerraplen(terraplen);
    troncal->GetPerfiles().push_back(p);
  }
  // The trunk axis first, so that a search cut at the last "_" would find its tasks first.
  troncal->GenerarTareasAcarreoLibre(c.proyecto, -1, -1);
  c.eje->GenerarTareasAcarreoLibre(c.proyecto, -1, -1);
  ASSERT_EQ(c.CodigosTareasEje(), (CodigosTareasEje{"TAL0_TR", "DAL0_TR_M01", "DAL0_TR_M02", "TAL0_E-1",
                                                    "DAL0_E-1_M01", "DAL0_E-1_M02"}));

  auto tarea = [&](const std::string& codigo) {
    for (const auto& t : c.proyecto.GetTareas())
      if (t->GetCodigo() == codigo) return t;
    return std::shared_ptr<mdt::Tarea>();
  };
  // Each task's current quantity and its location's.
  auto cantidades = [&] {
    std::vector<std::pair<double, double>> r;
    for (const auto& t : c.proyecto.GetTareas())
      r.emplace_back(t->GetCantidadActual(), t->PunteroUbicacion()->GetCantidadActual());
    return r;
  };
  int movimientos = 0;
  for (std::size_t i = 0; i < c.proyecto.GetTareas().size(); ++i) {
    const auto origen = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(c.Tarea(i));
    if (!origen) continue;
    for (const auto& m : origen->GetMovimientos()) {
      ++movimientos;
      const std::string eje = origen->GetCodigo().substr(5, origen->GetCodigo().rfind('_') - 5);
      SCOPED_TRACE(origen->GetCodigo());
      const auto destino = tarea("TAL0_" + eje);
      EXPECT_EQ(m->TareaOrigen(), origen);
      EXPECT_EQ(m->TareaDestino(), destino);
      EXPECT_EQ(m->UbicacionOrigen(), origen->PunteroUbicacion());
      EXPECT_EQ(m->UbicacionDestino(), destino->PunteroUbicacion());
      EXPECT_EQ(m->EstacionInicialOrigen(), origen->GetUbicacion()->GetEstacionInicial());
      EXPECT_EQ(m->EstacionFinalDestino(), destino->GetUbicacion()->GetEstacionFinal());

      // The cut still to be dug, so that carrying out and undoing are exact inverses.
      const double q = m->GetCantidad();
      ASSERT_GT(q, 0.0);
      ASSERT_EQ(origen->GetFactorConversion(false), 1.0);
      origen->SetCantidadActual(q);
      const auto antes = cantidades();
      EXPECT_EQ(m->Ejecutar(), q);
      auto esperadas = antes;
      for (std::size_t k = 0; k < esperadas.size(); ++k) {
        if (c.Tarea(k) == origen) esperadas[k] = {0.0, antes[k].second - q};
        if (c.Tarea(k) == destino) esperadas[k] = {antes[k].first + q, antes[k].second - q};
      }
      EXPECT_EQ(cantidades(), esperadas);
      if (eje == "TR") {  // from the cut at 210 to the fill at 200
        EXPECT_EQ(troncal->GetPerfiles()[1]->GetMovimientosTronco(), -q);
        EXPECT_EQ(troncal->GetPerfiles()[0]->GetMovimientosTronco(), q);
      }
      EXPECT_EQ(m->Deshacer(), -q);
      EXPECT_EQ(cantidades(), antes);
    }
  }
  EXPECT_EQ(movimientos, 4);
}

// Free-haul tasks whose cut lies ahead of the fill keep the haul's direction in their locations
// (first the cut's station, then the fill's) and are found by the station queries at both stations
// and between them, whichever order the builder's stations come in.
TEST(MdtEjeTareas, FreeHaulLocationsAreFoundAtTheirStations) {
  CasoTareasEje c({"M01"});
  c.Perfiles({{100, 0, 30}, {110, 50, 0}});
  c.eje->GenerarTareasAcarreoLibre(c.proyecto, -1, -1);
  c.eje->CrearTareasMediaLadera(60, 50, {{"M01", 4.0}}, 7, &c.proyecto);
  ASSERT_EQ(c.CodigosTareasEje().size(), 4u);
  for (const double x : {100.0, 105.0, 110.0}) EXPECT_EQ(c.eje->GetTareasEnEstacion(x).size(), 2u) << x;
  for (const double x : {50.0, 55.0, 60.0}) EXPECT_EQ(c.eje->GetTareasEnEstacion(x).size(), 2u) << x;
  EXPECT_TRUE(c.eje->GetTareasEnEstacion(99.0).empty());
  EXPECT_EQ(c.eje->GetTareasConAcarreosEnEstacion(104.0).size(), 1u);
  EXPECT_EQ(c.Tarea(0)->GetUbicacion()->GetEstacionInicial(), 110);
  EXPECT_EQ(c.Tarea(2)->GetUbicacion()->GetEstacionInicial(), 60);
  for (const auto& t : c.proyecto.GetTareas()) {
    // The node of the movement stays at the middle station.
    if (auto d = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(t)) {
      EXPECT_EQ(d->GetMovimientos().front()->GetCamino().front()->GetEstacion(),
                t->GetCodigo()[0] == 'D' && t->GetCodigo()[1] == 'A' ? 105 : 55);
    }
  }
}

// A driver run again on the same axis numbers its tasks after those already there, so that every
// movement reaches the tasks it was made for: carrying out every movement brings every fill task
// to 0 (with numbering from 0 again, the second run's movements would reach the first run's fill).
TEST(MdtEjeTareas, SecondDriverRunReachesItsOwnTasks) {
  auto ejecutar = [](CasoTareasEje& c) {
    for (const auto& t : c.proyecto.GetTareas())
      if (auto d = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(t)) d->EjecutarMovimientos();
  };
  CasoTareasEje libre({"M01"});
  libre.Perfiles({{100, 0, 30}, {110, 20, 0}});
  libre.eje->GenerarTareasAcarreoLibre(libre.proyecto, -1, -1);
  libre.P(1).SetVolumenDesmonte("M01", 15.0);
  libre.eje->GenerarTareasAcarreoLibre(libre.proyecto, -1, -1);
  ASSERT_EQ(libre.CodigosTareasEje(),
            (CodigosTareasEje{"TAL0_E-1", "DAL0_E-1_M01", "TAL1_E-1", "DAL1_E-1_M01"}));
  ejecutar(libre);
  EXPECT_EQ(libre.Tarea(0)->GetCantidadActual(), 0.0);
  EXPECT_EQ(libre.Tarea(2)->GetCantidadActual(), 0.0);

  CasoTareasEje ladera({"M01"});
  ladera.Perfiles({{0, 0, 0}, {20, 10, 4}, {40, 0, 0}});
  ladera.eje->GenerarTareasMediaLadera(ladera.proyecto, -1, -1);
  ladera.P(1).SetVolumenTerraplen(3.0);
  ladera.eje->GenerarTareasMediaLadera(ladera.proyecto, -1, -1);
  // A third run that finds nothing leaves the numbering as it was; a fourth continues it.
  ladera.eje->GenerarTareasMediaLadera(ladera.proyecto, -1, -1);
  ladera.P(1).SetVolumenTerraplen(1.0);
  ladera.eje->GenerarTareasMediaLadera(ladera.proyecto, -1, -1);
  ASSERT_EQ(ladera.CodigosTareasEje(), (CodigosTareasEje{"TML0_E-1", "DML0_E-1_M01", "TML1_E-1",
                                                         "DML1_E-1_M01", "TML2_E-1", "DML2_E-1_M01"}));
  ejecutar(ladera);
  for (const std::size_t i : {0u, 2u, 4u}) EXPECT_EQ(ladera.Tarea(i)->GetCantidadActual(), 0.0) << i;

  // Another axis's tasks, or the other driver's, do not move the numbering.
  CasoTareasEje dos({"M01"});
  auto otro = std::make_shared<mdt::Eje>("E-12", "Eje", 0, 1000, false);
  dos.proyecto.AgregarArea(otro);
  otro->CrearTareasAcarreoLibre(0, 10, {{"M01", 1.0}}, 5, &dos.proyecto);
  dos.eje->CrearTareasMediaLadera(0, 10, {{"M01", 1.0}}, 8, &dos.proyecto);
  dos.Perfiles({{100, 0, 30}, {110, 20, 0}});
  dos.eje->GenerarTareasAcarreoLibre(dos.proyecto, -1, -1);
  EXPECT_EQ(dos.Tarea(4)->GetCodigo(), "TAL0_E-1");
}

}  // namespace

namespace {

// The free-haul driver, which bisects over ordered stations, builds what the profile-by-profile
// walk of the reach queries builds, on random axes with repeated stations, in and out of order.
TEST(MdtEjeTareas, FreeHaulAgreesWithTheWalk) {
  std::mt19937 azar(116);
  for (int vuelta = 0; vuelta < 60; ++vuelta) {
    SCOPED_TRACE(vuelta);
    std::vector<std::tuple<double, double, double>> perfiles;
    double estacion = 0.0;
    for (int i = 0; i < 12; ++i) {
      estacion += static_cast<double>(azar() % 4) * 5.0;
      const double desmonte = azar() % 3 ? 0.0 : static_cast<double>(azar() % 20);
      const double terraplen = azar() % 2 ? 0.0 : static_cast<double>(azar() % 25) - 3.0;
      perfiles.emplace_back(estacion, desmonte, terraplen);
    }
    if (vuelta % 3 == 0) std::swap(perfiles[2], perfiles[7]);
    CasoTareasEje real({"M01"});
    real.Perfiles(perfiles);
    real.eje->GenerarTareasAcarreoLibre(real.proyecto, -1, -1);

    // The walk from the first profile, the nearer one behind on a tie.
    CasoTareasEje paso({"M01"});
    paso.Perfiles(perfiles);
    const double d = paso.proyecto.GetDistanciaAcarreoLibre();
    std::vector<Perfil*> candidatos;
    for (const auto& p : paso.eje->GetPerfiles())
      if (p->GetVolumenTerraplen() != 0.0 && referencia::Anterior(paso.eje->GetPerfiles(), d, p.get()))
        candidatos.push_back(p.get());
    for (const auto& p : paso.eje->GetPerfiles())
      if (p->GetVolumenTerraplen() > 0.0 && referencia::Siguiente(paso.eje->GetPerfiles(), d, p.get()))
        candidatos.push_back(p.get());
    int numero = 0;
    for (Perfil* p : candidatos)
      for (;;) {
        Perfil* h = referencia::Cercano(paso.eje->GetPerfiles(), d, p);
        const double x = p->GetVolumenTerraplen();
        if (!h || !(x > 0.0)) break;
        std::deque<std::string> nombres{"M01"};
        std::map<std::string, double> tomado;
        p->CompensarTerraplenConPerfil(nombres, x, tomado, *h);
        if (!(p->GetVolumenTerraplen() < x)) break;
        paso.eje->CrearTareasAcarreoLibre(static_cast<int>(h->GetEstacion()),
                                          static_cast<int>(p->GetEstacion()), {tomado.begin(), tomado.end()},
                                          numero++, &paso.proyecto);
        if (p->GetVolumenTerraplen() == 0.0) break;
      }
    ASSERT_EQ(real.CodigosTareasEje(), paso.CodigosTareasEje());
    for (std::size_t i = 0; i < real.CodigosTareasEje().size(); ++i) {
      EXPECT_EQ(real.Tarea(i)->GetCantidadInicial(), paso.Tarea(i)->GetCantidadInicial());
      EXPECT_EQ(real.Tarea(i)->GetUbicacion()->GetEstacionInicial(),
                paso.Tarea(i)->GetUbicacion()->GetEstacionInicial());
    }
  }
}

}  // namespace
