// Database administration: statuses of opening, read-only and damaged files, copy, delete,
// reorganise, reindex, recovery setting, conversion, and durability across a killed process.
#include "tests/platform/objectdb/fixture.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

class BaseTest : public ObjectDbTest {
 protected:
  PtRoot* root() { return PtBase::POET(); }
  std::string DataFile() const { return Folder() + "/objects.dat"; }
  void Close() {
    ASSERT_EQ(root()->UngetBase(base_), 0);
    base_ = nullptr;
  }
  int Open(const std::string& folder, int mode = 2) {
    PtBase* b = nullptr;
    const int status = root()->GetBase("LOCAL", folder.c_str(), b, mode);
    if (b) root()->UngetBase(b);
    return status;
  }
  int CountIn(const std::string& folder) {
    PtBase* b = nullptr;
    if (root()->GetBase("LOCAL", folder.c_str(), b, 1) != 0) return -1;
    int n = 0;
    {
      PtAllSetOf<Pieza> extent(b);
      n = extent.GetNum();
    }
    root()->UngetBase(b);
    return n;
  }
};

TEST_F(BaseTest, OpeningAnswersTheStatusesTheManagerBranchesOn) {
  PtBase* b = nullptr;
  EXPECT_EQ(root()->GetBase("LOCAL", "nowhere", b, 2), pt::kNoDatabase);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(root()->GetBase("SERVIDOR", Folder().c_str(), b, 2), pt::kNoServer);
  PtDictionary* dict = nullptr;
  ASSERT_EQ(root()->GetDictionary("LOCAL", "dict", dict), 0);
  EXPECT_EQ(dict->CreateBase(Folder().c_str()), pt::kNoSuchObject);  // never overwritten
  // Backslashes and trailing separators name the same database; each GetBase is one client.
  const std::string windows_style = "db\\";
  ASSERT_EQ(root()->GetBase("LOCAL", windows_style.c_str(), b, 2), 0);
  EXPECT_EQ(b, base_);
  EXPECT_EQ(base_->GetNumClients(), 2);
  root()->UngetBase(b);
  EXPECT_TRUE(root()->IsOpen(Folder().c_str()));
  EXPECT_EQ(root()->MapName("LOCAL", "RUROROVE"), "RUROROVE");
  Close();
  EXPECT_FALSE(root()->IsOpen(Folder().c_str()));
}

TEST_F(BaseTest, AReadOnlyFileOpensOnlyForReading) {
  Add("A");
  Close();
  ASSERT_EQ(::chmod(DataFile().c_str(), 0444), 0);
  EXPECT_EQ(Open(Folder(), 2), pt::kCannotOpen);
  EXPECT_EQ(CountIn(Folder()), 1);
}

