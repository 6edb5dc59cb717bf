// Tarea: the three amounts of the budget items the activity executes (or of its units of work), in
// total, over a number of days, within a window of day positions and between dates; the amounts
// kept by hand; the quantities and certified amounts of its items.
#include <algorithm>
#include <cmath>

#include "bank/acceso_banco.h"
#include "bank/companeros_banco.h"
#include "bank/conversion_moneda.h"
#include "bank/identidad_objeto.h"
#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/plan.h"
#include "plan/tarea.h"
#include "works/obras.h"

namespace {

// Resets the amount to zero with the given decimals and returns it, so callers can start a sum
// from it or return it as the answer.
Dinero& Cero(Dinero& importe, uint8_t decimales) {
  importe.PonerDecimales(decimales);
  importe = Dinero(0, decimales);
  return importe;
}

// The amount with its own value and decimals.
Dinero& Tomar(Dinero& importe, const Dinero& valor) {
  importe.PonerDecimales(valor.Decimales());
  importe = valor;
  return importe;
}

// A finite amount, 0 in place of an infinite or undefined one.
Dinero& Finito(Dinero& importe) {
  if (!std::isfinite(importe.Valor())) importe = Dinero(0, importe.Decimales());
  return importe;
}

}  // namespace

// Converts an amount for storage: when the activity has a base whose bank currency is of the euro
// type, the amount goes to pesetas; otherwise, or with no base, it is returned as it is. Leido
// undoes this on reading.
Dinero Tarea::AGuardar(const Dinero& importe) {
  if (!GetBase() || !MonedaBancoTipoEuro(GetBase())) return importe;
  return ConvertirAPesetas(importe, GetBase());
}

// Reads a stored amount into importe, taking its decimals. It converts back to euros under the
// same condition in which AGuardar converts to pesetas.
Dinero& Tarea::Leido(Dinero& importe, const Dinero& guardado) {
  if (!GetBase() || !MonedaBancoTipoEuro(GetBase())) return Tomar(importe, guardado);
  return Tomar(importe, ConvertirAEuros(guardado, GetBase()));
}

// The three amounts kept by hand are read through Leido, so in a euro-type bank they come back
// converted from the stored pesetas.
Dinero& Tarea::ImporteManual1(Dinero& importe) { return Leido(importe, importeManual1_); }
Dinero& Tarea::ImporteManual2(Dinero& importe) { return Leido(importe, importeManual2_); }
Dinero& Tarea::ObtenerImporteManual3(Dinero& importe) { return Leido(importe, importeManual3_); }

// --- totals ---

namespace {

// Adds, for each measurement of the list, its item's current price times its total.
void SumarMediciones(Tarea& tarea, TurnoOnDemandLSet& lista, Dinero& importe) {
  // Entries that fail to load, that are not measurements, or whose item is gone add nothing.
  for (int i = 0; i < lista.GetNum(); ++i) {
    Turno* objeto = nullptr;
    if (lista.Get(objeto, i) < 0 || !objeto) continue;
    const Retenido<Turno> retenido(objeto);
    auto* medicion = dynamic_cast<Medicion*>(objeto);
    if (!medicion) continue;
    const Retenido<Partida> partida(medicion->Partida());
    if (partida) importe.Sumar(partida->PrecioActual().Producto(medicion->Total()));
  }
  static_cast<void>(tarea);
}

}  // namespace

// In item mode, each item without measurements of its own adds its whole amount 1 at the current
// price, and each measurement adds its price times its total. For example, item A with 1000 plus
// item B measured at 3 × 50 gives 1150. Outside item mode, the units of work give the amount.
Dinero& Tarea::Importe1(Dinero& importe) {
  Cero(importe, DecimalesImporte());
  if (!ModoPorPartidas()) {
    Dinero unidades;
    ImporteUnidades(unidades);
    // When the units of work come to exactly zero (for instance, there are none), the amount 1
    // kept by hand is returned instead.
    if (unidades.Igual(Dinero(0, 2))) {
      Dinero guardado;
      return importe = ImporteManual1(guardado);
    }
    return importe = unidades;
  }
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    const Retenido<Turno> objeto(Entrada(partidas_, i));
    auto* partida = dynamic_cast<Partida*>(objeto.get());
    if (partida && !PartidaConMediciones(partida))
      importe.Sumar(partida->ActualizarImporte1ConPrecioActual());
  }
  SumarMediciones(*this, mediciones_, importe);
  return importe;
}

