// The report "fiebdc.err" of a validation run, in the working directory, UTF-8 with LF line ends:
//
// | lines                                   | when                                             |
// |-----------------------------------------|--------------------------------------------------|
// | "Errores encontrados en fichero <path>" | before the first block of a run, once            |
// | an empty line                           | right after that header                          |
// | "~" and the record's text               | each block: one faulty record in one pass; a     |
// |                                         | line end inside the record starts a new line     |
// | TAB "-" message                         | one per message, in order; a line end inside a   |
// |                                         | message starts a new line without the tab        |
// | a line of the recalculation             | after the last pass, each one alone              |
//
// Every byte of the texts is taken as Windows-1252 and written as UTF-8.
#pragma once

#include <cstdio>
#include <string>

#include "core/lista_acotada.h"

inline constexpr const char* kInformeFiebdc = "fiebdc.err";

// The report as one run writes it: opened (for appending) at its first block and kept open until
// the run ends, its blocks gathered in memory and handed to the system when a pass ends
// (`Volcar`), so a run that breaks off leaves every finished pass's blocks in the file. A run
// that writes nothing leaves no file. Each call raises as EscribirBloqueInforme when the report
// cannot be written.
class InformeFiebdc {
 public:
  InformeFiebdc() = default;
  ~InformeFiebdc() { Soltar(); }
  InformeFiebdc(const InformeFiebdc&) = delete;
  InformeFiebdc& operator=(const InformeFiebdc&) = delete;

  void Bloque(bool cabecera, const std::string& fichero, const std::string& registro,
              const ListaAcotada<std::string>& mensajes);
  void Aviso(bool cabecera, const std::string& fichero, const std::string& mensaje);
  void Linea(const std::string& linea);
  // Hands what was written to the system; nothing happens when nothing was.
  void Volcar();
  // Writes what is left and closes the report; nothing happens when it is not open.
  void Cerrar();
  // Closes the report, writing what it can and raising nothing (a run that already broke off).
  void Soltar();

 private:
  void Anadir(const std::string& texto);
  std::FILE* salida_ = nullptr;
};

// Appends one block (and the header first when `cabecera` is set) to the report. A report that
// cannot be written raises std::runtime_error naming it, the folder and the cause.
void EscribirBloqueInforme(bool cabecera, const std::string& fichero, const std::string& registro,
                           const ListaAcotada<std::string>& mensajes);
// Appends a message about the whole file, not about one of its records: the header first when
// `cabecera` is set, then the message as a record's message is written. Raises as
// EscribirBloqueInforme.
void EscribirAvisoInforme(bool cabecera, const std::string& fichero, const std::string& mensaje);
// Appends one line of the recalculation after the passes: no header, no tab; the text is cut at
// 99 bytes before it is written. Raises as EscribirBloqueInforme.
void EscribirLineaInforme(const std::string& linea);
// Raises the std::runtime_error of a file of the working directory that cannot be written: it
// names the file, the folder and the cause of the operating system's error number `error` (0: the
// name is something other than a plain file).
[[noreturn]] void NoSeEscribeFichero(const char* fichero, int error);
// Creates the report empty (truncating an earlier one); raises as EscribirBloqueInforme.
void VaciarInforme();
// Removes the report; nothing happens when there is none.
void BorrarInforme();
// The report's size in bytes; 0 when there is none.
long long TamanoInforme();
