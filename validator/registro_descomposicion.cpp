// Reading a ~D or ~Y record.
#include "validator/registro_descomposicion.h"

#include "core/texto_numerico.h"
#include "fiebdc/lector_fiebdc.h"

namespace {

constexpr const char* kLineaIncompleta = "La l\xEDnea de descompuesto no esta completa";  // línea

// A factor or yield that reads outside the 32-bit signed range becomes "1".
std::string EnRango(std::string texto) {
  const double valor = DecimalInicial(texto);
  if (valor > 2147483647.0 || valor < -2147483648.0) return "1";
  return texto;
}

}  // namespace

void RegistroDescomposicion::Leer(LectorFiebdc& lector, ListaAcotada<std::string>& errores) {
  codigoPadre_ = lector.LeerCampo("|", RecorteAmbos);
  std::string c = lector.LeerCampo("\\|", RecorteAmbos);
  while (lector.CaracterActual() == '\\') {
    std::string factor = lector.LeerCampo("\\", RecorteAmbos);
    std::string rendimiento = lector.LeerCampo("\\|", RecorteAmbos);
    if (!c.empty()) {
      codigos_.Anadir(c);
      factores_.Anadir(EnRango(std::move(factor)));
      rendimientos_.Anadir(EnRango(std::move(rendimiento)));
    }
    if (lector.CaracterActual() != '|' && lector.CaracterActual() != '\\') errores.Anadir(kLineaIncompleta);
    c = lector.LeerCampo("\\|", RecorteAmbos);
  }
  c = lector.LeerCampo("\\|", RecorteAmbos);
  if (!c.empty()) {
    codigos_.Vaciar();
    factores_.Vaciar();
    rendimientos_.Vaciar();
    while (lector.CaracterActual() == '\\') {
      std::string factor = lector.LeerCampo("\\", RecorteAmbos);
      std::string rendimiento = lector.LeerCampo("\\", RecorteAmbos);
      std::string porcentajes = lector.LeerCampo("\\|", RecorteAmbos);
      if (!c.empty()) {
        codigos_.Anadir(c);
        factores_.Anadir(EnRango(std::move(factor)));
        rendimientos_.Anadir(EnRango(std::move(rendimiento)));
        porcentajes_.Anadir(porcentajes);
      }
      if (lector.CaracterActual() != '|' && lector.CaracterActual() != '\\') errores.Anadir(kLineaIncompleta);
      c = lector.LeerCampo("\\|", RecorteAmbos);
    }
  }
  if (codigos_.Numero() == 0 || errores.Numero() > 0) valido_ = false;
}
