// The lists of the document and the article's own list operations, the sort of an article set,
// and the copies of articles and paragraphs that match paragraphs, facets and scopes by identity.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "persistence/operacion.h"
#include "persistence/retenido.h"
#include "tests/specs/pliegos_prueba.h"

namespace {

class CopiasPliegoTest : public PliegosTest {
 protected:
  void SetUp() override {
    PliegosTest::SetUp();
    base_ = BaseConPliego("s");
  }
  void TearDown() override {
    if (base_) CerrarBase(base_);
    PliegosTest::TearDown();
  }
  PtBase* base_ = nullptr;
};

TEST_F(CopiasPliegoTest, DocumentListsAndUnlinkingEveryUnit) {
  Retenido<Pliego> pliego(Documento(base_));
  Retenido<ArticuloPliego> a(NuevoArticulo(base_, "A", 2));
  Retenido<ArticuloPliego> b(NuevoArticulo(base_, "B", 3));
  Retenido<ArticuloPliego> c(new ArticuloPliego());
  c->AsignarTitulo("C");
  c->AsignarOrden(1);
  Guardar(base_, c.get());
  pliego.Soltar();
  pliego.Recibir() = Documento(base_);
  pliego->AnadirArticulo(a.get());  // listed twice
  pliego->InsertarArticulo(c.get(), 3);
  pliego->InsertarArticulo(c.get(), -1);
  pliego->InsertarArticulo(c.get(), 1);
  EXPECT_EQ(Nombres(pliego->Articulos()), (std::vector<std::string>{"A", "C", "B", "A"}));
  pliego->QuitarArticulo(a.get());
  EXPECT_EQ(Nombres(pliego->Articulos()), (std::vector<std::string>{"C", "B", "A"}));

  PtObjectSet articulos(base_);
  for (ArticuloPliego* articulo : {a.get(), b.get(), c.get()}) articulos.Append(articulo);
  ArticuloPliego::Ordenar(articulos, "CODIGO", 0);
  EXPECT_EQ(Nombres(articulos), (std::vector<std::string>{"A", "B", "C"}));
  ArticuloPliego::Ordenar(articulos, "ORDEN", 0);
  EXPECT_EQ(Nombres(articulos), (std::vector<std::string>{"C", "A", "B"}));
  ArticuloPliego::Ordenar(articulos, "TITULO", 2);
  EXPECT_EQ(Nombres(articulos), (std::vector<std::string>{"C", "B", "A"}));

  EXPECT_EQ(pliego->HayUnidadesAsociadas(), 0);
  std::vector<Retenido<UnidadDeObra>> unidades;
  for (const char* codigo : {"U1", "U2", "U3"}) {
    unidades.emplace_back(NuevaUnidad(base_, codigo));
    a->AsociarUnidad(unidades.back().get());
    b->AsociarUnidad(unidades.back().get());
  }
  EXPECT_EQ(pliego->HayUnidadesAsociadas(), 2);
  a->RetirarDeUnidades();
  EXPECT_EQ(a->Unidades().GetNum(), 3);
  b->DesasociarUnidades();
  EXPECT_EQ(b->Unidades().GetNum(), 0);
  for (auto& unidad : unidades)
    EXPECT_EQ(unidad->ArticulosPliego().GetNum(), 0) << Texto(unidad->ObtenerCodigo());
}

TEST_F(CopiasPliegoTest, ArticleCopiesTakeTheParagraphsOfTheSameIdentity) {
  PtBase* destino = BaseConPliego("t");
  {
    Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, "A", 4));
    Retenido<UnidadDeObra> unidad(NuevaUnidad(base_, "U1"));
    articulo->AsociarUnidad(unidad.get());
    for (const char* codigo : {"P1", "P2"}) {
      Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, codigo, codigo));
      ASSERT_GE(parrafo->AsegurarIdentificador(), 0);
      articulo->AnadirParrafo(parrafo.get());
    }
    ASSERT_EQ(articulo->Store(0), 0);
    Retenido<ParrafoPliego> p1(PorCodigo<ParrafoPliego>(base_, "P1"));
    Retenido<ParrafoPliego> yaEstaba(p1->CopiarEnBase(destino));
    ASSERT_EQ(yaEstaba->Store(0), 0);

    Retenido<ArticuloPliego> copia(articulo->CopiarEnBaseConVinculos(destino));
    Retenido<Turno> duplicado(articulo->DuplicarEnBase(base_, "ID-DUPLICADO"));
    auto* dup = dynamic_cast<ArticuloPliego*>(duplicado.get());
    ASSERT_TRUE(dup);
    EXPECT_EQ(Texto(dup->ObtenerTitulo()), "A");
    EXPECT_EQ(dup->Orden(), 4);
    EXPECT_EQ(Nombres(dup->Parrafos()), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(dup->Unidades().GetNum(), 0);
  }
  Reabrir(destino);
  PtAllSetOf<ArticuloPliego> articulos(destino);
  ASSERT_EQ(articulos.GetNum(), 1);
  Retenido<ArticuloPliego> copia;
  ASSERT_GE(articulos.Get(copia.Recibir(), 0, 0), 0);
  EXPECT_EQ(Texto(copia->ObtenerTitulo()), "A");
  EXPECT_EQ(copia->Orden(), 4);
  // P1 was there with its identity (a copy of the shared members only: no code); P2 is copied.
  EXPECT_EQ(copia->Parrafos().GetNum(), 2);
  ParrafoPliegoAllSet parrafos(destino);
  EXPECT_EQ(parrafos.GetNum(), 2);
  copia.Soltar();
  CerrarBase(destino);
}

