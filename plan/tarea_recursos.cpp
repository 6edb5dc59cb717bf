// Tarea: its resource lines (the decomposition lines of its units of work scaled by their
// quantities), their scaling to windows and dates, and the days a quantity of a unit of work takes.
#include <algorithm>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/camino_unidades.h"
#include "bank/companeros_banco.h"
#include "bank/identidad_objeto.h"
#include "core/redondeo.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/plan.h"
#include "plan/tarea.h"
#include "works/obras.h"

// Rebuilds the resource lines from nothing. In unit mode, units and measurements are paired by
// index, and a count mismatch leaves the set empty. In item mode, a priced item contributes
// through its unit, scaled by `CantidadDePartida`. A base item contributes through its referred
// budget, scaled by `Cantidad1`. Other entries are skipped.
void Tarea::ConstruirRecursos() {
  Comprobar(consumos_.Clear());
  // After clearing, a fresh set bound to this activity's database is put in place.
  consumos_ = PtOnDemandSet(GetBase());
  const int proceso = ObtenerProcesoActual(GetBase());
  if (!ModoPorPartidas()) {
    if (unidades_.GetNum() != mediciones_.GetNum()) return;
    for (int i = 0; i < unidades_.GetNum(); ++i) {
      const Retenido<Turno> objeto(Entrada(unidades_, i));
      if (auto* unidad = dynamic_cast<UnidadDeObra*>(objeto.get()))
        unidad->AnadirConsumoProceso(proceso, consumos_, TotalMedicion(i), nullptr);
    }
    return;
  }
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    const Retenido<Turno> objeto(Entrada(partidas_, i));
    if (auto* precio = dynamic_cast<PartidaPrecio*>(objeto.get())) {
      Retenido<UnidadDeObra> unidad;
      // An item with no readable unit contributes nothing.
      if (precio->ReferenciaUnidad().IsInvalid() || precio->ReferenciaUnidad().Get(unidad.Recibir()) < 0 ||
          !unidad)
        continue;
      unidad->AnadirConsumoProceso(proceso, consumos_, CantidadDePartida(precio, nullptr), nullptr);
    } else if (auto* base = dynamic_cast<PartidaBase*>(objeto.get())) {
      const Retenido<Presupuesto> referido(base->PresupuestoReferido());
      if (referido) referido->CalcularConsumos(consumos_, base->Cantidad1(), true);
    }
  }
}

// The set is built lazily. A build that yields no lines leaves the set empty, so it is rebuilt on
// the next call.
PtOnDemandSet& Tarea::ObtenerRecursos() {
  if (consumos_.GetNum() == 0) ConstruirRecursos();
  return consumos_;
}

namespace {

// Visits the lines of the set, each held while it is visited.
template <class Visitar>
void RecorrerLineas(PtObjectSet& lineas, Visitar&& visitar) {
  // Entries that cannot be read, or that are not `Consumo`, are skipped. Each visited line's hold
  // is released after the visit.
  for (int i = 0; i < lineas.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    if (lineas.Get(objeto, i) < 0 || !objeto) continue;
    const Retenido<PtObject> retenido(objeto);
    if (auto* linea = dynamic_cast<Consumo*>(objeto)) visitar(*linea);
  }
}

// Lines with no element never match, not even each other.
bool MismoElemento(const Consumo& a, const Consumo& b) {
  return a.TieneElemento() && b.TieneElemento() &&
         a.ReferenciaElemento().StoredId() == b.ReferenciaElemento().StoredId();
}

}  // namespace

// With an empty target, copies are made in this database, and only lines that have an element are
// copied. With a non-empty target, each line is merged into the entry with the same element by
// adding the yields. A line with no match, including one with no element, is appended itself
// rather than copied.
void Tarea::AcumularRecursos(PtObjectSet& recursos) {
  if (recursos.GetNum() == 0) {
    RecorrerLineas(consumos_, [&](Consumo& linea) {
      if (!linea.TieneElemento()) return;
      auto* copia = NuevoEnBaseComprobado<Consumo>(*this, GetBase());
      const Retenido<Consumo> nueva(copia);
      linea.CopiarEn(*copia);
      Comprobar(recursos.Append(copia));
    });
    return;
  }
  RecorrerLineas(consumos_, [&](Consumo& linea) {
    Consumo* igual = nullptr;
    for (int i = 0; i < recursos.GetNum() && !igual; ++i) {
      PtObject* objeto = nullptr;
      if (recursos.Get(objeto, i) < 0 || !objeto) continue;
      auto* otra = dynamic_cast<Consumo*>(objeto);
      if (otra && MismoElemento(*otra, linea)) {
        igual = otra;
      } else {
        // Non-matching entries are released as the search goes. The matching entry keeps its hold,
        // which the `Retenido` below takes over.
        objeto->Forget();
      }
    }
    if (!igual) {
      Comprobar(recursos.Append(&linea));
      return;
    }
    const Retenido<Consumo> retenida(igual);
    // Example: an existing yield of 3 plus a line yield of 2 gives 5.
    igual->AsignarRendimiento(igual->Rendimiento() + linea.Rendimiento());
    if (igual->GetBase()) Comprobar(igual->Store(0));
  });
}

namespace {

// Gives the yield per day. A zero duration leaves the yield unchanged.
double PorDuracion(double rendimiento, float duracionTotal) {
  return duracionTotal == 0.0F ? rendimiento : rendimiento / duracionTotal;
}

}  // namespace

