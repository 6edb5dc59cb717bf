// Tarea: the references to the budget data it executes (budget items, units of work and their
// measurements), their modes, the measurements' totals and the items' factors.
#include "bank/companeros_banco.h"
#include "bank/identidad_objeto.h"
#include "persistence/retenido.h"
#include "plan/tarea.h"
#include "works/obras.h"

namespace {

// `Find` answers 0 on a match and leaves the list's position on it. The `Delete` and
// `GetCurrentPosition` calls after `Esta` rely on that position.
bool Esta(TurnoOnDemandLSet& lista, const Turno* objeto) { return lista.Find(objeto) == 0; }

// Inserts before the entry at 0 <= posicion < size (else answers the size), status checked.
int InsertarEn(Turno& duenio, TurnoOnDemandLSet& lista, Turno* objeto, int posicion) {
  // Only existing positions are accepted, so appending at the end goes through `Anadir`.
  if (posicion < 0 || posicion >= lista.GetNum()) return lista.GetNum();
  duenio.Comprobar(lista.Seek(posicion));
  duenio.Comprobar(lista.Insert(objeto));
  return 0;
}

void Anadir(Turno& duenio, TurnoOnDemandLSet& lista, Turno* objeto) {
  duenio.Comprobar(lista.Append(objeto));
}

// Removing an object that is absent does nothing.
void Quitar(Turno& duenio, TurnoOnDemandLSet& lista, const Turno* objeto) {
  if (Esta(lista, objeto)) duenio.Comprobar(lista.Delete());
}

// The item a measurement measures, held by the caller; null when none.
Partida* PartidaDe(Turno* medicion) {
  auto* m = dynamic_cast<Medicion*>(medicion);
  return m ? m->Partida() : nullptr;
}

// Whether the set holds the object.
bool Contiene(PtObjectSet& conjunto, const Turno* objeto) { return conjunto.Find(objeto) == 0; }

}  // namespace

// Answers entry `i`, with a hold the caller takes over, or null when `i` is out of range. An entry
// whose object is gone is deleted (and the activity stored if it is stored), and the same index is
// read again. Example: with [A, gone, B], asking for 1 deletes the gone entry and answers B.
Turno* Tarea::Entrada(TurnoOnDemandLSet& lista, int i) {
  while (i >= 0 && i < lista.GetNum()) {
    Turno* objeto = nullptr;
    const int estado = lista.Get(objeto, i);
    if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) {
      Comprobar(lista.Seek(i));
      Comprobar(lista.Delete());
      if (IsStored()) Comprobar(Store(0));
      continue;
    }
    Comprobar(estado);
    return objeto;
  }
  return nullptr;
}

// Duplicates and nulls are ignored, in either mode.
void Tarea::AnadirPartida(Turno* partida) {
  if (!partida || Esta(partidas_, partida)) return;
  Anadir(*this, partidas_, partida);
}

int Tarea::InsertarPartida(Turno* partida, int posicion) {
  if (!partida || Esta(partidas_, partida)) return partidas_.GetNum();
  return InsertarEn(*this, partidas_, partida, posicion);
}

// When the last item goes, the first manual amount is set to zero. The zero is built from a copy
// of the current amount, so only its value changes.
void Tarea::QuitarReferencia(Turno* objeto) {
  if (!objeto || !Esta(partidas_, objeto)) return;
  Comprobar(partidas_.Delete());
  if (partidas_.GetNum() == 0) {
    Dinero cero = importeManual1_;
    cero.PonerValorEntero(0);
    importeManual1_ = cero;
  }
}

// Only in unit mode, only for a `UnidadDeObra`, and never twice.
void Tarea::AnadirUnidadDeObra(Turno* unidad) {
  if (ModoPorPartidas() || !dynamic_cast<UnidadDeObra*>(unidad) || Esta(unidades_, unidad)) return;
  Anadir(*this, unidades_, unidad);
}

// Unlike `AnadirUnidadDeObra`, no duplicate check is made.
int Tarea::InsertarUnidadDeObra(Turno* unidad, int posicion) {
  if (ModoPorPartidas() || !dynamic_cast<UnidadDeObra*>(unidad)) return unidades_.GetNum();
  return InsertarEn(*this, unidades_, unidad, posicion);
}

