// Partida: the item's records of a fixed-width listing of a chapter tree. Texts of the file
// (codes, summaries, comments) are data copied into their fields, never a format; widths count
// bytes of the Windows-1252 text; numbers are written independently of the process locale.
#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "persistence/retenido.h"
#include "works/obras.h"

namespace {

// The text cut or padded with blanks to the width.
std::string Campo(const std::string& texto, size_t ancho) {
  // Example: "ABC" at width 5 becomes "ABC" followed by two blanks, and "ABCDEFG" at width 5
  // becomes "ABCDE".
  std::string campo = texto.substr(0, ancho);
  campo.resize(ancho, ' ');
  return campo;
}

// The value as "%013.3f" writes it ("%012.3f" when negative), without the decimal point.
std::string Numero(double valor) {
  // Example: 1.5 is written "1.500", padded to "000000001.500", then loses the point to give
  // "000000001500" (12 characters). -1.5 gives "-0000001500" (11 characters). A conversion failure
  // writes the digits of "0.000".
  char buffer[400];
  const double absoluto = valor < 0 ? -valor : valor;
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, absoluto, std::chars_format::fixed, 3);
  std::string cifras = r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("0.000");
  const size_t ancho = valor < 0 ? 12 : 13;
  const std::string signo = valor < 0 ? "-" : "";
  // Zeros are added only when the text is shorter than the width; a longer number stays whole and
  // widens its record.
  if (signo.size() + cifras.size() < ancho) cifras.insert(0, ancho - signo.size() - cifras.size(), '0');
  std::string texto = signo + cifras;
  texto.erase(texto.find('.'), 1);
  return texto;
}

std::string Texto(const PtString& texto) { return texto.Narrow(); }

}  // namespace

// Empty when the item has no price concept.
PtString Partida::TextoConcepto() {
  Retenido<Turno> concepto(ConceptoPrecio());
  return concepto ? concepto->ObtenerTexto() : PtString();
}

// The position counts from 0 and is written from 1 with at least three digits. Example: parent
// chapter "C1" and position 4 give "C1005", padded with blanks to 15.
std::string Partida::CapituloYNumero(int posicion) {
  std::string numero(8, '\0');
  const auto r = std::to_chars(numero.data(), numero.data() + numero.size(), posicion + 1);
  numero.resize(static_cast<size_t>(r.ptr - numero.data()));
  if (numero.size() < 3) numero.insert(0, 3 - numero.size(), '0');
  return Campo(Texto(CodigoCapituloPadre()) + numero, 15);
}

// The first record is the given text with its first three bytes replaced by "P04"; a text shorter
// than three bytes becomes "P04" alone. The P05 record holds chapter and number (15), code (15),
// unit (5), current price, quantity 1 and summary (30).
std::vector<std::string> Partida::RegistrosListado(const std::string& texto, int posicion) {
  std::vector<std::string> registros;
  std::string p04 = texto;
  p04.replace(0, std::min<size_t>(3, p04.size()), "P04");
  registros.push_back(p04);
  Retenido<Turno> concepto(ConceptoPrecio());
  const std::string unidad = concepto ? Texto(concepto->ObtenerUnidad()) : std::string();
  const std::string resumen = concepto ? Texto(concepto->ObtenerResumen()) : std::string();
  concepto.Soltar();
  registros.push_back("P05" + CapituloYNumero(posicion) + Campo(Texto(Codigo()), 15) + Campo(unidad, 5) +
                      Numero(PrecioActual().Valor()) + Numero(Cantidad1()) + Campo(resumen, 30));
  return registros;
}

// After the P06 header, the concept text is split into P07 records of kAnchoTextoListado bytes
// each. The last piece may be shorter and is not padded, and an empty text gives the header alone.
std::vector<std::string> Partida::RegistrosTextoListado(const std::string& texto, int posicion) {
  std::vector<std::string> registros;
  registros.push_back("P06" + CapituloYNumero(posicion) + texto);
  const std::string concepto = Texto(TextoConcepto());
  for (size_t desde = 0; desde < concepto.size(); desde += kAnchoTextoListado)
    registros.push_back("P07" + concepto.substr(desde, kAnchoTextoListado));
  return registros;
}

// One P10 header, then one P11 record for each line of each own measurement. Entries whose object
// is gone are passed over, and any other read failure raises.
std::vector<std::string> Partida::RegistrosMedicionListado(const std::string& texto, int posicion) {
  std::vector<std::string> registros;
  registros.push_back("P10" + CapituloYNumero(posicion) + texto);
  MedicionOnDemandLSet* mediciones = Mediciones();
  for (int m = 0; mediciones && m < mediciones->GetNum(); ++m) {
    Retenido<Medicion> medicion;
    const int estado = mediciones->Get(medicion.Recibir(), m, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    for (int l = 0; l < medicion->Lineas().GetNum(); ++l) {
      Retenido<LineaMedicion> linea;
      const int leida = medicion->Lineas().Get(linea.Recibir(), l, 0);
      if (leida == pt::kNoSuchObject) continue;
      medicion->Comprobar(leida);
      // 'S' marks only a line that is not simple and is excluded from the total; every other line
      // is written with 'D'.
      const char letra = !linea->EsLineaSimple() && linea->ExcluidaDelTotal() ? 'S' : 'D';
      std::string registro = std::string("P11") + letra + Campo(Texto(linea->Comentario()), 100);
      // Each value of the line is appended in order, using Numero's width.
      for (double valor : linea->Valores().Items()) registro += Numero(valor);
      registros.push_back(registro);
    }
  }
  return registros;
}
