// The activities of a layer of a text model's movement record: what the record and the layer give
// each generator, and the first family's dispatcher and generators.
#include <cstdint>
#include <string>
#include <vector>

#include "mdt/capa_mt.h"
#include "mdt/costeo/actividades_movimiento.h"
#include "mdt/costeo/fuente_actividades.h"
#include "mdt/movimiento_mt.h"
#include "persistence/conversiones_ptstring.h"
#include "platform/objectdb/valuesets.h"

namespace {

// A layer and the movement record it points at (which must be set).
class FuenteCapaMT final : public FuenteActividades {
 public:
  // Only references are held, so the source must not outlive the layer or the record.
  // LlenarDesdeCapa keeps both alive by building the source on its own stack for a single
  // generator call.
  FuenteCapaMT(const CapaMT& capa, const MovimientoMT& movimiento) : capa_(capa), movimiento_(movimiento) {}

  // The quantity is the layer's adjusted volume, not the volume of the whole movement record.
  double Cantidad() const override { return capa_.VolumenAjustado(); }
  std::int32_t NumeroMaterial() const override { return capa_.GetMaterial().GetNumero(); }
  bool EsTierraVegetal() const override { return capa_.EsTierraVegetal(); }
  bool OrigenEnPrestamo() const override { return movimiento_.GetDePrestamo(); }
  bool Directo() const override { return movimiento_.GetDirecto(); }
  bool DestinoEnTerraplen() const override { return movimiento_.DestinoEnTerraplen(); }
  bool DestinoEnAcopio() const override { return movimiento_.DestinoEnAcopio(); }
  bool DestinoEnVertedero() const override { return movimiento_.DestinoEnVertedero(); }

  // A layer has a single excavation code, so the hillside flag is ignored here.
  std::string CodigoExcavacion(bool /*mediaLadera*/) const override {
    PtString codigo;
    capa_.CodigoExcavacion(codigo);
    return PtStringATexto(codigo);
  }
  // The layer's code set is copied into a vector of standard strings, in the order that Items
  // gives.
  std::vector<std::string> CodigosMedicion(bool /*mediaLadera*/) const override {
    PtStringLSet lista;
    capa_.CodigosMedicion(lista);
    std::vector<std::string> codigos;
    for (const PtString& codigo : lista.Items()) codigos.push_back(PtStringATexto(codigo));
    return codigos;
  }
  double CantidadMedicion(const std::string& codigo, Obra* obra) const override {
    // The measurement quantity comes from the layer, with the code converted back to the
    // persistence string type.
    return capa_.CantidadMedicion(PtString(codigo), obra);
  }
  std::string CodigoTerraplen() const override {
    PtString codigo;
    capa_.CodigoTerraplen(codigo);
    return PtStringATexto(codigo);
  }
  std::string OtroCodigoTerraplen() const override {
    PtString codigo;
    capa_.OtroCodigoTerraplen(codigo);
    return PtStringATexto(codigo);
  }
  // The conversion factor is the material's coefficient at index 4.
  double FactorConversion() const override { return capa_.GetMaterial().GetCoeficiente(4); }

  std::string TextoOrigen() const override { return movimiento_.GetNombreDesmonte(); }
  std::string TextoDestino() const override { return movimiento_.GetNombreTerraplen(); }
  double EstacionInicialOrigen() const override { return movimiento_.EstacionInicial(); }
  double EstacionFinalOrigen() const override { return movimiento_.EstacionFinal(); }
  double EstacionInicialDestino() const override { return movimiento_.EstacionInicialDestinoAcarreo(); }
  double EstacionFinalDestino() const override { return movimiento_.EstacionFinalDestinoAcarreo(); }

  // The layer's own haul time for a record without volume period; else the layer's part of the
  // record's haul time by volume, the layer's own when that part is 0 (or the record has no volume).
  double TiempoAcarreoDesmonte() const override {
    // A negative period takes the layer's own time. For example, with a record volume of 1000, a
    // layer volume of 250 and a record haul time of 8, the layer's part is 8 × 250 / 1000 = 2.
    if (movimiento_.ObtenerPeriodo() < 0) return capa_.TiempoAcarreo();
    const double volumen = movimiento_.VolumenCalculado();
    const double horas = volumen != 0.0 ? movimiento_.GetTiempoAcarreoCapas() * Cantidad() / volumen : 0.0;
    return horas != 0.0 ? horas : capa_.TiempoAcarreo();
  }
  double TiempoAcarreoPrestamo() const override { return capa_.TiempoAcarreo(); }
  // Layer-based sources answer false, while the project movement source answers true.
  bool SeisDecimales() const override { return false; }

 private:
  const CapaMT& capa_;
  const MovimientoMT& movimiento_;
};

// Runs the generator over the layer; false for a layer without movement record.
template <class Generador>
bool LlenarDesdeCapa(const CapaMT& capa, Generador generador) {
  // A layer without a movement record returns false before any source is built, so the generator
  // never runs.
  const MovimientoMT* movimiento = capa.GetMovimiento();
  if (!movimiento) return false;
  const FuenteCapaMT fuente(capa, *movimiento);
  // The generator is taken by value, but each caller's lambda captures its activities by
  // reference, so the generator fills the caller's own objects.
  return generador(fuente);
}

}  // namespace

bool GenerarActividadesMovimientoMT(CapaMT& capa, Tarea* origen, Tarea* destino, bool alinear) {
  // The layer comes in as non-const but is passed on as a const reference; the origin and
  // destination pointers go to the shared dispatcher unchanged.
  return LlenarDesdeCapa(capa, [&](const FuenteActividades& fuente) {
    return LlenarActividadesMovimiento(fuente, origen, destino, alinear);
  });
}

bool GenerarDesmonteMT(const CapaMT& capa, Tarea& tarea) {
  return LlenarDesdeCapa(capa,
                         [&](const FuenteActividades& fuente) { return LlenarDesmonte(fuente, tarea); });
}

bool GenerarDesmonteMediaLaderaMT(const CapaMT& capa, Tarea& tarea) {
  return LlenarDesdeCapa(
      capa, [&](const FuenteActividades& fuente) { return LlenarDesmonteMediaLadera(fuente, tarea); });
}

bool GenerarPrestamoMT(const CapaMT& capa, Tarea& tarea) {
  return LlenarDesdeCapa(capa,
                         [&](const FuenteActividades& fuente) { return LlenarPrestamo(fuente, tarea); });
}

bool GenerarTerraplenMT(const CapaMT& capa, Tarea& tarea) {
  return LlenarDesdeCapa(capa,
                         [&](const FuenteActividades& fuente) { return LlenarTerraplen(fuente, tarea); });
}

bool GenerarTerraplenMediaLaderaMT(const CapaMT& capa, Tarea& tarea) {
  return LlenarDesdeCapa(
      capa, [&](const FuenteActividades& fuente) { return LlenarTerraplenMediaLadera(fuente, tarea); });
}

bool GenerarAcopioMT(const CapaMT& capa, Tarea& tarea) {
  return LlenarDesdeCapa(capa, [&](const FuenteActividades& fuente) { return LlenarAcopio(fuente, tarea); });
}
