// Profile sets: selection, copies, statistics, figure values and points, codes.
#include "mdt/perfiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>

namespace {

std::string NombreMaterialNormalizado(std::string nombre) {
  // Spaces are removed and underscores become hyphens, so "Tierra vegetal_2" becomes
  // "Tierravegetal-2".
  std::erase(nombre, ' ');
  std::replace(nombre.begin(), nombre.end(), '_', '-');
  return nombre;
}

}  // namespace

// The origin vector is held only by pointer and is read again on every reselection.
Perfiles::Perfiles(double estacionInicial, double estacionFinal, VectorPerfiles* origen, int numero)
    : estacionInicial_(estacionInicial),
      estacionFinal_(estacionFinal),
      perfilesOrigen_(origen),
      numero_(numero) {
  Seleccionar();
}

// The copy does not take the other selection; it reselects from the shared origin, so it reflects
// the origin's current contents.
Perfiles::Perfiles(const Perfiles& otro)
    : estacionInicial_(otro.estacionInicial_),
      estacionFinal_(otro.estacionFinal_),
      perfilesOrigen_(otro.perfilesOrigen_),
      numero_(otro.numero_) {
  Seleccionar();
}

// Unlike CopiarSeleccion, this also copies numero_ and reselects rather than copying perfiles_.
Perfiles& Perfiles::operator=(const Perfiles& otro) {
  if (this == &otro) return *this;
  estacionInicial_ = otro.estacionInicial_;
  estacionFinal_ = otro.estacionFinal_;
  perfilesOrigen_ = otro.perfilesOrigen_;
  numero_ = otro.numero_;
  Seleccionar();
  return *this;
}

Perfiles::~Perfiles() = default;

namespace {

// Head of a stack of open guards, linked through anterior_. Each constructor pushes itself and
// each destructor restores the previous head, so guards must end in reverse order of creation.
const SeleccionOrdenada* guardaAbierta = nullptr;

// Appends the profile unless it is already selected (a vector may hold one profile twice).
class SinRepetir {
 public:
  explicit SinRepetir(VectorPerfiles& seleccion) : seleccion_(seleccion) {}
  // Duplicates are detected by pointer identity, not by station.
  void Agregar(const std::shared_ptr<Perfil>& p) {
    // A short selection is searched; a long one keeps a set of what it holds.
    if (seleccion_.size() < kCorta) {
      if (std::find(seleccion_.begin(), seleccion_.end(), p) != seleccion_.end()) return;
    } else {
      // The set is filled once, when the selection first reaches 16 entries, so entries added
      // before that point are included; after that it only grows.
      if (vistos_.empty())
        for (const auto& q : seleccion_) vistos_.insert(q.get());
      if (!vistos_.insert(p.get()).second) return;
    }
    seleccion_.push_back(p);
  }

 private:
  static constexpr std::size_t kCorta = 16;
  VectorPerfiles& seleccion_;
  std::unordered_set<const Perfil*> vistos_;
};

}  // namespace

// Returns the indices of non-null profiles with a non-NaN station, sorted by station. The sort is
// stable, so equal stations keep vector order. For example, the stations [30, NaN, 10, 30] give
// [2, 0, 3].
std::vector<std::size_t> PosicionesPorEstacion(const VectorPerfiles& perfiles) {
  std::vector<std::size_t> posiciones;
  for (std::size_t i = 0; i < perfiles.size(); ++i)
    if (perfiles[i] && !std::isnan(perfiles[i]->GetEstacion())) posiciones.push_back(i);
  std::stable_sort(posiciones.begin(), posiciones.end(), [&perfiles](std::size_t a, std::size_t b) {
    return perfiles[a]->GetEstacion() < perfiles[b]->GetEstacion();
  });
  return posiciones;
}

