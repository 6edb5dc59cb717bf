// Currency settings of the configuration: the names of a currency and of its hundredth in the
// user's language, and the currency code paired with the stored currency name.
// The language and the country are the toolkit's running ones (IdiomaInterfaz, PaisInterfaz).
#include <string>

#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"
#include "core/globales.h"
#include "core/literales.h"
#include "core/monedas.h"
#include "platform/os/locale_name.h"

using configuracion::Ancho;
using configuracion::Subseccion;

namespace {

constexpr int kCatalan = 1;
constexpr int kGallego = 4;

// The section of the per-language names of a currency's hundredth.
std::wstring SeccionMoneda(const std::string& moneda) { return Subseccion(L"MONEDAS", Ancho(moneda)); }

// The row matching a currency name, or, without one, the toolkit's country; null when none does.
const FilaMoneda* FilaDe(const std::string& moneda) {
  for (const FilaMoneda& fila : TablaMonedas) {
    if (moneda.empty() ? PaisInterfaz() == fila.pais : moneda == fila.moneda) return &fila;
  }
  return nullptr;
}

}  // namespace

std::string FicheroConfiguracion::NombreCentimo(const std::string& moneda, const std::string& idioma) const {
  if (!moneda.empty()) {
    const std::string guardado = LeerTexto(SeccionMoneda(moneda), Ancho(idioma), "");
    if (!guardado.empty()) return guardado;
  }
  const int indice = NumeroIdioma(idioma);
  const std::string buscada = moneda.empty() ? Moneda() : moneda;
  const FilaMoneda* fila = FilaDe(buscada);
  if (!fila) return TablaMonedas[0].centesima;
  if (buscada.empty() && std::string(fila->pais) == "ES") {
    if (indice == kCatalan) return "c\xE9ntim";   // céntim
    if (indice == kGallego) return "c\xE9ntimo";  // céntimo
  }
  return BuscarLiteral(fila->centesima);
}

// A currency without a name has no section: nothing is written.
void FicheroConfiguracion::PonerNombreCentimo(const std::string& moneda, const std::string& idioma,
                                              const std::string& nombre) const {
  if (!moneda.empty()) EscribirTexto(SeccionMoneda(moneda), Ancho(idioma), nombre);
}

NombresMoneda FicheroConfiguracion::TextosMoneda(const std::string& moneda) const {
  std::string codigoIdioma = IdiomaInterfaz();
  const std::string sistema = os::SystemLocaleName().substr(0, 2);
  if (sistema == "ca" || sistema == "gl") codigoIdioma = sistema;
  const int indice = NumeroIdioma(codigoIdioma);

  std::string buscada = moneda.empty() ? Moneda() : moneda;
  const FilaMoneda& primera = TablaMonedas[0];
  NombresMoneda nombres{"",
                        primera.moneda,
                        primera.codigo,
                        primera.centesima,
                        primera.milesima,
                        primera.millonesima,
                        primera.marca,
                        indice};
  if (const FilaMoneda* fila = FilaDe(buscada)) {
    nombres.moneda = BuscarLiteral(fila->codigo);
    nombres.codigo = fila->codigo;
    nombres.centesima = BuscarLiteral(fila->centesima);
    nombres.milesima = BuscarLiteral(fila->milesima);
    nombres.millonesima = BuscarLiteral(fila->millonesima);
    nombres.marca = fila->marca;
    if (buscada.empty()) {
      if (std::string(fila->pais) == "ES" && indice == kCatalan) {
        // pessete, céntim, mil·lèsima, milionèsima
        nombres.moneda = "pessete";
        nombres.centesima = "c\xE9ntim";
        nombres.milesima = "mil\xB7l\xE8sima";
        nombres.millonesima = "milion\xE8sima";
        nombres.codigo = "ESP";
      } else if (std::string(fila->pais) == "ES" && indice == kGallego) {
        // peseta, céntimo, milésima, millonésima
        nombres.moneda = "peseta";
        nombres.centesima = "c\xE9ntimo";
        nombres.milesima = "mil\xE9sima";
        nombres.millonesima = "millon\xE9sima";
        nombres.codigo = "ESP";
      }
      buscada = fila->moneda;
    }
  }
  if (!buscada.empty()) {
    const std::string centesima = LeerTexto(SeccionMoneda(buscada), Ancho(codigoIdioma), "");
    if (!centesima.empty()) nombres.centesima = centesima;
  }
  return nombres;
}

std::string FicheroConfiguracion::CodigoMoneda() const {
  const std::string nombre = Moneda();
  for (const ParMoneda& par : kParesMoneda) {
    if (nombre == par.nombre) return std::string(par.codigo);
  }
  return "";
}

void FicheroConfiguracion::PonerCodigoMoneda(const std::string& codigo) const {
  std::string nombre;
  for (const ParMoneda& par : kParesMoneda) {
    if (codigo == par.codigo) {
      nombre = par.nombre;
      break;
    }
  }
  PonerMoneda(nombre);
}
