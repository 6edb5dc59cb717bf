// Predecesora: declaration, construction, the activities a link names and the delete that detaches
// it from its activities.
#include "plan/predecesora.h"

#include "persistence/retenido.h"
#include "plan/clases_plan.h"
#include "plan/listas_plan.h"

// Predecesora's methods reach the activities a link names through Leer, which clears a reference
// whose object is gone and stores the link so it is not read again. ObtenerTarea falls back on a
// query for the first activity whose list holds the link when the owner reference is unset, then
// keeps that owner and stores the link. Delete works in one transaction: it removes the link from
// each owner it finds and stores that owner, then deletes the record.
KALVIO_CLASE(Predecesora, Turno);

Predecesora::Predecesora(Tarea* predecesora, int32_t tipo, float desfase) : tipo_(tipo), desfase_(desfase) {
  predecesora_.SetReference(predecesora);
}

Predecesora::Predecesora(Tarea* predecesora, Tarea* tarea, int32_t tipo, float desfase)
    : Predecesora(predecesora, tipo, desfase) {
  tarea_.SetReference(tarea);
}

// An invalid reference gives null without a read; any failed read other than kNoSuchObject raises
// through Comprobar.
Tarea* Predecesora::Leer(TareaOnDemand& referencia) {
  if (referencia.IsInvalid()) return nullptr;
  Tarea* tarea = nullptr;
  const int estado = referencia.Get(tarea);
  if (estado == pt::kNoSuchObject) {
    referencia.Clear();
    if (IsStored()) Comprobar(Store(0));
    return nullptr;
  }
  Comprobar(estado);
  return tarea;
}

Tarea* Predecesora::ObtenerPredecesora() { return Leer(predecesora_); }

PtString Predecesora::ObtenerCodigo() const {
  // The const_cast is needed because reading a gone predecessor clears the reference and may store
  // the link.
  const Retenido<Tarea> tarea(const_cast<Predecesora*>(this)->ObtenerPredecesora());
  return tarea ? tarea->ObtenerCodigo() : PtString();
}

PtString Predecesora::ObtenerResumen() const {
  const Retenido<Tarea> tarea(const_cast<Predecesora*>(this)->ObtenerPredecesora());
  return tarea ? tarea->ObtenerResumen() : PtString();
}

Tarea* Predecesora::ObtenerTarea() {
  if (Tarea* tarea = Leer(tarea_)) return tarea;
  // A link that was never stored cannot match the query, so it yields null.
  if (!GetBase() || !IsStored()) return nullptr;
  TareaQuery consulta(GetBase());
  consulta.CondicionPredecesora(this);
  Tarea* tarea = PrimeroQue<Tarea>(*this, consulta);
  if (tarea) {
    tarea_.SetReference(tarea);
    Comprobar(Store(0));
  }
  return tarea;
}

// The held result is released at once: the call only finds, keeps and stores the owner.
void Predecesora::AsegurarTarea() { const Retenido<Tarea> tarea(ObtenerTarea()); }

int32_t Predecesora::ObtenerOrdenPredecesora() {
  const Retenido<Tarea> tarea(ObtenerPredecesora());
  return tarea ? tarea->ObtenerOrden() : -1;
}

int Predecesora::Delete(int profundidad, int bloqueo, int vigilancia) {
  // The plan is marked changed even when there is no database and nothing is deleted.
  CambioEnPlan();
  PtBase* base = GetBase();
  if (!base) return pt::kNothingFound;
  PtTransaction transaccion(base);
  int estado = 0;
  // An unstored link has no record and no owners to find: only the commit runs, and 0 is returned.
  if (IsStored()) {
    TareaQuery consulta(base);
    consulta.CondicionPredecesora(this);
    TareaOnDemandLSet duenias(base);
    ConsultarExtension<Tarea>(*this, consulta, duenias);
    // The owner it names too, in case its list was changed without being stored.
    if (const Retenido<Tarea> duenia(Leer(tarea_)); duenia && duenias.Find(duenia.get()) != 0)
      Comprobar(duenias.Append(duenia.get()));
    RecorrerLista(*this, duenias, [&](Tarea& tarea) {
      tarea.QuitarPredecesora(this);
      Comprobar(tarea.Store(0));
      return true;
    });
    // Detached from every activity, the record goes too: a link left stored would still be found
    // by the queries over links.
    estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
    Comprobar(estado);
  }
  Comprobar(transaccion.Commit());
  return estado;
}
