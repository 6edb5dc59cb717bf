// Axes and tunnels: construction, designation, headings, and copies that outlive their source.
#include "mdt/eje.h"

#include <gtest/gtest.h>

#include "ayudas_prueba.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace {

TEST(MdtEje, DefaultsChecksAndDesignation) {
  const mdt::Eje eje;
  EXPECT_EQ(eje.GetCodigo(), "Troncal");
  EXPECT_EQ(eje.GetNombre(), "Eje principal");
  EXPECT_TRUE(eje.EsTroncal());
  EXPECT_EQ(eje.GetEstacionFinal(), 100.0);
  EXPECT_EQ(eje.GetEtiqueta(), "");
  EXPECT_EQ(eje.GetEsquinaInferior(), (Point{-1, -1}));
  EXPECT_TRUE(eje.SinPerfiles());
  // The heading depends on the axis kind. The trunk gives **TR and ignores the number, a secondary
  // axis gives **EJE followed by the number, and a tunnel gives Tunel followed by it.
  EXPECT_EQ(eje.GetCabeceraTexto(3), "**TR");
  EXPECT_TRUE(mdt::Tunel().EsTunel());
  EXPECT_EQ(mdt::Tunel().GetCabeceraTexto(2), "Tunel2");
  EXPECT_EQ(mdt::Tunel().GetNombrePlural(), "Tuneles");
  EXPECT_EQ(eje.GetNombrePlural(), "Ejes");

  // A start station above the end makes the constructor throw with this message; equal stations
  // are accepted.
  EXPECT_EQ(TextoHastaLinea([] { mdt::Eje("E1", "Eje 1", 200, 100, false); }),
            "La estacion inicial no puede ser mayor que la estacion final. Archivo: eje.cpp");
  EXPECT_NO_THROW(mdt::Eje("E1", "Eje 1", 100, 100, false));
  mdt::Eje secundario("E1", "Eje 1", 0, 100, false);
  EXPECT_EQ(secundario.GetCabeceraTexto(2), "**EJE2");
  // The two type strings use escaped bytes. The assertions show the first one's label as Via and
  // the second one's kept exactly as given.
  secundario.SetTipo(
      "V\xED"
      "a");
  EXPECT_EQ(secundario.GetEtiqueta(), "Via");
  secundario.SetTipo(
      "V\xCD"
      "A");
  EXPECT_EQ(secundario.GetEtiqueta(),
            "V\xCD"
            "A");
}

// A copied axis must not point into its source: its profile sets select from its own profile
// vector and its volume records belong to it.
TEST(MdtEje, CopyOutlivesItsSource) {
  auto fuente = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 1000, false);
  for (double e : {0.0, 100.0, 200.0}) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(e);
    p->SetAreaDesmonte("Tierra", e);
    fuente->GetPerfiles().push_back(p);
  }
  fuente->GetPerfilesDesmonte().emplace_back(0, 200, &fuente->GetPerfiles(), 1);
  fuente->GetPerfilesTerraplen().emplace_back(0, 100, &fuente->GetPerfiles(), 1);
  fuente->GetDesmontes().push_back(std::make_shared<mdt::Desmonte>(std::vector<std::shared_ptr<mdt::Capa>>{},
                                                                   10, 100, 200, 0, "D1", fuente.get(),
                                                                   std::vector<std::string>{}));
  fuente->GetTerraplenes().push_back(std::make_shared<mdt::Terraplen>(-5, 50, 100, 0, "T1", fuente.get()));
  fuente->SetTipo("1");

  auto copia = std::make_shared<mdt::Eje>(*fuente);
  // Taken before the reset, so the copy's selection can be compared with it once the source is
  // gone.
  const auto seleccion = fuente->GetPerfilesDesmonte().front().GetPerfiles();
  // Destroying the source exposes any pointer the copy still holds into it.
  fuente.reset();

  auto& desmontes = copia->GetPerfilesDesmonte();
  ASSERT_EQ(desmontes.size(), 1U);
  // The copied stretch selects from the copy's own profile vector.
  EXPECT_EQ(desmontes.front().GetPerfilesOrigen(), &copia->GetPerfiles());
  EXPECT_EQ(desmontes.front().GetPerfiles(), seleccion);
  // A copy of the stretch still selects all three profiles in 0 to 200.
  EXPECT_EQ(PerfilesDesmonte(desmontes.front()).GetPerfiles().size(), 3U);
  EXPECT_EQ(copia->GetPerfilesTerraplen().front().GetPerfiles().size(), 2U);
  EXPECT_EQ(copia->GetDesmontes().front()->GetEje(), copia.get());
  // The full name joins the record name with the axis type "1" set on the source, so the copy
  // keeps the type.
  EXPECT_EQ(copia->GetDesmontes().front()->GetNombreCompleto(), "D1_1");
  EXPECT_EQ(copia->GetTerraplenes().front()->GetEje(), copia.get());
  EXPECT_EQ(copia->GetTerraplenes().front()->GetCantidadActual(), 0.0);
  // Lookup takes the name with the axis-code suffix "_E1"; the text lookup takes the type suffix
  // "_1".
  EXPECT_EQ(copia->BuscarDesmonte("D1_E1"), copia->GetDesmontes().front());
  EXPECT_EQ(copia->BuscarDesmonteTexto("D1_1"), copia->GetDesmontes().front());
}

TEST(MdtUbicacion, FindsTheAxisCutRecordByTruncatedStation) {
  auto eje = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 1000, false);
  eje->GetDesmontes().push_back(std::make_shared<mdt::Desmonte>(std::vector<std::shared_ptr<mdt::Capa>>{}, 10,
                                                                150, 180, 120.9, "D1", eje.get(),
                                                                std::vector<std::string>{"Tierra"}));
  auto tarea = std::make_shared<mdt::TareaConAcarreos>("D1_E1", "", "m3", 10, 10, mdt::Elemento());
  const Ubicacion u(tarea, eje, 120, 180, 10);
  std::shared_ptr<mdt::Desmonte> d;
  // The location's start, 120, matches the record's 120.9 once truncated, and that is how the cut
  // record is found.
  u.BuscarDesmonte(d);
  EXPECT_EQ(d, eje->GetDesmontes().front());
  EXPECT_EQ(u.GetTextosDesmonte(), std::vector<std::string>{"Tierra"});
  // After the lookup, the record reports this task as its first one and sums its quantity, 10, for
  // the empty material name.
  EXPECT_TRUE(d->TieneTareas());
  EXPECT_EQ(d->GetPrimeraTarea(), tarea);
  EXPECT_EQ(d->SumarCantidadActualMaterial(""), 10.0);
  // The record was built with no layers, so listing them yields nothing.
  std::vector<std::any> capas;
  d->ListarCapas(capas);
  EXPECT_TRUE(capas.empty());
}

}  // namespace
