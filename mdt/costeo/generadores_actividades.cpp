// The six generators of work-plan activities and the dispatcher that fills the pair of a movement,
// written once over what a movement gives (mdt/costeo/fuente_actividades.h).
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "core/catalogo_recurso.h"
#include "core/redondeo.h"
#include "mdt/costeo/fuente_actividades.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/simbolo.h"
#include "plan/tarea.h"
#include "works/certificaciones_comunes.h"
#include "works/medicion.h"
#include "works/obra.h"

namespace {

constexpr const char* kCatalogoIntegracion = "INTEGRACION_VEXO";
constexpr const char* kUnidadAcopio = "ABC993a";
constexpr const char* kUnidadAcarreo = "~QDB0010";
constexpr const char* kClaveTerraplen = "terrapl\xE9n";

// A number in an activity's text: the shortest form that reads back the same, or six decimals.
std::string NumeroActividad(double valor, bool seisDecimales) {
  if (!seisDecimales) return PtString(valor).Narrow();
  std::array<char, 400> texto{};
  const auto [fin, error] =
      std::to_chars(texto.data(), texto.data() + texto.size(), valor, std::chars_format::fixed, 6);
  return error == std::errc() ? std::string(texto.data(), fin) : std::string();
}

// A station in kilometres and metres, "12+345": the station rounded to a whole number, the
// thousands and the remainder (with the station's sign), each without leading zeros.
std::string TextoEstacion(double estacion) {
  const double metros = std::trunc(RedondearDecimales(estacion, 0));
  const double resto = std::fmod(metros, 1000.0) + 0.0;  // + 0.0: no "-0"
  const double miles = (metros - resto) / 1000.0 + 0.0;
  return NumeroActividad(miles, false) + "+" + NumeroActividad(resto, false);
}

// Days that the quantity takes at the yield, 3 decimals; 0 when the yield gives no finite number
// (a yield of 0).
float DuracionActividad(double cantidad, double rendimiento) {
  const double dias = RedondearDecimales(cantidad / rendimiento, 3);
  return std::isfinite(dias) ? static_cast<float>(dias) : 0.0F;
}

// What one generator call reads of the activity's database: its bank, its work and the message
// catalogue of the activities' texts.
class LecturaActividad {
 public:
  explicit LecturaActividad(Tarea& tarea)
      : tarea_(tarea), banco_(ObtenerBanco(tarea.GetBase())), catalogo_(kCatalogoIntegracion) {}

  bool TieneBanco() const { return static_cast<bool>(banco_); }
  // The bank's unit of exactly that code, held; empty for an empty code or without one.
  Retenido<UnidadDeObra> Unidad(const std::string& codigo) const {
    if (!banco_ || codigo.empty()) return Retenido<UnidadDeObra>();
    return Retenido<UnidadDeObra>(banco_->BuscarUnidadDeObraPorCodigo(PtString(codigo)));
  }
  // The work of the database (null without one), loaded on first use.
  Obra* ObraActividad() {
    if (!obraLeida_) {
      obra_ = Retenido<Obra>(ObraDeLaBase(tarea_.GetBase()));
      obraLeida_ = true;
    }
    return obra_.get();
  }
  // The catalogue's text of the key; empty when the catalogue or the key is missing.
  std::string Texto(const char* clave) const { return catalogo_.ObtenerTexto(clave); }

