// Configuration keys of tables and windows: column settings, colours, window and dialog sizes,
// toolbar and parametric switches.
#include <cstdio>
#include <string>

#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"
#include "platform/toolkit/storage/zaf_storage.h"

using configuracion::Ancho;
using configuracion::Subseccion;

namespace {

// The table colour that means "none chosen".
constexpr int kSinColor = 253;
// Kind 8 is the one ColorTabla treats apart. 0xC4 is or'ed into every state used in a key, and bit
// 0x20 picks the editable or the read-only colour.
constexpr std::uint16_t kTipoValidador = 8;
constexpr std::uint16_t kEstadoBase = 0xC4;
constexpr std::uint16_t kEstadoAlternativo = 0x20;

// The kind-8 colours the validator keeps in memory: the text colour of editable fields (states
// with 0x20) and of read-only ones (the other states).
std::uint8_t colorTextoNormal = 2;
std::uint8_t colorTextoLectura = 4;

// State 0x24 has bit 0x20 and gives colorTextoNormal (2 at start); 0x04 gives colorTextoLectura
// (4).
int ColorValidadorEnMemoria(std::uint16_t estado) {
  return (estado & kEstadoAlternativo) != 0 ? colorTextoNormal : colorTextoLectura;
}

}  // namespace

// These colours live only in memory. They are never written to the file and only serve as
// ColorTabla's kind-8 defaults.
std::uint8_t ColorTextoValidador(bool editable) { return editable ? colorTextoNormal : colorTextoLectura; }

void PonerColorTextoValidador(bool editable, std::uint8_t color) {
  (editable ? colorTextoNormal : colorTextoLectura) = color;
}

namespace {

// "%08X %08X" of the kind and the state or'ed with 0xC4.
std::wstring ClaveColor(std::uint16_t tipo, std::uint16_t estado) {
  // Two 8-digit hex fields and a space take 17 characters plus the terminator, which fits in 20.
  // Tipo 8 with state 0x20 gives "00000008 000000E4". States differing only in bits of 0xC4 share
  // a key, as 0x00 and 0x04 both become 000000C4.
  char clave[20];
  const int n = std::snprintf(clave, sizeof clave, "%08X %08X", static_cast<unsigned>(tipo),
                              static_cast<unsigned>(estado | kEstadoBase));
  // Widens the n ASCII characters one by one.
  return std::wstring(clave, clave + n);
}

// Name plus suffix, widened, so one dialog name gives the three keys nameX, nameY and nameM.
std::wstring ConSufijo(const std::string& nombre, const char* sufijo) { return Ancho(nombre + sufijo); }

}  // namespace

// A section a~b cannot be made while an older-layout width holds the name b in section a, so every
// column setter first moves that width into the section as its "ANCHO": no value is lost and the
// write is not refused.
void FicheroConfiguracion::MoverAnchoAntiguo(std::wstring_view a, std::wstring_view b) const {
  // -1 marks that no old width was read.
  int ancho = -1;
  {
    ZafStorage s(Ruta(), ZAF_FILE_READWRITE);
    // If the file cannot be opened or has no section a, there is nothing to move.
    if (s.Estado() != ZAF_ERROR_NONE || s.CambiarDirectorio(a) != 0) return;
    ZafStorageFile* antiguo = s.AbrirObjeto(b, ZAF_FILE_READ);
    if (!antiguo) return;
    std::int32_t valor = 0;
    // The value is taken only when LeerEntero returns 4. On any other result ancho stays -1, the
    // object is still removed below and no ANCHO is written.
    if (antiguo->LeerEntero(valor) == 4) ancho = valor;
    s.CerrarObjeto(antiguo);
    // If removing or saving fails, it returns before writing the new-layout width.
    if (s.BorrarObjeto(b) != 0 || s.Guardar(0) != 0) return;
  }
  if (ancho != -1) EscribirEntero(Subseccion(a, b), L"ANCHO", ancho);
}

// The new layout a~b/ANCHO is read first, then the old integer b in section a; -1 if neither
// exists.
int FicheroConfiguracion::AnchoColumna(std::wstring_view a, std::wstring_view b) const {
  const int ancho = LeerEntero(Subseccion(a, b), L"ANCHO", -1);
  return ancho != -1 ? ancho : LeerEntero(a, b, -1);
}

void FicheroConfiguracion::PonerAnchoColumna(std::wstring_view a, std::wstring_view b, int ancho) const {
  // The move must come first so that section a~b can be created for the write.
  MoverAnchoAntiguo(a, b);
  EscribirEntero(Subseccion(a, b), L"ANCHO", ancho);
}

int FicheroConfiguracion::ColorColumna(std::wstring_view a, std::wstring_view b) const {
  return LeerEntero(Subseccion(a, b), L"COLOR", -1);
}

void FicheroConfiguracion::PonerColorColumna(std::wstring_view a, std::wstring_view b, int color) const {
  MoverAnchoAntiguo(a, b);
  EscribirEntero(Subseccion(a, b), L"COLOR", color);
}

