// The FIEBDC-3 reader over the files' bytes, held whole or a window at a time: characters and fields
// are taken by offsets into them, bytes converted by table, and a position names the file and the
// offset.
#include "fiebdc/lector_fiebdc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/dialogo_interacion.h"
#include "core/excepciones.h"
#include "core/literales.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"

bool MostrarProgresoLector = false;

namespace {

// Entries of a byte table: the character read (0..254), or one of these.
constexpr int16_t kNada = -1;      // the byte reads as nothing
constexpr int16_t kFinLinea = -2;  // CR or LF: one LF, taking the other one of a pair too
constexpr int16_t kEspecial = -3;  // in a field table: taken one character at a time

using TablaBytes = std::array<int16_t, 256>;

// What each byte reads as, for Windows files (ansi) or DOS files.
TablaBytes TablaCaracteres(bool ansi) {
  TablaBytes tabla{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    int16_t valor = 0;
    if (byte == '\r' || byte == '\n') {
      valor = kFinLinea;
    } else if (byte == 26) {
      valor = kNada;
    } else if (byte < 32) {
      valor = ' ';
    } else {
      const auto convertido =
          ansi ? byte : static_cast<unsigned char>(os::Dos850ToWindows1252(static_cast<char>(byte)));
      valor = convertido == 255 ? kNada : static_cast<int16_t>(convertido);
    }
    tabla[static_cast<std::size_t>(b)] = valor;
  }
  return tabla;
}

const TablaBytes& TablaAnsi() {
  static const TablaBytes tabla = TablaCaracteres(true);
  return tabla;
}
const TablaBytes& TablaOem() {
  static const TablaBytes tabla = TablaCaracteres(false);
  return tabla;
}

// The one byte that reads as "~" in a table, or -1 when several do.
int UnicoByteDeTilde(const TablaBytes& tabla) {
  int byte = -1;
  for (int b = 0; b < 256; ++b) {
    if (tabla[static_cast<std::size_t>(b)] != '~') continue;
    if (byte >= 0) return -1;
    byte = b;
  }
  return byte;
}

int ByteDeTilde(bool ansi) {
  static const int tildeAnsi = UnicoByteDeTilde(TablaAnsi());
  static const int tildeOem = UnicoByteDeTilde(TablaOem());
  return ansi ? tildeAnsi : tildeOem;
}

// The bytes a field may take in one run: their character, or kEspecial for a byte below 32, a
// dropped byte and "~", which take the character-by-character path.
TablaBytes TablaCorrido(const TablaBytes& caracteres) {
  TablaBytes tabla{};
  for (std::size_t b = 0; b < 256; ++b) {
    const int16_t valor = caracteres[b];
    tabla[b] = (b < 32 || valor < 0 || valor == '~') ? kEspecial : valor;
  }
  return tabla;
}

// The character of each byte of a DOS file's run, where the run's bytes read as one character each.
std::array<char, 256> TablaConversionDos() {
  std::array<char, 256> tabla{};
  const TablaBytes& caracteres = TablaOem();
  for (std::size_t b = 0; b < 256; ++b)
    tabla[b] = caracteres[b] > 0 ? static_cast<char>(caracteres[b]) : static_cast<char>(b);
  return tabla;
}

const char* ConversionDos() {
  static const std::array<char, 256> tabla = TablaConversionDos();
  return tabla.data();
}

const TablaBytes& TablaCorrido(bool ansi) {
  static const TablaBytes corridoAnsi = TablaCorrido(TablaAnsi());
  static const TablaBytes corridoOem = TablaCorrido(TablaOem());
  return ansi ? corridoAnsi : corridoOem;
}

// Entries of a stop table besides 0 (a plain byte of the run): a byte the character-by-character
// path takes, and one that reads as a separator.
constexpr uint8_t kCortaEspecial = 1;
constexpr uint8_t kCortaSeparador = 2;

bool EsBlancoOFinLinea(char c) { return c == ' ' || c == '\n'; }

bool EsSeparador(char c, std::string_view separadores) {
  for (const char separador : separadores)
    if (c == separador) return c != 0;
  return false;
}

// Inlined into the field scanner, whose every field ends here.
[[gnu::always_inline]] inline std::string_view Recortado(std::string_view campo, ModoRecorte modo) {
  if (modo == RecorteFinal || modo == RecorteAmbos) {
    while (!campo.empty() && EsBlancoOFinLinea(campo.back())) campo.remove_suffix(1);
  }
  if (modo == RecorteInicial || modo == RecorteAmbos) {
    while (!campo.empty() && EsBlancoOFinLinea(campo.front())) campo.remove_prefix(1);
  }
  return campo;
}

const std::string& TextoVacio() {
  static const std::string vacio;
  return vacio;
}

}  // namespace