 private:
  Tarea& tarea_;
  Retenido<Banco> banco_;
  CatalogoRecurso catalogo_;
  Retenido<Obra> obra_;
  bool obraLeida_ = false;
};

// Sets the yield (string member 1) and the duration of the quantity at that yield.
double AsignarRendimiento(Tarea& tarea, UnidadDeObra& unidad, double cantidad) {
  const double rendimiento = unidad.FactorProcesoActual();
  tarea.AsignarCadena1Numero(rendimiento);
  tarea.AsignarDuracion(DuracionActividad(cantidad, rendimiento));
  return rendimiento;
}

// A new measurement line of the total, stored in the activity's database and appended to it; its
// unit, when there is one, appended too.
void AnadirLineaMedicion(Tarea& tarea, double total, UnidadDeObra* unidad) {
  auto* medicion = NuevoEnBaseComprobado<Medicion>(tarea, tarea.GetBase());
  const Retenido<Medicion> nueva(medicion);
  medicion->PonerTotal(total);
  tarea.Comprobar(medicion->Store(0));
  tarea.AnadirMedicion(medicion);
  if (unidad) tarea.AnadirUnidadDeObra(unidad);
}

// One line per code of the excavation's measurement list, each with its quantity and its unit.
void AnadirLineasExcavacion(const FuenteActividades& fuente, Tarea& tarea, LecturaActividad& lectura,
                            bool mediaLadera) {
  for (const std::string& codigo : fuente.CodigosMedicion(mediaLadera)) {
    const Retenido<UnidadDeObra> unidad = lectura.Unidad(codigo);
    AnadirLineaMedicion(tarea, fuente.CantidadMedicion(codigo, lectura.ObraActividad()), unidad.get());
  }
}

void AnadirLineaAcarreo(Tarea& tarea, LecturaActividad& lectura, double horas) {
  const Retenido<UnidadDeObra> unidad = lectura.Unidad(kUnidadAcarreo);
  AnadirLineaMedicion(tarea, horas, unidad.get());
}

void AsignarPosiciones(Tarea& tarea, double inicial, double final) {
  tarea.AsignarPosicionInicial(static_cast<float>(inicial / 1000.0));
  tarea.AsignarPosicionFinal(static_cast<float>(final / 1000.0));
}

// The activity's new symbol of the five integers; with `posicionNula`, an activity whose two
// positions are 0 gets 5 as the first.
void AsignarSimboloActividad(Tarea& tarea, const std::array<std::int32_t, 5>& enteros, bool posicionNula) {
  auto* simbolo = new Simbolo(enteros[0], enteros[1], enteros[2], enteros[3], enteros[4]);
  if (posicionNula && tarea.ObtenerPosicionInicial() == 0.0F && tarea.ObtenerPosicionFinal() == 0.0F)
    simbolo->AsignarPrimerEntero(5);
  tarea.Comprobar(tarea.AsignarSimbolo(simbolo));
}

// The text of the key, the unit's code, " ", the yield, the yield's words, the quantity's words and
// the quantity.
std::string TextoActividad(const LecturaActividad& lectura, const char* clave, const std::string& codigo,
                           double rendimiento, double cantidad, bool seisDecimales) {
  return lectura.Texto(clave) + codigo + " " + NumeroActividad(rendimiento, seisDecimales) +
         lectura.Texto("UNIDREND") + lectura.Texto("MEDIC") + NumeroActividad(cantidad, seisDecimales);
}

// The given text, or when it is empty the key's text and the two stations.
std::string ResumenTramo(const LecturaActividad& lectura, const std::string& texto, const char* clave,
                         double inicial, double final) {
  if (!texto.empty()) return texto;
  return lectura.Texto(clave) + TextoEstacion(inicial) + " - " + TextoEstacion(final);
}

std::string CodigoDe(const UnidadDeObra& unidad) { return unidad.ObtenerCodigo().Narrow(); }

// The cut and the direct cut: the same steps with their own texts, symbol and keywords.
bool LlenarExcavacion(const FuenteActividades& fuente, Tarea& tarea, bool mediaLadera) {
  const double cantidad = fuente.Cantidad();
  if (!(cantidad > 0.0)) return false;
  LecturaActividad lectura(tarea);
  const Retenido<UnidadDeObra> unidad = lectura.Unidad(fuente.CodigoExcavacion(mediaLadera));
  if (!unidad) return false;
  const double rendimiento = AsignarRendimiento(tarea, *unidad, cantidad);
  AnadirLineasExcavacion(fuente, tarea, lectura, mediaLadera);
  const double inicial = fuente.EstacionInicialOrigen();
  const double final = fuente.EstacionFinalOrigen();
  AsignarPosiciones(tarea, inicial, final);
  if (mediaLadera) {
    tarea.AsignarResumen(PtString(lectura.Texto("DESMEDLARE")));
    tarea.AsignarTexto(
        PtString(TextoActividad(lectura, "DESMEDLADE", CodigoDe(*unidad), rendimiento, cantidad, false)));
    AsignarSimboloActividad(tarea, {3, fuente.NumeroMaterial(), 5, 3, 0}, true);
    tarea.AnadirClave("media ladera");
  } else {
    AnadirLineaAcarreo(tarea, lectura, fuente.TiempoAcarreoDesmonte());
    tarea.AsignarResumen(PtString(ResumenTramo(lectura, fuente.TextoOrigen(), "DESMONRE", inicial, final)));
    tarea.AsignarTexto(PtString(TextoActividad(lectura, "DESMONDE", CodigoDe(*unidad), rendimiento, cantidad,
                                               fuente.SeisDecimales())));
    AsignarSimboloActividad(tarea, {3, fuente.NumeroMaterial(), 0, 5, 0}, true);
    tarea.AnadirClave(fuente.EsTierraVegetal() ? "transporte de tierra vegetal" : "transporte de desmonte");
  }
  tarea.AnadirClave("desmonte");
  return true;
}

// The fill and the direct fill. The direct fill needs its second unit: without it nothing is set.
bool LlenarColocacion(const FuenteActividades& fuente, Tarea& tarea, bool mediaLadera) {
  const std::string codigo = fuente.CodigoTerraplen();
  const double cantidad = fuente.Cantidad();
  if (codigo.empty() || !(cantidad > 0.0)) return false;
  LecturaActividad lectura(tarea);
  const Retenido<UnidadDeObra> unidad = lectura.Unidad(codigo);
  if (!unidad) return false;
  const Retenido<UnidadDeObra> segunda = lectura.Unidad(fuente.OtroCodigoTerraplen());
  if (mediaLadera && !segunda) return false;
  const double rendimiento = AsignarRendimiento(tarea, *unidad, cantidad);
  AnadirLineaMedicion(tarea, cantidad * fuente.FactorConversion(), nullptr);
  if (segunda) tarea.AnadirUnidadDeObra(segunda.get());
  const double inicial = fuente.EstacionInicialDestino();
  const double final = fuente.EstacionFinalDestino();
  AsignarPosiciones(tarea, inicial, final);
  const std::string codigoSegunda = segunda ? CodigoDe(*segunda) : std::string("vacio");
  if (mediaLadera) {
    tarea.AsignarResumen(PtString(lectura.Texto("TERMEDLARE")));
    tarea.AsignarTexto(
        PtString(TextoActividad(lectura, "TERMEDLADE", codigoSegunda, rendimiento, cantidad, false)));
    AsignarSimboloActividad(tarea, {4, fuente.NumeroMaterial(), 5, 3, 0}, true);
    tarea.AnadirClave("media ladera");
  } else {
    tarea.AsignarResumen(PtString(ResumenTramo(lectura, fuente.TextoDestino(), "TERRAPRE", inicial, final)));
    tarea.AsignarTexto(PtString(
        TextoActividad(lectura, "TERRAPDE", codigoSegunda, rendimiento, cantidad, fuente.SeisDecimales())));
    AsignarSimboloActividad(tarea, {4, fuente.NumeroMaterial(), 0, 5, 0}, true);
  }
  tarea.AnadirClave(kClaveTerraplen);
  return true;
}

}  // namespace

