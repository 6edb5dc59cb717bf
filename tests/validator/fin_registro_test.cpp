// How a record ends, wherever it stands in the file: one without its closing "|" is reported once
// and the record on the next line is read as its own; blanks and tabs between the closing "|" and
// the line end change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/validator/formas_registro_prueba.h"
#include "tests/validator/validacion_prueba.h"

namespace {

using namespace formas_registro;

using Bloque = std::pair<std::string, std::vector<std::string>>;

// A record after the one tried, with a fault of its own: it must be read and reported as itself.
constexpr const char* kSiguiente = "~C|Y|u|ye|1.12345|010116|0|";

// Every record form without its closing bars; the header alone and a ~C with a field after its
// last bar too. "~B" is never checked, and "~W" or "~L" alone start no record.
std::vector<std::pair<std::string, std::string>> SinBarra() {
  std::vector<std::pair<std::string, std::string>> formas;
  std::vector<std::string> registros(std::begin(kRegistros), std::end(kRegistros));
  registros.emplace_back("~C|X|u|equis|1|010116|0|mas|");
  for (const std::string& registro : registros) {
    std::string sin = registro;
    while (sin.back() == '|') sin.pop_back();
    if (sin.rfind("~B", 0) == 0 || sin.size() < 3) continue;
    formas.emplace_back(registro, sin);
  }
  return formas;
}

class FinRegistroTest : public ValidacionPrueba {};

// The report's blocks but those of one record.
std::vector<Bloque> SalvoDe(std::vector<Bloque> bloques, const std::string& registro) {
  bloques.erase(
      std::remove_if(bloques.begin(), bloques.end(), [&](const Bloque& b) { return b.first == registro; }),
      bloques.end());
  return bloques;
}

// Each record form without its bar, before a record on the next line (after CR LF, LF, CR, or
// blanks and tabs at the next line's start): one block of the record ends with "Falta el
// terminador del registro.", and every other block is the one of the file whose record has its
// bar: the next record is read, checked and reported as itself.
TEST_F(FinRegistroTest, ARecordWithoutItsBarIsReportedOnceAndTheNextIsReadAsItsOwn) {
  const std::pair<const char*, const char*> finales[] = {
      {"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}, {"blanks at the next line's start", "\r\n \t "}};
  for (const auto& [nombre, finLinea] : finales) {
    for (const auto& [con, sin] : SinBarra()) {
      SCOPED_TRACE(sin + " + " + nombre);
      const std::string resto = std::string(finLinea) + kSiguiente + "\r\n";
      const std::vector<Bloque> esperados = Bloques(Validar(Base("\r\n") + con + resto));
      const std::vector<Bloque> bloques = Bloques(Validar(Base("\r\n") + sin + resto));
      std::vector<Bloque> propios;
      std::copy_if(bloques.begin(), bloques.end(), std::back_inserter(propios),
                   [&](const Bloque& b) { return b.first == sin; });
      ASSERT_EQ(propios.size(), 1U);
      ASSERT_EQ(std::count(propios[0].second.begin(), propios[0].second.end(), kFaltaTerminador), 1);
      EXPECT_EQ(propios[0].second.back(), kFaltaTerminador);
      // A ~K is read up to its line end: without its bar it cannot be applied, and the records
      // after it take the bank's own decimals.
      if (sin.rfind("~K", 0) == 0) continue;
      EXPECT_EQ(SalvoDe(bloques, sin), SalvoDe(esperados, con));
      EXPECT_EQ(std::count_if(bloques.begin(), bloques.end(),
                              [](const Bloque& b) { return b.first == kSiguiente; }),
                1);
    }
  }
}

// The header and the budget's own records without their bar, each before the next: the same.
TEST_F(FinRegistroTest, TheBudgetsOwnRecordsWithoutTheirBarAreReportedEachOnce) {
  const std::string base = Base("\r\n");
  const std::string completo = Validar(base + kSiguiente + "\r\n");
  std::size_t inicio = 0;
  while (inicio < base.size()) {
    const std::size_t fin = base.find("\r\n", inicio);
    const std::string registro = base.substr(inicio, fin - inicio);
    inicio = fin + 2;
    std::string sin = registro;
    while (sin.back() == '|') sin.pop_back();
    SCOPED_TRACE(sin);
    std::string fichero = base;
    fichero.replace(inicio - 2 - registro.size(), registro.size(), sin);
    const std::vector<Bloque> bloques = Bloques(Validar(fichero + kSiguiente + "\r\n"));
    std::vector<Bloque> propios;
    std::copy_if(bloques.begin(), bloques.end(), std::back_inserter(propios),
                 [&](const Bloque& b) { return b.first == sin; });
    ASSERT_EQ(propios.size(), 1U);
    EXPECT_EQ(propios[0].second, std::vector<std::string>{kFaltaTerminador});
    EXPECT_EQ(SalvoDe(bloques, sin), Bloques(completo));
  }
}

// Blanks and tabs between a record's closing bar and its line end, after every record of the file
// or after one record form, in the middle of the file or at its end: the report is the same.
TEST_F(FinRegistroTest, BlanksAfterTheClosingBarChangeNothing) {
  for (const char* blancos : {" ", "\t", " \t  "}) {
    SCOPED_TRACE(std::string("blanks [") + blancos + "]");
    for (const char* registro : kRegistros) {
      SCOPED_TRACE(registro);
      const std::string base = Base("\r\n");
      EXPECT_EQ(Validar(base + registro + blancos + "\r\n" + kSiguiente + "\r\n"),
                Validar(base + registro + "\r\n" + kSiguiente + "\r\n"));
      EXPECT_EQ(Validar(base + registro + blancos + "\r\n"), Validar(base + registro + "\r\n"));
      std::string todos = base + registro + "\r\n" + kSiguiente + "\r\n";
      for (std::size_t k = todos.find("|\r\n"); k != std::string::npos; k = todos.find("|\r\n", k + 3))
        todos.insert(k + 1, blancos);
      EXPECT_EQ(Validar(todos), Validar(base + registro + "\r\n" + kSiguiente + "\r\n"));
    }
  }
}

// The real budget with blanks and a tab after every record's bar reads as it is.
TEST_F(FinRegistroTest, TheRealBudgetWithBlanksAfterEveryBarReportsTheSame) {
  const std::string original = LeerBytes(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  ASSERT_FALSE(original.empty());
  std::string conBlancos = original;
  for (std::size_t k = conBlancos.find("|\r\n"); k != std::string::npos; k = conBlancos.find("|\r\n", k + 5))
    conBlancos.insert(k + 1, " \t");
  ASSERT_NE(conBlancos, original);
  const std::string informe = Validar(original);
  EXPECT_EQ(Validar(conBlancos), informe);
}

// Two files read as one: the first ends with a record without its bar and without a line end, the
// second opens with a record. The first is reported, the second read as its own.
TEST_F(FinRegistroTest, ARecordWithoutItsBarAtTheEndOfAFileLeavesTheNextFileItsFirstRecord) {
  const std::string sin = "~C|X|u|equis|1|010116|0";
  EscribirBytes("uno.bc3", Base("\r\n") + sin);
  EscribirBytes("dos.bc3", std::string(kSiguiente) + "\r\n");
  ventana_->ValidarFichero("uno.bc3;dos.bc3");
  const std::vector<Bloque> bloques = Bloques(LeerBytes(kInforme));
  EXPECT_EQ(MensajesDe(LeerBytes(kInforme), sin), std::vector<std::string>{kFaltaTerminador});
  EscribirBytes("uno.bc3", Base("\r\n") + sin + "|");
  ventana_->ValidarFichero("uno.bc3;dos.bc3");
  EXPECT_EQ(SalvoDe(bloques, sin), Bloques(LeerBytes(kInforme)));
  EXPECT_EQ(MensajesDe(LeerBytes(kInforme), kSiguiente).size(), 1U);
}

}  // namespace