LectorFiebdc::LectorFiebdc(bool ansi)
    : ansi_(ansi ? 1 : 0),
      tabla_(ansi ? TablaAnsi().data() : TablaOem().data()),
      conversionDos_(ConversionDos()),
      tilde_(ByteDeTilde(ansi)) {
  crearProgreso_ = [] { return std::make_unique<DialogoInteracion>(); };
  MostrarProgresoLector = false;
}

LectorFiebdc::~LectorFiebdc() { Cerrar(); }

void LectorFiebdc::PonerAnsi(bool ansi) {
  ansi_ = ansi ? 1 : 0;
  tabla_ = ansi ? TablaAnsi().data() : TablaOem().data();
  tilde_ = ByteDeTilde(ansi);
}

void LectorFiebdc::Fichero::PonerDatos(std::string_view bytes) {
  datos = std::make_unique_for_overwrite<char[]>(bytes.size() + kRelleno);
  std::copy(bytes.begin(), bytes.end(), datos.get());
  std::memset(datos.get() + bytes.size(), 0, kRelleno);
  longitudDatos = bytes.size() + kRelleno;
}

void LectorFiebdc::LeerFichero(const std::string& nombre) {
  Fichero leido;
  leido.nombre = nombre;
  leido.textoProgreso = BuscarLiteral("L_AVISOVAL_7") + " " + nombre;
  leido.anteriores = tamanoTotal_;
  leido.abierto.reset(os::OpenFile(nombre, "rb"));
  std::FILE* fichero = leido.abierto.get();
  if (!fichero) throw error_fichero_apertura(nombre);
  const int64_t tamano = os::FileSize(nombre).value_or(0);
  if (tamano <= enteroHasta_) {
    // Read whole, to the end, whatever size the file had when it was looked at: room for one byte
    // more than it had (to see it grown) and the zeros after the bytes.
    std::size_t leidos = 0;
    std::size_t cabe = static_cast<std::size_t>(tamano) + 1;
    leido.datos = std::make_unique_for_overwrite<char[]>(cabe + kRelleno);
    for (;;) {
      if (leidos == cabe) {
        auto mayor = std::make_unique_for_overwrite<char[]>(2 * cabe + kRelleno);
        std::memcpy(mayor.get(), leido.datos.get(), leidos);
        leido.datos = std::move(mayor);
        cabe *= 2;
      }
      const std::size_t n = std::fread(leido.datos.get() + leidos, 1, cabe - leidos, fichero);
      if (n == 0) break;
      leidos += n;
    }
    std::memset(leido.datos.get() + leidos, 0, kRelleno);
    leido.longitudDatos = leidos + kRelleno;
    if (std::ferror(fichero)) throw error_fichero_apertura(nombre);
    leido.abierto.reset();
    leido.tamano = static_cast<int64_t>(leidos);
  } else {
    // Read a window at a time straight into the reader's buffers: the size it has now.
    if (std::setvbuf(fichero, nullptr, _IONBF, 0) != 0 || std::fseek(fichero, 0, SEEK_END) != 0)
      throw error_fichero_apertura(nombre);
    const long final = std::ftell(fichero);
    if (final < 0) throw error_fichero_apertura(nombre);
    leido.tamano = final;
    leido.PonerDatos({});
  }
  tamanoTotal_ += leido.tamano;
  ficheros_.push_back(std::move(leido));
}

