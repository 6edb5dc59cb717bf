// Consumo: the amount of a decomposition line for a price column and a process quantity.
#include <algorithm>
#include <typeinfo>

#include "bank/acceso_banco.h"
#include "bank/ajustes_importe.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/transporte.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"

namespace {

constexpr int kColumnasPrecio = 3;  // stored entries of a unit per alternative

}  // namespace

// Without a bank in the cache, the defaults of AjustesImporte come back unchanged.
AjustesImporte LeerAjustesImporte(PtBase* base) {
  AjustesImporte a;
  Banco* banco = BancoEnCache(base);
  if (!banco) return a;
  const DecimalesFiebdc& d = banco->Decimales();
  a.drs = d.DecimalesDRS();
  a.dfs = d.DecimalesDFS();
  a.di = d.DecimalesDI();
  a.ultimo = d.DecimalesUltimo();
  a.aplicados = d.Modificado();
  a.unitarios = banco->PrimeraMarca();
  a.variante = banco->Variante();
  a.procesoActual = banco->ProcesoActual();
  return a;
}

// With no process, the line's recorded amount is reset to 0 too. Otherwise the process is
// forgotten only after the amount has been computed from it.
Dinero Consumo::ImporteLinea(int columna, double cantidad) {
  ::Proceso* proceso = Proceso();
  if (!proceso) {
    importeCalculado_ = 0.0;
    return Dinero(0.0, DecimalesImporte());
  }
  Dinero importe = ImporteLineaEn(*proceso, columna, cantidad);
  proceso->Forget();
  return importe;
}

Dinero Consumo::ImporteLineaEn(::Proceso& proceso, int columna, double cantidad) {
  return ImporteLineaEn(proceso, columna, cantidad, LeerAjustesImporte(GetBase()));
}

// The result starts at 0 with the amount decimals, so a line with no element, unit or percentage
// yields 0. It still updates importeCalculado_.
Dinero Consumo::ImporteLineaEn(::Proceso& proceso, int columna, double cantidad, const AjustesImporte& a) {
  Dinero resultado(0.0, static_cast<uint8_t>(a.di));
  if (const Retenido<::Elemento> elemento(TieneElemento() ? Elemento() : nullptr); elemento) {
    // Held until the amount is done, also when its price cannot be read.
    resultado = ImporteElemento(*elemento, proceso, columna, cantidad, a);
  } else if (TieneUnidadDeObra()) {
    // The column and the current alternative are packed into one stored index. For example, column
    // 1 of alternative 2 gives 1 + 3 = 4, which ImporteLineaUnidad splits back as 4 % 3 = 1 and 4
    // / 3 = 1.
    resultado =
        ImporteLineaUnidad(columna + 3 * (a.procesoActual - 1), cantidad, static_cast<uint8_t>(a.drs));
  } else if (const Retenido<::Porcentaje> porcentaje(TienePorcentaje() ? Porcentaje() : nullptr);
             porcentaje) {
    const double valor = porcentaje->Valor(columna);
    const double base = proceso.BasePorcentajeLinea(this, columna).Valor();
    const double q = proceso.Cantidad();
    double importe = 0.0;
    // Variant 3 rounds the hundredth of the base before multiplying. For example, base 123.456
    // with drs 2 gives 1.23, and a value of 10 gives 12.3 instead of 12.3456. When the asked
    // quantity equals the process quantity, q is not applied.
    if (a.variante == 3) {
      const double b = RedondearDecimales(base / 100.0, a.drs);
      importe = q == cantidad ? b * valor : q * b * valor;
    } else {
      importe = q == cantidad ? base * valor / 100.0 : base * q * valor / 100.0;
    }
    resultado = Dinero(importe, static_cast<uint8_t>(a.di));
  }
  // Recorded for every branch, including the zero result.
  importeCalculado_ = resultado.Valor();
  return resultado;
}

