// The project: defaults, searches, removals, axis numbering, uses and haul-cost records.
#include "mdt/proyecto.h"

#include <gtest/gtest.h>

#include "ayudas_prueba.h"
#include "mdt/eje.h"
#include "mdt/tarea.h"
#include "mdt/textos_movimiento.h"

namespace {

TEST(MdtProyecto, DefaultProject) {
  const mdt::Proyecto p;
  auto& areas = const_cast<mdt::Proyecto&>(p).GetAreas();
  ASSERT_EQ(areas.size(), 1U);
  EXPECT_EQ(areas[0]->GetCodigo(), "Troncal");
  EXPECT_EQ(areas[0]->GetNombre(), "Eje principal");
  EXPECT_TRUE(areas[0]->EsTroncal());
  EXPECT_TRUE(mdt::EsEjeTroncal(areas[0]));
  EXPECT_EQ(p.GetNombre(), "Proyecto");
  EXPECT_EQ(p.GetMoneda(), "\x80");
  EXPECT_EQ(p.GetUnidadDistancia(), "km");
  EXPECT_EQ(p.GetUnidadVolumen(), "m3");
  EXPECT_EQ(p.GetUnidadPeso(), "tn");
  EXPECT_EQ(p.GetUnidadVolumen2(), "m3");
  EXPECT_EQ(p.GetUnidadVolumen3(), "m3");
  EXPECT_EQ(p.GetValorGeneral1(), 0.001);
  EXPECT_EQ(p.GetValorGeneral2(), 0.001);
  EXPECT_EQ(p.GetValorGeneral3(), 0.001);
  EXPECT_EQ(p.GetValorGeneral4(), 0.0);
  EXPECT_EQ(p.GetDistanciaAcarreoLibre(), 20.0);
  EXPECT_EQ(p.GetModo(), 4);
  EXPECT_FALSE(p.GetTareasGeneradas());
  EXPECT_FALSE(p.GetIndicadorGeneral2());
  EXPECT_TRUE(p.GetIndicadorGeneral4());
  EXPECT_TRUE(p.GetIndicadorGeneral5());
  // The project's haul network points back to the project that holds it.
  EXPECT_EQ(const_cast<mdt::Proyecto&>(p).GetRedAcarreo().GetProyecto(), &p);

  // A project built with a name and text starts with no area, so there is no trunk and its final
  // station reads 0.
  mdt::Proyecto nombrado("Obra", "texto");
  EXPECT_TRUE(nombrado.GetAreas().empty());
  EXPECT_EQ(nombrado.GetTexto(), "texto");
  EXPECT_EQ(nombrado.EstacionFinalEjeTroncal(), 0.0);
  EXPECT_EQ(TextoHastaLinea([] { mdt::Proyecto("", ""); }),
            "El codigo no puede ser la cadena vacia. Archivo: proyecto.cpp");
}

// A plain task with the given code, unit m3 and zero quantities.
std::shared_ptr<mdt::Tarea> Tarea(const std::string& codigo) {
  return std::make_shared<mdt::Tarea>(codigo, "", "m3", 0, 0);
}

TEST(MdtProyecto, Searches) {
  mdt::Proyecto p;
  // On an empty task list even the empty text finds nothing.
  EXPECT_EQ(p.BuscarTarea(""), nullptr);
  p.AgregarTarea(Tarea("T1_10"));
  p.AgregarTarea(Tarea("T1_1"));
  // The search matches partial text and returns the first match in insertion order, so T1_10
  // answers both T1_1 and the empty text.
  EXPECT_EQ(p.BuscarTarea("T1_1")->GetCodigo(), "T1_10");
  EXPECT_EQ(p.BuscarTarea("")->GetCodigo(), "T1_10");
  std::vector<std::shared_ptr<mdt::Tarea>> encontradas{Tarea("previa")};
  // The list is appended to, not cleared: the one earlier entry plus the two matches gives 3.
  EXPECT_EQ(p.ListarTareasPorTexto("T1_1", encontradas), 3);
  // Area codes are compared with case.
  EXPECT_EQ(p.BuscarArea("troncal"), nullptr);
  EXPECT_NE(p.BuscarArea("Troncal"), nullptr);
  EXPECT_FALSE(p.EsAreaTroncal("nada"));
  EXPECT_TRUE(p.EsAreaTroncal("Troncal"));

  mdt::Elemento primero("M1", "", "m3", 1, 111, &p);
  mdt::Elemento segundo("M1", "", "m3", 1, 222, &p);
  p.AgregarElemento(primero);
  p.AgregarElemento(segundo);
  // With two elements coded M1, the first added (number 111) is found. NumeroElementoIgual also
  // matches by code, so the second's 222 is never returned; an unknown code gives 0.
  EXPECT_EQ(p.BuscarElemento("M1")->GetNumero(), 111U);
  EXPECT_EQ(p.NumeroElemento("M1"), 111U);
  EXPECT_EQ(p.NumeroElementoIgual(segundo), 111U);
  EXPECT_EQ(p.NumeroElemento("M2"), 0U);

  auto pozo = std::make_shared<mdt::Area>("P_1", "Prestamo", false, true, false, false);
  p.AgregarArea(pozo);
  EXPECT_TRUE(p.EsAreaPrestamo("P_1"));
  // For a non-axis area the code itself is returned, and there is no axis type.
  EXPECT_EQ(p.ObtenerCodigoAreaPorTipo("P_1"), "P_1");
  EXPECT_EQ(p.ObtenerTipoEje("P_1"), "");
  std::vector<std::any> ejes;
  p.ListarEjesAny(ejes);
  // One entry per area, in order: the trunk as a non-null axis pointer, the pit as a null one.
  ASSERT_EQ(ejes.size(), 2U);
  EXPECT_EQ(std::any_cast<mdt::Eje*>(ejes[1]), nullptr);
  EXPECT_NE(std::any_cast<mdt::Eje*>(ejes[0]), nullptr);
  EXPECT_EQ(p.ObtenerTipoEjeOTroncal("Troncal"), "Troncal");
  // Unknown codes fall back to Troncal.
  EXPECT_EQ(p.ObtenerTipoEjeOTroncal("XX"), "Troncal");
  p.NumerarEjes();
  EXPECT_EQ(p.ObtenerTipoEjeOTroncal("TR"), "Troncal");
  // After numbering, the trunk's label TR maps to the code Troncal and back.
  EXPECT_EQ(p.ObtenerTipoEje("Troncal"), "TR");
}

TEST(MdtProyecto, TrunkProfileFigures) {
  mdt::Proyecto p;
  EXPECT_EQ(p.MayorPerfilesEjeTroncal(), 0.0);
  auto* troncal = dynamic_cast<mdt::Eje*>(p.BuscarEjeTroncal().get());
  ASSERT_NE(troncal, nullptr);
  auto perfil = std::make_shared<Perfil>();
  perfil->SetVolumenDesmonte("Tierra", 10);
  perfil->SetVolumenTerraplen(12.5);
  troncal->GetPerfiles().push_back(perfil);
  // One profile with a cut of 10 and a fill of 12.5: the maximum is the cut, the extreme is the
  // fill as -12.5, and the largest takes the fill's 12.5.
  EXPECT_EQ(p.MaximoPerfilesEjeTroncal(), 10.0);
  EXPECT_EQ(p.ExtremoPerfilesEjeTroncal(), -12.5);
  EXPECT_EQ(p.MayorPerfilesEjeTroncal(), 12.5);
  perfil->SetVolumenTerraplen(-3);
  // Once the fill is -3, the largest is the cut's 10.
  EXPECT_EQ(p.MayorPerfilesEjeTroncal(), 10.0);
  EXPECT_EQ(mdt::Proyecto("Sin eje", "").MaximoPerfilesEjeTroncal(), 0.0);
}

TEST(MdtProyecto, RemovalsEmptyingAndNumbering) {
  mdt::Proyecto p;
  p.AgregarTarea(Tarea("T1"));
  p.AgregarTarea(Tarea("T10"));
  p.AgregarTarea(Tarea("T1"));
  // Both tasks coded T1 go; T10 stays, as the code must match whole.
  p.QuitarTareaPorCodigo("T1");
  ASSERT_EQ(p.GetTareas().size(), 1U);
  EXPECT_EQ(p.GetTareas()[0]->GetCodigo(), "T10");

  auto e1 = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 100, false);
  auto pozo = std::make_shared<mdt::Area>("P_1", "Prestamo", false, true, false, false);
  auto e2 = std::make_shared<mdt::Eje>("E2", "Eje 2", 0, 100, false);
  p.AgregarArea(e1);
  p.AgregarArea(pozo);
  p.AgregarArea(e2);
  p.NumerarEjes();
  // Numbering labels the trunk TR and the axes 1 and 2 in area order, passing over the pit, which
  // keeps its code as its label.
  EXPECT_EQ(p.GetAreas()[0]->GetEtiqueta(), "TR");
  EXPECT_EQ(e1->GetEtiqueta(), "1");
  EXPECT_EQ(e2->GetEtiqueta(), "2");
  EXPECT_EQ(pozo->GetEtiqueta(), "P_1");
  p.MarcarEjes();
  EXPECT_TRUE(e2->GetSegundoIndicador());

