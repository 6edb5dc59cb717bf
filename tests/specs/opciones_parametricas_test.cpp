// Options still possible after a choice, special parameters and groups of combinations, over a
// concept with a "TRABAJO" and a "PLAN MARCO" parameter.
#include <string>
#include <vector>

#include "specs/concepto_parametrico.h"
#include "tests/specs/parametrico_prueba.h"

namespace {

using OpcionesParametricasTest = ParametricoTest;

// MATERIAL (a Acero, b Madera, c Hormigón), TRABAJO (a Montaje, b Desmontaje), PLAN MARCO (a, b, c);
// a dismantling of wood is invalid: 18 combinations, 15 valid.
void LlenarGrupos(ConceptoParametrico& c) {
  // The parameters are added in order, so MATERIAL is position 0, TRABAJO position 1 and PLAN
  // MARCO position 2.
  c.AnadirParametro("MATERIAL");
  c.AnadirOpciones("Acero\\Madera\\Hormig\xF3n\\");  // "ó"
  c.AnadirParametro("TRABAJO");
  c.AnadirOpciones("Montaje\\Desmontaje\\");
  c.AnadirParametro("PLAN MARCO");
  c.AnadirOpciones("Uno\\Dos\\Tres\\");
  // %A=2 and %B=2 pick Madera and Desmontaje. This rules out bba, bbb and bbc, so 3 of the 18
  // combinations are invalid.
  c.AnadirLineaError("%E=(%A=2)*(%B=2)");
  // Combinations are generated only after the parameters and the error line are set, and every
  // check below reads them.
  c.GenerarCombinaciones();
}

// Converting to std::string lets EXPECT_EQ compare the lists and print them on failure.
std::vector<std::string> Narrow(const std::vector<PtString>& lista) {
  std::vector<std::string> textos;
  for (const PtString& t : lista) textos.push_back(t.Narrow());
  return textos;
}

using Lista = std::vector<std::string>;

TEST_F(OpcionesParametricasTest, ListsOfOptionsAndGroups) {
  ConceptoParametrico c("G$");
  LlenarGrupos(c);
  ASSERT_EQ(c.NumeroCombinacionesGeneradas(), 15);
  std::vector<PtString> combinaciones;
  for (const PtString& t : c.Combinaciones().Items()) combinaciones.push_back(t);

  struct Caso {
    const char* que;
    // A plain function pointer is enough because none of the lambdas capture anything.
    std::vector<PtString> (*hacer)(ConceptoParametrico&, const std::vector<PtString>&);
    Lista esperado;
  };
  const Caso casos[] = {
      {"options of the first parameter",
       [](ConceptoParametrico& p, const std::vector<PtString>&) {
         std::vector<PtString> o;
         p.OpcionesPosibles(0, {}, o);
         return o;
       },
       {"Acero", "Madera", "Hormig\xF3n"}},
      {"works possible for wood",
       [](ConceptoParametrico& p, const std::vector<PtString>&) {
         std::vector<PtString> o;
         // After Madera only Montaje remains, because Desmontaje of wood is invalid.
         p.OpcionesPosibles(1, {"Madera"}, o);
         return o;
       },
       {"Montaje"}},
      {"works possible for steel",
       [](ConceptoParametrico& p, const std::vector<PtString>&) {
         std::vector<PtString> o;
         p.OpcionesPosibles(1, {"Acero"}, o);
         return o;
       },
       {"Montaje", "Desmontaje"}},
      {"nothing possible after an invalid choice",
       [](ConceptoParametrico& p, const std::vector<PtString>&) {
         std::vector<PtString> o;
         // After an invalid choice, the answer is a list with one empty text, not an empty list.
         p.OpcionesPosibles(2, {"Madera", "Desmontaje"}, o);
         return o;
       },
       {""}},
      {"group of baa",
       [](ConceptoParametrico& p, const std::vector<PtString>&) {
         std::vector<PtString> o;
         // The group lists the codes that share baa's first two letters. The answer is 2 while
         // three codes are listed.
         EXPECT_EQ(p.CombinacionesDelGrupo("baa", o), 2);
         return o;
       },
       {"baa", "bab", "bac"}},
      {"group of aba",
       [](ConceptoParametrico& p, const std::vector<PtString>&) {
         std::vector<PtString> o;
         EXPECT_EQ(p.CombinacionesDelGrupo("aba", o), 2);
         return o;
       },
       {"aba", "abb", "abc"}},
      {"group of an absent combination",
       [](ConceptoParametrico& p, const std::vector<PtString>&) {
         std::vector<PtString> o;
         // An absent code answers 0 and leaves "cbc", the last of the 15 valid combinations.
         EXPECT_EQ(p.CombinacionesDelGrupo("zzz", o), 0);
         return o;
       },
       {"cbc"}},
      {"representatives",
       [](ConceptoParametrico& p, const std::vector<PtString>&) {
         std::vector<PtString> o;
         // There is one representative per material, each the first valid combination starting
         // with that material's letter.
         EXPECT_EQ(p.RepresentantesDeGrupos(o), 3);
         return o;
       },
       {"aaa", "baa", "caa"}},
      {"plan marco c",
       [](ConceptoParametrico& p, const std::vector<PtString>& l) {
         return std::vector<PtString>{p.CombinacionPlanMarcoC(l)};
       },
       {"aac"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    EXPECT_EQ(Narrow(caso.hacer(c, combinaciones)), caso.esperado);
  }
  EXPECT_EQ(c.PosicionPrimerParametroEspecial(), 1);
  EXPECT_EQ(c.PosicionPlanMarco(), 2);
  // Option indices start at 1. An unknown option answers 4, one past the three options.
  EXPECT_EQ(c.IndiceOpcion(0, "Madera"), 2);
  EXPECT_EQ(c.IndiceOpcion(0, "Nada"), 4);
  EXPECT_EQ(c.TotalCombinaciones(), 18);
  EXPECT_EQ(c.MaximoOpciones(), 3);
  EXPECT_FALSE(ConceptoParametrico::EsParametroOrdinario("GRADO DE DIFICULTAD"));
  EXPECT_TRUE(ConceptoParametrico::EsParametroOrdinario("trabajo"));
  // The answer is the number of groups of five: 15 combinations make 3, 16 make 4 and none make 0.
  EXPECT_EQ(ConceptoParametrico::NumeroGruposDeCinco(combinaciones), 3);
  combinaciones.emplace_back("ccc");
  EXPECT_EQ(ConceptoParametrico::NumeroGruposDeCinco(combinaciones), 4);
  EXPECT_EQ(ConceptoParametrico::NumeroGruposDeCinco({}), 0);
  // No combination in this list has the PLAN MARCO letter "c", so the answer is empty.
  EXPECT_EQ(c.CombinacionPlanMarcoC({"aaa", "aab"}), "");
}

TEST_F(OpcionesParametricasTest, WithoutSpecialParametersEveryCombinationIsOneGroup) {
  ConceptoParametrico c("G$");
  c.AnadirParametro("UNO");
  c.AnadirOpciones("a\\b\\");
  c.AnadirParametro("DOS");
  c.AnadirOpciones("a\\b\\");
  c.GenerarCombinaciones();
  // Neither parameter name is special, so the first special position is 0 and there is no PLAN
  // MARCO position.
  EXPECT_EQ(c.PosicionPrimerParametroEspecial(), 0);
  EXPECT_EQ(c.PosicionPlanMarco(), -1);
  EXPECT_EQ(c.CombinacionPlanMarcoC({"ac"}), "");
  std::vector<PtString> representantes;
  EXPECT_EQ(c.RepresentantesDeGrupos(representantes), 1);
  std::vector<PtString> grupo;
  EXPECT_EQ(c.CombinacionesDelGrupo("ab", grupo), 2);
  // Here the group runs from "ab" through the combinations after it, leaving out "aa".
  EXPECT_EQ(Narrow(grupo), (Lista{"ab", "ba", "bb"}));

  // A concept with no parameters still has one representative, the empty code.
  ConceptoParametrico vacio("V$");
  std::vector<PtString> uno;
  EXPECT_EQ(vacio.RepresentantesDeGrupos(uno), 1);
  EXPECT_EQ(Narrow(uno), Lista{""});
}

}  // namespace
