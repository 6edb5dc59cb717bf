// Opening a concept of the parametric library, choosing options, the global choices and the
// counts of combinations.
#include "specs/sesion_parametrica.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <stdexcept>

#include "core/conversiones.h"
#include "core/fichero_configuracion.h"
#include "core/literales.h"
#include "specs/interfaz_dll_parametrica.h"

namespace {

// The number of option slots handed to the library when it decodes a derived code; AbrirConcepto
// resizes opciones_ to this before BdcDecodifica fills it.
constexpr int kSlotsDecodificacion = 4096;
// Below this many combinations, as Total counts them, CombinacionesValidas walks every
// combination; at or above it, the count is estimated by sampling.
constexpr int64_t kEnumerarPorDebajoDe = 10000;
// OpcionPosible enumerates only while the product of option counts stays below this, so a concept
// of 10×10×10 options (product 1000) is not enumerated there.
constexpr int64_t kEnumerarPosiblesPorDebajoDe = 1000;
// Limit on the later combinations OpcionPosibleDll tries; reaching it answers true.
constexpr int kMaximoIntentosPosible = 2000;

// Every allocation failure in this file ends here, turning std::bad_alloc into a std::domain_error
// carrying the literal's text.
[[noreturn]] void SinMemoria() { throw std::domain_error(BuscarLiteral("L_CONPARDL_1")); }

// The sampling generator: Knuth's MMIX linear congruential generator (multiplier
// 6364136223846793005, increment 1442695040888963407, modulo 2^64), each draw the top 31 bits of
// the new state. Seeded with 0 before every estimate, so every run draws the same samples.
class Generador {
 public:
  explicit Generador(uint64_t semilla) : estado_(semilla) {}
  uint32_t Siguiente() {
    estado_ = estado_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(estado_ >> 33);
  }

 private:
  uint64_t estado_;
};

}  // namespace

bool SesionParametrica::Cargada() const { return interfaz_ && interfaz_->Cargada(); }

// A handle of 0 means no concept is open, so every call that needs a concept answers its empty
// value until an open succeeds.
bool SesionParametrica::Abierto() const { return Cargada() && handle_ != 0; }

void SesionParametrica::NuevasOpciones(std::size_t numero) {
  try {
    // Every option starts at 0, the first option of each parameter.
    opciones_.assign(numero, 0);
  } catch (const std::bad_alloc&) {
    SinMemoria();
  }
}

bool SesionParametrica::Abrir(const PtString& codigo) {
  if (!Cargada()) return false;
  // The previous concept's handle is closed before the next open, so the session holds at most one
  // handle.
  if (handle_ != 0) interfaz_->BdcCierra(handle_);
  codigo_ = codigo;
  handle_ = interfaz_->BdcLee(codigo);
  if (handle_ == 0) return false;
  // This must follow setting handle_, because NumeroParametros answers 0 while no concept is open.
  NuevasOpciones(static_cast<std::size_t>(NumeroParametros()));
  lista_.clear();
  listaPresente_ = false;
  // -1 marks the valid count as not yet computed, so CombinacionesValidas and OpcionPosible count
  // again for the new concept.
  validos_ = -1;
  IniciarGlobales();
  Calcular();
  return true;
}

