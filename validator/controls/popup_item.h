// PopUpItem: the program's menu item. It behaves as the toolkit's item but is owner-drawn: in the
// menu colours, with a small picture in a square column at the left (an ImagenEfectos), its label
// and its accelerator text right-aligned. A check item (kind 9) shows picture 1001 while checked.
// An item linked to a flat button mirrors itself on it.
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/menus.h"
#include "platform/toolkit/system_colors.h"
#include "validator/controls/imagen_efectos.h"

class BotonPlano;
struct ObjetoInterfaz;

class PopUpItem : public ZafPopUpItem {
 public:
  // The picture a checked item of the check kind shows.
  static constexpr long kImagenMarcada = 1001;
  // A mask identifier is its picture's + 500.
  static constexpr long kDistanciaMascara = 500;

  // An item without picture; its text is also its help text.
  explicit PopUpItem(const ZafIChar* texto);
  // A picture on a colour; a mask of -1 is the picture's own (identifier + 500).
  PopUpItem(const ZafIChar* texto, long imagen, long mascara, ZafColorRef color);
  // An item of the interface table by its key (text, hot key, help), with its accelerator after a
  // tab, the value it sends and its picture (0: none).
  PopUpItem(const std::string& clave, const ZafIChar* acelerador, ZafEventType valor, long imagen = 0,
            long mascara = -1, ZafColorRef color = ZafSysColor(ZafSystemColor::Menu));
  // The same from an entry of the interface table.
  PopUpItem(const ObjetoInterfaz& entrada, ZafEventType valor, long imagen = 0);
  ~PopUpItem() override;

  bool OwnerDrawn() const override { return true; }
  void MeasureItem(ZafDrawContext& context, int& width, int& height) override {
    Medir(context, width, height);
  }
  void DrawItem(ZafDrawContext& context, const ZafMenuItemDrawStruct& item) override {
    Dibujar(context, item);
  }
  // Width and height of the item in its menu.
  void Medir(ZafDrawContext& context, int& ancho, int& alto);
  // Draws the item into its rectangle in its state.
  void Dibujar(ZafDrawContext& context, const ZafMenuItemDrawStruct& item);
  // The platform item is made and updated as an owner-drawn one.
  void InsertarEnMenu() { Redisplay(); }
  void Modificar() { Redisplay(); }

  // A check item turns its checked state over when chosen.
  void Press() override;
  void SetSelected(bool selected) override;
  void SetMenuItemKind(int kind) override;
  void SetText(const ZafIChar* text) override;
  void SetQuickTip(const ZafIChar* tip) override;
  void SetDisabled(bool disabled) override;
  void SetValue(ZafEventType value) override;

  // A picture and its own mask (identifier + 500) on the item's colour; 0 drops the picture.
  void PonerImagen(long imagen);
  // Applies the interface-table entry of the item's key (text, hot key, help).
  void AplicarObjetoInterfaz();
  long Imagen() const { return imagen_ ? imagen_->ImagenId() : 0; }
  long Mascara() const { return imagen_ ? imagen_->MascaraId() : 0; }
  const ImagenEfectos* ImagenItem() const { return imagen_.get(); }
  ZafColorRef ColorImagen() const { return colorImagen_; }
  const std::wstring& Ayuda() const { return ayuda_; }
  const std::string& Clave() const { return clave_; }

  // The flat button the item mirrors itself on (its user object); null: none.
  void EnlazarBoton(BotonPlano* boton);
  BotonPlano* Boton() const { return boton_; }

 private:
  void ImagenMarcada();
  std::unique_ptr<ImagenEfectos> imagen_;
  ZafColorRef colorImagen_ = 0;
  std::string clave_;
  std::wstring ayuda_;
  BotonPlano* boton_ = nullptr;
};
