// Pictures with effects: the effect formulas on tiny images, the cubic resampling, and the cache
// through which controls share a built picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/toolkit/recording_context.h"
#include "tests/validator/controls/imagenes_prueba.h"
#include "validator/controls/efectos_pixeles.h"
#include "validator/controls/imagen_efectos.h"
#include "validator/controls/popup_item.h"

namespace {

using Pixeles = std::vector<std::uint8_t>;
using namespace EfectosImagen;

// Two pixels (blue, green, red each): a black background pixel and a coloured shape pixel.
const Pixeles kImagen = {0, 0, 0, 40, 120, 200};
// White where transparent (the background), black where the shape is.
const Pixeles kMascara = {255, 255, 255, 0, 0, 0};
const ZafColorRef kColor = ZafRGB(10, 100, 220);  // blue 220, green 100, red 10

Pixeles Aplicar(Pixeles pixeles, const Pixeles& mascara, ParametrosEfectos p, int ancho = 2, int alto = 1) {
  AplicarEfectos(pixeles, mascara, ancho, alto, p);
  return pixeles;
}

TEST(EfectosPixeles, EachEffectFollowsItsFormula) {
  const Pixeles opaca(6, 0);
  struct Caso {
    const char* nombre;
    Pixeles imagen, mascara;
    ParametrosEfectos p;
    Pixeles esperado;
  };
  const int gris = (200 + 2 * 120 + 40) / 4;  // 120
  const Caso casos[] = {
      // The background takes the colour exactly; the shape keeps its own values.
      {"transparent", kImagen, kMascara, {Transparente, kColor, 0, 0, 0}, {220, 100, 10, 40, 120, 200}},
      {"grey 100 keeps", kImagen, opaca, {Gris, kColor, 100, 0, 0}, kImagen},
      {"grey 0 is fully grey", kImagen, opaca, {Gris, kColor, 0, 0, 0}, {0, 0, 0, gris, gris, gris}},
      {"blend 100 keeps", kImagen, opaca, {Mezcla, kColor, 0, 100, 0}, kImagen},
      // Half toward each channel's own component of the colour.
      {"blend 50", kImagen, opaca, {Mezcla, kColor, 0, 50, 0}, {110, 50, 5, 130, 110, 105}},
      // With a transparent background the red component (10) blends every channel.
      {"blend 50 with transparent",
       kImagen,
       opaca,
       {Mezcla | Transparente, kColor, 0, 50, 0},
       {5, 5, 5, 25, 65, 105}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Aplicar(c.imagen, c.mascara, c.p), c.esperado) << c.nombre;
}

TEST(EfectosPixeles, ReliefReadsTheMasksUpperLeftNeighbourAndZeroMeansFull) {
  // 2 × 2: the mask is white at the top left only, so the lower-right pixel (neighbour white)
  // darkens and the others keep their values.
  const Pixeles imagen(12, 100);
  Pixeles mascara(12, 0);
  for (int c = 0; c < 3; ++c) mascara[static_cast<std::size_t>(c)] = 255;
  const Pixeles llena = Aplicar(imagen, mascara, {Relieve, 0, 0, 0, 0}, 2, 2);
  EXPECT_EQ(llena, Aplicar(imagen, mascara, {Relieve, 0, 0, 0, 100}, 2, 2));
  // d = (0 - 255) / 255 = -1, f = 1 / 2.
  EXPECT_EQ(llena, (Pixeles{100, 100, 100, 100, 100, 100, 100, 100, 100, 50, 50, 50}));
  // Half strength: f = 1 / 1.5.
  EXPECT_EQ(Aplicar(imagen, mascara, {Relieve, 0, 0, 0, 50}, 2, 2)[9], 66);
}

TEST(EfectosPixeles, SilhouetteDiscardsTheImagesOwnValues) {
  const Pixeles otra = {90, 10, 250, 1, 2, 3};
  const ParametrosEfectos p{Silueta | Gris | Transparente, kColor, 0, 0, 0};
  const Pixeles silueta = Aplicar(kImagen, kMascara, p);
  EXPECT_EQ(silueta, Aplicar(otra, kMascara, p));
  // No neighbour in a one-row image: every pixel is the colour itself.
  EXPECT_EQ(silueta, (Pixeles{220, 100, 10, 220, 100, 10}));
}

TEST(RemuestreoCubico, FlatAreasGainOneBelow255AndStayAt255) {
  for (const auto& [valor, esperado] : {std::pair{100, 101}, std::pair{0, 1}, std::pair{255, 255}}) {
    const Pixeles origen(static_cast<std::size_t>(32 * 32 * 3), static_cast<std::uint8_t>(valor));
    const Pixeles destino = RemuestrearCubico(origen, 32, 32, 12, 12);
    ASSERT_EQ(destino.size(), 12u * 12u * 3u);
    for (std::uint8_t v : destino) ASSERT_EQ(v, esperado) << valor;
  }
}

TEST(RemuestreoCubico, ARowOf32To12TakesItsEndsFromPixels1And31) {
  Pixeles fila(32 * 3);
  for (int x = 0; x < 32; ++x)
    for (int c = 0; c < 3; ++c)
      fila[static_cast<std::size_t>(x * 3 + c)] = static_cast<std::uint8_t>(x * 7 + c);
  const Pixeles destino = RemuestrearCubico(fila, 32, 1, 12, 1);
  ASSERT_EQ(destino.size(), 12u * 3u);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(destino[static_cast<std::size_t>(c)], 1 * 7 + c);
    EXPECT_EQ(destino[static_cast<std::size_t>(11 * 3 + c)], 31 * 7 + c);
  }
}

TEST(RemuestreoCubico, SidesBelowTwoTakeTheFirstPixelAndEmptySidesGiveNothing) {
  Pixeles fila(4 * 3);
  for (std::size_t i = 0; i < fila.size(); ++i) fila[i] = static_cast<std::uint8_t>(10 + i);
  EXPECT_EQ(RemuestrearCubico(fila, 4, 1, 1, 1), (Pixeles{10, 11, 12}));
  EXPECT_TRUE(RemuestrearCubico(fila, 4, 1, 0, 3).empty());
  // The other two resamplings keep a flat area as it is.
  const Pixeles plano(4 * 4 * 3, 77);
  EXPECT_EQ(RemuestrearBilineal(plano, 4, 4, 3, 5), Pixeles(3 * 5 * 3, 77));
  EXPECT_EQ(RemuestrearVecino(plano, 4, 4, 8, 2), Pixeles(8 * 2 * 3, 77));
}

class ImagenEfectosTest : public ::testing::Test {
 protected:
  ImagenesPrueba recursos_;
};

TEST_F(ImagenEfectosTest, TheResourcesOwnSizeSkipsResamplingAndAnotherSizeResamples) {
  recursos_.Poner(7, Liso(4, 4, 100, 100, 100));
  ImagenEfectos imagen;
  imagen.PonerImagen(7, 0, 0, 4, 4);
  ASSERT_NE(imagen.Bitmap(), nullptr);
  EXPECT_EQ(imagen.Bitmap()->bgr, Pixeles(4 * 4 * 3, 100));
  imagen.ConstruirBitmap(3, 3);
  EXPECT_EQ(imagen.Bitmap()->bgr, Pixeles(3 * 3 * 3, 101));
}

TEST_F(ImagenEfectosTest, AMaskMakesTheBackgroundTheColourAndNoMaskKeepsTheImageAlone) {
  ZafPixelImage dibujo = Liso(2, 1, 0, 0, 0);
  dibujo.At(1, 0)[2] = 200;
  ZafPixelImage mascara = Liso(2, 1, 0, 0, 0);
  for (int c = 0; c < 3; ++c) mascara.At(0, 0)[c] = 255;
  recursos_.Poner(7, dibujo);
  recursos_.Poner(507, mascara);
  ImagenEfectos conMascara;
  conMascara.PonerImagen(7, 507, kColor, 2, 1);
  EXPECT_EQ(conMascara.Parametros().efectos, Transparente);
  EXPECT_EQ(conMascara.Bitmap()->bgr, (Pixeles{220, 100, 10, 0, 0, 200}));
  // Mask 508 is missing: the picture is the image as it is.
  ImagenEfectos sinMascara;
  sinMascara.PonerImagen(7, 508, kColor, 2, 1);
  EXPECT_EQ(sinMascara.Bitmap()->bgr, dibujo.bgr);
}

TEST_F(ImagenEfectosTest, ItemsDrawingTheSamePictureInTheSameStateShareOneBuild) {
  recursos_.Poner(1017, Liso(32, 32, 0, 0, 0));
  recursos_.Poner(1517, Liso(32, 32, 255, 255, 255));
  const ZafColorRef menu = ZafSysColor(ZafSystemColor::Menu);
  auto primero = std::make_unique<PopUpItem>(L"Seleccionar", 1017, -1, menu);
  PopUpItem segundo(L"Otra vez", 1017, -1, menu);
  const int filas = CacheImagenes::Filas();  // the 12 × 12 pictures built when the pictures were set
  EXPECT_EQ(filas, 1);
  ZafRecordingContext contexto(200, 20);
  const ZafMenuItemDrawStruct area{0, 0, 200, 20, false, false};
  primero->Dibujar(contexto, area);
  segundo.Dibujar(contexto, area);
  EXPECT_EQ(CacheImagenes::Filas(), filas + 1);
  EXPECT_TRUE(primero->ImagenItem()->Construido());
  EXPECT_FALSE(segundo.ImagenItem()->Construido());
  const BitmapImagen compartido = segundo.ImagenItem()->Bitmap();
  EXPECT_EQ(primero->ImagenItem()->Bitmap(), compartido);
  // Destroying one item leaves the picture to the other and to the cache.
  primero.reset();
  EXPECT_TRUE(CacheImagenes::Contiene(compartido));
  EXPECT_EQ(segundo.ImagenItem()->Bitmap(), compartido);
  // Emptying the cache leaves a picture still held by an item alive.
  LiberarCacheImagenes();
  EXPECT_EQ(CacheImagenes::Filas(), 0);
  EXPECT_EQ(segundo.ImagenItem()->Bitmap()->width, 18);
}

TEST_F(ImagenEfectosTest, AMissingResourceDrawsNothingAndAddsNoRow) {
  ImagenEfectos imagen;
  imagen.PonerImagen(4242, 4742, kColor, 12, 12);
  ZafRecordingContext contexto(20, 20);
  imagen.Dibujar(contexto, 0, 0, 16, 16);
  EXPECT_EQ(imagen.Bitmap(), nullptr);
  EXPECT_TRUE(contexto.Records().empty());
  EXPECT_EQ(CacheImagenes::Filas(), 0);
  // Nor does an object without identifiers.
  ImagenEfectos vacia;
  vacia.Dibujar(contexto, 0, 0, 16, 16);
  EXPECT_TRUE(contexto.Records().empty());
}

TEST_F(ImagenEfectosTest, ACopyKeepsTheSettingsButNotThePicture) {
  recursos_.Poner(7, Liso(4, 4, 1, 2, 3));
  ImagenEfectos original;
  original.PonerImagen(7, 0, kColor, 4, 4);
  original.PonerParametros(Gris, kColor, 30, 0, 0);
  const ImagenEfectos copia(original);
  EXPECT_EQ(copia.ImagenId(), 7);
  EXPECT_EQ(copia.Parametros().porcentajeGris, 30);
  EXPECT_EQ(copia.Ancho(), 4);
  EXPECT_EQ(copia.Bitmap(), nullptr);
  EXPECT_FALSE(copia.Construido());
}

}  // namespace
