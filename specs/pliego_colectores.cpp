// Pliego: the collectors of applicable articles into a result container. A collection keeps the
// identifiers already in the result beside its list, so it is linear in what it gathers, and the
// budgets it has visited, so budgets that include each other end.
#include <cstdint>
#include <unordered_set>

#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/pliego.h"
#include "works/obras.h"

// Gathers articles of the source document into the result's own list, one per identifier. Each
// public entry point makes one instance, so the visited budgets and known identifiers last for
// that call only.
class ColeccionArticulos {
 public:
  // The source document is only read (its stretches stay); the result takes appends at its end.
  ColeccionArticulos(Pliego& documento, Pliego& resultado) : documento_(documento), resultado_(resultado) {
    // The result's stretches are gathered first, so every article it already holds is in its own
    // list. The loop below can then seed ids_ from that list, and Anadir's appends land after
    // them. Without this, articles kept only in stretches would be added again.
    resultado_.ReunirTramos();
    auto& lista = resultado_.articulos_;
    for (int k = 0; k < lista.GetNum(); ++k) {
      PtObject* articulo = nullptr;
      if (lista.Get(articulo, k, 0) < 0 || !articulo) continue;
      // Seeding with what the result already holds means a second collection into the same result
      // adds only new articles; Forget releases the reference Get took.
      ids_.insert(articulo->GetObjId().Value());
      articulo->Forget();
    }
  }

  // NumeroArticulos counts the own list plus the stretches, so a document whose articles all sit
  // in stretches is not empty.
  bool DocumentoVacio() { return documento_.NumeroArticulos() == 0; }

  // The articles of one object's own list; entries whose article is gone are skipped.
  template <class T>
  void De(T& objeto) {
    auto& articulos = objeto.ArticulosPliego();
    for (int k = 0; k < articulos.GetNum(); ++k) {
      PtObject* articulo = nullptr;
      // An entry whose article no longer exists is skipped; any other status goes through the
      // source document's Comprobar before the article is used.
      const int estado = articulos.Get(articulo, k, 0);
      if (estado == pt::kNoSuchObject) continue;
      documento_.Comprobar(estado);
      if (!articulo) continue;
      Anadir(articulo);
      articulo->Forget();
    }
  }

  // De for each object of class T of the list.
  template <class T>
  void DeLista(PtObjectSet& lista) {
    for (int k = 0; k < lista.GetNum(); ++k) {
      PtObject* objeto = nullptr;
      const int estado = lista.Get(objeto, k, 0);
      if (estado == pt::kNoSuchObject) continue;
      documento_.Comprobar(estado);
      // Holds the reference Get took for the rest of this iteration; objects that are not of class
      // T are skipped without error.
      Retenido<PtObject> retenido(objeto);
      if (auto* tipado = dynamic_cast<T*>(objeto)) De(*tipado);
    }
  }

  void DelBanco(Banco& banco) {
    ArticuloPliegoQuery consulta(documento_.GetBase());
    consulta.CondicionBanco(&banco);
    PtOnDemandSet encontrados(documento_.GetBase());
    // Articles() merges the source's stretches into one list, so the bank condition is tried on
    // every article. kNothingFound returns with nothing added.
    const int estado = documento_.Articulos().Query(&consulta, &encontrados);
    if (estado == pt::kNothingFound) return;
    documento_.Comprobar(estado);
    for (int k = 0; k < encontrados.GetNum(); ++k) {
      PtObject* articulo = nullptr;
      if (encontrados.Get(articulo, k, 0) < 0 || !articulo) continue;
      Anadir(articulo);
      articulo->Forget();
    }
  }

  void DelPresupuesto(Presupuesto& presupuesto) {
    // The budget is marked visited before anything is read, so a cycle ends. For example, with A
    // including B and B including A: DelPresupuesto(A) reaches B, B lists A, and the second insert
    // of A fails and returns.
    if (!presupuestos_.insert(presupuesto.GetObjId().Value()).second) return;
    PtBase* base = documento_.GetBase();
    De(presupuesto);
    {
      BancoAllSet bancos(base);
      Retenido<Banco> banco;
      // Only the first bank of the base is used. An empty bank set or a failed Get skips the bank
      // step.
      if (bancos.GetNum() > 0 && bancos.Get(banco.Recibir(), 0, 0) >= 0 && banco) DelBanco(*banco);
    }
    {
      // Articles are appended in the order found: elements, auxiliary units, priced units, element
      // chapters, unit chapters, then included budgets. Only Ordenar changes this order.
      ElementoOnDemandLSet elementos(base);
      presupuesto.ReunirElementos(elementos);
      DeLista<Elemento>(elementos);
    }
    {
      UnidadDeObraOnDemandLSet unidades(base);
      presupuesto.ReunirUnidades(unidades);
      DeLista<UnidadDeObra>(unidades);
    }
    {
      UnidadDeObraOnDemandLSet unidades(base);
      presupuesto.ReunirDePartidas(unidades);
      DeLista<UnidadDeObra>(unidades);
    }
    {
      CapituloElementosOnDemandLSet capitulos(base);
      presupuesto.ReunirCapitulosElementos(capitulos);
      DeLista<CapituloElementos>(capitulos);
    }
    {
      CapituloUnidadesOnDemandLSet capitulos(base);
      presupuesto.ReunirCapitulosUnidades(capitulos);
      DeLista<CapituloUnidades>(capitulos);
    }
    PresupuestoOnDemandLSet presupuestos(base);
    presupuesto.ReunirPresupuestos(presupuestos);
    // Included budgets pass false, so the whole tree is sorted once by the caller and not at each
    // level.
    Presupuestos(presupuestos, false);
  }

