// Proceso: declaration, members, lines, marks, flag bits and deletion.
#include "bank/proceso.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "bank/clases_banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/identidad_objeto.h"
#include "bank/lista_usuarios.h"
#include "bank/porcentaje.h"
#include "bank/precios_al_dia.h"
#include "bank/precios_recordados.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"

KALVIO_CLASE_CON_APARTADOS(Proceso, Turno, KALVIO_PROPIO(codigo_), KALVIO_PROPIO(texto_),
                           KALVIO_PROPIO(cantidad_), KALVIO_APARTADO(tiempo_), KALVIO_PROPIO(unidad_),
                           KALVIO_PROPIO(consumos_), KALVIO_APARTADO(procesos_), KALVIO_PROPIO(recalcular_),
                           KALVIO_PROPIO(precioGuardado_), KALVIO_PROPIO(totalDesglose_),
                           KALVIO_APARTADO(cantidadEfectiva_), KALVIO_APARTADO(detallesResiduo_));

namespace {

constexpr double kCantidadEfectivaMinima = 9.999999747378752e-05;  // 0.0001 in single precision

}  // namespace

void Proceso::AsignarCantidad(double cantidad) {
  cantidad_ = cantidad;
  MarcarRecalculo();
}

double Proceso::CantidadEfectiva() {
  const double efectiva = ocasionales_.Leer().cantidadEfectiva_;
  if (std::isnan(efectiva)) {
    AsignarCantidadEfectiva(1.0);
    Comprobar(Store(0));
    return 1.0;
  }
  if (efectiva < kCantidadEfectivaMinima) {
    AsignarCantidadEfectiva(cantidad_);
    return cantidad_;
  }
  return efectiva;
}

void Proceso::AsignarUnidadDeObra(::UnidadDeObra* unidad) { Comprobar(unidad_.SetReference(unidad)); }

::UnidadDeObra* Proceso::UnidadDeObra() {
  ::UnidadDeObra* unidad = nullptr;
  const int estado = unidad_.Get(unidad);
  if (estado == pt::kEmptyReference) return nullptr;
  if (estado == pt::kNoSuchObject || estado == pt::kWrongClass) {
    unidad_.Clear();
    return nullptr;
  }
  Comprobar(estado);
  return unidad;
}

// --- lines ---

int Proceso::AnadirConsumo(Consumo* consumo) {
  Comprobar(consumos_.Append(consumo));
  const Retenido<Turno> componente(consumo->Componente());  // given up also when the store raises
  if (!componente) return 0;
  RegistrarEnComponente(componente.get(), this);
  Comprobar(componente->Store(0));
  MarcarRecalculo();
  return 0;
}

Turno* Proceso::AnadirConsumoDiferido(Consumo* consumo) {
  Comprobar(consumos_.Append(consumo));
  MarcarSinPropagar();
  // The line knows which kind its component is: each registers without a cast.
  if (consumo->TieneElemento()) {
    ::Elemento* elemento = consumo->Elemento();
    if (elemento) elemento->RegistrarProceso(this);
    return elemento;
  }
  if (consumo->TieneUnidadDeObra()) {
    ::UnidadDeObra* unidad = consumo->UnidadDeObra();
    if (unidad) unidad->AnadirUsuario(this);
    return unidad;
  }
  if (consumo->TienePorcentaje()) {
    ::Porcentaje* porcentaje = consumo->Porcentaje();
    if (porcentaje) porcentaje->AnadirProceso(this);
    return porcentaje;
  }
  return nullptr;
}

::Elemento* Proceso::AnadirConsumoDiferido(Consumo* consumo, ::Elemento& elemento, bool ausente) {
  Comprobar(consumos_.Append(consumo));
  MarcarSinPropagar();
  if (ausente)
    elemento.RegistrarProcesoAusente(this);
  else
    elemento.RegistrarProceso(this);
  elemento.Remember();
  return &elemento;
}

