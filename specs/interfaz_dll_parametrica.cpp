// The binding to one parametric library: loading, the entry table, the wrappers and their
// defaults and fallbacks.
#include "specs/interfaz_dll_parametrica.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/toolkit/message_window.h"
#include "specs/textos_dll_parametrica.h"

// The names are looked up in this order, and each position must match the enumerator at the same
// position in Funcion, because Entrada, the counters and the absent-entry notice all index this
// table by that enumerator.
const char* const InterfazDllParametrica::kNombres[kNumeroFunciones] = {
    "BdcCodificacion",
    "BdcTipoPliego",
    "BdcFecha",
    "BdcGloParNumero",
    "BdcGloOpcNumero",
    "BdcGloParRotulo",
    "BdcGloOpcRotulo",
    "BdcGloError",
    "BdcGloCalcula",
    "BdcLee",
    "BdcDecodifica",
    "BdcFamilia",
    "BdcUsos",
    "BdcError",
    "BdcParNumero",
    "BdcOpcNumero",
    "BdcParRotulo",
    "BdcOpcRotulo",
    "BdcComentario",
    "BdcValida",
    "BdcCalcula",
    "BdcValidos",
    "BdcInvalidos",
    "BdcCierra",
    "BdcDesNumero",
    "BdcDesCodigo",
    "BdcFactor",
    "BdcRendimiento",
    "BdcDesCodigoPorcentaje",
    "BdcPrecio",
    "BdcCodigo",
    "BdcUnidad",
    "BdcResumen",
    "BdcTexto",
    "BdcTipoDescripcion",
    "BdcPliego",
    "BdcCodParrafo",
    "BdcTexParrafo",
    "BdcClaves",
    "BdcTipo",
    "BdcComercNumero",
    "BdcComercCodigo",
    "BdcDocNumero",
    "BdcDocCodigo",
    "BdcNumProp",
    "BdcPropValString",
    "BdcNumComponentes",
    "BdcCodigoComponente",
    "BdcNumPropComponente",
    "BdcComponentePropValString",
};

namespace {

// The C types of the entry points.
extern "C" {
using FnEntero = int32_t (*)();
using FnTexto = const char* (*)();
using FnEnteroDeEntero = int32_t (*)(int32_t);
using FnEnteroDeDos = int32_t (*)(int32_t, int32_t);
using FnEnteroDeTres = int32_t (*)(int32_t, int32_t, int32_t);
using FnEnteroDeCinco = int32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t);
using FnTextoDeEntero = const char* (*)(int32_t);
using FnTextoDeDos = const char* (*)(int32_t, int32_t);
using FnTextoDeTres = const char* (*)(int32_t, int32_t, int32_t);
using FnTextoDeTexto = const char* (*)(const char*);
using FnEnteroDeOpciones = int32_t (*)(const int32_t*);
using FnEnteroDeTexto = int32_t (*)(const char*);
using FnDecodifica = int32_t (*)(const char*, int32_t*);
using FnConOpciones = int32_t (*)(int32_t, const int32_t*);
using FnInvalidos = int32_t (*)(int32_t, intptr_t*);
using FnValorLinea = int32_t (*)(int32_t, int32_t, double*);
using FnPrecio = int32_t (*)(int32_t, double*);
using FnNada = void (*)(int32_t);
using FnPliego = const char* (*)(int32_t, int32_t, int32_t, const char*, const char*);
using FnCodParrafo = const char* (*)(int32_t, int32_t, int32_t, const char*);
using FnTexParrafo = const char* (*)(int32_t, const char*);
using FnTresTextos = int32_t (*)(int32_t, int32_t, const char**, const char**, const char**);
using FnPropValString = int32_t (*)(int32_t, int32_t, int32_t, const char**, const char**, const char**);
using FnCodigoComponente = int32_t (*)(int32_t, int32_t, int32_t, const char**);
using FnComponentePropValString = int32_t (*)(int32_t, int32_t, int32_t, int32_t, const char**, const char**,
                                              const char**);
}

// A library's text copied at once; null reads as the empty text.
PtString Copia(const char* texto) { return texto ? PtString(std::string(texto)) : PtString(); }

