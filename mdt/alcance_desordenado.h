// The reach searches over an axis's profiles whose stations do not ascend, answered exactly as the
// walk from the first profile answers them, in logarithmic time per search (built in eje_alcance.cpp).
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "mdt/perfiles.h"

namespace mdt {

// Built once over the vector (the stations sorted with their positions, the least position of
// every suffix of that order, and a tree of the least position of a profile with cut over every
// range of it). The vector and its stations must not change while it lives; a change of a
// profile's cut is taken in by Actualizar.
class AlcanceDesordenado {
 public:
  explicit AlcanceDesordenado(const VectorPerfiles& perfiles);

  // What the walk from the first profile answers: ahead, the first profile in vector order within
  // (0, distancia] of `perfil` with cut, unless a profile beyond `distancia` comes before it;
  // behind, the first within (0, distancia] behind with cut, unless a profile ahead comes before
  // it (none when `perfil` stands at the first profile's station).
  Perfil* Siguiente(double distancia, const Perfil* perfil) const;
  Perfil* Anterior(double distancia, const Perfil* perfil) const;
  // Takes in a change of the cut volumes of `perfil`.
  void Actualizar(const Perfil* perfil);

 private:
  static constexpr std::size_t kNinguna = static_cast<std::size_t>(-1);
  // The least position of a profile with cut among the sorted stations [desde, hasta).
  std::size_t PrimeraConDesmonte(std::size_t desde, std::size_t hasta) const;
  // The least position among the sorted stations from `desde` on.
  std::size_t PrimeraDesde(std::size_t desde) const { return sufijo_[desde]; }
  // The answer: the profile at `candidata` when it comes before `tope` in vector order.
  Perfil* Antes(std::size_t candidata, std::size_t tope) const;

  const VectorPerfiles& perfiles_;
  std::vector<std::size_t> posiciones_;  // the profiles with a station, by station
  std::vector<double> estaciones_;
  std::vector<std::size_t> sufijo_;
  std::size_t hojas_ = 1;
  std::vector<std::size_t> arbol_;
  std::unordered_map<const Perfil*, std::vector<std::size_t>> lugares_;  // a profile's places in order
};

}  // namespace mdt
