// Earth movements: construction, the path, the ends and what they are.
#include "mdt/movimiento.h"

#include <algorithm>
#include <functional>

#include "mdt/area.h"
#include "mdt/conexion.h"
#include "mdt/elemento.h"
#include "mdt/error.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/ubicacion.h"

namespace mdt {

// The project pointer is stored as given and may be null; the end lookups below check it before
// use.
Movimiento::Movimiento(const std::string& origen, const std::string& destino, Proyecto* proyecto)
    : origen_(origen), destino_(destino), proyecto_(proyecto) {
  if (cantidad_ < 1.0 || distancia_ < 1)
    MDT_ERROR_DOMINIO("Distancia o cantidad del movimiento no v\xE1lidos.");
}

// Nodes shared with copies of this movement stay alive through those copies' pointers.
Movimiento::~Movimiento() {
  while (!camino_.empty()) camino_.pop_front();
}

std::string Movimiento::GetCodigoTareaOrigen() const { return std::string(HastaUltimoGuion(origen_)); }
std::string Movimiento::GetCodigoTareaDestino() const { return std::string(HastaUltimoGuion(destino_)); }

// make_shared copies the node, so later changes to the caller's node do not reach the path.
void Movimiento::AgregarNodo(const Nodo& nodo) { camino_.push_back(std::make_shared<Nodo>(nodo)); }

void Movimiento::QuitarNodo(const Nodo& nodo) {
  // Null entries of the path are kept and never compared.
  camino_.remove_if([&nodo](const std::shared_ptr<Nodo>& n) { return n && MismoNodo(*n, nodo); });
}

// The two ends need not be adjacent or in the connection's order: a path A, X, B uses a connection
// from B to A. A null connection, or a path that holds only one end, gives false.
bool Movimiento::UsaConexion(std::shared_ptr<Conexion> conexion) const {
  if (!conexion) return false;
  const Nodo a = conexion->GetNodoOrigen();
  const Nodo b = conexion->GetNodoDestino();
  bool vistoA = false;
  bool vistoB = false;
  for (const auto& n : camino_) {
    if (!n) continue;
    vistoA = vistoA || MismoNodo(*n, a);
    vistoB = vistoB || MismoNodo(*n, b);
    if (vistoA && vistoB) return true;
  }
  return false;
}

// The ends.

std::shared_ptr<Tarea> Movimiento::TareaDeExtremo(const std::string& texto) const {
  // The whole text is tried second only when the task code is shorter than it, since otherwise it
  // would repeat the first lookup. BuscarTarea on the task code is the last resort. Answers null
  // without a project.
  if (!proyecto_) return nullptr;
  const std::string codigo(HastaUltimoGuion(texto));
  if (auto t = proyecto_->BuscarTareaDeCodigo(codigo)) return t;
  if (codigo.size() != texto.size())
    if (auto t = proyecto_->BuscarTareaDeCodigo(texto)) return t;
  return proyecto_->BuscarTarea(codigo);
}

std::shared_ptr<Tarea> Movimiento::TareaOrigen() const { return TareaDeExtremo(origen_); }
std::shared_ptr<Tarea> Movimiento::TareaDestino() const { return TareaDeExtremo(destino_); }

Ubicacion* Movimiento::UbicacionOrigen() const {
  const auto t = TareaOrigen();
  return t ? t->PunteroUbicacion() : nullptr;
}

Ubicacion* Movimiento::UbicacionDestino() const {
  const auto t = TareaDestino();
  return t ? t->PunteroUbicacion() : nullptr;
}

namespace {

// The end location's answer; false without task or location.
template <class Pregunta>
bool PreguntarUbicacion(Ubicacion* u, Pregunta pregunta) {
  return u != nullptr && pregunta(*u);
}

}  // namespace

// Each of these predicates resolves the end's task and location anew on every call.
bool Movimiento::OrigenEnPrestamo() const {
  return PreguntarUbicacion(UbicacionOrigen(), [](const Ubicacion& u) { return u.TareaEsPrestamo(); });
}
bool Movimiento::OrigenEnTroncal() const {
  return PreguntarUbicacion(UbicacionOrigen(), [](const Ubicacion& u) { return u.AreaEsTroncal(); });
}
bool Movimiento::OrigenEnDesmonteFueraDeTroncal() const {
  return PreguntarUbicacion(UbicacionOrigen(),
                            [](const Ubicacion& u) { return u.TareaEsDesmonte() && !u.AreaEsTroncal(); });
}
bool Movimiento::DestinoEnAcopio() const {
  return PreguntarUbicacion(UbicacionDestino(), [](const Ubicacion& u) { return u.TareaEsAcopio(); });
}
bool Movimiento::DestinoEnVertedero() const {
  return PreguntarUbicacion(UbicacionDestino(), [](const Ubicacion& u) { return u.TareaEsVertedero(); });
}
bool Movimiento::DestinoEnTerraplen() const {
  return PreguntarUbicacion(UbicacionDestino(), [](const Ubicacion& u) { return u.TareaNoEsExplanada(); });
}
bool Movimiento::DestinoEnTerraplenFueraDeTroncal() const {
  return PreguntarUbicacion(UbicacionDestino(),
                            [](const Ubicacion& u) { return u.TareaNoEsExplanada() && !u.AreaEsTroncal(); });
}
bool Movimiento::DestinoEnTroncal() const {
  return PreguntarUbicacion(UbicacionDestino(), [](const Ubicacion& u) { return u.AreaEsTroncal(); });
}
bool Movimiento::DestinoEnExplanada1() const {
  return PreguntarUbicacion(UbicacionDestino(), [](const Ubicacion& u) { return u.TareaEsExplanada1(); });
}
bool Movimiento::DestinoEnExplanada2() const {
  return PreguntarUbicacion(UbicacionDestino(), [](const Ubicacion& u) { return u.TareaEsExplanada2(); });
}
bool Movimiento::DestinoEnExplanada3() const {
  return PreguntarUbicacion(UbicacionDestino(), [](const Ubicacion& u) { return u.TareaEsExplanada3(); });
}

// Asks the destination task itself, so unlike DestinoEnExplanada1..3 it needs no location.
bool Movimiento::DestinoEsExplanada() const {
  const auto t = TareaDestino();
  return t && t->EsExplanada();
}

bool Movimiento::DestinoEsSaneo() const {
  const auto t = TareaDestino();
  return t && t->EsSaneo();
}

namespace {

// False without a project or with an empty path; null nodes are skipped.
bool CaminoEnTroncal(const Proyecto* proyecto, const std::list<std::shared_ptr<Nodo>>& camino) {
  if (!proyecto) return false;
  return std::any_of(camino.begin(), camino.end(),
                     [proyecto](const auto& n) { return n && proyecto->EsAreaTroncal(n->GetCodigo()); });
}

}  // namespace

// Short-circuits: the path is scanned only when neither end's location is on the trunk.
bool Movimiento::TocaTroncal() const {
  return OrigenEnTroncal() || DestinoEnTroncal() || CaminoEnTroncal(proyecto_, camino_);
}

// The material.

void Movimiento::ObtenerElemento(std::shared_ptr<Elemento>& elemento) const {
  // The output is written only when the origin task exists and is a TareaConAcarreos, so a caller
  // starts from an empty pointer to tell the cases apart.
  if (const auto t = std::dynamic_pointer_cast<TareaConAcarreos>(TareaOrigen())) elemento = t->GetMaterial();
}

namespace {

template <class Valor, class Pregunta>
Valor DelMaterial(const Movimiento& m, Valor sinMaterial, Pregunta pregunta) {
  // Starts empty so that `sinMaterial` is answered when ObtenerElemento leaves it untouched or the
  // material is null.
  std::shared_ptr<Elemento> e;
  m.ObtenerElemento(e);
  return e ? pregunta(*e) : sinMaterial;
}

}  // namespace

std::string Movimiento::GetCodigoMaterial() const {
  return DelMaterial(*this, std::string(), [](const Elemento& e) { return e.GetCodigo(); });
}
std::string Movimiento::GetNombreMaterial() const {
  return DelMaterial(*this, std::string(), [](const Elemento& e) { return e.GetNombre(); });
}
std::string Movimiento::GetTercerTextoMaterial() const {
  return DelMaterial(*this, std::string(), [](const Elemento& e) { return e.GetTercerTexto(); });
}
std::string Movimiento::GetTipoMaterial() const {
  return DelMaterial(*this, std::string(), [](const Elemento& e) { return e.GetTextoTipo(); });
}
unsigned Movimiento::GetEnteroElemento() const {
  return DelMaterial(*this, 0U, [](const Elemento& e) { return e.GetNumero(); });
}
bool Movimiento::MaterialConUso() const {
  return DelMaterial(*this, false, [](const Elemento& e) { return e.ConsultarUso(); });
}
bool Movimiento::MaterialSinUso() const {
  // Defaults to true, so MaterialSinUso is always the negation of MaterialConUso, with or without
  // material.
  return DelMaterial(*this, true, [](const Elemento& e) { return !e.ConsultarUso(); });
}
bool Movimiento::MaterialEnGrupoA() const {
  return DelMaterial(*this, false, [](const Elemento& e) { return e.EnGrupoA(); });
}
bool Movimiento::MaterialEsRoca() const {
  return DelMaterial(*this, false, [](const Elemento& e) { return e.EsRoca(); });
}
bool Movimiento::MaterialEsTierra() const {
  return DelMaterial(*this, false, [](const Elemento& e) { return e.EsTierra(); });
}
bool Movimiento::MaterialEsTierraVegetal() const {
  return DelMaterial(*this, false, [](const Elemento& e) { return e.EsTierraVegetal(); });
}
bool Movimiento::MaterialEsTransito() const {
  return DelMaterial(*this, false, [](const Elemento& e) { return e.EsTransito(); });
}

// Stations.

// A direct movement's end names its task by the whole text. Otherwise the task code comes first
// and then the whole text, as for the end's task: the free-haul movements name their ends by whole
// task codes, and their stations record the haul on the trunk axis.
const Ubicacion* Movimiento::UbicacionEstacion(const std::string& texto) const {
  // Unlike TareaDeExtremo, there is no BuscarTarea fallback. An end that matches no task code
  // exactly gives null, and its stations read 0.
  if (!proyecto_) return nullptr;
  std::shared_ptr<Tarea> t;
  if (destinoDirecto_) {
    t = proyecto_->BuscarTareaDeCodigo(texto);
  } else {
    const std::string codigo(HastaUltimoGuion(texto));
    t = proyecto_->BuscarTareaDeCodigo(codigo);
    if (!t && codigo.size() != texto.size()) t = proyecto_->BuscarTareaDeCodigo(texto);
  }
  return t ? t->PunteroUbicacion() : nullptr;
}

namespace {

// Stations are converted to double. A missing location reads 0 for the initial, final and middle
// station alike; the middle station is the x of the location's point.
double EstacionInicialDe(const Ubicacion* u) {
  return u ? static_cast<double>(u->GetEstacionInicial()) : 0.0;
}
double EstacionFinalDe(const Ubicacion* u) { return u ? static_cast<double>(u->GetEstacionFinal()) : 0.0; }
double EstacionMediaDe(const Ubicacion* u) { return u ? u->GetPunto().x : 0.0; }

}  // namespace

double Movimiento::EstacionInicialOrigen() const { return EstacionInicialDe(UbicacionEstacion(origen_)); }
double Movimiento::EstacionFinalOrigen() const { return EstacionFinalDe(UbicacionEstacion(origen_)); }
double Movimiento::EstacionMediaOrigen() const { return EstacionMediaDe(UbicacionEstacion(origen_)); }
double Movimiento::EstacionInicialDestino() const { return EstacionInicialDe(UbicacionEstacion(destino_)); }
double Movimiento::EstacionFinalDestino() const { return EstacionFinalDe(UbicacionEstacion(destino_)); }
double Movimiento::EstacionMediaDestino() const { return EstacionMediaDe(UbicacionEstacion(destino_)); }

// With no path, the origin's middle station stands for the entry. Otherwise it is the station of
// the first trunk node, or 0 when no node is on the trunk or there is no project.
double Movimiento::EstacionEntradaTroncal() const {
  if (camino_.empty()) return EstacionMediaOrigen();
  if (!proyecto_) return 0.0;
  for (const auto& n : camino_)
    if (n && proyecto_->EsAreaTroncal(n->GetCodigo())) return static_cast<double>(n->GetEstacion());
  return 0.0;
}

double Movimiento::EstacionSalidaTroncal() const {
  if (camino_.empty()) return EstacionMediaDestino();
  if (!proyecto_) return 0.0;
  // With no path, the destination's middle station. Otherwise, the last trunk station seen,
  // answered at the first non-trunk node met after a second trunk node. N1, T1 at 100, T2 at 200,
  // N2 gives 200, and so does T1, N1, T2, N2. A path that ends on the trunk or has a single trunk
  // node gives 0.
  bool dentro = false;
  bool segundo = false;
  double ultima = 0.0;
  for (const auto& n : camino_) {
    if (!n) continue;
    if (proyecto_->EsAreaTroncal(n->GetCodigo())) {
      if (dentro) segundo = true;
      dentro = true;
      ultima = static_cast<double>(n->GetEstacion());
    } else if (segundo) {
      return ultima;
    }
  }
  return 0.0;
}

namespace {

// The kinds of the two ends that choose the stretch hauled along the trunk.
struct TiposDeExtremos {
  // ot, dt, op, oc, df and dv hold, in order, OrigenEnTroncal, DestinoEnTroncal, OrigenEnPrestamo,
  // OrigenEnDesmonteFueraDeTroncal, DestinoEnTerraplenFueraDeTroncal and DestinoEnVertedero.
  bool ot, dt, op, oc, df, dv;
};

TiposDeExtremos ClasificarExtremos(const Movimiento& m) {
  // Six end lookups per call, each resolving its task again.
  return {m.OrigenEnTroncal(),
          m.DestinoEnTroncal(),
          m.OrigenEnPrestamo(),
          m.OrigenEnDesmonteFueraDeTroncal(),
          m.DestinoEnTerraplenFueraDeTroncal(),
          m.DestinoEnVertedero()};
}

}  // namespace

// Rules are tried in order and the first match wins; -1 means no stretch along the trunk. Both
// ends on the trunk start at the origin's middle station, while op with dt starts where the path
// joins the trunk.
double Movimiento::EstacionInicialTroncal() const {
  const TiposDeExtremos e = ClasificarExtremos(*this);
  const bool toca = e.ot || e.dt || CaminoEnTroncal(proyecto_, camino_);
  if (toca) {
    if (e.ot && e.dt) return EstacionMediaOrigen();
    if ((e.op && e.dt) || (e.op && e.df)) return EstacionEntradaTroncal();
    if (e.dv && e.ot) return EstacionMediaOrigen();
    if (e.dv && e.oc) return EstacionEntradaTroncal();
    if (e.ot && e.df) return EstacionMediaOrigen();
    if (e.oc && e.dt) return EstacionEntradaTroncal();
    if (e.oc && e.df) return EstacionEntradaTroncal();
    return -1.0;
  }
  // When no end or path node is on the trunk, only three pairs give a stretch. Each starts at
  // EstacionEntradaTroncal, which reads the origin's middle station for an empty path and 0
  // otherwise.
  if ((e.op && e.df) || (e.dv && e.oc) || (e.oc && e.df)) return EstacionEntradaTroncal();
  return -1.0;
}

// Mirrors EstacionInicialTroncal with the same pairs in the same order. op with df runs from the
// entry to the exit station. With no path, dv with ot starts and ends at the origin's middle
// station.
double Movimiento::EstacionFinalTroncal() const {
  const TiposDeExtremos e = ClasificarExtremos(*this);
  const bool toca = e.ot || e.dt || CaminoEnTroncal(proyecto_, camino_);
  if (toca) {
    if ((e.ot && e.dt) || (e.op && e.dt)) return EstacionMediaDestino();
    if (e.op && e.df) return EstacionSalidaTroncal();
    if (e.dv && e.ot) return EstacionEntradaTroncal();
    if (e.dv && e.oc) return EstacionSalidaTroncal();
    if ((e.ot && e.df) || (e.oc && e.dt)) return EstacionEntradaTroncal();
    if (e.oc && e.df) return EstacionSalidaTroncal();
    return -1.0;
  }
  // The same three off-trunk pairs as the start, ending at EstacionSalidaTroncal, which reads the
  // destination's middle station for an empty path and 0 otherwise.
  if ((e.op && e.df) || (e.dv && e.oc) || (e.oc && e.df)) return EstacionSalidaTroncal();
  return -1.0;
}

// Comparisons.

bool operator<(const Movimiento& a, const Movimiento& b) {
  return a.GetOrigen() < b.GetOrigen() && a.GetDestino() < b.GetDestino();
}
bool operator==(const Movimiento& a, const Movimiento& b) {
  return !(a.GetOrigen() < b.GetOrigen()) && !(b.GetDestino() < a.GetDestino());
}
bool operator!=(const Movimiento& a, const Movimiento& b) { return !(a == b); }
// An empty pointer compares by address, as pointers do.
bool operator<(std::shared_ptr<Movimiento> a, std::shared_ptr<Movimiento> b) {
  if (!a || !b) return std::less<const Movimiento*>()(a.get(), b.get());
  return *a < *b;
}
bool operator==(std::shared_ptr<Movimiento> a, std::shared_ptr<Movimiento> b) {
  // Two null pointers are equal; a null and a non-null one never are.
  if (!a || !b) return a.get() == b.get();
  return *a == *b;
}
bool operator!=(std::shared_ptr<Movimiento> a, std::shared_ptr<Movimiento> b) { return !(a == b); }

}  // namespace mdt
