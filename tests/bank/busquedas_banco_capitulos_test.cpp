// The bank's finds by code across classes, the chapter and parametric extent views, the units and
// budgets with other decimals and the objects with documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/documento.h"
#include "persistence/excepciones_persistencia.h"
#include "specs/concepto_parametrico.h"
#include "specs/pliego.h"
#include "tests/bank/conceptos_prueba.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

using BusquedasBancoTest = ConceptosTest;

// Makes a T, gives it the code, assigns it to the base and stores it. Assign must return exactly
// 0, while any non-negative Store result counts as success. The caller holds the returned object
// and must Forget it.
template <class T>
T* Guardar(PtBase* base, const char* codigo) {
  auto* objeto = new T();
  objeto->AsignarCodigo(codigo);
  EXPECT_EQ(objeto->Assign(base), 0);
  EXPECT_GE(objeto->Store(0), 0);
  return objeto;
}

// The class name of the found object ("" for none), releasing it.
std::string ClaseDe(PtObject* objeto) {
  // A failed find arrives as null and maps to "", which is the class the case table gives for
  // codes that must find nothing.
  if (!objeto) return "";
  std::string nombre = objeto->GetClassDef().name;
  // The name is copied before the Forget, so callers can pass a find's result straight in and hold
  // nothing afterwards.
  objeto->Forget();
  return nombre;
}

// Several codes are stored under two classes: "EU" as element and unit, "PC" as budget and budget
// chapter, "__CH" as both chapter kinds. The expected classes show which class wins each tie.
TEST_F(BusquedasBancoTest, FindByCodeFollowsTheClassOrder) {
  NuevoElemento("EU")->Forget();
  NuevaUnidad("EU")->Forget();
  NuevaUnidad("U")->Forget();
  Guardar<Presupuesto>(base_, "PC")->Forget();
  Guardar<CapituloPresupuesto>(base_, "PC")->Forget();
  Guardar<CapituloPresupuesto>(base_, "CP")->Forget();
  Guardar<CapituloUnidades>(base_, "__CH")->Forget();
  Guardar<CapituloElementos>(base_, "__CH")->Forget();
  Guardar<CapituloElementos>(base_, "CE")->Forget();
  Guardar<ConceptoParametrico>(base_, "PAR")->Forget();
  Guardar<ConceptoParametrico>(base_, "A*")->Forget();

  Banco* banco = ObtenerBanco(base_);
  ASSERT_NE(banco, nullptr);
  struct Caso {
    const char* codigo;
    const char* clase;
  };
  // "A*" is stored literally and found as itself, but "A" and "P*" find nothing. A code must match
  // whole, and "*" acts as no wildcard.
  const Caso casos[] = {{"EU", "Elemento"},
                        {"U", "UnidadDeObra"},
                        {"PC", "Presupuesto"},
                        {"CP", "CapituloPresupuesto"},
                        {"__CH", "CapituloUnidades"},
                        {"CE", "CapituloElementos"},
                        {"PAR", "ConceptoParametrico"},
                        {"A*", "ConceptoParametrico"},
                        {"A", ""},
                        {"P*", ""}};
  for (const Caso& caso : casos)
    EXPECT_EQ(ClaseDe(banco->BuscarConceptoPorCodigo(caso.codigo)), caso.clase) << caso.codigo;
  // The chapter find reaches element chapters; "CE" exists only as a CapituloElementos.
  EXPECT_EQ(ClaseDe(banco->BuscarCapituloPorCodigo("CE")), "CapituloElementos");

  // A parametric concept stored after the bank was loaded is in the code-ordered view.
  Guardar<ConceptoParametrico>(base_, "0PAR")->Forget();
  // The view is taken after "0PAR" was stored, so it reflects the current extent rather than a
  // snapshot from when the bank was loaded. The order "0PAR", "A*", "PAR" follows byte order: '0'
  // < 'A' < 'P'.
  PtAllSet* parametricos = banco->ConceptosParametricosPorCodigo();
  ASSERT_NE(parametricos, nullptr);
  std::vector<std::string> codigos;
  for (int k = 0; k < parametricos->GetNum(); ++k) {
    PtObject* objeto = nullptr;
    // Each Get is paired with an Unget once the code has been read, so no reference outlives the
    // loop.
    ASSERT_GE(parametricos->Get(objeto, k, 0), 0);
    codigos.push_back(PtStringATexto(dynamic_cast<Turno*>(objeto)->ObtenerCodigo()));
    parametricos->Unget(objeto);
  }
  EXPECT_EQ(codigos, (std::vector<std::string>{"0PAR", "A*", "PAR"}));
  PtObjectSet capitulos(base_);
  banco->CapitulosElementosPorCodigo(capitulos);
  // The two element chapters are "__CH" and "CE"; the unit chapter "__CH" is not counted.
  EXPECT_EQ(capitulos.GetNum(), 2);
  banco->Forget();
}

