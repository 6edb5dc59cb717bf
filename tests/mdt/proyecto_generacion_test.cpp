// Task generation from the axes' profile sets: codes and order, negated quantities, truncated
// stations, the first-flag rule, record-driven cuts with the unsuitable-material zeroing, refills,
// and the regeneration with its tasks-generated flag.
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
#include "mdt/ubicacion.h"

namespace {

using CodigosGeneracion = std::vector<std::string>;

// Fixture with project P and axis EJE1 over 0 to 1000. The constructor fills it once; each test
// then calls a generation method and reads the tasks back by code or in order.
struct CasoGeneracion {
  mdt::Proyecto proyecto{"P", ""};
  std::shared_ptr<mdt::Eje> eje = std::make_shared<mdt::Eje>("EJE1", "Eje", 0, 1000, false);

  // The profile lives in a shared_ptr held by the vector, so the returned reference stays valid
  // while later pushes reallocate the vector.
  Perfil& Agregar(double estacion) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estacion);
    eje->GetPerfiles().push_back(p);
    return *p;
  }
  // A cut record names its materials in order, and generation makes one task per text. D3's ZZ
  // names no material but still yields D3_EJE1_ZZ.
  void Registro(const std::string& nombre, const std::vector<std::string>& textos) {
    auto d = std::make_shared<mdt::Desmonte>();
    d->SetNombre(nombre);
    d->SetTextos(textos);
    eje->GetDesmontes().push_back(d);
  }

  // Fill sets [0.9, 20.7] (sum -120.5), [30, 30] (250) and [40, 40] (0); one set of each formation
  // layer; cut sets at 50, 60 and 70 (M01 10, M02 5 each); replacement sets at 80 (7) and 90 (9);
  // records D1 {M01, M02}, D3 {M02, ZZ} and DS2 {M01, M02}; materials M01 and M02, M02 unsuitable.
  CasoGeneracion() {
    proyecto.AgregarElemento(mdt::Elemento("M01", &proyecto, true));
    proyecto.AgregarElemento(mdt::Elemento("M02", &proyecto, true));
    proyecto.AgregarUso(mdt::Uso("M02", "M02", 1));
    proyecto.AgregarArea(eje);
    // v points at the vector object itself, not its elements, so the sets built below get a
    // pointer that the pushes in between leave valid.
    auto* v = &eje->GetPerfiles();
    // T1's set [0.9, 20.7] sums -120 and -0.5 to -120.5. The task gets 120.5 and its location
    // -120.5, over stations 0 to 20, with the stations cut to integers.
    Agregar(0.9).SetVolumenTerraplen(-120.0);
    Agregar(20.7).SetVolumenTerraplen(-0.5);
    // T2 at 30 gives the task -250 and the location 250; T3 at 40, which has no volume, gives 0 to
    // both.
    Agregar(30).SetVolumenTerraplen(250);
    Agregar(40);
    // The layer volumes at 45 are 1, 2 and 3; E2.1_EJE1 gets -2 and its location gets 2.
    Perfil& e = Agregar(45);
    e.SetVolumenExplanada1(1);
    e.SetVolumenExplanada2(2);
    e.SetVolumenExplanada3(3);
    // Each cut profile holds M01 10 and M02 5. A record takes the set that its digit names, so D1
    // reads the set at 50 and D3 reads the set at 70.
    for (const double s : {50.0, 60.0, 70.0}) {
      Perfil& d = Agregar(s);
      d.SetVolumenDesmonte("M01", 10);
      d.SetVolumenDesmonte("M02", 5);
    }
    // Replacement sets 1 and 2 give TS1 -7 and TS2 -9. DS2 reads set 2 at 90, so DS2_EJE1_M02 gets
    // 9.
    Agregar(80).SetVolumenSaneo(7);
    Agregar(90).SetVolumenSaneo(9);
    eje->GetPerfilesTerraplen() = {{0.9, 20.7, v, 1}, {30, 30, v, 2}, {40, 40, v, 3}};
    // One formation set per layer, all at 45, each tagged with its layer and pushed to that
    // layer's list; they yield E1.1, E2.1 and E3.1.
    for (int capa = 1; capa <= 3; ++capa) {
      PerfilesExplanada x(45, 45, v, 1);
      x.SetCapa(capa);
      (capa == 1   ? eje->GetPerfilesExplanada1()
       : capa == 2 ? eje->GetPerfilesExplanada2()
                   : eje->GetPerfilesExplanada3())
          .push_back(x);
    }
    eje->GetPerfilesDesmonte() = {{50, 50, v, 1}, {60, 60, v, 2}, {70, 70, v, 3}};
    eje->GetPerfilesSaneo() = {{80, 80, v, 1}, {90, 90, v, 2}};
    Registro("D1", {"M01", "M02"});
    Registro("D3", {"M02", "ZZ"});
    Registro("DS2", {"M01", "M02"});
  }
  CodigosGeneracion CodigosTareas() {
    CodigosGeneracion r;
    for (const auto& t : proyecto.GetTareas()) r.push_back(t->GetCodigo());
    return r;
  }
  // Returns the first task with the code, or null; callers either assert the result or dereference
  // it.
  std::shared_ptr<mdt::Tarea> Tarea(const std::string& codigo) {
    for (const auto& t : proyecto.GetTareas())
      if (t->GetCodigo() == codigo) return t;
    return nullptr;
  }
};

