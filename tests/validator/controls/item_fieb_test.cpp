// The concept tree's node on the recording display and through events: its zones by depth and
// expander, the text box of an empty code, the description shortened to fit, the numbers, and the
// events its presses and the select action queue.
#include "validator/controls/item_fieb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/event.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/recording_context.h"
#include "platform/toolkit/table.h"

namespace {

using Kind = ZafDrawRecord::Kind;
using C = ZafRecordingContext;

std::vector<ZafEventStruct> Encolados() {
  std::vector<ZafEventStruct> eventos;
  ZafEventStruct e;
  while (zafEventManager->Get(e, Q_NO_BLOCK) == 0) eventos.push_back(e);
  return eventos;
}

std::vector<std::wstring> Textos(const C& contexto) {
  std::vector<std::wstring> textos;
  for (const ZafDrawRecord& r : contexto.Of(Kind::Text)) textos.push_back(r.text);
  return textos;
}

class ItemFiebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zafEventManager->Clear();
    ZafI18nSet("es", "ES");
    raiz_ = new ItemFieb("R", "raiz", ItemFieb::kSinNumero, nullptr, ItemFieb::kSinNumero);
    lista_.Add(raiz_);
    capitulo_ = new ItemFieb("C1", "capitulo", ItemFieb::kSinNumero, nullptr, ItemFieb::kSinNumero);
    raiz_->Add(capitulo_);
    hoja_ = new ItemFieb("U1", "unidad", ItemFieb::kSinNumero, nullptr, ItemFieb::kSinNumero);
    capitulo_->Add(hoja_);
  }
  void TearDown() override { zafEventManager->Clear(); }

  ZafTreeList lista_{0, 0, 40, 10};
  ItemFieb* raiz_ = nullptr;
  ItemFieb* capitulo_ = nullptr;
  ItemFieb* hoja_ = nullptr;
};

TEST_F(ItemFiebTest, ZonesFollowTheDepthAndTheExpander) {
  const int alto = ZafPixelRegion(hoja_->Region()).Height();
  struct Caso {
    ItemFieb* nodo;
    bool expandible;
    int cajaIzquierda, imagenIzquierda;
  };
  const Caso casos[] = {
      {raiz_, true, 5, 22},
      {capitulo_, true, 23, 40},
      {hoja_, true, 41, 58},
      {hoja_, false, 56, 58},  // no box: its left two pixels before the picture
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo->Depth());
    c.nodo->PonerExpandible(c.expandible);
    const ZafRegionStruct caja = c.nodo->ZonaCaja();
    const ZafRegionStruct imagen = c.nodo->ZonaImagen();
    EXPECT_EQ(caja.left, c.cajaIzquierda);
    EXPECT_EQ(imagen.left, c.imagenIzquierda);
    EXPECT_EQ(imagen.Width(), 16);
    EXPECT_EQ(imagen.top, (alto - 16) / 2);
    EXPECT_EQ(caja.Height(), c.expandible ? 13 : 1);
    if (c.expandible) {
      EXPECT_EQ(caja.top, (alto - 13) / 2);
    }
  }
  // The size event places the text five pixels after the picture.
  hoja_->Event(ZafEventStruct(S_COMPUTE_SIZE, hoja_));
  EXPECT_EQ(hoja_->ZonaTexto().left, hoja_->ZonaImagen().right + 5);
}

