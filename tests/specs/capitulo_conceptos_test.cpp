// Concept chapters after reopening: the concepts of a chapter, deleting empty chapters and
// subtrees, the root chapters, and trees made to loop.
#include "specs/capitulo_conceptos.h"

#include <cstddef>
#include <string>
#include <vector>

#include "tests/specs/parametrico_prueba.h"
#include "tests/support/pila_acotada.h"

namespace {

using CapituloConceptosTest = ParametricoTest;

void GuardarConcepto(PtBase* base, const char* codigo) {
  auto* c = new ConceptoParametrico(codigo);
  ASSERT_EQ(c->Assign(base), 0);
  ASSERT_EQ(c->Store(0), 0);
  c->Forget();
}

// A stored chapter (held by the caller), a sub-chapter of `padre` when given.
CapituloConceptos* Capitulo(PtBase* base, const char* codigo, CapituloConceptos* padre = nullptr) {
  auto* capitulo = new CapituloConceptos();
  capitulo->AsignarCodigo(codigo);
  EXPECT_EQ(capitulo->Assign(base), 0);
  EXPECT_EQ(capitulo->Store(0), 0);
  if (padre) {
    EXPECT_EQ(padre->AnadirSubcapitulo(capitulo), 0);
    EXPECT_EQ(padre->Store(0), 0);
  }
  return capitulo;
}

CapituloConceptos* BuscarCapitulo(PtBase* base, const char* codigo) {
  CapituloConceptosAllSet capitulos(base);
  IteradorCapituloConceptos cursor(&capitulos);
  auto* capitulo = static_cast<CapituloConceptos*>(cursor.Buscar(codigo));
  if (capitulo) capitulo->Remember();
  return capitulo;
}

std::vector<std::string> Codigos(PtObjectSet& conjunto) {
  std::vector<std::string> codigos;
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k) < 0) continue;
    codigos.push_back(static_cast<Turno*>(objeto)->ObtenerCodigo().Narrow());
    conjunto.Unget(objeto);
  }
  return codigos;
}

std::vector<std::string> TodosLosCapitulos(PtBase* base) {
  CapituloConceptosAllSet capitulos(base);
  return Codigos(capitulos);
}

// R (root) with C01 and C02; C01 has C011 and C012, C02 has D1; E is a root with sub-chapter E1.
// Concepts: C01X$, C012A$, D1A$.
PtBase* Arbol(const std::string& nombre) {
  PtBase* base = BancoTest::CrearBase(nombre);
  for (const char* codigo : {"C01X$", "C012A$", "D1A$"}) GuardarConcepto(base, codigo);
  CapituloConceptos* r = Capitulo(base, "R");
  CapituloConceptos* c01 = Capitulo(base, "C01", r);
  CapituloConceptos* c02 = Capitulo(base, "C02", r);
  for (CapituloConceptos* c :
       {Capitulo(base, "C011", c01), Capitulo(base, "C012", c01), Capitulo(base, "D1", c02)}) {
    c->Forget();
  }
  CapituloConceptos* e = Capitulo(base, "E");
  Capitulo(base, "E1", e)->Forget();
  for (CapituloConceptos* c : {r, c01, c02, e}) c->Forget();
  return base;
}

