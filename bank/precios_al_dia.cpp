// PreciosAlDia: the record by database and stored identity (the object's address before it is
// stored) of the alternatives priced since their mark.
#include "bank/precios_al_dia.h"

#include <functional>

#include "bank/proceso.h"

namespace {

constexpr int kColumnasAnotadas = 8;

}  // namespace

PreciosAlDia::Ambito::~Ambito() {
  // Only the last span to close clears the record, and then it clears every note.
  if (--ambitos_ == 0) anotados_.clear();
}

std::size_t PreciosAlDia::Dispersion::operator()(const Clave& c) const {
  // Mixes the object id with the base pointer shifted left by one bit.
  return std::hash<uint64_t>()(c.objeto ^ (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(c.base)) << 1));
}

PreciosAlDia::Clave PreciosAlDia::ClaveDe(const Proceso& proceso) {
  const uint64_t id = proceso.GetObjId().Value();
  if (id != 0) return {proceso.GetBase(), id};
  // An unstored process (id 0) is keyed by its address under a null base; once it gets an id, its
  // key changes and the earlier notes no longer match it.
  return {nullptr, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&proceso))};
}

void PreciosAlDia::Anotar(const Proceso& proceso, int columna) {
  if (ambitos_ == 0 || columna < 0 || columna >= kColumnasAnotadas) return;
  // One bit per column; for example, column 2 sets bit value 4. Only columns 0 to 7 fit the byte.
  anotados_[ClaveDe(proceso)] |= static_cast<uint8_t>(1U << columna);
}

bool PreciosAlDia::Buscar(const Proceso& proceso, int columna) {
  const auto lugar = anotados_.find(ClaveDe(proceso));
  if (lugar == anotados_.end()) return false;
  if (columna < 0) return true;
  return columna < kColumnasAnotadas && (lugar->second & (1U << columna)) != 0;
}

void PreciosAlDia::Quitar(const Proceso& proceso) { anotados_.erase(ClaveDe(proceso)); }