// The window makes a node whole (expander, pictures, size) before it hangs it under its parent, and
// a node may move: its zones and its text always stand at the depth it has when it is drawn or
// pressed. Leaf and branch chapters of one parent, in either order, one under the other.
TEST_F(ItemFiebTest, ZonesStandAtTheDepthTheNodeHasWhenDrawn) {
  struct Caso {
    const char* nombre;
    bool ramaPrimero;
  };
  for (const Caso caso : {Caso{"a branch then a leaf", true}, Caso{"a leaf then a branch", false}}) {
    SCOPED_TRACE(caso.nombre);
    ZafTreeList lista(0, 0, 40, 10);
    auto* raiz = new ItemFieb("R", "raiz", ItemFieb::kSinNumero, nullptr, ItemFieb::kSinNumero);
    raiz->PonerExpandible(true);
    lista.Add(raiz);
    // Made as the window makes them: expander and size first, then hung under the root.
    std::vector<ItemFieb*> capitulos;
    for (int i = 0; i < 3; ++i) {
      auto* capitulo = new ItemFieb("C" + std::to_string(i), "capitulo", ItemFieb::kSinNumero, nullptr,
                                    ItemFieb::kSinNumero);
      const bool rama = (i == 0) == caso.ramaPrimero;
      if (rama) capitulo->PonerExpandible(true);
      capitulo->Event(ZafEventStruct(S_COMPUTE_SIZE, capitulo));
      raiz->Add(capitulo);
      capitulos.push_back(capitulo);
    }
    auto* sub = new ItemFieb("S", "subcapitulo", ItemFieb::kSinNumero, nullptr, ItemFieb::kSinNumero);
    sub->PonerExpandible(true);
    sub->Event(ZafEventStruct(S_COMPUTE_SIZE, sub));
    ItemFieb* rama = caso.ramaPrimero ? capitulos[0] : capitulos[1];
    rama->Add(sub);
    const int imagenRaiz = raiz->ZonaImagen().left;
    for (ItemFieb* capitulo : capitulos) {
      EXPECT_EQ(capitulo->Depth(), 1);
      EXPECT_EQ(capitulo->ZonaImagen().left, imagenRaiz + 18);
    }
    EXPECT_EQ(sub->ZonaImagen().left, imagenRaiz + 36);
    // Drawn: the code stands five pixels after the picture of its own depth.
    for (ItemFieb* nodo : {capitulos[0], capitulos[1], capitulos[2], sub}) {
      C contexto(200, ZafPixelRegion(nodo->Region()).Height());
      nodo->Draw(contexto);
      bool codigo = false;
      for (const ZafDrawRecord& r : contexto.Of(Kind::Text))
        if (r.text == nodo->Text()) {
          codigo = true;
          EXPECT_EQ(r.a, nodo->ZonaImagen().right + 5) << std::string(r.text.begin(), r.text.end());
        }
      EXPECT_TRUE(codigo);
    }
    // Moved one level up, a sub-chapter drawn before stands where its new siblings stand.
    rama->Subtract(sub);
    raiz->Add(sub);
    EXPECT_EQ(sub->ZonaImagen().left, imagenRaiz + 18);
    EXPECT_EQ(sub->ZonaCaja().left, capitulos[caso.ramaPrimero ? 0 : 1]->ZonaCaja().left);
  }
}

TEST_F(ItemFiebTest, AnEmptyCodeGetsATextBoxAsHighAsTp) {
  auto* vacio = new ItemFieb("", "sin codigo", ItemFieb::kSinNumero, nullptr, ItemFieb::kSinNumero);
  capitulo_->Add(vacio);
  vacio->Event(ZafEventStruct(S_COMPUTE_SIZE, vacio));
  C contexto(400, 24);
  vacio->Dibujar(contexto, S_REDISPLAY);
  // The band: the text box (one pixel either side of the text) drawn to the right edge.
  const std::vector<ZafDrawRecord> rellenos = contexto.Of(Kind::Fill);
  ASSERT_GE(rellenos.size(), 2U);
  const ZafDrawRecord& banda = rellenos.back();
  EXPECT_EQ(banda.a, vacio->ZonaTexto().left - 1);
  EXPECT_EQ(banda.b, 12 - C::kTextHeight / 2 - 1);
  EXPECT_EQ(banda.d - banda.b, C::kTextHeight);
  EXPECT_EQ(banda.c, 399);
  EXPECT_EQ(Textos(contexto), std::vector<std::wstring>{L"sin codigo"});
}

