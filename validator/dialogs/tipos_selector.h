// The file selector's two constant tables: per file type its filters, default name, title and
// folders; per mode its check, multiple selection, replace question and labels.
#pragma once

#include <cstdint>

// The folders of the section "DIRECTORIOS" that a type reads and remembers.
enum class CarpetaTipo : std::uint8_t {
  Ninguna,
  Project,           // "DIRECTORIO_PROJECT"
  Fds,               // "DIRECTORIO_FDS"
  Fiebdc,            // "DIRECTORIO_FIEBDC"
  Rtf,               // "DIRECTORIO_RTF"
  Xml,               // "DIRECTORIO_XML"
  Vexo,              // "DIRECTORIO_VEXO"
  ColeccionJscript,  // "DIRECTORIO_COLECCION_JSCRIPT"
  FicherosExcel,     // "DIRECTORIO_FICHEROS_EXCEL"
};

// When a type's default name replaces the name the selector was given.
enum class ReglaNombre : std::uint8_t {
  Conservar,  // the name stays
  SiVacio,    // only when no name was given
  Siempre,    // always
};

// A text shown to the user: the text of a literal key, a fixed suffix and the text of a second
// key. An empty key adds nothing.
struct TextoTipo {
  const char* clave = "";
  const char* sufijo = "";
  const char* claveFinal = "";
};

// One filter: its display text and its patterns ("" when the type has none).
struct FiltroTipo {
  TextoTipo texto;
  const char* patron = "";
};

struct FilaTipoArchivo {
  int tipo;
  FiltroTipo previo;  // a pair shown before the type's own (types 6 and 24)
  FiltroTipo filtro;  // the type's own pair; its pattern gives the default extension
  ReglaNombre regla;
  const char* nombre;  // the default name
  TextoTipo titulo;
  CarpetaTipo leida;      // the folder the chooser opens in
  CarpetaTipo recordada;  // where the folder of an accepted path is stored
};

// The row of a type; a type outside the table answers the row of every other type (tipo -1):
// only the all-files pair, titled "Seleccionar", the name unchanged, no folder.
const FilaTipoArchivo& FilaDeTipo(int tipo);

// Which modes allow several files.
enum class SeleccionMultiple : std::uint8_t {
  Una,
  TiposVarios,  // several only for the types 2, 3 and 17
  Varias,
};

// The question asked before an existing file is taken.
enum class PreguntaReemplazo : std::uint8_t {
  SinPregunta,
  SiNo,                      // Yes keeps the path, No cancels
  SiNoSalvoInicial,          // the same, unless the path is the initial one
  SiNoCancelar,              // Yes, No (answers "declined") and Cancel
  SiNoCancelarSalvoInicial,  // the same, unless the path is the initial one
};

struct FilaModo {
  int modo;
  bool ficheroDebeExistir;  // false: only the folder must exist
  SeleccionMultiple multiple;
  PreguntaReemplazo pregunta;
  const char* botonAceptar;     // literal key of the accept button
  const char* etiquetaCarpeta;  // literal key of the folder label
};

// The row of a mode; a mode outside the table answers the row of every other mode (modo -1).
const FilaModo& FilaDeModo(int modo);