// Requires exactly one item, and the unit must be among those the item gathers with
// `ReunirUnidades`.
void Tarea::AnadirUnidadDeObraDePartida(Turno* unidad) {
  if (NumeroPartidas() != 1 || !unidad || Esta(unidades_, unidad)) return;
  const Retenido<Turno> cargada(Entrada(partidas_, 0));
  auto* partida = dynamic_cast<Partida*>(cargada.get());
  if (!partida) return;
  PtOnDemandSet auxiliares(GetBase());
  partida->ReunirUnidades(auxiliares);
  if (Contiene(auxiliares, unidad)) Anadir(*this, unidades_, unidad);
}

int Tarea::InsertarUnidadDeObraDePartida(Turno* unidad, int posicion) {
  if (NumeroPartidas() != 1 || !unidad) return unidades_.GetNum();
  const Retenido<Turno> cargada(Entrada(partidas_, 0));
  auto* partida = dynamic_cast<Partida*>(cargada.get());
  if (!partida) return unidades_.GetNum();
  PtOnDemandSet propia(GetBase());
  // The allowed units here come from `ReunirConcepto`, not `ReunirUnidades`.
  partida->ReunirConcepto(propia);
  if (!Contiene(propia, unidad)) return unidades_.GetNum();
  return InsertarEn(*this, unidades_, unidad, posicion);
}

// Both removals use the same `unidades_` list; each one acts only in its own mode.
void Tarea::QuitarUnidadDeObra(Turno* unidad) {
  if (!ModoPorPartidas()) Quitar(*this, unidades_, unidad);
}

void Tarea::QuitarUnidadDeObraDePartida(Turno* unidad) {
  if (ModoPorPartidas()) Quitar(*this, unidades_, unidad);
}

// No duplicate check is made here, unlike `InsertarMedicion`.
void Tarea::AnadirMedicion(Turno* medicion) {
  if (ModoPorPartidas() || !dynamic_cast<Medicion*>(medicion)) return;
  Anadir(*this, mediciones_, medicion);
}

int Tarea::InsertarMedicion(Turno* medicion, int posicion) {
  if (ModoPorPartidas() || !dynamic_cast<Medicion*>(medicion) || Esta(mediciones_, medicion))
    return mediciones_.GetNum();
  return InsertarEn(*this, mediciones_, medicion, posicion);
}

namespace {

// Whether the measurement measures the activity's only budget item.
bool DeLaPartida(Tarea& tarea, Turno* medicion) {
  // The measurement must measure the entry found in the single-item list.
  if (tarea.NumeroPartidas() != 1 || !dynamic_cast<Medicion*>(medicion)) return false;
  const Retenido<Partida> suya(PartidaDe(medicion));
  return suya && tarea.ObtenerPartidas().Find(suya.get()) == 0 && tarea.ObtenerPartidas().GetNum() == 1;
}

}  // namespace

void Tarea::AnadirMedicionDePartida(Turno* medicion) {
  if (Esta(mediciones_, medicion) || !DeLaPartida(*this, medicion)) return;
  Anadir(*this, mediciones_, medicion);
}

int Tarea::InsertarMedicionDePartida(Turno* medicion, int posicion) {
  if (Esta(mediciones_, medicion) || !DeLaPartida(*this, medicion)) return mediciones_.GetNum();
  return InsertarEn(*this, mediciones_, medicion, posicion);
}

void Tarea::AnadirMedicionDePartida2(Turno* medicion) {
  if (Esta(mediciones2_, medicion) || !DeLaPartida(*this, medicion)) return;
  Anadir(*this, mediciones2_, medicion);
}

int Tarea::InsertarMedicionDePartida2(Turno* medicion, int posicion) {
  // No duplicate check is made here, unlike its `Anadir` counterpart.
  if (!DeLaPartida(*this, medicion)) return mediciones2_.GetNum();
  return InsertarEn(*this, mediciones2_, medicion, posicion);
}

void Tarea::QuitarMedicion(Turno* medicion) {
  if (!ModoPorPartidas()) Quitar(*this, mediciones_, medicion);
}
void Tarea::QuitarMedicionDePartida(Turno* medicion) { Quitar(*this, mediciones_, medicion); }
void Tarea::QuitarMedicionDePartida2(Turno* medicion) { Quitar(*this, mediciones2_, medicion); }

// Clears the measurements only in unit mode.
void Tarea::QuitarMediciones() {
  if (!ModoPorPartidas()) Comprobar(mediciones_.Clear());
}