TEST_F(BusquedasBancoTest, OtherDecimalsAndObjectsWithDocuments) {
  Banco* banco = ObtenerBanco(base_);
  // U2 is set to ds + 1 and the budget to ds + 2, while U1 keeps its default. The search must
  // therefore find exactly those two.
  const int ds = banco->Decimales().DecimalesDS();
  UnidadDeObra* igual = NuevaUnidad("U1");
  UnidadDeObra* distinta = NuevaUnidad("U2");
  distinta->AsignarEstadoCalculo(static_cast<uint8_t>(ds + 1));
  ASSERT_GE(distinta->Store(0), 0);
  auto* presupuesto = Guardar<Presupuesto>(base_, "P");
  presupuesto->PonerDecimales(static_cast<uint8_t>(ds + 2));
  ASSERT_GE(presupuesto->Store(0), 0);
  PtObjectSet otros(base_);
  banco->ConceptosConOtrosDecimales(otros);
  ASSERT_EQ(otros.GetNum(), 2);
  EXPECT_GE(otros.Find(distinta), 0);
  EXPECT_GE(otros.Find(presupuesto), 0);

  auto* documento = new Documento();
  documento->PonerCodigo("D");
  ASSERT_EQ(documento->Assign(base_), 0);
  // Only U1 gets a document, which makes it the single expected entry of ObjetosConDocumentos
  // below.
  igual->AnadirDocumento(documento);
  ASSERT_GE(igual->Store(0), 0);
  // Objects with a file: never the one left out nor the work root; "*..." is no file.
  auto* obra = new Obra();
  ASSERT_EQ(obra->Assign(base_), 0);
  obra->AsignarCadena1("obra.pdf");
  ASSERT_GE(obra->Store(0), 0);
  igual->AsignarCadena1("plano.pdf");
  distinta->AsignarCadena1("excluida.pdf");
  // Its value starts with '*', so the budget is left out although its field is not empty.
  presupuesto->AsignarCadena1("*generico");
  for (Turno* t : std::vector<Turno*>{igual, distinta, presupuesto}) ASSERT_GE(t->Store(0), 0);
  PtObjectSet conFichero(base_);
  // Four objects carry a value: the work, U1, U2 and the budget. The work root, the excluded U2
  // and the '*' value all drop out, leaving U1 alone.
  banco->ObjetosConFichero(distinta, conFichero);
  ASSERT_EQ(conFichero.GetNum(), 1);
  EXPECT_GE(conFichero.Find(igual), 0);
  obra->Forget();

  PtObjectSet conDocumentos(base_);
  banco->ObjetosConDocumentos(conDocumentos);
  ASSERT_EQ(conDocumentos.GetNum(), 1);
  EXPECT_GE(conDocumentos.Find(igual), 0);
  // The bank is released together with the test's own objects; every pointer here came from new or
  // from ObtenerBanco.
  for (Turno* t : std::vector<Turno*>{documento, igual, distinta, presupuesto, banco}) t->Forget();
}

TEST_F(BusquedasBancoTest, ItemsOfAUnitAndTheBanksSpecification) {
  UnidadDeObra* unidad = NuevaUnidad("U1");
  UnidadDeObra* otra = NuevaUnidad("U2");
  PtObjectSet ninguna(base_);
  unidad->BuscarPartidas(ninguna);  // no item extent yet
  EXPECT_EQ(ninguna.GetNum(), 0);
  auto* capitulo = Guardar<CapituloPresupuesto>(base_, "C");
  std::vector<PartidaPrecio*> partidas;
  // U1 is used twice, so the search for it must return items 0 and 2 but not item 1, which belongs
  // to U2.
  for (UnidadDeObra* u : {unidad, otra, unidad}) {
    auto* partida = new PartidaPrecio(capitulo, u);
    EXPECT_EQ(partida->Assign(base_), 0);
    EXPECT_GE(partida->Store(0), 0);
    partidas.push_back(partida);
  }
  PtObjectSet encontradas(base_);
  unidad->BuscarPartidas(encontradas);
  ASSERT_EQ(encontradas.GetNum(), 2);
  EXPECT_GE(encontradas.Find(partidas[0]), 0);
  EXPECT_GE(encontradas.Find(partidas[2]), 0);
  for (PartidaPrecio* partida : partidas) partida->Forget();

  // With no specification stored, the lookup gives null. A null base also gives null rather than
  // failing.
  EXPECT_EQ(ObtenerPliegoBanco(base_), nullptr);
  EXPECT_EQ(ObtenerPliegoBanco(nullptr), nullptr);
  auto* pliego = new Pliego();
  ASSERT_EQ(pliego->Assign(base_), 0);
  ASSERT_GE(pliego->Store(0), 0);
  // After the store, the lookup returns the same pointer that was stored. That reference is
  // released apart from pliego's own.
  Pliego* encontrado = ObtenerPliegoBanco(base_);
  EXPECT_EQ(encontrado, pliego);
  if (encontrado) encontrado->Forget();
  for (Turno* t : std::vector<Turno*>{pliego, capitulo, unidad, otra}) t->Forget();
}

