// What both validation fuzz entry points share: the program made once per process (texts, classes,
// object database, the error manager that shows notices, the validator window with every notice
// accepted and the file's data confirmed as read) and each input written as a .bc3 file in the
// scratch folder.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "bank/registro_clases_modelos.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "tests/fuzz/carpeta_temporal_fuzz.h"
#include "validator/validar_fiebdc.h"

// Made at the first input and kept to the process's end without being destroyed: the statics the
// runs made after it (the bank cache) would be gone before it.
struct ProgramaValidacionFuzz {
  ProgramaValidacionFuzz() {
    const EnCarpeta carpeta;
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    InitPOET();
    gestor = CrearGestorErroresPrincipal();
    zafModalHook = [](ZafDialogWindow& dialogo) {
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
    };
    ventana = std::make_unique<ValidarFiebdc>();
    ventana->PonerAbrirVisor([](const std::string&) { return true; });
    ventana->PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion&) { return true; });
  }
  std::unique_ptr<GestorErrores> gestor;
  std::unique_ptr<ValidarFiebdc> ventana;
};

// The one program of the process, made at the first call.
inline ValidarFiebdc& VentanaValidacionFuzz() {
  static ProgramaValidacionFuzz* const programa = new ProgramaValidacionFuzz;
  return *programa->ventana;
}

// Writes the input as `nombre` in the working directory (the scratch folder while an EnCarpeta
// lives), replacing what the previous input left.
inline void EscribirEntradaFuzz(const std::string& nombre, const std::uint8_t* datos, std::size_t tamano) {
  std::ofstream salida(nombre, std::ios::binary | std::ios::trunc);
  salida.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
}
