// Text values on the evaluator's stack: a value is a text when it begins with a double quote.
#pragma once

#include <string>

inline bool EsTexto(const std::wstring& valor) { return !valor.empty() && valor[0] == L'"'; }

// The text without its first and last code units (its quotes).
inline std::wstring SinComillas(const std::wstring& valor) {
  if (valor.size() < 2) return std::wstring();
  return valor.substr(1, valor.size() - 2);
}
