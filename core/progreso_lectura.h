// The progress a long reading shows: a total of steps, then each step with its text. The reader's
// progress window is one (DialogoInteracion); whoever reads without windows gives another, or none.
#pragma once

#include <cstdint>
#include <string>

class ProgresoLectura {
 public:
  virtual ~ProgresoLectura() = default;
  virtual void PonerTotal(int total) = 0;
  // Shown from the first step that counts on (the reader: the pass after the one that finds the
  // records).
  virtual void Mostrar() = 0;
  // Takes the progress off the screen while the user reads something else (a notice, a
  // question); true when something was shown and is now gone. The next Mostrar brings it back.
  virtual bool Retirar() { return false; }
  // One step: a cancel by the user raises std::runtime_error "Interrupción del proceso.".
  virtual void Avanzar(int paso) = 0;
  virtual void AvanzarTexto(const std::string& texto, int paso) = 0;
  // How many times the steps changed the text: a caller that saw the same count after its own
  // step knows the text shown is still its own.
  virtual uint64_t CambiosDeTexto() const = 0;
};
