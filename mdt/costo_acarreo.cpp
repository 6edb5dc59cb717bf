// Haulage cost records and their unit costs.
#include "mdt/costo_acarreo.h"

#include <stdexcept>

bool operator<(const CosteUnitario& a, const CosteUnitario& b) { return a.GetClave() < b.GetClave(); }
// Equality is derived from the key order alone, so (3, 1.5) and (3, 9.0) compare equal.
bool operator==(const CosteUnitario& a, const CosteUnitario& b) { return !(a < b) && !(b < a); }
// Both pointers are dereferenced, so neither may be null.
bool CosteUnitarioMenor(std::shared_ptr<CosteUnitario> a, std::shared_ptr<CosteUnitario> b) {
  return *a < *b;
}
bool CosteUnitarioIgual(std::shared_ptr<CosteUnitario> a, std::shared_ptr<CosteUnitario> b) {
  return *a == *b;
}

void CostoAcarreo::AgregarCoste(CosteUnitario coste) {
  auto nuevo = std::make_shared<CosteUnitario>(coste);
  // The copy exists before this check; when the check throws, the list is left unchanged.
  if (costes_.size() >= costes_.max_size()) throw std::length_error("list too long");
  costes_.push_back(std::move(nuevo));
}

void CostoAcarreo::QuitarCoste(CosteUnitario coste) {
  const auto clave = std::make_shared<CosteUnitario>(coste);
  // The value is ignored: every non-null entry with the same key goes, and null entries stay.
  costes_.remove_if([&](const auto& c) { return c && *c == *clave; });
}

// Records with equal codes are equal, whatever their texts and unit costs hold.
bool operator<(const CostoAcarreo& a, const CostoAcarreo& b) { return a.GetCodigo() < b.GetCodigo(); }
bool operator==(const CostoAcarreo& a, const CostoAcarreo& b) { return !(a < b) && !(b < a); }
bool CostoAcarreoMenor(std::shared_ptr<CostoAcarreo> a, std::shared_ptr<CostoAcarreo> b) { return *a < *b; }
bool CostoAcarreoIgual(std::shared_ptr<CostoAcarreo> a, std::shared_ptr<CostoAcarreo> b) { return *a == *b; }
