// ParrafoPliego: declaration, facet and scopes, the articles that list a paragraph, the
// counterpart in another database and the delete.
#include "specs/parrafo_pliego.h"

#include <vector>

#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/clases_pliegos.h"
#include "specs/pliego.h"

KALVIO_CLASE(ParrafoPliego, Turno);

void ParrafoPliego::AsignarFaceta(FacetaPliego* faceta) {
  // Failures of SetReference go through Comprobar.
  if (faceta)
    Comprobar(faceta_.SetReference(faceta));
  else
    faceta_.Clear();
}

FacetaPliego* ParrafoPliego::Faceta() {
  // An invalid reference or a failed load answers null rather than an error.
  if (faceta_.IsInvalid()) return nullptr;
  FacetaPliego* faceta = nullptr;
  if (faceta_.Get(faceta) < 0) return nullptr;
  return faceta;
}

void ParrafoPliego::AnadirAmbitoGeografico(AmbitoGeografico* ambito) { Comprobar(ambitos_.Append(ambito)); }

void ParrafoPliego::InsertarAmbitoGeografico(AmbitoGeografico* ambito, int posicion) {
  // Appending at the end is AnadirAmbitoGeografico's job; this one only inserts before an existing
  // entry.
  if (posicion < 0 || posicion >= ambitos_.GetNum()) return;
  Comprobar(ambitos_.Seek(posicion, 0));
  Comprobar(ambitos_.Insert(ambito));
}

void ParrafoPliego::QuitarAmbitoGeografico(AmbitoGeografico* ambito) {
  if (ambitos_.Find(ambito) < 0) return;
  // Delete removes the entry that Find stopped on.
  Comprobar(ambitos_.Delete());
}

int ParrafoPliego::QuitarAmbitoDeParrafos(AmbitoGeografico& ambito) {
  PtBase* base = ambito.GetBase();
  if (!base) return 0;
  std::vector<ParrafoPliego*> cambiados;
  try {
    ParrafoPliegoAllSet parrafos(base);
    ParrafoPliegoQuery consulta(base);
    // (1, 5) asks for paragraphs whose scope list holds the scope at least once.
    consulta.CondicionMiembro4(1, 5, &ambito);
    ParrafoPliegoOnDemandLSet encontrados(base);
    const int busqueda = parrafos.Query(&consulta, &encontrados);
    // No paragraph found is not a failure, and nothing has been changed yet.
    if (busqueda == pt::kNothingFound) return 0;
    ComprobarEstadoBase(busqueda);
    for (int k = 0; k < encontrados.GetNum(); ++k) {
      ParrafoPliego* parrafo = nullptr;
      if (encontrados.Get(parrafo, k, 0) < 0 || !parrafo) continue;
      cambiados.push_back(parrafo);
      // A scope may be listed several times: every entry goes.
      while (parrafo->ambitos_.Find(&ambito) >= 0) parrafo->QuitarAmbitoGeografico(&ambito);
      parrafo->Comprobar(parrafo->Store(0));
    }
  } catch (const error_poet& error) {
    // Each paragraph changed before the failure is read back from the base and released, and the
    // failure's code is answered.
    for (ParrafoPliego* parrafo : cambiados) {
      parrafo->Refresh();
      parrafo->Forget();
    }
    return error.ObtenerCodigo();
  }
  for (ParrafoPliego* parrafo : cambiados) parrafo->Forget();
  return 0;
}

void ParrafoPliego::ReunirArticulos(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  {
    PliegoAllSet pliegos(base);
    // Without any specification document in the base, the caller's set is left untouched.
    if (pliegos.GetNum() == 0) return;
  }
  // Through the index of the articles' paragraph lists, not a walk of the document's list.
  ArticuloPliegoAllSet articulos(base);
  ArticuloPliegoQuery consulta(base);
  consulta.CondicionParrafo(this);
  const int estado = articulos.Query(&consulta, &resultado);
  // An empty result leaves the set as it was and is not checked as an error.
  if (estado != pt::kNothingFound) Comprobar(estado);
}

ParrafoPliego* ParrafoPliego::ObtenerEnBase(PtBase* destino) {
  {
    ParrafoPliegoAllSet parrafos(destino);
    IteradorParrafoPliego cursor(&parrafos);
    if (PtObject* encontrado = cursor.Buscar(codigo_)) {
      // Remember makes a found paragraph held by the caller, just like a new one.
      encontrado->Remember();
      return static_cast<ParrafoPliego*>(encontrado);
    }
  }
  auto* nuevo = new ParrafoPliego();
  try {
    Comprobar(nuevo->Assign(destino));
    nuevo->AsignarCadena1(ObtenerCadena1Generica());
    nuevo->AsignarCadena2(ObtenerCadena2());
    LlevarContenidoA(*nuevo, destino, false);
    Comprobar(nuevo->Store(0));
  } catch (...) {
    // On any failure the new paragraph is released and the error raised again.
    nuevo->Forget();
    throw;
  }
  return nuevo;
}

int ParrafoPliego::Delete(int depth, int lock, int watch) {
  PtBase* base = GetBase();
  // A paragraph with no base, or one not stored, has no articles to update.
  if (!base || !IsStored()) return PtObject::Delete(depth, lock, watch);
  PtTransaction grupo(base);
  ArticuloPliegoOnDemandLSet articulos(base);
  ReunirArticulos(articulos);
  for (int k = 0; k < articulos.GetNum(); ++k) {
    Retenido<ArticuloPliego> articulo;
    if (articulos.Get(articulo.Recibir(), k, 0) < 0 || !articulo) continue;
    // Every entry: an article may list the paragraph more than once.
    while (articulo->Parrafos().Find(this) >= 0) articulo->QuitarParrafo(this);
    articulo->Comprobar(articulo->Store(0));
  }
  const int estado = PtObject::Delete(depth, lock, watch);
  // A paragraph already gone still commits the article changes before answering.
  if (estado == pt::kNoSuchObject) {
    Comprobar(grupo.Commit());
    return estado;
  }
  Comprobar(estado);
  Comprobar(grupo.Commit());
  return estado;
}
