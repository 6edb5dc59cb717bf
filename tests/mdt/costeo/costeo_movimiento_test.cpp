// The cost quantities of a live project movement: its shares of the project's earth and group-A
// cuts, the work's parameters, and the measurement quantities by price code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mdt/costeo/costeo_mt.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "obra_costeo_prueba.h"

namespace {

using CosteoMovimientoTest = BancoTest;

// A project with earth cuts of 300 and 100 ("Tierra", class 1) and group-A cuts of 200 ("RocaDura",
// class 4) and 600 ("Roca", class 6), and a rock cut of 50 outside group A (class 3).
struct ProyectoCosteo {
  // The project every movement points to; its cut totals are what the shares below divide by.
  mdt::Proyecto proyecto{"P", ""};

  ProyectoCosteo() {
    Desmonte("D1", 300, "Tierra", 1);
    Desmonte("D2", 100, "Tierra", 1);
    Desmonte("D3", 200, "RocaDura", 4);
    Desmonte("D4", 600, "Roca", 6);
    Desmonte("D5", 50, "RocaDura", 3);
  }
  void Desmonte(const std::string& codigo, double cantidad, const std::string& nombre, int clase) {
    mdt::Elemento material("M" + codigo, &proyecto, false);
    material.SetNombre(nombre);
    material.SetClaseSuelo(clase);
    proyecto.AgregarTarea(
        std::make_shared<mdt::TareaConAcarreos>(codigo, "", "m3", cantidad, cantidad, material));
  }
  // Only the origin code decides which cut's material and totals a movement draws on; the
  // destination "T1" is not a task of the project.
  mdt::Movimiento Movimiento(const std::string& origen, double cantidad) {
    mdt::Movimiento movimiento(origen, "T1", &proyecto);
    movimiento.SetCantidad(cantidad);
    return movimiento;
  }
};

TEST_F(CosteoMovimientoTest, SharesAndQuantitiesOfEarthAndGroupAMovements) {
  ProyectoCosteo p;
  // Asserted rather than expected because every share below divides by these totals: 300 + 100 of
  // earth and 200 + 600 of group A.
  ASSERT_EQ(p.proyecto.SumarCantidadInicialTierra(), 400.0);
  ASSERT_EQ(p.proyecto.SumarCantidadInicialDesmonteGrupoA(), 800.0);
  PtBase* base = CrearBase("db");
  Obra* obra =
      ObraConParametros(base, {{kParametroMTCDT, 2.0}, {kParametroMTSTRT, 10.0}, {kParametroMTCDRT, 6.0}});

  const mdt::Movimiento tierra = p.Movimiento("D1", 150);
  // 150 of the earth total 400; then the MTCD quantity is 0.375 × 2 = 0.75.
  EXPECT_DOUBLE_EQ(CuotaTierraMovimiento(tierra), 0.375);
  EXPECT_EQ(CuotaRocaPrecorteMovimiento(tierra), 0.0);
  EXPECT_DOUBLE_EQ(CantidadMTCDMovimiento(tierra, obra), 0.75);
  EXPECT_EQ(CantidadMTSTRTMovimiento(tierra, obra), 0.0);
  EXPECT_EQ(VolumenRocaPrecorteMovimiento(tierra), 0.0);

  const mdt::Movimiento roca = p.Movimiento("D3", 100);
  EXPECT_EQ(CuotaTierraMovimiento(roca), 0.0);
  // 100 of the group-A total 800; then the MTSTRT quantity is 0.125 × 10 = 1.25, and half of it is
  // 0.625.
  EXPECT_DOUBLE_EQ(CuotaRocaPrecorteMovimiento(roca), 0.125);
  EXPECT_DOUBLE_EQ(CantidadMTSTRTMovimiento(roca, obra), 1.25);
  EXPECT_DOUBLE_EQ(MitadMTSTRTMovimiento(roca, obra), 0.625);
  EXPECT_DOUBLE_EQ(CantidadMTCDRTMovimiento(roca, obra), 0.0375);  // 0.05 × 6 × 1.25 / 10
  EXPECT_DOUBLE_EQ(VolumenRocaNetoMovimiento(roca, obra), 100 - 0.625 - 0.0375);
  EXPECT_EQ(VolumenRocaPrecorteMovimiento(roca), 100.0);

  struct Caso {
    const mdt::Movimiento* movimiento;
    const char* codigo;
    double cantidad;
  };
  // Price codes map to the figures above: ABB996fa and ABB993c give the earth movement's whole
  // 150, ABB994h its MTCD, ABB996ba the rock's net volume, ABB995b its MTSTRT, ABB995e its MTCDRT
  // and ABB996ea its precut volume; any other code gives 0.
  for (const Caso& caso :
       {Caso{&tierra, "ABB996fa", 150.0}, Caso{&tierra, "ABB993c", 150.0}, Caso{&tierra, "ABB994h", 0.75},
        Caso{&tierra, "ABB993a", 0.0}, Caso{&tierra, "ABB996aa", 0.0}, Caso{&roca, "ABB996ba", 99.3375},
        Caso{&roca, "ABB995b", 1.25}, Caso{&roca, "ABB995e", 0.0375}, Caso{&roca, "ABB996ea", 100.0},
        Caso{&roca, "?", 0.0}}) {
    // A tolerance rather than equality, since 99.3375 comes out of subtracting two derived
    // figures.
    EXPECT_NEAR(CantidadMedicionMovimiento(*caso.movimiento, caso.codigo, obra), caso.cantidad, 1e-12)
        << caso.codigo;
  }
  obra->Forget();
  CerrarBase(base);
}

TEST_F(CosteoMovimientoTest, APrecuttingFigureNotAboveZeroIsTakenAsItIs) {
  ProyectoCosteo p;
  const mdt::Movimiento roca = p.Movimiento("D3", 100);
  struct Caso {
    ParametrosPrueba parametros;
    double mtstrt, mtcdrt;
  };
  // Without MTSTRT both figures are 0; 0 gives 0 even with MTCDRT set; a negative MTSTRT is
  // returned unscaled by the 0.125 share.
  const std::vector<Caso> casos = {
      {{}, 0.0, 0.0},
      {{{kParametroMTSTRT, 0.0}, {kParametroMTCDRT, 6.0}}, 0.0, 0.0},
      {{{kParametroMTSTRT, -2.0}, {kParametroMTCDRT, 6.0}}, -2.0, 0.3},  // 0.05 × 6 × -2 / -2
      {{{kParametroMTSTRT, -2.0}}, -2.0, 0.0},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    // A new database for each case, so parameters stored for one case do not reach the next.
    PtBase* base = CrearBase("db" + std::to_string(i));
    Obra* obra = ObraConParametros(base, casos[i].parametros);
    EXPECT_DOUBLE_EQ(CantidadMTSTRTMovimiento(roca, obra), casos[i].mtstrt) << i;
    EXPECT_DOUBLE_EQ(CantidadMTCDRTMovimiento(roca, obra), casos[i].mtcdrt) << i;
    obra->Forget();
    CerrarBase(base);
  }
}

TEST_F(CosteoMovimientoTest, WithoutProjectOrTotalsTheSharesAreZero) {
  // With no project there are no totals, and the shares come out 0 instead of dividing.
  mdt::Movimiento suelto("D1", "T1", nullptr);
  suelto.SetCantidad(10);
  EXPECT_EQ(CuotaTierraMovimiento(suelto), 0.0);
  EXPECT_EQ(CuotaRocaPrecorteMovimiento(suelto), 0.0);
  mdt::Proyecto vacio("V", "");
  mdt::Movimiento sinTareas("D1", "T1", &vacio);
  sinTareas.SetCantidad(10);
  EXPECT_EQ(CuotaTierraMovimiento(sinTareas), 0.0);
  // Even with no work, ABB996fa gives the movement's whole quantity, while ABB996aa gives 0.
  EXPECT_EQ(CantidadMedicionMovimiento(sinTareas, "ABB996fa", nullptr), 10.0);
  EXPECT_EQ(CantidadMedicionMovimiento(sinTareas, "ABB996aa", nullptr), 0.0);
}

}  // namespace
