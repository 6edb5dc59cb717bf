// Listing settings: the built-in catalogue, user listings and the chosen bank and work listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/catalogo_listados.h"
#include "core/fichero_configuracion.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "tests/support/directorio_temporal.h"

namespace {

class FicheroConfiguracionListadosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
  }
  // The shared object is freed so the next test builds a new one over its own temporary directory.
  void TearDown() override { LiberarConfiguracion(); }
  static FicheroConfiguracion& C() { return *ObtenerConfiguracion(); }

  DirectorioTemporal dir_;
};

// The bounded list is copied into a vector so EXPECT_EQ can compare whole sequences and print them
// on failure.
std::vector<int> Valores(const ListaAcotada<int>& lista) {
  std::vector<int> v;
  for (int i = 0; i < lista.Numero(); ++i) v.push_back(lista[i]);
  return v;
}

// Builds a bounded list in the given order, which is the order the setters receive.
ListaAcotada<int> Lista(const std::vector<int>& valores) {
  ListaAcotada<int> lista;
  for (int v : valores) lista.Anadir(v);
  return lista;
}

// The Mexican templates do not follow this rule everywhere (17 "uni.mte", 94 "unidmex.mte").
TEST(CatalogoListados, EuroRowsRepeatTheFirst77) {
  for (int i = 0; i < 77; ++i) {
    const FilaListado& fila = CatalogoListados[static_cast<std::size_t>(i)];
    const FilaListado& euro = CatalogoListados[static_cast<std::size_t>(i) + 77];
    // Row i + 77 is the euro twin of row i: the same name plus "_EURO", the same template file and
    // the same position.
    EXPECT_EQ(std::string(euro.nombre), std::string(fila.nombre) + "_EURO") << i;
    EXPECT_EQ(euro.fichero, fila.fichero) << i;
    EXPECT_EQ(euro.posicion, fila.posicion) << i;
  }
}

TEST_F(FicheroConfiguracionListadosTest, TemplateFilesOfBuiltInAndUserListings) {
  struct Caso {
    int listado;
    const char* principal;
    const char* mexico;
  };
  const Caso casos[] = {
      {0, "uni.mte", "unidmex.mte"},
      {77, "uni.mte", "unidmex.mte"},
      {17, "uni.mte", "uni.mte"},
      {94, "uni.mte", "unidmex.mte"},
      {67, "", ""},
      {41, "prescmed.mte", "prescmex.mte"},
      {258, "desterac.mte", "eje.mte"},
      {284, "resumenExplanadas3.mte", ""},
      {285, "", ""},
      {-1, "", ""},
  };
  // Listing 67 has no template. Listing 285 lies past the catalogue and -1 lies before it, and
  // both answer empty.
  for (const Caso& caso : casos)
    EXPECT_EQ(C().FicheroMetalistado(caso.listado), caso.principal) << caso.listado;
  C().PonerPais("MX");
  // Mexico takes the second file of each row: 17 keeps "uni.mte" and 284 has none.
  for (const Caso& caso : casos) EXPECT_EQ(C().FicheroMetalistado(caso.listado), caso.mexico) << caso.listado;
  C().PonerPais("ES");

  C().PonerFicheroMetalistado(17, "mio.mte");
  // The user's file is stored in METALISTADOS under the row's name, here OBRA_UNIDADES_DE_OBRA for
  // listing 17. FicheroMetalistadoDefecto still answers the catalogue's file.
  EXPECT_EQ(C().LeerTexto(L"METALISTADOS", L"OBRA_UNIDADES_DE_OBRA", ""), "mio.mte");
  EXPECT_EQ(C().FicheroMetalistado(17), "mio.mte");
  EXPECT_EQ(C().FicheroMetalistadoDefecto(17), "uni.mte");
  // A row without a name has no key to hold another file.
  C().PonerFicheroMetalistado(283, "otro.mte");
  EXPECT_EQ(C().FicheroMetalistado(283), "resumenExplanadas2.mte");

  EXPECT_EQ(C().FicheroMetalistado(5000), "");
  C().PonerFicheroMetalistado(5000, "propio.mte");
  // A user listing keeps its file in its own section, METALISTADOS_USUARIO~ followed by its
  // number.
  EXPECT_EQ(C().FicheroMetalistado(5000), "propio.mte");
  ZafStorage s(L"config.bkn", ZAF_FILE_READ);
  EXPECT_EQ(s.CambiarDirectorio(L"METALISTADOS_USUARIO~5000"), 0);
}