int Proceso::InsertarConsumo(Consumo* consumo, int posicion) {
  if (posicion < 0 || posicion >= consumos_.GetNum()) return 0;
  Comprobar(consumos_.Seek(posicion));
  Comprobar(consumos_.Insert(consumo));
  const Retenido<Turno> componente(consumo->Componente());  // given up also when the store raises
  if (!componente) return 0;
  RegistrarEnComponente(componente.get(), this);
  Comprobar(componente->Store(0));
  MarcarRecalculo();
  return 0;
}

bool Proceso::UsaComponente(const PtObject* componente, const Consumo* salvo) {
  int miembro = -1;
  if (dynamic_cast<const Elemento*>(componente)) miembro = Consumo::kElemento;
  if (dynamic_cast<const ::UnidadDeObra*>(componente)) miembro = Consumo::kUnidad;
  if (dynamic_cast<const Porcentaje*>(componente)) miembro = Consumo::kPorcentaje;
  if (miembro < 0) return false;
  ConsumoQuery lineas(GetBase());
  lineas.FiltrarObjeto(miembro, 1, 0, componente);
  PtOnDemandSet encontradas(GetBase());
  if (consumos_.Query(&lineas, &encontradas) < 0) return false;
  const int propias = salvo && encontradas.Find(salvo) == 0 ? 1 : 0;
  return encontradas.GetNum() > propias;
}

void Proceso::DesregistrarComponente(Consumo* consumo) {
  const Retenido<Turno> componente(consumo->Componente());  // given up also when the store raises
  if (!componente) return;
  if (!UsaComponente(componente.get(), consumo)) {
    componente->QuitarReferencia(this);
    Comprobar(componente->Store(0));
  }
  MarcarRecalculo();
}

void Proceso::QuitarConsumo(Consumo* consumo) {
  if (!consumo || consumos_.Find(consumo) != 0) return;
  Comprobar(consumos_.Delete());
  DesregistrarComponente(consumo);
}

void Proceso::VaciarDescomposicion() {
  if (IsStored()) Comprobar(Refresh());
  const int lineas = consumos_.GetNum();
  for (int k = 0; k < lineas; ++k) {
    Retenido<Consumo> consumo;
    const int estado = consumos_.Get(consumo.Recibir(), 0);
    if (estado == pt::kNoSuchObject) {  // an entry whose line is gone: dropped
      Comprobar(consumos_.Delete());
      continue;
    }
    if (estado < 0 || !consumo) break;
    Comprobar(consumos_.Delete());
    DesregistrarComponente(consumo.get());
  }
  const Dinero ceroDosDecimales(0.0, 2);
  if (lineas > 0 || totalDesglose_.Valor() != ceroDosDecimales.Valor() ||
      totalDesglose_.Decimales() != ceroDosDecimales.Decimales()) {
    totalDesglose_.PonerValor(0.0);
    Comprobar(Store(0));
  }
}

void Proceso::BorrarConsumosCon(int miembroConsumo, const PtObject* componente) {
  ConsumoQuery lineas(GetBase());
  lineas.FiltrarObjeto(miembroConsumo, 1, 0, componente);
  ConsumoOnDemandLSet encontradas(GetBase());
  if (consumos_.Query(&lineas, &encontradas) < 0) return;
  for (int k = encontradas.GetNum() - 1; k >= 0; --k) {
    Retenido<Consumo> consumo;  // given up also when the deletion raises
    const int estado = encontradas.Get(consumo.Recibir(), k);
    if (estado < 0 || !consumo) continue;
    consumo->Delete(0);
  }
}

void Proceso::BorrarConsumosElemento(Elemento* elemento) { BorrarConsumosCon(Consumo::kElemento, elemento); }
void Proceso::BorrarConsumosPorcentaje(Porcentaje* porcentaje) {
  BorrarConsumosCon(Consumo::kPorcentaje, porcentaje);
}
void Proceso::BorrarConsumosUnidad(::UnidadDeObra* unidad) { BorrarConsumosCon(Consumo::kUnidad, unidad); }

