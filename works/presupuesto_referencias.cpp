// Presupuesto: the items that refer to a budget, the test of one budget referring to another,
// and the deletion of a budget out of every list that holds it.
#include <unordered_set>

#include "persistence/retenido.h"
#include "specs/articulos_banco.h"
#include "works/obra.h"
#include "works/recorrido_presupuesto.h"

namespace {

// Whether `buscado` is `presupuesto` by code or is referred to by one of its own items, through
// the budgets they refer to; a budget met again answers false (the walk has been there).
bool Referido(Presupuesto& buscado, Presupuesto& presupuesto, std::unordered_set<const PtObject*>& vistos) {
  if (!vistos.insert(&presupuesto).second) return false;
  if (presupuesto.CodigoGuardado() == buscado.CodigoGuardado()) return true;
  PartidaOnDemandLSet& partidas = presupuesto.Partidas();
  for (int i = 0; i < partidas.GetNum(); ++i) {
    Retenido<Partida> partida(CargarDe<Partida>(presupuesto, partidas, i));
    auto* referente = dynamic_cast<PartidaPresupuesto*>(partida.get());
    if (referente == nullptr) continue;
    Retenido<Presupuesto> referido;
    const int estado = referente->ReferenciaPresupuesto().Get(referido.Recibir());
    if (estado == pt::kEmptyReference || estado == pt::kNoSuchObject) continue;
    referente->Comprobar(estado);
    if (Referido(buscado, *referido, vistos)) return true;
  }
  return false;
}

// Runs `cada` on every object of class T whose list or reference the query selects (each held
// while it runs).
template <class T, class Q, class Cada>
void ParaCadaHallado(Turno& turno, Q& consulta, Cada cada) {
  PtOnDemandSet hallados(turno.GetBase());
  if (!ConsultarExtension<T>(turno, consulta, hallados)) return;
  for (int i = 0; i < hallados.GetNum(); ++i) {
    Retenido<T> objeto(CargarDe<T>(turno, hallados, i));
    cada(*objeto);
  }
}

}  // namespace

void Presupuesto::PartidasQueLoReferencian(PtObjectSet& partidas) {
  PartidaAllSet todas(GetBase());
  if (todas.GetNum() == 0 || !IsStored()) return;
  PartidaBaseQuery referentes;
  Comprobar(referentes.CondicionPresupuestoReferido(this));
  ConsultarExtension<PartidaBase>(*this, referentes, partidas);
}

PtString Presupuesto::CodigoCapituloReferente() {
  PartidaOnDemandLSet partidas(GetBase());
  PartidasQueLoReferencian(partidas);
  if (partidas.GetNum() == 0) return PtString();
  Retenido<Partida> partida(CargarDe<Partida>(*this, partidas, 0));
  return partida->CodigoCapituloPadre();
}

bool Presupuesto::EsReferidoPor(Presupuesto* otro) {
  if (otro == nullptr) return false;
  std::unordered_set<const PtObject*> vistos;
  return Referido(*this, *otro, vistos);
}

int Presupuesto::Delete(int profundidad, int bloqueo, int vigilancia) {
  const PtString codigo = CodigoGuardado();
  if (codigo == "PREEJEMAT" || codigo == "PREEJECON") Comprobar(kEstadoPresupuestoProtegido);
  return BorrarDeLaObra(profundidad, bloqueo, vigilancia);
}

int Presupuesto::BorrarDeLaObra(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction grupo(GetBase());
  if (IsStored()) {
    PresupuestoQuery incluyen;
    Comprobar(incluyen.CondicionSubpresupuesto(this));
    ParaCadaHallado<Presupuesto>(*this, incluyen, [&](Presupuesto& duenio) {
      while (duenio.Subpresupuestos().Find(this) == 0) duenio.Comprobar(duenio.Subpresupuestos().Delete());
      duenio.Comprobar(duenio.Store(0));
    });
    PartidaBaseQuery referentes;
    Comprobar(referentes.CondicionPresupuestoReferido(this));
    ParaCadaHallado<PartidaBase>(*this, referentes, [&](PartidaBase& partida) {
      const int estado = partida.Delete(1);
      if (estado != pt::kNoSuchObject) partida.Comprobar(estado);
    });
    // The work keeps no entry to a deleted budget in any of its lists.
    ObraAllSet obras(GetBase());
    if (obras.GetNum() > 0) {
      Retenido<Obra> obra(CargarDe<Obra>(*this, obras, 0));
      bool cambiada = false;
      for (auto quitar : {&Obra::QuitarPresupuesto, &Obra::QuitarSubpresupuesto,
                          &Obra::QuitarPresupuestoAlzado, &Obra::QuitarPresupuestoCertificacion})
        while (((*obra).*quitar)(this) >= 0) cambiada = true;
      if (cambiada) obra->Comprobar(obra->Store(0));
    }
    // No article of the specification document keeps the budget.
    QuitarDeArticulosBanco(*this);
  }
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  AsignarEstado(estado);
  if (estado != pt::kNoSuchObject) ComprobarEstado();
  Comprobar(grupo.Commit());
  return estado;
}