// Outside item mode this starts from the amount 2 kept by hand, and there is no early return:
// listed items and second measurements are still added on top.
Dinero& Tarea::Importe2(Dinero& importe) {
  Cero(importe, DecimalesImporte());
  if (!ModoPorPartidas()) {
    Dinero guardado;
    importe = ImporteManual2(guardado);
  }
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    const Retenido<Turno> objeto(Entrada(partidas_, i));
    auto* partida = dynamic_cast<Partida*>(objeto.get());
    if (partida && !PartidaConMediciones2(partida)) importe.Sumar(partida->RecalcularImporte2Actual());
  }
  SumarMediciones(*this, mediciones2_, importe);
  return importe;
}

// Every listed item adds its whole recalculated amount 3, whatever the mode or the measurements.
Dinero& Tarea::Importe3(Dinero& importe) {
  Cero(importe, DecimalesImporte());
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    const Retenido<Turno> objeto(Entrada(partidas_, i));
    if (auto* partida = dynamic_cast<Partida*>(objeto.get()))
      importe.Sumar(partida->RecalcularImporte3Actual());
  }
  return importe;
}

// This is zero in item mode. Otherwise it is the sum over every position in unidades_.
Dinero& Tarea::ImporteUnidades(Dinero& importe) {
  Cero(importe, 2);
  if (ModoPorPartidas()) return importe;
  for (int i = 0; i < unidades_.GetNum(); ++i) {
    Dinero parte;
    importe.Sumar(ImporteUnidad(parte, i));
  }
  return importe;
}

// Units and measurements are paired by position: unit i is priced at its stored current price
// times the total of measurement i. An entry that is not a unit of work gives 0.
Dinero& Tarea::ImporteUnidad(Dinero& importe, int i) {
  Cero(importe, 2);
  const Retenido<Turno> objeto(Entrada(unidades_, i));
  auto* unidad = dynamic_cast<UnidadDeObra*>(objeto.get());
  if (!unidad) return importe;
  Dinero precio = unidad->PrecioActualGuardado();
  precio.Multiplicar(TotalMedicion(i));
  return Tomar(importe, precio);
}

// --- over a number of days ---

Dinero& Tarea::Importe1Dias(Dinero& importe, float dias) {
  Importe1(importe);
  // A planned duration that is not above 0 (none, or the "no duration" mark) spreads nothing.
  if (ObtenerDuracionTotal() == 0.0F || dias == 0.0F || duracion_ <= 0.0F) {
    importe = Dinero(0, importe.Decimales());
    return importe;
  }
  // The share is proportional to the days. For example, 1200 over a duration of 10 for 3 days
  // gives 360.
  importe.Multiplicar(static_cast<double>(dias) / static_cast<double>(duracion_));
  return Finito(importe);
}

// Gives a per-day rate over the real duration times the days, with negative days counted as 0. For
// example, 1200 with a real duration of 8 over 2 days gives 300. With no real duration, the whole
// amount is multiplied by the days.
Dinero& Tarea::Importe1RealDias(Dinero& importe, float dias) {
  Importe1(importe);
  if (duracionReal_ != 0.0F) importe.Dividir(duracionReal_);
  importe.Multiplicar(std::max(0.0F, dias));
  return Finito(importe);
}

namespace {

// Spreads the amount in proportion to dias over the total duration. A total duration of zero gives
// 0 rather than a division.
Dinero& Repartir(Dinero& importe, float dias, float duracionTotal) {
  if (duracionTotal == 0.0F) {
    importe = Dinero(0, importe.Decimales());
    return importe;
  }
  importe.Multiplicar(static_cast<double>(dias) / static_cast<double>(duracionTotal));
  return Finito(importe);
}

}  // namespace

