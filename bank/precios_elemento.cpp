// Elemento: its two price sets, their storage units and the marking of the users on a change.
#include <algorithm>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/conversion_moneda.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/propagacion_partidas.h"

namespace {

constexpr int kColumnasGuardadas = 3;

constexpr const char* kTituloRecalculoElemento = "Calculando ...";
constexpr const char* kPasoRecalculoElemento = "Calculando unidades: ";

// Reads the entry at the position into `precio`; a position the set lacks raises error_poet (the
// caller asked for a column the element has no price for, never a silent zero).
void LeerEntradaPrecio(Turno& turno, PrecioCSet& conjunto, int posicion, Precio& precio) {
  const int estado = conjunto.Get(precio, posicion);
  if (estado == pt::kNoObjectThere) throw error_poet("Error en la base de datos", estado);
  turno.Comprobar(estado);
}

// The price at the position as the program shows it (in euros where the bank's currency is the
// euro), read with the bank's price decimals, which it answers in `decimales`: the bank asked once.
Precio PrecioEnMonedaDelBanco(Turno& turno, PrecioCSet& conjunto, int posicion, uint8_t& decimales) {
  const Banco* banco = BancoEnCache(turno.GetBase());
  decimales = banco ? static_cast<uint8_t>(banco->Decimales().DecimalesDES()) : uint8_t{2};
  Precio precio(Dinero(0.0, decimales));
  LeerEntradaPrecio(turno, conjunto, posicion, precio);
  return banco && banco->EsMonedaEuro() ? banco->ConvertirPrecioAEuros(precio) : precio;
}

}  // namespace

uint8_t Elemento::DecimalesPrecio() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDES, 2);
}

// Writing and reading convert under the same condition: an element added a price between its
// assignment and its first store reads it back as it was given.
bool Elemento::ConvierteMoneda() const { return GetBase() != nullptr && MonedaBancoTipoEuro(GetBase()); }

void Elemento::MarcarUsuarios(bool porConsulta) {
  // The list read without a query: when it holds no process and never overflowed there is none to
  // mark (a new element's first price), as its query would answer unless its base was closed.
  if (!porConsulta && !procesosDesbordados_ && procesos_.GetNum() == 0 && !procesos_.GetBaseLink().Lapsed())
    return;
  ProcesoOnDemandLSet usuarios(GetBase());
  if (porConsulta) {
    BuscarProcesos(usuarios);
  } else {
    ReunirProcesos(usuarios);
  }
  MarcarProcesos(usuarios);
}

void Elemento::MarcarProcesos(ProcesoOnDemandLSet& usuarios) {
  for (int k = 0; k < usuarios.GetNum(); ++k) {
    Proceso* proceso = nullptr;
    const int estado = usuarios.Get(proceso, k);
    if (estado == pt::kNoSuchObject) {
      // The set stands on the entry of the deleted process.
      Comprobar(usuarios.Delete());
      --k;
      continue;
    }
    Comprobar(estado);
    if (!proceso) continue;
    proceso->MarcarRecalculo();
    Comprobar(proceso->Store(0));
    usuarios.Unget(proceso);
  }
}

void Elemento::AnadirPrecio(const Precio& precio) {
  AnadirPrecioSinConvertir(ConvierteMoneda() ? ConvertirPrecioAPesetas(precio, GetBase()) : precio);
}

void Elemento::AnadirPrecioSinConvertir(const Precio& precio) {
  Comprobar(precios_.Append(precio));
  MarcarUsuarios(false);
}

Precio Elemento::PrecioSinConvertir(int posicion) const {
  auto* yo = const_cast<Elemento*>(this);
  Precio precio(Dinero(0.0, DecimalesPrecio()));
  LeerEntradaPrecio(*yo, yo->precios_, posicion, precio);
  return precio;
}

Precio Elemento::ObtenerPrecio(int posicion) const {
  auto* yo = const_cast<Elemento*>(this);
  uint8_t decimales = 0;
  return PrecioEnMonedaDelBanco(*yo, yo->precios_, posicion, decimales);
}

Dinero Elemento::PrecioDeColumna(int posicion) const {
  // A process's sum reads this for every element line.
  auto* yo = const_cast<Elemento*>(this);
  uint8_t decimales = 0;
  const Precio precio = PrecioEnMonedaDelBanco(*yo, yo->precios_, posicion, decimales);
  Dinero resultado(0.0, decimales);
  resultado.Asignar(precio.Importe());
  return resultado;
}

Dinero Elemento::ObtenerPrecio() const { return PrecioDeColumna(ObtenerPrecioActual(GetBase()) - 1); }

Dinero Elemento::PrecioActual() const {
  return CopiarDinero(ObtenerPrecio(ObtenerPrecioActual(GetBase()) - 1));
}

PtDate Elemento::FechaPrecioActual() const {
  return ObtenerPrecio(ObtenerPrecioActual(GetBase()) - 1).Fecha();
}

Dinero Elemento::PrecioConDosDecimales(int posicion) const {
  Dinero resultado(0.0, 2);
  if (precios_.GetNum() > posicion) resultado.Asignar(ObtenerPrecio(posicion).Importe());
  return resultado;
}

int Elemento::QuitarUltimoPrecio() {
  const int estado = precios_.Seek(0, 2);
  if (estado < 0) return estado;
  return Comprobar(precios_.Delete());
}

void Elemento::AnadirPrecioGuardado(const Precio& precio) {
  AnadirPrecioGuardadoSinConvertir(ConvierteMoneda() ? ConvertirPrecioAPesetas(precio, GetBase()) : precio);
}

