// Fields and numbers of the earthworks text model file.
#include "mdt/modelo_texto_campos.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>

namespace {

// The stream's slots for what the field reader keeps: lines read, fields read, the line of the last
// field, row ends met (a section or row marker that starts a line where it does not belong, or the
// end of the input), the line of the last one and of the first one since it was forgotten, and
// whether the last field stood for an end of input before "*FIN".
const int kIndiceLineas = std::ios_base::xalloc();
const int kIndiceCampos = std::ios_base::xalloc();
const int kIndiceLineaCampo = std::ios_base::xalloc();
const int kIndiceSecciones = std::ios_base::xalloc();
const int kIndiceLineaSeccion = std::ios_base::xalloc();
const int kIndicePrimeraSeccion = std::ios_base::xalloc();
const int kIndiceFinPrematuro = std::ios_base::xalloc();
const int kIndiceUltimaLinea = std::ios_base::xalloc();

// What the field reader is told about the field it reads.
struct Lugar {
  std::string_view marca;  // the marker expected in its place (empty: a value)
};

// Notes that the field read on `linea` ends the rows being read.
void AnotarFinFilas(std::ios_base& ist, long linea) {
  ++ist.iword(kIndiceSecciones);
  ist.iword(kIndiceLineaSeccion) = linea;
  long& primera = ist.iword(kIndicePrimeraSeccion);
  if (primera == 0) {
    primera = linea;
  }
}

// Notes a field read: its line breaks (`antes` of them before its first character), and whether it
// ends the rows being read: the end of the input, or a marker at the start of a line that is not
// the one its place expects (a section or the next group begins there).
void AnotarCampo(std::istream& ist, long antes, long lineas, const std::string& campo, bool finEntrada,
                 bool inicioLinea, Lugar lugar) {
  long& leidas = ist.iword(kIndiceLineas);
  const long linea = leidas + antes + 1;
  leidas += lineas;
  ++ist.iword(kIndiceCampos);
  ist.iword(kIndiceLineaCampo) = linea;
  const bool prematuro = finEntrada && campo != mdt::kFinModeloMT;
  ist.iword(kIndiceFinPrematuro) = prematuro ? 1 : 0;
  if (finEntrada || (inicioLinea && campo != lugar.marca && mdt::EsMarcaMT(campo))) {
    AnotarFinFilas(ist, linea);
  }
}

std::string LeerCampo(std::istream& ist, Lugar lugar) {
  if (ist.bad() || (ist.fail() && !ist.eof()) || ist.rdbuf() == nullptr) {
    throw std::runtime_error("ist is bad");
  }
  std::string campo;
  if (ist.eof()) {
    AnotarCampo(ist, 0, 0, campo, true, false, lugar);
    return std::string(mdt::kFinModeloMT);
  }
  std::streambuf& buffer = *ist.rdbuf();
  using Rasgos = std::streambuf::traits_type;
  long antes = 0;
  long lineas = 0;
  // The character before the field's first one: the input starts a line; any later field follows
  // a separator.
  char anterior = ist.iword(kIndiceCampos) == 0 ? '\n' : '|';
  bool inicioLinea = false;
  long& ultimaLinea = ist.iword(kIndiceUltimaLinea);
  ultimaLinea = 0;
  try {
    for (;;) {
      const Rasgos::int_type c = buffer.sbumpc();
      if (Rasgos::eq_int_type(c, Rasgos::eof())) {
        ist.setstate(std::ios::eofbit);
        AnotarCampo(ist, antes, lineas, campo, true, inicioLinea, lugar);
        return std::string(mdt::kFinModeloMT);
      }
      const char caracter = Rasgos::to_char_type(c);
      if (caracter == '|') {
        AnotarCampo(ist, antes, lineas, campo, false, inicioLinea, lugar);
        return campo;
      }
      if (caracter == '\r' && Rasgos::eq_int_type(buffer.sgetc(), Rasgos::to_int_type('\n'))) {
        continue;
      }
      if (caracter == '\n') {
        antes += campo.empty() ? 1 : 0;
        ++lineas;
      } else if (caracter != '\t') {
        if (campo.empty()) {
          inicioLinea = anterior == '\n';
        } else if (anterior == '\n') {
          ultimaLinea = static_cast<long>(campo.size());
        }
        campo.push_back(caracter);
      }
      anterior = caracter;
    }
  } catch (const std::ios_base::failure&) {
    throw std::runtime_error("ist is bad");
  }
}

}  // namespace

std::string LeerLineaModeloMT(std::istream& ist) { return LeerCampo(ist, Lugar{}); }

