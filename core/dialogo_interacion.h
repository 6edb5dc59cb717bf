// The progress window of the FIEBDC-3 reader, built in code: a line of text, a bar and a
// "Cancelar" button sending ZAF_DIALOG_CANCEL.
#pragma once

#include <cstdint>
#include <string>

#include "core/progreso_lectura.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"

class DialogoInteracion : public ZafDialogWindow, public ProgresoLectura {
 public:
  // Builds and shows the window, owned by the front window.
  DialogoInteracion();
  // Taken out of the window manager when it is there.
  ~DialogoInteracion() override;
  DialogoInteracion(const DialogoInteracion&) = delete;
  DialogoInteracion& operator=(const DialogoInteracion&) = delete;

  void PonerTotal(int total) override;
  // Puts the window in the window manager again (its owner may have taken it out).
  void Mostrar() override;
  // Takes the window out of the window manager when it is there.
  bool Retirar() override;
  // One step: a cancel request raises std::runtime_error "Interrupción del proceso."; then the
  // percentage (and the text) are shown where they changed.
  void Avanzar(int paso) override;
  void AvanzarTexto(const std::string& texto, int paso) override;
  // How many times the steps changed the text: a caller that saw the same count after its own
  // step knows the window still shows its text.
  uint64_t CambiosDeTexto() const override { return cambiosDeTexto_; }

  ZafProgressBar* Barra() const { return barra_; }
  ZafString* Texto() const { return texto_; }

 private:
  ZafProgressBar* barra_;
  ZafString* texto_;
  int total_ = 0;
  int mostrado_ = 0;
  std::string textoActual_;
  uint64_t cambiosDeTexto_ = 0;
};