TEST_F(FicheroConfiguracionListadosTest, UserListingsLiveWhileTheyHaveATitle) {
  FicheroConfiguracion& c = C();
  // Listing 10 is not a user listing: its type reads -1, and the following setters leave the file
  // byte-identical.
  EXPECT_EQ(c.TipoMetalistadoUsuario(10), -1);
  const auto antes = LeerFichero("config.bkn");
  c.PonerTipoMetalistadoUsuario(10, 3);
  c.PonerTituloMetalistadoUsuario(10, "t");
  EXPECT_EQ(LeerFichero("config.bkn"), antes);

  // The search for free numbers starts at 5000 for one kind and at 6000 for the other.
  EXPECT_EQ(c.PrimerMetalistadoUsuarioLibre(false), 5000);
  c.PonerTituloMetalistadoUsuario(5000, "Uno");
  c.PonerTituloMetalistadoUsuario(5001, "Dos");
  c.PonerTipoMetalistadoUsuario(5001, 3);
  c.PonerEstadoMetalistadoUsuario(5001, 4);
  c.PonerSeleccionMetalistadoUsuario(5001, 5);
  // 5000 and 5001 have titles, so 5002 is the first free number. The 6000 range is still empty.
  EXPECT_EQ(c.PrimerMetalistadoUsuarioLibre(false), 5002);
  EXPECT_EQ(c.PrimerMetalistadoUsuarioLibre(true), 6000);
  EXPECT_EQ(c.TituloMetalistadoUsuario(5001), "Dos");
  EXPECT_EQ(c.TipoMetalistadoUsuario(5001), 3);
  EXPECT_EQ(c.EstadoMetalistadoUsuario(5001), 4);
  EXPECT_EQ(c.SeleccionMetalistadoUsuario(5001), 5);

  c.PonerTituloMetalistadoUsuario(5002, "Tres");
  EXPECT_EQ(Valores(c.MetalistadosUsuario()), (std::vector<int>{5000, 5002}));

  // An empty title removes the whole listing.
  c.PonerTituloMetalistadoUsuario(5001, "");
  // An empty title removes the whole section, so the type set before reads -1 again.
  EXPECT_EQ(c.TipoMetalistadoUsuario(5001), -1);
  ZafStorage s(L"config.bkn", ZAF_FILE_READ);
  EXPECT_NE(s.CambiarDirectorio(L"METALISTADOS_USUARIO~5001"), 0);
  // The search starts again at 5000, so the freed 5001 is found before 5003.
  EXPECT_EQ(c.PrimerMetalistadoUsuarioLibre(false), 5001);
}

