// Effects and resampling of the program's pictures.
#include "validator/controls/efectos_pixeles.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncates toward zero and then holds the result to 0..255: 255.9 gives 255 and -3.2 gives 0.
int Limitar(double valor) { return static_cast<int>(std::clamp(std::trunc(valor), 0.0, 255.0)); }

// The colour's component for a channel of the order blue, green, red.
int Componente(ZafColorRef color, int canal) {
  // Channel 0 is blue, 1 is green and 2 is red, matching the byte order of a pixel.
  return canal == 0 ? ZafBlue(color) : canal == 1 ? ZafGreen(color) : ZafRed(color);
}

// The relief factor of a pixel's channel from its mask value and its upper-left neighbour's.
double FactorRelieve(int m, int n, double s) {
  // The mask difference is scaled by s. A rise multiplies by 1 + d and a fall divides by 1 - d, so
  // the factor stays positive and is 1 when the two values are equal. With s = 1, m = 255 and n =
  // 0 give 2, while m = 0 and n = 255 give 0.5.
  const double d = (m - n) / 255.0 * s;
  return d >= 0 ? 1 + d : 1 / (1 - d);
}

// The offset of one channel in a packed array of 3 bytes per pixel, with rows of ancho pixels and
// no padding.
std::size_t Indice(int x, int y, int ancho, int canal) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho) + static_cast<std::size_t>(x)) * 3 +
         static_cast<std::size_t>(canal);
}

// The cubic through four samples of a line, evaluated for the target position j of t positions.
double Cubica(const double* linea, std::ptrdiff_t paso, int s, int j, int t) {
  // With fewer than two samples or two targets, the first sample is the answer.
  if (t < 2 || s < 2) return linea[0];
  // Maps target j onto the source, putting the first target on sample 0 and the last on sample s -
  // 1, computed in float. With s = 4, t = 7 and j = 3, p = 1.5, which gives i = 1, u = 3 and k =
  // 0, so samples 0 to 3 are used.
  const float p = static_cast<float>(s - 1) * static_cast<float>(j) / static_cast<float>(t - 1);
  const int i = static_cast<int>(p);
  const double u = 2.0 * (static_cast<double>(p) - i) + 2.0;
  const int k = i - 1 < 1 ? 0 : i - 1;
  // Indices past the end repeat the last sample. paso lets the same code walk a row (step 1) or a
  // column (step ancho * 3).
  auto muestra = [&](int n) { return linea[std::min(n, s - 1) * paso]; };
  const double a = muestra(k), b = muestra(k + 1), c = muestra(k + 2), d = muestra(k + 3);
  const double v = -(a - 3 * (b - c) - d) / 48 * u * u * u + (2 * a - 5 * b + 4 * c - d) / 8 * u * u -
                   (11 * a - 18 * b + 9 * c - 2 * d) / 12 * u + a + 0.5;
  // The sum, with its 0.5 already added, is held to 0..255 but not yet cut to an integer.
  return std::clamp(v, 0.0, 255.0);
}

}  // namespace