void LectorFiebdc::Abrir(const std::string& nombres, int pasadas) {
  Cerrar();
  if (crearProgreso_) progreso_ = crearProgreso_();
  try {
    std::size_t inicio = 0;
    for (;;) {
      const std::size_t fin = nombres.find(';', inicio);
      LeerFichero(nombres.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio));
      if (fin == std::string::npos) break;
      inicio = fin + 1;
    }
  } catch (...) {
    Cerrar();
    throw;
  }
  SituarEn(0, ficheros_.front().tamano);  // nothing is read before the first pass starts
  fin_ = true;
  actual_ = 0;
  rebobinados_ = 0;
  basePasada_ = 0;
  MostrarProgresoLector = false;

  const int64_t total = tamanoTotal_ * (pasadas > 0 ? pasadas : 1);
  escalaProgreso_ = 0;
  while ((total >> escalaProgreso_) > INT_MAX) ++escalaProgreso_;
  if (progreso_) progreso_->PonerTotal(static_cast<int>(total >> escalaProgreso_));
}

void LectorFiebdc::Rebobinar() {
  desplazamiento_ = 0;
  fin_ = ficheros_.empty();
  if (!fin_) SituarEn(0, 0);
  actual_ = 0;
  // Pass 0 is read without progress; the passes after it fill the bar once.
  if (rebobinados_ > 0 && progreso_) {
    if (MostrarProgresoLector) {
      basePasada_ += tamanoTotal_;
    } else {
      basePasada_ = 0;
      progreso_->Mostrar();
      MostrarProgresoLector = true;
    }
  }
  ++rebobinados_;
  if (!ficheros_.empty())
    AvisarProgreso(BuscarLiteral("L_AVISOVAL_7") + ficheros_.front().nombre, PasoActual());
}

void LectorFiebdc::Cerrar() {
  ficheros_.clear();
  for (Ventana& ventana : ventanas_) ventana = Ventana();
  inicioVentana_ = 0;
  fichero_ = 0;
  datos_ = nullptr;
  tamano_ = 0;
  desplazamiento_ = 0;
  fin_ = true;
  tamanoTotal_ = 0;
  ficheroAvisado_ = -1;
  progreso_.reset();
}

void LectorFiebdc::RetirarProgreso() {
  if (progreso_ && progreso_->Retirar()) MostrarProgresoLector = false;
}

void LectorFiebdc::SoltarDatos() {
  for (Fichero& leido : ficheros_) {
    leido.abierto.reset();
    leido.PonerDatos({});
  }
  for (Ventana& ventana : ventanas_) ventana = Ventana();
  if (!ficheros_.empty()) SituarEn(fichero_, 0);
  fin_ = true;
  actual_ = 0;
}

void LectorFiebdc::AbrirBytes(const std::string& nombre, std::string bytes) {
  Cerrar();
  Fichero leido;
  leido.nombre = nombre;
  leido.tamano = static_cast<int64_t>(bytes.size());
  leido.PonerDatos(bytes);
  tamanoTotal_ = leido.tamano;
  ficheros_.push_back(std::move(leido));
  SituarEn(0, 0);
  actual_ = 0;
}

std::string_view LectorFiebdc::Bytes(int32_t fichero, int64_t desde, int64_t hasta) {
  Fichero& leido = ficheros_[static_cast<std::size_t>(fichero)];
  if (!leido.abierto) {
    hasta = std::min(hasta, static_cast<int64_t>(leido.TamanoDatos()));
    if (desde < 0 || desde >= hasta) return {};
    return std::string_view(leido.Datos() + desde, static_cast<std::size_t>(hasta - desde));
  }
  hasta = std::min(hasta, leido.tamano);
  if (desde < 0 || desde >= hasta) return {};
  for (const Ventana& ventana : ventanas_) {
    if (ventana.fichero == fichero && ventana.inicio <= desde && hasta <= ventana.inicio + ventana.tamano)
      return {ventana.bytes.get() + (desde - ventana.inicio), static_cast<std::size_t>(hasta - desde)};
  }
  tramo_.resize(static_cast<std::size_t>(hasta - desde));
  if (std::fseek(leido.abierto.get(), static_cast<long>(desde), SEEK_SET) != 0 ||
      std::fread(tramo_.data(), 1, tramo_.size(), leido.abierto.get()) != tramo_.size())
    return {};
  return tramo_;
}

