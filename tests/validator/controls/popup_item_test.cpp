// The program's owner-drawn menu items on the recording display: measures, label and accelerator,
// separators, colours, picture effects and frames by state, and the check item.
#include <gtest/gtest.h>

#include <vector>

#include "platform/toolkit/event.h"
#include "platform/toolkit/recording_context.h"
#include "tests/validator/controls/imagenes_prueba.h"
#include "validator/controls/popup_item.h"

namespace {

using Kind = ZafDrawRecord::Kind;
using E = ImagenEfectos;
using C = ZafRecordingContext;

// Wrapping ZafSysColor lets each expectation name a system colour and compare it with the colour
// ref the item drew with.
ZafColorRef Sys(ZafSystemColor c) { return ZafSysColor(c); }
// Packs a record's four coordinates into one vector, so a single EXPECT_EQ checks them all and
// prints all four when it fails.
std::vector<int> Puntos(const ZafDrawRecord& r) { return {r.a, r.b, r.c, r.d}; }

// Each test gets its bitmap resources from memory and starts with an empty event queue.
class PopUpItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Black pictures under 1001 and 1017 and white ones under 1501 and 1517; the tests below
    // expect each picture paired with the identifier 500 higher as its mask.
    for (long id : {1001L, 1017L}) recursos_.Poner(id, Liso(32, 32, 0, 0, 0));
    for (long id : {1501L, 1517L}) recursos_.Poner(id, Liso(32, 32, 255, 255, 255));
    // Clearing here keeps events left by an earlier test from being read by this one.
    zafEventManager->Clear();
  }
  void TearDown() override { zafEventManager->Clear(); }
  // Lives for the whole test: built before SetUp, it points the default persistence at the memory
  // file, and its destructor puts the previous one back.
  ImagenesPrueba recursos_;
};

TEST_F(PopUpItemTest, ASeparatorIsHalfAMenuLineHighAndTwoOnePixelLines) {
  PopUpItem separador(L"");
  // Starting at -1 shows that Medir writes both outputs, the zero width included.
  int ancho = -1, alto = -1;
  // Measuring needs no drawing area, so a 0 x 0 context serves.
  C medida(0, 0);
  separador.Medir(medida, ancho, alto);
  EXPECT_EQ(ancho, 0);
  EXPECT_EQ(alto, C::kMenuHeight / 2);
  // Also under the pointer it stays on the window colour.
  for (bool seleccionado : {false, true}) {
    C contexto(100, 10);
    separador.Dibujar(contexto, {0, 0, 100, 10, seleccionado, false});
    const auto fondo = contexto.Of(Kind::Fill);
    ASSERT_EQ(fondo.size(), 1u);
    // The fill starts right of the image column at x 21 and ends on the last pixel of the 100 x 10
    // area, 99 and 9.
    EXPECT_EQ(Puntos(fondo[0]), (std::vector<int>{21, 0, 99, 9}));
    EXPECT_EQ(fondo[0].color, Sys(ZafSystemColor::Window));
    const auto lineas = contexto.Of(Kind::Line);
    ASSERT_EQ(lineas.size(), 2u);
    // y = 5: grey above from x 24, highlight text below from x 25, each stopping before its end.
    EXPECT_EQ(Puntos(lineas[0]), (std::vector<int>{24, 4, 94, 4}));
    EXPECT_EQ(lineas[0].color, Sys(ZafSystemColor::GrayText));
    // The second line sits one pixel lower and one further right than the grey one.
    EXPECT_EQ(Puntos(lineas[1]), (std::vector<int>{25, 5, 95, 5}));
    EXPECT_EQ(lineas[1].color, Sys(ZafSystemColor::HighlightText));
  }
}

TEST_F(PopUpItemTest, TheLabelFollowsTheImageColumnAndTheAcceleratorEndsBeforeTheCheckMark) {
  PopUpItem item(L"Etiqueta\tCtrl+S");
  int ancho = 0, alto = 0;
  C medida(0, 0);
  item.Medir(medida, ancho, alto);
  // "Etiqueta\tCtrl+S" has 15 characters, the tab counted; the width adds the image column
  // (kMenuHeight) and 14 pixels.
  EXPECT_EQ(ancho, 15 * C::kCharWidth + C::kMenuHeight + 14);
  EXPECT_EQ(alto, C::kMenuHeight);
  C contexto(200, 20);
  item.Dibujar(contexto, {0, 0, 200, 20, false, false});
  const auto textos = contexto.Of(Kind::Text);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(textos[0].text, L"Ctrl+S");
  EXPECT_EQ(textos[0].align, ZafTextAlign::Right);
  // The accelerator is right-aligned, so its x is its right end: 200 less the check mark width
  // less 4.
  EXPECT_EQ(textos[0].a, 200 - C::kMenuCheckWidth - 4);
  EXPECT_EQ(textos[0].b, (20 - C::kTextHeight) / 2);
  const auto etiqueta = contexto.Of(Kind::TextInRectangle);
  ASSERT_EQ(etiqueta.size(), 1u);
  EXPECT_EQ(etiqueta[0].text, L"Etiqueta");
  // The label box starts 5 pixels past the image column and runs to the last pixel, 199 by 19.
  EXPECT_EQ(Puntos(etiqueta[0]), (std::vector<int>{C::kMenuHeight + 5, 0, 199, 19}));

  // Nothing after the tab: no accelerator. A hot key and an "&" take the menu's form.
  PopUpItem vacio(L"A&B\t");
  vacio.SetHotKey(L'B', 2);
  C otro(200, 20);
  vacio.Dibujar(otro, {0, 0, 200, 20, false, false});
  EXPECT_TRUE(otro.Of(Kind::Text).empty());
  // The existing "&" is doubled and an "&" goes before the hot key letter at index 2: "A&&" + "&B"
  // gives "A&&&B".
  EXPECT_EQ(otro.Of(Kind::TextInRectangle)[0].text, L"A&&&B");
}

