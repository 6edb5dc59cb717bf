// The comparison table: columns, their layout, the row fill and the right-button menu event.
#include "validator/controls/tabla_fiebdc.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/wide_text.h"

#include "platform/toolkit/persistence.h"

ZafWindowObject* TablaFiebdc::LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist) {
  // Registered with the persistence by RegistrarTablaFiebdc, so that resources build this class.
  return new TablaFiebdc(name, persist);
}

ZafEventType TablaFiebdc::Event(const ZafEventStruct& event) {
  const bool propio = !event.windowObject || event.windowObject == this;
  // Only a begin-alternate-select aimed at the table or at no object is taken; any other event
  // goes on to ZafTable.
  if (!propio || ZafLogicalEvent(event) != L_BEGIN_ALTERNATE_SELECT) return ZafTable::Event(event);
  // The press's position is relative to the table: the menu opens at the pointer, on the screen.
  ZafEventStruct menu = event;
  // The event is rewritten as the context-menu event, with the raw input cleared and the position
  // converted to the screen, and is put on the queue for the root window rather than handled here;
  // the return value tells the caller it was taken.
  menu.type = kEventoMenuContextual;
  menu.inputType = 0;
  menu.rawCode = 0;
  menu.position = ZafScreenPosition(*this, event.position);
  menu.windowObject = RootWindow();
  zafEventManager->Put(menu);
  return kEventoMenuContextual;
}

ZafEventType TablaFiebdc::LlenarRegistro(int row) {
  ZafTableRecord* registro = Record();
  // The row travels in the event's value with code S_ROW_FILL; without a record or user function
  // nothing is filled, and 0 is answered either way.
  if (registro && registro->UserFunction()) {
    ZafEventStruct evento;
    evento.value = row;
    registro->UserFunction()(registro, evento, S_ROW_FILL);
  }
  return 0;
}

void TablaFiebdc::AnadirColumna(ZafWindowObject* campo, const ZafIChar* titulo) {
  if (!campo || campo->Parent() || dynamic_cast<ZafTableRecord*>(campo)) return;
  if (campo->IsSupportObject()) {
    Add(campo);
    return;
  }
  if (ZafTableHeader* encabezado = Encabezado()) {
    // The title cell is two lines high and takes the header's region. A header cell is added for
    // each record field, so header cell c belongs to field c, as AjustarColumnas reads them.
    auto* celda = new ZafText(0, 0, 1, 2, titulo ? titulo : campo->Text());
    celda->SetJustify(ZafJustify::Center);
    celda->SetRegion(encabezado->Region());
    encabezado->Add(celda);
  }
  FitToGrid(*campo);
  Record()->Add(campo);
}

void TablaFiebdc::ColocarColumnas() {
  const bool conVentana = Shown();
  // Right edges are inclusive. Example, for a shown table with grid: a field 50 wide becomes 49
  // wide (0..48), and the next field starts at 48 + 2 = 50.
  const int separacion = (conVentana ? 1 : 0) + (Grid() ? 1 : 0);
  int x = 0;
  ZafTableRecord* registro = Record();
  for (int i = 0; i < registro->Count(); ++i) {
    ZafWindowObject* campo = registro->Get(i);
    const ZafRegionStruct r = ZafPixelRegion(campo->Region());
    int ancho = std::max(10, r.Width());
    if (conVentana) --ancho;
    const int derecha = x + ancho - 1;
    campo->SetRegion({x, r.top, derecha, r.bottom, ZafCoordinate::Pixel});
    x = derecha + separacion;
  }
}

int AnchoTextoTabla(const ZafIChar* texto) {
  if (zafDisplay) return zafDisplay->TextSize(texto).width;
  // Without a display "Precio" measures 6 × 7 = 42.
  return 7 * static_cast<int>(std::char_traits<ZafIChar>::length(texto));
}

