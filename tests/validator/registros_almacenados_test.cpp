// The working databases the real file leaves, record by record: each stored record reads straight
// into an object of its class and is written back from the members to the very bytes stored, the
// same bytes the neutral way (record of values) gives, with the same key rows.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/objectdb/engine.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/record_keys.h"
#include "platform/objectdb/record_members.h"
#include "platform/objectdb/testhooks.h"
#include "tests/validator/validacion_prueba.h"
#include "works/obra_gbd.h"

namespace {

class RegistrosAlmacenadosTest : public ValidacionPrueba {
 protected:
  // What a run leaves: its report, and the records and key rows of every data file.
  struct ResultadoRun {
    std::string informe;
    std::map<std::string, std::map<uint64_t, std::string>> registros;
    std::map<std::string, std::set<std::string>> filas;
  };
  // Closes the working database of the run just made and reads what it left.
  ResultadoRun LeerResultado();
};

// Every row of the table of objects of a closed data file, by identifier.
std::map<uint64_t, std::string> Registros(const std::filesystem::path& fichero) {
  std::map<uint64_t, std::string> registros;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(fichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* consulta = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT oid, data FROM obj", -1, &consulta, nullptr), SQLITE_OK);
  while (consulta && sqlite3_step(consulta) == SQLITE_ROW) {
    const auto* datos = static_cast<const char*>(sqlite3_column_blob(consulta, 1));
    registros[static_cast<uint64_t>(sqlite3_column_int64(consulta, 0))] =
        std::string(datos ? datos : "", static_cast<size_t>(sqlite3_column_bytes(consulta, 1)));
  }
  sqlite3_finalize(consulta);
  sqlite3_close(db);
  return registros;
}

// A key row as text: member key, value (a number as the real it equals, for the table holds an
// integer and a real equal to it as one row; a text by its bytes) and identifier.
std::string FilaClave(int64_t mid, const std::string& valor, uint64_t oid) {
  return std::to_string(mid) + " " + valor + " " + std::to_string(oid);
}

std::string ValorNumerico(double d) {
  char texto[40];
  std::snprintf(texto, sizeof texto, "%.17g", d);
  return texto;
}

// Every row of the key table of a closed data file.
std::set<std::string> FilasClave(const std::filesystem::path& fichero) {
  std::set<std::string> filas;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(fichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* consulta = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT mid, val, oid FROM keyidx", -1, &consulta, nullptr), SQLITE_OK);
  while (consulta && sqlite3_step(consulta) == SQLITE_ROW) {
    std::string valor;
    const int tipo = sqlite3_column_type(consulta, 1);
    if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) {
      valor = ValorNumerico(sqlite3_column_double(consulta, 1));
    } else {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(consulta, 1));
      valor =
          "'" + std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(consulta, 1))) + "'";
    }
    filas.insert(FilaClave(sqlite3_column_int64(consulta, 0), valor,
                           static_cast<uint64_t>(sqlite3_column_int64(consulta, 2))));
  }
  sqlite3_finalize(consulta);
  sqlite3_close(db);
  return filas;
}

// The key rows a record's stored bytes give, as the key table holds them (a real that is not a
// number is no row).
void AnadirFilasClave(const ptdb::KeyList& filas, uint64_t oid, std::set<std::string>& fuera) {
  for (const ptdb::KeyRow& fila : filas) {
    switch (fila.kind) {
      case pt::Value::Kind::Int:
      case pt::Value::Kind::Ref:
        fuera.insert(FilaClave(fila.mid, ValorNumerico(static_cast<double>(fila.i)), oid));
        break;
      case pt::Value::Kind::Real:
        if (!std::isnan(fila.d)) fuera.insert(FilaClave(fila.mid, ValorNumerico(fila.d), oid));
        break;
      default:
        fuera.insert(FilaClave(fila.mid, "'" + fila.text + "'", oid));
        break;
    }
  }
}

