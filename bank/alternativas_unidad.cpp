// UnidadDeObra: restructuring its alternatives, pointing the lines of its users elsewhere, and
// turning it into an element.
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"

namespace {

// Gives up the processes of a list read into a vector.
void Soltar(std::vector<Proceso*>& procesos) {
  for (Proceso* p : procesos) p->Forget();
  procesos.clear();
}

}  // namespace

Proceso* UnidadDeObra::DuplicarProcesoActual() {
  auto* nuevo = new Proceso();
  try {
    Comprobar(nuevo->Assign(GetBase()));
    if (Proceso* actual = ProcesoActual()) {
      const PtString codigo = actual->ObtenerCodigo();
      actual->AsignarCodigo(Proceso::kCodigoTemporal);
      Comprobar(actual->Store(0));
      try {
        actual->CopiarDescomposicionEn(*nuevo);
      } catch (...) {
        // The source gets its code back whatever happened to the copy.
        actual->AsignarCodigo(codigo);
        actual->Store(0);
        actual->Forget();
        throw;
      }
      actual->AsignarCodigo(codigo);
      Comprobar(actual->Store(0));
      actual->Forget();
    }
    nuevo->AsignarUnidadDeObra(this);
    AnadirProceso(nuevo);
    Comprobar(nuevo->Store(0));
    Comprobar(Store(0));
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}

void UnidadDeObra::CopiarProcesoUnoEnDos() {
  PtBase* base = GetBase();
  if (!base || procesos_.GetNum() == 0) return;
  ConsumoOnDemandLSet reunidos(base);
  {
    Proceso* primero = nullptr;
    const int estado = procesos_.Get(primero, 0);
    if (estado != pt::kNoSuchObject) Comprobar(estado);
    if (!primero) return;
    primero->CopiarConsumosEn(reunidos, 1.0, nullptr);
    procesos_.Unget(primero);
  }
  struct Liberar {
    ConsumoOnDemandLSet& conjunto;
    ~Liberar() { Proceso::LiberarConsumos(conjunto); }
  } liberar{reunidos};
  VaciarProcesos(1);
  if (procesos_.GetNum() < 2) return;
  Proceso* segundo = nullptr;
  const int estado = procesos_.Get(segundo, 1);
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  if (!segundo) return;
  if (segundo->ObtenerCodigo() == PtString(Proceso::kCodigoTemporal)) {
    // A copy left over by an interrupted duplication: a clean process takes its place.
    auto* limpio = new Proceso();
    Comprobar(limpio->Assign(base));
    segundo->CopiarDescomposicionEn(*limpio);
    limpio->AsignarCodigo(PtString());
    limpio->AsignarUnidadDeObra(this);
    std::vector<Proceso*> lista;
    for (int k = 0; k < procesos_.GetNum(); ++k) {
      Proceso* p = nullptr;
      if (procesos_.Get(p, k) < 0 || !p) continue;
      lista.push_back(p);
    }
    procesos_.Clear();
    for (Proceso* p : lista) Comprobar(procesos_.Append(p == segundo ? limpio : p));
    Soltar(lista);
    Comprobar(limpio->Store(0));
    Comprobar(Store(0));
    segundo->Forget();
    segundo = limpio;
  }
  for (int k = 0; k < reunidos.GetNum(); ++k) {
    Consumo* fuente = nullptr;
    if (reunidos.Get(fuente, k) < 0 || !fuente) continue;
    auto* linea = new Consumo(segundo);
    Comprobar(linea->Assign(base));
    Turno* componente = fuente->Componente();
    linea->PonerComponente(componente);
    if (componente) componente->Forget();
    // An element or an auxiliary unit takes its yield, factor and time: the second alternative
    // keeps every part of the first one's price.
    if (!fuente->TienePorcentaje()) {
      linea->AsignarRendimiento(fuente->Rendimiento());
      linea->AsignarFactor(fuente->Factor());
      linea->AsignarTiempo(fuente->Tiempo());
    }
    ::ConceptoAsociado* concepto = fuente->ConceptoAsociado();
    linea->AsignarConceptoAsociado(concepto);
    if (concepto) concepto->Forget();
    Comprobar(linea->Store(0));
    segundo->AnadirConsumo(linea);
    Comprobar(segundo->Store(0));
    linea->Forget();
    reunidos.Unget(fuente);
  }
  segundo->Forget();
  Comprobar(Store(0));
}

void UnidadDeObra::VaciarProcesos(int posicion) {
  PtBase* base = GetBase();
  PtTransaction transaccion(base);
  for (int k = 0; k < procesos_.GetNum(); ++k) {
    if (posicion != -1 && k != posicion) continue;
    Proceso* proceso = nullptr;
    const int estado = procesos_.Get(proceso, k);
    if (estado == pt::kNoSuchObject || !proceso) continue;
    Comprobar(estado);
    proceso->VaciarDescomposicion();
    proceso->AsignarTotalDesglose(Dinero(0.0, 2));
    Comprobar(proceso->Store(0));
    procesos_.Unget(proceso);
  }
  Comprobar(transaccion.Commit());
}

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
  QuitarProceso(proceso);
  proceso->Forget();
}