bool SesionParametrica::AbrirConcepto(const PtString& codigo) {
  if (!Cargada()) return false;
  // The kind of coding is asked of the library once per session: 2 when the library decodes
  // derived codes itself, 1 when the options are read from the code's trailing letters.
  if (tipoCodificacion_ == 0) tipoCodificacion_ = interfaz_->BdcCodificacion() != 0 ? 2 : 1;
  if (tipoCodificacion_ == 2) {
    const PtString familia = interfaz_->BdcFamilia(codigo);
    if (handle_ != 0) interfaz_->BdcCierra(handle_);
    NuevasOpciones(kSlotsDecodificacion);
    handle_ = interfaz_->BdcDecodifica(codigo, opciones_.data(), kSlotsDecodificacion);
    if (handle_ == 0) return false;
    // The session's code becomes the family the library reported, not the derived code it was
    // given.
    codigo_ = familia;
    Calcular();
    listaInvalidas_ = 0;
    lista_.clear();
    listaPresente_ = false;
    validos_ = -1;
    IniciarGlobales();
    return true;
  }
  const std::string& texto = codigo.Narrow();
  const int longitud = static_cast<int>(texto.size());
  if (longitud < 6) return false;
  int k = 6;
  // Tries the 6-character prefix first, then prefixes from one character short of the whole code
  // down to 4. For "ABC123bca" that is "ABC123$", then "ABC123bc$", "ABC123b$", and so on; k keeps
  // the length of the prefix that opened.
  bool abierto = Abrir(PtString(texto.substr(0, 6) + "$"));
  for (int n = longitud - 1; !abierto && n >= 4; --n) {
    abierto = Abrir(PtString(texto.substr(0, static_cast<std::size_t>(n)) + "$"));
    k = n;
  }
  if (!abierto) return false;
  const int parametros = NumeroParametros();
  // The letters after the prefix must be exactly one per parameter: with k = 6 and 3 parameters
  // the code must have 9 characters.
  if (parametros != longitud - k) return false;
  for (int i = 0; i < parametros; ++i) {
    // Letter 'c' gives option 2; a character below 'a' gives a negative option, which ElegirOpcion
    // refuses.
    const int opcion =
        static_cast<unsigned char>(texto[static_cast<std::size_t>(k) + static_cast<std::size_t>(i)]) - 'a';
    if (!ElegirOpcion(i, opcion)) return false;
  }
  // A code naming an invalid combination makes the call fail, although the concept stays open with
  // those options.
  if (!CombinacionValida()) return false;
  Calcular();
  return true;
}

void SesionParametrica::Calcular() {
  if (Abierto()) interfaz_->BdcCalcula(handle_, opciones_.data(), static_cast<int>(opciones_.size()));
}

void SesionParametrica::CalcularGlobales() {
  if (!Abierto()) return;
  // The global choices are kept on the binding, so every session using the same library shares
  // them.
  std::vector<int32_t>& globales = interfaz_->OpcionesGlobales();
  interfaz_->BdcGloCalcula(globales.data(), static_cast<int>(globales.size()));
}

bool SesionParametrica::CombinacionValida() {
  // The library answers 0 for a valid combination and anything else for an invalid one.
  return Abierto() &&
         interfaz_->BdcValida(handle_, opciones_.data(), static_cast<int>(opciones_.size())) == 0;
}

// Counts from the library: a negative count counts as 0.
int SesionParametrica::NumeroParametros() {
  if (!Abierto()) return 0;
  const int n = interfaz_->BdcParNumero(handle_);
  return n > 0 ? n : 0;
}

int SesionParametrica::NumeroOpciones(int parametro) {
  if (!Abierto()) return 0;
  const int n = interfaz_->BdcOpcNumero(handle_, parametro);
  return n > 0 ? n : 0;
}

int SesionParametrica::NumeroParametrosGlobales() {
  if (!Abierto()) return 0;
  const int n = interfaz_->BdcGloParNumero();
  return n > 0 ? n : 0;
}

int SesionParametrica::NumeroOpcionesGlobales(int parametro) {
  if (!Abierto()) return 0;
  const int n = interfaz_->BdcGloOpcNumero(parametro);
  return n > 0 ? n : 0;
}

int SesionParametrica::OpcionElegida(int parametro) {
  // The index is checked against both opciones_ and the library's count, because after decoding
  // opciones_ holds 4096 slots.
  if (!Abierto() || parametro < 0 || static_cast<std::size_t>(parametro) >= opciones_.size() ||
      parametro >= NumeroParametros())
    return 0;
  return opciones_[static_cast<std::size_t>(parametro)];
}

