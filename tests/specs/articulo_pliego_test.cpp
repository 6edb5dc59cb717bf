// Specification articles: links kept on both sides and stored, the purge of entries whose object
// is gone, the positions of the inserts, the delete in one transaction.
#include "specs/articulo_pliego.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "tests/specs/pliegos_prueba.h"

namespace {

// Each test gets a fresh database holding a specification document; TearDown closes it only when
// SetUp got as far as creating it.
class ArticuloPliegoTest : public PliegosTest {
 protected:
  void SetUp() override {
    PliegosTest::SetUp();
    base_ = BaseConPliego("s");
  }
  void TearDown() override {
    if (base_) CerrarBase(base_);
    PliegosTest::TearDown();
  }
  // The raw stored entries of an article's list member, dangling ones included.
  static size_t Entradas(ArticuloPliego& articulo, int miembro) {
    // The class descriptor's member table is indexed by the member constant (such as kUnidades),
    // and `get` returns the article's stored list as it is, whereas getters like Unidades() filter
    // it.
    return ArticuloPliego::PtClass().members[static_cast<size_t>(miembro)].get(articulo).items.size();
  }
  PtBase* base_ = nullptr;
};

// One association kind: makes a stored object, associates it, and reads the other side's list.
struct Tipo {
  const char* nombre;
  // Each `crear` returns a new stored object whose code must match the one `Recargar` looks up for
  // the same kind.
  std::function<Turno*(PtBase*)> crear;
  std::function<void(ArticuloPliego&, Turno*)> asociar;
  std::function<void(ArticuloPliego&, Turno*)> desasociar;
  std::function<PtObjectSet&(ArticuloPliego&)> lista;
  // The object's own list of linked articles, used to check that every link and unlink reaches
  // both sides.
  std::function<PtObjectSet&(Turno&)> suya;
};

// The lambdas in each row cast Turno* back to the class that row's `crear` makes, so a row's
// entries must stay paired.
const Tipo kTipos[] = {
    {"unidad", [](PtBase* b) -> Turno* { return PliegosTest::NuevaUnidad(b, "U1"); },
     [](ArticuloPliego& a, Turno* o) { a.AsociarUnidad(static_cast<UnidadDeObra*>(o)); },
     [](ArticuloPliego& a, Turno* o) { a.DesasociarUnidad(static_cast<UnidadDeObra*>(o)); },
     [](ArticuloPliego& a) -> PtObjectSet& { return a.Unidades(); },
     [](Turno& o) -> PtObjectSet& { return static_cast<UnidadDeObra&>(o).ArticulosPliego(); }},
    {"elemento", [](PtBase* b) -> Turno* { return PliegosTest::NuevoElemento(b, "E1"); },
     [](ArticuloPliego& a, Turno* o) { a.AsociarElemento(static_cast<Elemento*>(o)); },
     [](ArticuloPliego& a, Turno* o) { a.DesasociarElemento(static_cast<Elemento*>(o)); },
     [](ArticuloPliego& a) -> PtObjectSet& { return a.Elementos(); },
     [](Turno& o) -> PtObjectSet& { return static_cast<Elemento&>(o).ArticulosPliego(); }},
    {"capitulo de unidades",
     [](PtBase* b) -> Turno* { return PliegosTest::NuevoCapitulo<CapituloUnidades>(b, "CU"); },
     [](ArticuloPliego& a, Turno* o) { a.AsociarCapituloUnidades(static_cast<CapituloUnidades*>(o)); },
     [](ArticuloPliego& a, Turno* o) { a.DesasociarCapituloUnidades(static_cast<CapituloUnidades*>(o)); },
     [](ArticuloPliego& a) -> PtObjectSet& { return a.CapitulosUnidades(); },
     [](Turno& o) -> PtObjectSet& { return static_cast<CapituloUnidades&>(o).ArticulosPliego(); }},
    {"capitulo de elementos",
     [](PtBase* b) -> Turno* { return PliegosTest::NuevoCapitulo<CapituloElementos>(b, "CE"); },
     [](ArticuloPliego& a, Turno* o) { a.AsociarCapituloElementos(static_cast<CapituloElementos*>(o)); },
     [](ArticuloPliego& a, Turno* o) { a.DesasociarCapituloElementos(static_cast<CapituloElementos*>(o)); },
     [](ArticuloPliego& a) -> PtObjectSet& { return a.CapitulosElementos(); },
     [](Turno& o) -> PtObjectSet& { return static_cast<CapituloElementos&>(o).ArticulosPliego(); }},
    {"presupuesto", [](PtBase* b) -> Turno* { return PliegosTest::NuevoPresupuesto(b, "P1"); },
     [](ArticuloPliego& a, Turno* o) { a.AsociarPresupuesto(static_cast<Presupuesto*>(o)); },
     [](ArticuloPliego& a, Turno* o) { a.DesasociarPresupuesto(static_cast<Presupuesto*>(o)); },
     [](ArticuloPliego& a) -> PtObjectSet& { return a.Presupuestos(); },
     [](Turno& o) -> PtObjectSet& { return static_cast<Presupuesto&>(o).ArticulosPliego(); }},
};

// The stored object of the kind's class made by `crear` (found again after a reopen by code).
Turno* Recargar(PtBase* base, const Tipo& tipo) {
  // Matching is by the kind's name string; any name not listed falls through to Presupuesto.
  const std::string nombre = tipo.nombre;
  if (nombre == "unidad") return PliegosTest::PorCodigo<UnidadDeObra>(base, "U1");
  if (nombre == "elemento") return PliegosTest::PorCodigo<Elemento>(base, "E1");
  if (nombre == "capitulo de unidades") return PliegosTest::PorCodigo<CapituloUnidades>(base, "CU");
  if (nombre == "capitulo de elementos") return PliegosTest::PorCodigo<CapituloElementos>(base, "CE");
  return PliegosTest::PorCodigo<Presupuesto>(base, "P1");
}

// Each kind's article is titled with the kind's name, so after the link the object's side must
// list exactly that title. Only the article is stored, yet after a reopen both sides agree, for
// the link and for the unlink.
TEST_F(ArticuloPliegoTest, EveryKindIsLinkedOnBothSidesOnceAndUnlinkedOnBoth) {
  for (const Tipo& tipo : kTipos) {
    SCOPED_TRACE(tipo.nombre);
    {
      Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, tipo.nombre));
      Retenido<Turno> objeto(tipo.crear(base_));
      tipo.asociar(*articulo, objeto.get());
      // A repeated association must not add a second entry: the count of 1 is checked after the
      // reopen.
      tipo.asociar(*articulo, objeto.get());
      ASSERT_EQ(articulo->Store(0), 0);
    }
    // The reopen makes the checks read what was stored rather than objects still held in memory.
    Reabrir(base_);
    {
      Retenido<ArticuloPliego> articulo(Articulo(base_, tipo.nombre));
      Retenido<Turno> objeto(Recargar(base_, tipo));
      ASSERT_TRUE(articulo && objeto);
      EXPECT_EQ(Nombres(tipo.lista(*articulo)).size(), 1U);
      EXPECT_EQ(Nombres(tipo.suya(*objeto)), std::vector<std::string>{tipo.nombre});
      tipo.desasociar(*articulo, objeto.get());
      ASSERT_EQ(articulo->Store(0), 0);
    }
    Reabrir(base_);
    {
      Retenido<ArticuloPliego> articulo(Articulo(base_, tipo.nombre));
      Retenido<Turno> objeto(Recargar(base_, tipo));
      EXPECT_EQ(tipo.lista(*articulo).GetNum(), 0);
      EXPECT_EQ(tipo.suya(*objeto).GetNum(), 0);
    }
  }
}

