// Cancel polls over the toolkit's event queue.
#include "core/cancelacion.h"

#include "platform/toolkit/display.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/window_manager.h"

namespace {

constexpr int kEventosPorSondeo = 100;
constexpr int kTeclaEscape = 27;

ZafEventType codigoCancelar = 10101;

bool HayCancelacion(ZafEventType codigo) {
  // Asked at every record of a file: nothing queued and no display that could deliver an event
  // answers at once, with no event taken.
  if (zafDisplay == nullptr && zafEventManager->Empty()) return false;
  for (int i = 0; i < kEventosPorSondeo; ++i) {
    ZafEventStruct evento;
    if (zafEventManager->Get(evento, Q_NO_BLOCK) != 0) return false;
    if (evento.type == codigo || (evento.inputType == E_KEY && evento.key.value == kTeclaEscape) ||
        evento.type == S_CLOSE) {
      return true;
    }
    zafWindowManager->Event(evento);
  }
  return false;
}

}  // namespace

ZafEventType CodigoEventoCancelar() { return codigoCancelar; }
void PonerCodigoEventoCancelar(ZafEventType codigo) { codigoCancelar = codigo; }

bool HayCancelacionPendiente() { return HayCancelacion(codigoCancelar); }
bool HayCancelacionFichero() { return HayCancelacion(ZAF_DIALOG_CANCEL); }