int FicheroConfiguracion::ColumnaAsociada(std::wstring_view a, std::wstring_view b) const {
  return LeerEntero(Subseccion(a, b), L"COLUMNA_ASOCIADA", -1);
}

void FicheroConfiguracion::PonerColumnaAsociada(std::wstring_view a, std::wstring_view b, int columna) const {
  MoverAnchoAntiguo(a, b);
  EscribirEntero(Subseccion(a, b), L"COLUMNA_ASOCIADA", columna);
}

std::string FicheroConfiguracion::ExpresionAsociada(std::wstring_view a, std::wstring_view b) const {
  return LeerTexto(Subseccion(a, b), L"EXPRESION_ASOCIADA", "");
}

void FicheroConfiguracion::PonerExpresionAsociada(std::wstring_view a, std::wstring_view b,
                                                  const std::string& expresion) const {
  MoverAnchoAntiguo(a, b);
  EscribirTexto(Subseccion(a, b), L"EXPRESION_ASOCIADA", expresion);
}

int FicheroConfiguracion::Justificacion(std::wstring_view a, std::wstring_view b) const {
  return LeerEntero(Subseccion(a, b), L"JUSTIFICACION", -1);
}

void FicheroConfiguracion::PonerJustificacion(std::wstring_view a, std::wstring_view b,
                                              int justificacion) const {
  MoverAnchoAntiguo(a, b);
  EscribirEntero(Subseccion(a, b), L"JUSTIFICACION", justificacion);
}

namespace {

// a~b, or a~b_<language> for a language other than Spanish.
std::wstring SeccionTitulo(const FicheroConfiguracion& c, std::wstring_view a, std::wstring_view b) {
  // Calls Idioma on each use, which may read the profile and the locale. With "en" the section is
  // a~b_en; with an empty language or "es" it is plain a~b.
  std::wstring seccion = Subseccion(a, b);
  const std::string idioma = c.Idioma();
  if (!idioma.empty() && idioma != "es") seccion += L"_" + Ancho(idioma);
  return seccion;
}

}  // namespace

std::string FicheroConfiguracion::TituloColumna(std::wstring_view a, std::wstring_view b) const {
  return LeerTexto(SeccionTitulo(*this, a, b), L"TITULO", "");
}

void FicheroConfiguracion::PonerTituloColumna(std::wstring_view a, std::wstring_view b,
                                              const std::string& titulo) const {
  MoverAnchoAntiguo(a, b);
  // The move still targets a~b even when the title goes into a~b_<language>.
  EscribirTexto(SeccionTitulo(*this, a, b), L"TITULO", titulo);
}

int FicheroConfiguracion::AltoCabecera(std::wstring_view seccion) const {
  return LeerEntero(seccion, L"ALTO_CABECERA", -1);
}

void FicheroConfiguracion::PonerAltoCabecera(std::wstring_view seccion, int alto) const {
  EscribirEntero(seccion, L"ALTO_CABECERA", alto);
}

int FicheroConfiguracion::ColorTabla(std::uint16_t tipo, std::uint16_t estado) const {
  // For kind 8 the default is the in-memory colour, and a stored 253 also reads as that colour.
  // Other kinds return 253 when nothing is stored.
  const int defecto = tipo == kTipoValidador ? ColorValidadorEnMemoria(estado) : kSinColor;
  const int color = LeerEntero(L"COLOR_TABLAS", ClaveColor(tipo, estado), defecto);
  return tipo == kTipoValidador && color == kSinColor ? defecto : color;
}

void FicheroConfiguracion::PonerColorTabla(std::uint16_t tipo, std::uint16_t estado,
                                           std::uint8_t color) const {
  // The 8-bit colour is stored as an integer 0..255.
  EscribirEntero(L"COLOR_TABLAS", ClaveColor(tipo, estado), color);
}

namespace {

std::wstring ClaveIfc(int n) { return L"COLOR_IFC_" + std::to_wstring(n); }

bool FilaFormato(int fila) { return fila >= 0 && fila < static_cast<int>(kFormatosColor.size()); }

}  // namespace

int FicheroConfiguracion::ColorIfc(int n) const {
  // Any n is read under COLOR_IFC_n. Only n inside kColoresIfc has a table default; others default
  // to -1. Writes (552) take any n.
  const bool conocido = n >= 0 && n < static_cast<int>(kColoresIfc.size());
  return LeerEntero(L"FORMATO", ClaveIfc(n), conocido ? kColoresIfc[static_cast<std::size_t>(n)] : -1);
}

void FicheroConfiguracion::PonerColorIfc(int n, int color) const {
  EscribirEntero(L"FORMATO", ClaveIfc(n), color);
}

// A row outside the table has no key: -1, and nothing is written.
int FicheroConfiguracion::ColorFormato(int fila) const {
  // Each row brings its own key and default colour from kFormatosColor.
  if (!FilaFormato(fila)) return -1;
  const FormatoColor& f = kFormatosColor[static_cast<std::size_t>(fila)];
  return LeerEntero(L"FORMATO", f.clave, f.color);
}

