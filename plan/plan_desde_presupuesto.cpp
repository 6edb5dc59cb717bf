// Plan: filling the plan from a budget of the work. The budget's chapters become chapters of
// activities; the activities stand for the items, the chapters or the items' measurements.
#include <string>
#include <vector>

#include "bank/companeros_banco.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/simbolo.h"
#include "plan/tarea.h"
#include "works/obras.h"

namespace {

enum class ModoConstruccion { kPorPartidas, kPorCapitulos, kPorLineas };

// One run of a builder: the chapters it made (in the budget's chapter order) with their parents'
// codes, and the activity counter.
class ConstruccionPlan {
 public:
  ConstruccionPlan(Plan& plan, ModoConstruccion modo, bool porRendimiento, int rendimiento)
      : plan_(plan),
        modo_(modo),
        porRendimiento_(porRendimiento),
        rendimiento_(rendimiento),
        hechos_(plan.GetBase()) {}

  void Construir(Presupuesto& presupuesto) {
    CapituloPresupuestoOnDemandLSet lista(plan_.GetBase());
    presupuesto.ListarCapitulos(lista);
    for (int i = 0; i < lista.GetNum(); ++i) {
      Retenido<CapituloPresupuesto> capitulo;
      if (lista.Get(capitulo.Recibir(), i) < 0 || !capitulo) continue;
      Hacer(*capitulo);
    }
    Jerarquia();
  }

  // Folding small chapters: two visits of the chapters this run made, from the last to the first.
  void Plegar() {
    for (int i = hechos_.GetNum() - 1; i >= 0; --i) PlegarUnica(i);
    for (int i = hechos_.GetNum() - 1; i >= 0; --i) PlegarVarias(i);
  }

 private:
  // The chapter of activities of one budget chapter: hung on the plan at the top level, filled
  // when it has no sub-chapters, stored; then the plan is stored.
  void Hacer(CapituloPresupuesto& capitulo) {
    auto* nuevo = new CapituloActividades();
    const Retenido<CapituloActividades> hecho(nuevo);
    nuevo->AsignarCodigo(capitulo.ObtenerCodigo());
    nuevo->AsignarTitulo(capitulo.ObtenerTitulo());
    plan_.Comprobar(nuevo->Assign(plan_.GetBase()));
    const Retenido<CapituloPresupuesto> padre(capitulo.BuscarCapituloPadre());
    if (!padre) plan_.AnadirCapitulo(nuevo);
    if (capitulo.Subcapitulos().GetNum() == 0) Llenar(capitulo, *nuevo);
    plan_.Comprobar(nuevo->Store(3));
    plan_.Comprobar(plan_.Store(3));
    plan_.Comprobar(hechos_.Append(nuevo));
    padres_.push_back(padre ? padre->ObtenerCodigo() : PtString());
    conPadre_.push_back(static_cast<bool>(padre));
  }

  void Llenar(CapituloPresupuesto& capitulo, CapituloActividades& destino) {
    PartidaOnDemandLSet& partidas = capitulo.Partidas();
    if (modo_ == ModoConstruccion::kPorCapitulos) {
      if (partidas.GetNum() > 0) DeCapitulo(partidas, destino);
      return;
    }
    for (int i = 0; i < partidas.GetNum(); ++i) {
      Retenido<Partida> partida;
      if (partidas.Get(partida.Recibir(), i) < 0 || !partida) continue;
      MedicionOnDemandLSet* mediciones = partida->Mediciones();
      if (modo_ == ModoConstruccion::kPorLineas && mediciones && mediciones->GetNum() > 0) {
        for (int m = 0; m < mediciones->GetNum(); ++m) {
          Retenido<Medicion> medicion;
          if (mediciones->Get(medicion.Recibir(), m) < 0 || !medicion) continue;
          DeMedicion(*partida, *medicion, destino);
        }
      } else {
        DePartida(*partida, destino);
      }
    }
  }

  // A new activity of the next code, assigned to the plan's database; held by the caller.
  Tarea* Nueva(bool tresCifras) {
    std::string numero = std::to_string(k_++);
    if (tresCifras && numero.size() < 3) numero.insert(0, 3 - numero.size(), '0');
    auto* tarea = new Tarea();
    tarea->AsignarCodigo(PtString("Act" + numero));
    plan_.Comprobar(tarea->Assign(plan_.GetBase()));
    return tarea;
  }

  void DePartida(Partida& partida, CapituloActividades& destino) {
    const Retenido<Tarea> tarea(Nueva(false));
    tarea->AsignarResumen(partida.ObtenerResumen());
    if (modo_ == ModoConstruccion::kPorPartidas) tarea->AsignarTexto(partida.TextoConcepto());
    tarea->AnadirPartida(&partida);
    Terminar(*tarea, partida, partida.Cantidad1(), destino);
  }

