// The progress window loaded from the resource file.
#include "core/dialogo_estado_interacion.h"

#include "core/cancelacion.h"
#include "core/conversiones.h"
#include "core/excepciones.h"
#include "core/literales.h"
#include "core/traduccion_ventanas.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/window_manager.h"

namespace {

// The resource file's persistence, which the program sets at start-up; without it the window
// cannot be loaded, which raises zinc_recurso_ventana_nula for the window.
ZafObjectPersistence& Persistencia() {
  // Raised with the window's name before any part of the dialog is built, since Persistencia runs
  // in the base initializer.
  if (!zafDefaultPersistence) throw zinc_recurso_ventana_nula("ESTADO_INTERACION");
  return *zafDefaultPersistence;
}

}  // namespace

int PorcentajePaso(int paso, int total) {
  if (total <= 0) return 0;
  // Computed in double so paso × 100 cannot overflow int; for example 3 of 8 gives 37.5, cut to
  // 37, and 9 of 8 gives 112.5, held at 100.
  const double porcentaje = paso * 100.0 / total;
  if (porcentaje <= 0.0) return 0;
  if (porcentaje >= 100.0) return 100;
  return static_cast<int>(porcentaje);
}

DialogoEstadoInteracion::DialogoEstadoInteracion(const std::string& titulo)
    : ZafDialogWindow(L"ESTADO_INTERACION", Persistencia()),
      texto_(this, "TEXTO"),
      fichero_(this, "FICHERO") {
  // Looked up after the base has loaded the window, so both children exist when found; a wrong
  // type raises from here.
  barra_.Buscar(this, "BARRA");
  cancelar_.Buscar(this, "CANCELAR");
  TraducirVentana(this, false);
  SetText(ConvertirAUnicode(titulo));
  // The front window is taken before this one is added, so the owner is the window that was in
  // front, not this dialog.
  ZafWindow* frente = zafWindowManager->First();
  zafWindowManager->Add(this);
  SetOwner(frente);
}

void DialogoEstadoInteracion::PonerTotal(int total) {
  total_ = total;
  // mostrado_ goes back to 0 together with the bar, so the next step at 0% does not redraw it.
  mostrado_ = 0;
  barra_->SetCurrent(0);
}

void DialogoEstadoInteracion::AvanzarBarra(int paso) {
  // The pending events are polled first, so a cancel request is consumed even when cancelling is
  // disabled and is then dropped.
  if (HayCancelacionPendiente() && !cancelarDeshabilitado_)
    throw interrupcion_proceso(BuscarLiteral("L_DIAESTIN_1"));
  const int porcentaje = PorcentajePaso(paso, total_);
  if (porcentaje != mostrado_) {
    mostrado_ = porcentaje;
    barra_->SetCurrent(porcentaje);
  }
}

void DialogoEstadoInteracion::Avanzar(const std::string& texto, const std::string& fichero, int paso) {
  AvanzarBarra(paso);
  // Each text is converted and set only when it differs from the last one shown; the shared
  // conversion buffer is used right away by SetText.
  if (texto != textoActual_) {
    textoActual_ = texto;
    if (texto_) texto_->SetText(ConvertirAUnicode(texto));
  }
  if (fichero != ficheroActual_) {
    ficheroActual_ = fichero;
    if (fichero_) fichero_->SetText(ConvertirAUnicode(fichero));
  }
}

void DialogoEstadoInteracion::DeshabilitarCancelar(bool deshabilitado) {
  // The flag that AvanzarBarra reads and the button's state are changed together.
  cancelarDeshabilitado_ = deshabilitado;
  cancelar_->SetDisabled(deshabilitado);
}
