// ArticuloPliego: declaration, the five association kinds as one-line forwards to the operations
// written once over the kind, bank and document, paragraphs, the delete and the sort.
#include "specs/articulo_pliego.h"

#include "bank/acceso_banco.h"
#include "specs/asociacion_articulo.h"
#include "specs/clases_pliegos.h"
#include "specs/pliego.h"

KALVIO_CLASE(ArticuloPliego, Turno);

// --- the five kinds ---
PtOnDemandSetOf<UnidadDeObra>& ArticuloPliego::Unidades() { return Purgada<UnidadDeObra>(); }
void ArticuloPliego::AsociarUnidad(UnidadDeObra* unidad) { Asociar(unidad); }
void ArticuloPliego::AsociarUnidadesDe(ArticuloPliego& otro) { AsociarDe<UnidadDeObra>(otro); }
void ArticuloPliego::InsertarUnidad(UnidadDeObra* unidad, int posicion) { Insertar(unidad, posicion); }
void ArticuloPliego::DesasociarUnidad(UnidadDeObra* unidad) { Desasociar(unidad); }
void ArticuloPliego::DesasociarUnidades() { DesasociarTodos<UnidadDeObra>(); }
void ArticuloPliego::RetirarDeUnidades() { RetirarDe<UnidadDeObra>(); }

PtOnDemandSetOf<Elemento>& ArticuloPliego::Elementos() { return Purgada<Elemento>(); }
void ArticuloPliego::AsociarElemento(Elemento* elemento) { Asociar(elemento); }
void ArticuloPliego::AsociarElementosDe(ArticuloPliego& otro) { AsociarDe<Elemento>(otro); }
void ArticuloPliego::InsertarElemento(Elemento* elemento, int posicion) { Insertar(elemento, posicion); }
void ArticuloPliego::DesasociarElemento(Elemento* elemento) { Desasociar(elemento); }
void ArticuloPliego::DesasociarElementos() { DesasociarTodos<Elemento>(); }
void ArticuloPliego::RetirarDeElementos() { RetirarDe<Elemento>(); }

PtOnDemandSetOf<CapituloUnidades>& ArticuloPliego::CapitulosUnidades() { return Purgada<CapituloUnidades>(); }
void ArticuloPliego::AsociarCapituloUnidades(CapituloUnidades* capitulo) { Asociar(capitulo); }
void ArticuloPliego::AsociarCapitulosUnidadesDe(ArticuloPliego& otro) { AsociarDe<CapituloUnidades>(otro); }
void ArticuloPliego::InsertarCapituloUnidades(CapituloUnidades* capitulo, int posicion) {
  Insertar(capitulo, posicion);
}
void ArticuloPliego::DesasociarCapituloUnidades(CapituloUnidades* capitulo) { Desasociar(capitulo); }
void ArticuloPliego::DesasociarCapitulosUnidades() { DesasociarTodos<CapituloUnidades>(); }
void ArticuloPliego::RetirarDeCapitulosUnidades() { RetirarDe<CapituloUnidades>(); }

PtOnDemandSetOf<CapituloElementos>& ArticuloPliego::CapitulosElementos() {
  return Purgada<CapituloElementos>();
}
void ArticuloPliego::AsociarCapituloElementos(CapituloElementos* capitulo) { Asociar(capitulo); }
void ArticuloPliego::AsociarCapitulosElementosDe(ArticuloPliego& otro) { AsociarDe<CapituloElementos>(otro); }
void ArticuloPliego::InsertarCapituloElementos(CapituloElementos* capitulo, int posicion) {
  Insertar(capitulo, posicion);
}
void ArticuloPliego::DesasociarCapituloElementos(CapituloElementos* capitulo) { Desasociar(capitulo); }
void ArticuloPliego::DesasociarCapitulosElementos() { DesasociarTodos<CapituloElementos>(); }
void ArticuloPliego::RetirarDeCapitulosElementos() { RetirarDe<CapituloElementos>(); }

PtOnDemandSetOf<Presupuesto>& ArticuloPliego::Presupuestos() { return Purgada<Presupuesto>(); }
void ArticuloPliego::AsociarPresupuesto(Presupuesto* presupuesto) { Asociar(presupuesto); }
void ArticuloPliego::AsociarPresupuestosDe(ArticuloPliego& otro) { AsociarDe<Presupuesto>(otro); }
void ArticuloPliego::InsertarPresupuesto(Presupuesto* presupuesto, int posicion) {
  Insertar(presupuesto, posicion);
}
void ArticuloPliego::DesasociarPresupuesto(Presupuesto* presupuesto) { Desasociar(presupuesto); }
void ArticuloPliego::DesasociarPresupuestos() { DesasociarTodos<Presupuesto>(); }
void ArticuloPliego::RetirarDePresupuestos() { RetirarDe<Presupuesto>(); }

void ArticuloPliego::AsociarTodoDe(ArticuloPliego& otro) {
  AsociarUnidadesDe(otro);
  AsociarElementosDe(otro);
  AsociarCapitulosUnidadesDe(otro);
  AsociarCapitulosElementosDe(otro);
  AsociarPresupuestosDe(otro);
}

