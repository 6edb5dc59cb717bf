// Turno: status check, member rules, copy rules, list helpers, identity, persistence.
#include "persistence/turno.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decimales_fiebdc.h"
#include "tests/persistence/base_prueba.h"

namespace {

// A Turno with a code and a text of its own, as the domain classes have.
class TurnoConTexto : public Turno {
 public:
  // Turno's code, text and summary accessors are virtual. These overrides keep the values in the
  // public fields below, so the code and text helpers have somewhere to read and write.
  void AsignarCodigo(const PtString& c) override { codigo = c; }
  PtString ObtenerCodigo() const override { return codigo; }
  void AsignarTexto(const PtString& t) override { texto = t; }
  PtString ObtenerTexto() const override { return texto; }
  void AsignarResumen(const PtString& r) override { resumen = r; }
  PtString ObtenerResumen() const override { return resumen; }
  PtString codigo, texto, resumen;
};

// Narrow copies of a list's items in list order, for comparison with a std::vector of strings.
std::vector<std::string> Textos(const PtStringLSet& lista) {
  std::vector<std::string> out;
  for (const PtString& s : lista.Items()) out.push_back(s.Narrow());
  return out;
}

}  // namespace

TEST(Turno, StatusCheck) {
  Turno turno;
  // ComprobarEstado turns every non-negative status tried, 0 included, into 99.
  for (int estado : {5, 0, 1, 99}) {
    turno.AsignarEstado(estado);
    turno.ComprobarEstado();
    EXPECT_EQ(turno.ObtenerEstado(), 99) << estado;
  }
  // -2005 is a negative status that ComprobarEstado keeps without raising.
  turno.AsignarEstado(-2005);
  turno.ComprobarEstado();
  EXPECT_EQ(turno.ObtenerEstado(), -2005);

  // -2017 raises error_poet carrying that code. The message is compared in full, so any change to
  // its wording fails the test.
  turno.AsignarEstado(-2017);
  try {
    turno.ComprobarEstado();
    FAIL() << "no error_poet";
  } catch (const error_poet& e) {
    EXPECT_EQ(e.ObtenerCodigo(), -2017);
    EXPECT_STREQ(e.what(), "Error en la base de datospersistence/excepciones_persistencia.cpp 444 -2017");
  }
  EXPECT_EQ(turno.ObtenerEstado(), -2017) << "the object keeps the status";
}

TEST(Turno, NewObjectValues) {
  Turno turno;
  EXPECT_EQ(turno.ObtenerClaveOrden(), 0);
  EXPECT_EQ(turno.ObtenerValorReal(), 0.0);
  EXPECT_EQ(turno.ObtenerEstado(), 0);
  EXPECT_TRUE(turno.ObtenerCodigo().IsEmpty());
  EXPECT_EQ(turno.ObtenerPrecio(), Dinero(0.0, 2));
  // With no decimals source installed, the count falls back to DecimalesFiebdc().DecimalesDS().
  EXPECT_EQ(turno.ObtenerDecimales(), DecimalesFiebdc().DecimalesDS()) << "no bank: the defaults";
}

TEST(Turno, DecimalsComeFromTheDatabaseWhenItHasABank) {
  Turno turno;
  // PonerFuenteDecimales installs a static callback shared by every Turno. A non-negative answer,
  // 5 here, is used as it is, while -1 sends the object back to the defaults.
  Turno::PonerFuenteDecimales([](PtBase*) { return 5; });
  EXPECT_EQ(turno.ObtenerDecimales(), 5);
  Turno::PonerFuenteDecimales([](PtBase*) { return -1; });
  EXPECT_EQ(turno.ObtenerDecimales(), DecimalesFiebdc().DecimalesDS());
  // Reset so that later tests, which share the static callback, see the defaults again.
  Turno::PonerFuenteDecimales(nullptr);
}