// The absent-entry notice and the value source of the fallbacks: hooks that show and ask nothing.
void AvisarAusente(const char* /*nombre*/, const char* /*porDefecto*/, int /*contador*/) {}
// Asked only while an entry's counter is zero; whatever it answers replaces the remembered
// fallback value in ValorAusente and BdcCodificacion.
std::string PreguntarValor(const char* /*nombre*/, const std::string& /*pregunta*/,
                           const std::string& /*opciones*/, const std::string& /*porDefecto*/,
                           int /*contador*/) {
  return {};
}

// Renders the last remembered value as the suggested answer of a fallback question; snprintf stops
// at the 17-byte buffer, so at most 16 characters come back.
std::string FormatoG(double valor) {
  char texto[17];
  std::snprintf(texto, sizeof texto, "%g", valor);
  return texto;
}

}  // namespace

// Members start from their initializers: no module, an empty table, every counter at zero, factor
// and yield fallbacks at 1.0 and price at 0.0.
InterfazDllParametrica::InterfazDllParametrica() = default;

bool InterfazDllParametrica::Cargar(const PtString& ruta) {
  ruta_ = ruta;
  // ruta_ is stored before loading and fallo_ and anchoFichero_ are updated even on failure, so
  // after a failed load Ruta() names the file that failed while the earlier module and its table
  // stay in use.
  const os::LibraryLoad carga = os::LoadSharedLibrary(ruta.Narrow());
  fallo_ = carga.failure;
  anchoFichero_ = carga.width;
  if (!carga.handle) return false;
  // The previous library is freed only once a new handle is in hand, so a failed load never leaves
  // the object without a module it had.
  if (modulo_) os::UnloadSharedLibrary(modulo_);
  modulo_ = carga.handle;
  // Resolving must come first: the patch check below overwrites the BdcCierra slot that resolving
  // has just filled.
  ResolverFunciones();
  ComprobarParcheCierra();
  return true;
}

void InterfazDllParametrica::ResolverFunciones() {
  std::string ausentes;
  int numeroAusentes = 0;
  for (int i = 0; i < kNumeroFunciones; ++i) {
    // Every counter restarts at zero on each load, so notices about absent entries start anew for
    // the new library.
    contadores_[i] = 0;
    funciones_[i] = os::FindSymbol(modulo_, kNombres[i]);
    if (funciones_[i]) continue;
    if (numeroAusentes != 0) ausentes += ", ";
    // A newline opens each group of five names; for seven absent names A to G the list reads "\nA,
    // B, C, D, E, \nF, G".
    if (numeroAusentes % 5 == 0) ausentes += "\n";
    ausentes += kNombres[i];
    ++numeroAusentes;
  }
  avisoAusentes_.clear();
  if (numeroAusentes == 0) return;
  // The notice stays empty when every entry is present; otherwise the path and the list of names
  // fill the literal's two slots.
  avisoAusentes_ = ComponerLiteral("L_DLLPARAM_3", {ruta_.Narrow(), ausentes}, 1000);
  // The extra literal is appended only when exactly 38 entries are absent.
  if (numeroAusentes == 38) avisoAusentes_ += ComponerLiteral("L_DLLPARAM_4", {});
  avisoAusentes_ += ComponerLiteral("L_DLLPARAM_5", {});
}

void InterfazDllParametrica::ComprobarParcheCierra() {
  const std::string& ruta = ruta_.Narrow();
  // Only a path of at least 12 characters whose last 12, lowercased, equal the fixed file name
  // leads to the question; shorter paths never do.
  if (ruta.size() < 12) return;
  std::string final = ruta.substr(ruta.size() - 12);
  for (char& c : final) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (final != "lac_2002.dll") return;
  const std::string texto = ComponerLiteral("L_DLLPARAM_12", {ruta}, 1000);
  // Yes is the default button; any answer but Yes keeps the library's own BdcCierra.
  const int respuesta =
      MostrarMensajeDll(ComponerLiteral("L_DLLPARAM_6", {}), texto, 1, ZAF_MSG_YES_NO, ZAF_MSG_YES);
  if (respuesta != ZAF_DIALOG_YES) return;
  // On Yes the entry is dropped and its counter set to 1, so BdcCierra answers 0 without calling
  // the library, and Entrada only counts those calls without giving a notice.
  funciones_[kBdcCierra] = nullptr;
  contadores_[kBdcCierra] = 1;
}

