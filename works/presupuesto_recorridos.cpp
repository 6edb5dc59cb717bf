// Presupuesto: the collectors over the whole budget tree (chapters, then own items, then included
// budgets), the numbering of the units it uses and the collection of its keys.
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "persistence/cadenas_persistentes.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/recorrido_presupuesto.h"

namespace {

// Replaces the set's entries by the same objects in the order the query sorts them.
void Reordenar(Turno& turno, PtObjectSet& conjunto, PtQuery& orden) {
  // A set of 0 or 1 entries already has its order.
  if (conjunto.GetNum() < 2) return;
  // The sorted result goes into a separate set because the original set is cleared and refilled
  // from it.
  PtOnDemandSet ordenado(turno.GetBase());
  const int estado = conjunto.Query(&orden, &ordenado);
  // When the query finds nothing, the set is left as it was, not emptied.
  if (estado == pt::kNothingFound) return;
  turno.Comprobar(estado);
  turno.Comprobar(conjunto.Clear());
  for (int i = 0; i < ordenado.GetNum(); ++i) {
    // Each object is held while it is appended, and then released.
    Retenido<PtObject> objeto(CargarDe<PtObject>(turno, ordenado, i));
    turno.Comprobar(conjunto.Append(objeto.get()));
  }
}

}  // namespace

void Presupuesto::Reunir(PtObjectSet& conjunto, ColeccionPresupuesto que) {
  CaminoRecorrido::Paso paso(CaminoDeRecorridos(), *this, kCicloPresupuesto);
  // This stays in effect over `conjunto` for the whole walk, through every nested chapter and
  // budget.
  ReunionAbierta reunion(conjunto);
  // The walk reads capitulos_ directly, not Capitulos(), so a working range does not limit it.
  for (int i = 0; i < capitulos_.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, capitulos_, i));
    capitulo->Reunir(conjunto, que);
  }
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    Retenido<Partida> partida(CargarDe<Partida>(*this, partidas_, i));
    ReunirDePartida(*partida, conjunto, que);
  }
  for (int i = 0; i < subpresupuestos_.GetNum(); ++i) {
    Retenido<Presupuesto> incluido(CargarDe<Presupuesto>(*this, subpresupuestos_, i));
    // Each included budget runs this same walk into the same set, so its chapters, items and
    // budgets are collected too.
    incluido->Reunir(conjunto, que);
  }
}

void Presupuesto::ReunirDePartidas(PtObjectSet& unidades) {
  // After collecting the units, the set is re-sorted by the query's order on member 2.
  Reunir(unidades, ColeccionPresupuesto::kUnidadesPrecio);
  UnidadDeObraQuery porCodigo;
  Comprobar(porCodigo.OrdenarPorMiembro2(0));
  Reordenar(*this, unidades, porCodigo);
}

void Presupuesto::ReunirElementos(PtObjectSet& elementos) {
  Reunir(elementos, ColeccionPresupuesto::kElementos);
  ElementoQuery porCodigo;
  Comprobar(porCodigo.Ordenar(Elemento::kCodigo, 0));
  Reordenar(*this, elementos, porCodigo);
}

void Presupuesto::ReunirPresupuestos(PtObjectSet& presupuestos) {
  Reunir(presupuestos, ColeccionPresupuesto::kPresupuestos);
  PresupuestoQuery porCodigo;
  Comprobar(porCodigo.OrdenarPorCodigo(0));
  Reordenar(*this, presupuestos, porCodigo);
}

void Presupuesto::ReunirPartidasCapitulos(PtObjectSet& partidas) {
  // This covers only the chapters. Own items and included budgets are not listed, and nothing is
  // sorted.
  for (int i = 0; i < capitulos_.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, capitulos_, i));
    capitulo->ListarPartidas(partidas);
  }
}

void Presupuesto::ReunirUnidadesSinDescomposicion(PtObjectSet& conjunto) {
  UnidadDeObraOnDemandLSet unidades(GetBase());
  ReunirDePartidas(unidades);
  AnadirSinDescomposicion(*this, unidades, conjunto);
}

void Presupuesto::NumerarUnidades() {
  UnidadDeObraOnDemandLSet unidades(GetBase());
  ReunirDePartidas(unidades);
  ObraAllSet obras(GetBase());
  // The first work in the database decides whether units are re-sorted before numbering.
  if (obras.GetNum() > 0) {
    Retenido<Obra> obra(CargarDe<Obra>(*this, obras, 0));
    if (obra->OrdenarUnidadesAlNumerar()) {
      UnidadDeObraQuery porMiembro11;
      Comprobar(porMiembro11.OrdenarPorMiembro11(0));
      Reordenar(*this, unidades, porMiembro11);
    }
  }
  // Keys start at 1 and follow the set's order: three units get 1, 2 and 3. Each unit is stored
  // with its key.
  for (int i = 0; i < unidades.GetNum(); ++i) {
    Retenido<UnidadDeObra> unidad(CargarDe<UnidadDeObra>(*this, unidades, i));
    unidad->AsignarClaveOrden(i + 1);
    unidad->Comprobar(unidad->Store(0));
  }
}

void Presupuesto::ReunirClaves(PtStringLSet& lista, int modo) {
  // Mode 0 merges only this budget's own string, and nothing when that string is empty. Mode 3
  // gathers from the units, every budget in the tree and the range chapters. Any other mode adds
  // nothing.
  if (modo == 0) {
    const PtString claves = ObtenerCadena1Generica();
    if (claves.IsEmpty()) return;
    PtStringLSet propia;
    propia.Append(claves);
    FusionarListaCadenas(propia, lista);
    return;
  }
  if (modo != 3) return;
  UnidadDeObraOnDemandLSet unidades(GetBase());
  ReunirDePartidas(unidades);
  for (int i = 0; i < unidades.GetNum(); ++i) {
    Retenido<UnidadDeObra> unidad(CargarDe<UnidadDeObra>(*this, unidades, i));
    unidad->ReunirValoresCadena1Capitulo(lista);
  }
  PresupuestoOnDemandLSet presupuestos(GetBase());
  ReunirPresupuestos(presupuestos);
  for (int i = 0; i < presupuestos.GetNum(); ++i) {
    Retenido<Presupuesto> referido(CargarDe<Presupuesto>(*this, presupuestos, i));
    // Mode 0 here keeps the recursion flat. ReunirPresupuestos has already collected the included
    // budgets at every depth.
    referido->ReunirClaves(lista, 0);
  }
  // Unlike Reunir, this step honours the working range.
  CapituloPresupuestoOnDemandLSet& capitulos = Capitulos();
  for (int i = 0; i < capitulos.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, capitulos, i));
    capitulo->ReunirClaves(lista, 3);
  }
}
