// Profiles and profile sets: selection, figure values, local minimum, covering a fill, copying,
// codes and material sums.
#include "mdt/perfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

VectorPerfiles PerfilesEn(std::initializer_list<double> estaciones) {
  VectorPerfiles v;
  for (double e : estaciones) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(e);
    v.push_back(p);
  }
  return v;
}

TEST(MdtPerfiles, SelectionIsInclusiveAndCopiesSelectAgain) {
  VectorPerfiles origen = PerfilesEn({80, 100, 150, 200, 220});
  const PerfilesTerraplen t(100, 200, &origen, 1);
  ASSERT_EQ(t.GetPerfiles().size(), 3U);
  EXPECT_EQ(t.GetPerfiles()[0]->GetEstacion(), 100.0);
  EXPECT_EQ(t.GetPerfiles()[2]->GetEstacion(), 200.0);
  EXPECT_EQ(t.GetEstacionMedia(), 150.0);
  origen.push_back(PerfilesEn({180}).front());
  const PerfilesTerraplen copia(t);
  EXPECT_EQ(copia.GetPerfiles().size(), 4U);
  // The assignment of a kind takes the other set's selection as it is and keeps its own number.
  PerfilesTerraplen asignado(0, 0, &origen, 9);
  asignado = t;
  EXPECT_EQ(asignado.GetPerfiles().size(), 3U);
  EXPECT_EQ(asignado.GetNumero(), 9);
}

// With a guard vouching for ascending stations the selection bisects; it selects what the walk
// over the whole vector selects (equal stations, a profile held twice, bounds between and on
// stations, a vector out of order that the guard refuses to vouch for).
TEST(MdtPerfiles, OrderedSelectionAgreesWithTheWalk) {
  std::mt19937 azar(105);
  for (int vuelta = 0; vuelta < 200; ++vuelta) {
    SCOPED_TRACE(vuelta);
    VectorPerfiles origen;
    double estacion = 0.0;
    for (int i = 0; i < 30; ++i) {
      estacion += static_cast<double>(azar() % 3) * 2.5;
      origen.push_back(PerfilesEn({estacion}).front());
      if (azar() % 7 == 0) origen.push_back(origen.back());  // the same profile twice
    }
    if (vuelta % 4 == 0) std::swap(origen[3], origen[20]);
    const double a = static_cast<double>(azar() % 40) * 1.25 - 2.0;
    const double b = a + static_cast<double>(azar() % 30) * 1.25 - 3.0;
    const PerfilesDesmonte andado(a, b, &origen, 1);
    const SeleccionOrdenada orden(origen);
    EXPECT_EQ(SeleccionOrdenada::Ordenado(&origen), vuelta % 4 != 0);
    const PerfilesDesmonte bisecado(a, b, &origen, 1);
    const PerfilesDesmonte copia(bisecado);
    EXPECT_EQ(bisecado.GetPerfiles(), andado.GetPerfiles());
    EXPECT_EQ(copia.GetPerfiles(), andado.GetPerfiles());
    // Many selections under one guard, ahead of and behind the last one (each search starts from
    // where the last ended), bounds outside the stations and not a number.
    for (int otra = 0; otra < 12; ++otra) {
      const double desde = otra == 11 ? std::nan("") : static_cast<double>(azar() % 60) * 1.25 - 8.0;
      const double hasta = desde + static_cast<double>(azar() % 20) * 1.25;
      const PerfilesDesmonte buscado(desde, hasta, &origen, 1);
      std::vector<std::shared_ptr<Perfil>> esperado;
      for (const auto& p : origen)
        if (desde <= p->GetEstacion() && p->GetEstacion() <= hasta &&
            std::find(esperado.begin(), esperado.end(), p) == esperado.end())
          esperado.push_back(p);
      // In station order (equal stations in vector order).
      std::stable_sort(esperado.begin(), esperado.end(),
                       [](const auto& x, const auto& y) { return x->GetEstacion() < y->GetEstacion(); });
      EXPECT_EQ(buscado.GetPerfiles(), esperado) << desde << " " << hasta;
    }
  }
  VectorPerfiles origen = PerfilesEn({0, 10, 20});
  {
    const SeleccionOrdenada orden(origen);
    EXPECT_TRUE(SeleccionOrdenada::Ordenado(&origen));
  }
  EXPECT_FALSE(SeleccionOrdenada::Ordenado(&origen));  // closed with its guard
  origen.push_back(nullptr);
  const SeleccionOrdenada conVacio(origen);
  EXPECT_FALSE(SeleccionOrdenada::Ordenado(&origen));
  EXPECT_EQ(PerfilesDesmonte(5, 25, &origen, 1).GetPerfiles().size(), 2U);
}

