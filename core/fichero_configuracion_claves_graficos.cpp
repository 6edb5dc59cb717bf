// Configuration keys of charts, fonts, budget adjustments, chapter expansion and spreadsheet import.
#include <string>

#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"

using configuracion::Ancho;
using configuracion::Estrecho;
using configuracion::Subseccion;

namespace {

// Style bits of the key "FORMATO" of a font.
constexpr int kNegrita = 1;
constexpr int kSubrayada = 2;
constexpr int kCursiva = 4;
// Only a weight of exactly 700 is saved as bold. A weight of 600, for example, round-trips as 400.
constexpr int kPesoNegrita = 700;
constexpr int kPesoNormal = 400;

// key + "_" + n
std::wstring ClaveNumerada(const wchar_t* clave, int n) { return clave + (L"_" + std::to_wstring(n)); }

// Chooses a default by index: one for 0, one for 1 and one for every other n. So AltoCelda(0)
// defaults to 100.0 and AltoCelda(5) to 4.3.
double PorNumero(int n, double cero, double uno, double resto) {
  return n == 0 ? cero : n == 1 ? uno : resto;
}

bool TipoConocido(int tipo) { return tipo >= 0 && tipo < static_cast<int>(kTiposConcepto.size()); }

// a + "_" + b
std::wstring ClaveExpansion(std::wstring_view a, std::wstring_view b) {
  // Different pairs can give the same key: ("A_B","C") and ("A","B_C") both produce "A_B_C".
  std::wstring clave(a);
  clave += L'_';
  clave += b;
  return clave;
}

}  // namespace

// The name is cut to kNombreMaximo characters and FORMATO is decoded bit by bit. FORMATO 5 gives
// bold and italic, not underlined; 0 gives weight 400 with neither.
FuenteLogica FicheroConfiguracion::Fuente(std::wstring_view seccion) const {
  FuenteLogica fuente;
  fuente.nombre = LeerTexto(seccion, L"NOMBRE", "Arial").substr(0, FuenteLogica::kNombreMaximo);
  fuente.alto = LeerEntero(seccion, L"TAMANYO", 10);
  const int formato = LeerEntero(seccion, L"FORMATO", 0);
  fuente.peso = (formato & kNegrita) != 0 ? kPesoNegrita : kPesoNormal;
  fuente.subrayado = (formato & kSubrayada) != 0 ? 1 : 0;
  fuente.cursiva = (formato & kCursiva) != 0 ? 1 : 0;
  return fuente;
}

void FicheroConfiguracion::PonerFuente(std::wstring_view seccion, const FuenteLogica& fuente) const {
  EscribirTexto(seccion, L"NOMBRE", fuente.nombre);
  EscribirEntero(seccion, L"TAMANYO", fuente.alto);
  // Rebuilds FORMATO from the three fields, the inverse of Fuente, so bold + underlined is stored
  // as 3.
  const int formato = (fuente.peso == kPesoNegrita ? kNegrita : 0) | (fuente.cursiva != 0 ? kCursiva : 0) |
                      (fuente.subrayado != 0 ? kSubrayada : 0);
  EscribirEntero(seccion, L"FORMATO", formato);
}

// Each element of a chart gets its own section Subseccion(chart, element), holding its own NOMBRE,
// TAMANYO and FORMATO.
#define FUENTE_DE_GRAFICO(Nombre, grafico)                                                                 \
  FuenteLogica FicheroConfiguracion::Nombre(std::wstring_view elemento) const {                            \
    return Fuente(Subseccion(grafico, elemento));                                                          \
  }                                                                                                        \
  void FicheroConfiguracion::Poner##Nombre(std::wstring_view elemento, const FuenteLogica& fuente) const { \
    PonerFuente(Subseccion(grafico, elemento), fuente);                                                    \
  }
