// Pictures with effects, built through the cache.
#include "validator/controls/imagen_efectos.h"

#include <optional>
#include <utility>

#include "platform/toolkit/bitmap_resource.h"
#include "platform/toolkit/draw.h"

// The region is empty and both identifiers are 0, so Dibujar draws nothing until PonerImagen gives
// this object identifiers.
ImagenEfectos::ImagenEfectos() : ZafWindowObject(0, 0, 0, 0) {}

ImagenEfectos::ImagenEfectos(const ImagenEfectos& otra)
    : ZafWindowObject(0, 0, 0, 0),
      imagenId_(otra.imagenId_),
      mascaraId_(otra.mascaraId_),
      parametros_(otra.parametros_),
      ancho_(otra.ancho_),
      alto_(otra.alto_),
      anchoRecurso_(otra.anchoRecurso_),
      altoRecurso_(otra.altoRecurso_) {}

ImagenEfectos::~ImagenEfectos() { LiberarBitmap(); }

void ImagenEfectos::PonerImagen(long imagen, long mascara, ZafColorRef color, int ancho, int alto,
                                int /*sinUso*/) {
  imagenId_ = imagen;
  mascaraId_ = mascara;
  parametros_.color = color;
  ancho_ = ancho;
  alto_ = alto;
  // Transparente stays set if a later call passes no mask. ConstruirBitmap then drops it only in
  // its working copy, because it makes an opaque mask.
  if (mascara != 0) parametros_.efectos |= Transparente;
  // With a size below 1 by 1 nothing is built, because ConstruirBitmap returns at once.
  if (imagen != 0 || mascara != 0) ConstruirBitmap(ancho, alto);
}

void ImagenEfectos::PonerParametros(std::uint32_t efectos, ZafColorRef color, int porcentajeGris,
                                    int porcentajeMezcla, int porcentajeRelieve) {
  parametros_ = {efectos, color, porcentajeGris, porcentajeMezcla, porcentajeRelieve};
}

void ImagenEfectos::Dibujar(ZafDrawContext& contexto, int x, int y, int ancho, int alto) {
  ancho_ = ancho;
  alto_ = alto;
  // Every draw looks the picture up again by a key that holds the draw size and the parameters. A
  // change made with PonerParametros or a new size takes effect here.
  if (imagenId_ != 0 || mascaraId_ != 0) ConstruirBitmap(ancho, alto);
  // When the image resource is missing, bitmap_ is null after LiberarBitmap and nothing is drawn.
  if (bitmap_) contexto.Pixels(x, y, ancho, alto, *bitmap_);
}

void ImagenEfectos::ConstruirBitmap(int ancho, int alto) {
  LiberarBitmap();
  // No picture can be made for an empty area.
  if (ancho < 1 || alto < 1) return;
  // The same pair at 16 by 16 and at 32 by 32 makes two separate cache entries.
  const ClaveImagen clave{imagenId_, mascaraId_, parametros_, ancho, alto};
  if (BitmapImagen encontrado = CacheImagenes::Buscar(clave)) {
    bitmap_ = std::move(encontrado);
    construido_ = false;
    return;
  }
  std::optional<ZafPixelImage> mascara = mascaraId_ != 0 ? ZafReadBitmapResource(mascaraId_) : std::nullopt;
  std::optional<ZafPixelImage> imagen = ZafReadBitmapResource(imagenId_);
  // Nothing is cached in this case, so the next draw reads the resources again.
  if (!imagen) return;
  anchoRecurso_ = imagen->width;
  altoRecurso_ = imagen->height;
  // The change to the effects is made on this copy, so the stored parameters and the key keep
  // Transparente.
  ParametrosEfectos efectos = parametros_;
  // Without a mask of the image's size the picture is the image alone, every pixel opaque.
  if (!mascara || mascara->width != imagen->width || mascara->height != imagen->height) {
    mascara = ZafPixelImage(imagen->width, imagen->height);
    efectos.efectos &= ~Transparente;
  }
  // Effects run at the resource's size and only then is the picture resampled. For example, a 32
  // by 32 resource drawn at 16 by 16 gets its effects at 32 by 32 and is then reduced.
  AplicarEfectos(imagen->bgr, mascara->bgr, imagen->width, imagen->height, efectos);
  auto hecho = std::make_shared<ZafPixelImage>(ancho, alto);
  if (ancho != anchoRecurso_ || alto != altoRecurso_)
    hecho->bgr = RemuestrearCubico(imagen->bgr, anchoRecurso_, altoRecurso_, ancho, alto);
  else
    hecho->bgr = std::move(imagen->bgr);
  construido_ = true;
  bitmap_ = hecho;
  // The cache and this object share the same picture from here on.
  CacheImagenes::Anadir(clave, bitmap_);
}

void ImagenEfectos::LiberarBitmap() { bitmap_.reset(); }
