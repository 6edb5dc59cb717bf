// Element operations and sorting of the price sets.
#include "bank/conjuntos_precio.h"

#include <algorithm>
#include <memory>

namespace {

template <class Conjunto>
void OrdenarPrecios(Conjunto& conjunto) {
  // The comparator never calls one price less than another, so the stable sort leaves every
  // element where it was.
  std::stable_sort(conjunto.Items().begin(), conjunto.Items().end(), [](const Precio& a, const Precio& b) {
    return OperacionesElementosPrecio::Comparar(a, b) < 0;
  });
}

}  // namespace

void OperacionesElementosPrecio::Construir(Precio* elementos, std::size_t n) {
  // Placement-builds default prices, so the storage must not hold live prices.
  for (std::size_t i = 0; i < n; ++i) std::construct_at(elementos + i);
}

void OperacionesElementosPrecio::Destruir(Precio* elementos, std::size_t n) {
  std::destroy_n(elementos, n);
}

void OperacionesElementosPrecio::Asignar(Precio* destino, const Precio* fuente, std::size_t n, bool mismaFuente) {
  // With mismaFuente only the first source price is read, and it fills all n.
  for (std::size_t i = 0; i < n; ++i) destino[i].Asignar(mismaFuente ? *fuente : fuente[i]);
}

void OperacionesElementosPrecio::ConstruirCopia(Precio* destino, const Precio* fuente, std::size_t n,
                                                bool mismaFuente) {
  // Each price is default-built and then assigned, so it gets the semantics of Asignar rather than
  // of a copy constructor.
  Construir(destino, n);
  Asignar(destino, fuente, n, mismaFuente);
}

void PrecioCSet::Ordenar() { OrdenarPrecios(*this); }

void PrecioLSet::Ordenar() { OrdenarPrecios(*this); }