  p.AgregarArea(std::make_shared<mdt::Area>("A1", "x", false, false, false, false));
  p.AgregarArea(std::make_shared<mdt::Area>("A1", "y", false, false, false, false));
  // Both areas coded A1 are removed, bringing six areas down to four.
  p.QuitarArea("A1");
  ASSERT_EQ(p.GetAreas().size(), 4U);
  p.QuitarAreasMarcadas();
  // Removing the marked areas takes out one area before e2, which moves to index 2.
  EXPECT_EQ(p.GetAreas().size(), 3U);
  EXPECT_EQ(p.GetAreas()[2], e2);

  p.AgregarElemento(mdt::Elemento("M", &p, false));
  p.AgregarUso(mdt::Uso("M", "", 1));
  p.AgregarCostoAcarreo(CostoAcarreo());
  // Emptying clears areas, elements, uses and haul costs, the trunk included, but keeps the tasks.
  EXPECT_TRUE(p.Vaciar());
  EXPECT_TRUE(p.GetAreas().empty());
  EXPECT_TRUE(p.GetElementos().empty());
  EXPECT_TRUE(p.GetUsos().empty());
  EXPECT_TRUE(p.GetCostosAcarreo().empty());
  EXPECT_EQ(p.GetTareas().size(), 1U);
  EXPECT_EQ(p.BuscarEjeTroncal(), nullptr);
}