// Under a guard, a vector in any order (shuffled, with equal stations, a profile held twice, empty
// profiles and stations that are not numbers) selects what the walk over the whole vector selects,
// in ascending station order (equal stations in vector order), for sets asked in any order of their
// stations; so does a set selecting without a guard.
TEST(MdtPerfiles, SelectionUnderAGuardAgreesWithTheWalkInAnyOrder) {
  std::mt19937 azar(2026);
  for (int vuelta = 0; vuelta < 200; ++vuelta) {
    SCOPED_TRACE(vuelta);
    VectorPerfiles origen;
    for (int i = 0; i < 40; ++i) {
      origen.push_back(PerfilesEn({static_cast<double>(azar() % 25) * 2.5}).front());
      if (azar() % 9 == 0) origen.push_back(origen[azar() % origen.size()]);  // a profile held twice
      // A station that is not a number is refused; the profile keeps its own.
      if (azar() % 13 == 0) {
        EXPECT_THROW(origen.back()->SetEstacion(std::nan("")), std::domain_error);
      }
    }
    std::shuffle(origen.begin(), origen.end(), azar);
    if (vuelta % 3 == 0)
      origen.insert(origen.begin() + static_cast<std::ptrdiff_t>(azar() % origen.size()), nullptr);
    std::vector<std::tuple<double, double, VectorPerfiles>> pedidas;
    auto orden = std::make_unique<SeleccionOrdenada>(origen);
    for (int otra = 0; otra < 20; ++otra) {
      const double desde = otra == 19 ? std::nan("") : static_cast<double>(azar() % 30) * 2.5 - 5.0;
      const double hasta = desde + static_cast<double>(azar() % 12) * 2.5 - 2.5;
      const PerfilesTerraplen seleccion(desde, hasta, &origen, 1);
      std::vector<std::shared_ptr<Perfil>> esperado;
      for (const auto& p : origen)
        if (p && desde <= p->GetEstacion() && p->GetEstacion() <= hasta &&
            std::find(esperado.begin(), esperado.end(), p) == esperado.end())
          esperado.push_back(p);
      std::stable_sort(esperado.begin(), esperado.end(),
                       [](const auto& a, const auto& b) { return a->GetEstacion() < b->GetEstacion(); });
      EXPECT_EQ(seleccion.GetPerfiles(), esperado) << desde << " " << hasta;
      EXPECT_EQ(PerfilesTerraplen(seleccion).GetPerfiles(), esperado);
      pedidas.emplace_back(desde, hasta, esperado);
    }
    orden.reset();
    for (const auto& [desde, hasta, esperado] : pedidas)
      EXPECT_EQ(PerfilesTerraplen(desde, hasta, &origen, 1).GetPerfiles(), esperado) << "without a guard";
  }
}