void LectorFiebdc::CargarVentana(int32_t fichero, int64_t desde) {
  const int otra = 1 - ventanaActual_;
  Ventana& ventana = ventanas_[static_cast<std::size_t>(otra)];
  ventana.fichero = -1;
  const Fichero& leido = ficheros_[static_cast<std::size_t>(fichero)];
  std::size_t pedidos = tamanoVentana_;
  int64_t tamano = 0;
  for (;;) {
    // One byte more than the window holds: the one after its end.
    const auto n =
        static_cast<std::size_t>(std::min<int64_t>(static_cast<int64_t>(pedidos) + 1, leido.tamano - desde));
    // Room that is only written over: the bytes read, then the zeros after them.
    if (ventana.capacidad < n + kRelleno) {
      ventana.bytes = std::make_unique_for_overwrite<char[]>(n + kRelleno);
      ventana.capacidad = n + kRelleno;
    }
    if (std::fseek(leido.abierto.get(), static_cast<long>(desde), SEEK_SET) != 0 ||
        std::fread(ventana.bytes.get(), 1, n, leido.abierto.get()) != n)
      throw error_fichero_apertura(leido.nombre);
    if (static_cast<int64_t>(n) == leido.tamano - desde) {
      tamano = static_cast<int64_t>(n);
      break;
    }
    // A window ends before a byte that is no line end, so that a CR LF pair is read together.
    std::size_t fin = pedidos;
    while (fin > 0 && (ventana.bytes[fin] == '\r' || ventana.bytes[fin] == '\n')) --fin;
    if (fin > 0) {
      tamano = static_cast<int64_t>(fin);
      break;
    }
    pedidos *= 2;
  }
  // Zeros after the bytes, as after a whole file's.
  std::memset(ventana.bytes.get() + tamano, 0, kRelleno);
  ventana.fichero = fichero;
  ventana.inicio = desde;
  ventana.tamano = tamano;
  ventanaActual_ = otra;
}

void LectorFiebdc::SituarEn(int32_t fichero, int64_t desplazamiento) {
  fichero_ = fichero;
  const Fichero& leido = ficheros_[static_cast<std::size_t>(fichero)];
  desplazamiento = std::max<int64_t>(desplazamiento, 0);
  if (!leido.abierto || desplazamiento >= leido.tamano) {
    // Bytes held whole, or none (the file's end, or bytes given back): its end reads as ended.
    datos_ = leido.Datos();
    tamano_ = static_cast<int64_t>(leido.TamanoDatos());
    inicioVentana_ = leido.abierto ? leido.tamano : 0;
    desplazamiento_ = leido.abierto ? 0 : std::min(desplazamiento, tamano_);
    return;
  }
  const auto contiene = [&](const Ventana& v) {
    return v.fichero == fichero && v.inicio <= desplazamiento && desplazamiento < v.inicio + v.tamano;
  };
  if (!contiene(ventanas_[static_cast<std::size_t>(ventanaActual_)])) {
    if (contiene(ventanas_[static_cast<std::size_t>(1 - ventanaActual_)]))
      ventanaActual_ = 1 - ventanaActual_;
    else
      CargarVentana(fichero, desplazamiento);
  }
  const Ventana& ventana = ventanas_[static_cast<std::size_t>(ventanaActual_)];
  datos_ = ventana.bytes.get();
  tamano_ = ventana.tamano;
  inicioVentana_ = ventana.inicio;
  desplazamiento_ = desplazamiento - ventana.inicio;
}

