// FacetaPliego: declaration, the counterpart in another database, the copies and the delete.
#include "specs/faceta_pliego.h"

#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/clases_pliegos.h"
#include "specs/parrafo_pliego.h"

KALVIO_CLASE(FacetaPliego, Turno);

FacetaPliego* FacetaPliego::ObtenerEnBase(PtBase* destino) {
  {
    FacetaPliegoAllSet facetas(destino);
    IteradorFacetaPliego cursor(&facetas);
    if (PtObject* encontrada = cursor.Buscar(codigo_)) {
      encontrada->Remember();
      return static_cast<FacetaPliego*>(encontrada);
    }
  }
  FacetaPliego* nueva = NuevoEnBaseComprobado<FacetaPliego>(*this, destino);
  nueva->codigo_ = codigo_;
  nueva->texto_ = texto_;
  GuardarNuevo(*this, *nueva, 0);
  return nueva;
}

int FacetaPliego::Delete(int depth, int lock, int watch) {
  PtBase* base = GetBase();
  // A facet without a base or not yet stored skips the paragraph pass and is deleted directly.
  if (!base || !IsStored()) return PtObject::Delete(depth, lock, watch);
  PtTransaction grupo(base);
  ParrafoPliegoAllSet parrafos(base);
  ParrafoPliegoQuery consulta(base);
  consulta.CondicionFaceta(this);
  ParrafoPliegoOnDemandLSet encontrados(base);
  const int busqueda = parrafos.Query(&consulta, &encontrados);
  // Finding no paragraph is not an error.
  if (busqueda != pt::kNothingFound) Comprobar(busqueda);
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    Retenido<ParrafoPliego> parrafo;
    // A paragraph that cannot be read is skipped.
    if (encontrados.Get(parrafo.Recibir(), k, 0) < 0 || !parrafo) continue;
    parrafo->AsignarFaceta(nullptr);
    parrafo->Comprobar(parrafo->Store(0));
  }
  const int estado = PtObject::Delete(depth, lock, watch);
  // Any other failure returns before Commit.
  if (estado < 0 && estado != pt::kNoSuchObject) return estado;
  Comprobar(grupo.Commit());
  return estado;
}

FacetaPliego* FacetaPliego::CopiarEnBase(PtBase* destino) {
  FacetaPliego* nueva = NuevoEnBaseComprobado<FacetaPliego>(*this, destino);
  GuardarNuevo(*this, *nueva, 0);
  CopiarCamposEn(*nueva);
  return nueva;
}

FacetaPliego* FacetaPliego::CopiarEnBaseConVinculos(PtBase* destino) {
  // The shared members come from CopiarEnBase; code and text are set here and the facet is stored
  // again.
  FacetaPliego* nueva = CopiarEnBase(destino);
  nueva->codigo_ = codigo_;
  nueva->texto_ = texto_;
  GuardarNuevo(*this, *nueva, 0);
  return nueva;
}

void FacetaPliego::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  // Code and text are copied only from another facet; any other Turno gives only the shared
  // members.
  if (const auto* faceta = dynamic_cast<const FacetaPliego*>(&otro)) {
    codigo_ = faceta->codigo_;
    texto_ = faceta->texto_;
  }
}
