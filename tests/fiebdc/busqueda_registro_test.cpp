/*
 * Tests how LectorFiebdc splits budget files into records: which tilde starts a record, how line
 * ends, stray bytes and a missing final bar are taken, and that reading always reaches the end of
 * the input. A small fixture and its expected records are built once, and Con and Registros derive
 * broken variants and their expected records from them. Each read writes the bytes into a
 * temporary directory, opens the files, takes the records of one pass through RegistrosDePasada
 * and requires an empty error list. Several file names joined by ';' read as one stream.
 */
#include "fiebdc/busqueda_registro.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/toolkit/event.h"
#include "tests/fiebdc/lector_prueba.h"
#include "tests/support/directorio_temporal.h"

namespace {

using namespace std::string_literals;

// A small budget file as a Windows program writes it.
const std::string& Fixture() {
  // The last record holds a CR LF inside its text field, which the read records show folded to LF.
  static const std::string fixture =
      "~V|KALVIO|FIEBDC-3/2016\\010116|Programa 1.0|Cabecera\\R\xF3tulo 1\\|ANSI||2||||\r\n"  // Rótulo
      "~K|\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0|\r\n"
      "~C|OBRA##||Obra de prueba|1500.25|010116|0|\r\n"
      "~C|C01#||Cap\xEDtulo uno|1500.25|010116|0|\r\n"  // Capítulo
      "~D|OBRA##|C01\\1\\1\\|\r\n"
      "~T|C01|Texto de dos\r\nl\xEDneas|\r\n";  // líneas
  return fixture;
}

// The fixture's records as read: each record's line with its inner line end folded.
const std::vector<std::string>& Esperados() {
  static const std::vector<std::string> registros = {
      "~V|KALVIO|FIEBDC-3/2016\\010116|Programa 1.0|Cabecera\\R\xF3tulo 1\\|ANSI||2||||",
      "~K|\\2\\2\\3\\2\\2\\2\\2\\EUR\\|0|",
      "~C|OBRA##||Obra de prueba|1500.25|010116|0|",
      "~C|C01#||Cap\xEDtulo uno|1500.25|010116|0|",
      "~D|OBRA##|C01\\1\\1\\|",
      "~T|C01|Texto de dos\nl\xEDneas|",
  };
  return registros;
}

// The fixture with every occurrence of `de` replaced by `a` (at least one must exist).
std::string Con(const std::string& de, const std::string& a) {
  std::string texto = Fixture();
  // The search resumes after the replacement, so a replacement that contains `de` is not replaced
  // again. A missing `de` fails the test but still returns the fixture unchanged.
  std::size_t en = texto.find(de);
  EXPECT_NE(en, std::string::npos) << de;
  while (en != std::string::npos) {
    texto.replace(en, de.size(), a);
    en = texto.find(de, en + a.size());
  }
  return texto;
}

// The expected records with one record replaced by others.
std::vector<std::string> Registros(std::size_t desde, std::size_t cuantos,
                                   const std::vector<std::string>& nuevos) {
  // Removes `cuantos` records from `desde` and puts `nuevos` there: Registros(3, 1, {x}) replaces
  // record 3, and Registros(5, 0, {x}) inserts x before record 5.
  std::vector<std::string> registros = Esperados();
  registros.erase(registros.begin() + static_cast<long>(desde),
                  registros.begin() + static_cast<long>(desde + cuantos));
  registros.insert(registros.begin() + static_cast<long>(desde), nuevos.begin(), nuevos.end());
  return registros;
}

class BuscarInicioRegistroTest : public ::testing::Test {
 protected:
  // Events queued by earlier tests are dropped before each test.
  void SetUp() override { zafEventManager->Clear(); }

  // Reads the files of `nombres` once: each record's fields and its copy; the reader reports nothing.
  std::vector<RegistroLeido> LeerRegistros(const std::string& nombres) {
    ListaAcotada<std::string> errores;
    LectorFiebdc lector(true);
    lector.PonerListaErrores(&errores);
    lector.Abrir(nombres, 4);
    std::vector<RegistroLeido> registros = RegistrosDePasada(lector);
    // Every input, however broken, must read without a reported error.
    EXPECT_EQ(errores.Numero(), 0);
    return registros;
  }
  std::vector<std::string> Leer(const std::string& nombres) {
    std::vector<std::string> campos;
    for (const RegistroLeido& registro : LeerRegistros(nombres)) campos.push_back(registro.campos);
    return campos;
  }
  std::vector<std::string> LeerTexto(const std::string& bytes) {
    EscribirTexto("f.bc3", bytes);
    return Leer("f.bc3");
  }
  // Where no field has blanks at its ends, a record's copy is the text of its fields.
  void EsperarCopias(const std::string& nombres) {
    // The copy starts after the tilde, which is added back for the comparison.
    for (const RegistroLeido& registro : LeerRegistros(nombres))
      EXPECT_EQ("~" + registro.texto, registro.campos);
  }