// In item mode, the amount 2 kept by hand is set to zero before the share is computed.
// ImporteEntreDiasRepartido accumulates what it hands out in that same value.
Dinero& Tarea::Importe2Dias(Dinero& importe, float dias) {
  if (ModoPorPartidas()) AsignarImporteManual2(Dinero(0, DecimalesImporte()));
  Importe2(importe);
  return Repartir(importe, dias, ObtenerDuracionTotal());
}

Dinero& Tarea::Importe3Dias(Dinero& importe, float dias) {
  if (ModoPorPartidas()) AsignarImporteManual3(Dinero(0, DecimalesImporte()));
  Importe3(importe);
  return Repartir(importe, dias, ObtenerDuracionTotal());
}

// --- within a window of day positions ---

Dinero& Tarea::Importe1EntreDias(Dinero& importe, float desde, float hasta) {
  // The window is clipped to the early start and finish. Then each whole day from floor(lo) below
  // hi that is a planned stoppage is taken off. For example, early 2..12 with window 5..8 gives n
  // = 3; if day 6 is a stoppage, n = 2, and the result is Importe1Dias for 2 days.
  Cero(importe, 2);
  const float lo = std::max(ObtenerInicioTemprano(), desde);
  const float hi = std::min(ObtenerFinTemprano(), hasta);
  if (hi <= lo) return importe;
  float n = hi - lo;
  for (int i = static_cast<int>(lo); static_cast<float>(i) < hi; ++i)
    if (EnParoPrevisto(i)) n -= 1.0F;
  if (n <= 0.0F) return importe;
  Dinero parte;
  Importe1Dias(parte, n);
  importe = parte;
  return importe;
}

// Uses the same clipped window width, but stoppage days are not taken off and the rate is per
// real-duration day. A window with no overlap counts as 0.
Dinero& Tarea::Importe1RealEntreDias(Dinero& importe, float desde, float hasta) {
  Importe1(importe);
  if (duracionReal_ != 0.0F) importe.Dividir(duracionReal_);
  const float ventana = std::min(ObtenerFinTemprano(), hasta) - std::max(ObtenerInicioTemprano(), desde);
  importe.Multiplicar(std::max(0.0F, ventana));
  return Finito(importe);
}

// Gives the share of amount 2 or 3 for a window of day positions. In item mode, the amount kept by
// hand records what has been handed out so far. The last window returns the total minus that
// record, so the shares add up exactly. For example, with a total of 1000 and a duration of 10,
// window 0..4 gives 400 and stores 400; the window 4..10 then gives 600.
Dinero& Tarea::ImporteEntreDiasRepartido(Dinero& importe, float desde, float hasta, bool dos) {
  const uint8_t decimales = DecimalesImporte();
  const auto total = [&](Dinero& d) -> Dinero& { return dos ? Importe2(d) : Importe3(d); };
  const auto repartido = [&](Dinero& d) -> Dinero& {
    return dos ? ImporteManual2(d) : ObtenerImporteManual3(d);
  };
  const auto guardar = [&](const Dinero& d) {
    if (dos) {
      AsignarImporteManual2(d);
    } else {
      AsignarImporteManual3(d);
    }
  };
  const bool conPartidas = ModoPorPartidas();
  // A window that begins at or before the early start restarts the running record at zero.
  if (ObtenerInicioTemprano() >= desde && conPartidas) guardar(Dinero(0, decimales));
  // The days the amount is spread over: those from the actual start date to today when there are
  // any, else the planned duration.
  double divisor = duracion_;
  // For example, with an actual start 5 days before today, the share is n/5 of the total rather
  // than n over the planned duration.
  if (!fechaInicioReal_.IsEmpty()) {
    const double transcurridos = static_cast<double>(FechaDeHoy() - fechaInicioReal_);
    if (transcurridos > 0.0) divisor = transcurridos;
  }
  const float lo = std::max(ObtenerInicioTemprano(), desde);
  // A window reaching past the early finish is the last one, and it is clipped to that finish.
  const bool ultima = hasta >= ObtenerFinTemprano();
  if (ultima) hasta = ObtenerFinTemprano();
  const float n = std::max(0.0F, hasta - lo);
  Dinero todo;
  total(todo);
  Tomar(importe, todo);
  // Without a positive planned duration, the whole amount goes to a window that both covers the
  // early start and is the last one. Any other window gets 0.
  if (duracion_ <= 0.0F) {
    if (!(ObtenerInicioTemprano() >= lo && ultima)) importe = Dinero(0, importe.Decimales());
  } else {
    importe.Multiplicar(static_cast<double>(n) / divisor);
    Finito(importe);
    if (conPartidas) {
      Dinero dado;
      repartido(dado);
      if (ultima) {
        Tomar(importe, todo.Diferencia(dado));
        guardar(todo);
      } else {
        Dinero suma = dado;
        // The record takes the larger of the two decimal counts, so adding the share loses no
        // decimals.
        suma.PonerDecimales(std::max(dado.Decimales(), importe.Decimales()));
        suma.Sumar(importe);
        guardar(suma);
      }
    }
  }
  // The changed record is stored only for an activity that is already stored.
  if (IsStored()) Comprobar(Store(0));
  return importe;
}

