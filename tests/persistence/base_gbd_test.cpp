/*
 * Exercises the database manager through its test wrapper: creating, opening, closing and deleting
 * the two bases of a database (the main one and the one under mmnts), the status check that turns
 * engine codes into messages and exceptions, copies, backups, recovery logs, reindexing and the
 * title file. It also covers the free helpers that normalise folders, validate names and compare
 * data versions. GestorTest cases run in the fixture's working directory, so a relative name such
 * as "B" is a folder there. Contenido() snapshots are compared to show that a failed or refused
 * operation left the directory as it was. ErrorPoet runs a callable and returns the message and
 * code of the error it raises.
 */
#include "persistence/base_gbd.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/objectdb/engine.h"
#include "platform/objectdb/testhooks.h"
#include "tests/persistence/gestor_prueba.h"

namespace fs = std::filesystem;

namespace {
// The absolute working directory as a string, used to build spellings of one folder that differ
// only in trailing separators.
std::string Aqui() { return fs::current_path().string(); }
}  // namespace

TEST_F(GestorTest, WorkingDatabaseLivesCreatedReopenedAndDeletedTwiceInOneProcess) {
  // A file outside the database, so comparing Contenido() after each round shows that deletion
  // removed only the database's folder and kept its neighbour.
  std::ofstream("vecino.txt") << "fuera";
  const auto antes = Contenido();
  // Two rounds in one process check that a deleted database's name can be created again with
  // nothing left over from the first round.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    SCOPED_TRACE(vuelta);
    {
      GestorPrueba gestor("LOCAL");
      // The trailing double separator is stripped, so the manager's folder equals the plain
      // absolute path.
      gestor.Crear(Aqui() + "//", "RUROROVE", "LOCAL");
      EXPECT_EQ(gestor.ObtenerCarpeta(), Aqui());
      ASSERT_NE(gestor.ObtenerBase(), nullptr);
      // Crear opens only the main base; the second one stays null until Abrir.
      EXPECT_EQ(gestor.ObtenerBaseMmnts(), nullptr);  // opened by the next opening
      Guardar(gestor, {"A", "B", "_C"});
      gestor.Cerrar();
      EXPECT_FALSE(gestor.EstaAbierta());
      EXPECT_EQ(gestor.ObtenerBase(), nullptr);
      ASSERT_TRUE(gestor.Abrir(2));
      EXPECT_TRUE(gestor.EstaAbiertaMmnts());
      // A passing open leaves the status at 99, the value the status check sets for 0 and positive
      // codes (see StatusCheck).
      EXPECT_EQ(gestor.ObtenerEstado(), 99);
      EXPECT_EQ(Codigos(gestor), (std::set<std::string>{"A", "B", "_C"}));
      // Unlike notas.txt in the next test, titulo.txt is removed along with the folder, as the
      // exists check after the scope shows.
      std::ofstream(Aqui() + "/RUROROVE/titulo.txt") << "Obra\n";
      gestor.BorrarBaseDatos();
      EXPECT_FALSE(gestor.EstaAbierta());
      // Once deleted there is nothing to open, so Abrir reports false instead of making the
      // database again.
      EXPECT_FALSE(gestor.Abrir(2));
    }
    EXPECT_FALSE(fs::exists("RUROROVE"));
    EXPECT_EQ(Contenido(), antes);
  }
}

TEST_F(GestorTest, DeletingKeepsAFolderThatHoldsAFileOfTheUser) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "BANCO", "LOCAL");
  // notas.txt is not one of the database's files: deletion removes objects.dat and the mmnts base
  // but keeps the folder for this file.
  std::ofstream("BANCO/notas.txt") << "mias";
  gestor.BorrarBaseDatos();
  EXPECT_TRUE(fs::exists("BANCO/notas.txt"));
  EXPECT_FALSE(fs::exists("BANCO/objects.dat"));
  EXPECT_FALSE(fs::exists("BANCO/mmnts"));
}