char LectorFiebdc::LeerCaracterEspecial() {
  for (;;) {
    if (fin_) {
      actual_ = 0;
      return 0;
    }
    if (desplazamiento_ >= tamano_) {
      // The end of a window: the next one goes on.
      const Fichero& leido = ficheros_[static_cast<std::size_t>(fichero_)];
      if (leido.abierto && inicioVentana_ + tamano_ < leido.tamano) {
        SituarEn(fichero_, inicioVentana_ + tamano_);
        continue;
      }
      // The end of a file gives no character: the next file goes on, the last one ends.
      if (static_cast<std::size_t>(fichero_) + 1 >= ficheros_.size()) {
        fin_ = true;
        continue;
      }
      SituarEn(fichero_ + 1, 0);
      continue;
    }
    const auto byte = static_cast<unsigned char>(datos_[desplazamiento_++]);
    int16_t valor = tabla_[byte];
    if (valor == kNada) continue;
    if (valor == kFinLinea) {
      if (desplazamiento_ < tamano_) {
        const auto siguiente = static_cast<unsigned char>(datos_[desplazamiento_]);
        if ((siguiente == '\r' || siguiente == '\n') && siguiente != byte) ++desplazamiento_;
      }
      valor = '\n';
    }
    actual_ = static_cast<char>(valor);
    if (actual_ == '~') AvisarProgresoFichero();
    return actual_;
  }
}

char LectorFiebdc::LeerHastaTilde(char& significativo) {
  for (;;) {
    int64_t i = desplazamiento_;
    if (tilde_ >= 0) {
      // Every pass skips most of the file here: the "~" is found with memchr, then the last
      // character before it that is no blank or line end (mostly the record's "|" right before
      // the line end that precedes the "~").
      const void* encontrado = std::memchr(datos_ + i, tilde_, static_cast<std::size_t>(tamano_ - i));
      const int64_t fin = encontrado ? static_cast<const char*>(encontrado) - datos_ : tamano_;
      for (int64_t j = fin; j > i; --j) {
        const int16_t valor = tabla_[static_cast<unsigned char>(datos_[j - 1])];
        if (valor > 0 && valor != ' ') {
          significativo = static_cast<char>(valor);
          break;
        }
      }
      i = fin;
    } else {
      for (; i < tamano_; ++i) {
        const int16_t valor = tabla_[static_cast<unsigned char>(datos_[i])];
        if (valor == '~') break;
        if (valor > 0 && valor != ' ') significativo = static_cast<char>(valor);
      }
    }
    desplazamiento_ = i;
    const char c = LeerCaracter();  // the "~", or what follows the end of this file
    if (c == 0 || c == '~') return c;
    if (c != '\n' && c != ' ') significativo = c;
  }
}

char LectorFiebdc::AnteriorSignificativo(int32_t fichero, int64_t hasta) {
  std::size_t tramo = 256;
  for (int64_t k = hasta; k > 0;) {
    // The bytes before `k`: from the window at hand, or else read from the file a piece at a time.
    std::string_view bytes;
    int64_t desde = 0;
    if (fichero == fichero_ && k > inicioVentana_ && k <= inicioVentana_ + tamano_) {
      desde = inicioVentana_;
      bytes = std::string_view(datos_, static_cast<std::size_t>(k - desde));
    } else {
      desde = std::max<int64_t>(0, k - static_cast<int64_t>(tramo));
      tramo *= 2;
      bytes = Bytes(fichero, desde, k);
      if (static_cast<int64_t>(bytes.size()) != k - desde) return '\n';
    }
    for (std::size_t j = bytes.size(); j > 0; --j) {
      const int16_t valor = tabla_[static_cast<unsigned char>(bytes[j - 1])];
      if (valor == kFinLinea) return '\n';
      if (valor > 0 && valor != ' ') return static_cast<char>(valor);
    }
    k = desde;
  }
  return '\n';
}

bool LectorFiebdc::EmpiezaRegistroLento() {
  // The "~" is the byte before the next one to read.
  const PosicionFiebdc posicion = Posicion();
  if (!PrecedeRegistro(AnteriorSignificativo(posicion.fichero, posicion.desplazamiento - 1))) return false;
  char segundo = SegundoSiguiente();
  if (segundo == 0) {
    LeerCaracter();
    segundo = LeerCaracter();
    IrAPosicion(posicion);
  }
  actual_ = '~';
  return segundo == '|';
}

