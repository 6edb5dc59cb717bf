// Reading RTF as a stream of characters, groups and control words.
#include "core/rtf.h"

namespace {

bool Especial(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n'; }

bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Value of an ASCII hexadecimal digit, or -1.
int Hexadecimal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Skips the rest of the group whose opening brace came before `posicion`, closing brace included.
void SaltarGrupo(const std::string& rtf, std::size_t& posicion) {
  int abiertos = 1;
  while (posicion < rtf.size() && abiertos > 0) {
    const char c = rtf[posicion++];
    if (c == '{') ++abiertos;
    if (c == '}') --abiertos;
  }
}

// "'hh..." as the byte hh followed by the rest of the word; a word without two hexadecimal digits
// gives nothing.
void AnadirByteHexadecimal(const std::string& palabra, std::string& texto) {
  if (palabra.size() < 3) return;
  const int alto = Hexadecimal(palabra[1]);
  const int bajo = Hexadecimal(palabra[2]);
  if (alto < 0 || bajo < 0) return;
  texto += static_cast<char>(alto * 16 + bajo);
  texto.append(palabra, 3, std::string::npos);
}

}  // namespace

std::string LeerPalabraRtf(const std::string& rtf, std::size_t& posicion) {
  if (posicion >= rtf.size()) return std::string();
  if (Especial(rtf[posicion])) return std::string(1, rtf[posicion++]);
  const std::size_t inicio = posicion;
  while (posicion < rtf.size()) {
    const char c = rtf[posicion];
    if (Especial(c) || static_cast<unsigned char>(c) > 127 || Blanco(c)) break;
    ++posicion;
  }
  return rtf.substr(inicio, posicion - inicio);
}

std::string RtfATexto(const std::string& rtf) {
  std::string texto;
  std::size_t pos = 0;
  while (pos < rtf.size()) {
    const char c = rtf[pos++];
    if (c == '\r' || c == '\n') continue;
    if (c == '{') continue;
    if (c == '}') {
      if (pos < rtf.size() && rtf[pos] == '\n') ++pos;
      continue;
    }
    if (c != '\\') {
      texto += c;
      continue;
    }
    const std::string palabra = LeerPalabraRtf(rtf, pos);
    if (palabra.empty()) break;
    if (palabra == "generator") {
      const std::size_t fin = rtf.find(';', pos);
      pos = fin == std::string::npos ? rtf.size() : fin + 1;
    } else if (palabra == "fonttbl" || palabra == "colortbl" || palabra == "stylesheet") {
      SaltarGrupo(rtf, pos);
    } else if (palabra.size() == 1 && Especial(palabra[0])) {
      texto += palabra;
    } else if (palabra[0] == '\'') {
      AnadirByteHexadecimal(palabra, texto);
    }
  }
  return texto;
}
