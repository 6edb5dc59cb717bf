// ParrafoPliego: the copies into another database (shared members, journal restore, journalled
// copy with the facet and scopes of the target).
#include <memory>

#include "persistence/nuevo_en_base.h"
#include "persistence/operacion.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/parrafo_pliego.h"

namespace {

// The object of the base's extent of T with the identity string (held by the caller), or null.
template <class T>
T* PorIdentificador(PtBase* base, const PtString& identificador) {
  PtAllSetOf<T> extension(base);
  return dynamic_cast<T*>(BuscarTurnoPorIdentificador(extension, identificador));
}

// The counterpart in the target of an object by identity string; when the target has none, the
// snapshot of a kind-3 journal entry of the object made there. Held by the caller.
template <class T>
T* ContraparteRegistrada(T& objeto, PtBase* destino) {
  if (T* encontrado = PorIdentificador<T>(destino, objeto.ObtenerIdentificador())) return encontrado;
  auto* entrada = new OperacionBase(&objeto, destino, kOperacionCopia);
  Turno* copia = entrada->ObtenerCopia(destino);
  entrada->Forget();
  auto* contraparte = dynamic_cast<T*>(copia);
  if (!contraparte && copia) copia->Forget();
  return contraparte;
}

}  // namespace

ParrafoPliego* ParrafoPliego::CopiarEnBase(PtBase* destino) {
  auto* nuevo = NuevoEnBaseComprobado<ParrafoPliego>(*this, destino);
  GuardarNuevo(*this, *nuevo, 0);
  CopiarCamposEn(*nuevo);
  return nuevo;
}

namespace {

// The target's counterpart of a facet or scope: with `porIdentificador` the one with its identity
// string when there is one; else the one of its code, made there when absent. Held by the caller.
template <class T>
T* ContraparteEn(T& objeto, PtBase* destino, bool porIdentificador) {
  if (porIdentificador) {
    if (T* encontrado = PorIdentificador<T>(destino, objeto.ObtenerIdentificador())) return encontrado;
  }
  return objeto.ObtenerEnBase(destino);
}

}  // namespace

void ParrafoPliego::LlevarContenidoA(ParrafoPliego& copia, PtBase* destino, bool porIdentificador) {
  copia.codigo_ = codigo_;
  copia.texto_ = texto_;
  copia.texto2_ = texto2_;
  if (Retenido<FacetaPliego> faceta(Faceta()); faceta) {
    Retenido<FacetaPliego> contraparte(ContraparteEn(*faceta, destino, porIdentificador));
    copia.AsignarFaceta(contraparte.get());
  }
  // A scope entry whose scope is gone is passed over.
  for (int k = 0; k < ambitos_.GetNum(); ++k) {
    Retenido<AmbitoGeografico> ambito;
    const int estado = ambitos_.Get(ambito.Recibir(), k, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!ambito) continue;
    Retenido<AmbitoGeografico> contraparte(ContraparteEn(*ambito, destino, porIdentificador));
    copia.AnadirAmbitoGeografico(contraparte.get());
  }
}

ParrafoPliego* ParrafoPliego::CopiarConContenidoEnBase(PtBase* destino) {
  ParrafoPliego* nuevo = CopiarEnBase(destino);
  try {
    LlevarContenidoA(*nuevo, destino, true);
    Comprobar(nuevo->Store(0));
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}

void ParrafoPliego::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  auto* origen = const_cast<ParrafoPliego*>(dynamic_cast<const ParrafoPliego*>(&otro));
  if (!origen) return;
  codigo_ = origen->codigo_;
  texto_ = origen->texto_;
  texto2_ = origen->texto2_;
  PtBase* base = GetBase();
  if (Retenido<FacetaPliego> faceta(origen->Faceta()); faceta) {
    Retenido<FacetaPliego> propia(base ? PorIdentificador<FacetaPliego>(base, faceta->ObtenerIdentificador())
                                       : nullptr);
    AsignarFaceta(propia.get());
  }
  if (!base) return;
  // A scope with no counterpart of the same identity here is left out.
  for (int k = 0; k < origen->ambitos_.GetNum(); ++k) {
    Retenido<AmbitoGeografico> ambito;
    if (origen->ambitos_.Get(ambito.Recibir(), k, 0) < 0 || !ambito) continue;
    Retenido<AmbitoGeografico> propio(
        PorIdentificador<AmbitoGeografico>(base, ambito->ObtenerIdentificador()));
    if (propio) AnadirAmbitoGeografico(propio.get());
  }
}

ParrafoPliego* ParrafoPliego::CopiarEnBaseConVinculos(PtBase* destino) {
  (new OperacionBase(this, destino, kOperacionCopia))->Forget();
  {
    ArticuloPliegoOnDemandLSet articulos(GetBase());
    ReunirArticulos(articulos);
    for (int k = 0; k < articulos.GetNum(); ++k) {
      Retenido<ArticuloPliego> articulo;
      if (articulos.Get(articulo.Recibir(), k, 0) < 0 || !articulo) continue;
      (new OperacionBase(articulo.get(), destino, kOperacionModificacion))->Forget();
    }
  }
  auto* nuevo = new ParrafoPliego();
  try {
    Comprobar(nuevo->Assign(destino));
    Comprobar(nuevo->Store(0));
    CopiarCamposEn(*nuevo);
    nuevo->codigo_ = codigo_;
    nuevo->texto_ = texto_;
    nuevo->texto2_ = texto2_;
    if (Retenido<FacetaPliego> faceta(Faceta()); faceta) {
      faceta->Comprobar(faceta->AsegurarIdentificador());
      Retenido<FacetaPliego> contraparte(ContraparteRegistrada(*faceta, destino));
      nuevo->AsignarFaceta(contraparte.get());
      Comprobar(nuevo->Store(0));
    }
    for (int k = 0; k < ambitos_.GetNum(); ++k) {
      Retenido<AmbitoGeografico> ambito;
      if (ambitos_.Get(ambito.Recibir(), k, 0) < 0 || !ambito) continue;
      Retenido<AmbitoGeografico> contraparte(ContraparteRegistrada(*ambito, destino));
      if (!contraparte) continue;
      nuevo->AnadirAmbitoGeografico(contraparte.get());
      Comprobar(nuevo->Store(0));
    }
    Comprobar(nuevo->Store(0));
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}