TEST_F(GestorTest, DeletingUnderANameThatIsNoFolderNameTouchesNothing) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  gestor.Cerrar();
  const auto antes = Contenido();
  // Each name is empty, a dot name, or holds a separator of either kind, so none names a single
  // folder under "B". Opening fails, and deletion throws kNoDatabase quoting the rejected string
  // without touching the disk.
  for (const char* nombre : {"", ".", "..", "B/mmnts", "B/..", "..\\B"}) {
    GestorPrueba malo("B", nombre, "LOCAL");
    EXPECT_FALSE(malo.Abrir(2)) << nombre;
    const auto [mensaje, codigo] = ErrorPoet([&] { malo.BorrarBaseDatos(); });
    EXPECT_EQ(mensaje, std::string("Nombre de base de datos no v\xE1lido: \"") + nombre + "\"");  // á
    EXPECT_EQ(codigo, pt::kNoDatabase);
  }
  EXPECT_EQ(Contenido(), antes);
  // A valid name with no folder on disk gets the plain no-database message instead.
  GestorPrueba nada("", "NADA", "LOCAL");
  EXPECT_EQ(ErrorPoet([&] { nada.BorrarBaseDatos(); }).first, "No hay base de datos");
}

TEST_F(GestorTest, OpeningLadder) {
  {
    GestorPrueba nada("", "NADA", "LOCAL");
    EXPECT_FALSE(nada.Abrir(2));  // no database: false, no exception
    EXPECT_EQ(nada.ObtenerBase(), nullptr);
    // The status keeps the engine's code for the missing database.
    EXPECT_EQ(nada.ObtenerEstado(), pt::kNoDatabase);
  }
  {
    GestorPrueba gestor("LOCAL");
    gestor.Crear(".", "SOLO", "LOCAL");
    Guardar(gestor, {"A"});
    gestor.Cerrar();
    // Without any write bit the writable open fails, so the manager retries for reading and the
    // base reports mode 1 rather than the 2 requested.
    fs::permissions("SOLO/objects.dat",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_TRUE(gestor.Abrir(2));  // retried for reading
    EXPECT_EQ(gestor.ObtenerBase()->GetOpenMode(), 1);
    EXPECT_EQ(Codigos(gestor), std::set<std::string>{"A"});
    EXPECT_TRUE(gestor.EstaAbiertaMmnts());
  }
  {
    GestorPrueba gestor("LOCAL");
    gestor.Crear("", "SIN", "LOCAL");
    gestor.Cerrar();
    // Removes only the second base's data file, with the manager closed.
    gestor.BorrarBaseMmnts();
    EXPECT_FALSE(fs::exists("SIN/mmnts/objects.dat"));
    gestor.BorrarBaseMmnts();      // none there: ends quietly
    ASSERT_TRUE(gestor.Abrir(2));  // the second base is made again
    EXPECT_TRUE(fs::exists("SIN/mmnts/objects.dat"));
    EXPECT_TRUE(gestor.EstaAbiertaMmnts());
  }
  {
    fs::create_directory("ROTA");
    // A data file holding plain text: opening tries to reorganise it, that fails with kDamaged,
    // and the manager keeps no base.
    std::ofstream("ROTA/objects.dat") << "esto no es una base de datos";
    GestorPrueba gestor("", "ROTA", "LOCAL");
    const auto [mensaje, codigo] = ErrorPoet([&] { gestor.Abrir(2); });  // reorganising fails on it
    EXPECT_EQ(mensaje, "Error en la base de datos");
    EXPECT_EQ(codigo, pt::kDamaged);
    EXPECT_EQ(gestor.ObtenerBase(), nullptr);
  }
}

TEST_F(GestorTest, OlderClassesAreConvertedOnlyForWritingAndNewerOnesRefused) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "VIEJA", "LOCAL");
  Guardar(gestor, {"A"});
  gestor.Cerrar();
  // With the stored version set to 0, a read-only open (mode 1) is refused with kOldVersion, while
  // a writing open converts the database, after which a read-only open succeeds.
  VersionAlmacenada("VIEJA", 0);
  auto [mensaje, codigo] = ErrorPoet([&] { gestor.Abrir(1); });
  EXPECT_EQ(mensaje, "Versi\xF3n del diccionario erronea");  // ó
  EXPECT_EQ(codigo, pt::kOldVersion);
  EXPECT_FALSE(gestor.EstaAbierta());  // the check released it
  ASSERT_TRUE(gestor.Abrir(2));
  EXPECT_EQ(Codigos(gestor), std::set<std::string>{"A"});
  gestor.Cerrar();
  ASSERT_TRUE(gestor.Abrir(1));  // converted for good
  gestor.Cerrar();
  // A stored version of 99 is refused even for writing, with kDictionaryMismatch.
  VersionAlmacenada("VIEJA", 99);
  std::tie(mensaje, codigo) = ErrorPoet([&] { gestor.Abrir(2); });
  EXPECT_EQ(mensaje, "El diccionario no corresponde a la base de datos");
  EXPECT_EQ(codigo, pt::kDictionaryMismatch);
}

