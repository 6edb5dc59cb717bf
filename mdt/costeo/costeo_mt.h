// The earthworks costing that reads the work: the work's four earthworks parameters, the cost
// quantities of a live project movement (the twins of the layer's, mdt/capa_mt.h) and the quantity
// of each measurement line by price code.
#pragma once

#include <string>
#include <string_view>

class Obra;
namespace mdt {
class Movimiento;
}

// The names of the work's earthworks parameters.
inline constexpr const char* kParametroMTCDT = "DPTV_P_TIERRA_#MTCDT";
inline constexpr const char* kParametroMTCDR = "DPTV_P_ROCA_#MTCDR";
inline constexpr const char* kParametroMTSTRT = "DPTV_P_ROCA_#MTSTRT";
inline constexpr const char* kParametroMTCDRT = "DPTV_P_ROCA_#MTCDRT";

// The value of the work's parameter of that name into `valor`; false, `valor` untouched, when the
// work is null or holds no such parameter.
bool ParametroObraMT(Obra* obra, const char* nombre, double& valor);

// The rate per earth m3 (0 when missing).
double ValorMTCDT(Obra* obra);
// The rate per earth m3, else the rate per rock m3, else 0.
double ValorMTCDTOMTCDR(Obra* obra);

// What the measurement line of a price code measures.
enum class TerminoMedicionMT {
  kNinguno,   // nothing: quantity 0
  kVolumen,   // the volume moved
  kMTCD,      // CantidadMTCD
  kRocaNeta,  // VolumenRocaNeto
  kMTSTRT,    // CantidadMTSTRT
  kMTCDRT,    // CantidadMTCDRT
};
TerminoMedicionMT TerminoDeCodigoMedicion(std::string_view codigo);

// The live twins for a movement of an earthworks project. The shares are the movement's quantity
// (when its material is named "Tierra", or is of group A) over the project's initial quantity of
// earth (of group-A cuts); 0 without project or when that sum is 0.
double CuotaTierraMovimiento(const mdt::Movimiento& movimiento);
double CuotaRocaPrecorteMovimiento(const mdt::Movimiento& movimiento);
double CantidadMTCDMovimiento(const mdt::Movimiento& movimiento, Obra* obra);
// 0 without the precutting figure; the figure itself when it is not above 0.
double CantidadMTSTRTMovimiento(const mdt::Movimiento& movimiento, Obra* obra);
double MitadMTSTRTMovimiento(const mdt::Movimiento& movimiento, Obra* obra);
double CantidadMTCDRTMovimiento(const mdt::Movimiento& movimiento, Obra* obra);
// The quantity when the material is named "RocaDura" (else 0), less half of CantidadMTSTRTMovimiento
// and less CantidadMTCDRTMovimiento.
double VolumenRocaNetoMovimiento(const mdt::Movimiento& movimiento, Obra* obra);
// The quantity when the material is of group A, else 0.
double VolumenRocaPrecorteMovimiento(const mdt::Movimiento& movimiento);
double CantidadMedicionMovimiento(const mdt::Movimiento& movimiento, const std::string& codigo, Obra* obra);
