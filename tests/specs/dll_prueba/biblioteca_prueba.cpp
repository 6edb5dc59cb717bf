// A parametric library for the tests. One source, built in several forms by compile definitions:
//   PRUEBA_NOMBRES     50 (every entry point), 12 or 0 exported names
//   PRUEBA_SOLO_ABCD   the family "ABCDEF$" is known as "ABCD$" only
//   PRUEBA_CODIFICACION the library decodes derived codes itself (BdcCodificacion answers 1)
//   PRUEBA_GLOBALES    1, 2 or 3 global parameters
//   PRUEBA_MARCA       loading writes the file "marca_biblioteca" in the working directory
//   PRUEBA_PARRAFOS    the specification texts come as paragraphs (BdcTipoPliego answers 2)
// The families "UNIDAD$", "ELEMEN$", "CICLOS$" and the chapter "CAPPAR" (and every chapter whose
// code begins so) answer the builders of
// bank concepts: decompositions, element kinds and properties, waste components and the texts of
// specification articles.
// It keeps a call log, counts calls by name and tracks open handles; the tests read them through
// the exported "Prueba..." functions.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef PRUEBA_NOMBRES
// The default form exports every entry point. With 12 only the BDC12 names are visible, and below
// 12 none of the Bdc names are, while the Prueba functions stay exported in every form.
#define PRUEBA_NOMBRES 50
#endif
#ifndef PRUEBA_GLOBALES
#define PRUEBA_GLOBALES 2
#endif

// EXPORTADA puts a C-linkage function in the shared object's dynamic symbol table. OCULTA compiles
// the same body with C linkage but keeps the symbol hidden, so a lookup by name fails while the
// code is unchanged.
#define EXPORTADA extern "C" __attribute__((visibility("default")))
#define OCULTA extern "C" __attribute__((visibility("hidden")))
// The twelve names of the reduced form, and the rest.
#if PRUEBA_NOMBRES >= 12
#define BDC12 EXPORTADA
#else
// Below 12 even the twelve core entry points are hidden, which gives the form that exports no Bdc
// name at all.
#define BDC12 OCULTA
#endif
#if PRUEBA_NOMBRES >= 50
// BDC marks the entry points outside the twelve; they are exported only when PRUEBA_NOMBRES is at
// least 50.
#define BDC EXPORTADA
#else
#define BDC OCULTA
#endif