  // For each budget its own articles and everything that applies to it.
  void Presupuestos(PtObjectSet& presupuestos, bool ordenarCadaUno) {
    for (int k = 0; k < presupuestos.GetNum(); ++k) {
      PtObject* objeto = nullptr;
      const int estado = presupuestos.Get(objeto, k, 0);
      if (estado == pt::kNoSuchObject) continue;
      documento_.Comprobar(estado);
      Retenido<PtObject> retenido(objeto);
      auto* presupuesto = dynamic_cast<Presupuesto*>(objeto);
      if (!presupuesto) continue;
      // De runs before DelPresupuesto's visited check, so a budget already visited still has its
      // own list read. Anadir drops the repeats.
      De(*presupuesto);
      DelPresupuesto(*presupuesto);
      // With true, the list so far is sorted again after each top-level budget.
      if (ordenarCadaUno) Ordenar();
    }
  }

  // The unit-item part of a budget only: the priced units and their chapter chains.
  void PresupuestoBasico(Presupuesto& presupuesto) {
    // This leaves out the bank, elements, element chapters and included budgets; only priced units
    // and unit chapters count.
    PtBase* base = documento_.GetBase();
    UnidadDeObraOnDemandLSet unidades(base);
    presupuesto.ReunirDePartidas(unidades);
    DeLista<UnidadDeObra>(unidades);
    CapituloUnidadesOnDemandLSet capitulos(base);
    presupuesto.ReunirCapitulosUnidades(capitulos);
    DeLista<CapituloUnidades>(capitulos);
  }

  // The result list in ascending order number (equal numbers keep their order).
  void Ordenar() {
    auto& lista = resultado_.articulos_;
    if (lista.GetNum() < 2) return;
    ArticuloPliegoQuery consulta(documento_.GetBase());
    consulta.OrdenarPorOrden(0);
    // The list is queried into itself, so it is replaced by its sorted order.
    const int estado = lista.Query(&consulta, &lista);
    if (estado != pt::kNothingFound) resultado_.Comprobar(estado);
  }

 private:
  void Anadir(PtObject* articulo) {
    // An identifier already known returns before Append, which keeps each article once however
    // many objects reach it.
    if (!ids_.insert(articulo->GetObjId().Value()).second) return;
    resultado_.Comprobar(resultado_.articulos_.Append(articulo));
  }

  // Only read; queries use its base.
  Pliego& documento_;
  // Receives the appends; its Comprobar checks them.
  Pliego& resultado_;
  // Identifiers of every article in resultado_'s own list, seeded by the constructor.
  std::unordered_set<uint64_t> ids_;
  // Identifiers of budgets already handled by DelPresupuesto.
  std::unordered_set<uint64_t> presupuestos_;
};

namespace {

// A temporary budget holding one priced item of the unit, inside a transaction; `reunir` collects
// from it, then item and budget are deleted and the transaction committed. An error aborts it:
// nothing of them stays stored either way.
template <class Reunir>
void ConPresupuestoTemporal(UnidadDeObra& unidad, Reunir reunir) {
  PtBase* base = unidad.GetBase();
  // An item with no base makes no temporary budget and calls nothing.
  if (!base) return;
  PtTransaction grupo(base);
  Retenido<Presupuesto> presupuesto(NuevoEnBase<Presupuesto>(base));
  Retenido<PartidaPrecio> partida(NuevoEnBase<PartidaPrecio>(base));
  partida->PonerUnidad(&unidad);
  presupuesto->AnadirPartida(partida.get());
  reunir(*presupuesto);
  // The item is detached from its parent budget before the item and then the budget are deleted.
  partida->LimpiarPresupuestoPadre();
  if (partida->IsStored()) partida->Delete(1);
  if (presupuesto->IsStored()) {
    // The qualified call runs PtObject's own Delete, not any override in Presupuesto. A budget
    // already gone is no error.
    const int estado = presupuesto->PtObject::Delete(0);
    if (estado != pt::kNoSuchObject) presupuesto->Comprobar(estado);
  }
  unidad.Comprobar(grupo.Commit());
}

}  // namespace

