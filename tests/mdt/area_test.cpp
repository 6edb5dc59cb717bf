// Areas and locations: code normalisation, locations and their names, task queries, figures,
// connected areas.
#include "mdt/area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ayudas_prueba.h"
#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "mdt/ubicaciones_indice.h"

namespace {

// Within one code, spaces always become "-", and "_" becomes "-" too except for the borrow kind
// (fourth constructor argument true), which keeps it. The accented lower-case vowels come out
// plain, while the upper-case accented letter in the fourth case is stored unchanged.
TEST(MdtArea, CodesAreNormalisedByKind) {
  struct Caso {
    const char* dado;
    bool prestamo;
    const char* guardado;
  };
  for (const Caso& c : {Caso{"E 1_b", false, "E-1-b"}, Caso{"E 1_b", true, "E-1_b"},
                        Caso{"V\xED"
                             "a",
                             false, "Via"},
                        Caso{"V\xCD"
                             "A",
                             false,
                             "V\xCD"
                             "A"},
                        Caso{"\xE1\xE9\xED\xF3\xFA", true, "aeiou"}}) {
    // The name is stored as given; only the code goes through normalisation.
    const mdt::Area a(c.dado, "nombre", false, c.prestamo, false, false);
    EXPECT_EQ(a.GetCodigo(), c.guardado) << c.dado;
    EXPECT_EQ(a.GetNombre(), "nombre");
  }
  // An area built without stations spans 0 to 100.
  const mdt::Area a("A", "B", false, false, false, false);
  EXPECT_EQ(a.GetEstacionInicial(), 0.0);
  EXPECT_EQ(a.GetEstacionFinal(), 100.0);
  EXPECT_TRUE(a.GetIndicador6());
  EXPECT_FALSE(a.GetIndicador7());
  EXPECT_FALSE(a.EsTunel());
  // The empty code is refused from the constructor, and the message names the source file that
  // raised it.
  EXPECT_EQ(TextoHastaLinea([] { mdt::Area("", "x", false, false, false, false); }),
            "El codigo no puede ser la cadena vacia. Archivo: area.cpp");
}

// Neither the first position set to (0, 0) nor the second position set marks the area; moving the
// first position to (1, 0) does.
TEST(MdtArea, PositionMarksTheAreaOnlyWhenItChanges) {
  mdt::Area a("A", "A", false, false, false, false);
  a.SetPosicion(0, 0);
  a.SetSegundaPosicion(5, 5);
  EXPECT_FALSE(a.EstaModificada());
  a.SetPosicion(1, 0);
  EXPECT_TRUE(a.EstaModificada());
}

// Stations 100 and 251 have a midpoint of 175.5. The name takes it as 175 and the point's x is
// 175.
TEST(MdtUbicacion, NameAndPointFromTheStations) {
  auto area = std::make_shared<mdt::Area>("A", "A", false, false, false, false);
  auto tarea = std::make_shared<mdt::Tarea>("T7", "", "m3", 10, 10);
  Ubicacion u(tarea, area, 100, 251, 10);
  EXPECT_EQ(u.GetNombre(), "T7_175");
  EXPECT_EQ(u.GetPunto(), (Point{175, 0}));
  const Ubicacion negativa(tarea, area, -10, 3, 10);
  // For -10 and 3 the midpoint is -3.5: the name rounds down to -4 while the point's x goes toward
  // zero, to -3.
  EXPECT_EQ(negativa.GetNombre(), "T7_-4");
  EXPECT_EQ(negativa.GetPunto().x, -3.0);
  // The area holds a copy of each location.
  ASSERT_EQ(area->GetUbicaciones().size(), 2U);
  u.SetCantidadActual(3);
  // Setting the quantity on `u` leaves the area's copy at the 10 it was built with.
  EXPECT_EQ(area->GetUbicaciones().front()->GetCantidadActual(), 10.0);
  EXPECT_NE(area->GetUbicaciones().front().get(), &u);
}

// The location keeps no strong hold on its task: when the block ends, the task is destroyed and
// the queries return false and 0 rather than failing.
TEST(MdtUbicacion, GoneTaskOrAreaAnswersNeutrally) {
  auto area = std::make_shared<mdt::Area>("A", "A", true, false, false, false);
  std::shared_ptr<Ubicacion> u;
  {
    auto tarea = std::make_shared<mdt::Vertedero>("V1", "", "m3", 0, 0, 0, 0, false);
    u = std::make_shared<Ubicacion>(tarea, area, 0, 10, 0);
    EXPECT_TRUE(u->TareaEsVertedero());
  }
  EXPECT_FALSE(u->TareaEsVertedero());
  EXPECT_EQ(u->GetFraccionConsumidaTarea(), 0.0);
  area.reset();
  // With the test's last handle to the area dropped, AreaEsTroncal answers true.
  EXPECT_TRUE(u->AreaEsTroncal());
}

// The area spans stations 0 to 1000. `tareas` holds the only strong handles to the placed tasks,
// so resetting an entry makes that task gone for its location.
struct AreaConTareas : ::testing::Test {
  std::shared_ptr<mdt::Area> area =
      std::make_shared<mdt::Area>("A", "A", 0, 1000, false, false, false, false);
  std::vector<std::shared_ptr<mdt::Tarea>> tareas;

