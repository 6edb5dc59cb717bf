// The report "fiebdc.err": blocks appended one at a time, each written as UTF-8 with LF ends.
#include "validator/informe_fiebdc.h"

#include <cstdio>
#include <string_view>

#include "core/excepciones.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"

namespace {

// The text with each line end (CR LF, LF CR, CR or LF) made one LF and a continuation line
// started by `continuacion`; a line end at the very end adds no empty line.
std::string Lineas(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size() + 1);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      if (i + 1 < texto.size() && (texto[i + 1] == '\r' || texto[i + 1] == '\n') && texto[i + 1] != c) ++i;
      if (i + 1 < texto.size()) salida += '\n';
      continue;
    }
    salida += c;
  }
  salida += '\n';
  return salida;
}

// Appends the one-byte text to the report as UTF-8.
void Anadir(const std::string& texto) {
  const std::string utf8 = os::Windows1252ToUtf8(texto);
  std::FILE* salida = os::OpenFile(kInformeFiebdc, "ab");
  if (!salida) throw error_fichero_apertura(kInformeFiebdc);
  const bool escrito = std::fwrite(utf8.data(), 1, utf8.size(), salida) == utf8.size();
  if (std::fclose(salida) != 0 || !escrito) throw error_fichero_apertura(kInformeFiebdc);
}

// The longest line of the recalculation, in bytes of the one-byte text.
constexpr std::size_t kLargoLineaRecalculo = 99;

}  // namespace

void EscribirBloqueInforme(bool cabecera, const std::string& fichero, const std::string& registro,
                           const ListaAcotada<std::string>& mensajes) {
  std::string bloque;
  if (cabecera) bloque += Lineas("Errores encontrados en fichero " + fichero) + "\n";
  bloque += Lineas("~" + registro);
  for (int i = 0; i < mensajes.Numero(); ++i) bloque += Lineas("\t-" + mensajes[i]);
  Anadir(bloque);
}

void EscribirLineaInforme(const std::string& linea) {
  Anadir(Lineas(std::string_view(linea).substr(0, kLargoLineaRecalculo)));
}

void VaciarInforme() {
  std::FILE* salida = os::OpenFile(kInformeFiebdc, "wb");
  if (!salida) throw error_fichero_apertura(kInformeFiebdc);
  std::fclose(salida);
}

void BorrarInforme() { os::RemoveFile(kInformeFiebdc); }

long long TamanoInforme() { return os::FileSize(kInformeFiebdc).value_or(0); }