void Pliego::ReunirArticulosBanco(Banco* banco, Pliego& resultado) {
  // The collection is built before the checks, so the result's stretches are gathered even when
  // nothing is collected.
  ColeccionArticulos coleccion(*this, resultado);
  if (!banco || coleccion.DocumentoVacio()) return;
  coleccion.DelBanco(*banco);
}

void Pliego::ReunirArticulosElementos(PtObjectSet& elementos, Pliego& resultado) {
  ColeccionArticulos coleccion(*this, resultado);
  if (!coleccion.DocumentoVacio()) coleccion.DeLista<Elemento>(elementos);
}

void Pliego::ReunirArticulosUnidades(PtObjectSet& unidades, Pliego& resultado) {
  ColeccionArticulos coleccion(*this, resultado);
  if (!coleccion.DocumentoVacio()) coleccion.DeLista<UnidadDeObra>(unidades);
}

void Pliego::ReunirArticulosCapitulosElementos(PtObjectSet& capitulos, Pliego& resultado) {
  ColeccionArticulos coleccion(*this, resultado);
  if (!coleccion.DocumentoVacio()) coleccion.DeLista<CapituloElementos>(capitulos);
}

void Pliego::ReunirArticulosCapitulosUnidades(PtObjectSet& capitulos, Pliego& resultado) {
  ColeccionArticulos coleccion(*this, resultado);
  if (!coleccion.DocumentoVacio()) coleccion.DeLista<CapituloUnidades>(capitulos);
}

void Pliego::ReunirArticulosElementoYCapitulos(Elemento* elemento, Pliego& resultado) {
  if (!elemento) return;
  {
    // This scope ends the first collection before ReunirArticulosCapitulosElementos makes its own.
    // That second one reseeds from the result, so the element's articles are not repeated.
    ColeccionArticulos coleccion(*this, resultado);
    coleccion.De(*elemento);
  }
  PtBase* base = elemento->GetBase();
  if (!base) return;
  CapituloElementosOnDemandLSet cadena(base);
  std::unordered_set<uint64_t> ids;
  Retenido<CapituloElementos> capitulo(elemento->BuscarCapitulo());
  // The chain climbs from the element's chapter through Padre. The identifier set stops a parent
  // loop: with C1 under C2 under C1, C1 and C2 are appended, then C1's insert fails.
  while (capitulo && ids.insert(capitulo->GetObjId().Value()).second) {
    Comprobar(cadena.Append(capitulo.get()));
    // Recibir lets the holder take the parent's reference in place of the current chapter.
    capitulo.Recibir() = capitulo->Padre();
  }
  ReunirArticulosCapitulosElementos(cadena, resultado);
}

void Pliego::ReunirArticulosElemento(Elemento* elemento, Pliego& resultado) {
  ColeccionArticulos coleccion(*this, resultado);
  if (!elemento || coleccion.DocumentoVacio()) return;
  coleccion.De(*elemento);
  // A single object's own list is still sorted by order number before returning.
  coleccion.Ordenar();
}

void Pliego::ReunirArticulosUnidad(UnidadDeObra* unidad, Pliego& resultado) {
  ColeccionArticulos coleccion(*this, resultado);
  if (!unidad || coleccion.DocumentoVacio()) return;
  coleccion.De(*unidad);
  coleccion.Ordenar();
}

void Pliego::ReunirArticulosPresupuesto(Presupuesto* presupuesto, Pliego& resultado) {
  ColeccionArticulos coleccion(*this, resultado);
  if (!presupuesto || coleccion.DocumentoVacio()) return;
  coleccion.DelPresupuesto(*presupuesto);
  coleccion.Ordenar();
}

void Pliego::ReunirArticulosPresupuestos(PtObjectSet& presupuestos, Pliego& resultado) {
  ColeccionArticulos coleccion(*this, resultado);
  if (!coleccion.DocumentoVacio()) coleccion.Presupuestos(presupuestos, true);
}

void Pliego::ReunirArticulosUnidadConPresupuesto(UnidadDeObra* unidad, Pliego& resultado) {
  // The check comes before the temporary budget, so an empty document opens no transaction.
  if (!unidad || NumeroArticulos() == 0) return;
  ConPresupuestoTemporal(
      *unidad, [&](Presupuesto& presupuesto) { ReunirArticulosPresupuesto(&presupuesto, resultado); });
}

void Pliego::ReunirArticulosUnidadBasico(UnidadDeObra* unidad, Pliego& resultado) {
  if (!unidad || NumeroArticulos() == 0) return;
  // Only the unit-item part of the one-item budget is collected, then sorted.
  ConPresupuestoTemporal(*unidad, [&](Presupuesto& presupuesto) {
    ColeccionArticulos coleccion(*this, resultado);
    coleccion.PresupuestoBasico(presupuesto);
    coleccion.Ordenar();
  });
}
