// Reference answers of the searches by station on an axis's profiles: plain walks from the first
// profile, against which the searches that start by bisection are checked.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "mdt/perfil.h"

namespace referencia {

using Lista = std::vector<std::shared_ptr<Perfil>>;

inline bool ConDesmonte(const Perfil& p) { return p.SumarVolumenesDesmonte() > 0.0; }

// The first profile ahead of p within d with cut; the walk stops at the first one beyond d.
inline Perfil* Siguiente(const Lista& perfiles, double d, const Perfil* p) {
  if (!p) return nullptr;
  for (const auto& q : perfiles) {
    const double delta = q->GetEstacion() - p->GetEstacion();
    if (delta <= 0.0) continue;
    if (delta > d) return nullptr;
    if (delta <= d && ConDesmonte(*q)) return q.get();
  }
  return nullptr;
}

// The first profile, in vector order, behind p within d with cut; none when p stands at the first
// station, and the walk stops at the first profile ahead of p.
inline Perfil* Anterior(const Lista& perfiles, double d, const Perfil* p) {
  if (!p || perfiles.empty() || p->GetEstacion() == perfiles.front()->GetEstacion()) return nullptr;
  for (const auto& q : perfiles) {
    const double delta = p->GetEstacion() - q->GetEstacion();
    if (delta < 0.0) return nullptr;
    if (delta > 0.0 && delta <= d && ConDesmonte(*q)) return q.get();
  }
  return nullptr;
}

// The nearer of the two; a tie goes behind.
inline Perfil* Cercano(const Lista& perfiles, double d, const Perfil* p) {
  Perfil* a = Anterior(perfiles, d, p);
  Perfil* s = Siguiente(perfiles, d, p);
  if (!a || !s) return a ? a : s;
  return p->GetEstacion() - a->GetEstacion() <= s->GetEstacion() - p->GetEstacion() ? a : s;
}

// The index of the first profile at or beyond the station, or the number of profiles.
inline std::size_t PrimeroDesde(const Lista& perfiles, double estacion) {
  std::size_t i = 0;
  while (i < perfiles.size() && !(perfiles[i]->GetEstacion() >= estacion)) ++i;
  return i;
}

}  // namespace referencia
