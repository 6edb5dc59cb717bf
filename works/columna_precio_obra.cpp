// The work's price column and its switch for one computation.
#include "works/columna_precio_obra.h"

#include <utility>

#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"

int ColumnaPrecioObra(PtBase* base) {
  Retenido<Obra> obra(ObraDeLaBase(base));
  return obra ? obra->PrecioActual() : 1;
}

void AsignarColumnaPrecioObra(Obra& obra, int columna) { obra.AsignarPrecioActual(columna); }

ColumnaPrecioTemporal::ColumnaPrecioTemporal(PtBase* base, int columna) : obra_(ObraDeLaBase(base)) {
  if (obra_ == nullptr) return;
  anterior_ = obra_->PrecioActual();
  if (anterior_ == columna) return;
  cambiada_ = true;
  try {
    AsignarColumnaPrecioObra(*obra_, columna);
  } catch (...) {
    // The destructor does not run for an object whose constructor raised.
    Restaurar();
    throw;
  }
}

ColumnaPrecioTemporal::~ColumnaPrecioTemporal() { Restaurar(); }

void ColumnaPrecioTemporal::Restaurar() noexcept {
  if (obra_ == nullptr) return;
  if (cambiada_) {
    // A failure cannot leave a destructor: the column is set back in memory in any case.
    try {
      obra_->AsignarPrecioActual(anterior_);
    } catch (...) {
      obra_->PonerPrecioActual(anterior_);
      if (Banco* banco = BancoEnCache(obra_->GetBase())) banco->PonerPrecioActual(anterior_);
    }
  }
  std::exchange(obra_, nullptr)->Forget();
}