TEST_F(GestorTest, StatusCheck) {
  GestorPrueba gestor("", "X", "LOCAL");
  struct Caso {
    int estado;
    int queda;  // the status after a check that passes
  };
  // PonerEstado sets the status directly and MensajeEstado checks it: 0 and 7 pass and become 99,
  // while -2005 and -2260 pass unchanged; each code in the table below throws its text with the
  // code itself.
  for (const Caso c : {Caso{0, 99}, Caso{7, 99}, Caso{-2005, -2005}, Caso{-2260, -2260}}) {
    gestor.PonerEstado(c.estado);
    gestor.MensajeEstado();
    EXPECT_EQ(gestor.ObtenerEstado(), c.queda);
  }
  // -32 shares the message of -2032, and -1 gets the generic database error.
  const std::pair<int, const char*> fallos[] = {
      {-2017, "No se puede sobreescribir una base de datos existente"},
      {-2511, "No se puede conectar con el servidor"},
      {-2074, "El diccionario no corresponde a la base de datos"},
      {-2073, "La factoria de clase no corresponde al diccionario"},
      {-2069, "Versi\xF3n de un indice erronea"},
      {-2038, "Versi\xF3n del diccionario erronea"},
      {-2032, "No se puede abrir la base de datos"},
      {-2031, "No hay base de datos"},
      {-2004,
       "No se encuentra la f\xE1"
       "brica de una clase"},
      {-32, "No se puede abrir la base de datos"},
      {-1, "Error en la base de datos"}};
  for (const auto& [estado, texto] : fallos) {
    gestor.PonerEstado(estado);
    const auto [mensaje, codigo] = ErrorPoet([&] { gestor.MensajeEstado(); });
    EXPECT_EQ(mensaje, texto);
    EXPECT_EQ(codigo, estado);
  }
}

TEST_F(GestorTest, FailedCheckReleasesTheDataBaseExceptForAnExistingDatabase) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  // A failed check normally releases the data base: -2017 (existing database) keeps it held, while
  // -2032 releases it and nulls the pointer.
  gestor.PonerEstado(-2017);
  ErrorPoet([&] { gestor.MensajeEstado(); });
  EXPECT_TRUE(gestor.EstaAbierta());
  gestor.PonerEstado(-2032);
  ErrorPoet([&] { gestor.MensajeEstado(); });
  EXPECT_FALSE(gestor.EstaAbierta());
  EXPECT_EQ(gestor.ObtenerBase(), nullptr);
}

