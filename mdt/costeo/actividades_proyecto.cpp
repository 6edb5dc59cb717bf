// The activities of a movement of a live earthworks project: what the movement gives each
// generator, and the second family's dispatcher and generators.
#include <cstdint>
#include <string>
#include <vector>

#include "mdt/costeo/actividades_movimiento.h"
#include "mdt/costeo/costeo_mt.h"
#include "mdt/costeo/fuente_actividades.h"
#include "mdt/movimiento.h"

namespace {

class FuenteMovimientoProyecto final : public FuenteActividades {
 public:
  explicit FuenteMovimientoProyecto(const mdt::Movimiento& movimiento) : movimiento_(movimiento) {}

  // The quantity is the movement's whole quantity.
  double Cantidad() const override { return movimiento_.GetCantidad(); }
  // The number as the symbol's signed integer (a number above the largest one wraps round).
  std::int32_t NumeroMaterial() const override {
    // The element's integer is cast to int32.
    return static_cast<std::int32_t>(movimiento_.GetEnteroElemento());
  }
  bool EsTierraVegetal() const override { return movimiento_.MaterialEsTierraVegetal(); }
  bool OrigenEnPrestamo() const override { return movimiento_.OrigenEnPrestamo(); }
  bool Directo() const override { return movimiento_.GetIndicadorDestinoDirecto(); }
  bool DestinoEnTerraplen() const override { return movimiento_.DestinoEnTerraplen(); }
  bool DestinoEnAcopio() const override { return movimiento_.DestinoEnAcopio(); }
  bool DestinoEnVertedero() const override { return movimiento_.DestinoEnVertedero(); }

  // The direct cut always asks for the direct codes.
  std::string CodigoExcavacion(bool mediaLadera) const override {
    std::string codigo;
    // When the movement is direct, the direct codes are requested even if the caller passed false.
    movimiento_.CodigoPrecioMaterial(codigo, mediaLadera || Directo());
    return codigo;
  }
  std::vector<std::string> CodigosMedicion(bool mediaLadera) const override {
    std::vector<std::string> codigos;
    // The same rule applies to the measurement codes: the direct set is used when either the
    // caller asks for hillside or the movement is direct.
    movimiento_.CodigosPrecioMaterial(codigos, mediaLadera || Directo());
    return codigos;
  }
  double CantidadMedicion(const std::string& codigo, Obra* obra) const override {
    // The measurement quantity is computed from the movement by CantidadMedicionMovimiento.
    return CantidadMedicionMovimiento(movimiento_, codigo, obra);
  }
  std::string CodigoTerraplen() const override {
    std::string codigo;
    // The fill code comes from OtrosCodigosPrecioMaterial, and the other fill code below comes
    // from OtroCodigoPrecioMaterial.
    movimiento_.OtrosCodigosPrecioMaterial(codigo);
    return codigo;
  }
  std::string OtroCodigoTerraplen() const override {
    std::string codigo;
    movimiento_.OtroCodigoPrecioMaterial(codigo);
    return codigo;
  }
  // The conversion factor comes from the movement itself, unlike the layer source, which reads a
  // material coefficient.
  double FactorConversion() const override { return movimiento_.FactorConversion(); }

  std::string TextoOrigen() const override { return movimiento_.DescripcionOrigen(); }
  std::string TextoDestino() const override { return movimiento_.DescripcionDestino(); }
  double EstacionInicialOrigen() const override { return movimiento_.EstacionInicialOrigen(); }
  double EstacionFinalOrigen() const override { return movimiento_.EstacionFinalOrigen(); }
  double EstacionInicialDestino() const override { return movimiento_.EstacionInicialDestino(); }
  double EstacionFinalDestino() const override { return movimiento_.EstacionFinalDestino(); }

  // The cut and the borrow pit both use the movement's own haul time; nothing is split by volume.
  double TiempoAcarreoDesmonte() const override { return movimiento_.TiempoAcarreo(); }
  double TiempoAcarreoPrestamo() const override { return movimiento_.TiempoAcarreo(); }
  // Project movements ask for six decimals, while layer-based sources do not.
  bool SeisDecimales() const override { return true; }

 private:
  const mdt::Movimiento& movimiento_;
};

}  // namespace

bool GenerarIntegracionMovimiento(mdt::Movimiento& movimiento, Tarea* origen, Tarea* destino, bool alinear) {
  // The source is a temporary that lives until the end of this full expression, so its reference
  // to the movement stays valid for the whole fill.
  return LlenarActividadesMovimiento(FuenteMovimientoProyecto(movimiento), origen, destino, alinear);
}

bool GenerarDesmonte(const mdt::Movimiento& movimiento, Tarea& tarea) {
  // Each single-activity generator wraps the movement in a fresh source and returns the filler's
  // answer unchanged.
  return LlenarDesmonte(FuenteMovimientoProyecto(movimiento), tarea);
}

bool GenerarDesmonteMediaLadera(const mdt::Movimiento& movimiento, Tarea& tarea) {
  return LlenarDesmonteMediaLadera(FuenteMovimientoProyecto(movimiento), tarea);
}

bool GenerarPrestamo(const mdt::Movimiento& movimiento, Tarea& tarea) {
  return LlenarPrestamo(FuenteMovimientoProyecto(movimiento), tarea);
}

bool GenerarTerraplen(const mdt::Movimiento& movimiento, Tarea& tarea) {
  return LlenarTerraplen(FuenteMovimientoProyecto(movimiento), tarea);
}

bool GenerarTerraplenMediaLadera(const mdt::Movimiento& movimiento, Tarea& tarea) {
  return LlenarTerraplenMediaLadera(FuenteMovimientoProyecto(movimiento), tarea);
}

bool GenerarAcopio(const mdt::Movimiento& movimiento, Tarea& tarea) {
  return LlenarAcopio(FuenteMovimientoProyecto(movimiento), tarea);
}
