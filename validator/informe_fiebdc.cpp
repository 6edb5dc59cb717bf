// The report "fiebdc.err": blocks appended through one open file, each written as UTF-8 with LF ends.
#include "validator/informe_fiebdc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/os/codepage.h"
#include "platform/os/files.h"

namespace {

// The place of the first CR or LF of the text from `desde` on, or npos: sixteen bytes at a time
// where the processor compares them at once.
std::size_t FinDeLinea(std::string_view texto, std::size_t desde) {
  const char* p = texto.data();
  std::size_t k = desde;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; k + 16 <= texto.size(); k += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    const int finales = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
    if (finales != 0) return k + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(finales)));
  }
#endif
  for (; k < texto.size(); ++k)
    if (p[k] == '\r' || p[k] == '\n') return k;
  return std::string_view::npos;
}

// Appends the text with each line end (CR LF, LF CR, CR or LF) made one LF, and a final LF; a
// line end at the very end adds no empty line.
void AnadirLineas(std::string& salida, std::string_view texto) {
  const auto finDeLinea = [&texto](std::size_t desde) { return FinDeLinea(texto, desde); };
  salida.reserve(salida.size() + texto.size() + 1);
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::size_t fin = finDeLinea(i);
    if (fin == std::string_view::npos) {
      salida.append(texto.substr(i));
      break;
    }
    salida.append(texto.substr(i, fin - i));
    i = fin + 1;
    if (i < texto.size() && (texto[i] == '\r' || texto[i] == '\n') && texto[i] != texto[fin]) ++i;
    if (i < texto.size()) salida += '\n';
  }
  salida += '\n';
}

std::string Lineas(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size() + 1);
  AnadirLineas(salida, texto);
  return salida;
}

// Why the system refused the last write, in the words of the program's messages where they are
// common, else in the system's own.
std::string Causa(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "no hay permiso para escribir en ella";
    case EROFS:
      return "es de solo lectura";
    case ENOSPC:
    case EDQUOT:
      return "no queda espacio en el disco";
    case 0:  // refused before it was opened: something there is no plain file
    case EISDIR:
      return "el nombre es el de algo que no es un fichero";
    default:
      return std::strerror(error);
  }
}

// The report could not be written: the message names it, the folder and why.
[[noreturn]] void NoSeEscribe() { NoSeEscribeFichero(kInformeFiebdc, errno); }

// The longest line of the recalculation, in bytes of the one-byte text.
constexpr std::size_t kLargoLineaRecalculo = 99;

}  // namespace

void NoSeEscribeFichero(const char* fichero, int error) {
  const std::string carpeta = os::CurrentDirectory().value_or(".");
  throw std::runtime_error(std::string("No se puede escribir el fichero ") + fichero + " en la carpeta " +
                           os::Utf8ToWindows1252(carpeta).value_or(carpeta) + ": " + Causa(error));
}

void InformeFiebdc::Anadir(const std::string& texto) {
  const std::string utf8 = os::Windows1252ToUtf8(texto);
  if (!salida_) {
    errno = 0;
    salida_ = os::OpenFile(kInformeFiebdc, "ab");
    if (!salida_) NoSeEscribe();
  }
  if (std::fwrite(utf8.data(), 1, utf8.size(), salida_) != utf8.size()) NoSeEscribe();
}

void InformeFiebdc::Bloque(bool cabecera, const std::string& fichero, const std::string& registro,
                           const ListaAcotada<std::string>& mensajes) {
  std::string bloque;
  if (cabecera) {
    AnadirLineas(bloque, "Errores encontrados en fichero " + fichero);
    bloque += '\n';
  }
  bloque += '~';
  AnadirLineas(bloque, registro);
  for (int i = 0; i < mensajes.Numero(); ++i) {
    bloque += "\t-";
    AnadirLineas(bloque, mensajes[i]);
  }
  Anadir(bloque);
}

void InformeFiebdc::Aviso(bool cabecera, const std::string& fichero, const std::string& mensaje) {
  std::string bloque;
  if (cabecera) {
    AnadirLineas(bloque, "Errores encontrados en fichero " + fichero);
    bloque += '\n';
  }
  bloque += "\t-";
  AnadirLineas(bloque, mensaje);
  Anadir(bloque);
}

void InformeFiebdc::Linea(const std::string& linea) {
  Anadir(Lineas(std::string_view(linea).substr(0, kLargoLineaRecalculo)));
}

void InformeFiebdc::Volcar() {
  if (salida_ && std::fflush(salida_) != 0) NoSeEscribe();
}

void InformeFiebdc::Cerrar() {
  if (!salida_) return;
  errno = 0;
  const bool volcado = std::fflush(salida_) == 0;
  const int error = errno;
  const bool cerrado = std::fclose(std::exchange(salida_, nullptr)) == 0;
  if (!volcado) errno = error;
  if (!volcado || !cerrado) NoSeEscribe();
}

void InformeFiebdc::Soltar() {
  if (salida_) std::fclose(std::exchange(salida_, nullptr));
}

void EscribirBloqueInforme(bool cabecera, const std::string& fichero, const std::string& registro,
                           const ListaAcotada<std::string>& mensajes) {
  InformeFiebdc informe;
  informe.Bloque(cabecera, fichero, registro, mensajes);
  informe.Cerrar();
}

void EscribirAvisoInforme(bool cabecera, const std::string& fichero, const std::string& mensaje) {
  InformeFiebdc informe;
  informe.Aviso(cabecera, fichero, mensaje);
  informe.Cerrar();
}

void EscribirLineaInforme(const std::string& linea) {
  InformeFiebdc informe;
  informe.Linea(linea);
  informe.Cerrar();
}

void VaciarInforme() {
  errno = 0;
  std::FILE* salida = os::OpenFile(kInformeFiebdc, "wb");
  if (!salida) NoSeEscribe();
  std::fclose(salida);
}

void BorrarInforme() { os::RemoveFile(kInformeFiebdc); }

long long TamanoInforme() { return os::FileSize(kInformeFiebdc).value_or(0); }
