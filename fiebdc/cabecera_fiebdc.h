// The header record ~V of a FIEBDC-3 file: what it says about the file (owner, format version,
// issuing program, character set, information type) and its check.
//
// Fields after "~V|", each read with both ends trimmed ("|" bar, "\" backslash):
//
// | # | field                | read up to              | read when         | use                       |
// |---|----------------------|-------------------------|-------------------|---------------------------|
// | 1 | owner                | bar                     | always            | kept                      |
// | 2 | format version       | bar or backslash        | always            | the version year          |
// | 2a| date of the version  | bar                     | 2 ended at "\"    | ignored                   |
// | 3 | issuing program      | bar                     | always            | kept                      |
// | 4 | header               | bar or backslash        | always            | ignored                   |
// | 4a| labels               | backslash or bar, each  | while "\" ended   | ignored                   |
// | 5 | character set        | bar                     | always            | kept; sets the ANSI flag  |
// | 6 | comment              | bar                     | year >= 2004      | ignored                   |
// | 7 | information type     | bar                     | year >= 2007      | type and subtype          |
// | 8 | certification number | bar                     | year >= 2007      | ignored                   |
// | 9 | certification date   | bar                     | year >= 2007      | ignored                   |
// |10 | base address         | bar                     | year >= 2012      | ignored                   |
//
// The years are those of the version just read. What the check does not read stays for the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/lista_acotada.h"
#include "fiebdc/lector_fiebdc.h"

// The system's information types of a file.
enum TipoInformacionFiebdc : int32_t {
  InformacionNinguna = 0,
  InformacionPresupuesto = 10000,
  InformacionBancoDatos = 10001,
  InformacionCertificacion = 10010,
};

// The format version years that a version text can name: 1995, 1998, 2002, 2004, 2007, 2012,
// 2016, 2020, and 2021 for a FIEBDC-3/2020 text marked "v2". 0: none.
int AnoVersionFormato(std::string_view texto);

struct CabeceraFiebdc {
  int32_t version = 0;
  std::string propietario;
  std::string programaEmisor;
  std::string juegoCaracteres;
  int32_t tipoInformacion = InformacionNinguna;
  int32_t subtipoInformacion = InformacionNinguna;

  // Back to a file without header, at the start of every run.
  void Reiniciar() { *this = CabeceraFiebdc(); }

  // Checks the ~V record whose letter and first "|" the reader has just read: reads its fields,
  // appends what is wrong to `errores`, and keeps what it says here. A recognised character set
  // switches the reader's DOS conversion on or off for every character read after it. A field
  // the record does not hold reads empty; nothing stops the check.
  void ComprobarRegistroV(LectorFiebdc& lector, ListaAcotada<std::string>& errores);
};