const LectorFiebdc::Parada& LectorFiebdc::BuscarParada(std::string_view separadores, uint64_t clave) {
  // The separator sets the record readers name have a slot each, for either ANSI flag.
  static_assert([] {
    constexpr std::string_view kConjuntos[] = {"", "|", "\\", "\\|", "\\;"};
    for (std::size_t a = 0; a < std::size(kConjuntos); ++a) {
      for (std::size_t b = 0; b < std::size(kConjuntos); ++b) {
        for (const int32_t ansi : {0, 1}) {
          if (a != b && RanuraParada(ClaveParada(kConjuntos[a], ansi)) ==
                            RanuraParada(ClaveParada(kConjuntos[b], ansi)))
            return false;
        }
      }
    }
    return true;
  }());
  Parada& parada = clave != 0 ? paradas_[RanuraParada(clave)] : paradaLarga_;
  if (parada.clave == clave && parada.ansi == ansi_ && std::string_view(parada.separadores) == separadores)
    return parada;
  parada.separadores = separadores;
  parada.ansi = ansi_;
  parada.clave = clave;
  const TablaBytes& corrido = TablaCorrido(ansi_ != 0);
  int vectores = 0;
  for (std::size_t b = 0; b < 256; ++b) {
    const int16_t valor = corrido[b];
    if (valor == kEspecial) {
      parada.corta[b] = kCortaEspecial;
    } else if (EsSeparador(static_cast<char>(valor), separadores)) {
      parada.corta[b] = kCortaSeparador;
    } else {
      parada.corta[b] = 0;
    }
    parada.separa[b] = EsSeparador(static_cast<char>(b), separadores) ? 1 : 0;
    // Every byte below 32 stops a run; the vector scan looks for the others by value.
    assert(b >= 32 || parada.corta[b] != 0);
    if (b >= 32 && parada.corta[b] != 0) {
      if (vectores < static_cast<int>(parada.vectores.size()))
        parada.vectores[static_cast<std::size_t>(vectores)].fill(static_cast<uint8_t>(b));
      ++vectores;
    }
  }
  parada.vectorial = vectores > 0 && vectores <= static_cast<int>(parada.vectores.size());
  for (int k = vectores; parada.vectorial && k < static_cast<int>(parada.vectores.size()); ++k)
    parada.vectores[static_cast<std::size_t>(k)] = parada.vectores[0];
  return parada;
}

std::string_view LectorFiebdc::ConvertirDos(std::string_view corrido) {
  // The buffer only grows: a run is written over its start, with no clearing of it first.
  if (corridoDos_.size() < corrido.size()) corridoDos_.resize(corrido.size());
  char* const destino = corridoDos_.data();
  const char* const conversion = conversionDos_;
  for (std::size_t k = 0; k < corrido.size(); ++k)
    destino[k] = conversion[static_cast<unsigned char>(corrido[k])];
  return {destino, corrido.size()};
}

[[gnu::always_inline]] inline const char* LectorFiebdc::FinCorrido(const Parada& parada, const char* p) {
#if defined(__SSE2__)
  if (parada.vectorial) {
    // 16 bytes at a time: those below 32 and those equal to one of the four stop bytes.
    const auto* const vectores = reinterpret_cast<const __m128i*>(parada.vectores.data());
    const __m128i control = _mm_set1_epi8(31);
    const __m128i a = _mm_load_si128(vectores);
    const __m128i b = _mm_load_si128(vectores + 1);
    const __m128i c = _mm_load_si128(vectores + 2);
    const __m128i d = _mm_load_si128(vectores + 3);
    for (;;) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i bajos = _mm_cmpeq_epi8(_mm_min_epu8(bytes, control), bytes);
      const __m128i ab = _mm_or_si128(_mm_cmpeq_epi8(bytes, a), _mm_cmpeq_epi8(bytes, b));
      const __m128i cd = _mm_or_si128(_mm_cmpeq_epi8(bytes, c), _mm_cmpeq_epi8(bytes, d));
      const auto mascara =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(bajos, _mm_or_si128(ab, cd))));
      if (mascara != 0) return p + std::countr_zero(mascara);
      p += 16;
    }
  }
