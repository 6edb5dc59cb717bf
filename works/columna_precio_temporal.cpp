// The switch of the work's price column for one computation, and its setting back.
#include "works/columna_precio_temporal.h"

#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"
#include "works/obras.h"

void AsignarColumnaPrecioObra(Obra& obra, int columna) {
  obra.PonerPrecioActualGuardado(columna);
  obra.Comprobar(obra.Store(0));
}

ColumnaPrecioTemporal::ColumnaPrecioTemporal(PtBase* base, int columna) {
  Retenido<Obra> obra(ObraDeLaBase(base));
  if (!obra || obra->PrecioActual() == columna) return;
  anterior_ = obra->PrecioActual();
  AsignarColumnaPrecioObra(*obra, columna);
  obra_ = obra.Liberar();
}

void ColumnaPrecioTemporal::Restablecer() {
  if (obra_ == nullptr) return;
  Retenido<Obra> obra(obra_);
  obra_ = nullptr;
  AsignarColumnaPrecioObra(*obra, anterior_);
}

ColumnaPrecioTemporal::~ColumnaPrecioTemporal() {
  try {
    Restablecer();
  } catch (...) {  // NOLINT(bugprone-empty-catch): the error already leaving is the one to report
  }
}
