// The concept list and its index by code.
#include "fiebdc/lista_conceptos_fiebdc.h"

int ListaConceptosFiebdc::Anadir(const ConceptoFiebdc& concepto) {
  if (lista_.Anadir(concepto) == 0) return 0;
  Indexar(concepto.Codigo(), Lugar{false, resto_++});
  return 1;
}

int ListaConceptosFiebdc::Insertar(int posicion, const ConceptoFiebdc& concepto) {
  if (posicion < 0 || posicion > lista_.Numero()) return 0;
  if (lista_.Insertar(posicion, concepto) == 0) return 0;
  if (posicion == 0) {
    Indexar(concepto.Codigo(), Lugar{true, --frenteInicio_});
  } else if (posicion == TamanoFrente()) {
    Indexar(concepto.Codigo(), Lugar{true, frenteFin_++});
  } else {
    Reconstruir();
  }
  return 1;
}

int ListaConceptosFiebdc::Buscar(std::string_view codigo) const {
  const auto encontrado = indice_.find(codigo);
  return encontrado == indice_.end() ? kNoEncontrado : PosicionDe(encontrado->second);
}

void ListaConceptosFiebdc::Vaciar() {
  for (int i = 0; i < lista_.Numero(); ++i) lista_[i].Lineas().Vaciar();
  lista_.Vaciar();
  indice_.clear();
  frenteInicio_ = 0;
  frenteFin_ = 0;
  resto_ = 0;
}

int ListaConceptosFiebdc::PosicionDe(const Lugar& lugar) const {
  return lugar.frente ? lugar.orden - frenteInicio_ : TamanoFrente() + lugar.orden;
}

void ListaConceptosFiebdc::Indexar(const std::string& codigo, const Lugar& lugar) {
  const auto [existente, nuevo] = indice_.try_emplace(codigo, lugar);
  if (!nuevo && PosicionDe(lugar) < PosicionDe(existente->second)) existente->second = lugar;
}

void ListaConceptosFiebdc::Reconstruir() {
  indice_.clear();
  frenteInicio_ = 0;
  frenteFin_ = 0;
  resto_ = lista_.Numero();
  for (int i = 0; i < resto_; ++i) indice_.try_emplace(lista_[i].Codigo(), Lugar{false, i});
}