  void DeMedicion(Partida& partida, Medicion& medicion, CapituloActividades& destino) {
    const Retenido<Tarea> tarea(Nueva(false));
    tarea->AsignarResumen(partida.ObtenerResumen() + PtString(" ") + medicion.ObtenerTexto());
    tarea->AsignarPosicionInicial(static_cast<float>(medicion.DatoReal0()));
    tarea->AsignarPosicionFinal(static_cast<float>(medicion.DatoReal1()));
    Simbolo* simbolo = tarea->ObtenerSimbolo();
    simbolo->AsignarSegundoEntero(medicion.DatoEntero2());
    simbolo->AsignarPrimerEntero(medicion.DatoEntero3());
    tarea->AnadirPartida(&partida);
    tarea->AnadirMedicionDePartida(&medicion);
    Terminar(*tarea, partida, medicion.Total(), destino);
  }

  // The kept amounts, the duration, the chapter; the activity stored.
  void Terminar(Tarea& tarea, Partida& partida, double cantidad, CapituloActividades& destino) {
    Importes(tarea);
    if (dynamic_cast<PartidaPorcentaje*>(&partida)) {
      tarea.AsignarDuracion(0.0F);
    } else if (auto* precio = dynamic_cast<PartidaPrecio*>(&partida); precio && porRendimiento_) {
      const Retenido<Turno> concepto(precio->ConceptoPrecio());
      if (auto* unidad = dynamic_cast<UnidadDeObra*>(concepto.get()))
        tarea.AsignarDuracion(
            static_cast<float>(tarea.CalcularDuracionUnidad(unidad, cantidad, 1.0F, rendimiento_)));
    }
    destino.AnadirTarea(&tarea);
    plan_.Comprobar(tarea.Store(0));
  }

  static void Importes(Tarea& tarea) {
    Dinero importe;
    tarea.AsignarImporteManual1(tarea.Importe1(importe));
    tarea.AsignarImporteManual2(tarea.Importe2(importe));
  }

  // One activity for the whole chapter, referring to its items that hang from a chapter.
  void DeCapitulo(PartidaOnDemandLSet& partidas, CapituloActividades& destino) {
    const Retenido<Tarea> tarea(Nueva(true));
    tarea->AsignarResumen(destino.ObtenerTitulo());
    destino.AnadirTarea(tarea.get());
    for (int i = 0; i < partidas.GetNum(); ++i) {
      Retenido<Partida> partida;
      if (partidas.Get(partida.Recibir(), i) < 0 || !partida) continue;
      if (!partida->CapituloPadre().IsInvalid()) tarea->AnadirPartida(partida.get());
    }
    Importes(*tarea);
    plan_.Comprobar(tarea->Store(0));
  }

  // Each chapter made for a budget chapter with a parent is hung under the chapter made here with
  // the parent's code (found by a cursor over this run's chapters).
  void Jerarquia() {
    IteradorCapituloActividades cursor(&hechos_);
    for (int i = 0; i < hechos_.GetNum(); ++i) {
      if (!conPadre_[static_cast<size_t>(i)]) continue;
      auto* padre = dynamic_cast<CapituloActividades*>(cursor.Buscar(padres_[static_cast<size_t>(i)]));
      if (!padre) continue;
      Retenido<CapituloActividades> hijo;
      if (hechos_.Get(hijo.Recibir(), i) < 0 || !hijo || hijo.get() == padre) continue;
      padre->AnadirSubcapitulo(hijo.get());
      plan_.Comprobar(padre->Store(3));
    }
  }

  // The chapter made at the position, still stored, and its parent; false when either is missing.
  bool ConPadre(int i, Retenido<CapituloActividades>& capitulo, Retenido<CapituloActividades>& padre) {
    if (hechos_.Get(capitulo.Recibir(), i) < 0 || !capitulo || !capitulo->IsStored()) return false;
    padre = Retenido<CapituloActividades>(capitulo->BuscarPadre());
    return static_cast<bool>(padre);
  }

  // The activity leaves `capitulo` for `padre`, at the position, with the parent's level below it
  // (the parent read again once stored when `releer` is set).
  void Pasar(Tarea& tarea, CapituloActividades& capitulo, CapituloActividades& padre, int posicion,
             bool releer) {
    padre.InsertarTarea(&tarea, posicion);
    plan_.Comprobar(padre.Store(3));
    if (releer) plan_.Comprobar(padre.Refresh());
    capitulo.QuitarTarea(&tarea);
    tarea.AsignarNivel(static_cast<int16_t>(padre.ObtenerNivel() + 1));
    plan_.Comprobar(tarea.Store(3));
  }