namespace {

// The vector's size is the family's parameter count, and entry i is how many options parameter i
// offers.
struct Familia {
  const char* codigo;
  std::vector<int> opciones;  // options per parameter
};

// Built once on first use. A handle stores an index into this table, so the order matters:
// EsPrimera tests entry 0, BdcLee opens codes beginning with "CAPPAR" as the last entry, and it
// reads derived codes only for the three entries just before the last (UNIDAD$, ELEMEN$, CICLOS$
// at indices 8 to 10).
const std::vector<Familia>& Familias() {
  static const std::vector<Familia> familias = {
#ifdef PRUEBA_SOLO_ABCD
      {"ABCD$", {3, 3}},
#else
      {"ABCDEF$", {3, 3}},
#endif
      {"NUEVE$", {3, 3, 11, 101}},                            // 9 999 combinations, 8 888 valid
      {"DIEZM$", {10, 10, 10, 10}},                           // 10 000 combinations, 9 000 valid
      {"CIEN$", {10, 10}},                                    // 25 invalid by BdcInvalidos
      {"GRANDE$", {300}},                                     // only option 299 valid
      {"SINPAR$", {}},                                        // no parameters
      {"ENORME$", {100, 100, 100, 100, 100, 100, 100, 100}},  // past 32 bits
      {"NEGAT$", {3, -3}},                                    // a negative count
      {"UNIDAD$", {2, 2}},                                    // a unit of work
      {"ELEMEN$", {4}},                                       // an element per kind answer
      {"CICLOS$", {1}},                                       // decomposes into itself
      {"CAPPAR", {}},                                         // a concept chapter's texts
  };
  return familias;
}

// The call log. Anotar stops appending once it holds 100000 characters, but the counts in llamadas
// keep growing.
std::string registro;
std::map<std::string, int> llamadas;
// BdcCierra erases a handle here, and PruebaAbiertos reports how many remain.
std::map<int32_t, int> abiertos;  // handle -> family
// Handles start at 1 and are never reused, so 0 stays free as the failure answer of BdcLee.
int32_t siguienteHandle = 1;
// The options of the first family's latest BdcCalcula, shared by every handle of that family;
// BdcCodigo builds the first family's derived code from them.
std::vector<int32_t> ultimasOpciones;
// Filled by BdcCalcula, or by BdcLee when it opens a derived code; Derivado and Opcion read it.
std::map<int32_t, std::vector<int32_t>> opcionesDe;  // handle -> the options last calculated
// Backing store for texts returned through Responder. Such a pointer stays valid only until the
// next call that answers through Responder.
std::string texto;                                   // the last text answered

// Each call adds one line of the form "Nombre(argumentos)".
void Anotar(const char* nombre, const std::string& argumentos) {
  ++llamadas[nombre];
  if (registro.size() < 100000) registro += std::string(nombre) + "(" + argumentos + ")\n";
}

// Joins the values with commas, for example {3, -1} gives "3,-1"; an empty list gives an empty
// string.
std::string Numeros(std::initializer_list<long long> valores) {
  std::string s;
  for (const long long v : valores) {
    if (!s.empty()) s += ",";
    s += std::to_string(v);
  }
  return s;
}

// Reads exactly `numero` values, for example two options {2, 0} give "[2,0]"; with 0 values it
// gives "[]".
std::string Opciones(const int32_t* opciones, int numero) {
  std::string s = "[";
  for (int i = 0; i < numero; ++i) s += (i ? "," : "") + std::to_string(opciones[i]);
  return s + "]";
}

// Quotes the text, or writes null, so the log tells a null pointer from an empty string.
std::string Texto(const char* t) { return t ? std::string("\"") + t + "\"" : "null"; }

// An unknown or closed handle gives nullptr.
const Familia* DeHandle(int32_t h) {
  const auto it = abiertos.find(h);
  return it == abiertos.end() ? nullptr : &Familias()[static_cast<std::size_t>(it->second)];
}

// A handle that is not open counts 0 parameters, so BdcValida and BdcCalcula then log "[]" and
// copy no options.
int NumeroParametros(int32_t h) {
  const Familia* f = DeHandle(h);
  return f ? static_cast<int>(f->opciones.size()) : 0;
}

bool EsFamilia(int32_t h, const char* codigo) {
  const Familia* f = DeHandle(h);
  return f && std::strcmp(f->codigo, codigo) == 0;
}

// Entry 0 is tested by position, so this holds for "ABCDEF$" or "ABCD$", whichever the build uses.
bool EsPrimera(int32_t h) { return EsFamilia(h, Familias()[0].codigo); }

// The derived code of a builders' family: its prefix and the letters of the options calculated.
std::string Derivado(int32_t h) {
  const Familia* f = DeHandle(h);
  std::string codigo(f->codigo);
  // The trailing '$' is dropped and each option becomes a letter from 'a'. For example, UNIDAD$
  // with options {0, 1} gives "UNIDADab".
  if (!codigo.empty() && codigo.back() == '$') codigo.pop_back();
  for (const int32_t o : opcionesDe[h]) codigo += static_cast<char>('a' + o);
  return codigo;
}

// An option that was never set reads as 0, as for a family opened by its plain code before any
// BdcCalcula.
int Opcion(int32_t h, std::size_t i) {
  const auto& o = opcionesDe[h];
  return i < o.size() ? o[i] : 0;
}

// The decomposition of "UNIDAD$": code, factor, yield.
struct LineaPrueba {
  const char* codigo;
  double factor;
  double rendimiento;
};
// Indexed by line number 0 to 5; kNumeroLineasUnidad must equal the table's length, since every
// lookup is bounded by it.
const LineaPrueba kLineasUnidad[] = {
    {"ELEM01", 1.0, 2.0},   // an element of the bank
    {"AUX001", 2.0, 0.25},  // a unit of the bank
    {"%CI", 1.0, 0.03},     // 3 %
    {"%", 1.0, 0.02},       // a percentage without concept
    {"ELEMENb", 1.0, 1.0},  // a parametric component
    {"DESCONOCIDO", 1.0, 1.0},
};
constexpr int kNumeroLineasUnidad = 6;

// Type 0 asks for the facet codes, each ended by a backslash: CAPPAR has only F1. Other types name
// the derived code at level 1 and the family code otherwise. For example, UNIDAD$ with options
// {0,0}, type 1, level 1 and facet F1 gives "Corto UNIDADaa", while other types give two lines. F2
// is empty for type 1 and a CR LF text otherwise; any other facet is empty.
std::string Pliego(int32_t h, int tipo, int nivel, const char* faceta) {
  if (tipo == 0) return EsFamilia(h, "CAPPAR") ? "F1\\" : "F1\\F2\\";
  const std::string f = faceta ? faceta : "";
  const std::string quien = nivel == 1 ? Derivado(h) : std::string(DeHandle(h)->codigo);
  if (f == "F1") return tipo == 1 ? "Corto " + quien : "Linea 1\nLinea 2 " + quien;
  if (f == "F2") return tipo == 1 ? "" : "Ya\r\nbien";
  return "";
}

// The handle records the family's index; the post-increment hands out the current number, then
// advances it.
int32_t Abrir(int indice) {
  const int32_t h = siguienteHandle++;
  abiertos[h] = indice;
  return h;
}

// Copies the text into the shared buffer so the returned pointer outlives the temporary string.
const char* Responder(const std::string& t) {
  texto = t;
  return texto.c_str();
}

// Labels in Windows-1252.
const char* const kRotulos[2] = {"Hormig\xF3n", "Acabado"};
// Indexed [parameter][option]; only the first family answers these labels.
const char* const kOpcionesRotulo[2][3] = {{"HA-25", "HA-30", "HA-35"}, {"Visto", "Pulido", "Rugoso"}};

#if PRUEBA_GLOBALES == 1
// The global parameters of each form; kOpcionesGlobales is how many options BdcGloOpcNumero
// reports for each of them.
const char* const kGlobales[] = {"~..~OPCIONES~DECIMALES"};
constexpr int kOpcionesGlobales = 4;
#elif PRUEBA_GLOBALES == 3
const char* const kGlobales[] = {"G1", "G2", "G3"};
constexpr int kOpcionesGlobales = 5;
#else
const char* const kGlobales[] = {"Zona clim\xE1tica", "Exposici\xF3n"};
constexpr int kOpcionesGlobales = 3;
#endif

#ifdef PRUEBA_MARCA
// The constructor attribute runs this while the library loads, before any entry point is called,
// so loading alone creates the file; "w" creates it empty.
__attribute__((constructor)) void Marcar() {
  if (std::FILE* f = std::fopen("marca_biblioteca", "w")) std::fclose(f);
}
#endif

}  // namespace

