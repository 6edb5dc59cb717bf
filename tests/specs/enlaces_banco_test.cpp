// The bank's concepts and chapters and the articles of the bank's document: deletes unlink both
// sides (or, when a write fails, change nothing), copies into another database carry the links,
// the titles of the articles that apply to a unit, and a text replaced in the paragraphs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "tests/specs/pliegos_prueba.h"
#include "works/partida_precio.h"

namespace {

// One kind of linked object: made with a code, linked to an article, the codes an article lists.
struct Clase {
  const char* nombre;
  std::function<Turno*(PtBase*, const std::string&)> crear;
  std::function<void(ArticuloPliego&, Turno*)> asociar;
  std::function<PtObjectSet&(ArticuloPliego&)> lista;
  std::function<Turno*(PtBase*, const std::string&)> buscar;
};

template <class T>
Clase ClaseDe(const char* nombre, std::function<Turno*(PtBase*, const std::string&)> crear,
              void (ArticuloPliego::*asociar)(T*), PtOnDemandSetOf<T>& (ArticuloPliego::*lista)()) {
  return {nombre, std::move(crear),
          [asociar](ArticuloPliego& a, Turno* o) { (a.*asociar)(dynamic_cast<T*>(o)); },
          [lista](ArticuloPliego& a) -> PtObjectSet& { return (a.*lista)(); },
          [](PtBase* b, const std::string& c) -> Turno* { return PliegosTest::PorCodigo<T>(b, c); }};
}

std::vector<Clase> Clases() {
  return {
      ClaseDe<UnidadDeObra>(
          "unidad", [](PtBase* b, const std::string& c) { return PliegosTest::NuevaUnidad(b, c); },
          &ArticuloPliego::AsociarUnidad, &ArticuloPliego::Unidades),
      ClaseDe<Elemento>(
          "elemento", [](PtBase* b, const std::string& c) { return PliegosTest::NuevoElemento(b, c); },
          &ArticuloPliego::AsociarElemento, &ArticuloPliego::Elementos),
      ClaseDe<CapituloUnidades>(
          "capitulo de unidades",
          [](PtBase* b, const std::string& c) { return PliegosTest::NuevoCapitulo<CapituloUnidades>(b, c); },
          &ArticuloPliego::AsociarCapituloUnidades, &ArticuloPliego::CapitulosUnidades),
      ClaseDe<CapituloElementos>(
          "capitulo de elementos",
          [](PtBase* b, const std::string& c) { return PliegosTest::NuevoCapitulo<CapituloElementos>(b, c); },
          &ArticuloPliego::AsociarCapituloElementos, &ArticuloPliego::CapitulosElementos),
  };
}

class EnlacesBancoTest : public PliegosTest {
 protected:
  void TearDown() override {
    pt::testing::InjectWriteFailures(0);
    if (base_) CerrarBase(base_);
    if (otra_) CerrarBase(otra_);
    PliegosTest::TearDown();
  }
  // What an article of the base lists of the kind, by code, with its paragraphs' codes after "/".
  std::vector<std::string> Estado(PtBase* base, const Clase& clase, const std::string& titulo) {
    Retenido<ArticuloPliego> articulo(Articulo(base, titulo));
    if (!articulo) return {"sin articulo"};
    std::vector<std::string> estado = Nombres(clase.lista(*articulo));
    for (const std::string& parrafo : Nombres(articulo->Parrafos())) estado.push_back("/" + parrafo);
    return estado;
  }
  // The titles of the articles the object of the kind with the code lists.
  template <class T>
  std::vector<std::string> ArticulosDe(PtBase* base, const std::string& codigo) {
    Retenido<T> objeto(PorCodigo<T>(base, codigo));
    if (!objeto) return {"sin objeto"};
    return Nombres(objeto->ArticulosPliego());
  }
  // Two articles, each with a paragraph, linked to X and Y of the kind.
  void DosArticulosConXeY(const Clase& clase) {
    Retenido<Turno> x(clase.crear(base_, "X"));
    Retenido<Turno> y(clase.crear(base_, "Y"));
    for (const char* titulo : {"A1", "A2"}) {
      Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, titulo));
      Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, std::string("P") + titulo));
      articulo->AnadirParrafo(parrafo.get());
      clase.asociar(*articulo, x.get());
      clase.asociar(*articulo, y.get());
      ASSERT_EQ(articulo->Store(0), 0);
    }
  }
  PtBase* base_ = nullptr;
  PtBase* otra_ = nullptr;
};

