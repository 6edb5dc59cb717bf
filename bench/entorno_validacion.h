// The program's set-up around a validation run, as the validator's window meets it, for as long
// as it lives: the texts, the classes, the object database, the main error manager, dialogs
// accepted. Shared by the validation benchmarks.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "core/gestor_errores.h"
#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "validator/validar_fiebdc.h"

class EntornoValidacion {
 public:
  EntornoValidacion() {
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    InitPOET();
    gestor_ = CrearGestorErroresPrincipal();
    anterior_ = zafModalHook;
    zafModalHook = [](ZafDialogWindow& dialogo) {
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
    };
  }
  ~EntornoValidacion() {
    zafModalHook = anterior_;
    DeinitPOET();
  }
  EntornoValidacion(const EntornoValidacion&) = delete;
  EntornoValidacion& operator=(const EntornoValidacion&) = delete;

  // The validator's window, which opens no viewer and accepts the options dialog as the header
  // fills it (no resource file is loaded, so the dialog itself would have no lists to fill and
  // would refuse its acceptance).
  static void Preparar(ValidarFiebdc& ventana) {
    ventana.PonerAbrirVisor([](const std::string&) { return true; });
    ventana.PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion&) { return true; });
  }

 private:
  decltype(CrearGestorErroresPrincipal()) gestor_;
  ZafModalHook anterior_ = nullptr;
};

// The set-up around runs for as long as it lives, with a validator window that opens no viewer and
// takes the header's data as they are.
class VentanaValidacion {
 public:
  VentanaValidacion() : ventana_(std::make_unique<ValidarFiebdc>()) {
    EntornoValidacion::Preparar(*ventana_);
  }
  ~VentanaValidacion() { ventana_.reset(); }  // with its working database, before the database stops
  VentanaValidacion(const VentanaValidacion&) = delete;
  VentanaValidacion& operator=(const VentanaValidacion&) = delete;

  void Validar(const std::string& fichero) { ventana_->ValidarFichero(fichero); }

 private:
  EntornoValidacion entorno_;
  std::unique_ptr<ValidarFiebdc> ventana_;
};

// Writes the bytes into the file of the working folder; answers how many.
inline std::size_t EscribirFicheroValidacion(const std::string& fichero, const std::string& texto) {
  std::ofstream(fichero, std::ios::binary) << texto;
  return texto.size();
}
