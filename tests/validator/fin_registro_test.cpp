// How a record ends, wherever it stands in the file: one without its closing "|" is reported once
// and the record on the next line is read as its own; blanks and tabs between the closing "|" and
// the line end change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/codepage.h"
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

// The first line where a report parts from the expected one, each side's, and how many lines
// differ; empty when they are the same.
std::string PrimeraDiferencia(const std::string& informe, const std::string& esperado) {
  const auto lineas = [](const std::string& texto) {
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = texto.find('\n', inicio)) != std::string::npos; inicio = fin + 1)
      partes.push_back(texto.substr(inicio, fin - inicio));
    if (inicio < texto.size()) partes.push_back(texto.substr(inicio));
    return partes;
  };
  const std::vector<std::string> a = lineas(informe);
  const std::vector<std::string> b = lineas(esperado);
  std::string primera;
  std::size_t distintas = 0;
  for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
    const std::string uno = k < a.size() ? a[k] : "(none)";
    const std::string otro = k < b.size() ? b[k] : "(none)";
    if (uno == otro) continue;
    if (distintas++ == 0)
      primera = "line " + std::to_string(k + 1) + ": [" + uno + "] expected [" + otro + "]";
  }
  return distintas == 0 ? std::string() : primera + " (" + std::to_string(distintas) + " lines differ)";
}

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
      EXPECT_EQ(SalvoDe(bloques, sin), SalvoDe(esperados, con));
      EXPECT_EQ(std::count_if(bloques.begin(), bloques.end(),
                              [](const Bloque& b) { return b.first == kSiguiente; }),
                1);
    }
  }
}

// The report's blocks as they read once the missing bars are given back: the blocks of a record
// without its bar (`barras`: its text, with it) lose "Falta el terminador del registro." and take
// the record's text with the bar, and one left without a message goes.
std::vector<Bloque> ConLaBarra(const std::vector<Bloque>& bloques,
                               const std::map<std::string, std::string>& barras) {
  std::vector<Bloque> devueltos;
  for (Bloque bloque : bloques) {
    if (const auto barra = barras.find(bloque.first); barra != barras.end()) {
      bloque.first = barra->second;
      const auto falta = std::find(bloque.second.begin(), bloque.second.end(), kFaltaTerminador);
      if (falta != bloque.second.end()) bloque.second.erase(falta);
      if (bloque.second.empty()) continue;
    }
    devueltos.push_back(bloque);
  }
  return devueltos;
}

