// Reach of the cut profiles: the farthest-back rule behind, the nearest ahead, ties, the bulk
// lists (which bisect over ordered stations) and the single searches by station (which bisect)
// agreeing with the profile-by-profile walk.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "alcance_referencia.h"
#include "mdt/alcance_desordenado.h"
#include "mdt/eje.h"

namespace {

// Profiles given as (station, cut, fill).
mdt::Eje EjeCon(const std::vector<std::tuple<double, double, double>>& perfiles) {
  mdt::Eje eje("E1", "Eje 1", 0, 1000, false);
  for (const auto& [estacion, desmonte, terraplen] : perfiles) {
    auto p = std::make_shared<Perfil>();
    // A station that is not a number is refused: the profile keeps station 0.
    if (std::isnan(estacion)) {
      EXPECT_THROW(p->SetEstacion(estacion), std::domain_error);
    } else {
      p->SetEstacion(estacion);
    }
    p->SetVolumenDesmonte("M1", desmonte);
    p->SetVolumenTerraplen(terraplen);
    eje.GetPerfiles().push_back(p);
  }
  return eje;
}

TEST(MdtEjeAlcance, BehindAheadAndNearest) {
  auto eje = EjeCon({{0, 5, 0}, {10, 5, 0}, {20, 0, 0}, {30, 0, 8}, {40, 0, 0}, {50, 3, 0}});
  const auto& p = eje.GetPerfiles();
  Perfil* relleno = p[3].get();
  EXPECT_EQ(eje.BuscarPerfilDesmonteAnterior(25, relleno), p[1].get());
  EXPECT_EQ(eje.BuscarPerfilDesmonteAnterior(40, relleno), p[0].get());  // farthest back, not nearest
  EXPECT_EQ(eje.BuscarPerfilDesmonteAnterior(5, relleno), nullptr);
  EXPECT_EQ(eje.BuscarPerfilDesmonteAnterior(40, p[0].get()), nullptr);  // the first station
  EXPECT_EQ(eje.BuscarPerfilDesmonteSiguiente(20, relleno), p[5].get());
  EXPECT_EQ(eje.BuscarPerfilDesmonteSiguiente(19, relleno), nullptr);
  EXPECT_EQ(eje.BuscarPerfilDesmonteCercano(25, relleno), p[1].get());
  EXPECT_EQ(eje.BuscarPerfilDesmonteCercano(10, relleno), nullptr);

  auto empate = EjeCon({{20, 5, 0}, {30, 0, 8}, {40, 5, 0}});
  EXPECT_EQ(empate.BuscarPerfilDesmonteCercano(10, empate.GetPerfiles()[1].get()),
            empate.GetPerfiles()[0].get());
  EXPECT_EQ(EjeCon({}).BuscarPerfilDesmonteAnterior(10, relleno), nullptr);
}

// The bulk queries agree with the walk from the first profile, whether the stations are in order
// or not.
TEST(MdtEjeAlcance, BulkListsAgreeWithTheWalk) {
  const std::vector<std::tuple<double, double, double>> ordenados{
      {0, 5, 0}, {10, 0, 4}, {20, 0, -2}, {25, 6, 0}, {30, 0, 3}, {30, 1, 2}, {60, 0, 7}, {61, 2, 0}};
  auto desordenados = ordenados;
  std::swap(desordenados[2], desordenados[5]);
  for (const auto& perfiles : {ordenados, desordenados}) {
    auto eje = EjeCon(perfiles);
    for (const double d : {0.0, 1.0, 5.0, 10.0, 15.0, 100.0}) {
      SCOPED_TRACE(d);
      std::vector<Perfil*> esperados;
      double siguiente = 0.0;
      double anterior = 0.0;
      for (const auto& p : eje.GetPerfiles())
        if (p->GetVolumenTerraplen() != 0.0 && referencia::Anterior(eje.GetPerfiles(), d, p.get())) {
          esperados.push_back(p.get());
          anterior += p->GetVolumenTerraplen();
        }
      for (const auto& p : eje.GetPerfiles())
        if (p->GetVolumenTerraplen() > 0.0 && referencia::Siguiente(eje.GetPerfiles(), d, p.get())) {
          esperados.push_back(p.get());
          siguiente += p->GetVolumenTerraplen();
        }
      std::vector<Perfil*> lista;
      EXPECT_EQ(eje.ListarTerraplenesConDesmonteCercano(d, lista), static_cast<int>(esperados.size()));
      EXPECT_EQ(lista, esperados);
      EXPECT_EQ(eje.VolumenAcarreoLibreSiguiente(d), siguiente);
      EXPECT_EQ(eje.VolumenAcarreoLibreAnterior(d), anterior);
    }
  }
  // A fill reached from both sides is listed twice.
  auto ambos = EjeCon({{0, 5, 0}, {10, 0, 4}, {20, 5, 0}});
  std::vector<Perfil*> lista;
  EXPECT_EQ(ambos.ListarTerraplenesConDesmonteCercano(10, lista), 2);
}

// Profiles in any order (shuffled, equal stations, one held twice, a station that is not a number):
// the unordered searches answer as the walk from the first profile, for profiles on the axis and
// off it, at any distance, also after cut volumes change and are taken in; and the bulk lists
// agree with the walk.
TEST(MdtEjeAlcance, UnorderedSearchesAgreeWithTheWalk) {
  std::mt19937 azar(1022);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (int vuelta = 0; vuelta < 60; ++vuelta) {
    SCOPED_TRACE(vuelta);
    std::vector<std::tuple<double, double, double>> perfiles;
    const int cuantos = 1 + static_cast<int>(azar() % 20);
    for (int i = 0; i < cuantos; ++i)
      perfiles.emplace_back(static_cast<double>(azar() % 12) * 2.5, azar() % 3 ? 0.0 : 1.0 + azar() % 9,
                            azar() % 2 ? 0.0 : 4.0);
    if (vuelta % 5 == 0) std::get<0>(perfiles[azar() % perfiles.size()]) = nan;
    auto eje = EjeCon(perfiles);
    auto& lista = eje.GetPerfiles();
    if (vuelta % 3 == 0) lista.push_back(lista[azar() % lista.size()]);  // a profile held twice
    mdt::AlcanceDesordenado alcance(lista);
    std::vector<std::shared_ptr<Perfil>> preguntas(lista.begin(), lista.end());
    for (const double e : {-5.0, 3.75, 12.5, 40.0, nan}) {
      preguntas.push_back(std::make_shared<Perfil>());
      // A station that is not a number is refused: the question is asked from station 0.
      if (std::isnan(e)) {
        EXPECT_THROW(preguntas.back()->SetEstacion(e), std::domain_error);
      } else {
        preguntas.back()->SetEstacion(e);
      }
    }
    for (int cambio = 0; cambio < 3; ++cambio) {
      for (const double d : {-5.0, 0.0, 2.5, 4.0, 7.5, 100.0, inf, nan})
        for (const auto& p : preguntas) {
          EXPECT_EQ(alcance.Siguiente(d, p.get()), referencia::Siguiente(lista, d, p.get()))
              << d << " at " << p->GetEstacion();
          EXPECT_EQ(alcance.Anterior(d, p.get()), referencia::Anterior(lista, d, p.get()))
              << d << " at " << p->GetEstacion();
        }
      // Some cut taken away or added, as the free-haul driver takes it.
      Perfil& cambiado = *lista[azar() % lista.size()];
      cambiado.SetVolumenDesmonte("M1", cambiado.SumarVolumenesDesmonte() > 0.0 ? 0.0 : 3.0);
      alcance.Actualizar(&cambiado);
    }
    for (const double d : {0.0, 5.0, 10.0, 100.0}) {
      std::vector<Perfil*> esperados;
      for (const auto& p : lista)
        if (p->GetVolumenTerraplen() != 0.0 && referencia::Anterior(lista, d, p.get()))
          esperados.push_back(p.get());
      for (const auto& p : lista)
        if (p->GetVolumenTerraplen() > 0.0 && referencia::Siguiente(lista, d, p.get()))
          esperados.push_back(p.get());
      std::vector<Perfil*> obtenidos;
      eje.ListarTerraplenesConDesmonteCercano(d, obtenidos);
      EXPECT_EQ(obtenidos, esperados) << d;
    }
  }
}

// Random ordered axes with runs of equal stations: the reach searches from every profile and from
// stations between and beyond them, the contribution and the marked profile land where the walk
// from the first profile lands (the first of equal stations included).
TEST(MdtEjeAlcance, SingleSearchesAgreeWithTheWalk) {
  std::mt19937 azar(6803);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int vuelta = 0; vuelta < 100; ++vuelta) {
    SCOPED_TRACE(vuelta);
    std::vector<std::tuple<double, double, double>> perfiles;
    double estacion = static_cast<double>(azar() % 20) - 10.0;
    const int cuantos = static_cast<int>(azar() % 16);
    for (int i = 0; i < cuantos; ++i) {
      estacion += static_cast<double>(azar() % 4) * 2.5;  // a quarter of the steps repeat the station
      perfiles.emplace_back(estacion, azar() % 3 ? 0.0 : 1.0 + azar() % 9, azar() % 2 ? 0.0 : 4.0);
    }
    auto eje = EjeCon(perfiles);
    const auto& lista = eje.GetPerfiles();

    std::vector<double> estaciones{-1000.0, 1000.0};
    for (const auto& [e, desmonte, terraplen] : perfiles) {
      estaciones.push_back(e);
      estaciones.push_back(e + 1.25);
      estaciones.push_back(e - 0.5);
    }
    std::vector<std::shared_ptr<Perfil>> preguntas(lista.begin(), lista.end());
    for (const double e : estaciones) {  // profiles outside the axis, at any station
      preguntas.push_back(std::make_shared<Perfil>());
      // A station that is not a number is refused: the question is asked from station 0.
      if (std::isnan(e)) {
        EXPECT_THROW(preguntas.back()->SetEstacion(e), std::domain_error);
      } else {
        preguntas.back()->SetEstacion(e);
      }
    }
    for (const double d : {-5.0, 0.0, 2.5, 4.0, 7.5, 100.0, nan})
      for (const auto& p : preguntas) {
        const Perfil* q = p.get();
        EXPECT_EQ(eje.BuscarPerfilDesmonteSiguiente(d, q), referencia::Siguiente(lista, d, q))
            << d << " at " << q->GetEstacion();
        EXPECT_EQ(eje.BuscarPerfilDesmonteAnterior(d, q), referencia::Anterior(lista, d, q))
            << d << " at " << q->GetEstacion();
        EXPECT_EQ(eje.BuscarPerfilDesmonteCercano(d, q), referencia::Cercano(lista, d, q))
            << d << " at " << q->GetEstacion();
      }

    // Contributions, one after another; one beyond the last profile appends a profile there.
    estaciones.push_back(nan);
    for (std::size_t k = 0; k < estaciones.size(); ++k) {
      const double e = estaciones[k];
      SCOPED_TRACE(e);
      const auto antes = lista;
      if (std::isnan(e)) {  // a station that is not a number is refused, the profiles unchanged
        EXPECT_THROW(eje.AgregarAportacion(e, 1.0, "A"), std::domain_error);
        EXPECT_EQ(lista, antes);
        break;
      }
      const std::size_t i = referencia::PrimeroDesde(antes, e);
      eje.AgregarAportacion(e, 1.0 + static_cast<double>(k), "A" + std::to_string(k));
      ASSERT_EQ(lista.size(), antes.size() + (i == antes.size() ? 1 : 0));
      EXPECT_TRUE(std::equal(antes.begin(), antes.end(), lista.begin()));
      EXPECT_EQ(lista[i]->GetAportaciones(), 1.0 + static_cast<double>(k));
      EXPECT_EQ(lista[i]->GetNombre(), "A" + std::to_string(k));
    }
  }
}

