// Construction and copy rules of the records kept from the file.
#include "fiebdc/registros_fiebdc.h"

#include <memory>

#include "core/texto_numerico.h"

LineaMedicionFiebdc::LineaMedicionFiebdc(std::string_view tipo, std::string comentario,
                                         std::string_view unidades, std::string_view longitud,
                                         std::string_view anchura, std::string_view altura)
    : tipo_(EnteroInicial(tipo)),
      comentario_(std::move(comentario)),
      unidades_(DecimalInicial(unidades)),
      longitud_(DecimalInicial(longitud)),
      anchura_(DecimalInicial(anchura)),
      altura_(DecimalInicial(altura)) {}

LineaMedicionFiebdc::LineaMedicionFiebdc(std::string_view tipo, std::string comentario, double unidades,
                                         double longitud, double anchura, double altura)
    : tipo_(EnteroInicial(tipo)),
      comentario_(std::move(comentario)),
      unidades_(unidades),
      longitud_(longitud),
      anchura_(anchura),
      altura_(altura) {}

// The computed partial and the line number are copied too, so a copy keeps a value already worked
// out.
LineaMedicionFiebdc::LineaMedicionFiebdc(const LineaMedicionFiebdc& otra)
    : numeroLinea_(otra.numeroLinea_),
      tipo_(otra.tipo_),
      unidades_(otra.unidades_),
      longitud_(otra.longitud_),
      anchura_(otra.anchura_),
      altura_(otra.altura_),
      parcialCalculado_(otra.parcialCalculado_) {}

// No self check is needed: every member copied is a number, and the comment stays as it was.
LineaMedicionFiebdc& LineaMedicionFiebdc::operator=(const LineaMedicionFiebdc& otra) {
  numeroLinea_ = otra.numeroLinea_;
  tipo_ = otra.tipo_;
  unidades_ = otra.unidades_;
  longitud_ = otra.longitud_;
  anchura_ = otra.anchura_;
  altura_ = otra.altura_;
  parcialCalculado_ = otra.parcialCalculado_;
  return *this;
}

LineaDescompuestoFiebdc::LineaDescompuestoFiebdc(std::string codigoComponente, std::string_view factor,
                                                 std::string_view rendimiento)
    : codigoComponente_(std::move(codigoComponente)),
      factor_(DecimalInicial(factor)),
      rendimiento_(DecimalInicial(rendimiento)) {}

// The copy's measurement list stays null, so its const Mediciones gives the shared empty list.
LineaDescompuestoFiebdc::LineaDescompuestoFiebdc(const LineaDescompuestoFiebdc& otra)
    : numeroLinea_(otra.numeroLinea_),
      codigoComponente_(otra.codigoComponente_),
      factor_(otra.factor_),
      rendimiento_(otra.rendimiento_),
      parcialCalculado_(otra.parcialCalculado_) {}

// mediciones_ is left alone, so an assigned line keeps its own measurement lines.
LineaDescompuestoFiebdc& LineaDescompuestoFiebdc::operator=(const LineaDescompuestoFiebdc& otra) {
  numeroLinea_ = otra.numeroLinea_;
  codigoComponente_ = otra.codigoComponente_;
  factor_ = otra.factor_;
  rendimiento_ = otra.rendimiento_;
  parcialCalculado_ = otra.parcialCalculado_;
  return *this;
}

// The non-const form makes the list on its first call, even when the caller only reads it.
ListaAcotada<LineaMedicionFiebdc>& LineaDescompuestoFiebdc::Mediciones() {
  if (!mediciones_) mediciones_ = std::make_unique<ListaAcotada<LineaMedicionFiebdc>>();
  return *mediciones_;
}

// One static empty list stands for every line without measurements; nothing changes it.
const ListaAcotada<LineaMedicionFiebdc>& LineaDescompuestoFiebdc::Mediciones() const {
  static const ListaAcotada<LineaMedicionFiebdc> kNinguna;
  return mediciones_ ? *mediciones_ : kNinguna;
}

bool LineaDescompuestoFiebdc::AnadirMedicion(LineaMedicionFiebdc&& linea) {
  ListaAcotada<LineaMedicionFiebdc>& mediciones = Mediciones();
  // The number is the count before appending, so the lines run 0, 1, 2 and on.
  const int numero = mediciones.Numero();
  linea.PonerNumeroLinea(numero);
  // A full list returns 0 and nothing is stored.
  if (mediciones.Anadir(linea) == 0) return false;
  mediciones[numero] = std::move(linea);  // the list's append copies; the slot takes it whole
  return true;
}

// The calculated price stays 0 until PonerPrecioCalculado sets it.
ConceptoFiebdc::ConceptoFiebdc(std::string codigo, std::string unidad, std::string resumen,
                               std::string_view precio, int32_t tipo)
    : codigo_(std::move(codigo)),
      unidad_(std::move(unidad)),
      resumen_(std::move(resumen)),
      precioFichero_(DecimalInicial(precio)),
      tipo_(tipo) {}

ConceptoFiebdc& ConceptoFiebdc::operator=(const ConceptoFiebdc& otro) {
  // A copy is built and moved in, dropping the old lines; without the self check, copying a
  // concept into itself would strip its lines of their measurement lines.
  if (this != &otro) *this = ConceptoFiebdc(otro);
  return *this;
}

bool ConceptoFiebdc::AnadirLinea(LineaDescompuestoFiebdc&& linea) {
  // Numbered by the count of lines before it; AnadirMovido keeps the line's measurement lines, and
  // a zero result means a full list.
  linea.PonerNumeroLinea(lineas_.Numero());
  return lineas_.AnadirMovido(std::move(linea)) != 0;
}
