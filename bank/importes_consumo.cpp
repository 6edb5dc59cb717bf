// Consumo: the amount of a decomposition line for a price column and a process quantity.
#include <algorithm>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"

namespace {

// The bank's figures a line amount reads, taken once per line from the cached root.
struct Ajustes {
  int drs = 4;
  int dfs = 4;
  int di = 2;
  bool aplicados = false;  // applied decimals: yields times the factor
  bool unitarios = false;  // unit yields: not divided by the quantity
  int variante = 0;
  int procesoActual = 1;
};

Ajustes LeerAjustes(PtBase* base) {
  Ajustes a;
  Banco* banco = BancoEnCache(base);
  if (!banco) return a;
  const DecimalesFiebdc& d = banco->Decimales();
  a.drs = d.DecimalesDRS();
  a.dfs = d.DecimalesDFS();
  a.di = d.DecimalesDI();
  a.aplicados = d.Modificado();
  a.unitarios = banco->PrimeraMarca();
  a.variante = banco->Variante();
  a.procesoActual = banco->ProcesoActual();
  return a;
}

}  // namespace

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
  const Ajustes a = LeerAjustes(GetBase());
  double importe = 0.0;
  if (const Retenido<::Elemento> elemento(TieneElemento() ? Elemento() : nullptr); elemento) {
    // Held until the amount is done, also when its price cannot be read.
    const int tipo = elemento->Tipo();
    const double precio = elemento->PrecioDeColumna(columna).Valor();
    const int d = std::max(a.drs, a.dfs);
    if (a.aplicados && a.unitarios && (tipo == 1 || tipo == 3)) {
      const double f = a.aplicados ? factor_ : 1.0;
      if (tipo == 3) {
        const double guardado = elemento->PrecioGuardadoDeColumna(columna).Valor();
        importe = precio * RedondearDecimales((1.0 - coeficiente_) * f, d) +
                  guardado * RedondearDecimales(coeficiente_ * f, d);
      } else {
        importe = precio * RedondearDecimales(f, d);
      }
      const double q = proceso.Cantidad();
      if (q != 0.0) importe /= q;
    } else if (cantidad == 0.0) {
      importe = precio * rendimiento_;
    } else {
      double y = rendimiento_;
      if (a.aplicados) y *= factor_;
      if (!(a.unitarios && tipo != 1 && tipo != 3)) y /= cantidad;
      importe = precio * RedondearDecimales(y, d);
    }
  } else if (::UnidadDeObra* unidad = TieneUnidadDeObra() ? UnidadDeObra() : nullptr) {
    double precio = unidad->PrecioGuardado(columna + 3 * (a.procesoActual - 1)).Importe().Valor();
    if (precio != 0.0) precio = RedondearDecimales(precio, unidad->DecimalesPrecio());
    if (cantidad == 0.0) {
      importe = precio * rendimiento_;
    } else {
      double y = RedondearDecimales(rendimiento_, a.drs);
      if (a.aplicados) y *= factor_;
      if (!a.unitarios) y /= cantidad;
      importe = precio * RedondearDecimales(y, std::max(a.drs, a.dfs));
    }
    unidad->Forget();
  } else if (::Porcentaje* porcentaje = TienePorcentaje() ? Porcentaje() : nullptr) {
    const double valor = porcentaje->Valor(columna);
    porcentaje->Forget();
    const double base = proceso.BasePorcentajeLinea(this, columna).Valor();
    const double q = proceso.Cantidad();
    if (a.variante == 3) {
      const double b = RedondearDecimales(base / 100.0, a.drs);
      importe = q == cantidad ? b * valor : q * b * valor;
    } else {
      importe = q == cantidad ? base * valor / 100.0 : base * q * valor / 100.0;
    }
  }
  const Dinero resultado(importe, static_cast<uint8_t>(a.di));
  importeCalculado_ = resultado.Valor();
  return resultado;
}

Dinero Consumo::PrecioElemento(double cantidad) {
  return ImporteLinea(ObtenerPrecioActual(GetBase()) - 1, cantidad);
}

Dinero Consumo::ImporteBasePorcentajeTipo(int columna, double cantidad, int tipo) {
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
  importeCalculado_ = 0.0;
  return Dinero(q == cantidad ? valor / 100.0 * base : valor / 100.0 * base * q, di);
}

namespace {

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
  return Dinero(componente ? componente->ObtenerPrecio().Valor() : 0.0, decimales);
}

Dinero Consumo::BasePorcentaje() {
  const Retenido<::Proceso> proceso(Proceso());
  const uint8_t decimales = DecimalesUltimo();
  if (!proceso) return Dinero(0.0, decimales);
  return Dinero(proceso->BasePorcentajeLinea(this, ObtenerPrecioActual(GetBase()) - 1).Valor(), decimales);
}