SeleccionOrdenada::SeleccionOrdenada(const VectorPerfiles& perfiles) : anterior_(guardaAbierta) {
  // Checks that the vector is in ascending order with no null entries or NaN stations; equal
  // neighbours still count as in order.
  const bool ordenado = std::all_of(perfiles.begin(), perfiles.end(),
                                    [](const auto& p) { return p && !std::isnan(p->GetEstacion()); }) &&
                        std::is_sorted(perfiles.begin(), perfiles.end(), [](const auto& a, const auto& b) {
                          return a->GetEstacion() < b->GetEstacion();
                        });
  perfiles_ = &perfiles;
  enOrden_ = ordenado;
  // If so, the stations are copied as they stand; otherwise they are read through sorted indices.
  // Either way they are copied now, so station changes made while the guard is open are not seen.
  if (ordenado) {
    estaciones_.reserve(perfiles.size());
    for (const auto& p : perfiles) estaciones_.push_back(p->GetEstacion());
  } else {
    posiciones_ = PosicionesPorEstacion(perfiles);
    estaciones_.reserve(posiciones_.size());
    for (const std::size_t i : posiciones_) estaciones_.push_back(perfiles[i]->GetEstacion());
  }
  guardaAbierta = this;
}

SeleccionOrdenada::~SeleccionOrdenada() { guardaAbierta = anterior_; }

// A vector with no open guard counts as not in order.
bool SeleccionOrdenada::Ordenado(const VectorPerfiles* perfiles) {
  const SeleccionOrdenada* guarda = Abierta(perfiles);
  return guarda != nullptr && guarda->enOrden_;
}

const SeleccionOrdenada* SeleccionOrdenada::Abierta(const VectorPerfiles* perfiles) {
  // Searches from the most recent guard back and matches by vector address only.
  for (const SeleccionOrdenada* g = guardaAbierta; g != nullptr; g = g->anterior_)
    if (g->perfiles_ == perfiles) return g;
  return nullptr;
}

// Returns the first index whose station is not less than `estacion`, as lower_bound does, and
// remembers it in pista_ to speed up the next query.
std::size_t SeleccionOrdenada::PrimeraDesde(double estacion) const {
  const auto inicio = estaciones_.begin();
  std::size_t desde = 0;
  std::size_t hasta = estaciones_.size();
  // Behind the last answer: a search over what lies before it.
  if (pista_ > 0 && pista_ <= estaciones_.size() && !(estaciones_[pista_ - 1] < estacion)) {
    hasta = pista_ - 1;
  } else if (pista_ <= estaciones_.size()) {
    // At or ahead of it: steps that double until a station reaches `estacion`.
    desde = pista_;
    std::size_t paso = 1;
    // For example, with the stations [0, 10, 20, 30, 40, 50], pista_ = 1 and `estacion` 35: the
    // loop checks 10 and then 30 and stops with desde = 4 and paso = 4. hasta becomes 6, and
    // lower_bound over [4, 6) gives 4.
    while (desde + paso <= estaciones_.size() && estaciones_[desde + paso - 1] < estacion) {
      desde += paso;
      paso *= 2;
    }
    // When the loop stops at a station that reaches `estacion`, hasta is that station's index, so
    // lower_bound returns it if nothing before it qualifies.
    hasta = std::min(estaciones_.size(), desde + paso - 1);
  }
  pista_ = static_cast<std::size_t>(std::lower_bound(inicio + static_cast<std::ptrdiff_t>(desde),
                                                     inicio + static_cast<std::ptrdiff_t>(hasta), estacion) -
                                    inicio);
  return pista_;
}

