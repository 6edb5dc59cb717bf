// Reading and writing the object-colour settings text.
#include "validator/controls/colores_objetos.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// The leading decimal number of the text as atoi reads it (blanks, a sign, digits), in every
// locale alike; held at the ends of the 32-bit range instead of overflowing.
int32_t NumeroDecimal(std::string_view texto) {
  // Skips the six blank characters that isspace accepts in the C locale, so the result does not
  // depend on the locale.
  std::size_t i = 0;
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t' || texto[i] == '\n' || texto[i] == '\r' ||
                              texto[i] == '\v' || texto[i] == '\f'))
    ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  // kTope is 2^31. Once the value reaches it, further digits are ignored, so the 64-bit sum never
  // overflows. "-2147483648" reaches kTope exactly and gives the minimum, while "2147483648" gives
  // the maximum.
  constexpr int64_t kTope = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  int64_t valor = 0;
  for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i)
    if (valor < kTope) valor = valor * 10 + (texto[i] - '0');
  if (negativo) return static_cast<int32_t>(valor >= kTope ? std::numeric_limits<int32_t>::min() : -valor);
  return static_cast<int32_t>(valor >= kTope ? std::numeric_limits<int32_t>::max() : valor);
}

// The value of a key in the entry's text after the name: the text after the key and one more
// character, up to the next ";".
bool ValorClave(std::string_view claves, std::string_view clave, int32_t& valor) {
  // find matches the key anywhere in the text, and the first occurrence wins. The one character
  // skipped after the key is the "=" of the format.
  const std::size_t p = claves.find(clave);
  if (p == std::string_view::npos) return false;
  // min keeps substr in range when the key ends the text. In "\COLOR_TEXTO=12;COLOR_FONDO=3;",
  // COLOR_TEXTO gives "12;COLOR_FONDO=3;", which is then cut to "12".
  std::string_view resto = claves.substr(std::min(claves.size(), p + clave.size() + 1));
  resto = resto.substr(0, resto.find(';'));
  // A value with no digits reads as 0, and the key still counts as found.
  valor = NumeroDecimal(resto);
  return true;
}

ColorObjeto LeerEntrada(std::string_view pieza) {
  ColorObjeto entrada;
  const std::size_t barra = pieza.find('\\');
  entrada.nombre = std::string(pieza.substr(0, barra));
  if (barra != std::string_view::npos) {
    // The key text starts at the "\" itself, and both keys are searched within it.
    const std::string_view claves = pieza.substr(barra);
    ValorClave(claves, "COLOR_TEXTO", entrada.colorTexto);
    ValorClave(claves, "COLOR_FONDO", entrada.colorFondo);
  }
  return entrada;
}

// Only 253 and 254 are not the object's own colour.
bool ColorPropio(int32_t color) { return color != 253 && color != 254; }

}  // namespace

std::string ColorObjeto::Escribir() const {
  if (!ColorPropio(colorTexto) && !ColorPropio(colorFondo)) return {};
  return nombre + "\\COLOR_TEXTO=" + std::to_string(colorTexto) +
         ";COLOR_FONDO=" + std::to_string(colorFondo) + ";|";
}

void ColoresObjetos::Leer(const std::string& texto) {
  // The whole text is kept, including any part after the last "|" that is not parsed.
  texto_ = texto;
  const std::string_view resto(texto);
  // entradas_ is not cleared first, so every call adds to what is already held.
  // "A\COLOR_TEXTO=1;|B" yields only A, and "||" yields an entry with an empty name.
  for (std::size_t inicio = 0, fin = resto.find('|'); fin != std::string_view::npos;
       inicio = fin + 1, fin = resto.find('|', inicio))
    entradas_.Anadir(LeerEntrada(resto.substr(inicio, fin - inicio)));
}

std::string ColoresObjetos::Escribir() const {
  std::string texto;
  // An entry whose two colours are both 253 or 254 adds nothing to the text.
  for (int i = 0; i < entradas_.Numero(); ++i) texto += entradas_[i].Escribir();
  return texto;
}

bool ColoresObjetos::Existe(const std::string& nombre) const { return entradas_.Contiene(nombre); }

ColorObjeto ColoresObjetos::Buscar(const std::string& nombre) const {
  const int i = entradas_.Buscar(nombre);
  if (i != ListaAcotada<ColorObjeto>::kNoEncontrado) return entradas_[i];
  ColorObjeto nuevo;
  nuevo.nombre = nombre;
  return nuevo;
}

// An existing entry is changed in place, so its position in Escribir's output stays the same.
void ColoresObjetos::Reemplazar(const std::string& nombre, int32_t colorTexto, int32_t colorFondo) {
  const int i = entradas_.Buscar(nombre);
  if (i == ListaAcotada<ColorObjeto>::kNoEncontrado) {
    entradas_.Anadir(ColorObjeto{nombre, colorTexto, colorFondo});
    return;
  }
  entradas_[i].colorTexto = colorTexto;
  entradas_[i].colorFondo = colorFondo;
}
