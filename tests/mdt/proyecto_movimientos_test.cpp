// The project's sums over tasks, movement selections, totals and operations, and the exact-code
// index of its tasks.
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mdt/conexion.h"
#include "mdt/corte.h"
#include "mdt/indice_tareas.h"
#include "movimientos_obra.h"
#include "proyecto_ejecutado.h"

namespace {

using Movimientos = std::vector<std::shared_ptr<mdt::Movimiento>>;

std::shared_ptr<mdt::TareaConAcarreos> AgregarDesmonte(mdt::Proyecto& p, const std::string& codigo,
                                                       double cantidad, const std::string& nombreMaterial) {
  mdt::Elemento e("M" + nombreMaterial, &p, false);
  e.SetNombre(nombreMaterial);
  auto t = std::make_shared<mdt::TareaConAcarreos>(codigo, "", "m3", cantidad, cantidad, e);
  p.AgregarTarea(t);
  return t;
}

TEST(MdtProyectoSumas, ByMaterialNameWholeAndExact) {
  mdt::Proyecto p("P", "");
  AgregarDesmonte(p, "D1", 10, "Tierra");
  AgregarDesmonte(p, "D2", 5, "Tierra");
  AgregarDesmonte(p, "D3", 7, "Roca");
  AgregarDesmonte(p, "D4", 3, "Transito");
  AgregarDesmonte(p, "D5", 4, "Tierra ");
  mdt::Elemento tierra("MT", &p, false);
  tierra.SetNombre("Tierra");
  p.AgregarTarea(std::make_shared<mdt::Prestamo>("PR", "", "m3", 100, 100, tierra, 0, 0));
  EXPECT_EQ(p.SumarCantidadInicialTierra(), 15);
  EXPECT_EQ(p.SumarCantidadInicialRoca(), 7);
  EXPECT_EQ(p.SumarCantidadInicialTransito(), 0);
  EXPECT_EQ(p.SumarCantidadInicialDesmontes(), 29);
  AgregarDesmonte(p, "D6", 2, "Tr\xE1nsito");
  EXPECT_EQ(p.SumarCantidadInicialTransito(), 2);
}

TEST(MdtProyectoSumas, BalancesAndAdditionalValues) {
  ObraMovimientos o;
  mdt::Proyecto& p = o.proyecto;
  // Cut of 2000 (two cut tasks, factor 1 in mode 4 without uses), fills -1000, the layer not counted.
  EXPECT_EQ(p.BalanceDesmonteTerraplen(), p.SumarCantidadInicialConvertidaDesmontes() - 1000);
  EXPECT_EQ(p.TotalTerraplenTareas(), 1000);
  EXPECT_EQ(p.SumarValorAdicionalPrestamos(), 0);  // unused pit
  auto origen = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(p.BuscarTareaDeCodigo("PR1"));
  origen->AgregarMovimiento(o.Mover("PR1_5", "VT1_5", {}, 100, 2000));
  EXPECT_EQ(p.EjecutarMovimientos(), 100);
  EXPECT_EQ(p.SumarValorAdicionalPrestamos(), 7);
  EXPECT_EQ(p.SumarValorAdicionalVertederos(), 3);
  EXPECT_DOUBLE_EQ(p.TotalToneladasKilometroConAdicionales(), 3 + 7 + 2.0 * 100 * 1.865);
  EXPECT_EQ(p.CalcularBalance(), p.BalanceDesmonteTerraplen() + 100 - 100);
}

TEST(MdtProyectoSumas, CutFactorAndFillBalance) {
  mdt::Proyecto p("P", "");
  auto d = AgregarDesmonte(p, "D1", 100, "Tierra");
  d->GetMaterial()->SetFactor2(1.2);
  ASSERT_DOUBLE_EQ(d->GetFactorConversion(false), 1.2);
  p.AgregarTarea(std::make_shared<mdt::Tarea>("T1", "", "m3", -90, -90));
  EXPECT_DOUBLE_EQ(p.BalanceDesmonteTerraplen(), 30);
}

TEST(MdtProyectoSumas, UnsuitableCutFromAxesOrTasks) {
  mdt::Proyecto p("P", "");
  auto eje = std::make_shared<mdt::Eje>("E1", "E1", 0, 100, false);
  auto perfil = std::make_shared<Perfil>();
  perfil->SetVolumenDesmonte("M1", 3);
  perfil->SetMaterialSinUso("M1", false);
  eje->GetPerfiles() = {perfil};
  eje->CalcularDesmontes(nullptr, 0.001);
  p.AgregarArea(eje);
  EXPECT_EQ(p.TotalDesmonteInadecuado(), p.TotalDesmonteC());
  EXPECT_EQ(p.TotalDesmonteInadecuado(), 3);
  p.AgregarTarea(std::make_shared<mdt::Tarea>("T1", "", "m3", -1, -1));
  EXPECT_EQ(p.TotalDesmonteInadecuado(), 0);
  p.AgregarUso(mdt::Uso("MX", "", 1));
  AgregarDesmonte(p, "D1", 4, "X");
  EXPECT_EQ(p.TotalDesmonteInadecuado(), 4);
  p.AgregarTarea(std::make_shared<mdt::TareaConAcarreos>("D2", "", "m3", 5, 5, nullptr));
  EXPECT_EQ(p.TotalDesmonteInadecuado(), 4);
  p.AgregarTarea(std::make_shared<mdt::Tarea>("T2", "", "m3", -250, -250));
  EXPECT_EQ(p.TotalTerraplenTareas(), 251);
}

// A study with one movement of each kind, every one routed unless said.
struct ObraConMovimientos : ObraMovimientos {
  std::shared_ptr<mdt::TareaConAcarreos> d1 = Tarea("D1");
  std::shared_ptr<mdt::TareaConAcarreos> d2 = Tarea("D2");
  std::shared_ptr<mdt::TareaConAcarreos> pr1 = Tarea("PR1");