TEST(Turno, ProtectedFirstTextAndItsGenericForm) {
  Turno turno;
  // The generic form turns backslashes into forward slashes, so "C:\obra\planos" reads back as
  // "C:/obra/planos".
  turno.AsignarCadena1("C:\\obra\\planos");
  EXPECT_EQ(turno.ObtenerCadena1Generica(), "C:/obra/planos");
  // A leading '*' protects the text. The earlier unprotected value is replaced, and the generic
  // form of a protected text reads empty.
  turno.AsignarCadena1("*abc");
  EXPECT_TRUE(turno.ObtenerCadena1Generica().IsEmpty()) << "an unprotected value is overwritten";
  // A protected text ignores later assignments, so the copy below still receives "*abc" and shows
  // an empty generic form.
  turno.AsignarCadena1("nuevo");
  Turno copia;
  copia.CopiarCamposTurno(turno);
  EXPECT_TRUE(copia.ObtenerCadena1Generica().IsEmpty()) << "\"*abc\" stayed";
  Turno protegido;
  protegido.AsignarCadena1("*C:\\obra");
  protegido.AsignarCadena1("otro");
  EXPECT_TRUE(protegido.ObtenerCadena1Generica().IsEmpty());
  // The number form is set even though the text is protected.
  protegido.AsignarCadena1Numero(12.5);
  EXPECT_EQ(protegido.ObtenerCadena1Numero(), 12.5) << "the number form is set unconditionally";
}

TEST(Turno, CopyRules) {
  TurnoConTexto origen;
  // The source fills members that the three copy paths below treat differently.
  origen.AsignarClaveOrden(7);
  origen.AsignarCadena1("*protegido");
  origen.AsignarCadena2("dos");
  origen.AnadirCadenaPrimeraLista("a");
  origen.AnadirClave("k1");
  origen.AsignarIdentificador("id");
  origen.AsignarCodigo2("C2");
  origen.AsignarCadena10("diez");
  origen.AsignarValorReal(3.5);

  TurnoConTexto campos;
  campos.AsignarCadena1("x");
  campos.AnadirCadenaPrimeraLista("vieja");
  campos.AnadirClave("vieja");
  // CopiarCamposTurno carries the order key, the first and second texts and both lists, replacing
  // the target's old list items. It leaves the identifier, the second code and text 10 empty.
  campos.CopiarCamposTurno(origen);
  EXPECT_EQ(campos.ObtenerClaveOrden(), 7);
  EXPECT_TRUE(campos.ObtenerCadena1Generica().IsEmpty()) << "a protected source gives an empty text";
  EXPECT_EQ(campos.ObtenerCadena2(), "dos");
  EXPECT_EQ(Textos(campos.ObtenerPrimeraLista()), std::vector<std::string>{"a"});
  EXPECT_EQ(Textos(campos.ObtenerClaves()), std::vector<std::string>{"k1"});
  EXPECT_TRUE(campos.ObtenerIdentificador().IsEmpty());
  EXPECT_TRUE(campos.ObtenerCodigo2().IsEmpty());
  EXPECT_TRUE(campos.ObtenerCadena10().IsEmpty());

  TurnoConTexto en;
  en.AnadirCadenaPrimeraLista("vieja");
  // CopiarCamposEn runs the other way, from the source into its argument. It carries the
  // identifier and appends the source's first list after the target's own items, giving "vieja"
  // then "a".
  origen.CopiarCamposEn(en);
  EXPECT_EQ(en.ObtenerIdentificador(), "id");
  EXPECT_EQ(Textos(en.ObtenerPrimeraLista()), (std::vector<std::string>{"vieja", "a"}));
  EXPECT_TRUE(en.ObtenerCodigo2().IsEmpty());

  TurnoConTexto asignado;
  asignado.AsignarCadena1("*mio");
  // Assignment keeps a protected target text and carries the second code. It leaves the identifier
  // and the real value at their new-object values.
  asignado = origen;
  EXPECT_EQ(asignado.ObtenerCadena1Generica(), PtString()) << "protected target kept";
  EXPECT_EQ(asignado.ObtenerCodigo2(), "C2");
  EXPECT_TRUE(asignado.ObtenerIdentificador().IsEmpty());
  EXPECT_EQ(asignado.ObtenerValorReal(), 0.0);
}

TEST(Turno, Normalisation) {
  TurnoConTexto turno;
  struct Caso {
    const char* antes;
    const char* despues;
  } codigos[] = {{"__ _A_B", "A_B"}, {"A_B", "A_B"}, {"_", ""}, {"", ""}};
  for (const auto& c : codigos) {
    turno.AsignarCodigo(c.antes);
    turno.NormalizarCodigo();
    EXPECT_EQ(turno.ObtenerCodigo(), c.despues) << c.antes;
  }
  // NormalizarTextos collapses each run of spaces in the text and the summary to a single space.
  turno.AsignarTexto("a     b");
  turno.AsignarResumen("x  y   z");
  turno.NormalizarTextos();
  EXPECT_EQ(turno.ObtenerTexto(), "a b");
  EXPECT_EQ(turno.ObtenerResumen(), "x y z");
}

