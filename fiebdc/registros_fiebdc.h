// What a FIEBDC-3 file states, kept as written beside the working database: its concepts, their
// decomposition lines and the measurement lines of those. Numbers are read from their texts as
// the C library's atof and atoi read them, whatever the process locale ("12,50" reads 12).
//
// Copies follow the file's record types: a copy-constructed decomposition line has no
// measurement lines and an assigned one keeps its own; a copy-constructed measurement line has no
// comment and an assigned one keeps its own. So the measurement lines of a decomposition line are
// reached through the line stored in its concept, never through a copy. Moves keep everything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/lista_acotada.h"

// Kinds of concept read from a ~C record.
enum TipoConceptoFiebdc : int32_t {
  ConceptoRaizPresupuesto = 10000,  // root of a budget file
  ConceptoRaizBanco = 10001,        // root of a price-bank file
  ConceptoCapitulo = 10002,
  ConceptoPresupuesto = 10005,  // "EF", "PU", or "PA" outside budget files
  ConceptoPorcentaje = 10006,
  ConceptoPartidaAlzada = 10007,  // "PA" in a budget file
  ConceptoUnidad = 10008,         // unit of work or basic element
  ConceptoOtro = 10009,
};

// Value of a measurement line that has not been computed yet.
inline constexpr double kParcialSinCalcular = -1;

class LineaMedicionFiebdc {
 public:
  LineaMedicionFiebdc() = default;
  LineaMedicionFiebdc(std::string_view tipo, std::string comentario, std::string_view unidades,
                      std::string_view longitud, std::string_view anchura, std::string_view altura);
  // The same with the four figures already read from their texts.
  LineaMedicionFiebdc(std::string_view tipo, std::string comentario, double unidades, double longitud,
                      double anchura, double altura);
  // Copies everything but the comment: a copy has none, an assigned line keeps its own.
  LineaMedicionFiebdc(const LineaMedicionFiebdc& otra);
  LineaMedicionFiebdc& operator=(const LineaMedicionFiebdc& otra);
  LineaMedicionFiebdc(LineaMedicionFiebdc&&) noexcept = default;
  LineaMedicionFiebdc& operator=(LineaMedicionFiebdc&&) noexcept = default;
  ~LineaMedicionFiebdc() = default;

  int32_t NumeroLinea() const { return numeroLinea_; }
  void PonerNumeroLinea(int32_t numero) { numeroLinea_ = numero; }
  int32_t Tipo() const { return tipo_; }
  const std::string& Comentario() const { return comentario_; }
  double Unidades() const { return unidades_; }
  double Longitud() const { return longitud_; }
  double Anchura() const { return anchura_; }
  double Altura() const { return altura_; }
  double ParcialCalculado() const { return parcialCalculado_; }
  void PonerParcialCalculado(double parcial) { parcialCalculado_ = parcial; }

 private:
  int32_t numeroLinea_ = 0;
  int32_t tipo_ = 0;
  std::string comentario_;
  double unidades_ = 0;
  double longitud_ = 0;
  double anchura_ = 0;
  double altura_ = 0;
  double parcialCalculado_ = kParcialSinCalcular;
};

class LineaDescompuestoFiebdc {
 public:
  LineaDescompuestoFiebdc() = default;
  LineaDescompuestoFiebdc(std::string codigoComponente, std::string_view factor,
                          std::string_view rendimiento);
  // Copies everything but the measurement lines: a copy has none, an assigned line keeps its own.
  LineaDescompuestoFiebdc(const LineaDescompuestoFiebdc& otra);
  LineaDescompuestoFiebdc& operator=(const LineaDescompuestoFiebdc& otra);
  LineaDescompuestoFiebdc(LineaDescompuestoFiebdc&&) noexcept = default;
  LineaDescompuestoFiebdc& operator=(LineaDescompuestoFiebdc&&) noexcept = default;
  ~LineaDescompuestoFiebdc() = default;

  // Numbers the line after the measurement lines already held and appends it; false only when
  // a bounded list is full. A line handed over whole keeps its comment; a copied one has none.
  bool AnadirMedicion(LineaMedicionFiebdc&& linea);
  bool AnadirMedicion(const LineaMedicionFiebdc& linea) { return AnadirMedicion(LineaMedicionFiebdc(linea)); }

