// Partida: its measurement sets as the measurements use them, and the quantity measured.
#include "core/suma_exacta.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/obras.h"

// Returns null when there is no set, when the position is at or past the end, or when the entry's
// object is gone; other read failures raise through Comprobar.
MedicionCertificacion* Partida::MedicionCertificacionEn(int posicion) {
  MedicionCertificacionOnDemandLSet* conjunto = MedicionesCertificacion();
  if (!conjunto || posicion >= conjunto->GetNum()) return nullptr;
  MedicionCertificacion* mc = nullptr;
  const int estado = conjunto->Get(mc, posicion, 0);
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return mc;
}

// Find puts the set on the entry it finds and answers 0, and Delete removes that current entry.
// The loop therefore removes every occurrence, duplicates included. The item is not stored.
void Partida::QuitarMedicion(Medicion* medicion) {
  MedicionOnDemandLSet* conjunto = Mediciones();
  if (!conjunto || !medicion) return;
  while (conjunto->Find(medicion) == 0) Comprobar(conjunto->Delete());
}

// The certified measurement is stored only when at least one entry was removed.
void Partida::QuitarDeCertificacion(int posicion, Medicion* medicion) {
  Retenido<MedicionCertificacion> mc(MedicionCertificacionEn(posicion));
  if (!mc || !medicion) return;
  bool cambiada = false;
  while (mc->Mediciones().Find(medicion) == 0) {
    mc->Comprobar(mc->Mediciones().Delete());
    cambiada = true;
  }
  if (cambiada) mc->Comprobar(mc->Store(0));
}

// Answers -1 when the column or the measurement is absent; otherwise the index where Find left the
// set.
int Partida::PosicionEnCertificacion(int posicion, Medicion* medicion) {
  Retenido<MedicionCertificacion> mc(MedicionCertificacionEn(posicion));
  if (!mc || !medicion || mc->Mediciones().Find(medicion) != 0) return -1;
  return mc->Mediciones().GetCurrentPosition();
}

// Answers the number of lines of the measurement at index linea within the given column. It
// answers -1 for an absent column, an index out of range or a failed read.
int Partida::NumeroLineasCertificacion(int posicion, int linea) {
  Retenido<MedicionCertificacion> mc(MedicionCertificacionEn(posicion));
  if (!mc || linea < 0 || linea >= mc->Mediciones().GetNum()) return -1;
  Retenido<Medicion> medicion;
  if (mc->Mediciones().Get(medicion.Recibir(), linea, 0) < 0) return -1;
  return medicion->Lineas().GetNum();
}

// Does nothing without a set. The item is not stored here.
void Partida::AnadirMedicion(Medicion* medicion) {
  MedicionOnDemandLSet* conjunto = Mediciones();
  if (conjunto) Comprobar(conjunto->Append(medicion));
}

// Adds to the first column when one exists. Otherwise it makes a new certified measurement in the
// item's database, appends it to the set, adds the measurement and stores it. A null measurement
// still makes and stores an empty first column, which is how AnadirMedicionACertificacion2 gets
// one.
void Partida::AnadirMedicionACertificacion1(Medicion* medicion) {
  MedicionCertificacionOnDemandLSet* conjunto = MedicionesCertificacion();
  if (!conjunto) return;
  Retenido<MedicionCertificacion> primera(MedicionCertificacion1());
  if (primera) {
    if (medicion) primera->AnadirMedicion(medicion);
    primera->Comprobar(primera->Store(0));
    return;
  }
  Retenido<MedicionCertificacion> nueva(NuevoEnBaseComprobado<MedicionCertificacion>(*this, GetBase()));
  Comprobar(conjunto->Append(nueva.get()));
  if (medicion) nueva->AnadirMedicion(medicion);
  nueva->Comprobar(nueva->Store(0));
}