TEST(Turno, CodeHelpersGoThroughTheVirtualCode) {
  TurnoConTexto turno;
  // The helpers read and write through the virtual code accessors, so they act on TurnoConTexto's
  // field. ReemplazarEnCodigo replaces every occurrence, not only the first.
  turno.AsignarCodigo("B");
  turno.AnteponerACodigo("A");
  turno.AnadirACodigo("C");
  EXPECT_EQ(turno.ObtenerCodigo(), "ABC");
  turno.AsignarCodigo("aXbXc");
  turno.ReemplazarEnCodigo("X", "--");
  EXPECT_EQ(turno.ObtenerCodigo(), "a--b--c");
}

TEST(Turno, StringListDeletes) {
  Turno turno;
  for (const char* s : {"a", "b", "c"}) {
    turno.AnadirCadenaPrimeraLista(s);
    turno.AnadirClave(s);
  }
  // Deleting at an index beyond the three items answers -2005 and leaves the list whole.
  EXPECT_EQ(turno.BorrarCadenaPrimeraLista(5), -2005);
  EXPECT_EQ(turno.BorrarCadenaPrimeraLista(0), 0);
  EXPECT_EQ(Textos(turno.ObtenerPrimeraLista()), (std::vector<std::string>{"b", "c"}));
  // From {b, c}, BorrarFinalPrimeraLista leaves {c}. With a single item left, it answers -2005.
  EXPECT_EQ(turno.BorrarFinalPrimeraLista(), 0);
  EXPECT_EQ(Textos(turno.ObtenerPrimeraLista()), (std::vector<std::string>{"c"}));
  EXPECT_EQ(turno.BorrarFinalPrimeraLista(), -2005);
  // Index -1 leaves the keywords unchanged, and index 1 removes "b".
  turno.BorrarClave(-1);
  turno.BorrarClave(1);
  EXPECT_EQ(Textos(turno.ObtenerClaves()), (std::vector<std::string>{"a", "c"}));
}

class TurnoBase : public BasePrueba {};

TEST_F(TurnoBase, DocumentsInsertRemoveAndPersist) {
  auto* turno = Guardar(new Turno());
  auto* a = Guardar(new ConceptoPrueba("A"));
  auto* b = Guardar(new ConceptoPrueba("B"));
  auto* c = Guardar(new ConceptoPrueba("C"));
  turno->AnadirDocumento(a);
  turno->AnadirDocumento(b);
  // Positions -1 and 2 (the count) are outside the list and change nothing. Position 1 then puts C
  // between A and B, and removing A leaves C, B.
  turno->InsertarDocumento(c, -1);
  turno->InsertarDocumento(c, 2);
  EXPECT_EQ(turno->ObtenerDocumentos().GetNum(), 2) << "positions outside change nothing";
  turno->InsertarDocumento(c, 1);
  EXPECT_EQ(turno->QuitarDocumento(a), 0);
  auto* d = new ConceptoPrueba("D");
  // A document that the list does not hold answers -2005.
  EXPECT_EQ(turno->QuitarDocumento(d), -2005);
  d->Forget();
  ASSERT_EQ(turno->Store(0), 0);
  for (PtObject* o : std::initializer_list<PtObject*>{turno, a, b, c}) o->Forget();

  Reabrir();
  TurnoAllSet todos(base_);
  Turno* leido = nullptr;
  ASSERT_EQ(todos.Get(leido, 0), 0);
  std::vector<std::string> codigos;
  for (int k = 0; k < leido->ObtenerDocumentos().GetNum(); ++k) {
    Turno* doc = nullptr;
    ASSERT_EQ(leido->ObtenerDocumentos().Get(doc, k), 0);
    codigos.push_back(doc->ObtenerCodigo().Narrow());
    doc->Forget();
  }
  // The order set in memory survives Store and reopening.
  EXPECT_EQ(codigos, (std::vector<std::string>{"C", "B"}));
  leido->Forget();
}