TEST_F(GestorTest, ClosingAManagerWithoutDataBaseEnds) {
  GestorPrueba nada("", "NADA", "LOCAL");
  // With no database on disk Cerrar returns at once and creates no folder; on an existing closed
  // database it opens and closes it, and a second Cerrar changes nothing.
  nada.Cerrar();  // nothing to open: ends at once
  EXPECT_FALSE(fs::exists("NADA"));
  {
    GestorPrueba gestor("LOCAL");
    gestor.Crear("", "B", "LOCAL");
  }
  GestorPrueba otro("", "B", "LOCAL");
  otro.Cerrar();  // opens and closes
  EXPECT_FALSE(otro.EstaAbierta());
  otro.Cerrar();
  EXPECT_FALSE(otro.EstaAbierta());
}

TEST_F(GestorTest, ACopiedManagerReleasesOnlyItsOwnHolds) {
  auto fuente = std::make_unique<GestorPrueba>("LOCAL");
  fuente->Crear("", "B", "LOCAL");
  ASSERT_TRUE(fuente->Abrir(2));
  std::ofstream("B/titulo.txt") << "No se lee\n";
  // A copy shares the source's bases and adds one client. Destroying the source drops only its own
  // hold, so the copy can still write. Once the copy goes too, neither base stays open.
  auto copia = std::make_unique<GestorPrueba>(*fuente);
  EXPECT_EQ(copia->ObtenerBase(), fuente->ObtenerBase());
  EXPECT_EQ(copia->ObtenerBaseMmnts(), fuente->ObtenerBaseMmnts());
  EXPECT_EQ(copia->ObtenerBase()->GetNumClients(), 2);
  fuente.reset();
  ASSERT_TRUE(copia->EstaAbierta());
  Guardar(*copia, {"A"});
  copia.reset();
  EXPECT_FALSE(PtBase::POET()->IsOpen("B"));
  EXPECT_FALSE(PtBase::POET()->IsOpen("B/mmnts"));

  // A manager that closes the bases for all leaves no other one holding a freed base.
  GestorPrueba a("", "B", "LOCAL");
  ASSERT_TRUE(a.Abrir(2));
  {
    GestorPrueba b(a);
    // Cerrar closes the bases for every manager sharing them, so the copy's pointers become null
    // rather than pointing at freed bases. When the copy is destroyed it releases nothing, and the
    // reopened base keeps one client.
    a.Cerrar();
    EXPECT_EQ(b.ObtenerBase(), nullptr);
    EXPECT_EQ(b.ObtenerBaseMmnts(), nullptr);
    ASSERT_TRUE(a.Abrir(2));
  }
  EXPECT_TRUE(a.EstaAbierta());
  EXPECT_EQ(a.ObtenerBase()->GetNumClients(), 1);
  // The copy of a closed manager reads the title file.
  a.Cerrar();
  // Copying a closed manager does not open the base, so LeerTitulo reads titulo.txt from disk.
  GestorPrueba c(a);
  EXPECT_EQ(c.LeerTitulo(), "No se lee\n");
}

TEST_F(GestorTest, CopyGivesADatabaseWithTheSameObjectsAndNeverOverwrites) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  Guardar(gestor, {"A", "B"});
  // Copiar leaves the source open for writing with one client. "copias/" and "copias" name the
  // same target, so the second copy is refused.
  EXPECT_TRUE(gestor.Copiar("copias/", "C"));
  EXPECT_EQ(gestor.ObtenerBase()->GetOpenMode(), 2);
  EXPECT_EQ(gestor.ObtenerBase()->GetNumClients(), 1);
  GestorPrueba copia("copias", "C", "LOCAL");
  ASSERT_TRUE(copia.Abrir(2));
  EXPECT_EQ(Codigos(copia), (std::set<std::string>{"A", "B"}));
  const auto [mensaje, codigo] = ErrorPoet([&] { gestor.Copiar("copias", "C"); });
  EXPECT_EQ(mensaje, "No se puede sobreescribir una base de datos existente");
  EXPECT_EQ(codigo, pt::kNoSuchObject);

  // With no source database nothing is copied and no destination folder is made.
  GestorPrueba nada("", "NADA", "LOCAL");
  EXPECT_EQ(ErrorPoet([&] { nada.Copiar("copias", "D"); }).first, "No hay base de datos");
  EXPECT_FALSE(fs::exists("copias/D"));
}

