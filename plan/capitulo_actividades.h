// CapituloActividades: a chapter of activities of the work plan: a title, its activities and its
// sub-chapters, in insertion order (references). It answers the schedule's questions from the
// activities below it.
#pragma once

#include "persistence/iterador.h"
#include "plan/intervalo.h"

class CapituloActividades;
template <class T>
class ConsultaCapituloActividadesDe;
KALVIO_COMPANEROS_CON_CONSULTA(CapituloActividades, ConsultaCapituloActividadesDe);

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 0 list.
#define PT_MEMBERS_CapituloActividades(X) \
  X(kTitulo, titulo_, 11)                 \
  X(kTareas, tareas_, 0)                  \
  X(kSubcapitulos, subcapitulos_, 0)

class CapituloActividades : public Intervalo {
  PT_CLASS(CapituloActividades)
 public:
  CapituloActividades() = default;
  CapituloActividades(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla)
      : Intervalo(base, id, tupla) {}

  // The depth is computed again after every load.
  void Activate() override;

  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }
  PtString ObtenerNombre() const override { return titulo_; }

  // --- the schedule's interface, answered from the activities below ---
  // Smallest early start / largest early finish of its activities (0 without any).
  float ObtenerInicio() override;
  float ObtenerFin() override;
  // Its own activities, then each sub-chapter's, depth first.
  void ObtenerTareas(TareaOnDemandLSet& tareas) override;
  // The plan whose chapter list holds it, else its parent's plan; held by the caller.
  void ObtenerPlan(Plan*& plan) override;
  // The first actual start date / the last actual end date of its activities.
  PtDate ObtenerFechaInicio() override;
  PtDate ObtenerFechaFin() override;
  float ObtenerInicioTemprano() override { return ObtenerInicio(); }
  float ObtenerFinTemprano() override { return ObtenerFin(); }
  // Smallest actual start / largest actual finish of its activities.
  float ObtenerInicioReal() override;
  float ObtenerFinReal() override;
  float ObtenerDuracionTotal() override { return ObtenerFin() - ObtenerInicio(); }
  float ObtenerDuracionTotalReal() override { return ObtenerFinReal() - ObtenerInicioReal(); }
  float ObtenerInicioTardio() override { return ObtenerInicio(); }
  float ObtenerFinTardio() override { return ObtenerFin(); }
  float ObtenerInicioTardioReal() override { return ObtenerInicioReal(); }
  float ObtenerFinTardioReal() override { return ObtenerFinReal(); }
  float ObtenerHolgura() override { return 0.0F; }
  float ObtenerHolguraReal() override { return 0.0F; }

  // --- lists ---
  // Takes the activity out of the list (its level becomes 0); the find's status when it is not
  // there, nothing changed.
  int QuitarTarea(Tarea* tarea);
  TareaOnDemandLSet* ObtenerListaTareas() { return &tareas_; }
  CapituloActividadesOnDemandLSet* ObtenerSubcapitulos() { return &subcapitulos_; }
  // The chapter whose sub-chapter list holds this one (found by query), held by the caller; null
  // when none.
  CapituloActividades* BuscarPadre();

 private:
  // The first activity of all of them by a sort of the query; null without activities.
  Tarea* PrimeraTareaPor(int miembro, int orden);

  PtString titulo_;
  TareaOnDemandLSet tareas_;
  CapituloActividadesOnDemandLSet subcapitulos_;
  int profundidad_ = -1;  // not stored: the depth, -1 until computed
};

// Cursor over chapters that finds and selects them by code.
using IteradorCapituloActividades = IteradorDe<Intervalo, Intervalo::kCodigo, false, kSeleccionaCodigo>;

// Query over chapters: title, and the lists holding an object.
template <class T>
class ConsultaCapituloActividadesDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  int FiltrarTitulo(const PtString& titulo, int comparacion = 1) {
    return this->Filtrar(CapituloActividades::kTitulo, pt::Value(titulo), comparacion);
  }
  int OrdenarPorTitulo(int orden = 0) { return this->Ordenar(CapituloActividades::kTitulo, orden); }
  int CondicionTarea(const PtObject* tarea) {
    return this->FiltrarObjeto(CapituloActividades::kTareas, 1, 5, tarea);
  }
  int CondicionSubcapitulo(const PtObject* capitulo) {
    return this->FiltrarObjeto(CapituloActividades::kSubcapitulos, 1, 5, capitulo);
  }
};
