// CapituloPresupuesto: the walks that apply one item operation to a whole tree (collecting walks,
// with the stale-entry repair of two of them, and measurement walks over the leaf chapters), and
// the chapter's deletion.
#include "persistence/retenido.h"
#include "works/recorrido_presupuesto.h"

// Puts this chapter on the walk path with kCicloCapitulo for the whole call. It collects each
// item's contribution of kind `que`, then recurses into each sub-chapter with the same set.
void CapituloPresupuesto::Reunir(PtObjectSet& conjunto, ColeccionPresupuesto que) {
  CaminoRecorrido::Paso paso(CaminoDeRecorridos(), *this, kCicloCapitulo);
  ReunionAbierta reunion(conjunto);
  // Only these two collections repair their item list; for the others a dead entry raises below.
  const bool repara =
      que == ColeccionPresupuesto::kTodasLasPartidas || que == ColeccionPresupuesto::kPartidas;
  bool reparada = false;
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    const int estado = partidas_.Get(objeto, i, 0);
    if (estado == pt::kNoSuchObject && repara) {
      // The entry of an item deleted since: dropped, and the same position read again.
      Comprobar(partidas_.Delete());
      reparada = true;
      --i;
      continue;
    }
    // For a repairing collection this raises only on failures other than a deleted item.
    Comprobar(estado);
    // Each entry is taken as a Partida, held only for this step.
    Retenido<Partida> partida(static_cast<Partida*>(objeto));
    ReunirDePartida(*partida, conjunto, que);
  }
  // The list is stored only when an entry was dropped, so the repair persists.
  if (reparada) Comprobar(Store(0));
  for (int i = 0; i < subcapitulos_.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> sub(CargarDe<CapituloPresupuesto>(*this, subcapitulos_, i));
    sub->Reunir(conjunto, que);
  }
}

void CapituloPresupuesto::ReunirUnidadesSinDescomposicion(PtObjectSet& conjunto) {
  UnidadDeObraOnDemandLSet unidades(GetBase());
  ReunirUnidades(unidades);
  AnadirSinDescomposicion(*this, unidades, conjunto);
}

// A chapter with sub-chapters only passes the operation down. Only leaf chapters apply it, to each
// of their items, and store each item right after. Example: two leaf sub-chapters of 3 items each
// give 6 calls and 6 stores.
void CapituloPresupuesto::RecorrerHojas(const std::function<void(Partida&)>& operacion) {
  CaminoRecorrido::Paso paso(CaminoDeRecorridos(), *this, kCicloCapitulo);
  const int numero = subcapitulos_.GetNum();
  if (numero > 0) {
    for (int i = 0; i < numero; ++i) {
      Retenido<CapituloPresupuesto> sub(CargarDe<CapituloPresupuesto>(*this, subcapitulos_, i));
      sub->RecorrerHojas(operacion);
    }
    return;
  }
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    Retenido<Partida> partida(CargarDe<Partida>(*this, partidas_, i));
    operacion(*partida);
    partida->Comprobar(partida->Store(0));
  }
}

// `conservar` reaches the item as 1 or 0; the next two methods do the same for the certification
// measurements.
void CapituloPresupuesto::BorrarMediciones(bool conservar) {
  RecorrerHojas([&](Partida& p) { p.BorrarMediciones(conservar ? 1 : 0); });
}

void CapituloPresupuesto::BorrarMediciones2(bool conservar) {
  RecorrerHojas([&](Partida& p) { p.BorrarMedicionesCertificacion1(conservar ? 1 : 0); });
}

void CapituloPresupuesto::BorrarMediciones3(bool conservar) {
  RecorrerHojas([&](Partida& p) { p.BorrarMedicionesCertificacion2(conservar ? 1 : 0); });
}

void CapituloPresupuesto::CopiarMediciones1a2() {
  RecorrerHojas([](Partida& p) { p.CopiarMedicionesACertificacion1(); });
}

void CapituloPresupuesto::CopiarMediciones1a3() {
  RecorrerHojas([](Partida& p) { p.CopiarMedicionesACertificacion2(); });
}

void CapituloPresupuesto::CopiarMediciones2a3() {
  RecorrerHojas([](Partida& p) { p.CopiarCertificacion1ACertificacion2(); });
}

void CapituloPresupuesto::CopiarMediciones2a1() {
  RecorrerHojas([](Partida& p) { p.CopiarCertificacion1AMediciones(); });
}

void CapituloPresupuesto::CopiarMediciones3a2() {
  RecorrerHojas([](Partida& p) { p.CopiarCertificacion2ACertificacion1(); });
}

// Runs in one transaction. A stored chapter is first removed from every budget that lists it and
// from every parent's sub-chapter list, and each of them is stored. Then the object itself is
// deleted and the transaction committed.
int CapituloPresupuesto::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction grupo(GetBase());
  if (IsStored()) {
    PresupuestoQuery porCapitulo;
    Comprobar(porCapitulo.CondicionCapitulo(this));
    PresupuestoOnDemandLSet presupuestos(GetBase());
    if (ConsultarExtension<Presupuesto>(*this, porCapitulo, presupuestos))
      for (int i = 0; i < presupuestos.GetNum(); ++i) {
        Retenido<Presupuesto> presupuesto(CargarDe<Presupuesto>(*this, presupuestos, i));
        presupuesto->QuitarCapitulo(this);
        presupuesto->Comprobar(presupuesto->Store(0));
      }
    CapituloPresupuestoQuery porSubcapitulo;
    Comprobar(porSubcapitulo.CondicionSubcapitulo(this));
    CapituloPresupuestoOnDemandLSet padres(GetBase());
    if (ConsultarExtension<CapituloPresupuesto>(*this, porSubcapitulo, padres))
      for (int i = 0; i < padres.GetNum(); ++i) {
        Retenido<CapituloPresupuesto> padre(CargarDe<CapituloPresupuesto>(*this, padres, i));
        while (padre->Subcapitulos().Find(this) == 0) padre->Comprobar(padre->Subcapitulos().Delete());
        LimpiarCapituloPadre();
        padre->Comprobar(padre->Store(0));
      }
  }
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  AsignarEstado(estado);
  // A chapter that was already gone counts as deleted; any other failure raises before the commit.
  if (estado != pt::kNoSuchObject) ComprobarEstado();
  Comprobar(grupo.Commit());
  return estado;
}
