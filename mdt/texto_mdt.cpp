// Small text helpers of the earthworks model.
#include "mdt/texto_mdt.h"

namespace mdt {

// Each byte is compared as unsigned char, so the cases above 0x7F match whether or not char is
// signed; every other byte is kept.
std::string SinVocalesAcentuadas(std::string texto) {
  for (char& c : texto) {
    switch (static_cast<unsigned char>(c)) {
      case 0xE1:
        c = 'a';
        break;
      case 0xE9:
        c = 'e';
        break;
      case 0xED:
        c = 'i';
        break;
      case 0xF3:
        c = 'o';
        break;
      case 0xFA:
        c = 'u';
        break;
      default:
        break;
    }
  }
  return texto;
}

std::string_view HastaPrimerGuion(std::string_view texto) { return texto.substr(0, texto.find('_')); }

// "A_B_C" gives "A_B"; the returned view points into the caller's text, which must outlive it.
std::string_view HastaUltimoGuion(std::string_view texto) {
  const auto p = texto.rfind('_');
  return p == std::string_view::npos ? texto : texto.substr(0, p);
}

}  // namespace mdt