// A paragraph the target lacks is copied whole: code, both texts, the facet (the target's of the
// same identity, else of the same code, else made there) and the scopes; its identity string
// goes with it, so a second copy of the article adds no paragraph.
TEST_F(CopiasPliegoTest, ACopiedArticleKeepsTheContentOfTheParagraphsTheTargetLacks) {
  struct Caso {
    const char* codigo;
    const char* texto;
    const char* texto2;
    const char* faceta;
  };
  const std::vector<Caso> casos = {{"P1", "Texto uno", "Medicion uno", "F"},
                                   {"P2", "Texto dos", "", "G"},
                                   {"P3", "Texto tres", "Medicion tres", "F"}};
  PtBase* destino = BaseConPliego("t");
  {
    Retenido<FacetaPliego> suya(new FacetaPliego());  // the target's own facet G
    suya->AsignarCodigo("G");
    Guardar(destino, suya.get());
    Retenido<AmbitoGeografico> ambito(new AmbitoGeografico());
    ambito->AsignarCodigo("AND");
    Guardar(base_, ambito.get());
    Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, "A", 2));
    for (const Caso& caso : casos) {
      Retenido<FacetaPliego> faceta(PorCodigo<FacetaPliego>(base_, caso.faceta));
      if (!faceta) {
        faceta.Recibir() = new FacetaPliego();
        faceta->AsignarCodigo(caso.faceta);
        Guardar(base_, faceta.get());
      }
      Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, caso.codigo, caso.texto));
      parrafo->PonerTexto2(caso.texto2);
      parrafo->AsignarFaceta(faceta.get());
      parrafo->AnadirAmbitoGeografico(ambito.get());
      ASSERT_GE(parrafo->AsegurarIdentificador(), 0);
      ASSERT_EQ(parrafo->Store(0), 0);
      articulo->AnadirParrafo(parrafo.get());
    }
    ASSERT_EQ(articulo->Store(0), 0);
    Retenido<ArticuloPliego> copia(articulo->CopiarEnBaseConVinculos(destino));
    Retenido<ArticuloPliego> otra(articulo->CopiarEnBaseConVinculos(destino));
  }
  Reabrir(destino);
  EXPECT_EQ(ParrafoPliegoAllSet(destino).GetNum(), 3);
  EXPECT_EQ(FacetaPliegoAllSet(destino).GetNum(), 2);  // F made once, G the target's own
  PtAllSetOf<ArticuloPliego> articulos(destino);
  ASSERT_EQ(articulos.GetNum(), 2);
  for (int a = 0; a < 2; ++a) {
    Retenido<ArticuloPliego> copia;
    ASSERT_GE(articulos.Get(copia.Recibir(), a, 0), 0);
    ASSERT_EQ(copia->Parrafos().GetNum(), 3);
    for (int k = 0; k < 3; ++k) {
      const Caso& caso = casos[static_cast<std::size_t>(k)];
      Retenido<ParrafoPliego> parrafo;
      ASSERT_GE(copia->Parrafos().Get(parrafo.Recibir(), k, 0), 0);
      EXPECT_EQ(Texto(parrafo->ObtenerCodigo()), caso.codigo);
      EXPECT_EQ(Texto(parrafo->Texto()), caso.texto);
      EXPECT_EQ(Texto(parrafo->Texto2()), caso.texto2);
      Retenido<FacetaPliego> faceta(parrafo->Faceta());
      ASSERT_TRUE(faceta) << caso.codigo;
      EXPECT_EQ(Texto(faceta->ObtenerCodigo()), caso.faceta);
      ASSERT_EQ(parrafo->AmbitosGeograficos().GetNum(), 1);
      Retenido<AmbitoGeografico> ambito;
      ASSERT_GE(parrafo->AmbitosGeograficos().Get(ambito.Recibir(), 0, 0), 0);
      EXPECT_EQ(Texto(ambito->ObtenerCodigo()), "AND");
    }
  }
  CerrarBase(destino);
}

