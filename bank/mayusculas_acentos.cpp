// Upper case with the Spanish accented letters.
#include "bank/mayusculas_acentos.h"

namespace {

// The capital of a Windows-1252 byte or a Unicode code unit below 256 under the rule above.
char32_t Mayuscula(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - (U'a' - U'A');
  switch (c) {
    case 0xE1:  // á
    case 0xE9:  // é
    case 0xED:  // í
    case 0xF3:  // ó
    case 0xFA:  // ú
    case 0xFC:  // ü
    case 0xF1:  // ñ
      return c - 0x20;
    default:
      return c;
  }
}

}  // namespace

std::string MayusculasConAcentos(std::string texto) {
  for (char& c : texto) c = static_cast<char>(Mayuscula(static_cast<unsigned char>(c)));
  return texto;
}

PtString MayusculasConAcentos(const PtString& texto) {
  if (!texto.IsWide()) return PtString(MayusculasConAcentos(texto.Narrow()));
  std::u16string ancho = texto.Wide16();
  for (char16_t& c : ancho) c = static_cast<char16_t>(Mayuscula(c));
  return PtString(std::move(ancho));
}
