// Narrow and wide text through the toolkit's code-set converter, with the euro sign fixed.
#include "core/conversiones.h"

#include <algorithm>
#include <cstring>
#include <locale>
#include <memory>
#include <sstream>

#include "platform/toolkit/codeset.h"

namespace {

constexpr wchar_t kEuro = L'\u20AC';
constexpr unsigned char kEuroLocal = 0x80;

// Built on first use and never destroyed, so a destructor that runs at exit may still convert.
std::wstring& BufferUnicode() {
  static std::wstring& buffer = *new std::wstring();
  return buffer;
}

// ASCII text (digits, signs, exponent letters) widened character by character.
std::wstring AnchoDeAscii(const std::string& texto) { return std::wstring(texto.begin(), texto.end()); }

template <typename T>
std::string Escrito(const T& valor, int precision) {
  std::ostringstream salida;
  salida.imbue(std::locale::classic());
  if (precision >= 0) salida.precision(precision);
  salida << valor;
  return salida.str();
}

}  // namespace

const wchar_t* ConvertirAUnicode(const std::string& texto) {
  const std::unique_ptr<wchar_t[]> convertido(zafCodeSet.ConvertToZafString(texto.c_str()));
  const std::size_t largo = std::strlen(texto.c_str());
  std::wstring& buffer = BufferUnicode();
  buffer.assign(convertido.get(), std::min(largo, std::wcslen(convertido.get())));
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    if (static_cast<unsigned char>(texto[i]) == kEuroLocal) buffer[i] = kEuro;
  }
  return buffer.c_str();
}

std::string ConvertirALocal(const wchar_t* texto) {
  if (texto == nullptr) return std::string();
  const std::unique_ptr<char[]> convertido(zafCodeSet.ConvertToOSString(texto));
  std::string resultado(convertido.get());
  // The converter answers '?' for U+0080, which the program's texts use as another euro sign.
  for (std::size_t i = 0; i < resultado.size(); ++i) {
    if (texto[i] == kEuro || texto[i] == static_cast<wchar_t>(kEuroLocal)) {
      resultado[i] = static_cast<char>(kEuroLocal);
    }
  }
  return resultado;
}

std::wstring EnteroATextoAncho(int valor) { return AnchoDeAscii(Escrito(valor, -1)); }

std::wstring EnteroSinSignoATextoAncho(unsigned int valor) { return AnchoDeAscii(Escrito(valor, -1)); }

std::wstring RealATextoAncho(double valor, int precision) { return AnchoDeAscii(Escrito(valor, precision)); }