TEST_F(TurnoBase, AssignmentCopiesDocumentsIntoTheTargetDatabase) {
  auto* origen = Guardar(new Turno());
  auto* doc = new ConceptoPrueba("DOC");
  doc->AsignarCadena2("compartido");
  Guardar(doc);
  origen->AnadirDocumento(doc);
  ASSERT_EQ(origen->Store(0), 0);

  // Without a copy function: a new object of the document's class with its shared members.
  auto* destino = new Turno();
  // The target is assigned to the copies database before the assignment, so the documents it
  // receives are made there.
  ASSERT_EQ(destino->Assign(copias_), 0);
  *destino = *origen;
  ASSERT_EQ(destino->Store(0), 0);
  ConceptoPruebaAllSet copiados(copias_);
  ASSERT_EQ(copiados.GetNum(), 1);
  ConceptoPrueba* copia = nullptr;
  ASSERT_EQ(copiados.Get(copia, 0), 0);
  EXPECT_EQ(copia->ObtenerCadena2(), "compartido");
  EXPECT_TRUE(copia->ObtenerCodigo().IsEmpty());
  copia->Forget();

  // With one, the document's class copies its own members too.
  Turno::PonerCopiaDocumento([](Turno& documento) -> Turno* {
    auto* c = new ConceptoPrueba(documento.ObtenerCodigo().c_str());
    static_cast<Turno&>(*c) = documento;
    return c;
  });
  auto* otro = new Turno();
  ASSERT_EQ(otro->Assign(copias_), 0);
  *otro = *origen;
  // The callback is static and is reset before Store. The copy is therefore made during the
  // assignment itself, and later tests see no callback.
  Turno::PonerCopiaDocumento(nullptr);
  ASSERT_EQ(otro->Store(0), 0);
  ASSERT_EQ(copiados.GetNum(), 2);
  ASSERT_EQ(copiados.Get(copia, 1), 0);
  EXPECT_EQ(copia->ObtenerCodigo(), "DOC");
  EXPECT_EQ(copia->GetBase(), copias_);
  // The copy sits in the copies database and is a new object, not the source document.
  EXPECT_NE(copia, doc);
  for (PtObject* o : std::initializer_list<PtObject*>{copia, doc, origen, destino, otro}) o->Forget();
}

TEST_F(TurnoBase, DocumentsThatListTheirOwnerAreCopiedToABoundedDepth) {
  auto* a = Guardar(new Turno());
  auto* b = Guardar(new Turno());
  a->AnadirDocumento(b);
  b->AnadirDocumento(a);
  ASSERT_EQ(a->Store(0), 0);
  ASSERT_EQ(b->Store(0), 0);
  auto* destino = new Turno();
  ASSERT_EQ(destino->Assign(copias_), 0);
  *destino = *a;  // ends
  ASSERT_EQ(destino->Store(0), 0);
  // This only checks that the copy went past the first document, not how many copies the bounded
  // depth yields.
  EXPECT_GT(TurnoAllSet(copias_).GetNum(), 1);
  for (PtObject* o : std::initializer_list<PtObject*>{a, b, destino}) o->Forget();
}

TEST_F(TurnoBase, DuplicatesLeaveTheFirstOfEach) {
  auto* turno = Guardar(new Turno());
  auto* a = Guardar(new ConceptoPrueba("A"));
  auto* b = Guardar(new ConceptoPrueba("B"));
  auto* c = Guardar(new ConceptoPrueba("C"));
  PtOnDemandSet lista(base_);
  for (PtObject* o : std::initializer_list<PtObject*>{a, b, a, c, b}) lista.Append(o);
  // QuitarDuplicados keeps the first occurrence of each object in its place, so a, b, a, c, b
  // becomes a, b, c.
  turno->QuitarDuplicados(lista);
  ASSERT_EQ(lista.GetNum(), 3);
  std::vector<PtObject*> orden;
  for (int k = 0; k < 3; ++k) {
    PtObject* o = nullptr;
    ASSERT_EQ(lista.Get(o, k), 0);
    orden.push_back(o);
    o->Forget();
  }
  EXPECT_EQ(orden, (std::vector<PtObject*>{a, b, c}));
  for (PtObject* o : std::initializer_list<PtObject*>{turno, a, b, c}) o->Forget();
}

