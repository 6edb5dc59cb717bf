// Proceso: the copy of a decomposition into another process and the journal's copies.
#include "bank/consumo.h"
#include "bank/copias_comunes.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/operacion.h"

// Copies the texts, quantity and each line of this process into destino. Lines already in destino
// are kept, so CopiarDescomposicionEn empties it first. In the same database the new line shares
// the component; across databases the component is copied there. On any exception the new line and
// the source line are released before rethrowing.
void Proceso::CopiarEn(Proceso& destino, bool conCapitulo) {
  destino.CopiarTextosYTiempo(*this);
  destino.cantidad_ = cantidad_;
  destino.MarcarRecalculo();
  PtBase* base = destino.GetBase();
  const bool mismaBase = base == GetBase();
  const int total = consumos_.GetNum();
  for (int k = 0; k < total; ++k) {
    Consumo* linea = nullptr;
    const int estado = consumos_.Get(linea, k);
    // A missing line is skipped. Any other failing status is raised.
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    // The new line is built already belonging to destino. The base is assigned before any copy, so
    // its stores go to the right database.
    auto* nueva = new Consumo(&destino);
    try {
      nueva->Comprobar(nueva->Assign(base));
      if (mismaBase) {
        linea->CopiarEn(*nueva);
      } else {
        linea->CopiarABase(*nueva, conCapitulo);
      }
      destino.AnadirConsumo(nueva);
    } catch (...) {
      nueva->Forget();
      consumos_.Unget(linea);
      throw;
    }
    nueva->Forget();
    consumos_.Unget(linea);
  }
  Comprobar(destino.Store(0));
}

// Replaces destino's lines with this process's lines, without copying chapters.
void Proceso::CopiarDescomposicionEn(Proceso& destino) {
  destino.VaciarDescomposicion();
  CopiarEn(destino, false);
}

Turno* Proceso::CopiarEnBaseRegistrando(PtBase* base, int tipo) {
  // The journal snapshot keeps the owner and the lines by identity, not by copy. MarcarSinPropagar
  // is applied to the snapshot.
  auto* copia = EmpezarCopiaDeDiario(*this, base, tipo, [base] { return NuevoEnBase<Proceso>(base); });
  copia->CopiarTextosYTiempo(*this);
  copia->cantidad_ = cantidad_;
  copia->MarcarSinPropagar();
  // The owner and the lines by identity: a deleted process given back finds its unit again.
  if (::UnidadDeObra* propietaria = UnidadDeObra()) {
    Turno* referida = ReferidoEnBase(propietaria, base);
    propietaria->Forget();
    copia->unidad_.SetReference(referida);
    referida->Forget();
  }
  const int total = consumos_.GetNum();
  for (int k = 0; k < total; ++k) {
    Consumo* linea = nullptr;
    const int estado = consumos_.Get(linea, k);
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    Turno* referida = ReferidoEnBase(linea, base);
    // The line is released as soon as its reference in base is obtained.
    consumos_.Unget(linea);
    copia->Comprobar(copia->consumos_.Append(referida));
    referida->Forget();
  }
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

Turno* Proceso::CopiarEnBase(PtBase* base) {
  Comprobar(AsegurarIdentificador());
  Turno* copia = NuevaCopiaEn(base);
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

// Restores from a snapshot. The current lines are emptied, the snapshot's lines are resolved into
// this database, reattached to this process and stored. A snapshot from another database is then
// cleared of its lines and owner and stored.
void Proceso::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  auto* fuente = dynamic_cast<Proceso*>(const_cast<Turno*>(&otro));
  if (!fuente) return;
  PtBase* base = GetBase();
  // The snapshot's lines replace the ones held (each leaves its component's list as it goes). It
  // reloads the process first: the members are taken afterwards.
  VaciarDescomposicion();
  CopiarTextosYTiempo(*fuente);
  AsignarCantidad(fuente->cantidad_);
  const bool otraBase = fuente->GetBase() != base;
  const int total = fuente->consumos_.GetNum();
  for (int k = 0; k < total; ++k) {
    PtObject* objeto = nullptr;
    // Unlike the other loops, any negative status is skipped rather than raised.
    if (fuente->consumos_.Get(objeto, k) < 0 || !objeto) continue;
    auto* referida = dynamic_cast<Turno*>(objeto);
    Turno* encontrada = ReferidoDesde(referida, base);
    if (auto* linea = dynamic_cast<Consumo*>(encontrada)) {
      linea->AsignarProceso(this);
      AnadirConsumo(linea);
      Comprobar(linea->Store(0));
    }
    if (encontrada) encontrada->Forget();
    if (otraBase) BorrarSustituto(referida, base);
    fuente->consumos_.Unget(objeto);
  }
  // The owner: a process given back takes its place among the unit's alternatives again.
  if (!fuente->unidad_.IsInvalid()) {
    PtObject* objeto = nullptr;
    if (fuente->unidad_.Get(objeto) >= 0 && objeto) {
      Turno* propietaria = ReferidoDesde(dynamic_cast<Turno*>(objeto), base);
      if (auto* unidad = dynamic_cast<::UnidadDeObra*>(propietaria)) {
        AsignarUnidadDeObra(unidad);
        Comprobar(Store(0));
        unidad->AnadirProceso(this);
      }
      if (propietaria) propietaria->Forget();
      if (otraBase) {
        fuente->unidad_.Clear();
        BorrarSustituto(dynamic_cast<Turno*>(objeto), base);
      }
      objeto->Forget();
    }
  }
  if (otraBase) {
    fuente->consumos_.Clear();
    fuente->Comprobar(fuente->Store(0));
  }
  Comprobar(Store(0));
}

Turno* Proceso::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  // Creates the process that is given back under the given identity. If storing or copying fails,
  // the new object is released and the exception passes on.
  auto* nuevo = NuevoEnBase<Proceso>(base);
  // Its identity first: the owner's list then holds the process given back.
  nuevo->AsignarIdentificador(identificador);
  try {
    GuardarNuevo(*nuevo, *nuevo, 0);
    nuevo->CopiarDesde(*this);
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}
