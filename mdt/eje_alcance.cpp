// Axes: the cut profiles within reach of a profile, ahead and behind, and the fill profiles they
// reach. Every search starts at its first candidate found by bisection over the stations, which
// gives the walk's answers over profiles in ascending station order. A single query takes that
// order as given (as every search by station does); the bulk queries and the free-haul driver check
// it once per run and, when it does not hold, answer as the walk from the first profile through
// the stations sorted once (AlcanceDesordenado).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "mdt/alcance_desordenado.h"
#include "mdt/eje.h"

namespace mdt {

namespace {

bool ConDesmonte(const Perfil& p) { return p.SumarVolumenesDesmonte() > 0.0; }

// Stations in ascending order, none of them NaN: bisection then finds what the walk finds.
bool EnOrden(const VectorPerfiles& perfiles) {
  for (std::size_t i = 0; i < perfiles.size(); ++i) {
    const double e = perfiles[i]->GetEstacion();
    if (std::isnan(e) || (i > 0 && e < perfiles[i - 1]->GetEstacion())) return false;
  }
  return true;
}

// The searches for profiles out of station order; none when the stations ascend.
std::unique_ptr<AlcanceDesordenado> Desordenado(const VectorPerfiles& perfiles) {
  if (EnOrden(perfiles)) return nullptr;
  return std::make_unique<AlcanceDesordenado>(perfiles);
}

// Over ordered profiles, the first q whose distance ahead of P (q - P) is above 0.
std::size_t InicioSiguiente(const VectorPerfiles& perfiles, double estacion) {
  const auto it = std::partition_point(perfiles.begin(), perfiles.end(), [estacion](const auto& q) {
    return q->GetEstacion() - estacion <= 0.0;
  });
  return static_cast<std::size_t>(it - perfiles.begin());
}

// Over ordered profiles, the first q whose distance behind P (P - q) is at most d, else the start.
std::size_t InicioAnterior(const VectorPerfiles& perfiles, double estacion, double distancia) {
  if (std::isnan(distancia)) return 0;
  const auto it = std::partition_point(
      perfiles.begin(), perfiles.end(),
      [estacion, distancia](const auto& q) { return estacion - q->GetEstacion() > distancia; });
  return static_cast<std::size_t>(it - perfiles.begin());
}

// `desordenado` answers for profiles out of station order (null when they ascend).
Perfil* Siguiente(const VectorPerfiles& perfiles, double distancia, const Perfil* perfil,
                  const AlcanceDesordenado* desordenado) {
  if (desordenado) return desordenado->Siguiente(distancia, perfil);
  if (!perfil) return nullptr;
  const double estacion = perfil->GetEstacion();
  for (std::size_t i = InicioSiguiente(perfiles, estacion); i < perfiles.size(); ++i) {
    Perfil& q = *perfiles[i];
    const double delta = q.GetEstacion() - estacion;
    if (delta <= 0.0) continue;
    if (delta <= distancia) {
      if (ConDesmonte(q)) return &q;
      continue;
    }
    if (delta > distancia) return nullptr;
  }
  return nullptr;
}

Perfil* Anterior(const VectorPerfiles& perfiles, double distancia, const Perfil* perfil,
                 const AlcanceDesordenado* desordenado) {
  if (desordenado) return desordenado->Anterior(distancia, perfil);
  if (!perfil || perfiles.empty()) return nullptr;
  const double estacion = perfil->GetEstacion();
  if (estacion == perfiles.front()->GetEstacion()) return nullptr;
  for (std::size_t i = InicioAnterior(perfiles, estacion, distancia); i < perfiles.size(); ++i) {
    Perfil& q = *perfiles[i];
    const double delta = estacion - q.GetEstacion();
    if (delta > 0.0 && delta <= distancia) {
      if (ConDesmonte(q)) return &q;
    } else if (delta < 0.0) {
      return nullptr;
    }
  }
  return nullptr;
}

// Fill profiles reached from behind (fill not 0); `alcance` as for Siguiente and Anterior.
template <typename Agregar>
void RecorrerAnteriores(const VectorPerfiles& perfiles, double distancia, const AlcanceDesordenado* alcance,
                        Agregar agregar) {
  for (const auto& p : perfiles)
    if (p->GetVolumenTerraplen() != 0.0 && Anterior(perfiles, distancia, p.get(), alcance)) agregar(*p);
}

// Fill profiles reached from ahead (fill above 0).
template <typename Agregar>
void RecorrerSiguientes(const VectorPerfiles& perfiles, double distancia, const AlcanceDesordenado* alcance,
                        Agregar agregar) {
  for (const auto& p : perfiles)
    if (p->GetVolumenTerraplen() > 0.0 && Siguiente(perfiles, distancia, p.get(), alcance)) agregar(*p);
}

template <typename Agregar>
void RecorrerAcarreoLibre(const VectorPerfiles& perfiles, double distancia, const AlcanceDesordenado* alcance,
                          Agregar agregar) {
  RecorrerAnteriores(perfiles, distancia, alcance, agregar);
  RecorrerSiguientes(perfiles, distancia, alcance, agregar);
}

}  // namespace

// Profiles out of station order (declared in alcance_desordenado.h).
AlcanceDesordenado::AlcanceDesordenado(const VectorPerfiles& perfiles)
    : perfiles_(perfiles), posiciones_(PosicionesPorEstacion(perfiles)) {
  const std::size_t n = posiciones_.size();
  estaciones_.reserve(n);
  for (const std::size_t i : posiciones_) estaciones_.push_back(perfiles[i]->GetEstacion());
  sufijo_.assign(n + 1, kNinguna);
  for (std::size_t k = n; k-- > 0;) sufijo_[k] = std::min(sufijo_[k + 1], posiciones_[k]);
  while (hojas_ < n) hojas_ *= 2;
  arbol_.assign(2 * hojas_, kNinguna);
  for (std::size_t k = 0; k < n; ++k) {
    const Perfil* p = perfiles[posiciones_[k]].get();
    lugares_[p].push_back(k);
    if (ConDesmonte(*p)) arbol_[hojas_ + k] = posiciones_[k];
  }
  for (std::size_t k = hojas_; k-- > 1;) arbol_[k] = std::min(arbol_[2 * k], arbol_[2 * k + 1]);
}

void AlcanceDesordenado::Actualizar(const Perfil* perfil) {
  const auto lugares = lugares_.find(perfil);
  if (lugares == lugares_.end()) return;
  for (const std::size_t k : lugares->second) {
    std::size_t nodo = hojas_ + k;
    arbol_[nodo] = ConDesmonte(*perfil) ? posiciones_[k] : kNinguna;
    for (nodo /= 2; nodo >= 1; nodo /= 2) arbol_[nodo] = std::min(arbol_[2 * nodo], arbol_[2 * nodo + 1]);
  }
}

std::size_t AlcanceDesordenado::PrimeraConDesmonte(std::size_t desde, std::size_t hasta) const {
  std::size_t menor = kNinguna;
  for (std::size_t a = desde + hojas_, b = hasta + hojas_; a < b; a /= 2, b /= 2) {
    if (a % 2 == 1) menor = std::min(menor, arbol_[a++]);
    if (b % 2 == 1) menor = std::min(menor, arbol_[--b]);
  }
  return menor;
}

Perfil* AlcanceDesordenado::Antes(std::size_t candidata, std::size_t tope) const {
  return candidata != kNinguna && candidata < tope ? perfiles_[candidata].get() : nullptr;
}

// Ahead of P the differences q - P grow with q's station: those not above 0 come first, then those
// within the distance (the candidates), then those beyond it (each of which stops the walk).
Perfil* AlcanceDesordenado::Siguiente(double distancia, const Perfil* perfil) const {
  if (!perfil) return nullptr;
  const double estacion = perfil->GetEstacion();
  const auto delta = [estacion](double q) { return q - estacion; };
  const auto inicio = estaciones_.begin();
  const auto candidatas =
      std::partition_point(inicio, estaciones_.end(), [&](double q) { return !(delta(q) > 0.0); });
  const auto lejanas =
      std::partition_point(candidatas, estaciones_.end(), [&](double q) { return delta(q) <= distancia; });
  const auto desde = static_cast<std::size_t>(candidatas - inicio);
  const auto hasta = static_cast<std::size_t>(lejanas - inicio);
  // Past the distance only what is greater than it stops the walk (not a number: nothing does).
  const std::size_t tope =
      hasta < estaciones_.size() && delta(estaciones_[hasta]) > distancia ? PrimeraDesde(hasta) : kNinguna;
  return Antes(PrimeraConDesmonte(desde, hasta), tope);
}

// Behind P the differences P - q shrink as q's station grows: those above 0 come first, those
// beyond the distance first of all (the candidates lie above 0 and within it), and those below 0
// (ahead of P, each of which stops the walk) last.
Perfil* AlcanceDesordenado::Anterior(double distancia, const Perfil* perfil) const {
  if (!perfil || perfiles_.empty()) return nullptr;
  const double estacion = perfil->GetEstacion();
  if (estacion == perfiles_.front()->GetEstacion() || std::isnan(distancia)) return nullptr;
  const auto delta = [estacion](double q) { return estacion - q; };
  const auto inicio = estaciones_.begin();
  const auto fin = estaciones_.end();
  const auto desde = static_cast<std::size_t>(
      std::partition_point(inicio, fin, [&](double q) { return delta(q) > distancia; }) - inicio);
  const auto hasta = static_cast<std::size_t>(
      std::partition_point(inicio, fin, [&](double q) { return delta(q) > 0.0; }) - inicio);
  const auto delante = static_cast<std::size_t>(
      std::partition_point(inicio, fin, [&](double q) { return !(delta(q) < 0.0); }) - inicio);
  return Antes(desde < hasta ? PrimeraConDesmonte(desde, hasta) : kNinguna, PrimeraDesde(delante));
}

Perfil* Eje::BuscarPerfilDesmonteSiguiente(double distancia, const Perfil* perfil) const {
  return Siguiente(perfiles_, distancia, perfil, nullptr);
}

Perfil* Eje::BuscarPerfilDesmonteAnterior(double distancia, const Perfil* perfil) const {
  return Anterior(perfiles_, distancia, perfil, nullptr);
}

Perfil* Eje::BuscarPerfilDesmonteCercano(double distancia, const Perfil* perfil) const {
  return DesmonteCercano(distancia, perfil, nullptr);
}

bool Eje::PerfilesEnOrden() const { return EnOrden(perfiles_); }

Perfil* Eje::DesmonteCercano(double distancia, const Perfil* perfil,
                             const AlcanceDesordenado* desordenado) const {
  Perfil* anterior = Anterior(perfiles_, distancia, perfil, desordenado);
  Perfil* siguiente = Siguiente(perfiles_, distancia, perfil, desordenado);
  if (!anterior || !siguiente) return anterior ? anterior : siguiente;
  const double estacion = perfil->GetEstacion();
  return estacion - anterior->GetEstacion() <= siguiente->GetEstacion() - estacion ? anterior : siguiente;
}

void Eje::ListarAcarreoLibre(double distancia, const AlcanceDesordenado* desordenado,
                             std::vector<Perfil*>& lista) const {
  RecorrerAcarreoLibre(perfiles_, distancia, desordenado, [&lista](Perfil& p) { lista.push_back(&p); });
}

int Eje::ListarTerraplenesConDesmonteCercano(double distancia, std::vector<Perfil*>& lista) const {
  ListarAcarreoLibre(distancia, Desordenado(perfiles_).get(), lista);
  return static_cast<int>(lista.size());
}

int Eje::ListarPerfilesAcarreoLibre(double distancia, std::vector<std::any>& lista) const {
  RecorrerAcarreoLibre(perfiles_, distancia, Desordenado(perfiles_).get(),
                       [&lista](Perfil& p) { lista.emplace_back(&p); });
  return static_cast<int>(lista.size());
}

double Eje::VolumenAcarreoLibreSiguiente(double distancia) const {
  double volumen = 0.0;
  RecorrerSiguientes(perfiles_, distancia, Desordenado(perfiles_).get(),
                     [&volumen](const Perfil& p) { volumen += p.GetVolumenTerraplen(); });
  return volumen;
}

double Eje::VolumenAcarreoLibreAnterior(double distancia) const {
  double volumen = 0.0;
  RecorrerAnteriores(perfiles_, distancia, Desordenado(perfiles_).get(),
                     [&volumen](const Perfil& p) { volumen += p.GetVolumenTerraplen(); });
  return volumen;
}

int Eje::ListarPerfilesConDesmonteSiguiente(double distancia, std::vector<Perfil*>& lista) const {
  RecorrerSiguientes(perfiles_, distancia, Desordenado(perfiles_).get(),
                     [&lista](Perfil& p) { lista.push_back(&p); });
  return static_cast<int>(lista.size());
}

int Eje::ListarPerfilesConDesmonteSiguiente(double distancia, std::vector<std::any>& lista) const {
  RecorrerSiguientes(perfiles_, distancia, Desordenado(perfiles_).get(),
                     [&lista](Perfil& p) { lista.emplace_back(&p); });
  return static_cast<int>(lista.size());
}

int Eje::ListarPerfilesConDesmonteAnterior(double distancia, std::vector<Perfil*>& lista) const {
  RecorrerAnteriores(perfiles_, distancia, Desordenado(perfiles_).get(),
                     [&lista](Perfil& p) { lista.push_back(&p); });
  return static_cast<int>(lista.size());
}

int Eje::ListarPerfilesConDesmonteAnterior(double distancia, std::vector<std::any>& lista) const {
  RecorrerAnteriores(perfiles_, distancia, Desordenado(perfiles_).get(),
                     [&lista](Perfil& p) { lista.emplace_back(&p); });
  return static_cast<int>(lista.size());
}

}  // namespace mdt