#endif
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  const uint8_t* const corta = parada.corta.data();
  for (;;) {
    if (corta[u[0]] != 0) return p;
    if (corta[u[1]] != 0) return p + 1;
    if (corta[u[2]] != 0) return p + 2;
    if (corta[u[3]] != 0) return p + 3;
    u += 4;
    p += 4;
  }
}

[[gnu::always_inline]] inline std::string_view LectorFiebdc::LeerCorrido(const Parada& parada) {
  const int64_t inicio = desplazamiento_;
  if (inicio >= tamano_) return {};
  // A file's bytes are followed by zeros, which every stop table marks as control bytes: the scan
  // needs no bound of its own.
  const int64_t i = FinCorrido(parada, datos_ + inicio) - datos_;
  if (i == inicio) return {};
  desplazamiento_ = i;
  std::string_view corrido(datos_ + inicio, static_cast<std::size_t>(i - inicio));
  if (ansi_ == 0) corrido = ConvertirDos(corrido);
  for (std::size_t k = corrido.size(); k > 0; --k) {
    if (corrido[k - 1] != ' ') {
      ultimoSignificativo_ = corrido[k - 1];
      break;
    }
  }
  return corrido;
}

std::string_view LectorFiebdc::LeerCampoHasta(const Parada& parada, ModoRecorte modo) {
  // Most fields are one run of plain characters ended by a separator, which reads as one plain
  // character: the run is the field, and nothing but blanks can be trimmed from it.
  const int64_t inicio = desplazamiento_;
  if (inicio < tamano_ && (actual_ != '~' || parada.separadores.empty())) {
    const char* const desde = datos_ + inicio;
    const char* const hasta = FinCorrido(parada, desde);
    const auto byte = static_cast<unsigned char>(*hasta);
    if (parada.corta[byte] == kCortaSeparador) {
      std::string_view campo(desde, static_cast<std::size_t>(hasta - desde));
      if (ansi_ == 0) campo = ConvertirDos(campo);
      desplazamiento_ = hasta - datos_ + 1;
      std::size_t fin = campo.size();
      while (fin > 0 && campo[fin - 1] == ' ') --fin;
      ultimoSignificativo_ = fin > 0 ? campo[fin - 1] : actual_;
      actual_ = static_cast<char>(tabla_[byte]);
      if ((modo & RecorteFinal) != 0) campo.remove_suffix(campo.size() - fin);
      if ((modo & RecorteInicial) != 0) {
        std::size_t blancos = 0;
        while (blancos < campo.size() && campo[blancos] == ' ') ++blancos;
        campo.remove_prefix(blancos);
      }
      return campo;
    }
  }
  return LeerCampoLento(parada, modo);
}

bool LectorFiebdc::FinDeRegistroVacio(const Parada& parada, ModoRecorte modo) {
  // What the character path reads after a record's last "|": blanks, line ends and dropped bytes,
  // then the next record's "~", a character and "|". Taken in place only when all of it lies in
  // the bytes at hand, none of it is a separator and the field's blanks are trimmed (it reads as
  // empty then); the last significant character stays the "|". The "|" just read before the "~"
  // (blanks and line ends aside) lets it start a record (inicio_registro.h).
  if (actual_ != '|' || modo == RecorteNinguno || fin_ || parada.separadores.empty()) return false;
  if (desplazamiento_ == 0 || tabla_[static_cast<unsigned char>(datos_[desplazamiento_ - 1])] != '|')
    return false;
  if (parada.separa[' '] != 0 || parada.separa['\n'] != 0 || parada.separa['~'] != 0) return false;
  int64_t i = desplazamiento_;
  for (; i < tamano_; ++i) {
    const int16_t valor = tabla_[static_cast<unsigned char>(datos_[i])];
    if (valor != ' ' && valor != kFinLinea && valor != kNada) break;
  }
  if (i + 2 >= tamano_ || tabla_[static_cast<unsigned char>(datos_[i])] != '~') return false;
  const int16_t letra = tabla_[static_cast<unsigned char>(datos_[i + 1])];
  if (letra <= 0 || letra == '~' || tabla_[static_cast<unsigned char>(datos_[i + 2])] != '|') return false;
  desplazamiento_ = i + 1;
  actual_ = '~';
  ultimoSignificativo_ = '|';
  AvisarProgresoFichero();
  return true;
}

