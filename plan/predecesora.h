// Predecesora: a precedence link. It belongs to one activity (its owner, whose predecessor list
// holds it) and names the activity that comes first, with a kind (which ends are tied) and a lag in
// working days.
#pragma once

#include <cstdint>

#include "plan/tarea.h"

template <class T>
class ConsultaPredecesoraDe;
KALVIO_COMPANEROS_CON_CONSULTA(Predecesora, ConsultaPredecesoraDe);

// Persistent members in schema order: X(number's name, field, type code). Type codes: 7 32-bit
// integer, 4 float, 0 reference.
#define PT_MEMBERS_Predecesora(X)  \
  X(kTipo, tipo_, 7)               \
  X(kDesfase, desfase_, 4)         \
  X(kPredecesora, predecesora_, 0) \
  X(kTarea, tarea_, 0)

class Predecesora : public Turno {
  PT_CLASS(Predecesora)
 public:
  // Finish to start, lag 0, no activities.
  Predecesora() = default;
  Predecesora(Tarea* predecesora, int32_t tipo, float desfase);
  Predecesora(Tarea* predecesora, Tarea* tarea, int32_t tipo, float desfase);
  Predecesora(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // Detaches the link from every activity that lists it and deletes its record, in one
  // transaction; -2012 without a database.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  // The predecessor activity's code and summary (empty without one).
  PtString ObtenerCodigo() const override;
  PtString ObtenerResumen() const override;

  void AsignarTipo(int32_t tipo) {
    tipo_ = tipo;
    CambioEnPlan();
  }
  int32_t ObtenerTipo() const { return tipo_; }
  void AsignarDesfase(float desfase) {
    desfase_ = desfase;
    CambioEnPlan();
  }
  float ObtenerDesfase() const { return desfase_; }
  void AsignarPredecesora(Tarea* tarea) {
    predecesora_.SetReference(tarea);
    CambioEnPlan();
  }
  // The predecessor activity, held by the caller; null without one (or when it is gone).
  Tarea* ObtenerPredecesora();
  void AsignarTarea(Tarea* tarea) {
    tarea_.SetReference(tarea);
    CambioEnPlan();
  }
  // The owner, held by the caller. When the reference is unset the owner is found (the first
  // activity whose list holds the link), kept and the link stored.
  Tarea* ObtenerTarea();
  void AsegurarTarea();
  // The predecessor's order number; -1 without a predecessor.
  int32_t ObtenerOrdenPredecesora();
  // Copies kind and lag into a link of another database, in one transaction of it; its predecessor
  // and owner are the activities of the same codes there, copied (with their chains) when absent.
  void CopiarEn(Predecesora& destino);
  TareaOnDemand& ReferenciaPredecesora() { return predecesora_; }
  TareaOnDemand& ReferenciaTarea() { return tarea_; }
  // Whether the link names this activity as predecessor / owner (without loading it).
  bool EsPredecesora(const Tarea* tarea) const { return tarea && predecesora_.Refers(tarea); }
  bool EsDeTarea(const Tarea* tarea) const { return tarea && tarea_.Refers(tarea); }

 private:
  // The activity a reference names, held; null when unset or gone (a gone one is cleared and, for
  // a stored link, the link stored).
  Tarea* Leer(TareaOnDemand& referencia);

  int32_t tipo_ = Tarea::kFinComienzo;
  float desfase_ = 0.0F;
  TareaOnDemand predecesora_;
  TareaOnDemand tarea_;
};

// Query over links: the owner and the predecessor are the object.
template <class T>
class ConsultaPredecesoraDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  int CondicionPredecesora(const PtObject* tarea) {
    return this->FiltrarObjeto(Predecesora::kPredecesora, 1, 5, tarea);
  }
  int CondicionTarea(const PtObject* tarea) { return this->FiltrarObjeto(Predecesora::kTarea, 1, 5, tarea); }
  int OrdenarPorTipo(int orden = 0) { return this->Ordenar(Predecesora::kTipo, orden); }
  int OrdenarPorDesfase(int orden = 0) { return this->Ordenar(Predecesora::kDesfase, orden); }
};
