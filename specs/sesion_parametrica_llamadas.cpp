// The library's answers read as texts, numbers and lists, and the compositions built on them.
#include "bank/banco.h"
#include "specs/interfaz_dll_parametrica.h"
#include "specs/sesion_parametrica.h"

// Every accessor in this file answers empty or zero when no concept is open, without calling the
// library.
PtString SesionParametrica::Codigo() const { return Abierto() ? codigo_ : PtString(); }

PtString SesionParametrica::CodigoDerivado() {
  return Abierto() ? interfaz_->BdcCodigo(handle_) : PtString();
}
PtString SesionParametrica::Resumen() { return Abierto() ? interfaz_->BdcResumen(handle_) : PtString(); }
PtString SesionParametrica::Texto() { return Abierto() ? interfaz_->BdcTexto(handle_) : PtString(); }
PtString SesionParametrica::Tipo() { return Abierto() ? interfaz_->BdcTipo(handle_) : PtString(); }

// The library's unit comes first. When it is empty, the unit of the stored parametric concept with
// the open code is used instead.
PtString SesionParametrica::Unidad() {
  if (!Abierto()) return {};
  PtString unidad = interfaz_->BdcUnidad(handle_);
  if (!unidad.IsEmpty()) return unidad;
  auto* concepto = dynamic_cast<ConceptoParametrico*>(iterador_.BuscarCodigo(codigo_));
  return concepto ? concepto->ObtenerUnidad() : PtString();
}

// The out-parameter starts at zero, so a library that writes nothing gives 0; Factor and
// Rendimiento work the same way.
double SesionParametrica::Precio() {
  if (!Abierto()) return 0.0;
  double valor = 0.0;
  interfaz_->BdcPrecio(handle_, &valor);
  return valor;
}

double SesionParametrica::Factor(int linea) {
  if (!Abierto()) return 0.0;
  double valor = 0.0;
  interfaz_->BdcFactor(handle_, linea, &valor);
  return valor;
}

double SesionParametrica::Rendimiento(int linea) {
  if (!Abierto()) return 0.0;
  double valor = 0.0;
  interfaz_->BdcRendimiento(handle_, linea, &valor);
  return valor;
}

int SesionParametrica::NumeroDescompuestos() { return Abierto() ? interfaz_->BdcDesNumero(handle_) : 0; }

PtString SesionParametrica::CodigoPorcentaje(int linea) {
  return Abierto() ? interfaz_->BdcDesCodigoPorcentaje(handle_, linea) : PtString();
}

PtString SesionParametrica::RotuloParametro(int parametro) {
  return Abierto() ? interfaz_->BdcParRotulo(handle_, parametro) : PtString();
}

PtString SesionParametrica::RotuloOpcion(int parametro, int opcion) {
  return Abierto() ? interfaz_->BdcOpcRotulo(handle_, parametro, opcion) : PtString();
}

// Global labels take no handle, but they still need an open session here.
PtString SesionParametrica::RotuloParametroGlobal(int parametro) {
  return Abierto() ? interfaz_->BdcGloParRotulo(parametro) : PtString();
}

PtString SesionParametrica::RotuloOpcionGlobal(int parametro, int opcion) {
  return Abierto() ? interfaz_->BdcGloOpcRotulo(parametro, opcion) : PtString();
}

int SesionParametrica::NumeroComponentes(int grupo) {
  return Abierto() ? interfaz_->BdcNumComponentes(handle_, grupo) : 0;
}

// Empty when the session is closed or when the library leaves the text unset.
PtString SesionParametrica::CodigoComponente(int grupo, int indice) {
  PtString codigo;
  if (Abierto()) interfaz_->BdcCodigoComponente(handle_, grupo, indice, codigo);
  return codigo;
}

int SesionParametrica::NumeroPropiedadesComponente(int grupo, int indice) {
  return Abierto() ? interfaz_->BdcNumPropComponente(handle_, grupo, indice) : 0;
}

namespace {

enum class Cual { kNombre, kValor, kTercero };

// Each property call returns name, value and a third text together, and only one is kept. Reading
// both the name and the value of one property therefore asks the library twice.
PtString Elegir(Cual cual, const PtString& nombre, const PtString& valor, const PtString& tercero) {
  if (cual == Cual::kNombre) return nombre;
  return cual == Cual::kValor ? valor : tercero;
}

PtString PropiedadComponente(InterfazDllParametrica& interfaz, int handle, int grupo, int indice, int k,
                             Cual cual) {
  PtString nombre, valor, tercero;
  interfaz.BdcComponentePropValString(handle, grupo, indice, k, nombre, valor, tercero);
  return Elegir(cual, nombre, valor, tercero);
}

PtString Propiedad(InterfazDllParametrica& interfaz, int handle, int grupo, int k, Cual cual) {
  PtString nombre, valor, tercero;
  interfaz.BdcPropValString(handle, grupo, k, nombre, valor, tercero);
  return Elegir(cual, nombre, valor, tercero);
}

}  // namespace