bool SesionParametrica::ElegirOpcion(int parametro, int opcion) {
  if (!Abierto() || parametro < 0 || parametro >= NumeroParametros() ||
      static_cast<std::size_t>(parametro) >= opciones_.size())
    return false;
  if (opcion < 0 || opcion >= NumeroOpciones(parametro)) return false;
  opciones_[static_cast<std::size_t>(parametro)] = opcion;
  return true;
}

int SesionParametrica::OpcionGlobalElegida(int parametro) {
  if (!Abierto()) return 0;
  const std::vector<int32_t>& globales = interfaz_->OpcionesGlobales();
  if (parametro < 0 || static_cast<std::size_t>(parametro) >= globales.size()) return 0;
  return globales[static_cast<std::size_t>(parametro)];
}

bool SesionParametrica::ElegirOpcionGlobal(int parametro, int opcion) {
  if (!Abierto()) return false;
  std::vector<int32_t>& globales = interfaz_->OpcionesGlobales();
  if (parametro < 0 || static_cast<std::size_t>(parametro) >= globales.size() ||
      parametro >= NumeroParametrosGlobales())
    return false;
  if (opcion < 0 || opcion >= NumeroOpcionesGlobales(parametro)) return false;
  globales[static_cast<std::size_t>(parametro)] = opcion;
  return true;
}

std::wstring SesionParametrica::ClaveGlobal(const PtString& ruta, const PtString& rotulo) {
  const std::string clave = ruta.Narrow() + ">" + rotulo.Narrow();
  std::string literal;
  // Only the four listed characters are escaped: the label "a*b" becomes "a%2Ab".
  for (const char c : clave) {
    if (c == '%' || c == '~' || c == '*' || c == '?') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto u = static_cast<unsigned char>(c);
      literal += '%';
      literal += kHex[u >> 4];
      literal += kHex[u & 0xF];
    } else {
      literal += c;
    }
  }
  std::wstring ancha = ConvertirAUnicode(literal);
  // The storage holds names of at most 255 characters.
  if (ancha.size() > 255) return {};
  return ancha;
}

void SesionParametrica::IniciarGlobales() {
  // Only the first session to open a library reads the stored choices; later sessions find them
  // already set on the shared binding.
  if (!Abierto() || interfaz_->GlobalesIniciadas()) return;
  const int numero = NumeroParametrosGlobales();
  try {
    interfaz_->IniciarOpcionesGlobales(numero);
  } catch (const std::bad_alloc&) {
    SinMemoria();
  }
  for (int j = 0; j < numero; ++j) {
    const std::wstring clave = ClaveGlobal(interfaz_->Ruta(), interfaz_->BdcGloParRotulo(j));
    int valor = clave.empty() ? 0 : ObtenerConfiguracion()->ParametricoGlobal(clave);
    if (valor > NumeroOpcionesGlobales(j)) valor = 0;
    ElegirOpcionGlobal(j, valor);
  }
  CalcularGlobales();
}

void SesionParametrica::GuardarGlobales() {
  if (!Abierto()) return;
  const int numero = NumeroParametrosGlobales();
  for (int j = 0; j < numero; ++j) {
    const std::wstring clave = ClaveGlobal(interfaz_->Ruta(), interfaz_->BdcGloParRotulo(j));
    // A key too long for the storage is skipped, which matches IniciarGlobales reading 0 for it.
    if (!clave.empty()) ObtenerConfiguracion()->PonerParametricoGlobal(clave, OpcionGlobalElegida(j));
  }
}

int64_t SesionParametrica::Total() {
  const int n = NumeroParametros();
  int64_t total = 1;
  for (int i = 0; i < n; ++i) {
    total *= NumeroOpciones(i);
    // Stops once the product passes INT_MAX: three parameters of 2000 options give 8,000,000,000
    // at the third step and answer INT_MAX + 1. A count of 0 makes the product 0.
    if (total > INT_MAX) return static_cast<int64_t>(INT_MAX) + 1;
  }
  return total;
}