  int32_t NumeroLinea() const { return numeroLinea_; }
  void PonerNumeroLinea(int32_t numero) { numeroLinea_ = numero; }
  const std::string& CodigoComponente() const { return codigoComponente_; }
  double Factor() const { return factor_; }
  double Rendimiento() const { return rendimiento_; }
  double ParcialCalculado() const { return parcialCalculado_; }
  void PonerParcialCalculado(double parcial) { parcialCalculado_ = parcial; }
  // The measurement lines, a list made at the first use that can change it.
  ListaAcotada<LineaMedicionFiebdc>& Mediciones();
  const ListaAcotada<LineaMedicionFiebdc>& Mediciones() const;

 private:
  int32_t numeroLinea_ = 0;
  std::string codigoComponente_;
  double factor_ = 0;
  double rendimiento_ = 0;
  double parcialCalculado_ = kParcialSinCalcular;
  // Most lines never get measurement lines: their list is made for the first.
  std::unique_ptr<ListaAcotada<LineaMedicionFiebdc>> mediciones_;
};

class ConceptoFiebdc {
 public:
  // A scratch concept: empty texts, both prices 0, kind ConceptoOtro.
  ConceptoFiebdc() = default;
  // A concept of a ~C record; the price in the file is read from its text, the calculated one is 0.
  ConceptoFiebdc(std::string codigo, std::string unidad, std::string resumen, std::string_view precio,
                 int32_t tipo);
  // A copy, built or assigned, holds copies of the decomposition lines: none of their measurement
  // lines, and nothing of what the assigned concept held before.
  ConceptoFiebdc(const ConceptoFiebdc&) = default;
  ConceptoFiebdc& operator=(const ConceptoFiebdc& otro);
  ConceptoFiebdc(ConceptoFiebdc&&) noexcept = default;
  ConceptoFiebdc& operator=(ConceptoFiebdc&&) noexcept = default;
  ~ConceptoFiebdc() = default;

  // Numbers the line after the lines already held and appends it; false only when a bounded list
  // is full. A line handed over whole keeps its measurement lines; a copied one has none.
  bool AnadirLinea(LineaDescompuestoFiebdc&& linea);
  bool AnadirLinea(const LineaDescompuestoFiebdc& linea) {
    return AnadirLinea(LineaDescompuestoFiebdc(linea));
  }
  // A copy of the decomposition: its lines carry no measurement lines.
  ListaAcotada<LineaDescompuestoFiebdc> Descomposicion() const { return lineas_; }
  // The decomposition itself, whose lines hold their measurement lines.
  ListaAcotada<LineaDescompuestoFiebdc>& Lineas() { return lineas_; }
  const ListaAcotada<LineaDescompuestoFiebdc>& Lineas() const { return lineas_; }

  // The code never changes once built: lists of concepts are indexed by it.
  const std::string& Codigo() const { return codigo_; }
  const std::string& Unidad() const { return unidad_; }
  void PonerUnidad(std::string unidad) { unidad_ = std::move(unidad); }
  const std::string& Resumen() const { return resumen_; }
  void PonerResumen(std::string resumen) { resumen_ = std::move(resumen); }
  double PrecioCalculado() const { return precioCalculado_; }
  void PonerPrecioCalculado(double precio) { precioCalculado_ = precio; }
  double PrecioFichero() const { return precioFichero_; }
  void PonerPrecioFichero(double precio) { precioFichero_ = precio; }
  int32_t Tipo() const { return tipo_; }

  // Concepts are equal when their codes are, byte for byte.
  friend bool operator==(const ConceptoFiebdc& a, const ConceptoFiebdc& b) { return a.codigo_ == b.codigo_; }

 private:
  std::string codigo_;
  std::string unidad_;
  std::string resumen_;
  double precioCalculado_ = 0;
  double precioFichero_ = 0;
  int32_t tipo_ = ConceptoOtro;
  ListaAcotada<LineaDescompuestoFiebdc> lineas_;
};

// Lists of these grow by moving: a reallocation must keep every line's measurement lines.
static_assert(std::is_nothrow_move_constructible_v<LineaMedicionFiebdc>);
static_assert(std::is_nothrow_move_constructible_v<LineaDescompuestoFiebdc>);
static_assert(std::is_nothrow_move_constructible_v<ConceptoFiebdc>);