void FicheroConfiguracion::PonerColorFormato(int fila, int color) const {
  if (FilaFormato(fila))
    EscribirEntero(L"FORMATO", kFormatosColor[static_cast<std::size_t>(fila)].clave, color);
}

// Width and height are read separately, so either one alone can be -1.
TamanoVentana FicheroConfiguracion::DimensionesVentana(std::wstring_view nombre) const {
  const std::wstring seccion = Subseccion(L"DIMENSIONES_VENTANAS", nombre);
  TamanoVentana tamano;
  tamano.ancho = LeerEntero(seccion, L"ANCHO", -1);
  tamano.alto = LeerEntero(seccion, L"ALTO", -1);
  return tamano;
}

bool FicheroConfiguracion::MaximizadaVentana(std::wstring_view nombre) const {
  return LeerLogico(Subseccion(L"DIMENSIONES_VENTANAS", nombre), L"MAX", false);
}

// All three keys are written on every call.
void FicheroConfiguracion::PonerDimensionesVentana(std::wstring_view nombre, int ancho, int alto,
                                                   bool maximizada) const {
  const std::wstring seccion = Subseccion(L"DIMENSIONES_VENTANAS", nombre);
  EscribirEntero(seccion, L"ANCHO", ancho);
  EscribirEntero(seccion, L"ALTO", alto);
  EscribirLogico(seccion, L"MAX", maximizada);
}

// Page-dialog defaults are 850 × 150 and not maximized. The selection dialog (604) uses 770 × 120.
int FicheroConfiguracion::DimensionesDialogoPaginasX(const std::string& nombre) const {
  return LeerEntero(L"DIMENSIONES_DIALOGO_PAGINAS", ConSufijo(nombre, "X"), 850);
}
int FicheroConfiguracion::DimensionesDialogoPaginasY(const std::string& nombre) const {
  return LeerEntero(L"DIMENSIONES_DIALOGO_PAGINAS", ConSufijo(nombre, "Y"), 150);
}
bool FicheroConfiguracion::DimensionesDialogoPaginasM(const std::string& nombre) const {
  return LeerLogico(L"DIMENSIONES_DIALOGO_PAGINAS", ConSufijo(nombre, "M"), false);
}
void FicheroConfiguracion::PonerDimensionesDialogoPaginas(const std::string& nombre, int x, int y,
                                                          bool m) const {
  EscribirEntero(L"DIMENSIONES_DIALOGO_PAGINAS", ConSufijo(nombre, "X"), x);
  EscribirEntero(L"DIMENSIONES_DIALOGO_PAGINAS", ConSufijo(nombre, "Y"), y);
  EscribirLogico(L"DIMENSIONES_DIALOGO_PAGINAS", ConSufijo(nombre, "M"), m);
}

int FicheroConfiguracion::DimensionesDialogoSeleccionarX(const std::string& nombre) const {
  return LeerEntero(L"DIMENSIONES_DIALOGO_SELECCIONAR", ConSufijo(nombre, "X"), 770);
}
int FicheroConfiguracion::DimensionesDialogoSeleccionarY(const std::string& nombre) const {
  return LeerEntero(L"DIMENSIONES_DIALOGO_SELECCIONAR", ConSufijo(nombre, "Y"), 120);
}
bool FicheroConfiguracion::DimensionesDialogoSeleccionarM(const std::string& nombre) const {
  return LeerLogico(L"DIMENSIONES_DIALOGO_SELECCIONAR", ConSufijo(nombre, "M"), false);
}
void FicheroConfiguracion::PonerDimensionesDialogoSeleccionar(const std::string& nombre, int x, int y,
                                                              bool m) const {
  EscribirEntero(L"DIMENSIONES_DIALOGO_SELECCIONAR", ConSufijo(nombre, "X"), x);
  EscribirEntero(L"DIMENSIONES_DIALOGO_SELECCIONAR", ConSufijo(nombre, "Y"), y);
  EscribirLogico(L"DIMENSIONES_DIALOGO_SELECCIONAR", ConSufijo(nombre, "M"), m);
}

// A missing toolbar key reads as 0, as does a missing parametric key (628).
int FicheroConfiguracion::BarraHerramientas(std::wstring_view clave) const {
  return LeerEntero(L"BARRA_HERRAMIENTAS", clave, 0);
}

void FicheroConfiguracion::PonerBarraHerramientas(std::wstring_view clave, int valor) const {
  EscribirEntero(L"BARRA_HERRAMIENTAS", clave, valor);
}

int FicheroConfiguracion::ParametricoGlobal(std::wstring_view clave) const {
  return LeerEntero(L"PARAMETRICO_GLOBAL", clave, 0);
}

void FicheroConfiguracion::PonerParametricoGlobal(std::wstring_view clave, int valor) const {
  EscribirEntero(L"PARAMETRICO_GLOBAL", clave, valor);
}