// A paragraph without an identity string gets one at its first copy, so each paragraph has one
// counterpart in a target however often its articles are copied there: to the same target again,
// to another target, several paragraphs without identity beside one with it, one listed twice by
// its article, and a copy into the article's own database (which finds the paragraph itself).
TEST_F(CopiasPliegoTest, AParagraphWithoutIdentityIsCopiedOnceIntoEachTarget) {
  struct Caso {
    const char* nombre;
    std::vector<const char*> destinos;                   // "s" is the source database itself
    std::vector<std::pair<const char*, bool>> parrafos;  // code, given an identity before
    std::vector<std::string> listados;                   // the paragraphs each copied article lists
  };
  const std::vector<Caso> casos = {
      {"three copies to one target", {"t", "t", "t"}, {{"P1", false}}, {"P1"}},
      {"two targets, each twice", {"t", "u", "t", "u"}, {{"P1", false}}, {"P1"}},
      {"mixed with identified ones",
       {"t", "t", "u"},
       {{"P1", false}, {"P2", true}, {"P3", false}},
       {"P1", "P2", "P3"}},
      {"listed twice", {"t", "t"}, {{"P1", false}, {"P2", false}, {"P1", false}}, {"P1", "P2"}},
      {"into its own database", {"s", "t", "s"}, {{"P1", false}, {"P2", true}}, {"P1", "P2"}},
  };
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::string sufijo = std::to_string(n++);
    std::map<std::string, PtBase*> bases = {{"s", BaseConPliego("s" + sufijo)}};
    for (const char* d : caso.destinos)
      if (!bases.contains(d)) bases[d] = BaseConPliego(d + sufijo);
    int parrafosOrigen = 0;
    {
      Retenido<ArticuloPliego> articulo(NuevoArticulo(bases["s"], "A", 1));
      for (const auto& [codigo, conIdentidad] : caso.parrafos) {
        Retenido<ParrafoPliego> parrafo(PorCodigo<ParrafoPliego>(bases["s"], codigo));
        const bool repetido = static_cast<bool>(parrafo);
        if (!parrafo) {
          parrafo.Recibir() = NuevoParrafo(bases["s"], codigo, std::string("texto ") + codigo);
          ++parrafosOrigen;
        }
        if (conIdentidad) {
          ASSERT_GE(parrafo->AsegurarIdentificador(), 0);
        }
        // A paragraph met again is inserted second (an insert inside the list takes repeats).
        articulo->InsertarParrafo(parrafo.get(), repetido ? 1 : articulo->Parrafos().GetNum());
      }
      ASSERT_EQ(articulo->Store(0), 0);
      for (const char* d : caso.destinos)
        Retenido<ArticuloPliego> copia(articulo->CopiarEnBaseConVinculos(bases[d]));
    }
    for (auto& [nombre, base] : bases) {
      SCOPED_TRACE(nombre);
      Reabrir(base);
      const bool origen = nombre == "s";
      const auto copias = std::count(caso.destinos.begin(), caso.destinos.end(), nombre);
      EXPECT_EQ(ParrafoPliegoAllSet(base).GetNum(),
                origen ? parrafosOrigen : static_cast<int>(caso.listados.size()));
      PtAllSetOf<ArticuloPliego> articulos(base);
      ASSERT_EQ(articulos.GetNum(), copias + (origen ? 1 : 0));
      for (int a = origen ? 1 : 0; a < articulos.GetNum(); ++a) {
        Retenido<ArticuloPliego> copia;
        ASSERT_GE(articulos.Get(copia.Recibir(), a, 0), 0);
        EXPECT_EQ(Nombres(copia->Parrafos()), caso.listados);
        for (int k = 0; k < copia->Parrafos().GetNum(); ++k) {
          Retenido<ParrafoPliego> parrafo;
          ASSERT_GE(copia->Parrafos().Get(parrafo.Recibir(), k, 0), 0);
          EXPECT_EQ(Texto(parrafo->Texto()), "texto " + Texto(parrafo->ObtenerCodigo()));
        }
      }
      CerrarBase(base);
    }
  }
}