TEST_F(CapituloConceptosTest, ConceptsOfAChapterStopBelowAChapterThatFoundSome) {
  PtBase* base = Arbol("banco");
  Reabrir(base);
  struct Caso {
    const char* capitulo;
    std::vector<std::string> conceptos;
  };
  const Caso casos[] = {
      {"C01", {"C01X$", "C012A$"}},  // its own query finds both: C012 is not searched
      // R finds nothing itself; C01 then finds its two, and C02 is queried but not descended.
      {"R", {"C01X$", "C012A$"}},
      {"C02", {"D1A$"}},
      {"E", {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.capitulo);
    CapituloConceptos* capitulo = BuscarCapitulo(base, caso.capitulo);
    ASSERT_NE(capitulo, nullptr);
    ConceptoParametricoOnDemandLSet conceptos(base);
    capitulo->ConceptosDelCapitulo(conceptos);
    EXPECT_EQ(Codigos(conceptos), caso.conceptos);
    capitulo->Forget();
  }
  CerrarBase(base);
}

TEST_F(CapituloConceptosTest, EmptyChaptersGoAndRootsAreListedInCodeOrder) {
  PtBase* base = Arbol("banco");
  Reabrir(base);
  CapituloConceptos::BorrarCapitulosVacios(base);
  Reabrir(base);
  // E, E1 and C011 find nothing, even below them; R, C01, C012, C02 and D1 find concepts.
  EXPECT_EQ(TodosLosCapitulos(base), (std::vector<std::string>{"R", "C01", "C02", "C012", "D1"}));

  CapituloConceptos* c02 = BuscarCapitulo(base, "C02");
  CapituloConceptos* r = BuscarCapitulo(base, "R");
  EXPECT_EQ(r->QuitarSubcapitulo(c02), 0);
  EXPECT_LT(r->QuitarSubcapitulo(c02), 0);
  ASSERT_EQ(r->Store(0), 0);
  EXPECT_FALSE(c02->EsSubcapitulo());
  c02->Forget();
  r->Forget();
  Reabrir(base);
  ConceptoParametricoOnDemandLSet raices(base);
  CapituloConceptos::CapitulosRaiz(raices);
  EXPECT_EQ(Codigos(raices), (std::vector<std::string>{"C02", "R"}));
  CerrarBase(base);
}

TEST_F(CapituloConceptosTest, DeletingAChapterRemovesItsSubtreeAndItsEntryInTheParent) {
  PtBase* base = Arbol("banco");
  Reabrir(base);
  CapituloConceptos* c01 = BuscarCapitulo(base, "C01");
  CapituloConceptos* padre = c01->CapituloPadre();
  ASSERT_NE(padre, nullptr);
  EXPECT_EQ(padre->ObtenerCodigo(), "R");
  padre->Forget();
  EXPECT_EQ(c01->Delete(0), 0);
  c01->Forget();
  Reabrir(base);
  EXPECT_EQ(TodosLosCapitulos(base), (std::vector<std::string>{"R", "C02", "D1", "E", "E1"}));
  CapituloConceptos* r = BuscarCapitulo(base, "R");
  EXPECT_EQ(Codigos(r->Subcapitulos()), std::vector<std::string>{"C02"});
  r->Forget();
  // The concepts stay.
  ConceptoParametricoAllSet conceptos(base);
  EXPECT_EQ(conceptos.GetNum(), 3);
  CerrarBase(base);
}

TEST_F(CapituloConceptosTest, AChapterBelowItsOwnDescendantLeavesEveryWalkFinite) {
  PtBase* base = Arbol("banco");
  // R becomes a sub-chapter of C011, its own grandchild; and E lists itself.
  CapituloConceptos* r = BuscarCapitulo(base, "R");
  CapituloConceptos* c011 = BuscarCapitulo(base, "C011");
  CapituloConceptos* e = BuscarCapitulo(base, "E");
  EXPECT_EQ(c011->AnadirSubcapitulo(r), 0);
  ASSERT_EQ(c011->Store(0), 0);
  EXPECT_EQ(e->AnadirSubcapitulo(e), 0);
  ASSERT_EQ(e->Store(0), 0);
  for (CapituloConceptos* c : {r, c011, e}) c->Forget();
  Reabrir(base);

  CapituloConceptos* c02 = BuscarCapitulo(base, "C02");
  CapituloConceptos* raiz = c02->CapituloRaizDelArbol();
  ASSERT_NE(raiz, nullptr);
  EXPECT_EQ(raiz->ObtenerCodigo(), "C01");  // C02, R, C011, C01, then R again: the climb stops
  raiz->Forget();
  c02->Forget();

  CapituloConceptos* vacio = BuscarCapitulo(base, "E");
  ConceptoParametricoOnDemandLSet nada(base);
  vacio->ConceptosDelCapitulo(nada);
  EXPECT_EQ(nada.GetNum(), 0);
  vacio->Forget();

  CapituloConceptos::BorrarCapitulosVacios(base);
  CapituloConceptos* bajo = BuscarCapitulo(base, "C011");
  ASSERT_NE(bajo, nullptr);
  EXPECT_EQ(bajo->Delete(0), 0);
  bajo->Forget();
  Reabrir(base);
  EXPECT_EQ(TodosLosCapitulos(base), std::vector<std::string>{});
  CerrarBase(base);
}

// A chain of 100 000 chapters, far deeper than a 256 KiB stack could recurse through: the concepts
// below its top are found, the climb reaches the root, and deleting the top takes the whole chain.
TEST_F(CapituloConceptosTest, AChainDeeperThanTheStackIsSearchedClimbedAndDeleted) {
  constexpr int kProfundidad = 100000;
  PtBase* base = CrearBase("profundo");
  CapituloConceptos* arriba = nullptr;
  CapituloConceptos* abajo = nullptr;
  {
    PtTransaction transaccion(base);
    arriba = Capitulo(base, "K0");
    abajo = arriba;
    for (int k = 1; k < kProfundidad; ++k) {
      CapituloConceptos* hijo = Capitulo(base, ("K" + std::to_string(k)).c_str(), abajo);
      if (abajo != arriba) abajo->Forget();
      abajo = hijo;
    }
    ASSERT_EQ(transaccion.Commit(), 0);
  }
  GuardarConcepto(base, "K99999X$");
  EnPilaAcotada(std::size_t{256} << 10, [&] {
    ConceptoParametricoOnDemandLSet encontrados(base);
    arriba->ConceptosDelCapitulo(encontrados);
    EXPECT_EQ(Codigos(encontrados), (std::vector<std::string>{"K99999X$"}));
    CapituloConceptos* raiz = abajo->CapituloRaizDelArbol();
    EXPECT_EQ(raiz, arriba);
    raiz->Forget();
    abajo->Forget();
    EXPECT_GE(arriba->Delete(0), 0);
  });
  arriba->Forget();
  Reabrir(base);
  EXPECT_EQ(TodosLosCapitulos(base).size(), 0U);
  CerrarBase(base);
}

}  // namespace