TEST_F(GestorTest, BackupCopiesAWritableSingleClientBaseUnlessForced) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  Guardar(gestor, {"A"});
  gestor.DesactivarRecuperacion();
  // The backup goes to copias/B. Recovery that was turned off beforehand is on afterwards, and a
  // second backup into the same folder is refused.
  gestor.CopiaSeguridad("copias/", false);
  EXPECT_TRUE(gestor.RecuperacionTemporal());
  EXPECT_TRUE(gestor.RecuperacionActiva());  // stays on after a backup
  {
    GestorPrueba copia("copias", "B", "LOCAL");
    ASSERT_TRUE(copia.Abrir(2));
    EXPECT_EQ(Codigos(copia), std::set<std::string>{"A"});
  }
  EXPECT_EQ(ErrorPoet([&] { gestor.CopiaSeguridad("copias", false); }).first,
            "No se puede sobreescribir una base de datos existente");

  GestorPrueba otro(gestor);  // two clients
  // With two clients the unforced backup returns without copying; forcing copies anyway. A
  // read-only base is not copied, even when forced.
  otro.CopiaSeguridad("dos", false);
  EXPECT_FALSE(fs::exists("dos"));
  otro.CopiaSeguridad("dos", true);
  EXPECT_TRUE(fs::exists("dos/B/objects.dat"));
  gestor.Cerrar();
  ASSERT_TRUE(gestor.Abrir(1));
  gestor.CopiaSeguridad("lectura", true);
  EXPECT_FALSE(fs::exists("lectura"));
}

// A backup that fails leaves the destination folder as it was, and a later backup there succeeds.
TEST_F(GestorTest, AFailedBackupLeavesNothingInTheDestination) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  Guardar(gestor, {"A"});
  // The file-size limit is saved so the second case can lower it and its remedy restore it.
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
  // process.
  struct rlimit antes {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  auto* senal = std::signal(SIGXFSZ, SIG_IGN);
  struct Caso {
    const char* nombre;
    const char* destino;
    int codigo;
    std::function<void()> causa;
    std::function<void()> remedio;
  };
  // Each cause makes the backup fail and its remedy undoes it. The destination must then still be
  // empty, and a second backup into it must give a copy holding only "A", without the "T" stored
  // inside the transaction.
  const Caso casos[] = {
      {"inside an open transaction", "uno", pt::kWriteFailed,
       [&] {
         ASSERT_EQ(gestor.ObtenerBase()->BeginTransaction(), 0);
         Guardar(gestor, {"T"});
       },
       [] {}},
      {"a destination that cannot be written whole", "dos", pt::kWriteFailed,
       [&] {
         gestor.IniciarCopiaExterna();  // the log is in the data file: the backup itself writes nothing there
         gestor.TerminarCopiaExterna();
         struct rlimit limite = antes;
         // A 4096-byte limit per file, too small for the copied data file to be written whole.
         limite.rlim_cur = 4096;
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
       },
       [&] { ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &antes), 0); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::create_directory(c.destino);
    // Opened each round because the previous round's failed check released the base.
    ASSERT_TRUE(gestor.Abrir(2));
    c.causa();
    const int codigo = ErrorPoet([&] { gestor.CopiaSeguridad(c.destino, false); }).second;
    c.remedio();
    EXPECT_EQ(codigo, c.codigo);
    EXPECT_TRUE(fs::is_empty(c.destino));
    ASSERT_TRUE(gestor.Abrir(2));  // a failed status check released the data base
    gestor.CopiaSeguridad(c.destino, false);
    GestorPrueba copia(c.destino, "B", "LOCAL");
    ASSERT_TRUE(copia.Abrir(1));
    EXPECT_EQ(Codigos(copia), std::set<std::string>{"A"});
  }
  // Puts back the SIGXFSZ handler that was in place before the test.
  std::signal(SIGXFSZ, senal);
}

