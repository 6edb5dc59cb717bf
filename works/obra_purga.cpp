// Obra: what nothing uses (budgets no item refers to, units no item uses), its deletion in the
// clean-up passes, and the emptying of the database.
#include <unordered_set>

#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/concepto_asociado.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/ambito_geografico.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "plan/plan.h"
#include "specs/articulo_pliego.h"
#include "specs/faceta_pliego.h"
#include "specs/parrafo_pliego.h"
#include "works/conceptos_sin_uso.h"
#include "works/obra.h"
#include "works/obras.h"
#include "works/recorrido_presupuesto.h"

namespace {

// Whether a delete went through: an object already gone (deleted with another one) counts as
// deleted; any other failure raises, so the pass's transaction takes back what it did.
void ComprobarBorradoPurga(int estado) {
  if (estado != pt::kNoSuchObject) ComprobarEstadoBase(estado);
}

// Loads the entry of the set at the position (seek mode as for Get) and deletes its object (depth
// 1). An entry whose object is gone is passed over; a read or a delete that fails raises.
void BorrarEntradaPurga(PtObjectSet& conjunto, int posicion, int modo) {
  Retenido<PtObject> objeto;
  const int estado = conjunto.Get(objeto.Recibir(), posicion, modo);
  if (estado == pt::kNoSuchObject) return;
  ComprobarEstadoBase(estado);
  if (objeto) ComprobarBorradoPurga(objeto->Delete(1));
}

// Whether another budget includes the budget among its own.
bool Incluido(Presupuesto& presupuesto) {
  PresupuestoQuery incluyen;
  presupuesto.Comprobar(incluyen.CondicionSubpresupuesto(&presupuesto));
  PresupuestoOnDemandLSet duenios(presupuesto.GetBase());
  return ConsultarExtension<Presupuesto>(presupuesto, incluyen, duenios);
}

// The work's execution budgets, which a delete refuses: the work uses them whatever refers to them.
bool EjecucionDeLaObra(Presupuesto& presupuesto) {
  const PtString codigo = presupuesto.CodigoGuardado();
  return codigo == "PREEJEMAT" || codigo == "PREEJECON";
}

// A copy of the list's stored entries, walked once the list's owner is gone.
void CopiarEntradas(PtObjectSet& lista, PtObjectSet& copia) {
  for (const ptdb::Entry& entrada : lista.Entries())
    if (entrada.oid() != 0) copia.AppendEntry(entrada);
}

// Deletes every item of the list, each with what it owns (its measurements).
void BorrarPartidas(PtObjectSet& partidas) {
  for (int i = 0; i < partidas.GetNum(); ++i) BorrarEntradaPurga(partidas, i, 0);
}

// Whether a budget or a chapter other than the owner lists the chapter.
bool ListadoPorOtro(CapituloPresupuesto& capitulo, const PtObject& duenio) {
  const uint64_t suyo = duenio.GetObjId().Value();
  const auto otro = [&](PtObjectSet& hallados) {
    for (const ptdb::Entry& entrada : hallados.Entries())
      if (entrada.oid() != suyo) return true;
    return false;
  };
  PresupuestoQuery porCapitulo;
  capitulo.Comprobar(porCapitulo.CondicionCapitulo(&capitulo));
  PresupuestoOnDemandLSet presupuestos(capitulo.GetBase());
  if (ConsultarExtension<Presupuesto>(capitulo, porCapitulo, presupuestos) && otro(presupuestos)) return true;
  CapituloPresupuestoQuery porSubcapitulo;
  capitulo.Comprobar(porSubcapitulo.CondicionSubcapitulo(&capitulo));
  CapituloPresupuestoOnDemandLSet padres(capitulo.GetBase());
  return ConsultarExtension<CapituloPresupuesto>(capitulo, porSubcapitulo, padres) && otro(padres);
}

void BorrarCapituloEn(PtObjectSet& capitulos, int posicion, const PtObject& duenio,
                      std::unordered_set<uint64_t>& vistos);

// Deletes the chapter of the owner with its sub-chapters and items, unless something else lists it
// too. The chapter goes first, so that no item's delete stores it again. `vistos` ends a tree
// whose chapters list each other.
void BorrarCapituloConContenido(CapituloPresupuesto& capitulo, const PtObject& duenio,
                                std::unordered_set<uint64_t>& vistos) {
  if (!vistos.insert(capitulo.GetObjId().Value()).second || ListadoPorOtro(capitulo, duenio)) return;
  PtBase* base = capitulo.GetBase();
  PtOnDemandSet subcapitulos(base);
  CopiarEntradas(capitulo.Subcapitulos(), subcapitulos);
  PtOnDemandSet partidas(base);
  CopiarEntradas(capitulo.Partidas(), partidas);
  ComprobarBorradoPurga(capitulo.Delete(0));
  for (int i = 0; i < subcapitulos.GetNum(); ++i) BorrarCapituloEn(subcapitulos, i, capitulo, vistos);
  BorrarPartidas(partidas);
}

// Loads the chapter at the position of the list and deletes it as above (one whose object is gone
// is passed over).
void BorrarCapituloEn(PtObjectSet& capitulos, int posicion, const PtObject& duenio,
                      std::unordered_set<uint64_t>& vistos) {
  Retenido<PtObject> objeto;
  const int estado = capitulos.Get(objeto.Recibir(), posicion, 0);
  if (estado == pt::kNoSuchObject) return;
  ComprobarEstadoBase(estado);
  if (auto* capitulo = dynamic_cast<CapituloPresupuesto*>(objeto.get()))
    BorrarCapituloConContenido(*capitulo, duenio, vistos);
}

// Deletes the budget with what it holds as its own: its chapter tree and its items (a chapter
// another budget or chapter lists too stays). The budgets it includes are budgets of their own:
// they stay, and a later round of the purge takes them when nothing else uses them.
void BorrarPresupuestoConContenido(Presupuesto& presupuesto) {
  PtBase* base = presupuesto.GetBase();
  PtOnDemandSet capitulos(base);
  CopiarEntradas(presupuesto.CapitulosPrimerNivel(), capitulos);
  PtOnDemandSet partidas(base);
  CopiarEntradas(presupuesto.Partidas(), partidas);
  ComprobarBorradoPurga(presupuesto.Delete());
  std::unordered_set<uint64_t> vistos;
  for (int i = 0; i < capitulos.GetNum(); ++i) BorrarCapituloEn(capitulos, i, presupuesto, vistos);
  BorrarPartidas(partidas);
}

}  // namespace

