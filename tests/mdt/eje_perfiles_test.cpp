// Axes: contributions and trunk movements recorded on the profiles, inserted profiles, the
// nearest-record searches, the station at which the axis reaches an area and the task figure of
// connected axes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace {

// Each test starts from a fresh axis with an empty profile vector; helpers below append to it, so
// profiles stay in the order the test adds them.
struct EjePerfiles : ::testing::Test {
  mdt::Eje eje{"E1", "Eje 1", 0, 1000, false};

  // Appends a profile at the given station to the end of the axis's vector and returns it, so the
  // test can check it after the axis changes it; callers add stations in increasing order.
  std::shared_ptr<Perfil> Perfil_(double estacion) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estacion);
    eje.GetPerfiles().push_back(p);
    return p;
  }
  std::vector<double> Estaciones() {
    std::vector<double> e;
    for (const auto& p : eje.GetPerfiles()) e.push_back(p->GetEstacion());
    return e;
  }
};

TEST_F(EjePerfiles, ContributionsReplaceOrAppend) {
  Perfil_(100);
  auto p200 = Perfil_(200);
  // 150 lies between the profiles at 100 and 200, and the contribution lands on the one at 200.
  eje.AgregarAportacion(150, 30, "A");
  EXPECT_EQ(p200->GetAportaciones(), 30);
  EXPECT_EQ(p200->GetNombre(), "A");
  // A second contribution in the same interval replaces both value and name: 12, not 30 + 12 = 42.
  eje.AgregarAportacion(180, 12, "B");
  EXPECT_EQ(p200->GetAportaciones(), 12);
  EXPECT_EQ(p200->GetNombre(), "B");
  EXPECT_EQ(eje.GetPerfiles()[0]->GetAportaciones(), 0);
  // 250 lies past the last profile, so a new profile is appended there to carry the initial
  // contribution.
  eje.AgregarAportacionInicial(250, 7, "C");
  ASSERT_EQ(Estaciones(), (std::vector<double>{100, 200, 250}));
  EXPECT_EQ(eje.GetPerfiles()[2]->GetAportacionesIniciales(), 7);
  EXPECT_EQ(eje.GetPerfiles()[2]->GetNombre(), "C");
}

TEST_F(EjePerfiles, TrunkMovements) {
  Perfil_(100);
  auto p200 = Perfil_(200);
  Perfil_(300);
  // Origin 120 maps to the profile at 200, which gets the quantity with a negative sign; 320 lies
  // past the last profile, so nothing is written there and no profile is added.
  eje.RegistrarMovimientoTronco(120, 320, 50);
  EXPECT_EQ(p200->GetMovimientosTronco(), -50);
  EXPECT_EQ(eje.GetPerfiles()[2]->GetMovimientosTronco(), 0);
  EXPECT_EQ(eje.GetPerfiles().size(), 3U);
  // Both ends fall on the profile at 200. The earlier -50 plus another -50 and +50 would give -50,
  // so the expected +50 shows the destination's value replaces what was there.
  eje.RegistrarMovimientoTronco(120, 150, 50);
  EXPECT_EQ(p200->GetMovimientosTronco(), 50);
}

