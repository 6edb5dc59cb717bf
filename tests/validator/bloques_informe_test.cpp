// What a report block holds: the text of its own record, from its "~" up to where the next record
// starts, never a later record's. Files shaped so that a record's text could run on over the
// records after it (records glued without their bar, random bytes after a header, the real budget
// with its bars and line ends between records taken out): no block overlaps another, and the
// report stays within a small multiple of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/os/codepage.h"
#include "tests/validator/formas_registro_prueba.h"
#include "tests/validator/validacion_prueba.h"

namespace {

using namespace formas_registro;

// One block of the report: the record's text, every line of it, and its messages.
struct BloqueCompleto {
  std::string texto;
  std::vector<std::string> mensajes;
};

// The report read as its blocks, the record's lines whole: a block starts at a line that opens
// with "~" after the header or after a message; the lines up to its first message are its record.
std::vector<BloqueCompleto> BloquesCompletos(const std::string& informe) {
  std::vector<BloqueCompleto> bloques;
  bool enMensajes = true;
  std::size_t inicio = 0;
  while (inicio < informe.size()) {
    std::size_t fin = informe.find('\n', inicio);
    if (fin == std::string::npos) fin = informe.size();
    const std::string linea = informe.substr(inicio, fin - inicio);
    inicio = fin + 1;
    if (linea.rfind("\t-", 0) == 0) {
      if (!bloques.empty()) bloques.back().mensajes.push_back(linea.substr(2));
      enMensajes = true;
    } else if (enMensajes && linea.rfind('~', 0) == 0) {
      bloques.push_back({linea, {}});
      enMensajes = false;
    } else if (!enMensajes) {
      bloques.back().texto += "\n" + linea;
    }
  }
  return bloques;
}

// The file's bytes as the report writes a text: each Windows-1252 byte as UTF-8.
std::size_t TamanoComoInforme(const std::string& fichero) { return os::Windows1252ToUtf8(fichero).size(); }

// The blocks of one record are the same text in every pass that reports it, and the records of a
// pass stand one after another: the blocks' different texts together are no longer than the
// file. A block that copied the records after its own would hold their text again. The report
// is then at most one copy of the file per pass, and the messages.
void EsperarBloquesSinSolape(const std::string& informe, std::size_t tamanoFichero) {
  const std::vector<BloqueCompleto> bloques = BloquesCompletos(informe);
  std::set<std::string> textos;
  for (const BloqueCompleto& bloque : bloques) textos.insert(bloque.texto);
  std::size_t copiado = 0;
  for (const std::string& texto : textos) copiado += texto.size();
  EXPECT_LE(copiado, tamanoFichero);
  EXPECT_LE(informe.size(), 6 * tamanoFichero + 64 * bloques.size() + 1024);
}

// n records glued one to the next without their bar, each after a text that holds a line end:
// `registro` is the record up to its text, `fin` the line end inside the text, `antes` what comes
// between the text's last word and the next record's "~".
std::string Pegados(const std::string& registro, const std::string& fin, const std::string& antes, int n) {
  std::string texto = Base("\r\n");
  for (int i = 0; i < n; ++i) texto += registro + "uno " + std::to_string(i) + fin + "sigue" + antes;
  return texto + "|\r\n";
}

// Random bytes of a fixed seed; none reads as the start of a header, whose character set would
// change how the passes after it read the bytes.
std::string Aleatorios(unsigned semilla, std::size_t n) {
  std::mt19937 azar(semilla);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(azar());
  for (std::size_t k = 0; k + 1 < bytes.size(); ++k)
    if (bytes[k] == '~' && (bytes[k + 1] == 'V' || bytes[k + 1] == 'v')) bytes[k] = '-';
  return bytes;
}

class BloquesInformeTest : public ValidacionPrueba {
 protected:
  // The texts of the report's blocks, each once, in the order first written.
  std::vector<std::string> TextosDeBloques(const std::string& fichero) {
    std::vector<std::string> textos;
    for (const BloqueCompleto& bloque : BloquesCompletos(Validar(fichero)))
      if (std::find(textos.begin(), textos.end(), bloque.texto) == textos.end())
        textos.push_back(bloque.texto);
    return textos;
  }
};

// A "~", a letter and "|" glued to a text on the line before starts no record of its own: it is
// that text's, also after a line end inside the text; on a line of its own, or after a "|", it
// starts the next record, which the block of the one before never holds. The records are of a
// letter without a check, reported at every pass.
TEST_F(BloquesInformeTest, ARecordGluedToATextIsPartOfThatText) {
  struct Caso {
    std::string registros;
    std::vector<std::string> textos;
  } casos[] = {
      {"~Z|uno\r\nsigue~Z|dos\r\nsigue|", {"~Z|uno\nsigue~Z|dos\nsigue|"}},
      {"~Z|uno\nsigue ~Z|dos\nsigue|", {"~Z|uno\nsigue ~Z|dos\nsigue|"}},
      {"~Z|uno\rsigue\t~Z|dos\rsigue|", {"~Z|uno\nsigue ~Z|dos\nsigue|"}},
      {"~Z|uno\r\nsigue\r\n~Z|dos\r\nsigue|", {"~Z|uno\nsigue", "~Z|dos\nsigue|"}},
      {"~Z|uno\r\nsigue\r\n \t~Z|dos\r\nsigue|", {"~Z|uno\nsigue", "~Z|dos\nsigue|"}},
      {"~Z|uno\r\nsigue| ~Z|dos\r\nsigue|", {"~Z|uno\nsigue|", "~Z|dos\nsigue|"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.registros);
    EXPECT_EQ(TextosDeBloques(Base("\r\n") + caso.registros + "\r\n"), caso.textos);
  }
}

// Records glued without their bar after a text that holds a line end, of several kinds (one a
// letter without a check, reported at every pass), with every line end and with blanks before
// the "~": each block holds its own record only.
TEST_F(BloquesInformeTest, GluedRecordsWithoutTheirBarAreNotCopiedIntoEachOthersBlocks) {
  struct Caso {
    const char* nombre;
    std::string fichero;
  } casos[] = {
      {"~T, CR LF", Pegados("~T|R##|", "\r\n", "", 2000)},
      {"~T, LF", Pegados("~T|R##|", "\n", "", 2000)},
      {"~T, CR", Pegados("~T|R##|", "\r", "", 2000)},
      {"~T, blanks before the tilde", Pegados("~T|R##|", "\r\n", " \t ", 2000)},
      {"~C", Pegados("~C|X|u|", "\r\n", "", 2000)},
      {"~M", Pegados("~M|R##\\E|1\\1\\|2|\\", "\r\n", "", 2000)},
      {"~Z", Pegados("~Z|Q|", "\r\n", "", 500)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EsperarBloquesSinSolape(Validar(caso.fichero), TamanoComoInforme(caso.fichero));
  }
}

// The same glued records in two files read as one, cut inside a record's text.
TEST_F(BloquesInformeTest, GluedRecordsInTwoFilesAreNotCopiedIntoEachOthersBlocks) {
  const std::string fichero = Pegados("~T|R##|", "\r\n", "", 2000);
  const std::size_t corte = fichero.find("sigue", fichero.size() / 2) + 2;
  EscribirBytes("uno.bc3", fichero.substr(0, corte));
  EscribirBytes("dos.bc3", fichero.substr(corte));
  ventana_->ValidarFichero("uno.bc3;dos.bc3");
  EsperarBloquesSinSolape(LeerBytes(kInforme), TamanoComoInforme(fichero));
}

// A valid header followed by random bytes, as a binary file given a budget's name.
TEST_F(BloquesInformeTest, RandomBytesAfterAHeaderAreEachCopiedOnce) {
  for (const unsigned semilla : {7U, 8U}) {
    SCOPED_TRACE(semilla);
    const std::string fichero = Base("\r\n") + Aleatorios(semilla, std::size_t{512} << 10);
    EsperarBloquesSinSolape(Validar(fichero), TamanoComoInforme(fichero));
  }
}

// The real budget with the bars and line ends between its records taken out: every record but
// the last runs into the next.
TEST_F(BloquesInformeTest, TheRealBudgetWithoutBarsBetweenRecordsIsCopiedOnce) {
  const std::string original = LeerBytes(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  ASSERT_FALSE(original.empty());
  std::string pegado;
  pegado.reserve(original.size());
  for (std::size_t k = 0; k < original.size(); ++k) {
    if (original[k] == '~' && k > 0 && (original[k - 1] == '\n' || original[k - 1] == '\r')) {
      while (!pegado.empty() && (pegado.back() == '|' || pegado.back() == '\r' || pegado.back() == '\n'))
        pegado.pop_back();
    }
    pegado += original[k];
  }
  ASSERT_LT(pegado.size(), original.size());
  EsperarBloquesSinSolape(Validar(pegado), TamanoComoInforme(pegado));
}

}  // namespace