TEST_F(GestorTest, RecoveryOnAndOffRemovesOnlyTheDatabaseFoldersLogs) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  ASSERT_TRUE(gestor.Abrir(2));
  EXPECT_TRUE(gestor.RecuperacionActiva());
  // ActivarRecuperacion returns true when recovery was already on and false when it switches it
  // on, as the call further down shows.
  EXPECT_TRUE(gestor.ActivarRecuperacion());
  // Log folders in both bases' folders and one in the working directory; turning recovery off
  // deletes only the first two.
  for (const char* carpeta : {"B/recovery", "B/mmnts/recovery", "recovery"}) {
    fs::create_directories(carpeta);
    std::ofstream(std::string(carpeta) + "/data0000.rcy") << "log";
  }
  gestor.DesactivarRecuperacion();
  EXPECT_FALSE(gestor.RecuperacionActiva());
  EXPECT_FALSE(fs::exists("B/recovery"));
  EXPECT_FALSE(fs::exists("B/mmnts/recovery"));
  EXPECT_TRUE(fs::exists("recovery/data0000.rcy"));  // not this database's
  fs::create_directories("B/recovery");
  gestor.DesactivarRecuperacion();  // already off: nothing is deleted
  EXPECT_TRUE(fs::exists("B/recovery"));
  EXPECT_FALSE(gestor.ActivarRecuperacion());  // switched on now
  EXPECT_TRUE(gestor.RecuperacionActiva());

  // Starting an external copy suspends recovery for the time being, and ending it brings recovery
  // back.
  EXPECT_EQ(gestor.IniciarCopiaExterna(), 0);
  EXPECT_FALSE(gestor.RecuperacionTemporal());
  EXPECT_EQ(gestor.TerminarCopiaExterna(), 0);
  EXPECT_TRUE(gestor.RecuperacionActiva());

  gestor.DesactivarRecuperacion();
  gestor.Cerrar();
  // With the bases closed and the status set to -5, asking about recovery throws with that status
  // as its code.
  gestor.PonerEstado(-5);
  const auto [mensaje, codigo] = ErrorPoet([&] { gestor.RecuperacionActiva(); });
  EXPECT_EQ(mensaje, "The database is not opened.persistence/base_gbd_recuperacion.cpp914");
  EXPECT_EQ(codigo, -5);
  // A base opened for reading cannot have recovery switched on.
  ASSERT_TRUE(gestor.Abrir(1));
  EXPECT_EQ(ErrorPoet([&] { gestor.ActivarRecuperacion(); }).first,
            "The database is not opened for writing.");
}

TEST_F(GestorTest, ReindexAndReorganiseCloseTheBasesAndKeepTheObjects) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  ASSERT_TRUE(gestor.Abrir(2));
  Guardar(gestor, {"A", "B"});
  // Reindexar closes both bases, and the reorganising calls close theirs, so Abrir is needed
  // before the objects can be read.
  gestor.Reindexar();
  EXPECT_FALSE(gestor.EstaAbierta());
  EXPECT_FALSE(gestor.EstaAbiertaMmnts());
  ASSERT_TRUE(gestor.Abrir(2));
  gestor.Reorganizar();
  gestor.ReorganizarMmnts();
  ASSERT_TRUE(gestor.Abrir(2));
  EXPECT_EQ(Codigos(gestor), (std::set<std::string>{"A", "B"}));
  GestorPrueba nada("", "NADA", "LOCAL");
  EXPECT_EQ(ErrorPoet([&] { nada.Reorganizar(); }).first, "No hay base de datos");
}