TEST_F(BaseTest, ADamagedFileOpensWithAFailingStatus) {
  for (int i = 0; i < 200; ++i) Add(("P" + std::to_string(i)).c_str(), i);
  Close();
  std::ifstream in(DataFile(), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_GT(good.size(), 8192u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string garbage_pages = good;
  for (size_t k = 4096; k < garbage_pages.size(); ++k) garbage_pages[k] = static_cast<char>(k * 7919 % 251);
  const Case cases[] = {
      {"empty", ""},
      {"truncated to half", good.substr(0, good.size() / 2)},
      {"truncated mid-page", good.substr(0, good.size() - 100)},
      {"header only", good.substr(0, 100)},
      {"garbage", std::string(good.size(), '\x5A')},
      {"garbage pages after a sound header", garbage_pages},
  };
  for (const auto& c : cases) {
    std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(Open(Folder(), 2), pt::kDamaged) << c.name;
    EXPECT_EQ(Open(Folder(), 1), pt::kDamaged) << c.name;
    PtBase fresh;
    EXPECT_NE(fresh.Reorg(Folder().c_str()), 0) << c.name;
  }
  std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << good;
  EXPECT_EQ(CountIn(Folder()), 200);
}

TEST_F(BaseTest, CopyDeleteReorganiseAndReindex) {
  for (const char* c : {"B", "A", "C"}) Add(c);
  PtBase fresh;
  EXPECT_EQ(fresh.Connect("LOCAL"), 0);
  // Copy of an open base, then of a closed one; an existing copy is never overwritten.
  ASSERT_EQ(fresh.Copy(Folder().c_str(), "copia/uno"), 0);
  EXPECT_EQ(fresh.Copy(Folder().c_str(), "copia/uno"), pt::kNoSuchObject);
  Close();
  ASSERT_EQ(fresh.Copy(Folder().c_str(), "copia\\dos"), 0);
  EXPECT_EQ(CountIn("copia/uno"), 3);
  EXPECT_EQ(CountIn("copia/dos"), 3);

  EXPECT_EQ(fresh.Reorg(Folder().c_str()), 0);
  EXPECT_EQ(fresh.ReIndex(Folder().c_str()), 0);
  ASSERT_EQ(root()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
  {
    PtAllSetOf<Pieza> extent(base_);
    PtOnDemandSet found(base_);
    PtQueryOf<Pieza> q;
    q.PutMember(Pieza::PtClass().Identifier(), kCodigo, 11, 1, "A", 1);
    EXPECT_EQ(extent.Query(&q, &found), 0);  // answered through the rebuilt index
    EXPECT_EQ(found.GetNum(), 1);
    EXPECT_EQ(fresh.Delete(Folder().c_str()), pt::kCannotOpen);  // open bases stay
  }
  Close();
  EXPECT_EQ(fresh.Delete(Folder().c_str()), 0);
  EXPECT_EQ(Open(Folder()), pt::kNoDatabase);
  EXPECT_EQ(fresh.Delete(Folder().c_str()), pt::kNoDatabase);
}

// Every path under the working directory.
std::set<std::string> Contents() {
  std::set<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    paths.insert(entry.path().string());
  return paths;
}

// A copy that fails leaves no file or folder behind (never a partial "objects.dat" that would
// later open as damaged and refuse every copy there as an existing database); the same copy
// succeeds once the cause is gone.
TEST_F(BaseTest, AFailedCopyLeavesNothingBehind) {
  AddLarge(base_, 100);
  ASSERT_TRUE(std::filesystem::create_directory("copias"));
  std::ofstream("copias/fichero") << "not a folder";
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  auto* signal_before = std::signal(SIGXFSZ, SIG_IGN);
  struct Case {
    const char* name;
    const char* destination;
    int status;
    std::function<void()> cause;
    std::function<void()> remedy;
  };
  const Case cases[] = {
      {"inside an open transaction", "copias/uno", pt::kWriteFailed,
       [&] {
         ASSERT_EQ(base_->BeginTransaction(), 0);
         Add("T");
       },
       [&] { ASSERT_EQ(base_->AbortTransaction(), 0); }},
      {"a destination that cannot be written whole", "copias/dos", pt::kWriteFailed,
       [&] {
         struct rlimit limit = before;
         limit.rlim_cur = rlim_t{16} * 1024;
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
       },
       [&] { ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0); }},
      {"a destination under a file", "copias/fichero/tres", pt::kCannotOpen, [] {},
       [] { std::filesystem::remove("copias/fichero"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto contents = Contents();
    c.cause();
    PtBase fresh;
    EXPECT_EQ(fresh.Copy(Folder().c_str(), c.destination), c.status);
    EXPECT_EQ(Contents(), contents);
    c.remedy();
    EXPECT_EQ(fresh.Copy(Folder().c_str(), c.destination), 0);
    EXPECT_EQ(CountIn(c.destination), 100);
  }
  std::signal(SIGXFSZ, signal_before);
}

// What the hook saw: each base with whether it was still open and how many objects it held.
struct Liberadas {
  static inline std::vector<std::pair<PtBase*, int>> vistas;
  static void Anotar(PtBase* base) {
    PtAllSetOf<Pieza> extent(base);
    vistas.emplace_back(base, base->IsOpen() ? extent.GetNum() : -1);
  }
};

TEST_F(BaseTest, TheFreedHookSeesEachBaseOpenJustBeforeItIsFreed) {
  Liberadas::vistas.clear();
  const PtBaseFreeFunction previa = PtRoot::SetBaseFreeFunction(&Liberadas::Anotar);
  Add("A");
  PtBase* again = nullptr;
  ASSERT_EQ(root()->GetBase("LOCAL", Folder().c_str(), again, 2), 0);
  ASSERT_EQ(root()->UngetBase(again), 0);
  EXPECT_TRUE(Liberadas::vistas.empty());  // a client remains: nothing is freed
  PtBase* const first = base_;
  Close();
  ASSERT_EQ(Liberadas::vistas.size(), 1u);
  EXPECT_EQ(Liberadas::vistas[0], std::make_pair(first, 1));

  ASSERT_EQ(root()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
  PtDictionary* dict = nullptr;
  ASSERT_EQ(root()->GetDictionary("LOCAL", "dict", dict), 0);
  ASSERT_EQ(dict->CreateBase("otra", 1), 0);
  PtBase* other = nullptr;
  ASSERT_EQ(root()->GetBase("LOCAL", "otra", other, 2), 0);
  DeinitPOET();  // frees both, each announced while open
  PtRoot::SetBaseFreeFunction(previa);
  ASSERT_EQ(Liberadas::vistas.size(), 3u);
  EXPECT_EQ(Liberadas::vistas[1].second + Liberadas::vistas[2].second, 1);
  EXPECT_NE(Liberadas::vistas[1].first, Liberadas::vistas[2].first);
  base_ = nullptr;
}

TEST_F(BaseTest, RecoverySettingAndExternalBackup) {
  EXPECT_EQ(base_->RecoveryState(), 0);
  EXPECT_EQ(base_->DisableRecovery(), 0);
  EXPECT_EQ(base_->RecoveryState(), pt::kRecoveryOff);
  EXPECT_EQ(base_->EnableRecovery(), 0);
  EXPECT_EQ(base_->RecoveryState(), 0);
  EXPECT_EQ(base_->BeginExternalBackup(), 0);
  EXPECT_EQ(base_->EndExternalBackup(), 0);
  EXPECT_EQ(base_->EnableAuthorization("quertan", 1, 1, 1), 0);
  Close();
  ASSERT_EQ(root()->GetBase("LOCAL", Folder().c_str(), base_, 1), 0);
  EXPECT_EQ(base_->DisableRecovery(), pt::kReadOnly);
}

TEST_F(BaseTest, ClassVersionsDecideBetweenConversionAndMismatch) {
  Add("A");
  Close();
  auto set_version = [&](int version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DataFile().c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE classes SET version = " + std::to_string(version) + " WHERE cls = 9001";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  set_version(2);  // older than the declared 3
  PtBase* b = nullptr;
  EXPECT_EQ(root()->GetBase("LOCAL", Folder().c_str(), b, 2), pt::kOldVersion);
  ASSERT_NE(b, nullptr);  // open, so that it can be converted
  EXPECT_EQ(b->Convert(Folder().c_str()), 0);
  root()->UngetBase(b);
  EXPECT_EQ(Open(Folder()), 0);
  set_version(4);  // newer than the program knows
  EXPECT_EQ(Open(Folder()), pt::kDictionaryMismatch);
}

// A damaged file may hold rows of a class its class table does not list, beyond the sequence it
// noted as next: a sequence names one object whatever its class (a level's abort finds the objects
// it made by sequence alone), so none may be handed out again.
TEST_F(BaseTest, NoSequenceOfARowIsHandedOutAgainEvenOfAnUnlistedClass) {
  Add("A");
  Close();
  constexpr uint64_t kUnlisted = 777777;
  uint64_t beyond = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DataFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE name = 'next_seq'", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    beyond = static_cast<uint64_t>(sqlite3_column_int64(s, 0)) + 5000;
    sqlite3_finalize(s);
    const PtObjId stray(kUnlisted, beyond);
    const std::string sql = "INSERT INTO obj(oid, data) VALUES(" + std::to_string(stray.Value()) + ", X'00')";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  ASSERT_EQ(root()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
  auto* p = new Pieza("B");
  ASSERT_EQ(p->Assign(base_), 0);
  ASSERT_EQ(p->Store(), 0);
  EXPECT_GT(p->GetObjId().Value() & PtObjId::kMaxSequence, beyond);
  p->Forget();
}

// A copy notes the database ids it was copied from; a note that does not read as "<id>:<sequence>"
// pairs makes the file damaged, and the sound one opens.
TEST_F(BaseTest, AMalformedNoteOfTheDatabasesACopyCameFromIsDamage) {
  Add("A");
  PtBase fresh;
  ASSERT_EQ(fresh.Connect("LOCAL"), 0);
  ASSERT_EQ(fresh.Copy(Folder().c_str(), "copia"), 0);
  const std::string datos = "copia/objects.dat";
  std::string sana;
  const auto nota = [&](const char* valor) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(datos.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 valor ? "UPDATE meta SET value = ?1 WHERE name = 'origins'"
                                       : "SELECT value FROM meta WHERE name = 'origins'",
                                 -1, &s, nullptr),
              SQLITE_OK);
    if (valor) sqlite3_bind_text(s, 1, valor, -1, SQLITE_TRANSIENT);
    const int paso = sqlite3_step(s);
    if (!valor && paso == SQLITE_ROW) sana = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    EXPECT_EQ(paso, valor ? SQLITE_DONE : SQLITE_ROW);
    sqlite3_finalize(s);
    sqlite3_close(db);
  };
  nota(nullptr);
  ASSERT_NE(sana.find(':'), std::string::npos);
  for (const char* mala : {"abc", "abc:", ":12", "abc:1x", "abc:-1", "abc:1 def"}) {
    SCOPED_TRACE(mala);
    nota(mala);
    EXPECT_EQ(Open("copia", 1), pt::kDamaged);
  }
  nota(sana.c_str());
  EXPECT_EQ(CountIn("copia"), 1);
}

TEST_F(BaseTest, ABaseOpenForWritingIsRefusedToAnotherProcess) {
  Add("A");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A fresh process: no inherited connection is used.
    PtBase other;
    const int writing = other.Open(Folder().c_str(), 2);
    const int reading = other.Open(Folder().c_str(), 1);
    ::_exit(writing == pt::kCannotOpen && reading == pt::kCannotOpen ? 0 : 1);
  }
  int wstatus = 0;
  ::waitpid(child, &wstatus, 0);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 0);
  Add("B");  // this process still writes
}

TEST_F(BaseTest, EveryStoreThatReturnedSurvivesAKilledProcess) {
  Close();
  DeinitPOET();
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    PtBase* b = nullptr;
    if (PtBase::POET()->GetBase("LOCAL", "db", b, 2) != 0) ::_exit(2);
    for (int i = 0; i < 1000; ++i) {
      auto* p = new Pieza(("K" + std::to_string(i)).c_str(), i);
      p->Assign(b);
      if (p->Store() != 0) ::_exit(3);
      p->Forget();
      const int done = i + 1;
      if (::write(pipe_fds[1], &done, sizeof done) != sizeof done) ::_exit(4);
    }
    ::pause();
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  int acknowledged = 0;
  int value = 0;
  while (acknowledged < 400 && ::read(pipe_fds[0], &value, sizeof value) == sizeof value)
    acknowledged = value;
  ::kill(child, SIGKILL);
  while (::read(pipe_fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
  ::close(pipe_fds[0]);
  int wstatus = 0;
  ::waitpid(child, &wstatus, 0);
  ASSERT_TRUE(WIFSIGNALED(wstatus)) << "child ended by itself: " << WEXITSTATUS(wstatus);
  ASSERT_GE(acknowledged, 400);

  const int stored = CountIn(Folder());
  EXPECT_GE(stored, acknowledged);
  EXPECT_LE(stored, acknowledged + 1);  // at most the store the kill interrupted
  // Every acknowledged object is complete and findable by code.
  ASSERT_EQ(root()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
  PtAllSetOf<Pieza> extent(base_);
  PtOnDemandSet found(base_);
  PtQueryOf<Pieza> q;
  q.PutMember(Pieza::PtClass().Identifier(), kCodigo, 11, 1, ("K" + std::to_string(acknowledged - 1)).c_str(),
              1);
  EXPECT_EQ(extent.Query(&q, &found), 0);
  // New objects after the crash get fresh identities.
  Add("after");
  EXPECT_EQ(extent.GetNum(), stored + 1);
}

// A writer killed inside a commit of the rollback journal (as when it dies while the file is being
// made, or switched to its log) leaves the journal beside the file and the file half written. A
// read-only opening plays the journal back as a writable one does and finds the last sound commit;
// where this process may not write the file it says the file cannot be opened so. Never damaged.
TEST_F(BaseTest, AReadOnlyOpeningAfterAWriterDiedInsideACommitFindsTheLastSoundOne) {
  for (int i = 0; i < 50; ++i) Add(("P" + std::to_string(i)).c_str(), i);
  Close();
  const auto morir_en_un_commit = [&] {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(DataFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(2);
      // A cache of a few pages: the transaction's pages go into the file before it commits.
      if (sqlite3_exec(
              db,
              "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN;"
              " CREATE TABLE mitad(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
              " WHERE i < 3000) INSERT INTO mitad SELECT randomblob(300) FROM n;"
              " DELETE FROM obj;",
              nullptr, nullptr, nullptr) != SQLITE_OK)
        ::_exit(3);
      ::_exit(0);  // dies inside the transaction, as a killed process does
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    ASSERT_EQ(WEXITSTATUS(wstatus), 0);
    ASSERT_TRUE(std::filesystem::exists(DataFile() + "-journal"));
  };
  morir_en_un_commit();
  EXPECT_EQ(Open(Folder(), 1), 0);
  EXPECT_EQ(CountIn(Folder()), 50);
  EXPECT_FALSE(std::filesystem::exists(DataFile() + "-journal"));

  morir_en_un_commit();
  ASSERT_EQ(::chmod(DataFile().c_str(), 0444), 0);
  EXPECT_EQ(Open(Folder(), 1), pt::kCannotOpen);
  ASSERT_EQ(::chmod(DataFile().c_str(), 0644), 0);
  EXPECT_EQ(Open(Folder(), 2), 0);
  EXPECT_EQ(CountIn(Folder()), 50);
}

// A writer the operating system kills at its first write past a size limit, at every moment of
// making a database and its first stores: a read-only opening afterwards finds the last sound
// commit, or no database at all (and the folder takes a new one), never a damaged file.
TEST_F(BaseTest, AWriterKilledWhileMakingTheDatabaseLeavesNoDamagedFile) {
  Close();
  DeinitPOET();
  for (const rlim_t limite : {0, 4096, 30000}) {
    SCOPED_TRACE(limite);
    const std::string folder = "k" + std::to_string(limite);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      struct rlimit limit {};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = limite;
      std::signal(SIGXFSZ, SIG_DFL);  // the first write past the limit kills the process
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || InitPOET() != 0) ::_exit(2);
      PtDictionary* dict = nullptr;
      if (PtBase::POET()->GetDictionary("LOCAL", "dict", dict) != 0 ||
          dict->CreateBase(folder.c_str(), 1) != 0)
        ::_exit(3);
      PtBase* b = nullptr;
      if (PtBase::POET()->GetBase("LOCAL", folder.c_str(), b, 2) != 0) ::_exit(4);
      AddLarge(b, 40);
      ::_exit(5);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << WEXITSTATUS(wstatus);
    ASSERT_EQ(InitPOET(), 0);
    const int abierta = Open(folder, 1);
    EXPECT_TRUE(abierta == pt::kOk || abierta == pt::kNoDatabase) << abierta;
    if (abierta == pt::kNoDatabase) {
      PtDictionary* dict = nullptr;
      ASSERT_EQ(root()->GetDictionary("LOCAL", "dict", dict), 0);
      EXPECT_EQ(dict->CreateBase(folder.c_str(), 1), 0);
    }
    EXPECT_GE(CountIn(folder), 0);
    EXPECT_EQ(Open(folder, 2), pt::kOk);
    DeinitPOET();
  }
  ASSERT_EQ(InitPOET(), 0);
}
// The disk fills while the base, closing, copies its log into the file: the file's new tail is
// left torn, the log whole beside it. Any opening finds every commit, for reading only too.
TEST_F(BaseTest, AFileLeftTornByItsClosingFindsEveryCommitInItsLog) {
  // The room left ends inside a page, or at the end of the third.
  for (const std::uintmax_t resto : {std::uintmax_t{1000}, std::uintmax_t{6144}}) {
    for (const int modo : {1, 2}) {
      SCOPED_TRACE(std::to_string(resto) + " mode " + std::to_string(modo));
      if (!base_) {
        ASSERT_EQ(root()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
      }
      AddLarge(base_, 30);
      const int antes = CountIn(Folder());
      {
        const FileSizeLimit limit(DataFile(), resto);
        Close();
      }
      ASSERT_TRUE(std::filesystem::exists(DataFile() + "-wal"));
      EXPECT_EQ(Open(Folder(), modo), 0);
      EXPECT_EQ(CountIn(Folder()), antes);
    }
  }
}

}  // namespace
