// String helpers of the program's narrow text, Windows-1252 byte by byte.
#include "core/cadenas.h"

#include <array>

namespace {

// Small and capital Spanish letters that change case by rule: á é í ñ ó ú / Á É Í Ñ Ó Ú.
constexpr std::array<unsigned char, 6> kMinusculasEspanolas = {0xE1, 0xE9, 0xED, 0xF1, 0xF3, 0xFA};
constexpr std::array<unsigned char, 6> kMayusculasEspanolas = {0xC1, 0xC9, 0xCD, 0xD1, 0xD3, 0xDA};

// The Spanish capital of a small letter with accent or tilde; 0 for any other byte.
unsigned char MayusculaEspanola(unsigned char c) {
  for (std::size_t i = 0; i < kMinusculasEspanolas.size(); ++i) {
    if (kMinusculasEspanolas[i] == c) return kMayusculasEspanolas[i];
  }
  return 0;
}

unsigned char MinusculaEspanola(unsigned char c) {
  for (std::size_t i = 0; i < kMayusculasEspanolas.size(); ++i) {
    if (kMayusculasEspanolas[i] == c) return kMinusculasEspanolas[i];
  }
  return 0;
}

char MayusculaAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char MinusculaAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

template <typename Texto>
Texto Reemplazar(Texto& texto, const Texto& patron, const Texto& reemplazo) {
  if (patron.empty()) return texto;  // nothing to find
  for (auto pos = texto.find(patron); pos != Texto::npos; pos = texto.find(patron, pos)) {
    texto.replace(pos, patron.size(), reemplazo);
    pos += reemplazo.size();
  }
  return texto;
}

// Windows-1252 to DOS 850 for the letters of Spanish; identity elsewhere.
constexpr std::array<unsigned char, 256> TablaOem() {
  std::array<unsigned char, 256> tabla{};
  for (std::size_t i = 0; i < tabla.size(); ++i) tabla[i] = static_cast<unsigned char>(i);
  tabla[0xAA] = 0xA6;  // ª
  tabla[0xBA] = 0xA7;  // º
  tabla[0xD1] = 0xA5;  // Ñ
  tabla[0xE1] = 0xA0;  // á
  tabla[0xE9] = 0x82;  // é
  tabla[0xED] = 0xA1;  // í
  tabla[0xF1] = 0xA4;  // ñ
  tabla[0xF3] = 0xA2;  // ó
  tabla[0xFA] = 0xA3;  // ú
  tabla[0xFC] = 0x81;  // ü
  return tabla;
}
constexpr std::array<unsigned char, 256> kTablaOem = TablaOem();

// Lower case, without one trailing "\".
std::string RutaComparable(const std::string& ruta) {
  std::string r;
  r.reserve(ruta.size());
  for (char c : ruta) r += MinusculaAscii(c);
  if (!r.empty() && r.back() == '\\') r.pop_back();
  return r;
}

void BarrasInvertidas(std::string& ruta) {
  for (char& c : ruta) {
    if (c == '/') c = '\\';
  }
}

}  // namespace

std::string ReemplazarTodo(std::string& texto, const std::string& patron, const std::string& reemplazo) {
  return Reemplazar(texto, patron, reemplazo);
}

std::wstring ReemplazarTodoAncho(std::wstring& texto, const std::wstring& patron,
                                 const std::wstring& reemplazo) {
  return Reemplazar(texto, patron, reemplazo);
}

void PasarAMayusculas(std::string& texto) {
  for (char& c : texto) {
    const unsigned char espanola = MayusculaEspanola(static_cast<unsigned char>(c));
    c = espanola ? static_cast<char>(espanola) : MayusculaAscii(c);
  }
}

void PasarAMinusculas(std::string& texto) {
  for (char& c : texto) {
    const unsigned char espanola = MinusculaEspanola(static_cast<unsigned char>(c));
    c = espanola ? static_cast<char>(espanola) : MinusculaAscii(c);
  }
}

void CapitalizarFrases(std::string& texto) {
  bool inicio = true;
  for (char& c : texto) {
    if (inicio) {
      if (const unsigned char mayuscula = MayusculaEspanola(static_cast<unsigned char>(c))) {
        c = static_cast<char>(mayuscula);
        inicio = false;
      } else {
        c = MayusculaAscii(c);
        inicio = c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '-' || c == ':';
      }
    } else if (c == '\t' || c == '\n' || c == '\r' || c == '.' || c == ':') {
      inicio = true;
    } else if (const unsigned char minuscula = MinusculaEspanola(static_cast<unsigned char>(c))) {
      c = static_cast<char>(minuscula);
    } else {
      c = MinusculaAscii(c);
    }
  }
}

void ConvertirAOem(std::string& texto) {
  for (char& c : texto) c = static_cast<char>(kTablaOem[static_cast<unsigned char>(c)]);
}

bool MismaRuta(const std::string& a, const std::string& b) {
  std::string ra = RutaComparable(a);
  std::string rb = RutaComparable(b);
  if (ra == rb) return true;
  BarrasInvertidas(ra);
  BarrasInvertidas(rb);
  if (ra == rb) return true;
  // A trailing "/" is a separator as well: drop it the way a trailing "\" was dropped.
  std::string na = a;
  std::string nb = b;
  BarrasInvertidas(na);
  BarrasInvertidas(nb);
  return RutaComparable(na) == RutaComparable(nb);
}
