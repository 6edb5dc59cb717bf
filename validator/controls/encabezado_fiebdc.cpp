// The column header's resize by dragging a title's right edge.
#include "validator/controls/encabezado_fiebdc.h"

#include "platform/toolkit/persistence.h"

namespace {

// The width a column gets when a leftward drag would make it narrower than 11 pixels.
constexpr int kAnchoMinimo = 10;

// Moves a region sideways by pixels.
ZafRegionStruct Desplazada(const ZafRegionStruct& region, int delta) {
  // Works on the pixel form of the region, and moves its two sides by the same amount.
  ZafRegionStruct r = ZafPixelRegion(region);
  r.left += delta;
  r.right += delta;
  return r;
}

}  // namespace

ZafWindowObject* EncabezadoFiebdc::LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new EncabezadoFiebdc(name, persist);
}

ZafEventType EncabezadoFiebdc::Event(const ZafEventStruct& event) {
  const ZafEventType logico = ZafLogicalEvent(event);
  const int x = event.position.column;
  // tabla is null when the parent is not a table. The focus step is then skipped, and the release
  // step finds no field to resize.
  auto* tabla = dynamic_cast<ZafTable*>(Parent());
  // Plain pointer motion clears the drag state and then looks again for a title edge under the
  // pointer.
  if (event.type == E_MOUSE && logico == E_MOUSE) {
    // Motion at any position other than 0,0 also posts a copy of the event as S_MOUSE_LEAVE.
    if (x != 0 || event.position.line != 0) {
      ZafEventStruct salida = event;
      salida.type = S_MOUSE_LEAVE;
      zafEventManager->Put(salida);
    }
    columna_ = -1;
    estado_ = 0;
    for (int i = 0; i < Count(); ++i) {
      const ZafRegionStruct celda = ZafPixelRegion(Get(i)->Region());
      const int derecha = celda.right;
      // The hot zone runs from 2 pixels left to 4 pixels right of a title's right edge, within its
      // rows; the first title found wins. A right edge at 100 gives x from 98 to 104.
      if (derecha > 0 && x >= derecha - 2 && x <= derecha + 4 && event.position.line >= celda.top &&
          event.position.line <= celda.bottom) {
        ZafSetPointer(ZAF_POINTER_HORIZONTAL);
        columna_ = i;
        estado_ = 1;
        ultimaX_ = x;
        break;
      }
    }
  } else if ((logico == L_BEGIN_SELECT || logico == L_CONTINUE_SELECT) && estado_ == 1) {
    if (tabla) tabla->GiveUpFocus();
    ZafSetPointer(ZAF_POINTER_HORIZONTAL);
  } else if (logico == L_END_SELECT) {
    ZafTableRecord* registro = tabla ? tabla->Record() : nullptr;
    ZafWindowObject* campo = registro ? registro->Get(columna_) : nullptr;
    // Resizes only on an edge, after the pointer has moved since ultimaX_, and when the record has
    // that field.
    if (estado_ == 1 && x != ultimaX_ && campo) {
      int delta = x - ultimaX_;
      ZafRegionStruct r = ZafPixelRegion(campo->Region());
      // A field 30 wide dragged by -25 would fall below 11 pixels (25 > 19), so delta becomes -20
      // and the width becomes 10.
      if (delta < 0 && -delta > r.Width() - 11) delta = kAnchoMinimo - r.Width();
      r.right += delta;
      campo->SetRegion(r);
      // The later fields and the record's template move by the same delta, so the columns stay
      // adjacent.
      for (int i = columna_ + 1; i < registro->Count(); ++i)
        registro->Get(i)->SetRegion(Desplazada(registro->Get(i)->Region(), delta));
      ZafRegionStruct plantilla = ZafPixelRegion(registro->Region());
      plantilla.right += delta;
      registro->SetRegion(plantilla);
      // The table is drawn and its rows are read again, then both the table and the header
      // recompute their sizes.
      tabla->Redisplay();
      tabla->ReadRows();
      tabla->Event(ZafEventStruct(S_COMPUTE_SIZE, tabla));
      ZafTableHeader::Event(ZafEventStruct(S_COMPUTE_SIZE, this));
      Redisplay();
      ZafSetPointer(ZAF_POINTER_HORIZONTAL);
    }
    if (estado_ != 0) ultimaX_ = x;
  } else if (logico == L_BEGIN_ALTERNATE_SELECT && estado_ == 1) {
    // An alternate press on an edge cancels the resize.
    estado_ = 0;
  }
  // Every event, resize or not, also goes to the base header.
  return ZafTableHeader::Event(event);
}

void RegistrarEncabezadoFiebdc() {
  if (zafDefaultPersistence)
    zafDefaultPersistence->AddObjectConstructor(EncabezadoFiebdc::className, EncabezadoFiebdc::classID,
                                                &EncabezadoFiebdc::LeerObjeto);
}