// U1 to U3 are deleted without unlinking them from A, so A keeps four raw entries of which only U4
// still resolves.
TEST_F(ArticuloPliegoTest, AListGetterDropsEntriesWhoseObjectsWereDeletedAndStoresTheArticle) {
  {
    Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, "A"));
    for (const char* codigo : {"U1", "U2", "U3"}) {
      Retenido<UnidadDeObra> unidad(NuevaUnidad(base_, codigo));
      articulo->AsociarUnidad(unidad.get());
    }
    Retenido<UnidadDeObra> queda(NuevaUnidad(base_, "U4"));
    articulo->AsociarUnidad(queda.get());
    ASSERT_EQ(articulo->Store(0), 0);
    for (const char* codigo : {"U1", "U2", "U3"}) {
      Retenido<UnidadDeObra> unidad(PorCodigo<UnidadDeObra>(base_, codigo));
      // The qualified call skips any override of Delete in the unit's class, so the article is not
      // told of the deletion.
      ASSERT_EQ(unidad->PtObject::Delete(0), 0);  // behind the article's back
    }
  }
  {
    // Open for reading only: the list reads the same, and nothing is written.
    const std::string ruta = base_->GetPhysicalName().Narrow();
    CerrarBase(base_);
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base_, 1), 0);
    Retenido<ArticuloPliego> articulo(Articulo(base_, "A"));
    // The counter of record bytes written must be unchanged after the getter, proving it filtered
    // without storing on a read-only base.
    const size_t antes = pt::testing::RecordBytesWritten();
    EXPECT_EQ(Nombres(articulo->Unidades()), std::vector<std::string>{"U4"});
    EXPECT_EQ(pt::testing::RecordBytesWritten(), antes);
  }
  Reabrir(base_);
  {
    Retenido<ArticuloPliego> articulo(Articulo(base_, "A"));
    // Still four raw entries: the read-only pass stored nothing. This call to Unidades() filters
    // and stores the article.
    EXPECT_EQ(Entradas(*articulo, ArticuloPliego::kUnidades), 4U);
    EXPECT_EQ(Nombres(articulo->Unidades()), std::vector<std::string>{"U4"});
  }
  Reabrir(base_);
  Retenido<ArticuloPliego> articulo(Articulo(base_, "A"));
  // One raw entry after a further reopen shows the purge made by the getter was stored.
  EXPECT_EQ(Entradas(*articulo, ArticuloPliego::kUnidades), 1U);
}

