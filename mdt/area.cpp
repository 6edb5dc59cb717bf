// Areas: construction and code normalisation, figures, task queries, connected areas.
#include "mdt/area.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/error.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/ubicacion.h"
#include "mdt/ubicaciones_indice.h"
#include "mdt/valores_admitidos.h"

namespace mdt {

namespace {

// Spaces become "-"; in an axis-like area "_" too; the lower-case accented vowels lose their accent.
std::string CodigoAreaNormalizado(std::string codigo, bool comoEje) {
  // Spaces are replaced before the accent step, and underscores only for axis-like codes: "Eje
  // 1_a" becomes "Eje-1-a" as an axis but "Eje-1_a" otherwise.
  std::replace(codigo.begin(), codigo.end(), ' ', '-');
  if (comoEje) std::replace(codigo.begin(), codigo.end(), '_', '-');
  return SinVocalesAcentuadas(std::move(codigo));
}

}  // namespace

// Only the stations are set, with no station check; code and name stay empty and every flag keeps
// its default.
Area::Area(double estacionInicial, double estacionFinal)
    : estacionInicial_(estacionInicial), estacionFinal_(estacionFinal) {}

// Delegating to the full constructor gives this form the same empty-code refusal, station checks
// and normalisation.
Area::Area(const std::string& codigo, const std::string& nombre, bool troncal, bool prestamo, bool vertedero,
           bool acopio)
    : Area(codigo, nombre, 0.0, 100.0, troncal, prestamo, vertedero, acopio) {}

Area::Area(const std::string& codigo, const std::string& nombre, double estacionInicial, double estacionFinal,
           bool troncal, bool prestamo, bool vertedero, bool acopio)
    : codigo_(codigo),
      nombre_(nombre),
      troncal_(troncal),
      prestamo_(prestamo),
      vertedero_(vertedero),
      acopio_(acopio),
      estacionInicial_(estacionInicial),
      estacionFinal_(estacionFinal) {
  // The empty test looks at the raw code, so a code made only of spaces passes and is stored as
  // dashes.
  if (codigo.empty()) MDT_ERROR_DOMINIO("El codigo no puede ser la cadena vacia.");
  ComprobarEstacion(estacionInicial, __FILE__, __LINE__);
  ComprobarEstacion(estacionFinal, __FILE__, __LINE__);
  // The flags are already initialised here, so a trunk or unflagged area also turns "_" into "-",
  // while a borrow pit "P_1" keeps its underscore.
  codigo_ = CodigoAreaNormalizado(codigo, EsTroncalOSinMarcas());
}

void Area::SetEstacionInicial(double e) {
  ComprobarEstacion(e, __FILE__, __LINE__);
  // The order is enforced only when the object is an Eje; other areas may hold a start after the
  // end. Equal stations pass: an axis ending at 50 accepts 50 and refuses 60.
  if (dynamic_cast<const Eje*>(this) != nullptr && e > estacionFinal_)
    MDT_ERROR_DOMINIO("La estacion inicial no puede ser mayor que la estacion final.");
  estacionInicial_ = e;
}

void Area::SetEstacionFinal(double e) {
  ComprobarEstacion(e, __FILE__, __LINE__);
  // Mirrors SetEstacionInicial, so on an axis the end may be moved down only as far as the start.
  if (dynamic_cast<const Eje*>(this) != nullptr && estacionInicial_ > e)
    MDT_ERROR_DOMINIO("La estacion inicial no puede ser mayor que la estacion final.");
  estacionFinal_ = e;
}

// The lists are emptied from the front, one element at a time.
Area::~Area() {
  while (!conexiones_.empty()) conexiones_.pop_front();
  // Each reset drops this area's share of the location but leaves the vector's length unchanged.
  for (auto& u : ubicaciones_) u.reset();
  while (!areasAsociadas_.empty()) areasAsociadas_.pop_front();
}

std::string Area::GetEtiqueta() const { return codigo_; }

// The base area writes nothing; as a virtual, a derived class may write its own sections.
void Area::EscribirTramos(std::ostream& /*salida*/, int /*indice*/, Proyecto& /*proyecto*/) const {}

std::pair<int, int> Area::GetTramo(int /*estacion*/) const { return {0, 0}; }

double Area::AnchoFigura() const {
  // A tenth of the length, capped at 5000: stations 0 to 100 give 10, and 0 to 80000 give 5000
  // rather than 8000.
  return std::min(5000.0, (estacionFinal_ - estacionInicial_) * 10.0 / 100.0);
}

// The height of the figure: the first location's initial quantity over twice the width; an area
// of no length has a flat figure.
bool Area::AlturaFigura(double& altura) const {
  // Without a first location `altura` is left untouched and every figure method falls back to its
  // flat case.
  if (ubicaciones_.empty() || !ubicaciones_.front()) return false;
  const double ancho = AnchoFigura();
  // With stations 0 to 100 (width 10) and an initial quantity of 400, the height is 400 / 20 = 20.
  altura = ancho != 0.0 ? ubicaciones_.front()->GetCantidadInicial() / (2.0 * ancho) : 0.0;
  return true;
}

Point Area::GetDimensiones() const {
  double h = 0.0;
  if (AlturaFigura(h)) return {estacionFinal_ - estacionInicial_, h};
  // Without a location the width becomes minus the start: an area starting at 30 reports (-30, 0).
  return {-estacionInicial_, 0.0};
}

Point Area::GetPuntoDesmonte(int /*estacion*/) const {
  double h = 0.0;
  if (AlturaFigura(h)) return {(estacionInicial_ + estacionFinal_) / 2.0, h};
  return {estacionInicial_ / 2.0, 0.0};
}

// The qualified call skips virtual dispatch, so a derived override of the cut point does not
// change this fill point.
Point Area::GetPuntoTerraplen(int estacion) const { return Area::GetPuntoDesmonte(estacion); }

Point Area::GetEsquinaFinal() const {
  double h = 0.0;
  if (AlturaFigura(h)) return {estacionFinal_, h};
  return {0.0, 0.0};
}

Point Area::GetEsquinaInicial() const {
  double h = 0.0;
  if (AlturaFigura(h)) return {estacionInicial_, h};
  return {estacionInicial_, 0.0};
}

void Area::GenerarTareasMediaLadera(Proyecto& /*proyecto*/, int /*a*/, int /*b*/) {}
void Area::GenerarTareasAcarreoLibre(Proyecto& /*proyecto*/, int /*a*/, int /*b*/) {}
// The base area has no profiles and reports zero quantities and stations; these are virtual, so
// derived areas may report their own.
bool Area::SinPerfiles() const { return true; }
double Area::GetCantidadActualDesmontes() const { return 0.0; }
double Area::GetCantidadActualTerraplenes() const { return 0.0; }
double Area::GetEstacionMinimoDesmonte(int /*estacion*/) const { return 0.0; }
double Area::GetEstacionMinimoTerraplen(int /*estacion*/) const { return 0.0; }

// The project and the axes-only flag are ignored; the base quantity is the first location's task
// alone.
double Area::GetCantidadTareas(Proyecto& /*proyecto*/, bool /*soloEjes*/) const {
  return GetCantidadPrimeraTarea();
}

double Area::GetCantidadPrimeraTarea() const {
  if (ubicaciones_.empty() || !ubicaciones_.front()) return 0.0;
  const auto tarea = ubicaciones_.front()->GetTarea().lock();
  // The absolute value makes a negative initial quantity count as positive: -250 gives 250.
  return tarea ? std::abs(tarea->GetCantidadInicial()) : 0.0;
}

void Area::SetPosicion(double x, double y) {
  // Exact equality: setting the same position leaves `modificada` as it was, and nothing here ever
  // clears it.
  if (posicion_.x == x && posicion_.y == y) return;
  posicion_ = {x, y};
  modificada_ = true;
}

void Area::QuitarConexion(const std::shared_ptr<Conexion>& conexion) {
  // Matches by pointer identity, so every copy of that same pointer goes, but a different
  // connection with equal contents stays.
  conexiones_.remove_if([&](const auto& c) { return c == conexion; });
}

void Area::QuitarUbicacion(const Ubicacion& ubicacion) {
  // The name is copied first because erasing the vector's pointer may destroy the object
  // `ubicacion` refers to. Every location with that name is removed, not just this object.
  const std::string nombre = ubicacion.GetNombre();
  std::erase_if(ubicaciones_, [&](const auto& u) { return u && u->GetNombre() == nombre; });
}

void Area::QuitarPrimeraUbicacion() {
  // Removes the first entry even when it is null; an empty list is left alone.
  if (!ubicaciones_.empty()) ubicaciones_.erase(ubicaciones_.begin());
}

void Area::QuitarTareasDeUbicaciones(Proyecto& proyecto) {
  // Every task whose code is that of a location's task goes, in one pass over the project's tasks
  // (the same tasks as removing them by code one location after another).
  std::unordered_set<std::string> codigos;
  for (const auto& u : ubicaciones_)
    if (u)
      if (const auto tarea = u->GetTarea().lock()) codigos.insert(tarea->GetCodigo());
  // With no live task the project's list is not scanned; null tasks in that list are never
  // removed.
  if (codigos.empty()) return;
  std::erase_if(proyecto.GetTareas(), [&](const auto& t) { return t && codigos.contains(t->GetCodigo()); });
}

void Area::QuitarAreaAsociada(Area& area) {
  // Removes by address, so only the entry holding this exact object goes.
  areasAsociadas_.remove_if([&](const auto& a) { return a.get() == &area; });
  area.areaPropietaria_.reset();
}

std::size_t Area::ListarConexiones(std::vector<std::any>& lista) const {
  for (const auto& c : conexiones_) lista.emplace_back(c.get());
  // Returns the list's total size, not the count added: a list holding 2 entries and an area with
  // 3 connections give 5.
  return lista.size();
}

double Area::GetEstacionConexion() const {
  if (conexiones_.empty() || !conexiones_.front()) return 0.0;
  // Only the first connection is read. The borrow-pit flag wins over the other two, so a pit that
  // is also a tip takes the second station.
  if (prestamo_) return conexiones_.front()->GetSegundaEstacion();
  if (vertedero_ || acopio_) return conexiones_.front()->GetPrimeraEstacion();
  return 0.0;
}

double Area::GetEstacionReferencia() const {
  if (!conexiones_.empty() && conexiones_.front()) {
    // Here the spoil-tip flag is tested before the borrow-pit flag, the reverse of
    // GetEstacionConexion. Any other case takes the midpoint: stations 20 and 80 give 50.
    if (vertedero_) return conexiones_.front()->GetPrimeraEstacion();
    if (prestamo_) return conexiones_.front()->GetSegundaEstacion();
  }
  return GetEstacionMedia();
}

double Area::GetDistanciaConexion() const {
  return conexiones_.empty() || !conexiones_.front() ? 0.0 : conexiones_.front()->GetDistancia();
}

namespace {

// The tasks with haulage among `tareas`, in reverse order (each found one goes to the front).
std::vector<std::shared_ptr<TareaConAcarreos>> ConAcarreosAlReves(
    const std::vector<std::shared_ptr<Tarea>>& tareas) {
  // Walking backwards while appending gives the reverse order. Null and non-haulage tasks fail the
  // cast and are dropped.
  std::vector<std::shared_ptr<TareaConAcarreos>> r;
  for (auto t = tareas.rbegin(); t != tareas.rend(); ++t)
    if (auto c = std::dynamic_pointer_cast<TareaConAcarreos>(*t)) r.push_back(std::move(c));
  return r;
}

}  // namespace

// A location covers the stations between its two, whichever comes first (a free-haul build whose
// cut lies ahead of its fill starts at the cut: the order gives the haul's direction).
std::vector<std::shared_ptr<Tarea>> Area::GetTareasEnEstacion(double x) const {
  std::vector<std::shared_ptr<Tarea>> tareas;
  for (const auto& u : ubicaciones_) {
    if (!u) continue;
    const int a = u->GetEstacionInicial();
    const int b = u->GetEstacionFinal();
    // Both ends are inclusive and the two stations may come in either order: a location from 120
    // to 80 covers x = 100. An expired task is pushed as null, so the result can hold nulls.
    if (std::min(a, b) <= x && x <= std::max(a, b)) tareas.push_back(u->GetTarea().lock());
  }
  return tareas;
}

std::vector<std::shared_ptr<TareaConAcarreos>> Area::GetTareasConAcarreosEnEstacion(double x) const {
  return ConAcarreosAlReves(GetTareasEnEstacion(x));
}

std::vector<std::shared_ptr<Tarea>> Area::GetTareasDeCodigo(const std::string& texto) const {
  // The key is taken once from `texto` and compared with the same prefix of each location's name.
  const std::string_view clave = HastaPrimerGuion(texto);
  std::vector<std::shared_ptr<Tarea>> tareas;
  for (const auto& u : ubicaciones_) {
    if (!u) continue;
    // The name is held in a local so that the view taken from it outlives the comparison.
    const std::string nombre = u->GetNombre();
    if (HastaPrimerGuion(nombre) != clave) continue;
    // Unlike the station query, expired tasks are skipped here.
    if (auto t = u->GetTarea().lock()) tareas.push_back(std::move(t));
  }
  return tareas;
}

std::vector<std::shared_ptr<TareaConAcarreos>> Area::GetTareasConAcarreosDeCodigo(
    const std::string& texto) const {
  return ConAcarreosAlReves(GetTareasDeCodigo(texto));
}

std::vector<std::shared_ptr<TareaConAcarreos>> Area::GetTareasConAcarreos() const {
  std::vector<std::shared_ptr<Tarea>> tareas;
  for (const auto& u : ubicaciones_)
    if (u) tareas.push_back(u->GetTarea().lock());
  return ConAcarreosAlReves(tareas);
}

// A location whose task no longer exists counts as nothing consumed.
double Area::GetAvanceMedioEnEstacion(double x) const {
  const auto tareas = GetTareasEnEstacion(x);
  if (tareas.empty()) return 0.0;
  double suma = 0.0;
  for (const auto& t : tareas)
    if (t) suma += t->FraccionConsumida();
  // The divisor counts expired tasks too: one task half consumed plus one expired gives 0.5 / 2 =
  // 0.25.
  return suma / static_cast<double>(tareas.size());
}

double Area::GetAvancePonderadoEnEstacion(double x) const { return AvancePonderado(GetTareasEnEstacion(x)); }

void Area::CentrarEnEstacion(double x, Proyecto& proyecto) {
  const double s0 = proyecto.EstacionInicialEjeTroncal();
  const double s1 = proyecto.EstacionFinalEjeTroncal();
  // The same tenth-capped-at-5000 width as the figure, but taken from the trunk axis's span.
  const double d = std::min(5000.0, (s1 - s0) * 10.0 / 100.0);
  const double mitad = d * 0.5;
  // Clamps the window inside the trunk: with a trunk from 0 to 1000 (d = 100), x = 20 gives 0 to
  // 100, x = 980 gives 900 to 1000, and x = 500 gives 450 to 550. The fields are written directly,
  // so no station check runs and `modificada` is unchanged.
  if (x - mitad < s0) {
    estacionInicial_ = s0;
    estacionFinal_ = s0 + d;
  } else if (x + mitad > s1) {
    estacionFinal_ = s1;
    estacionInicial_ = s1 - d;
  } else {
    estacionInicial_ = x - mitad;
    estacionFinal_ = x + mitad;
  }
}

// A null area fails the cast, so EsEje and the two axis predicates built on it return false for
// null.
bool EsEje(std::shared_ptr<Area> area) { return dynamic_cast<const Eje*>(area.get()) != nullptr; }
bool EsEjeTroncal(std::shared_ptr<Area> area) { return EsEje(area) && area->EsTroncal(); }
bool EsEjeSecundario(std::shared_ptr<Area> area) {
  return EsEje(area) && !area->EsTroncal() && area->SinMarcas();
}
bool EsAreaTroncal(std::shared_ptr<Area> area) { return area && area->EsTroncal(); }
// Both pointers must be non-null. The code strings' `<` gives a strict ordering, and MayorCodigo
// swaps the arguments to reverse it.
bool MenorCodigo(const Area* a, const Area* b) { return a->GetCodigo() < b->GetCodigo(); }
bool MenorCodigo(std::shared_ptr<Area> a, std::shared_ptr<Area> b) { return MenorCodigo(a.get(), b.get()); }
bool MayorCodigo(const Area* a, const Area* b) { return b->GetCodigo() < a->GetCodigo(); }
bool MayorCodigo(std::shared_ptr<Area> a, std::shared_ptr<Area> b) { return MayorCodigo(a.get(), b.get()); }

void BuscarAreasConectadas(Proyecto& proyecto, const std::string& codigo,
                           std::set<std::shared_ptr<Area>>& areas, bool soloEjes) {
  // The area is found by code, but connections are matched by name. Only direct neighbours are
  // added, with no recursion, into a set that may already hold areas and drops repeats by pointer.
  const auto area = proyecto.BuscarArea(codigo);
  if (!area) return;
  const auto conexiones = area->GetConexiones();
  for (const auto& c : conexiones) {
    if (!c) continue;
    const std::string o = c->GetNombreAreaOrigen();
    const std::string d = c->GetNombreAreaDestino();
    // A connection from an area to itself is skipped.
    if (o == d) continue;
    // A trunk area follows its connections both ways; any other area only follows connections it
    // is the destination of.
    if (area->EsTroncal()) {
      std::shared_ptr<Area> candidata;
      if (area->GetNombre() == d)
        candidata = c->GetAreaOrigen().lock();
      else if (area->GetNombre() == o)
        candidata = c->GetAreaDestino().lock();
      if (candidata && (!soloEjes || candidata->EsTroncalOSinMarcas())) areas.insert(candidata);
    } else if (d == area->GetNombre()) {
      const auto candidata = c->GetAreaOrigen().lock();
      // From a non-trunk area, axes-only keeps axis-like origins, and otherwise only non-axis-like
      // ones, such as pits, tips and stockpiles.
      if (candidata && (soloEjes ? candidata->EsTroncalOSinMarcas() : !candidata->EsTroncalOSinMarcas()))
        areas.insert(candidata);
    }
  }
}

}  // namespace mdt