TEST_F(EjePerfiles, InsertedProfilesAddedAndRemovedBetweenStretches) {
  Perfil_(100);
  auto p200 = Perfil_(200);
  p200->SetVolumenTerraplen(7);
  p200->SetVolumenDesmonte("M1", 3);
  // 150 maps to the profile at 200; the copy goes 0.001 before it, so the vector stays ordered by
  // station.
  eje.InsertarPerfilMarcado(150, 4);
  ASSERT_EQ(Estaciones(), (std::vector<double>{100, 199.999, 200}));
  const auto insertado = eje.GetPerfiles()[1];
  EXPECT_TRUE(insertado->GetInsertado());
  EXPECT_EQ(insertado->GetGrupoExcluido(), 4);
  EXPECT_EQ(insertado->GetVolumenTerraplen(), 0);  // the excluded group is not copied
  EXPECT_EQ(insertado->GetVolumenDesmonte("M1"), 3);
  // 250 lies past the last profile, so nothing is inserted.
  eje.InsertarPerfilMarcado(250, 4);
  EXPECT_EQ(eje.GetPerfiles().size(), 3U);

  // Cut stretches D1 over 0-50 and D2 over 300-400; the window lies strictly between their ends.
  Perfil_(300)->SetInsertado(true);
  eje.GetPerfilesDesmonte().emplace_back(0, 50, &eje.GetPerfiles(), 1);
  eje.GetPerfilesDesmonte().emplace_back(300, 400, &eje.GetPerfiles(), 2);
  // D9 names no stretch, so nothing is removed although flagged profiles lie in range.
  eje.QuitarPerfilMarcadoEntreDesmontes("D1_E1", "D9");
  EXPECT_EQ(eje.GetPerfiles().size(), 4U);
  // The window runs between the stretches' ends, 50 and 400. This call removes only the flagged
  // profile at 199.999 and leaves the one at 300.
  eje.QuitarPerfilMarcadoEntreDesmontes("D2_E1", "D1_E1");  // either order gives the same window
  EXPECT_EQ(Estaciones(), (std::vector<double>{100, 200, 300}));
  // Names without the axis suffix find the same stretches; the remaining flagged profile at 300
  // goes.
  eje.QuitarPerfilMarcadoEntreDesmontes("D1", "D2");
  EXPECT_EQ(Estaciones(), (std::vector<double>{100, 200}));
  Perfil_(400)->SetInsertado(true);  // on the window's end: not inside it
  eje.QuitarPerfilMarcadoEntreDesmontes("D1", "D2");
  EXPECT_EQ(eje.GetPerfiles().size(), 3U);
}

// The nearest record whose task still has a quantity; ties keep the earlier record.
TEST_F(EjePerfiles, NearestRecordWithTask) {
  mdt::Proyecto proyecto;
  // Each record gets a project task named after it plus "_E1"; that task's current quantity
  // decides whether the record can still be chosen.
  auto poner = [&](const std::string& nombre, double media, double actual) {
    eje.GetTerraplenes().push_back(std::make_shared<mdt::Terraplen>(-5, media, media, media, nombre, &eje));
    proyecto.AgregarTarea(
        std::make_shared<mdt::TareaConAcarreos>(nombre + "_E1", "", "m3", 5, actual, mdt::Elemento()));
  };
  poner("T1", 50, 0);  // nearest, but exhausted
  poner("T2", 40, 5);
  poner("T3", 60, 5);
  // Distances are taken from the cut record's 50: T2 at 40 and T3 at 60 tie at 10, and T2 was
  // added first.
  const mdt::Desmonte desmonte({}, 10, 50, 60, 40, "D1", &eje, {});
  EXPECT_EQ(eje.BuscarTerraplenCercano(desmonte, proyecto, false)->GetNombre(), "T2");
  poner("TS1", 52, 5);
  // TS1 at 52, 2 away, beats T2.
  EXPECT_EQ(eje.BuscarTerraplenCercano(desmonte, proyecto, false)->GetNombre(), "TS1");
  // With the flag set, records named TS are skipped, so T2 is chosen again.
  EXPECT_EQ(eje.BuscarTerraplenCercano(desmonte, proyecto, true)->GetNombre(), "T2");
  // No records were added for this search, so it returns null.
  EXPECT_EQ(eje.BuscarExplanadaCercana1(desmonte, proyecto), nullptr);
}