// An empty set first gets an empty column 1, so the column made below lands at index 1. With two
// or more columns the measurement goes into the second; if that one can't be loaded, nothing is
// added.
void Partida::AnadirMedicionACertificacion2(Medicion* medicion) {
  MedicionCertificacionOnDemandLSet* conjunto = MedicionesCertificacion();
  if (!conjunto) return;
  if (conjunto->GetNum() == 0) AnadirMedicionACertificacion1(nullptr);
  if (conjunto->GetNum() >= 2) {
    Retenido<MedicionCertificacion> segunda(MedicionCertificacion2());
    if (segunda) {
      if (medicion) segunda->AnadirMedicion(medicion);
      segunda->Comprobar(segunda->Store(0));
    }
    return;
  }
  Retenido<MedicionCertificacion> nueva(NuevoEnBaseComprobado<MedicionCertificacion>(*this, GetBase()));
  Comprobar(conjunto->Append(nueva.get()));
  if (medicion) nueva->AnadirMedicion(medicion);
  nueva->Comprobar(nueva->Store(0));
}

// Without a first column the measurement is appended to a new one, and the position is ignored.
void Partida::InsertarMedicionCertificacion1(Medicion* medicion, int posicion) {
  MedicionCertificacionOnDemandLSet* conjunto = MedicionesCertificacion();
  if (!conjunto) return;
  Retenido<MedicionCertificacion> primera(MedicionCertificacion1());
  if (primera) {
    if (medicion) primera->InsertarMedicion(medicion, posicion);
    primera->Comprobar(primera->Store(0));
    return;
  }
  AnadirMedicionACertificacion1(medicion);
}

// Once column 1 holds the copy, the set has one entry, so control reaches
// AnadirMedicionACertificacion2. There the original measurement is appended to a new column 2, and
// the position is ignored.
void Partida::InsertarMedicionCertificacion2(Medicion* medicion, int posicion) {
  MedicionCertificacionOnDemandLSet* conjunto = MedicionesCertificacion();
  if (!conjunto) return;
  if (conjunto->GetNum() == 0) {
    // The first certified measurement made on the way takes a copy of the measurement.
    Retenido<Medicion> copia;
    if (medicion) {
      copia = Retenido<Medicion>(NuevoEnBaseComprobado<Medicion>(*this, GetBase()));
      medicion->CopiarEn(copia.get());
      copia->PonerPartida(this);
      copia->Comprobar(copia->Store(0));
    }
    AnadirMedicionACertificacion1(copia.get());
  }
  if (conjunto->GetNum() >= 2) {
    Retenido<MedicionCertificacion> segunda(MedicionCertificacion2());
    if (segunda) {
      if (medicion) segunda->InsertarMedicion(medicion, posicion);
      segunda->Comprobar(segunda->Store(0));
    }
    return;
  }
  AnadirMedicionACertificacion2(medicion);
}

// 0 when there is no first column.
int Partida::NumeroMedicionesCertificacion1() {
  Retenido<MedicionCertificacion> primera(MedicionCertificacion1());
  return primera ? primera->Mediciones().GetNum() : 0;
}

