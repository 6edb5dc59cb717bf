// The auxiliary units priced before the chapters' amounts: each unit that another unit's
// decomposition uses, worked out from its lines after every unit those lines use, once a run.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/precios_recordados.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "validator/ejecucion_validacion.h"
#include "works/obra_gbd.h"

namespace {

// A unit on the walk's path: its process and lines held while the units they use are priced, so
// that its own price reads them again from memory.
struct UnidadEnCamino {
  UnidadDeObra* unidad = nullptr;  // held by the run's index or by `retenidos`
  std::vector<Retenido<Turno>> retenidos;
  std::vector<UnidadDeObra*> componentes;  // the units its lines use (held in `retenidos`)
  std::size_t siguiente = 0;
};

enum class Visita : uint8_t { EnCamino, Preciada };

UnidadEnCamino Abrir(UnidadDeObra& unidad) {
  UnidadEnCamino marco;
  marco.unidad = &unidad;
  Proceso* proceso = unidad.ProcesoActual();
  if (!proceso) return marco;
  marco.retenidos.emplace_back(proceso);
  ConsumoOnDemandLSet& lineas = proceso->Consumos();
  for (int k = 0; k < lineas.GetNum(); ++k) {
    Consumo* linea = nullptr;
    const int estado = lineas.Get(linea, k);
    if (estado == pt::kNoSuchObject) continue;
    ComprobarEstadoBase(estado);
    if (!linea) continue;
    marco.retenidos.emplace_back(linea);
    if (!linea->TieneUnidadDeObra()) continue;
    if (UnidadDeObra* componente = linea->UnidadDeObra()) {
      marco.retenidos.emplace_back(componente);
      marco.componentes.push_back(componente);
    }
  }
  return marco;
}

}  // namespace

void EjecucionValidacion::PreciarUnidadesAuxiliares() {
  // Depth first with a stack of our own: a long chain of auxiliary units does not grow the
  // program's stack. A unit met again on its own path (a cycle the decompositions could not make)
  // is priced as its stored components stand.
  std::unordered_map<const UnidadDeObra*, Visita> visitas;
  std::vector<std::pair<UnidadDeObra*, Dinero>> precios;
  std::vector<Retenido<UnidadDeObra>> preciadas;  // the units priced that the index does not hold
  std::vector<UnidadEnCamino> camino;
  auto visitar = [&](UnidadDeObra& raiz) {
    if (!visitas.try_emplace(&raiz, Visita::EnCamino).second) return;
    camino.push_back(Abrir(raiz));
    while (!camino.empty()) {
      UnidadEnCamino& marco = camino.back();
      if (marco.siguiente < marco.componentes.size()) {
        UnidadDeObra* componente = marco.componentes[marco.siguiente++];
        if (visitas.try_emplace(componente, Visita::EnCamino).second) camino.push_back(Abrir(*componente));
        continue;
      }
      UnidadDeObra& unidad = *marco.unidad;
      Dinero precio;
      unidad.ObtenerPrecio(precio, 1);
      visitas[&unidad] = Visita::Preciada;
      unidad.Remember();
      preciadas.emplace_back(&unidad);
      precios.emplace_back(&unidad, precio);
      camino.pop_back();
    }
  };
  unidades_.ParaCada([&](const std::string&, PtObject* objeto) {
    auto* unidad = dynamic_cast<UnidadDeObra*>(objeto);
    if (unidad && unidad->EsElementoCompuesto() != 0) visitar(*unidad);
  });
  // Each price stands as the walk left it: a unit's price changed only the units that use it,
  // priced after it. They are remembered for the chapters' amounts, which price each item's unit.
  PtBase* base = baseLocal_->ObtenerBase();
  const int columna = ObtenerPrecioActual(base) - 1;
  const int proceso = ObtenerProcesoActual(base) - 1;
  for (const auto& [unidad, precio] : precios)
    PreciosRecordados::Recordar(*unidad, columna, proceso, precio, PreciosRecordados::Cambios());
}
