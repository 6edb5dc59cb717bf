// The budget chapters of the units that consume a concept, and Elemento's two operations on them.
#include "bank/capitulos_usuarios.h"

#include <cstdint>
#include <unordered_set>

#include "bank/elemento.h"
#include "bank/identidad_objeto.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/capitulo_presupuesto.h"
#include "works/partida_precio.h"
#include "works/recorrido_presupuesto.h"

namespace {

// Appends the parent chapters of the items priced by the unit.
void CapitulosDePartidas(Turno& quien, UnidadDeObra& unidad, PtObjectSet& capitulos) {
  // The unit's budget items fill an on-demand set on the unit's own database, and each one is then
  // read by position.
  PtOnDemandSet partidas(unidad.GetBase());
  unidad.BuscarPartidas(partidas);
  for (int k = 0; k < partidas.GetNum(); ++k) {
    Retenido<PtObject> objeto;
    const int estado = partidas.Get(objeto.Recibir(), k);
    // A position whose object is gone is skipped. Any other status goes through quien.Comprobar
    // before the object is used.
    if (estado == pt::kNoSuchObject) continue;
    quien.Comprobar(estado);
    auto* partida = dynamic_cast<Partida*>(objeto.get());
    // Objects that are not a Partida give nothing. So do items whose parent-chapter reference is
    // invalid.
    if (!partida || partida->CapituloPadre().IsInvalid()) continue;
    Retenido<CapituloPresupuesto> capitulo;
    const int leido = partida->CapituloPadre().Get(capitulo.Recibir());
    // A parent chapter that is gone, an empty reference or a null read adds nothing. Only other
    // statuses reach Comprobar.
    if (leido == pt::kNoSuchObject || leido == pt::kEmptyReference || !capitulo) continue;
    quien.Comprobar(leido);
    AnadirUnaVez(quien, capitulos, capitulo.get());
  }
}

// The owner unit of the process at the position of the set, held; null when either is gone.
UnidadDeObra* PropietariaEn(Turno& quien, PtObjectSet& procesos, int posicion) {
  Retenido<PtObject> objeto;
  const int estado = procesos.Get(objeto.Recibir(), posicion);
  // A removed process or an empty slot gives null, so the caller skips that user instead of
  // failing.
  if (estado == pt::kNoSuchObject || estado == pt::kNoObjectThere) return nullptr;
  quien.Comprobar(estado);
  auto* proceso = dynamic_cast<Proceso*>(objeto.get());
  // The owner unit goes straight into the caller's Retenido. A non-Proceso object gives null.
  return proceso ? proceso->UnidadDeObra() : nullptr;
}

}  // namespace

void ReunirCapitulosDeUsuarios(Turno& quien, PtObjectSet& usuarios, PtObjectSet& capitulos) {
  ReunionAbierta reunion(capitulos);
  for (int k = 0; k < usuarios.GetNum(); ++k) {
    Retenido<UnidadDeObra> unidad(PropietariaEn(quien, usuarios, k));
    if (!unidad) continue;
    // The users of a compound unit are walked before the unit's own items, so their chapters come
    // first in `capitulos`.
    if (unidad->EsElementoCompuesto()) {
      ProcesoOnDemandLSet suyos(unidad->GetBase());
      unidad->BuscarUsuariosOrdenados(suyos);
      for (int j = 0; j < suyos.GetNum(); ++j) {
        Retenido<UnidadDeObra> arriba(PropietariaEn(quien, suyos, j));
        if (arriba) CapitulosDePartidas(quien, *arriba, capitulos);
      }
    }
    CapitulosDePartidas(quien, *unidad, capitulos);
  }
}

bool CapitulosDentroDe(CapituloPresupuesto* capitulo, PtObjectSet& capitulos) {
  // No chapter means nothing may be used anywhere, so only an empty set passes.
  if (!capitulo) return capitulos.GetNum() == 0;
  PtOnDemandSet debajo(capitulo->GetBase());
  capitulo->ListarSubcapitulos(debajo);
  IdentidadesConjunto debajoDe(debajo);
  IdentidadesConjunto usados(capitulos);
  std::unordered_set<uint64_t>& dentro = debajoDe.Actuales();
  // The chapter itself joins the identities below it, so a use directly in `capitulo` counts as
  // inside. With C holding subchapter S, {C, S} passes and {C, D} fails when D is elsewhere.
  dentro.insert(IdentidadObjeto(capitulo));
  // The first used identity found outside ends the test. An empty `capitulos` passes.
  for (const uint64_t identidad : usados.Actuales())
    if (dentro.count(identidad) == 0) return false;
  return true;
}

// --- Elemento ---

void Elemento::ReunirCapitulosPresupuesto(PtObjectSet& capitulos) {
  ProcesoOnDemandLSet usuarios(GetBase());
  // This element's consuming processes, in order, feed the shared walk, and the element checks its
  // statuses.
  ReunirProcesosOrdenados(usuarios);
  ReunirCapitulosDeUsuarios(*this, usuarios, capitulos);
}

bool Elemento::UsadoSoloEnCapitulo(CapituloPresupuesto* capitulo) {
  PtOnDemandSet capitulos(GetBase());
  // A fresh set is gathered on every call, so the answer follows the database as it stands now.
  ReunirCapitulosPresupuesto(capitulos);
  return CapitulosDentroDe(capitulo, capitulos);
}
