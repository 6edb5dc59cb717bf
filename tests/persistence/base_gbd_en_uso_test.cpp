// One database, one name, for the managers: every spelling of a database's folder reaches the one
// open base, and a database another client holds open is never deleted.
#include <filesystem>

#include "tests/persistence/gestor_prueba.h"

namespace fs = std::filesystem;

TEST_F(GestorTest, EverySpellingOfTheFolderIsOneDatabaseThatNoOtherManagerDeletes) {
  GestorPrueba abierto("LOCAL");
  abierto.Crear(".", "B", "LOCAL");
  ASSERT_TRUE(abierto.Abrir(2));  // with its second base
  Guardar(abierto, {"A", "B"});
  fs::create_directory("sub");
  fs::create_directory_symlink(fs::current_path(), "aqui");
  const auto antes = Contenido();
  const std::string carpetas[] = {"",           ".",    "./",    "sub/..",
                                  ".//sub/../", "aqui", "aqui/", fs::current_path().string()};
  for (const std::string& carpeta : carpetas) {
    SCOPED_TRACE("\"" + carpeta + "\"");
    GestorPrueba cerrado(carpeta, "B", "LOCAL");
    EXPECT_TRUE(cerrado.EstaAbierta());
    EXPECT_TRUE(cerrado.EstaAbiertaMmnts());
    const auto [mensaje, codigo] = ErrorPoet([&] { cerrado.BorrarBaseDatos(); });
    EXPECT_EQ(mensaje, "No se puede abrir la base de datos");
    EXPECT_EQ(codigo, pt::kCannotOpen);

    GestorPrueba segundo(carpeta, "B", "LOCAL");
    ASSERT_TRUE(segundo.Abrir(2));
    EXPECT_EQ(segundo.ObtenerBase(), abierto.ObtenerBase());
    EXPECT_EQ(segundo.ObtenerBaseMmnts(), abierto.ObtenerBaseMmnts());
    EXPECT_EQ(ErrorPoet([&] { segundo.BorrarBaseDatos(); }).second, pt::kCannotOpen);
    EXPECT_EQ(segundo.ObtenerBase(), abierto.ObtenerBase());  // the refusal keeps its hold
    EXPECT_EQ(abierto.ObtenerBase()->GetNumClients(), 2);
    EXPECT_EQ(Contenido(), antes);
  }
  EXPECT_EQ(abierto.ObtenerBase()->GetNumClients(), 1);
  abierto.Cerrar();
  {
    GestorPrueba reabierto("sub/..", "B", "LOCAL");
    ASSERT_TRUE(reabierto.Abrir(2));
    EXPECT_EQ(Codigos(reabierto), (std::set<std::string>{"A", "B"}));
    reabierto.BorrarBaseDatos();  // its only client: closed and deleted
  }
  EXPECT_FALSE(fs::exists("B"));
}
