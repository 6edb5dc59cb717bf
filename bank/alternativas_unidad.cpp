// UnidadDeObra: restructuring its alternatives, pointing the lines of its users elsewhere, and
// turning it into an element.
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"

// The new process is made and held first; when there is a current process, its decomposition is
// copied into the new one. The new process is then tied to this unit, appended and stored, and the
// caller receives the hold.
Proceso* UnidadDeObra::DuplicarProcesoActual() {
  Retenido<Proceso> nuevo(NuevoEnBaseComprobado<Proceso>(*this, GetBase()));
  if (Retenido<Proceso> actual(ProcesoActual()); actual) {
    const PtString codigo = actual->ObtenerCodigo();
    // The source carries the temporary code in the database while the copy runs, and gets its own
    // code back after the copy, whether or not the copy succeeds.
    actual->AsignarCodigo(Proceso::kCodigoTemporal);
    Comprobar(actual->Store(0));
    try {
      actual->CopiarDescomposicionEn(*nuevo);
    } catch (...) {
      // The source gets its code back whatever happened to the copy.
      actual->AsignarCodigo(codigo);
      // The status is left unchecked here, so the exception that is thrown again is the copy's,
      // not a store error.
      actual->Store(0);
      throw;
    }
    actual->AsignarCodigo(codigo);
    Comprobar(actual->Store(0));
  }
  nuevo->AsignarUnidadDeObra(this);
  AnadirProceso(nuevo.get());
  Comprobar(nuevo->Store(0));
  Comprobar(Store(0));
  return nuevo.Liberar();
}

// The first process's lines are gathered into a transient set, unflattened (auxiliary units stay
// as lines) at factor 1. Only the second process is then emptied and rebuilt from those lines.
// With no base, no processes, or a first process that does not load, nothing changes.
void UnidadDeObra::CopiarProcesoUnoEnDos() {
  PtBase* base = GetBase();
  if (!base || procesos_.GetNum() == 0) return;
  ConsumoOnDemandLSet reunidos(base);
  {
    // The block releases the first process before the second is emptied.
    Retenido<Proceso> primero;
    const int estado = procesos_.Get(primero.Recibir(), 0);
    if (estado != pt::kNoSuchObject) Comprobar(estado);
    if (!primero) return;
    primero->CopiarConsumosEn(reunidos, 1.0, nullptr);
  }
  // The guard releases the gathered lines on every way out, including the early returns and any
  // throw below.
  struct Liberar {
    ConsumoOnDemandLSet& conjunto;
    ~Liberar() { Proceso::LiberarConsumos(conjunto); }
  } liberar{reunidos};
  // Position 1 is the second process, so only it is emptied; a unit with a single process returns
  // on the next line with nothing rebuilt.
  VaciarProcesos(1);
  if (procesos_.GetNum() < 2) return;
  Retenido<Proceso> segundo;
  const int estado = procesos_.Get(segundo.Recibir(), 1);
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  if (!segundo) return;
  if (segundo->ObtenerCodigo() == PtString(Proceso::kCodigoTemporal)) {
    // A copy left over by an interrupted duplication: a clean process takes its place.
    Retenido<Proceso> limpio(NuevoEnBaseComprobado<Proceso>(*this, base));
    segundo->CopiarDescomposicionEn(*limpio);
    limpio->AsignarCodigo(PtString());
    limpio->AsignarUnidadDeObra(this);
    // The list is rebuilt in its old order with the clean process in the leftover's place; the
    // leftover process is only dropped from the list, not deleted, in this function.
    std::vector<Retenido<Proceso>> lista;
    for (int k = 0; k < procesos_.GetNum(); ++k) {
      Retenido<Proceso> p;
      if (procesos_.Get(p.Recibir(), k) < 0 || !p) continue;
      lista.push_back(std::move(p));
    }
    procesos_.Clear();
    for (const Retenido<Proceso>& p : lista)
      Comprobar(procesos_.Append(p.get() == segundo.get() ? limpio.get() : p.get()));
    lista.clear();
    Comprobar(limpio->Store(0));
    Comprobar(Store(0));
    segundo = std::move(limpio);
  }
  for (int k = 0; k < reunidos.GetNum(); ++k) {
    Retenido<Consumo> fuente;
    if (reunidos.Get(fuente.Recibir(), k) < 0 || !fuente) continue;
    // Each gathered line becomes a new line of the second process, pointing at the same component
    // and associated concept.
    Retenido<Consumo> linea(NuevoEnBaseComprobado<Consumo>(*this, base, segundo.get()));
    linea->PonerComponente(Retenido<Turno>(fuente->Componente()).get());
    // An element or an auxiliary unit takes its yield, factor and time: the second alternative
    // keeps every part of the first one's price.
    if (!fuente->TienePorcentaje()) {
      linea->AsignarRendimiento(fuente->Rendimiento());
      linea->AsignarFactor(fuente->Factor());
      linea->AsignarTiempo(fuente->Tiempo());
    }
    linea->AsignarConceptoAsociado(Retenido<::ConceptoAsociado>(fuente->ConceptoAsociado()).get());
    Comprobar(linea->Store(0));
    segundo->AnadirConsumo(linea.get());
    Comprobar(segundo->Store(0));
  }
  segundo.Soltar();
  Comprobar(Store(0));
}