void AplicarEfectos(std::vector<std::uint8_t>& pixeles, const std::vector<std::uint8_t>& mascara, int ancho,
                    int alto, const ParametrosEfectos& p) {
  using namespace EfectosImagen;
  // s is the relief strength as a fraction: 50 gives 0.5.
  const double s = p.porcentajeRelieve == 0 ? 1.0 : p.porcentajeRelieve / 100.0;
  // The upper-left pixel's mask value. Pixels in the top row or left column use their own value,
  // which makes the factor 1.
  auto vecino = [&](int x, int y, int canal) {
    return x > 0 && y > 0 ? mascara[Indice(x - 1, y - 1, ancho, canal)] : mascara[Indice(x, y, ancho, canal)];
  };
  // The silhouette ignores the image's own pixels, writing the colour scaled by the relief factor.
  // It returns at once, so no other effect runs.
  if (p.efectos & Silueta) {
    for (int y = alto - 1; y >= 0; --y)
      for (int x = ancho - 1; x >= 0; --x)
        for (int canal = 0; canal < 3; ++canal) {
          const double f = FactorRelieve(mascara[Indice(x, y, ancho, canal)], vecino(x, y, canal), s);
          pixeles[Indice(x, y, ancho, canal)] =
              static_cast<std::uint8_t>(Limitar(Componente(p.color, canal) * f));
        }
    return;
  }
  const std::size_t total = static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto);
  if (p.efectos & Gris) {
    const double k = p.porcentajeGris / 100.0;
    for (std::size_t i = 0; i < total; ++i) {
      std::uint8_t* px = &pixeles[i * 3];
      // Grey from red, green and blue weighted 1:2:1, with integer division. For a pixel with only
      // red at 200 and k = 0.5: gris is 50 and g is 25, so red becomes 125 and the other two
      // channels become 25. A percentage of 0 gives pure grey.
      const int gris = (px[2] + 2 * px[1] + px[0]) / 4;
      const int g = static_cast<int>(std::trunc(gris * (1 - k)));
      for (int canal = 0; canal < 3; ++canal)
        px[canal] = static_cast<std::uint8_t>(Limitar(px[canal] * k + g));
    }
  }
  if (p.efectos & Mezcla) {
    const double k = p.porcentajeMezcla / 100.0;
    for (std::size_t i = 0; i < total; ++i)
      for (int canal = 0; canal < 3; ++canal) {
        std::uint8_t& v = pixeles[i * 3 + static_cast<std::size_t>(canal)];
        const int m = mascara[i * 3 + static_cast<std::size_t>(canal)];
        // With a transparent background the red component blends every channel.
        const double mezcla = (p.efectos & Transparente) ? ZafRed(p.color) * (1 - k) * (255 - m) / 255.0
                                                         : Componente(p.color, canal) * (1 - k);
        // The pixel keeps a share k of its value, and the rest comes from the colour or from the
        // masked red.
        v = static_cast<std::uint8_t>(Limitar(v * k + mezcla));
      }
  }
  if (p.efectos & Transparente) {
    for (std::size_t i = 0; i < total; ++i)
      for (int canal = 0; canal < 3; ++canal) {
        std::uint8_t& v = pixeles[i * 3 + static_cast<std::size_t>(canal)];
        const int m = mascara[i * 3 + static_cast<std::size_t>(canal)];
        // Adds the colour in proportion to the mask: 255 adds the full component and 0 adds
        // nothing. The integer division truncates and the sum is held at 255.
        v = static_cast<std::uint8_t>(std::min(255, v + m * Componente(p.color, canal) / 255));
      }
  }
  // Multiplies each pixel by the same relief factor that the silhouette uses.
  if (p.efectos & Relieve) {
    // Only the mask is read for neighbours, so the order of the pixels does not matter.
    for (int y = alto - 1; y >= 0; --y)
      for (int x = ancho - 1; x >= 0; --x)
        for (int canal = 0; canal < 3; ++canal) {
          std::uint8_t& v = pixeles[Indice(x, y, ancho, canal)];
          const double f = FactorRelieve(mascara[Indice(x, y, ancho, canal)], vecino(x, y, canal), s);
          v = static_cast<std::uint8_t>(Limitar(v * f));
        }
  }
}