TEST_F(FicheroConfiguracionListadosTest, DefaultWorkListingsFollowTheirPositions) {
  FicheroConfiguracion& c = C();
  // A new file has no default bank listings.
  EXPECT_EQ(Valores(c.ListadosUsuario(true)), std::vector<int>{});
  const std::vector<int> obra = Valores(c.ListadosUsuario(false));
  std::vector<int> posicionCero = {17, 94, 226, 227};
  for (int n = 269; n <= 284; ++n) posicionCero.push_back(n);
  ASSERT_GT(obra.size(), posicionCero.size() + 4);
  // The first 20 default work listings are those at position 0. The next four are at position 1,
  // and 268, at position 20, comes last.
  EXPECT_EQ(std::vector<int>(obra.begin(), obra.begin() + 20), posicionCero);
  EXPECT_EQ(std::vector<int>(obra.begin() + 20, obra.begin() + 24), (std::vector<int>{20, 97, 228, 229}));
  EXPECT_EQ(obra.back(), 268);  // position 20
  // Positions 11 and 13 interleave the numbers 48 (12) and 162..165.
  const std::vector<int> tramo = {47, 124, 162, 164, 48, 125, 163, 165};
  EXPECT_NE(std::search(obra.begin(), obra.end(), tramo.begin(), tramo.end()), obra.end());
  EXPECT_EQ(obra.size(), 64u);
  // PosicionListado answers -1 for a listing that is not among the defaults, such as 18.
  EXPECT_EQ(c.PosicionListado(17), 0);
  EXPECT_EQ(c.PosicionListado(18), -1);

  // User listings 6000 to 6998 follow, even ones only.
  c.PonerTituloMetalistadoUsuario(6002, "a");
  c.PonerTituloMetalistadoUsuario(6001, "b");
  c.PonerTituloMetalistadoUsuario(5000, "c");
  const std::vector<int> conPropios = Valores(c.ListadosUsuario(false));
  // Of 6002, 6001 and 5000 only 6002 is added, giving 64 + 1 entries. The bank list stays empty.
  EXPECT_EQ(conPropios.size(), 65u);
  EXPECT_EQ(conPropios.back(), 6002);
  EXPECT_EQ(Valores(c.ListadosUsuario(true)), std::vector<int>{});

  // The other user settings of "USUARIO" leave the default list in place; a listing position of
  // the older layout there turns it off.
  c.PonerMostrarMediciones(true);
  c.PonerPropietario("Juan");
  c.PonerAgregarACapitulos(true);
  EXPECT_EQ(Valores(c.ListadosUsuario(false)), conPropios);
  c.EscribirEntero(L"USUARIO", L"OBRA_MEDICIONES", 9);
  // The older layout's position key for listing 30, written into USUARIO, empties the default work
  // list.
  EXPECT_EQ(Valores(c.ListadosUsuario(false)), std::vector<int>{});
  // The work list written in its own section wins over both.
  c.PonerListadosUsuario(Lista({30}), false);
  // A list saved for the work overrides both the defaults and the older keys.
  EXPECT_EQ(Valores(c.ListadosUsuario(false)), std::vector<int>{30});
}

TEST_F(FicheroConfiguracionListadosTest, ChosenListingsAreSavedInOrder) {
  FicheroConfiguracion& c = C();
  c.PonerListadosUsuario(Lista({30, 17}), false);
  // The saved order is kept, not sorted: 30 before 17.
  EXPECT_EQ(Valores(c.ListadosUsuario(false)), (std::vector<int>{30, 17}));
  c.PonerListadosUsuario(Lista({5, 6, 7}), true);
  c.PonerListadosUsuario(Lista({8}), true);  // replaces, leaving no stale positions
  EXPECT_EQ(Valores(c.ListadosUsuario(true)), (std::vector<int>{8}));
  // Saving a bank list leaves the work list as it was.
  EXPECT_EQ(Valores(c.ListadosUsuario(false)), (std::vector<int>{30, 17}));
  c.PonerListadosUsuario(Lista({}), false);
  // Saving an empty list reads back empty, not the defaults.
  EXPECT_EQ(Valores(c.ListadosUsuario(false)), std::vector<int>{});

  // The list ends at the first position that is missing or not a 32-bit integer.
  c.PonerListadosUsuario(Lista({1, 2, 3, 4}), true);
  {
    ZafStorage s(L"config.bkn", ZAF_FILE_READWRITE);
    ZafStorageFile* o = s.AbrirObjeto(L"USUARIO_BANCO~2", ZAF_FILE_CREATE | ZAF_FILE_READWRITE, L"2");
    const std::uint8_t dos[2] = {1, 2};
    // The third position's entry is replaced by a two-byte block. Reading stops there, so 3 and
    // the 4 after it are both lost.
    o->EscribirBloque(dos, 2);
    s.CerrarObjeto(o);
    // The block closes the storage so the configuration object reads the modified file.
    s.Guardar(0);
  }
  EXPECT_EQ(Valores(c.ListadosUsuario(true)), (std::vector<int>{1, 2}));

  // The older layout's positions.
  c.EscribirEntero(L"USUARIO", L"OBRA_MEDICIONES", 9);
  // That older key holds the position of listing 30, so its 9 is answered as the position.
  EXPECT_EQ(c.PosicionListado(30), 9);
}

}  // namespace