// Each kind linked to two articles: its delete leaves both articles with their other link and
// paragraph; a delete whose commit fails leaves the reopened database as it was.
TEST_F(EnlacesBancoTest, DeletingAnObjectUnlinksItFromEveryArticleOrChangesNothing) {
  int n = 0;
  for (const Clase& clase : Clases()) {
    for (const bool falla : {false, true}) {
      SCOPED_TRACE(std::string(clase.nombre) + (falla ? ", commit fallido" : ""));
      base_ = BaseConPliego("b" + std::to_string(n++));
      DosArticulosConXeY(clase);
      {
        Retenido<Turno> x(clase.buscar(base_, "X"));
        ASSERT_TRUE(x);
        if (falla) {
          pt::testing::InjectWriteFailures(1);
          EXPECT_ANY_THROW(x->Delete(0));
          pt::testing::InjectWriteFailures(0);
        } else {
          EXPECT_GE(x->Delete(0), 0);
        }
      }
      Reabrir(base_);
      for (const char* titulo : {"A1", "A2"}) {
        std::vector<std::string> esperado{"Y", std::string("/P") + titulo};
        if (falla) esperado.insert(esperado.begin(), "X");
        EXPECT_EQ(Estado(base_, clase, titulo), esperado) << titulo;
      }
      Retenido<Turno> y(clase.buscar(base_, "Y"));
      EXPECT_EQ(y ? y->GetObjId().Value() != 0 : false, true);
      Retenido<Turno> x(clase.buscar(base_, "X"));
      EXPECT_EQ(static_cast<bool>(x), falla);
      x.Soltar();
      y.Soltar();
      CerrarBase(base_);
    }
  }
}

// Without a document the delete asks nothing of articles: an article outside any document keeps
// its entry.
TEST_F(EnlacesBancoTest, WithoutADocumentTheDeleteLeavesArticlesAlone) {
  base_ = CrearBase("sin");
  GuardarBanco(base_, [](Banco&) {});
  {
    Retenido<UnidadDeObra> unidad(NuevaUnidad(base_, "U"));
    Retenido<ArticuloPliego> articulo(new ArticuloPliego());
    articulo->AsignarTitulo("A");
    Guardar(base_, articulo.get());
    articulo->AsociarUnidad(unidad.get());
    ASSERT_EQ(articulo->Store(0), 0);
    EXPECT_GE(unidad->Delete(0), 0);
  }
  Reabrir(base_);
  Retenido<UnidadDeObra> unidad(PorCodigo<UnidadDeObra>(base_, "U"));
  EXPECT_FALSE(unidad);
}

