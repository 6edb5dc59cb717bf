// The palette hook of the program's text fields.
#include "validator/controls/filtrar_paleta.h"

#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/date_field.h"
#include "platform/toolkit/object.h"
#include "platform/toolkit/table.h"
#include "validator/controls/colores_tablas.h"

namespace {

constexpr int kEstadoFuenteRegistro = 0x61;

// The font of a table cell: its own (its format data's text palette of state 0) unless it has
// none, then its record's (the record's text palette of state 0x61, its own format data first).
std::uint8_t FuenteCelda(ZafWindowObject& celda, ZafWindowObject& registro) {
  const ZafFormatData* datos = celda.FormatData();
  const ZafPaletteStruct* propia = datos ? datos->Palette(ZAF_PM_TEXT, 0) : nullptr;
  if (propia && propia->font < ZAF_FNT_NONE) return propia->font;
  const ZafFormatData* datosRegistro = registro.FormatData();
  if (const ZafPaletteStruct* p =
          datosRegistro ? datosRegistro->Palette(ZAF_PM_TEXT, kEstadoFuenteRegistro) : nullptr)
    return p->font;
  return ZafObjectPalette(registro, ZAF_PM_TEXT, kEstadoFuenteRegistro).font;
}

}  // namespace

ZafPaletteStruct PaletaFiltrada;

const ZafPaletteStruct& FiltrarPaleta(const ZafPaletteStruct& paleta, int tipo, ZafWindowObject& objeto) {
  PaletaFiltrada = paleta;
  if (tipo != ZAF_PM_TEXT && tipo != ZAF_PM_BACKGROUND) return PaletaFiltrada;
  if (tipo == ZAF_PM_TEXT)
    if (auto* registro = dynamic_cast<ZafTableRecord*>(objeto.Parent()))
      PaletaFiltrada.font = FuenteCelda(objeto, *registro);
  // A colour the field was given (its own, or its format's) is the one it paints with: the table
  // colours only fill the colours it leaves unset.
  const bool lectura = ZafDisabledInTree(objeto) || ZafNoncurrentInTree(objeto) || ZafReadOnly(objeto);
  if (paleta.colorForeground == ZAF_CLR_DEFAULT)
    PaletaFiltrada.colorForeground = lectura ? ColorTextoLectura() : ColorTextoNormal();
  if (paleta.colorBackground == ZAF_CLR_DEFAULT)
    PaletaFiltrada.colorBackground = lectura ? ColorFondoLectura() : ColorFondoNormal();
  const auto* fecha = dynamic_cast<const ZafDate*>(&objeto);
  if (fecha && fecha->Selected() && dynamic_cast<ZafComboBox*>(objeto.Parent()))
    PaletaFiltrada.colorForeground = ZAF_CLR_PLATFORM;
  return PaletaFiltrada;
}

void InstalarFiltroPaleta() { zafPaletteHook = &FiltrarPaleta; }