// Position -1 empties every process, and any other value empties only that index; for example,
// with three processes, 1 touches only the second. Every emptied process gets a breakdown total of
// 0 with 2 decimals, and all the stores commit together.
void UnidadDeObra::VaciarProcesos(int posicion) {
  PtBase* base = GetBase();
  PtTransaction transaccion(base);
  for (int k = 0; k < procesos_.GetNum(); ++k) {
    if (posicion != -1 && k != posicion) continue;
    Retenido<Proceso> proceso;
    const int estado = procesos_.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject || !proceso) continue;
    Comprobar(estado);
    proceso->VaciarDescomposicion();
    proceso->AsignarTotalDesglose(Dinero(0.0, 2));
    Comprobar(proceso->Store(0));
  }
  Comprobar(transaccion.Commit());
}

// Find answering 0 positions the list on an entry for the process, so the loop removes every entry
// of it, duplicates included, storing the unit after each. The process itself is deleted at depth
// 1 only while it is still stored, and a kNoSuchObject status from that delete is accepted.
void UnidadDeObra::QuitarProceso(Proceso* proceso) {
  while (procesos_.Find(proceso) == 0) {
    Comprobar(procesos_.Delete());
    Comprobar(Store(0));
    if (proceso->IsStored()) {
      const int estado = proceso->Delete(1);
      if (estado != pt::kNoSuchObject) Comprobar(estado);
    }
  }
}

void UnidadDeObra::EliminarProceso(Proceso* proceso) {
  if (!proceso) return;
  // The hold keeps the process alive while it is removed from the list and deleted; it is released
  // on return.
  Retenido<Proceso> soltar(proceso);
  QuitarProceso(proceso);
}

void UnidadDeObra::ReducirProcesosADos() {
  // The walk goes from the last entry down to index 2, so the first two processes stay. An entry
  // that no longer loads is taken out of the list directly.
  for (int k = procesos_.GetNum() - 1; k >= 2; --k) {
    Retenido<Proceso> proceso;
    const int estado = procesos_.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject) {
      Comprobar(procesos_.Delete());
      Comprobar(Store(0));
      continue;
    }
    Comprobar(estado);
    QuitarProceso(proceso.get());
  }
}

void UnidadDeObra::EliminarProcesos() {
  // Entry 0 is taken each time until the list is empty. An unloadable entry is first positioned
  // with Seek and then removed, so the loop always moves on.
  while (procesos_.GetNum() > 0) {
    Retenido<Proceso> proceso;
    const int estado = procesos_.Get(proceso.Recibir(), 0);
    if (estado == pt::kNoSuchObject || !proceso) {
      Comprobar(procesos_.Seek(0, 0));
      Comprobar(procesos_.Delete());
      Comprobar(Store(0));
      continue;
    }
    Comprobar(estado);
    QuitarProceso(proceso.get());
  }
}

void UnidadDeObra::AnadirElementoAlternativas(Elemento* elemento) {
  PtBase* base = GetBase();
  // A unit without processes first gets one, tied to it and appended, so the element always lands
  // in at least one alternative.
  if (procesos_.GetNum() == 0) {
    Retenido<Proceso> proceso(NuevoEnBaseComprobado<Proceso>(*this, base));
    proceso->AsignarUnidadDeObra(this);
    AnadirProceso(proceso.get());
  }
  for (int k = 0; k < procesos_.GetNum(); ++k) {
    Retenido<Proceso> proceso;
    const int estado = procesos_.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject || !proceso) continue;
    Comprobar(estado);
    // Every process receives its own new line on the element with yield 1.
    Retenido<Consumo> linea(NuevoEnBaseComprobado<Consumo>(*this, base, proceso.get(), elemento));
    proceso->AnadirConsumo(linea.get());
    linea->AsignarRendimiento(1.0);
    Comprobar(linea->Store(0));
    Comprobar(proceso->Store(0));
  }
}

