// Material layers of the plain-record earthworks text model.
#include "mdt/capa_mt.h"

#include <cmath>
#include <limits>

#include "core/redondeo.h"
#include "mdt/indice_catalogo_mt.h"
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/movimiento_mt.h"
#include "mdt/texto_mdt.h"
#include "platform/objectdb/ptvalues.h"
#include "platform/objectdb/valuesets.h"

namespace {

// These globals are shared by every layer, and VolumenAjustado reads them on each call, so setting
// one changes the adjusted volume of every existing layer.
double coeficienteTierraDirecta = 1.0;
double coeficienteTransito = 1.0;
double coeficienteRoca = 1.0;

bool EsClaseRocaPrecorte(std::int32_t clase) { return clase == 3 || clase == 5 || clase == 7 || clase == 8; }

}  // namespace

double GetCoeficienteTierraDirecta() { return coeficienteTierraDirecta; }
void SetCoeficienteTierraDirecta(double coeficiente) { coeficienteTierraDirecta = coeficiente; }
double GetCoeficienteTransito() { return coeficienteTransito; }
void SetCoeficienteTransito(double coeficiente) { coeficienteTransito = coeficiente; }
double GetCoeficienteRoca() { return coeficienteRoca; }
void SetCoeficienteRoca(double coeficiente) { coeficienteRoca = coeficiente; }

// A null movement leaves both flags false. The flags are copied now, so later changes to the
// movement do not reach the layer.
CapaMT::CapaMT(MovimientoMT* movimiento)
    : dePrestamo_(movimiento != nullptr && movimiento->GetDePrestamo()),
      directo_(movimiento != nullptr && movimiento->GetDirecto()),
      movimiento_(movimiento) {}

bool CapaMT::EsRocaPrecorte() const { return EsClaseRocaPrecorte(material_.GetClase()); }

namespace {

// The tuning coefficient of a layer's class (earth only when moved directly).
double CoeficienteAjuste(std::int32_t clase, bool directo) {
  // Class 1 moved indirectly, class 0 and any class outside 0 to 8 all use 1.0.
  if (clase == 1 && directo) {
    return GetCoeficienteTierraDirecta();
  }
  if (clase == 2) {
    return GetCoeficienteTransito();
  }
  if (clase >= 3 && clase <= 8) {
    return GetCoeficienteRoca();
  }
  return 1.0;
}

}  // namespace

double CapaMT::VolumenAjustado() const {
  // Volume 100 with a fourth coefficient of 1.25 and a transit coefficient of 1.0 gives 80. A zero
  // divisor gives an infinite or non-number result.
  return volumen_ / material_.GetCoeficiente(4) * CoeficienteAjuste(material_.GetClase(), directo_);
}

void CapaMT::SetVolumenAjustado(double ajustado) {
  const double coeficiente = CoeficienteAjuste(material_.GetClase(), directo_);
  const double divisor = material_.GetCoeficiente(4);
  // Inverts VolumenAjustado: 80 with divisor 1.25 and coefficient 1.0 stores 100.
  volumen_ = coeficiente == 0.0 || divisor == 0.0 ? ajustado : ajustado / coeficiente * divisor;
}

double CapaMT::Toneladas() const { return material_.GetDensidad() * VolumenAjustado(); }

