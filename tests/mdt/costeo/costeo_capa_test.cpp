// A layer's cost quantities from the work's four earthworks parameters, and the quantity of each
// measurement line by price code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdt/capa_mt.h"
#include "mdt/costeo/costeo_mt.h"
#include "obra_costeo_prueba.h"

namespace {

using CosteoCapaTest = BancoTest;

// The work's four parameters: earth rate 2, rock rate 9, 10 for MTSTRT and 6 for MTCDRT.
const ParametrosPrueba kCuatroParametros = {
    {kParametroMTCDT, 2.0}, {kParametroMTCDR, 9.0}, {kParametroMTSTRT, 10.0}, {kParametroMTCDRT, 6.0}};

// 100 m3 of the class with fourth coefficient 1.25 (adjusted 80), earth share 0.25 and precut-rock
// share 0.5.
CapaMT CapaCosteo(std::int32_t clase) {
  MaterialMT material;
  material.SetCodigo("M");
  material.SetClase(clase);
  material.SetCoeficiente(4, 1.25);
  CapaMT capa;
  capa.SetMaterial(material);
  capa.SetVolumen(100.0);
  capa.SetCuotaTierra(0.25);
  capa.SetCuotaRocaPrecorte(0.5);
  return capa;
}

TEST_F(CosteoCapaTest, TheRatePerM3IsEarthsElseRocksElseZero) {
  struct Caso {
    ParametrosPrueba parametros;
    double mtcdt, mtcdtOMtcdr;
  };
  // A present earth rate wins even at zero: the last case gives 0 despite a rock rate of 4. The
  // rock rate is used only when the earth rate is absent.
  const std::vector<Caso> casos = {
      {{}, 0.0, 0.0},
      {{{kParametroMTCDT, 3.0}}, 3.0, 3.0},
      {{{kParametroMTCDR, 4.0}}, 0.0, 4.0},
      {{{kParametroMTCDR, 4.0}, {kParametroMTCDT, 3.0}}, 3.0, 3.0},
      {{{kParametroMTCDT, 0.0}, {kParametroMTCDR, 4.0}}, 0.0, 0.0},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    // Each case gets its own database, so parameters from an earlier case cannot leak into it.
    PtBase* base = CrearBase("db" + std::to_string(i));
    Obra* obra = ObraConParametros(base, casos[i].parametros);
    EXPECT_EQ(ValorMTCDT(obra), casos[i].mtcdt) << i;
    EXPECT_EQ(ValorMTCDTOMTCDR(obra), casos[i].mtcdtOMtcdr) << i;
    obra->Forget();
    CerrarBase(base);
  }
  // A null work reads as having no parameters at all, so both rates are 0.
  EXPECT_EQ(ValorMTCDT(nullptr), 0.0);
  EXPECT_EQ(ValorMTCDTOMTCDR(nullptr), 0.0);
}

TEST_F(CosteoCapaTest, QuantitiesOfEveryMeasurementCode) {
  PtBase* base = CrearBase("db");
  Obra* obra = ObraConParametros(base, kCuatroParametros);
  const CapaMT capa = CapaCosteo(3);
  EXPECT_DOUBLE_EQ(capa.CantidadMTCD(obra), 0.5);    // 2 × 0.25
  EXPECT_DOUBLE_EQ(capa.CantidadMTSTRT(obra), 5.0);  // 10 × 0.5
  EXPECT_DOUBLE_EQ(capa.MitadMTSTRT(obra), 2.5);
  EXPECT_DOUBLE_EQ(capa.CantidadMTCDRT(obra), 0.15);  // 0.05 × 6 × 5 / 10
  // 80 − 2.5 − 0.15 = 77.35, the quantity the ABB996aa to ABB996da lines expect below.
  EXPECT_DOUBLE_EQ(capa.VolumenRocaNeto(obra), 80.0 - 2.5 - 0.15);

  struct Caso {
    const char* codigo;
    double cantidad;
  };
  // ABB993c, ABB996fa, ABB996i and ABB996ea take the adjusted 80, ABB994h the earth 0.5, ABB996aa
  // to da the net rock 77.35, ABB995a to d the MTSTRT 5 and ABB995e the MTCDRT 0.15. Matching is
  // exact: lower case, a shorter prefix, a trailing space, the empty string and an unknown code
  // all give 0.
  for (const Caso& caso :
       {Caso{"ABB993a", 0.0},    Caso{"ABB993c", 80.0},   Caso{"ABB996fa", 80.0},  Caso{"ABB996i", 80.0},
        Caso{"ABB996ea", 80.0},  Caso{"ABB994h", 0.5},    Caso{"ABB996aa", 77.35}, Caso{"ABB996ba", 77.35},
        Caso{"ABB996ca", 77.35}, Caso{"ABB996da", 77.35}, Caso{"ABB995a", 5.0},    Caso{"ABB995b", 5.0},
        Caso{"ABB995c", 5.0},    Caso{"ABB995d", 5.0},    Caso{"ABB995e", 0.15},   Caso{"abb996fa", 0.0},
        Caso{"ABB996f", 0.0},    Caso{"ABB996fa ", 0.0},  Caso{"", 0.0},           Caso{"ZZZ", 0.0}}) {
    // A tight tolerance rather than equality, because 77.35 comes out of floating-point
    // subtraction.
    EXPECT_NEAR(capa.CantidadMedicion(PtString(caso.codigo), obra), caso.cantidad, 1e-12) << caso.codigo;
  }
  obra->Forget();
  CerrarBase(base);
}

TEST_F(CosteoCapaTest, AMissingParameterLeavesItsTermAtZero) {
  struct Caso {
    const char* nombre;
    ParametrosPrueba parametros;
    double mtcd, mtstrt, mtcdrt;
  };
  // MTCDRT gives 0 whenever MTSTRT is missing or 0. A rock rate of 8 alone gives 8 × 0.25 = 2 for
  // MTCD.
  const std::vector<Caso> casos = {
      {"none", {}, 0.0, 0.0, 0.0},
      {"only MTSTRT", {{kParametroMTSTRT, 10.0}}, 0.0, 5.0, 0.0},
      {"only MTCDRT", {{kParametroMTCDRT, 6.0}}, 0.0, 0.0, 0.0},
      {"MTSTRT 0", {{kParametroMTSTRT, 0.0}, {kParametroMTCDRT, 6.0}}, 0.0, 0.0, 0.0},
      {"rock rate", {{kParametroMTCDR, 8.0}}, 2.0, 0.0, 0.0},
  };
  const CapaMT capa = CapaCosteo(5);
  for (std::size_t i = 0; i < casos.size(); ++i) {
    PtBase* base = CrearBase("db" + std::to_string(i));
    Obra* obra = ObraConParametros(base, casos[i].parametros);
    EXPECT_DOUBLE_EQ(capa.CantidadMTCD(obra), casos[i].mtcd) << casos[i].nombre;
    EXPECT_DOUBLE_EQ(capa.CantidadMTSTRT(obra), casos[i].mtstrt) << casos[i].nombre;
    EXPECT_DOUBLE_EQ(capa.CantidadMTCDRT(obra), casos[i].mtcdrt) << casos[i].nombre;
    // Net rock is the adjusted 80 minus half the MTSTRT quantity and minus the MTCDRT quantity.
    EXPECT_DOUBLE_EQ(capa.VolumenRocaNeto(obra), 80.0 - 0.5 * casos[i].mtstrt - casos[i].mtcdrt)
        << casos[i].nombre;
    obra->Forget();
    CerrarBase(base);
  }
  // Without a work every parameter counts as missing: the rock excavation is the adjusted volume.
  EXPECT_EQ(capa.CantidadMedicion(PtString("ABB994h"), nullptr), 0.0);
  EXPECT_EQ(capa.CantidadMedicion(PtString("ABB995b"), nullptr), 0.0);
  EXPECT_EQ(capa.CantidadMedicion(PtString("ABB995e"), nullptr), 0.0);
  EXPECT_EQ(capa.CantidadMedicion(PtString("ABB996ba"), nullptr), 80.0);
}

}  // namespace
