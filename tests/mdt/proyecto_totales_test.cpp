// The project's totals over its axes and the test for unsuitable cut.
#include <memory>

#include <gtest/gtest.h>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace {

// An axis with one cut profile at 0 (material M1) and a fill profile at 10.
std::shared_ptr<mdt::Eje> EjeCon(const std::string& codigo, double desmonte, double terraplen) {
  auto eje = std::make_shared<mdt::Eje>(codigo, codigo, 0, 100, false);
  auto a = std::make_shared<Perfil>();
  a->SetVolumenDesmonte("M1", desmonte);
  a->SetMaterialSinUso("M1", false);
  auto b = std::make_shared<Perfil>();
  b->SetEstacion(10);
  b->SetVolumenTerraplen(terraplen);
  eje->GetPerfiles() = {a, b};
  eje->CalcularDesmontes(nullptr, 0.001);
  eje->CalcularTerraplenes(0.001);
  return eje;
}

TEST(MdtProyectoTotales, SumsOverTrunkOrUnmarkedAxes) {
  mdt::Proyecto proyecto;
  proyecto.AgregarArea(EjeCon("E1", 3, 4));
  proyecto.AgregarArea(EjeCon("E2", 5, 6));
  proyecto.AgregarArea(std::make_shared<mdt::Area>("V", "V", 0, 10, false, false, true, false));
  EXPECT_EQ(proyecto.TotalDesmonteA(), 8);
  EXPECT_EQ(proyecto.TotalDesmonteAPorPeriodo(4), 2);
  EXPECT_EQ(proyecto.TotalTerraplen(), 10);
  proyecto.SetDistanciaAcarreoLibre(10);
  EXPECT_EQ(proyecto.VolumenAcarreoLibre(), 10);  // each fill reached from behind
  EXPECT_EQ(proyecto.ContarPerfilesAcarreoLibre(), 2);
  proyecto.SetDistanciaAcarreoLibre(5);
  EXPECT_EQ(proyecto.VolumenAcarreoLibre(), 0);
}

// Without tasks the axes' cut of materials with a use decides; with tasks, the current quantity of
// the cut tasks of unsuitable material, strictly above 2.
TEST(MdtProyectoTotales, UnsuitableCut) {
  mdt::Proyecto proyecto;
  proyecto.AgregarArea(EjeCon("E1", 3, 0));
  EXPECT_EQ(proyecto.TotalDesmonteC(), 3);
  EXPECT_TRUE(proyecto.HayDesmonteInadecuado());

  proyecto.AgregarUso(mdt::Uso("M1", "", 1));
  auto material = std::make_shared<mdt::Elemento>("M1", &proyecto, false);
  auto tarea = std::make_shared<mdt::TareaConAcarreos>("D1_E1", "", "m3", 2, 2, material);
  proyecto.AgregarTarea(tarea);
  EXPECT_FALSE(proyecto.HayDesmonteInadecuado());
  proyecto.AgregarTarea(std::make_shared<mdt::TareaConAcarreos>("D2_E1", "", "m3", 0.5, 0.5, material));
  EXPECT_TRUE(proyecto.HayDesmonteInadecuado());
  // A cut task without material counts as not unsuitable.
  proyecto.GetTareas().erase(proyecto.GetTareas().begin() + 1);
  proyecto.AgregarTarea(std::make_shared<mdt::TareaConAcarreos>("D3_E1", "", "m3", 5, 5, nullptr));
  EXPECT_FALSE(proyecto.HayDesmonteInadecuado());
}

}  // namespace

namespace {

// Clearing the axes' locations keeps the sites and their tasks; clearing all removes both.
TEST(MdtProyectoVaciado, AxesOnlyOrEverything) {
  for (const bool todo : {false, true}) {
    SCOPED_TRACE(todo);
    mdt::Proyecto proyecto;
    auto eje = std::make_shared<mdt::Eje>("E1", "E1", 0, 100, false);
    auto vertedero = std::make_shared<mdt::Area>("V", "V", 0, 10, false, false, true, false);
    proyecto.AgregarArea(eje);
    proyecto.AgregarArea(vertedero);
    for (const auto& [area, codigo] : {std::pair{std::shared_ptr<mdt::Area>(eje), "D1_E1"},
                                       std::pair{std::shared_ptr<mdt::Area>(vertedero), "V1"}}) {
      auto t = std::make_shared<mdt::Tarea>(codigo, "", "m3", 5, 5);
      t->SetUbicacion(std::make_shared<Ubicacion>(t, area, 0, 10, 5));
      proyecto.AgregarTarea(t);
    }
    proyecto.SetTareasGeneradas(true);
    const auto areas = proyecto.GetAreas().size();
    if (todo)
      proyecto.VaciarUbicaciones();
    else
      proyecto.VaciarUbicacionesEjes();
    EXPECT_FALSE(proyecto.GetTareasGeneradas());
    EXPECT_TRUE(eje->GetUbicaciones().empty());
    ASSERT_EQ(proyecto.GetTareas().size(), todo ? 0U : 1U);
    EXPECT_EQ(proyecto.GetAreas().size(), todo ? areas - 1 : areas);  // the site goes
    if (!todo) {
      EXPECT_EQ(vertedero->GetUbicaciones().size(), 1U);
    }
  }
}

}  // namespace
