// Texts of the program looked up by key in the running language (Spanish of Spain, English,
// Portuguese, Mexican Spanish), with Spanish as the fallback, and listing field names translated
// back to their Spanish keys.
#pragma once

#include <string>

// Builds the lookup maps for a language code ("es", "en", "pt", anything else → Spanish) and a
// country ("MX" with a language other than "en"/"pt" selects Mexican Spanish).
void CargarLiterales(const std::string& idioma, const std::string& pais);
void VaciarLiterales();

// The text of a key. With an explicit language code other than the running one, that language's
// table is searched; a text not found falls back to Spanish. A key with no text anywhere yields ""
// and one notice "Error buscando literal " + key; an empty key yields "" silently.
std::string BuscarLiteral(const std::string& clave, const std::string& idioma = "");
std::wstring BuscarLiteralAncho(const std::string& clave, const std::string& idioma = "");

// The Spanish key of a translated listing field name; the name itself when unknown.
std::string BuscarClaveLector(const std::string& nombre);

// Translates a listing field name made of keys joined by "_" and ended by digits or blanks.
std::string TraducirNombreCompuesto(const std::string& nombre);

// The running language code and country as last loaded ("" and "" before any load).
const std::string& IdiomaLiterales();
const std::string& PaisLiterales();

// Who shows a missing-key notice; the error manager installs itself here. Returns the former one.
using NotificadorLiterales = void (*)(const std::string& mensaje);
NotificadorLiterales PonerNotificadorLiterales(NotificadorLiterales notificador);