TEST_F(ItemFiebTest, TheDescriptionIsShortenedAndTheNumbersFormatted) {
  hoja_->PonerDescripcion(std::string(600, 'x'));  // longer than any buffer
  hoja_->PonerPrimerNumero(1234.5);
  hoja_->PonerSegundoNumero(7);
  hoja_->PonerDecimalesSegundo(0);
  hoja_->PonerMuestraSegundo(true);
  hoja_->Event(ZafEventStruct(S_COMPUTE_SIZE, hoja_));
  C contexto(500, 24);
  hoja_->Dibujar(contexto, S_REDISPLAY);
  const std::vector<ZafDrawRecord> textos = contexto.Of(Kind::Text);
  ASSERT_EQ(textos.size(), 4U);
  EXPECT_EQ(textos[0].text, L"U1");
  const ZafRegionStruct descripcion = hoja_->ZonaDescripcion();
  EXPECT_EQ(descripcion.right, 499 - 80 - 110);
  EXPECT_EQ(textos[1].text, std::wstring(descripcion.Width() / C::kCharWidth, L'x'));
  EXPECT_EQ(textos[2].text, L"7");
  EXPECT_EQ(textos[2].a, 499 - 102);
  EXPECT_EQ(textos[3].text, L"1.234,50");
  EXPECT_EQ(textos[3].a, 499 - 2);
  // A band too narrow for one character draws no description.
  C estrecho(hoja_->ZonaCodigo().right + 10 + 80 + 110 + 3, 24);
  hoja_->Dibujar(estrecho, S_REDISPLAY);
  EXPECT_EQ(Textos(estrecho).size(), 3U);
}

TEST_F(ItemFiebTest, PressesAndTheSelectActionQueueTheWindowsEvents) {
  hoja_->PonerExpandible(true);  // its children are not built yet
  hoja_->Event(ZafEventStruct(S_COMPUTE_SIZE, hoja_));
  const ZafRegionStruct imagen = hoja_->ZonaImagen();
  const ZafRegionStruct caja = hoja_->ZonaCaja();
  struct Caso {
    const char* que;
    int x, y, teclas;
    std::vector<ZafEventType> eventos;
  };
  const Caso casos[] = {
      {"picture", imagen.left + 3, imagen.top + 3, 0, {ItemFieb::kEventoImagen}},
      {"text", hoja_->ZonaTexto().left + 2, 12, 0, {ItemFieb::kEventoTexto}},
      {"text with a key held", hoja_->ZonaTexto().left + 2, 12, 1, {}},
      {"box of a node never expanded", caja.left + 1, caja.top, 0, {ItemFieb::kEventoExpandir}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ZafEventStruct pulsacion = ZafEventStruct::Mouse(ZAF_MOUSE_LEFT_PRESS, c.x, c.y, hoja_);
    pulsacion.key.shiftState = c.teclas;
    hoja_->Event(pulsacion);
    std::vector<ZafEventType> tipos;
    for (const ZafEventStruct& e : Encolados()) {
      tipos.push_back(e.type);
      if (e.type != ItemFieb::kEventoExpandir) {
        EXPECT_EQ(e.data, &lista_);
      }
    }
    EXPECT_EQ(tipos, c.eventos);
  }
  // The select action on a node whose children were never built asks to expand it, current.
  hoja_->Event(ZafEventStruct(L_SELECT, hoja_));
  const std::vector<ZafEventStruct> eventos = Encolados();
  ASSERT_EQ(eventos.size(), 1U);
  EXPECT_EQ(eventos[0].type, ItemFieb::kEventoExpandir);
  EXPECT_EQ(lista_.CurrentItem(), hoja_);
  // A node with children opens and closes as the toolkit's item does, and queues nothing.
  capitulo_->Event(ZafEventStruct(L_SELECT, capitulo_));
  EXPECT_TRUE(capitulo_->Expanded());
  EXPECT_TRUE(Encolados().empty());
  EXPECT_EQ(hoja_->Posicion(), 2);
}

}  // namespace