// Marked profiles inserted one after another on ordered axes with equal stations: each goes just
// before the first profile at or beyond the station, or nowhere past the last.
TEST(MdtEjeAlcance, MarkedProfileLandsWhereTheWalkLands) {
  std::mt19937 azar(6804);
  for (int vuelta = 0; vuelta < 100; ++vuelta) {
    SCOPED_TRACE(vuelta);
    std::vector<std::tuple<double, double, double>> perfiles;
    double estacion = static_cast<double>(azar() % 10) * 2.0 - 10.0;
    const int cuantos = static_cast<int>(azar() % 12);
    for (int i = 0; i < cuantos; ++i) {
      estacion += static_cast<double>(azar() % 3) * 2.0;
      perfiles.emplace_back(estacion, 1.0, 2.0);
    }
    auto eje = EjeCon(perfiles);
    const auto& lista = eje.GetPerfiles();
    for (int k = 0; k < 8; ++k) {
      const int e = static_cast<int>(azar() % 40) - 15;
      SCOPED_TRACE(e);
      const auto antes = lista;
      const std::size_t i = referencia::PrimeroDesde(antes, e);
      eje.InsertarPerfilMarcado(e, 2);
      if (i == antes.size()) {
        EXPECT_EQ(lista, antes);
        continue;
      }
      ASSERT_EQ(lista.size(), antes.size() + 1);
      EXPECT_TRUE(lista[i]->GetInsertado());
      EXPECT_EQ(lista[i]->GetEstacion(), antes[i]->GetEstacion() - 0.001);
      EXPECT_EQ(lista[i + 1], antes[i]);
    }
  }
}

}  // namespace