  std::shared_ptr<mdt::TareaConAcarreos> Tarea(const std::string& codigo) {
    return std::dynamic_pointer_cast<mdt::TareaConAcarreos>(proyecto.BuscarTareaDeCodigo(codigo));
  }
  void Agregar(const std::shared_ptr<mdt::TareaConAcarreos>& t, mdt::Movimiento m, bool directo = false,
               bool libre = false) {
    m.SetIndicadorDestinoDirecto(directo);
    m.SetSegundoIndicador(libre);
    t->AgregarMovimiento(m);
  }
};

TEST(MdtProyectoMovimientos, SelectionsAndTotals) {
  ObraConMovimientos o;
  o.Agregar(o.d1, o.Mover("D1_100", "T1_1200", {}, 40, 100));            // internal, to a fill
  o.Agregar(o.d1, o.Mover("D1_100", "AC1_5", {}, 30, 100));              // to a stockpile
  o.Agregar(o.d2, o.Mover("D2_50", "AC1_5", {}, 10, 400));               // to a stockpile
  o.Agregar(o.d2, o.Mover("D2_50", "T2_300", {}, 5, 200), true);         // direct
  o.Agregar(o.d2, o.Mover("D2_50", "T2_300", {}, 6, 150), false, true);  // free haul
  o.Agregar(o.pr1, o.Mover("PR1_5", "E2.1_TR_2100", {}, 7, 40000));      // unrouted, pit to a layer
  o.Agregar(o.pr1, o.Mover("PR1_5", "VT1_5", {}, 8, 32766));             // pit to a tip
  const mdt::Proyecto& p = o.proyecto;
  Movimientos v;
  EXPECT_EQ(p.ListarMovimientos(v), 7);
  EXPECT_EQ(p.ListarMovimientos(v), 14);  // appends
  EXPECT_EQ(p.ContarMovimientosConRuta(), 6);
  EXPECT_EQ(p.ContarMovimientosNoDirectosOSinRuta(), 6);
  EXPECT_TRUE(p.HayMovimientosConRuta());
  EXPECT_EQ(p.TotalMovidoAAcopios(), 40);
  EXPECT_EQ(p.DistanciaMediaAAcopios(), 175.0);
  EXPECT_EQ(p.TotalMovidoAVertederos(), 8);
  EXPECT_EQ(p.TotalMovidoDesdePrestamos(), 15);
  EXPECT_EQ(p.TotalMovidoDePrestamosAExplanadas(), 7);
  EXPECT_EQ(p.DistanciaMediaDePrestamosAExplanadas(), 40000);  // unrouted at its stored distance
  EXPECT_EQ(p.TotalMovidoInterno(), 51);
  EXPECT_EQ(p.TotalMovidoDirecto(), 5);
  EXPECT_EQ(p.TotalMovidoIndirecto(), 101);
  EXPECT_EQ(p.TotalMovidoIndirectoEntreDistancias(100, 200), 76);
  EXPECT_EQ(p.TotalMovidoSegundoIndicador(), 6);
  EXPECT_EQ(p.TotalDistanciaSegundoIndicador(), 150);
  EXPECT_EQ(p.TotalCantidadPorDistanciaSegundoIndicador(), 900);
  v.clear();
  EXPECT_EQ(p.ListarMovimientosATerraplenes(v), 1);  // neither the direct one nor the free haul
  EXPECT_EQ(p.TotalMovidoHasta100m(), 70);
  EXPECT_EQ(p.TotalMovidoConRuta(), 99);
  v.clear();
  EXPECT_EQ(p.ListarMovimientosAExplanada2(v), 0);  // unrouted
  EXPECT_EQ(p.ListarMovimientosNoExplanada(v), 5);
}

// Every mean haul distance, worked by hand with fractional quantities: the sum of distance times
// quantity over the sum of quantities of the movements each selection takes.
TEST(MdtProyectoMovimientos, MeanDistancesWorkedByHand) {
  ObraConMovimientos o;
  o.Agregar(o.d1, o.Mover("D1_100", "T1_1200", {}, 40.5, 100));          // a: internal, to a fill
  o.Agregar(o.d1, o.Mover("D1_100", "AC1_5", {}, 30.25, 100));           // b: to a stockpile
  o.Agregar(o.d2, o.Mover("D2_50", "AC1_5", {}, 10, 400));               // c: to a stockpile
  o.Agregar(o.d2, o.Mover("D2_50", "T2_300", {}, 5.5, 200), true);       // d: direct, internal
  o.Agregar(o.d2, o.Mover("D2_50", "T2_300", {}, 6, 150), false, true);  // e: free haul, internal
  o.Agregar(o.pr1, o.Mover("PR1_5", "E2.1_TR_2100", {}, 7.5, 40000));    // f: unrouted, pit to a layer
  o.Agregar(o.pr1, o.Mover("PR1_5", "VT1_5", {}, 8, 32766));             // g: pit to a tip
  o.Agregar(o.d1, o.Mover("D1_100", "VT1_5", {}, 2.5, 1000));            // h: cut to a tip
  o.Agregar(o.d1, o.Mover("D1_100", "E2.1_TR_2100", {}, 3, 300));        // i: internal, to a layer
  const mdt::Proyecto& p = o.proyecto;
  struct Caso {
    const char* seleccion;
    double media;
    double esperada;
  };
  const std::vector<Caso> casos{
      // g, h: (8 x 32766 + 2.5 x 1000) / 10.5
      {"AVertederos", p.DistanciaMediaAVertederos(), 264628.0 / 10.5},
      // f, g: (7.5 x 40000 + 8 x 32766) / 15.5
      {"DesdePrestamos", p.DistanciaMediaDesdePrestamos(), 562128.0 / 15.5},
      // all but d: 4050 + 3025 + 4000 + 900 + 300000 + 262128 + 2500 + 900 over 107.75
      {"Indirectos", p.DistanciaMediaIndirectos(), 577503.0 / 107.75},
      // a, d, e, i: (4050 + 1100 + 900 + 900) / 55
      {"Internos", p.DistanciaMediaInternos(), 6950.0 / 55.0},
      // i alone
      {"InternosAExplanadas", p.DistanciaMediaInternosAExplanadas(), 300.0},
      // f, i: (300000 + 900) / 10.5
      {"AExplanadas", p.DistanciaMediaAExplanadas(), 300900.0 / 10.5},
      {"AExplanadas2", p.DistanciaMediaAExplanadas2(), 300900.0 / 10.5},
      // b, c: (3025 + 4000) / 40.25
      {"AAcopios", p.DistanciaMediaAAcopios(), 7025.0 / 40.25},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(c.media, c.esperada) << c.seleccion;

  // No movement in a selection: 0.
  ObraConMovimientos vacia;
  for (const double media :
       {vacia.proyecto.DistanciaMediaAVertederos(), vacia.proyecto.DistanciaMediaDesdePrestamos(),
        vacia.proyecto.DistanciaMediaIndirectos(), vacia.proyecto.DistanciaMediaInternos(),
        vacia.proyecto.DistanciaMediaInternosAExplanadas(), vacia.proyecto.DistanciaMediaAExplanadas()})
    EXPECT_EQ(media, 0.0);
}

// The topsoil of the axes that are the trunk or unmarked, and the search of a task by a part of its
// code.
TEST(MdtProyectoTotales, TopsoilOfTheAxesAndTaskByText) {
  ObraMovimientos o;
  auto tierraVegetal = [](const std::shared_ptr<mdt::Eje>& eje, double estacion, double volumen) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(estacion);
    p->SetVolumenDesmonte("tierravegetal", volumen);  // the name without its blank
    p->SetVolumenDesmonte("M", 1.0);
    eje->GetPerfiles().push_back(p);
  };
  tierraVegetal(o.troncal, 0, 12.5);
  tierraVegetal(o.troncal, 20, 0.25);
  tierraVegetal(o.secundario, 0, 4.125);
  o.troncal->CalcularDesmontes(&o.proyecto, 0.001);
  o.secundario->CalcularDesmontes(&o.proyecto, 0.001);
  EXPECT_EQ(o.troncal->VolumenTierraVegetal(), 12.75);
  EXPECT_EQ(o.proyecto.TotalTierraVegetal(), 12.75 + 4.125);  // the pit, tip and stockpile add nothing

  // The first task whose code contains the text, in the project's order.
  mdt::Proyecto p("P", "");
  for (const char* codigo : {"D12_TR", "D1_TR", "T1"})
    p.AgregarTarea(std::make_shared<mdt::Tarea>(codigo, "", "m3", 0, 0));
  for (const auto& [texto, codigo] : std::vector<std::pair<std::string, std::string>>{
           {"D1", "D12_TR"}, {"1_T", "D1_TR"}, {"", "D12_TR"}, {"T1", "T1"}, {"R", "D12_TR"}, {"X", ""}}) {
    const auto t = p.BuscarTareaPorTexto(texto);
    EXPECT_EQ(t ? t->GetCodigo() : std::string(), codigo) << texto;
  }
}

TEST(MdtProyectoMovimientos, BandedTotalsOfOneMovement) {
  for (const auto& [distancia, estaciones, km, hm] :
       {std::tuple{150, 0.0, 0.15, 0.0}, {100, 5.0, 0.1, 1.0}}) {
    ObraConMovimientos o;
    o.Agregar(o.d1, o.Mover("D1_100", "T1_1200", {}, 10, distancia));
    EXPECT_EQ(o.proyecto.TotalEstaciones20m(), estaciones);
    EXPECT_EQ(o.proyecto.TotalKilometrosHasta1000m(), km);
    EXPECT_EQ(o.proyecto.TotalHectometrosHasta100m(), hm);
  }
  ObraConMovimientos vacia;
  EXPECT_EQ(vacia.proyecto.DistanciaMediaAAcopios(), 0.0);
  vacia.Agregar(vacia.d1, vacia.Mover("D1_100", "AC1_5", {}, 10, 100));
  vacia.Agregar(vacia.d1, vacia.Mover("D1_100", "AC1_5", {}, -10, 300));
  EXPECT_EQ(vacia.proyecto.DistanciaMediaAAcopios(), 0.0);
}

TEST(MdtProyectoMovimientos, FormationLayerTestsRaiseOnShortCodes) {
  for (const auto& [destino, explanada, noExplanada] :
       {std::tuple{"_5", true, true}, {"E_5", true, false}, {"X_5", false, false}, {"E2_5", false, false}}) {
    SCOPED_TRACE(destino);
    ObraConMovimientos o;
    o.Agregar(o.d1, o.Mover("D1_100", "T1_1200"));
    o.Agregar(o.d1, o.Mover("D1_100", destino));
    Movimientos v;
    if (explanada)
      EXPECT_THROW(o.proyecto.ListarMovimientosAExplanada1(v), std::out_of_range);
    else
      EXPECT_NO_THROW(o.proyecto.ListarMovimientosAExplanada1(v));
    EXPECT_EQ(v.size(), 0U);
    if (noExplanada) {
      EXPECT_THROW(o.proyecto.ListarMovimientosNoExplanada(v), std::out_of_range);
      EXPECT_EQ(v.size(), 1U);  // what came before stays
    } else {
      EXPECT_NO_THROW(o.proyecto.ListarMovimientosNoExplanada(v));
    }
  }
  ObraConMovimientos o;
  o.Agregar(o.d1, o.Mover("D1_100", "E2.1_TR_2100"));
  Movimientos v;
  EXPECT_EQ(o.proyecto.ListarMovimientosAExplanada2(v), 1);
  EXPECT_EQ(o.proyecto.ListarMovimientosAExplanada1(v), 1);
}

TEST(MdtProyectoMovimientos, PeriodsAndConsecutiveMovements) {
  mdt::Proyecto p("P", "");
  auto eje = std::make_shared<mdt::Eje>("E1", "E1", 0, 100, false);
  auto perfil = std::make_shared<Perfil>();
  perfil->SetVolumenDesmonte("M1", 40);
  eje->GetPerfiles() = {perfil};
  eje->CalcularDesmontes(nullptr, 0.001);
  p.AgregarArea(eje);
  ASSERT_EQ(p.TotalDesmonteA(), 40);
  auto d = AgregarDesmonte(p, "D1_E1_M", 40, "Tierra");
  for (int i = 0; i < 4; ++i) {
    mdt::Movimiento m("D1_E1_M_10", "T" + std::to_string(i < 3 ? 1 : 2) + "_5", &p);
    m.SetCantidad(10);
    d->AgregarMovimiento(m);
  }
  p.AsignarPeriodoMovimientos(4, 0);
  Movimientos v;
  p.ListarMovimientos(v);
  EXPECT_EQ(v[0]->GetPeriodo(), 0);
  EXPECT_EQ(v[1]->GetPeriodo(), -1);
  EXPECT_EQ(v[3]->GetPeriodo(), -1);
  p.AsignarPeriodoMovimientos(4, 2);
  EXPECT_EQ(v[1]->GetPeriodo(), -1);  // on the boundary 20: the part before takes it
  EXPECT_EQ(v[2]->GetPeriodo(), 2);
  // Every part walked: each movement in one part only.
  for (int k = 0; k < 4; ++k) p.AsignarPeriodoMovimientos(4, k);
  EXPECT_EQ(
      (std::vector<int>{v[0]->GetPeriodo(), v[1]->GetPeriodo(), v[2]->GetPeriodo(), v[3]->GetPeriodo()}),
      (std::vector<int>{0, 1, 2, 3}));

  p.MarcarMovimientosConsecutivos(v);
  EXPECT_TRUE(v[0]->GetIndicador4());
  EXPECT_TRUE(v[1]->GetIndicador4());
  EXPECT_TRUE(v[2]->GetIndicador4());
  EXPECT_FALSE(v[3]->GetIndicador4());
  Movimientos solo = {v[3]};
  p.MarcarMovimientosConsecutivos(solo);
  EXPECT_FALSE(v[3]->GetIndicador4());
}

TEST(MdtProyectoColecciones, SitesAndChecks) {
  ObraMovimientos o;
  const mdt::Proyecto& p = o.proyecto;
  std::vector<std::shared_ptr<mdt::Vertedero>> v;
  EXPECT_EQ(p.ListarAcopios(v), 1);
  EXPECT_EQ(v[0]->GetCodigo(), "AC1");
  EXPECT_EQ(p.ListarVertederos(v), 2);
  EXPECT_EQ(v[1]->GetCodigo(), "VT1");
  std::vector<std::any> any;
  EXPECT_EQ(p.ListarVertederosYAcopiosAny(any), 2);
  EXPECT_EQ(p.ListarPrestamosAny(any), 3);
  EXPECT_EQ(std::any_cast<std::shared_ptr<mdt::Prestamo>>(any[2])->GetCodigo(), "PR1");
  std::vector<std::shared_ptr<mdt::Elemento>> elementos(2);
  EXPECT_EQ(p.ListarElementos(elementos), 2);
  EXPECT_EQ(p.IndiceUltimaArea(), 4);
  EXPECT_EQ(mdt::Proyecto("Q", "").IndiceUltimaArea(), 0);
  EXPECT_FALSE(p.HayVolumenesAMover());
  EXPECT_FALSE(p.HayDesmonteInadecuadoYVertederos());
  o.troncal->AgregarConexion(std::make_shared<mdt::Conexion>());
  o.vertedero->AgregarConexion(std::make_shared<mdt::Conexion>());
  o.secundario->GetCortes().push_back(std::make_shared<mdt::Corte>());
  std::vector<std::shared_ptr<mdt::Conexion>> conexiones;
  EXPECT_EQ(p.ListarConexiones(conexiones), 2);
  std::vector<std::shared_ptr<mdt::Corte>> cortes(1);
  EXPECT_EQ(p.ListarCortes(cortes), 2);
}

// The index answers what the walk answers over random projects, and notices nothing it must not:
// it is rebuilt for each opening.
TEST(MdtIndiceTareas, AnswersAsTheWalk) {
  std::mt19937 azar(69);
  for (int ronda = 0; ronda < 40; ++ronda) {
    mdt::Proyecto p("P", "");
    const int n = static_cast<int>(azar() % 60);
    for (int i = 0; i < n; ++i) {
      const std::string codigo = "T" + std::to_string(azar() % 25) + (azar() % 3 == 0 ? "_E1" : "");
      if (azar() % 10 == 0)
        p.GetTareas().push_back(nullptr);
      else
        p.AgregarTarea(std::make_shared<mdt::Tarea>(codigo, "", "m3", 1, 1));
    }
    const mdt::IndiceTareas indice(p.GetTareas());
    for (int i = 0; i < 30; ++i) {
      const std::string codigo = "T" + std::to_string(azar() % 30) + (azar() % 3 == 0 ? "_E1" : "");
      const auto esperado = mdt::PrimeraTareaDeCodigo(p.GetTareas(), codigo);
      EXPECT_EQ(indice.Buscar(codigo), esperado) << codigo;
      {
        const mdt::IndiceTareasAbierto abierto(p);
        const mdt::IndiceTareasAbierto anidado(p);
        EXPECT_EQ(p.BuscarTareaDeCodigo(codigo), esperado) << codigo;
      }
      EXPECT_EQ(p.BuscarTareaDeCodigo(codigo), esperado) << codigo;
    }
  }
  // After a guard closes, a task added is found.
  mdt::Proyecto p("P", "");
  { const mdt::IndiceTareasAbierto abierto(p); }
  auto t = std::make_shared<mdt::Tarea>("N", "", "m3", 1, 1);
  p.AgregarTarea(t);
  EXPECT_EQ(p.BuscarTareaDeCodigo("N"), t);
  const mdt::IndiceTareasAbierto abierto(p);
  EXPECT_EQ(p.BuscarTareaDeCodigo("N"), t);
}

// What carrying out may change: the tasks' and locations' quantities, which movements are done, and
// the records on the trunk axis's profiles.
struct EstadoObra {
  std::vector<double> cantidades;
  std::vector<bool> hechos;
  std::vector<double> registros;
  std::vector<std::string> nombres;
  bool operator==(const EstadoObra&) const = default;
};

EstadoObra EstadoDeObra(const ObraEjecutada& o) {
  EstadoObra e{CantidadesDe(o.proyecto), {}, {}, {}};
  for (const auto& m : MovimientosDe(o.proyecto)) e.hechos.push_back(m->GetEjecutado());
  for (const auto& p : o.troncal->GetPerfiles()) {
    e.registros.insert(e.registros.end(),
                       {p->GetEstacion(), p->GetAportaciones(), p->GetMovimientosTronco()});
    e.nombres.push_back(p->GetNombre());
  }
  return e;
}

// A list of movements is carried out whole or not at all: when one movement cannot be carried out
// (a quantity that is not finite, or a factor so small that the converted quantity overflows), the
// error is raised before anything changed, wherever the movement stands in the list, through the
// task's list and through the project's walk over every list; one already carried out stays so.
// Without the failing movement, the same list is then carried out as it would have been.
TEST(MdtProyectoMovimientos, AListIsCarriedOutWholeOrNotAtAll) {
  struct Malo {
    const char* origen;
    const char* destino;
    double cantidad;
  };
  const Malo malos[] = {{"D1_100", "VT1_5", std::numeric_limits<double>::infinity()},
                        {"D1_100", "T1_1200", std::nan("")},
                        {"D2_50", "VT1_5", 1e300}};  // D2's spoil-tip factor is 1e-15
  for (const bool delProyecto : {false, true}) {
    for (const Malo& malo : malos) {
      for (const std::size_t posicion : {0U, 1U, 2U, 3U}) {
        SCOPED_TRACE(testing::Message() << (delProyecto ? "project " : "task ") << malo.origen << " "
                                        << malo.cantidad << " at " << posicion);
        ObraEjecutada o(1.6);
        o.ConAcarreos("D2")->GetMaterial()->SetFactor6(1e-15);
        const std::string codigo = mdt::Movimiento(malo.origen, "", nullptr).GetCodigoTareaOrigen();
        auto tarea = o.ConAcarreos(codigo);
        auto& lista = tarea->GetMovimientos();
        if (posicion == 3U) lista.front()->Ejecutar();  // one already carried out
        auto donde = lista.begin();
        std::advance(donde, static_cast<std::ptrdiff_t>(std::min(posicion, lista.size())));
        const auto m = *lista.insert(
            donde, std::make_shared<mdt::Movimiento>(o.Mover(malo.origen, malo.destino, {}, malo.cantidad)));
        const EstadoObra antes = EstadoDeObra(o);
        if (delProyecto)
          EXPECT_THROW(o.proyecto.EjecutarMovimientos(), std::domain_error);
        else
          EXPECT_THROW(tarea->EjecutarMovimientos(), std::domain_error);
        EXPECT_TRUE(EstadoDeObra(o) == antes);

        // Without it, the list is carried out as movement after movement.
        lista.remove_if([&m](const auto& x) { return x.get() == m.get(); });  // == compares contents
        ObraEjecutada uno(1.6);
        if (posicion == 3U) uno.ConAcarreos(codigo)->GetMovimientos().front()->Ejecutar();
        if (delProyecto) {
          o.proyecto.EjecutarMovimientos();
          for (const auto& x : MovimientosDe(uno.proyecto)) x->Ejecutar();
        } else {
          tarea->EjecutarMovimientos();
          for (const auto& x : uno.ConAcarreos(codigo)->GetMovimientos()) x->Ejecutar();
        }
        EXPECT_TRUE(EstadoDeObra(o) == EstadoDeObra(uno));
      }
    }
  }
}

}  // namespace
