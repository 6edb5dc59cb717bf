// The table colours: the text colours live beside the configuration's kind-8 defaults, which
// follow them; the backgrounds are kept here.
#include "validator/controls/colores_tablas.h"

#include <algorithm>

#include "core/fichero_configuracion.h"

namespace {

// The kind and state numbers that ColorTabla takes: kind 8 is text and kind 2 is background; state
// 0x20 is editable and 0x10 is read-only.
constexpr std::uint16_t kTipoTexto = 8;
constexpr std::uint16_t kTipoFondo = 2;
constexpr std::uint16_t kEstadoNormal = 0x20;
constexpr std::uint16_t kEstadoLectura = 0x10;

// The backgrounds are held only here and stay 253 until they are loaded or set.
std::uint8_t colorFondoNormal = 253;
std::uint8_t colorFondoLectura = 253;

// Clamping happens before narrowing, so a stored 300 becomes 255 and -1 becomes 0 instead of
// wrapping.
std::uint8_t Leer(const FicheroConfiguracion& c, std::uint16_t tipo, std::uint16_t estado) {
  return static_cast<std::uint8_t>(std::clamp(c.ColorTabla(tipo, estado), 0, 255));
}

}  // namespace

// The text colours are not kept here: they are the validator's text colour, with true for editable
// fields and false for read-only ones.
std::uint8_t ColorTextoNormal() { return ColorTextoValidador(true); }
void PonerColorTextoNormal(std::uint8_t color) { PonerColorTextoValidador(true, color); }
std::uint8_t ColorFondoNormal() { return colorFondoNormal; }
void PonerColorFondoNormal(std::uint8_t color) { colorFondoNormal = color; }
std::uint8_t ColorTextoLectura() { return ColorTextoValidador(false); }
void PonerColorTextoLectura(std::uint8_t color) { PonerColorTextoValidador(false, color); }
std::uint8_t ColorFondoLectura() { return colorFondoLectura; }
void PonerColorFondoLectura(std::uint8_t color) { colorFondoLectura = color; }

void CargarColoresTablas() {
  // The configuration must exist, because the pointer is dereferenced unchecked.
  const FicheroConfiguracion& c = *ObtenerConfiguracion();
  // Each read before any is set: a kind-8 colour not stored answers the one in memory.
  const std::uint8_t textoNormal = Leer(c, kTipoTexto, kEstadoNormal);
  const std::uint8_t fondoNormal = Leer(c, kTipoFondo, kEstadoNormal);
  const std::uint8_t textoLectura = Leer(c, kTipoTexto, kEstadoLectura);
  const std::uint8_t fondoLectura = Leer(c, kTipoFondo, kEstadoLectura);
  // The setters run only after all four reads, because setting a text colour first would change
  // what a later read of an unstored kind-8 colour answers.
  PonerColorTextoNormal(textoNormal);
  PonerColorFondoNormal(fondoNormal);
  PonerColorTextoLectura(textoLectura);
  PonerColorFondoLectura(fondoLectura);
}

void GuardarColoresTablas() {
  const FicheroConfiguracion& c = *ObtenerConfiguracion();
  // Writes the values held now, so backgrounds that were never loaded are written as 253.
  c.PonerColorTabla(kTipoTexto, kEstadoNormal, ColorTextoNormal());
  c.PonerColorTabla(kTipoFondo, kEstadoNormal, ColorFondoNormal());
  c.PonerColorTabla(kTipoTexto, kEstadoLectura, ColorTextoLectura());
  c.PonerColorTabla(kTipoFondo, kEstadoLectura, ColorFondoLectura());
}
