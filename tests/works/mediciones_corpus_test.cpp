// Every ~M record of the corpus file rebuilt as the validator builds it (a kind-1 measurement of a
// priced item whose unit has the file's DS decimals, type-1 lines as subtotal lines, units and dimensions
// with the file's DN and DD) totals what the record states.
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "core/decimales_fiebdc.h"
#include "core/texto_numerico.h"
#include "tests/support/registros_fichero.h"
#include "tests/works/mediciones_prueba.h"

namespace {

constexpr const char* kCorpus = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

TEST_F(MedicionesTest, EveryMeasurementOfTheCorpusTotalsWhatItsRecordStates) {
  const std::vector<std::string> registros = Registros(kCorpus);
  ASSERT_FALSE(registros.empty());
  Base("corpus", true);
  DecimalesFiebdc fichero(true);
  for (const std::string& r : registros) {
    if (r.rfind("~K|", 0) != 0) continue;
    std::string k = r;
    while (!k.empty() && (k.back() == '\r' || k.back() == '\n')) k.pop_back();
    ASSERT_TRUE(fichero.LeerRegistroK(k, IndiceVersionRegistroK("2016"), true));
    fichero.EscribirRegistroK(IndiceVersionRegistroK("2016"), true);
    Banco* banco = ObtenerBanco(base_);
    banco->AsignarRegistroK(fichero.CopiarPtString());
    ASSERT_EQ(banco->Store(0), 0);
    banco->Forget();
  }
  const uint8_t dn = static_cast<uint8_t>(fichero.DecimalesDN());
  const uint8_t dd = static_cast<uint8_t>(fichero.DecimalesDD());

  // The unit that prices every item, with the file's DS decimals as the validator gives it.
  auto* unidad = new UnidadDeObra();
  ASSERT_EQ(unidad->Assign(base_), 0);
  unidad->AsignarCodigo("U");
  unidad->AsignarEstadoCalculo(static_cast<uint8_t>(fichero.DecimalesDS()));
  ASSERT_EQ(unidad->Store(0), 0);

  int comprobadas = 0;
  std::vector<std::string> distintas;
  double e04ab001 = -1;
  ASSERT_EQ(base_->BeginTransaction(), 0);
  for (const std::string& r : registros) {
    if (r.rfind("~M|", 0) != 0) continue;
    const std::vector<std::string> campos = Partir(r, '|');
    ASSERT_GE(campos.size(), 5u);
    const double declarado = DecimalInicial(campos[3]);
    auto* partida = Retener(new PartidaPrecio());
    ASSERT_EQ(partida->Assign(base_), 0);
    partida->PonerUnidad(unidad);
    auto* medicion = Retener(new Medicion());
    ASSERT_EQ(medicion->Assign(base_), 0);
    medicion->PonerPartida(partida);
    partida->Mediciones()->Append(medicion);
    const std::vector<std::string> v = Partir(campos[4], '\\');
    for (size_t i = 0; i + 5 < v.size(); i += 6) {
      auto* linea = new LineaMedicion();
      ASSERT_EQ(linea->Assign(base_), 0);
      linea->PonerComentario(v[i + 1]);
      if (v[i] == "1")
        linea->ActivarBandera2000();
      else
        linea->ActivarBandera200();
      linea->AnadirValor(DecimalInicial(v[i + 2]), dn);
      for (int k = 3; k <= 5; ++k) linea->AnadirValor(DecimalInicial(v[i + static_cast<size_t>(k)]), dd);
      medicion->AnadirLinea(linea);
      ASSERT_EQ(linea->Store(0), 0);
      linea->Forget();
    }
    const double cantidad = partida->CantidadMedida(3);
    ++comprobadas;
    if (cantidad != declarado) distintas.push_back(campos[1] + " " + TextoDecimal(cantidad));
    if (campos[1] == "08.01.05.02#\\E04AB001_N") e04ab001 = cantidad;
    Soltar();
  }
  ASSERT_EQ(base_->CommitTransaction(), 0);
  unidad->Forget();
  EXPECT_EQ(comprobadas, 4349);
  EXPECT_TRUE(distintas.empty()) << distintas.size() << " first: " << distintas.front();
  EXPECT_EQ(e04ab001, 88273.02);
}

}  // namespace
