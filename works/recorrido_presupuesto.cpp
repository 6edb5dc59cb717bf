// The path of the budget walks, the dispatch of a collector to the item's slot, and the units
// without decomposition of a collection.
#include "works/recorrido_presupuesto.h"

#include <memory>

#include "bank/identidad_objeto.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"

namespace {

// The sets being filled by the collecting walks of this thread, innermost last.
std::vector<std::unique_ptr<IdentidadesConjunto>>& ReunionesEnCurso() {
  // One stack per thread. Each set lives behind a unique_ptr so its address stays fixed when the
  // vector grows, since ReunionDe returns raw pointers.
  thread_local std::vector<std::unique_ptr<IdentidadesConjunto>> reuniones;
  return reuniones;
}

}  // namespace

std::unordered_set<uint64_t>& IdentidadesConjunto::Actuales() {
  std::vector<ptdb::Entry>& entradas = conjunto_.Entries();
  // `leidas_` counts the entries already folded in. For example, with 5 read and 7 now present,
  // only entries 5 and 6 are read. A shorter list forces a full reread.
  if (entradas.size() < leidas_) {
    // Entries were removed: read them all again.
    claves_.clear();
    leidas_ = 0;
  }
  for (; leidas_ < entradas.size(); ++leidas_) {
    const ptdb::Entry& entrada = entradas[leidas_];
    // An entry with neither an oid nor a pending object adds no key.
    if (entrada.oid() != 0)
      claves_.insert(entrada.oid());
    else if (entrada.pending() != nullptr)
      claves_.insert(IdentidadObjeto(entrada.pending()));
  }
  return claves_;
}

bool IdentidadesConjunto::AnadirUnaVez(Turno& turno, PtObject* objeto) {
  // After Append, the next call to Actuales picks up the new entry, because `leidas_` is then
  // below the size.
  if (Actuales().count(IdentidadObjeto(objeto)) > 0) return false;
  turno.Comprobar(conjunto_.Append(objeto));
  return true;
}

ReunionAbierta::ReunionAbierta(PtObjectSet& conjunto) {
  // Only the first walk over a set registers it. Nested walks find it and leave `propia_` false.
  if (ReunionDe(conjunto) != nullptr) return;
  ReunionesEnCurso().push_back(std::make_unique<IdentidadesConjunto>(conjunto));
  propia_ = true;
}

ReunionAbierta::~ReunionAbierta() {
  // This pops the last entry, which is its own as long as walks end in the reverse order they
  // opened.
  if (propia_) ReunionesEnCurso().pop_back();
}

IdentidadesConjunto* ReunionDe(PtObjectSet& conjunto) {
  for (const auto& reunion : ReunionesEnCurso())
    if (&reunion->Conjunto() == &conjunto) return reunion.get();
  return nullptr;
}

void AnadirUnaVez(Turno& turno, PtObjectSet& conjunto, PtObject* objeto) {
  // Inside a collection this uses the kept keys. Outside one, the object is appended only when
  // Find reports something other than 0.
  if (IdentidadesConjunto* reunion = ReunionDe(conjunto)) {
    reunion->AnadirUnaVez(turno, objeto);
    return;
  }
  if (conjunto.Find(objeto) != 0) turno.Comprobar(conjunto.Append(objeto));
}

CaminoRecorrido& CaminoDeRecorridos() {
  thread_local CaminoRecorrido camino;
  return camino;
}

void ReunirDePartida(Partida& partida, PtObjectSet& conjunto, ColeccionPresupuesto que) {
  switch (que) {
    case ColeccionPresupuesto::kTodasLasPartidas:
      // This appends the item itself, without the add-once check.
      partida.Comprobar(conjunto.Append(&partida));
      break;
    case ColeccionPresupuesto::kPartidas:
      partida.ReunirPartidas(conjunto);
      break;
    case ColeccionPresupuesto::kUnidadesPrecio:
      partida.ReunirConcepto(conjunto);
      break;
    case ColeccionPresupuesto::kUnidadesAuxiliares:
      partida.ReunirUnidades(conjunto);
      break;
    case ColeccionPresupuesto::kElementos:
      partida.ReunirElementos(conjunto);
      break;
    case ColeccionPresupuesto::kPresupuestos:
      partida.ReunirPresupuestos(conjunto);
      break;
  }
}

void AnadirSinDescomposicion(Turno& turno, PtObjectSet& unidades, PtObjectSet& conjunto) {
  // These identities are local and never registered, so a walk in progress over `conjunto` does
  // not see them.
  IdentidadesConjunto vistas(conjunto);
  for (int i = 0; i < unidades.GetNum(); ++i) {
    Retenido<UnidadDeObra> unidad(CargarDe<UnidadDeObra>(turno, unidades, i));
    if (unidad->SinDescomposicion()) vistas.AnadirUnaVez(turno, unidad.get());
  }
}
