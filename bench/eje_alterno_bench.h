// The earthworks benchmarks' alternating axis: one profile per station, 10 long, cuts of 30 in M1
// and fills of 25 in turns, one profile (or `largoTramo` profiles) of each, given to the stations
// in the order they are listed and added in that order; and the project that holds it.
#pragma once

#include <memory>
#include <vector>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/perfil.h"
#include "mdt/proyecto.h"

inline void LlenarEjeAlterno(mdt::Eje& eje, const std::vector<double>& estaciones,
                             std::size_t largoTramo = 1) {
  for (std::size_t i = 0; i < estaciones.size(); ++i) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estaciones[i]);
    p->SetLongitud(10.0);
    if ((i / largoTramo) % 2 == 0) {
      p->SetVolumenDesmonte("M1", 30.0);
      p->SetNombresMateriales({"M1"});
    } else {
      p->SetVolumenTerraplen(25.0);
    }
    eje.GetPerfiles().push_back(p);
  }
}

// The stations 0, 10, 20, ... of n profiles.
inline std::vector<double> EstacionesCada10(int n) {
  std::vector<double> estaciones;
  for (int i = 0; i < n; ++i) estaciones.push_back(10.0 * i);
  return estaciones;
}

// A project with the element M1 and the alternating axis "TR" over the stations (as long as 10 per
// station): every run is one profile long.
struct EstudioAlterno {
  std::unique_ptr<mdt::Proyecto> proyecto;
  std::shared_ptr<mdt::Eje> eje;

  explicit EstudioAlterno(const std::vector<double>& estaciones, const char* nombre = "Alterno",
                          std::size_t largoTramo = 1)
      : proyecto(std::make_unique<mdt::Proyecto>(nombre, "")),
        eje(std::make_shared<mdt::Eje>("TR", "Troncal", 0, 10.0 * static_cast<double>(estaciones.size()),
                                       true)) {
    proyecto->AgregarElemento(mdt::Elemento("M1", proyecto.get(), true));
    proyecto->AgregarArea(eje);
    LlenarEjeAlterno(*eje, estaciones, largoTramo);
  }
  explicit EstudioAlterno(int n) : EstudioAlterno(EstacionesCada10(n)) {}
  void Calcular() { eje->CalcularVolumenes(proyecto.get(), proyecto->GetValorGeneral1()); }
  // A cut or fill task located on every stretch: one location per profile.
  void Generar() {
    Calcular();
    proyecto->GenerarTareas(false);
  }
};
