// Translation of windows loaded from the resource file into the running language, from the
// window tables, and of the key bindings of event maps.
#pragma once

#include <cstdint>
#include <string>

#include "core/tablas_ventanas.h"

class ZafWindow;
class ZafPopUpMenu;

// Sets the title, texts, tips and hot keys of a window, its objects, sub-windows and menus from
// the rows of its string identifier. In Spanish of Spain nothing is done unless forced or the
// window is already shown; a window without rows is left as it is.
void TraducirVentana(ZafWindow* ventana, bool forzar = false);
// The recursive steps: the objects of a window, and the items of a pop-up menu.
void TraducirObjetos(ZafWindow* ventana, const FilaVentana* filas);
void TraducirMenu(ZafPopUpMenu* menu, const FilaVentana* filas);
// Position of the first row of that object name, -1 when none.
int BuscarFilaObjeto(const FilaVentana* filas, const std::string& objeto);

// A key of a binding table: identifier, key for every language but English, key for English.
struct FilaTecla {
  std::int32_t identificador;  // 0 ends the table
  std::uint16_t tecla;
  std::uint16_t teclaIngles;
};
// A record of an event map: identifier, kind (10: a key), value and a fourth field kept.
struct RegistroEvento {
  std::int32_t identificador;  // 9999 ends the records
  std::int32_t tipo;
  std::int32_t valor;
  std::int32_t dato;
};

// The key of the identifier for the running language; 0 when the table lacks it or is null.
std::uint16_t TeclaIdioma(const FilaTecla* tabla, std::int32_t identificador);
// Sets the value of every key record (kind 10) to TeclaIdioma of its identifier; null records
// change nothing.
void TraducirTeclas(RegistroEvento* registros, const FilaTecla* tabla);
