// The pop-up menus of the program's tables.
#include "validator/controls/menu_emergente.h"

#include "platform/toolkit/menus.h"
#include "validator/controls/popup_item.h"

// The menu is made at the given column and line, then its region is marked as pixel coordinates so
// those two numbers count as pixels; each option becomes a PopUpItem in the list's order.
ZafPopUpMenu* CrearMenuEmergente(const ZafPositionStruct& posicion, ZafWindow* destino,
                                 std::initializer_list<OpcionMenu> opciones) {
  auto* menu = new ZafPopUpMenu(posicion.column, posicion.line);
  ZafRegionStruct region = menu->Region();
  region.coordinateType = ZafCoordinate::Pixel;
  menu->SetRegion(region);
  menu->SetOwner(destino);
  for (const OpcionMenu& opcion : opciones) AnadirOpcion(*menu, opcion);
  return menu;
}

void AnadirOpcion(ZafPopUpMenu& menu, const OpcionMenu& opcion) {
  auto* item = new PopUpItem(opcion.texto.c_str());
  item->SetValue(opcion.valor);
  menu.Add(item);
}
