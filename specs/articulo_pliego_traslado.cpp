// ArticuloPliego: the transfer of an article's associations to the same-titled article of another
// database, matched there by code.
#include "bank/acceso_banco.h"
#include "specs/asociacion_articulo.h"
#include "specs/pliego.h"

// Fills `pliego` with the bank's document of the target and returns the article of that document
// with this article's title, or null. When the target has no document, `pliego` is null too and
// nothing is looked up. The callers take `pliego` into a Retenido.
ArticuloPliego* ArticuloPliego::BuscarEn(PtBase* destino, Pliego*& pliego) {
  pliego = ObtenerPliegoBanco(destino);
  if (!pliego) return nullptr;
  return pliego->ArticuloTitulado(titulo_);
}

// Builds a new article in the target with this title and order. For each readable paragraph it
// lists the counterpart that ObtenerEnBase gives in the target; unreadable entries are skipped. On
// any failure the new object is forgotten and the exception passes on.
ArticuloPliego* ArticuloPliego::CrearEn(PtBase* destino, Pliego& pliego) {
  auto* nuevo = new ArticuloPliego();
  try {
    nuevo->titulo_ = titulo_;
    nuevo->orden_ = orden_;
    Comprobar(nuevo->Assign(destino));
    for (int k = 0; k < parrafos_.GetNum(); ++k) {
      Retenido<ParrafoPliego> parrafo;
      if (parrafos_.Get(parrafo.Recibir(), k, 0) < 0 || !parrafo) continue;
      Retenido<ParrafoPliego> contraparte(parrafo->ObtenerEnBase(destino));
      nuevo->AnadirParrafo(contraparte.get());
    }
    // Stored and listed together: a failure leaves neither.
    PtTransaction alta(destino);
    Comprobar(alta.Status());
    Comprobar(nuevo->Store(0));
    // The article joins the document inside the same transaction as its store, so the commit makes
    // both lasting together.
    pliego.AnadirArticuloGuardado(nuevo);
    Comprobar(alta.Commit());
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}

// Moves the five kinds in a fixed order: both chapter kinds, then units, elements and budgets.
// Each Trasladar stores the objects it links, but not the target article, which is stored once
// here at the end.
void ArticuloPliego::Enlazar(ArticuloPliego& destino, PtBase* base, bool crear) {
  Trasladar<CapituloUnidades>(destino, base, crear);
  Trasladar<CapituloElementos>(destino, base, crear);
  Trasladar<UnidadDeObra>(destino, base, crear);
  Trasladar<Elemento>(destino, base, crear);
  Trasladar<Presupuesto>(destino, base, crear);
  destino.Comprobar(destino.Store(0));
}

// Returns the target's same-titled article with this article's associations added to it, or null
// when the target has no document. When the target lacks the article, CrearEn makes one and it is
// returned with no associations moved and no bank assigned.
ArticuloPliego* ArticuloPliego::TrasladarAsociaciones(PtBase* destino, bool crear) {
  Pliego* pliego = nullptr;
  ArticuloPliego* articulo = BuscarEn(destino, pliego);
  Retenido<Pliego> documento(pliego);
  if (!documento) return nullptr;
  if (!articulo) return CrearEn(destino, *documento);
  try {
    // The target's bank is assigned only when this article refers to one.
    if (!banco_.IsInvalid()) {
      Retenido<Banco> banco(ObtenerBanco(destino));
      articulo->AsignarBanco(banco.get());
    }
    Enlazar(*articulo, destino, crear);
  } catch (...) {
    articulo->Forget();
    throw;
  }
  return articulo;
}

void ArticuloPliego::CopiarAsociacionesABase(PtBase* destino) {
  Pliego* pliego = nullptr;
  Retenido<ArticuloPliego> articulo(BuscarEn(destino, pliego));
  Retenido<Pliego> documento(pliego);
  // Without a same-titled article in the target nothing happens. No article is created, and
  // objects the target lacks are not copied.
  if (articulo) Enlazar(*articulo, destino, false);
}

void ArticuloPliego::CopiarABase(PtBase* destino) {
  Pliego* pliego = nullptr;
  Retenido<ArticuloPliego> articulo(BuscarEn(destino, pliego));
  Retenido<Pliego> documento(pliego);
  if (!documento) return;
  // Unlike TrasladarAsociaciones, a freshly created article here also receives the associations,
  // through Enlazar.
  if (!articulo) articulo.Recibir() = CrearEn(destino, *documento);
  Enlazar(*articulo, destino, false);
}