TEST_F(GestorTest, AuthorisationReopensForWriting) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  Guardar(gestor, {"A"});
  // HabilitarAutorizacion reopens the base for writing, still with one client and with its objects
  // kept.
  gestor.HabilitarAutorizacion();
  ASSERT_TRUE(gestor.EstaAbierta());
  EXPECT_EQ(gestor.ObtenerBase()->GetOpenMode(), 2);
  EXPECT_EQ(gestor.ObtenerBase()->GetNumClients(), 1);
  EXPECT_EQ(Codigos(gestor), std::set<std::string>{"A"});
}

// A working database's two bases are made, opened, written, closed and opened again without a
// sync, and left as self-contained files; a user's database keeps its log and its syncs.
TEST_F(GestorTest, AWorkingDatabaseNeverWaitsForTheDiskAUsersDoes) {
  // A working database (desechable) has files that are not durable, keeps its journal in memory
  // with synchronous at 0, and makes no sync on close. A user's database uses a write-ahead log
  // with synchronous at 1 and syncs.
  for (const bool desechable : {false, true}) {
    SCOPED_TRACE(desechable);
    const int antes = pt::testing::Syncs();
    {
      GestorPrueba gestor("LOCAL");
      gestor.AsignarDesechable(desechable);
      gestor.Crear("", "B", "LOCAL");
      Guardar(gestor, {"A"});
      gestor.HabilitarAutorizacion();
      Guardar(gestor, {"B"});
      for (PtBase* base : {gestor.ObtenerBase(), gestor.ObtenerBaseMmnts()}) {
        ptdb::File& fichero = base->engine()->file();
        EXPECT_EQ(fichero.durable(), !desechable);
        EXPECT_EQ(fichero.Setting("journal_mode"), desechable ? "memory" : "wal");
        EXPECT_EQ(fichero.Setting("synchronous"), desechable ? "0" : "1");
      }
      gestor.Cerrar();
      EXPECT_EQ(pt::testing::Syncs() > antes, !desechable);
      // Either way, after Cerrar no journal side files remain beside objects.dat in either base.
      for (const char* carpeta : {"B", "B/mmnts"}) {
        for (const char* junto : {"-wal", "-shm", "-journal"}) {
          EXPECT_FALSE(fs::exists(std::string(carpeta) + "/objects.dat" + junto)) << carpeta << junto;
        }
      }
      ASSERT_TRUE(gestor.Abrir(2));
      EXPECT_EQ(Codigos(gestor), (std::set<std::string>{"A", "B"}));
      gestor.BorrarBaseDatos();
    }
    EXPECT_FALSE(fs::exists("B"));
  }
}

TEST_F(GestorTest, CreatingOverAnExistingDatabaseIsRefused) {
  GestorPrueba gestor("LOCAL");
  gestor.Crear("", "B", "LOCAL");
  GestorPrueba otro("LOCAL");
  // Creating over an existing database throws the overwrite message and leaves the first manager's
  // base open.
  const auto [mensaje, codigo] = ErrorPoet([&] { otro.Crear("", "B", "LOCAL"); });
  EXPECT_EQ(mensaje, "No se puede sobreescribir una base de datos existente");
  EXPECT_EQ(codigo, pt::kNoSuchObject);
  EXPECT_TRUE(gestor.EstaAbierta());
}

