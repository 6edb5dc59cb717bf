// PreciosRecordados: the open round's prices by database, unit identity, column and process.
#include "bank/precios_recordados.h"

#include <unordered_map>

#include "bank/unidad_de_obra.h"

struct PreciosRecordados::Estado {
  struct Clave {
    const PtBase* base;
    uint64_t unidad;
    int columna;
    int proceso;
    bool operator==(const Clave&) const = default;
  };
  struct Hash {
    size_t operator()(const Clave& c) const {
      return std::hash<uint64_t>()(c.unidad) ^ (std::hash<const void*>()(c.base) << 1) ^
             (static_cast<size_t>(c.columna) << 7) ^ (static_cast<size_t>(c.proceso) << 11);
    }
  };
  // The changes counted when the prices below were remembered: a later count gives them all up.
  uint64_t cambios = 0;
  std::unordered_map<Clave, Dinero, Hash> precios;
};

namespace {

// The round open now; null when none.
PreciosRecordados::Estado* abierta = nullptr;

}  // namespace

PreciosRecordados::PreciosRecordados() {
  if (abierta != nullptr) return;
  propio_ = std::make_unique<Estado>();
  propio_->cambios = cambios_;
  abierta = propio_.get();
}

PreciosRecordados::~PreciosRecordados() {
  if (propio_ != nullptr) abierta = nullptr;
}

const Dinero* PreciosRecordados::Precio(const UnidadDeObra& unidad, int columna, int proceso) {
  if (abierta == nullptr || abierta->cambios != cambios_ || !unidad.IsStored()) return nullptr;
  const auto it = abierta->precios.find({unidad.GetBase(), unidad.GetObjId().Value(), columna, proceso});
  return it == abierta->precios.end() ? nullptr : &it->second;
}

void PreciosRecordados::Recordar(const UnidadDeObra& unidad, int columna, int proceso, const Dinero& precio,
                                 uint64_t cambiosAlEmpezar) {
  if (abierta == nullptr || cambiosAlEmpezar != cambios_ || !unidad.IsStored()) return;
  if (abierta->cambios != cambios_) {
    abierta->precios.clear();
    abierta->cambios = cambios_;
  }
  // Replaced, not assigned: assigning an amount keeps the decimals it had.
  const Estado::Clave clave{unidad.GetBase(), unidad.GetObjId().Value(), columna, proceso};
  abierta->precios.erase(clave);
  abierta->precios.emplace(clave, precio);
}

std::size_t PreciosRecordados::Numero() {
  return abierta && abierta->cambios == cambios_ ? abierta->precios.size() : 0;
}
