// The palette hook of the program's text fields.
#include "validator/controls/filtrar_paleta.h"

#include "platform/toolkit/object.h"
#include "validator/controls/colores_tablas.h"

ZafPaletteStruct PaletaFiltrada;

const ZafPaletteStruct& FiltrarPaleta(const ZafPaletteStruct& paleta, int tipo, ZafWindowObject& objeto) {
  PaletaFiltrada = paleta;
  if (tipo != ZAF_PM_TEXT && tipo != ZAF_PM_BACKGROUND) return PaletaFiltrada;
  const bool lectura = ZafDisabledInTree(objeto) || ZafNoncurrentInTree(objeto) || ZafReadOnly(objeto);
  PaletaFiltrada.colorForeground = lectura ? ColorTextoLectura() : ColorTextoNormal();
  PaletaFiltrada.colorBackground = lectura ? ColorFondoLectura() : ColorFondoNormal();
  return PaletaFiltrada;
}

void InstalarFiltroPaleta() { zafPaletteHook = &FiltrarPaleta; }
