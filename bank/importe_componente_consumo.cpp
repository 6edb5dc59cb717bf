// Consumo: the amount of a decomposition line for one unit of its process, whatever the process
// quantity: the element's unit-yields amount, the unit's stored price of the first process, the
// percentage on its base.
#include <algorithm>

#include "bank/acceso_banco.h"
#include "bank/ajustes_importe.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"

namespace {

constexpr int kColumnasPrecio = 3;  // stored entries of a unit per alternative

}  // namespace

Dinero Consumo::ImporteComponente(int columna) {
  const AjustesImporte a = LeerAjustesImporte(GetBase());
  const auto di = static_cast<uint8_t>(a.di);
  if (const Retenido<::Elemento> elemento(TieneElemento() ? Elemento() : nullptr); elemento)
    return ImporteElementoUnitario(*elemento, columna, a);
  if (TieneUnidadDeObra()) return ImporteComponenteUnidad(columna, static_cast<uint8_t>(a.drs));
  const Retenido<::Porcentaje> porcentaje(TienePorcentaje() ? Porcentaje() : nullptr);
  if (!porcentaje) return Dinero(0.0, di);
  const double valor = porcentaje->Valor(columna);
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return Dinero(0.0, di);
  const double base = proceso->BasePorcentajeLinea(this, columna).Valor();
  if (a.ultimo != a.drs || a.ultimo == a.di) return Dinero(base * (valor / 100.0), di);
  return Dinero(RedondearDecimales(base / 100.0, a.drs) * valor, di);
}

Dinero Consumo::ImporteComponenteActual() { return ImporteComponente(ObtenerPrecioActual(GetBase()) - 1); }

Dinero Consumo::ImporteComponenteUnidad(int indice, uint8_t decimalesRendimiento) {
  const AjustesImporte a = LeerAjustesImporte(GetBase());
  const Retenido<::UnidadDeObra> unidad(TieneUnidadDeObra() ? UnidadDeObra() : nullptr);
  if (!unidad) return Dinero(0.0, static_cast<uint8_t>(a.di));
  // A stale entry (the unit marked since it was priced) is computed first.
  unidad->PonerPrecioAlDia(indice % kColumnasPrecio, indice / kColumnasPrecio);
  const double precio = unidad->PrecioGuardado(indice).Importe().Valor();
  const double y = a.aplicados ? rendimiento_ * factor_ : rendimiento_;
  return Dinero(precio * RedondearDecimales(y, std::max<int>(decimalesRendimiento, a.dfs)),
                static_cast<uint8_t>(a.di));
}
