// Intervalo: declaration, the owned symbol, the stoppage lists and the delete with the symbol.
#include "plan/intervalo.h"

#include <ctime>
#include <limits>

#include "core/conversion_entera.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "plan/clases_plan.h"
#include "plan/plan.h"
#include "plan/simbolo.h"
#include "platform/toolkit/i18n.h"

// Intervalo starts with today's date, owns a symbol reached through a persistent reference with a
// cached in-memory pointer, and edits its planned and real stoppage lists. The cache is released
// on destruction and whenever the symbol is read again or reassigned. Delete removes the stored
// symbol together with the interval in one transaction. A stoppage's start counts from the end of
// the stoppages listed before it, so a day lookup adds up the earlier durations. Each stoppage
// edit and Delete calls CambioEnPlan first, even when the position turns out to be out of range.
KALVIO_CLASE(Intervalo, Turno);

PtDate FechaDeHoy() {
  // tm_mon counts months from 0 and tm_year counts years since 1900, hence the +1 and +1900.
  const std::tm ahora = ZafCurrentLocalTime();
  return PtDate(ahora.tm_mday, ahora.tm_mon + 1, ahora.tm_year + 1900);
}

Intervalo::Intervalo() : fecha_(FechaDeHoy()) {}

Intervalo::~Intervalo() { SoltarSimbolo(); }

void Intervalo::SoltarSimbolo() {
  // std::exchange nulls the member before Forget, so the cache never points at a released symbol.
  if (simboloEnMemoria_) std::exchange(simboloEnMemoria_, nullptr)->Forget();
}

int Intervalo::Delete(int profundidad, int bloqueo, int vigilancia) {
  CambioEnPlan();
  PtBase* base = GetBase();
  if (!base) return PtObject::Delete(profundidad, bloqueo, vigilancia);
  PtTransaction transaccion(base);
  if (!simbolo_.IsInvalid()) {
    Simbolo* simbolo = nullptr;
    const int leido = simbolo_.Get(simbolo);
    const Retenido<Simbolo> retenido(simbolo);
    // A dangling or empty reference is no error: the interval is still deleted without its symbol.
    if (leido != pt::kNoSuchObject && leido != pt::kEmptyReference) Comprobar(leido);
    if (simbolo && simbolo->IsStored()) Comprobar(simbolo->Delete(1));
  }
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  // kNoSuchObject from the base delete is returned to the caller without raising, and the
  // transaction still commits.
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}

Simbolo* Intervalo::ObtenerSimbolo() {
  // The object kept in memory is the symbol while the reference names it (an abort that reloaded
  // the interval may have changed the reference).
  if (simboloEnMemoria_ && simbolo_.Refers(simboloEnMemoria_)) return simboloEnMemoria_;
  SoltarSimbolo();
  if (!simbolo_.IsInvalid()) {
    Simbolo* simbolo = nullptr;
    const int estado = simbolo_.Get(simbolo);
    if (estado >= 0 && simbolo) return simboloEnMemoria_ = simbolo;
    if (estado != pt::kNoSuchObject) Comprobar(estado);
  }
  // When no symbol can be read, a new one is made, assigned to the interval's base if it has one,
  // referenced and cached.
  auto* simbolo = new Simbolo();
  if (GetBase()) {
    const int estado = simbolo->Assign(GetBase());
    if (estado < 0) {
      simbolo->Forget();
      Comprobar(estado);
    }
  }
  simbolo_.SetReference(simbolo);
  return simboloEnMemoria_ = simbolo;
}

int Intervalo::AsignarSimbolo(Simbolo* simbolo) {
  SoltarSimbolo();
  int estado = 0;
  // Only a symbol in no base is assigned to the interval's. The reference is set even when that
  // assignment fails, and the failure comes back as the status.
  if (simbolo && GetBase() && !simbolo->GetBase()) estado = simbolo->Assign(GetBase());
  simbolo_.SetReference(simbolo);
  simboloEnMemoria_ = simbolo;
  return estado;
}

void Intervalo::AnadirParo(ParoCSet& paros, const Paro& paro) {
  CambioEnPlan();
  Comprobar(paros.Append(paro));
}

