// BotonDerivado: the program's image button. The toolkit draws the button; the button then draws
// its picture (an ImagenEfectos scaled to the button's height, greyed when it is disabled) or a
// toolkit bitmap, and never its text once it has either. Its colours may come from the
// object-colour settings text.
#pragma once

#include <string>

#include "platform/toolkit/controls.h"
#include "validator/controls/imagen_efectos.h"

class ZafBitmapData;

class BotonDerivado : public ZafButton {
 public:
  static constexpr ZafClassID classID = 3509;
  static constexpr const char* className = "BotonDerivado";

  // A button without picture, drawn by the toolkit through Draw.
  BotonDerivado(int left, int top, int width, int height, const ZafIChar* text,
                ZafBitmapData* mapaBits = nullptr);
  // Copies the indentation, the picture (not yet built), its size and colour; a bitmap the source
  // owns is copied, another is shared.
  BotonDerivado(const BotonDerivado& otro);
  BotonDerivado& operator=(const BotonDerivado&) = delete;
  // A button read from the resource file.
  BotonDerivado(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist);
  ~BotonDerivado() override;

  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  static bool EsDeClase(ZafClassID id) { return id == classID; }
  static bool EsDeClase(const char* nombre);
  BotonDerivado* Duplicar() const { return new BotonDerivado(*this); }

  void Draw(ZafDrawContext& context) override { Dibujar(context); }
  // The toolkit's face, then the picture or the bitmap.
  void Dibujar(ZafDrawContext& context);
  // Stored even when the button is shown.
  int SetHzJustify(int justify) override;

  // The picture (image and mask resources) drawn at width × height on the colour.
  void PonerImagen(int ancho, int alto, long imagen, long mascara, ZafColorRef color);
  // Replaces the toolkit bitmap; null also drops the picture.
  void PonerMapaBits(ZafBitmapData* mapaBits);
  void PonerSangria(int sangria) { sangria_ = sangria; }
  int Sangria() const { return sangria_; }
  bool ConImagen() const { return conImagen_; }
  const ImagenEfectos& Imagen() const { return imagen_; }
  ZafBitmapData* MapaBits() const { return mapaBits_; }
  std::string NombreClase() const { return className; }

  // An empty text gives the reserved colours 254 (text) and 252 (background). Otherwise the
  // entry named by the button's string identifier, else the entry "OBJETO", gives both colours
  // (each cut to one byte); with neither the colours stay.
  void AplicarColores(const std::string& ajustes);

 private:
  void SoltarMapaBits();
  int sangria_ = 0;
  ZafBitmapData* mapaBits_ = nullptr;
  ImagenEfectos imagen_;
  bool conImagen_ = false;
  int anchoImagen_ = 0;
  int altoImagen_ = 0;
  ZafColorRef colorImagen_ = 0;
  bool sinTexto_ = false;
};

// Lets the resource file name the class "BotonDerivado".
void RegistrarBotonDerivado(ZafObjectPersistence& persistencia);
