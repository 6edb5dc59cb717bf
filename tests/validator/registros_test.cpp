// The ~C, ~K and shape checks of passes 0 and 1 through the whole run: the report's bytes against
// golden files, one small readable fixture per family of records.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/validator/validacion_prueba.h"

namespace {

// The coefficients of the real file: 2 decimals for prices (DC) in euros.

class RegistrosTest : public ValidacionPrueba {
 protected:
  // Validates the fixture and compares the report with the golden file of that name.
  void Comparar(const std::string& contenido, const std::string& golden) {
    const std::string informe = Validar(contenido);
    if (const char* regenerar = std::getenv("KALVIO_REGENERAR_GOLDEN"); regenerar && *regenerar)
      EscribirBytes(std::string(kGolden) + golden, informe);
    EXPECT_EQ(informe, LeerBytes(std::string(kGolden) + golden)) << informe;
  }
};

// Codes: 20 characters pass, 21 with the root marks do not; the hyphen of a 2016 file; ñ passes;
// both messages on one code; a repeated code and a second root.
const char* const kCodigos =
    "~C|OBRA##||Obra|0|010116|0|\r\n"
    "~C|ABCDEFGHIJKLMNOPQRST||veinte|1|010116|0|\r\n"
    "~C|ABCDEFGHIJKLMNOPQRS##||otra raiz|0|010116|0|\r\n"
    "~C|A-B||guion|1|010116|0|\r\n"
    "~C|MA\xF1O||enye|1|010116|0|\r\n"
    "~C|LARGO-ABCDEFGHIJKLMNOP||las dos|1|010116|0|\r\n"
    "~C|MA\xF1O||otra vez|2|010116|0|\r\n"
    "~C|\\|| sin codigo|1|010116|0|\r\n";

TEST_F(RegistrosTest, CodesOfConceptsIn2016File) { Comparar(Cabecera(2016) + kCodigos, "codigos_2016.err"); }

// From 2020 the hyphen is allowed, and the message names it among the allowed characters.
TEST_F(RegistrosTest, CodesOfConceptsIn2020File) {
  Comparar(Cabecera(2020) +
               "~C|OBRA##||Obra|0|010120|0|\r\n"
               "~C|A-B||guion|1|010120|0|\r\n"
               "~C|A-\xE1||guion y acento|1|010120|0|\r\n",
           "codigos_2020.err");
}

// Price decimals against the ~K settings: trailing zeros dropped, one message per price.
TEST_F(RegistrosTest, DecimalsOfPrices) {
  Comparar(Cabecera(2016) + kRegistroK +
               "~C|OBRA##||Obra|0|010116|0|\r\n"
               "~C|E1||pasa|12.500|010116|0|\r\n"
               "~C|E2||tres|12.505|010116|0|\r\n"
               "~C|E3||dos precios|1.125\\2.333|010116|0|\r\n"
               "~C|E4||sin punto|12505|010116|0|\r\n",
           "decimales_precios.err");
}

// Every other record letter of pass 1, and concepts named before their ~C.
TEST_F(RegistrosTest, OtherRecordsOfPassOne) {
  Comparar(Cabecera(2016) +
               "~C|OBRA##||Obra|0|010116|0|\r\n"
               "~C|X||equis|1|010116|0|\r\n"
               "~C|CH#||capitulo|1|010116|0|\r\n"
               "~A|X|K1\\K2\\|\r\n"
               "~A|X|K1\\\\K2|\r\n"
               "~E|ENT|res|nom|C\\1\\2\\3\\4\\5\\6\\a\\b\\c\\|\r\n"
               "~E|ENT|res|nom|c\\1\\2\\3\\4\\5\\6\\a\\b\\c\\|\r\n"
               "~F|X|14\\f.pdf\\d\\-1\\g.pdf\\d\\0\\h.pdf\\d\\13\\i.pdf\\d\\AB\\j.pdf\\d\\|\r\n"
               "~G|X|a.jpg\\b.jpg\\|\r\n"
               "~I|a.bc3\\b.bc3\\|\r\n"
               "~O|ROOT#||F1\\ENT#C1\\|\r\n"
               "~O|CODE|||\r\n"
               "~O|R#C||F1\\ENT#\\|\r\n"
               "~O|R#C||\\ENT#C1\\|\r\n"
               "~P|uno|\r\n"
               "~P|dos|\r\n"
               "~W|A\\uno\\B\\dos\\|\r\n"
               "~W|A\\uno\\\\B\\|\r\n"
               "~J||a|b|c|d|\r\n"
               "~L|CH#|P1\\texto\\|\r\n"
               "~T|DESPUES|texto|\r\n"
               "~A|DESPUES|K\\|\r\n"
               "~F|DESPUES|1\\f.pdf\\d\\|\r\n"
               "~G|DESPUES|a.jpg\\|\r\n"
               "~L|DESPUES|P1\\t\\|\r\n"
               "~C|DESPUES||despues|1|010116|0|\r\n"
               "~X|X|IT1\\1",
           "otros_registros.err");
}

// ~A: each empty key between keys draws its own "Clave vacia."; one right before the closing bar
// (a trailing backslash) passes.
TEST_F(RegistrosTest, EachEmptyKeyOfAKeysRecordIsReported) {
  struct Caso {
    const char* claves;
    std::size_t mensajes;
  };
  for (const Caso& caso : {Caso{"K1\\K2\\|", 0}, Caso{"K1\\\\K2|", 1}, Caso{"K1\\\\\\K2\\\\|", 3}}) {
    SCOPED_TRACE(caso.claves);
    const std::string informe =
        Validar(Cabecera(2016) + "~C|OBRA##||Obra|0|010116|0|\r\n~C|X||equis|1|010116|0|\r\n~A|X|" +
                caso.claves + "\r\n");
    std::size_t mensajes = 0;
    for (std::size_t p = informe.find("Clave vacia."); p != std::string::npos;
         p = informe.find("Clave vacia.", p + 1))
      ++mensajes;
    EXPECT_EQ(mensajes, caso.mensajes) << informe;
  }
}

// The parametric message comes once a run, again in the next run.
TEST_F(RegistrosTest, ParametricRecordsDrawOneMessagePerRun) {
  const std::string fichero = Cabecera(2016) + "~C|OBRA##||Obra|0|010116|0|\r\n~P|uno|\r\n~P|dos|\r\n";
  const std::string primero = Validar(fichero);
  EXPECT_EQ(primero, Validar(fichero));
  EXPECT_NE(primero.find("param\xC3\xA9tricos"), std::string::npos);
  EXPECT_EQ(primero.find("~P|dos|"), std::string::npos);
}

// ~I in a 2020 file draws only the empty-name message; the last ~R of a file cut short.
TEST_F(RegistrosTest, FileListsAndDecompositionsByPropertiesCutAtTheEnd) {
  Comparar(Cabecera(2020) + "~C|OBRA##||Obra|0|010120|0|\r\n~I|a.bc3\\\\b.bc3|\r\n~R|X|1\\HIJO\\P1\\v\\u",
           "lista_ficheros_2020.err");
}

// The reports do not depend on the process locale; a price "12,50" reads 12.
TEST_F(RegistrosTest, ReportsAreTheSameUnderASpanishLocale) {
  const char* anterior = std::setlocale(LC_ALL, nullptr);
  const std::string guardado = anterior ? anterior : "C";
  if (!std::setlocale(LC_ALL, "es_ES.UTF-8")) GTEST_SKIP() << "no es_ES.UTF-8 locale";
  Comparar(Cabecera(2016) + kCodigos, "codigos_2016.err");
  Validar(Cabecera(2016) + "~C|OBRA##||Obra|0|010116|0|\r\n~C|E1||coma|12,50|010116|0|\r\n");
  const ListaConceptosFiebdc& conceptos = ventana_->Conceptos();
  const int e1 = conceptos.Buscar("E1");
  ASSERT_NE(e1, ListaConceptosFiebdc::kNoEncontrado);
  EXPECT_EQ(conceptos[e1].PrecioFichero(), 12.0);
  std::setlocale(LC_ALL, guardado.c_str());
}

}  // namespace
