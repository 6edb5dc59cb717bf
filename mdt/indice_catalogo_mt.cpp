// The text model's material catalogue searched through indexes that grow with it.
#include "mdt/indice_catalogo_mt.h"

// Walks only the materials from indexados_ to the list's current end, so each material is indexed
// once however often lookups run. try_emplace keeps the first index of a code, while the class
// entry is overwritten and ends on the last; for classes [1, 3, 1] the entry for 1 holds 2.
void IndiceCatalogoMT::Indexar() const {
  for (; indexados_ < materiales_.size(); ++indexados_) {
    const MaterialMT& material = materiales_[indexados_];
    porCodigo_.try_emplace(material.GetCodigo(), indexados_);
    ultimoDeClase_[material.GetClase()] = indexados_;
  }
}

// The pointer goes into the list, so an append that reallocates it leaves an earlier pointer
// dangling.
const MaterialMT* IndiceCatalogoMT::PrimeroDeCodigo(std::string_view codigo) const {
  Indexar();
  const auto encontrado = porCodigo_.find(codigo);
  return encontrado == porCodigo_.end() ? nullptr : &materiales_[encontrado->second];
}

const MaterialMT* IndiceCatalogoMT::UltimoDeClase(std::int32_t clase) const {
  Indexar();
  const auto encontrado = ultimoDeClase_.find(clase);
  return encontrado == ultimoDeClase_.end() ? nullptr : &materiales_[encontrado->second];
}