void UnidadDeObra::QuitarDeUsuarios() {
  ProcesoOnDemandLSet usuarios(GetBase());
  BuscarUsuarios(usuarios);
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Retenido<Proceso> proceso;
    const int estado = usuarios.Get(proceso.Recibir(), k);
    // Unlike the walks below, the first missing object ends the whole walk, so earlier users are
    // left untouched.
    if (estado == pt::kNoSuchObject || estado == pt::kNoObjectThere) break;
    Comprobar(estado);
    if (!proceso) continue;
    proceso->BorrarConsumosUnidad(this);
  }
}

template <class Accion>
void UnidadDeObra::ParaPrimeraLineaDeCadaUsuario(Accion accion) {
  // A copy of the users: pointing a line elsewhere takes its process out of this unit's list.
  ProcesoOnDemandLSet usuarios(GetBase());
  BuscarUsuarios(usuarios);
  // The users are walked from the last to the first; in each user only the first line on this unit
  // gets the action, thanks to the break.
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Retenido<Proceso> proceso;
    const int estado = usuarios.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    ConsumoOnDemandLSet& lineas = proceso->Consumos();
    for (int n = 0; n < lineas.GetNum(); ++n) {
      Retenido<Consumo> linea;
      if (lineas.Get(linea.Recibir(), n) < 0 || !linea) continue;
      if (linea->ReferenciaUnidad().Refers(this)) {
        accion(*proceso, *linea);
        break;
      }
    }
  }
}

void UnidadDeObra::SustituirEnUsuarios(UnidadDeObra* otra) {
  ParaPrimeraLineaDeCadaUsuario([&](Proceso& proceso, Consumo& linea) {
    linea.AsignarUnidadDeObra(otra);
    Comprobar(linea.Store(0));
    // The user process is flagged for recalculation, because its line now prices another unit.
    proceso.MarcarRecalculo();
    Comprobar(proceso.Store(0));
  });
}

void UnidadDeObra::AsignarConceptoAsociadoEnUsuarios(ConceptoAsociado* concepto) {
  ParaPrimeraLineaDeCadaUsuario([&](Proceso&, Consumo& linea) {
    linea.AsignarConceptoAsociado(concepto);
    Comprobar(linea.Store(0));
  });
}

void UnidadDeObra::ConvertirEnElemento(int tipo, bool soloCompuesta) {
  // Nothing is done when the unit must be composite and is not, or when any budget item still uses
  // it.
  if (soloCompuesta && !EsElementoCompuesto()) return;
  PtBase* base = GetBase();
  {
    PtOnDemandSet partidas(base);
    BuscarPartidas(partidas);
    if (partidas.GetNum() > 0) return;
  }
  PtTransaction transaccion(base);
  // The element takes the price the lines give now, not one the unit kept from before a change.
  PonerPrecioAlDia(ObtenerPrecioActual(base) - 1, ObtenerProcesoActual(base) - 1);
  auto* elemento = NuevoEnBaseComprobado<Elemento>(*this, base);
  Retenido<Elemento> soltar(elemento);
  elemento->AsignarCodigo(ObtenerCodigo());
  elemento->AsignarResumen(resumen_);
  elemento->AsignarTexto(texto_);
  elemento->AsignarUnidad(unidadMedida_);
  Comprobar(elemento->Store(0));
  // The stored prices are added after the element's first store; the element is stored again after
  // the lines are repointed.
  for (int k = 0; k < precios_.GetNum(); ++k) elemento->AnadirPrecio(PrecioGuardado(k));
  elemento->AsignarTipo(tipo);
  // Every line on this unit, not only the first of each user: none may be left pointing at a unit
  // that is about to go.
  ProcesoOnDemandLSet usuarios(base);
  BuscarUsuarios(usuarios);
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Retenido<Proceso> proceso;
    const int estado = usuarios.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    ConsumoOnDemandLSet& lineas = proceso->Consumos();
    for (int n = 0; n < lineas.GetNum(); ++n) {
      Retenido<Consumo> linea;
      if (lineas.Get(linea.Recibir(), n) < 0 || !linea) continue;
      if (linea->ReferenciaUnidad().Refers(this)) {
        linea->AsignarElemento(elemento);
        Comprobar(linea->Store(0));
      }
    }
    Comprobar(proceso->Store(0));
  }
  Comprobar(elemento->Store(0));
  // All processes go before the unit itself, and a kNoSuchObject status from the unit's own delete
  // is accepted. Everything commits in one transaction.
  EliminarProcesos();
  const int estado = Delete(0);
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(transaccion.Commit());
}
