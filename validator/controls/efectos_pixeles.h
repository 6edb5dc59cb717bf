// The pixel work of the program's pictures, on plain arrays of 3 bytes per pixel (blue, green,
// red; rows from the top): the effects with their integer formulas and the resamplings.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/toolkit/system_colors.h"

// The effect flags.
namespace EfectosImagen {
constexpr std::uint32_t Ninguno = 0;
constexpr std::uint32_t Transparente = 1;
constexpr std::uint32_t Gris = 2;
constexpr std::uint32_t Relieve = 4;
constexpr std::uint32_t Silueta = 8;
constexpr std::uint32_t Mezcla = 16;
}  // namespace EfectosImagen

struct ParametrosEfectos {
  std::uint32_t efectos = EfectosImagen::Ninguno;
  ZafColorRef color = 0;
  int porcentajeGris = 0;
  int porcentajeMezcla = 0;
  int porcentajeRelieve = 0;  // 0 counts as 100
};

// Applies the effects to the image (ancho × alto pixels) with its mask of the same size: the
// silhouette alone when asked, else grey, blend, transparent background and relief, in that order.
void AplicarEfectos(std::vector<std::uint8_t>& pixeles, const std::vector<std::uint8_t>& mascara, int ancho,
                    int alto, const ParametrosEfectos& p);

// Separable cubic resampling to ancho × alto, along rows first, then along columns; each pass adds
// 0.5 and only the final value is cut to an integer. A side below 2 takes the source's first pixel
// along it; a side below 1 gives no pixels.
std::vector<std::uint8_t> RemuestrearCubico(const std::vector<std::uint8_t>& origen, int anchoOrigen,
                                            int altoOrigen, int ancho, int alto);
// The weighted average of the four neighbouring source pixels.
std::vector<std::uint8_t> RemuestrearBilineal(const std::vector<std::uint8_t>& origen, int anchoOrigen,
                                              int altoOrigen, int ancho, int alto);
// The nearest source pixel.
std::vector<std::uint8_t> RemuestrearVecino(const std::vector<std::uint8_t>& origen, int anchoOrigen,
                                            int altoOrigen, int ancho, int alto);