bool InterfazDllParametrica::Liberar() {
  if (!modulo_) return false;
  ruta_ = PtString();
  // The table and counters are cleared before unloading and stay cleared even when the system
  // refuses; modulo_ is then kept, so Cargada() stays true while every wrapper answers its
  // default.
  for (int i = 0; i < kNumeroFunciones; ++i) {
    contadores_[i] = 0;
    funciones_[i] = nullptr;  // nothing may jump into the freed library
  }
  if (!os::UnloadSharedLibrary(modulo_)) return false;
  modulo_ = nullptr;
  return true;
}

// F must be the alias whose signature matches the entry, since the stored address is cast to it
// unchecked. For an absent entry a zero counter gives a notice on every call and stays zero, while
// a nonzero counter, as set for BdcCierra, only grows.
template <class F>
F InterfazDllParametrica::Entrada(Funcion f, const char* porDefecto) {
  if (funciones_[f]) return reinterpret_cast<F>(funciones_[f]);
  if (contadores_[f] == 0) {
    AvisarAusente(kNombres[f], porDefecto, contadores_[f]);
  } else {
    ++contadores_[f];
  }
  return nullptr;
}

// The user is asked only while the counter is zero, with the last value as the suggested answer.
// Each wrapper passes its own member as `ultimo`, so factor, yield and price remember separate
// values. The slot, when given, receives the value, and the result is 1, so callers read the
// fallback as success.
int InterfazDllParametrica::ValorAusente(Funcion f, const char* pregunta, double& ultimo, double* valor) {
  if (contadores_[f] == 0) {
    const std::string respuesta = PreguntarValor(kNombres[f], ComponerLiteral(pregunta, {}), std::string(),
                                                 FormatoG(ultimo), contadores_[f]);
    ultimo = PtString(respuesta).ToDouble();
  }
  if (valor) *valor = ultimo;
  return 1;
}

// --- the wrappers ---

int InterfazDllParametrica::BdcCodificacion() {
  // The library's answer is kept in codificacion_, so the fallback question offers the last known
  // coding as its default; the answer typed there is parsed with atoi and kept as well.
  if (auto fn = Entrada<FnEntero>(kBdcCodificacion, "0")) {
    codificacion_ = fn();
    return codificacion_;
  }
  if (contadores_[kBdcCodificacion] == 0) {
    const std::string respuesta =
        PreguntarValor(kNombres[kBdcCodificacion], ComponerLiteral("L_DLLPARAM_7", {}),
                       ComponerLiteral("L_DLLPARAM_8", {}), std::to_string(codificacion_), 0);
    codificacion_ = static_cast<int32_t>(std::atoi(respuesta.c_str()));
  }
  return codificacion_;
}

// Wrappers without a fallback share one shape: call the entry when it is exported, otherwise
// answer 0 for integers and the empty text for texts. The second argument of Entrada only names
// the default for the notice.
int InterfazDllParametrica::BdcTipoPliego() {
  auto fn = Entrada<FnEntero>(kBdcTipoPliego, "0");
  return fn ? fn() : 0;
}

// Texts go through Copia at once, so the caller never holds a pointer into library memory.
PtString InterfazDllParametrica::BdcFecha() {
  auto fn = Entrada<FnTexto>(kBdcFecha, "");
  return fn ? Copia(fn()) : PtString();
}

int InterfazDllParametrica::BdcGloParNumero() {
  auto fn = Entrada<FnEntero>(kBdcGloParNumero, "0");
  return fn ? fn() : 0;
}

int InterfazDllParametrica::BdcGloOpcNumero(int parametro) {
  auto fn = Entrada<FnEnteroDeEntero>(kBdcGloOpcNumero, "0");
  return fn ? fn(parametro) : 0;
}

PtString InterfazDllParametrica::BdcGloParRotulo(int parametro) {
  auto fn = Entrada<FnTextoDeEntero>(kBdcGloParRotulo, "NULL");
  return fn ? Copia(fn(parametro)) : PtString();
}

PtString InterfazDllParametrica::BdcGloOpcRotulo(int parametro, int opcion) {
  auto fn = Entrada<FnTextoDeDos>(kBdcGloOpcRotulo, "NULL");
  return fn ? Copia(fn(parametro, opcion)) : PtString();
}