// A unit and an element copied into a database whose document holds an article of the same title
// are linked to it there on both sides; a unit's and an element's relations bring the chapter and the links
// of the same-code object; a chapter's copy is linked to the same-titled article; repeating adds nothing.
TEST_F(EnlacesBancoTest, CopiesIntoAnotherDatabaseCarryTheArticleLinks) {
  base_ = BaseConPliego("origen");
  otra_ = BaseConPliego("destino");
  {
    Retenido<ArticuloPliego> a(NuevoArticulo(base_, "A"));
    Retenido<ArticuloPliego> b(NuevoArticulo(base_, "B"));
    Retenido<UnidadDeObra> u(NuevaUnidad(base_, "U1"));
    Retenido<UnidadDeObra> r(NuevaUnidad(base_, "R1"));
    Retenido<Elemento> e(NuevoElemento(base_, "E1"));
    Retenido<Elemento> f(NuevoElemento(base_, "F1"));
    Retenido<CapituloUnidades> c(NuevoCapitulo<CapituloUnidades>(base_, "C1"));
    Retenido<CapituloElementos> ce(NuevoCapitulo<CapituloElementos>(base_, "CE"));
    a->AsociarUnidad(u.get());
    a->AsociarElemento(e.get());
    b->AsociarElemento(f.get());
    a->AsociarCapituloUnidades(c.get());
    b->AsociarUnidad(r.get());
    ce->AnadirElemento(e.get());
    ASSERT_EQ(ce->Store(0), 0);
    ASSERT_EQ(a->Store(0), 0);
    ASSERT_EQ(b->Store(0), 0);
    Retenido<ArticuloPliego> a2(NuevoArticulo(otra_, "A"));
    Retenido<ArticuloPliego> b2(NuevoArticulo(otra_, "B"));
    Retenido<UnidadDeObra> r2(NuevaUnidad(otra_, "R1"));
    Retenido<Elemento> e2(NuevoElemento(otra_, "E1"));
    for (int vez = 0; vez < 2; ++vez) {
      Retenido<UnidadDeObra> copia(u->CopiarABase(otra_, false));
      Retenido<CapituloUnidades> capitulo(c->CopiarABase(otra_, false));
      Retenido<Elemento> elemento(f->CopiarABase(otra_, false));
      r->CopiarRelacionesABase(otra_);
      e2->CopiarRelacionesABase(base_);  // pulls E1's chapter and links into the other database
    }
  }
  Reabrir(otra_);
  EXPECT_EQ(ArticulosDe<UnidadDeObra>(otra_, "U1"), std::vector<std::string>{"A"});
  EXPECT_EQ(ArticulosDe<CapituloUnidades>(otra_, "C1"), std::vector<std::string>{"A"});
  EXPECT_EQ(ArticulosDe<UnidadDeObra>(otra_, "R1"), std::vector<std::string>{"B"});
  EXPECT_EQ(ArticulosDe<Elemento>(otra_, "E1"), std::vector<std::string>{"A"});
  EXPECT_EQ(ArticulosDe<Elemento>(otra_, "F1"), std::vector<std::string>{"B"});
  Retenido<CapituloElementos> capitulo(PorCodigo<CapituloElementos>(otra_, "CE"));
  EXPECT_TRUE(capitulo);
  const std::vector<Clase> clases = Clases();
  EXPECT_EQ(Estado(otra_, clases[0], "A"), std::vector<std::string>{"U1"});
  EXPECT_EQ(Estado(otra_, clases[1], "A"), std::vector<std::string>{"E1"});
  EXPECT_EQ(Estado(otra_, clases[2], "A"), std::vector<std::string>{"C1"});
  EXPECT_EQ(Estado(otra_, clases[0], "B"), std::vector<std::string>{"R1"});
}

// The titles of the applicable articles in order number, joined by "|"; empty without a document;
// neither they nor the copy of the applicable articles leave a document, item or budget behind.
TEST_F(EnlacesBancoTest, TitlesOfTheApplicableArticlesAndTheirCopyLeaveNothingBehind) {
  base_ = BaseConPliego("origen");
  otra_ = BaseConPliego("destino");
  {
    Retenido<UnidadDeObra> u(NuevaUnidad(base_, "U1"));
    for (auto [titulo, orden] : {std::pair{"Segundo", 2}, std::pair{"Primero", 1}}) {
      Retenido<ArticuloPliego> a(NuevoArticulo(base_, titulo, orden));
      a->AsociarUnidad(u.get());
      ASSERT_EQ(a->Store(0), 0);
    }
    Retenido<UnidadDeObra> sinArticulos(NuevaUnidad(base_, "U2"));
    EXPECT_EQ(Texto(u->TitulosArticulosPliego()), "Primero|Segundo");
    EXPECT_EQ(Texto(sinArticulos->TitulosArticulosPliego()), "");
    Retenido<UnidadDeObra> u2(NuevaUnidad(otra_, "U1"));
    u->CopiarArticulosPliegoABase(otra_);
    // An article not listed is not removed; a listed one is.
    Retenido<ArticuloPliego> primero(Articulo(base_, "Primero"));
    Retenido<ArticuloPliego> ajeno(NuevoArticulo(base_, "Ajeno"));
    EXPECT_LT(u->QuitarArticuloPliegoEstado(ajeno.get()), 0);
    u->QuitarArticuloPliego(ajeno.get());
    EXPECT_EQ(Nombres(u->ArticulosPliego()), (std::vector<std::string>{"Segundo", "Primero"}));
    EXPECT_EQ(u->QuitarArticuloPliegoEstado(primero.get()), 0);
    EXPECT_EQ(Nombres(u->ArticulosPliego()), std::vector<std::string>{"Segundo"});
  }
  for (PtBase* base : {base_, otra_}) {
    EXPECT_EQ(PliegoAllSet(base).GetNum(), 1);
    EXPECT_EQ(PartidaAllSet(base).GetNum(), 0);
    EXPECT_EQ(PresupuestoAllSet(base).GetNum(), 0);
  }
  Reabrir(otra_);
  EXPECT_EQ(ArticulosDe<UnidadDeObra>(otra_, "U1"), (std::vector<std::string>{"Primero", "Segundo"}));
  PtBase* sinDocumento = CrearBase("sin");
  GuardarBanco(sinDocumento, [](Banco&) {});
  {
    Retenido<UnidadDeObra> u(NuevaUnidad(sinDocumento, "U1"));
    EXPECT_EQ(Texto(u->TitulosArticulosPliego()), "");
  }
  CerrarBase(sinDocumento);
}