TEST(MdtEjeConexiones, StationReachingAnArea) {
  auto eje = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 100, false);
  auto area = std::make_shared<mdt::Area>("V", "Vertedero", 0, 10, false, false, true, false);
  auto otra = std::make_shared<mdt::Area>("P", "Prestamo", 0, 10, false, true, false, false);
  eje->AgregarConexion(std::make_shared<mdt::Conexion>(area, eje, "C1", "", 30.0, 70.0, 5.0, false));
  eje->AgregarConexion(std::make_shared<mdt::Conexion>(eje, area, "C2", "", 40.0, 90.0, 5.0, false));
  // 40 comes from C2, which runs from the axis to the area, not from C1's 30 or 70.
  EXPECT_EQ(eje->GetEstacionConexionArea(area), 40);
  // An area with no connection gets the axis's final station, 100.
  EXPECT_EQ(eje->GetEstacionConexionArea(otra), 100);
}

// Two axes connected each to the other: each counts the other once, and the count ends.
TEST(MdtEjeConexiones, TaskFigureOfAxesConnectedInACircle) {
  mdt::Proyecto proyecto;
  auto a = std::make_shared<mdt::Eje>("A", "A", 0, 100, false);
  auto b = std::make_shared<mdt::Eje>("B", "B", 0, 100, false);
  proyecto.AgregarArea(a);
  proyecto.AgregarArea(b);
  a->AgregarConexion(std::make_shared<mdt::Conexion>(b, a, "C1", "", 0.0, 0.0, 5.0, false));
  b->AgregarConexion(std::make_shared<mdt::Conexion>(a, b, "C2", "", 0.0, 0.0, 5.0, false));
  // The tasks stay out of the project; this vector keeps them alive while the locations built on
  // them tie them to the axes.
  std::vector<std::shared_ptr<mdt::Tarea>> tareas;
  for (const auto& [eje, cantidad] : {std::pair{a, 30.0}, std::pair{b, -12.0}}) {
    auto t = std::make_shared<mdt::Tarea>("T" + eje->GetCodigo(), "", "m3", cantidad, cantidad);
    t->SetUbicacion(std::make_shared<Ubicacion>(t, eje, 0, 10, cantidad));
    tareas.push_back(t);
  }
  // 42 is 30 plus the magnitude of -12; each axis counts its own task and the other's once, and
  // the way back round the cycle adds nothing more.
  EXPECT_EQ(a->GetCantidadTareas(proyecto, true), 42);
  EXPECT_EQ(b->GetCantidadTareas(proyecto, true), 42);
}

}  // namespace

namespace {

// A cut record names the nearest fill or formation-layer record of its task's axis, by label.
TEST(MdtEjeConexiones, NearestRecordNameOfACutRecord) {
  mdt::Proyecto proyecto;
  auto eje = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 100, false);
  // The type becomes the suffix of the reported record name: T1 comes back as T1_2.
  eje->SetTipo("2");
  auto desmonte = std::make_shared<mdt::Desmonte>(std::vector<std::shared_ptr<mdt::Capa>>{}, 10, 50, 60, 40,
                                                  "D1", eje.get(), std::vector<std::string>{});
  auto corte = std::make_shared<mdt::TareaConAcarreos>("D1_E1", "", "m3", 10, 10, mdt::Elemento());
  // The location ties the cut record to its task on this axis.
  corte->SetUbicacion(std::make_shared<Ubicacion>(corte, eje, 40, 60, 10));
  proyecto.AgregarTarea(corte);
  for (const char* nombre : {"TS1", "T1"}) {
    // TS1 is added first at the same 50 as T1, so it would win the tie if TS records counted.
    eje->GetTerraplenes().push_back(std::make_shared<mdt::Terraplen>(-5, 50, 50, 50, nombre, eje.get()));
    proyecto.AgregarTarea(std::make_shared<mdt::TareaConAcarreos>(std::string(nombre) + "_E1", "", "m3", 5, 5,
                                                                  mdt::Elemento()));
  }
  EXPECT_EQ(desmonte->GetNombreRegistroCercano(proyecto, 4), "T1_2");  // "TS" records left out
  EXPECT_EQ(desmonte->GetNombreRegistroCercano(proyecto, 5), "");
  EXPECT_EQ(desmonte->GetNombreRegistroCercano(proyecto, 9), "");
}

}  // namespace
