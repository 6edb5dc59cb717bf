// The "#MT" values of small text model files: rounding, direct and borrow-pit movements, spoil tips,
// the coefficient means and an empty model.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mdt/modelo_texto.h"

namespace {

// The folder ends in a slash, so file names are appended directly.
const std::string kCarpetaValores = KALVIO_SOURCE_DIR "/tests/mdt/golden/";

// One value to check: a name for the failure message, the getter run on the read model, and the
// expected number.
struct ValorMT {
  const char* nombre;
  std::function<double(const ModeloTextoMT&)> valor;
  double esperado;
};

// Reads the golden file into a fresh model and checks each value to an absolute 1e-9. A failure
// names the file and the value.
void ComprobarValores(const std::string& fichero, const std::vector<ValorMT>& valores) {
  ModeloTextoMT modelo;
  modelo.LeerFichero(kCarpetaValores + fichero);
  for (const ValorMT& v : valores) {
    EXPECT_NEAR(v.valor(modelo), v.esperado, 1e-9) << fichero << ": " << v.nombre;
  }
}

// Four movements: a direct one with a 500 m path, one to a fill, one to a spoil tip with an
// unrounded earth layer, one from a borrow pit.
TEST(ValoresMT, MixedModelGivesEachValueRoundedOnlyWhereDue) {
  // The volumes are 100 direct, 400, 300.1234567, and 100 from the borrow pit; together they make
  // total. Leaving out the pit's 100 gives sinPrestamo.
  const double total = 900.1234567;
  const double sinPrestamo = 800.1234567;
  // Distances are weighed in kilometres, with the direct 10 m counted as 0.01. #MTDTT is 3, the
  // pit movement's distance, which DistanciaMedia adds as 3.0 x 100. #MTPML matches the direct 100
  // over total, 0.111096..., rounded to four decimals, 0.1111.
  ComprobarValores(
      "valores_mt.txt",
      {
          {"VolumenTotal", [](const ModeloTextoMT& m) { return m.VolumenTotal(); }, total},
          {"VolumenMovimientosMarcados",
           [](const ModeloTextoMT& m) { return m.VolumenMovimientosMarcados(); }, 100.0},
          {"#MTPML", [](const ModeloTextoMT& m) { return m.ValorMTPML(); }, 0.1111},
          {"#MTPMLTIE", [](const ModeloTextoMT& m) { return m.ValorMTPMLTIE(); }, 0.2222},
          {"#MTPMLTRA", [](const ModeloTextoMT& m) { return m.ValorMTPMLTRA(); }, 0.0},
          {"#MTPMLRBCP", [](const ModeloTextoMT& m) { return m.ValorMTPMLRBCP(); }, 0.0},
          {"#MTPMLRD", [](const ModeloTextoMT& m) { return m.ValorMTPMLRD(); }, 0.0},
          {"#MTPMLRMD", [](const ModeloTextoMT& m) { return m.ValorMTPMLRMD(); }, 0.0},
          // The direct movement counts 10 m whatever its path; distances are not rounded.
          {"#MTDTE", [](const ModeloTextoMT& m) { return m.ValorMTDTE(); },
           (0.01 * 100.0 + 2.0 * 400.0 + 1.0 * 300.1234567) / sinPrestamo},
          {"#MTDTT", [](const ModeloTextoMT& m) { return m.ValorMTDTT(); }, 3.0},
          {"DistanciaMedia", [](const ModeloTextoMT& m) { return m.DistanciaMedia(); },
           (0.01 * 100.0 + 2.0 * 400.0 + 1.0 * 300.1234567 + 3.0 * 100.0) / total},
          // Spoil-tip volumes keep every decimal.
          {"#MTTIN", [](const ModeloTextoMT& m) { return m.ValorMTTIN(); }, 50.1234567},
          {"#MTTRN", [](const ModeloTextoMT& m) { return m.ValorMTTRN(); }, 50.0},
          {"#MTRBCPN", [](const ModeloTextoMT& m) { return m.ValorMTRBCPN(); }, 200.0},
          {"#MTRDN", [](const ModeloTextoMT& m) { return m.ValorMTRDN(); }, 0.0},
          {"#MTRON", [](const ModeloTextoMT& m) { return m.ValorMTRON(); }, 200.0},
          {"#MTCET", [](const ModeloTextoMT& m) { return m.ValorMTCE(1, false); }, 0.5},
          {"#MTCEN", [](const ModeloTextoMT& m) { return m.ValorMTCE(2, false); }, 0.3},
          {"#MTCER", [](const ModeloTextoMT& m) { return m.ValorMTCE(3, true); }, 100.0 / 300.0},
          {"#MTCCT", [](const ModeloTextoMT& m) { return m.ValorMTCC(1, false); }, 0.2},
          {"#MTCCR", [](const ModeloTextoMT& m) { return m.ValorMTCC(3, true); }, 0.6},
          {"MediaCoeficiente4", [](const ModeloTextoMT& m) { return m.MediaCoeficiente4(3, true); }, 1.0},
          {"VolumenClaseDirectos", [](const ModeloTextoMT& m) { return m.VolumenClaseDirectos(1); }, 100.0},
          {"VolumenRocaSinPrecorte", [](const ModeloTextoMT& m) { return m.VolumenRocaSinPrecorte(); }, 0.0},
          {"NumeroCargasPrestamo",
           [](const ModeloTextoMT& m) { return static_cast<double>(m.NumeroCargasPrestamo()); }, 7.0},
      });
}

// Both movements direct; the first goes to a spoil tip with earth and transition material only,
// and the earth material's second coefficient is -1.
TEST(ValoresMT, AllDirectModelGivesFullSharesAndNegativeSumUndivided) {
  // With every movement direct, the mean distance is the fixed 0.01 km. With no borrow-pit
  // movement, #MTDTT is 0.
  ComprobarValores("valores_mt_directos.txt",
                   {
                       {"#MTPML", [](const ModeloTextoMT& m) { return m.ValorMTPML(); }, 1.0},
                       {"#MTPMLTIE", [](const ModeloTextoMT& m) { return m.ValorMTPMLTIE(); }, 1.0},
                       {"#MTPMLTRA", [](const ModeloTextoMT& m) { return m.ValorMTPMLTRA(); }, 1.0},
                       {"#MTPMLRBCP", [](const ModeloTextoMT& m) { return m.ValorMTPMLRBCP(); }, 1.0},
                       {"#MTPMLRBSP", [](const ModeloTextoMT& m) { return m.ValorMTPMLRBSP(); }, 0.0},
                       {"#MTDTE", [](const ModeloTextoMT& m) { return m.ValorMTDTE(); }, 0.01},
                       {"#MTDTT", [](const ModeloTextoMT& m) { return m.ValorMTDTT(); }, 0.0},
                       {"#MTCET", [](const ModeloTextoMT& m) { return m.ValorMTCE(1, false); }, -0.1},
                       {"#MTRON", [](const ModeloTextoMT& m) { return m.ValorMTRON(); }, 0.0},
                       {"#MTTIN", [](const ModeloTextoMT& m) { return m.ValorMTTIN(); }, 0.1},
                   });
}

// A movement read with a layer count of 0 comes from a borrow pit with one earth layer adjusted
// by the catalogue's fourth coefficient.
TEST(ValoresMT, MovementWithoutLayersCountsAsBorrowPit) {
  // The one 400 m3 movement counts as from a borrow pit. #MTDTT takes its 4, and with no other
  // movement #MTDTE is 0.
  ComprobarValores("valores_mt_sin_capas.txt",
                   {
                       {"VolumenTotal", [](const ModeloTextoMT& m) { return m.VolumenTotal(); }, 400.0},
                       {"#MTDTT", [](const ModeloTextoMT& m) { return m.ValorMTDTT(); }, 4.0},
                       {"#MTDTE", [](const ModeloTextoMT& m) { return m.ValorMTDTE(); }, 0.0},
                       {"#MTCET", [](const ModeloTextoMT& m) { return m.ValorMTCE(1, false); }, 0.5},
                   });
}

TEST(ValoresMT, EmptyModelGivesZeroEverywhere) {
  // A model that was never read must give exactly 0.0 for every value; a NaN would fail EXPECT_EQ.
  const ModeloTextoMT modelo;
  // Each lambda holds modelo by reference, and its index in the list names it on failure.
  const std::vector<std::function<double()>> valores = {
      [&] { return modelo.ValorMTCE(1, false); },
      [&] { return modelo.ValorMTCC(3, true); },
      [&] { return modelo.ValorMTDTE(); },
      [&] { return modelo.ValorMTDTT(); },
      [&] { return modelo.ValorMTHCPM(); },
      [&] { return modelo.ValorMTPML(); },
      [&] { return modelo.ValorMTPMLTIE(); },
      [&] { return modelo.ValorMTPMLRD(); },
      [&] { return modelo.ValorMTPMLRMD(); },
      [&] { return modelo.ValorMTTIN(); },
      [&] { return modelo.ValorMTRMDN(); },
      [&] { return modelo.ValorMTRON(); },
      [&] { return modelo.VolumenMovimientosMarcados(); },
      [&] { return modelo.VelocidadMediaPrestamo(); },
  };
  for (std::size_t i = 0; i < valores.size(); ++i) {
    EXPECT_EQ(valores[i](), 0.0) << i;
  }
}

}  // namespace
