// Reading a ~D or ~Y record.
#include "validator/registro_descomposicion.h"

#include <string_view>

#include "core/texto_numerico.h"
#include "fiebdc/lector_fiebdc.h"
#include "fiebdc/partes_campo.h"

namespace {

constexpr const char* kLineaIncompleta = "La l\xEDnea de descompuesto no esta completa";  // línea

// A factor or yield that reads outside the 32-bit signed range becomes "1".
std::string_view EnRango(std::string_view texto) {
  // Nine characters without an exponent stay below 10^9.
  if (texto.size() <= 9 && texto.find_first_of("eE") == std::string_view::npos) return texto;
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
  codigoPadre_ = lector.LeerCampoVista("|", RecorteAmbos);
  std::string_view c = lector.LeerCampoVista("\\|", RecorteAmbos);
  while (lector.CaracterActual() == '\\') {
    bool linea = codigo(c);
    if (LeerPartesCampo(lector, 3, 1, 2, 0, partes)) {
      // Factor, yield, then the next code; the last part is a yield or a code.
      const int numero = partes.Numero();
      bool cerrado = false;
      for (int k = 0;; k += 3) {
        const std::string_view factor = partes.Siguiente();
        if (linea) anadir(factores_, enRango(factor));
        const std::string_view rendimiento = partes.Siguiente();
        if (linea) anadir(rendimientos_, enRango(rendimiento));
        if (k + 2 == numero) break;
        c = partes.Siguiente();
        if (k + 3 == numero) {
          cerrado = true;
          break;
        }
        linea = codigo(c);
      }
      if (cerrado) break;
    } else {
      const std::string_view factor = lector.LeerCampoVista("\\", RecorteAmbos);
      if (linea) anadir(factores_, enRango(factor));
      const std::string_view rendimiento = lector.LeerCampoVista("\\|", RecorteAmbos);
      if (linea) anadir(rendimientos_, enRango(rendimiento));
      if (lector.CaracterActual() != '|' && lector.CaracterActual() != '\\') errores.Anadir(kLineaIncompleta);
    }
    c = lector.LeerCampoVista("\\|", RecorteAmbos);
  }
  c = lector.LeerCampoVista("\\|", RecorteAmbos);
  if (!c.empty()) {
    codigos_.Olvidar();
    factores_.Olvidar();
    rendimientos_.Olvidar();
    lineas = 0;
    while (lector.CaracterActual() == '\\') {
      bool linea = codigo(c);
      if (LeerPartesCampo(lector, 4, 1, 3, 0, partes)) {
        // Factor, yield, percentages, then the next code; the last part is percentages or a code.
        const int numero = partes.Numero();
        bool cerrado = false;
        for (int k = 0;; k += 4) {
          const std::string_view factor = partes.Siguiente();
          if (linea) anadir(factores_, enRango(factor));
          const std::string_view rendimiento = partes.Siguiente();
          if (linea) anadir(rendimientos_, enRango(rendimiento));
          const std::string_view porcentajes = partes.Siguiente();
          if (linea) anadir(porcentajes_, porcentajes);
          if (k + 3 == numero) break;
          c = partes.Siguiente();
          if (k + 4 == numero) {
            cerrado = true;
            break;
          }
          linea = codigo(c);
        }
        if (cerrado) break;
      } else {
        const std::string_view factor = lector.LeerCampoVista("\\", RecorteAmbos);
        if (linea) anadir(factores_, enRango(factor));
        const std::string_view rendimiento = lector.LeerCampoVista("\\", RecorteAmbos);
        if (linea) anadir(rendimientos_, enRango(rendimiento));
        const std::string_view porcentajes = lector.LeerCampoVista("\\|", RecorteAmbos);
        if (linea) anadir(porcentajes_, porcentajes);
        if (lector.CaracterActual() != '|' && lector.CaracterActual() != '\\')
          errores.Anadir(kLineaIncompleta);
      }
      c = lector.LeerCampoVista("\\|", RecorteAmbos);
    }
  }
  if (lineas == 0 || errores.Numero() > 0) valido_ = false;
}
