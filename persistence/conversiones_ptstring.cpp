// Conversions of the object database's strings.
#include "persistence/conversiones_ptstring.h"

#include "platform/toolkit/codeset.h"

std::string PtStringATexto(const PtString& texto) {
  if (!texto.IsWide()) return texto.Narrow();
  std::string resultado;
  // A character below 256 keeps its code as one byte, e.g. 'é' stays 0xE9; any other, such as the
  // euro sign U+20AC, becomes '_'.
  for (char16_t c : texto.Wide16()) resultado.push_back(c < 256 ? static_cast<char>(c) : '_');
  return resultado;
}

const wchar_t* PtStringATextoAncho(const PtString& texto) {
  // The static buffer keeps the answered pointer valid after return, until the next call
  // overwrites it.
  static std::wstring buffer;
  if (texto.IsWide()) {
    buffer = texto.Wide();
  } else {
    buffer = zafCodeSet.ToWide(texto.Narrow());
  }
  return buffer.c_str();
}

PtString TextoAnchoAPtString(const wchar_t* texto) {
  if (!texto) return PtString();
  return PtString(texto);
}