int InterfazDllParametrica::BdcGloError(int valor) {
  auto fn = Entrada<FnEnteroDeEntero>(kBdcGloError, "0");
  return fn ? fn(valor) : 0;
}

// The option array goes to the library as given; its length is not checked here.
int InterfazDllParametrica::BdcGloCalcula(const int32_t* opciones, int /*numero*/) {
  auto fn = Entrada<FnEnteroDeOpciones>(kBdcGloCalcula, "0");
  return fn ? fn(opciones) : 0;
}

int InterfazDllParametrica::BdcLee(const PtString& codigo) {
  auto fn = Entrada<FnEnteroDeTexto>(kBdcLee, "0");
  // The handle is 0 when the entry is absent, and BdcCodigo below is still called with it.
  const int32_t handle = fn ? fn(codigo.c_str()) : 0;
  BdcCodigo(handle);
  return handle;
}

int InterfazDllParametrica::BdcDecodifica(const PtString& codigo, int32_t* opciones, int /*numero*/) {
  auto fn = Entrada<FnDecodifica>(kBdcDecodifica, "0");
  // The library fills `opciones` in place; with the entry absent the array is left untouched and
  // the answer is 0.
  return fn ? fn(codigo.c_str(), opciones) : 0;
}

PtString InterfazDllParametrica::BdcFamilia(const PtString& codigo) {
  auto fn = Entrada<FnTextoDeTexto>(kBdcFamilia, "NULL");
  return fn ? Copia(fn(codigo.c_str())) : PtString();
}

PtString InterfazDllParametrica::BdcUsos(int a, int b, int c) {
  auto fn = Entrada<FnTextoDeTres>(kBdcUsos, "NULL");
  return fn ? Copia(fn(a, b, c)) : PtString();
}

int InterfazDllParametrica::BdcError(int a, int b) {
  auto fn = Entrada<FnEnteroDeDos>(kBdcError, "0");
  return fn ? fn(a, b) : 0;
}

int InterfazDllParametrica::BdcParNumero(int h) {
  auto fn = Entrada<FnEnteroDeEntero>(kBdcParNumero, "0");
  return fn ? fn(h) : 0;
}

int InterfazDllParametrica::BdcOpcNumero(int h, int parametro) {
  auto fn = Entrada<FnEnteroDeDos>(kBdcOpcNumero, "0");
  return fn ? fn(h, parametro) : 0;
}

PtString InterfazDllParametrica::BdcParRotulo(int h, int parametro) {
  auto fn = Entrada<FnTextoDeDos>(kBdcParRotulo, "NULL");
  return fn ? Copia(fn(h, parametro)) : PtString();
}

PtString InterfazDllParametrica::BdcOpcRotulo(int h, int parametro, int opcion) {
  auto fn = Entrada<FnTextoDeTres>(kBdcOpcRotulo, "NULL");
  return fn ? Copia(fn(h, parametro, opcion)) : PtString();
}

PtString InterfazDllParametrica::BdcComentario(int valor) {
  auto fn = Entrada<FnTextoDeEntero>(kBdcComentario, "NULL");
  return fn ? Copia(fn(valor)) : PtString();
}

int InterfazDllParametrica::BdcValida(int h, const int32_t* opciones, int /*numero*/) {
  auto fn = Entrada<FnConOpciones>(kBdcValida, "0");
  // BdcValida and BdcCalcula pass the handle and option array straight through; an absent entry
  // answers 0 for either.
  return fn ? fn(h, opciones) : 0;
}

int InterfazDllParametrica::BdcCalcula(int h, const int32_t* opciones, int /*numero*/) {
  auto fn = Entrada<FnConOpciones>(kBdcCalcula, "0");
  return fn ? fn(h, opciones) : 0;
}

int InterfazDllParametrica::BdcValidos(int a, int b, int /*numero*/) {
  auto fn = Entrada<FnEnteroDeDos>(kBdcValidos, "0");
  return fn ? fn(a, b) : 0;
}

int InterfazDllParametrica::BdcInvalidos(int h, intptr_t* lista, int /*numero*/) {
  auto fn = Entrada<FnInvalidos>(kBdcInvalidos, "0");
  // The library writes into `lista`; with the entry absent nothing is written and the answer is 0.
  return fn ? fn(h, lista) : 0;
}

