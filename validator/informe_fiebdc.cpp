// The report "fiebdc.err": blocks appended one at a time, each written as UTF-8 with LF ends.
#include "validator/informe_fiebdc.h"

#include <cstdio>
#include <string_view>

#include "core/excepciones.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"

namespace {

// Appends the text with each line end (CR LF, LF CR, CR or LF) made one LF, and a final LF; a
// line end at the very end adds no empty line.
void AnadirLineas(std::string& salida, std::string_view texto) {
  const auto finDeLinea = [&texto](std::size_t desde) {
    for (std::size_t k = desde; k < texto.size(); ++k)
      if (texto[k] == '\r' || texto[k] == '\n') return k;
    return std::string_view::npos;
  };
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
