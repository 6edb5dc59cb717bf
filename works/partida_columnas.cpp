// Partida: one column's measurements copied into another (own measurements and the first and
// second certified measurements), each copy pointing at the item, in one transaction.
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/obras.h"

template <class Anadir, class Recalcular>
void Partida::CopiarColumna(MedicionOnDemandLSet& origen, Anadir anadir, Recalcular recalcular) {
  // The entries are read by position from a copy: appending to the same list (a column copied
  // into itself) must not walk the copies too.
  const int numero = origen.GetNum();
  for (int i = 0; i < numero; ++i) {
    Retenido<Medicion> medicion;
    const int estado = origen.Get(medicion.Recibir(), i, 0);
    // An entry whose object no longer exists is skipped; any other failing status is raised.
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    // Each copy is a new measurement in the item's database that holds the source's data but
    // points at this item. It is stored before it is appended.
    Retenido<Medicion> copia(NuevoEnBaseComprobado<Medicion>(*this, GetBase()));
    medicion->CopiarEn(copia.get());
    copia->PonerPartida(this);
    copia->Comprobar(copia->Store(0));
    anadir(copia.get());
    // The item is stored and the recalculation hook runs after every appended copy: three source
    // entries give three stores and three recalculations.
    Comprobar(Store(0));
    recalcular();
  }
}

void Partida::CopiarMedicionesACertificacion1() {
  // Nothing happens without a database or a measurement list, and no transaction is opened then.
  if (!GetBase() || !Mediciones()) return;
  PtTransaction grupo(GetBase());
  // An empty measurement list copies the quantity instead: quantity 1 becomes quantity 2.
  if (Mediciones()->GetNum() == 0) {
    PonerCantidad2(Cantidad1());
  } else {
    CopiarColumna(
        *Mediciones(), [this](Medicion* m) { AnadirMedicionACertificacion1(m); },
        [this] { CantidadMedida2(3); });
  }
  // The item is stored once more after either branch, then everything commits together.
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}

void Partida::CopiarMedicionesACertificacion2() {
  if (!GetBase() || !Mediciones()) return;
  PtTransaction grupo(GetBase());
  if (Mediciones()->GetNum() == 0) {
    PonerCantidad3(Cantidad1());
  } else {
    CopiarColumna(
        *Mediciones(), [this](Medicion* m) { AnadirMedicionACertificacion2(m); },
        [this] { CantidadMedida3(3); });
  }
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}

void Partida::CopiarCertificacion1ACertificacion2() {
  if (!GetBase()) return;
  PtTransaction grupo(GetBase());
  Retenido<MedicionCertificacion> primera(MedicionCertificacion1());
  // Without a first certified measurement, or with an empty one, quantity 2 is copied into
  // quantity 3 instead.
  if (!primera || primera->Mediciones().GetNum() == 0) {
    PonerCantidad3(Cantidad2());
  } else {
    CopiarColumna(
        primera->Mediciones(), [this](Medicion* m) { AnadirMedicionACertificacion2(m); },
        [this] { CantidadMedida3(3); });
  }
  // The hold on the certified measurement is given up before the item is stored and the
  // transaction committed.
  primera.Soltar();
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}

void Partida::CopiarCertificacion1AMediciones() {
  if (!GetBase()) return;
  PtTransaction grupo(GetBase());
  Retenido<MedicionCertificacion> primera(MedicionCertificacion1());
  if (!primera || primera->Mediciones().GetNum() == 0) {
    // Likewise, quantity 2 becomes quantity 1 when there is nothing to copy.
    PonerCantidad1(Cantidad2());
  } else {
    CopiarColumna(
        primera->Mediciones(), [this](Medicion* m) { AnadirMedicion(m); }, [this] { CantidadMedida(3); });
  }
  primera.Soltar();
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}

void Partida::CopiarCertificacion2ACertificacion1() {
  if (!GetBase()) return;
  PtTransaction grupo(GetBase());
  Retenido<MedicionCertificacion> segunda(MedicionCertificacion2());
  if (!segunda || segunda->Mediciones().GetNum() == 0) {
    PonerCantidad2(Cantidad3());
  } else {
    CopiarColumna(
        segunda->Mediciones(), [this](Medicion* m) { AnadirMedicionACertificacion1(m); },
        [this] { CantidadMedida2(3); });
  }
  segunda.Soltar();
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}
