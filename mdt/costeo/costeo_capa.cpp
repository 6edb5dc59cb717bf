// A layer's cost quantities from the work's earthworks parameters.
#include "mdt/capa_mt.h"
#include "mdt/costeo/costeo_mt.h"
#include "persistence/conversiones_ptstring.h"
#include "works/obra.h"

// The rate per earth m3, or per rock m3 when the earth rate is missing, times the layer's earth
// share; 0 when neither parameter is found.
double CapaMT::CantidadMTCD(Obra* obra) const { return ValorMTCDTOMTCDR(obra) * GetCuotaTierra(); }

double CapaMT::CantidadMTSTRT(Obra* obra) const {
  double mtstrt = 0.0;
  // Without the work or the parameter the quantity is 0, whatever the layer's share.
  if (!ParametroObraMT(obra, kParametroMTSTRT, mtstrt)) return 0.0;
  return mtstrt * GetCuotaRocaPrecorte();
}

double CapaMT::MitadMTSTRT(Obra* obra) const { return 0.5 * CantidadMTSTRT(obra); }

double CapaMT::CantidadMTCDRT(Obra* obra) const {
  double mtcdrt = 0.0;
  double mtstrt = 0.0;
  if (!ParametroObraMT(obra, kParametroMTCDRT, mtcdrt) || !ParametroObraMT(obra, kParametroMTSTRT, mtstrt))
    return 0.0;
  // Example: mtcdrt 2, mtstrt 4 and precut share 0.5 give CantidadMTSTRT 2 and 0.05 × 2 × 2 = 0.2.
  const double cantidad = 0.05 * mtcdrt * CantidadMTSTRT(obra);
  // Dividing by mtstrt cancels the factor inside CantidadMTSTRT, so the result is 0.05 × mtcdrt ×
  // share (0.2 / 4 = 0.05 above); an mtstrt of 0 already makes the quantity 0.
  return mtstrt != 0.0 ? cantidad / mtstrt : cantidad;
}

double CapaMT::VolumenRocaNeto(Obra* obra) const {
  // With volume 100 and the figures above: 100 − 0.5 × 2 − 0.05 = 98.95.
  return VolumenAjustado() - 0.5 * CantidadMTSTRT(obra) - CantidadMTCDRT(obra);
}

double CapaMT::CantidadMedicion(const PtString& codigo, Obra* obra) const {
  // Codes outside the table map to kNinguno and give 0.
  switch (TerminoDeCodigoMedicion(PtStringATexto(codigo))) {
    case TerminoMedicionMT::kVolumen:
      return VolumenAjustado();
    case TerminoMedicionMT::kMTCD:
      return CantidadMTCD(obra);
    case TerminoMedicionMT::kRocaNeta:
      return VolumenRocaNeto(obra);
    case TerminoMedicionMT::kMTSTRT:
      return CantidadMTSTRT(obra);
    case TerminoMedicionMT::kMTCDRT:
      return CantidadMTCDRT(obra);
    case TerminoMedicionMT::kNinguno:
      break;
  }
  return 0.0;
}
