// The progress window of long operations, loaded from the resource window "ESTADO_INTERACION":
// a bar, two lines of text and a cancel button. Each step polls the pending events and turns a
// cancel request into interrupcion_proceso.
#pragma once

#include <string>

#include "core/objeto_hijo.h"
#include "core/recurso_ventana.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"

class DialogoEstadoInteracion : public ZafDialogWindow {
 public:
  // Loads, translates and shows the window titled with the title, owned by the front window.
  // Raises the zinc_error family when "BARRA" is not a progress bar or "CANCELAR" not a button,
  // and zinc_recurso_ventana_nula when no resource file is set (zafDefaultPersistence null).
  explicit DialogoEstadoInteracion(const std::string& titulo);

  // Number of steps; the bar goes back to 0.
  void PonerTotal(int total);
  // One step: raises interrupcion_proceso on a cancel request (unless cancelling is disabled,
  // which swallows it), then shows the percentage and the two texts where they changed.
  void Avanzar(const std::string& texto, const std::string& fichero, int paso);
  void AvanzarBarra(int paso);
  void DeshabilitarCancelar(bool deshabilitado);
  bool CancelarDeshabilitado() const { return cancelarDeshabilitado_; }

 private:
  RecursoVentana<ZafProgressBar> barra_;
  ObjetoHijo<> texto_;
  ObjetoHijo<> fichero_;
  RecursoVentana<ZafButton> cancelar_;
  int total_ = 0;
  int mostrado_ = 0;
  std::string textoActual_;
  std::string ficheroActual_;
  bool cancelarDeshabilitado_ = false;
};

// The percentage of a step: 0 without a positive total, else step × 100 ÷ total cut toward zero
// and held to 0..100 (a step below 0 or past the total).
int PorcentajePaso(int paso, int total);
