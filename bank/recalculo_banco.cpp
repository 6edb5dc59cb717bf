// Banco: the passes over every process of the bank's database when a price setting changes.
#include "bank/banco.h"
#include "bank/proceso.h"

void Banco::MarcarProcesosParaRecalculo() {
  ProcesoAllSet procesos(GetBase());
  for (int k = 0; k < procesos.GetNum(); ++k) {
    Proceso* proceso = nullptr;
    const int estado = procesos.Get(proceso, k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    proceso->MarcarSinPropagar();
    Comprobar(proceso->Store(0));
    procesos.Unget(proceso);
  }
}

void Banco::AsignarTipoMoneda(int tipo) {
  if (tipo == tipoMoneda_) return;
  tipoMoneda_ = tipo;
  MarcarProcesosParaRecalculo();
}