TEST_F(TurnoBase, IdentityIsGivenOnceAndFoundInAnotherDatabase) {
  auto* turno = new ConceptoPrueba("A");
  ASSERT_EQ(turno->Assign(base_), 0);
  // AsegurarIdentificador stores a new object before giving it an identity taken from GetInfo(). A
  // second call keeps that identity.
  EXPECT_EQ(turno->AsegurarIdentificador(), 0) << "stores a new object first";
  const PtString id = turno->ObtenerIdentificador();
  EXPECT_EQ(id, turno->GetInfo());
  turno->AsegurarIdentificador();
  EXPECT_EQ(turno->ObtenerIdentificador(), id);

  // The copy carries the identity into the copies database, and BuscarEnBase uses it to lead back
  // to the original object in base_.
  Turno* copia = turno->CopiarEnBase(copias_);
  ASSERT_EQ(copia->Store(0), 0);
  EXPECT_EQ(copia->ObtenerIdentificador(), id);
  Turno* encontrado = copia->BuscarEnBase(base_);
  EXPECT_EQ(encontrado, turno);
  if (encontrado) encontrado->Forget();

  auto* sinIdentidad = Guardar(new ConceptoPrueba("B"));
  EXPECT_EQ(sinIdentidad->BuscarEnBase(base_), nullptr) << "an empty identity finds nothing";
  for (PtObject* o : std::initializer_list<PtObject*>{turno, copia, sinIdentidad}) o->Forget();
}

TEST_F(TurnoBase, MembersPersist) {
  auto* turno = new Turno();
  turno->AsignarClaveOrden(-4);
  turno->AsignarCadena1("C:\\x");
  turno->AsignarCadena2("2");
  turno->AsignarCadena3("3");
  turno->AsignarCadena4("4");
  turno->AnadirCadenaPrimeraLista("p");
  turno->AnadirClave("k");
  turno->AsignarIdentificador("id");
  turno->AsignarCodigo2("c2");
  turno->AsignarCadena10("10");
  turno->AsignarCadena11("11");
  turno->AsignarValorReal(1.25);
  turno->AsignarCadena13("13");
  Guardar(turno)->Forget();
  Reabrir();

  TurnoAllSet todos(base_);
  Turno* t = nullptr;
  ASSERT_EQ(todos.Get(t, 0), 0);
  // The status reads 0 after loading, and Cadena1 comes back in its generic form.
  EXPECT_EQ(t->ObtenerEstado(), 0) << "activation clears the status";
  EXPECT_EQ(t->ObtenerClaveOrden(), -4);
  EXPECT_EQ(t->ObtenerCadena1Generica(), "C:/x");
  EXPECT_EQ(t->ObtenerCadena2() + t->ObtenerCadena3() + t->ObtenerCadena4(), "234");
  EXPECT_EQ(Textos(t->ObtenerPrimeraLista()), std::vector<std::string>{"p"});
  EXPECT_EQ(Textos(t->ObtenerClaves()), std::vector<std::string>{"k"});
  EXPECT_EQ(t->ObtenerIdentificador(), "id");
  EXPECT_EQ(t->ObtenerCodigo2(), "c2");
  EXPECT_EQ(t->ObtenerCadena10() + t->ObtenerCadena11() + t->ObtenerCadena13(), "101113");
  EXPECT_EQ(t->ObtenerValorReal(), 1.25);
  t->Forget();

  TurnoQuery porClave;
  // The stored keyword is found by a query after reopening.
  porClave.FiltrarClaves("k", 1);
  PtOnDemandSet hallados(base_);
  EXPECT_EQ(todos.Query(&porClave, &hallados), 0);
  EXPECT_EQ(hallados.GetNum(), 1);
}

TEST_F(TurnoBase, DuplicatesOfAnExtentAreRefusedAndTheExtentStays) {
  auto* turno = Guardar(new Turno());
  auto* a = Guardar(new ConceptoPrueba("A"));
  ConceptoPruebaAllSet extension(base_);
  try {
    turno->QuitarDuplicados(extension);
    FAIL() << "no error_poet";
  } catch (const error_poet& e) {
    // QuitarDuplicados refuses an extent with code -2261, and the extent keeps its one object.
    EXPECT_EQ(e.ObtenerCodigo(), -2261) << "an extent cannot be refilled";
  }
  EXPECT_EQ(extension.GetNum(), 1);
  for (PtObject* o : std::initializer_list<PtObject*>{turno, a}) o->Forget();
}
