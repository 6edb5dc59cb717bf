// The image button and the flat button on the recording display: where and how big the picture
// is drawn, its greyed form, the text let go, and the flat button's three states.
#include <gtest/gtest.h>

#include <vector>

#include "platform/toolkit/image.h"
#include "platform/toolkit/recording_context.h"
#include "platform/toolkit/window.h"
#include "tests/validator/controls/imagenes_prueba.h"
#include "validator/controls/boton_derivado.h"
#include "validator/controls/boton_plano.h"
#include "validator/controls/popup_item.h"

namespace {

using Kind = ZafDrawRecord::Kind;
using E = ImagenEfectos;
// The colour the pictures are laid on. Its red channel, 90, is half of each grey channel in the
// disabled test, and all three channels fill the picture's transparent corner.
const ZafColorRef kColorBoton = ZafRGB(90, 30, 200);

// Fills an image store with pictures under numeric ids before each test, so the buttons'
// PonerImagen calls can find them by id.
class BotonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A flat picture, opaque but for its top-left pixel.
    ZafPixelImage dibujo = Liso(16, 16, 200, 100, 40);
    for (int c = 0; c < 3; ++c) dibujo.At(0, 0)[c] = 0;
    recursos_.Poner(1005, dibujo);
    ZafPixelImage mascara = Liso(16, 16, 0, 0, 0);
    // The mask is white only at the top-left pixel. The disabled test shows that pixel drawn in
    // the button colour, so white here marks the one transparent pixel.
    for (int c = 0; c < 3; ++c) mascara.At(0, 0)[c] = 255;
    recursos_.Poner(1006, mascara);
    // A 32 × 32 black picture and white mask for the flat buttons. The menu-item test expects 1517
    // as the mask that goes with 1017.
    recursos_.Poner(1017, Liso(32, 32, 0, 0, 0));
    recursos_.Poner(1517, Liso(32, 32, 255, 255, 255));
  }
  // The one picture a draw copied.
  static ZafDrawRecord Imagen(const ZafRecordingContext& contexto) {
    // Each draw is expected to copy exactly one picture. When it copies none, an empty record is
    // returned, so the caller reads zeros instead of indexing an empty list.
    const auto imagenes = contexto.Of(Kind::Pixels);
    EXPECT_EQ(imagenes.size(), 1u);
    return imagenes.empty() ? ZafDrawRecord{} : imagenes[0];
  }
  ImagenesPrueba recursos_;
};

// The area is the recording context's size, not the button's three cells. With width 40 and row
// 14, a 16-pixel picture is scaled to 14 and centred at (40 − 14) / 2 = 13.
TEST_F(BotonesTest, ThePictureIsScaledToTheRowAndPlacedByJustificationAndIndentation) {
  struct Caso {
    int justificacion, sangria, anchoBoton, altoFila;
    int x, y, ancho, alto;
  };
  const Caso casos[] = {
      {ZAF_HZ_CENTER, 0, 40, 14, 13, 0, 14, 14},  // 16 × 16 scaled by 14/16, centred
      {ZAF_HZ_LEFT, 0, 40, 14, 1, 0, 14, 14},
      {ZAF_HZ_LEFT, 2, 60, 14, 31, 0, 14, 14},    // 1 pixel plus 15 per level
      {ZAF_HZ_CENTER, 0, 40, 20, 12, 2, 16, 16},  // a taller row keeps the picture's size
  };
  for (const Caso& c : casos) {
    BotonDerivado boton(0, 0, 3, 1, L"");
    boton.SetHzJustify(c.justificacion);
    boton.PonerSangria(c.sangria);
    boton.PonerImagen(16, 16, 1005, 1006, kColorBoton);
    ZafRecordingContext contexto(c.anchoBoton, c.altoFila);
    boton.Draw(contexto);
    const ZafDrawRecord r = Imagen(contexto);
    EXPECT_EQ((std::vector<int>{r.a, r.b, r.c, r.d}), (std::vector<int>{c.x, c.y, c.ancho, c.alto}))
        << c.justificacion << " " << c.sangria << " " << c.altoFila;
  }
}

