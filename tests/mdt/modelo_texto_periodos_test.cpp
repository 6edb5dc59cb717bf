// Periods of the text model: the splits by volume and by count, the period records by station and
// the merge of two movement records.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "mdt/modelo_texto.h"

namespace {

MovimientoMT MovimientoPeriodo(double volumen) {
  MovimientoMT movimiento;
  movimiento.SetVolumen(volumen);
  return movimiento;
}

MaterialMT MaterialPeriodo(const std::string& codigo, std::int32_t clase) {
  MaterialMT material;
  material.SetCodigo(codigo);
  material.SetClase(clase);
  material.SetCoeficiente(4, 1.0);
  return material;
}

CapaMT CapaPeriodo(const std::string& codigo, std::int32_t clase, double volumen) {
  CapaMT capa;
  capa.SetMaterial(MaterialPeriodo(codigo, clase));
  capa.SetVolumen(volumen);
  return capa;
}

std::vector<std::string> NombresNodos(const MovimientoMT& movimiento) {
  std::vector<std::string> nombres;
  for (const NodoMT& nodo : movimiento.GetCamino().nodos) nombres.push_back(nodo.GetNombre());
  return nombres;
}

std::vector<std::int32_t> PeriodosDe(const std::vector<MovimientoMT>& movimientos) {
  std::vector<std::int32_t> periodos;
  for (const MovimientoMT& m : movimientos) periodos.push_back(m.ObtenerPeriodo());
  return periodos;
}

TEST(PeriodosMT, CountSplitMarksItsShareOfRecords) {
  ModeloTextoMT modelo;
  for (int i = 0; i < 10; ++i) modelo.AnadirMovimientoPeriodo(MovimientoPeriodo(1.0));
  // The remainder of 10 / 3 joins the last part.
  EXPECT_EQ(modelo.MarcarPeriodo(3, 2), 6);
  EXPECT_EQ(PeriodosDe(modelo.GetMovimientosPeriodo()),
            (std::vector<std::int32_t>{-1, -1, -1, -1, -1, -1, 2, 2, 2, 2}));
  EXPECT_THROW(modelo.MarcarPeriodo(0, 0), std::invalid_argument);
}

// Whatever the number of parts, marking every part in turn gives every record one part: the
// remainder goes to the last part, and parts beyond the records get none.
TEST(PeriodosMT, CountSplitGivesEveryRecordAPartForAnyNumberOfParts) {
  struct Caso {
    int registros;
    int partes;
    std::vector<std::int32_t> esperado;
  };
  const std::vector<Caso> casos = {
      {4, 1, {0, 0, 0, 0}}, {4, 2, {0, 0, 1, 1}},          {4, 3, {0, 1, 2, 2}}, {4, 4, {0, 1, 2, 3}},
      {4, 5, {0, 1, 2, 3}}, {7, 2, {0, 0, 0, 1, 1, 1, 1}}, {3, 8, {0, 1, 2}},    {0, 3, {}},
  };
  for (const Caso& caso : casos) {
    ModeloTextoMT modelo;
    for (int i = 0; i < caso.registros; ++i) modelo.AnadirMovimientoPeriodo(MovimientoPeriodo(1.0));
    for (int parte = 0; parte < caso.partes; ++parte) modelo.MarcarPeriodo(caso.partes, parte);
    EXPECT_EQ(PeriodosDe(modelo.GetMovimientosPeriodo()), caso.esperado)
        << caso.registros << " records in " << caso.partes << " parts";
  }
}

TEST(PeriodosMT, VolumeSplitMarksRunningSumsWithinTheShare) {
  struct Caso {
    std::vector<double> volumenes;
    int partes;
    std::vector<int> partesMarcadas;
    std::vector<std::int32_t> esperado;
  };
  const std::vector<Caso> casos = {
      {{10.0, 20.0, 30.0}, 1, {0}, {0, 0, 0}},
      // A total of 0: only running sums of 0 lie in the share, and the walk stops after it.
      {{0.0, 0.0, 2.0, -2.0}, 1, {0}, {0, 0, -1, -1}},
      // A movement on a share boundary belongs to the lower share only.
      {{100.0, 100.0}, 2, {0, 1}, {0, 1}},
      {{100.0, 100.0, 100.0}, 3, {1}, {-1, 1, -1}},
      // 19 shares of 1000 multiplied back give less than 1000: the last share still ends at the total.
      {{1000.0}, 19, {18}, {18}},
  };
  for (const Caso& caso : casos) {
    ModeloTextoMT modelo;
    for (double v : caso.volumenes) modelo.AnadirMovimiento(MovimientoPeriodo(v));
    for (int parte : caso.partesMarcadas) modelo.AsignarPeriodo(caso.partes, parte);
    EXPECT_EQ(PeriodosDe(modelo.GetMovimientos()), caso.esperado)
        << caso.volumenes.size() << " " << caso.partes;
    std::vector<MovimientoMT> copia;
    modelo.CopiarPeriodo(caso.partes, caso.partesMarcadas.back(), copia);
    std::size_t marcados = 0;
    for (std::int32_t p : caso.esperado) marcados += p == caso.partesMarcadas.back() ? 1 : 0;
    EXPECT_EQ(copia.size(), marcados);
  }
}

TEST(PeriodosMT, StationIntervalsBuildMergedRecords) {
  ModeloTextoMT modelo;
  const struct {
    double origen, destino;
    std::vector<CapaMT> capas;
  } datos[] = {
      {100.0, 400.0, {CapaPeriodo("T1", 1, 50.0)}},
      {1200.0, 1500.0, {CapaPeriodo("R1", 3, 30.0), CapaPeriodo("T1", 1, 20.0)}},
      {1300.0, 1600.0, {CapaPeriodo("T1", 1, 5.0)}},
      {2100.0, 2500.0, {CapaPeriodo("N1", 2, 10.0)}},
  };
  for (const auto& d : datos) {
    MovimientoMT m;
    m.SetNombreProyecto("Obra");
    m.SetEstacionAcarreoOrigen(d.origen);
    m.SetEstacionAcarreoDestino(d.destino);
    for (const CapaMT& c : d.capas) m.AnadirCapa(c);
    modelo.AnadirMovimiento(m);
  }
  modelo.CrearPeriodosPorEstacion(1000.0);
  const auto& periodos = modelo.GetMovimientosPeriodo();
  ASSERT_EQ(periodos.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(periodos[i].GetEstacionInicialOrigen(), 1000.0 * i);
    EXPECT_EQ(periodos[i].GetEstacionFinalDestino(), 1000.0 * (i + 1));
  }
  const auto& capas = periodos[1].GetCapas();
  ASSERT_EQ(capas.size(), 2U);
  EXPECT_EQ(capas[0].GetMaterial().GetCodigo(), "T1");
  EXPECT_EQ(capas[0].VolumenAjustado(), 25.0);
  EXPECT_EQ(capas[1].GetMaterial().GetCodigo(), "R1");
  EXPECT_EQ(periodos[1].VolumenCalculado(), 55.0);
  EXPECT_EQ(periodos[1].GetNombreProyecto(), "Obra");
  EXPECT_EQ((std::vector<std::int32_t>{modelo.GetMovimientos()[0].GetPeriodoEstacion(),
                                       modelo.GetMovimientos()[2].GetPeriodoEstacion(),
                                       modelo.GetMovimientos()[3].GetPeriodoEstacion()}),
            (std::vector<std::int32_t>{0, 1, 2}));

  for (double ancho : {0.0, -5.0}) {
    modelo.CrearPeriodosPorEstacion(ancho);
    EXPECT_EQ(modelo.NumeroMovimientosPeriodo(), 3U) << ancho;
  }
  EXPECT_THROW(modelo.CrearPeriodosPorEstacion(1e-4), std::invalid_argument);
  EXPECT_EQ(modelo.NumeroMovimientosPeriodo(), 3U);
}

// A period record's layer carries the adjusted volumes of the layers merged into it, whatever the
// material's divisor and the class's tuning coefficient.
TEST(PeriodosMT, MergedLayersKeepTheAdjustedVolumeWithADivisorOtherThanOne) {
  SetCoeficienteRoca(0.5);
  ModeloTextoMT modelo;
  for (double origen : {100.0, 300.0, 500.0}) {
    MovimientoMT m;
    m.SetNombreProyecto("Obra");
    m.SetEstacionAcarreoOrigen(origen);
    m.SetEstacionAcarreoDestino(origen + 50.0);
    CapaMT tierra = CapaPeriodo("T1", 1, 100.0);
    MaterialMT material = tierra.GetMaterial();
    material.SetCoeficiente(4, 4.0);
    tierra.SetMaterial(material);
    m.AnadirCapa(tierra);
    m.AnadirCapa(CapaPeriodo("R1", 3, 40.0));
    modelo.AnadirMovimiento(m);
  }
  modelo.CrearPeriodosPorEstacion(1000.0);
  SetCoeficienteRoca(1.0);
  ASSERT_EQ(modelo.NumeroMovimientosPeriodo(), 1U);
  const auto& capas = modelo.GetMovimientosPeriodo()[0].GetCapas();
  ASSERT_EQ(capas.size(), 2U);
  SetCoeficienteRoca(0.5);
  EXPECT_DOUBLE_EQ(capas[0].VolumenAjustado(), 75.0);  // 3 x 100 / 4
  EXPECT_DOUBLE_EQ(capas[1].VolumenAjustado(), 60.0);  // 3 x 40 x 0.5
  EXPECT_DOUBLE_EQ(modelo.GetMovimientosPeriodo()[0].VolumenCalculado(), modelo.VolumenTotal());
  SetCoeficienteRoca(1.0);
}

TEST(PeriodosMT, MergeTakesStationsPathAndWeightedDistance) {
  MovimientoMT b;
  b.SetEstacionInicialOrigen(100.0);
  b.SetEstacionFinalOrigen(200.0);
  b.SetEstacionAcarreoOrigen(150.0);
  b.SetEstacionAcarreoDestino(900.0);
  NodoMT uno;
  uno.SetNombre("TR");
  NodoMT dos;
  dos.SetNombre("EJE1");
  b.SetCamino({1000.0, {uno, dos}});
  b.AnadirCapa(CapaPeriodo("T1", 1, 40.0));

  MovimientoMT a;
  a.Acumular(b);
  EXPECT_EQ(a.GetEstacionInicialOrigen(), 100.0);
  EXPECT_EQ(a.GetEstacionFinalOrigen(), 200.0);
  EXPECT_EQ(a.GetEstacionAcarreoOrigen(), 150.0);
  EXPECT_EQ(a.GetEstacionAcarreoDestino(), 900.0);
  EXPECT_EQ(a.GetEstacionOrigen(), -1.0);
  EXPECT_EQ(a.GetCamino().distancia, 1000.0);
  EXPECT_EQ(NombresNodos(a), (std::vector<std::string>{"TR", "EJE1"}));

  // Two equal 1000 m movements stay at 1000 m.
  a.Acumular(b);
  EXPECT_EQ(a.GetCamino().distancia, 1000.0);
  EXPECT_EQ(a.VolumenCalculado(), 80.0);
  ASSERT_EQ(a.NumeroCapas(), 1U);

  MovimientoMT sinEstacion;
  sinEstacion.SetEstacionAcarreoOrigen(-1.0);
  a.Acumular(sinEstacion);
  EXPECT_EQ(a.GetEstacionAcarreoOrigen(), -1.0);
  // Neither has layer volume: A keeps its own distance.
  MovimientoMT vacio;
  vacio.SetCamino({500.0, {}});
  vacio.Acumular(MovimientoPeriodo(0.0));
  EXPECT_EQ(vacio.GetCamino().distancia, 500.0);
}

// A record merged from movements lists each one's path whole and in its order, in front of what it
// held, so its first node names where the last merged movement goes, as a movement's own path does.
TEST(PeriodosMT, MergeKeepsEachPathInOrderSoTheDestinationReadsTheSame) {
  const auto movimiento = [](double origen, std::vector<std::string> nombres) {
    MovimientoMT m;
    m.SetEstacionAcarreoOrigen(origen);
    CaminoMT camino{100.0, {}};
    for (const std::string& nombre : nombres) {
      NodoMT nodo;
      nodo.SetNombre(nombre);
      camino.nodos.push_back(nodo);
    }
    m.SetCamino(camino);
    m.AnadirCapa(CapaPeriodo("T1", 1, 10.0));
    return m;
  };
  enum class Destino { kVertedero, kAcopio, kTerraplen };
  struct Caso {
    std::vector<MovimientoMT> movimientos;
    std::vector<std::string> nodos;
    Destino destino;
  };
  const std::vector<Caso> casos = {
      {{movimiento(150.0, {"V", "TR"})}, {"V", "TR"}, Destino::kVertedero},
      {{movimiento(150.0, {"A", "EJE1"})}, {"A", "EJE1"}, Destino::kAcopio},
      {{movimiento(150.0, {"TR", "EJE1"})}, {"TR", "EJE1"}, Destino::kTerraplen},
      {{movimiento(150.0, {"TR", "EJE1"}), movimiento(300.0, {"V", "EJE3", "EJE2"})},
       {"V", "EJE3", "EJE2", "TR", "EJE1"},
       Destino::kVertedero},
  };
  for (const Caso& caso : casos) {
    // As a period record starting at station 0 is built.
    MovimientoMT registro;
    registro.SetEstacionAcarreoOrigen(0.0);
    for (const MovimientoMT& m : caso.movimientos) registro.Acumular(m);
    SCOPED_TRACE(caso.nodos.front() + " " + std::to_string(caso.movimientos.size()));
    EXPECT_EQ(NombresNodos(registro), caso.nodos);
    EXPECT_EQ(registro.DestinoEnVertedero(), caso.destino == Destino::kVertedero);
    EXPECT_EQ(registro.DestinoEnAcopio(), caso.destino == Destino::kAcopio);
    EXPECT_EQ(registro.DestinoEnTerraplen(), caso.destino == Destino::kTerraplen);
  }
}

}  // namespace