// A priced item copied into another database takes its unit's articles there, also when that
// database has the unit already; a copy within one database copies none.
TEST_F(EnlacesBancoTest, APricedItemsCopyCarriesItsUnitsArticles) {
  for (bool unidadEnDestino : {false, true}) {
    SCOPED_TRACE(unidadEnDestino);
    base_ = BaseConPliego(unidadEnDestino ? "origen_con" : "origen_sin");
    otra_ = BaseConPliego(unidadEnDestino ? "destino_con" : "destino_sin");
    {
      Retenido<UnidadDeObra> u(NuevaUnidad(base_, "U1"));
      Retenido<ArticuloPliego> a(NuevoArticulo(base_, "A"));
      a->AsociarUnidad(u.get());
      ASSERT_EQ(a->Store(0), 0);
      if (unidadEnDestino) {
        const Retenido<UnidadDeObra> ya(NuevaUnidad(otra_, "U1"));
      }
      Retenido<PartidaPrecio> partida(new PartidaPrecio());
      ASSERT_EQ(partida->Assign(base_), 0);
      partida->PonerUnidad(u.get());
      partida->PonerCantidad1(2.0);
      ASSERT_EQ(partida->Store(0), 0);
      Retenido<PartidaPrecio> copia(new PartidaPrecio());
      ASSERT_EQ(copia->Assign(otra_), 0);
      partida->CopiarEn(copia.get());
      Retenido<PartidaPrecio> aqui(new PartidaPrecio());
      ASSERT_EQ(aqui->Assign(base_), 0);
      partida->CopiarEn(aqui.get());
    }
    Reabrir(otra_);
    Reabrir(base_);
    EXPECT_EQ(ArticulosDe<UnidadDeObra>(otra_, "U1"), std::vector<std::string>{"A"});
    EXPECT_EQ(ArticulosDe<UnidadDeObra>(base_, "U1"), std::vector<std::string>{"A"});
    Retenido<Pliego> documento(Documento(base_));
    EXPECT_EQ(Nombres(documento->Articulos()), std::vector<std::string>{"A"});
    CerrarBase(base_);
    CerrarBase(otra_);
  }
}

// Both texts of every paragraph, seen after reopening.
TEST_F(EnlacesBancoTest, ATextIsReplacedInBothTextsOfEveryParagraph) {
  base_ = BaseConPliego("b");
  for (auto [codigo, texto, texto2] :
       {std::tuple{"P1", "acero B500", "sin acero"}, std::tuple{"P2", "madera", "acero y acero"}}) {
    Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, codigo, texto));
    parrafo->PonerTexto2(texto2);
    ASSERT_EQ(parrafo->Store(0), 0);
  }
  {
    Retenido<Banco> banco(ObtenerBanco(base_));
    banco->ReemplazarEnParrafos("acero", "hierro");
  }
  Reabrir(base_);
  std::vector<std::string> textos;
  ParrafoPliegoAllSet parrafos(base_);
  for (int k = 0; k < parrafos.GetNum(); ++k) {
    Retenido<ParrafoPliego> parrafo;
    ASSERT_GE(parrafos.Get(parrafo.Recibir(), k, 0), 0);
    textos.push_back(Texto(parrafo->Texto()) + "/" + Texto(parrafo->Texto2()));
  }
  EXPECT_EQ(textos, (std::vector<std::string>{"hierro B500/sin hierro", "madera/hierro y hierro"}));
}

}  // namespace