// The point of a cut stretch's figure: its middle station and half its volume over the figure
// value (here the cut areas 2 and 6 sum to 8 over a range of 6 from 0: 40 x 0.5 / (8 / 6) = 15).
TEST(MdtPerfiles, CutFigurePointDividesByTheFigureValue) {
  VectorPerfiles origen = PerfilesEn({10, 30});
  origen[0]->SetAreaDesmonte("M1", 2);
  origen[0]->SetVolumenDesmonte("M1", 10);
  origen[1]->SetAreaDesmonte("M1", 6);
  origen[1]->SetVolumenDesmonte("M1", 30);
  PerfilesDesmonte d(10, 30, &origen, 1);
  const auto [x, y] = d.PuntoFigura();
  EXPECT_EQ(x, 20.0);
  EXPECT_DOUBLE_EQ(y, 15.0);
  EXPECT_DOUBLE_EQ(d.GetValorFigura(), 8.0 / 6.0);
}

TEST(MdtPerfiles, FigureValue) {
  VectorPerfiles origen = PerfilesEn({0, 10, 20});
  const double areas[] = {0, 5, 10};
  for (int i = 0; i < 3; ++i) origen[i]->SetAreaDesmonte("Tierra", areas[i]);
  const PerfilesDesmonte d(0, 20, &origen, 1);
  EXPECT_EQ(d.AreaMinima(), 0.0);
  EXPECT_EQ(d.AreaMaxima(), 10.0);
  EXPECT_EQ(d.SumarAreas(), 15.0);
  EXPECT_EQ(d.GetValorFigura(), 1.5);
  VectorPerfiles ceros = PerfilesEn({0, 10});
  EXPECT_EQ(PerfilesDesmonte(0, 10, &ceros, 1).GetValorFigura(), 0.0);
  VectorPerfiles vacio;
  PerfilesDesmonte sinPerfiles(0, 10, &vacio, 1);
  EXPECT_EQ(sinPerfiles.GetValorFigura(), 0.0);
  EXPECT_EQ(sinPerfiles.GetLongitudMaxima(), 0.0);
  EXPECT_FALSE(sinPerfiles.PrimeroInsertado());
  EXPECT_EQ(sinPerfiles.GetGrupoExcluidoPrimero(), 3);
  EXPECT_THROW(sinPerfiles.EstacionMinimoLocal(), std::out_of_range);
  PerfilesSaneo saneo(0, 10, &vacio, 1);
  EXPECT_EQ(saneo.GetMaterial(), "");
  EXPECT_FALSE(saneo.MaterialSinUso());
  EXPECT_EQ(saneo.SumarVolumenConUso(), 0.0);
  EXPECT_EQ(saneo.SumarVolumenSinUso(), 0.0);
}

