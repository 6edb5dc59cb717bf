// Test scaffolding: small pictures of our own as the program's bitmap resources, in a resource
// file held in memory, with an empty picture cache for each test.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/toolkit/persistence.h"
#include "platform/toolkit/pixel_image.h"
#include "platform/toolkit/resource_file.h"
#include "validator/controls/cache_imagenes.h"

// An image of one colour (red, green, blue).
inline ZafPixelImage Liso(int ancho, int alto, int r, int g, int b) {
  ZafPixelImage imagen(ancho, alto);
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < ancho; ++x) {
      std::uint8_t* p = imagen.At(x, y);
      p[0] = static_cast<std::uint8_t>(b);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(r);
    }
  return imagen;
}

class ImagenesPrueba {
 public:
  ImagenesPrueba() : persistencia_(fichero_), anterior_(zafDefaultPersistence) {
    zafDefaultPersistence = &persistencia_;
    LiberarCacheImagenes();
  }
  ~ImagenesPrueba() {
    LiberarCacheImagenes();
    zafDefaultPersistence = anterior_;
  }
  ImagenesPrueba(const ImagenesPrueba&) = delete;
  ImagenesPrueba& operator=(const ImagenesPrueba&) = delete;

  void Poner(long id, const ZafPixelImage& imagen) { persistencia_.StoreBitmap(id, ZafEncodeBitmap(imagen)); }

 private:
  ZafMemoryResourceFile fichero_;
  ZafObjectPersistence persistencia_;
  ZafObjectPersistence* anterior_;
};