void BorrarObjetosDeConjuntoPorCursor(PtObjectSet& conjunto) {
  const int total = conjunto.GetNum();
  for (int i = 0; i < total; ++i) {
    const int antes = conjunto.GetNum();
    if (antes == 0) break;
    BorrarEntradaPurga(conjunto, 0, 2);
    // A list keeps the entry of a deleted object: it goes too, so the next step takes the entry
    // before it (an extent loses it by itself).
    if (conjunto.GetNum() == antes && conjunto.Seek(0, 2) >= 0) ComprobarEstadoBase(conjunto.Delete());
  }
  conjunto.Clear();
}

void BorrarObjetosDeConjuntoInverso(PtObjectSet& conjunto) {
  for (int i = conjunto.GetNum() - 1; i >= 0; --i) {
    if (i >= conjunto.GetNum()) continue;  // gone with an object deleted before it
    BorrarEntradaPurga(conjunto, i, 0);
  }
  conjunto.Clear();
}

void UnidadesSinUso(PtBase* base, PtObjectSet& resultado) {
  if (!base) return;
  PtAllSetOf<UnidadDeObra> unidades(base);
  for (int i = 0; i < unidades.GetNum(); ++i) {
    UnidadDeObra* unidad = nullptr;
    if (unidades.Get(unidad, i, 0) < 0) continue;
    if (!unidad->EsElementoCompuesto()) {
      PtOnDemandSet partidas(base);
      unidad->BuscarPartidas(partidas);
      if (partidas.GetNum() == 0) unidad->Comprobar(resultado.Append(unidad));
    }
    unidades.Unget(unidad);
  }
}