Dinero Consumo::ImporteElemento(::Elemento& elemento, ::Proceso& proceso, int columna, double cantidad,
                                const AjustesImporte& a) {
  Dinero importe(0.0, static_cast<uint8_t>(a.di));
  // Yields are rounded to the larger of the two yield decimal settings.
  const int d = std::max(a.drs, a.dfs);
  const int tipo = elemento.Tipo();
  // An element of the plain class is no transport: most are, and the cast is not asked of them.
  auto* transporte = typeid(elemento) == typeid(::Elemento) ? nullptr : dynamic_cast<Transporte*>(&elemento);
  if (transporte) {
    // A transport's yield always carries the factor and is never divided by the quantity.
    const double v = RedondearDecimales(factor_ * rendimiento_, d);
    importe.Sumar(Dinero(transporte->PrecioGuardadoTransporte().Valor() * v, importe.Decimales()));
    importe.Sumar(Dinero(transporte->PrecioTransporte().Valor() * v, importe.Decimales()));
  } else if (a.aplicados && a.unitarios && (tipo == 1 || tipo == 3)) {
    importe = ImporteElementoUnitario(elemento, columna, a);
    importe.Dividir(proceso.Cantidad());
  } else {
    const double precio = elemento.PrecioDeColumna(columna).Valor();
    // A zero quantity takes the raw yield with no factor and no rounding, and avoids dividing by
    // zero.
    if (cantidad == 0.0) {
      importe = Dinero(precio * rendimiento_, importe.Decimales());
    } else {
      double y = rendimiento_;
      if (a.aplicados) y *= factor_;
      // The division is skipped only when the first mark is set and the kind is neither 1 nor 3.
      // For example, yield 2, factor 1.5 and quantity 4 give y = 3 / 4 = 0.75 before rounding.
      if (!(a.unitarios && tipo != 1 && tipo != 3)) y /= cantidad;
      importe = Dinero(precio * RedondearDecimales(y, d), importe.Decimales());
    }
  }
  return importe;
}

// The yield is scaled by the factor only when factors are applied.
Dinero Consumo::ImporteElementoUnitario(::Elemento& elemento, int columna, const AjustesImporte& a) {
  const int d = std::max(a.drs, a.dfs);
  const double f = a.aplicados ? factor_ : 1.0;
  const int tipo = elemento.Tipo();
  const auto di = static_cast<uint8_t>(a.di);
  const double precio = elemento.PrecioDeColumna(columna).Valor();
  // Kind 3 splits the amount between the current and the stored price by coeficiente_. For
  // example, coefficient 0.25 and factor 1 give 0.75 × price + 0.25 × stored.
  if (a.unitarios && tipo == 3) {
    Dinero importe(precio * RedondearDecimales((1.0 - coeficiente_) * f, d), di);
    const double guardado = elemento.PrecioGuardadoDeColumna(columna).Valor();
    return importe.Sumar(Dinero(guardado * RedondearDecimales(coeficiente_ * f, d), di));
  }
  // Kind 1 ignores the line's yield and keeps only the factor.
  if (a.unitarios && tipo == 1) return Dinero(precio * RedondearDecimales(f, d), di);
  return Dinero(precio * RedondearDecimales(rendimiento_ * f, d), di);
}

