// Waste chapters: classification codes, the tree and related chapters, the collectors (also with
// codes that hold the database's wildcard), copies into another database and looping trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/bank/residuos_prueba.h"

namespace {

using CapituloResiduosTest = ResiduosTest;
using Lista = std::vector<std::string>;

// Each case builds a chapter of the given kind with its related chapters, stores it and reopens
// the base, so the four answers are read back from stored data. In "MIXTO" the kind-1 answer comes
// from the kind-1 related chapter ("ZR19018", index 2) and the kind-2 answer from the kind-2 one
// ("ZC19012", index 0). "CRUZADO" lists them the other way round and still gets each from the
// matching kind, so the order of the related list does not matter.
TEST_F(CapituloResiduosTest, ClassificationCodesComeFromTheKindOrTheRelatedChapters) {
  struct Relacionado {
    const char* codigo;
    int tipo;
  };
  const struct {  // NOLINT(clang-analyzer-optin.performance.Padding): a table of cases, read as written
    const char* codigo;
    int tipo;
    std::vector<Relacionado> relacionados;
    // Expected answers: the kind-1 code and index, then the kind-2 code and index. Across this
    // table a chapter with no classification answers "" with 11 for kind 1 and "" with 3 for kind
    // 2.
    const char* tipo1;
    int indice1;
    const char* tipo2;
    int indice2;
  } casos[] = {
      {"NUEVO", CapituloResiduos::kSinTipo, {}, "", 11, "", 3},
      {"ZC19013", CapituloResiduos::kTipo2, {}, "", 11, "ZC19013", 1},
      {"ZR19016", CapituloResiduos::kTipo1, {}, "ZR19016", 11, "", 3},  // not in the kind-1 table
      {"ZR19015", CapituloResiduos::kTipo1, {}, "ZR19015", 0, "", 3},
      {"ZR20319", CapituloResiduos::kTipo1, {}, "ZR20319", 10, "", 3},
      {"MIXTO",
       CapituloResiduos::kTipoClasificado,
       {{"ZR19018", 1}, {"ZC19012", 2}},
       "ZR19018",
       2,
       "ZC19012",
       0},
      {"CRUZADO",
       CapituloResiduos::kTipoClasificado,
       {{"ZC19014", 2}, {"ZR19021", 1}},
       "ZR19021",
       5,
       "ZC19014",
       2},
      {"SIN", CapituloResiduos::kTipoClasificado, {{"OTRO", 3}}, "", 11, "", 3},
      // Kind 3 does not look at its related chapters.
      {"LIBRE", CapituloResiduos::kSinTipo, {{"ZR19018", 1}}, "", 11, "", 3},
  };
  for (const auto& caso : casos) {
    CapituloResiduos* capitulo = NuevoCapitulo(caso.codigo, caso.tipo);
    // Only the test's own hold on each related chapter is released here; the codes asserted after
    // reopening still come from these chapters, so the link has to survive the store and the
    // reopen.
    for (const Relacionado& r : caso.relacionados) {
      CapituloResiduos* relacionado = NuevoCapitulo(r.codigo, r.tipo);
      capitulo->AnadirRelacionado(relacionado);
      relacionado->Forget();
    }
    Guardar(capitulo);
    capitulo->Forget();
    // Reopening drops the in-memory objects, so the chapter is looked up again by its code and
    // everything after this point is checked from the stored data.
    ReabrirBase();
    capitulo = BuscarCapitulo(base_, caso.codigo);
    // The case's code is streamed into each failure message so that a failing row of the table can
    // be told apart.
    ASSERT_NE(capitulo, nullptr) << caso.codigo;
    EXPECT_EQ(capitulo->CodigoTipo1(), caso.tipo1) << caso.codigo;
    EXPECT_EQ(capitulo->IndiceTipo1(), caso.indice1) << caso.codigo;
    EXPECT_EQ(capitulo->CodigoTipo2(), caso.tipo2) << caso.codigo;
    EXPECT_EQ(capitulo->IndiceTipo2(), caso.indice2) << caso.codigo;
    capitulo->Forget();
  }
}

// The related list ignores a chapter added a second time and keeps at most three, in the order
// they were added.
TEST_F(CapituloResiduosTest, AtMostThreeRelatedChaptersEachOnce) {
  CapituloResiduos* capitulo = NuevoCapitulo("C");
  std::vector<CapituloResiduos*> otros;
  for (const char* codigo : {"R1", "R2", "R3", "R4"}) otros.push_back(NuevoCapitulo(codigo));
  capitulo->AnadirRelacionado(otros[0]);
  // The same chapter added twice is kept once, so the count stays at 1.
  capitulo->AnadirRelacionado(otros[0]);
  EXPECT_EQ(capitulo->Relacionados().GetNum(), 1);
  // The loop adds R1 again (ignored as a repeat), then R2 and R3, and R4 is left out as a fourth,
  // which gives R1, R2, R3.
  for (CapituloResiduos* otro : otros) capitulo->AnadirRelacionado(otro);
  Guardar(capitulo);
  EXPECT_EQ(Codigos(capitulo->Relacionados()), (Lista{"R1", "R2", "R3"}));
  // R4 never made it into the list, so removing it answers pt::kNoObjectThere; removing R2 answers
  // 0 and leaves R1 and R3 in their order.
  EXPECT_EQ(capitulo->QuitarRelacionado(otros[3]), pt::kNoObjectThere);
  EXPECT_EQ(capitulo->QuitarRelacionado(otros[1]), 0);
  EXPECT_EQ(Codigos(capitulo->Relacionados()), (Lista{"R1", "R3"}));
  for (CapituloResiduos* otro : otros) otro->Forget();
  capitulo->Forget();
}

// The child is created as kind 2 but takes kind 1 from its parent once it is attached; detaching
// it sets it back to kSinTipo.
TEST_F(CapituloResiduosTest, AttachingGivesTheParentsKindAndDetachingResetsIt) {
  CapituloResiduos* padre = NuevoCapitulo("ZR", CapituloResiduos::kTipo1);
  CapituloResiduos* hijo = NuevoCapitulo("ZR19015", CapituloResiduos::kTipo2);
  // "AA" is a second chapter with no parent, so the roots lookup further down finds two roots,
  // answered as AA then ZR.
  NuevoCapitulo("AA")->Forget();
  padre->AnadirSubcapitulo(hijo);
  Guardar(padre, hijo);
  // The test's holds are released and the base reopened, so the parent link and the inherited kind
  // are read back from the stored chapters.
  Soltar(padre, hijo);
  ReabrirBase();

  padre = BuscarCapitulo(base_, "ZR");
  hijo = BuscarCapitulo(base_, "ZR19015");
  EXPECT_EQ(hijo->Tipo(), CapituloResiduos::kTipo1);
  EXPECT_TRUE(hijo->TienePadre());
  // Padre answers the very object already held as padre (the pointers compare equal) and adds a
  // hold of its own, which is released here.
  CapituloResiduos* suPadre = hijo->Padre();
  EXPECT_EQ(suPadre, padre);
  suPadre->Forget();
  EXPECT_EQ(Codigos(padre->Subcapitulos()), Lista{"ZR19015"});
  PtOnDemandSet raices(base_);
  BuscarCapitulosResiduosRaiz(raices);
  EXPECT_EQ(Codigos(raices), (Lista{"AA", "ZR"}));

  // After a successful detach a second QuitarSubcapitulo of the same child answers
  // pt::kNoObjectThere.
  EXPECT_EQ(padre->QuitarSubcapitulo(hijo), 0);
  EXPECT_EQ(hijo->Tipo(), CapituloResiduos::kSinTipo);
  EXPECT_FALSE(hijo->TienePadre());
  EXPECT_EQ(hijo->Padre(), nullptr);
  EXPECT_EQ(padre->QuitarSubcapitulo(hijo), pt::kNoObjectThere);

  // PonerPadre changes only the kind: the child takes kind 1, yet TienePadre stays false and the
  // parent's subchapter list stays empty. Passing nullptr sets the kind back to kSinTipo.
  hijo->PonerPadre(padre);
  EXPECT_EQ(hijo->Tipo(), CapituloResiduos::kTipo1);
  EXPECT_FALSE(hijo->TienePadre());
  EXPECT_EQ(padre->Subcapitulos().GetNum(), 0);
  hijo->PonerPadre(nullptr);
  EXPECT_EQ(hijo->Tipo(), CapituloResiduos::kSinTipo);
  Soltar(padre, hijo);
}

TEST_F(CapituloResiduosTest, CollectorsGatherByCodeAndByListWithoutRepeats) {
  CapituloResiduos* padre = NuevoCapitulo("ZR19");
  CapituloResiduos* hijo = NuevoCapitulo("ZC");
  padre->AnadirSubcapitulo(hijo);
  // ZR19A and ZR19B match the code of ZR19, and ZC1 and ZC2 match ZC; X1 matches neither and is
  // reached only through the explicit listing in ZC.
  for (const char* codigo : {"ZR19A", "ZC1", "X1", "ZR19B", "ZC2"}) NuevoResiduo(codigo)->Forget();
  Residuo* listado = BuscarResiduo(base_, "ZR19A");
  Residuo* ajeno = BuscarResiduo(base_, "X1");
  padre->AnadirResiduo(listado);  // already found by its code
  hijo->AnadirResiduo(ajeno);
  hijo->AnadirResiduo(listado);  // also in the subchapter
  Guardar(padre, hijo, listado, ajeno);

  PtOnDemandSet propios(base_);
  // Mode 0 gathers only the parent's own concepts. ZR19A is both listed and matched by code, and
  // still appears once.
  padre->ReunirResiduos(propios, 0);
  EXPECT_EQ(Codigos(propios), (Lista{"ZR19A", "ZR19B"}));
  PtOnDemandSet todos(base_);
  // With subchapters the result is the parent's own concepts, then the subchapter's matches by
  // code, then its listed X1. ZR19A, which is also listed in the subchapter, is still counted
  // once.
  padre->ReunirResiduos(todos, CapituloResiduos::kModoConSubcapitulos);
  EXPECT_EQ(Codigos(todos), (Lista{"ZR19A", "ZR19B", "ZC1", "ZC2", "X1"}));

  // By code only: the parent's own concepts, and the subchapters' only when it has none.
  PtOnDemandSet porCodigo(base_);
  padre->ReunirResiduosPorCodigo(porCodigo);
  EXPECT_EQ(Codigos(porCodigo), (Lista{"ZR19A", "ZR19B"}));
  // V matches no concept by its own code, so the code-only collector falls back to its subchapter
  // ZC, which is now attached under both ZR19 and V.
  CapituloResiduos* vacio = NuevoCapitulo("V");
  vacio->AnadirSubcapitulo(hijo);
  PtOnDemandSet deHijos(base_);
  vacio->ReunirResiduosPorCodigo(deHijos);
  EXPECT_EQ(Codigos(deHijos), (Lista{"ZC1", "ZC2"}));
  Soltar(padre, hijo, listado, ajeno, vacio);
}

// The star in the chapter code "A*1" is compared as a plain character: AB1X and AX*1 do not match,
// and the concept whose code equals the chapter's own code does match.
TEST_F(CapituloResiduosTest, AChaptersCodeIsMatchedLiterallyAndOnlyTheAddedStarIsAWildcard) {
  CapituloResiduos* capitulo = NuevoCapitulo("A*1");
  for (const char* codigo : {"A*1X", "AB1X", "A*1", "A*", "AX*1"}) NuevoResiduo(codigo)->Forget();
  PtOnDemandSet hallados(base_);
  capitulo->ReunirResiduos(hallados, 0);
  EXPECT_EQ(Codigos(hallados), (Lista{"A*1X", "A*1"}));
  capitulo->Forget();
}

TEST_F(CapituloResiduosTest, CopyCreatesTheChapterWithItsParentsRelatedAndSubchaptersOnce) {
  CapituloResiduos* raiz = NuevoCapitulo("ZR", CapituloResiduos::kTipo1);
  CapituloResiduos* medio = NuevoCapitulo("ZR19");
  CapituloResiduos* hoja = NuevoCapitulo("ZR1901");
  CapituloResiduos* relacionado = NuevoCapitulo("ZC19012", CapituloResiduos::kTipo2);
  raiz->AnadirSubcapitulo(medio);
  medio->AnadirSubcapitulo(hoja);
  medio->AnadirRelacionado(relacionado);
  medio->AsignarTextoAdicional("adicional");
  medio->AsignarCadena2("cadena 2");
  // The backslashes stored here come back as forward slashes through ObtenerCadena1Generica on the
  // copy.
  medio->AsignarCadena1("ruta\\de\\medio");
  Guardar(raiz, medio, hoja, relacionado);

  // Copying the middle chapter with the flag clear brings its parent, its subchapter and its
  // related chapter, so the target ends with 4 chapters.
  CapituloResiduos* copia = medio->CopiarABase(Destino(), false);
  ASSERT_NE(copia, nullptr);
  copia->Forget();
  Soltar(raiz, medio, hoja, relacionado);
  Reabrir(destino_);

  CapituloResiduosAllSet copiados(destino_);
  EXPECT_EQ(copiados.GetNum(), 4);
  copia = BuscarCapitulo(destino_, "ZR19");
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->ObtenerTitulo(), "Capitulo ZR19");
  EXPECT_EQ(copia->TextoAdicional(), "adicional");
  EXPECT_EQ(copia->ObtenerCadena2(), "cadena 2");
  EXPECT_EQ(copia->ObtenerCadena1Generica(), "ruta/de/medio");
  // The copy was created with no kind set and takes kind 1 from its copied parent ZR. As a kind-1
  // chapter, its kind-1 code is its own code "ZR19".
  EXPECT_EQ(copia->Tipo(), CapituloResiduos::kTipo1);
  EXPECT_EQ(Codigos(copia->Subcapitulos()), Lista{"ZR1901"});
  EXPECT_EQ(Codigos(copia->Relacionados()), Lista{"ZC19012"});
  CapituloResiduos* padreCopia = copia->Padre();
  ASSERT_NE(padreCopia, nullptr);
  EXPECT_EQ(padreCopia->ObtenerCodigo(), "ZR");
  // The copied parent lists only ZR19 as its subchapter, not the other chapters it holds in the
  // source.
  EXPECT_EQ(Codigos(padreCopia->Subcapitulos()), Lista{"ZR19"});
  EXPECT_EQ(copia->CodigoTipo1(), "ZR19");

