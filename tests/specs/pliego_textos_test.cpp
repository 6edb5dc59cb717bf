// Specification texts: the real ~T texts of the sample file stored as paragraphs and read back
// byte for byte; the document's text searches, with the user's "%" and "_" taken literally.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "persistence/retenido.h"
#include "tests/specs/pliegos_prueba.h"
#include "tests/support/registros_fichero.h"

namespace {

// The code and text of every ~T record of the sample file, bytes as in the file (line ends
// inside a text kept).
std::vector<std::pair<std::string, std::string>> TextosDelFichero() {
  // A record "~T|C01|a|b|" gives code "C01" and text "a|b". The text runs from the first bar to
  // the last one, so any bars inside it are kept.
  std::vector<std::pair<std::string, std::string>> textos;
  for (std::string registro : Registros(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3")) {
    // Checks for the prefix only; records of any other type are skipped.
    if (registro.rfind("~T|", 0) != 0) continue;
    registro.erase(0, 3);
    const size_t finCodigo = registro.find('|');
    const size_t finTexto = registro.rfind('|');
    // A record with a single bar after the prefix has no text end, so it is skipped.
    if (finCodigo == std::string::npos || finTexto <= finCodigo) continue;
    textos.emplace_back(registro.substr(0, finCodigo),
                        registro.substr(finCodigo + 1, finTexto - finCodigo - 1));
  }
  return textos;
}

class PliegoTextosTest : public PliegosTest {
 protected:
  void SetUp() override {
    PliegosTest::SetUp();
    base_ = BaseConPliego("s");
  }
  void TearDown() override {
    if (base_) CerrarBase(base_);
    PliegosTest::TearDown();
  }
  // Runs the search into a fresh result set of the database and returns the found objects' names
  // in the result's order.
  template <class Buscar>
  std::vector<std::string> Hallar(Buscar buscar) {
    Retenido<Pliego> pliego(Documento(base_));
    PtObjectSet resultado(base_);
    buscar(*pliego, resultado);
    return Nombres(resultado);
  }
  PtBase* base_ = nullptr;
};

TEST_F(PliegoTextosTest, TheSampleFilesTextsComeBackByteForByteAndAreFoundAsAScanFindsThem) {
  const auto textos = TextosDelFichero();
  // The count pins the sample file, so a change in the file or in the record splitting shows up
  // here first.
  ASSERT_EQ(textos.size(), 2936U);
  {
    // All 2936 stores go into one transaction, and the test stops if the commit fails.
    PtTransaction grupo(base_);
    for (size_t k = 0; k < textos.size(); ++k) {
      Retenido<ParrafoPliego> parrafo(new ParrafoPliego());
      // The code is the index into `textos`, so each paragraph read back is matched to its source
      // text whatever order the set returns.
      parrafo->AsignarCodigo(std::to_string(k).c_str());
      parrafo->PonerTexto(PtString(textos[k].second));
      ASSERT_EQ(parrafo->Assign(base_), 0);
      ASSERT_EQ(parrafo->Store(0), 0);
    }
    ASSERT_EQ(grupo.Commit(), 0);
  }
  Reabrir(base_);
  ParrafoPliegoAllSet parrafos(base_);
  ASSERT_EQ(parrafos.GetNum(), static_cast<int>(textos.size()));
  int con81 = 0;
  for (int k = 0; k < parrafos.GetNum(); ++k) {
    Retenido<ParrafoPliego> parrafo;
    ASSERT_GE(parrafos.Get(parrafo.Recibir(), k, 0), 0);
    const std::string leido = parrafo->Texto().Narrow();
    const size_t indice = std::stoul(Texto(parrafo->ObtenerCodigo()));
    ASSERT_EQ(leido, textos[indice].second) << indice;
    // Exactly two source texts contain this byte, so the count checks that it survives storing and
    // reading back.
    if (leido.find('\x81') != std::string::npos) ++con81;
  }
  EXPECT_EQ(con81, 2);

  const std::string palabra = "valoraci\xF3n";  // \xF3: o acute
  // A plain substring scan of the source texts gives the expected codes, and the document's search
  // must match it.
  std::set<std::string> escaneo;
  for (size_t k = 0; k < textos.size(); ++k)
    if (textos[k].second.find(palabra) != std::string::npos) escaneo.insert(std::to_string(k));
  ASSERT_FALSE(escaneo.empty());
  const auto hallados = Hallar([&](Pliego& p, PtObjectSet& r) { p.BuscarParrafosTexto(palabra.c_str(), r); });
  EXPECT_EQ(std::set<std::string>(hallados.begin(), hallados.end()), escaneo);
  // The sets alone would hide a paragraph found twice, so the sizes must also agree.
  EXPECT_EQ(hallados.size(), escaneo.size());
}

TEST_F(PliegoTextosTest, TheTextSearchLooksInEveryMemberOnceAndTakesPercentAndUnderscoreLiterally) {
  auto parrafo = [&](const char* codigo, const char* texto, const char* texto2) {
    Retenido<ParrafoPliego> p(NuevoParrafo(base_, codigo, texto));
    p->PonerTexto2(texto2);
    ASSERT_EQ(p->Store(0), 0);
  };
  parrafo("T1", "con clave dentro", "");
  parrafo("T2", "", "clave en el segundo");
  parrafo("T3", "clave", "clave");
  parrafo("T4", "nada", "nada");
  Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, "Articulo clave"));
  Retenido<FacetaPliego> faceta(new FacetaPliego());
  faceta->AsignarCodigo("F");
  faceta->PonerTexto("la clave");
  Guardar(base_, faceta.get());
  Retenido<AmbitoGeografico> ambito(new AmbitoGeografico());
  ambito->AsignarCodigo("AMB");
  ambito->AsignarTexto("claves");
  Guardar(base_, ambito.get());
  Retenido<CapituloPliego> capitulo(NuevoCapitulo<CapituloPliego>(base_, "CAP"));
  capitulo->AsignarTitulo("Capitulo clave");
  ASSERT_EQ(capitulo->Store(0), 0);
  // T3 matches in both of its texts but appears once. The scope's "claves" matches as a substring,
  // and the article and chapter match by their titles.
  EXPECT_EQ(Hallar([](Pliego& p, PtObjectSet& r) { p.BuscarTexto("clave", r); }),
            (std::vector<std::string>{"T1", "T2", "T3", "Articulo clave", "F", "AMB", "CAP"}));

  parrafo("P1", "a%b", "");
  parrafo("P2", "axb", "");
  parrafo("P3", "a_b", "");
  parrafo("P4", "a'b", "");
  struct Caso {
    const char* texto;
    std::vector<std::string> parrafos;
  };
  // "%" and "_" match only themselves, and a quote does not break the search. A "*" in the search
  // text matches all four paragraphs.
  for (const Caso& caso :
       {Caso{"a%b", {"P1"}}, Caso{"a_b", {"P3"}}, Caso{"a'b", {"P4"}}, Caso{"a*b", {"P1", "P2", "P3", "P4"}}})
    EXPECT_EQ(Hallar([&](Pliego& p, PtObjectSet& r) { p.BuscarParrafosTexto(caso.texto, r); }), caso.parrafos)
        << caso.texto;
}

}  // namespace