// Every profile whose station lies in [inicial, final], in ascending station order (equal stations
// in vector order), each once.
void Perfiles::Seleccionar() {
  perfiles_.clear();
  if (!perfilesOrigen_) return;
  SinRepetir seleccion(perfiles_);
  if (const auto* orden = SeleccionOrdenada::Abierta(perfilesOrigen_)) {
    // The selected stations follow one another in the guard's ascending copy from the first at or
    // after the start.
    const auto& estaciones = orden->Estaciones();
    const std::size_t desde = orden->PrimeraDesde(estacionInicial_);
    std::size_t hasta = desde;
    while (hasta < estaciones.size() && estaciones[hasta] <= estacionFinal_) ++hasta;
    perfiles_.reserve(hasta - desde);
    for (std::size_t i = desde; i < hasta; ++i)
      if (estacionInicial_ <= estaciones[i]) seleccion.Agregar((*perfilesOrigen_)[orden->Posicion(i)]);
    return;
  }
  std::vector<std::size_t> posiciones;
  for (std::size_t i = 0; i < perfilesOrigen_->size(); ++i) {
    const auto& p = (*perfilesOrigen_)[i];
    if (!p) continue;
    const double s = p->GetEstacion();
    // Null profiles are skipped, and a NaN station is never inside the range.
    if (estacionInicial_ <= s && s <= estacionFinal_) posiciones.push_back(i);
  }
  const auto menor = [this](std::size_t a, std::size_t b) {
    return (*perfilesOrigen_)[a]->GetEstacion() < (*perfilesOrigen_)[b]->GetEstacion();
  };
  // The stable sort runs only when the indices are out of order, and it keeps vector order for
  // equal stations.
  if (!std::is_sorted(posiciones.begin(), posiciones.end(), menor))
    std::stable_sort(posiciones.begin(), posiciones.end(), menor);
  for (const std::size_t i : posiciones) seleccion.Agregar((*perfilesOrigen_)[i]);
}

void Perfiles::SetPerfilesOrigen(VectorPerfiles* origen) {
  perfilesOrigen_ = origen;
  // Changing the origin always reselects.
  Seleccionar();
}

// The assignment of a kind: stations, origin and the other set's selection; the number stays.
void Perfiles::CopiarSeleccion(const Perfiles& otro) {
  estacionInicial_ = otro.estacionInicial_;
  estacionFinal_ = otro.estacionFinal_;
  perfilesOrigen_ = otro.perfilesOrigen_;
  // The profiles are copied without reselecting, so this set shows exactly what the other one
  // held.
  perfiles_ = otro.perfiles_;
}

double Perfiles::GetLongitudMaxima() const {
  // An empty set has length 0.
  if (perfiles_.empty()) return 0.0;
  double maximo = perfiles_.front()->GetLongitud();
  for (const auto& p : perfiles_) maximo = std::max(maximo, p->GetLongitud());
  return maximo;
}

bool Perfiles::PrimeroInsertado() const { return !perfiles_.empty() && perfiles_.front()->GetInsertado(); }

int Perfiles::GetGrupoExcluidoPrimero() const {
  // With an empty set, or a first profile that was not inserted, the result is 3, the same as a
  // new profile's default.
  return PrimeroInsertado() ? perfiles_.front()->GetGrupoExcluido() : 3;
}

double Perfiles::SumarCantidad(const std::string& material) const {
  // Material keys are normalized before lookup. Each read also inserts a missing key with 0 into
  // every profile.
  const std::string clave = NombreMaterialNormalizado(material);
  double suma = 0.0;
  for (const auto& p : perfiles_) suma += p->GetVolumenDesmonte(clave);
  return suma;
}

// Compares start stations only. A NaN start compares as equal to anything.
bool Perfiles::MismaEstacion(const Perfiles& a, const Perfiles& b) {
  return !(a.estacionInicial_ < b.estacionInicial_) && !(b.estacionInicial_ < a.estacionInicial_);
}
bool Perfiles::MismaEstacion(const std::shared_ptr<Perfiles>& a, const std::shared_ptr<Perfiles>& b) {
  return MismaEstacion(*a, *b);
}
bool Perfiles::EstacionMenor(const Perfiles& a, const Perfiles& b) {
  return a.estacionInicial_ < b.estacionInicial_;
}
bool Perfiles::EstacionMenor(const std::shared_ptr<Perfiles>& a, const std::shared_ptr<Perfiles>& b) {
  return EstacionMenor(*a, *b);
}