// One axis generates in a fixed order: fills, formation layers 1 to 3, cuts per record and
// material, then replacement tasks. That gives 14 tasks, each located on the axis.
TEST(MdtGeneracion, OneAxisInOrderWithQuantitiesAndLocations) {
  CasoGeneracion c;
  c.proyecto.GenerarTareasArea(c.eje, true);
  EXPECT_EQ(c.CodigosTareas(),
            (CodigosGeneracion{"T1_EJE1", "T2_EJE1", "T3_EJE1", "E1.1_EJE1", "E2.1_EJE1", "E3.1_EJE1",
                               "D1_EJE1_M01", "D1_EJE1_M02", "D3_EJE1_M02", "D3_EJE1_ZZ", "DS2_EJE1_M01",
                               "DS2_EJE1_M02", "TS1_EJE1", "TS2_EJE1"}));
  EXPECT_EQ(c.eje->GetUbicaciones().size(), c.CodigosTareas().size());
  EXPECT_FALSE(c.proyecto.GetTareasGeneradas());  // one area leaves the flag alone

  // (code, initial quantity, location quantity, start, end)
  const std::vector<std::tuple<std::string, double, double, int, int>> filas{
      {"T1_EJE1", 120.5, -120.5, 0, 20}, {"T2_EJE1", -250, 250, 30, 30},  {"T3_EJE1", 0, 0, 40, 40},
      {"E2.1_EJE1", -2, 2, 45, 45},      {"D1_EJE1_M01", 10, 10, 50, 50}, {"D3_EJE1_ZZ", 0, 0, 70, 70},
      {"DS2_EJE1_M02", 9, 9, 90, 90},    {"TS1_EJE1", -7, 7, 80, 80},     {"TS2_EJE1", -9, 9, 90, 90}};
  for (const auto& [codigo, cantidad, enUbicacion, inicio, fin] : filas) {
    SCOPED_TRACE(codigo);
    const auto t = c.Tarea(codigo);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->GetCantidadInicial(), cantidad);
    EXPECT_DOUBLE_EQ(t->GetCantidadActual(), cantidad);
    EXPECT_DOUBLE_EQ(t->GetUbicacion()->GetCantidadInicial(), enUbicacion);
    EXPECT_EQ(t->GetUbicacion()->GetEstacionInicial(), inicio);
    EXPECT_EQ(t->GetUbicacion()->GetEstacionFinal(), fin);
  }
  EXPECT_TRUE(c.Tarea("E1.1_EJE1")->EsExplanada());
  EXPECT_FALSE(c.Tarea("T1_EJE1")->EsExplanada());
  EXPECT_TRUE(c.Tarea("TS1_EJE1")->EsSaneo());
  EXPECT_TRUE(c.Tarea("DS2_EJE1_M01")->EsSaneo());
  EXPECT_FALSE(c.Tarea("D1_EJE1_M01")->EsSaneo());
  // A record text naming no material: a task without material, not unsuitable.
  const auto sinMaterial = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(c.Tarea("D3_EJE1_ZZ"));
  ASSERT_TRUE(sinMaterial);
  EXPECT_FALSE(sinMaterial->GetMaterial());
  EXPECT_FALSE(sinMaterial->ConsultarUso());
  // The negation is carried to 12 decimals.
  c.eje->GetPerfiles()[0]->SetVolumenTerraplen(-120.0000000000004);
  c.proyecto.GenerarTerraplenes(c.eje);
  EXPECT_EQ(c.proyecto.GetTareas().end()[-3]->GetCantidadInicial(), 120.5);
}

TEST(MdtGeneracion, UnsuitableCutIsZeroedUnlessForcedOrAlreadyPresent) {
  // (force flag, unsuitable cut already in the project, current quantity of D1_EJE1_M02)
  for (const auto& [forzar, previo, esperado] : {std::tuple{false, 0.0, 0.0}, std::tuple{true, 0.0, 5.0},
                                                 std::tuple{false, 2.0, 0.0}, std::tuple{false, 2.5, 5.0}}) {
    SCOPED_TRACE(testing::Message() << forzar << " " << previo);
    CasoGeneracion c;
    // Task X of M02 is added before generating, with its initial and current quantities both equal
    // to previo.
    if (previo > 0.0)
      c.proyecto.AgregarTarea(std::make_shared<mdt::TareaConAcarreos>("X", "", "m3", previo, previo,
                                                                      c.proyecto.BuscarElemento("M02")));
    c.proyecto.GenerarDesmontes(c.eje, forzar);
    EXPECT_DOUBLE_EQ(c.Tarea("D1_EJE1_M02")->GetCantidadActual(), esperado);
    // Only the current quantity is zeroed; in every row the initial quantity stays 5 and M01 keeps
    // 10.
    EXPECT_DOUBLE_EQ(c.Tarea("D1_EJE1_M02")->GetCantidadInicial(), 5.0);
    EXPECT_DOUBLE_EQ(c.Tarea("D1_EJE1_M01")->GetCantidadActual(), 10.0);
    EXPECT_EQ(c.proyecto.HayDesmonteInadecuado(), forzar || previo > 2.0);
  }
}

