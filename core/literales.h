// Texts of the program looked up by key in the running language (Spanish of Spain, English,
// Portuguese, Mexican Spanish), with Spanish as the fallback, and listing field names translated
// back to their Spanish keys.
#pragma once

#include <map>
#include <string>

#include "core/tablas_ventanas.h"

// The toolkit's running language code ("es", "en", "pt", ...) and its locale's country ("MX");
// "" when the toolkit has no language or locale.
std::string IdiomaInterfaz();
std::string PaisInterfaz();

// Builds the lookup maps for a language code ("es", "en", "pt", anything else → Spanish) and a
// country ("MX" with a language other than "en"/"pt" selects Mexican Spanish): texts, listing
// names and menu entries. The texts of an earlier load stay unless overwritten.
void CargarLiterales(const std::string& idioma, const std::string& pais);
// The same for the toolkit's running language and country.
void CargarLiterales();
// Empties the three maps.
void VaciarLiterales();

// The text of a key. With an explicit language code other than the running one, that language's
// table is searched; a text not found falls back to Spanish. A key with no text anywhere yields ""
// and one notice "Error buscando literal " + key; an empty key yields "" silently.
std::string BuscarLiteral(const std::string& clave, const std::string& idioma = "");
std::wstring BuscarLiteralAncho(const std::string& clave, const std::string& idioma = "");
// The text of a key in the running language with its first "%s" replaced by the name. The text
// is never read as a format, and the name is copied as it stands, whatever its length or content.
std::string MensajeConNombre(const char* clave, const std::string& nombre);

// The Spanish key of a translated listing field name; the name itself when unknown.
std::string BuscarClaveLector(const std::string& nombre);

// Translates a listing field name made of keys joined by "_" and ended by digits or blanks.
std::string TraducirNombreCompuesto(const std::string& nombre);

// The running language code and country: those of the last load, the toolkit's before any load.
std::string IdiomaLiterales();
std::string PaisLiterales();

// The menu entry of an "M_" key (a copy). A key not loaded yields a row of zeros (null texts, no
// hot key) and one notice "Error buscando ObjetoInterfaz " + key, as for a missing text.
ObjetoInterfaz BuscarObjetoInterfaz(const std::string& clave);

// Two text keys of a record; TraducirTextos answers a copy with each key that has a text replaced
// by it (a key without text stays, after its notice).
struct TextosRegistro {
  std::string primero;
  std::string segundo;
};
TextosRegistro TraducirTextos(const TextosRegistro& registro);

// The maps of the running language: key → text, translated listing name → Spanish key, "M_" key
// → menu entry.
const std::map<std::string, std::string>& MapaLiterales();
const std::map<std::string, std::string>& MapaLectores();
const std::map<std::string, ObjetoInterfaz>& MapaObjetosInterfaz();
