// The progress window of a model operation (recalculations, deletions over many objects): the
// window "ESTADO_INTERACION", in the window manager while the operation runs, taken out and
// destroyed when it ends, also by an exception. The program always has its resource file; a model
// library used without one (a tool, a test of the model alone) runs the operation without a window.
#pragma once

#include <memory>
#include <string>

class DialogoEstadoInteracion;

class VentanaProgreso {
 public:
  // Shows the window with the title, its cancel button enabled or not, and the total of steps.
  VentanaProgreso(const std::string& titulo, int total, bool cancelable);
  ~VentanaProgreso();
  VentanaProgreso(const VentanaProgreso&) = delete;
  VentanaProgreso& operator=(const VentanaProgreso&) = delete;

  // One step with its two texts, or the bar alone; a cancel request raises interrupcion_proceso
  // when the window is cancelable.
  void Avanzar(const std::string& texto, const std::string& segundo, int paso);
  void AvanzarBarra(int paso);
  bool Visible() const { return ventana_ != nullptr; }

 private:
  struct Quitar {
    void operator()(DialogoEstadoInteracion* ventana) const;
  };
  std::unique_ptr<DialogoEstadoInteracion, Quitar> ventana_;
};
