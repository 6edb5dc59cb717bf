// The process-wide cache of built pictures: one row per distinct image, mask, effect, colour and
// size, searched from the first row, so that controls drawing the same picture in the same state
// share one picture.
#pragma once

#include <memory>
#include <vector>

#include "platform/toolkit/pixel_image.h"
#include "validator/controls/efectos_pixeles.h"

struct ClaveImagen {
  long imagenId = 0;
  long mascaraId = 0;
  ParametrosEfectos parametros;
  int ancho = 0;
  int alto = 0;
  bool operator==(const ClaveImagen& o) const;
};

using BitmapImagen = std::shared_ptr<const ZafPixelImage>;

class CacheImagenes {
 public:
  // The picture of the first row with that key; null when none.
  static BitmapImagen Buscar(const ClaveImagen& clave);
  // Appends a row (rows are never removed one by one).
  static void Anadir(const ClaveImagen& clave, BitmapImagen bitmap);
  static bool Contiene(const BitmapImagen& bitmap);
  static int Filas();
};

// Empties the cache. A picture still drawn by some control stays alive with that control.
void LiberarCacheImagenes();