// Units and paragraphs treat the length as a position differently. Units [U1, U2]: 2 and -1 leave
// the list as it was, 1 gives [U1, N, U2]. Paragraphs: P1 at 0 gives [P1], P2 at 1 gives [P1, P2],
// P3 at 3 does nothing, P3 at 0 gives [P3, P1, P2], and P1 at 3 is refused because P1 is already
// listed.
TEST_F(ArticuloPliegoTest, InsertsTakeTheirPositions) {
  Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, "A"));
  Retenido<UnidadDeObra> u1(NuevaUnidad(base_, "U1"));
  Retenido<UnidadDeObra> u2(NuevaUnidad(base_, "U2"));
  Retenido<UnidadDeObra> nueva(NuevaUnidad(base_, "N"));
  articulo->AsociarUnidad(u1.get());
  articulo->AsociarUnidad(u2.get());
  struct Caso {
    int posicion;
    std::vector<std::string> unidades;
  };
  // Positions 0 to length - 1 only; the length and negatives change nothing.
  for (const Caso& caso : {Caso{2, {"U1", "U2"}}, Caso{-1, {"U1", "U2"}}, Caso{1, {"U1", "N", "U2"}}}) {
    articulo->InsertarUnidad(nueva.get(), caso.posicion);
    EXPECT_EQ(Nombres(articulo->Unidades()), caso.unidades) << caso.posicion;
  }
  // Inserting links the other side too: N lists A once, although its first two inserts changed
  // nothing.
  EXPECT_EQ(Nombres(nueva->ArticulosPliego()), std::vector<std::string>{"A"});

  Retenido<ParrafoPliego> p1(NuevoParrafo(base_, "P1"));
  Retenido<ParrafoPliego> p2(NuevoParrafo(base_, "P2"));
  Retenido<ParrafoPliego> p3(NuevoParrafo(base_, "P3"));
  articulo->InsertarParrafo(p1.get(), 0);  // the front of an empty list
  articulo->InsertarParrafo(p2.get(), 1);  // the length: appended
  articulo->InsertarParrafo(p3.get(), 3);  // past the length: nothing
  articulo->InsertarParrafo(p3.get(), 0);
  articulo->InsertarParrafo(p1.get(), 3);  // the length, but listed already
  EXPECT_EQ(Nombres(articulo->Parrafos()), (std::vector<std::string>{"P3", "P1", "P2"}));
}