void Elemento::AnadirPrecioGuardadoSinConvertir(const Precio& precio) {
  Comprobar(ocasionales_.Escribir().preciosGuardados_.Append(precio));
  MarcarUsuarios(true);
}

void Elemento::CompletarPreciosGuardados() {
  while (ocasionales_.Leer().preciosGuardados_.GetNum() < kColumnasGuardadas)
    AnadirPrecioGuardado(Precio(Dinero(0.0, DecimalesPrecio())));
}

Precio Elemento::PrecioGuardadoSinConvertir(int posicion) {
  CompletarPreciosGuardados();
  Precio precio(Dinero(0.0, DecimalesPrecio()));
  Comprobar(ocasionales_.Escribir().preciosGuardados_.Get(precio, posicion));
  return precio;
}

Precio Elemento::PrecioGuardado(int posicion) {
  Precio precio = PrecioGuardadoSinConvertir(posicion);
  precio.PonerDecimales(DecimalesPrecio());
  return ConvierteMoneda() ? ConvertirPrecioAEuros(precio, GetBase()) : precio;
}

Dinero Elemento::PrecioGuardadoDeColumna(int posicion) {
  Dinero resultado(0.0, DecimalesPrecio());
  resultado.Asignar(PrecioGuardado(posicion).Importe());
  return resultado;
}

Dinero Elemento::PrecioGuardadoActual() {
  return PrecioGuardadoDeColumna(ObtenerPrecioActual(GetBase()) - 1);
}

Dinero Elemento::PrecioGuardadoColumnaActual() {
  const Banco* banco = BancoEnCache(GetBase());
  if (!banco) return Dinero(0.0, 2);
  return PrecioGuardadoDeColumna(banco->PrecioActual() - 1);
}

PtDate Elemento::FechaPrecioGuardadoActual() {
  const Banco* banco = BancoEnCache(GetBase());
  if (!banco) return PtDate();
  return PrecioGuardado(banco->PrecioActual() - 1).Fecha();
}

int Elemento::QuitarUltimoPrecioGuardado() {
  PrecioCSet& guardados = ocasionales_.Escribir().preciosGuardados_;
  const int estado = guardados.Seek(0, 2);
  if (estado < 0) return estado;
  return Comprobar(guardados.Delete());
}

bool Elemento::ReemplazarPrecio(PrecioCSet& conjunto, int posicion, const Precio& precio,
                                ProcesoOnDemandLSet& usuarios) {
  Precio anterior(Dinero(0.0, precio.Decimales()));
  LeerEntradaPrecio(*this, conjunto, posicion, anterior);
  if (!anterior.Importe().Distinto(precio.Importe()) && anterior.Fecha() == precio.Fecha()) return false;
  conjunto.Items()[posicion] = precio;
  ReunirProcesos(usuarios);
  MarcarProcesos(usuarios);
  return true;
}

void Elemento::RecalcularUnidadesUsuarias(ProcesoOnDemandLSet& usuarios, bool recalcular) {
  const int total = usuarios.GetNum();
  if (total == 0) return;
  VentanaProgreso ventana(kTituloRecalculoElemento, total, false);
  // The users' computations join one propagation: each budget item and budget they reach is
  // recomputed once, after every user, not once per user.
  PropagacionPartidas partidas;
  for (int k = 0; k < total; ++k) {
    Retenido<Proceso> proceso;
    Comprobar(usuarios.Get(proceso.Recibir(), k));
    if (!proceso) continue;
    Retenido<::UnidadDeObra> unidad(proceso->UnidadDeObra());
    if (!unidad) continue;
    ventana.Avanzar(kPasoRecalculoElemento, PtStringATexto(unidad->ObtenerCodigo()), k);
    Dinero resultado;
    unidad->ObtenerPrecio(resultado, recalcular ? 2 : 1);
  }
  partidas.Terminar();
}

void Elemento::AsignarPrecioRecalculando(int posicion, const Precio& precio, bool recalcular, bool progreso) {
  ProcesoOnDemandLSet usuarios(GetBase());
  const Precio nuevo = ConvierteMoneda() ? ConvertirPrecioAPesetas(precio, GetBase()) : precio;
  if (!ReemplazarPrecio(precios_, posicion, nuevo, usuarios)) return;
  if (progreso) RecalcularUnidadesUsuarias(usuarios, recalcular);
}

void Elemento::AsignarPrecioGuardadoRecalculando(int posicion, const Precio& precio, bool recalcular) {
  CompletarPreciosGuardados();
  ProcesoOnDemandLSet usuarios(GetBase());
  const Precio nuevo = ConvierteMoneda() ? ConvertirPrecioAPesetas(precio, GetBase()) : precio;
  if (ReemplazarPrecio(ocasionales_.Escribir().preciosGuardados_, posicion, nuevo, usuarios))
    RecalcularUnidadesUsuarias(usuarios, recalcular);
}

void Elemento::AsignarPrecioSinConvertir(int posicion, const Precio& precio) {
  ProcesoOnDemandLSet usuarios(GetBase());
  ReemplazarPrecio(precios_, posicion, precio, usuarios);
}

void Elemento::AsignarPrecioGuardadoSinConvertir(int posicion, const Precio& precio) {
  CompletarPreciosGuardados();
  ProcesoOnDemandLSet usuarios(GetBase());
  ReemplazarPrecio(ocasionales_.Escribir().preciosGuardados_, posicion, precio, usuarios);
}
