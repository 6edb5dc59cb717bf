// A field's parts cut at every "\" in one go: the same parts, trimmed, as cutting it one "\" at a
// time, for fields of every length around the sixteen-byte blocks and eight-byte words the cutting
// reads and for fields with more "\" than one count of words holds.
#include "fiebdc/partes_campo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fiebdc/lector_prueba.h"
#include "tests/support/directorio_temporal.h"

namespace {

std::vector<std::string> PartesUnaAUna(const std::string& campo) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t fin = campo.find('\\', inicio);
    std::string parte = campo.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
    while (!parte.empty() && (parte.back() == ' ' || parte.back() == '\n')) parte.pop_back();
    while (!parte.empty() && (parte.front() == ' ' || parte.front() == '\n')) parte.erase(0, 1);
    partes.push_back(parte);
    if (fin == std::string::npos) return partes;
    inicio = fin + 1;
  }
}

TEST(PartesCampoTest, ThePartsOfFieldsOfEveryLength) {
  std::vector<std::string> campos = {"", "\\", "\\\\", " a \\\n b\n\\", "\xDC\\\x5D\\\x5B\\\xDC"};
  // Every length up to two blocks and a word, with a "\" at each place in turn and at every third
  // place.
  for (std::size_t n = 1; n <= 40; ++n) {
    for (std::size_t k = 0; k < n; ++k) {
      std::string campo(n, 'x');
      campo[k] = '\\';
      campos.push_back(campo);
    }
    std::string cada3(n, 'y');
    for (std::size_t k = 2; k < n; k += 3) cada3[k] = '\\';
    campos.push_back(cada3);
  }
  // More "\" than a byte of one count holds, and a long part.
  campos.push_back(std::string(1000, '\\'));
  campos.push_back(std::string(700, 'z') + "\\" + std::string(300, '\\') + " w ");
  // One object cuts every field in turn, as a record's reading uses it.
  PartesCampo partes;
  for (const std::string& campo : campos) {
    SCOPED_TRACE(campo);
    const std::vector<std::string> esperadas = PartesUnaAUna(campo);
    partes.Cortar(campo);
    ASSERT_EQ(partes.Numero(), static_cast<int>(esperadas.size()));
    for (const std::string& esperada : esperadas) EXPECT_EQ(partes.Siguiente(), esperada);
  }
}

// A field the whole-field read refuses (its last part closes no group) is read by the caller a
// group at a time; asked again before the reader has gone past the field's end, the read refuses
// at once, without reading the rest of the field again (which, for a field of n groups, would read
// it n times); past that end it reads the next field.
TEST(PartesCampoTest, ARefusedFieldIsNotReadAgainBeforeItsEnd) {
  const DirectorioTemporal directorio;
  // After the first code, groups of three parts (factor, yield, next code) of which the third and
  // the first may close the field: the seven parts of the field end on a first part of a group
  // that reads on past the "|".
  EscribirTexto("f.bc3", "~D|P|a\\1\\2\\b\\3\\4\\c\\5|x\\1\\2\\|");
  LectorFiebdc lector(true);
  lector.Abrir("f.bc3", 1);
  lector.Rebobinar();
  lector.LeerCaracter();
  ASSERT_TRUE(BuscarInicioRegistro(lector));
  lector.LeerCaracter();
  lector.LeerCampoVista("|", RecorteAmbos);
  EXPECT_EQ(lector.LeerCampoVista("|", RecorteAmbos), "P");
  EXPECT_EQ(lector.LeerCampoVista("\\|", RecorteAmbos), "a");
  PartesCampo partes;
  const PosicionFiebdc antes = lector.Posicion();
  EXPECT_FALSE(LeerPartesCampo(lector, 3, 1, 2, 0, partes));
  EXPECT_EQ(lector.Posicion(), antes);
  const std::string leido(partes.Campo());
  EXPECT_EQ(leido, "1\\2\\b\\3\\4\\c\\5");
  for (const char* esperada : {"1", "2", "b", "3", "4", "c"}) {
    SCOPED_TRACE(esperada);
    EXPECT_EQ(lector.LeerCampoVista("\\", RecorteAmbos), esperada);
    // Still inside the refused field: refused again, the field not read again.
    const PosicionFiebdc aqui = lector.Posicion();
    EXPECT_FALSE(LeerPartesCampo(lector, 3, 1, 2, 0, partes));
    EXPECT_EQ(lector.Posicion(), aqui);
    EXPECT_EQ(partes.Campo(), leido);
  }
  // Past the refused field's end, the next field reads whole.
  EXPECT_EQ(lector.LeerCampoVista("\\", RecorteAmbos), "5|x");
  EXPECT_TRUE(LeerPartesCampo(lector, 3, 1, 2, 0, partes));
  EXPECT_EQ(partes.Numero(), 3);
}

}  // namespace
