// Project files: one archive of an earthworks project, binary or text as the caller says.
#pragma once

#include <string>

#include "mdt/declaraciones.h"

// Flags of every project and clipboard archive: no header, and `no_tracking`.
inline constexpr unsigned int kFlagsArchivoMDT = 9;

// Loads the project file at `ruta` into `proyecto` (already built by the caller). Failures are
// boost::archive::archive_exception (a file that cannot be read: input_stream_error; bytes after
// the project's end: mdt::ErrorFinArchivo) or the model's std::domain_error (a conversion factor or
// a station the model refuses: mdt::ErrorValorArchivo, naming the file and the field); after a
// failure the project holds what it held before.
void CargarProyecto(mdt::Proyecto& proyecto, const std::string& ruta, bool binario);

// The same load from the file's bytes; `fichero` names it in the errors.
void CargarProyectoDeBytes(mdt::Proyecto& proyecto, std::string bytes, bool binario,
                           const std::string& fichero = {});

// Saves the project to `ruta`, replacing the file only once the whole archive is written (a file
// that cannot be written: output_stream_error, and the previous file stays).
void GuardarProyecto(const mdt::Proyecto& proyecto, const std::string& ruta, bool binario);

// The bytes GuardarProyecto writes.
std::string GuardarProyectoEnBytes(const mdt::Proyecto& proyecto, bool binario);
