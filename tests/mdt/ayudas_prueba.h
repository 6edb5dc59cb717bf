// Helpers of the earthworks tests: the text of a domain error up to its line number.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

// The message and source file of the std::domain_error `accion` throws ("" when none).
inline std::string TextoHastaLinea(const std::function<void()>& accion) {
  try {
    accion();
  } catch (const std::domain_error& e) {
    const std::string texto = e.what();
    return texto.substr(0, texto.find(" Linea: "));
  }
  return {};
}