std::vector<std::uint8_t> RemuestrearCubico(const std::vector<std::uint8_t>& origen, int anchoOrigen,
                                            int altoOrigen, int ancho, int alto) {
  // A target or source side below 1 gives an empty array.
  if (ancho < 1 || alto < 1 || anchoOrigen < 1 || altoOrigen < 1) return {};
  // Rows: every source row to ancho values per channel, kept as real numbers.
  std::vector<double> filas(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(altoOrigen) * 3);
  // One channel of one source row, copied as doubles for Cubica.
  std::vector<double> linea(static_cast<std::size_t>(anchoOrigen));
  for (int y = 0; y < altoOrigen; ++y)
    for (int canal = 0; canal < 3; ++canal) {
      for (int x = 0; x < anchoOrigen; ++x)
        linea[static_cast<std::size_t>(x)] = origen[Indice(x, y, anchoOrigen, canal)];
      for (int j = 0; j < ancho; ++j)
        filas[Indice(j, y, ancho, canal)] = Cubica(linea.data(), 1, anchoOrigen, j, ancho);
    }
  // Columns: the row results along each column to alto values, cut to integers at the end.
  std::vector<std::uint8_t> destino(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto) * 3);
  // The length of one row of filas in values, so Cubica steps down a column.
  const std::ptrdiff_t paso = static_cast<std::ptrdiff_t>(ancho) * 3;
  for (int x = 0; x < ancho; ++x)
    for (int canal = 0; canal < 3; ++canal) {
      // The first value of column x for this channel, in filas, which has ancho values per row and
      // altoOrigen rows.
      const double* columna = &filas[Indice(x, 0, ancho, canal)];
      for (int j = 0; j < alto; ++j)
        destino[Indice(x, j, ancho, canal)] =
            static_cast<std::uint8_t>(Limitar(Cubica(columna, paso, altoOrigen, j, alto)));
    }
  return destino;
}

std::vector<std::uint8_t> RemuestrearBilineal(const std::vector<std::uint8_t>& origen, int anchoOrigen,
                                              int altoOrigen, int ancho, int alto) {
  if (ancho < 1 || alto < 1 || anchoOrigen < 1 || altoOrigen < 1) return {};
  std::vector<std::uint8_t> destino(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto) * 3);
  // Maps the first and last targets onto the first and last source pixels.
  auto posicion = [](int j, int t, int s) { return t < 2 ? 0.0 : static_cast<double>(s - 1) * j / (t - 1); };
  for (int y = 0; y < alto; ++y) {
    const double py = posicion(y, alto, altoOrigen);
    // y1 is held to the last row so the final target stays in range, where fy is 0. With
    // altoOrigen = 3, alto = 5 and y = 3: py is 1.5, y0 is 1, y1 is 2 and fy is 0.5.
    const int y0 = static_cast<int>(py), y1 = std::min(y0 + 1, altoOrigen - 1);
    const double fy = py - y0;
    for (int x = 0; x < ancho; ++x) {
      const double px = posicion(x, ancho, anchoOrigen);
      const int x0 = static_cast<int>(px), x1 = std::min(x0 + 1, anchoOrigen - 1);
      const double fx = px - x0;
      for (int canal = 0; canal < 3; ++canal) {
        const double arriba = origen[Indice(x0, y0, anchoOrigen, canal)] * (1 - fx) +
                              origen[Indice(x1, y0, anchoOrigen, canal)] * fx;
        const double abajo = origen[Indice(x0, y1, anchoOrigen, canal)] * (1 - fx) +
                             origen[Indice(x1, y1, anchoOrigen, canal)] * fx;
        // Adding 0.5 before Limitar truncates makes the result round to the nearest integer.
        destino[Indice(x, y, ancho, canal)] =
            static_cast<std::uint8_t>(Limitar(arriba * (1 - fy) + abajo * fy + 0.5));
      }
    }
  }
  return destino;
}

std::vector<std::uint8_t> RemuestrearVecino(const std::vector<std::uint8_t>& origen, int anchoOrigen,
                                            int altoOrigen, int ancho, int alto) {
  if (ancho < 1 || alto < 1 || anchoOrigen < 1 || altoOrigen < 1) return {};
  std::vector<std::uint8_t> destino(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto) * 3);
  for (int y = 0; y < alto; ++y) {
    // Integer division picks the source pixel whose span covers the target. Going from 2 rows to
    // 4, rows 0 and 1 read row 0, and rows 2 and 3 read row 1.
    const int sy = std::min(altoOrigen - 1, y * altoOrigen / alto);
    for (int x = 0; x < ancho; ++x) {
      const int sx = std::min(anchoOrigen - 1, x * anchoOrigen / ancho);
      for (int canal = 0; canal < 3; ++canal)
        destino[Indice(x, y, ancho, canal)] = origen[Indice(sx, sy, anchoOrigen, canal)];
    }
  }
  return destino;
}