// An article linked to every kind and the bank, listed by the document, with two paragraphs that
// another article lists too.
class BorradoArticuloTest : public ArticuloPliegoTest {
 protected:
  // The bank link is made on both sides by hand and the bank is stored on its own; the document
  // listing comes from the base fixture.
  void SetUp() override {
    ArticuloPliegoTest::SetUp();
    Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, "A"));
    Retenido<ArticuloPliego> otro(NuevoArticulo(base_, "B"));
    for (const Tipo& tipo : kTipos) {
      Retenido<Turno> objeto(tipo.crear(base_));
      tipo.asociar(*articulo, objeto.get());
    }
    Retenido<Banco> banco(ObtenerBanco(base_));
    articulo->AsignarBanco(banco.get());
    banco->AnadirArticuloPliego(articulo.get());
    ASSERT_EQ(banco->Store(0), 0);
    // P1 and P2 are listed by both A and B, so deleting A must keep them for B.
    for (const char* codigo : {"P1", "P2"}) {
      Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, codigo));
      articulo->AnadirParrafo(parrafo.get());
      otro->AnadirParrafo(parrafo.get());
    }
    ASSERT_EQ(articulo->Store(0), 0);
    ASSERT_EQ(otro->Store(0), 0);
  }
  // What the store holds about "A": document, each kind's other side, the bank, the paragraphs.
  std::vector<std::string> Estado() {
    std::vector<std::string> estado;
    Retenido<Pliego> pliego(Documento(base_));
    for (const std::string& nombre : Nombres(pliego->Articulos())) estado.push_back("documento " + nombre);
    for (const Tipo& tipo : kTipos) {
      Retenido<Turno> objeto(Recargar(base_, tipo));
      for (const std::string& nombre : Nombres(tipo.suya(*objeto)))
        estado.push_back(std::string(tipo.nombre) + " " + nombre);
    }
    Retenido<Banco> banco(ObtenerBanco(base_));
    for (const std::string& nombre : Nombres(banco->ArticulosPliego())) estado.push_back("banco " + nombre);
    Retenido<ArticuloPliego> otro(Articulo(base_, "B"));
    for (const std::string& nombre : Nombres(otro->Parrafos())) estado.push_back("B " + nombre);
    // Counting every stored paragraph shows the delete removes none, not merely that B still lists
    // them.
    ParrafoPliegoAllSet parrafos(base_);
    estado.push_back("parrafos " + std::to_string(parrafos.GetNum()));
    return estado;
  }
};

// After the delete, only B stays in the document, no kind's object or the bank names A, and both
// paragraphs survive.
TEST_F(BorradoArticuloTest, DeletingAnArticleUnlinksItEverywhereAndKeepsItsParagraphs) {
  {
    Retenido<ArticuloPliego> articulo(Articulo(base_, "A"));
    // A successful delete returns zero or more.
    EXPECT_GE(articulo->Delete(0), 0);
  }
  Reabrir(base_);
  EXPECT_EQ(Estado(), (std::vector<std::string>{"documento B", "B P1", "B P2", "parrafos 2"}));
}

// Each pass places the injected write failure later in the delete, until a pass where the delete
// completes. Every failed pass must leave the stored state exactly as `antes`, showing the delete
// runs as one transaction.
TEST_F(BorradoArticuloTest, AFailedWriteAnywhereInTheDeleteLeavesTheStoreAsItWas) {
  // The reopen makes `antes` come from the store, the same way each failed pass is read back.
  Reabrir(base_);
  const std::vector<std::string> antes = Estado();
  int pasadas = 0;
  for (;; ++pasadas) {
    SCOPED_TRACE(pasadas);
    bool fallo = false;
    {
      Retenido<ArticuloPliego> articulo(Articulo(base_, "A"));
      ASSERT_TRUE(articulo);
      pt::testing::InjectWriteFailuresAfter(pasadas, 1);
      try {
        // A failure counts whether Delete returns a negative value or throws error_poet.
        fallo = articulo->Delete(0) < 0;
      } catch (const error_poet&) {
        fallo = true;
      }
      // Disarmed before the article is released at the end of the scope and before the reopen, so
      // their writes are not failed.
      pt::testing::InjectWriteFailures(0);
    }
    Reabrir(base_);
    // The first pass without a failure has really deleted A; the final check confirms it.
    if (!fallo) break;
    ASSERT_EQ(Estado(), antes);
    // Stops the loop should the delete never complete.
    ASSERT_LT(pasadas, 50);
  }
  EXPECT_GT(pasadas, 5);  // every commit of the delete failed once
  EXPECT_EQ(Estado(), (std::vector<std::string>{"documento B", "B P1", "B P2", "parrafos 2"}));
}

}  // namespace
