// CapituloConceptos: declaration, the list operations, the walks of the chapter tree (each
// chapter at most once) and the delete of a subtree.
#include "specs/capitulo_conceptos.h"

#include <algorithm>
#include <vector>

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(CapituloConceptos, Turno);

namespace {

// Whether the identifier was met; records it when not.
bool YaVisitado(std::vector<uint64_t>& visitados, const PtObject& objeto) {
  const uint64_t id = objeto.GetObjId().Value();
  if (id == 0) return false;
  if (std::find(visitados.begin(), visitados.end(), id) != visitados.end()) return true;
  visitados.push_back(id);
  return false;
}

}  // namespace

void CapituloConceptos::AnadirConceptoParametrico(ConceptoParametrico* concepto) {
  Comprobar(conceptos_.Append(concepto));
}

int CapituloConceptos::AnadirSubcapitulo(CapituloConceptos* hijo) {
  Comprobar(subcapitulos_.Append(hijo));
  hijo->esSubcapitulo_ = 1;
  Comprobar(hijo->padre_.SetReference(this));
  return Comprobar(hijo->Store(0));
}

void CapituloConceptos::QuitarConceptoParametrico(ConceptoParametrico* concepto) {
  if (conceptos_.Find(concepto) < 0) return;
  Comprobar(conceptos_.Delete());
}

int CapituloConceptos::QuitarSubcapitulo(CapituloConceptos* hijo) {
  const int busqueda = subcapitulos_.Find(hijo);
  if (busqueda < 0) return busqueda;
  Comprobar(subcapitulos_.Delete());
  hijo->esSubcapitulo_ = 0;
  return hijo->Store(0);
}

CapituloConceptos* CapituloConceptos::CapituloPadre() {
  CapituloConceptos* padre = nullptr;
  if (padre_.Get(padre) < 0) return nullptr;
  return padre;
}

CapituloConceptos* CapituloConceptos::CapituloRaizDelArbol() {
  std::vector<uint64_t> visitados;
  YaVisitado(visitados, *this);
  Remember();
  CapituloConceptos* actual = this;
  while (CapituloConceptos* padre = actual->CapituloPadre()) {
    if (YaVisitado(visitados, *padre)) {
      padre->Forget();
      break;
    }
    actual->Forget();
    actual = padre;
  }
  return actual;
}

void CapituloConceptos::ConceptosDelCapitulo(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  ConceptoParametricoAllSet conceptos(base);
  std::vector<uint64_t> visitados;
  // Depth first, in list order: a chapter is expanded only while the result is still empty.
  std::vector<CapituloConceptos*> pendientes{this};
  Remember();
  try {
    while (!pendientes.empty()) {
      CapituloConceptos* capitulo = pendientes.back();
      pendientes.pop_back();
      if (!YaVisitado(visitados, *capitulo)) {
        ConceptoParametricoQuery consulta;
        consulta.PonerCodigo(capitulo->codigo_ + "*");
        const int estado = conceptos.Query(&consulta, &resultado);
        if (estado != pt::kNothingFound) capitulo->Comprobar(estado);
        if (resultado.GetNum() == 0) {
          CapituloConceptosOnDemandLSet& hijos = capitulo->subcapitulos_;
          for (int k = hijos.GetNum() - 1; k >= 0; --k) {
            CapituloConceptos* hijo = nullptr;
            if (hijos.Get(hijo, k, 0) >= 0 && hijo) pendientes.push_back(hijo);
          }
        }
      }
      capitulo->Forget();
    }
  } catch (...) {
    for (CapituloConceptos* capitulo : pendientes) capitulo->Forget();
    throw;
  }
}

void CapituloConceptos::BorrarCapitulosVacios(PtBase* base) {
  CapituloConceptosAllSet capitulos(base);
  for (int k = capitulos.GetNum() - 1; k >= 0; --k) {
    // Deleting a chapter takes its subtree too: positions above the new count were visited.
    k = std::min(k, capitulos.GetNum() - 1);
    if (k < 0) break;
    CapituloConceptos* capitulo = nullptr;
    if (capitulos.Get(capitulo, k, 0) < 0 || !capitulo) continue;
    ConceptoParametricoOnDemandLSet encontrados(base);
    try {
      capitulo->ConceptosDelCapitulo(encontrados);
      if (encontrados.GetNum() == 0) capitulo->Delete(0);
    } catch (...) {
      capitulo->Forget();
      throw;
    }
    capitulo->Forget();
  }
}

void CapituloConceptos::CapitulosRaiz(PtObjectSet& resultado) {
  PtBase* base = resultado.GetBase();
  if (!base) return;
  CapituloConceptosAllSet capitulos(base);
  CapituloConceptosQuery consulta;
  consulta.Filtrar(kEsSubcapitulo, pt::Value(0));
  consulta.OrdenarPorCodigo();
  const int estado = capitulos.Query(&consulta, &resultado);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
}

int CapituloConceptos::Delete(int depth, int lock, int watch) {
  std::vector<uint64_t> visitados;
  return Borrar(depth, lock, watch, visitados);
}

int CapituloConceptos::Borrar(int depth, int lock, int watch, std::vector<uint64_t>& visitados) {
  YaVisitado(visitados, *this);
  if (!padre_.IsInvalid()) {
    CapituloConceptos* padre = nullptr;
    AsignarEstado(padre_.Get(padre));
    if (padre) {
      try {
        ComprobarEstado();
        if (padre->subcapitulos_.Find(this) >= 0) {
          padre->Comprobar(padre->subcapitulos_.Delete());
          esSubcapitulo_ = 0;
          Comprobar(Store(0));
        }
        padre->Comprobar(padre->Store(0));
      } catch (...) {
        padre->Forget();
        throw;
      }
      padre->Forget();
    }
  }
  for (int k = subcapitulos_.GetNum() - 1; k >= 0; --k) {
    k = std::min(k, subcapitulos_.GetNum() - 1);
    if (k < 0) break;
    CapituloConceptos* hijo = nullptr;
    if (subcapitulos_.Get(hijo, k, 0) < 0 || !hijo) continue;
    if (YaVisitado(visitados, *hijo)) {
      hijo->Forget();
      continue;
    }
    try {
      hijo->Borrar(0, -1, -1, visitados);
    } catch (...) {
      hijo->Forget();
      throw;
    }
    hijo->Forget();
  }
  return PtObject::Delete(depth, lock, watch);
}