TEST(MdtProyecto, UsesAndMarkedMaterials) {
  mdt::Proyecto p;
  p.AgregarUso(mdt::Uso("M", "uno", 1));
  // A second use with the same code and kind but other text is not added; a use of a new kind is.
  p.AgregarUso(mdt::Uso("M", "otro texto", 1));
  EXPECT_EQ(p.GetUsos().size(), 1U);
  p.AgregarUso(mdt::Uso("M", "", 18));
  EXPECT_EQ(p.GetUsos().size(), 2U);
  std::vector<std::shared_ptr<mdt::Uso>> usos;
  EXPECT_EQ(p.BuscarUso("M", 1, usos), 2);
  // The result is the size of the list it appends to, so a second call into the same list gives 4.
  EXPECT_EQ(p.BuscarUso("M", 1, usos), 4);
  // Removal matches the code and the kind text ("Otros" covers several kinds).
  p.AgregarUso(mdt::Uso("M", "", 5));
  // Kind 14 takes away the kind 5 use, bringing three uses down to two.
  p.QuitarUso(mdt::Uso("M", "", 14));
  EXPECT_EQ(p.GetUsos().size(), 2U);
  p.QuitarUso(mdt::Uso("M", "", 1));
  ASSERT_EQ(p.GetUsos().size(), 1U);
  EXPECT_EQ(p.GetUsos()[0]->GetTipo(), 18);

  std::vector<std::pair<std::string, double>> marcados{{"previo", 1.0}};
  p.ListarElementosMarcados(marcados);
  // No element is marked yet, so the earlier entry is left alone.
  EXPECT_EQ(marcados.size(), 1U);
  p.AgregarElemento(mdt::Elemento("Inadecuado", &p, true));
  p.AgregarElemento(mdt::Elemento("M", &p, true));
  p.ListarElementosMarcados(marcados);
  EXPECT_EQ(marcados.size(), 3U);
  // Marked elements are appended with a value of 0.
  EXPECT_EQ(marcados[2], (std::pair<std::string, double>{"M", 0.0}));
  EXPECT_FALSE(p.HayElementoInadecuadoMarcado());
  p.AgregarUso(mdt::Uso("Inadecuado", "", 1));
  // The check needs a use for the element coded Inadecuado; marking the element alone is not
  // enough.
  EXPECT_TRUE(p.HayElementoInadecuadoMarcado());
  p.QuitarElemento(mdt::Elemento("M", nullptr, false));
  // Removal matches by code, whatever the project and mark of the element passed.
  EXPECT_EQ(p.GetElementos().size(), 1U);
}

