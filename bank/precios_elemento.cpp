// Elemento: its two price sets, their storage units and the marking of the users on a change.
#include <algorithm>

#include "bank/acceso_banco.h"
#include "bank/conversion_moneda.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "persistence/excepciones_persistencia.h"
#include "works/propagacion_partidas.h"

namespace {

constexpr int kColumnasGuardadas = 3;

}  // namespace

uint8_t Elemento::DecimalesPrecio() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDES, 2);
}

// Writing and reading convert under the same condition: an element added a price between its
// assignment and its first store reads it back as it was given.
bool Elemento::ConvierteMoneda() const { return GetBase() != nullptr && MonedaBancoTipoEuro(GetBase()); }

void Elemento::MarcarUsuarios(bool porConsulta) {
  ProcesoOnDemandLSet usuarios(GetBase());
  if (porConsulta) {
    BuscarProcesos(usuarios);
  } else {
    ReunirProcesos(usuarios);
  }
  for (int k = 0; k < usuarios.GetNum(); ++k) {
    Proceso* proceso = nullptr;
    const int estado = usuarios.Get(proceso, k);
    if (estado == pt::kNoSuchObject) continue;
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
  const int estado = yo->precios_.Get(precio, posicion);
  // A column the element has no price for is an error of the caller, never a silent zero.
  if (estado == pt::kNoObjectThere) throw error_poet("Error en la base de datos", estado);
  yo->Comprobar(estado);
  return precio;
}

Precio Elemento::ObtenerPrecio(int posicion) const {
  const Precio precio = PrecioSinConvertir(posicion);
  return ConvierteMoneda() ? ConvertirPrecioAEuros(precio, GetBase()) : precio;
}

Dinero Elemento::PrecioDeColumna(int posicion) const {
  Dinero resultado(0.0, DecimalesPrecio());
  resultado.Asignar(ObtenerPrecio(posicion).Importe());
  return resultado;
}

Dinero Elemento::ObtenerPrecio() const { return PrecioDeColumna(ObtenerPrecioActual(GetBase()) - 1); }

Dinero Elemento::PrecioActual() const {
  return CopiarDinero(ObtenerPrecio(ObtenerPrecioActual(GetBase()) - 1));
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
  Comprobar(
      preciosGuardados_.Append(ConvierteMoneda() ? ConvertirPrecioAPesetas(precio, GetBase()) : precio));
  MarcarUsuarios(true);
}

void Elemento::CompletarPreciosGuardados() {
  while (preciosGuardados_.GetNum() < kColumnasGuardadas)
    AnadirPrecioGuardado(Precio(Dinero(0.0, DecimalesPrecio())));
}

Precio Elemento::PrecioGuardado(int posicion) {
  CompletarPreciosGuardados();
  Precio precio(Dinero(0.0, DecimalesPrecio()));
  Comprobar(preciosGuardados_.Get(precio, posicion));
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

void Elemento::AsignarPrecioRecalculando(int posicion, const Precio& precio, bool recalcular, bool progreso) {
  const Precio nuevo = ConvierteMoneda() ? ConvertirPrecioAPesetas(precio, GetBase()) : precio;
  Precio anterior(Dinero(0.0, nuevo.Decimales()));
  Comprobar(precios_.Get(anterior, posicion));
  if (!anterior.Importe().Distinto(nuevo.Importe()) && anterior.Fecha() == nuevo.Fecha()) return;
  precios_.Items()[posicion] = nuevo;
  MarcarUsuarios(false);
  if (!progreso) return;
  ProcesoOnDemandLSet usuarios(GetBase());
  ReunirProcesos(usuarios);
  // The users' computations join one propagation: each budget item and budget they reach is
  // recomputed once, after every user, not once per user.
  PropagacionPartidas partidas;
  for (int k = 0; k < usuarios.GetNum(); ++k) {
    Proceso* proceso = nullptr;
    if (usuarios.Get(proceso, k) < 0 || !proceso) continue;
    if (::UnidadDeObra* unidad = proceso->UnidadDeObra()) {
      Dinero resultado;
      unidad->ObtenerPrecio(resultado, recalcular ? 2 : 1);
      unidad->Forget();
    }
    usuarios.Unget(proceso);
  }
  partidas.Terminar();
}
