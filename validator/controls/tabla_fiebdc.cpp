// The comparison table: columns, their layout, the row fill and the right-button menu event.
#include "validator/controls/tabla_fiebdc.h"

#include <algorithm>

#include "platform/toolkit/persistence.h"

ZafWindowObject* TablaFiebdc::LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new TablaFiebdc(name, persist);
}

ZafEventType TablaFiebdc::Event(const ZafEventStruct& event) {
  const bool propio = !event.windowObject || event.windowObject == this;
  if (!propio || ZafLogicalEvent(event) != L_BEGIN_ALTERNATE_SELECT) return ZafTable::Event(event);
  // The press's position is relative to the table: add every region up to the screen.
  ZafEventStruct menu = event;
  menu.type = kEventoMenuContextual;
  menu.inputType = 0;
  menu.rawCode = 0;
  for (const ZafWindowObject* o = this; o; o = o->Parent()) {
    const ZafRegionStruct r = ZafPixelRegion(o->Region());
    menu.position.column += r.left;
    menu.position.line += r.top;
  }
  menu.windowObject = RootWindow();
  zafEventManager->Put(menu);
  return kEventoMenuContextual;
}

ZafEventType TablaFiebdc::LlenarRegistro(int row) {
  ZafTableRecord* registro = Record();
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

void RegistrarTablaFiebdc() {
  if (zafDefaultPersistence)
    zafDefaultPersistence->AddObjectConstructor(TablaFiebdc::className, TablaFiebdc::classID,
                                                &TablaFiebdc::LeerObjeto);
}