TEST(MdtCostoAcarreo, UnitCostsCopiesAndOrder) {
  CostoAcarreo costo;
  costo.SetCodigo("A");
  costo.AgregarCoste(CosteUnitario(3, 10.0));
  costo.AgregarCoste(CosteUnitario(3, 12.5));
  costo.AgregarCoste(CosteUnitario(4, 1.0));
  costo.QuitarCoste(CosteUnitario(7, 0.0));
  // Adding keeps both costs of kind 3, and removing the absent kind 7 changes nothing.
  EXPECT_EQ(costo.GetCostes().size(), 3U);
  costo.QuitarCoste(CosteUnitario(3, 99.0));
  // Removal matches the kind whatever the value, taking out both kind 3 costs.
  ASSERT_EQ(costo.GetCostes().size(), 1U);
  CostoAcarreo copia(costo);
  copia.AgregarCoste(CosteUnitario(5, 2.0));
  EXPECT_EQ(costo.GetCostes().size(), 1U);
  EXPECT_EQ(copia.GetCostes().size(), 2U);
  copia.GetCostes().front()->SetValor(8.0);
  // The copy has a list of its own, but its entries are the same cost objects, so a value set
  // through the copy shows in the original.
  EXPECT_EQ(costo.GetCostes().front()->GetValor(), 8.0);

  CostoAcarreo ab, b, b2;
  ab.SetCodigo("AB");
  b.SetCodigo("B");
  b2.SetCodigo("b");
  EXPECT_TRUE(costo < ab);
  // Records are ordered by code in character order: A before AB, and uppercase B before b.
  EXPECT_TRUE(b < b2);
  mdt::Proyecto p;
  auto tres = std::make_shared<CostoAcarreo>(b);
  p.AgregarCostoAcarreo(b);
  p.AgregarCostoAcarreo(b);
  p.QuitarCostoAcarreo(tres);
  EXPECT_EQ(p.GetCostosAcarreo().size(), 1U);
}

TEST(MdtTextos, EndTextsOfMovementsAndTasks) {
  // The trailing station goes, and the field before it goes too when it equals the given material:
  // M3 is dropped here, while K3 is kept below.
  EXPECT_EQ(TextoZona("T1_E2_M3_400", "M3"), "T1_E2");
  EXPECT_EQ(TextoZona("X_Y_1500", "Q"), "X_Y");
  EXPECT_EQ(TextoZona("T1_E2_K3_400", "M3"), "T1_E2_K3");
  // The leading task field goes. With a matching material only the station follows it; otherwise
  // the last two fields go.
  EXPECT_EQ(TextoEje("T1_EJ2_MAT_10", "MAT"), "EJ2_MAT");
  EXPECT_EQ(TextoEje("T1_A_B_C_D", "Z"), "A_B");
  // The station suffix is cut from the P code but not from the T code.
  EXPECT_EQ(CodigoSinSufijo("P1_200"), "P1");
  EXPECT_EQ(CodigoSinSufijo("T1_200"), "T1_200");
  mdt::Proyecto p;
  p.AgregarArea(std::make_shared<mdt::Eje>("E-1", "Eje 1", 0, 100, false));
  p.NumerarEjes();
  // The axis code E-1 becomes its label 1 in a task code, but not in a code beginning with P.
  EXPECT_EQ(SustituirEjeDeTareaPorTipo("T1_E-1", p), "T1_1");
  EXPECT_EQ(SustituirEjeDeTareaPorTipo("P1_E-1", p), "P1_E-1");
  EXPECT_EQ(SustituirEjeDeFilaPorTipo("D1_E-1_M_10", p), "D1_1");
  EXPECT_EQ(SustituirEjePorTipo(TextoZona("D1_E-1_M_10", "M"), p, "M"), "D1_1");
  // An axis code that no area holds becomes an empty label.
  EXPECT_EQ(SustituirEjePorTipo("D1_E9", p, "M"), "D1_");
  EXPECT_EQ(SustituirUltimoEjePorTipo("Troncal", p, "M"), "Troncal");
  // The reverse turns the label 1 back into E-1; Troncal is left as it is.
  EXPECT_EQ(SustituirUltimoEjePorTipo("D1_1", p, "M"), "D1_E-1");
}

}  // namespace