TEST_F(RegistrosAlmacenadosTest, EveryRecordOfTheRealFileReadsAndWritesTheSameBothWays) {
  ventana_->ValidarFichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  ASSERT_NE(ventana_->BaseLocal(), nullptr);
  ventana_->BaseLocal()->Cerrar();

  std::map<int, int> por_clase;  // records read, by class number
  for (const auto& entrada : std::filesystem::recursive_directory_iterator(std::filesystem::current_path())) {
    if (entrada.path().filename() != "objects.dat") continue;
    // The file's key table holds every row its records give, and no other.
    std::set<std::string> esperadas;
    for (const auto& [oid, bytes] : Registros(entrada.path())) {
      ptdb::KeyList filas;
      ASSERT_TRUE(ptdb::KeysOfStored(bytes, filas));
      AnadirFilasClave(filas, oid, esperadas);
    }
    EXPECT_EQ(FilasClave(entrada.path()), esperadas) << entrada.path();
    for (const auto& [oid, bytes] : Registros(entrada.path())) {
      const pt::ClassDef* clase = pt::FindClass(static_cast<int>(oid >> PtObjId::kSequenceBits));
      ASSERT_NE(clase, nullptr) << oid;
      SCOPED_TRACE(clase->name);
      PtObject* directo = nullptr;
      ASSERT_EQ(ptdb::ReadStoredObject(bytes, clase, nullptr, directo), pt::kOk);
      EXPECT_EQ(ptdb::EncodeObject(*directo), bytes);
      ptdb::KeyList filas;
      ASSERT_TRUE(ptdb::KeysOfStored(bytes, filas));
      EXPECT_TRUE(ptdb::SameRows(ptdb::KeysOf(static_cast<const PtObject&>(*directo)), filas));

      ptdb::Record record;
      ASSERT_TRUE(ptdb::Decode(bytes, record));
      ASSERT_TRUE(ptdb::RecordFits(*clase, record));
      PtObject* neutro = clase->factory();
      ptdb::ApplyRecord(*neutro, record, nullptr);
      const ptdb::Record otra_vez = ptdb::Engine::BuildRecord(*neutro);
      EXPECT_EQ(ptdb::Encode(otra_vez), bytes);
      EXPECT_TRUE(ptdb::SameRows(ptdb::KeysOf(otra_vez), filas));
      EXPECT_EQ(ptdb::Encode(ptdb::Engine::BuildRecord(*directo)), bytes);
      neutro->Forget();
      directo->Forget();
      ++por_clase[clase->number];
    }
  }
  // Elements, units, processes, lines, budgets, chapters, items, measurements and their lines.
  EXPECT_GE(por_clase.size(), 9U);
}

RegistrosAlmacenadosTest::ResultadoRun RegistrosAlmacenadosTest::LeerResultado() {
  ResultadoRun r;
  r.informe = LeerBytes(kInforme);
  EXPECT_NE(ventana_->BaseLocal(), nullptr);
  if (ventana_->BaseLocal()) ventana_->BaseLocal()->Cerrar();
  const auto raiz = std::filesystem::current_path();
  for (const auto& entrada : std::filesystem::recursive_directory_iterator(raiz)) {
    if (entrada.path().filename() != "objects.dat") continue;
    const std::string nombre = std::filesystem::relative(entrada.path(), raiz).string();
    r.registros[nombre] = Registros(entrada.path());
    r.filas[nombre] = FilasClave(entrada.path());
  }
  return r;
}

// The chapters' amounts price the units from the processes and lines their decompositions left
// loaded: a run that keeps none loaded (and reads each one again from the database) writes the
// same report and leaves the same records and key rows.
TEST_F(RegistrosAlmacenadosTest, TheDecompositionsKeptLoadedLeaveWhatReadingThemAgainLeaves) {
  auto validar = [&](size_t lineas) {
    const size_t antes = EjecucionValidacion::PonerMaximoLineasRetenidas(lineas);
    ventana_->ValidarFichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
    EjecucionValidacion::PonerMaximoLineasRetenidas(antes);
    return LeerResultado();
  };
  const ResultadoRun retenidas = validar(SIZE_MAX);
  const ResultadoRun leidas = validar(0);
  // Half of them: the processes past the budget are read again, the others found loaded.
  const ResultadoRun mitad = validar(5000);
  EXPECT_FALSE(leidas.registros.empty());
  for (const ResultadoRun* r : {&retenidas, &mitad}) {
    EXPECT_EQ(r->informe, leidas.informe);
    EXPECT_TRUE(r->registros == leidas.registros);
    EXPECT_TRUE(r->filas == leidas.filas);
  }
}

// A run whose working database keeps only a few rows in memory (its others in the spill file,
// read back from there by the passes, the recalculation and the closing) writes the same report,
// and leaves the same records and key rows in every data file, as a run that keeps them all.
TEST_F(RegistrosAlmacenadosTest, ARunWhoseWorkingDatabaseSpillsLeavesWhatOneThatDoesNotLeaves) {
  auto validar = [&](size_t umbral) {
    const size_t antes = pt::testing::SetScratchSpillThreshold(umbral);
    ventana_->ValidarFichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
    pt::testing::SetScratchSpillThreshold(antes);
    return LeerResultado();
  };
  const ResultadoRun entero = validar(SIZE_MAX);
  const size_t volcados = pt::testing::ScratchSpills();
  const ResultadoRun volcado = validar(size_t{256} << 10);
  EXPECT_GT(pt::testing::ScratchSpills(), volcados + 10);
  EXPECT_EQ(volcado.informe, entero.informe);
  EXPECT_FALSE(entero.registros.empty());
  EXPECT_TRUE(volcado.registros == entero.registros);
  EXPECT_TRUE(volcado.filas == entero.filas);
}

}  // namespace
