// Shared helpers of the calculator tests: evaluation without a calculator, capture of expression
// errors, and a fixture that puts back the process-wide settings the tests change.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calculator/calculadora.h"
#include "calculator/error_expresion.h"
#include "calculator/expresion.h"
#include "calculator/separador_decimal.h"
#include "calculator/texto_local.h"
#include "core/globales.h"
#include "core/literales.h"

// The text of the key with its "%s" replaced by the name.
inline std::string ConNombre(const char* clave, const std::string& nombre) {
  std::string texto = BuscarLiteral(clave);
  return texto.replace(texto.find("%s"), 2, nombre);
}

struct ErrorCapturado {
  std::string texto;
  std::string expresion;
  int posicion = -1;
};

// Runs the call and answers the expression error it raised; fails the test when none was raised.
template <typename F>
ErrorCapturado CapturarError(F&& llamada) {
  try {
    llamada();
  } catch (const error_expresion& error) {
    return {error.what(), error.Expresion(), error.Posicion()};
  }
  ADD_FAILURE() << "no expression error was raised";
  return {};
}

inline std::wstring EvaluarSinCalculadora(const std::wstring& texto) {
  Expresion expresion(texto, nullptr);
  return expresion.Evaluar();
}

// The first three lines of an error: prefixed message, expression and 1-based position.
inline std::string TresLineas(const std::string& prefijo, const std::string& mensaje,
                              const std::string& expresion, int posicion) {
  return BuscarLiteral(prefijo) + mensaje + "\r\n" + BuscarLiteral("L_ERROEXPR_1") + expresion + "\r\n" +
         BuscarLiteral("L_ERROEXPR_2") + std::to_string(posicion + 1) + "\r\n";
}

inline ::testing::AssertionResult EmpiezaPor(const std::string& texto, const std::string& inicio) {
  if (texto.compare(0, inicio.size(), inicio) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\n  " << ::testing::PrintToString(texto)
                                       << "\ndoes not begin with\n  " << ::testing::PrintToString(inicio);
}

inline std::optional<wchar_t> SeparadorComa() { return L','; }
inline std::optional<wchar_t> SeparadorPunto() { return L'.'; }
inline std::optional<wchar_t> SinDatosDeLocale() { return std::nullopt; }

// Tests start without the toolkit's locale data; a test that needs a separator sets its source.
class CalculadoraEntorno : public ::testing::Test {
 protected:
  void SetUp() override { PonerFuenteSeparadorDecimal(&SinDatosDeLocale); }
  void TearDown() override {
    PonerFuenteSeparadorDecimal(nullptr);
    PonerModoAplicacion(0);
    Calculadora::PonerMostrarErrores(true);
    PonerVentanaErrorExpresion(nullptr);
  }
};