// --- the test functions ---
EXPORTADA const char* PruebaRegistro() { return registro.c_str(); }
// Clears the log and the counts only; open handles and stored options stay as they are.
EXPORTADA void PruebaVaciarRegistro() {
  registro.clear();
  llamadas.clear();
}
EXPORTADA int PruebaLlamadas(const char* nombre) {
  const auto it = llamadas.find(nombre);
  return it == llamadas.end() ? 0 : it->second;
}
EXPORTADA int PruebaAbiertos() { return static_cast<int>(abiertos.size()); }

// --- the entry points ---
BDC int32_t BdcCodificacion() {
  Anotar("BdcCodificacion", "");
#ifdef PRUEBA_CODIFICACION
  return 1;
#else
  return 0;
#endif
}
BDC int32_t BdcTipoPliego() {
  Anotar("BdcTipoPliego", "");
#ifdef PRUEBA_PARRAFOS
  return 2;
#else
  return 1;
#endif
}
BDC const char* BdcFecha() {
  Anotar("BdcFecha", "");
  return "2002";
}
BDC int32_t BdcGloParNumero() {
  Anotar("BdcGloParNumero", "");
  return PRUEBA_GLOBALES;
}
BDC int32_t BdcGloOpcNumero(int32_t p) {
  Anotar("BdcGloOpcNumero", Numeros({p}));
  // A parameter outside 0 to PRUEBA_GLOBALES - 1 has 0 options.
  return p >= 0 && p < PRUEBA_GLOBALES ? kOpcionesGlobales : 0;
}
BDC const char* BdcGloParRotulo(int32_t p) {
  Anotar("BdcGloParRotulo", Numeros({p}));
  return p >= 0 && p < PRUEBA_GLOBALES ? kGlobales[p] : nullptr;
}
BDC const char* BdcGloOpcRotulo(int32_t p, int32_t o) {
  Anotar("BdcGloOpcRotulo", Numeros({p, o}));
  // Answers any pair, in range or not, for example (1, 2) gives "Global 1.2".
  return Responder("Global " + std::to_string(p) + "." + std::to_string(o));
}
BDC int32_t BdcGloError(int32_t a) {
  Anotar("BdcGloError", Numeros({a}));
  return 0;
}
BDC int32_t BdcGloCalcula(const int32_t* opciones) {
  // Reads exactly PRUEBA_GLOBALES options from the array.
  Anotar("BdcGloCalcula", Opciones(opciones, PRUEBA_GLOBALES));
  return 0;
}
BDC12 int32_t BdcLee(const char* codigo) {
  Anotar("BdcLee", Texto(codigo));
  // A null code opens nothing and answers 0.
  if (!codigo) return 0;
  // Exact codes are matched first, so "CAPPAR" itself opens here. Every call opens a new handle,
  // even for a code already open.
  for (std::size_t i = 0; i < Familias().size(); ++i) {
    if (std::strcmp(Familias()[i].codigo, codigo) == 0) return Abrir(static_cast<int>(i));
  }
  // A chapter whose code continues "CAPPAR" (the chains of chapters of the benchmarks) answers as it.
  if (std::strncmp(codigo, "CAPPAR", 6) == 0) return Abrir(static_cast<int>(Familias().size()) - 1);
  // A derived code of a builders' family (its prefix and one letter per parameter).
  for (std::size_t i = Familias().size() - 4; i + 1 < Familias().size(); ++i) {
    const std::string familia = Familias()[i].codigo;
    const std::string prefijo = familia.substr(0, familia.size() - 1);
    const std::string c = codigo;
    // The length must be the prefix plus one letter per parameter. For example, "UNIDADab" has 6 +
    // 2 characters and opens UNIDAD$ with options {0, 1}, and "ELEMENb" opens ELEMEN$ with {1}.
    if (c.size() == prefijo.size() + Familias()[i].opciones.size() &&
        c.compare(0, prefijo.size(), prefijo) == 0) {
      const int32_t h = Abrir(static_cast<int>(i));
      for (std::size_t k = prefijo.size(); k < c.size(); ++k) opcionesDe[h].push_back(c[k] - 'a');
      return h;
    }
  }
  // Any other code answers 0.
  return 0;
}
BDC int32_t BdcDecodifica(const char* codigo, int32_t* opciones) {
  Anotar("BdcDecodifica", Texto(codigo));
  // Only eight-character codes beginning "ABCDEF" decode. For example, "ABCDEFcb" writes {2, 1}
  // and opens a handle of the first family.
  if (!codigo || std::strlen(codigo) != 8 || std::strncmp(codigo, "ABCDEF", 6) != 0) return 0;
  opciones[0] = codigo[6] - 'a';
  opciones[1] = codigo[7] - 'a';
  return Abrir(0);
}
BDC const char* BdcFamilia(const char* codigo) {
  Anotar("BdcFamilia", Texto(codigo));
  return codigo && std::strncmp(codigo, "ABCDEF", 6) == 0 ? "ABCDEF$" : nullptr;
}
BDC const char* BdcUsos(int32_t a, int32_t b, int32_t c) {
  Anotar("BdcUsos", Numeros({a, b, c}));
  return nullptr;
}
BDC int32_t BdcError(int32_t a, int32_t b) {
  Anotar("BdcError", Numeros({a, b}));
  return 0;
}
BDC12 int32_t BdcParNumero(int32_t h) {
  Anotar("BdcParNumero", Numeros({h}));
  return NumeroParametros(h);
}
BDC12 int32_t BdcOpcNumero(int32_t h, int32_t p) {
  Anotar("BdcOpcNumero", Numeros({h, p}));
  const Familia* f = DeHandle(h);
  // An unknown handle or an out-of-range parameter gives 0; otherwise the table's count is
  // returned as stored, so NEGAT$ answers -3 for parameter 1.
  if (!f || p < 0 || p >= static_cast<int>(f->opciones.size())) return 0;
  return f->opciones[static_cast<std::size_t>(p)];
}
BDC12 const char* BdcParRotulo(int32_t h, int32_t p) {
  Anotar("BdcParRotulo", Numeros({h, p}));
  // Only the first family's two parameters have labels; every other call answers null.
  return EsPrimera(h) && p >= 0 && p < 2 ? kRotulos[p] : nullptr;
}
BDC12 const char* BdcOpcRotulo(int32_t h, int32_t p, int32_t o) {
  Anotar("BdcOpcRotulo", Numeros({h, p, o}));
  return EsPrimera(h) && p >= 0 && p < 2 && o >= 0 && o < 3 ? kOpcionesRotulo[p][o] : nullptr;
}
BDC const char* BdcComentario(int32_t a) {
  Anotar("BdcComentario", Numeros({a}));
  return nullptr;
}
BDC12 int32_t BdcValida(int32_t h, const int32_t* o) {
  const int n = NumeroParametros(h);
  Anotar("BdcValida", Numeros({h}) + "," + Opciones(o, n));
  // By the counts in Familias, 1 marks a combination as invalid. NUEVE$ rejects the 11 * 101 =
  // 1111 combinations whose first two options are 0, leaving 8888 of 9999. The first family
  // rejects only {2, 2}, and every family not tested here answers 0 for every combination.
  if (EsPrimera(h)) return o[0] == 2 && o[1] == 2 ? 1 : 0;
  if (EsFamilia(h, "NUEVE$")) return o[0] == 0 && o[1] == 0 ? 1 : 0;
  if (EsFamilia(h, "DIEZM$")) return o[0] == 0 ? 1 : 0;
  if (EsFamilia(h, "GRANDE$")) return o[0] == 299 ? 0 : 1;
  return 0;
}
BDC12 int32_t BdcCalcula(int32_t h, const int32_t* o) {
  const int n = NumeroParametros(h);
  Anotar("BdcCalcula", Numeros({h}) + "," + Opciones(o, n));
  // The first family's options are also kept in ultimasOpciones for BdcCodigo; every family's go
  // to opcionesDe.
  if (EsPrimera(h)) ultimasOpciones.assign(o, o + n);
  opcionesDe[h].assign(o, o + n);
  return 0;
}
BDC int32_t BdcValidos(int32_t a, int32_t b) {
  Anotar("BdcValidos", Numeros({a, b}));
  return 0;
}
BDC int32_t BdcInvalidos(int32_t h, intptr_t* lista) {
  Anotar("BdcInvalidos", Numeros({h}) + (lista ? ",slot" : ",null"));
  // The log records whether a list slot was passed; only CIEN$ reports invalid combinations, 25 of
  // them.
  return EsFamilia(h, "CIEN$") ? 25 : 0;
}
BDC12 int32_t BdcCierra(int32_t h) {
  Anotar("BdcCierra", Numeros({h}));
  abiertos.erase(h);
  return 0;
}
BDC12 int32_t BdcDesNumero(int32_t h) {
  Anotar("BdcDesNumero", Numeros({h}));
  // Decomposition lengths: UNIDAD$ has 6 lines, CICLOS$ 1, the first family 2, and every other
  // family 0.
  if (EsFamilia(h, "UNIDAD$")) return kNumeroLineasUnidad;
  if (EsFamilia(h, "CICLOS$")) return 1;
  return EsPrimera(h) ? 2 : 0;
}
BDC12 const char* BdcDesCodigo(int32_t h, int32_t linea) {
  Anotar("BdcDesCodigo", Numeros({h, linea}));
  if (EsFamilia(h, "UNIDAD$"))
    return linea >= 0 && linea < kNumeroLineasUnidad ? kLineasUnidad[linea].codigo : nullptr;
  // The single line of CICLOS$ is its own derived code, so a builder that follows it meets the
  // same concept again.
  if (EsFamilia(h, "CICLOS$")) return Responder(Derivado(h));
  if (!EsPrimera(h)) return nullptr;
  return linea == 0 ? "MAT001" : linea == 1 ? "MO001" : nullptr;
}
BDC int32_t BdcFactor(int32_t h, int32_t linea, double* valor) {
  Anotar("BdcFactor", Numeros({h, linea}));
  *valor = EsFamilia(h, "UNIDAD$") && linea >= 0 && linea < kNumeroLineasUnidad ? kLineasUnidad[linea].factor
                                                                                : 1.0;
  return 0;
}
BDC int32_t BdcRendimiento(int32_t h, int32_t linea, double* valor) {
  Anotar("BdcRendimiento", Numeros({h, linea}));
  if (EsFamilia(h, "UNIDAD$") && linea >= 0 && linea < kNumeroLineasUnidad) {
    *valor = kLineasUnidad[linea].rendimiento;
    return 0;
  }
  *valor = 0.5 * (linea + 1);
  return 0;
}
BDC const char* BdcDesCodigoPorcentaje(int32_t h, int32_t linea) {
  Anotar("BdcDesCodigoPorcentaje", Numeros({h, linea}));
  // With its second option, "UNIDAD$" names the 3 % line for its first line only.
  if (EsFamilia(h, "UNIDAD$")) return Opcion(h, 1) == 1 && linea == 0 ? "%CI" : "";
  return "%CI";
}
BDC int32_t BdcPrecio(int32_t h, double* valor) {
  Anotar("BdcPrecio", Numeros({h}));
  *valor = 12.5;
  return 0;
}
BDC12 const char* BdcCodigo(int32_t h) {
  Anotar("BdcCodigo", Numeros({h}));
  // The builders' families answer their derived code. The first family builds "ABCDEF" plus the
  // letters of its last calculated options, for example {1, 2} gives "ABCDEFbc", and before any
  // BdcCalcula the answer is just "ABCDEF".
  if (EsFamilia(h, "UNIDAD$") || EsFamilia(h, "ELEMEN$") || EsFamilia(h, "CICLOS$"))
    return Responder(Derivado(h));
  if (!EsPrimera(h)) return nullptr;
  std::string codigo = "ABCDEF";
  for (const int32_t o : ultimasOpciones) codigo += static_cast<char>('a' + o);
  return Responder(codigo);
}
BDC const char* BdcUnidad(int32_t h) {
  Anotar("BdcUnidad", Numeros({h}));
  if (EsFamilia(h, "UNIDAD$")) return "m3";
  return "";
}
BDC12 const char* BdcResumen(int32_t h) {
  Anotar("BdcResumen", Numeros({h}));
  if (EsFamilia(h, "UNIDAD$") || EsFamilia(h, "ELEMEN$")) return Responder("Resumen " + Derivado(h));
  return "Hormig\xF3n armado";
}
BDC const char* BdcTexto(int32_t h) {
  Anotar("BdcTexto", Numeros({h}));
  if (EsFamilia(h, "UNIDAD$") || EsFamilia(h, "ELEMEN$")) return Responder("Texto " + Derivado(h));
  return "Texto largo";
}
BDC void BdcTipoDescripcion(int32_t a) { Anotar("BdcTipoDescripcion", Numeros({a})); }
BDC const char* BdcPliego(int32_t h, int32_t tipo, int32_t nivel, const char* faceta, const char* quinto) {
  Anotar("BdcPliego", Numeros({h, tipo, nivel}) + "," + Texto(faceta) + "," + Texto(quinto));
  if (EsFamilia(h, "UNIDAD$") || EsFamilia(h, "ELEMEN$") || EsFamilia(h, "CAPPAR"))
    return Responder(Pliego(h, tipo, nivel, faceta));
  return nullptr;
}
BDC const char* BdcCodParrafo(int32_t h, int32_t nivel, int32_t cero, const char* t) {
  Anotar("BdcCodParrafo", Numeros({h, nivel, cero}) + "," + Texto(t));
  // Only UNIDAD$ at level 1 has paragraph codes, two of them separated by a backslash.
  if (EsFamilia(h, "UNIDAD$") && nivel == 1) return Responder("P1\\P2");
  return nullptr;
}
BDC const char* BdcTexParrafo(int32_t tipo, const char* codigo) {
  Anotar("BdcTexParrafo", Numeros({tipo}) + "," + Texto(codigo));
  // Answers any code; a null code gives "Parrafo " alone.
  return Responder(std::string("Parrafo ") + (codigo ? codigo : ""));
}
BDC const char* BdcClaves(int32_t a) {
  Anotar("BdcClaves", Numeros({a}));
  return nullptr;
}
BDC const char* BdcTipo(int32_t h) {
  Anotar("BdcTipo", Numeros({h}));
  if (EsFamilia(h, "ELEMEN$")) {
    static const char* const kTipos[] = {"1", "Q", "M", "X"};
    // Masking with 3 keeps the index within the four kinds, one for each option of ELEMEN$.
    return kTipos[Opcion(h, 0) & 3];
  }
  return nullptr;
}
BDC int32_t BdcComercNumero(int32_t a, int32_t b) {
  Anotar("BdcComercNumero", Numeros({a, b}));
  return 0;
}
BDC int32_t BdcComercCodigo(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  Anotar("BdcComercCodigo", Numeros({a, b, c, d, e}));
  return 0;
}
BDC int32_t BdcDocNumero(int32_t h) {
  Anotar("BdcDocNumero", Numeros({h}));
  return EsPrimera(h) ? 1 : 0;
}
BDC int32_t BdcDocCodigo(int32_t h, int32_t d, const char** a, const char** b, const char** c) {
  // Reads all three out pointers before writing them, so the log shows whether the caller passed
  // them already set; all three must point to valid storage.
  Anotar("BdcDocCodigo", Numeros({h, d}) + (*a || *b || *c ? ",outs set" : ",outs null"));
  *a = "doc.pdf";
  *b = "Documento";
  // The third text out is left unwritten.
  (void)c;
  return 0;
}
BDC int32_t BdcNumProp(int32_t h, int32_t grupo) {
  Anotar("BdcNumProp", Numeros({h, grupo}));
  // ELEMEN$ has six properties in group 0 and none in other groups; every other family reports one
  // property in any group.
  if (EsFamilia(h, "ELEMEN$")) return grupo == 0 ? 6 : 0;
  return 1;
}
BDC int32_t BdcPropValString(int32_t h, int32_t grupo, int32_t k, const char** n, const char** v,
                             const char** t) {
  Anotar("BdcPropValString", Numeros({h, grupo, k}) + (*n || *v || *t ? ",outs set" : ",outs null"));
  if (EsFamilia(h, "ELEMEN$")) {
    static const char* const kNombres[] = {"ler", "m", "v", "eCO2", "ce", "ECO2"};
    static const char* const kValores[] = {"17 01 01", "2.5", "0.1", "3.5", "4.5", "99"};
    *n = k >= 0 && k < 6 ? kNombres[k] : nullptr;
    *v = k >= 0 && k < 6 ? kValores[k] : nullptr;
    return 0;
  }
  *n = "Resistencia";
  *v = "25 N/mm2";
  *t = nullptr;
  return 0;
}
BDC int32_t BdcNumComponentes(int32_t h, int32_t grupo) {
  Anotar("BdcNumComponentes", Numeros({h, grupo}));
  // The builders' components are in group 0 for UNIDAD$ and ELEMEN$, and in group 1 for every
  // other family.
  if (EsFamilia(h, "UNIDAD$") || EsFamilia(h, "ELEMEN$")) return grupo == 0 ? 2 : 0;
  return grupo == 1 ? 2 : 0;
}
BDC int32_t BdcCodigoComponente(int32_t h, int32_t grupo, int32_t i, const char** codigo) {
  Anotar("BdcCodigoComponente", Numeros({h, grupo, i}) + (*codigo ? ",out set" : ",out null"));
  if (EsFamilia(h, "UNIDAD$") || EsFamilia(h, "ELEMEN$")) {
    *codigo = i == 0 ? "RES01" : "ELEM01";
    return 0;
  }
  *codigo = i == 0 ? "COMP0" : "COMP1";
  return 0;
}
BDC int32_t BdcNumPropComponente(int32_t h, int32_t grupo, int32_t i) {
  Anotar("BdcNumPropComponente", Numeros({h, grupo, i}));
  return 1;
}
BDC int32_t BdcComponentePropValString(int32_t h, int32_t grupo, int32_t i, int32_t k, const char** n,
                                       const char** v, const char** t) {
  Anotar("BdcComponentePropValString",
         Numeros({h, grupo, i, k}) + (*n || *v || *t ? ",outs set" : ",outs null"));
  if (EsFamilia(h, "UNIDAD$") || EsFamilia(h, "ELEMEN$")) {
    *n = i == 0 ? "r" : "rp";
    *v = i == 0 ? "2.5" : "0.4";
    return 0;
  }
  *n = "Peso";
  *v = "7,85";
  *t = "kg";
  return 0;
}
