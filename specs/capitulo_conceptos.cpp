// CapituloConceptos: declaration, the list operations, the walks of the chapter tree (each
// chapter at most once) and the delete of a subtree.
#include "specs/capitulo_conceptos.h"

#include <algorithm>
#include <vector>

#include "bank/arbol_capitulos.h"
#include "specs/clases_pliegos.h"

KALVIO_CLASE(CapituloConceptos, Turno);

using arbol_capitulos::YaVisitado;

void CapituloConceptos::AnadirConceptoParametrico(ConceptoParametrico* concepto) {
  Comprobar(conceptos_.Append(concepto));
}

// The parent's list changes in memory only, while the child is marked, pointed at this chapter and
// stored; the store status is returned. The child is not taken out of any earlier parent's list.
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

// Returns Find's negative status when the child isn't listed. The child's padre_ is left as it is;
// only the flag is cleared and the child stored. This chapter is not stored.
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

// Climbs padre_ links until a chapter has no parent or a parent was already seen, so a cycle ends
// the climb. The result comes back held and the caller must Forget it. Example: C with parent B
// with parent A returns A, with B and C released along the way.
CapituloConceptos* CapituloConceptos::CapituloRaizDelArbol() {
  arbol_capitulos::Visitados visitados;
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

// Each chapter queries the concepts whose code starts with its own code and adds them to
// `resultado`. Once the result is non-empty no more sub-chapters are pushed, but chapters already
// waiting are still queried. Example: a root with no match pushes X and Y; X is popped first, and
// if X matches, X's children are skipped while Y is still queried.
void CapituloConceptos::ConceptosDelCapitulo(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  ConceptoParametricoAllSet conceptos(base);
  arbol_capitulos::Visitados visitados;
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
          // Pushed last to first so the first sub-chapter is popped first.
          for (int k = hijos.GetNum() - 1; k >= 0; --k) {
            CapituloConceptos* hijo = nullptr;
            if (hijos.Get(hijo, k, 0) >= 0 && hijo) pendientes.push_back(hijo);
          }
        }
      }
      // Every popped chapter is forgotten once, this chapter included, which was Remembered above.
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
      // Delete runs the override of this class, so an empty chapter goes with its whole subtree.
      if (encontrados.GetNum() == 0) capitulo->Delete(0);
    } catch (...) {
      capitulo->Forget();
      throw;
    }
    capitulo->Forget();
  }
}

// Fills `resultado` with the chapters whose subchapter flag is 0, ordered by code. A result set
// outside any base gives nothing.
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

// Deletes the subtree after its children, each chapter after its own sub-chapters, detaching each
// from its parent first. The visited set keeps a chapter that appears twice or in a cycle from
// being handled again. Only the root's delete uses the caller's arguments and gives the status
// returned; the others use (0, -1, -1), their status is ignored, and they are forgotten.
int CapituloConceptos::Delete(int depth, int lock, int watch) {
  arbol_capitulos::Visitados visitados;
  YaVisitado(visitados, *this);
  SepararDelPadre();
  // Each chapter's sub-chapters from the last entry to the first (every deletion takes an entry
  // out of the list being walked); a chapter goes once its own are gone.
  struct Marco {
    CapituloConceptos* capitulo;
    int k;
  };
  std::vector<Marco> pila{{this, subcapitulos_.GetNum() - 1}};
  int estado = 0;
  try {
    while (!pila.empty()) {
      Marco& marco = pila.back();
      CapituloConceptosOnDemandLSet& hijos = marco.capitulo->subcapitulos_;
      // Detaching a child deletes it from this list, so the index is clamped. Example: children
      // [a, b] with k 1: b is taken and detached, leaving [a], and k 0 then reads a.
      marco.k = std::min(marco.k, hijos.GetNum() - 1);
      if (marco.k < 0) {
        CapituloConceptos* hecho = marco.capitulo;
        const bool raiz = pila.size() == 1;
        pila.pop_back();
        if (raiz) {
          estado = hecho->PtObject::Delete(depth, lock, watch);
        } else {
          hecho->PtObject::Delete(0, -1, -1);
          hecho->Forget();
        }
        continue;
      }
      CapituloConceptos* hijo = nullptr;
      if (hijos.Get(hijo, marco.k--, 0) < 0 || !hijo) continue;
      if (YaVisitado(visitados, *hijo)) {
        hijo->Forget();
        continue;
      }
      pila.push_back({hijo, -1});
      hijo->SepararDelPadre();
      pila.back().k = hijo->subcapitulos_.GetNum() - 1;
    }
  } catch (...) {
    // Starts at 1 because the root entry is this chapter, which the stack does not hold.
    for (size_t k = 1; k < pila.size(); ++k) pila[k].capitulo->Forget();
    throw;
  }
  return estado;
}

// Takes this chapter out of its parent's list, clears the flag and stores this chapter. The parent
// is stored whenever it was read, even if it didn't list this chapter. The padre_ reference itself
// is kept.
void CapituloConceptos::SepararDelPadre() {
  if (padre_.IsInvalid()) return;
  CapituloConceptos* padre = nullptr;
  AsignarEstado(padre_.Get(padre));
  if (!padre) return;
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
