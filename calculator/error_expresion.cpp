// Composition of the what-text of the expression errors.
#include "calculator/error_expresion.h"

#include "core/literales.h"

namespace {

// The what-text is the message, then the expression and the position each after its literal, each
// part ending in "\r\n"; the position is shown one-based, so 0 prints "1", widened first so
// INT_MAX does not overflow.
std::string ComponerTexto(const std::string& mensaje, const std::string& expresion, int posicion) {
  std::string texto = mensaje;
  texto += "\r\n";
  texto += BuscarLiteral("L_ERROEXPR_1");
  texto += expresion;
  texto += "\r\n";
  texto += BuscarLiteral("L_ERROEXPR_2");
  texto += std::to_string(static_cast<long long>(posicion) + 1);
  texto += "\r\n";
  return texto;
}

}  // namespace

error_expresion::error_expresion(const std::string& mensaje, const std::string& expresion, int posicion)
    : std::runtime_error(ComponerTexto(mensaje, expresion, posicion)),
      expresion_(expresion),
      posicion_(posicion) {}

// Each kind prefixes its own literal to the message before the common composition.
error_expresion_sintactico::error_expresion_sintactico(const std::string& mensaje,
                                                       const std::string& expresion, int posicion)
    : error_expresion(BuscarLiteral("L_ERREXPSI_1") + mensaje, expresion, posicion) {}

error_expresion_semantico::error_expresion_semantico(const std::string& mensaje, const std::string& expresion,
                                                     int posicion)
    : error_expresion(BuscarLiteral("L_ERREXPSE_1") + mensaje, expresion, posicion) {}