// With the first flag set, the cut tasks come from the cut sets, one per set and marked material,
// not from the records. The replacement pass adds none, and D2's M02 task keeps 5.
TEST(MdtGeneracion, FirstFlagFollowsTheMarkedMaterials) {
  CasoGeneracion c;
  c.eje->SetPrimerIndicador(true);
  c.proyecto.GenerarDesmontes(c.eje, false);
  c.proyecto.GenerarSaneos(c.eje, false);
  EXPECT_EQ(c.CodigosTareas(), (CodigosGeneracion{"D1_EJE1_M01", "D1_EJE1_M02", "D2_EJE1_M01", "D2_EJE1_M02",
                                                  "D3_EJE1_M01", "D3_EJE1_M02"}));
  EXPECT_DOUBLE_EQ(c.Tarea("D2_EJE1_M02")->GetCantidadActual(), 5.0);  // never zeroed

  CasoGeneracion sinMarcas;
  sinMarcas.eje->SetPrimerIndicador(true);
  // Clearing every material's mark leaves the flagged axis with no cut task.
  for (const auto& e : sinMarcas.proyecto.GetElementos()) e->SetMarcado(false);
  sinMarcas.proyecto.GenerarDesmontes(sinMarcas.eje, false);
  EXPECT_TRUE(sinMarcas.CodigosTareas().empty());
}

TEST(MdtGeneracion, ProjectRunsAndRegeneration) {
  CasoGeneracion c;
  auto vertedero = std::make_shared<mdt::Area>("V", "V", 0, 10, false, false, true, false);
  auto otro = std::make_shared<mdt::Eje>("EJE2", "Eje", 0, 100, false);
  c.proyecto.AgregarArea(vertedero);
  c.proyecto.AgregarArea(otro);
  auto* v = &otro->GetPerfiles();
  auto p = std::make_shared<Perfil>();
  p->SetVolumenTerraplen(4);
  v->push_back(p);
  otro->GetPerfilesTerraplen() = {{0, 0, v, 1}};

  // A single area acts only once the tasks have been generated.
  c.proyecto.RegenerarTareasArea(otro, true);
  EXPECT_TRUE(c.CodigosTareas().empty());
  // The full run gives EJE1's 14 tasks and then EJE2's one fill; the tip V yields none.
  c.proyecto.GenerarTareas(true);
  EXPECT_TRUE(c.proyecto.GetTareasGeneradas());
  EXPECT_EQ(c.CodigosTareas().size(), 15u);
  EXPECT_EQ(c.CodigosTareas().back(), "T1_EJE2");

  // The site's task goes with the site; the axes' tasks come back once.
  auto t = std::make_shared<mdt::Tarea>("V1", "", "m3", 5, 5);
  t->SetUbicacion(std::make_shared<Ubicacion>(t, vertedero, 0, 10, 5));
  c.proyecto.AgregarTarea(t);
  c.proyecto.RegenerarTareasEjes(true);
  EXPECT_EQ(c.CodigosTareas().size(), 16u);
  EXPECT_EQ(c.CodigosTareas().front(), "V1");
  // Regenerating EJE2 again replaces its fill instead of adding one: the project keeps 16 tasks
  // and EJE2 keeps one location.
  c.proyecto.RegenerarTareasArea(otro, true);
  EXPECT_EQ(c.CodigosTareas().size(), 16u);
  EXPECT_EQ(otro->GetUbicaciones().size(), 1u);
  // The full regeneration drops the tip area together with V1. Areas go from three to two and
  // tasks back to 15, with EJE1 holding 14 locations, not 28.
  c.proyecto.RegenerarTareas();
  EXPECT_TRUE(c.proyecto.GetTareasGeneradas());
  EXPECT_EQ(c.CodigosTareas().size(), 15u);
  EXPECT_EQ(c.proyecto.GetAreas().size(), 2u);
  EXPECT_EQ(c.eje->GetUbicaciones().size(), 14u);

  // With no task and no area, both the full regeneration and the trunk-or-unmarked run still set
  // the flag.
  mdt::Proyecto vacio("P", "");
  vacio.RegenerarTareas();
  EXPECT_TRUE(vacio.GetTareasGeneradas());
  mdt::Proyecto sinAreas("P", "");
  sinAreas.GenerarTareasTroncalOSinMarcas(false);
  EXPECT_TRUE(sinAreas.GetTareasGeneradas());
}

}  // namespace
