// CapituloPresupuesto: the copy of a chapter's content into another chapter of its database and
// the copy of a chapter into a chapter of another database.
#include "persistence/retenido.h"
#include "works/camino_copias.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

void CopiarContenido(CapituloPresupuesto& origen, CapituloPresupuesto& destino, CaminoCopia& camino) {
  // The step on the copy path carries a message key for a chapter met again on that path. The
  // destination keeps its own code, and keeps its cadena1 when the source's is empty.
  CaminoCopia::Paso paso(camino, origen, "M_COPIAPRESUP_1");
  destino.AsignarTitulo(origen.ObtenerTitulo());
  const PtString cadena1 = origen.ObtenerCadena1Generica();
  if (!cadena1.IsEmpty()) destino.AsignarCadena1(cadena1);
  destino.AsignarCadena2(origen.ObtenerCadena2());
  destino.PonerFactor(origen.FactorGuardado());
  destino.PonerRendimiento(origen.RendimientoGuardado());
  PtBase* base = destino.GetBase();

  ParaCadaDe<CapituloPresupuesto>(origen, origen.Subcapitulos(), true, [&](CapituloPresupuesto& sub) {
    Retenido<CapituloPresupuesto> nuevo(NuevoEnBase<CapituloPresupuesto>(base));
    nuevo->AsignarCodigo(sub.ObtenerCodigo());
    nuevo->AsignarCadena1(sub.ObtenerCadena1Generica());
    nuevo->AsignarCadena2(sub.ObtenerCadena2());
    // Each new sub-chapter is hung from the destination before it is filled recursively, and it is
    // stored with mode 3 once filled.
    destino.AnadirSubcapitulo(nuevo.get());
    CopiarContenido(sub, *nuevo, camino);
    nuevo->Comprobar(nuevo->Store(3));
  });
  ParaCadaDe<Partida>(origen, origen.Partidas(), true, [&](Partida& partida) {
    // Item classes with no new instance are passed over. The others are placed in the
    // destination's database and parent, copied with their texts and stored.
    Retenido<Partida> nueva(partida.NuevaDeSuClase());
    if (!nueva) return;
    nueva->Comprobar(nueva->Assign(base));
    nueva->PonerCapituloPadre(&destino);
    partida.CopiarEnConTextos(nueva.get());
    nueva->Comprobar(nueva->Store(3));
    destino.AnadirPartida(nueva.get());
  });

  // The destination records the source as its origin and is stored with mode 2 after all its
  // content.
  destino.PonerOrigen(&origen);
  destino.Comprobar(destino.Store(2));
}

// True for a priced item without a unit (its copy is passed over).
bool PartidaSinUnidad(Partida& partida) {
  auto* precio = dynamic_cast<PartidaPrecio*>(&partida);
  if (!precio) return false;
  Retenido<Turno> unidad(precio->ConceptoPrecio());
  return !unidad;
}

// The budget a new referring item points at, listed by the work of the other database.
void AnotarPresupuestoReferido(Obra& obra, Partida& nueva) {
  // Only items whose budget reference can be read are listed. A flat-rate item to be justified
  // adds the budget as a flat-rate budget of the work, and any other as a sub-budget.
  auto* referida = dynamic_cast<PartidaBase*>(&nueva);
  if (!referida || referida->ReferenciaPresupuesto().IsInvalid()) return;
  Retenido<Presupuesto> presupuesto;
  const int estado = referida->ReferenciaPresupuesto().Get(presupuesto.Recibir());
  if (estado == pt::kNoSuchObject) return;
  obra.Comprobar(estado);
  if (dynamic_cast<PartidaAlzadaAJustificar*>(&nueva))
    obra.AnadirPresupuestoAlzado(presupuesto.get());
  else
    obra.AnadirSubpresupuesto(presupuesto.get());
  obra.Comprobar(obra.Store(0));
}

void Copiar(CapituloPresupuesto& origen, CapituloPresupuesto& destino, CaminoCopia& camino) {
  CaminoCopia::Paso paso(camino, origen, "M_COPIAPRESUP_1");
  // Unlike the content copy, the code is copied too. Each new sub-chapter gets its code, strings
  // and content from the recursive call, which stores it.
  destino.AsignarCodigo(origen.ObtenerCodigo());
  destino.AsignarTitulo(origen.ObtenerTitulo());
  destino.AsignarCadena1(origen.ObtenerCadena1Generica());
  destino.AsignarCadena2(origen.ObtenerCadena2());
  destino.PonerFactor(origen.FactorGuardado());
  destino.PonerRendimiento(origen.RendimientoGuardado());
  PtBase* base = destino.GetBase();

  ParaCadaDe<CapituloPresupuesto>(origen, origen.Subcapitulos(), true, [&](CapituloPresupuesto& sub) {
    Retenido<CapituloPresupuesto> nuevo(NuevoEnBase<CapituloPresupuesto>(base));
    destino.AnadirSubcapitulo(nuevo.get());
    Copiar(sub, *nuevo, camino);
  });

  Retenido<Obra> obra;
  {
    ObraAllSet obras(base);
    // The first work of the destination database, if there is one, receives the budgets that
    // copied items refer to.
    if (obras.GetNum() > 0) destino.Comprobar(obras.Get(obra.Recibir(), 0));
  }
  ParaCadaDe<Partida>(origen, origen.Partidas(), true, [&](Partida& partida) {
    if (PartidaSinUnidad(partida)) return;
    Retenido<Partida> nueva(partida.NuevaDeSuClase());
    if (!nueva) return;
    nueva->Comprobar(nueva->Assign(base));
    nueva->PonerCapituloPadre(&destino);
    partida.CopiarEn(nueva.get());
    destino.AnadirPartida(nueva.get());
    if (obra) AnotarPresupuestoReferido(*obra, *nueva);
  });
  obra.Soltar();
  destino.Comprobar(destino.Store(0));
}

}  // namespace

void CapituloPresupuesto::CopiarContenidoEn(CapituloPresupuesto* destino) {
  // Copying a chapter onto itself is ignored. All the writes go into one transaction on the
  // destination's database, committed at the end.
  if (!destino || destino == this) return;
  PtTransaction grupo(destino->GetBase());
  CaminoCopia camino;
  CopiarContenido(*this, *destino, camino);
  Comprobar(grupo.Commit());
}

void CapituloPresupuesto::CopiarEn(CapituloPresupuesto* destino) {
  if (!destino) return;
  PtTransaction grupo(destino->GetBase());
  CaminoCopia camino;
  Copiar(*this, *destino, camino);
  Comprobar(grupo.Commit());
}
