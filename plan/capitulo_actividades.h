// CapituloActividades: a chapter of activities of the work plan: a title, its activities and its
// sub-chapters, in insertion order (references). It answers the schedule's questions from the
// activities below it.
#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "persistence/iterador.h"
#include "plan/intervalo.h"

class CapituloActividades;
class ModeloTextoMT;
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
  ~CapituloActividades() override;

  // The depth is computed again after every load.
  void Activate() override;
  // In one transaction: deletes its activities and, through this same delete, its sub-chapters
  // (each list emptied from its head), leaves its parent's list and its plan's, then deletes itself;
  // 0 without a database. A sub-chapter list that holds an ancestor raises error_datos before
  // anything changes.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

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
  // Amounts of its own: none kept by hand, nor a summary line (0 with 2 decimals); the plan's
  // amount 1 (the plan then stored), 0 with 2 decimals without plan. The rest add up its activities.
  Dinero& ImporteManual2(Dinero& importe) override;
  Dinero& ImportePlan(Dinero& importe) override;
  Dinero& ImportePlanReal(Dinero& importe) override { return ImportePlan(importe); }
  Dinero& ImporteResumenObra(Dinero& importe) override;
  Dinero& ImporteResumenObraReal(Dinero& importe) override { return ImporteResumenObra(importe); }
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
  // Appends the activity (level: the chapter's + 1; positions from the chapter's when they are 0 on
  // the activity and not on the chapter). In a plan the activity gets the slack left by the plan's
  // duration and is stored (that status is answered); outside a plan neither.
  int AnadirTarea(Tarea* tarea);
  // The same before the entry at 0 <= posicion <= count (the count appends); else answers the count.
  int InsertarTarea(Tarea* tarea, int posicion);
  // Takes the activity out of the list (its level becomes 0); the find's status when it is not
  // there, nothing changed.
  int QuitarTarea(Tarea* tarea);
  // Appends the sub-chapter (level: the chapter's + 1; its own activities the chapter's + 2, each
  // stored). A chapter has one parent: one that a chapter's or a plan's list holds already raises
  // error_datos (kErrorCapituloConPadre), and this chapter or one above it raises it as a circular
  // structure (kErrorEstructuraCiclica); no list changes then.
  void AnadirSubcapitulo(CapituloActividades* subcapitulo);
  // The same before the entry at 0 <= posicion < count; else answers the count.
  int InsertarSubcapitulo(CapituloActividades* subcapitulo, int posicion);
  // Visits this chapter and every chapter below it, depth first, each before its sub-chapters
  // (`visitar(capitulo, esEste)`), with a stack of its own: no recursion per level. A chapter met
  // again on its own path raises error_datos; one met again elsewhere (listed by two parents) is
  // visited once, below the first; an entry whose object is gone leaves its list. `vistos` (the
  // stored identities of the chapters visited) lets walks of several trees share that rule: a
  // chapter it holds is not visited again, nor its tree.
  void RecorrerArbol(const std::function<void(CapituloActividades&, bool)>& visitar,
                     std::set<uint64_t>* vistos = nullptr);
  // Raises error_datos (kErrorCapituloConPadre, "M_CAPACTIV_2" and the code) when the chapter hangs
  // already: `destino`, the list it is to join, holds it, or a stored chapter's or plan's list does
  // (as that object holds it in memory), or a chapter or plan in memory hung it through these
  // operations and still holds it, stored or not (PadresEnMemoria).
  void ComprobarSinPadre(CapituloActividadesOnDemandLSet& destino);
  // The stored objects whose lists name this chapter (found by query): each chapter whose
  // sub-chapter list does (`padre`), then each plan whose chapter list does (`plan`). A visit that
  // answers false ends the walk there.
  void RecorrerContenedores(const std::function<bool(CapituloActividades&)>& padre,
                            const std::function<bool(Plan&)>& plan);
  // Takes the sub-chapter out of the list (level 0); the find's status when it is not there.
  int QuitarSubcapitulo(CapituloActividades* subcapitulo);
  TareaOnDemandLSet* ObtenerListaTareas() { return &tareas_; }
  CapituloActividadesOnDemandLSet* ObtenerSubcapitulos() { return &subcapitulos_; }
  // The chapter whose sub-chapter list holds this one (found by query), held by the caller; null
  // when none.
  CapituloActividades* BuscarPadre();
  // The parent is never kept in the chapter: the same search.
  CapituloActividades* ObtenerPadre() { return BuscarPadre(); }
  // 1 plus the parent's level, computed once per object in memory.
  int ObtenerProfundidad();
  // Largest early finish minus smallest early start / the same for the actual schedule.
  float ObtenerAmplitudPrevista() { return ObtenerFin() - ObtenerInicio(); }
  float ObtenerAmplitudReal() { return ObtenerFinReal() - ObtenerInicioReal(); }
  // Its activities, then each sub-chapter's, depth first; `vistos` as RecorrerArbol's (a chapter
  // it holds gives nothing, nor its tree).
  void ObtenerTareasRecursivo(TareaOnDemandLSet& tareas, std::set<uint64_t>* vistos = nullptr);
  // Its activities, then each sub-chapter followed by that sub-chapter's intervals.
  void ObtenerIntervalos(PtObjectSet& intervalos);
  // Each sub-chapter followed by its own sub-chapters, depth first; 0.
  int ObtenerSubcapitulosRecursivo(PtObjectSet& capitulos);

  // --- numbering and links between its activities ---
  // Codes the activities in list order: the chapter's code, "0" below 10, the ordinal; each stored.
  void NumerarTareas();
  // Links each cut activity to the nearest earlier cut activity (finish to start).
  void EncadenarTareas();
  // Links each fill activity without predecessors to the nearest earlier cut activity (finish to
  // finish).
  void EnlazarTareasSinPredecesora();
  // At most one link between the activities of consecutive sub-chapters that overlap, looked for
  // from the last pair backwards; 1 when one was made.
  int EnlazarSubcapitulos();
  // At most one link from an activity of this chapter to an overlapping one of `otro`; 1 when made.
  int EnlazarConCapitulo(CapituloActividades* otro);
  // Links this chapter's first cut activity after `otro`'s last one; 0.
  int EnlazarDesmontes(CapituloActividades* otro);

  // --- restructuring ---
  // Merges each activity that takes no time (total duration 0) into the first later activity of
  // the same keywords: the summaries joined, the unit/measurement pairs or the budget items with
  // their measurements handed over (Tarea::RecibirMediciones, Tarea::RecibirPartidas), the
  // duration at least the first handed measurement's total at the merged activity's daily output,
  // the positions spanning both; the merged activity is then taken out and deleted. One without a
  // partner lasts 1 day; so does one whose partner is in the other mode (pairs into an activity
  // with budget items, or items into one without: they have no place there, it is not merged).
  void FusionarTareas();
  // Without sub-chapters: a new activity of the chapter's code, title, text and level takes the
  // chapter's place (first among the parent's activities, or loose in the plan at the top),
  // takes over its activities' budget items and deletes them and the chapter; held by the caller.
  // Null, nothing changed, with sub-chapters or without a database.
  Tarea* ConvertirEnTarea();

  // Copies the chapter's tree into `destino` (assigned to another database), in one transaction of
  // it: nothing when that database holds a chapter of this code. An activity of the destination
  // that no list holds may stand for a source activity of its code; the others are copied with their
  // predecessor chains. No activity is hung in two lists (plan/copia_tareas.h).
  void CopiarABase(CapituloActividades* destino);

  // --- activities of an earthworks text model (mdt/costeo/capitulo_generacion_mt.cpp) ---
  // Splits the model's movement records into `grupos` shares of equal volume; with two or more, each
  // share gets a sub-chapter titled with this chapter's title, " grupo " and its number and ".",
  // coded with this chapter's code, its number and "."; with one, the activities come here. Each
  // layer of positive adjusted volume gives an excavation and a placing activity, kept when filled
  // (duration above -1) and deleted otherwise; each target is then numbered, chained and linked.
  // Nothing without groups.
  void GenerarDesdeMdt(ModeloTextoMT& modelo, unsigned grupos);
  // The same over the model's period records, split by count.
  void GenerarDesdeMdtVariante(ModeloTextoMT& modelo, unsigned grupos);

 private:
  friend class CopiaPlan;
  // The first activity of all of them by a sort of the query; null without activities.
  Tarea* PrimeraTareaPor(int miembro, int orden);
  // Steps 2 to 4 of adding an activity, after it was put in the list.
  int ColocarTarea(Tarea& tarea);
  // Raises error_datos when the sub-chapter cannot hang here: it has a parent already, or this
  // chapter is in its tree.
  void ComprobarColgable(CapituloActividades& subcapitulo);
  // AnadirSubcapitulo; without `comprobarSitio` for a sub-chapter the caller made, hung nowhere,
  // whose tree holds only chapters the caller made (a copy's own): its tree is not walked.
  void Colgar(CapituloActividades& subcapitulo, bool comprobarSitio);
  // The level of a sub-chapter hung here and of its own activities.
  void ColocarSubcapitulo(CapituloActividades& subcapitulo);
  // The activity at the position (held), null when the entry cannot be read.
  Tarea* TareaEn(int posicion);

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
  // Code (the interval's member 0) equal to the text.
  int FiltrarCodigo(const PtString& codigo, int comparacion = 1) {
    return this->PutMember(PtQueryOf<Intervalo>::Identifier(), Intervalo::kCodigo, 11, 1, pt::Value(codigo),
                           comparacion, 1, 0);
  }
  int CondicionTarea(const PtObject* tarea) {
    return this->FiltrarObjeto(CapituloActividades::kTareas, 1, 5, tarea);
  }
  int CondicionSubcapitulo(const PtObject* capitulo) {
    return this->FiltrarObjeto(CapituloActividades::kSubcapitulos, 1, 5, capitulo);
  }
};
