// Where the last field read stopped against its record's closing "|". A record without that bar
// ends where the next record starts (or at the end of the files): a read that may stop at "|" and
// stops there stopped where the bar should stand, and is judged as one that stopped at the bar, so
// that a missing bar draws no message of a check besides the run's own "Falta el terminador del
// registro.". A read that stops only at "\" and reaches the record's end went past the bar's place
// (it would have read through a bar written there).
#pragma once

#include "fiebdc/lector_fiebdc.h"

// The last read stopped at the record's end: the next record's "~" or the end of the files.
inline bool EnFinDeRegistro(const LectorFiebdc& lector) {
  const char c = lector.CaracterActual();
  return c == '~' || c == 0;
}

// The last read stopped at the record's end, and the record has no "|" there (its last character
// that is no blank or line end is another one): the place of its missing bar.
inline bool EnBarraAusente(const LectorFiebdc& lector) {
  return EnFinDeRegistro(lector) && lector.UltimoSignificativo() != '|';
}

// The last read stopped at the record's bar: a "|", or the place of the missing one.
inline bool EnBarra(const LectorFiebdc& lector) {
  return lector.CaracterActual() == '|' || EnBarraAusente(lector);
}

// The last read stopped past the record's bar: at the record's end with its "|" written before it,
// or with `cruzada` set, when a read that stops only at "\" reached the record's end.
inline bool PasadaLaBarra(const LectorFiebdc& lector, bool cruzada) {
  return EnFinDeRegistro(lector) && (cruzada || lector.UltimoSignificativo() == '|');
}