std::string_view LectorFiebdc::LeerCampoLento(const Parada& parada, ModoRecorte modo) {
  const std::string_view separadores = parada.separadores;
  const auto separa = [&parada](char c) { return parada.separa[static_cast<unsigned char>(c)] != 0; };
  if (FinDeRegistroVacio(parada, modo)) return {};
  std::string_view campo;
  if (actual_ != '~' || separadores.empty()) {
    ultimoSignificativo_ = actual_;
    campo = LeerCorrido(parada);
    char c = LeerCaracter();
    if (c != 0 && !separa(c)) {
      campo_.assign(campo);
      for (;;) {
        // The next record's "~" ends the field (a record whose "|" is missing ends there).
        if (c == '~' && EmpiezaRegistro()) break;
        campo_ += c;
        if (c != '\n' && c != ' ' && c != '~') ultimoSignificativo_ = c;
        campo_.append(LeerCorrido(parada));
        c = LeerCaracter();
        if (c == 0 || separa(c)) break;
      }
      campo = campo_;
    }
  }
  // A field cut short by a failed read; a window that cannot be read raises, so the character 0
  // comes only at the end of the last file.
  if (!separadores.empty() && !fin_ && actual_ != '~' && !separa(actual_) && errores_) {
    std::string mensaje = "No se encontr\xF3 el separador ";  // encontró
    mensaje += separadores;
    mensaje += '~';
    errores_->Anadir(mensaje);
  }
  return Recortado(campo, modo);
}

void LectorFiebdc::IrAPosicion(const PosicionFiebdc& posicion) {
  if (ficheros_.empty()) return;
  assert(posicion.fichero >= 0 && static_cast<std::size_t>(posicion.fichero) < ficheros_.size());
  // A place beyond the bytes held (after they were given back) reads as their end.
  SituarEn(posicion.fichero, posicion.desplazamiento);
  fin_ = false;
}

void LectorFiebdc::Restaurar(const EstadoLectorFiebdc& estado) {
  if (ficheros_.empty()) return;
  IrAPosicion(estado.posicion);
  actual_ = estado.actual;
  ultimoSignificativo_ = estado.ultimoSignificativo;
  fin_ = estado.fin;
}

const std::string& LectorFiebdc::RutaActual() const {
  if (ficheros_.empty()) return TextoVacio();
  return ficheros_[static_cast<std::size_t>(fichero_)].nombre;
}

int64_t LectorFiebdc::PasoActual() const {
  if (ficheros_.empty()) return basePasada_;
  return basePasada_ + ficheros_[static_cast<std::size_t>(fichero_)].anteriores + inicioVentana_ +
         desplazamiento_;
}

void LectorFiebdc::AvisarProgreso(const std::string& texto, int64_t paso) {
  if (!MostrarProgresoLector || !progreso_) return;
  progreso_->AvanzarTexto(texto, static_cast<int>(paso >> escalaProgreso_));
}

void LectorFiebdc::AvisarProgresoFichero() {
  if (!MostrarProgresoLector || !progreso_) return;
  const int paso = static_cast<int>(PasoActual() >> escalaProgreso_);
  // A file's text does not change while it is open, and the window's count tells whether anyone
  // gave it another text since: then the step alone does what the step with the text would.
  if (ficheroAvisado_ == fichero_ && progreso_->CambiosDeTexto() == cambiosAvisados_) {
    progreso_->Avanzar(paso);
    return;
  }
  progreso_->AvanzarTexto(ficheros_[static_cast<std::size_t>(fichero_)].textoProgreso, paso);
  ficheroAvisado_ = fichero_;
  cambiosAvisados_ = progreso_->CambiosDeTexto();
}
