// MedicionCertificacion: its measurement list, its total and its copies into another item.
#include "works/medicion_certificacion.h"

#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/clases_obras.h"

// Negative positions, and positions above the count, change nothing. For example, with 3 entries a
// position of 3 appends and a position of 4 is ignored.
KALVIO_CLASE(MedicionCertificacion, Turno);

void MedicionCertificacion::AnadirMedicion(Medicion* medicion) { Comprobar(mediciones_.Append(medicion)); }

void MedicionCertificacion::InsertarMedicion(Medicion* medicion, int posicion) {
  const int numero = mediciones_.GetNum();
  if (posicion < 0 || posicion > numero) return;
  // When the position equals the count, the measurement goes to Append. Otherwise the list is
  // moved onto the entry at posicion and Insert places the measurement there.
  if (posicion == numero) {
    Comprobar(mediciones_.Append(medicion));
    return;
  }
  Comprobar(mediciones_.Seek(posicion, 0));
  Comprobar(mediciones_.Insert(medicion));
}

void MedicionCertificacion::QuitarMedicion(Medicion* medicion) {
  // A null measurement, one with no database, or one that is not stored is ignored without any
  // status.
  if (!medicion || !medicion->GetBase() || !medicion->IsStored()) return;
  // Find answers 0 only when the entry is found, and it leaves the list on that entry. The
  // argument-less Delete then removes that entry, but the measurement object itself stays.
  if (mediciones_.Find(medicion) != 0) return;
  Comprobar(mediciones_.Delete());
}

void MedicionCertificacion::BorrarMediciones() {
  // Without a database there is no transaction to group the deletions in, so nothing is deleted
  // and the list stays as it is.
  if (!GetBase()) return;
  PtTransaction grupo(GetBase());
  for (int i = 0; i < mediciones_.GetNum(); ++i) {
    Retenido<Medicion> medicion;
    const int estado = mediciones_.Get(medicion.Recibir(), i, 0);
    // An entry whose measurement is already gone is skipped here. The Clear that follows removes
    // it with the rest.
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    Comprobar(medicion->PtObject::Delete(1));
  }
  Comprobar(mediciones_.Clear());
  // The emptied list is written back only when this object is already stored.
  if (IsStored()) Comprobar(Store(0));
  // The measurements' deletions and the cleared list take effect together in this one commit.
  Comprobar(grupo.Commit());
}

double MedicionCertificacion::Total(int modo) {
  double total = 0.0;
  // i advances only past a live entry. A dangling entry is deleted and the same position is read
  // again, so with [A, gone, B] the walk reads 0, then 1, then 1 again, which is now B.
  for (int i = 0; i < mediciones_.GetNum();) {
    Retenido<Medicion> medicion;
    const int estado = mediciones_.Get(medicion.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) {
      Comprobar(mediciones_.Delete());
      continue;
    }
    Comprobar(estado);
    // Mode 3 recomputes each measurement from its lines and stores it before adding it. Every
    // other mode adds the total each measurement already holds.
    if (modo == 3) {
      total += medicion->CalcularTotal();
      medicion->Comprobar(medicion->Store(0));
    } else {
      total += medicion->Total();
    }
    ++i;
  }
  return total;
}

int MedicionCertificacion::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction grupo(GetBase());
  // Only this object is deleted, at the depth given. Comprobar's result is what the caller
  // receives.
  const int estado = Comprobar(PtObject::Delete(profundidad, bloqueo, vigilancia));
  Comprobar(grupo.Commit());
  return estado;
}

namespace {

// Copies each measurement of the list into a new measurement of the target's database, appended
// to the target and given the item; `saltarPerdidas` passes over dangling entries.
void CopiarMediciones(MedicionCertificacion& origen, MedicionCertificacion& destino, Partida* partida,
                      bool saltarPerdidas) {
  MedicionOnDemandLSet& lista = origen.Mediciones();
  for (int i = 0; i < lista.GetNum(); ++i) {
    Retenido<Medicion> medicion;
    const int estado = lista.Get(medicion.Recibir(), i, 0);
    // When saltarPerdidas is false, a dangling entry's status goes to Comprobar like any other
    // status.
    if (saltarPerdidas && estado == pt::kNoSuchObject) continue;
    origen.Comprobar(estado);
    // The copy is created in the target's database, so the target may live in another database
    // than the source.
    Retenido<Medicion> nueva(NuevoEnBaseComprobado<Medicion>(origen, destino.GetBase()));
    medicion->CopiarEn(nueva.get());
    // The copy is appended to the target before it gets the item and is stored.
    destino.AnadirMedicion(nueva.get());
    nueva->PonerPartida(partida);
    nueva->Comprobar(nueva->Store(0));
  }
}

}  // namespace

int MedicionCertificacion::CopiarEn(MedicionCertificacion* destino, Partida* partida) {
  // Only CopiarEn copies numero_. CopiarEnPartida leaves the target's number as it was.
  destino->fecha_ = fecha_;
  destino->valor_ = valor_;
  destino->numero_ = numero_;
  CopiarMediciones(*this, *destino, partida, false);
  // The target is stored once, after every measurement copy exists and is stored.
  return destino->Comprobar(destino->Store(0));
}

void MedicionCertificacion::CopiarEnPartida(MedicionCertificacion* destino, Partida* partida) {
  destino->fecha_ = fecha_;
  destino->valor_ = valor_;
  CopiarMediciones(*this, *destino, partida, true);
  destino->Comprobar(destino->Store(0));
}