void Obra::PresupuestosSinUso(PtObjectSet& presupuestos, PtObjectSet& resultado) {
  for (int i = 0; i < presupuestos.GetNum(); ++i) {
    Retenido<PtObject> objeto;
    const int estado = presupuestos.Get(objeto.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    auto* presupuesto = dynamic_cast<Presupuesto*>(objeto.get());
    if (!presupuesto || EjecucionDeLaObra(*presupuesto)) continue;
    PtOnDemandSet partidas(GetBase());
    presupuesto->PartidasQueLoReferencian(partidas);
    if (partidas.GetNum() == 0 && !Incluido(*presupuesto)) Comprobar(resultado.Append(presupuesto));
  }
}

void Obra::PurgarPresupuestos(PtOnDemandSetOf<Presupuesto>& lista) {
  // Rounds until one finds nothing: the items of a deleted budget may have been the only use of
  // another budget of the list, and a budget it included is no longer included.
  for (;;) {
    PtOnDemandSetOf<Presupuesto> sinUso(GetBase());
    PresupuestosSinUso(lista, sinUso);
    if (sinUso.GetNum() == 0) return;
    for (int i = 0; i < sinUso.GetNum(); ++i) {
      Retenido<Presupuesto> presupuesto;
      const int estado = sinUso.Get(presupuesto.Recibir(), i, 0);
      if (estado == pt::kNoSuchObject) continue;
      Comprobar(estado);
      if (!presupuesto) continue;
      if (lista.Find(presupuesto.get()) == 0) Comprobar(lista.Delete());
      Comprobar(Store(0));
      BorrarPresupuestoConContenido(*presupuesto);
    }
  }
}

void Obra::PurgarPresupuestosLista1() { PurgarPresupuestos(PresupuestosLista1Ordenados()); }

void Obra::PurgarPresupuestosLista2() { PurgarPresupuestos(PresupuestosLista2Ordenados()); }

namespace {

// Deletes the alternatives of every unit of the set: each leaves the where-used lists of the
// components of its lines, so a unit used only by these units is no longer used.
void BorrarProcesos(PtOnDemandSetOf<UnidadDeObra>& unidades) {
  for (int i = 0; i < unidades.GetNum(); ++i) {
    Retenido<UnidadDeObra> unidad;
    if (unidades.Get(unidad.Recibir(), i, 0) < 0) continue;
    ProcesoOnDemandLSet& procesos = unidad->Procesos();
    for (int k = 0; k < procesos.GetNum(); ++k) {
      Retenido<Proceso> proceso;
      if (procesos.Get(proceso.Recibir(), k, 0) < 0) continue;
      ComprobarBorradoPurga(proceso->Delete());
    }
  }
}

}  // namespace

void Obra::PurgarUnidadesSinUso() {
  // Three rounds: deleting a unit can leave the units it used unused.
  for (int ronda = 0; ronda < 3; ++ronda) {
    PtOnDemandSetOf<UnidadDeObra> sinUso(GetBase());
    UnidadesSinUso(GetBase(), sinUso);
    BorrarProcesos(sinUso);
    BorrarObjetosDeConjuntoPorCursor(sinUso);
  }
}

void Obra::PurgarElementosSinUso() {
  PtBase* base = GetBase();
  PtOnDemandSet sinUso(base);
  PtAllSetOf<Elemento> elementos(base);
  for (int i = 0; i < elementos.GetNum(); ++i) {
    Elemento* elemento = nullptr;
    if (elementos.Get(elemento, i, 0) < 0) continue;
    PtOnDemandSet procesos(base);
    elemento->BuscarProcesos(procesos);
    if (procesos.GetNum() == 0) Comprobar(sinUso.Append(elemento));
    elementos.Unget(elemento);
  }
  BorrarObjetosDeConjuntoPorCursor(sinUso);
}

void Obra::PurgarPorcentajesSinUso() {
  PtBase* base = GetBase();
  PtOnDemandSet sinUso(base);
  PtAllSetOf<Porcentaje> porcentajes(base);
  for (int i = 0; i < porcentajes.GetNum(); ++i) {
    Porcentaje* porcentaje = nullptr;
    if (porcentajes.Get(porcentaje, i, 0) < 0) continue;
    PtOnDemandSet procesos(base);
    porcentaje->BuscarProcesos(procesos);
    if (procesos.GetNum() == 0 && !porcentaje->TipoPorCodigo()) {
      PtOnDemandSet partidas(base);
      porcentaje->BuscarPartidas(partidas);
      if (partidas.GetNum() == 0) Comprobar(sinUso.Append(porcentaje));
    }
    porcentajes.Unget(porcentaje);
  }
  BorrarObjetosDeConjuntoPorCursor(sinUso);
}

void Obra::PurgarConceptosSinUso() {
  if (!GetBase()) return;
  // One transaction: a failure half-way deletes nothing.
  PtTransaction grupo(GetBase());
  // The two lists in turn until neither loses a budget: a budget of the first list included only
  // by one the second list's round deletes is unused only after that round.
  for (int antes = -1; antes != PtAllSetOf<Presupuesto>(GetBase()).GetNum();) {
    antes = PtAllSetOf<Presupuesto>(GetBase()).GetNum();
    PurgarPresupuestosLista1();
    PurgarPresupuestosLista2();
  }
  PurgarUnidadesSinUso();
  PurgarElementosSinUso();
  PurgarPorcentajesSinUso();
  Comprobar(grupo.Commit());
}

namespace {

// Deletes every object of the class, last first, going down a copy of its extent taken once: the
// extent itself would be read again after every delete.
template <class T>
void BorrarTodos(PtBase* base) {
  PtOnDemandSet todos(base);
  ComprobarEstadoBase(PtAllSetOf<T>(base).CopyTo(todos));
  BorrarObjetosDeConjuntoInverso(todos);
}

}  // namespace

void Obra::Vaciar() {
  PtBase* base = GetBase();
  if (!base) return;
  PtTransaction grupo(base);
  BorrarTodos<UnidadDeObra>(base);
  BorrarTodos<Elemento>(base);
  // The first percentages are the standard ones made with the database: they stay.
  {
    PtAllSetOf<Porcentaje> porcentajes(base);
    for (int i = porcentajes.GetNum() - 1; i >= kPorcentajesEstandar; --i) {
      if (i < porcentajes.GetNum()) BorrarEntradaPurga(porcentajes, i, 0);
    }
  }
  BorrarTodos<Proceso>(base);
  BorrarTodos<ConceptoAsociado>(base);
  BorrarTodos<CapituloUnidades>(base);
  BorrarTodos<CapituloElementos>(base);
  BorrarTodos<ArticuloPliego>(base);
  BorrarTodos<ParrafoPliego>(base);
  BorrarTodos<AmbitoGeografico>(base);
  BorrarTodos<FacetaPliego>(base);
  // The activity chapters of the first plan, each taken from the front of its list (its entry
  // dropped with it, so the walk ends when the list does).
  {
    PtAllSetOf<Plan> planes(base);
    Retenido<Plan> plan;
    if (planes.GetNum() > 0 && planes.Get(plan.Recibir(), 0, 0) >= 0) {
      PtObjectSet& capitulos = *plan->ObtenerCapitulos();
      for (int n = capitulos.GetNum(); n > 0 && capitulos.GetNum() > 0; --n) {
        const int antes = capitulos.GetNum();
        BorrarEntradaPurga(capitulos, 0, 0);
        if (capitulos.GetNum() == antes && capitulos.Seek(0) >= 0) Comprobar(capitulos.Delete());
      }
      Comprobar(plan->Store(0));
    }
  }
  PurgarPresupuestosLista1();
  BorrarTodos<CapituloPresupuesto>(base);
  Comprobar(grupo.Commit());
}
