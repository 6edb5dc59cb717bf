// Shared pieces of the walks over budgets and chapter trees: the "list holds this object" queries
// over an extent and the path of a walk, which refuses an object met again below itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "works/obras.h"

// Runs the query over the extent of T into `resultado`; false when nothing matched. The status is
// checked on `turno`.
template <class T, class Q>
bool ConsultarExtension(Turno& turno, Q& consulta, PtObjectSet& resultado) {
  PtAllSetOf<T> extension(turno.GetBase());
  const int estado = extension.Query(&consulta, &resultado);
  if (estado == pt::kNothingFound) return false;
  turno.Comprobar(estado);
  return resultado.GetNum() > 0;
}

// The object at the position of the set, held by the caller; the status is checked on `turno`.
template <class T>
T* CargarDe(Turno& turno, PtObjectSet& conjunto, int posicion) {
  PtObject* objeto = nullptr;
  turno.Comprobar(conjunto.Get(objeto, posicion, 0));
  return static_cast<T*>(objeto);
}

// The chapters or budgets a walk is inside of, outermost first. Entering one that is already on
// the path raises error_datos (kErrorEstructuraCiclica) with the text of `clave` and its code.
class CaminoRecorrido {
 public:
  class Paso {
   public:
    // The objects on the path are kept by address as well: a step costs the same however deep
    // the walk already is.
    Paso(CaminoRecorrido& camino, Turno& objeto, const char* clave) : camino_(camino) {
      if (!camino.enCamino_.insert(&objeto).second)
        throw error_datos(BuscarLiteral(clave) + PtStringATexto(objeto.ObtenerCodigo()),
                          kErrorEstructuraCiclica);
      camino.objetos_.push_back(&objeto);
    }
    Paso(const Paso&) = delete;
    Paso& operator=(const Paso&) = delete;
    ~Paso() {
      camino_.enCamino_.erase(camino_.objetos_.back());
      camino_.objetos_.pop_back();
    }

   private:
    CaminoRecorrido& camino_;
  };

 private:
  std::vector<const PtObject*> objetos_;
  std::unordered_set<const PtObject*> enCamino_;
};

// Text keys of the two kinds of walk.
inline constexpr const char* kCicloCapitulo = "M_CAPPRE_1";
inline constexpr const char* kCicloPresupuesto = "M_PRESUP_1";

// The path of the walks that follow chapters, items and budgets into each other (collectors,
// listings, renumbering): one per thread, empty between walks.
CaminoRecorrido& CaminoDeRecorridos();

// What one item contributes to a collector, through the item's own slot.
void ReunirDePartida(Partida& partida, PtObjectSet& conjunto, ColeccionPresupuesto que);

// Appends to `conjunto` every unit of `unidades` without decomposition that it does not hold yet.
void AnadirSinDescomposicion(Turno& turno, PtObjectSet& unidades, PtObjectSet& conjunto);

// The identities (IdentidadObjeto) of every entry of a set, read from its entries without loading
// them and brought up to date with whatever was appended since the last look, so that "add once"
// is one lookup instead of a search through the set.
class IdentidadesConjunto {
 public:
  explicit IdentidadesConjunto(PtObjectSet& conjunto) : conjunto_(conjunto) {}
  PtObjectSet& Conjunto() { return conjunto_; }
  std::unordered_set<uint64_t>& Actuales();
  // Appends the object unless the set holds it already; true when appended.
  bool AnadirUnaVez(Turno& turno, PtObject* objeto);

 private:
  PtObjectSet& conjunto_;
  std::unordered_set<uint64_t> claves_;
  size_t leidas_ = 0;
};

// Opened by every collecting walk over the set: the outermost one over a set keeps its identities
// until it ends, the walks inside it (sub-chapters, included budgets, referring items) share them.
class ReunionAbierta {
 public:
  explicit ReunionAbierta(PtObjectSet& conjunto);
  ReunionAbierta(const ReunionAbierta&) = delete;
  ReunionAbierta& operator=(const ReunionAbierta&) = delete;
  ~ReunionAbierta();

 private:
  bool propia_ = false;
};

// The identities of the set a walk in progress is filling; null outside such a walk.
IdentidadesConjunto* ReunionDe(PtObjectSet& conjunto);

// Appends the object to the set unless it holds it already.
void AnadirUnaVez(Turno& turno, PtObjectSet& conjunto, PtObject* objeto);
