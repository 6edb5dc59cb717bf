// Transferring an article's associations between two real stores: the article made in the
// target, the links matched by code, the copies made with the create flag, nothing twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "persistence/retenido.h"
#include "tests/specs/pliegos_prueba.h"

namespace {

// Source base "s" holds article A with order 7 and the source's bank. A is linked to paragraphs P1
// and P2, which carry facet F and scope AND, and to units U1 and U2, element E1 and chapter CU1.
// Target base "t" holds only U1 and E1.
class TrasladoArticulosTest : public PliegosTest {
 protected:
  void SetUp() override {
    PliegosTest::SetUp();
    origen_ = BaseConPliego("s");
    destino_ = BaseConPliego("t");
    Retenido<ArticuloPliego> articulo(NuevoArticulo(origen_, "A", 7));
    Retenido<Banco> banco(ObtenerBanco(origen_));
    articulo->AsignarBanco(banco.get());
    auto* faceta = new FacetaPliego();
    faceta->AsignarCodigo("F");
    // The facet and the scope are stored before the paragraphs refer to them; Forget is called on
    // both only after the loop that attaches them.
    Guardar(origen_, faceta);
    auto* ambito = new AmbitoGeografico();
    ambito->AsignarCodigo("AND");
    Guardar(origen_, ambito);
    for (const char* codigo : {"P1", "P2"}) {
      Retenido<ParrafoPliego> parrafo(NuevoParrafo(origen_, codigo, codigo));
      parrafo->AsignarFaceta(faceta);
      parrafo->AnadirAmbitoGeografico(ambito);
      // Each paragraph is stored before the article lists it.
      ASSERT_EQ(parrafo->Store(0), 0);
      articulo->AnadirParrafo(parrafo.get());
    }
    faceta->Forget();
    ambito->Forget();
    for (const char* codigo : {"U1", "U2"}) {
      Retenido<UnidadDeObra> unidad(NuevaUnidad(origen_, codigo));
      articulo->AsociarUnidad(unidad.get());
    }
    Retenido<Elemento> elemento(NuevoElemento(origen_, "E1"));
    articulo->AsociarElemento(elemento.get());
    Retenido<CapituloUnidades> capitulo(NuevoCapitulo<CapituloUnidades>(origen_, "CU1"));
    articulo->AsociarCapituloUnidades(capitulo.get());
    // The article is stored last, once every link has been set.
    ASSERT_EQ(articulo->Store(0), 0);
    PrepararDestino(destino_);
  }
  void TearDown() override {
    CerrarBase(origen_);
    CerrarBase(destino_);
    PliegosTest::TearDown();
  }
  // The target holds U1 and E1.
  static void PrepararDestino(PtBase* destino) {
    // Only U1 and E1 exist in the target, so matching by code can find these two but not U2 or
    // CU1.
    Retenido<UnidadDeObra> unidad(NuevaUnidad(destino, "U1"));
    Retenido<Elemento> elemento(NuevoElemento(destino, "E1"));
  }
  void Trasladar(PtBase* destino, bool crear) {
    Retenido<ArticuloPliego> articulo(Articulo(origen_, "A"));
    // trasladado is the article in the target, or null when the transfer fails; crear asks for
    // missing linked objects to be copied.
    Retenido<ArticuloPliego> trasladado(articulo->TrasladarAsociaciones(destino, crear));
    EXPECT_TRUE(trasladado);
  }
  // The target's article "A": its links by kind, then each object's article titles.
  static std::vector<std::string> Vinculos(PtBase* destino) {
    Retenido<ArticuloPliego> articulo(Articulo(destino, "A"));
    // The "sin articulo" row makes a missing article show up as a mismatch.
    if (!articulo) return {"sin articulo"};
    std::vector<std::string> filas;
    // fila adds one row "tipo nombre" for each name in the list, in the order of the list.
    auto fila = [&](const std::string& tipo, PtObjectSet& lista) {
      for (const std::string& nombre : Nombres(lista)) filas.push_back(tipo + " " + nombre);
    };
    fila("unidad", articulo->Unidades());
    fila("elemento", articulo->Elementos());
    fila("capitulo", articulo->CapitulosUnidades());
    // U2 and CU1 exist only after a transfer with crear, so they are checked for null. E1 is used
    // without a check because PrepararDestino always creates it.
    for (const char* codigo : {"U1", "U2"}) {
      Retenido<UnidadDeObra> unidad(PorCodigo<UnidadDeObra>(destino, codigo));
      if (unidad) fila(std::string(codigo) + " lista", unidad->ArticulosPliego());
    }
    Retenido<Elemento> elemento(PorCodigo<Elemento>(destino, "E1"));
    fila("E1 lista", elemento->ArticulosPliego());
    Retenido<CapituloUnidades> capitulo(PorCodigo<CapituloUnidades>(destino, "CU1"));
    if (capitulo) fila("CU1 lista", capitulo->ArticulosPliego());
    return filas;
  }
  PtBase* origen_ = nullptr;
  PtBase* destino_ = nullptr;
};

TEST_F(TrasladoArticulosTest, TheArticleIsMadeFirstThenLinkedByCodeThenGivenCopiesOnlyWithTheFlag) {
  // The first transfer only makes article A in the target: its order, its paragraphs with facet
  // and scope, no bank and no links.
  Trasladar(destino_, false);
  Reabrir(destino_);
  {
    Retenido<ArticuloPliego> hecho(Articulo(destino_, "A"));
    ASSERT_TRUE(hecho);
    EXPECT_EQ(hecho->Orden(), 7);
    EXPECT_EQ(Nombres(hecho->Parrafos()), (std::vector<std::string>{"P1", "P2"}));
    Retenido<Banco> sinBanco(hecho->BancoArticulo());
    EXPECT_FALSE(sinBanco);
    Retenido<ParrafoPliego> parrafo(PorCodigo<ParrafoPliego>(destino_, "P1"));
    Retenido<FacetaPliego> faceta(parrafo->Faceta());
    ASSERT_TRUE(faceta);
    EXPECT_EQ(Texto(faceta->ObtenerCodigo()), "F");
    EXPECT_EQ(Nombres(parrafo->AmbitosGeograficos()), std::vector<std::string>{"AND"});
  }
  EXPECT_EQ(Vinculos(destino_), std::vector<std::string>{});

  const std::vector<std::string> porCodigo{"unidad U1", "elemento E1", "U1 lista A", "E1 lista A"};
  // The second transfer, without the flag, links A to the same-coded U1 and E1, and to the
  // target's bank.
  Trasladar(destino_, false);
  Reabrir(destino_);
  EXPECT_EQ(Vinculos(destino_), porCodigo);
  {
    Retenido<ArticuloPliego> enlazado(Articulo(destino_, "A"));
    Retenido<Banco> banco(enlazado->BancoArticulo());
    EXPECT_TRUE(banco);  // the target's bank, as the source article has one
  }

  const std::vector<std::string> todo{"unidad U1",  "unidad U2",  "elemento E1", "capitulo CU1",
                                      "U1 lista A", "U2 lista A", "E1 lista A",  "CU1 lista A"};
  // With the flag, U2 and CU1 are copied and linked; running it twice gives the same rows, so
  // nothing is added twice.
  for (int vez = 0; vez < 2; ++vez) {
    Trasladar(destino_, true);
    Reabrir(destino_);
    EXPECT_EQ(Vinculos(destino_), todo) << vez;
  }
  PliegoAllSet pliegos(destino_);
  Retenido<Pliego> pliego(Documento(destino_));
  // The target's document still lists one article A after four transfers.
  EXPECT_EQ(Nombres(pliego->Articulos()), std::vector<std::string>{"A"});
}

TEST_F(TrasladoArticulosTest, CopyingAnArticleToABaseLinksItToTheSameCodedObjectsThere) {
  PtBase* otro = BaseConPliego("t2");
  PrepararDestino(otro);
  {
    Retenido<ArticuloPliego> articulo(Articulo(origen_, "A"));
    // CopiarABase links only to objects already present under the same code.
    articulo->CopiarABase(otro);
  }
  Reabrir(otro);
  EXPECT_EQ(Vinculos(otro),
            (std::vector<std::string>{"unidad U1", "elemento E1", "U1 lista A", "E1 lista A"}));
  UnidadDeObraAllSet unidades(otro);
  // One unit in the target shows U2 was not created.
  EXPECT_EQ(unidades.GetNum(), 1);
  CerrarBase(otro);
}

TEST_F(TrasladoArticulosTest, ATargetWithoutDocumentGetsNothing) {
  PtBase* sinPliego = CrearBase("sin");
  // This base gets a bank but no specification document.
  GuardarBanco(sinPliego, [](Banco&) {});
  Retenido<ArticuloPliego> articulo(Articulo(origen_, "A"));
  // Without a document the transfer returns null and copies no paragraph.
  Retenido<ArticuloPliego> trasladado(articulo->TrasladarAsociaciones(sinPliego, true));
  EXPECT_FALSE(trasladado);
  ParrafoPliegoAllSet parrafos(sinPliego);
  EXPECT_EQ(parrafos.GetNum(), 0);
  CerrarBase(sinPliego);
}

}  // namespace
