// Lookup maps over the generated literal tables.
#include "core/literales.h"

#include <map>

#include "core/gestor_errores.h"
#include "core/tablas_literales.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/i18n.h"

namespace {

// Marker keys that bound the listing-name rows of a table; neither marker is ever stored as a
// text.
constexpr const char* kInicioLectores = "INICIO_LECTORES";
constexpr const char* kFinLectores = "FIN_LECTORES";

// Once any load has run, cargado makes IdiomaLiterales and PaisLiterales answer that load's
// language and country instead of the toolkit's; VaciarLiterales never resets it.
struct Estado {
  std::map<std::string, std::string> literales;  // key → text of the running language
  std::map<std::string, std::string> lectores;   // translated listing name → Spanish key
  std::map<std::string, ObjetoInterfaz> interfaz;
  bool cargado = false;
  std::string idioma;
  std::string pais;
};

Estado& Literales() {
  static Estado estado;
  return estado;
}

// "pt" and "en" win over the country; any other language goes to Mexican only with "MX", so ("ca",
// "MX") gives Mexican and ("en", "MX") gives English.
const FilaLiteral* TablaDe(const std::string& idioma, const std::string& pais) {
  if (idioma == "pt") return LiteralesPortugues;
  if (idioma == "en") return LiteralesIngles;
  if (pais != "MX") return LiteralesEspanol;
  return LiteralesMexicano;
}

// Chosen by the table's address, so the menu entries always match the table TablaDe picked;
// Spanish for anything else.
const ObjetoInterfaz* InterfazDe(const FilaLiteral* tabla) {
  if (tabla == LiteralesPortugues) return ObjetosInterfazPortugues;
  if (tabla == LiteralesIngles) return ObjetosInterfazIngles;
  if (tabla == LiteralesMexicano) return ObjetosInterfazMexicano;
  return ObjetosInterfazEspanol;
}

// The text of the last row with the key, "" when none.
std::string Recorrer(const FilaLiteral* tabla, const std::string& clave) {
  // Scans the whole table up to the row with a null key, so a later duplicate row overrides an
  // earlier one.
  std::string texto;
  for (const FilaLiteral* f = tabla; f->clave; ++f) {
    if (clave == f->clave) texto = f->texto;
  }
  return texto;
}

// Shows a missing-text notice through a secondary error manager. A text missing while a notice
// is being shown (the box's own title) is not reported again.
void Notificar(const std::string& mensaje) {
  // Fin clears the flag on every way out, an exception included. Building the secondary manager
  // ends the program with code 1 when no main manager exists.
  static bool notificando = false;
  if (notificando) return;
  notificando = true;
  struct Fin {
    ~Fin() { notificando = false; }
  } fin;
  const GestorErrores gestor;
  gestor.Notificar(mensaje);
}

}  // namespace

void CargarLiterales(const std::string& idioma, const std::string& pais) {
  Estado& e = Literales();
  e.lectores.clear();
  e.interfaz.clear();
  e.cargado = true;
  e.idioma = idioma;
  e.pais = pais;
  const FilaLiteral* tabla = TablaDe(idioma, pais);
  for (const ObjetoInterfaz* o = InterfazDe(tabla); o->clave; ++o) e.interfaz[o->clave] = *o;
  // A Spanish table fills only the texts; its listing map stays empty, so BuscarClaveLector then
  // answers each name as given.
  const bool espanol = tabla == LiteralesEspanol;
  bool enLectores = false;
  for (const FilaLiteral* f = tabla; f->clave; ++f) {
    const std::string clave = f->clave;
    if (espanol) {
      if (clave != kInicioLectores && clave != kFinLectores) e.literales[clave] = f->texto;
      continue;
    }
    if (clave == kFinLectores) {
      enLectores = false;
      continue;
    }
    if (enLectores) e.lectores.emplace(f->texto, clave);  // the first key of a text wins
    // The start marker itself reaches neither map: the listing insert above runs only when the
    // flag was already set.
    if (clave == kInicioLectores) {
      enLectores = true;
    } else {
      e.literales[clave] = f->texto;
    }
  }
}

void CargarLiterales() { CargarLiterales(IdiomaInterfaz(), PaisInterfaz()); }

void VaciarLiterales() {
  Estado& e = Literales();
  e.literales.clear();
  e.lectores.clear();
  e.interfaz.clear();
}

std::string IdiomaInterfaz() { return zafLanguage ? zafLanguage->Code() : std::string(); }
std::string PaisInterfaz() { return zafLocale ? zafLocale->Country() : std::string(); }

