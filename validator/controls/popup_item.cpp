// The program's menu items.
#include "validator/controls/popup_item.h"

namespace {
constexpr int kDistanciaMascara = 500;
}  // namespace

PopUpItem::PopUpItem(const ZafIChar* texto) : ZafPopUpItem(texto), ayuda_(texto ? texto : L"") {}

PopUpItem::PopUpItem(const ZafIChar* texto, int imagen, int mascara, ZafLogicalColor color)
    : ZafPopUpItem(texto),
      imagen_(imagen),
      mascara_(mascara == -1 ? imagen + kDistanciaMascara : mascara),
      colorImagen_(color),
      ayuda_(texto ? texto : L"") {}
