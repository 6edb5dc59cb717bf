// ImagenEfectos: one of the program's bitmap pictures with its mask, turned by effects into what a
// control draws (transparent background in a colour, grey, blend, relief, silhouette) at the size
// asked for, built once per distinct state through the picture cache.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/toolkit/object.h"
#include "validator/controls/cache_imagenes.h"
#include "validator/controls/efectos_pixeles.h"

class ZafDrawContext;

class ImagenEfectos : public ZafWindowObject {
 public:
  static constexpr std::uint32_t Ninguno = EfectosImagen::Ninguno;
  static constexpr std::uint32_t Transparente = EfectosImagen::Transparente;
  static constexpr std::uint32_t Gris = EfectosImagen::Gris;
  static constexpr std::uint32_t Relieve = EfectosImagen::Relieve;
  static constexpr std::uint32_t Silueta = EfectosImagen::Silueta;
  static constexpr std::uint32_t Mezcla = EfectosImagen::Mezcla;

  ImagenEfectos();
  // Copies identifiers, colour, sizes, effects and percentages; the copy has no picture yet.
  ImagenEfectos(const ImagenEfectos& otra);
  ImagenEfectos& operator=(const ImagenEfectos&) = delete;
  ~ImagenEfectos() override;

  // Stores the pair, colour and size (a mask adds Transparente) and builds the picture when there
  // is an identifier. The last argument is not used.
  void PonerImagen(long imagen, long mascara, ZafColorRef color, int ancho, int alto, int sinUso = 0);
  // The effect of the next draw.
  void PonerParametros(std::uint32_t efectos, ZafColorRef color, int porcentajeGris, int porcentajeMezcla,
                       int porcentajeRelieve);
  // Builds the picture for that size (a cache look-up when it was built before) and copies it to
  // the context; nothing without identifiers or when the image resource is missing.
  void Dibujar(ZafDrawContext& contexto, int x, int y, int ancho, int alto);
  // Finds the picture in the cache or builds it from the resources and caches it.
  void ConstruirBitmap(int ancho, int alto);
  // Lets go of the picture (a cached one stays in the cache).
  void LiberarBitmap();

  int Ancho() const { return ancho_; }
  int Alto() const { return alto_; }
  ZafColorRef Color() const { return parametros_.color; }
  void PonerColor(ZafColorRef color) { parametros_.color = color; }
  long ImagenId() const { return imagenId_; }
  long MascaraId() const { return mascaraId_; }
  const ParametrosEfectos& Parametros() const { return parametros_; }
  // The finished picture (null when none) and whether this object built it itself.
  const BitmapImagen& Bitmap() const { return bitmap_; }
  bool Construido() const { return construido_; }

 private:
  long imagenId_ = 0;
  long mascaraId_ = 0;
  BitmapImagen bitmap_;
  ParametrosEfectos parametros_;
  int ancho_ = 0;
  int alto_ = 0;
  int anchoRecurso_ = 0;
  int altoRecurso_ = 0;
  bool construido_ = false;
};
