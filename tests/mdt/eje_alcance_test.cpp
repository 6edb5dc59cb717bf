// Reach of the cut profiles: the farthest-back rule behind, the nearest ahead, ties, and the bulk
// lists (which bisect over ordered stations) agreeing with the profile-by-profile walk.
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "mdt/eje.h"

namespace {

// Profiles given as (station, cut, fill).
mdt::Eje EjeCon(const std::vector<std::tuple<double, double, double>>& perfiles) {
  mdt::Eje eje("E1", "Eje 1", 0, 1000, false);
  for (const auto& [estacion, desmonte, terraplen] : perfiles) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estacion);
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

// The bulk queries agree with the single queries, which walk from the first profile, whether the
// stations are in order or not.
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
        if (p->GetVolumenTerraplen() != 0.0 && eje.BuscarPerfilDesmonteAnterior(d, p.get())) {
          esperados.push_back(p.get());
          anterior += p->GetVolumenTerraplen();
        }
      for (const auto& p : eje.GetPerfiles())
        if (p->GetVolumenTerraplen() > 0.0 && eje.BuscarPerfilDesmonteSiguiente(d, p.get())) {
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

}  // namespace
