// The pop-up menus of the program's tables: owner-drawn items at the pointer's position, each
// sending its value to the window that opened the menu.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/toolkit/types.h"

class ZafPopUpMenu;
class ZafWindow;

struct OpcionMenu {
  std::wstring texto;
  ZafEventType valor;
};

// A pop-up menu at the position (pixels of the window manager), owned by `destino`, which hears
// the value of the item chosen; the caller hands it to the window manager.
ZafPopUpMenu* CrearMenuEmergente(const ZafPositionStruct& posicion, ZafWindow* destino,
                                 std::initializer_list<OpcionMenu> opciones);
// Appends an item to the menu.
void AnadirOpcion(ZafPopUpMenu& menu, const OpcionMenu& opcion);
