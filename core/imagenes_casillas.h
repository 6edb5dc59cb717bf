// The pixels of the check-box and radio-button glyphs: 13 × 13 indices into the 16-colour palette,
// row by row, 255 where the glyph is transparent, and the same glyphs as toolkit images.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/toolkit/image.h"

inline constexpr int kLadoCasilla = 13;
using PixelesCasilla = std::array<std::uint8_t, kLadoCasilla * kLadoCasilla>;

// Palette indices the glyphs use.
inline constexpr std::uint8_t kColorNegro = 0;
inline constexpr std::uint8_t kColorGrisClaro = 7;
inline constexpr std::uint8_t kColorGrisOscuro = 8;
inline constexpr std::uint8_t kColorBlanco = 15;
inline constexpr std::uint8_t kColorTransparente = 255;

// Positions in ImagenesCasillas: each glyph with a white interior, then each with a light-grey one.
enum ImagenCasilla : std::size_t {
  kCasillaVacia,
  kCasillaMarcada,
  kRadioVacio,
  kRadioMarcado,
  kCasillaVaciaGris,
  kCasillaMarcadaGris,
  kRadioVacioGris,
  kRadioMarcadoGris,
  kNumeroImagenesCasillas
};

namespace imagenes_casillas_detalle {

// A drawing is 13 rows of 13 letters: K black, D dark grey, L light grey, W white, '.' transparent,
// i the interior colour.
constexpr PixelesCasilla Glifo(std::string_view dibujo, std::uint8_t interior) {
  PixelesCasilla pixeles{};
  if (dibujo.size() != pixeles.size()) throw "bad glyph size";  // stops compilation
  for (std::size_t i = 0; i < pixeles.size(); ++i) {
    switch (dibujo[i]) {
      case 'K':
        pixeles[i] = kColorNegro;
        break;
      case 'D':
        pixeles[i] = kColorGrisOscuro;
        break;
      case 'L':
        pixeles[i] = kColorGrisClaro;
        break;
      case 'W':
        pixeles[i] = kColorBlanco;
        break;
      case '.':
        pixeles[i] = kColorTransparente;
        break;
      case 'i':
        pixeles[i] = interior;
        break;
      default:
        throw "bad glyph letter";  // stops compilation
    }
  }
  return pixeles;
}

inline constexpr std::string_view kCasilla =
    "DDDDDDDDDDDDW"
    "DKKKKKKKKKKLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DLLLLLLLLLLLW"
    "WWWWWWWWWWWWW";

inline constexpr std::string_view kCasillaConMarca =
    "DDDDDDDDDDDDW"
    "DKKKKKKKKKKLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiKiLW"
    "DKiiiiiiKKiLW"
    "DKiKiiiKKKiLW"
    "DKiKKiKKKiiLW"
    "DKiKKKKKiiiLW"
    "DKiiKKKiiiiLW"
    "DKiiiKiiiiiLW"
    "DKiiiiiiiiiLW"
    "DLLLLLLLLLLLW"
    "WWWWWWWWWWWWW";

inline constexpr std::string_view kRadio =
    "....DDDDD...."
    "..DDKKKKKDD.."
    ".DKKiiiiiKKW."
    ".DKiiiiiiiLW."
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    "DKiiiiiiiiiLW"
    ".DKiiiiiiiLW."
    ".DLLiiiiiLLW."
    "..WWLLLLLWW.."
    "....WWWWW....";

inline constexpr std::string_view kRadioConPunto =
    "....DDDDD...."
    "..DDKKKKKDD.."
    ".DKKiiiiiKKW."
    ".DKiiiiiiiLW."
    "DKiiiKKKiiiLW"
    "DKiiKKKKKiiLW"
    "DKiiKKKKKiiLW"
    "DKiiKKKKKiiLW"
    "DKiiiKKKiiiLW"
    ".DKiiiiiiiLW."
    ".DLLiiiiiLLW."
    "..WWLLLLLWW.."
    "....WWWWW....";

}  // namespace imagenes_casillas_detalle

// Check box empty and ticked, radio button empty and selected; white, then light-grey interior.
inline constexpr std::array<PixelesCasilla, kNumeroImagenesCasillas> ImagenesCasillas = {
    imagenes_casillas_detalle::Glifo(imagenes_casillas_detalle::kCasilla, kColorBlanco),
    imagenes_casillas_detalle::Glifo(imagenes_casillas_detalle::kCasillaConMarca, kColorBlanco),
    imagenes_casillas_detalle::Glifo(imagenes_casillas_detalle::kRadio, kColorBlanco),
    imagenes_casillas_detalle::Glifo(imagenes_casillas_detalle::kRadioConPunto, kColorBlanco),
    imagenes_casillas_detalle::Glifo(imagenes_casillas_detalle::kCasilla, kColorGrisClaro),
    imagenes_casillas_detalle::Glifo(imagenes_casillas_detalle::kCasillaConMarca, kColorGrisClaro),
    imagenes_casillas_detalle::Glifo(imagenes_casillas_detalle::kRadio, kColorGrisClaro),
    imagenes_casillas_detalle::Glifo(imagenes_casillas_detalle::kRadioConPunto, kColorGrisClaro),
};

// The glyphs as toolkit images (13 × 13) over the pixel arrays above, which stay the program's.
inline const std::array<ZafBitmapData, kNumeroImagenesCasillas>& ImagenesCasillasToolkit() {
  static_assert(sizeof(ZafLogicalColor) == sizeof(std::uint8_t));
  static const std::array<ZafBitmapData, kNumeroImagenesCasillas> imagenes = {
      ZafBitmapData(kLadoCasilla, kLadoCasilla, ImagenesCasillas[0].data()),
      ZafBitmapData(kLadoCasilla, kLadoCasilla, ImagenesCasillas[1].data()),
      ZafBitmapData(kLadoCasilla, kLadoCasilla, ImagenesCasillas[2].data()),
      ZafBitmapData(kLadoCasilla, kLadoCasilla, ImagenesCasillas[3].data()),
      ZafBitmapData(kLadoCasilla, kLadoCasilla, ImagenesCasillas[4].data()),
      ZafBitmapData(kLadoCasilla, kLadoCasilla, ImagenesCasillas[5].data()),
      ZafBitmapData(kLadoCasilla, kLadoCasilla, ImagenesCasillas[6].data()),
      ZafBitmapData(kLadoCasilla, kLadoCasilla, ImagenesCasillas[7].data()),
  };
  return imagenes;
}