bool LlenarDesmonte(const FuenteActividades& fuente, Tarea& tarea) {
  return LlenarExcavacion(fuente, tarea, false);
}

bool LlenarDesmonteMediaLadera(const FuenteActividades& fuente, Tarea& tarea) {
  return LlenarExcavacion(fuente, tarea, true);
}

bool LlenarPrestamo(const FuenteActividades& fuente, Tarea& tarea) {
  tarea.AsignarResumen(PtString("Prestamo"));
  LecturaActividad lectura(tarea);
  const Retenido<UnidadDeObra> unidad = lectura.Unidad(fuente.CodigoExcavacion(false));
  if (!unidad) return false;
  const double cantidad = fuente.Cantidad();
  const double rendimiento = AsignarRendimiento(tarea, *unidad, cantidad);
  AnadirLineasExcavacion(fuente, tarea, lectura, false);
  AnadirLineaAcarreo(tarea, lectura, fuente.TiempoAcarreoPrestamo());
  AsignarPosiciones(tarea, fuente.EstacionInicialOrigen(), fuente.EstacionFinalOrigen());
  tarea.AsignarTexto(PtString("Prestamo: " + CodigoDe(*unidad) + " " + NumeroActividad(rendimiento, false) +
                              " m3*dia Volumen = " + NumeroActividad(cantidad, false)));
  AsignarSimboloActividad(tarea, {1, fuente.NumeroMaterial(), 0, 5, 0}, false);
  tarea.AnadirClave("transporte de prestamos");
  tarea.AnadirClave("desmonte");
  return true;
}

