// GeneradorParametrico: the concrete concept a parametric code names, built inside a database.
// A code is a family's six-character prefix followed by one option letter per parameter. Between a
// source database (which holds the parametric concepts) and a target database (which receives what
// is built; the two may be the same), it builds the code's element or unit of work: through the
// parametric library the source's "DLLDLL$" record names, or from the family's stored description.
// It also computes the five values "ce", "eCO2", "m", "v" and "d" of any parametric code.
#pragma once

#include <string>
#include <vector>

#include "core/dinero.h"
#include "core/lista_acotada.h"
#include "platform/objectdb/objectdb.h"

class ConceptoParametrico;
class UnidadDeObra;

class GeneradorParametrico {
 public:
  // Deepest nesting of component codes built or valued by recursion.
  static constexpr std::size_t kProfundidadMaxima = 32;

  GeneradorParametrico(PtBase* baseOrigen, PtBase* baseDestino);

  // The family's stored concept with the code's option letters applied (held by the caller), or
  // null. With the library route the code's concept is built in the target (committed) and the
  // answer is null.
  ConceptoParametrico* BuscarConcepto(const PtString& codigo);
  // Builds the derived element or unit in the target from the stored family concept. With a
  // price slot the unit is deleted again and its price written there.
  void ConstruirConcepto(const PtString& codigo, Dinero* precio);
  // The value "ce", "eCO2", "m", "v" or "d" of the code: read on its element, summed over its
  // unit's lines. With a result slot the unit made for the sum is deleted again.
  double CalcularValor(const PtString& codigo, const PtString& nombre, double* resultado);
  // The five values in the order "ce", "eCO2", "m", "v", "d"; with `construir` the concept is
  // built first (with the price slot).
  ListaAcotada<double> Valores(const PtString& codigo, Dinero* precio, bool construir);
  // Builds the code's concept and its values and keeps them, inside one transaction of the target:
  // a failure leaves nothing half-built and raises to the caller.
  void Generar(const PtString& codigo);
  // With a stored concept deriving exactly this code: its values priced, then the target's unit
  // of the code (held by the caller) written to `unidad`. True when a unit was written.
  bool ObtenerUnidad(const PtString& codigo, UnidadDeObra** unidad);
  bool EsElemento(const PtString& codigo);
  bool EsUnidad(const PtString& codigo);
  static PtString SiguienteCodigo(const PtString& codigo);

  PtBase* BaseOrigen() const { return baseOrigen_; }
  PtBase* BaseDestino() const { return baseDestino_; }

 private:
  bool DosBases() const { return baseOrigen_ != baseDestino_; }
  // The stored family concept of the code when the code's length fits its parameters (held).
  ConceptoParametrico* ConceptoUtil(const PtString& codigo);
  // Whether the source database's "DLLDLL$" record names a library (the DLL route).
  bool RutaDll();
  // Enters a code being built or valued; a code met again, or too deep a nesting, is refused
  // with error_datos naming the code.
  void Entrar(std::vector<std::string>& enCurso, const PtString& codigo);

  PtBase* baseOrigen_;
  PtBase* baseDestino_;
  std::vector<std::string> construyendo_;
  std::vector<std::string> valorando_;
};
