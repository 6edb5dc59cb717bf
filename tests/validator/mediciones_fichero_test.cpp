// The measurement lines a run hangs under the decomposition lines of the real file, read again from
// the file when a view asks for them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>

#include "core/tabla_codigos.h"
#include "tests/validator/validacion_prueba.h"

namespace {

class MedicionesFicheroTest : public ValidacionPrueba {
 protected:
  ListaAcotada<LineaMedicionFiebdc> Lineas(int posicion, int linea) {
    return ventana_->MedicionesDeLinea(posicion, linea);
  }
  // Every line hung under every decomposition line, counted and folded into one hash.
  std::pair<int, uint64_t> Todas() {
    std::string texto;
    int numero = 0;
    const ListaConceptosFiebdc& conceptos = ventana_->Conceptos();
    for (int p = 0; p < conceptos.Numero(); ++p) {
      for (int l = 0; l < conceptos[p].Lineas().Numero(); ++l) {
        const auto lineas = Lineas(p, l);
        for (int k = 0; k < lineas.Numero(); ++k) {
          const LineaMedicionFiebdc& m = lineas[k];
          ++numero;
          texto += std::to_string(p) + "/" + std::to_string(l) + "/" + std::to_string(m.NumeroLinea()) + "/" +
                   std::to_string(m.Tipo()) + "/" + m.Comentario() + "/";
          for (double v : {m.Unidades(), m.Longitud(), m.Anchura(), m.Altura(), m.ParcialCalculado()})
            texto += std::to_string(std::bit_cast<uint64_t>(v)) + "/";
        }
      }
    }
    return {numero, HashCodigo(texto)};
  }
};

// Every measurement line of the real file, read again after the run, as the run's records gave
// them: the count and hash are those of the lines the run kept in memory when it hung them itself.
// A second reading gives them again.
TEST_F(MedicionesFicheroTest, TheRealFilesLinesReadAgainAreTheOnesItsRecordsGave) {
  ventana_->ValidarFichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  const std::pair<int, uint64_t> esperadas{36162, 4355697293820254218ULL};
  EXPECT_EQ(Todas(), esperadas);
  EXPECT_EQ(Todas(), esperadas);
}

// The file read through windows of 61 bytes: the same report, and the same measurement lines read
// again, as read whole.
TEST_F(MedicionesFicheroTest, TheRealFileReadThroughSmallWindowsGivesTheSameReportAndLines) {
  const std::string ruta = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";
  ventana_->ValidarFichero(ruta);
  const std::string informe = LeerBytes(kInforme);
  const auto lineas = Todas();
  ventana_->Lector().PonerVentanas(61, 0);
  ventana_->ValidarFichero(ruta);
  EXPECT_EQ(LeerBytes(kInforme), informe);
  EXPECT_EQ(Todas(), lineas);
}

// The real file with the closing bar of every measurement record taken away: each record ends at
// the record on the next line, is reported for its missing bar, and gives the same lines, read again
// from the file as the run read them.
TEST_F(MedicionesFicheroTest, MeasurementRecordsWithoutTheirBarGiveTheSameLinesAndAreReported) {
  std::string fichero = LeerBytes(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  int quitadas = 0;
  for (std::size_t k = fichero.find("\n~M|"); k != std::string::npos; k = fichero.find("\n~M|", k + 1)) {
    const std::size_t fin = fichero.find("|\r\n", k + 1);
    if (fin == std::string::npos || fichero.find("\n", k + 1) < fin) continue;
    fichero.erase(fin, 1);
    ++quitadas;
  }
  ASSERT_GT(quitadas, 4000);
  const std::string informe = Validar(fichero);
  std::size_t avisos = 0;
  for (std::size_t k = informe.find("Falta el terminador"); k != std::string::npos;
       k = informe.find("Falta el terminador", k + 1))
    ++avisos;
  EXPECT_EQ(avisos, static_cast<std::size_t>(quitadas));
  EXPECT_EQ(Todas(), (std::pair<int, uint64_t>{36162, 4355697293820254218ULL}));
}

}  // namespace
