// Fields and numbers of the earthworks text model file.
//
// The file is a stream of fields, each ended by '|'. Newlines and tabs are dropped wherever they
// stand; a carriage return right before a newline is dropped with it (so CR LF files read as their
// LF twins), any other carriage return stays in its field. At the end of the input the field being
// read becomes "*FIN", and so does every later read. Texts are Windows-1252 bytes, kept unchanged.
//
// A field is a value wherever it stands, whatever its text. Only a marker (a section name or a row
// marker such as "**CAMINO") that starts a line, where the reading expects a value or another
// marker, ends the rows being read: writers put every marker at the start of a line and never a
// value there, so a row that runs into one was announced by a count that is too large.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// The next field of the stream, read where a value stands. Throws std::runtime_error "ist is bad" on
// a read error of the stream (not at the end of the input). Keeps with the stream the lines read and
// the row ends met (mdt::LineasLeidasMT, mdt::SeccionesLeidasMT).
std::string LeerLineaModeloMT(std::istream& ist);

namespace mdt {

// The row markers of the file.
inline constexpr std::string_view kMarcaConexionesMT = "**CONEXIONES";
inline constexpr std::string_view kMarcaCortesMT = "**CORTES";
inline constexpr std::string_view kMarcaCaminoMT = "**CAMINO";
inline constexpr std::string_view kMarcaNodosMT = "***NODOS";
inline constexpr std::string_view kMarcaCapasMT = "**CAPAS";
inline constexpr std::string_view kMarcaTramosMT = "***TRAMOS";
inline constexpr std::string_view kMarcaVolinfosMT = "***VOLINFOS";
inline constexpr std::string_view kMarcaTerraplenesMT = "****TERRAPLENES";
inline constexpr std::string_view kMarcaDesmontesMT = "****DESMONTES";
inline constexpr std::string_view kMarcaCapasFilaMT = "*****Capas";

// The next field, read where the marker `marca` stands: that marker at the start of a line is in
// its place; any other marker there ends the rows being read, as with LeerLineaModeloMT.
std::string LeerMarcaMT(std::istream& ist, std::string_view marca);
// Notes that the field just read ends the rows being read: a row whose fields do not fall where
// their row puts them (its count or an earlier one was wrong).
void FinFilasMT(std::ios_base& ist);

// The field that stands for the end of the input.
inline constexpr std::string_view kFinModeloMT = "*FIN";

// The leading integer of a field as C atoi reads it (leading white space, a sign, digits; the rest
// ignored; 0 when there is none), clamped to the int range. Independent of the locale.
std::int32_t EnteroCampoMT(std::string_view campo);
// The leading real number of a field as C atof reads it (decimal or hexadecimal, "inf", "nan"; the
// rest ignored; 0 when there is none). Independent of the locale.
double RealCampoMT(std::string_view campo);
// A flag: any integer other than 0 is set.
inline bool IndicadorCampoMT(std::string_view campo) { return EnteroCampoMT(campo) != 0; }

// The line breaks read from the stream so far.
long LineasLeidasMT(std::ios_base& ist);
// The line of the last field read.
long LineaCampoMT(std::ios_base& ist);
// Where, in the last field read, the text of its last line begins when a line break stands inside
// it after its first character (0 otherwise).
std::size_t InicioUltimaLineaMT(std::ios_base& ist);
// How many fields read from the stream so far ended the rows being read (a marker out of its place
// at the start of a line, or the end of the input): rows that grow this count ran into what follows.
long SeccionesLeidasMT(std::ios_base& ist);
// The line of the last such field.
long LineaSeccionMT(std::ios_base& ist);
// The line of the first such field since OlvidarPrimeraSeccionMT (0 when none).
void OlvidarPrimeraSeccionMT(std::ios_base& ist);
long LineaPrimeraSeccionMT(std::ios_base& ist);
// Whether the last field read stood for an end of input reached before any "*FIN" field.
bool FinPrematuroMT(std::ios_base& ist);
// Whether the field names a section of the file.
bool EsSeccionMT(std::string_view campo);
// Whether the field is a section name or a row marker.
bool EsMarcaMT(std::string_view campo);

// A text model file that ends before its "*FIN" field, or a section whose rows run out before its
// count: the message names the line where the reading stopped.
class ErrorModeloIncompletoMT : public std::runtime_error {
 public:
  ErrorModeloIncompletoMT(long linea, const std::string& detalle);
};

// A value of the file that the model does not take: a real number that is not finite or whose
// magnitude passes kRealMaximoMT, or a divisor too small to divide by. The message names the line.
class ErrorValorModeloMT : public std::runtime_error {
 public:
  ErrorValorModeloMT(long linea, const std::string& detalle, std::string_view campo);
};

// The greatest magnitude of a real number of the file: far beyond any station, volume or distance of
// a work, and small enough that the model's sums, products and quotients of such values (over
// divisors of at least 1 / kRealMaximoMT) stay finite.
inline constexpr double kRealMaximoMT = 1e15;

// The next field read as an integer, a real number or a flag. A real number that is not finite
// or whose magnitude passes kRealMaximoMT raises ErrorValorModeloMT naming its line.
inline std::int32_t LeerEnteroMT(std::istream& ist) { return EnteroCampoMT(LeerLineaModeloMT(ist)); }
double LeerRealMT(std::istream& ist);
// The real number of `campo`, the field just read from `ist`, refused as LeerRealMT refuses it
// (without `acotado`, only when it is not finite).
double RealAdmitidoMT(std::istream& ist, const std::string& campo, bool acotado = true);
// ErrorValorModeloMT naming `linea` and `campo` when the value's magnitude passes kRealMaximoMT.
void ComprobarMagnitudMT(long linea, double valor, const std::string& campo);
// Whether `campo`, the field just read, stands for the end of the input or is a marker: the row being
// read ran into what follows and is refused as incomplete, not for the value it read there.
bool FilasInterrumpidasMT(std::istream& ist, std::string_view campo);
inline bool LeerIndicadorMT(std::istream& ist) { return IndicadorCampoMT(LeerLineaModeloMT(ist)); }
// The next field read as a real number that divides: as LeerRealMT, and ErrorValorModeloMT when it
// is not 0 and its magnitude is below 1 / kRealMaximoMT (a 0, which hand-made catalogues carry for
// materials they do not use, is read as before).
double LeerDivisorMT(std::istream& ist);

// A real number as the file writes it: fixed notation with at least six decimals, and as many more
// as the value needs to read back exactly (the shortest such text), whatever the stream's locale.
// A value of at most six decimals is written as a classic-locale stream with fixed and show-point
// writes it.
struct RealMT {
  double valor;
};
std::ostream& operator<<(std::ostream& salida, RealMT real);
// The same text as a string.
std::string TextoRealMT(double valor);

// Sets the fixed and show-point flags the rows of the file are written with (left set).
inline void PrepararSalidaMT(std::ostream& salida) { salida.setf(std::ios::fixed | std::ios::showpoint); }

}  // namespace mdt

namespace mdt {

// True when the input holds no further character (the rows announced by a count stop there, so a
// crafted count builds no more records than the input holds). Throws like LeerLineaModeloMT.
bool FinEntradaMT(std::istream& ist);

}  // namespace mdt