// Every record form without its bar, in the middle of the file (before a record on the next line,
// after CR LF, LF or CR, with blanks before the line end or at the next line's start) and as the
// file's last record (however the file ends): the report is the one of the record with its bar,
// and "Falta el terminador del registro." once more, under the record. Where the bar is missing
// the record's reads stop as at the bar: an empty item after a list's last "\" passes, a line
// that ends there is whole, a ~K whose fields are all there is applied (the decimals of the
// records after it are its own), one cut inside them is refused.
TEST_F(FinRegistroTest, AMissingBarAddsItsOwnMessageAndNoOther) {
  std::vector<std::string> registros(std::begin(kRegistros), std::end(kRegistros));
  registros.insert(registros.end(), std::begin(kListasCortadas), std::end(kListasCortadas));
  struct Lugar {
    const char* nombre;
    const char* finLinea;  // between the records
    const char* despues;   // after the record tried
  };
  const std::string siguiente = std::string(kSiguiente) + "\r\n";
  const Lugar lugares[] = {
      {"mid-file, CR LF", "\r\n", "\r\n"},
      {"mid-file, LF", "\n", "\n"},
      {"mid-file, CR", "\r", "\r"},
      {"mid-file, blanks before the line end", "\r\n", " \t \r\n"},
      {"mid-file, blanks at the next line's start", "\r\n", "\r\n \t"},
      {"last, CR LF", "\r\n", "\r\n"},
      {"last, LF", "\n", "\n"},
      {"last, no line end", "\r\n", ""},
      {"last, blanks and Ctrl-Z", "\r\n", "  \r\n\x1A"},
  };
  for (const Lugar& lugar : lugares) {
    const bool ultimo = std::string(lugar.nombre).rfind("last", 0) == 0;
    for (const std::string& con : registros) {
      std::string sin = con;
      while (sin.back() == '|') sin.pop_back();
      if (sin.rfind("~B", 0) == 0 || sin.size() < 3) continue;  // never checked; starts no record
      SCOPED_TRACE(sin + " + " + lugar.nombre);
      const std::string resto = std::string(lugar.despues) + (ultimo ? "" : siguiente);
      const std::vector<Bloque> esperados = Bloques(Validar(Base(lugar.finLinea) + con + resto));
      const std::string informe = Validar(Base(lugar.finLinea) + sin + resto);
      const std::vector<std::string> propios = MensajesDe(informe, sin);
      EXPECT_EQ(std::count(propios.begin(), propios.end(), kFaltaTerminador), 1) << informe;
      const std::vector<Bloque> bloques = Bloques(informe);
      EXPECT_EQ(ConLaBarra(bloques, {{sin, con}}), esperados);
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

// The real budget with every record written after the previous one's bar on the same line, and
// with only the records after its ~K so written (the ~K's line then holds every other record): the
// report is the one of the file written one record a line. So too with its ~K giving the elements
// (DES) another number of decimals than the units, so that a unit read as an element shows.
TEST_F(FinRegistroTest, TheRealBudgetWithItsRecordsGluedReportsAsOneALine) {
  const std::string real = LeerBytes(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  ASSERT_FALSE(real.empty());
  const std::string registroK = "|2\\2\\\\2\\4\\\\2\\2\\2\\4\\3\\2\\3\\2\\EUR\\|";
  const std::string conOtrosDES = "|2\\2\\\\2\\4\\\\2\\2\\1\\4\\3\\2\\3\\2\\EUR\\|";
  std::string otrosDES = real;
  const std::size_t tercero = otrosDES.find(registroK);
  ASSERT_NE(tercero, std::string::npos);
  otrosDES.replace(tercero, registroK.size(), conOtrosDES);
  for (const std::string& original : {real, otrosDES}) {
    SCOPED_TRACE(&original == &real ? "its own ~K" : "its ~K with DES 1");
    const std::string informe = Validar(original);
    const std::size_t lineaK = original.find("\n~K|");
    ASSERT_NE(lineaK, std::string::npos);
    for (const std::size_t desde : {std::size_t{0}, lineaK + 1}) {
      SCOPED_TRACE(desde == 0 ? "every record" : "the records after the ~K");
      std::string pegado = original;
      std::size_t juntados = 0;
      for (std::size_t k = pegado.find("|\r\n~", desde); k != std::string::npos;
           k = pegado.find("|\r\n~", k)) {
        pegado.erase(k + 1, 2);
        ++juntados;
      }
      ASSERT_GT(juntados, 1000U);
      EXPECT_EQ(PrimeraDiferencia(Validar(pegado), informe), "");
    }
  }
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

// Two files read as one, the first ending with a record that draws a block (without its bar, with
// a fault of its own, or both), however that file ends: the report is headed by the first file,
// the one the record stands in.
TEST_F(FinRegistroTest, TheBlockOfAFilesLastRecordIsHeadedByThatFile) {
  const char* const registros[] = {"~C|X|u|equis|1|010116|0", kSiguiente, "~C|Y|u|ye|1.12345|010116|0",
                                   "~A|E|K1\\K2\\"};
  const char* const finales[] = {"", "\r\n", "\n", "\r", " \t\r\n", "\r\n\x1A"};
  EscribirBytes("dos.bc3", "~C|Z|u|zeta|1|010116|0|\r\n");
  for (const std::string registro : registros) {
    for (const char* final : finales) {
      SCOPED_TRACE(registro + " + [" + final + "]");
      EscribirBytes("uno.bc3", Base("\r\n") + registro + final);
      ventana_->ValidarFichero("uno.bc3;dos.bc3");
      const std::string informe = LeerBytes(kInforme);
      EXPECT_EQ(informe.rfind("Errores encontrados en fichero uno.bc3\n\n" + registro + "\n", 0), 0U)
          << informe;
    }
  }
  // A block of the second file's first record heads the report with the second file.
  EscribirBytes("uno.bc3", Base("\r\n"));
  EscribirBytes("dos.bc3", std::string(kSiguiente) + "\r\n");
  ventana_->ValidarFichero("uno.bc3;dos.bc3");
  const std::string informe = LeerBytes(kInforme);
  EXPECT_EQ(informe.rfind(std::string("Errores encontrados en fichero dos.bc3\n\n") + kSiguiente + "\n", 0),
            0U)
      << informe;
}

// The real budget with the closing bars taken from every record of one letter that ends a line
// before the next record (its ~K, its 92 ~A, ...), and from all of them at once: the report is the
// original one with "Falta el terminador del registro." once under each record that lost its bar,
// and nothing else changed.
TEST_F(FinRegistroTest, TheRealBudgetWithoutBarsReportsOnlyTheMissingBars) {
  const std::string original = LeerBytes(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  ASSERT_FALSE(original.empty());
  const std::vector<Bloque> esperados = Bloques(Validar(original));
  for (const std::string letras : {"K", "A", "E", "X", "FG", "KAEXFGTCDMV"}) {
    SCOPED_TRACE(letras);
    std::string fichero = original;
    std::map<std::string, std::string>
        barras;  // each record's text as the report gives it, without and with its bar
    std::size_t quitadas = 0;
    for (std::size_t k = fichero.find("|\r\n~"); k != std::string::npos; k = fichero.find("|\r\n~", k)) {
      const std::size_t inicio = fichero.rfind("\n~", k) + 1;  // 0 for the first line
      if (letras.find(fichero[inicio + 1]) == std::string::npos || fichero[inicio + 2] != '|' ||
          fichero.find('\n', inicio) != k + 2) {
        k += 4;
        continue;
      }
      // Every bar that ends the line goes (a record ended by empty fields keeps one otherwise).
      std::size_t desde = k;
      while (fichero[desde - 1] == '|') --desde;
      const std::string con = os::Windows1252ToUtf8(fichero.substr(inicio, k + 1 - inicio));
      barras.emplace(con.substr(0, con.size() - (k + 1 - desde)), con);
      ++quitadas;
      fichero.erase(desde, k + 1 - desde);
      k = desde + 3;
    }
    ASSERT_GT(quitadas, 0U);
    const std::vector<Bloque> bloques = Bloques(Validar(fichero));
    std::size_t faltas = 0;
    for (const Bloque& bloque : bloques)
      faltas +=
          static_cast<std::size_t>(std::count(bloque.second.begin(), bloque.second.end(), kFaltaTerminador));
    EXPECT_EQ(faltas, quitadas);
    EXPECT_EQ(ConLaBarra(bloques, barras), esperados);
  }
}

}  // namespace
