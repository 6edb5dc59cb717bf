// UnidadDeObra: a stale stored price brought up to date before it is read, the auxiliary units it
// is computed from first.
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/camino_unidades.h"
#include "bank/consumo.h"
#include "bank/identidad_objeto.h"
#include "bank/precios_al_dia.h"
#include "bank/precios_recordados.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"

namespace {

constexpr int kModoPropio = 1;

// A unit of the walk down to the stale auxiliary units, with those its alternative's lines use.
struct MarcoAlDia {
  Retenido<UnidadDeObra> unidad;
  int proceso;
  std::vector<Retenido<UnidadDeObra>> auxiliares;
  std::size_t siguiente = 0;
};

}  // namespace

bool UnidadDeObra::PrecioPendiente(int columna, int proceso) {
  if (proceso < 0 || procesos_.GetNum() <= proceso) return false;
  Proceso* alternativa = nullptr;
  // An alternative that cannot be read is left to the price's own read, which reports it.
  if (procesos_.Get(alternativa, proceso) < 0 || !alternativa) return false;
  const bool pendiente = alternativa->Marcado() && alternativa->Consumos().GetNum() > 0 &&
                         !PreciosAlDia::Contiene(*alternativa, columna) &&
                         PreciosRecordados::Precio(*this, columna, proceso) == nullptr;
  procesos_.Unget(alternativa);
  return pendiente;
}

std::vector<Retenido<UnidadDeObra>> UnidadDeObra::AuxiliaresPendientes(int columna, int proceso, int actual) {
  std::vector<Retenido<UnidadDeObra>> auxiliares;
  Retenido<Proceso> alternativa;
  if (procesos_.Get(alternativa.Recibir(), proceso) < 0 || !alternativa) return auxiliares;
  ConsumoOnDemandLSet& lineas = alternativa->Consumos();
  for (int k = 0; k < lineas.GetNum(); ++k) {
    Retenido<Consumo> linea;
    // A line that cannot be read is left to the price's own sum.
    if (lineas.Get(linea.Recibir(), k) < 0 || !linea || !linea->TieneUnidadDeObra()) continue;
    Retenido<UnidadDeObra> auxiliar(linea->UnidadDeObra());
    if (auxiliar && auxiliar->PrecioPendiente(columna, actual)) auxiliares.push_back(std::move(auxiliar));
  }
  return auxiliares;
}

void UnidadDeObra::PonerPrecioAlDia(int columna, int proceso) {
  if (!PrecioPendiente(columna, proceso)) return;
  // Each unit priced here is noted as up to date for the column while the walk lasts, also when
  // its mark stays (another column), so that the units above read it without pricing it again.
  const PreciosAlDia::Ambito alDia;
  const int actual = ObtenerProcesoActual(GetBase()) - 1;
  std::vector<MarcoAlDia> pila;
  std::unordered_set<uint64_t> camino;
  auto entrar = [&](Retenido<UnidadDeObra> unidad, int p) {
    camino.insert(IdentidadObjeto(unidad.get()));
    std::vector<Retenido<UnidadDeObra>> auxiliares = unidad->AuxiliaresPendientes(columna, p, actual);
    pila.push_back({std::move(unidad), p, std::move(auxiliares), 0});
  };
  Remember();
  entrar(Retenido<UnidadDeObra>(this), proceso);
  while (!pila.empty()) {
    MarcoAlDia& marco = pila.back();
    if (marco.siguiente < marco.auxiliares.size()) {
      Retenido<UnidadDeObra> auxiliar = std::move(marco.auxiliares[marco.siguiente++]);
      // Priced meanwhile through another line.
      if (!auxiliar->PrecioPendiente(columna, actual)) continue;
      // Met again on the walk's path, or on the path of the prices being computed around it.
      if (camino.count(IdentidadObjeto(auxiliar.get())) != 0 || auxiliar->PrecioEnCurso())
        LanzarCicloUnidad(auxiliar.Liberar());
      entrar(std::move(auxiliar), actual);
      continue;
    }
    Dinero precio;
    marco.unidad->CalcularPrecio(precio, columna, marco.proceso, kModoPropio);
    camino.erase(IdentidadObjeto(marco.unidad.get()));
    pila.pop_back();
  }
}
