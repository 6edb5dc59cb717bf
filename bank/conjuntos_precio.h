// The value sets of prices, PrecioCSet and PrecioLSet, with the element operations every price set
// uses and the helpers for arrays of sets. Elements are reached by position (Seek, Get, Append,
// Delete, GetNum); reading an element assigns it (Precio::Asignar), so it keeps its own decimals.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "bank/precio.h"

// The operations on runs of price elements. Prices have no order of their own: the comparison
// always answers "equal", so a sorted set keeps its order of arrival.
struct OperacionesElementosPrecio {
  // Builds n default prices in raw storage.
  static void Construir(Precio* elementos, std::size_t n);
  // Destroys n prices, leaving raw storage.
  static void Destruir(Precio* elementos, std::size_t n);
  // Assigns n prices: every one from the single source price when `mismaFuente`, otherwise price
  // i from source i.
  static void Asignar(Precio* destino, const Precio* fuente, std::size_t n, bool mismaFuente);
  // Builds n prices in raw storage, each first the default price and then assigned as Asignar does.
  static void ConstruirCopia(Precio* destino, const Precio* fuente, std::size_t n, bool mismaFuente);
  static int Comparar(const Precio&, const Precio&) { return 0; }
};

// A compact set of prices: inside its owner (which gives it the database) or on its own over a base.
class PrecioCSet : public PtCSetOf<Precio> {
 public:
  PrecioCSet() = default;
  explicit PrecioCSet(PtBase* base) : PtCSetOf<Precio>(1, base) {}
  // Sorts by the element comparison: the order stays as it is.
  void Ordenar();
};

// A list of prices; the same operations as PrecioCSet.
class PrecioLSet : public PtLSetOf<Precio> {
 public:
  PrecioLSet() = default;
  explicit PrecioLSet(PtBase* base) : PtLSetOf<Precio>(1, base) {}
  void Ordenar();
};

// Arrays of price sets: n default sets, n copies of one set or a copy of an array; every set's
// prices are copied with their own decimals and dates.
template <class Conjunto>
std::vector<Conjunto> ConjuntosPrecio(std::size_t n) {
  return std::vector<Conjunto>(n);
}
template <class Conjunto>
std::vector<Conjunto> ConjuntosPrecio(std::size_t n, const Conjunto& modelo) {
  return std::vector<Conjunto>(n, modelo);
}
template <class Conjunto>
std::vector<Conjunto> ConjuntosPrecio(std::span<const Conjunto> fuente) {
  return std::vector<Conjunto>(fuente.begin(), fuente.end());
}
// Assigns every set of `destino` from one set, or set i from set i of `fuente` (the shorter count).
template <class Conjunto>
void AsignarConjuntosPrecio(std::span<Conjunto> destino, const Conjunto& modelo) {
  for (Conjunto& c : destino) c = modelo;
}
template <class Conjunto>
void AsignarConjuntosPrecio(std::span<Conjunto> destino, std::span<const Conjunto> fuente) {
  for (std::size_t i = 0; i < destino.size() && i < fuente.size(); ++i) destino[i] = fuente[i];
}
