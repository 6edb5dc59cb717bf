// CapituloPresupuesto: a nested chapter turned into a budget referred to by an item of its parent
// chapter, or into a unit of work priced by an item of its parent chapter.
#include "bank/consumo.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// Whether an object of class T with the code is stored in the database.
template <class T, class Cursor>
bool ExisteCodigo(PtBase* base, const PtString& codigo) {
  PtAllSetOf<T> extension(base);
  Cursor cursor(&extension);
  return cursor.Buscar(codigo) != nullptr;
}

// Converts every sub-chapter of the chapter with the action, from the last to the first (each one
// converted leaves the list).
template <class Accion>
void ConvertirSubcapitulos(CapituloPresupuesto& capitulo, Accion accion) {
  CapituloPresupuestoOnDemandLSet& subcapitulos = capitulo.Subcapitulos();
  for (int i = subcapitulos.GetNum() - 1; i >= 0; --i) {
    if (i >= subcapitulos.GetNum()) continue;
    Retenido<CapituloPresupuesto> sub;
    const int estado = subcapitulos.Get(sub.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    capitulo.Comprobar(estado);
    if (sub) accion(*sub);
  }
}

// What both conversions do first, inside the conversion's transaction: a chapter whose code some
// object of class T already has is deleted; a chapter without a parent stays. Otherwise its
// sub-chapters are converted first and its parent is answered; an empty answer means the
// transaction is committed and the conversion is over.
template <class T, class Cursor, class Accion>
Retenido<CapituloPresupuesto> AbrirConversion(CapituloPresupuesto& capitulo, PtTransaction& grupo,
                                              Accion convertirSubcapitulo) {
  if (ExisteCodigo<T, Cursor>(capitulo.GetBase(), capitulo.ObtenerCodigo())) {
    capitulo.Delete(0);
    capitulo.Comprobar(grupo.Commit());
    return Retenido<CapituloPresupuesto>();
  }
  Retenido<CapituloPresupuesto> padre(capitulo.BuscarCapituloPadre());
  if (!padre) {
    capitulo.Comprobar(grupo.Commit());
    return padre;
  }
  ConvertirSubcapitulos(capitulo, convertirSubcapitulo);
  return padre;
}

// The chapter leaves its parent's sub-chapters and the new item joins the parent's items.
void ColgarDelPadre(CapituloPresupuesto& capitulo, CapituloPresupuesto& padre, Partida& nueva) {
  padre.QuitarSubcapitulo(&capitulo);
  padre.AnadirPartida(&nueva);
  padre.Comprobar(padre.Store(0));
}

}  // namespace

void CapituloPresupuesto::ConvertirEnPresupuesto() {
  PtBase* base = GetBase();
  if (!base) return;
  PtTransaction grupo(base);
  Retenido<CapituloPresupuesto> padre(AbrirConversion<Presupuesto, IteradorPresupuesto>(
      *this, grupo, [](CapituloPresupuesto& sub) { sub.ConvertirEnPresupuesto(); }));
  if (!padre) return;

  Retenido<Presupuesto> presupuesto(NuevoEnBase<Presupuesto>(base));
  presupuesto->PonerCodigo(codigo_);
  presupuesto->AsignarTitulo(titulo_);
  presupuesto->AsignarTexto(titulo_);
  presupuesto->AsignarUnidad(PtString("ud"));
  presupuesto->Comprobar(presupuesto->Store(0));
  // The items keep their order in the budget.
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    Retenido<Partida> partida;
    const int estado = partidas_.Get(partida.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    presupuesto->AnadirPartida(partida.get());
  }
  presupuesto->Comprobar(presupuesto->Store(0));

  Retenido<PartidaPresupuesto> nueva(NuevoEnBase<PartidaPresupuesto>(base, padre.get(), presupuesto.get()));
  nueva->PonerCantidad1(Factor() * Rendimiento());
  nueva->Comprobar(nueva->Store(0));
  ColgarDelPadre(*this, *padre, *nueva);

  Retenido<Obra> obra(ObraDeLaBase(base));
  if (obra) {
    obra->AnadirSubpresupuesto(presupuesto.get());
    obra->Comprobar(obra->Store(0));
  }
  Delete(0);
  Comprobar(grupo.Commit());
}

void CapituloPresupuesto::ConvertirEnUnidad() {
  PtBase* base = GetBase();
  if (!base) return;
  PtTransaction grupo(base);
  Retenido<CapituloPresupuesto> padre(AbrirConversion<UnidadDeObra, IteradorUnidadDeObra>(
      *this, grupo, [](CapituloPresupuesto& sub) { sub.ConvertirEnUnidad(); }));
  if (!padre) return;

  Retenido<UnidadDeObra> unidad(
      new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base));
  unidad->AsignarCodigo(codigo_);
  unidad->AsignarTexto(titulo_);
  unidad->AsignarResumen(titulo_);
  unidad->AsignarUnidad(PtString("ud"));
  unidad->Comprobar(unidad->Store(0));
  // One decomposition line per item priced by a unit, in the items' order, its quantity as yield;
  // a percentage item becomes a line on its percentage, which applies to the lines above it as
  // the item applied to the items above it, so the unit's price is the chapter's amount.
  Retenido<Proceso> proceso(unidad->ProcesoActual());
  for (int i = 0; proceso && i < partidas_.GetNum(); ++i) {
    Retenido<Partida> partida;
    const int estado = partidas_.Get(partida.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (auto* porcentual = dynamic_cast<PartidaPorcentaje*>(partida.get())) {
      Retenido<Porcentaje> porcentaje(porcentual->Porcentaje());
      if (!porcentaje) continue;
      Retenido<Consumo> linea(NuevoEnBase<Consumo>(base, proceso.get(), porcentaje.get()));
      linea->AsignarRendimiento(1.0);
      proceso->AnadirConsumo(linea.get());
      linea->Comprobar(linea->Store(0));
      continue;
    }
    auto* precio = dynamic_cast<PartidaPrecio*>(partida.get());
    if (!precio || precio->ReferenciaUnidad().IsInvalid()) continue;
    Retenido<UnidadDeObra> componente;
    const int leida = precio->ReferenciaUnidad().Get(componente.Recibir());
    if (leida == pt::kNoSuchObject || leida == pt::kEmptyReference) continue;
    precio->Comprobar(leida);
    Retenido<Consumo> linea(NuevoEnBase<Consumo>(base, proceso.get(), componente.get()));
    linea->AsignarRendimiento(partida->Cantidad1());
    proceso->AnadirConsumo(linea.get());
    linea->Comprobar(linea->Store(0));
  }
  if (proceso) proceso->Comprobar(proceso->Store(0));
  proceso.Soltar();
  unidad->Comprobar(unidad->Store(0));
  // Priced at once from its lines: made with no price, the unit would give 0 as a line of the
  // parent chapter's unit until something priced it.
  Dinero precio;
  unidad->ObtenerPrecio(precio, 1);

  Retenido<PartidaPrecio> nueva(NuevoEnBase<PartidaPrecio>(base, padre.get(), unidad.get()));
  nueva->PonerCantidad1(Factor() * Rendimiento());
  nueva->Comprobar(nueva->Store(0));
  ColgarDelPadre(*this, *padre, *nueva);
  Delete(0);
  Comprobar(grupo.Commit());
}