TEST_F(PopUpItemTest, EachStateHasItsColoursEffectAndFrame) {
  const ZafColorRef menu = Sys(ZafSystemColor::Menu);
  struct Caso {
    bool seleccionado, gris;
    ZafSystemColor texto, fondo;
    std::uint32_t efectos;
    int porcentajeGris, porcentajeMezcla, porcentajeRelieve;
    ZafColorRef claro, oscuro;
  };
  const Caso casos[] = {
      {true, true, ZafSystemColor::GrayText, ZafSystemColor::Highlight, E::Transparente | E::Gris | E::Mezcla,
       50, 50, 0, menu, menu},
      {false, true, ZafSystemColor::GrayText, ZafSystemColor::Window, E::Transparente | E::Gris | E::Mezcla,
       50, 50, 0, menu, menu},
      {true, false, ZafSystemColor::HighlightText, ZafSystemColor::Highlight, E::Transparente, 0, 0, 0,
       Sys(ZafSystemColor::HighlightText), Sys(ZafSystemColor::GrayText)},
      {false, false, ZafSystemColor::MenuText, ZafSystemColor::Window, E::Transparente | E::Relieve, 0, 0,
       -50, menu, menu},
  };
  for (const Caso& c : casos) {
    // A fresh item per state, built with identifier 1017 and the menu colour, so there is an image
    // item to inspect.
    PopUpItem item(L"Seleccionar", 1017, -1, menu);
    C contexto(200, 20);
    item.Dibujar(contexto, {0, 0, 200, 20, c.seleccionado, c.gris});
    EXPECT_EQ(contexto.Of(Kind::TextInRectangle)[0].color, Sys(c.texto));
    EXPECT_EQ(contexto.Of(Kind::Fill)[0].color, Sys(c.fondo));
    // Read after Dibujar, which sets the effect parameters for the state it draws.
    const ParametrosEfectos& p = item.ImagenItem()->Parametros();
    EXPECT_EQ(p.efectos, c.efectos);
    EXPECT_EQ(p.color, menu);
    EXPECT_EQ((std::vector<int>{p.porcentajeGris, p.porcentajeMezcla, p.porcentajeRelieve}),
              (std::vector<int>{c.porcentajeGris, c.porcentajeMezcla, c.porcentajeRelieve}));
    // Frame round the image square (S = 19): light left and top, dark right and bottom, each line
    // stopping before its end point.
    const auto lineas = contexto.Of(Kind::Line);
    ASSERT_EQ(lineas.size(), 4u);
    // With S = 19: left edge from (0,19) up to (0,1), top edge to (19,0), right edge down to
    // (19,18), bottom edge back to (1,19).
    const std::vector<std::vector<int>> puntos = {
        {0, 19, 0, 1}, {0, 0, 19, 0}, {19, 1, 19, 18}, {19, 19, 1, 19}};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(Puntos(lineas[i]), puntos[i]);
      EXPECT_EQ(lineas[i].color, i < 2 ? c.claro : c.oscuro);
    }
    const auto imagen = contexto.Of(Kind::Pixels);
    ASSERT_EQ(imagen.size(), 1u);
    // The picture fills the inside of the frame, from 1 to 18.
    EXPECT_EQ(Puntos(imagen[0]), (std::vector<int>{1, 1, 18, 18}));
  }
}

TEST_F(PopUpItemTest, ACheckItemTurnsOverAndShowsItsPictureWhileChecked) {
  PopUpItem item(L"Ver rejilla");
  item.SetMenuItemKind(ZAF_ITEM_CHECK);
  // An unchecked check item has no picture.
  EXPECT_EQ(item.Imagen(), 0);
  item.Press();
  EXPECT_TRUE(item.Selected());
  // Checking gives it picture 1001 with mask 1501.
  EXPECT_EQ(item.Imagen(), 1001);
  EXPECT_EQ(item.Mascara(), 1501);
  EXPECT_EQ(item.ColorImagen(), Sys(ZafSystemColor::Menu));
  // A check item draws its picture without the frame.
  C contexto(200, 20);
  item.Dibujar(contexto, {0, 0, 200, 20, false, false});
  EXPECT_TRUE(contexto.Of(Kind::Line).empty());
  EXPECT_EQ(contexto.Of(Kind::Pixels).size(), 1u);
  // A second press unchecks it and drops the picture again.
  item.Press();
  EXPECT_FALSE(item.Selected());
  EXPECT_EQ(item.Imagen(), 0);
  // Checking through the setter follows the same rule; an ordinary item keeps no picture.
  item.SetSelected(true);
  EXPECT_EQ(item.Imagen(), 1001);
  PopUpItem normal(L"Salir");
  // Pressing an ordinary item never selects it.
  normal.Press();
  EXPECT_FALSE(normal.Selected());
  EXPECT_EQ(normal.Imagen(), 0);
}

TEST_F(PopUpItemTest, APictureIsSetAndDroppedByIdentifier) {
  PopUpItem item(L"Abrir");
  item.PonerImagen(1017);
  EXPECT_EQ(item.Imagen(), 1017);
  EXPECT_EQ(item.Mascara(), 1517);
  // The 32-pixel resource comes back 12 pixels wide in the item's image.
  EXPECT_EQ(item.ImagenItem()->Bitmap()->width, 12);
  item.PonerImagen(0);
  // Identifier 0 removes the image item, yet the item stays owner-drawn.
  EXPECT_EQ(item.ImagenItem(), nullptr);
  EXPECT_TRUE(item.OwnerDrawn());
}

}  // namespace