FUENTE_DE_GRAFICO(FuenteSpo, L"SPO")
FUENTE_DE_GRAFICO(FuenteDiagramaPert, L"DIAGRAMA_PERT")
FUENTE_DE_GRAFICO(FuenteGraficoAvances, L"GRAFICO_AVANCES")
FUENTE_DE_GRAFICO(FuenteGraficoInversiones, L"GRAFICO_INVERSIONES")
FUENTE_DE_GRAFICO(FuenteGraficoLsm, L"GRAFICO_LSM")
FUENTE_DE_GRAFICO(FuenteGraficoRecursos, L"GRAFICO_RECURSOS")
#undef FUENTE_DE_GRAFICO

double FicheroConfiguracion::AltoCelda(int n) const {
  // For n = 2 the key is ALTO_CELDA_2, with default 4.3.
  return LeerReal(L"SPO", ClaveNumerada(L"ALTO_CELDA", n), PorNumero(n, 100.0, 14.0, 4.3));
}

void FicheroConfiguracion::PonerAltoCelda(int n, double alto) const {
  EscribirReal(L"SPO", ClaveNumerada(L"ALTO_CELDA", n), alto);
}

// Defaults are 20.0 for n 0, 5.0 for n 1 and 1.0 otherwise, under key ANCHO_ESCALA_n.
double FicheroConfiguracion::AnchoEscala(int n) const {
  return LeerReal(L"SPO", ClaveNumerada(L"ANCHO_ESCALA", n), PorNumero(n, 20.0, 5.0, 1.0));
}

void FicheroConfiguracion::PonerAnchoEscala(int n, double ancho) const {
  EscribirReal(L"SPO", ClaveNumerada(L"ANCHO_ESCALA", n), ancho);
}

int FicheroConfiguracion::GraficoAvances(std::wstring_view nombre) const {
  return LeerEntero(Subseccion(L"GRAFICO_AVANCES", nombre), L"GRAFICO", 0);
}

void FicheroConfiguracion::PonerGraficoAvances(std::wstring_view nombre, int grafico) const {
  EscribirEntero(Subseccion(L"GRAFICO_AVANCES", nombre), L"GRAFICO", grafico);
}

// The narrow key is widened with Ancho; a missing key reads as -1.
int FicheroConfiguracion::FormatoMovimiento(const std::string& clave) const {
  return LeerEntero(L"FORMATO_MOVIMIENTO", Ancho(clave), -1);
}

void FicheroConfiguracion::PonerFormatoMovimiento(const std::string& clave, int valor) const {
  EscribirEntero(L"FORMATO_MOVIMIENTO", Ancho(clave), valor);
}

// A concept kind outside 0..6 has no key: the default, and nothing is written.
bool FicheroConfiguracion::Ajuste(int tipo) const {
  // Short-circuit: an unknown kind returns true before kTiposConcepto is indexed, so the index is
  // never out of range.
  return !TipoConocido(tipo) || LeerLogico(L"AJUSTES", kTiposConcepto[static_cast<std::size_t>(tipo)], true);
}

// A write for an unknown kind is dropped without notice.
void FicheroConfiguracion::PonerAjuste(int tipo, bool ajuste) const {
  if (TipoConocido(tipo)) EscribirLogico(L"AJUSTES", kTiposConcepto[static_cast<std::size_t>(tipo)], ajuste);
}

// Same rule as Ajuste, in section AJUSTE_RENDIMIENTO.
bool FicheroConfiguracion::AjusteRendimiento(int tipo) const {
  return !TipoConocido(tipo) ||
         LeerLogico(L"AJUSTE_RENDIMIENTO", kTiposConcepto[static_cast<std::size_t>(tipo)], true);
}

void FicheroConfiguracion::PonerAjusteRendimiento(int tipo, bool ajuste) const {
  if (TipoConocido(tipo)) {
    EscribirLogico(L"AJUSTE_RENDIMIENTO", kTiposConcepto[static_cast<std::size_t>(tipo)], ajuste);
  }
}

