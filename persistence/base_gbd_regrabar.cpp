// Rewriting every object of a database, with a progress window the user may cancel.
#include <memory>

#include "core/dialogo_estado_interacion.h"
#include "core/excepciones.h"
#include "persistence/base_gbd.h"
#include "platform/toolkit/window_manager.h"

namespace {

// Takes the progress window out of the window manager and destroys it.
struct QuitarVentana {
  void operator()(DialogoEstadoInteracion* ventana) const {
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
};

constexpr int kCadaCuantos = 100;

}  // namespace

void BaseGBD::Regrabar() {
  if (!base_) {
    estado_ = pt::kNotOpened;
    MensajeEstado();
  }
  const std::unique_ptr<DialogoEstadoInteracion, QuitarVentana> ventana(
      new DialogoEstadoInteracion("Regrabar base de datos"));
  int fallo = 0;
  {
    // Every stored object, whatever its class.
    PtAllSet todo(base_, PtObject::PtClass().Identifier());
    const int total = todo.GetNum();
    ventana->PonerTotal(total);
    try {
      for (int i = 0; i < total; ++i) {
        PtObject* objeto = nullptr;
        if (const int leido = todo.Get(objeto, i, 0); leido < 0) {
          fallo = leido;
          break;
        }
        const int guardado = objeto->Store(1, -1, -1);
        todo.Unget(objeto);
        if (guardado < 0) {
          fallo = guardado;
          break;
        }
        if (i % kCadaCuantos == 0) ventana->Avanzar("Regrabado: ", "", i);
      }
    } catch (const interrupcion_proceso&) {
      // The user's cancel: what was stored stays stored.
    }
  }
  if (fallo < 0) {
    estado_ = fallo;
    MensajeEstado();
  }
}
