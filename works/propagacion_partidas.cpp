// The propagation of new unit prices to budget items and to the budgets they hang from.
#include "works/propagacion_partidas.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "bank/unidad_de_obra.h"
#include "core/dinero.h"
#include "persistence/retenido.h"
#include "works/capitulo_presupuesto.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

// Shared state of one propagation, created by the outermost PropagacionPartidas and reached by
// nested ones through `abierta`. The sets `vistas` and `vistos` hold object ids so that each unit
// and each budget enters its vector once. Each entry of the vectors carries a hold that this
// destructor gives back.
struct PropagacionPartidas::Estado {
  // The unit whose computation opened the propagation and the price it gave (none: 0).
  struct Calculada {
    uint64_t unidad = 0;
    Dinero precio;
    int columna = 0;
    int proceso = 0;
  };
  // A `unidad` of 0 means no unit was recorded; ActualizarPartidas then finds no match for any
  // unit.
  Calculada calculada;
  std::unordered_set<uint64_t> vistas;
  std::vector<UnidadDeObra*> unidades;  // held, in the order noted
  std::unordered_set<uint64_t> vistos;
  std::vector<Presupuesto*> presupuestos;  // held, in the order met
  ~Estado() {
    for (UnidadDeObra* unidad : unidades) unidad->Forget();
    for (Presupuesto* presupuesto : presupuestos) presupuesto->Forget();
  }
};

namespace {

// The propagation open in the whole program, not one per thread. The outermost constructor sets it
// and its destructor clears it.
PropagacionPartidas::Estado* abierta = nullptr;

}  // namespace

// A nested propagation shares the open state, and `propia_` stays false. Only when none is open is
// a new Estado made and published.
PropagacionPartidas::PropagacionPartidas() : estado_(abierta), propia_(abierta == nullptr) {
  if (propia_) abierta = estado_ = new Estado();
}

// `abierta` is cleared before the delete, so the next constructor opens afresh. No recomputation
// runs here; only Terminar does that.
PropagacionPartidas::~PropagacionPartidas() {
  if (!propia_) return;
  abierta = nullptr;
  delete estado_;
}

void PropagacionPartidas::Anotar(UnidadDeObra& unidad) {
  // A unit without a database is ignored. A failed insert means the unit is already noted, so
  // Remember runs once per unit.
  if (!unidad.GetBase() || !estado_->vistas.insert(unidad.GetObjId().Value()).second) return;
  unidad.Remember();
  estado_->unidades.push_back(&unidad);
}

void PropagacionPartidas::AnotarCalculada(UnidadDeObra& unidad, const Dinero& precio, int columna,
                                          int proceso) {
  // The unit is noted even in a nested propagation. Only the owner records the price, and a second
  // call in the owner replaces the first.
  Anotar(unidad);
  if (!propia_ || !unidad.GetBase()) return;
  estado_->calculada = {unidad.GetObjId().Value(), precio, columna, proceso};
}

void PropagacionPartidas::ActualizarPartidas(UnidadDeObra& unidad) {
  PtBase* base = unidad.GetBase();
  if (!base) return;
  const Estado::Calculada& calculada = estado_->calculada;
  // The given price applies only to the recorded unit. With no recorded unit (0) it is false for
  // every unit.
  const bool conPrecio = calculada.unidad != 0 && calculada.unidad == unidad.GetObjId().Value();
  PtOnDemandSet partidas(base);
  unidad.BuscarPartidas(partidas);
  for (int k = 0; k < partidas.GetNum(); ++k) {
    Retenido<PtObject> objeto;
    const int estado = partidas.Get(objeto.Recibir(), k);
    // A deleted entry is skipped. Any other failing status is raised through Comprobar.
    if (estado == pt::kNoSuchObject || !objeto) continue;
    unidad.Comprobar(estado);
    auto* partida = dynamic_cast<Partida*>(objeto.get());
    if (!partida) continue;
    auto* precioUnidad = dynamic_cast<PartidaPrecio*>(partida);
    // PrecioActualDeCalculado may still return nothing. The unit's price is then computed once,
    // and only when some quantity is nonzero. Items that are not PartidaPrecio take the per-amount
    // current-price calls.
    std::optional<Dinero> precio = conPrecio && precioUnidad
                                       ? precioUnidad->PrecioActualDeCalculado(
                                             unidad, calculada.precio, calculada.columna, calculada.proceso)
                                       : std::nullopt;
    // An item priced by its unit computes the unit's price once for its three amounts.
    if (!precio && precioUnidad &&
        (partida->Cantidad1() != 0.0 || partida->Cantidad2() != 0.0 || partida->Cantidad3() != 0.0))
      precio = precioUnidad->PrecioActual();
    if (precio) {
      if (partida->Cantidad1() != 0.0) partida->ActualizarImporte1ConPrecio(*precio);
      if (partida->Cantidad2() != 0.0) partida->RecalcularImporte2ConPrecio(*precio);
      if (partida->Cantidad3() != 0.0) partida->RecalcularImporte3ConPrecio(*precio);
    } else {
      if (partida->Cantidad1() != 0.0) partida->ActualizarImporte1ConPrecioActual();
      if (partida->Cantidad2() != 0.0) partida->RecalcularImporte2ConPrecioActual();
      if (partida->Cantidad3() != 0.0) partida->RecalcularImporte3ConPrecioActual();
    }
    // The parent budget is kept once by id. Liberar moves the hold into `presupuestos`, which the
    // Estado destructor later releases.
    PresupuestoOnDemand& padre = partida->PresupuestoPadre();
    if (padre.IsInvalid()) continue;
    Retenido<Presupuesto> presupuesto;
    if (padre.Get(presupuesto.Recibir()) < 0 || !presupuesto) continue;
    if (estado_->vistos.insert(presupuesto->GetObjId().Value()).second)
      estado_->presupuestos.push_back(presupuesto.Liberar());
  }
}

void PropagacionPartidas::Terminar() {
  if (!propia_) return;
  // These are index loops: size is read on every turn, and push_back may reallocate, so a range
  // loop could not see entries appended while it runs.
  for (size_t k = 0; k < estado_->unidades.size(); ++k) ActualizarPartidas(*estado_->unidades[k]);
  // A budget noted meanwhile is recomputed too.
  for (size_t k = 0; k < estado_->presupuestos.size(); ++k)
    RecalcularImportePresupuesto(*estado_->presupuestos[k]);
}

void RecalcularImportePresupuesto(Presupuesto& presupuesto) {
  // Afresh: the items' amounts changed, so a percentage item's kept base stands on the former ones.
  presupuesto.RecalcularImporte();
}
