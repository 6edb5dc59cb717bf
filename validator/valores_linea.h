// The values of a decomposition line as the rules that apply a record read them.
#pragma once

#include <string>
#include <string_view>

#include "core/texto_numerico.h"

inline bool TerminaEn(const std::string& texto, std::string_view final) {
  return texto.size() >= final.size() && texto.compare(texto.size() - final.size(), final.size(), final) == 0;
}

// A line's factor, read in single precision and widened; 1 when empty.
inline double FactorLinea(const std::string& texto) {
  return texto.empty() ? 1.0 : static_cast<double>(static_cast<float>(DecimalInicial(texto)));
}

// A line's yield; 1 when empty.
inline double RendimientoLinea(const std::string& texto) {
  return texto.empty() ? 1.0 : DecimalInicial(texto);
}

// The code before its first "#" (the whole code when it has none).
inline std::string SinMarcaCapitulo(const std::string& codigo) { return codigo.substr(0, codigo.find('#')); }

// The code without its root's "##" or its chapter's "#" at the end.
inline std::string_view SinMarcaFinal(std::string_view codigo) {
  if (codigo.ends_with("##")) return codigo.substr(0, codigo.size() - 2);
  if (codigo.ends_with('#')) return codigo.substr(0, codigo.size() - 1);
  return codigo;
}