TEST_F(GestorTest, TitleIsTheFirstLineOfTheTitleFile) {
  fs::create_directory("B");
  struct Caso {
    const char* contenido;
    const char* titulo;
  };
  // Only the first line is kept; a CRLF ending becomes a plain newline, text without an ending
  // gets none, and UTF-8 is converted to a single-byte encoding.
  const Caso casos[] = {{"Obra nueva\nsegunda\n", "Obra nueva\n"},
                        {"Sin fin de linea", "Sin fin de linea"},
                        {"Windows\r\nsegunda", "Windows\n"},
                        {"Se\xC3\xB1"
                         "al\n",
                         "Se\xF1"
                         "al\n"}};  // ñ in UTF-8, then Windows-1252
  for (const auto& c : casos) {
    std::ofstream("B/titulo.txt", std::ios::binary | std::ios::trunc) << c.contenido;
    GestorPrueba gestor("", "B", "LOCAL");
    EXPECT_EQ(gestor.LeerTitulo(), c.titulo);
  }
  // A 300-character line is cut to 255 characters and loses its newline.
  std::ofstream("B/titulo.txt", std::ios::binary | std::ios::trunc) << std::string(300, 'x') << "\n";
  GestorPrueba largo("", "B", "LOCAL");
  EXPECT_EQ(largo.LeerTitulo().Narrow(), std::string(255, 'x'));
  // largo keeps the title it read last.
  fs::remove("B/titulo.txt");
  EXPECT_EQ(largo.LeerTitulo().Narrow(), std::string(255, 'x'));  // a missing file changes nothing

  GestorPrueba abierta("LOCAL");
  abierta.Crear("", "C", "LOCAL");
  // Written after Crear, while the manager holds the base.
  std::ofstream("C/titulo.txt") << "no se lee\n";
  EXPECT_EQ(abierta.LeerTitulo(), "");  // a held data base keeps the title field
}

TEST(GestorNombres, ShortNameAndPaths) {
  // NombreCorto keeps the text before the first space and is empty when the name starts with one.
  EXPECT_EQ(BaseGBD("", "Obra de prueba", "LOCAL").NombreCorto(), "Obra");
  EXPECT_EQ(BaseGBD("", "0001", "LOCAL").NombreCorto(), "0001");
  EXPECT_EQ(BaseGBD("", " x", "LOCAL").NombreCorto(), "");
  EXPECT_EQ(BaseGBD("a/b\\\\//", "n", "LOCAL").ObtenerCarpeta(), "a/b");
  // RutaBaseDatos turns backslashes into slashes, collapses repeated separators, drops "."
  // segments and cancels ".." against a preceding segment. It keeps a leading ".." and the slash
  // of a bare root.
  const std::pair<const char*, const char*> rutas[] = {{"a/b///", "a/b/n"}, {"a\\b\\", "a/b/n"},
                                                       {"", "n"},           {"/", "/n"},
                                                       {"//", "/n"},        {".", "n"},
                                                       {"./", "n"},         {"./a//./b", "a/b/n"},
                                                       {"a/..", "n"},       {"../a/../b", "../b/n"}};
  for (const auto& [carpeta, ruta] : rutas) EXPECT_EQ(RutaBaseDatos(carpeta, "n"), ruta) << carpeta;
  for (const char* nombre : {"", ".", "..", "a/b", "..\\x"}) {
    EXPECT_FALSE(NombreBaseDatosValido(nombre)) << nombre;
    // An invalid name makes RutaBaseDatos throw error_poet instead of building a path.
    EXPECT_THROW(RutaBaseDatos("c", nombre), error_poet) << nombre;
  }
}

TEST(GestorNombres, DataVersionsCompareAsNumbers) {
  struct Caso {
    const char* a;
    const char* b;
    int signo;
  };
  // Parts are compared as numbers, not characters: "11.0" is above "7.00", "7.0" equals "7.00",
  // "6.5" is below "6.10", the empty string is below "6.00", and "x" equals "0". Only the sign of
  // the result is checked.
  const Caso casos[] = {{"11.0", "7.00", 1}, {"6.00", "7.00", -1}, {"7.0", "7.00", 0},
                        {"", "6.00", -1},    {"6.5", "6.10", -1},  {"x", "0", 0}};
  for (const auto& c : casos) {
    const int r = CompararVersiones(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a << " " << c.b;
  }
}