  // A code the target holds is answered unchanged.
  padreCopia->AsignarTitulo("propio");
  Guardar(padreCopia);
  raiz = BuscarCapitulo(base_, "ZR");
  // ZR already exists in the target, so the copy answers that same object: its locally set title
  // is kept and no fifth chapter is created.
  CapituloResiduos* otra = raiz->CopiarABase(destino_, false);
  EXPECT_EQ(otra, padreCopia);
  EXPECT_EQ(otra->ObtenerTitulo(), "propio");
  EXPECT_EQ(copiados.GetNum(), 4);
  Soltar(otra, raiz, padreCopia, copia);
}

// A tree read from a file may loop: related chapters naming each other, and a chapter attached
// under its own subchapter. Walks and copies end, and meet every chapter once.
TEST_F(CapituloResiduosTest, LoopingTreesAreCollectedAndCopiedOnce) {
  CapituloResiduos* a = NuevoCapitulo("A");
  CapituloResiduos* b = NuevoCapitulo("B");
  CapituloResiduos* c = NuevoCapitulo("C");
  // A and B name each other as related, and C sits under A while A sits under C, so both the
  // related links and the subchapter links form loops.
  a->AnadirRelacionado(b);
  b->AnadirRelacionado(a);
  a->AnadirSubcapitulo(c);
  c->AnadirSubcapitulo(a);
  Residuo* x = NuevoResiduo("X");
  c->AnadirResiduo(x);
  // A1 matches A by code, C1 matches C by code, and X is listed explicitly in C.
  for (const char* codigo : {"A1", "C1"}) NuevoResiduo(codigo)->Forget();
  Guardar(a, b, c, x);

  PtOnDemandSet todos(base_);
  // The walk over subchapters ends despite the loop, and each concept appears exactly once.
  a->ReunirResiduos(todos, CapituloResiduos::kModoConSubcapitulos);
  EXPECT_EQ(Codigos(todos), (Lista{"A1", "C1", "X"}));
  // V and W sit under each other and neither matches any concept, so the code-only fallback to
  // subchapters has to stop with an empty result.
  CapituloResiduos* vacio = NuevoCapitulo("V");
  CapituloResiduos* w = NuevoCapitulo("W");
  vacio->AnadirSubcapitulo(w);
  w->AnadirSubcapitulo(vacio);
  PtOnDemandSet ninguno(base_);
  vacio->ReunirResiduosPorCodigo(ninguno);
  EXPECT_EQ(ninguno.GetNum(), 0);

  // Each of the three chapters is copied on its own; the chapters brought by earlier copies are
  // found in the target and not duplicated.
  for (CapituloResiduos* origen : {a, b, c}) {
    CapituloResiduos* copia = origen->CopiarABase(Destino(), false);
    ASSERT_NE(copia, nullptr);
    copia->Forget();
  }
  // V is copied with the flag set, yet W still reaches the target.
  CapituloResiduos* copiaV = vacio->CopiarABase(destino_, true);
  copiaV->Forget();
  Soltar(a, b, c, x, vacio, w);
  Reabrir(destino_);
  CapituloResiduosAllSet copiados(destino_);
  Lista hallados = Codigos(copiados);
  // The codes are sorted because the order of the target's set of all chapters is not asserted.
  std::sort(hallados.begin(), hallados.end());
  EXPECT_EQ(hallados, (Lista{"A", "B", "C", "V", "W"}));
  CapituloResiduos* copiaA = BuscarCapitulo(destino_, "A");
  CapituloResiduos* copiaC = BuscarCapitulo(destino_, "C");
  // The copies keep both loops: A is related to B, C is under A, and A is under C.
  EXPECT_EQ(Codigos(copiaA->Relacionados()), Lista{"B"});
  EXPECT_EQ(Codigos(copiaA->Subcapitulos()), Lista{"C"});
  EXPECT_EQ(Codigos(copiaC->Subcapitulos()), Lista{"A"});
  Soltar(copiaA, copiaC);
}

}  // namespace
