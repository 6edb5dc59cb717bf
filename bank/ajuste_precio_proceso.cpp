// Proceso: the price adjustment, which rewrites the yields of the lines a kind filter selects so
// that the process reaches a target price, and the surcharge later percentage lines put on a line.
#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/proceso.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"

namespace {

// Calls `visitar`(line, amount, amount with surcharge) for each line of the process the filter
// selects, in order, each held meanwhile, until it answers false. Amounts are the current column's
// for quantity 1.
template <class Visitar>
void RecorrerLineasDelFiltro(Proceso& proceso, const std::array<int, 7>& filtro, Visitar visitar) {
  const int columna = ObtenerPrecioActual(proceso.GetBase()) - 1;
  ConsumoOnDemandLSet& lineas = proceso.Consumos();
  for (int k = 0; k < lineas.GetNum(); ++k) {
    Consumo* cargada = nullptr;
    const int estado = lineas.Get(cargada, k);
    if (estado == pt::kNoSuchObject || !cargada) continue;
    proceso.Comprobar(estado);
    const Retenido<Consumo> linea(cargada);
    if (linea->SeleccionarPorTipo(filtro) == 0) continue;
    const Dinero importe = linea->ImporteLineaEn(proceso, columna, 1.0);
    Dinero conRecargo = importe;
    conRecargo.Sumar(proceso.ImporteRecargos(linea.get()));
    if (!visitar(*linea, importe, conRecargo)) return;
  }
}

// The yield written when it stays above 0 (line stored); otherwise the line is left as it is.
void EscribirRendimientoAjustado(Consumo& linea, double rendimiento) {
  if (!(rendimiento > 0.0)) return;
  linea.AsignarRendimiento(rendimiento);
  linea.Comprobar(linea.Store(0));
}

}  // namespace

Dinero Proceso::ImporteRecargos(Consumo* linea) {
  const int marcas = linea->Marcas();
  double valores = 0.0;
  bool posterior = false;
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* otra = nullptr;
    const int estado = consumos_.Get(otra, k);
    if (estado == pt::kNoSuchObject || !otra) continue;
    Comprobar(estado);
    const Retenido<Consumo> retenida(otra);
    if (otra == linea) {
      posterior = true;
    } else if (posterior && otra->TienePorcentaje() && (otra->Marcas() & ~marcas) == 0) {
      valores += otra->PrecioComponente().Valor();
    }
  }
  const double importe = linea->ImporteLineaEn(*this, ObtenerPrecioActual(GetBase()) - 1, 1.0).Valor();
  return Dinero(importe * valores / 100.0, 0);
}

void Proceso::AjustarPrecio(const Dinero& objetivo, const std::array<int, 7>& filtro) {
  const int columna = ObtenerPrecioActual(GetBase()) - 1;
  Dinero total(0.0, 2);
  RecorrerLineasDelFiltro(*this, filtro, [&](Consumo&, const Dinero&, const Dinero& conRecargo) {
    total.Sumar(conRecargo);
    return true;
  });
  total.Dividir(cantidad_);
  Comprobar(Store(0));
  RepartirDiferenciaPrecio(filtro, objetivo.Diferencia(CalcularPrecio(columna, true)), total);
  const Dinero resto = objetivo.Diferencia(CalcularPrecio(columna, true));
  if (resto.Valor() != 0.0) AsignarRestoPrecio(filtro, resto, total);
  Comprobar(Store(0));
}

void Proceso::RepartirDiferenciaPrecio(const std::array<int, 7>& filtro, const Dinero& diferencia,
                                       const Dinero& total) {
  const uint8_t dr = DecimalesRendimiento();
  RecorrerLineasDelFiltro(
      *this, filtro, [&](Consumo& linea, const Dinero& importe, const Dinero& conRecargo) {
        const double cuota = total.Valor() == 0.0 ? 0.0 : conRecargo.Valor() / total.Valor();
        const double parte = RedondearDecimales(cuota * diferencia.Valor(), diferencia.Decimales());
        // The price of one unit of yield, surcharges included; 0 for a line of no amount.
        const double unitario = importe.Valor() == 0.0
                                    ? 0.0
                                    : conRecargo.Valor() / importe.Valor() * linea.PrecioComponente().Valor();
        double rendimiento = linea.Rendimiento();
        if (unitario != 0.0) rendimiento += parte / unitario;
        EscribirRendimientoAjustado(linea, RedondearDecimales(rendimiento, dr));
        return true;
      });
  Comprobar(Store(0));
}

// The rest goes to the first selected line whatever the total.
void Proceso::AsignarRestoPrecio(const std::array<int, 7>& filtro, const Dinero& diferencia,
                                 const Dinero& /*total*/) {
  const uint8_t dr = DecimalesRendimiento();
  RecorrerLineasDelFiltro(
      *this, filtro, [&](Consumo& linea, const Dinero& importe, const Dinero& conRecargo) {
        const double cuota = conRecargo.Valor() == 0.0 ? 0.0 : importe.Valor() / conRecargo.Valor();
        const double precio = linea.PrecioComponente().Valor();
        double rendimiento = linea.Rendimiento();
        if (precio != 0.0) rendimiento += cuota * diferencia.Valor() / precio;
        EscribirRendimientoAjustado(linea, RedondearDecimales(rendimiento, dr));
        return false;
      });
}
