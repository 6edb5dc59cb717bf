// The earthworks benchmarks' alternating axis: one profile per station, 10 long, cuts of 30 in M1
// on the even ones and fills of 25 on the odd ones, added in the order the stations are given.
#pragma once

#include <memory>
#include <vector>

#include "mdt/eje.h"
#include "mdt/perfil.h"

inline void LlenarEjeAlterno(mdt::Eje& eje, const std::vector<double>& estaciones) {
  for (std::size_t i = 0; i < estaciones.size(); ++i) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estaciones[i]);
    p->SetLongitud(10.0);
    if (i % 2 == 0) {
      p->SetVolumenDesmonte("M1", 30.0);
      p->SetNombresMateriales({"M1"});
    } else {
      p->SetVolumenTerraplen(25.0);
    }
    eje.GetPerfiles().push_back(p);
  }
}