// Adds the derived counts of the own measurements, passing over entries whose object is gone.
int Partida::NumeroMedicionesDerivadas() {
  MedicionOnDemandLSet* propias = Mediciones();
  if (!propias) return 0;
  int numero = 0;
  for (int i = 0; i < propias->GetNum(); ++i) {
    Retenido<Medicion> medicion;
    const int estado = propias->Get(medicion.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (medicion) numero += medicion->NumeroDerivadas();
  }
  return numero;
}

namespace {

// The exact sum of the totals of a measurement list: mode 3 recomputes and stores each first;
// entries whose measurement was deleted are removed from the list.
double SumarTotales(Turno& duenio, MedicionOnDemandLSet& lista, int modo, uint8_t decimales) {
  // SumaExacta adds with the given decimals; modes other than 3 take each measurement's kept
  // total.
  SumaExacta suma(decimales);
  for (int i = 0; i < lista.GetNum();) {
    Retenido<Medicion> medicion;
    const int estado = lista.Get(medicion.Recibir(), i, 0);
    // The index is not advanced after the removal, because the next entry moves into position i.
    if (estado == pt::kNoSuchObject) {
      duenio.Comprobar(lista.Delete());
      continue;
    }
    duenio.Comprobar(estado);
    if (modo == 3) {
      suma.Anadir(medicion->CalcularTotal());
      medicion->Comprobar(medicion->Store(0));
    } else {
      suma.Anadir(medicion->Total());
    }
    ++i;
  }
  return suma.Total();
}

}  // namespace

// Without measurements, quantity 1 is answered as kept and nothing is stored; otherwise the sum
// uses the item's own decimals.
double Partida::CantidadMedida(int modo) {
  MedicionOnDemandLSet* conjunto = Mediciones();
  if (!conjunto || conjunto->GetNum() == 0) return Cantidad1();
  return CantidadMedida(modo, ObtenerDecimales());
}

// Overwrites quantity 1 with the sum and stores the item. Example: totals of 2.5 and 1.25 give a
// quantity of 3.75.
double Partida::CantidadMedida(int modo, uint8_t decimales) {
  MedicionOnDemandLSet* conjunto = Mediciones();
  if (!conjunto || conjunto->GetNum() == 0) return Cantidad1();
  const double suma = SumarTotales(*this, *conjunto, modo, decimales);
  PonerCantidad1(suma);
  Comprobar(Store(0));
  return suma;
}

// Position 0 feeds quantity 2 and any other position feeds quantity 3. A column that is absent or
// empty leaves that quantity as kept. The inner block releases the column before the quantity is
// read.
double Partida::CantidadMedidaCertificacion(int posicion, int modo) {
  {
    Retenido<MedicionCertificacion> mc(MedicionCertificacionEn(posicion));
    if (mc && mc->Mediciones().GetNum() > 0) {
      const double suma = SumarTotales(*mc, mc->Mediciones(), modo, ObtenerDecimales());
      // Summing can remove entries whose measurement is gone, so a column already stored is stored
      // again; one not stored yet is left as it is.
      if (mc->IsStored()) mc->Comprobar(mc->Store(0));
      if (posicion == 0)
        PonerCantidad2(suma);
      else
        PonerCantidad3(suma);
      Comprobar(Store(0));
    }
  }
  return posicion == 0 ? Cantidad2() : Cantidad3();
}

// Always works on entry 0, relying on the measurement's deletion to take its entry out of this
// set. Entries whose object is gone are removed directly.
void Partida::BorrarPropias() {
  MedicionOnDemandLSet* conjunto = Mediciones();
  if (!conjunto) return;
  while (conjunto->GetNum() > 0) {
    Retenido<Medicion> medicion;
    const int estado = conjunto->Get(medicion.Recibir(), 0, 0);
    if (estado == pt::kNoSuchObject) {
      Comprobar(conjunto->Delete());
      continue;
    }
    Comprobar(estado);
    const int antes = conjunto->GetNum();
    medicion->Delete(1);
    if (conjunto->GetNum() == antes) {
      // The measurement's item is not this object: drop the entry here.
      Comprobar(conjunto->Seek(0, 0));
      Comprobar(conjunto->Delete());
    }
  }
}

// A nonzero conservar keeps quantity 1. With measurements, the deletions, the quantity reset and
// the store all go into one transaction, and a raised error skips the commit.
void Partida::BorrarMediciones(uint8_t conservar) {
  if (!GetBase()) return;
  if (MedicionOnDemandLSet* conjunto = Mediciones(); !conjunto || conjunto->GetNum() == 0) {
    // Nothing to delete: the item's one store needs no transaction of its own.
    if (!conservar) PonerCantidad1(0.0);
    Comprobar(Store(0));
    return;
  }
  PtTransaction grupo(GetBase());
  BorrarPropias();
  if (!conservar) PonerCantidad1(0.0);
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}

// Position 0 resets quantity 2 and any other position resets quantity 3. The transaction and the
// store happen even when the column does not exist.
void Partida::BorrarColumnaCertificacion(int posicion, uint8_t conservar) {
  if (!GetBase()) return;
  PtTransaction grupo(GetBase());
  {
    Retenido<MedicionCertificacion> mc(MedicionCertificacionEn(posicion));
    if (mc) mc->BorrarMediciones();
  }
  if (!conservar) {
    if (posicion == 0)
      PonerCantidad2(0.0);
    else
      PonerCantidad3(0.0);
  }
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}
