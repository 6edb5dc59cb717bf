// Texts of the system's exceptions.
#include "core/excepciones.h"

#include "core/literales.h"

// The file name is also kept on its own, so a handler can read it without parsing what().
error_fichero::error_fichero(const std::string& mensaje, const std::string& fichero)
    : std::runtime_error(mensaje + " en fichero <" + fichero + ">"), fichero_(fichero) {}

// what() then reads the looked-up literal followed by " en fichero <name>".
error_fichero_apertura::error_fichero_apertura(const std::string& fichero)
    : error_fichero(BuscarLiteral("L_ERRFICAP_1"), fichero) {}

// Layout: literal, object, a CRLF line break, then found class "->" expected class, closed by
// ">.".
zinc_cast_imposible::zinc_cast_imposible(const std::string& objeto, const std::string& claseEncontrada,
                                         const std::string& claseEsperada)
    : zinc_error(BuscarLiteral("L_ZINCASIM_1") + objeto + "\r\n" + claseEncontrada + "->" + claseEsperada +
                 ">.") {}

zinc_recurso_ventana_nula::zinc_recurso_ventana_nula(const std::string& objeto)
    : zinc_error(BuscarLiteral("L_ZIREVENU_1") + objeto) {}

// The window name follows the object, in square brackets.
zinc_recurso_inexistente::zinc_recurso_inexistente(const std::string& objeto, const std::string& ventana)
    : zinc_error(BuscarLiteral("L_ZINRECIN_1") + objeto + "[" + ventana + "]") {}