// The six statistics of each kind of set read that kind's own figures of the selected profiles
// (the replacement cut not the cut's, the formation layer the set's layer), sums over every profile,
// maxima from 0 and minima from 0; the formation-layer set's smallest volume reads layer 1.
TEST(MdtPerfiles, EachKindSumsItsOwnFigures) {
  struct Seis {
    double sumaAreas, areaMaxima, areaMinima, sumaVolumen, volumenMaximo, volumenMinimo;
    bool operator==(const Seis&) const = default;
  };
  // Figure `base` of profile i is base + i + 1, negative for the middle profile.
  auto figura = [](double base, int i) { return (i == 1 ? -1.0 : 1.0) * (base + i + 1); };
  VectorPerfiles origen = PerfilesEn({0, 10, 20});
  for (int i = 0; i < 3; ++i) {
    Perfil& p = *origen[static_cast<std::size_t>(i)];
    p.SetAreaDesmonte("M", figura(10, i));
    p.SetVolumenDesmonte("M", figura(20, i));
    p.SetAreaTerraplen(figura(30, i));
    p.SetVolumenTerraplen(figura(40, i));
    p.SetAreaSaneoTramo(figura(50, i));
    p.SetVolumenSaneo(figura(60, i));
    p.SetAreaExplanada1(figura(70, i));
    p.SetVolumenExplanada1(figura(80, i));
    p.SetAreaExplanada2(figura(90, i));
    p.SetVolumenExplanada2(figura(100, i));
    p.SetAreaExplanada3(figura(110, i));
    p.SetVolumenExplanada3(figura(120, i));
  }
  // Sum (b+1) - (b+2) + (b+3) = b + 2; largest b + 3; smallest -(b + 2).
  auto esperado = [](double area, double volumen, double volumenMinimo) {
    auto suma = [](double b) { return b == 0 ? 0.0 : b + 2; };
    auto maximo = [](double b) { return b == 0 ? 0.0 : b + 3; };
    auto minimo = [](double b) { return b == 0 ? 0.0 : -(b + 2); };
    return Seis{suma(area),    maximo(area),    minimo(area),
                suma(volumen), maximo(volumen), minimo(volumenMinimo)};
  };
  auto de = [](const auto& conjunto) {
    return Seis{conjunto.SumarAreas(),   conjunto.AreaMaxima(),    conjunto.AreaMinima(),
                conjunto.SumarVolumen(), conjunto.VolumenMaximo(), conjunto.VolumenMinimo()};
  };
  auto explanada = [&](int capa) {
    PerfilesExplanada conjunto(0, 20, &origen, 1);
    conjunto.SetCapa(capa);
    return de(conjunto);
  };
  const PerfilesSaneo saneo(0, 20, &origen, 1);
  EXPECT_EQ(de(PerfilesDesmonte(0, 20, &origen, 1)), esperado(10, 20, 20));
  EXPECT_EQ(de(PerfilesTerraplen(0, 20, &origen, 1)), esperado(30, 40, 40));
  EXPECT_EQ(de(saneo), esperado(50, 60, 60));
  EXPECT_EQ(de(static_cast<const PerfilesDesmonte&>(saneo)), esperado(10, 20, 20));
  EXPECT_EQ(explanada(1), esperado(70, 80, 80));
  EXPECT_EQ(explanada(2), esperado(90, 100, 80));
  EXPECT_EQ(explanada(3), esperado(110, 120, 80));
  EXPECT_EQ(explanada(4), esperado(0, 0, 80));
}

TEST(MdtPerfiles, LowestLocalMinimum) {
  struct Caso {
    std::vector<double> areas;
    double estacion;
  };
  for (const Caso& c : {Caso{{10, 4, 6, 3, 8}, 60}, Caso{{2, 4, 6}, 0}, Caso{{7}, 0}}) {
    VectorPerfiles origen;
    for (std::size_t i = 0; i < c.areas.size(); ++i) {
      auto p = std::make_shared<Perfil>();
      p->SetEstacion(20.0 * static_cast<double>(i));
      p->SetAreaTerraplen(c.areas[i]);
      origen.push_back(p);
    }
    EXPECT_EQ(PerfilesTerraplen(0, 80, &origen, 1).EstacionMinimoLocal(), c.estacion);
  }
}

TEST(MdtPerfil, CoveringAFillWithCutMaterial) {
  struct Caso {
    double roca;
    double tomadoTierra, tomadoRoca, quedaRoca, terraplen;
  };
  for (const Caso& c : {Caso{40, 30, 20, 20, 0}, Caso{10, 30, 10, 0, 10}}) {
    Perfil p;
    p.SetVolumenDesmonte("Tierra", 30);
    p.SetVolumenDesmonte("Roca", c.roca);
    p.SetVolumenTerraplen(99);
    std::deque<std::string> nombres{"Roca", "Tierra"};
    std::map<std::string, double> tomado;
    p.CompensarTerraplen(nombres, 50, tomado);
    EXPECT_EQ(tomado["Tierra"], c.tomadoTierra);
    EXPECT_EQ(tomado["Roca"], c.tomadoRoca);
    EXPECT_EQ(p.GetVolumenDesmonte("Tierra"), 0.0);
    EXPECT_EQ(p.GetVolumenDesmonte("Roca"), c.quedaRoca);
    EXPECT_EQ(p.GetVolumenTerraplen(), c.terraplen);
  }
  // With no name nothing is covered and the whole quantity stays as fill.
  Perfil p;
  std::deque<std::string> ninguno;
  std::map<std::string, double> tomado{{"Tierra", 1}};
  p.CompensarTerraplen(ninguno, 50, tomado);
  EXPECT_EQ(tomado, (std::map<std::string, double>{{"Tierra", 1}}));
  EXPECT_EQ(p.GetVolumenTerraplen(), 50.0);
  Perfil otro;
  otro.SetVolumenDesmonte("Tierra", 80);
  std::deque<std::string> tierra{"Tierra"};
  p.CompensarTerraplenConPerfil(tierra, 30, tomado, otro);
  EXPECT_EQ(otro.GetVolumenDesmonte("Tierra"), 50.0);
  EXPECT_EQ(p.GetVolumenTerraplen(), 0.0);
  EXPECT_EQ(p.GetVolumenDesmonte("Tierra"), 0.0);
}