  DirectorioTemporal directorio_;
};

TEST_F(BuscarInicioRegistroTest, TheFixtureReadsAsItsRecords) {
  EXPECT_EQ(LeerTexto(Fixture()), Esperados());
  EsperarCopias("f.bc3");
  // A record whose final bar is missing is copied up to the record on the next line.
  EscribirTexto("f.bc3", Con("0|\r\n~D|", "0\r\n~D|"));
  EsperarCopias("f.bc3");
}

TEST_F(BuscarInicioRegistroTest, BrokenVariantsOfTheFixture) {
  // Line ends of any kind, blank lines, Ctrl-Z, tabs, NUL and byte 255 inside a text, blanks
  // around a field, and text before the first record all leave the records as they are. A record
  // whose final bar is missing runs on to the next record start: one on the next line ends it
  // there, while one on the same line is swallowed.
  struct Caso {
    const char* nombre;
    std::string bytes;
    std::vector<std::string> registros;
  } casos[] = {
      {"records ended by LF", Con("|\r\n", "|\n"), Esperados()},
      {"records ended by CR", Con("|\r\n", "|\r"), Esperados()},
      {"records ended by LF CR", Con("|\r\n", "|\n\r"), Esperados()},
      {"records without line ends", Con("|\r\n", "|"), Esperados()},
      {"records ended by blank lines", Con("|\r\n", "|\r\n \r\n\r\n"), Esperados()},
      {"a blank between records on one line", Con("|\r\n~", "| ~"), Esperados()},
      {"Ctrl-Z at the end", Fixture() + "\x1A", Esperados()},
      {"Ctrl-Z inside a text", Con("Obra de prueba", "Obra de\x1A prueba"), Esperados()},
      {"tabs inside a text", Con("Obra de prueba", "Obra\tde\tprueba"), Esperados()},
      {"NUL bytes inside a text", Con("Obra de prueba", "Obra\0de\0prueba"s), Esperados()},
      {"byte 255 inside a text", Con("Obra de prueba", "Obra de\xFF prueba"), Esperados()},
      {"blanks and tabs around a field", Con("|Obra de prueba|", "|  Obra de prueba \t|"), Esperados()},
      {"a tilde inside a text", Con("tulo uno", "tulo ~uno"),
       Registros(3, 1, {"~C|C01#||Cap\xEDtulo ~uno|1500.25|010116|0|"})},
      {"a record of an unknown letter", Con("|\r\n~T|", "|\r\n~9|x|\r\n~T|"), Registros(5, 0, {"~9|x|"})},
      {"a missing final bar ends the record at the next line's record", Con("0|\r\n~D|", "0\r\n~D|"),
       Registros(3, 1, {"~C|C01#||Cap\xEDtulo uno|1500.25|010116|0"})},
      {"the same with blanks before the next record", Con("0|\r\n~D|", "0 \r\n \t~D|"),
       Registros(3, 1, {"~C|C01#||Cap\xEDtulo uno|1500.25|010116|0"})},
      {"a missing final bar before a record on the same line swallows it", Con("0|\r\n~D|", "0 ~D|"),
       Registros(3, 2, {"~C|C01#||Cap\xEDtulo uno|1500.25|010116|0 ~D|OBRA##|C01\\1\\1\\|"})},
      {"a missing final bar at the end", Fixture().substr(0, Fixture().size() - 3),
       Registros(5, 1, {"~T|C01|Texto de dos\nl\xEDneas"})},
      {"text before the first record", "cabecera ~ libre\r\n" + Fixture(), Esperados()},
  };
  for (const Caso& caso : casos) EXPECT_EQ(LeerTexto(caso.bytes), caso.registros) << caso.nombre;
  // A record without its final bar at the end of a file: the next file's first record is its own.
  const std::string fixture = Fixture();
  // The cut falls just after the '0' before C01's final bar. The first file thus ends that record
  // without its bar, and the second, from corte + 3 past "|\r\n", starts at "~D|".
  const std::size_t corte = fixture.find("0|\r\n~D|") + 1;
  EscribirTexto("uno.bc3", fixture.substr(0, corte));
  EscribirTexto("dos.bc3", fixture.substr(corte + 3));
  EXPECT_EQ(Leer("uno.bc3;dos.bc3"), Registros(3, 1, {"~C|C01#||Cap\xEDtulo uno|1500.25|010116|0"}));
}

TEST_F(BuscarInicioRegistroTest, OnlyATildeAfterABarOrALineEndAndBeforeALetterAndABarStartsARecord) {
  // A record starts only at a tilde at the file start, after a bar, or after a line end, with only
  // blanks, tabs, Ctrl-Z or byte 255 before it. The tilde must be followed by one character and a
  // bar, and a lowercase letter also counts.
  struct Caso {
    std::string bytes;
    std::vector<std::string> registros;
  } casos[] = {
      {"~C|A|", {"~C|A|"}},
      {"x~C|A|", {}},
      {"| ~C|A|", {"~C|A|"}},  // blanks between the bar and the tilde aside
      {"|\t\x1A\xFF~C|A|", {"~C|A|"}},
      {"|\r\n ~C|A|", {"~C|A|"}},
      {"x\r\n ~C|A|", {"~C|A|"}},
      {"x\r ~C|A|", {"~C|A|"}},
      {" \t~C|A|", {"~C|A|"}},  // the start of the file opens a line
      {"x\r\nyz ~C|A|", {}},    // a line end before other text does not let it start one
      {"x\r\nyz\r\n~C|A|", {"~C|A|"}},
      {"|x~C|A|", {}},
      {"|~~C|A|", {}},
      {"~~C|A|", {}},
      {"~CC|A|", {}},
      {"~C", {}},
      {"~", {}},
      {"", {}},
      {"~c|a|", {"~c|a|"}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(LeerTexto(caso.bytes), caso.registros) << caso.bytes;
}

TEST_F(BuscarInicioRegistroTest, EveryCutOfTheFixtureReadsToItsEnd) {
  // Each prefix from empty to whole must read to its end and give no more records than the whole.
  // All records but the last must match the fixture's, and the last may be cut short.
  for (std::size_t corte = 0; corte <= Fixture().size(); ++corte) {
    const std::vector<std::string> registros = LeerTexto(Fixture().substr(0, corte));
    ASSERT_LE(registros.size(), Esperados().size()) << corte;
    for (std::size_t i = 0; i + 1 < registros.size(); ++i) EXPECT_EQ(registros[i], Esperados()[i]) << corte;
  }
}

TEST_F(BuscarInicioRegistroTest, TheFixtureSplitIntoTwoFilesAnywhereReadsTheSame) {
  // Cuts inside a field, inside a line end, or inside a tilde-letter-bar start must all give the
  // same records and copies as one whole file.
  for (std::size_t corte = 0; corte <= Fixture().size(); ++corte) {
    if (corte > 0 && Fixture()[corte - 1] == '\r' && Fixture()[corte] == '\n') continue;  // two line ends
    EscribirTexto("uno.bc3", Fixture().substr(0, corte));
    EscribirTexto("dos.bc3", Fixture().substr(corte));
    EXPECT_EQ(Leer("uno.bc3;dos.bc3"), Esperados()) << corte;
    EsperarCopias("uno.bc3;dos.bc3");
  }
}

TEST_F(BuscarInicioRegistroTest, HostileFilesReadToTheirEnd) {
  // A fixed seed gives the same random bytes, 1 << 18 = 262144 of them, on every run.
  std::mt19937 azar(38);
  std::string aleatorio(1 << 18, '\0');
  for (char& c : aleatorio) c = static_cast<char>(azar());
  std::string registrosSeguidos;
  // 100000 starts of "~C|" in a row, each read as a record of its own.
  for (int i = 0; i < 100000; ++i) registrosSeguidos += "~C|";

  struct Caso {
    const char* nombre;
    std::string bytes;
    std::size_t registros;
  } casos[] = {
      {"an empty file", "", 0},
      {"tildes only", std::string(1000, '~'), 0},
      {"bars and tildes", "|~|~|~~||~", 1},  // "~~|": a record of the letter "~"
      {"NUL bytes only", std::string(65536, '\0'), 0},
      {"one 2 MB line", std::string(2 << 20, 'x'), 0},
      {"one record with a 2 MB field", "~T|C|" + std::string(2 << 20, 'x') + "|", 1},
      {"records of no fields", registrosSeguidos, 100000},
  };
  for (const Caso& caso : casos) EXPECT_EQ(LeerTexto(caso.bytes).size(), caso.registros) << caso.nombre;
  // Random bytes: whatever is read, the reading ends.
  LeerTexto(aleatorio);
  LeerTexto(Con("Obra de prueba", aleatorio));
}

TEST_F(BuscarInicioRegistroTest, TheRealBudgetFileReadsAsItsRecords) {
  const std::string fichero = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";
  std::map<char, int> letras;
  // The character after the tilde is the record's letter; the file's records are counted by
  // letter.
  for (const std::string& registro : Leer(fichero)) ++letras[registro[1]];
  const std::map<char, int> esperadas = {{'A', 92}, {'C', 5688}, {'D', 2668}, {'E', 75}, {'F', 2}, {'G', 1},
                                         {'K', 1},  {'M', 4349}, {'T', 2936}, {'V', 1},  {'X', 1}};
  EXPECT_EQ(letras, esperadas);
}

}  // namespace