void UnidadDeObra::ReducirProcesosADos() {
  for (int k = procesos_.GetNum() - 1; k >= 2; --k) {
    Proceso* proceso = nullptr;
    const int estado = procesos_.Get(proceso, k);
    if (estado == pt::kNoSuchObject) {
      Comprobar(procesos_.Delete());
      Comprobar(Store(0));
      continue;
    }
    Comprobar(estado);
    QuitarProceso(proceso);
    procesos_.Unget(proceso);
  }
}

void UnidadDeObra::EliminarProcesos() {
  while (procesos_.GetNum() > 0) {
    Proceso* proceso = nullptr;
    const int estado = procesos_.Get(proceso, 0);
    if (estado == pt::kNoSuchObject || !proceso) {
      Comprobar(procesos_.Seek(0, 0));
      Comprobar(procesos_.Delete());
      Comprobar(Store(0));
      continue;
    }
    Comprobar(estado);
    QuitarProceso(proceso);
    procesos_.Unget(proceso);
  }
}

void UnidadDeObra::AnadirElementoAlternativas(Elemento* elemento) {
  PtBase* base = GetBase();
  if (procesos_.GetNum() == 0) {
    auto* proceso = new Proceso();
    Comprobar(proceso->Assign(base));
    proceso->AsignarUnidadDeObra(this);
    AnadirProceso(proceso);
    proceso->Forget();
  }
  for (int k = 0; k < procesos_.GetNum(); ++k) {
    Proceso* proceso = nullptr;
    const int estado = procesos_.Get(proceso, k);
    if (estado == pt::kNoSuchObject || !proceso) continue;
    Comprobar(estado);
    auto* linea = new Consumo(proceso, elemento);
    Comprobar(linea->Assign(base));
    proceso->AnadirConsumo(linea);
    linea->AsignarRendimiento(1.0);
    Comprobar(linea->Store(0));
    Comprobar(proceso->Store(0));
    linea->Forget();
    procesos_.Unget(proceso);
  }
}

void UnidadDeObra::QuitarDeUsuarios() {
  ProcesoOnDemandLSet usuarios(GetBase());
  BuscarUsuarios(usuarios);
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Proceso* proceso = nullptr;
    const int estado = usuarios.Get(proceso, k);
    if (estado == pt::kNoSuchObject || estado == pt::kNoObjectThere) break;
    Comprobar(estado);
    if (!proceso) continue;
    proceso->BorrarConsumosUnidad(this);
    usuarios.Unget(proceso);
  }
}

template <class Accion>
void UnidadDeObra::ParaPrimeraLineaDeCadaUsuario(Accion accion) {
  // A copy of the users: pointing a line elsewhere takes its process out of this unit's list.
  ProcesoOnDemandLSet usuarios(GetBase());
  BuscarUsuarios(usuarios);
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Proceso* proceso = nullptr;
    const int estado = usuarios.Get(proceso, k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    ConsumoOnDemandLSet& lineas = proceso->Consumos();
    for (int n = 0; n < lineas.GetNum(); ++n) {
      Consumo* linea = nullptr;
      if (lineas.Get(linea, n) < 0 || !linea) continue;
      const bool esta = linea->ReferenciaUnidad().Refers(this);
      if (esta) accion(*proceso, *linea);
      lineas.Unget(linea);
      if (esta) break;
    }
    usuarios.Unget(proceso);
  }
}

void UnidadDeObra::SustituirEnUsuarios(UnidadDeObra* otra) {
  ParaPrimeraLineaDeCadaUsuario([&](Proceso& proceso, Consumo& linea) {
    linea.AsignarUnidadDeObra(otra);
    Comprobar(linea.Store(0));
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
  if (soloCompuesta && !EsElementoCompuesto()) return;
  PtBase* base = GetBase();
  {
    PtOnDemandSet partidas(base);
    BuscarPartidas(partidas);
    if (partidas.GetNum() > 0) return;
  }
  PtTransaction transaccion(base);
  auto* elemento = new Elemento();
  Retenido<Elemento> soltar(elemento);
  Comprobar(elemento->Assign(base));
  elemento->AsignarCodigo(ObtenerCodigo());
  elemento->AsignarResumen(resumen_);
  elemento->AsignarTexto(texto_);
  elemento->AsignarUnidad(unidadMedida_);
  Comprobar(elemento->Store(0));
  for (int k = 0; k < precios_.GetNum(); ++k) elemento->AnadirPrecio(PrecioGuardado(k));
  elemento->AsignarTipo(tipo);
  // Every line on this unit, not only the first of each user: none may be left pointing at a unit
  // that is about to go.
  ProcesoOnDemandLSet usuarios(base);
  BuscarUsuarios(usuarios);
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Proceso* proceso = nullptr;
    const int estado = usuarios.Get(proceso, k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    ConsumoOnDemandLSet& lineas = proceso->Consumos();
    for (int n = 0; n < lineas.GetNum(); ++n) {
      Consumo* linea = nullptr;
      if (lineas.Get(linea, n) < 0 || !linea) continue;
      if (linea->ReferenciaUnidad().Refers(this)) {
        linea->AsignarElemento(elemento);
        Comprobar(linea->Store(0));
      }
      lineas.Unget(linea);
    }
    Comprobar(proceso->Store(0));
    usuarios.Unget(proceso);
  }
  Comprobar(elemento->Store(0));
  EliminarProcesos();
  const int estado = Delete(0);
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(transaccion.Commit());
}
