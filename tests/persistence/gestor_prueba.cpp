// The manager tests' fixture.
#include "tests/persistence/gestor_prueba.h"

#include <sqlite3.h>

#include "core/literales.h"
#include "persistence/registro_clases.h"

// Literals are loaded, then the persistence classes and the test concept class are registered
// before InitPOET, which must answer 0; a failed ASSERT in SetUp stops the test.
void GestorTest::SetUp() {
  CargarLiterales("es", "ES");
  RegistrarClasesPersistencia();
  pt::RegisterClass(&ConceptoPrueba::PtClass());
  ASSERT_EQ(InitPOET(), 0);
}

// DeinitPOET pairs with the InitPOET of SetUp for every test.
void GestorTest::TearDown() { DeinitPOET(); }

// Each concept is assigned to the manager's database and stored, and both must answer 0; the
// test's reference is released with Forget once stored.
void GestorTest::Guardar(BaseGBD& gestor, std::initializer_list<const char*> codigos) {
  for (const char* codigo : codigos) {
    auto* c = new ConceptoPrueba(codigo);
    ASSERT_EQ(c->Assign(gestor.ObtenerBase()), 0);
    ASSERT_EQ(c->Store(0), 0);
    c->Forget();
  }
}

std::set<std::string> GestorTest::Codigos(BaseGBD& gestor) {
  std::set<std::string> codigos;
  ConceptoPruebaAllSet todos(gestor.ObtenerBase());
  for (int i = 0; i < todos.GetNum(); ++i) {
    ConceptoPrueba* c = nullptr;
    // Entries that fail to read are skipped; each one read is given back with Unget after its code
    // is taken.
    if (todos.Get(c, i) < 0) continue;
    codigos.insert(c->ObtenerCodigo().Narrow());
    todos.Unget(c);
  }
  return codigos;
}

// Opens the data file directly through SQLite; the UPDATE has no WHERE, so it changes the version
// of every row of classes.
void GestorTest::VersionAlmacenada(const std::string& carpeta, int version) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((carpeta + "/objects.dat").c_str(), &db), SQLITE_OK);
  const std::string sql = "UPDATE classes SET version = " + std::to_string(version);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Paths are normalized lexically so that a leading "./" doesn't make equal trees compare unequal.
std::set<std::string> GestorTest::Contenido() {
  std::set<std::string> rutas;
  for (const auto& e : std::filesystem::recursive_directory_iterator("."))
    rutas.insert(e.path().lexically_normal().string());
  return rutas;
}