int SesionParametrica::TotalCombinaciones() {
  if (!Abierto()) return 0;
  const int64_t total = Total();
  return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

int SesionParametrica::CombinacionesValidas(bool soloDll) {
  if (!Abierto()) return 0;
  // The count is cached until Abrir or AbrirConcepto resets it to -1.
  if (validos_ != -1) return validos_;
  validos_ = 0;
  const int64_t total = Total();
  const int invalidas =
      interfaz_->BdcInvalidos(handle_, &listaInvalidas_, static_cast<int>(opciones_.size()));
  if (invalidas != 0) {
    // The library may report the invalid combinations itself: 120 combinations with 20 invalid
    // give 100, kept within 0 and INT_MAX.
    const int64_t validas = std::min<int64_t>(total, INT_MAX) - invalidas;
    validos_ = static_cast<int>(std::clamp<int64_t>(validas, 0, INT_MAX));
    return validos_;
  }
  // validos_ stays 0 here, so later calls also answer 0 without counting again.
  if (soloDll) return 0;
  if (total < kEnumerarPorDebajoDe) {
    EnumerarCombinaciones();
    return validos_;
  }
  // Estimate by sampling.
  const int n = NumeroParametros();
  std::vector<int> cuentas;
  try {
    // Sampling writes random combinations into opciones_, so the options chosen before are lost.
    NuevasOpciones(static_cast<std::size_t>(n));
    cuentas.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    SinMemoria();
  }
  for (int i = 0; i < n; ++i) cuentas[static_cast<std::size_t>(i)] = NumeroOpciones(i);
  Generador generador(0);
  // Batches grow by 10000 each round: 10000, 20000, 30000.
  int lote = 10000;
  double anterior = -4.0;
  double fraccion = -1.0;
  int validas = 0;
  int invalidas2 = 0;
  // The start values -4 and -1 force a first batch. The total is checked only between batches, so
  // it goes 10000, 30000, then 60000 and stops; at most three batches run.
  while ((std::fabs(fraccion - anterior) > 0.0001 || fraccion < 0.0001) && validas + invalidas2 < 50000) {
    for (int muestra = 0; muestra < lote; ++muestra) {
      for (int i = 0; i < n; ++i) {
        const int cuenta = cuentas[static_cast<std::size_t>(i)];
        opciones_[static_cast<std::size_t>(i)] =
            cuenta > 0 ? static_cast<int32_t>(generador.Siguiente() % static_cast<uint32_t>(cuenta)) : 0;
      }
      if (interfaz_->BdcValida(handle_, opciones_.data(), n) == 0) {
        ++validas;
      } else {
        ++invalidas2;
      }
    }
    anterior = fraccion;
    fraccion = static_cast<double>(validas) / static_cast<double>(validas + invalidas2);
    lote += 10000;
  }
  // With 20000 combinations and a fraction of 0.25 this is 5000.5, truncated to 5000.
  const double estimado = static_cast<double>(std::min<int64_t>(total, INT_MAX)) * fraccion + 0.5;
  validos_ = static_cast<int>(std::min<double>(estimado, INT_MAX));
  return validos_;
}

void SesionParametrica::EnumerarCombinaciones() {
  if (!Abierto()) return;
  listaInvalidas_ = 0;
  lista_.clear();
  listaPresente_ = true;
  const int n = NumeroParametros();
  std::vector<int> cuentas;
  try {
    lista_.reserve(4096);
    cuentas.resize(static_cast<std::size_t>(n));
    NuevasOpciones(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    lista_.clear();
    listaPresente_ = false;
    SinMemoria();
  }
  // Without parameters nothing is walked and the count ends at 0.
  bool vacia = n == 0;
  for (int i = 0; i < n; ++i) {
    cuentas[static_cast<std::size_t>(i)] = NumeroOpciones(i);
    if (cuentas[static_cast<std::size_t>(i)] == 0) vacia = true;  // no combination at all
  }
  int encontradas = 0;
  while (!vacia) {
    if (interfaz_->BdcValida(handle_, opciones_.data(), n) == 0) {
      try {
        // Each valid combination appends n options, so combination j occupies lista_ from j*n to
        // j*n+n-1.
        lista_.insert(lista_.end(), opciones_.begin(), opciones_.end());
      } catch (const std::bad_alloc&) {
        lista_.clear();
        listaPresente_ = false;
        SinMemoria();
      }
      ++encontradas;
    }
    // Counts like an odometer, parameter 0 fastest. With counts {2,3} the order is
    // (0,0),(1,0),(0,1),(1,1),(0,2),(1,2); then i reaches n, the options are all back at 0 and the
    // walk ends.
    int i = 0;
    for (; i < n; ++i) {
      auto& opcion = opciones_[static_cast<std::size_t>(i)];
      if (++opcion < cuentas[static_cast<std::size_t>(i)]) break;
      opcion = 0;
    }
    if (i == n) break;
  }
  validos_ = encontradas;
}

bool SesionParametrica::OpcionPosible(int parametro, int opcion) {
  if (!Abierto()) return false;
  if (validos_ == -1) {
    // Only a small concept is enumerated here; a larger one stays "not counted".
    const int n = NumeroParametros();
    int64_t producto = 1;
    // The product stops growing once it reaches the limit; counts 10, 10, 10 reach 1000 and are
    // not enumerated.
    for (int i = 0; i < n && producto < kEnumerarPosiblesPorDebajoDe; ++i) producto *= NumeroOpciones(i);
    if (producto < kEnumerarPosiblesPorDebajoDe) EnumerarCombinaciones();
  }
  // The list is used only when an enumeration ran and found at least one valid combination;
  // otherwise the library is asked.
  if (listaPresente_ && validos_ > 0) return OpcionEnLista(parametro, opcion);
  return OpcionPosibleDll(parametro, opcion);
}

bool SesionParametrica::OpcionEnLista(int parametro, int opcion) {
  const std::size_t n = opciones_.size();
  if (n == 0 || parametro < 0 || static_cast<std::size_t>(parametro) >= n) return false;
  const auto p = static_cast<std::size_t>(parametro);
  // An option is possible when some listed combination has it at `parametro` and agrees with the
  // current options on every earlier parameter; later parameters are free.
  for (std::size_t inicio = 0; inicio + n <= lista_.size(); inicio += n) {
    bool coincide = lista_[inicio + p] == opcion;
    for (std::size_t i = 0; coincide && i < p; ++i) coincide = lista_[inicio + i] == opciones_[i];
    if (coincide) return true;
  }
  return false;
}

bool SesionParametrica::OpcionPosibleDll(int parametro, int opcion) {
  const int n = NumeroParametros();
  if (parametro < 0 || parametro >= n || static_cast<std::size_t>(n) > opciones_.size()) return false;
  std::vector<int> cuentas;
  try {
    cuentas.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    SinMemoria();
  }
  for (int i = 0; i < n; ++i) cuentas[static_cast<std::size_t>(i)] = NumeroOpciones(i);
  // The tried option and the zeroed later options stay in the session's selection.
  opciones_[static_cast<std::size_t>(parametro)] = opcion;
  for (int i = parametro + 1; i < n; ++i) opciones_[static_cast<std::size_t>(i)] = 0;
  int veredicto = interfaz_->BdcValida(handle_, opciones_.data(), n);
  // For the last parameter nothing later can vary, so this single check decides.
  if (parametro + 1 >= n) return veredicto == 0;
  // Walks the parameters after `parametro` like an odometer, earlier ones fixed; the first pass
  // checks again the combination just checked.
  for (int intentos = 1;; ++intentos) {
    if (intentos > kMaximoIntentosPosible) return true;
    veredicto = interfaz_->BdcValida(handle_, opciones_.data(), n);
    if (veredicto == 0) return true;
    int i = parametro + 1;
    for (; i < n; ++i) {
      auto& o = opciones_[static_cast<std::size_t>(i)];
      if (++o < cuentas[static_cast<std::size_t>(i)]) break;
      o = 0;
    }
    // Every later combination was tried and none was valid.
    if (i == n) return false;
  }
}