TEST(MdtPerfil, CopyFromAnotherLeavesTheExcludedGroup) {
  auto fuente = std::make_shared<Perfil>();
  fuente->SetEstacion(200);
  fuente->SetVolumenTerraplen(40);
  fuente->SetVolumenDesmonte("Tierra", 30);
  fuente->SetVolumenExplanada1(5);
  fuente->SetVolumenSaneo(7);
  fuente->SetAportaciones(12);
  Perfil p;
  p.SetEstacion(199.999);
  p.SetVolumenTerraplen(1);
  p.CopiarDe(fuente, 4);
  EXPECT_EQ(p.GetVolumenTerraplen(), 1.0);
  EXPECT_EQ(p.GetVolumenDesmonte("Tierra"), 30.0);
  EXPECT_EQ(p.GetVolumenExplanada1(), 5.0);
  EXPECT_EQ(p.GetVolumenSaneo(), 7.0);
  EXPECT_EQ(p.GetAportaciones(), 12.0);
  EXPECT_EQ(p.GetEstacion(), 199.999);
  Perfil q;
  q.CopiarDe(fuente, 3);
  EXPECT_EQ(q.GetVolumenDesmonte("Tierra"), 0.0);
  EXPECT_EQ(q.GetVolumenTerraplen(), 40.0);
  EXPECT_EQ(Perfil().GetAcumuladoActual(), 0.0);
}

TEST(MdtPerfiles, CodesAndMaterialSums) {
  VectorPerfiles origen = PerfilesEn({0, 10});
  origen[0]->SetAreaExplanada2(4);
  origen[0]->SetVolumenExplanada2(8);
  origen[0]->SetVolumenDesmonte("Tierravegetal", 3);
  origen[1]->SetVolumenDesmonte("Tierra-vegetal", 5);
  PerfilesExplanada e(0, 10, &origen, 7);
  e.SetCapa(2);
  EXPECT_EQ(e.GetCodigo(), "E2.7");
  EXPECT_EQ(e.SumarVolumen(), 8.0);
  e.SetCapa(9);
  EXPECT_EQ(e.GetCodigo(), "E7");
  EXPECT_EQ(e.SumarAreas(), 0.0);
  EXPECT_EQ(e.SumarVolumen(), 0.0);
  EXPECT_EQ(e.SumarCantidad("Tierra vegetal"), 3.0);
  EXPECT_EQ(e.SumarCantidad("Tierravegetal"), 3.0);
  EXPECT_EQ(e.SumarCantidad("Tierra_vegetal"), 5.0);
  const PerfilesSaneo s(0, 10, &origen, 4);
  EXPECT_EQ(s.GetCodigo(), "S4");
  EXPECT_EQ(s.GetCodigoDesmonte(), "DS4");
  EXPECT_EQ(s.GetCodigoTerraplen(), "TS4");
  EXPECT_EQ(PerfilesDesmonte(0, 10, &origen, 3).GetCodigo(), "D3");
  EXPECT_EQ(PerfilesTerraplen(0, 10, &origen, 3).GetCodigo(), "T3");
}

}  // namespace
