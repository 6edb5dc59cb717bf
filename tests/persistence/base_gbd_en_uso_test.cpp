// One database, one name, for the managers: every spelling of a database's folder reaches the one
// open base, and a database another client holds open is never deleted.
#include <filesystem>
#include <set>
#include <string>

#include "platform/objectdb/testhooks.h"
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

// A working database (both bases scratch bases) is thrown away by its only holder, unwritten,
// with its folder; while another manager holds it, or before it is a scratch base, it is refused
// and the other manager still reads it.
TEST_F(GestorTest, OnlyTheOnlyHolderOfAWorkingDatabaseThrowsItAway) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear(".", "W", "LOCAL");
  ASSERT_TRUE(gestor.Abrir(2));
  Guardar(gestor, {"A"});
  EXPECT_FALSE(gestor.Descartar());
  ASSERT_EQ(gestor.ObtenerBase()->UseScratchStorage(), 0);
  EXPECT_FALSE(gestor.Descartar());  // the second base is not a scratch base yet
  ASSERT_EQ(gestor.ObtenerBaseMmnts()->UseScratchStorage(), 0);
  Guardar(gestor, {"B"});
  const int escrituras = pt::testing::ScratchWrites();
  {
    GestorPrueba visor(gestor);
    EXPECT_FALSE(gestor.Descartar());
    EXPECT_EQ(Codigos(visor), (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(gestor.ObtenerBase()->GetNumClients(), 2);
  }
  EXPECT_TRUE(gestor.Descartar());
  EXPECT_EQ(pt::testing::ScratchWrites(), escrituras);
  EXPECT_EQ(gestor.ObtenerBase(), nullptr);
  EXPECT_EQ(gestor.ObtenerBaseMmnts(), nullptr);
  EXPECT_FALSE(gestor.EstaAbierta());
  EXPECT_FALSE(fs::exists("W"));
  EXPECT_FALSE(gestor.Descartar());
}
