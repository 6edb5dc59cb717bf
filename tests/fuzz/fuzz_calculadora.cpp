// libFuzzer entry point for the calculator: any text, read as up to two variable declarations
// with their definitions and an expression (lines of the input), is either evaluated or refused
// with the calculator's own errors; anything else (a crash, another exception) is a fault.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculator/calculadora.h"
#include "calculator/error_expresion.h"
#include "platform/os/codepage.h"

namespace {

std::vector<std::wstring> Lineas(const std::uint8_t* datos, std::size_t tamano) {
  std::vector<std::wstring> lineas(1);
  for (std::size_t i = 0; i < tamano; ++i) {
    const char c = static_cast<char>(datos[i]);
    if (c == '\n') {
      lineas.emplace_back();
    } else {
      lineas.back() += static_cast<wchar_t>(os::Windows1252ToUnicode(c));
    }
  }
  return lineas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::vector<std::wstring> lineas = Lineas(datos, tamano);
  Calculadora calculadora;
  calculadora.PonerComaDecimal(tamano % 2 == 1);
  std::size_t i = 0;
  for (; i + 2 < lineas.size() && i < 4; i += 2) {
    try {
      calculadora.DefinirVariable(lineas[i], lineas[i + 1]);
    } catch (const std::invalid_argument&) {
    }
  }
  for (; i < lineas.size(); ++i) {
    try {
      calculadora.Evaluar(lineas[i]);
    } catch (const error_expresion&) {
    }
    calculadora.SustituirVariables(lineas[i]);
  }
  return 0;
}