int InterfazDllParametrica::BdcCierra(int h) {
  auto fn = Entrada<FnEnteroDeEntero>(kBdcCierra, "0");
  // After the patch has been accepted this always takes the default branch and answers 0.
  return fn ? fn(h) : 0;
}

int InterfazDllParametrica::BdcDesNumero(int h) {
  auto fn = Entrada<FnEnteroDeEntero>(kBdcDesNumero, "0");
  return fn ? fn(h) : 0;
}

PtString InterfazDllParametrica::BdcDesCodigo(int h, int linea) {
  auto fn = Entrada<FnTextoDeDos>(kBdcDesCodigo, "NULL");
  return fn ? Copia(fn(h, linea)) : PtString();
}

int InterfazDllParametrica::BdcFactor(int h, int linea, double* valor) {
  // When absent, the factor falls back to the remembered value, which starts at 1.0.
  if (auto fn = Entrada<FnValorLinea>(kBdcFactor, "")) return fn(h, linea, valor);
  return ValorAusente(kBdcFactor, "L_DLLPARAM_9", ultimoFactor_, valor);
}

int InterfazDllParametrica::BdcRendimiento(int h, int linea, double* valor) {
  // When absent, the yield falls back to its own remembered value, also starting at 1.0.
  if (auto fn = Entrada<FnValorLinea>(kBdcRendimiento, "")) return fn(h, linea, valor);
  return ValorAusente(kBdcRendimiento, "L_DLLPARAM_10", ultimoRendimiento_, valor);
}

PtString InterfazDllParametrica::BdcDesCodigoPorcentaje(int h, int linea) {
  auto fn = Entrada<FnTextoDeDos>(kBdcDesCodigoPorcentaje, "NULL");
  return fn ? Copia(fn(h, linea)) : PtString();
}

int InterfazDllParametrica::BdcPrecio(int h, double* valor) {
  // When absent, the price falls back to its remembered value, starting at 0.0, and the call still
  // answers 1.
  if (auto fn = Entrada<FnPrecio>(kBdcPrecio, "")) return fn(h, valor);
  return ValorAusente(kBdcPrecio, "L_DLLPARAM_11", ultimoPrecio_, valor);
}

PtString InterfazDllParametrica::BdcCodigo(int h) {
  auto fn = Entrada<FnTextoDeEntero>(kBdcCodigo, "NULL");
  return fn ? Copia(fn(h)) : PtString();
}

PtString InterfazDllParametrica::BdcUnidad(int h) {
  auto fn = Entrada<FnTextoDeEntero>(kBdcUnidad, "NULL");
  return fn ? Copia(fn(h)) : PtString();
}

PtString InterfazDllParametrica::BdcResumen(int h) {
  auto fn = Entrada<FnTextoDeEntero>(kBdcResumen, "NULL");
  return fn ? Copia(fn(h)) : PtString();
}

PtString InterfazDllParametrica::BdcTexto(int h) {
  auto fn = Entrada<FnTextoDeEntero>(kBdcTexto, "NULL");
  return fn ? Copia(fn(h)) : PtString();
}

void InterfazDllParametrica::BdcTipoDescripcion(int valor) {
  // There is no result; with the entry absent the call does nothing beyond the notice.
  if (auto fn = Entrada<FnNada>(kBdcTipoDescripcion, "")) fn(valor);
}

PtString InterfazDllParametrica::BdcPliego(int h, int tipo, int nivel, const char* faceta,
                                           const char* quinto) {
  auto fn = Entrada<FnPliego>(kBdcPliego, "NULL");
  // `faceta` and `quinto` reach the library unchanged, null included.
  return fn ? Copia(fn(h, tipo, nivel, faceta, quinto)) : PtString();
}

PtString InterfazDllParametrica::BdcCodParrafo(int h, int nivel, int cero, const char* texto) {
  auto fn = Entrada<FnCodParrafo>(kBdcCodParrafo, "NULL");
  return fn ? Copia(fn(h, nivel, cero, texto)) : PtString();
}

PtString InterfazDllParametrica::BdcTexParrafo(int tipo, const PtString& codigo) {
  auto fn = Entrada<FnTexParrafo>(kBdcTexParrafo, "NULL");
  // The code goes to the library as its C string; the text returned is copied before returning.
  return fn ? Copia(fn(tipo, codigo.c_str())) : PtString();
}