std::string BuscarLiteral(const std::string& clave, const std::string& idioma) {
  if (clave.empty()) return {};
  const Estado& e = Literales();
  const std::string enUso = IdiomaLiterales();
  std::string texto;
  // A table is searched directly only for an explicit "es", "en" or "pt" that differs from the
  // running language; "" or any other code, such as "ca", reads the loaded map.
  if (idioma == "es" && enUso != "es") {
    texto = Recorrer(LiteralesEspanol, clave);
  } else if (idioma == "en" && enUso != "en") {
    texto = Recorrer(LiteralesIngles, clave);
  } else if (idioma == "pt" && enUso != "pt") {
    texto = Recorrer(LiteralesPortugues, clave);
  } else if (auto it = e.literales.find(clave); it != e.literales.end()) {
    texto = it->second;
  }
  // An empty text in the running language counts as missing, so it takes the Spanish text, or the
  // notice when that is empty too.
  if (texto.empty()) texto = Recorrer(LiteralesEspanol, clave);
  if (texto.empty()) Notificar("Error buscando literal " + clave);
  return texto;
}

std::wstring BuscarLiteralAncho(const std::string& clave, const std::string& idioma) {
  return zafCodeSet.ToWide(BuscarLiteral(clave, idioma));
}

// Only the first "%s" is replaced; a text without one comes back unchanged, and a missing key
// gives "" after its notice.
std::string MensajeConNombre(const char* clave, const std::string& nombre) {
  std::string mensaje = BuscarLiteral(clave);
  const std::string::size_type marca = mensaje.find("%s");
  if (marca != std::string::npos) mensaje.replace(marca, 2, nombre);
  return mensaje;
}

std::string BuscarClaveLector(const std::string& nombre) {
  // An empty name answers "" rather than looking it up.
  if (nombre.empty()) return {};
  const Estado& e = Literales();
  auto it = e.lectores.find(nombre);
  return it == e.lectores.end() ? nombre : it->second;
}

std::string TraducirNombreCompuesto(const std::string& nombre) {
  // Only Spanish of Spain keeps the name untranslated.
  if (IdiomaLiterales() == "es" && PaisLiterales() != "MX") return nombre;
  static const char* const kEnteros[] = {
      "EMISIONES CO2",          "EXPLANADA1", "NUMERO DE EXPLANADAS 1", "EXPLANADA2",
      "NUMERO DE EXPLANADAS 2", "EXPLANADA3", "NUMERO DE EXPLANADAS 3"};
  std::string raiz = nombre;
  std::string sufijo;
  // An empty name, or one listed above, is looked up whole, trailing digits included; an empty
  // name ends as "" with no notice.
  bool entero = nombre.empty();
  for (const char* n : kEnteros) entero = entero || nombre == n;
  if (!entero) {
    // Strips trailing digits, blanks and "_": "ANCHO_TOTAL 2" gives the root "ANCHO_TOTAL" and the
    // suffix " 2", then "ANCHO" and "TOTAL" are looked up separately and joined by "_".
    std::size_t fin = nombre.size();
    while (fin > 0) {
      const char c = nombre[fin - 1];
      if (!((c >= '0' && c <= '9') || c == ' ' || c == '_')) break;
      --fin;
    }
    raiz = nombre.substr(0, fin);
    sufijo = nombre.substr(fin);
  }
  std::string resultado;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t guion = raiz.find('_', inicio);
    if (!resultado.empty()) resultado += '_';
    resultado +=
        BuscarLiteral(raiz.substr(inicio, guion == std::string::npos ? std::string::npos : guion - inicio));
    if (guion == std::string::npos) break;
    inicio = guion + 1;
  }
  return resultado + sufijo;
}

std::string IdiomaLiterales() { return Literales().cargado ? Literales().idioma : IdiomaInterfaz(); }
std::string PaisLiterales() { return Literales().cargado ? Literales().pais : PaisInterfaz(); }

ObjetoInterfaz BuscarObjetoInterfaz(const std::string& clave) {
  const Estado& e = Literales();
  if (auto it = e.interfaz.find(clave); it != e.interfaz.end()) return it->second;
  Notificar("Error buscando ObjetoInterfaz " + clave);
  // All-zero row: null texts and no hot key.
  return ObjetoInterfaz{nullptr, nullptr, 0, 0, nullptr};
}

TextosRegistro TraducirTextos(const TextosRegistro& registro) {
  TextosRegistro copia = registro;
  // Each key is looked up separately; an empty key stays "" without a notice.
  for (std::string* clave : {&copia.primero, &copia.segundo}) {
    std::string texto = BuscarLiteral(*clave);
    if (!texto.empty()) *clave = std::move(texto);
  }
  return copia;
}

// References to the live maps, whose contents change with the next load or VaciarLiterales.
const std::map<std::string, std::string>& MapaLiterales() { return Literales().literales; }
const std::map<std::string, std::string>& MapaLectores() { return Literales().lectores; }
const std::map<std::string, ObjetoInterfaz>& MapaObjetosInterfaz() { return Literales().interfaz; }