TEST_F(BotonesTest, ADisabledButtonsPictureIsGreyHalfBlendedOnItsColour) {
  ZafWindow ventana(0, 0, 10, 5);
  auto* boton = new BotonDerivado(0, 0, 3, 1, L"");
  ventana.Add(boton);
  boton->PonerImagen(16, 16, 1005, 1006, kColorBoton);
  ZafRecordingContext activo(16, 16);
  boton->Draw(activo);
  // Index 2 is red, since 539–541 read blue at 0 and red at 2. While enabled, the picture's red of
  // 200 is drawn unchanged.
  EXPECT_EQ(Imagen(activo).image.At(5, 5)[2], 200);
  // Disabled through its window: grey (200 + 2 × 100 + 40) / 4 = 110, half of it plus half the
  // colour's red (90) in every channel; the transparent corner is the colour itself.
  ventana.SetDisabled(true);
  ZafRecordingContext apagado(16, 16);
  boton->Draw(apagado);
  const ZafPixelImage imagen = Imagen(apagado).image;
  // 110 / 2 = 55 from the grey, plus 90 / 2 = 45 from the colour.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(imagen.At(5, 5)[c], 55 + 45);
  EXPECT_EQ(imagen.At(0, 0)[0], ZafBlue(kColorBoton));
  EXPECT_EQ(imagen.At(0, 0)[1], ZafGreen(kColorBoton));
  EXPECT_EQ(imagen.At(0, 0)[2], ZafRed(kColorBoton));
  EXPECT_EQ(boton->Imagen().Parametros().efectos, E::Transparente | E::Gris | E::Mezcla);
}

// Setting a picture clears the button's text itself, not only its drawing. So removing the picture
// later leaves nothing to draw.
TEST_F(BotonesTest, AButtonWithAPictureNeverShowsItsTextAgain) {
  BotonDerivado boton(0, 0, 3, 1, L"Hola");
  ZafRecordingContext antes(40, 16);
  boton.Draw(antes);
  ASSERT_EQ(antes.Of(Kind::Text).size(), 1u);
  EXPECT_EQ(antes.Of(Kind::Text)[0].text, L"Hola");
  boton.PonerImagen(16, 16, 1005, 1006, kColorBoton);
  ZafRecordingContext con(40, 16);
  boton.Draw(con);
  EXPECT_TRUE(con.Of(Kind::Text).empty());
  EXPECT_EQ(std::wstring(boton.Text()), L"");
  // A null bitmap takes the picture away; the text stays gone.
  boton.PonerMapaBits(nullptr);
  EXPECT_FALSE(boton.ConImagen());
  ZafRecordingContext despues(40, 16);
  boton.Draw(despues);
  EXPECT_TRUE(despues.Of(Kind::Text).empty());
  EXPECT_TRUE(despues.Of(Kind::Pixels).empty());
}

// The bitmap goes where a picture would. Indentation 1 gives x = 1 + 15 = 16, and the 4-pixel
// height centred in a 14-pixel row gives y = (14 − 4) / 2 = 5.
TEST_F(BotonesTest, AToolkitBitmapIsDrawnWhenThereIsNoPictureAndCopiesShareOrCopyIt) {
  auto* propio = new ZafBitmapData(Liso(6, 4, 1, 2, 3));
  propio->SetOwned(true);
  BotonDerivado boton(0, 0, 3, 1, L"Texto", propio);
  boton.PonerSangria(1);
  ZafRecordingContext contexto(40, 14);
  boton.Draw(contexto);
  ASSERT_EQ(contexto.Of(Kind::Bitmap).size(), 1u);
  EXPECT_EQ(contexto.Of(Kind::Bitmap)[0].a, 16);
  EXPECT_EQ(contexto.Of(Kind::Bitmap)[0].b, 5);
  EXPECT_TRUE(contexto.Of(Kind::Text).empty());
  // An owned bitmap is copied with the button; a shared one is shared.
  std::unique_ptr<BotonDerivado> copia(boton.Duplicar());
  EXPECT_NE(copia->MapaBits(), propio);
  EXPECT_EQ(copia->Sangria(), 1);
  ZafBitmapData ajeno(Liso(2, 2, 0, 0, 0));
  boton.PonerMapaBits(&ajeno);
  std::unique_ptr<BotonDerivado> otra(boton.Duplicar());
  EXPECT_EQ(otra->MapaBits(), &ajeno);
  // The original and the copy each hold the shared bitmap once. Destroying the copy drops the
  // count back to 1.
  EXPECT_EQ(ajeno.NotificationCount(), 2);
  otra.reset();
  EXPECT_EQ(ajeno.NotificationCount(), 1);
  // ajeno is declared after boton, so it is destroyed first. The button lets go of it before that
  // happens.
  boton.PonerMapaBits(nullptr);
}

TEST_F(BotonesTest, AShownButtonStillTakesItsJustification) {
  BotonDerivado boton(0, 0, 3, 1, L"");
  EXPECT_EQ(boton.SetHzJustify(ZAF_HZ_LEFT), ZAF_HZ_LEFT);
  EXPECT_EQ(boton.ClassID(), 3509);
  EXPECT_TRUE(BotonDerivado::EsDeClase("BotonDerivado"));
  EXPECT_TRUE(boton.OwnerDrawn());
}

