// Reading a ~D or ~Y record.
#include "validator/registro_descomposicion.h"

#include <string_view>

#include "core/texto_numerico.h"
#include "fiebdc/barra_registro.h"
#include "fiebdc/lector_fiebdc.h"
#include "fiebdc/partes_campo.h"

namespace {

constexpr const char* kLineaIncompleta = "La l\xEDnea de descompuesto no esta completa";  // línea

// A factor or yield that reads outside the 32-bit signed range becomes "1".
std::string_view EnRango(std::string_view texto) {
  // Nine characters without an exponent stay below 10^9 (the characters looked at one by one: a
  // search for a set of two costs more than the short texts it looks through).
  if (texto.size() <= 9) {
    bool exponente = false;
    for (const char c : texto) exponente |= (c == 'e') | (c == 'E');
    if (!exponente) return texto;
  }
  const double valor = DecimalInicial(texto);
  if (valor > 2147483647.0 || valor < -2147483648.0) return "1";
  return texto;
}

}  // namespace

// Each field read is copied into its list before the next one is read: the reader's views last
// until then. Without `conservar` the fields are read the same way and only counted. Mostly the
// rest of a layout's lines is read in one go after a line's code: a factor (and in the later
// layout a yield) ends only at "\", the other parts at "\" or "|".
void RegistroDescomposicion::Leer(LectorFiebdc& lector, ListaAcotada<std::string>& errores, bool conservar) {
  int lineas = 0;
  auto anadir = [conservar](ListaAcotada<std::string>& lista, std::string_view texto) {
    if (conservar) lista.AnadirCopia(texto);
  };
  auto enRango = [conservar](std::string_view texto) { return conservar ? EnRango(texto) : texto; };
  // The line's code, when it is not empty; answers whether it is.
  auto codigo = [&](std::string_view c) {
    if (c.empty()) return false;
    anadir(codigos_, c);
    ++lineas;
    return true;
  };
  PartesCampo partes;
  // The lines of a layout from the code `c` on: factor, yield and, in the later layout, the
  // percentages. A code ended by "|" closes them.
  auto leerLineas = [&](std::string_view c, bool conPorcentajes) {
    const int periodo = conPorcentajes ? 4 : 3;
    while (lector.CaracterActual() == '\\') {
      bool linea = codigo(c);
      if (LeerPartesCampo(lector, periodo, 1, periodo - 1, 0, partes)) {
        // The last part is the last of a line (the next code is read after it) or a code.
        const int numero = partes.Numero();
        for (int k = 0;; k += periodo) {
          const std::string_view factor = partes.Siguiente();
          if (linea) anadir(factores_, enRango(factor));
          const std::string_view rendimiento = partes.Siguiente();
          if (linea) anadir(rendimientos_, enRango(rendimiento));
          if (conPorcentajes) {
            const std::string_view porcentajes = partes.Siguiente();
            if (linea) anadir(porcentajes_, porcentajes);
          }
          if (k + periodo - 1 == numero) break;
          c = partes.Siguiente();
          if (k + periodo == numero) return;
          linea = codigo(c);
        }
      } else {
        // A factor (or, in the later layout, a yield) read up to "\" alone that reaches the record's
        // end leaves the line short, whether the record's bar stands there or is missing; a line
        // whose last part ends there is whole.
        const std::string_view factor = lector.LeerCampoVista("\\", RecorteAmbos);
        if (linea) anadir(factores_, enRango(factor));
        bool corta = EnFinDeRegistro(lector);
        if (conPorcentajes) {
          const std::string_view rendimiento = lector.LeerCampoVista("\\", RecorteAmbos);
          if (linea) anadir(rendimientos_, enRango(rendimiento));
          corta = corta || EnFinDeRegistro(lector);
          const std::string_view porcentajes = lector.LeerCampoVista("\\|", RecorteAmbos);
          if (linea) anadir(porcentajes_, porcentajes);
        } else {
          const std::string_view rendimiento = lector.LeerCampoVista("\\|", RecorteAmbos);
          if (linea) anadir(rendimientos_, enRango(rendimiento));
        }
        if (PasadaLaBarra(lector, corta)) errores.Anadir(kLineaIncompleta);
      }
      c = lector.LeerCampoVista("\\|", RecorteAmbos);
    }
  };
  codigoPadre_ = lector.LeerCampoVista("|", RecorteAmbos);
  leerLineas(lector.LeerCampoVista("\\|", RecorteAmbos), false);
  const std::string_view primero = lector.LeerCampoVista("\\|", RecorteAmbos);
  if (!primero.empty()) {
    codigos_.Olvidar();
    factores_.Olvidar();
    rendimientos_.Olvidar();
    lineas = 0;
    leerLineas(primero, true);
  }
  if (lineas == 0 || errores.Numero() > 0) valido_ = false;
}