Dinero Consumo::ImporteLineaUnidad(int indice, double cantidad, uint8_t decimalesRendimiento) {
  const AjustesImporte a = LeerAjustesImporte(GetBase());
  const Retenido<::UnidadDeObra> unidad(TieneUnidadDeObra() ? UnidadDeObra() : nullptr);
  if (!unidad) return Dinero(0.0, static_cast<uint8_t>(a.di));
  // A stale entry (the unit marked since it was priced) is computed first.
  unidad->PonerPrecioAlDia(indice % kColumnasPrecio, indice / kColumnasPrecio);
  double precio = unidad->PrecioGuardado(indice).Importe().Valor();
  // A nonzero price is rounded to the unit's own price decimals before it is used.
  if (precio != 0.0) precio = RedondearDecimales(precio, unidad->DecimalesPrecio());
  double importe = 0.0;
  if (cantidad == 0.0) {
    importe = precio * rendimiento_;
  } else {
    // The yield is rounded twice: first to decimalesRendimiento, then, after the factor and the
    // division, to the larger of that and dfs.
    double y = RedondearDecimales(rendimiento_, decimalesRendimiento);
    if (a.aplicados) y *= factor_;
    // Unlike elements, the division is skipped whenever the first mark is set, whatever the kind.
    if (!a.unitarios) y /= cantidad;
    importe = precio * RedondearDecimales(y, std::max<int>(decimalesRendimiento, a.dfs));
  }
  return Dinero(importe, static_cast<uint8_t>(a.di));
}

// The current price setting counts from 1 and columns from 0, hence the minus 1.
Dinero Consumo::PrecioElemento(double cantidad) {
  return ImporteLinea(ObtenerPrecioActual(GetBase()) - 1, cantidad);
}

// Only the percentage's value is kept, and the percentage is forgotten before the process is read.
// The base comes from the lines of the given kind.
Dinero Consumo::ImportePorcentajeProceso(int columna, double cantidad, int tipo) {
  const uint8_t di = DecimalesImporte();
  ::Porcentaje* porcentaje = TienePorcentaje() ? Porcentaje() : nullptr;
  if (!porcentaje) return Dinero(0.0, di);
  const double valor = porcentaje->Valor(columna);
  porcentaje->Forget();
  ::Proceso* proceso = Proceso();
  if (!proceso) return Dinero(0.0, di);
  const double base = proceso->BasePorcentajeLineaTipo(this, columna, tipo).Valor();
  const double q = proceso->Cantidad();
  proceso->Forget();
  // The recorded amount is set to 0 here, not to the returned amount.
  importeCalculado_ = 0.0;
  return Dinero(q == cantidad ? valor / 100.0 * base : valor / 100.0 * base * q, di);
}

namespace {

// One function-local amount is shared by every line; it starts at 0 with 2 decimals.
Dinero& ImporteVacio() {
  static Dinero importe(0.0, 2);
  return importe;
}

}  // namespace

Dinero Consumo::ImporteConsumoVacio() { return ImporteVacio(); }

void Consumo::AsignarImporteConsumoVacio(const Dinero& importe) {
  // Copied whole: the shared amount takes the decimals it is given (assignment would keep its own).
  Dinero& vacio = ImporteVacio();
  vacio.PonerDecimales(importe.Decimales());
  vacio.PonerValor(importe.Valor());
}

// Elements take DES decimals, units DEC, and a percentage its own decimals. A line with none of
// these takes 2.
uint8_t Consumo::DecimalesPrecioComponente() {
  if (TieneElemento()) return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDES, 2);
  if (TieneUnidadDeObra()) return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDEC, 2);
  if (const Retenido<::Porcentaje> porcentaje(TienePorcentaje() ? Porcentaje() : nullptr); porcentaje)
    return porcentaje->Decimales();
  return 2;
}

Dinero Consumo::PrecioComponente() {
  const uint8_t decimales = DecimalesPrecioComponente();
  const Retenido<Turno> componente(Componente());
  // With no component the price is 0, still with the component's decimals.
  return Dinero(componente ? componente->ObtenerPrecio().Valor() : 0.0, decimales);
}

Dinero Consumo::BasePorcentaje() {
  const Retenido<::Proceso> proceso(Proceso());
  const uint8_t decimales = DecimalesUltimo();
  if (!proceso) return Dinero(0.0, decimales);
  // The base is taken for the current price column and carries the last-decimals setting.
  return Dinero(proceso->BasePorcentajeLinea(this, ObtenerPrecioActual(GetBase()) - 1).Valor(), decimales);
}