// Each pair (a, b) becomes one key a_b in the section. Only the activities switch defaults to
// true.
#define EXPANSION_CAPITULOS(Nombre, seccion, defecto)                                                    \
  bool FicheroConfiguracion::Nombre(std::wstring_view a, std::wstring_view b) const {                    \
    return LeerLogico(seccion, ClaveExpansion(a, b), defecto);                                           \
  }                                                                                                      \
  void FicheroConfiguracion::Poner##Nombre(std::wstring_view a, std::wstring_view b, bool valor) const { \
    EscribirLogico(seccion, ClaveExpansion(a, b), valor);                                                \
  }
EXPANSION_CAPITULOS(ExpansionCapitulosActividades, L"EXPANSION_CAPITULOS_ACTIVIDADES", true)
EXPANSION_CAPITULOS(ExpansionCapitulosElemento, L"EXPANSION_CAPITULOS_ELEMENTO", false)
EXPANSION_CAPITULOS(ExpansionCapitulosParametrico, L"EXPANSION_CAPITULOS_PARAMETRICO", false)
EXPANSION_CAPITULOS(ExpansionCapitulosPresupuesto, L"EXPANSION_CAPITULOS_PRESUPUESTO", false)
EXPANSION_CAPITULOS(ExpansionCapitulosResiduo, L"EXPANSION_CAPITULOS_RESIDUO", false)
EXPANSION_CAPITULOS(ExpansionCapitulosUnidad, L"EXPANSION_CAPITULOS_UNIDAD", false)
#undef EXPANSION_CAPITULOS

namespace {

// One section per import a under IMPORTAR_EXCEL, with each field b nested inside it. Per-import
// keys FILAS and RANGO therefore never share a section with a field's COLUMNA, LINEA or
// OBLIGATORIO.
std::wstring HojaExcel(std::wstring_view a) { return Subseccion(L"IMPORTAR_EXCEL", a); }
std::wstring CampoExcel(std::wstring_view a, std::wstring_view b) { return Subseccion(HojaExcel(a), b); }

}  // namespace

int FicheroConfiguracion::FilasImportarExcel(std::wstring_view a) const {
  return LeerEntero(HojaExcel(a), L"FILAS", 1);
}

void FicheroConfiguracion::PonerFilasImportarExcel(std::wstring_view a, int filas) const {
  EscribirEntero(HojaExcel(a), L"FILAS", filas);
}

std::wstring FicheroConfiguracion::RangoImportarExcel(std::wstring_view a) const {
  // The range is stored narrow and returned wide: Ancho on read, Estrecho on write. Its default is
  // "1..1".
  return Ancho(LeerTexto(HojaExcel(a), L"RANGO", "1..1"));
}

void FicheroConfiguracion::PonerRangoImportarExcel(std::wstring_view a, const std::wstring& rango) const {
  EscribirTexto(HojaExcel(a), L"RANGO", Estrecho(rango));
}

int FicheroConfiguracion::ColumnaImportarExcel(std::wstring_view a, std::wstring_view b) const {
  return LeerEntero(CampoExcel(a, b), L"COLUMNA", 0);
}

void FicheroConfiguracion::PonerColumnaImportarExcel(std::wstring_view a, std::wstring_view b,
                                                     int columna) const {
  EscribirEntero(CampoExcel(a, b), L"COLUMNA", columna);
}

int FicheroConfiguracion::LineaImportarExcel(std::wstring_view a, std::wstring_view b) const {
  return LeerEntero(CampoExcel(a, b), L"LINEA", 1);
}

void FicheroConfiguracion::PonerLineaImportarExcel(std::wstring_view a, std::wstring_view b,
                                                   int linea) const {
  EscribirEntero(CampoExcel(a, b), L"LINEA", linea);
}

bool FicheroConfiguracion::ObligatorioImportarExcel(std::wstring_view a, std::wstring_view b) const {
  return LeerLogico(CampoExcel(a, b), L"OBLIGATORIO", false);
}

void FicheroConfiguracion::PonerObligatorioImportarExcel(std::wstring_view a, std::wstring_view b,
                                                         bool obligatorio) const {
  EscribirLogico(CampoExcel(a, b), L"OBLIGATORIO", obligatorio);
}
