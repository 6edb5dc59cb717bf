// The cost quantities of a live project movement, the twins of the layer's.
#include "mdt/costeo/costeo_mt.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "works/obra.h"

namespace {

// A zero total gives a share of 0 instead of a division by zero.
double CuotaMovimientoMT(double cantidad, double total) { return total != 0.0 ? cantidad / total : 0.0; }

}  // namespace

double CuotaTierraMovimiento(const mdt::Movimiento& movimiento) {
  const mdt::Proyecto* proyecto = movimiento.GetProyecto();
  if (!proyecto) return 0.0;
  // The value of EsDeMaterial("Tierra") is the numerator, over the project's summed initial earth
  // quantity.
  return CuotaMovimientoMT(movimiento.EsDeMaterial("Tierra"), proyecto->SumarCantidadInicialTierra());
}

double CuotaRocaPrecorteMovimiento(const mdt::Movimiento& movimiento) {
  const mdt::Proyecto* proyecto = movimiento.GetProyecto();
  if (!proyecto) return 0.0;
  // The group-A volume over the project's initial group-A cut quantity; a movement outside group A
  // gets 0.
  return CuotaMovimientoMT(VolumenRocaPrecorteMovimiento(movimiento),
                           proyecto->SumarCantidadInicialDesmonteGrupoA());
}

double CantidadMTCDMovimiento(const mdt::Movimiento& movimiento, Obra* obra) {
  return ValorMTCDTOMTCDR(obra) * CuotaTierraMovimiento(movimiento);
}

double CantidadMTSTRTMovimiento(const mdt::Movimiento& movimiento, Obra* obra) {
  double mtstrt = 0.0;
  if (!ParametroObraMT(obra, kParametroMTSTRT, mtstrt)) return 0.0;
  // Unlike the layer's twin, a figure of 0 or below is returned as it is, not scaled; mtstrt −2
  // gives −2 whatever the share.
  if (!(mtstrt > 0.0)) return mtstrt;
  return mtstrt * CuotaRocaPrecorteMovimiento(movimiento);
}

double MitadMTSTRTMovimiento(const mdt::Movimiento& movimiento, Obra* obra) {
  return 0.5 * CantidadMTSTRTMovimiento(movimiento, obra);
}

double CantidadMTCDRTMovimiento(const mdt::Movimiento& movimiento, Obra* obra) {
  double mtcdrt = 0.0;
  double mtstrt = 0.0;
  if (!ParametroObraMT(obra, kParametroMTCDRT, mtcdrt) || !ParametroObraMT(obra, kParametroMTSTRT, mtstrt))
    return 0.0;
  // For a positive mtstrt this reduces, as for the layer, to 0.05 × mtcdrt × share.
  const double cantidad = 0.05 * mtcdrt * CantidadMTSTRTMovimiento(movimiento, obra);
  // With a negative mtstrt the figure cancels itself: mtcdrt 2 and mtstrt −2 give 0.05 × 2 × (−2)
  // = −0.2, then −0.2 / −2 = 0.1.
  return mtstrt != 0.0 ? cantidad / mtstrt : cantidad;
}

double VolumenRocaNetoMovimiento(const mdt::Movimiento& movimiento, Obra* obra) {
  // The value of EsDeMaterial("RocaDura") stands where the layer uses its adjusted volume.
  return movimiento.EsDeMaterial("RocaDura") - 0.5 * CantidadMTSTRTMovimiento(movimiento, obra) -
         CantidadMTCDRTMovimiento(movimiento, obra);
}

double VolumenRocaPrecorteMovimiento(const mdt::Movimiento& movimiento) {
  // The full quantity, not a share: the share comes from dividing by the project's total.
  return movimiento.MaterialEnGrupoA() ? movimiento.GetCantidad() : 0.0;
}

double CantidadMedicionMovimiento(const mdt::Movimiento& movimiento, const std::string& codigo, Obra* obra) {
  // The same table as for a layer, so both give one term per code.
  switch (TerminoDeCodigoMedicion(codigo)) {
    case TerminoMedicionMT::kVolumen:
      return movimiento.GetCantidad();
    case TerminoMedicionMT::kMTCD:
      return CantidadMTCDMovimiento(movimiento, obra);
    case TerminoMedicionMT::kRocaNeta:
      return VolumenRocaNetoMovimiento(movimiento, obra);
    case TerminoMedicionMT::kMTSTRT:
      return CantidadMTSTRTMovimiento(movimiento, obra);
    case TerminoMedicionMT::kMTCDRT:
      return CantidadMTCDRTMovimiento(movimiento, obra);
    case TerminoMedicionMT::kNinguno:
      break;
  }
  return 0.0;
}