Dinero& Tarea::Importe2EntreDias(Dinero& importe, float desde, float hasta) {
  return ImporteEntreDiasRepartido(importe, desde, hasta, true);
}

Dinero& Tarea::Importe3EntreDias(Dinero& importe, float desde, float hasta) {
  return ImporteEntreDiasRepartido(importe, desde, hasta, false);
}

// --- between dates ---

void Tarea::PosicionesDeFechas(const PtDate& desde, const PtDate& hasta, float& a, float& b,
                               bool marcaIgual) {
  // Turns two dates into working-day positions counted from the plan's date, or from today without
  // a plan. It uses the plan's calendar, or a default-constructed calendar when there is none. The
  // last argument passed is true unless marcaIgual is set and the date differs from the reference.
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  Calendario todosLaborables;
  Calendario* calendario = plan ? plan->ObtenerCalendario() : nullptr;
  if (!calendario) calendario = &todosLaborables;
  const PtDate referencia = plan ? plan->ObtenerFecha() : FechaDeHoy();
  a = calendario->DiasLaborablesEntre(referencia, desde, marcaIgual ? desde == referencia : true);
  b = calendario->DiasLaborablesEntre(referencia, hasta, marcaIgual ? hasta == referencia : true);
}

// Picks the calendar in the same way as PosicionesDeFechas and counts this activity's working days
// between the dates.
float Tarea::DiasLaborables(const PtDate& desde, const PtDate& hasta) {
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  Calendario todosLaborables;
  Calendario* calendario = plan ? plan->ObtenerCalendario() : nullptr;
  if (!calendario) calendario = &todosLaborables;
  return calendario->DiasLaborablesTarea(this, desde, hasta);
}

// Unlike the other amounts between dates, amount 1 goes through day positions, so planned
// stoppages are taken off.
Dinero& Tarea::Importe1EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  float a = 0.0F;
  float b = 0.0F;
  PosicionesDeFechas(desde, hasta, a, b, true);
  return Importe1EntreDias(importe, a, b);
}

Dinero& Tarea::Importe1RealEntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  return Importe1RealDias(importe, DiasLaborables(desde, hasta));
}

// Spreads amount 2 by the count of working days over the total duration, through Importe2Dias.
Dinero& Tarea::Importe2EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  return Importe2Dias(importe, DiasLaborables(desde, hasta));
}

Dinero& Tarea::Importe3EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  return Importe3Dias(importe, DiasLaborables(desde, hasta));
}

// --- the plan's amount ---

Dinero& Tarea::ImportePlan(Dinero& importe) {
  // Gives the plan's amount 1, or zero when the activity has no plan. The plan is stored with flag
  // 3 after the amount is read.
  Cero(importe, 2);
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (!plan) return importe;
  Dinero total;
  importe = plan->Importe1(total);
  Comprobar(plan->Store(3));
  return importe;
}

// --- quantities and certified amounts of the items ---