PtString SesionParametrica::NombrePropiedadComponente(int grupo, int indice, int k) {
  return Abierto() ? PropiedadComponente(*interfaz_, handle_, grupo, indice, k, Cual::kNombre) : PtString();
}
PtString SesionParametrica::ValorPropiedadComponente(int grupo, int indice, int k) {
  return Abierto() ? PropiedadComponente(*interfaz_, handle_, grupo, indice, k, Cual::kValor) : PtString();
}
PtString SesionParametrica::TerceraPropiedadComponente(int grupo, int indice, int k) {
  return Abierto() ? PropiedadComponente(*interfaz_, handle_, grupo, indice, k, Cual::kTercero) : PtString();
}

int SesionParametrica::NumeroPropiedades(int grupo) {
  return Abierto() ? interfaz_->BdcNumProp(handle_, grupo) : 0;
}

PtString SesionParametrica::NombrePropiedad(int grupo, int k) {
  return Abierto() ? Propiedad(*interfaz_, handle_, grupo, k, Cual::kNombre) : PtString();
}
PtString SesionParametrica::ValorPropiedad(int grupo, int k) {
  return Abierto() ? Propiedad(*interfaz_, handle_, grupo, k, Cual::kValor) : PtString();
}
PtString SesionParametrica::TerceraPropiedad(int grupo, int k) {
  return Abierto() ? Propiedad(*interfaz_, handle_, grupo, k, Cual::kTercero) : PtString();
}

// Returns -1 without an interface and 0 with an interface but no open concept, so callers can tell
// the two apart.
int SesionParametrica::NumeroDocumentos() {
  if (!interfaz_) return -1;
  return Abierto() ? interfaz_->BdcDocNumero(handle_) : 0;
}

PtString SesionParametrica::NombreDocumento(int documento) {
  // An index at or past the document count gives an empty answer.
  if (!Abierto() || documento >= NumeroDocumentos()) return {};
  PtString a, b, c;
  interfaz_->BdcDocCodigo(handle_, documento, a, b, c);
  return "archivo";
}

// Clears the list first, then requires a valid combination. It recalculates with the current
// options before reading the codes, and a negative count leaves the list empty and returns 0.
int SesionParametrica::CodigosDescomposicion(ListaAcotada<PtString>& codigos) {
  codigos.Vaciar();
  if (!CombinacionValida()) return 0;
  interfaz_->BdcCalcula(handle_, opciones_.data(), static_cast<int>(opciones_.size()));
  const int n = interfaz_->BdcDesNumero(handle_);
  for (int i = 0; i < n; ++i) codigos.Anadir(interfaz_->BdcDesCodigo(handle_, i));
  return n > 0 ? n : 0;
}

// The concept stays open even when the decomposition test fails.
bool SesionParametrica::AbrirSinDescomposicion(const PtString& codigo) {
  return AbrirConcepto(codigo) && NumeroDescompuestos() == 0;
}

bool SesionParametrica::AbrirConDescomposicion(const PtString& codigo) {
  return AbrirConcepto(codigo) && NumeroDescompuestos() != 0;
}

PtString SesionParametrica::TextoConcepto() {
  if (!propietario_) return {};
  // Searches the owner's concepts by code, not the session's own iterator.
  IteradorConceptoParametrico iterador(propietario_->ConceptosParametricosPorCodigo());
  auto* concepto = dynamic_cast<ConceptoParametrico*>(iterador.BuscarCodigo(codigo_));
  return concepto ? concepto->ResumenConcepto() : PtString();
}

// Increments a code like a counter from its last character: 0-8, A-Y and a-y step up by one, 9
// becomes A, Z becomes a, and z becomes 0 with a carry. Any other character is left as is and the
// carry passes over it. "AB9" gives "ABA" and "A9z" gives "AA0".
PtString SesionParametrica::SiguienteCodigo(const PtString& codigo) {
  std::string texto = codigo.Narrow();
  bool acarreo = true;
  for (std::size_t i = texto.size(); acarreo && i-- > 0;) {
    const char viejo = texto[i];
    char nuevo = viejo;
    if ((viejo >= '0' && viejo <= '8') || (viejo >= 'A' && viejo <= 'Y') || (viejo >= 'a' && viejo <= 'y')) {
      nuevo = static_cast<char>(viejo + 1);
    } else if (viejo == '9') {
      nuevo = 'A';
    } else if (viejo == 'Z') {
      nuevo = 'a';
    } else if (viejo == 'z') {
      nuevo = '0';
    }
    texto[i] = nuevo;
    acarreo = nuevo == '0' || nuevo == viejo;
  }
  // When the carry passes every character, the original code gets a "0" appended: "z" gives "z0"
  // and "%" gives "%0".
  if (acarreo) return codigo.Narrow() + "0";
  return texto;
}