// A database copied as a file (and a copy of that copy), then one new article with one new
// paragraph made the same way in the source and in the copy: articles copied from both into a
// third database each list their own paragraph there, with its own text, and the paragraph the
// databases held before the copy once, after reopening.
TEST_F(CopiasPliegoTest, ParagraphsMadeInCopiesOfOneDatabaseStayApartInATarget) {
  for (const int copias : {1, 2}) {
    SCOPED_TRACE(copias);
    const std::string sufijo = std::to_string(copias);
    PtBase* origen = BaseConPliego("origen" + sufijo);
    PtBase* destino = BaseConPliego("destino" + sufijo);
    {
      // Given its identity only when first copied, as the paragraphs of older databases.
      Retenido<ParrafoPliego> comun(NuevoParrafo(origen, "COMUN", "texto COMUN"));
    }
    const std::string rutaOrigen = origen->GetPhysicalName().Narrow();
    CerrarBase(origen);
    PtBase copiador;
    ASSERT_EQ(copiador.Connect("LOCAL"), 0);
    std::string rutaCopia = rutaOrigen;
    for (int k = 0; k < copias; ++k) {
      const std::string siguiente = "copia" + sufijo + "_" + std::to_string(k);
      ASSERT_EQ(copiador.Copy(rutaCopia.c_str(), siguiente.c_str()), 0);
      rutaCopia = siguiente;
    }
    origen = AbrirBase(rutaOrigen);
    PtBase* copia = AbrirBase(rutaCopia);
    for (const auto& [base, codigo] : {std::pair{origen, "DEL ORIGEN"}, std::pair{copia, "DE LA COPIA"}}) {
      Retenido<ArticuloPliego> articulo(NuevoArticulo(base, std::string("A ") + codigo, 1));
      Retenido<ParrafoPliego> nuevo(NuevoParrafo(base, codigo, std::string("texto ") + codigo));
      Retenido<ParrafoPliego> comun(PorCodigo<ParrafoPliego>(base, "COMUN"));
      ASSERT_TRUE(comun);
      articulo->AnadirParrafo(comun.get());
      articulo->AnadirParrafo(nuevo.get());
      ASSERT_EQ(articulo->Store(0), 0);
      Retenido<ArticuloPliego> copiado(articulo->CopiarEnBaseConVinculos(destino));
      ASSERT_TRUE(copiado);
    }
    CerrarBase(origen);
    CerrarBase(copia);
    Reabrir(destino);
    EXPECT_EQ(ParrafoPliegoAllSet(destino).GetNum(), 3);
    PtAllSetOf<ArticuloPliego> articulos(destino);
    ASSERT_EQ(articulos.GetNum(), 2);
    const std::vector<std::string> codigos = {"DEL ORIGEN", "DE LA COPIA"};  // in the order copied
    for (int a = 0; a < 2; ++a) {
      const std::string& codigo = codigos[a];
      SCOPED_TRACE(codigo);
      Retenido<ArticuloPliego> copiado;
      ASSERT_GE(articulos.Get(copiado.Recibir(), a, 0), 0);
      EXPECT_EQ(Texto(copiado->ObtenerTitulo()), "A " + codigo);
      EXPECT_EQ(Nombres(copiado->Parrafos()), (std::vector<std::string>{"COMUN", codigo}));
      for (int k = 0; k < copiado->Parrafos().GetNum(); ++k) {
        Retenido<ParrafoPliego> parrafo;
        ASSERT_GE(copiado->Parrafos().Get(parrafo.Recibir(), k, 0), 0);
        EXPECT_EQ(Texto(parrafo->Texto()), "texto " + Texto(parrafo->ObtenerCodigo()));
      }
    }
    CerrarBase(destino);
  }
}

TEST_F(CopiasPliegoTest, AJournalledParagraphCopyTakesTheFacetAndScopesOfTheSameIdentityOrTheirSnapshots) {
  PtBase* destino = BaseConPliego("t");
  {
    Retenido<FacetaPliego> faceta(new FacetaPliego());
    faceta->AsignarCodigo("F");
    Guardar(base_, faceta.get());
    Retenido<AmbitoGeografico> ambito(new AmbitoGeografico());
    ambito->AsignarCodigo("AND");
    Guardar(base_, ambito.get());
    Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, "P", "texto"));
    parrafo->AsignarFaceta(faceta.get());
    parrafo->AnadirAmbitoGeografico(ambito.get());
    ASSERT_EQ(parrafo->Store(0), 0);
    Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, "A"));
    articulo->AnadirParrafo(parrafo.get());
    ASSERT_EQ(articulo->Store(0), 0);

    Retenido<ParrafoPliego> nuevo(parrafo->CopiarEnBaseConVinculos(destino));
    EXPECT_EQ(Texto(nuevo->ObtenerCodigo()), "P");
    EXPECT_EQ(Texto(nuevo->Texto()), "texto");
    Retenido<FacetaPliego> suya(nuevo->Faceta());
    ASSERT_TRUE(suya);
    EXPECT_EQ(suya->ObtenerIdentificador(), faceta->ObtenerIdentificador());
    ASSERT_EQ(nuevo->AmbitosGeograficos().GetNum(), 1);
  }
  // Entries for the paragraph (kind 3), its article (kind 1), the facet and the scope (kind 3).
  OperacionBaseAllSet entradas(base_);
  EXPECT_EQ(entradas.GetNum(), 4);
  CerrarBase(destino);
}

}  // namespace