void Proceso::QuitarConceptoAsociado(ConceptoAsociado* concepto) {
  ConsumoQuery lineas(GetBase());
  lineas.FiltrarObjeto(Consumo::kAsociado, 1, 0, concepto);
  ConsumoOnDemandLSet encontradas(GetBase());
  if (consumos_.Query(&lineas, &encontradas) < 0) return;
  for (int k = encontradas.GetNum() - 1; k >= 0; --k) {
    Retenido<Consumo> consumo;  // given back also when the store raises
    if (encontradas.Get(consumo.Recibir(), k) < 0 || !consumo) continue;
    consumo->AsignarConceptoAsociado(nullptr);
    consumo->Comprobar(consumo->Store(0));
  }
}

void Proceso::AnadirElementoNuevo(const PtString& codigo, const PtString& resumen, const PtString& texto) {
  InsertarElementoNuevo(codigo, resumen, texto, consumos_.GetNum());
}

void Proceso::InsertarElementoNuevo(const PtString& codigo, const PtString& resumen, const PtString& texto,
                                    int posicion) {
  const int lineas = consumos_.GetNum();
  if (posicion < 0 || posicion > lineas) return;
  Retenido<Elemento> elemento(NuevoEnBaseComprobado<Elemento>(*this, GetBase(), codigo, resumen, texto));
  GuardarNuevo(*this, *elemento, 0);
  Retenido<Consumo> consumo(NuevoEnBaseComprobado<Consumo>(*this, GetBase(), this, elemento.get()));
  if (posicion == lineas) {
    Comprobar(consumos_.Append(consumo.get()));
  } else {
    Comprobar(consumos_.Seek(posicion));
    Comprobar(consumos_.Insert(consumo.get()));
  }
  elemento->RegistrarProceso(this);
  Comprobar(elemento->Store(0));
  Comprobar(Store(0));
}

// --- marks ---

void Proceso::MarcarSinPropagar() {
  PreciosRecordados::Cambio();
  PreciosAlDia::Olvidar(*this);
  recalcular_ = 1;
  precioGuardado_.PonerDecimales(kDecimalesPrecio);
}

void Proceso::MarcarRecalculo() {
  MarcarSinPropagar();
  if (unidad_.IsInvalid()) return;
  {
    // An owner no process uses yet (most, while a file's decompositions are read) ends the walk
    // before it starts.
    Retenido<::UnidadDeObra> unidad;
    const int estado = unidad_.Get(unidad.Recibir());
    if (estado == 0 && unidad && !unidad->UsuariosDesbordados() && unidad->Usuarios().GetNum() == 0) return;
  }
  // Each process and each unit once per walk: a cycle in stored data ends, a long chain does not
  // grow the stack. A user already marked, its kept price still at a mark's decimals, was marked
  // by a walk of its own that went on to its users: the walk passes it by, so that marking each
  // link of a chain as it is built costs one step, not the whole chain above it.
  std::unordered_set<uint64_t> procesosVistos{IdentidadObjeto(this)};
  std::unordered_set<uint64_t> unidadesVistas;
  std::vector<UnidadDeObraOnDemand> pendientes;
  if (!unidad_.IsInvalid()) pendientes.push_back(unidad_);
  while (!pendientes.empty()) {
    UnidadDeObraOnDemand referencia = pendientes.back();
    pendientes.pop_back();
    ProcesoOnDemandLSet usuarios(GetBase());
    {
      Retenido<::UnidadDeObra> unidad;
      const int estado = referencia.Get(unidad.Recibir());
      if (estado == pt::kNoSuchObject || estado == pt::kWrongClass || estado == pt::kEmptyReference) continue;
      Comprobar(estado);
      if (!unidad || !unidadesVistas.insert(IdentidadObjeto(unidad.get())).second) continue;
      // A unit no process uses yet (most, while a file's decompositions are read) has none to mark.
      if (!unidad->UsuariosDesbordados() && unidad->Usuarios().GetNum() == 0) continue;
      unidad->BuscarUsuarios(usuarios);
    }
    for (int k = 0; k < usuarios.GetNum(); ++k) {
      Retenido<Proceso> usuario;
      if (usuarios.Get(usuario.Recibir(), k) < 0 || !usuario) continue;
      if (procesosVistos.insert(IdentidadObjeto(usuario.get())).second) {
        // A user priced since its mark (noted as up to date while its mark stays) is marked again
        // as an unmarked one: the units above it may have read its new price.
        const bool marcado = usuario->Marcado() && usuario->precioGuardado_.Decimales() == kDecimalesPrecio &&
                             !PreciosAlDia::Contiene(*usuario);
        // A stored process the mark would leave as it is is not written again.
        if (marcado && usuario->IsStored()) continue;
        usuario->MarcarSinPropagar();
        if (!marcado && !usuario->unidad_.IsInvalid()) pendientes.push_back(usuario->unidad_);
        Comprobar(usuario->Store(0));
      }
    }
  }
}