// Cut sets.

PerfilesDesmonte::PerfilesDesmonte(double estacionInicial, double estacionFinal, VectorPerfiles* origen,
                                   int numero)
    : FigurasPerfiles(estacionInicial, estacionFinal, origen, numero) {
  // The base classes have already selected the profiles, so the figure value is computed from the
  // current selection.
  CalcularValorFigura();
}

PerfilesDesmonte::PerfilesDesmonte(const PerfilesDesmonte& otro) : FigurasPerfiles(otro) {
  CalcularValorFigura();
}

PerfilesDesmonte& PerfilesDesmonte::operator=(const PerfilesDesmonte& otro) {
  // Self-assignment skips the copy but still recomputes the figure value.
  if (this != &otro) CopiarSeleccion(otro);
  CalcularValorFigura();
  return *this;
}

double PerfilesDesmonte::CalcularValorFigura() { return valorFigura_ = ValorFigura(Area); }

std::pair<double, double> PerfilesDesmonte::PuntoFigura() {
  // The figure value is recomputed on every call before the half volume is divided by it, which is
  // why this method is not const.
  return {GetEstacionMedia(), SumarVolumen() * 0.5 / CalcularValorFigura()};
}

double PerfilesDesmonte::EstacionMinimoLocal() const { return MinimoLocal(Area); }

double PerfilesDesmonte::SumarVolumenesSinUso() const {
  return Sumar([](const Perfil& p) { return p.SumarVolumenesSinUso(); });
}

double PerfilesDesmonte::SumarVolumenesConUso() const {
  return Sumar([](const Perfil& p) { return p.SumarVolumenesConUso(); });
}

bool PerfilesDesmonte::MaterialSinUso(const std::string& material) const {
  // Only the first profile's flag is read, and reading it inserts the key with false into that
  // profile.
  if (GetPerfiles().empty()) return false;
  return GetPerfiles().front()->MaterialSinUso(NombreMaterialNormalizado(material));
}

// Fill sets.

PerfilesTerraplen::PerfilesTerraplen(double estacionInicial, double estacionFinal, VectorPerfiles* origen,
                                     int numero)
    : FigurasPerfiles(estacionInicial, estacionFinal, origen, numero) {
  CalcularValorFigura();
}

PerfilesTerraplen::PerfilesTerraplen(const PerfilesTerraplen& otro) : FigurasPerfiles(otro) {
  CalcularValorFigura();
}

PerfilesTerraplen& PerfilesTerraplen::operator=(const PerfilesTerraplen& otro) {
  if (this != &otro) CopiarSeleccion(otro);
  CalcularValorFigura();
  return *this;
}

double PerfilesTerraplen::CalcularValorFigura() { return valorFigura_ = ValorFigura(Area); }

std::pair<double, double> PerfilesTerraplen::PuntoFigura() const {
  // Unlike cut, the fill point is the half volume alone, not divided by the figure value.
  return {GetEstacionMedia(), SumarVolumen() * 0.5};
}

double PerfilesTerraplen::EstacionMinimoLocal() const { return MinimoLocal(Area); }

// Formation-layer sets.

PerfilesExplanada::PerfilesExplanada(double estacionInicial, double estacionFinal, VectorPerfiles* origen,
                                     int numero)
    : FigurasPerfiles(estacionInicial, estacionFinal, origen, numero) {
  CalcularValorFigura();
}

PerfilesExplanada::PerfilesExplanada(const PerfilesExplanada& otro)
    : FigurasPerfiles(otro), capa_(otro.capa_) {
  CalcularValorFigura();
}

PerfilesExplanada& PerfilesExplanada::operator=(const PerfilesExplanada& otro) {
  if (this != &otro) {
    CopiarSeleccion(otro);
    capa_ = otro.capa_;
  }
  CalcularValorFigura();
  return *this;
}