namespace {

bool TieneMedicionDe(Tarea& tarea, TurnoOnDemandLSet& lista, Turno* partida) {
  for (int i = 0; i < lista.GetNum(); ++i) {
    Turno* objeto = nullptr;
    if (lista.Get(objeto, i) < 0 || !objeto) continue;
    const Retenido<Turno> medicion(objeto);
    auto* m = dynamic_cast<Medicion*>(objeto);
    if (!m) continue;
    const Retenido<Partida> suya(m->Partida());
    // Items are compared by stored identity, so a reloaded copy of the item still matches.
    if (suya && IdentidadObjeto(suya.get()) == IdentidadObjeto(partida)) return true;
  }
  static_cast<void>(tarea);
  return false;
}

}  // namespace

// Looks in the first measurement list, and only in item mode.
bool Tarea::PartidaConMediciones(Turno* partida) {
  return partida && ModoPorPartidas() && TieneMedicionDe(*this, mediciones_, partida);
}

bool Tarea::PartidaConMediciones2(Turno* partida) {
  return partida && TieneMedicionDe(*this, mediciones2_, partida);
}

// Gives 0 when the entry is missing or is not a `Medicion`.
double Tarea::TotalMedicion(int i) {
  const Retenido<Turno> objeto(Entrada(mediciones_, i));
  auto* m = dynamic_cast<Medicion*>(objeto.get());
  return m ? m->Total() : 0.0;
}

// Gives 0 in item mode. `GetNum` is read on every pass, because `Entrada` may delete gone entries
// as the loop runs.
double Tarea::TotalMediciones() {
  if (ModoPorPartidas()) return 0.0;
  double total = 0.0;
  for (int i = 0; i < mediciones_.GetNum(); ++i) total += TotalMedicion(i);
  return total;
}

void Tarea::AsignarTotalMedicion(int i, double total) {
  const Retenido<Turno> objeto(Entrada(mediciones_, i));
  if (auto* m = dynamic_cast<Medicion*>(objeto.get())) {
    m->PonerTotal(total);
    m->Comprobar(m->Store(0));
  }
}

void Tarea::SumarATotalMedicion(int i, double cantidad) {
  const Retenido<Turno> objeto(Entrada(mediciones_, i));
  if (auto* m = dynamic_cast<Medicion*>(objeto.get())) {
    m->PonerTotal(m->Total() + cantidad);
    m->Comprobar(m->Store(0));
  }
}

// Replaces every measurement with one new measurement holding `total`. The new measurement joins
// and is stored in the database only when the activity has one.
void Tarea::AsignarCantidad(double total) {
  if (ModoPorPartidas()) return;
  Comprobar(mediciones_.Clear());
  auto* medicion = new Medicion();
  const Retenido<Medicion> nueva(medicion);
  if (GetBase()) Comprobar(medicion->Assign(GetBase()));
  medicion->PonerTotal(total);
  if (GetBase()) Comprobar(medicion->Store(0));
  Comprobar(mediciones_.Append(medicion));
}

// Factors are kept by position in parallel with the items and padded with 1.0 up to the item's
// position. Example: with 2 factors and the item at position 3, two 1.0 values are appended and
// 1.0 is answered. An item that is absent answers 1.0.
float Tarea::ObtenerFactorPartida(Turno* partida) {
  if (!partida || !Esta(partidas_, partida)) return 1.0F;
  const int posicion = partidas_.GetCurrentPosition();
  while (factores_.GetNum() <= posicion) Comprobar(factores_.Append(1.0F));
  float factor = 1.0F;
  Comprobar(factores_.Get(factor, posicion));
  return factor;
}

void Tarea::AsignarFactorPartida(Turno* partida, float factor) {
  if (!partida || !Esta(partidas_, partida)) return;
  const int posicion = partidas_.GetCurrentPosition();
  while (factores_.GetNum() <= posicion) Comprobar(factores_.Append(1.0F));
  Comprobar(factores_.Seek(posicion));
  Comprobar(factores_.Delete());
  // After the delete, a position equal to the new size cannot be sought, so the factor is appended
  // instead. Example: with 4 factors, setting position 3 deletes it, leaving 3, and then appends.
  if (posicion < factores_.GetNum()) {
    Comprobar(factores_.Seek(posicion));
    Comprobar(factores_.Insert(factor));
  } else {
    Comprobar(factores_.Append(factor));
  }
}
