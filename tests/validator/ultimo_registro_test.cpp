// The file's last record through the whole run: a record closed by its "|" is as correct at the
// end of the file as before another record, whatever optional fields it leaves out and however
// the file ends; one without its closing "|" is reported there.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/validator/formas_registro_prueba.h"
#include "tests/validator/validacion_prueba.h"

namespace {

using namespace formas_registro;

class UltimoRegistroTest : public ValidacionPrueba {};

// The report of a file whose last record is closed equals the report of the same file with a
// record that never reaches the report after it: no message stands for the file's end.
TEST_F(UltimoRegistroTest, AClosedLastRecordIsReportedAsBeforeAnotherRecord) {
  for (const Final& final : kFinales) {
    const std::string finLinea = *final.bytes ? "\r\n" : "\n";
    for (const char* registro : kRegistros) {
      SCOPED_TRACE(std::string(registro) + " + " + final.nombre);
      const std::string ultimo = Validar(Base(finLinea) + registro + final.bytes);
      EXPECT_EQ(ultimo.find(kFaltaTerminador), std::string::npos) << ultimo;
      const std::string seguido = Validar(Base(finLinea) + registro + finLinea + "~B|Q|Q2|" + final.bytes);
      EXPECT_EQ(ultimo, seguido);
    }
  }
}

// Odd ends after the last record (CR alone, several line ends, blanks and tabs, Ctrl-Z before the
// line end) and text of the code page, of UTF-8 and a Ctrl-Z inside its last field: the report
// equals the one with a record after it, in a file of several records and in one of that record
// alone; the same record without its "|" is still reported.
TEST_F(UltimoRegistroTest, OddEndsAndTextInTheLastFieldChangeNothing) {
  struct Cola {
    const char* nombre;
    const char* finLinea;  // between the records
    const char* bytes;     // after the last one
  };
  const Cola colas[] = {{"CR only", "\r", "\r"},
                        {"several CR LF", "\r\n", "\r\n\r\n\r\n"},
                        {"blanks and tabs", "\r\n", " \t "},
                        {"Ctrl-Z before the line end", "\r\n", "\x1A\r\n"},
                        {"LF CR and tabs", "\n", "\n\r\t"}};
  const char* const registros[] = {"~M|R##\\E|1\\1\\|2|\\x\\1\\1\\2\\|", "~L|E|x|",
                                   "~T|E|ca\xF1o \x80 te\x1Axto|", "~T|E|ca\xC3\xB1o \xE2\x82\xAC|"};
  for (const Cola& cola : colas) {
    for (const std::string registro : registros) {
      SCOPED_TRACE(registro + " + " + cola.nombre);
      const std::string despues = std::string(cola.finLinea) + "~B|Q|Q2|" + cola.finLinea;
      const std::string ultimo = Validar(Base(cola.finLinea) + registro + cola.bytes);
      EXPECT_EQ(ultimo.find(kFaltaTerminador), std::string::npos) << ultimo;
      EXPECT_EQ(ultimo, Validar(Base(cola.finLinea) + registro + cola.bytes + despues));
      EXPECT_EQ(Validar(registro + cola.bytes), Validar(registro + cola.bytes + despues));
      const std::string sinBarra = registro.substr(0, registro.size() - 1);
      const std::string informe = Validar(Base(cola.finLinea) + sinBarra + cola.bytes);
      EXPECT_NE(informe.find(kFaltaTerminador), std::string::npos) << informe;
    }
  }
}

// The header as the file's only record, whole and without its optional fields.
TEST_F(UltimoRegistroTest, AHeaderAloneClosedByItsBarIsNoMissingEnd) {
  for (const Final& final : kFinales) {
    for (const char* cabecera : {"~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||",
                                 "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|"}) {
      SCOPED_TRACE(std::string(cabecera) + " + " + final.nombre);
      const std::string informe = Validar(std::string(cabecera) + final.bytes);
      EXPECT_EQ(informe.find(kFaltaTerminador), std::string::npos) << informe;
    }
  }
}

// The same records without their closing "|" (and a header alone without it): the missing end is
// reported once under the record, however the file ends. A ~B record is never checked.
TEST_F(UltimoRegistroTest, ALastRecordWithoutItsBarIsReported) {
  std::vector<std::string> registros(std::begin(kRegistros), std::end(kRegistros));
  registros.emplace_back("~C|X|u|equis|1|010116|0|mas");
  for (const Final& final : kFinales) {
    const std::string finLinea = *final.bytes ? "\r\n" : "\n";
    for (std::string registro : registros) {
      if (registro.rfind("~B", 0) == 0) continue;
      while (registro.back() == '|') registro.pop_back();
      if (registro.size() < 3) continue;  // "~W" alone starts no record
      SCOPED_TRACE(registro + " + " + final.nombre);
      const std::string informe = Validar(Base(finLinea) + registro + final.bytes);
      const std::vector<std::string> mensajes = MensajesDe(informe, registro);
      // Once, however many passes read the record.
      EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), kFaltaTerminador), 1) << informe;
    }
    SCOPED_TRACE(std::string("header alone + ") + final.nombre);
    const std::string cabecera = "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2";
    const std::vector<std::string> mensajes = MensajesDe(Validar(cabecera + final.bytes), cabecera);
    EXPECT_NE(std::find(mensajes.begin(), mensajes.end(), kFaltaTerminador), mensajes.end());
  }
}

}  // namespace