int CapaMT::NumeroCargas() const {
  const double volumen = VolumenAjustado();
  // The negated comparison also returns 0 for a volume that is not a number.
  if (!(volumen > 0.0)) {
    return 0;
  }
  // A volume no int of loads holds counts as the most loads an int holds.
  const double cargas = RedondearDecimales(volumen / 15.0 + 0.5, 0);
  // Comparing while still a double avoids converting an out-of-range value to int.
  if (cargas >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(cargas);
}

double CapaMT::Velocidad() const {
  const double d = distancia_;
  // Lower bounds are inclusive: 0.5 km gives 20, 2.9 km gives 28 and 10 km gives 45. A negative
  // distance gives 15.
  if (d < 0.5) {
    return 15.0;
  }
  if (d < 1.0) {
    return 20.0;
  }
  if (d < 2.0) {
    return 23.0;
  }
  if (d < 3.0) {
    return 28.0;
  }
  if (d < 5.0) {
    return 30.0;
  }
  if (d < 10.0) {
    return 40.0;
  }
  return 45.0;
}

double CapaMT::TiempoFijo() const { return distancia_ >= 3.0 ? 0.2333333333 : 0.167; }

double CapaMT::TiempoAcarreo() const {
  const bool sinPeriodo = movimiento_ == nullptr || movimiento_->ObtenerPeriodo() < 0;
  // A direct layer without a movement, or with a negative period, spends no haul time.
  if (directo_ && sinPeriodo) {
    return 0.0;
  }
  const double velocidad = Velocidad();
  // The distance over speed is added twice, for the trip out and back. For 4 loads over 2 km: 4 ×
  // (0.167 + 2/28 + 2/28) ≈ 1.239 h.
  return NumeroCargas() * (TiempoFijo() + distancia_ / velocidad + distancia_ / velocidad);
}

// The distance counts only for a layer with positive tonnes.
double CapaMT::DistanciaMedia() const { return Toneladas() > 0.0 ? distancia_ : 0.0; }

double CapaMT::VolumenRocaPrecorte() const { return EsRocaPrecorte() ? VolumenAjustado() : 0.0; }

double CapaMT::CuotaTierra(const ModeloTextoMT& modelo) const { return CuotaTierra(modelo.VolumenTierra()); }

double CapaMT::CuotaRocaPrecorte(const ModeloTextoMT& modelo) const {
  // Other classes return 0 without asking the model for its precut-rock total.
  return EsRocaPrecorte() ? CuotaRocaPrecorte(modelo.VolumenRocaPrecorte()) : 0.0;
}

double CapaMT::CuotaTierra(double volumenTierra) const {
  return volumenTierra == 0.0 ? 0.0 : VolumenAjustado() / volumenTierra;
}

double CapaMT::CuotaRocaPrecorte(double volumenRocaPrecorte) const {
  if (!EsRocaPrecorte() || volumenRocaPrecorte == 0.0) {
    return 0.0;
  }
  return VolumenAjustado() / volumenRocaPrecorte;
}

namespace {

// The excavation code of a soil class; `otra` for a class outside 0 to 8.
const char* CodigoExcavacionClase(std::int32_t clase, bool directo, const char* otra) {
  // Classes 1 and 2 share one code when moved directly. The two callers pass different codes for
  // classes outside 0 to 8.
  switch (clase) {
    case 0:
      return "ABB993a";
    case 1:
      return directo ? "ABB996i" : "ABB996fa";
    case 2:
      return directo ? "ABB996i" : "ABB996ea";
    case 3:
    case 4:
      return "ABB996aa";
    case 5:
    case 6:
      return "ABB996ba";
    case 7:
      return "ABB996ca";
    case 8:
      return "ABB996da";
    default:
      return otra;
  }
}

}  // namespace

void CapaMT::CodigoExcavacion(PtString& codigo) const {
  codigo = CodigoExcavacionClase(material_.GetClase(), directo_, "ABB996g");
}

PtString& CapaMT::PonerCodigoExcavacion(PtString& codigo) const {
  codigo = CodigoExcavacionClase(material_.GetClase(), directo_, "ABB996fa");
  return codigo;
}

void CapaMT::CodigosMedicion(PtStringLSet& codigos) const {
  const std::int32_t clase = material_.GetClase();
  const auto anadir = [&codigos](const char* codigo) { codigos.Append(PtString(codigo)); };
  // Topsoil gets its single code before the borrow check, even when it comes from a borrow pit.
  if (clase == 0) {
    anadir("ABB993a");
    return;
  }
  // This reads the movement's flag, not the layer's copy, so SetDePrestamo on the layer does not
  // change these codes.
  if (movimiento_ != nullptr && movimiento_->GetDePrestamo()) {
    anadir("ABB996fa");
    return;
  }
  // Codes are appended to whatever the set already holds; classes outside 1 to 8 add nothing.
  switch (clase) {
    case 1:
      anadir(directo_ ? "ABB996i" : "ABB996fa");
      anadir("ABB994h");
      break;
    case 2:
      anadir(directo_ ? "ABB996i" : "ABB996ea");
      break;
    case 3:
      anadir("ABB996aa");
      anadir("ABB995a");
      anadir("ABB995e");
      break;
    case 4:
      anadir("ABB996aa");
      break;
    case 5:
      anadir("ABB996ba");
      anadir("ABB995b");
      anadir("ABB995e");
      break;
    case 6:
      anadir("ABB996ba");
      break;
    case 7:
      anadir("ABB996ca");
      anadir("ABB995c");
      anadir("ABB995e");
      break;
    case 8:
      anadir("ABB996da");
      anadir("ABB995d");
      anadir("ABB995e");
      break;
    default:
      break;
  }
}

// Class 0 and classes outside 0 to 8 get the empty code.
void CapaMT::CodigoTerraplen(PtString& codigo) const {
  const std::int32_t clase = material_.GetClase();
  if (clase == 1) {
    codigo = "ABC993a";
  } else if (clase == 2) {
    codigo = "ABC993b";
  } else if (clase >= 3 && clase <= 8) {
    codigo = "ABC993c";
  } else {
    codigo = "";
  }
}

// Unlike CodigoTerraplen, class 0 gets its own code, and every class above 2, including those past
// 8 or negative, gets the rock code.
PtString& CapaMT::PonerCodigoTerraplen(PtString& codigo) const {
  const std::int32_t clase = material_.GetClase();
  if (clase == 0) {
    codigo = "ABB993f";
  } else if (clase == 1) {
    codigo = "ABC993a";
  } else if (clase == 2) {
    codigo = "ABC993b";
  } else {
    codigo = "ABC993c";
  }
  return codigo;
}

// Uses the same class bands as CodigoTerraplen, with empty for the rest.
void CapaMT::OtroCodigoTerraplen(PtString& codigo) const {
  const std::int32_t clase = material_.GetClase();
  if (clase == 1) {
    codigo = "ABC010";
  } else if (clase == 2) {
    codigo = "ABC020";
  } else if (clase >= 3 && clase <= 8) {
    codigo = "ABC030";
  } else {
    codigo = "";
  }
}

namespace mdt {

void ComprobarVolumenAjustadoMT(std::istream& ist, const CapaMT& capa) {
  // `isfinite` also catches a zero volume over a zero divisor, which is not a number rather than
  // infinite.
  if (!std::isfinite(capa.VolumenAjustado())) {
    throw ErrorValorModeloMT(LineaCampoMT(ist), "el material divide su volumen por 0",
                             capa.GetMaterial().GetCodigo());
  }
}

}  // namespace mdt

std::istream& LeerCapaMT(std::istream& ist, CapaMT& capa, const IndiceCatalogoMT& catalogo) {
  const std::string codigo = LeerLineaModeloMT(ist);
  const MaterialMT* material = catalogo.PrimeroDeCodigo(codigo);
  // A code not in the catalogue gives the default material instead of failing.
  capa.SetMaterial(material == nullptr ? MaterialMT{} : *material);
  const std::string volumen = LeerLineaModeloMT(ist);
  capa.SetVolumen(mdt::RealAdmitidoMT(ist, volumen));
  // The finiteness check is skipped when FilasInterrumpidasMT reports true for the volume text.
  if (!mdt::FilasInterrumpidasMT(ist, volumen)) {
    mdt::ComprobarVolumenAjustadoMT(ist, capa);
  }
  return ist;
}

std::istream& LeerCapaMT(std::istream& ist, CapaMT& capa, const std::vector<MaterialMT>& catalogo) {
  // A temporary index is built on every call; readers of many rows use the index overload.
  return LeerCapaMT(ist, capa, IndiceCatalogoMT(catalogo));
}

std::istream& LeerCapaMT(std::istream& ist, CapaMT& capa) {
  const std::vector<MaterialMT>* catalogo = ModeloTextoMT::CatalogoActual();
  // With no current catalogue every layer read gets the default material.
  return LeerCapaMT(ist, capa, catalogo == nullptr ? std::vector<MaterialMT>{} : *catalogo);
}

std::ostream& EscribirCapaMT(std::ostream& ost, const CapaMT& capa) {
  mdt::PrepararSalidaMT(ost);
  // The guard lives until return, so the volume is written under it.
  const mdt::LocaleClasico clasico(ost);
  ost << '|' << capa.GetMaterial().GetCodigo() << '|' << mdt::RealMT{capa.GetVolumen()} << '\n';
  ost.flush();
  return ost;
}

double SumarVolumenMaterial(const std::vector<CapaMT>& capas, const std::string& codigo) {
  double suma = 0.0;
  for (const CapaMT& capa : capas) {
    // Matches the exact code and adds adjusted volumes, so one non-finite layer makes the sum
    // non-finite.
    if (capa.GetMaterial().GetCodigo() == codigo) {
      suma += capa.VolumenAjustado();
    }
  }
  return suma;
}
