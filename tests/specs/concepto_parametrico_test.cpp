// Parametric concepts: the stored description read back after reopening, the cursor's find and
// selection by code, and the delete with its chapters.
#include "specs/concepto_parametrico.h"

#include <string>
#include <vector>

#include "calculator/calculadora.h"
#include "platform/objectdb/testhooks.h"
#include "specs/capitulo_conceptos.h"
#include "tests/specs/parametrico_prueba.h"

namespace {

using ConceptoParametricoTest = ParametricoTest;

// The concept of the base with the code, held by the caller; null when none.
ConceptoParametrico* Buscar(PtBase* base, const char* codigo) {
  // Builds a cursor over the whole extent to find the code. Remember leaves the answer held, so
  // the caller must Forget it.
  ConceptoParametricoAllSet conceptos(base);
  IteradorConceptoParametrico cursor(&conceptos);
  auto* encontrado = static_cast<ConceptoParametrico*>(cursor.Buscar(codigo));
  if (encontrado) encontrado->Remember();
  return encontrado;
}

// The expected texts are those LlenarDescripcion writes. After reopening, the calculator is not
// stored, and CalcularM builds it again on demand.
TEST_F(ConceptoParametricoTest, DescriptionReadsBackAfterReopeningWithoutCalculator) {
  PtBase* base = CrearBase("banco");
  ConceptoParametrico* nuevo = NuevoConcepto(base, "EHV010$", LlenarDescripcion);
  nuevo->AnadirOpciones("uno\\dos\\tres");
  // A count above the int range reads back as the text "4000000000" through TextoPliego.
  nuevo->PonerNumeroCombinaciones(4000000000U);
  nuevo->AplicarCombinacion("aaaaaa");
  ASSERT_NE(nuevo->ObtenerCalculadora(), nullptr);
  // The generated combinations read back as 80, and the one applied above reads back as the first.
  nuevo->GenerarCombinaciones();
  ASSERT_EQ(nuevo->Store(0), 0);
  nuevo->Forget();
  Reabrir(base);

  ConceptoParametrico* c = Buscar(base, "EHV010$");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ObtenerCalculadora(), nullptr);
  EXPECT_EQ(c->ObtenerCodigo(), "EHV010$");
  EXPECT_EQ(c->ResumenConcepto(), "Viga de hormig\xF3n");
  EXPECT_EQ(c->Comentario(), "Comentario de prueba");
  EXPECT_EQ(c->ObtenerUnidad(), "m");
  EXPECT_EQ(c->ObtenerResumen(), "Elemento $A con acero $G (%A%G)");
  EXPECT_EQ(c->TextoParametrico(), "Texto: $A, $B, $C");
  EXPECT_EQ(c->Claves(), "$A");
  EXPECT_EQ(c->TextoPliego(), "4000000000");
  EXPECT_EQ(c->Comercial(), "Marca comercial");
  EXPECT_EQ(Textos(c->Parametros()),
            (std::vector<std::string>{"TIPO", "ACABADO", "CEMENTO", "ARIDO", "CONTROL", "ACERO"}));
  // The option text keeps its escaped quote and its trailing backslash as stored.
  EXPECT_EQ(Textos(c->Opciones()).front(), "Pilar\\Viga 12\" de ancho\\Losa\\");
  EXPECT_EQ(Textos(c->LineasError()),
            (std::vector<std::string>{"$E=\"Losa con acero B500\"", "%E=(%A=3)*(%G=2)"}));
  EXPECT_EQ(Textos(c->Definiciones()),
            (std::vector<std::string>{"BASE=100+10*%A", "FACTOR=1+%G/4", "PRECIO=BASE*FACTOR"}));
  EXPECT_EQ(Textos(c->LineasDescomposicion()),
            (std::vector<std::string>{"HA$C:0.5*%A", "X$A:FACTOR", "%CI:3"}));
  EXPECT_EQ(c->NumeroLineasDescomposicion(), 3);
  EXPECT_EQ(c->LineaPorcentaje(), "%:2*%A");
  EXPECT_EQ(c->LineaDosPuntos(), "PRECIO*1.5");
  EXPECT_EQ(c->ExpresionCe(), "0.25*%A");
  EXPECT_EQ(c->ExpresionECO2(), "1.5+%G");
  EXPECT_EQ(c->TextoAdicional(), "Adicional $F");
  EXPECT_EQ(c->ExpresionM(), "2.5");
  EXPECT_EQ(c->ExpresionV(), "BASE/4");
  EXPECT_EQ(c->ExpresionD(), "10/4");
  EXPECT_EQ(c->ObtenerCadena10(), "BASE+0.5");
  EXPECT_EQ(c->NumeroCombinacionesGeneradas(), 80);
  EXPECT_EQ(c->PrimeraCombinacion(), "aaaaaa");
  // The seventh option list (no parameter label) keeps its unterminated last option uncounted.
  EXPECT_EQ(c->NumeroOpciones(0), 3);
  EXPECT_EQ(c->NumeroOpciones(6), 2);
  // Option 2 of the seventh list is the uncounted one, so its text is empty.
  EXPECT_EQ(c->TextoOpcion(6, 2, false), "");