void ArticuloPliego::DesasociarTodo() {
  DesasociarUnidades();
  DesasociarElementos();
  DesasociarCapitulosUnidades();
  DesasociarCapitulosElementos();
  DesasociarPresupuestos();
}

// --- bank and document ---
void ArticuloPliego::AsignarBanco(Banco* banco) {
  // A null bank clears the reference; any other is set and the status is passed to Comprobar.
  if (banco)
    Comprobar(banco_.SetReference(banco));
  else
    banco_.Clear();
}

Banco* ArticuloPliego::BancoArticulo() {
  // An invalid reference or a negative status from loading gives null, so callers test the result
  // rather than the reference.
  if (banco_.IsInvalid()) return nullptr;
  Banco* banco = nullptr;
  if (banco_.Get(banco) < 0) return nullptr;
  return banco;
}

void ArticuloPliego::QuitarDeBanco() {
  // Retenido keeps the bank loaded for the scope; without a bank nothing changes, and after the
  // removal the bank is stored, not the article.
  Retenido<Banco> banco(BancoArticulo());
  if (!banco) return;
  banco->QuitarArticuloPliego(this);
  banco->Comprobar(banco->Store(0));
}

void ArticuloPliego::QuitarDePliego() {
  // The document is found through the article's own database.
  Retenido<Pliego> pliego(ObtenerPliegoBanco(GetBase()));
  if (!pliego) return;
  pliego->QuitarArticulo(this);
  pliego->Comprobar(pliego->Store(0));
}

// --- paragraphs ---
void ArticuloPliego::AnadirParrafo(ParrafoPliego* parrafo) {
  // A null paragraph or one already listed is ignored, so Append never adds a duplicate.
  if (!parrafo || parrafos_.Find(parrafo) >= 0) return;
  Comprobar(parrafos_.Append(parrafo));
}

void ArticuloPliego::InsertarParrafo(ParrafoPliego* parrafo, int posicion) {
  const int numero = parrafos_.GetNum();
  if (!parrafo || posicion < 0 || posicion > numero) return;
  // With 3 paragraphs, positions 0 to 2 insert before that entry, 3 appends through AnadirParrafo
  // (which skips a duplicate), and -1 or 4 do nothing; an empty list takes only position 0,
  // inserted without a seek.
  if (posicion == numero && numero > 0) {
    AnadirParrafo(parrafo);
    return;
  }
  // Seek positions the list at the entry to insert before; an empty list has none to seek.
  if (numero > 0) Comprobar(parrafos_.Seek(posicion, 0));
  Comprobar(parrafos_.Insert(parrafo));
}

void ArticuloPliego::QuitarParrafo(ParrafoPliego* parrafo) {
  // Only one entry goes even when the paragraph was inserted twice, since InsertarParrafo does not
  // test duplicates.
  if (parrafos_.Find(parrafo) < 0) return;
  Comprobar(parrafos_.Delete());
}

// --- delete and sort ---
int ArticuloPliego::Delete(int depth, int lock, int watch) {
  PtBase* base = GetBase();
  // An article outside a database or never stored is deleted directly: no transaction, and no
  // associated object is touched.
  if (!base || !IsStored()) return PtObject::Delete(depth, lock, watch);
  PtTransaction grupo(base);
  {
    // Only the first document of the set is examined; the loop removes every entry of the article,
    // as it may be listed more than once.
    PliegoAllSet pliegos(base);
    Retenido<Pliego> pliego;
    if (pliegos.GetNum() > 0 && pliegos.Get(pliego.Recibir(), 0, 0) >= 0 && pliego) {
      while (pliego->Articulos().Find(this) >= 0) pliego->QuitarArticulo(this);
      pliego->Comprobar(pliego->Store(0));
    }
  }
  // Each associated object drops the article and is stored; the article's own lists are left as
  // they are, since it is about to go.
  RetirarDeUnidades();
  RetirarDeElementos();
  RetirarDePresupuestos();
  RetirarDeCapitulosUnidades();
  RetirarDeCapitulosElementos();
  // The bank is the last removal, before the deletion itself, so all these stores fall inside the
  // transaction.
  QuitarDeBanco();
  const int estado = PtObject::Delete(depth, lock, watch);
  // kNoSuchObject counts as success: the article was already gone and the removals are still
  // committed; any other failure returns without Commit.
  if (estado < 0 && estado != pt::kNoSuchObject) return estado;
  Comprobar(grupo.Commit());
  return estado;
}

void ArticuloPliego::Ordenar(PtObjectSet& articulos, const PtString& clave, int direccion) {
  // Direction 2 gives sort order 1 (descending); any other direction gives 0 (ascending).
  const int orden = direccion == 2 ? 1 : 0;
  ArticuloPliegoQuery consulta(articulos.GetBase());
  // Keys are compared exactly; an unknown key returns before any query runs.
  if (clave == PtString("TITULO"))
    consulta.OrdenarPorTitulo(orden);
  else if (clave == PtString("ORDEN"))
    consulta.OrdenarPorOrden(orden);
  else
    return;
  // The set is both source and target of the query, so it is sorted in place; kNothingFound is not
  // passed on as an error.
  const int estado = articulos.Query(&consulta, &articulos);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
}