double Tarea::CantidadDePartida(Turno* partida, Turno* filtro) {
  // Find returning 0 is taken as "found". An item listed in item mode without its own measurements
  // counts its whole quantity 1. On top of that, each of this activity's measurements of the same
  // item adds its total; with a filter, only that measurement adds.
  double cantidad = 0.0;
  auto* item = dynamic_cast<Partida*>(partida);
  if (!item) return cantidad;
  if (ModoPorPartidas() && ObtenerPartidas().Find(item) == 0 && !PartidaConMediciones(item))
    cantidad = item->Cantidad1();
  for (int i = 0; i < mediciones_.GetNum(); ++i) {
    const Retenido<Turno> objeto(Entrada(mediciones_, i));
    auto* medicion = dynamic_cast<Medicion*>(objeto.get());
    if (!medicion) continue;
    const Retenido<Partida> suya(medicion->Partida());
    if (!suya || IdentidadObjeto(suya.get()) != IdentidadObjeto(item)) continue;
    if (!filtro || filtro == medicion) cantidad += medicion->Total();
  }
  return cantidad;
}

double Tarea::CantidadDeUnidadAuxiliar(Turno* unidad, Turno* filtro) {
  // Works only for an activity with exactly one item. The item's quantity is scaled by the yield
  // of the first consumption line, in its unit's current process, that references the given unit.
  // For example, 20 with a yield of 0.5 gives 10. With no such line, the quantity is returned
  // unscaled.
  if (NumeroPartidas() != 1) return 0.0;
  const Retenido<Turno> objeto(Entrada(partidas_, 0));
  double cantidad = CantidadDePartida(objeto.get(), filtro);
  auto* precio = dynamic_cast<PartidaPrecio*>(objeto.get());
  if (!precio) return cantidad;
  Retenido<UnidadDeObra> propia;
  if (precio->ReferenciaUnidad().IsInvalid() || precio->ReferenciaUnidad().Get(propia.Recibir()) < 0 ||
      !propia)
    return cantidad;
  const Retenido<Proceso> proceso(propia->ProcesoActual());
  if (!proceso) return cantidad;
  ConsumoOnDemandLSet& lineas = proceso->Consumos();
  for (int i = 0; i < lineas.GetNum(); ++i) {
    Consumo* cargada = nullptr;
    if (lineas.Get(cargada, i) < 0 || !cargada) continue;
    const Retenido<Consumo> linea(cargada);
    if (linea->TieneUnidadDeObra() && unidad &&
        linea->ReferenciaUnidad().StoredId() == IdentidadObjeto(unidad))
      return cantidad * linea->Rendimiento();
  }
  return cantidad;
}

namespace {

// Starts from zero with the decimals of the amount 2 kept by hand. Each item that loads then adds
// what de gives for it; entries that fail to load are skipped.
template <class Importe>
Dinero& SumarPartidas(Tarea& tarea, Dinero& importe, Importe de) {
  Dinero guardado;
  Cero(importe, tarea.ImporteManual2(guardado).Decimales());
  TurnoOnDemandLSet& partidas = tarea.ObtenerPartidas();
  for (int i = 0; i < partidas.GetNum(); ++i) {
    Turno* objeto = nullptr;
    if (partidas.Get(objeto, i) < 0 || !objeto) continue;
    const Retenido<Turno> retenido(objeto);
    if (auto* partida = dynamic_cast<Partida*>(objeto)) importe.Sumar(de(*partida));
  }
  return importe;
}

}  // namespace

// Each item adds its amount certified from certification primera to ultima.
Dinero& Tarea::ImporteCertificadoEntre(Dinero& importe, int primera, int ultima) {
  return SumarPartidas(*this, importe,
                       [&](Partida& p) { return p.ImporteEntreCertificaciones(primera, ultima); });
}

Dinero& Tarea::ImporteCantidad2(Dinero& importe) {
  return SumarPartidas(*this, importe, [](Partida& p) { return p.Importe2ConPrecioActual(); });
}

Dinero& Tarea::ImporteCantidad2Pendiente(Dinero& importe) {
  return SumarPartidas(*this, importe, [](Partida& p) { return p.ImporteParcial2(); });
}