// Scales each line to the overlap of the window with the early schedule. Example: early start 5,
// early finish 15, window 10 to 20, so the overlap is 5 days. A yield of 40 over a duration of 10
// is 4 per day, which becomes 20. No overlap gives 0.
void Tarea::RecursosEntreDias(PtObjectSet& recursos, float desde, float hasta) {
  const float ventana =
      std::max(0.0F, std::min(ObtenerFinTemprano(), hasta) - std::max(ObtenerInicioTemprano(), desde));
  const float duracionTotal = ObtenerDuracionTotal();
  RecorrerLineas(recursos, [&](Consumo& linea) {
    linea.AsignarRendimiento(ventana * PorDuracion(linea.Rendimiento(), duracionTotal));
    // A stored line keeps its new yield beyond this hold.
    if (linea.GetBase() && linea.IsStored()) linea.Comprobar(linea.Store(0));
  });
}

// The dates are first turned into day positions in the schedule.
void Tarea::RecursosEntreFechas(PtObjectSet& recursos, const PtDate& desde, const PtDate& hasta) {
  float a = 0.0F;
  float b = 0.0F;
  PosicionesDeFechas(desde, hasta, a, b, false);
  RecursosEntreDias(recursos, a, b);
}

// A negative day count becomes 0. This method does not store the line.
void Tarea::AjustarRecursoDias(Consumo* linea, float dias) {
  if (!linea) return;
  linea->AsignarRendimiento(std::max(0.0F, dias) * PorDuracion(linea->Rendimiento(), ObtenerDuracionTotal()));
}

void Tarea::AjustarRecursoEntreDias(Consumo* linea, float desde, float hasta) {
  // The overlap may be negative here; `AjustarRecursoDias` clamps it.
  AjustarRecursoDias(linea, std::min(ObtenerFinTemprano(), hasta) - std::max(ObtenerInicioTemprano(), desde));
}

// Uses the working days between the dates as given, not their overlap with the activity.
void Tarea::AjustarRecursoEntreFechas(Consumo* linea, const PtDate& desde, const PtDate& hasta) {
  AjustarRecursoDias(linea, DiasLaborables(desde, hasta));
}

// Copies the first line whose element's stored identity matches `elemento`. The new object is made
// in this database and handed to the caller. `copia` is left unchanged when nothing matches.
void Tarea::CopiarRecursoDeElemento(Consumo*& copia, Elemento* elemento) {
  if (!elemento) return;
  bool hecha = false;
  RecorrerLineas(consumos_, [&](Consumo& linea) {
    if (hecha || !linea.TieneElemento() || linea.ReferenciaElemento().StoredId() != IdentidadObjeto(elemento))
      return;
    auto* nueva = NuevoEnBaseComprobado<Consumo>(*this, GetBase());
    linea.CopiarEn(*nueva);
    copia = nueva;
    hecha = true;
  });
}

namespace {

CaminoUnidades& CaminoDuracion() {
  // There is one path per thread, and the recursive calls below share it.
  thread_local CaminoUnidades camino;
  return camino;
}

}  // namespace

int Tarea::CalcularDuracionUnidad(UnidadDeObra* unidad, double cantidad, float factor, int efectiva) {
  if (!unidad) return 1;
  // A step for this unit stays on the thread's path while this call runs, including its nested
  // calls.
  const CaminoUnidades::Paso paso(CaminoDuracion(), *unidad);
  const int numero = ObtenerProcesoActual(unidad->GetBase());
  ProcesoOnDemandLSet& procesos = unidad->Procesos();
  // Returns 1 for a null unit, for a process number outside 1 to the number of processes, or for a
  // missing process.
  if (numero < 1 || numero > procesos.GetNum()) return 1;
  Proceso* cargado = nullptr;
  const int estado = procesos.Get(cargado, numero - 1);
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference || !cargado) return 1;
  unidad->Comprobar(estado);
  const Retenido<Proceso> proceso(cargado);
  const auto q = static_cast<float>(efectiva != 0 ? proceso->CantidadEfectiva() : proceso->Cantidad());
  // With a process quantity of 1, the duration is the longest among the units of work named in its
  // lines. Each such unit gets the quantity times the line's yield, and a line factor below 1
  // counts as 0. The result is never below 1.
  if (q == 1.0F) {
    int dias = 1;
    ConsumoOnDemandLSet& lineas = proceso->Consumos();
    for (int i = 0; i < lineas.GetNum(); ++i) {
      Consumo* leida = nullptr;
      if (lineas.Get(leida, i) < 0 || !leida) continue;
      const Retenido<Consumo> linea(leida);
      if (!linea->TieneUnidadDeObra()) continue;
      const Retenido<UnidadDeObra> auxiliar(linea->UnidadDeObra());
      if (!auxiliar) continue;
      const auto f = static_cast<float>(linea->Factor() < 1.0 ? 0.0 : linea->Factor());
      dias = std::max(dias,
                      CalcularDuracionUnidad(auxiliar.get(), linea->Rendimiento() * cantidad, f, efectiva));
    }
    return dias;
  }
  // A non-positive product gives 1. If `RedondearDecimales(x, 0)` rounds to the nearest whole
  // number, a fraction is pushed up: 2.3 becomes 3, 2.7 becomes 3, and 2.0 stays 2.
  const double e = static_cast<double>(q) * factor;
  if (e <= 0.0) return 1;
  const double x = cantidad / e;
  const double g = RedondearDecimales(x, 0);
  return static_cast<int>(RedondearDecimales(x > g ? x + 0.5 : x, 0));
}