  void Borrar(CapituloActividades& capitulo) {
    plan_.QuitarCapitulo(&capitulo);
    plan_.Comprobar(capitulo.Delete(1));
  }

  // A sub-chapter of one activity and no sub-chapters gives it to the front of its parent.
  void PlegarUnica(int i) {
    Retenido<CapituloActividades> capitulo;
    Retenido<CapituloActividades> padre;
    if (!ConPadre(i, capitulo, padre)) return;
    TareaOnDemandLSet& tareas = *capitulo->ObtenerListaTareas();
    if (tareas.GetNum() != 1 || capitulo->ObtenerSubcapitulos()->GetNum() != 0) return;
    Retenido<Tarea> tarea;
    if (tareas.Get(tarea.Recibir(), 0) < 0 || !tarea) return;
    Pasar(*tarea, *capitulo, *padre, 0, true);
    Borrar(*capitulo);
  }

  // A sub-chapter of several activities whose parent has some gives them all to it, each before
  // the parent's first activity of a greater code. One that still has sub-chapters stays: its
  // delete would take them and their activities with it.
  void PlegarVarias(int i) {
    Retenido<CapituloActividades> capitulo;
    Retenido<CapituloActividades> padre;
    if (!ConPadre(i, capitulo, padre)) return;
    TareaOnDemandLSet& tareas = *capitulo->ObtenerListaTareas();
    if (padre->ObtenerListaTareas()->GetNum() < 1 || tareas.GetNum() <= 1 ||
        capitulo->ObtenerSubcapitulos()->GetNum() != 0)
      return;
    for (int j = tareas.GetNum() - 1; j >= 0; --j) {
      Retenido<Tarea> tarea;
      if (tareas.Get(tarea.Recibir(), j) < 0 || !tarea) continue;
      Pasar(*tarea, *capitulo, *padre, PosicionPorCodigo(*padre, tarea->ObtenerCodigo()), false);
    }
    Borrar(*capitulo);
  }

  // The position of the parent's first activity whose code is greater; the count when none is.
  static int PosicionPorCodigo(CapituloActividades& padre, const PtString& codigo) {
    TareaOnDemandLSet& tareas = *padre.ObtenerListaTareas();
    for (int j = 0; j < tareas.GetNum(); ++j) {
      Retenido<Tarea> otra;
      if (tareas.Get(otra.Recibir(), j) < 0 || !otra) continue;
      if (otra->ObtenerCodigo() > codigo) return j;
    }
    return tareas.GetNum();
  }

  Plan& plan_;
  ModoConstruccion modo_;
  bool porRendimiento_;
  int rendimiento_;
  CapituloActividadesOnDemandLSet hechos_;
  std::vector<PtString> padres_;  // the parent chapter's code of each chapter made
  std::vector<bool> conPadre_;
  int k_ = 1;
};

// Runs a build in one transaction of the plan's database, committed at its end. A build that
// stops half-way (a level past the limit, a cycle in a unit's decomposition, a refused write)
// leaves by its exception with the transaction aborted: nothing of it stays stored, and the plan in
// memory comes back as the database held it (it is stored first inside the transaction, so that a
// chapter hung before its first store in the build does not stay in its list).
template <class Construir>
void EnUnaTransaccion(Plan& plan, Construir&& construir) {
  PtTransaction transaccion(plan.GetBase());
  plan.Comprobar(plan.Store(0));
  construir();
  plan.Comprobar(transaccion.Commit());
}

}  // namespace

void Plan::ConstruirDesdePresupuesto(Presupuesto* presupuesto, bool porRendimiento, int rendimiento) {
  if (!presupuesto || !GetBase()) return;
  EnUnaTransaccion(*this, [&] {
    ConstruccionPlan(*this, ModoConstruccion::kPorPartidas, porRendimiento, rendimiento)
        .Construir(*presupuesto);
  });
}

void Plan::ConstruirPorCapitulos(Presupuesto* presupuesto, bool plegar) {
  if (!presupuesto || !GetBase()) return;
  EnUnaTransaccion(*this, [&] {
    ConstruccionPlan construccion(*this, ModoConstruccion::kPorCapitulos, false, 0);
    construccion.Construir(*presupuesto);
    if (plegar) construccion.Plegar();
  });
}

void Plan::ConstruirPorLineasMedicion(Presupuesto* presupuesto, bool porRendimiento, int rendimiento) {
  if (!presupuesto || !GetBase()) return;
  EnUnaTransaccion(*this, [&] {
    ConstruccionPlan(*this, ModoConstruccion::kPorLineas, porRendimiento, rendimiento)
        .Construir(*presupuesto);
  });
}
