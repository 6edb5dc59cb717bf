// The concept list and its index by code.
#include "fiebdc/lista_conceptos_fiebdc.h"

#include <utility>

// The new concept's order is its index in resto_, counted by cuentaResto_; if an earlier concept
// has the same code, Indexar keeps that one.
int ListaConceptosFiebdc::Anadir(const ConceptoFiebdc& concepto) {
  if (resto_.Anadir(concepto) == 0) return 0;
  Indexar(concepto.Codigo(), Lugar{false, cuentaResto_++, concepto.Tipo()});
  return 1;
}

int ListaConceptosFiebdc::Insertar(int posicion, const ConceptoFiebdc& concepto) {
  if (posicion < 0 || posicion > Numero()) return 0;
  // An empty front part makes position 0 equal TamanoFrente(), and this branch takes it.
  if (posicion == 0) {
    if (frente_.Insertar(0, concepto) == 0) return 0;
    // Lowering frenteInicio_ makes the new order the front's position 0 without renumbering the
    // others. For example, with orders [0,2), the new order -1 gives position 0 and order 0 moves
    // to position 1.
    Indexar(concepto.Codigo(), Lugar{true, --frenteInicio_, concepto.Tipo()});
  } else if (posicion == TamanoFrente()) {
    if (frente_.Anadir(concepto) == 0) return 0;
    Indexar(concepto.Codigo(), Lugar{true, frenteFin_++, concepto.Tipo()});
  } else {
    // Only one list can take an insertion in its middle, so every order changes and the index is
    // rebuilt.
    Juntar();
    if (resto_.Insertar(posicion, concepto) == 0) return 0;
    Reconstruir();
  }
  return 1;
}

ListaAcotada<ConceptoFiebdc> ListaConceptosFiebdc::Lista() const {
  ListaAcotada<ConceptoFiebdc> lista;
  for (int i = 0; i < Numero(); ++i) lista.Anadir((*this)[i]);
  return lista;
}

void ListaConceptosFiebdc::Juntar() {
  if (frente_.Numero() == 0) return;
  // Each concept is moved into a scratch slot, so that its lines keep their measurement lines.
  ListaAcotada<ConceptoFiebdc> junta;
  auto mover = [&junta](ConceptoFiebdc& concepto) {
    junta.Anadir(ConceptoFiebdc());
    junta[junta.Numero() - 1] = std::move(concepto);
  };
  for (int i = 0; i < frente_.Numero(); ++i) mover(frente_[i]);
  for (int i = 0; i < resto_.Numero(); ++i) mover(resto_[i]);
  frente_.Vaciar();
  resto_ = std::move(junta);
}

int ListaConceptosFiebdc::Buscar(std::string_view codigo) const {
  const Lugar* lugar = indice_.Buscar(codigo);
  return lugar ? PosicionDe(*lugar) : kNoEncontrado;
}

void ListaConceptosFiebdc::Vaciar() {
  for (int i = 0; i < Numero(); ++i) (*this)[i].Lineas().Vaciar();
  frente_.Vaciar();
  resto_.Vaciar();
  indice_.Vaciar();
  frenteInicio_ = 0;
  frenteFin_ = 0;
  cuentaResto_ = 0;
}

int ListaConceptosFiebdc::PosicionDe(const Lugar& lugar) const {
  // Rest orders count after the whole front part. For example, with TamanoFrente() of 3, rest
  // order 2 is position 5.
  return lugar.frente ? lugar.orden - frenteInicio_ : TamanoFrente() + lugar.orden;
}

void ListaConceptosFiebdc::Indexar(const std::string& codigo, const Lugar& lugar) {
  const auto [existente, nuevo] = indice_.Insertar(codigo, lugar);
  // A concept inserted at the front may come before an indexed concept of its code, so it takes
  // that entry.
  if (!nuevo && PosicionDe(lugar) < PosicionDe(*existente)) *existente = lugar;
}

void ListaConceptosFiebdc::Reconstruir() {
  indice_.Vaciar();
  frenteInicio_ = 0;
  frenteFin_ = 0;
  cuentaResto_ = resto_.Numero();
  indice_.Reservar(static_cast<std::size_t>(cuentaResto_));
  // Entries are inserted in list order, and Insertar keeps an existing entry, so each code keeps
  // its first concept.
  for (int i = 0; i < cuentaResto_; ++i)
    indice_.Insertar(resto_[i].Codigo(), Lugar{false, i, resto_[i].Tipo()});
}
