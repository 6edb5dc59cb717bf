// The running totals of consumption lines that the budget and chapter walks share.
#include "works/consumos_acumulados.h"

#include <algorithm>
#include <vector>

#include "bank/consumo.h"

void AcumularImportesConsumos(Turno& turno, PtObjectSet& consumos) {
  std::vector<Consumo*> lineas;
  struct Soltar {
    std::vector<Consumo*>& l;
    ~Soltar() {
      for (Consumo* c : l) c->Forget();
    }
  } soltar{lineas};
  for (int k = 0; k < consumos.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    const int estado = consumos.Get(objeto, k);
    if (estado == pt::kNoSuchObject || !objeto) continue;
    turno.Comprobar(estado);
    auto* linea = dynamic_cast<Consumo*>(objeto);
    if (!linea) {
      objeto->Forget();
      continue;
    }
    lineas.push_back(linea);
  }
  std::stable_sort(lineas.begin(), lineas.end(), [](const Consumo* a, const Consumo* b) {
    return a->ImporteCalculado() > b->ImporteCalculado();
  });
  // Each entry taken out as Proceso::LiberarConsumos does (the set gives its hold up), then the
  // lines appended again in order.
  while (consumos.GetNum() > 0) {
    PtObject* objeto = nullptr;
    const int estado = consumos.Get(objeto, 0);
    consumos.Delete();
    if (estado >= 0 && objeto) objeto->Forget();
  }
  for (Consumo* linea : lineas) turno.Comprobar(consumos.Append(linea));

  Consumo::AsignarImporteConsumoVacio(Dinero(0.0, 2));
  for (Consumo* linea : lineas) {
    Dinero suma = Consumo::ImporteConsumoVacio();
    suma.Sumar(linea->ImporteAcumulado());
    Consumo::AsignarImporteConsumoVacio(suma);
    linea->AsignarImporte(suma);
  }
}