namespace mdt {

std::string LeerMarcaMT(std::istream& ist, std::string_view marca) { return LeerCampo(ist, Lugar{marca}); }

void FinFilasMT(std::ios_base& ist) { AnotarFinFilas(ist, ist.iword(kIndiceLineaCampo)); }

long LineasLeidasMT(std::ios_base& ist) { return ist.iword(kIndiceLineas); }
long LineaCampoMT(std::ios_base& ist) { return ist.iword(kIndiceLineaCampo); }
std::size_t InicioUltimaLineaMT(std::ios_base& ist) {
  return static_cast<std::size_t>(ist.iword(kIndiceUltimaLinea));
}
long SeccionesLeidasMT(std::ios_base& ist) { return ist.iword(kIndiceSecciones); }
long LineaSeccionMT(std::ios_base& ist) { return ist.iword(kIndiceLineaSeccion); }
void OlvidarPrimeraSeccionMT(std::ios_base& ist) { ist.iword(kIndicePrimeraSeccion) = 0; }
long LineaPrimeraSeccionMT(std::ios_base& ist) { return ist.iword(kIndicePrimeraSeccion); }
bool FinPrematuroMT(std::ios_base& ist) { return ist.iword(kIndiceFinPrematuro) != 0; }

bool EsSeccionMT(std::string_view campo) {
  if (campo.size() < 4 || campo[0] != '*' || campo[1] == '*') {
    return false;
  }
  for (const std::string_view seccion :
       {"*ModeloMT", "*Version", "*CatalogoMateriales", "*DatosGenerales", "*Ejes", "*ConexionesCortes",
        "*Movimientos", "*AcarreoDistancias", "*FIN"}) {
    if (campo == seccion) {
      return true;
    }
  }
  return false;
}

bool EsMarcaMT(std::string_view campo) {
  if (EsSeccionMT(campo)) {
    return true;
  }
  for (const std::string_view marca :
       {kMarcaConexionesMT, kMarcaCortesMT, kMarcaCaminoMT, kMarcaNodosMT, kMarcaCapasMT, kMarcaTramosMT,
        kMarcaVolinfosMT, kMarcaTerraplenesMT, kMarcaDesmontesMT, kMarcaCapasFilaMT}) {
    if (campo == marca) {
      return true;
    }
  }
  return false;
}

ErrorModeloIncompletoMT::ErrorModeloIncompletoMT(long linea, const std::string& detalle)
    : std::runtime_error("Fichero de modelo incompleto en la linea " + std::to_string(linea) + ": " +
                         detalle) {}

ErrorValorModeloMT::ErrorValorModeloMT(long linea, const std::string& detalle, std::string_view campo)
    : std::runtime_error("Valor no admitido en la linea " + std::to_string(linea) + ": " +
                         std::string(campo) + " (" + detalle + ")") {}

double RealAdmitidoMT(std::istream& ist, const std::string& campo, bool acotado) {
  const double valor = RealCampoMT(campo);
  if (!std::isfinite(valor)) {
    throw ErrorValorModeloMT(LineaCampoMT(ist), "no es un numero finito", campo);
  }
  if (acotado) {
    ComprobarMagnitudMT(LineaCampoMT(ist), valor, campo);
  }
  return valor;
}

void ComprobarMagnitudMT(long linea, double valor, const std::string& campo) {
  if (std::fabs(valor) > kRealMaximoMT) {
    throw ErrorValorModeloMT(linea, "fuera del intervalo de -1e15 a 1e15", campo);
  }
}

bool FilasInterrumpidasMT(std::istream& ist, std::string_view campo) {
  return FinPrematuroMT(ist) || EsMarcaMT(campo);
}

double LeerRealMT(std::istream& ist) { return RealAdmitidoMT(ist, LeerLineaModeloMT(ist)); }

double LeerDivisorMT(std::istream& ist) {
  const std::string campo = LeerLineaModeloMT(ist);
  const double valor = RealAdmitidoMT(ist, campo);
  // A row that ran into a marker or the end of the input is refused as incomplete, not for its 0.
  if (valor != 0.0 && std::fabs(valor) < 1.0 / kRealMaximoMT && !FilasInterrumpidasMT(ist, campo)) {
    throw ErrorValorModeloMT(LineaCampoMT(ist), "divisor de magnitud menor que 1e-15", campo);
  }
  return valor;
}

namespace {

// The longest shortest fixed form of a double (a subnormal's 324 decimals, or 309 integer digits),
// with a point and six decimals added.
using TextoReal = std::array<char, 400>;

// Writes the value's text into `texto` and answers its length.
std::size_t EscribirReal(double valor, TextoReal& texto) {
  const auto [fin, error] =
      std::to_chars(texto.data(), texto.data() + texto.size() - 8, valor, std::chars_format::fixed);
  if (error != std::errc()) {
    return 0;  // not reached: the buffer holds every double
  }
  auto largo = static_cast<std::size_t>(fin - texto.data());
  if (!std::isfinite(valor)) {
    return largo;
  }
  const std::string_view escrito(texto.data(), largo);
  const std::size_t punto = escrito.find('.');
  std::size_t decimales = 0;
  if (punto == std::string_view::npos) {
    texto[largo++] = '.';
  } else {
    decimales = largo - punto - 1;
  }
  for (; decimales < 6; ++decimales) {
    texto[largo++] = '0';
  }
  return largo;
}

}  // namespace

std::string TextoRealMT(double valor) {
  TextoReal texto{};
  return {texto.data(), EscribirReal(valor, texto)};
}

std::ostream& operator<<(std::ostream& salida, RealMT real) {
  TextoReal texto{};
  return salida.write(texto.data(), static_cast<std::streamsize>(EscribirReal(real.valor, texto)));
}

bool FinEntradaMT(std::istream& ist) {
  if (ist.bad() || (ist.fail() && !ist.eof()) || ist.rdbuf() == nullptr) {
    throw std::runtime_error("ist is bad");
  }
  if (ist.eof()) {
    return true;
  }
  try {
    using Rasgos = std::streambuf::traits_type;
    return Rasgos::eq_int_type(ist.rdbuf()->sgetc(), Rasgos::eof());
  } catch (const std::ios_base::failure&) {
    throw std::runtime_error("ist is bad");
  }
}

namespace {

bool EsEspacio(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view SinEspaciosIniciales(std::string_view campo) {
  std::size_t i = 0;
  while (i < campo.size() && EsEspacio(campo[i])) {
    ++i;
  }
  return campo.substr(i);
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

bool EmpiezaPorSinMayusculas(std::string_view texto, std::string_view prefijo) {
  if (texto.size() < prefijo.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefijo.size(); ++i) {
    char c = texto[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != prefijo[i]) {
      return false;
    }
  }
  return true;
}

// A number that from_chars found out of range: its magnitude is huge unless its exponent is negative.
double FueraDeRango(std::string_view numero, bool hexadecimal, bool negativo) {
  const char marca = hexadecimal ? 'p' : 'e';
  for (std::size_t i = 0; i + 1 < numero.size(); ++i) {
    if ((numero[i] == marca || numero[i] == marca - 'a' + 'A') && numero[i + 1] == '-') {
      return negativo ? -0.0 : 0.0;
    }
  }
  const double infinito = std::numeric_limits<double>::infinity();
  return negativo ? -infinito : infinito;
}

}  // namespace

std::int32_t EnteroCampoMT(std::string_view campo) {
  std::string_view resto = SinEspaciosIniciales(campo);
  bool negativo = false;
  if (!resto.empty() && (resto.front() == '+' || resto.front() == '-')) {
    negativo = resto.front() == '-';
    resto.remove_prefix(1);
  }
  constexpr std::int64_t kMaximo = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMinimo = std::numeric_limits<std::int32_t>::min();
  std::int64_t valor = 0;
  for (const char c : resto) {
    if (!EsDigito(c)) {
      break;
    }
    valor = valor * 10 + (c - '0');
    if (valor > kMaximo + 1) {
      valor = kMaximo + 1;  // enough to clamp either way; the later digits change nothing
    }
  }
  valor = negativo ? -valor : valor;
  if (valor > kMaximo) {
    return static_cast<std::int32_t>(kMaximo);
  }
  if (valor < kMinimo) {
    return static_cast<std::int32_t>(kMinimo);
  }
  return static_cast<std::int32_t>(valor);
}

double RealCampoMT(std::string_view campo) {
  std::string_view resto = SinEspaciosIniciales(campo);
  bool negativo = false;
  if (!resto.empty() && (resto.front() == '+' || resto.front() == '-')) {
    negativo = resto.front() == '-';
    resto.remove_prefix(1);
  }
  auto formato = std::chars_format::general;
  bool hexadecimal = false;
  if (resto.size() > 2 && resto[0] == '0' && (resto[1] == 'x' || resto[1] == 'X') &&
      (EsDigito(resto[2]) || resto[2] == '.' || (resto[2] >= 'a' && resto[2] <= 'f') ||
       (resto[2] >= 'A' && resto[2] <= 'F'))) {
    resto.remove_prefix(2);
    formato = std::chars_format::hex;
    hexadecimal = true;
  }
  // from_chars takes "inf", "infinity" and "nan(...)" without regard to case, as atof does.
  if (!hexadecimal && !resto.empty() && !EsDigito(resto.front()) && resto.front() != '.' &&
      !EmpiezaPorSinMayusculas(resto, "inf") && !EmpiezaPorSinMayusculas(resto, "nan")) {
    return 0.0;
  }
  double valor = 0.0;
  const auto [fin, error] = std::from_chars(resto.data(), resto.data() + resto.size(), valor, formato);
  if (error == std::errc::invalid_argument) {
    return 0.0;
  }
  if (error == std::errc::result_out_of_range) {
    return FueraDeRango(std::string_view(resto.data(), static_cast<std::size_t>(fin - resto.data())),
                        hexadecimal, negativo);
  }
  return negativo ? -valor : valor;
}

}  // namespace mdt