  // Each location is created with the task's initial quantity as its current quantity.
  std::shared_ptr<mdt::Tarea> Poner(std::shared_ptr<mdt::Tarea> t, int desde, int hasta) {
    t->SetUbicacion(std::make_shared<Ubicacion>(t, area, desde, hasta, t->GetCantidadInicial()));
    tareas.push_back(t);
    return t;
  }
};

TEST_F(AreaConTareas, QueriesByStationAndCode) {
  Poner(std::make_shared<mdt::TareaConAcarreos>("T1", "", "m3", 200, 50, mdt::Elemento()), 100, 200);
  Poner(std::make_shared<mdt::Tarea>("T10", "", "m3", 100, 100), 150, 300);
  Poner(std::make_shared<mdt::TareaConAcarreos>("T1", "", "m3", 10, 10, mdt::Elemento()), 300, 400);
  // A location's end station counts: 200 falls in T1's 100–200 and in T10's 150–300, but not in
  // the later T1's 300–400.
  auto enEstacion = area->GetTareasEnEstacion(200);
  ASSERT_EQ(enEstacion.size(), 2U);
  EXPECT_EQ(enEstacion[0]->GetCodigo(), "T1");
  EXPECT_EQ(enEstacion[1]->GetCodigo(), "T10");
  EXPECT_EQ(area->GetTareasEnEstacion(100).size(), 1U);
  EXPECT_EQ(area->GetTareasConAcarreosEnEstacion(200).size(), 1U);

  // "T10" is not matched by "T1", and "T1_200" finds the same two tasks, because the code is cut
  // at its first "_".
  const auto porCodigo = area->GetTareasDeCodigo("T1");
  EXPECT_EQ(porCodigo.size(), 2U);
  EXPECT_EQ(area->GetTareasDeCodigo("T1_200"), porCodigo);
  const auto conAcarreos = area->GetTareasConAcarreosDeCodigo("T1");
  ASSERT_EQ(conAcarreos.size(), 2U);
  EXPECT_EQ(conAcarreos[0], tareas[2]);  // reverse order of the locations

  // T1 has consumed (200 - 50) / 200 = 0.75 and T10 has consumed nothing. The mean over both is
  // 0.375. Weighting by the initial quantities 200 and 100 gives 200/300 × 0.75 = 0.5.
  EXPECT_DOUBLE_EQ(area->GetAvanceMedioEnEstacion(160), (0.75 + 0.0) / 2);
  EXPECT_DOUBLE_EQ(area->GetAvancePonderadoEnEstacion(160), 200.0 / 300.0 * 0.75);
  EXPECT_EQ(area->GetAvanceMedioEnEstacion(900), 0.0);
  // A location whose task is gone counts as nothing consumed.
  tareas[1].reset();
  EXPECT_DOUBLE_EQ(area->GetAvanceMedioEnEstacion(160), 0.75 / 2);
}

// The progress at many stations in one pass answers what the query at each station answers: random
// locations in either order of their stations, tasks gone, balanced pairs, stations out of order,
// repeated and not a number.
TEST_F(AreaConTareas, ProgressAtManyStationsAgreesWithEachQuery) {
  std::mt19937 azar(102);
  for (int vuelta = 0; vuelta < 40; ++vuelta) {
    SCOPED_TRACE(vuelta);
    area->GetUbicaciones().clear();
    tareas.clear();
    for (int i = 0; i < 25; ++i) {
      // Initial quantities run from -4 to 4, with current ones up to 2 lower, so zero and negative
      // weights occur.
      const double inicial = static_cast<double>(azar() % 9) - 4.0;
      auto t = std::make_shared<mdt::Tarea>("T" + std::to_string(i), "", "m3", inicial,
                                            inicial - static_cast<double>(azar() % 3));
      const int a = static_cast<int>(azar() % 100);
      // End stations go from 10 below to 19 above the start, so some locations run backwards.
      Poner(t, a, a + static_cast<int>(azar() % 30) - 10);
    }
    tareas[3].reset();
    std::vector<double> estaciones;
    // The stations run in steps of 0.5 from -10 to 109.5. Duplicates are likely, and the NaN and
    // the repeated first station are appended on purpose.
    for (int i = 0; i < 60; ++i) estaciones.push_back(static_cast<double>(azar() % 240) * 0.5 - 10.0);
    estaciones.push_back(std::nan(""));
    estaciones.push_back(estaciones.front());
    // As given, and in ascending order without the one that is not a number (the profiles' order).
    auto ascendentes = estaciones;
    std::erase_if(ascendentes, [](double x) { return std::isnan(x); });
    std::sort(ascendentes.begin(), ascendentes.end());
    for (const auto& dadas : {estaciones, ascendentes}) {
      const auto avances = mdt::AvancesPonderadosEnEstaciones(*area, dadas);
      ASSERT_EQ(avances.size(), dadas.size());
      for (std::size_t i = 0; i < dadas.size(); ++i) {
        const double uno = area->GetAvancePonderadoEnEstacion(dadas[i]);
        // NaN never equals itself, so a NaN answer is checked by kind. Every other answer must
        // match the single query bit for bit.
        if (std::isnan(uno))
          EXPECT_TRUE(std::isnan(avances[i])) << dadas[i];
        else
          EXPECT_EQ(avances[i], uno) << dadas[i];
      }
    }
  }
}

// The records' codes find the locations the walk by code finds: a location's name gets the number
// of a record exactly when `GetTareasDeCodigo (record's name)` lists the location's task. Codes that
// share a prefix or are cut at their first "_", names renamed to collide, codes never placed, more
// codes than room was made for.
TEST_F(AreaConTareas, RecordCodesFindWhatTheWalkByCodeFinds) {
  // The renames below break the link between a location's name and its task's code, so the two
  // lookups can agree only if both go by the name.
  std::mt19937 azar(92);
  const std::vector<std::string> codigos = {"D1", "D10", "D1-b", "T1", "T10", "X", "_"};
  const std::vector<std::string> registros = {"D1", "D1_77", "D10", "D1-b_3", "T1", "_", "", "Z9", "T1"};
  for (int vuelta = 0; vuelta < 20; ++vuelta) {
    SCOPED_TRACE(vuelta);
    area->GetUbicaciones().clear();
    tareas.clear();
    for (int i = 0; i < 40; ++i)
      Poner(std::make_shared<mdt::Tarea>(codigos[azar() % codigos.size()], "", "m3", i, i), i, i + 5);
    auto& ubicaciones = area->GetUbicaciones();
    (*std::next(ubicaciones.begin(), 5))->SetNombre("D1");
    (*std::next(ubicaciones.begin(), 6))->SetNombre("D1__x");
    (*std::next(ubicaciones.begin(), 7))->SetNombre("");
    // Room is made for nine records, but only six distinct codes arrive.
    mdt::CodigosRegistros numerados(registros.size());
    std::vector<std::size_t> numeros;
    for (const auto& r : registros) numeros.push_back(numerados.Agregar(r));
    // One code, one number: D1, D10, D1-b, T1, the empty code and Z9.
    EXPECT_EQ(numeros[1], numeros[0]);
    EXPECT_EQ(numeros[6], numeros[5]);
    EXPECT_EQ(numeros[8], numeros[4]);
    EXPECT_EQ(numerados.Cuantos(), 6U);
    for (std::size_t r = 0; r < registros.size(); ++r) {
      const auto esperadas = area->GetTareasDeCodigo(registros[r]);
      for (const auto& u : ubicaciones) {
        const bool listada =
            std::find(esperadas.begin(), esperadas.end(), u->GetTarea().lock()) != esperadas.end();
        EXPECT_EQ(numerados.Numero(u->GetNombre()) == numeros[r], listada)
            << registros[r] << " " << u->GetNombre();
      }
    }
    // A code never added answers kNinguno.
    EXPECT_EQ(numerados.Numero("Q_1"), mdt::CodigosRegistros::kNinguno);
  }
  // With room for one code, a second record of that code gets the same number. A second code
  // throws length_error.
  mdt::CodigosRegistros pocos(1);
  pocos.Agregar("A_1");
  EXPECT_EQ(pocos.Agregar("A_2"), 0U);
  EXPECT_THROW(pocos.Agregar("B"), std::length_error);
}

// Before any location is placed, the figure and its end corner are both (0, 0).
TEST_F(AreaConTareas, FigureFromTheFirstLocation) {
  EXPECT_EQ(area->GetDimensiones(), (Point{0, 0}));
  EXPECT_EQ(area->GetEsquinaFinal(), (Point{0, 0}));
  Poner(std::make_shared<mdt::Tarea>("P1", "", "m3", 400, 400), 0, 10);
  // Width min(5000, 1000 * 10 / 100) = 100; height 400 / 200.
  EXPECT_EQ(area->GetDimensiones(), (Point{1000, 2}));
  // The cut point sits at half the width, at the figure's height.
  EXPECT_EQ(area->GetPuntoDesmonte(0), (Point{500, 2}));
  EXPECT_EQ(area->GetEsquinaInicial(), (Point{0, 2}));
  EXPECT_EQ(area->GetCantidadPrimeraTarea(), 400.0);
  mdt::Proyecto proyecto;
  // The trunk's final station of 1000 caps where the area may be centred.
  proyecto.BuscarEjeTroncal()->SetEstacionFinal(1000);
  // The area keeps a 100-station span. At 20 it would start at -30 and is held at 0; at 990 it
  // would end at 1040 and is held so that it ends at 1000.
  area->CentrarEnEstacion(20, proyecto);
  EXPECT_EQ(area->GetEstacionInicial(), 0.0);
  EXPECT_EQ(area->GetEstacionFinal(), 100.0);
  area->CentrarEnEstacion(500, proyecto);
  EXPECT_EQ(area->GetEstacionInicial(), 450.0);
  area->CentrarEnEstacion(990, proyecto);
  EXPECT_EQ(area->GetEstacionInicial(), 900.0);
}

// Connected areas are looked up by code and found only through the connections the named area
// itself holds.
TEST(MdtArea, ConnectedAreas) {
  mdt::Proyecto proyecto;
  const auto troncal = proyecto.BuscarEjeTroncal();
  auto vertedero = std::make_shared<mdt::Area>("V_1", "Vertedero 1", false, false, true, false);
  proyecto.AgregarArea(vertedero);
  auto conexion = std::make_shared<mdt::Conexion>(troncal, vertedero, "C", "", 50.0, 0.0, 100.0, false);
  const auto conectadas = [&](const std::string& codigo, bool soloEjes) {
    std::set<std::shared_ptr<mdt::Area>> areas;
    mdt::BuscarAreasConectadas(proyecto, codigo, areas, soloEjes);
    return areas;
  };
  // The same connection added twice still yields the stockpile once, since the result is a set.
  troncal->AgregarConexion(conexion);
  troncal->AgregarConexion(conexion);
  EXPECT_EQ(conectadas("Troncal", false), (std::set<std::shared_ptr<mdt::Area>>{vertedero}));
  EXPECT_TRUE(conectadas("Troncal", true).empty());
  EXPECT_TRUE(conectadas("V_1", false).empty());
  // Once the stockpile holds the connection, only the axes-only search from it finds the trunk.
  vertedero->AgregarConexion(conexion);
  EXPECT_EQ(conectadas("V_1", true), (std::set<std::shared_ptr<mdt::Area>>{troncal}));
  EXPECT_TRUE(conectadas("V_1", false).empty());
  // The reference and connection stations come from the connection's origin station of 50, and the
  // distance from its 100.
  EXPECT_EQ(vertedero->GetEstacionReferencia(), 50.0);
  EXPECT_EQ(vertedero->GetEstacionConexion(), 50.0);
  EXPECT_EQ(vertedero->GetDistanciaConexion(), 100.0);
  // One removal leaves the trunk with no connections, even though the same connection was added
  // twice.
  troncal->QuitarConexion(conexion);
  EXPECT_TRUE(troncal->GetConexiones().empty());
}

// Copying an area copies the list of shared pointers, so both areas point at the same connection
// object.
TEST(MdtArea, CopySharesTheListsObjects) {
  auto area = std::make_shared<mdt::Area>("A", "A", false, false, false, true);
  area->AgregarConexion(std::make_shared<mdt::Conexion>());
  const mdt::Area copia(*area);
  EXPECT_EQ(copia.GetConexiones().front(), area->GetConexiones().front());
  // A stockpile with a connection answers its middle station.
  EXPECT_EQ(area->GetEstacionReferencia(), 50.0);
}

}  // namespace