bool LlenarTerraplen(const FuenteActividades& fuente, Tarea& tarea) {
  return LlenarColocacion(fuente, tarea, false);
}

bool LlenarTerraplenMediaLadera(const FuenteActividades& fuente, Tarea& tarea) {
  return LlenarColocacion(fuente, tarea, true);
}

bool LlenarAcopio(const FuenteActividades& fuente, Tarea& tarea) {
  LecturaActividad lectura(tarea);
  const Retenido<UnidadDeObra> unidad = lectura.Unidad(kUnidadAcopio);
  if (!unidad) return false;
  const double cantidad = fuente.Cantidad();
  const double rendimiento = AsignarRendimiento(tarea, *unidad, cantidad);
  AnadirLineaMedicion(tarea, cantidad, nullptr);
  AsignarPosiciones(tarea, fuente.EstacionInicialDestino(), fuente.EstacionFinalDestino());
  tarea.AsignarResumen(PtString(lectura.Texto("ACOPIORE") + fuente.TextoDestino()));
  tarea.AsignarTexto(
      PtString(TextoActividad(lectura, "ACOPIODE", CodigoDe(*unidad), rendimiento, cantidad, false)));
  AsignarSimboloActividad(tarea, {1, fuente.NumeroMaterial(), 0, 3, 0}, false);
  tarea.AnadirClave("acopio");
  return true;
}

bool LlenarActividadesMovimiento(const FuenteActividades& fuente, Tarea* origen, Tarea* destino,
                                 bool alinear) {
  if (!origen || !destino) return false;
  bool origenLleno = false;
  if (fuente.OrigenEnPrestamo()) {
    origenLleno = LlenarPrestamo(fuente, *origen);
  } else if (fuente.Directo()) {
    origenLleno = LlenarDesmonteMediaLadera(fuente, *origen);
  } else {
    origenLleno = LlenarDesmonte(fuente, *origen);
  }
  const bool tierraVegetal = fuente.EsTierraVegetal();
  bool destinoGenerado = true;
  bool destinoLleno = false;
  if (fuente.DestinoEnTerraplen() && !tierraVegetal) {
    destinoLleno =
        fuente.Directo() ? LlenarTerraplenMediaLadera(fuente, *destino) : LlenarTerraplen(fuente, *destino);
  } else if (fuente.DestinoEnAcopio()) {
    destinoLleno = LlenarAcopio(fuente, *destino);
  } else {
    destinoGenerado = false;
  }
  const bool resultado = destinoGenerado ? destinoLleno : origenLleno;
  if (tierraVegetal || fuente.DestinoEnVertedero()) return resultado;
  destino->AnadirPredecesora(origen, Tarea::kFinFin, 0.0F);
  // Only between two filled activities: an activity left unfilled keeps its duration -1, so that its
  // caller drops it.
  if (alinear && origenLleno && destinoLleno && destino->FinCalculado() != origen->FinCalculado())
    destino->AsignarDuracion(origen->ObtenerDuracion());
  return resultado;
}
