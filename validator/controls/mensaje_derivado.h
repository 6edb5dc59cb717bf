// MensajeDerivado: the program's message box. Beside the toolkit's standard buttons it can show
// up to 24 buttons of the program's own (captions from the resource file's "BOTONES" language
// data) and an option check box below the text, whose state the caller reads after the run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/toolkit/message_window.h"

// Own buttons: bit 0x100 is button 1, 0x200 button 2, ... 0x80000000 button 24. Button n answers
// the value n - 2500.
constexpr std::uint32_t kBotonPropio1 = 0x100;
constexpr int kValorBotonPropio1 = -2499;

class MensajeDerivado : public ZafMessageWindow {
 public:
  // The message is the format (wide text) with the arguments, as swprintf makes it, shown in full
  // up to a million characters (a longer one, or a format swprintf refuses, leaves it empty); a
  // text that comes from outside is passed as an argument of "%ls", never as the format. The
  // window manager's front window becomes the owner.
  MensajeDerivado(const ZafIChar* titulo, ZafIconKind icono, int botones, int botonDefecto,
                  std::uint32_t botonesPropios, const ZafIChar* formato, ...);

  // Show the option check box; before the box is run.
  void PonerOpcion(bool conOpcion) { conOpcion_ = conOpcion; }
  // Whether the option is ticked; false without option. Readable after the run.
  bool OpcionMarcada() const;
  // The text key of the option's caption; "L_EXPRESIO_21" unless set.
  void PonerClaveOpcion(const std::string& clave) { claveOpcion_ = clave; }
  ZafButton* Opcion() const { return opcion_; }

  // Initialisation adds the option and the own buttons; the size request with the option lays
  // the box out in pixels on a display; own buttons 9 and 10 are passed on to the owner, the
  // others of 1 to 14 answer their value; a cancel answers ZAF_DIALOG_CANCEL through the queue.
  ZafEventType Event(const ZafEventStruct& event) override;

 private:
  void Inicializar();
  void Distribuir();

  std::uint32_t botonesPropios_;
  bool inicializada_ = false;  // the own buttons are there (a box run again keeps them)
  ZafButton* opcion_ = nullptr;
  bool conOpcion_ = false;
  std::string claveOpcion_ = "L_EXPRESIO_21";
};

// The calculator's window for an expression error: a box titled "Error" with the error's text
// and the option "No mostrar errores."; answers false once the option is ticked.
bool MostrarErrorExpresion(const std::wstring& mensaje);
// Makes MostrarErrorExpresion the calculator's error window; the main routine calls it at start.
void InstalarVentanaErrorExpresion();
