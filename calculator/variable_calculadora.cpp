// Elements of a calculator variable and their addressing by index text.
#include "calculator/variable_calculadora.h"

#include <cstdint>

#include "calculator/error_expresion.h"
#include "calculator/texto_local.h"
#include "core/literales.h"

void VariableCalculadora::AnadirDefinicion(const std::wstring& definicion) {
  // Both lists grow together, so a definition and its cached value share one position.
  definiciones_.Anadir(definicion);
  valores_.Anadir(std::wstring());
}

std::wstring VariableCalculadora::ObtenerDefinicion(const std::wstring& indices) const {
  return definiciones_[Indice(indices)];
}

std::wstring VariableCalculadora::ObtenerValor(const std::wstring& indices) const {
  return valores_[Indice(indices)];
}

void VariableCalculadora::PonerValor(const std::wstring& indices, const std::wstring& valor) {
  valores_[Indice(indices)] = valor;
}

void VariableCalculadora::BorrarValores() {
  // Only the cache is emptied; definitions and sizes stay.
  for (int i = 0; i < valores_.Numero(); ++i) valores_[i].clear();
}

int VariableCalculadora::Indice(const std::wstring& indices) const {
  // The empty text gives element 0 without checking the dimensions.
  if (indices.empty()) return 0;
  // Positions count in the reference NAME(indices): the index text starts after the "(".
  const std::string referencia = TextoLocal(nombre_ + L"(" + indices + L")");
  // The offset maps i into the reference. For "AB" with "2,x", the 'x' at i = 2 reports position 5
  // in "AB(2,x)".
  const int base = static_cast<int>(nombre_.size()) + 1;
  auto fallar = [&](const std::string& mensaje, std::size_t i) {
    throw error_expresion_semantico(mensaje, referencia, base + static_cast<int>(i));
  };
  const int numero = dimensiones_.Numero();
  int64_t actual = 0;
  int leidos = 0;
  int64_t posicion = 0;
  // The added comma closes the last index, so every index is checked at a comma.
  const std::wstring texto = indices + L",";
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const wchar_t c = texto[i];
    if (c >= L'0' && c <= L'9') {
      actual = actual * 10 + (c - L'0');
      if (actual > INT32_MAX) actual = INT64_C(1) << 40;  // stays above any size, never overflows
    } else if (c == L',') {
      // An index beyond the last dimension is caught at the comma that ends it.
      if (leidos == numero) fallar(BuscarLiteral("L_VARICALC_1"), i);
      // A zero or empty index, as in "2,,3", fails here.
      if (actual <= 0) fallar(BuscarLiteral("L_VARICALC_2"), i);
      const int tamano = dimensiones_[leidos];
      if (actual > tamano) fallar(BuscarLiteral("L_VARICALC_1") + " (< " + std::to_string(tamano), i);
      // Row-major order: with sizes 3 and 4, "2,3" gives 0*3 + 1 = 1, then 1*4 + 2 = 6.
      posicion = posicion * tamano + actual - 1;
      actual = 0;
      ++leidos;
    } else {
      fallar(BuscarLiteral("L_VARICALC_4"), i);
    }
  }
  // Too few indices fail at the end of the reference.
  if (leidos != numero) fallar(BuscarLiteral("L_VARICALC_1"), texto.size());
  return static_cast<int>(posicion);
}
