// Tarea: forecasts of its whole duration from the amounts executed in the work's certification
// periods; Plan: the actual durations set from them.
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/conversion_entera.h"
#include "core/literales.h"
#include "core/redondeo.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/plan.h"
#include "plan/tarea.h"
#include "works/obra.h"

namespace {

// The work of the activity's database, held by the caller; null when none.
Obra* ObraDe(PtBase* base) {
  if (!base) return nullptr;
  ObraAllSet obras(base);
  Obra* obra = nullptr;
  if (obras.GetNum() == 0 || obras.Get(obra, 0) < 0) return nullptr;
  return obra;
}

// The last date a forecast may reach (four-digit years): one that ends later is a data error.
PtDate UltimaFechaPrevista() { return PtDate(31, 12, 9999); }

}  // namespace

float Tarea::Proyectar(const Dinero& ejecutado, const Dinero& pendiente, const PeriodoObra& periodo,
                       float sinPlan) {
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (!plan) return sinPlan;
  float dias = ObtenerDuracionTotal();
  if (!ejecutado.Distinto(Dinero(0, 2))) return dias;
  const Retenido<Obra> obra(ObraDe(GetBase()));
  if (!obra) return dias;
  PtDate desde;
  PtDate hasta;
  periodo(*obra, desde, hasta);
  Calendario todosLaborables;
  Calendario* calendario = plan->ObtenerCalendario();
  if (!calendario) calendario = &todosLaborables;
  const float laborables = calendario->DiasLaborablesTarea(this, desde, hasta);
  Dinero ritmo = ejecutado;
  ritmo.Dividir(laborables != 0.0F ? laborables : 1.0);
  const double cociente = pendiente.Valor() / ritmo.Valor();
  if (!std::isfinite(cociente)) return dias;
  // n working days after the period's end are still to go (none when nothing is left).
  const double n = std::max(0.0, RedondearDecimales(cociente, 0));
  if (hasta.IsEmpty()) return 0.0F;
  // The forecast ends no earlier than n - 1 calendar days after the period's end.
  if (static_cast<double>(hasta.DayNumber()) + n - 1.0 >
      static_cast<double>(UltimaFechaPrevista().DayNumber()))
    throw error_datos(BuscarLiteral("M_PREVISIO_1") + PtStringATexto(ObtenerCodigo()),
                      kErrorPrevisionFueraDeFechas);
  const PtDate inicio = fechaInicioReal_.IsEmpty()
                            ? calendario->FechaTrasDias(plan->ObtenerFecha(), ObtenerInicioReal(), false)
                            : fechaInicioReal_;
  if (inicio.IsEmpty()) return 0.0F;
  // The working days from the start to the n-th working day after the period's end, that day left
  // out, counted without walking the days ahead: those between the start and the period's end,
  // and n - 1 more.
  const auto despues = static_cast<float>(n >= 1.0 ? ParteEntera<int>(n) - 1 : 0);
  if (!(hasta < inicio)) return calendario->DiasLaborablesEntre(inicio, hasta, false) + despues;
  return std::max(0.0F, despues - calendario->DiasLaborablesEntre(hasta, inicio, false));
}

float Tarea::ProyectarDuracionAOrigen() {
  Dinero e;
  Dinero uno;
  Importe3(e);
  Importe1(uno);
  return Proyectar(
      e, uno.Diferencia(e), [](Obra& o, PtDate& d, PtDate& h) { o.FechasCertificaciones(d, h); }, 0.0F);
}

float Tarea::ProyectarDuracionEntreCertificaciones(int primera, int ultima) {
  Dinero e;
  Dinero uno;
  Dinero dos;
  ImporteCertificadoEntre(e, primera, ultima);
  Importe1(uno);
  Importe2(dos);
  return Proyectar(
      e, uno.Diferencia(dos),
      [&](Obra& o, PtDate& d, PtDate& h) { o.FechasEntreCertificaciones(primera, ultima, d, h); },
      ObtenerDuracionTotal());
}

float Tarea::ProyectarDuracionAOrigen2() {
  Dinero uno;
  Dinero dos;
  Importe1(uno);
  Importe2(dos);
  return Proyectar(
      dos, uno.Diferencia(dos), [](Obra& o, PtDate& d, PtDate& h) { o.FechasCertificaciones(d, h); }, 0.0F);
}

float Tarea::ProyectarDuracionUltimoPeriodo() {
  Dinero e;
  Dinero uno;
  Dinero dos;
  ImporteCantidad2Pendiente(e);
  Importe1(uno);
  Importe2(dos);
  return Proyectar(
      e, uno.Diferencia(dos), [](Obra& o, PtDate& d, PtDate& h) { o.FechasUltimaCertificacion(d, h); },
      ObtenerDuracionTotal());
}

float Tarea::ProyectarDuracionPorImporte2(const PtDate& desde, const PtDate& hasta) {
  float dias = ObtenerDuracionTotal();
  Dinero dos;
  Importe2(dos);
  if (!(dos.Valor() > 0.0)) return dias;
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (!plan) return dias;
  const float laborables = DiasLaborables(desde, hasta);
  if (laborables == 0.0F) return dias;  // no pace to project with
  Dinero uno;
  Importe1(uno);
  const double ritmo = dos.Valor() / laborables;
  const double resto = (uno.Valor() - dos.Valor()) / ritmo;
  return static_cast<float>(resto) + DiasLaborables(fechaInicioReal_, hasta);
}

namespace {

float Proyectar(Plan& plan, const std::function<float(Tarea&)>& prevision) {
  if (plan.GetBase()) {
    TareaOnDemandLSet tareas(plan.GetBase());
    plan.ObtenerTareas(tareas);
    for (int i = 0; i < tareas.GetNum(); ++i) {
      Tarea* cargada = nullptr;
      if (tareas.Get(cargada, i) < 0 || !cargada) continue;
      const Retenido<Tarea> tarea(cargada);
      tarea->AsignarDuracionReal(prevision(*tarea));
      tarea->Comprobar(tarea->Store(0));
    }
  }
  return plan.CalcularDuracionReal();
}

}  // namespace

float Plan::ProyectarDuracionesReales1() {
  return Proyectar(*this, [](Tarea& t) { return t.ProyectarDuracionAOrigen(); });
}
float Plan::ProyectarDuracionesReales2(int primera, int ultima) {
  return Proyectar(*this, [&](Tarea& t) { return t.ProyectarDuracionEntreCertificaciones(primera, ultima); });
}
float Plan::ProyectarDuracionesReales3() {
  return Proyectar(*this, [](Tarea& t) { return t.ProyectarDuracionAOrigen2(); });
}
float Plan::ProyectarDuracionesReales4() {
  return Proyectar(*this, [](Tarea& t) { return t.ProyectarDuracionUltimoPeriodo(); });
}
