// The progress window of a model operation.
#include "core/ventana_progreso.h"

#include "core/dialogo_estado_interacion.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/window_manager.h"

// The deleter of ventana_ takes the dialog out of the window manager before deleting it, both at
// normal destruction and during exception unwinding.
void VentanaProgreso::Quitar::operator()(DialogoEstadoInteracion* ventana) const {
  zafWindowManager->Subtract(ventana);
  delete ventana;
}

VentanaProgreso::VentanaProgreso(const std::string& titulo, int total, bool cancelable) {
  // Without zafDefaultPersistence, ventana_ stays null: Visible gives false, and Avanzar and
  // AvanzarBarra do nothing.
  if (!zafDefaultPersistence) return;
  ventana_.reset(new DialogoEstadoInteracion(titulo));
  ventana_->DeshabilitarCancelar(!cancelable);
  ventana_->PonerTotal(total);
}

VentanaProgreso::~VentanaProgreso() = default;

void VentanaProgreso::Avanzar(const std::string& texto, const std::string& segundo, int paso) {
  if (ventana_) ventana_->Avanzar(texto, segundo, paso);
}

void VentanaProgreso::AvanzarBarra(int paso) {
  if (ventana_) ventana_->AvanzarBarra(paso);
}
