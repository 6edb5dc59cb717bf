// Substitution of "$X" (text value) and "%X" (letter of the number) references in free text.
#include <algorithm>
#include <cmath>
#include <string>

#include "calculator/calculadora.h"
#include "calculator/error_expresion.h"
#include "calculator/numero_texto.h"

namespace {

// The letter a to z of a reference's number: 1 is "a", 26 "z", 27 "a" again; numbers below 1
// continue the cycle backwards (0 is "z"). A value that is not a finite number gives nothing.
std::wstring Letra(const std::wstring& valor) {
  const double n = std::trunc(LeerNumero(valor));
  if (!std::isfinite(n)) return std::wstring();
  double resto = std::fmod(n - 1, 26.0);
  if (resto < 0) resto += 26.0;
  return std::wstring(1, static_cast<wchar_t>(L'a' + static_cast<int>(resto)));
}

}  // namespace

std::wstring Calculadora::SustituirVariables(const std::wstring& texto) {
  if (!inicializado_) Inicializar();
  if (texto.empty()) return std::wstring();
  std::wstring resto = texto;
  std::wstring salida;
  while (true) {
    const std::wstring::size_type dolar = std::min(resto.find(L'$'), resto.size());
    const std::wstring::size_type porcentaje = std::min(resto.find(L'%'), resto.size());
    if (dolar == resto.size() && porcentaje == resto.size()) break;
    const std::wstring::size_type marca = dolar < porcentaje ? dolar : porcentaje;
    if (marca + 1 == resto.size()) {
      salida += resto;
      resto.clear();
      break;
    }
    const std::wstring nombre = resto.substr(marca, 2);
    if (!ExisteVariable(nombre)) {
      salida += resto.substr(0, marca + 1);
      resto.erase(0, marca + 1);
      continue;
    }
    salida += resto.substr(0, marca);
    std::wstring referencia = nombre;
    resto.erase(0, marca + 2);
    if (ObtenerVariable(nombre).NumeroDimensiones() > 0) {
      std::wstring::size_type i = 0;
      while (i < resto.size() && resto[i] == L' ') ++i;
      if (i < resto.size() && resto[i] == L'(') {
        int cuenta = 0;
        do {
          if (resto[i] == L'(') ++cuenta;
          if (resto[i] == L')') --cuenta;
          ++i;
        } while (cuenta != 0 && i < resto.size());
      }
      referencia += resto.substr(0, i);
      resto.erase(0, i);
    }
    try {
      const std::wstring valor = Evaluar(referencia);
      if (nombre[0] == L'$') {
        if (valor.size() > 2) salida += valor.substr(1, valor.size() - 2);
      } else {
        salida += Letra(valor);
      }
    } catch (const error_expresion&) {
      salida += referencia;
    }
  }
  return salida + resto;
}