double PerfilesExplanada::Area(const Perfil& p) const {
  // Only layers 1 to 3 have an area; any other value of capa_ gives 0.
  switch (capa_) {
    case 1:
      return p.GetAreaExplanada1();
    case 2:
      return p.GetAreaExplanada2();
    case 3:
      return p.GetAreaExplanada3();
    default:
      return 0.0;
  }
}

double PerfilesExplanada::Volumen(const Perfil& p) const {
  switch (capa_) {
    case 1:
      return p.GetVolumenExplanada1();
    case 2:
      return p.GetVolumenExplanada2();
    case 3:
      return p.GetVolumenExplanada3();
    default:
      return 0.0;
  }
}

double PerfilesExplanada::VolumenMinimo() const {
  return Minimo([](const Perfil& p) { return p.GetVolumenExplanada1(); });
}

double PerfilesExplanada::CalcularValorFigura() {
  // Area depends on capa_, so it is passed through a lambda that captures this instead of being
  // passed directly.
  return valorFigura_ = ValorFigura([this](const Perfil& p) { return Area(p); });
}

std::pair<double, double> PerfilesExplanada::PuntoFigura() const {
  return {GetEstacionMedia(), SumarVolumen() * 0.5};
}

std::string PerfilesExplanada::GetCodigo() const {
  switch (capa_) {
    case 1:
      // Each layer gets its own prefix, and any other value of capa_ falls back to "E".
      return Codigo("E1.");
    case 2:
      return Codigo("E2.");
    case 3:
      return Codigo("E3.");
    default:
      return Codigo("E");
  }
}

// Replacement-cut sets.

PerfilesSaneo::PerfilesSaneo(double estacionInicial, double estacionFinal, VectorPerfiles* origen, int numero)
    : FigurasPerfiles(estacionInicial, estacionFinal, origen, numero) {
  CalcularValorFigura();
}

PerfilesSaneo::PerfilesSaneo(const PerfilesSaneo& otro) : FigurasPerfiles(otro) { CalcularValorFigura(); }

PerfilesSaneo& PerfilesSaneo::operator=(const PerfilesSaneo& otro) {
  // The base assignment copies the selection, then the replacement-cut figure value is recomputed.
  PerfilesDesmonte::operator=(otro);
  CalcularValorFigura();
  return *this;
}

// Stored in valorFiguraSaneo_, apart from valorFigura_, which is the value the cut sets use.
double PerfilesSaneo::CalcularValorFigura() { return valorFiguraSaneo_ = ValorFigura(Area); }

std::pair<double, double> PerfilesSaneo::PuntoFigura() {
  return {GetEstacionMedia(), SumarVolumen() * 0.5 / CalcularValorFigura()};
}

double PerfilesSaneo::EstacionMinimoLocal() const { return MinimoLocal(Area); }

std::string PerfilesSaneo::GetMaterial() const {
  // The material comes from the first profile only; an empty set has an empty material.
  return GetPerfiles().empty() ? std::string() : GetPerfiles().front()->GetMaterialSaneo();
}

bool PerfilesSaneo::MaterialSinUso() const {
  if (GetPerfiles().empty()) return false;
  const auto& primero = GetPerfiles().front();
  // Looks up the flag under the material name as stored, without normalizing it, and inserts it
  // with false when missing.
  return primero->MaterialSinUso(primero->GetMaterialSaneo());
}

// The whole volume is counted either as unused or as used, never split between the two. An empty
// set gives 0 in both.
double PerfilesSaneo::SumarVolumenSinUso() const { return MaterialSinUso() ? SumarVolumen() : 0.0; }

double PerfilesSaneo::SumarVolumenConUso() const {
  if (GetPerfiles().empty()) return 0.0;
  return MaterialSinUso() ? 0.0 : SumarVolumen();
}
