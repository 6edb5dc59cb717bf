// Unit and element chapters: the longest-prefix lookups, the collectors, roots and levels, the
// deletes (checked after reopening, with a write failure, on chapters attached under each other)
// and the copies into a second database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "platform/objectdb/testhooks.h"
#include "specs/concepto_parametrico.h"
#include "tests/bank/conceptos_prueba.h"
#include "works/presupuesto.h"

namespace {

// Adds helpers for chapters of either class (units or elements) to the concepts fixture.
class CapitulosTest : public ConceptosTest {
 public:
  // A stored chapter of class C in the base (held by the caller).
  template <class C>
  static C* NuevoCapitulo(PtBase* base, const std::string& codigo, C* padre = nullptr) {
    // The chapter is assigned its code and stored; Assign must answer 0 and Store must not answer
    // a negative value. When a parent is given, the parent is stored again so that the new link is
    // saved.
    auto* capitulo = new C();
    capitulo->AsignarCodigo(codigo.c_str());
    EXPECT_EQ(capitulo->Assign(base), 0);
    EXPECT_GE(capitulo->Store(0), 0);
    if (padre) {
      EXPECT_GE(padre->AnadirSubcapitulo(capitulo), 0);
      EXPECT_GE(padre->Store(0), 0);
    }
    return capitulo;
  }
  template <class C>
  C* NuevoCapitulo(const std::string& codigo, C* padre = nullptr) {
    return NuevoCapitulo<C>(base_, codigo, padre);
  }
  template <class C>
  C* BuscarCapitulo(PtBase* base, const std::string& codigo) {
    PtAllSetOf<C> todos(base);
    // Looks up the chapter by code through a cursor over every chapter of class C, and answers
    // nullptr when none is found.
    IteradorDe<C, C::kCodigo, false> cursor(&todos);
    PtString guardado(codigo.c_str());
    // Leading '_' characters are stored as '!', so the key is converted the same way first; for
    // example "__A" is searched as "!!A", the stored code checked near the end of the first test.
    ReemplazarCaracteresIniciales('_', '!', guardado);
    C* capitulo = dynamic_cast<C*>(cursor.Buscar(guardado));
    // A hold is taken only on a found chapter, so every non-null result must be released with
    // Forget.
    if (capitulo) capitulo->Remember();
    return capitulo;
  }
  // The codes of the set's objects, in the set's order.
  static std::vector<std::string> Codigos(PtObjectSet& conjunto) {
    std::vector<std::string> codigos;
    for (int k = 0; k < conjunto.GetNum(); ++k) {
      PtObject* objeto = nullptr;
      // An element that cannot be fetched is skipped, so fewer codes than GetNum may come back;
      // each object that is fetched is given back with Unget.
      if (conjunto.Get(objeto, k, 0) < 0) continue;
      codigos.push_back(PtStringATexto(dynamic_cast<Turno*>(objeto)->ObtenerCodigo()));
      conjunto.Unget(objeto);
    }
    return codigos;
  }
  // Used wherever the order of a result is not part of what is checked.
  static std::vector<std::string> Ordenados(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  // The code of a found chapter ("" for none), releasing it.
  template <class C>
  static std::string CodigoDe(C* capitulo) {
    // Answers "" for nullptr, so a failed lookup compares equal to an expected empty code.
    if (!capitulo) return "";
    std::string codigo = PtStringATexto(capitulo->ObtenerCodigo());
    capitulo->Forget();
    return codigo;
  }
};

TEST_F(CapitulosTest, LongestPrefixAndExplicitChapterOfUnitsAndElements) {
  // Every code exists both as a unit chapter and as an element chapter, so each lookup below is
  // checked against both classes.
  for (const char* codigo : {"01", "0102", "__", "__A", "AX1", "A*", "Z"}) {
    NuevoCapitulo<CapituloUnidades>(codigo)->Forget();
    NuevoCapitulo<CapituloElementos>(codigo)->Forget();
  }
  struct Caso {
    const char* concepto;
    const char* capitulo;
  };
  // Each concept gets the longest chapter code that is a prefix of it. "010203" matches both 01
  // and 0102 and gets 0102; "__B" gets "__" and not "__A"; "A*1" gets "A*" because the star is
  // compared literally; "02" and "B" match no chapter.
  const Caso casos[] = {{"010203", "0102"}, {"0199", "01"}, {"02", ""},      {"__B", "__"},
                        {"__A1", "__A"},    {"A*1", "A*"},  {"AX12", "AX1"}, {"B", ""}};
  for (const Caso& caso : casos) {
    UnidadDeObra* unidad = NuevaUnidad(caso.concepto);
    Elemento* elemento = NuevoElemento(caso.concepto);
    EXPECT_EQ(CodigoDe(unidad->BuscarCapitulo()), caso.capitulo) << caso.concepto;
    EXPECT_EQ(CodigoDe(elemento->BuscarCapitulo()), caso.capitulo) << caso.concepto;
    // Matching by code never sets the explicit chapter, so both explicit lookups answer nullptr.
    EXPECT_EQ(unidad->CapituloPropio(), nullptr);
    EXPECT_EQ(elemento->CapituloDirecto(), nullptr);
    unidad->Forget();
    elemento->Forget();
  }
  // An explicit listing answers whatever the code.
  UnidadDeObra* unidad = NuevaUnidad("0102X");
  Elemento* elemento = NuevoElemento("0102X");
  auto* cu = BuscarCapitulo<CapituloUnidades>(base_, "Z");
  auto* ce = BuscarCapitulo<CapituloElementos>(base_, "Z");
  // Listing the concepts under Z sets their explicit chapter, while BuscarCapitulo still answers
  // the prefix match 0102.
  cu->AnadirUnidad(unidad);
  ce->AnadirElemento(elemento);
  ASSERT_GE(cu->Store(0), 0);
  ASSERT_GE(ce->Store(0), 0);
  EXPECT_EQ(CodigoDe(unidad->CapituloPropio()), "Z");
  EXPECT_EQ(CodigoDe(elemento->CapituloDirecto()), "Z");
  EXPECT_EQ(CodigoDe(unidad->BuscarCapitulo()), "0102");

  // Deleting the concept takes it out of the chapter list (checked after reopening).
  unidad->Delete(0);
  elemento->Delete(0);
  unidad->Forget();
  elemento->Forget();
  cu->Forget();
  ce->Forget();
  // After the concepts are deleted and the base is reopened, the stored chapters list no units or
  // elements.
  ReabrirBase();
  cu = BuscarCapitulo<CapituloUnidades>(base_, "Z");
  ce = BuscarCapitulo<CapituloElementos>(base_, "Z");
  EXPECT_EQ(cu->Unidades().GetNum(), 0);
  EXPECT_EQ(ce->Elementos().GetNum(), 0);
  EXPECT_EQ(cu->ObtenerCodigo(), "Z");
  cu->Forget();
  ce->Forget();
  auto* raro = BuscarCapitulo<CapituloUnidades>(base_, "__A");
  ASSERT_NE(raro, nullptr);
  // The stored code has its leading underscores as '!', while ObtenerCodigo answers them as
  // underscores.
  EXPECT_EQ(raro->CodigoGuardado(), "!!A");
  EXPECT_EQ(raro->ObtenerCodigo(), "__A");
  raro->Forget();
}

TEST_F(CapitulosTest, FileTextsOfAConceptAndItsChapterChain) {
  auto* raiz = NuevoCapitulo<CapituloElementos>("R");
  raiz->AsignarCadena1("raiz.pdf");
  ASSERT_GE(raiz->Store(0), 0);
  auto* hijo = NuevoCapitulo<CapituloElementos>("R1", raiz);
  hijo->AsignarCadena1("hijo.pdf");
  ASSERT_GE(hijo->Store(0), 0);
  Elemento* elemento = NuevoElemento("R1X");
  elemento->AsignarCadena1("propio.pdf");
  ASSERT_GE(elemento->Store(0), 0);
  PtStringLSet lista;
  // Gathers the element's own text plus one from each chapter up its chain, R1 then R; the result
  // is sorted because its order is not asserted.
  elemento->ReunirCadenas1(lista);
  std::vector<std::string> textos;
  for (const PtString& texto : lista.Items()) textos.push_back(PtStringATexto(texto));
  EXPECT_EQ(Ordenados(textos), (std::vector<std::string>{"hijo.pdf", "propio.pdf", "raiz.pdf"}));
  for (Turno* t : std::vector<Turno*>{elemento, hijo, raiz}) t->Forget();
}

TEST_F(CapitulosTest, CollectorsRootsAndLevels) {
  auto* raiz = NuevoCapitulo<CapituloUnidades>("01");
  auto* hijo = NuevoCapitulo<CapituloUnidades>("0102", raiz);
  auto* nieto = NuevoCapitulo<CapituloUnidades>("010203", hijo);
  auto* otro = NuevoCapitulo<CapituloUnidades>("02");
  // Each code matches one chapter by prefix except 03A, which matches none. 03B does not match by
  // code and is reached only through the explicit listing under 01.
  for (const char* codigo : {"01A", "0102A", "010203A", "02A", "03A"}) NuevaUnidad(codigo)->Forget();
  UnidadDeObra* explicita = NuevaUnidad("03B");
  UnidadDeObra* doble = NuevaUnidad("01B");
  raiz->AnadirUnidad(explicita);
  raiz->AnadirUnidad(doble);  // also found by its code: once
  ASSERT_GE(raiz->Store(0), 0);
  explicita->Forget();
  doble->Forget();

  struct Caso {
    int modo;
    std::vector<std::string> codigos;
  };
  // Mode 0 gathers nothing here. Modes 1 and 3 both give the root's own matches and listed units
  // plus those of its two levels of subchapters, five codes in all.
  const Caso casos[] = {{0, {}},
                        {1, {"010203A", "0102A", "01A", "01B", "03B"}},
                        {3, {"010203A", "0102A", "01A", "01B", "03B"}}};
  for (const Caso& caso : casos) {
    PtObjectSet conjunto(base_);
    raiz->ReunirUnidades(conjunto, caso.modo);
    EXPECT_EQ(Ordenados(Codigos(conjunto)), caso.codigos) << caso.modo;
  }
  {
    PtObjectSet conjunto(base_);
    otro->ReunirUnidadesPorCodigo(conjunto);
    EXPECT_EQ(Codigos(conjunto), std::vector<std::string>{"02A"});
  }

  // Budgets and parametric concepts: the flag tells whether only units were found.
  int16_t soloUnidades = 5;
  PtObjectSet conjunto(base_);
  // The flag starts at 5 to show that the call writes it: 1 here, where only the unit 02A is
  // found. The budget 02P does not exist yet at this point.
  otro->ReunirConceptos(conjunto, soloUnidades, 1);
  EXPECT_EQ(soloUnidades, 1);
  auto* presupuesto = new Presupuesto();
  presupuesto->AsignarCodigo("02P");
  ASSERT_EQ(presupuesto->Assign(base_), 0);
  ASSERT_GE(presupuesto->Store(0), 0);
  presupuesto->Forget();
  // Chapter 02P matches no unit but matches the budget 02P, so the flag is set to 0. The chapter
  // is deleted afterwards, while the budget stays in the base.
  auto* vacio = NuevoCapitulo<CapituloUnidades>("02P");
  PtObjectSet conPresupuesto(base_);
  vacio->ReunirConceptos(conPresupuesto, soloUnidades, 1);
  EXPECT_EQ(soloUnidades, 0);
  EXPECT_EQ(Codigos(conPresupuesto), std::vector<std::string>{"02P"});
  ASSERT_GE(vacio->Delete(0), 0);
  vacio->Forget();

  // An empty code matches everything.
  auto* todo = NuevoCapitulo<CapituloUnidades>("");
  // 8 is the seven units (01A, 0102A, 010203A, 02A, 03A, 03B, 01B) plus the budget 02P. The
  // chapter is then deleted so that it does not show up among the roots below.
  PtObjectSet todos(base_);
  todo->ReunirUnidadesYPresupuestos(todos, 1);
  EXPECT_EQ(todos.GetNum(), 8);
  todo->Delete(0);
  todo->Forget();

  // Levels count from 1 at a root and grow by one for each parent above.
  EXPECT_EQ(raiz->Nivel(), 1);
  EXPECT_EQ(hijo->Nivel(), 2);
  EXPECT_EQ(nieto->Nivel(), 3);

  // A detached chapter is a root while Padre still answers its former parent.
  ASSERT_GE(hijo->QuitarSubcapitulo(nieto), 0);
  // The detached chapter 010203 is now listed among the roots, which come back in code order.
  ASSERT_GE(hijo->Store(0), 0);
  PtObjectSet raices(base_);
  BuscarCapitulosUnidadesRaiz(raices);
  EXPECT_EQ(Codigos(raices), (std::vector<std::string>{"01", "010203", "02"}));
  EXPECT_FALSE(nieto->TienePadre());
  // Padre still answers the former parent 0102 even though TienePadre is false.
  EXPECT_EQ(CodigoDe(nieto->Padre()), "0102");
  for (auto* c : {raiz, hijo, nieto, otro}) c->Forget();
}

TEST_F(CapitulosTest, DeletesKeepConceptsAndLeaveNoHalfDeletedTree) {
  auto* raiz = NuevoCapitulo<CapituloElementos>("E");
  auto* hijo = NuevoCapitulo<CapituloElementos>("E1", raiz);
  NuevoCapitulo<CapituloElementos>("E11", hijo)->Forget();
  auto* plano = NuevoCapitulo<CapituloElementos>("F");
  NuevoCapitulo<CapituloElementos>("F1", plano)->Forget();
  NuevoCapitulo<CapituloElementos>("F2", plano)->Forget();
  // E11X matches the chapter E11 by code, and it must still be there after every chapter has been
  // deleted.
  NuevoElemento("E11X")->Forget();
  hijo->Forget();
  plano->Forget();

  // A write failure midway: the reopened database is unchanged.
  pt::testing::InjectWriteFailures(1);
  // With one write failure injected, the recursive delete throws; injection is switched off again
  // before anything else is written.
  EXPECT_ANY_THROW(raiz->Delete(1));
  pt::testing::InjectWriteFailures(0);
  raiz->Forget();
  // After reopening, all three chapters of the tree are still found.
  ReabrirBase();
  for (const char* codigo : {"E", "E1", "E11"}) {
    auto* capitulo = BuscarCapitulo<CapituloElementos>(base_, codigo);
    ASSERT_NE(capitulo, nullptr) << codigo;
    capitulo->Forget();
  }

  raiz = BuscarCapitulo<CapituloElementos>(base_, "E");
  // Delete(1) removes E together with E1 and E11, while Delete(0) on F removes only F, which
  // leaves F1 and F2 as roots.
  EXPECT_GE(raiz->Delete(1), 0);
  raiz->Forget();
  plano = BuscarCapitulo<CapituloElementos>(base_, "F");
  plano->Delete(0);
  plano->Forget();
  ReabrirBase();
  for (const char* codigo : {"E", "E1", "E11", "F"})
    EXPECT_EQ(BuscarCapitulo<CapituloElementos>(base_, codigo), nullptr) << codigo;
  // The element whose code matched a deleted chapter is still in the base.
  Elemento* elemento = Buscar<Elemento, IteradorElemento>("E11X");
  ASSERT_NE(elemento, nullptr);
  elemento->Forget();
  PtObjectSet raices(base_);
  BuscarCapitulosElementosRaiz(raices);
  EXPECT_EQ(Codigos(raices), (std::vector<std::string>{"F1", "F2"}));
}

TEST_F(CapitulosTest, EmptyChaptersAndLoopsEnd) {
  auto* a = NuevoCapitulo<CapituloUnidades>("A");
  auto* b = NuevoCapitulo<CapituloUnidades>("B", a);
  NuevoCapitulo<CapituloUnidades>("B1", b)->Forget();
  auto* c = NuevoCapitulo<CapituloUnidades>("C");
  auto* c1 = NuevoCapitulo<CapituloUnidades>("C1", c);
  NuevaUnidad("C1X")->Forget();
  c1->Forget();
  b->Forget();
  a->Forget();
  c->Forget();
  // A, B and B1 hold no units and are removed. C1 matches C1X, so C1 and its parent C are kept,
  // and only C remains as a root.
  BorrarCapitulosUnidadesVacios(base_);
  ReabrirBase();
  PtObjectSet raices(base_);
  BuscarCapitulosUnidadesRaiz(raices);
  EXPECT_EQ(Codigos(raices), std::vector<std::string>{"C"});

  // Two chapters attached under each other.
  auto* x = NuevoCapitulo<CapituloUnidades>("X");
  // X is Y's parent and Y is also X's parent, which forms a two-chapter loop.
  auto* y = NuevoCapitulo<CapituloUnidades>("Y", x);
  ASSERT_GE(y->AnadirSubcapitulo(x), 0);
  ASSERT_GE(y->Store(0), 0);
  NuevaUnidad("XU")->Forget();
  PtObjectSet conjunto(base_);
  // Mode 3 ends despite the loop and finds XU once.
  x->ReunirUnidades(conjunto, 3);
  EXPECT_EQ(Codigos(conjunto), std::vector<std::string>{"XU"});
  // In the loop the level is 2, the value asserted here.
  EXPECT_EQ(x->Nivel(), 2);
  PtStringLSet cadenas;
  x->ReunirCadenas1(cadenas);
  // The climbs gave back the hold they took on x when the loop led back to it.
  EXPECT_EQ(x->GetHoldCount(), 1);
  PtBase* otra = CrearBase("otra");
  // Copying and then deleting with Delete(1) both end on the loop; after reopening, neither X nor
  // Y is found.
  CapituloUnidades* copia = x->CopiarABase(otra, false);
  ASSERT_NE(copia, nullptr);
  copia->Forget();
  EXPECT_GE(x->Delete(1), 0);
  x->Forget();
  y->Forget();
  CerrarBase(otra);
  ReabrirBase();
  EXPECT_EQ(BuscarCapitulo<CapituloUnidades>(base_, "X"), nullptr);
  EXPECT_EQ(BuscarCapitulo<CapituloUnidades>(base_, "Y"), nullptr);
}

TEST_F(CapitulosTest, CopiesBringAncestorsOrSubchaptersAndKeepExistingOnes) {
  auto* raiz = NuevoCapitulo<CapituloUnidades>("R");
  raiz->AsignarTitulo("Raiz");
  ASSERT_GE(raiz->Store(0), 0);
  auto* medio = NuevoCapitulo<CapituloUnidades>("R1", raiz);
  NuevoCapitulo<CapituloUnidades>("R2", raiz)->Forget();
  auto* hoja = NuevoCapitulo<CapituloUnidades>("R11", medio);
  NuevoCapitulo<CapituloUnidades>("R12", medio)->Forget();
  PtBase* otra = CrearBase("otra");
  // R2 already exists in the target before any copy is made.
  auto* existente = NuevoCapitulo<CapituloUnidades>(otra, "R2");

  // With the flag set, copying R11 brings its ancestors R1 and R (R with its title "Raiz") but not
  // its sibling R12.
  CapituloUnidades* copia = hoja->CopiarABase(otra, true);
  ASSERT_NE(copia, nullptr);
  copia->Forget();
  auto* r2 = BuscarCapitulo<CapituloUnidades>(base_, "R2");
  // Copying R2 answers the chapter that already exists in the target. It is released twice: once
  // for the hold taken when it was created, once for the hold returned by the copy.
  EXPECT_EQ(r2->CopiarABase(otra, false), existente);
  existente->Forget();
  existente->Forget();
  r2->Forget();
  CerrarBase(otra);
  otra = AbrirBase("otra");
  auto* r = BuscarCapitulo<CapituloUnidades>(otra, "R");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ObtenerTitulo(), "Raiz");
  // R in the target lists only R1: the R2 that already existed there was not attached under it.
  EXPECT_EQ(r->Subcapitulos().GetNum(), 1);
  auto* r1 = BuscarCapitulo<CapituloUnidades>(otra, "R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->Subcapitulos().GetNum(), 1);
  EXPECT_EQ(r1->Nivel(), 2);
  r1->Forget();
  r->Forget();
  auto* r11 = BuscarCapitulo<CapituloUnidades>(otra, "R11");
  ASSERT_NE(r11, nullptr);
  EXPECT_EQ(r11->Nivel(), 3);
  r11->Forget();
  EXPECT_EQ(BuscarCapitulo<CapituloUnidades>(otra, "R12"), nullptr);

  CerrarBase(otra);

  // With the flag clear the subchapters come too (and the ancestors with the path only).
  PtBase* tercera = CrearBase("tercera");
  // With the flag clear, copying R1 brings both of its subchapters, each with R1 as its parent,
  // while its sibling R2 stays out.
  copia = medio->CopiarABase(tercera, false);
  copia->Forget();
  CerrarBase(tercera);
  tercera = AbrirBase("tercera");
  for (const char* codigo : {"R11", "R12"}) {
    auto* subcapitulo = BuscarCapitulo<CapituloUnidades>(tercera, codigo);
    ASSERT_NE(subcapitulo, nullptr) << codigo;
    EXPECT_EQ(CodigoDe(subcapitulo->Padre()), "R1");
    subcapitulo->Forget();
  }
  EXPECT_EQ(BuscarCapitulo<CapituloUnidades>(tercera, "R2"), nullptr);
  CerrarBase(tercera);
  for (auto* c : {raiz, medio, hoja}) c->Forget();
}

}  // namespace
