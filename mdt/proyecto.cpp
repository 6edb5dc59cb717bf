// The earthworks project: construction, searches, lists, removals, uses and axis numbering.
#include "mdt/proyecto.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "mdt/eje.h"
#include "mdt/error.h"
#include "mdt/tarea.h"

namespace mdt {

namespace {

// Releases the elements one at a time in order, each while the later ones are still held.
template <typename T>
void VaciarEnOrden(std::vector<std::shared_ptr<T>>& v) {
  // Each reset drops this vector's reference to one element before the next, front to back, so an
  // element is released while every later one is still held; clear then removes the empty
  // pointers. Objects with other owners survive.
  for (auto& e : v) e.reset();
  v.clear();
}

}  // namespace

Proyecto::Proyecto() {
  if (nombre_.empty()) MDT_ERROR_DOMINIO("El codigo no puede ser la cadena vacia.");
  // The default project starts with a single trunk axis added through AgregarArea; the named
  // constructor below starts with no areas.
  auto troncal = std::make_shared<Eje>();
  troncal->SetTroncal(true);
  AgregarArea(std::move(troncal));
  // The haul network keeps a pointer back to this project.
  redAcarreo_.SetProyecto(this);
}

Proyecto::Proyecto(const std::string& nombre, const std::string& texto) : nombre_(nombre), texto_(texto) {
  if (nombre_.empty()) MDT_ERROR_DOMINIO("El codigo no puede ser la cadena vacia.");
  redAcarreo_.SetProyecto(this);
}

void Proyecto::SetNombre(std::string nombre) {
  // The name is checked before it is moved in, so a rejected empty name leaves the current one.
  if (nombre.empty()) MDT_ERROR_DOMINIO("El codigo no puede ser la cadena vacia.");
  nombre_ = std::move(nombre);
}

Proyecto::~Proyecto() {
  // Areas are released before tasks, each vector front to back.
  VaciarEnOrden(areas_);
  VaciarEnOrden(tareas_);
}

std::shared_ptr<Area> Proyecto::BuscarArea(const std::string& codigo) const {
  // Linear scan: the first area with the code wins, null slots are skipped, and nullptr means no
  // match.
  for (const auto& a : areas_)
    if (a && a->GetCodigo() == codigo) return a;
  return nullptr;
}

std::shared_ptr<Elemento> Proyecto::BuscarElemento(const char* codigo, std::size_t longitud) const {
  // A null codigo counts as the empty code; otherwise exactly longitud bytes are compared, so the
  // text need not end in a null character.
  const std::string_view buscado(codigo, codigo ? longitud : 0);
  for (const auto& e : elementos_)
    if (e && e->GetCodigo() == buscado) return e;
  return nullptr;
}

std::shared_ptr<Elemento> Proyecto::BuscarElementoPorNombre(const std::string& nombre) const {
  for (const auto& e : elementos_)
    if (e && e->GetNombre() == nombre) return e;
  return nullptr;
}

unsigned Proyecto::NumeroElemento(const std::string& codigo) const {
  const auto e = BuscarElemento(codigo);
  // 0 stands for no element with this code.
  return e ? e->GetNumero() : 0U;
}

unsigned Proyecto::NumeroElementoIgual(const Elemento& elemento) const {
  return NumeroElemento(elemento.GetCodigo());
}

std::shared_ptr<Desmonte> Proyecto::BuscarDesmonte(const std::string& clave) const {
  // Asks each axis in area order and answers the first hit; non-Eje areas give a null pointer from
  // dynamic_cast and are passed over.
  for (const auto& a : areas_)
    if (const auto* eje = dynamic_cast<const Eje*>(a.get()))
      if (auto d = eje->BuscarDesmonteTexto(clave)) return d;
  return nullptr;
}

std::shared_ptr<Explanada> Proyecto::BuscarExplanada(const std::string& clave) const {
  for (const auto& a : areas_) {
    const auto* eje = dynamic_cast<const Eje*>(a.get());
    if (!eje) continue;
    // The key is the layer's name, an underscore and the axis label: a layer named E1 on an axis
    // labelled 3 matches "E1_3". All three lists of an axis are searched before the next axis.
    for (const auto* lista : {&eje->GetExplanadas1(), &eje->GetExplanadas2(), &eje->GetExplanadas3()})
      for (const auto& e : *lista)
        if (e && e->GetNombre() + "_" + eje->GetEtiqueta() == clave) return e;
  }
  return nullptr;
}

std::shared_ptr<Terraplen> Proyecto::BuscarTerraplen(const std::string& clave) const {
  for (const auto& a : areas_) {
    const auto* eje = dynamic_cast<const Eje*>(a.get());
    if (!eje) continue;
    // Same key as BuscarExplanada: name, underscore, axis label.
    for (const auto& t : eje->GetTerraplenes())
      if (t && t->GetNombre() + "_" + eje->GetEtiqueta() == clave) return t;
  }
  return nullptr;
}

std::shared_ptr<Tarea> Proyecto::BuscarTarea(const std::string& texto) const {
  // Matches by substring, not equality: the first task whose code contains texto wins, and an
  // empty texto matches the first non-null task.
  for (const auto& t : tareas_)
    if (t && t->GetCodigo().find(texto) != std::string::npos) return t;
  return nullptr;
}

int Proyecto::ListarTareasPorTexto(const std::string& texto,
                                   std::vector<std::shared_ptr<Tarea>>& tareas) const {
  for (const auto& t : tareas_)
    if (t && t->GetCodigo().find(texto) != std::string::npos) tareas.push_back(t);
  // Answers the vector's full size, prior entries included: 2 entries passed in plus 3 matches
  // gives 5.
  return static_cast<int>(tareas.size());
}

bool Proyecto::EsAreaTroncal(const std::string& codigo) const {
  const auto a = BuscarArea(codigo);
  // Each of these checks answers false when no area has the code.
  return a && a->EsTroncal();
}
bool Proyecto::EsAreaPrestamo(const std::string& codigo) const {
  const auto a = BuscarArea(codigo);
  return a && a->EsPrestamo();
}
bool Proyecto::EsAreaVertedero(const std::string& codigo) const {
  const auto a = BuscarArea(codigo);
  return a && a->EsVertedero();
}
bool Proyecto::EsAreaAcopio(const std::string& codigo) const {
  const auto a = BuscarArea(codigo);
  return a && a->EsAcopio();
}
bool Proyecto::EsAreaSinMarcas(const std::string& codigo) const {
  const auto a = BuscarArea(codigo);
  return a && a->SinMarcas();
}

double Proyecto::MaximoPerfilesEjeTroncal() const {
  const auto* eje = dynamic_cast<const Eje*>(BuscarEjeTroncal().get());
  return eje ? eje->MaximoPerfiles() : 0.0;
}

double Proyecto::ExtremoPerfilesEjeTroncal() const {
  const auto* eje = dynamic_cast<const Eje*>(BuscarEjeTroncal().get());
  return eje ? eje->ExtremoPerfiles() : 0.0;
}

double Proyecto::MayorPerfilesEjeTroncal() const {
  // An extremo of -120 and a maximo of 80 give 120; without a trunk axis both are 0.0, giving 0.0.
  return std::max(std::abs(ExtremoPerfilesEjeTroncal()), MaximoPerfilesEjeTroncal());
}

std::string Proyecto::ObtenerCodigoAreaPorTipo(const std::string& tipo) const {
  // An empty type never matches, not even an area with an empty label.
  if (tipo.empty()) return {};
  for (const auto& a : areas_)
    if (a && a->GetEtiqueta() == tipo) return a->GetCodigo();
  return {};
}

std::string Proyecto::ObtenerTipoEjeOTroncal(const std::string& tipo) const {
  // "Troncal" is also the answer when no trunk or unmarked area has this label, and when the
  // matching area is not an Eje.
  if (tipo == "Troncal") return "Troncal";
  for (const auto& a : areas_) {
    if (!a || !a->EsTroncalOSinMarcas() || a->GetEtiqueta() != tipo) continue;
    return dynamic_cast<const Eje*>(a.get()) ? a->GetCodigo() : std::string("Troncal");
  }
  return "Troncal";
}

void Proyecto::ListarEjes(std::vector<std::shared_ptr<Eje>>& ejes) const {
  // Appends only areas that are trunk or unmarked and are Eje objects.
  for (const auto& a : areas_)
    if (a && a->EsTroncalOSinMarcas())
      if (auto eje = std::dynamic_pointer_cast<Eje>(a)) ejes.push_back(std::move(eje));
}

void Proyecto::ListarAreasTroncalOSinMarcas(std::vector<std::shared_ptr<Area>>& areas) const {
  for (const auto& a : areas_)
    if (a && a->EsTroncalOSinMarcas()) areas.push_back(a);
}

void Proyecto::ListarEjesAny(std::vector<std::any>& ejes) const {
  // Every area gets one entry holding an Eje*, null for a null or non-axis area, so entries stay
  // aligned with the area vector by index.
  for (const auto& a : areas_) ejes.emplace_back(dynamic_cast<Eje*>(a.get()));
}

std::shared_ptr<Area> Proyecto::BuscarEjeTroncal() const {
  for (const auto& a : areas_)
    if (a && a->EsTroncal()) return a;
  return nullptr;
}

void Proyecto::ListarElementosMarcados(std::vector<std::pair<std::string, double>>& marcados) const {
  // Each marked element is paired with 0.0.
  for (const auto& e : elementos_)
    if (e && e->EstaMarcado()) marcados.emplace_back(e->GetCodigo(), 0.0);
}

int Proyecto::BuscarUso(const char* codigo, std::size_t longitud,
                        std::vector<std::shared_ptr<Uso>>& usos) const {
  // Same null and length rule as BuscarElemento; every use with the code is appended whatever its
  // type, and the count includes prior entries.
  const std::string_view buscado(codigo, codigo ? longitud : 0);
  for (const auto& u : usos_)
    if (u && u->GetCodigo() == buscado) usos.push_back(u);
  return static_cast<int>(usos.size());
}

void Proyecto::QuitarArea(const std::string& codigo) {
  // Removes every area with the code, not just the first.
  std::erase_if(areas_, [&](const auto& a) { return a && a->GetCodigo() == codigo; });
}

void Proyecto::QuitarAreaIgual(const Area& area) { QuitarArea(area.GetCodigo()); }

void Proyecto::QuitarAreasMarcadas() {
  // Keeps trunk and unmarked areas and null slots; every other area goes.
  std::erase_if(areas_, [](const auto& a) { return a && !a->EsTroncalOSinMarcas(); });
}

void Proyecto::QuitarTareaPorCodigo(const std::string& codigo) {
  // Exact code match, unlike the substring match in BuscarTarea.
  std::erase_if(tareas_, [&](const auto& t) { return t && t->GetCodigo() == codigo; });
}

void Proyecto::QuitarTarea(const Tarea& tarea) { QuitarTareaPorCodigo(tarea.GetCodigo()); }

void Proyecto::QuitarCostoAcarreo(const std::shared_ptr<CostoAcarreo>& costo) {
  if (!costo) return;
  // Compares by value through operator==, so an equal but distinct object is removed too; only the
  // first equal cost goes, and a null costo does nothing.
  const auto igual = std::find_if(costosAcarreo_.begin(), costosAcarreo_.end(),
                                  [&](const auto& c) { return c && *c == *costo; });
  if (igual != costosAcarreo_.end()) costosAcarreo_.erase(igual);
}

void Proyecto::QuitarElemento(const Elemento& elemento) {
  // The code is copied first because erasing can drop the last reference to elemento if it lives
  // in this vector, and the comparison must not read it after that.
  const std::string codigo = elemento.GetCodigo();
  std::erase_if(elementos_, [&](const auto& e) { return e && e->GetCodigo() == codigo; });
}

void Proyecto::QuitarUso(const Uso& uso) {
  // Copied for the same reason as in QuitarElemento; a use goes only when both its code and type
  // text match.
  const std::string codigo = uso.GetCodigo();
  const std::string tipo = uso.TextoTipo();
  std::erase_if(usos_,
                [&](const auto& u) { return u && u->GetCodigo() == codigo && u->TextoTipo() == tipo; });
}

void Proyecto::VaciarAreas() { VaciarEnOrden(areas_); }
void Proyecto::VaciarTareas() { VaciarEnOrden(tareas_); }
void Proyecto::VaciarCostosAcarreo() { VaciarEnOrden(costosAcarreo_); }
void Proyecto::VaciarElementos() { VaciarEnOrden(elementos_); }
void Proyecto::VaciarUsos() { VaciarEnOrden(usos_); }

bool Proyecto::Vaciar() {
  // Empties areas, elements, uses and haul costs but leaves the tasks in place; the answer is
  // always true.
  VaciarAreas();
  VaciarElementos();
  VaciarUsos();
  VaciarCostosAcarreo();
  return true;
}

void Proyecto::NumerarEjes() {
  std::vector<std::shared_ptr<Area>> areas;
  ListarAreasTroncalOSinMarcas(areas);
  // Trunk axes get "TR", the others 1, 2, ... in area order, and non-axis areas use no number:
  // unmarked A, trunk, unmarked B become "1", "TR", "2".
  int n = 1;
  for (const auto& a : areas) {
    auto* eje = dynamic_cast<Eje*>(a.get());
    if (!eje) continue;
    if (eje->EsTroncal())
      eje->SetTipo("TR");
    else
      eje->SetTipo(std::to_string(n++));
  }
}

void Proyecto::MarcarEjes() {
  std::vector<std::shared_ptr<Eje>> ejes;
  ListarEjes(ejes);
  // Sets the second flag on every trunk and unmarked axis.
  for (const auto& e : ejes) e->SetSegundoIndicador(true);
}

void Proyecto::AgregarUso(const Uso& uso) {
  // A use whose code and type text match one already held is ignored; otherwise a copy is stored.
  if (!BuscarUsoDeElemento(uso)) usos_.push_back(std::make_shared<Uso>(uso));
}

bool Proyecto::BuscarUsoDeElemento(const Uso& uso) const {
  const std::string codigo = uso.GetCodigo();
  const std::string tipo = uso.TextoTipo();
  return std::any_of(usos_.begin(), usos_.end(),
                     [&](const auto& u) { return u && u->GetCodigo() == codigo && u->TextoTipo() == tipo; });
}

bool Proyecto::HayElementoInadecuadoMarcado() const {
  return std::any_of(elementos_.begin(), elementos_.end(), [](const auto& e) {
    // True for a marked element that is not topsoil and has a use.
    return e && !e->EsTierraVegetal() && e->ConsultarUso() && e->EstaMarcado();
  });
}

double Proyecto::EstacionInicialEjeTroncal() const {
  const auto t = BuscarEjeTroncal();
  // 0.0 when the project has no trunk area.
  return t ? t->GetEstacionInicial() : 0.0;
}

double Proyecto::EstacionFinalEjeTroncal() const {
  const auto t = BuscarEjeTroncal();
  return t ? t->GetEstacionFinal() : 0.0;
}

std::string Proyecto::ObtenerTipoEje(const std::string& codigo) const {
  if (codigo.empty()) return {};
  for (const auto& a : areas_) {
    if (!a || !a->EsTroncalOSinMarcas() || a->GetCodigo() != codigo) continue;
    // A matching trunk or unmarked area that is not an Eje answers empty, as do an empty code and
    // no match.
    return dynamic_cast<const Eje*>(a.get()) ? a->GetEtiqueta() : std::string();
  }
  return {};
}

}  // namespace mdt