PtString InterfazDllParametrica::BdcClaves(int valor) {
  auto fn = Entrada<FnTextoDeEntero>(kBdcClaves, "NULL");
  return fn ? Copia(fn(valor)) : PtString();
}

PtString InterfazDllParametrica::BdcTipo(int h) {
  auto fn = Entrada<FnTextoDeEntero>(kBdcTipo, "NULL");
  return fn ? Copia(fn(h)) : PtString();
}

int InterfazDllParametrica::BdcComercNumero(int a, int b) {
  auto fn = Entrada<FnEnteroDeDos>(kBdcComercNumero, "0");
  return fn ? fn(a, b) : 0;
}

int InterfazDllParametrica::BdcComercCodigo(int a, int b, int c, int d, int e) {
  auto fn = Entrada<FnEnteroDeCinco>(kBdcComercCodigo, "0");
  // The five integers are passed in order without any checks.
  return fn ? fn(a, b, c, d, e) : 0;
}

int InterfazDllParametrica::BdcDocNumero(int h) {
  auto fn = Entrada<FnEnteroDeEntero>(kBdcDocNumero, "0");
  return fn ? fn(h) : 0;
}

int InterfazDllParametrica::BdcDocCodigo(int h, int documento, PtString& t1, PtString& t2, PtString& t3) {
  // The three pointers start null, so a text the library leaves unset, or an absent entry, comes
  // back as the empty text; all three are copied before returning.
  const char* a = nullptr;
  const char* b = nullptr;
  const char* c = nullptr;
  auto fn = Entrada<FnTresTextos>(kBdcDocCodigo, "0");
  const int respuesta = fn ? fn(h, documento, &a, &b, &c) : 0;
  t1 = Copia(a);
  t2 = Copia(b);
  t3 = Copia(c);
  return respuesta;
}

int InterfazDllParametrica::BdcNumProp(int h, int grupo) {
  auto fn = Entrada<FnEnteroDeDos>(kBdcNumProp, "0");
  return fn ? fn(h, grupo) : 0;
}

int InterfazDllParametrica::BdcPropValString(int h, int grupo, int propiedad, PtString& nombre,
                                             PtString& valor, PtString& tercero) {
  // As in BdcDocCodigo, null starts make unset outputs empty; the outputs are assigned even when
  // the answer is 0.
  const char* a = nullptr;
  const char* b = nullptr;
  const char* c = nullptr;
  auto fn = Entrada<FnPropValString>(kBdcPropValString, "0");
  const int respuesta = fn ? fn(h, grupo, propiedad, &a, &b, &c) : 0;
  nombre = Copia(a);
  valor = Copia(b);
  tercero = Copia(c);
  return respuesta;
}

int InterfazDllParametrica::BdcNumComponentes(int h, int grupo) {
  auto fn = Entrada<FnEnteroDeDos>(kBdcNumComponentes, "0");
  return fn ? fn(h, grupo) : 0;
}

int InterfazDllParametrica::BdcCodigoComponente(int h, int grupo, int componente, PtString& codigo) {
  // The single out-pointer starts null, so `codigo` is set to the empty text when the entry is
  // absent or the library leaves it unset.
  const char* a = nullptr;
  auto fn = Entrada<FnCodigoComponente>(kBdcCodigoComponente, "0");
  const int respuesta = fn ? fn(h, grupo, componente, &a) : 0;
  codigo = Copia(a);
  return respuesta;
}

int InterfazDllParametrica::BdcNumPropComponente(int h, int grupo, int componente) {
  auto fn = Entrada<FnEnteroDeTres>(kBdcNumPropComponente, "0");
  return fn ? fn(h, grupo, componente) : 0;
}

int InterfazDllParametrica::BdcComponentePropValString(int h, int grupo, int componente, int propiedad,
                                                       PtString& nombre, PtString& valor, PtString& tercero) {
  // Same null-start and copy pattern as BdcPropValString, with the component index passed between
  // group and property.
  const char* a = nullptr;
  const char* b = nullptr;
  const char* c = nullptr;
  auto fn = Entrada<FnComponentePropValString>(kBdcComponentePropValString, "0");
  const int respuesta = fn ? fn(h, grupo, componente, propiedad, &a, &b, &c) : 0;
  nombre = Copia(a);
  valor = Copia(b);
  tercero = Copia(c);
  return respuesta;
}