bool Proceso::NecesitaRecalculo() {
  if (IsStored()) Comprobar(Refresh());
  return recalcular_ != 0;
}

void Proceso::DesmarcarRecalculo() {
  recalcular_ = 0;
  ContarSiSinMarca();
  Comprobar(Store(0));
}

int Proceso::MarcaLibre() {
  int ocupadas = 0;
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Retenido<Consumo> consumo;
    if (consumos_.Get(consumo.Recibir(), k) < 0 || !consumo) continue;
    ocupadas |= consumo->Marcas();
  }
  for (int bit = 0x8000; bit != 0; bit >>= 1)
    if ((ocupadas & bit) == 0) return bit;
  return kSinMarcaLibre;
}

bool Proceso::TieneConsumosMarcados() {
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Retenido<Consumo> consumo;
    if (consumos_.Get(consumo.Recibir(), k) < 0 || !consumo) continue;
    if (consumo->Marcas() != 0) return true;
  }
  return false;
}

int MarcaMasAlta(int marcas) {
  for (int bit = 0x8000; bit != 0; bit >>= 1)
    if ((marcas & bit) != 0) return bit;
  return 0;
}

void Proceso::CambiarCantidad(double x, bool tipo1, bool tipo2, bool tipo3, bool tipo4, bool auxiliar,
                              bool tipo15) {
  const double razon = cantidad_ > 0.0 ? x / cantidad_ : 1.0;
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Retenido<Consumo> consumo;
    if (consumos_.Get(consumo.Recibir(), k) < 0 || !consumo) continue;
    bool escalar = auxiliar && consumo->TieneUnidadDeObra();
    if (const Retenido<Elemento> elemento(consumo->Elemento()); elemento) {
      const int tipo = elemento->Tipo();
      escalar = (tipo == 1 && tipo1) || (tipo == 2 && tipo2) || (tipo == 3 && tipo3) ||
                (tipo == 4 && tipo4) || (tipo == 15 && tipo15);
    }
    if (escalar) {
      consumo->AsignarRendimiento(consumo->Rendimiento() * razon);
      consumo->Comprobar(consumo->Store(0));
    }
  }
  // The lines not scaled now count for a different quantity: the price changes with it.
  AsignarCantidad(x);
  Comprobar(Store(0));
}

int Proceso::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction transaccion(GetBase());
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* consumo = nullptr;
    const int estado = consumos_.Get(consumo, k);
    const Retenido<Consumo> linea(consumo);  // the holds are given up also when a store raises
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!consumo) continue;
    if (const Retenido<Turno> componente(consumo->Componente()); componente) {
      componente->QuitarReferencia(this);
      Comprobar(componente->Store(0));
    }
  }
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}
