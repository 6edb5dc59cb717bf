// The progress window built in code.
#include "core/dialogo_interacion.h"

#include <stdexcept>

#include "core/cancelacion.h"
#include "core/conversiones.h"
#include "core/dialogo_estado_interacion.h"
#include "core/literales.h"
#include "platform/toolkit/window_manager.h"

// Builds the title, a view-only text field, a bar over 0..100 and a button that sends
// ZAF_DIALOG_CANCEL, the code HayCancelacionFichero polls for.
DialogoInteracion::DialogoInteracion()
    : ZafDialogWindow(34, 10, 54, 7),
      barra_(new ZafProgressBar(5, 2, 43, 1, ZafRangeData(0, 100, 0, 1, 1))),
      texto_(new ZafString(11, 1, 30, L"", -1)) {
  Add(new ZafTitle(BuscarLiteralAncho("L_AVISOVAL_6").c_str()));
  texto_->SetViewOnly(true);
  Add(texto_);
  Add(barra_);
  Add(new ZafButton(22, 4, 11, 1, BuscarLiteralAncho("L_AVISOVAL_8").c_str(), ZAF_DIALOG_CANCEL, L'C', 0));
  ZafWindow* frente = zafWindowManager->First();
  zafWindowManager->Add(this);
  SetOwner(frente);
}

DialogoInteracion::~DialogoInteracion() {
  // Removes itself only when the window manager still exists and holds it, so a Retirar done
  // earlier does no harm.
  if (zafWindowManager && InWindowManager()) zafWindowManager->Subtract(this);
}

void DialogoInteracion::Mostrar() { zafWindowManager->Add(this); }

// Answers false and does nothing when the window was already out of the window manager.
bool DialogoInteracion::Retirar() {
  if (!InWindowManager()) return false;
  zafWindowManager->Subtract(this);
  return true;
}

void DialogoInteracion::PonerTotal(int total) {
  total_ = total;
  mostrado_ = 0;
  barra_->SetCurrent(0);
}

void DialogoInteracion::Avanzar(int paso) {
  // Unlike DialogoEstadoInteracion, a cancel always raises here, as std::runtime_error, since this
  // window has no way to disable cancelling.
  if (HayCancelacionFichero()) throw std::runtime_error("Interrupci\xF3n del proceso.");  // Interrupción
  const int porcentaje = PorcentajePaso(paso, total_);
  if (porcentaje != mostrado_) {
    mostrado_ = porcentaje;
    barra_->SetCurrent(porcentaje);
  }
}

void DialogoInteracion::AvanzarTexto(const std::string& texto, int paso) {
  Avanzar(paso);
  if (texto != textoActual_) {
    textoActual_ = texto;
    // Counts only real changes: the same text passed twice in a row counts once.
    ++cambiosDeTexto_;
    texto_->SetText(ConvertirAUnicode(texto));
  }
}