  EXPECT_EQ(c->CalcularM(), "2.5");
  EXPECT_NE(c->ObtenerCalculadora(), nullptr);
  c->Forget();
  CerrarBase(base);
}

// A concept that is never assigned to a store. NumeroCombinaciones takes the leading number of
// TextoPliego, 7 from "7 combinaciones", and QuitarUltimaDefinicion answers negative on an empty
// list.
TEST_F(ConceptoParametricoTest, CountsAndListEndsOnATransientConcept) {
  ConceptoParametrico c("X$");
  EXPECT_EQ(c.NumeroCombinaciones(), 0);
  EXPECT_EQ(c.PrimeraCombinacion(), "");
  c.PonerCombinacionesValidas(12);
  EXPECT_EQ(c.CombinacionesValidas(), 12);
  c.AsignarTextoPliego("7 combinaciones");
  EXPECT_EQ(c.NumeroCombinaciones(), 7);
  EXPECT_LT(c.QuitarUltimaDefinicion(), 0);
  c.AnadirDefinicion("A=1");
  c.AnadirDefinicion("B=2");
  // Removes "B=2", the last one added, and leaves "A=1".
  EXPECT_EQ(c.QuitarUltimaDefinicion(), 0);
  EXPECT_EQ(Textos(c.Definiciones()), std::vector<std::string>{"A=1"});
}

TEST_F(ConceptoParametricoTest, SelectionByCodeIsAsStoredAndFindIsExact) {
  PtBase* base = CrearBase("banco");
  for (const char* codigo : {"!X$", "!X$A", "Y$"}) {
    ConceptoParametrico* c = NuevoConcepto(base, codigo, [](ConceptoParametrico&) {});
    ASSERT_EQ(c->Store(0), 0);
    c->Forget();
  }
  Reabrir(base);
  ConceptoParametricoAllSet conceptos(base);
  IteradorConceptoParametrico cursor(&conceptos);
  ConceptoParametricoOnDemandLSet seleccion(base);
  // The selection with "_X$" holds only "!X$", not "!X$A" or "Y$", while BuscarCodigo with the
  // same text finds nothing. It answers only on the exact code.
  cursor.SeleccionarCodigo("_X$", seleccion);
  ASSERT_EQ(seleccion.GetNum(), 1);
  ConceptoParametrico* elegido = nullptr;
  ASSERT_EQ(seleccion.Get(elegido, 0), 0);
  EXPECT_EQ(elegido->ObtenerCodigo(), "!X$");
  // Releases the object Get handed out.
  seleccion.Unget(elegido);
  EXPECT_EQ(cursor.BuscarCodigo("_X$"), nullptr);
  ASSERT_NE(cursor.BuscarCodigo("!X$"), nullptr);
  EXPECT_EQ(cursor.ObjetoDe()->ObtenerCodigo(), "!X$");

  // The bank's sorted extent and its query wrappers.
  ConceptoParametricoAllSet ordenados(base);
  // The extent is sorted by the named index. The query's pattern "!X*" matches both "!X" codes,
  // and ordering 1 puts "!X$A" first.
  EXPECT_EQ(ordenados.SortByIndex("conceptoParametricoIX_"), 0);
  ConceptoParametricoQuery consulta;
  consulta.PonerCodigo("!X*");
  consulta.OrdenarPorCodigo(1);
  ConceptoParametricoOnDemandLSet encontrados(base);
  ASSERT_EQ(ordenados.Query(&consulta, &encontrados), 0);
  ASSERT_EQ(encontrados.GetNum(), 2);
  ASSERT_EQ(encontrados.Get(elegido, 0), 0);
  EXPECT_EQ(elegido->ObtenerCodigo(), "!X$A");
  encontrados.Unget(elegido);
  CerrarBase(base);
}

// Two chapters listing one concept; answers the concept (held).
struct DosCapitulos {
  // The concept is held, and the caller must Forget it.
  ConceptoParametrico* concepto;
};

