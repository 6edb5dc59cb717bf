/*
 * Checks the table of box glyphs: square images of kLadoCasilla pixels with a sunken frame, a
 * white or light grey interior, transparent corners for the radio kinds and a black mark on odd
 * entries. The toolkit images must point at these same pixel buffers and report the same sizes and
 * pixels.
 */
#include "core/imagenes_casillas.h"

#include <gtest/gtest.h>

namespace {

// Pixels are stored row by row, so row 2, column 3 is index 2 * kLadoCasilla + 3.
std::uint8_t Pixel(const PixelesCasilla& imagen, int fila, int columna) {
  return imagen[static_cast<std::size_t>(fila * kLadoCasilla + columna)];
}

TEST(ImagenesCasillasTest, FramesInteriorsAndMarks) {
  for (std::size_t i = 0; i < kNumeroImagenesCasillas; ++i) {
    SCOPED_TRACE(i);
    const PixelesCasilla& imagen = ImagenesCasillas[i];
    // Entries from kCasillaVaciaGris on have a grey interior, positions from kRadioVacio within
    // each group of four are radio kinds, and each odd entry is the marked form of the entry
    // before it.
    const bool gris = i >= kCasillaVaciaGris;
    const bool radio = i % 4 >= kRadioVacio;
    const bool marcada = i % 2 == 1;
    const std::uint8_t interior = gris ? kColorGrisClaro : kColorBlanco;
    // Dark edge top and left over black, light edges bottom and right.
    EXPECT_EQ(Pixel(imagen, 6, 0), kColorGrisOscuro);
    EXPECT_EQ(Pixel(imagen, 6, 1), kColorNegro);
    EXPECT_EQ(Pixel(imagen, 6, 11), kColorGrisClaro);
    EXPECT_EQ(Pixel(imagen, 6, 12), kColorBlanco);
    EXPECT_EQ(Pixel(imagen, 0, 6), kColorGrisOscuro);
    EXPECT_EQ(Pixel(imagen, 12, 6), kColorBlanco);
    // Radio glyphs leave their corners transparent, which the outer corner pixels show.
    EXPECT_EQ(Pixel(imagen, 0, 0), radio ? kColorTransparente : kColorGrisOscuro);
    EXPECT_EQ(Pixel(imagen, 12, 12), radio ? kColorTransparente : kColorBlanco);
    EXPECT_EQ(Pixel(imagen, 3, 3), interior);
    EXPECT_EQ(Pixel(imagen, 7, 6), marcada ? kColorNegro : interior);
    // A mark differs from its empty glyph only by black interior pixels.
    if (marcada) {
      const PixelesCasilla& vacia = ImagenesCasillas[i - 1];
      for (std::size_t p = 0; p < imagen.size(); ++p) {
        if (imagen[p] != vacia[p]) {
          EXPECT_TRUE(imagen[p] == kColorNegro && vacia[p] == interior) << p;
        }
      }
    }
  }
}

TEST(ImagenesCasillasTest, ToolkitImagesShowThePixels) {
  const auto& imagenes = ImagenesCasillasToolkit();
  for (std::size_t i = 0; i < kNumeroImagenesCasillas; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(imagenes[i].Width(), kLadoCasilla);
    EXPECT_EQ(imagenes[i].Height(), kLadoCasilla);
    // The same pointer, so the toolkit image reads the table's pixels directly.
    EXPECT_EQ(imagenes[i].Pixels(), ImagenesCasillas[i].data());
    EXPECT_EQ(imagenes[i].Pixel(6, 6), Pixel(ImagenesCasillas[i], 6, 6));
  }
  EXPECT_EQ(imagenes[kRadioVacio].Pixel(0, 0), kColorTransparente);
}

}  // namespace