int AnchoTitulo(const ZafIChar* titulo) {
  const std::wstring texto = titulo ? titulo : L"";
  // Each space is tried as the break, and the larger half counts; the unbroken text is a candidate
  // too. At 7 pixels a character, "Precio unitario total" gives 147 whole, 98 broken after
  // "Precio" and 105 broken before "total", so 98.
  int mejor = AnchoTextoTabla(texto.c_str());
  for (std::size_t espacio = texto.find(L' '); espacio != std::wstring::npos;
       espacio = texto.find(L' ', espacio + 1)) {
    const std::wstring primera = texto.substr(0, espacio), segunda = texto.substr(espacio + 1);
    mejor = std::min(mejor, std::max(AnchoTextoTabla(primera.c_str()), AnchoTextoTabla(segunda.c_str())));
  }
  return mejor;
}

void TablaFiebdc::AjustarColumnas(const ZafIChar* resto) {
  ZafTableRecord* registro = Record();
  if (!registro) return;
  const ZafTableHeader* encabezado = Encabezado();
  const int columnas = registro->Count();
  std::vector<int> anchos(static_cast<std::size_t>(columnas), 0);
  std::vector<bool> texto(static_cast<std::size_t>(columnas), false);
  for (int c = 0; c < columnas; ++c) {
    ZafWindowObject* campo = registro->Get(c);
    texto[c] = dynamic_cast<ZafString*>(campo) != nullptr;
    // Columns other than text keep their own pixel width. A text column starts at its title's
    // width plus the margin, or at 0 when the header has no cell at its index.
    anchos[c] = texto[c] ? 0 : ZafPixelRegion(campo->Region()).Width();
    if (texto[c] && encabezado && c < encabezado->Count())
      anchos[c] = AnchoTitulo(encabezado->Get(c)->Text()) + kMargenCelda;
  }
  // Each measured row is filled into the record's fields first; the `resto` column is not measured
  // from the rows, so it keeps its title width.
  const int filas = std::min(LastRecord() + 1, kFilasMedidas);
  for (int fila = 0; fila < filas; ++fila) {
    LlenarRegistro(fila);
    for (int c = 0; c < columnas; ++c)
      if (texto[c] && ZafStrcmp(registro->Get(c)->StringID(), resto) != 0)
        anchos[c] = std::max(anchos[c], AnchoTextoTabla(registro->Get(c)->Text()) + kMargenCelda);
  }
  // What the columns leave of the table (less a vertical scroll bar and the frame) goes to `resto`.
  const int separacion = Grid() ? 1 : 0;
  int ocupado = 0;
  int indiceResto = -1;
  for (int c = 0; c < columnas; ++c) {
    if (ZafStrcmp(registro->Get(c)->StringID(), resto) == 0)
      indiceResto = c;
    else
      ocupado += std::max(10, anchos[c]) + separacion;
  }
  if (indiceResto >= 0) {
    // Example: a table 600 wide with a cell width of 8 leaves 580; if the other columns take 400
    // with a grid, `resto` gets max(title width, 580 - 400 - 1 = 179). With no column named
    // `resto`, no column takes the rest.
    const int disponible = ZafPixelRegion(Region()).Width() - 2 * ZafCellWidth() - 4;
    anchos[indiceResto] = std::max(anchos[indiceResto], disponible - ocupado - separacion);
  }
  int x = 0;
  for (int c = 0; c < columnas; ++c) {
    ZafWindowObject* campo = registro->Get(c);
    const ZafRegionStruct r = ZafPixelRegion(campo->Region());
    // Each column is at least 10 wide, and the grid adds a one-pixel gap: widths 60 and 80 with a
    // grid lay out as 0..59 and 61..140.
    const int derecha = x + std::max(10, anchos[c]) - 1;
    campo->SetRegion({x, r.top, derecha, r.bottom, ZafCoordinate::Pixel});
    x = derecha + 1 + separacion;
  }
}

void RegistrarTablaFiebdc() {
  // Without a default persistence nothing is registered; the call has to come before any resource
  // that holds a TablaFiebdc is read.
  if (zafDefaultPersistence)
    zafDefaultPersistence->AddObjectConstructor(TablaFiebdc::className, TablaFiebdc::classID,
                                                &TablaFiebdc::LeerObjeto);
}
