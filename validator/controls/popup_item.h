// PopUpItem: a menu item of the program that sends its value when chosen and keeps the
// identifiers of its picture, its mask and the colour the picture is painted on.
#pragma once

#include <string>

#include "platform/toolkit/menus.h"

class PopUpItem : public ZafPopUpItem {
 public:
  // An item without picture; its text is also its help text.
  explicit PopUpItem(const ZafIChar* texto);
  // A mask of -1 is the picture's own mask: the picture's identifier + 500.
  PopUpItem(const ZafIChar* texto, int imagen, int mascara, ZafLogicalColor color);

  int Imagen() const { return imagen_; }
  int Mascara() const { return mascara_; }
  ZafLogicalColor ColorImagen() const { return colorImagen_; }
  const std::wstring& Ayuda() const { return ayuda_; }

 private:
  int imagen_ = 0;
  int mascara_ = 0;
  ZafLogicalColor colorImagen_ = 0;
  std::wstring ayuda_;
};