// Each row gives a style's effects for the normal, pointer-over and disabled states. Style 7 has
// no effects in any state, so it builds a single picture.
TEST_F(BotonesTest, FlatButtonStylesGiveTheirThreeStatesEffects) {
  using Ef = BotonPlano::Efecto;
  const std::uint32_t T = E::Transparente;
  struct Caso {
    int estilo;
    Ef normal, encima, apagado;
    int distintos;  // pictures built: states with the same effect share one
  };
  const Caso casos[] = {
      {0, {T}, {T}, {T | E::Gris, 0, 0, 0}, 2},
      {1, {T}, {T}, {E::Silueta, 0, 0, 50}, 2},
      {2, {T | E::Gris, 0, 0, 0}, {T}, {E::Silueta, 0, 0, 50}, 3},
      {3, {T | E::Mezcla, 0, 75, 0}, {T}, {T | E::Gris, 0, 0, 0}, 3},
      {4, {T | E::Relieve, 0, 0, -50}, {T}, {T | E::Gris | E::Mezcla, 50, 50, 0}, 3},
      {7, {}, {}, {}, 1},
  };
  auto igual = [](const Ef& a, const Ef& b) {
    return a.efectos == b.efectos && a.porcentajeGris == b.porcentajeGris &&
           a.porcentajeMezcla == b.porcentajeMezcla && a.porcentajeRelieve == b.porcentajeRelieve;
  };
  for (const Caso& c : casos) {
    // Empties the picture cache so that Filas counts only the pictures this button builds.
    LiberarCacheImagenes();
    ZafWindow ventana(0, 0, 10, 5);
    auto* boton = new BotonPlano(0, 0, 4, 2, L"Abrir", c.estilo);
    ventana.Add(boton);
    boton->PonerImagen(1017, 1517, 32, 32);
    // The three pictures are built at once.
    const int filas = CacheImagenes::Filas();
    EXPECT_EQ(filas, c.distintos) << c.estilo;
    const Ef* esperados[] = {&c.normal, &c.encima, &c.apagado};
    for (int estado = 0; estado < 3; ++estado) {
      // The state is chosen by two things: pointer-over for state 1 and the window disabled for
      // state 2. State 0 has neither.
      boton->PonerRatonEncima(estado == 1);
      ventana.SetDisabled(estado == 2);
      ZafRecordingContext contexto(40, 40);
      boton->Draw(contexto);
      const ParametrosEfectos& p = boton->Imagen().Parametros();
      const Ef dibujado{p.efectos, p.porcentajeGris, p.porcentajeMezcla, p.porcentajeRelieve};
      EXPECT_TRUE(igual(dibujado, *esperados[estado])) << c.estilo << " " << estado;
      EXPECT_TRUE(igual(boton->EfectoDe(static_cast<BotonPlano::Estado>(estado)), *esperados[estado]));
      EXPECT_EQ(contexto.Of(Kind::Pixels).size(), 1u);
    }
    EXPECT_EQ(CacheImagenes::Filas(), filas) << "drawing builds nothing new";
  }
}

TEST_F(BotonesTest, AMenuItemMirrorsItselfOnItsFlatButton) {
  ZafPopUpMenu menu(0, 0);
  // The button takes only the word before the ellipsis. The "%s" and the shortcut after the tab
  // are left out.
  auto* item = new PopUpItem(L"Abrir... %s\tCtrl+A");
  menu.Add(item);
  BotonPlano boton(0, 0, 4, 2, L"");
  item->EnlazarBoton(&boton);
  EXPECT_EQ(std::wstring(boton.Text()), L"Abrir");
  item->SetValue(20001);
  item->SetDisabled(true);
  item->SetQuickTip(L"Abre un fichero");
  item->SetSelected(true);
  EXPECT_EQ(boton.Value(), 20001);
  EXPECT_TRUE(boton.Disabled());
  EXPECT_EQ(std::wstring(boton.QuickTip()), L"Abre un fichero");
  EXPECT_TRUE(boton.Selected());
  // Giving the item a picture id switches its button to style 4. The button uses 1517 as the mask
  // for 1017.
  item->PonerImagen(1017);
  EXPECT_EQ(boton.Estilo(), 4);
  EXPECT_EQ(boton.Imagen().ImagenId(), 1017);
  EXPECT_EQ(boton.Imagen().MascaraId(), 1517);
  // The button does not mirror itself back on a menu item of the program.
  boton.Enlazar(item);
  EXPECT_EQ(boton.Enlace(), nullptr);
  ZafButton otro(0, 0, 4, 1, L"");
  boton.Enlazar(&otro);
  boton.SetText(L"Guardar");
  boton.SetValue(7);
  EXPECT_EQ(std::wstring(otro.Text()), L"Guardar");
  EXPECT_EQ(otro.Value(), 7);
  // Both links are cut before the objects go. otro is destroyed before boton, and boton before the
  // menu that owns item.
  boton.Enlazar(nullptr);
  item->EnlazarBoton(nullptr);
}

}  // namespace