// The concept is stored before either chapter lists it. Each chapter is assigned, fills its list,
// is stored and is released, which leaves only the concept held.
DosCapitulos GuardarConceptoEnDosCapitulos(PtBase* base) {
  ConceptoParametrico* concepto = NuevoConcepto(base, "C01A$", LlenarDescripcion);
  EXPECT_EQ(concepto->Store(0), 0);
  for (const char* codigo : {"C01", "C02"}) {
    auto* capitulo = new CapituloConceptos();
    capitulo->AsignarCodigo(codigo);
    EXPECT_EQ(capitulo->Assign(base), 0);
    capitulo->AnadirConceptoParametrico(concepto);
    EXPECT_EQ(capitulo->Store(0), 0);
    capitulo->Forget();
  }
  return {concepto};
}

// The number of entries of each chapter's concept list, in extent order.
std::vector<int> EntradasPorCapitulo(PtBase* base) {
  // Each chapter is taken with Get and released with Unget, so none stays held after the count.
  std::vector<int> entradas;
  CapituloConceptosAllSet capitulos(base);
  for (int k = 0; k < capitulos.GetNum(); ++k) {
    CapituloConceptos* capitulo = nullptr;
    EXPECT_EQ(capitulos.Get(capitulo, k), 0);
    entradas.push_back(capitulo->Conceptos().GetNum());
    capitulos.Unget(capitulo);
  }
  return entradas;
}

// Each depth gets a store of its own name, so the second run starts without the first's objects.
// Delete answers 99 at both depths. At depth 0 the chapters keep their entry, one each, and at
// depth 1 both lose it.
TEST_F(ConceptoParametricoTest, DeleteWithDepthTakesTheConceptOutOfEveryChapter) {
  for (int profundidad : {0, 1}) {
    SCOPED_TRACE(profundidad);
    const std::string nombre = "banco" + std::to_string(profundidad);
    PtBase* base = CrearBase(nombre);
    ConceptoParametrico* concepto = GuardarConceptoEnDosCapitulos(base).concepto;
    // Capitulo answers the first chapter listing the concept, C01, held.
    CapituloConceptos* capitulo = concepto->Capitulo();
    ASSERT_NE(capitulo, nullptr);
    EXPECT_EQ(capitulo->ObtenerCodigo(), "C01");
    capitulo->Forget();
    EXPECT_EQ(concepto->Delete(profundidad), 99);
    concepto->Forget();
    Reabrir(base);
    EXPECT_EQ(Buscar(base, "C01A$"), nullptr);
    const int quedan = profundidad == 0 ? 1 : 0;
    EXPECT_EQ(EntradasPorCapitulo(base), (std::vector<int>{quedan, quedan}));
    CerrarBase(base);
  }
}

TEST_F(ConceptoParametricoTest, FailedDeleteLeavesTheStoreAsItWas) {
  PtBase* base = CrearBase("banco");
  ConceptoParametrico* concepto = GuardarConceptoEnDosCapitulos(base).concepto;
  // With a write failure injected, Delete throws error_poet. After reopening, the concept and both
  // chapters' entries are still there.
  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(concepto->Delete(1), error_poet);
  // The injection is switched off before Forget and Reabrir write anything.
  pt::testing::InjectWriteFailures(0);
  concepto->Forget();
  Reabrir(base);
  ConceptoParametrico* guardado = Buscar(base, "C01A$");
  ASSERT_NE(guardado, nullptr);
  CapituloConceptos* capitulo = guardado->Capitulo();
  ASSERT_NE(capitulo, nullptr);
  capitulo->Forget();
  guardado->Forget();
  EXPECT_EQ(EntradasPorCapitulo(base), (std::vector<int>{1, 1}));
  CerrarBase(base);
}

TEST_F(ConceptoParametricoTest, ConceptWithoutChapterAndUnstoredConcept) {
  PtBase* base = CrearBase("banco");
  ConceptoParametrico* concepto = NuevoConcepto(base, "Z$", [](ConceptoParametrico&) {});
  EXPECT_EQ(concepto->Capitulo(), nullptr);
  // The concept was never stored, so it has no chapter and Delete answers -2017. Storing it still
  // gives it no chapter.
  EXPECT_EQ(concepto->Delete(1), -2017);
  ASSERT_EQ(concepto->Store(0), 0);
  EXPECT_EQ(concepto->Capitulo(), nullptr);
  concepto->Forget();
  CerrarBase(base);
}

}  // namespace
