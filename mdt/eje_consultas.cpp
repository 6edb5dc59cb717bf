// Axes: accumulated volumes written into the profiles, the mass diagram and its box, answers by
// station, maxima and scales, totals by stretch, record and material, sums over the project's
// tasks on the axis, and the lists and counts of records.
#include <algorithm>
#include <any>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/conversion_entera.h"
#include "core/redondeo.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/registros_volumen.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "mdt/ubicaciones_indice.h"

namespace mdt {

namespace {

// A station truncated to an int; 0 when no int holds it.
int EstacionTruncada(double estacion) {
  if (!(estacion > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
        estacion < static_cast<double>(std::numeric_limits<int>::max()) + 1.0))
    return 0;
  return static_cast<int>(estacion);
}

// The first stretch that starts exactly at the station, or null.
template <typename Tramo>
const Tramo* TramoQueEmpieza(const std::vector<Tramo>& tramos, int estacion) {
  const double s = estacion;
  for (const auto& t : tramos)
    if (Perfil::MismaEstacion(t.GetEstacionInicial(), s)) return &t;
  return nullptr;
}

template <typename Tramo>
Point PuntoDeTramo(const std::vector<Tramo>& tramos, int estacion) {
  const Tramo* tramo = TramoQueEmpieza(tramos, estacion);
  if (!tramo) return {};
  // The figure's value is computed on a copy: the query leaves the axis's stretches as they are.
  Tramo copia(*tramo);
  const auto [x, y] = copia.PuntoFigura();
  return {x, y};
}

template <typename Tramo>
const Tramo* TramoQueContiene(const std::vector<Tramo>& tramos, double s) {
  for (const auto& t : tramos)
    if (t.GetEstacionInicial() <= s && s <= t.GetEstacionFinal()) return &t;
  return nullptr;
}

// The greatest value, starting from 0.
template <typename Valor>
double MaximoDesdeCero(const VectorPerfiles& perfiles, Valor valor) {
  double m = 0.0;
  for (const auto& p : perfiles) m = std::max(m, valor(*p));
  return m;
}

template <typename Contenedor, typename Valor>
double Suma(const Contenedor& elementos, Valor valor) {
  double suma = 0.0;
  for (const auto& e : elementos) suma += valor(e);
  return suma;
}

// The positions of the profiles in ascending station order, equal stations in vector order (a
// station that is not a number last): the running sums go along the axis whatever order its
// profiles were added in. No sort when the vector is already in that order.
std::vector<std::size_t> OrdenEstaciones(const VectorPerfiles& perfiles) {
  std::vector<std::size_t> orden(perfiles.size());
  for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  const auto menor = [&perfiles](std::size_t a, std::size_t b) {
    const double x = perfiles[a]->GetEstacion();
    const double y = perfiles[b]->GetEstacion();
    return !std::isnan(x) && (std::isnan(y) || x < y);
  };
  if (!std::is_sorted(orden.begin(), orden.end(), menor)) std::stable_sort(orden.begin(), orden.end(), menor);
  return orden;
}

// Cut and fill running sums written into every profile, in the order `orden` gives; `escribir`
// writes the variant's own total (receiving the profile's position in the vector).
template <typename Escribir>
double Acumular(const VectorPerfiles& perfiles, const std::vector<std::size_t>& orden, Escribir escribir) {
  double c = 0.0;
  double f = 0.0;
  double ultimo = 0.0;
  for (const std::size_t i : orden) {
    Perfil& p = *perfiles[i];
    c += p.SumarVolumenesDesmonte();
    f += p.GetVolumenTerraplen();
    p.SetCantidadFija(Perfil::CantidadFija::kDesmonteAcumulado, c);
    p.SetCantidadFija(Perfil::CantidadFija::kTerraplenAcumulado, f);
    ultimo = escribir(p, c - f, i);
  }
  return ultimo;
}

double EscribirConAportaciones(Perfil& p, double neto, std::size_t /*posicion*/) {
  const double v = neto + p.GetAportaciones();
  p.SetCantidadFija(Perfil::CantidadFija::kAcumuladoConAportaciones, v);
  return v;
}

}  // namespace

double Eje::AcumularVolumenes() {
  return Acumular(perfiles_, OrdenEstaciones(perfiles_), [](Perfil& p, double neto, std::size_t /*i*/) {
    p.SetCantidadFija(Perfil::CantidadFija::kAcumulado, neto);
    return neto;
  });
}

double Eje::AcumularConAportaciones() {
  return Acumular(perfiles_, OrdenEstaciones(perfiles_), EscribirConAportaciones);
}

double Eje::AcumularConAportacionesIniciales() {
  return Acumular(perfiles_, OrdenEstaciones(perfiles_), [](Perfil& p, double neto, std::size_t /*i*/) {
    const double v = neto + p.GetAportacionesIniciales();
    p.SetCantidadFija(Perfil::CantidadFija::kAcumuladoConAportacionesIniciales, v);
    return v;
  });
}

double Eje::AcumularVolumenesActuales() {
  double neto = 0.0;
  double actual = 0.0;
  const std::vector<std::size_t> orden = OrdenEstaciones(perfiles_);
  // The last station along the axis.
  const double ultimaEstacion = orden.empty() ? 0.0 : perfiles_[orden.back()]->GetEstacion();
  // The weighted progress at every profile's station, found in one pass over the locations.
  std::vector<double> estaciones;
  estaciones.reserve(perfiles_.size());
  for (const auto& p : perfiles_) estaciones.push_back(p->GetEstacion());
  const std::vector<double> avances = AvancesPonderadosEnEstaciones(*this, estaciones);
  return Acumular(perfiles_, orden, [&](Perfil& p, double /*bruto*/, std::size_t i) {
    const double c = RedondearDecimales(p.SumarVolumenesDesmonte(), 2);
    const double f = RedondearDecimales(p.GetVolumenTerraplen(), 2);
    neto += c - f;
    p.SetCantidadFija(Perfil::CantidadFija::kAcumulado, neto);
    const double e = RedondearDecimales(avances[i], 2);
    // A progress that is not a number (tasks whose initial quantities add up to 0) keeps the
    // previous value (tested before e != 0, which NaN would also satisfy).
    if (neto == 0.0 || std::isnan(e)) {
      // keeps its value
    } else if (e != 0.0) {
      actual = neto - e * neto;
    } else if (p.GetEstacion() == ultimaEstacion) {
      actual = 0.0;
    } else {
      actual = (c != 0.0 || f != 0.0) ? neto : 0.0;
    }
    p.SetCantidadFija(Perfil::CantidadFija::kAcumuladoActual, actual);
    return actual;
  });
}

std::pair<Point, Point> Eje::GetCajaDiagrama() const {
  if (diagrama_.empty()) {
    const std::vector<std::size_t> orden = OrdenEstaciones(perfiles_);
    Acumular(perfiles_, orden, EscribirConAportaciones);
    for (const std::size_t i : orden)
      diagrama_.push_back({perfiles_[i]->GetEstacion(), perfiles_[i]->GetAcumuladoConAportaciones()});
  }
  if (esquinaInferior_ == esquinaSuperior_) {
    Point menor;
    Point mayor;
    if (!diagrama_.empty()) menor = mayor = diagrama_.front();
    for (const auto& q : diagrama_) {
      menor = {std::min(menor.x, q.x), std::min(menor.y, q.y)};
      mayor = {std::max(mayor.x, q.x), std::max(mayor.y, q.y)};
    }
    esquinaInferior_ = menor;
    esquinaSuperior_ = mayor;
    const double extremo = ExtremoPerfiles();
    if (extremo < esquinaInferior_.y) esquinaInferior_.y = extremo;
    const double maximo = MaximoPerfiles();
    if (maximo > esquinaSuperior_.y) esquinaSuperior_.y = maximo;
  }
  return {esquinaInferior_, esquinaSuperior_};
}

Point Eje::GetDimensiones() const {
  const auto [inferior, superior] = GetCajaDiagrama();
  return {superior.x - inferior.x, superior.y - inferior.y};
}

std::pair<int, int> Eje::GetTramo(int estacion) const {
  const double s = estacion;
  if (const auto* t = TramoQueContiene(perfilesDesmonte_, s))
    return {EstacionTruncada(t->GetEstacionInicial()), EstacionTruncada(t->GetEstacionFinal())};
  if (const auto* t = TramoQueContiene(perfilesTerraplen_, s))
    return {EstacionTruncada(t->GetEstacionInicial()), EstacionTruncada(t->GetEstacionFinal())};
  return {0, 0};
}

Point Eje::GetPuntoDesmonte(int estacion) const { return PuntoDeTramo(perfilesDesmonte_, estacion); }
Point Eje::GetPuntoTerraplen(int estacion) const { return PuntoDeTramo(perfilesTerraplen_, estacion); }
Point Eje::GetPuntoExplanada1(int estacion) const { return PuntoDeTramo(perfilesExplanada1_, estacion); }
Point Eje::GetPuntoExplanada2(int estacion) const { return PuntoDeTramo(perfilesExplanada2_, estacion); }
Point Eje::GetPuntoExplanada3(int estacion) const { return PuntoDeTramo(perfilesExplanada3_, estacion); }

double Eje::GetEstacionMinimoDesmonte(int estacion) const {
  const auto* t = TramoQueEmpieza(perfilesDesmonte_, estacion);
  return t ? t->EstacionMinimoLocal() : 0.0;
}

double Eje::GetEstacionMinimoTerraplen(int estacion) const {
  const auto* t = TramoQueEmpieza(perfilesTerraplen_, estacion);
  return t ? t->EstacionMinimoLocal() : 0.0;
}

double Eje::MaximoDesmontePerfil() const {
  return MaximoDesdeCero(perfiles_, [](const Perfil& p) { return p.SumarVolumenesDesmonte(); });
}

double Eje::MaximoTerraplenPerfil() const {
  return MaximoDesdeCero(perfiles_, [](const Perfil& p) { return p.GetVolumenTerraplen(); });
}

double Eje::MaximoAreaDesmontePerfil() const {
  return MaximoDesdeCero(perfiles_, [](const Perfil& p) { return p.SumarAreasDesmonte(); });
}

double Eje::MaximoAreaTerraplenPerfil() const {
  return MaximoDesdeCero(perfiles_, [](const Perfil& p) { return p.GetAreaTerraplen(); });
}

Point Eje::EscalasRespectoEjeTroncal(const Proyecto& proyecto) const {
  const double f = proyecto.MaximoPerfilesEjeTroncal() + std::abs(proyecto.ExtremoPerfilesEjeTroncal());
  if (f == 0.0) return {};
  return {RedondearDecimales(MaximoDesmontePerfil() / f, 4),
          RedondearDecimales(MaximoTerraplenPerfil() / f, 4)};
}

namespace {

// The codes of the records of this axis, numbered; the place of each record's number (kNinguno for
// a record of another axis or none).
template <typename Registros>
CodigosRegistros CodigosPropios(const Registros& registros, const Eje* eje,
                                std::vector<std::size_t>& numeros) {
  CodigosRegistros codigos(registros.size());
  numeros.assign(registros.size(), CodigosRegistros::kNinguno);
  for (std::size_t i = 0; i < registros.size(); ++i)
    if (registros[i] && registros[i]->GetEje() == eje)
      numeros[i] = codigos.Agregar(registros[i]->GetNombre());
  return codigos;
}

}  // namespace

// The records' sums over their tasks, in one walk over the locations from the back: each record's
// sum adds its tasks in the order its own walk (tasks by code, reversed) adds them. A record of
// another axis still asks that axis.
double Eje::GetCantidadActualDesmontes() const {
  std::vector<std::size_t> numeros;
  const CodigosRegistros codigos = CodigosPropios(desmontes_, this, numeros);
  std::vector<double> sumas(codigos.Cuantos(), 0.0);
  RecorrerUbicaciones(GetUbicaciones(), true, [&](const Ubicacion& u) {
    const std::size_t n = codigos.Numero(u.GetNombre());
    if (n == CodigosRegistros::kNinguno) return;
    const auto t = u.GetTarea().lock();
    if (dynamic_cast<const TareaConAcarreos*>(t.get())) sumas[n] += t->GetCantidadActual();
  });
  std::size_t i = 0;
  return Suma(desmontes_, [&](const auto& d) {
    const std::size_t n = numeros[i++];
    if (!d) return 0.0;
    return n == CodigosRegistros::kNinguno ? d->SumarCantidadActualTareas() : sumas[n];
  });
}

namespace {

// A fill or formation-layer record's current quantity: its tasks' quantities as whole numbers (the
// order of a sum of whole numbers does not matter).
template <typename Registros>
double SumaEnteraRegistros(const Registros& registros, const Eje* eje) {
  if (registros.empty()) return 0.0;
  std::vector<std::size_t> numeros;
  const CodigosRegistros codigos = CodigosPropios(registros, eje, numeros);
  std::vector<long long> sumas(codigos.Cuantos(), 0);
  RecorrerUbicaciones(eje->GetUbicaciones(), false, [&](const Ubicacion& u) {
    const std::size_t n = codigos.Numero(u.GetNombre());
    if (n == CodigosRegistros::kNinguno) return;
    if (const auto t = u.GetTarea().lock()) sumas[n] += EnteroRedondeado(t->GetCantidadActual());
  });
  std::size_t i = 0;
  return Suma(registros, [&](const auto& r) {
    const std::size_t n = numeros[i++];
    if (!r) return 0.0;
    return n == CodigosRegistros::kNinguno ? r->GetCantidadActual() : static_cast<double>(sumas[n]);
  });
}

}  // namespace

double Eje::GetCantidadActualTerraplenes() const { return SumaEnteraRegistros(terraplenes_, this); }
double Eje::GetCantidadActualExplanadas1() const { return SumaEnteraRegistros(explanadas1_, this); }
double Eje::GetCantidadActualExplanadas2() const { return SumaEnteraRegistros(explanadas2_, this); }
double Eje::GetCantidadActualExplanadas3() const { return SumaEnteraRegistros(explanadas3_, this); }

double Eje::TotalDesmonteA() const {
  return Suma(perfilesDesmonte_, [](const auto& t) { return t.SumarVolumen(); });
}

double Eje::TotalDesmonteB() const {
  return Suma(perfilesDesmonte_, [](const auto& t) { return t.SumarVolumenesSinUso(); });
}

double Eje::TotalDesmonteC() const {
  return Suma(perfilesDesmonte_, [](const auto& t) { return t.SumarVolumenesConUso(); });
}

double Eje::TotalTerraplen() const {
  return Suma(perfilesTerraplen_, [](const auto& t) { return t.SumarVolumen(); });
}

double Eje::TotalExplanada1() const {
  return Suma(perfilesExplanada1_, [](const auto& t) { return t.SumarVolumen(); });
}

double Eje::TotalExplanada2() const {
  return Suma(perfilesExplanada2_, [](const auto& t) { return t.SumarVolumen(); });
}

double Eje::TotalExplanada3() const {
  return Suma(perfilesExplanada3_, [](const auto& t) { return t.SumarVolumen(); });
}

double Eje::SumarMaterialDesmonte(const std::string& material) const {
  return Suma(perfilesDesmonte_, [&material](const auto& t) { return t.SumarCantidad(material); });
}

void Eje::ListarMaterialesDesmonte(std::vector<std::pair<std::string, double>>& lista,
                                   const Proyecto& proyecto) const {
  std::vector<std::pair<std::string, double>> marcados;
  proyecto.ListarElementosMarcados(marcados);
  for (const auto& [codigo, cero] : marcados) {
    const double v = SumarMaterialDesmonte(codigo);
    if (v != 0.0) lista.emplace_back(codigo, v);
  }
}

double Eje::CantidadActualTareasDesmonte(Proyecto& proyecto) const {
  double suma = 0.0;
  for (const auto& t : proyecto.GetTareas())
    if (t && t->EsDesmonte() && t->AreaDeUbicacion() == this) suma += t->GetCantidadActual();
  return suma;
}

double Eje::CantidadActualTareasTerraplen(Proyecto& proyecto) const {
  double suma = 0.0;
  for (const auto& t : proyecto.GetTareas())
    if (t && t->NoEsExplanada() && t->AreaDeUbicacion() == this) suma += t->GetCantidadActual();
  return suma;
}

namespace {

// The whole quantities of the tasks with haulage of that material located on the area, summed in
// 64 bits (the sum of many 32-bit quantities does not overflow). One walk over the locations: the
// order of the tasks does not change a sum of whole numbers.
template <typename Cantidad>
double SumaEnteraMaterial(const Area& area, const std::string& codigoMaterial, Cantidad cantidad) {
  std::int64_t suma = 0;
  RecorrerUbicaciones(area.GetUbicaciones(), false, [&](const Ubicacion& u) {
    const auto tarea = u.GetTarea().lock();
    const auto* t = dynamic_cast<const TareaConAcarreos*>(tarea.get());
    if (t && t->GetMaterial() && t->GetMaterial()->GetCodigo() == codigoMaterial)
      suma += EnteroRedondeado(cantidad(*t));
  });
  return static_cast<double>(suma);
}

}  // namespace

double Eje::SumarCantidadActualMaterial(const std::string& codigoMaterial) const {
  return SumaEnteraMaterial(*this, codigoMaterial, [](const Tarea& t) { return t.GetCantidadActual(); });
}

double Eje::SumarCantidadInicialMaterial(const std::string& codigoMaterial) const {
  return SumaEnteraMaterial(*this, codigoMaterial, [](const Tarea& t) { return t.GetCantidadInicial(); });
}

int Eje::ListarPerfiles(std::vector<std::any>& lista) const {
  for (const auto& p : perfiles_) lista.emplace_back(p.get());
  return static_cast<int>(lista.size());
}

void Eje::ListarDesmontes(std::vector<std::any>& lista) const {
  for (const auto& d : desmontes_) lista.emplace_back(d.get());
}

void Eje::ListarTerraplenes(std::vector<std::any>& lista) const {
  for (const auto& t : terraplenes_) lista.emplace_back(t.get());
}

void Eje::ListarDesmontesConCapas(std::vector<std::shared_ptr<Desmonte>>& lista) const {
  for (const auto& d : desmontes_)
    if (d && !d->GetCapas().empty()) lista.push_back(d);
}

int Eje::ContarDesmontesConCapas() const {
  std::vector<std::shared_ptr<Desmonte>> conCapas;
  ListarDesmontesConCapas(conCapas);
  return conCapas.empty() ? ContarDesmontes() : static_cast<int>(conCapas.size());
}

}  // namespace mdt