// Codes of the set's objects, sorted.
std::vector<std::string> CodigosOrdenados(PtObjectSet& conjunto) {
  // Entries whose Get fails are skipped. Sorting makes the comparison independent of the order the
  // search fills the set in.
  std::vector<std::string> codigos;
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k, 0) < 0) continue;
    codigos.push_back(PtStringATexto(dynamic_cast<Turno*>(objeto)->ObtenerCodigo()));
    conjunto.Unget(objeto);
  }
  std::sort(codigos.begin(), codigos.end());
  return codigos;
}

TEST_F(BusquedasBancoTest, TextSearchesMatchCaseVariantsAndTakeTheTextLiterally) {
  // Texts in the stored single-byte form: \xF3 is "ó", \xD3 is "Ó".
  const std::pair<const char*, const char*> unidades[] = {{"U1", "ARMADO"},
                                                          {"U2", "Armado"},
                                                          {"U3", "Hormig\xF3n armado"},
                                                          {"U4", "HORMIG\xD3N ARMADO"},
                                                          {"U5", "al 50% del total"},
                                                          {"U6", "al 50 del total"},
                                                          {"U7", "a*b"},
                                                          {"U8", "axxb"}};
  for (const auto& [codigo, texto] : unidades) {
    UnidadDeObra* unidad = NuevaUnidad(codigo);
    unidad->AsignarResumen(texto);
    ASSERT_GE(unidad->Store(0), 0);
    unidad->Forget();
  }
  Banco* banco = ObtenerBanco(base_);
  struct Caso {
    const char* texto;
    std::vector<std::string> codigos;
  };
  // "armado" reaches all four spellings, yet the accented lower-case phrase reaches only U3, not
  // the upper-case U4. "50%" misses U6, "a*b" misses "axxb", and "_" matches nothing, so none of
  // these characters acts as a pattern.
  const Caso casos[] = {{"armado", {"U1", "U2", "U3", "U4"}},
                        {"hormig\xF3n armado", {"U3"}},
                        {"50%", {"U5"}},
                        {"a*b", {"U7"}},
                        {"_", {}}};
  for (const Caso& caso : casos) {
    PtObjectSet encontradas(base_);
    banco->BuscarTextoUnidades(caso.texto, encontradas);
    EXPECT_EQ(CodigosOrdenados(encontradas), caso.codigos) << caso.texto;
  }
  PtObjectSet todo(base_);
  // Across every searched class, only the four units hold "armado".
  banco->BuscarTexto("armado", todo);
  EXPECT_EQ(todo.GetNum(), 4);
  PtObjectSet prefijo(base_);
  // All eight unit codes begin with "U".
  banco->BuscarPorCodigoInicial("U", prefijo);
  EXPECT_EQ(prefijo.GetNum(), 8);
  banco->Forget();
}

TEST_F(BusquedasBancoTest, StandardPercentagesAndVerifiedCopies) {
  // Five codes are stored, and the expected empty result shows each counts as standard.
  for (const char* codigo : {"%BI", "%CC", "%CI", "%GG", "%IVA"}) NuevoPorcentaje(codigo)->Forget();
  Banco* banco = ObtenerBanco(base_);
  PtObjectSet noEstandar(base_);
  banco->PorcentajesNoEstandar(noEstandar);
  EXPECT_EQ(noEstandar.GetNum(), 0);
  // A set built without a base makes PorcentajesPorCodigo throw error_poet with code -10000. The
  // set is left empty.
  PtObjectSet sinBase;
  try {
    banco->PorcentajesPorCodigo(sinBase);
    ADD_FAILURE() << "no error";
  } catch (const error_poet& error) {
    EXPECT_EQ(error.ObtenerCodigo(), -10000);
    EXPECT_STREQ(error.what(), "En una consulta el conjunto resultado no esta asignado.");
  }
  EXPECT_EQ(sinBase.GetNum(), 0);
  banco->Forget();
}

}  // namespace
