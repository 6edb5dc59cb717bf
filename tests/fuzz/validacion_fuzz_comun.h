// What both validation fuzz entry points share: the program made once per process (texts, classes,
// object database, the error manager, a validation run without a window and without any: its
// notices kept, no progress, the file's data taken as read) and each input written as a .bc3 file
// in the scratch folder.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "core/gestor_errores.h"
#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "tests/fuzz/carpeta_temporal_fuzz.h"
#include "validator/ejecucion_validacion.h"

// Made at the first input and kept to the process's end without being destroyed: the statics the
// runs made after it (the bank cache) would be gone before it.
struct ProgramaValidacionFuzz {
  ProgramaValidacionFuzz() {
    const EnCarpeta carpeta;
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    InitPOET();
    gestor = CrearGestorErroresPrincipal();
    // With no confirmation set, the run goes on with the file's data as read; its notices are
    // kept and its passes show no progress, so it makes no window to answer.
    ejecucion = std::make_unique<EjecucionValidacion>();
    ejecucion->PonerAbrirVisor([](const std::string&) { return true; });
  }
  std::unique_ptr<GestorErrores> gestor;
  std::unique_ptr<EjecucionValidacion> ejecucion;
};

// The one run of the process, made at the first call.
inline EjecucionValidacion& EjecucionValidacionFuzz() {
  static ProgramaValidacionFuzz* const programa = new ProgramaValidacionFuzz;
  return *programa->ejecucion;
}

// Writes the input as `nombre` in the working directory (the scratch folder while an EnCarpeta
// lives), replacing what the previous input left.
inline void EscribirEntradaFuzz(const std::string& nombre, const std::uint8_t* datos, std::size_t tamano) {
  std::ofstream salida(nombre, std::ios::binary | std::ios::trunc);
  salida.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
}
