// PreciosRecordados: the open round's prices by database, unit identity, column and process.
#include "bank/precios_recordados.h"

#include "bank/unidad_de_obra.h"
#include "core/recuerdos_objetos.h"

struct PreciosRecordados::Estado {
  struct ColumnaProceso {
    int32_t columna;
    int32_t proceso;
    bool operator==(const ColumnaProceso&) const = default;
    uint64_t Bits() const {
      return static_cast<uint64_t>(static_cast<uint32_t>(columna)) << 32 | static_cast<uint32_t>(proceso);
    }
  };
  // The changes counted when the prices below were remembered: a later count gives them all up.
  uint64_t cambios = 0;
  RecuerdosObjetos<ColumnaProceso, Dinero> precios;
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
  return abierta->precios.Buscar(unidad.GetBase(), unidad.GetObjId().Value(), {columna, proceso});
}

void PreciosRecordados::Recordar(const UnidadDeObra& unidad, int columna, int proceso, const Dinero& precio,
                                 uint64_t cambiosAlEmpezar) {
  if (abierta == nullptr || cambiosAlEmpezar != cambios_ || !unidad.IsStored()) return;
  if (abierta->cambios != cambios_) {
    abierta->precios.Olvidar();
    abierta->cambios = cambios_;
  }
  abierta->precios.Poner(unidad.GetBase(), unidad.GetObjId().Value(), {columna, proceso}, precio);
}

std::size_t PreciosRecordados::Numero() {
  return abierta && abierta->cambios == cambios_ ? abierta->precios.Numero() : 0;
}