void Intervalo::InsertarParo(ParoCSet& paros, const Paro& paro, int posicion) {
  CambioEnPlan();
  // A position equal to the count is refused, so appending goes through AnadirParo.
  if (posicion < 0 || posicion >= paros.GetNum()) return;
  Comprobar(paros.Seek(posicion));
  Comprobar(paros.Insert(paro));
}

int Intervalo::QuitarParo(ParoCSet& paros, int posicion) {
  CambioEnPlan();
  // When out of range, this returns the current count instead of a status.
  if (posicion < 0 || posicion >= paros.GetNum()) return paros.GetNum();
  Comprobar(paros.Seek(posicion));
  return Comprobar(paros.Delete());
}

void Intervalo::CambiarParo(ParoCSet& paros, int posicion, int valor, bool duracion) {
  CambioEnPlan();
  if (posicion < 0 || posicion >= paros.GetNum()) return;
  Paro paro;
  Comprobar(paros.Get(paro, posicion));
  if (duracion)
    paro.AsignarDuracion(valor);
  else
    paro.AsignarComienzo(valor);
  // The changed stoppage is inserted at the position, which pushes the old one to position+1,
  // where it is deleted. For example, at 2 the new one sits at 2 and the old one at 3 is removed.
  Comprobar(paros.Seek(posicion));
  Comprobar(paros.Insert(paro));
  Comprobar(paros.Seek(posicion + 1));
  Comprobar(paros.Delete());
}

int Intervalo::SumaDias(const ParoCSet& paros) {
  int64_t suma = 0;
  // Summed in 64 bits so many int durations do not overflow before narrowing.
  for (const Paro& paro : paros.Items()) suma += paro.ObtenerDuracion();
  return ConvertirEntero<int>(suma);
}

bool Intervalo::EnParoPrevisto(int dia) {
  // Single precision, as the day positions are kept.
  const float inicio = ObtenerInicioTemprano();
  int64_t pasados = 0;
  for (const Paro& paro : parosPrevistos_.Items()) {
    // For example, with the start at 10 and stoppages (3, 2) then (4, 1), the first covers days
    // 13–14 and the second starts at 10+4+2 = 16, covering day 16.
    const float desde = inicio + static_cast<float>(paro.ObtenerComienzo() + pasados);
    const int64_t comienzo = ParteEntera<int64_t>(desde);
    const int64_t fin = ParteEntera<int64_t>(desde + static_cast<float>(paro.ObtenerDuracion()));
    if (comienzo <= dia && dia < fin) return true;
    pasados += paro.ObtenerDuracion();
  }
  return false;
}

bool Intervalo::EnParoReal(int dia) const {
  int64_t pasados = 0;
  for (const Paro& paro : parosReales_.Items()) {
    // The same accumulation without the interval's start: real stoppage starts count from day 0.
    const int64_t comienzo = paro.ObtenerComienzo() + pasados;
    if (comienzo <= dia && dia < comienzo + paro.ObtenerDuracion()) return true;
    pasados += paro.ObtenerDuracion();
  }
  return false;
}

int Intervalo::PosicionDeFecha(const PtDate& fecha) {
  Retenido<Plan> plan;
  ObtenerPlan(plan.Recibir());
  // Without a plan the position is -1, which the Fecha variants read as no stoppage.
  if (!plan) return -1;
  return ParteEntera<int>(plan->PosicionDeFecha(fecha, false));
}

bool Intervalo::EnParoPrevistoFecha(const PtDate& fecha) {
  const int dia = PosicionDeFecha(fecha);
  return dia >= 0 && EnParoPrevisto(dia);
}

bool Intervalo::EnParoRealFecha(const PtDate& fecha) {
  const int dia = PosicionDeFecha(fecha);
  return dia >= 0 && EnParoReal(dia);
}

int16_t Intervalo::NivelDebajo(int pasos) const {
  const int nivel = nivel_ + pasos;
  // A level beyond int16_t's range raises error_datos naming the interval's code rather than
  // wrapping.
  if (nivel > std::numeric_limits<int16_t>::max())
    throw error_datos(BuscarLiteral("M_CAPACTIV_1") + PtStringATexto(ObtenerCodigo()),
                      kErrorNivelFueraDeRango);
  return static_cast<int16_t>(nivel);
}
