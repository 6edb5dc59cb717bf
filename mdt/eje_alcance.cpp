// Axes: the cut profiles within reach of a profile, ahead and behind, and the fill profiles they
// reach. Every search starts at its first candidate found by bisection over the stations, which
// gives the walk's answers over profiles in ascending station order. A single query takes that
// order as given (as every search by station does); the bulk queries check it once per run and
// walk from the first profile when it does not hold.
#include <algorithm>
#include <cmath>
#include <cstddef>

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

// Over ordered profiles, the first q whose distance ahead of P (q - P) is above 0, else the start.
std::size_t InicioSiguiente(const VectorPerfiles& perfiles, double estacion, bool enOrden) {
  if (!enOrden) return 0;
  const auto it = std::partition_point(perfiles.begin(), perfiles.end(), [estacion](const auto& q) {
    return q->GetEstacion() - estacion <= 0.0;
  });
  return static_cast<std::size_t>(it - perfiles.begin());
}

// Over ordered profiles, the first q whose distance behind P (P - q) is at most d, else the start.
std::size_t InicioAnterior(const VectorPerfiles& perfiles, double estacion, double distancia, bool enOrden) {
  if (!enOrden || std::isnan(distancia)) return 0;
  const auto it = std::partition_point(
      perfiles.begin(), perfiles.end(),
      [estacion, distancia](const auto& q) { return estacion - q->GetEstacion() > distancia; });
  return static_cast<std::size_t>(it - perfiles.begin());
}

Perfil* Siguiente(const VectorPerfiles& perfiles, double distancia, const Perfil* perfil, bool enOrden) {
  if (!perfil) return nullptr;
  const double estacion = perfil->GetEstacion();
  for (std::size_t i = InicioSiguiente(perfiles, estacion, enOrden); i < perfiles.size(); ++i) {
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

Perfil* Anterior(const VectorPerfiles& perfiles, double distancia, const Perfil* perfil, bool enOrden) {
  if (!perfil || perfiles.empty()) return nullptr;
  const double estacion = perfil->GetEstacion();
  if (estacion == perfiles.front()->GetEstacion()) return nullptr;
  for (std::size_t i = InicioAnterior(perfiles, estacion, distancia, enOrden); i < perfiles.size(); ++i) {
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

// Fill profiles reached from behind (fill not 0).
template <typename Agregar>
void RecorrerAnteriores(const VectorPerfiles& perfiles, double distancia, bool enOrden, Agregar agregar) {
  for (const auto& p : perfiles)
    if (p->GetVolumenTerraplen() != 0.0 && Anterior(perfiles, distancia, p.get(), enOrden)) agregar(*p);
}

// Fill profiles reached from ahead (fill above 0).
template <typename Agregar>
void RecorrerSiguientes(const VectorPerfiles& perfiles, double distancia, bool enOrden, Agregar agregar) {
  for (const auto& p : perfiles)
    if (p->GetVolumenTerraplen() > 0.0 && Siguiente(perfiles, distancia, p.get(), enOrden)) agregar(*p);
}

template <typename Agregar>
void RecorrerAcarreoLibre(const VectorPerfiles& perfiles, double distancia, Agregar agregar) {
  const bool enOrden = EnOrden(perfiles);
  RecorrerAnteriores(perfiles, distancia, enOrden, agregar);
  RecorrerSiguientes(perfiles, distancia, enOrden, agregar);
}

}  // namespace

Perfil* Eje::BuscarPerfilDesmonteSiguiente(double distancia, const Perfil* perfil) const {
  return Siguiente(perfiles_, distancia, perfil, true);
}

Perfil* Eje::BuscarPerfilDesmonteAnterior(double distancia, const Perfil* perfil) const {
  return Anterior(perfiles_, distancia, perfil, true);
}

Perfil* Eje::BuscarPerfilDesmonteCercano(double distancia, const Perfil* perfil) const {
  return DesmonteCercano(distancia, perfil, true);
}

bool Eje::PerfilesEnOrden() const { return EnOrden(perfiles_); }

Perfil* Eje::DesmonteCercano(double distancia, const Perfil* perfil, bool enOrden) const {
  Perfil* anterior = Anterior(perfiles_, distancia, perfil, enOrden);
  Perfil* siguiente = Siguiente(perfiles_, distancia, perfil, enOrden);
  if (!anterior || !siguiente) return anterior ? anterior : siguiente;
  const double estacion = perfil->GetEstacion();
  return estacion - anterior->GetEstacion() <= siguiente->GetEstacion() - estacion ? anterior : siguiente;
}

int Eje::ListarTerraplenesConDesmonteCercano(double distancia, std::vector<Perfil*>& lista) const {
  RecorrerAcarreoLibre(perfiles_, distancia, [&lista](Perfil& p) { lista.push_back(&p); });
  return static_cast<int>(lista.size());
}

int Eje::ListarPerfilesAcarreoLibre(double distancia, std::vector<std::any>& lista) const {
  RecorrerAcarreoLibre(perfiles_, distancia, [&lista](Perfil& p) { lista.emplace_back(&p); });
  return static_cast<int>(lista.size());
}

double Eje::VolumenAcarreoLibreSiguiente(double distancia) const {
  double volumen = 0.0;
  RecorrerSiguientes(perfiles_, distancia, EnOrden(perfiles_),
                     [&volumen](const Perfil& p) { volumen += p.GetVolumenTerraplen(); });
  return volumen;
}

double Eje::VolumenAcarreoLibreAnterior(double distancia) const {
  double volumen = 0.0;
  RecorrerAnteriores(perfiles_, distancia, EnOrden(perfiles_),
                     [&volumen](const Perfil& p) { volumen += p.GetVolumenTerraplen(); });
  return volumen;
}

int Eje::ListarPerfilesConDesmonteSiguiente(double distancia, std::vector<Perfil*>& lista) const {
  RecorrerSiguientes(perfiles_, distancia, EnOrden(perfiles_), [&lista](Perfil& p) { lista.push_back(&p); });
  return static_cast<int>(lista.size());
}

int Eje::ListarPerfilesConDesmonteSiguiente(double distancia, std::vector<std::any>& lista) const {
  RecorrerSiguientes(perfiles_, distancia, EnOrden(perfiles_),
                     [&lista](Perfil& p) { lista.emplace_back(&p); });
  return static_cast<int>(lista.size());
}

int Eje::ListarPerfilesConDesmonteAnterior(double distancia, std::vector<Perfil*>& lista) const {
  RecorrerAnteriores(perfiles_, distancia, EnOrden(perfiles_), [&lista](Perfil& p) { lista.push_back(&p); });
  return static_cast<int>(lista.size());
}

int Eje::ListarPerfilesConDesmonteAnterior(double distancia, std::vector<std::any>& lista) const {
  RecorrerAnteriores(perfiles_, distancia, EnOrden(perfiles_),
                     [&lista](Perfil& p) { lista.emplace_back(&p); });
  return static_cast<int>(lista.size());
}

}  // namespace mdt
