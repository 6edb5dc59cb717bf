// A scratch base's memory store answers as the file's tables would: the same operations run on
// the store and on SQLite's own `obj` and `keyidx` tables (with savepoints for the levels), and
// every look-up, prefix look-up and scan is compared, in order, with SQLite's. Key rows come both
// as the table's values and as an object's key rows.
#include "platform/objectdb/memory_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/objectdb/sqlite_file.h"
#include "tests/platform/objectdb/fixture.h"

namespace {

using ptdb::KeyValue;
using ptdb::MemoryStore;

class MemoryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    Exec(
        "CREATE TABLE obj(oid INTEGER PRIMARY KEY, data BLOB NOT NULL);"
        "CREATE TABLE keyidx(mid INTEGER NOT NULL, val NOT NULL, oid INTEGER NOT NULL,"
        " PRIMARY KEY(mid, val, oid)) WITHOUT ROWID;");
  }
  void TearDown() override {
    sqlite3_close(db_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Rows beyond `threshold` bytes go to a spill file in a folder of the test's own; the file's
  // name, or empty for a folder that does not exist.
  std::string SpillTo(size_t threshold, bool no_folder = false) {
    char pattern[] = "/tmp/memory_store_test_XXXXXX";
    if (dir_.empty() && ::mkdtemp(pattern) != nullptr) dir_ = pattern;
    const std::string file = ((no_folder ? dir_ / "missing" : dir_) / "objects.dat-spill").string();
    store_.SpillTo(file, threshold);
    return file;
  }

  void Exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  }
  // Runs a statement with (mid, value, oid) bound; the identifiers it answers.
  std::vector<uint64_t> Sql(const char* sql, int64_t mid, const KeyValue* value = nullptr, uint64_t oid = 0) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &s, nullptr), SQLITE_OK) << sql;
    sqlite3_bind_int64(s, 1, mid);
    if (value) ptdb::BindKeyValue(s, 2, *value);
    if (sqlite3_bind_parameter_count(s) >= 3) sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(oid));
    std::vector<uint64_t> out;
    while (sqlite3_step(s) == SQLITE_ROW) out.push_back(static_cast<uint64_t>(sqlite3_column_int64(s, 0)));
    sqlite3_finalize(s);
    return out;
  }

  void AddKey(int64_t mid, const KeyValue& v, uint64_t oid) {
    store_.AddKey(mid, v, oid);
    Sql("INSERT OR IGNORE INTO keyidx(mid, val, oid) VALUES(?1, ?2, ?3)", mid, &v, oid);
  }
  // The same values as one object's key rows, given to the store in one list (a text's row as
  // the table holds it, a blob of its bytes); removed again one row at a time.
  static ptdb::KeyRow RowOf(int64_t mid, const KeyValue& v) {
    ptdb::KeyRow row;
    row.mid = mid;
    if (v.cls == KeyValue::Class::Integer) {
      row.kind = v.i % 2 == 0 ? pt::Value::Kind::Int : pt::Value::Kind::Ref;
      row.i = v.i;
    } else if (v.cls == KeyValue::Class::Real) {
      row.kind = pt::Value::Kind::Real;
      row.d = v.d;
    } else {
      row.kind = pt::Value::Kind::Text;
      row.text = v.bytes;
    }
    return row;
  }
  static KeyValue AsHeld(const KeyValue& v) {
    return v.cls == KeyValue::Class::Text ? KeyValue{KeyValue::Class::Blob, 0, 0, v.bytes} : v;
  }
  void AddRows(const std::vector<std::pair<int64_t, KeyValue>>& rows, uint64_t oid) {
    ptdb::KeyList list;
    for (const auto& [mid, v] : rows) {
      list.push_back(RowOf(mid, v));
      const KeyValue held = AsHeld(v);
      Sql("INSERT OR IGNORE INTO keyidx(mid, val, oid) VALUES(?1, ?2, ?3)", mid, &held, oid);
    }
    store_.AddKeys(list, oid);
  }
  void RemoveRow(int64_t mid, const KeyValue& v, uint64_t oid) {
    store_.RemoveKey(RowOf(mid, v), oid);
    const KeyValue held = AsHeld(v);
    Sql("DELETE FROM keyidx WHERE mid = ?1 AND val = ?2 AND oid = ?3", mid, &held, oid);
  }
  void RemoveKey(int64_t mid, const KeyValue& v, uint64_t oid) {
    store_.RemoveKey(mid, v, oid);
    Sql("DELETE FROM keyidx WHERE mid = ?1 AND val = ?2 AND oid = ?3", mid, &v, oid);
  }
  void Put(uint64_t oid, const std::string& data) {
    store_.Put(oid, data);
    const KeyValue bytes{KeyValue::Class::Blob, 0, 0, data};
    Sql("INSERT OR REPLACE INTO obj(oid, data) VALUES(?3, ?2)", 0, &bytes, oid);
  }
  void Remove(uint64_t oid) {
    store_.Remove(oid);
    Sql("DELETE FROM obj WHERE oid = ?3", 0, nullptr, oid);
  }
  // Every key row of the class's member keys.
  void ClearKeys(int class_number) {
    store_.ClearKeys(class_number);
    Sql("DELETE FROM keyidx WHERE mid BETWEEN ?1 AND ?1 + 255", int64_t{class_number} * 256);
  }
  void Begin(int depth) {
    store_.Begin(depth);
    Exec("SAVEPOINT s" + std::to_string(depth));
  }
  void Commit(int depth) {
    store_.Commit(depth);
    Exec("RELEASE s" + std::to_string(depth));
  }
  void Rollback(int depth) {
    store_.Rollback(depth);
    Exec("ROLLBACK TO s" + std::to_string(depth) + "; RELEASE s" + std::to_string(depth));
  }

  // Every answer of the store against SQLite's, for the member keys and the values given.
  void Compare(const std::vector<int64_t>& mids, const std::vector<KeyValue>& values, const char* step) {
    SCOPED_TRACE(step);
    for (const int64_t mid : mids) {
      std::vector<uint64_t> got;
      store_.ScanKey(mid, got);
      EXPECT_EQ(got, Sql("SELECT oid FROM keyidx WHERE mid = ?1 ORDER BY val, oid", mid)) << "scan " << mid;
      for (const KeyValue& v : values) {
        got.clear();
        store_.Lookup(mid, v, got);
        EXPECT_EQ(got, Sql("SELECT oid FROM keyidx WHERE mid = ?1 AND val = ?2 ORDER BY val, oid", mid, &v))
            << "lookup " << mid << " " << static_cast<int>(v.cls) << " " << v.i << " " << v.d << " "
            << v.bytes;
        if (v.cls != KeyValue::Class::Blob) continue;
        got.clear();
        store_.LookupPrefix(mid, v.bytes, got);
        EXPECT_EQ(got, Sql("SELECT oid FROM keyidx WHERE mid = ?1 AND typeof(val) = 'blob'"
                           " AND (length(?2) = 0 OR substr(val, 1, length(?2)) = ?2) ORDER BY val, oid",
                           mid, &v))
            << "prefix " << mid << " " << v.bytes;
      }
    }
    std::vector<uint64_t> rows;
    std::vector<uint64_t> sql_rows = Sql("SELECT oid FROM obj WHERE ?1 = ?1 ORDER BY oid", 0);
    store_.ScanAll([&](uint64_t oid, std::string_view data) {
      rows.push_back(oid);
      std::string_view got;
      EXPECT_TRUE(store_.Get(oid, got));
      EXPECT_EQ(got, data);
    });
    EXPECT_EQ(rows, sql_rows);
    for (const int cls : {1, 2}) {
      rows.clear();
      store_.ScanClass(cls, rows);
      EXPECT_EQ(rows, Sql("SELECT oid FROM obj WHERE oid >> 40 = ?1 ORDER BY oid", cls)) << "class " << cls;
    }
  }

  static KeyValue Integer(int64_t i) { return KeyValue{KeyValue::Class::Integer, i, 0, {}}; }
  static KeyValue Real(double d) { return KeyValue{KeyValue::Class::Real, 0, d, {}}; }
  static KeyValue Text(std::string s) { return KeyValue{KeyValue::Class::Text, 0, 0, std::move(s)}; }
  static KeyValue Blob(std::string s) { return KeyValue{KeyValue::Class::Blob, 0, 0, std::move(s)}; }

  // Integers, reals (whole or not, equal to integers held), texts and blobs on one member key,
  // many rows on one value and one identifier, removals, nested commits and rollbacks, look-ups
  // between additions: each answer in SQLite's order.
  void MixedValuesManyRowsAndRollbacks() {
    const std::vector<KeyValue> values = {
        Integer(3),
        Integer(-4),
        Integer(int64_t{1} << 53),
        Integer((int64_t{1} << 53) + 1),
        Real(3.0),
        Real(2.5),
        Real(-4.0),
        Real(9007199254740992.0),
        Real(-0.0),
        Integer(0),
        Text("MURO"),
        Text(""),
        Blob(""),
        Blob("MU"),
        Blob("MURO"),
        Blob("MURO01"),
        Blob("muro"),
        Blob("A\xFF"),
        Blob("\xD1"
             "ANDU"),
        Text("MURO01"),
    };
    const std::vector<int64_t> mids = {7 * 256 + 1, 7 * 256 + 2, 9 * 256};
    std::mt19937 random(42);  // NOLINT(cert-msc51-cpp): the same sequence on every run
    auto any = [&](size_t n) { return static_cast<size_t>(random() % n); };
    // Mostly identifiers held before; else objects made since (a sequence beyond every one seen,
    // or one of the last few made), whose changes a rollback takes back whole.
    uint64_t next_seq = 2000;
    auto oid_of = [&](size_t n) {
      const size_t age = any(4);
      const uint64_t seq = age == 0   ? next_seq++
                           : age == 1 ? next_seq - 1 - any(std::min<size_t>(next_seq - 2000, 8) + 1)
                                      : 1 + any(n);
      return (uint64_t{1 + any(2)} << 40) | seq;
    };

    // Many rows on one value and on one identifier fill and split the blocks.
    for (uint64_t k = 1; k <= 700; ++k) {
      AddKey(mids[0], Integer(3), (uint64_t{1} << 40) | (k * 7919 % 1000));
      AddKey(mids[1], Integer(static_cast<int64_t>(k * 7919 % 1000)), uint64_t{2} << 40 | 5);
      Put(uint64_t{1 + k % 2} << 40 | k, std::string(k % 40, static_cast<char>('a' + k % 26)));
      if (k % 97 == 0) Compare(mids, values, "while adding");
    }
    Compare(mids, values, "added");
    // A row of a file written elsewhere: a class numbered high.
    Put(uint64_t{1} << 60 | 3, "high");
    Compare(mids, values, "stray row");

    int depth = 0;
    for (int step = 0; step < 3000; ++step) {
      const size_t what = any(100);
      const int64_t mid = mids[any(mids.size())];
      if (what < 30) {
        AddKey(mid, values[any(values.size())], oid_of(40));
      } else if (what < 45) {
        const uint64_t oid = oid_of(40);
        AddRows({{mids[0], values[any(values.size())]},
                 {mids[0], values[any(values.size())]},
                 {mids[1], values[any(values.size())]},
                 {mids[1], Real(std::numeric_limits<double>::quiet_NaN())},  // stored as NULL: refused
                 {mids[2], values[any(values.size())]}},
                oid);
      } else if (what < 60) {
        RemoveKey(mid, values[any(values.size())], oid_of(40));
      } else if (what < 70) {
        RemoveRow(mid, values[any(values.size())], oid_of(40));
      } else if (what < 75) {
        for (int n = 0; n < 50; ++n) RemoveKey(mids[0], Integer(3), (uint64_t{1} << 40) | any(1000));
      } else if (what < 85) {
        const uint64_t oid = oid_of(300);
        Put(oid, std::string(any(3000), 'x') + std::to_string(step));
      } else if (what < 90) {
        Remove(oid_of(300));
      } else if (what < 94 && depth < 3) {
        Begin(depth++);
      } else if (what < 97 && depth > 0) {
        Commit(--depth);
      } else if (depth > 0) {
        Rollback(--depth);
      }
      if (step % 50 == 0) Compare(mids, values, ("step " + std::to_string(step)).c_str());
    }
    while (depth > 0) Rollback(--depth);
    Compare(mids, values, "rolled back");
    // A class's key rows cleared inside levels: a rollback puts back every integer, real, text and
    // blob row; a commit keeps them cleared.
    Begin(0);
    Begin(1);
    ClearKeys(7);
    Compare(mids, values, "cleared");
    Rollback(1);
    Compare(mids, values, "clearing rolled back");
    ClearKeys(9);
    Commit(0);
    Compare(mids, values, "clearing committed");
    // A sequence far beyond the others.
    Begin(0);
    Put(uint64_t{1} << 40 | 900000, "far");
    Compare(mids, values, "far row");
    Rollback(0);
    Put(uint64_t{2} << 40 | 900000, "far");
    Compare(mids, values, "far row");
  }

  // Rows whose sequences run over several of the row table's pages: put, replaced and removed on
  // both sides of the pages' bounds, made inside a level and rolled back (the rows from the level's
  // first new sequence on go whole), one on a place another class's row holds and one beyond the
  // table's reach; every scan as SQLite's.
  void RowsOverManyPagesOfTheRowTable() {
    const std::vector<int64_t> mids = {7 * 256 + 1};
    auto oid = [](uint64_t cls, uint64_t seq) { return cls << 40 | seq; };
    for (uint64_t seq = 1; seq <= 20000; seq += 7)
      Put(oid(1 + seq % 2, seq), std::string(seq % 13, static_cast<char>('a' + seq % 26)));
    Compare(mids, {}, "spread over pages");
    for (const uint64_t seq : {4095, 4096, 4097, 8191, 8192, 12288})
      Put(oid(2, seq), "bound " + std::to_string(seq));
    Put(oid(1, 4096), "another class's place");
    // Classes beyond the table's reach whose number's low bits are those of the row in the place.
    Put(oid(2 + 65536, 4096), "a class numbered beyond the table's");
    Put(oid(2 + 65536, 4097), "beside");
    Put(oid(2, 4096), "replaced");
    Remove(oid(2, 8191));
    Remove(oid(1, 8184));  // one of the spread rows, the page before
    Remove(oid(2 + 65536, 4097));
    Compare(mids, {}, "at the bounds");
    std::vector<uint64_t> high;
    store_.ScanClass(2 + 65536, high);
    EXPECT_EQ(high, std::vector<uint64_t>{oid(2 + 65536, 4096)});

    Begin(0);
    for (uint64_t seq = 20001; seq <= 30000; seq += 3) Put(oid(1, seq), "made in the level");
    Put(oid(2, 8192), "changed in the level");
    Remove(oid(2, 4097));
    Compare(mids, {}, "inside the level");
    Rollback(0);
    Compare(mids, {}, "rolled back");

    Begin(0);
    for (uint64_t seq = 20001; seq <= 40000; seq += 5) Put(oid(2, seq), "kept");
    Commit(0);
    Put(oid(1, 200000), "beyond the table");
    Compare(mids, {}, "committed");
  }

  sqlite3* db_ = nullptr;
  MemoryStore store_;
  std::filesystem::path dir_;
};

TEST_F(MemoryStoreTest, AnswersAsTheKeyTableOnMixedValuesManyRowsAndRollbacks) {
  MixedValuesManyRowsAndRollbacks();
}

TEST_F(MemoryStoreTest, KeepsRowsOverManyPagesOfTheRowTableAsTheFileTable) {
  RowsOverManyPagesOfTheRowTable();
}

// Rows written again and again inside levels leave their old bytes behind for the levels'
// rollbacks; once no level is open, the next outermost level begins with the live rows moved out
// of the wasted space and the old blocks given back. Every row (small, empty, of a block of its own, waiting
// outside the table) reads as the file's after each step, also after a later level's rollback puts moved rows
// back.
TEST_F(MemoryStoreTest, GivesBackTheBytesOfReplacedRowsOnceNoLevelCanPutThemBack) {
  const std::vector<int64_t> mids = {7 * 256 + 1};
  auto oid = [](uint64_t cls, uint64_t seq) { return cls << 40 | seq; };
  auto text = [](uint64_t seq, int round) {
    return std::string(200 + seq % 300, static_cast<char>('a' + (seq + static_cast<uint64_t>(round)) % 26));
  };
  Put(oid(1, 1), std::string(size_t{600} * 1024, 'L'));  // a block of its own
  Put(oid(2, 2), "");
  Put(oid(1, uint64_t{1} << 30), "far beyond the table");
  for (uint64_t seq = 10; seq < 30000; ++seq) Put(oid(1 + seq % 2, seq), text(seq, 0));
  const size_t live = store_.RowBytesHeld();
  for (int round = 1; round <= 3; ++round) {
    Begin(0);
    Begin(1);
    for (uint64_t seq = 10; seq < 30000; seq += 2) Put(oid(1 + seq % 2, seq), text(seq, round));
    Commit(1);
    Put(oid(1, 1), std::string(size_t{700} * 1024, static_cast<char>('M' + round)));
    Compare(mids, {}, "inside the level");
    EXPECT_GT(store_.RowBytesHeld(), live + live / 4) << "the level keeps the replaced rows";
    Commit(0);
    Compare(mids, {}, "committed");
  }
  Begin(0);
  EXPECT_LT(store_.RowBytesHeld(), live + live / 4) << "given back as the next level begins";
  Compare(mids, {}, "moved");
  for (uint64_t seq = 11; seq < 30000; seq += 2) Put(oid(1 + seq % 2, seq), text(seq, 9));
  Remove(oid(1, 1));
  Put(oid(2, 2), "no longer empty");
  Rollback(0);
  Compare(mids, {}, "a rollback after the rows were moved");
  Begin(0);
  EXPECT_LT(store_.RowBytesHeld(), live + live / 4) << "the rolled back rows' bytes given back";
  Compare(mids, {}, "moved again");
  Commit(0);
}

// The same sequences with the rows spilled to a file whenever a few of their bytes are held:
// spills at outermost levels' beginnings and between writes inside levels, so rollbacks put back
// rows and bytes the file holds, and every row read back from it (rows bigger than a window of it
// among them) reads as the file table's.
class SpilledMemoryStoreTest : public MemoryStoreTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(SpilledMemoryStoreTest, AnswersAsTheFileTables) {
  SpillTo(GetParam());
  MixedValuesManyRowsAndRollbacks();
  const MemoryStore::SpillCounts mixed = store_.spill_counts();
  EXPECT_GT(mixed.spills, 10U);
  EXPECT_GT(mixed.reads, 1000U);
  RowsOverManyPagesOfTheRowTable();
  EXPECT_GT(store_.spill_counts().spills, mixed.spills);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SpilledMemoryStoreTest, ::testing::Values(size_t{1}, size_t{16} << 10));

// Rows spilled as an outermost level begins, written again and removed inside nested levels,
// spilled again half-way through the level (with the bytes its undo entries keep), then rolled
// back; a later compaction moves only the rows held in memory, and the spilled ones still read.
TEST_F(MemoryStoreTest, PutsBackAndCompactsRowsTheSpillFileHolds) {
  const std::vector<int64_t> mids = {7 * 256 + 1};
  auto oid = [](uint64_t cls, uint64_t seq) { return cls << 40 | seq; };
  auto text = [](uint64_t seq, int round) {
    return std::string(20 + seq % 280, static_cast<char>('a' + (seq + static_cast<uint64_t>(round)) % 26));
  };
  Put(oid(1, 1), std::string(size_t{600} * 1024, 'L'));  // larger than a window of the file
  Put(oid(2, 2), "");
  Put(oid(1, uint64_t{1} << 30), "far beyond the table");
  for (uint64_t seq = 10; seq < 3000; ++seq) Put(oid(1 + seq % 2, seq), text(seq, 0));
  SpillTo(size_t{256} << 10);
  Begin(0);
  EXPECT_EQ(store_.spill_counts().spills, 1U);
  EXPECT_EQ(store_.RowBytesHeld(), 0U);
  Compare(mids, {}, "spilled");
  for (uint64_t seq = 10; seq < 3000; seq += 3) Put(oid(1 + seq % 2, seq), text(seq, 1));
  Remove(oid(1, 1));
  Remove(oid(2, 20));
  Begin(1);
  for (uint64_t seq = 10; seq < 3000; seq += 2) Put(oid(1 + seq % 2, seq), text(seq, 2));
  Remove(oid(1, uint64_t{1} << 30));
  Compare(mids, {}, "rewritten");
  Rollback(1);
  Compare(mids, {}, "inner level rolled back");
  Begin(1);
  for (uint64_t seq = 10; seq < 3000; ++seq) Put(oid(1 + seq % 2, seq), text(seq, 3));
  for (uint64_t seq = 3000; seq < 4000; ++seq) Put(oid(2, seq), text(seq, 3));
  EXPECT_GE(store_.spill_counts().spills, 2U) << "spilled inside the levels";
  Commit(1);
  Compare(mids, {}, "spilled inside the levels");
  Rollback(0);
  Compare(mids, {}, "rolled back to the rows of the first spill");

  // No more spills: the rows written again in committed levels leave their old bytes, which
  // the next outermost level gives back.
  SpillTo(size_t{1} << 30);
  const size_t spills = store_.spill_counts().spills;
  size_t live = 0;  // the rows written since the rollback, all others in the spill file
  for (int round = 4; round < 6; ++round) {
    Begin(0);
    live = 0;
    for (uint64_t seq = 10; seq < 3000; seq += 2) {
      Put(oid(1 + seq % 2, seq), std::string(4000 + seq % 1000, static_cast<char>('A' + round)));
      live += 4000 + seq % 1000;
    }
    Commit(0);
  }
  const size_t held = store_.RowBytesHeld();
  Begin(0);
  EXPECT_LT(store_.RowBytesHeld(), held);
  EXPECT_EQ(store_.RowBytesHeld(), live) << "only the rows held in memory moved";
  Compare(mids, {}, "compacted after a spill");
  Commit(0);
  EXPECT_EQ(store_.spill_counts().spills, spills);
}

// A spill file that cannot be made, or that the disk refuses part-way through (a file-size limit,
// from the start or after spills that went well), leaves the rows in memory: every answer is the
// file table's, the rows spilled before still read, and no spill is tried again.
struct SpillFailure {
  const char* what;
  bool no_folder;
  int limit_from_round;  // -1: no limit
};
void PrintTo(const SpillFailure& f, std::ostream* out) { *out << f.what; }

class SpillFailureTest : public MemoryStoreTest, public ::testing::WithParamInterface<SpillFailure> {};

TEST_P(SpillFailureTest, KeepsTheRowsInMemory) {
  const SpillFailure& failure = GetParam();
  const std::vector<int64_t> mids = {7 * 256 + 1};
  auto oid = [](uint64_t cls, uint64_t seq) { return cls << 40 | seq; };
  SpillTo(size_t{64} << 10, failure.no_folder);
  std::ofstream(dir_ / "small") << "x";
  std::optional<FileSizeLimit> limit;
  size_t spills = 0;
  for (int round = 0; round < 4; ++round) {
    if (round == failure.limit_from_round) {
      limit.emplace((dir_ / "small").string(), 50000);
      spills = store_.spill_counts().spills;
    }
    Begin(0);
    for (uint64_t seq = 1; seq < 2000; ++seq)
      Put(oid(1 + seq % 2, static_cast<uint64_t>(round) * 2000 + seq),
          std::string(seq % 100, static_cast<char>('a' + round)));
    for (uint64_t seq = 1; seq < 2000; seq += 5) Put(oid(1 + seq % 2, seq), std::string(seq % 50, 'z'));
    Compare(mids, {}, "written");
    if (round % 2 == 1)
      Rollback(0);
    else
      Commit(0);
    Compare(mids, {}, "ended");
  }
  if (failure.limit_from_round > 0) {
    EXPECT_GT(spills, 0U);
  }
  EXPECT_EQ(store_.spill_counts().spills, spills) << "no spill after the failure";
  EXPECT_GT(store_.RowBytesHeld(), size_t{64} << 10) << "kept in memory";
  EXPECT_FALSE(store_.Unreadable());
}

INSTANTIATE_TEST_SUITE_P(Failures, SpillFailureTest,
                         ::testing::Values(SpillFailure{"NoFolder", true, -1},
                                           SpillFailure{"SizeLimit", false, 0},
                                           SpillFailure{"SizeLimitLater", false, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// A spill file that lost its bytes (cut short behind the store's back) never reads as absent rows:
// the read answers no bytes and marks the store unreadable, and a scan of the rows fails.
TEST_F(MemoryStoreTest, ASpilledRowThatCannotBeReadMarksTheStoreUnreadable) {
  for (uint64_t seq = 1; seq < 100; ++seq) Put(uint64_t{1} << 40 | seq, std::string(100, 'r'));
  SpillTo(1000);
  Begin(0);
  ASSERT_EQ(store_.spill_counts().spills, 1U);
  // The file has no name left: it is found among the process's open files.
  bool cut = false;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.find("objects.dat-spill") != std::string::npos) {
      std::filesystem::resize_file(entry.path(), 0, error);
      cut = !error;
    }
  }
  ASSERT_TRUE(cut);
  std::string_view bytes;
  EXPECT_FALSE(store_.Get(uint64_t{1} << 40 | 50, bytes));
  EXPECT_TRUE(store_.Unreadable());
  EXPECT_FALSE(store_.ScanAll([](uint64_t, std::string_view) {}));
  Rollback(0);
}

// A row at hand is one held in memory or one a window of the spill file holds already: a spilled
// row beyond the windows is not at hand and is not read for it; once a read brings its window in,
// it and the rows beside it are at hand with the bytes Get answers (rows of 100 to 3 000 bytes, so
// the windows' edges fall inside rows).
TEST_F(MemoryStoreTest, ARowIsAtHandOnlyInMemoryOrInAWindowReadAlready) {
  const auto oid = [](uint64_t seq) { return uint64_t{1} << 40 | seq; };
  const auto text = [](uint64_t seq, char round) {
    return std::string(100 + seq * 37 % 2900, round) + std::to_string(seq);
  };
  for (uint64_t seq = 1; seq < 400; ++seq) Put(oid(seq), text(seq, 'a'));
  SpillTo(1000);
  Begin(0);
  ASSERT_EQ(store_.spill_counts().spills, 1U);
  Put(oid(7), text(7, 'b'));  // held in memory again
  std::string_view bytes;
  EXPECT_TRUE(store_.GetAtHand(oid(7), bytes));
  EXPECT_EQ(bytes, text(7, 'b'));
  EXPECT_FALSE(store_.GetAtHand(oid(400), bytes)) << "no such row";
  EXPECT_FALSE(store_.GetAtHand(oid(200), bytes));
  EXPECT_EQ(store_.spill_counts().file_reads, 0U) << "nothing read for a row not at hand";
  ASSERT_TRUE(store_.Get(oid(200), bytes));
  EXPECT_EQ(bytes, text(200, 'a'));
  const size_t file_reads = store_.spill_counts().file_reads;
  size_t at_hand = 0;
  for (uint64_t seq = 1; seq < 400; ++seq) {
    if (seq == 7 || !store_.GetAtHand(oid(seq), bytes)) continue;
    ++at_hand;
    ASSERT_EQ(bytes, text(seq, 'a')) << seq;
  }
  EXPECT_EQ(store_.spill_counts().file_reads, file_reads);
  EXPECT_GT(at_hand, 10U) << "the rows beside it came with its window";
  EXPECT_LT(at_hand, 398U) << "a window holds a part of the file";
  EXPECT_FALSE(store_.GetAtHand(oid(1), bytes)) << "the file's first rows lie in no window read";
  Rollback(0);
}

// Each spill writes every row held in memory once, in the table's order, then the rows waiting
// apart, then the bytes the undo log keeps, whatever happened to them since the last spill: rows
// held before the file was named, a row written again and again, a row put back by a rollback, a
// spilled row removed and written again inside a level rolled back, undo entries of rows in memory
// and of rows in the file. The file holds each spill's bytes in that order, and every row reads as
// the file table's after each step.
TEST_F(MemoryStoreTest, SpillsEachRowHeldOnceInTheTablesOrder) {
  const std::vector<int64_t> mids = {7 * 256 + 1};
  const auto oid = [](uint64_t cls, uint64_t seq) { return cls << 40 | seq; };
  const uint64_t r1 = oid(1, 1), r2 = oid(2, 2), r3 = oid(1, 3), r4 = oid(2, 4), r5 = oid(2, 5),
                 r6 = oid(1, 6);
  const uint64_t apart = oid(1, uint64_t{1} << 30);
  // Rows of ten bytes: a spill as a write or a level's beginning finds more than 25 held.
  const auto bytes = [](const char* name, int version) {
    std::string row = std::string(name) + "." + std::to_string(version);
    row.resize(10, '-');
    return row;
  };
  Put(r1, bytes("r1", 0));
  Put(r2, bytes("r2", 0));
  SpillTo(25);
  Begin(0);
  Put(r3, bytes("r3", 0));
  Put(r1, bytes("r1", 1));  // the first spill: r1.0 r2.0 r3.0
  Put(r1, bytes("r1", 2));
  Put(r1, bytes("r1", 3));
  Put(apart, bytes("s", 0));
  Put(r2, bytes("r2", 1));
  Compare(mids, {}, "rewritten");
  Put(r4, bytes("r4", 0));  // the second: r1.3 r2.1 s.0, the undo log's r1.1 r1.2
  EXPECT_EQ(store_.spill_counts().spills, 2U);
  Begin(1);
  Remove(r3);
  Put(r3, bytes("r3", 1));
  Rollback(1);
  Compare(mids, {}, "a spilled row written again and rolled back");
  Begin(1);
  Put(r1, bytes("r1", 4));
  Begin(2);
  Put(r1, bytes("r1", 5));
  Rollback(2);
  Commit(1);
  Put(r1, bytes("r1", 6));
  Put(r2, bytes("r2", 2));
  Compare(mids, {}, "put back from memory");
  Put(r5, bytes("r5", 0));  // the third: r1.6 r2.2 r4.0, the undo log's r1.4
  EXPECT_EQ(store_.spill_counts().spills, 3U);
  Compare(mids, {}, "spilled inside levels");
  Rollback(0);
  Compare(mids, {}, "rolled back to the first spill's rows");
  Begin(0);
  Put(r1, bytes("r1", 7));
  Put(r2, bytes("r2", 3));
  Put(r1, bytes("r1", 8));
  Put(r2, bytes("r2", 4));
  Put(r6, bytes("r6", 0));
  Commit(0);
  Begin(0);  // the fourth: r1.8 r2.4 r6.0 (the committed level's undo log is gone)
  Compare(mids, {}, "committed and spilled");
  Commit(0);

  // The four spills, one a line.
  std::string expected = bytes("r1", 0) + bytes("r2", 0) + bytes("r3", 0);
  expected += bytes("r1", 3) + bytes("r2", 1) + bytes("s", 0) + bytes("r1", 1) + bytes("r1", 2);
  expected += bytes("r1", 6) + bytes("r2", 2) + bytes("r4", 0) + bytes("r1", 4);
  expected += bytes("r1", 8) + bytes("r2", 4) + bytes("r6", 0);
  const MemoryStore::SpillCounts counts = store_.spill_counts();
  EXPECT_EQ(counts.spills, 4U);
  EXPECT_EQ(counts.rows, 15U);
  EXPECT_EQ(counts.bytes, expected.size());
  // The file has no name left: it is read through the process's open files.
  const auto file_of_spill = [] {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
      if (!error && target.find("objects.dat-spill") != std::string::npos) return entry.path();
    }
    return std::filesystem::path();
  };
  {
    std::ifstream in(file_of_spill(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), expected);
  }

  // Thousands of rows written three times between two spills, the second time backwards: the
  // spill writes each once, in the table's order, their last bytes.
  SpillTo(size_t{1} << 20);
  const auto many = [](uint64_t seq, int round) {
    std::string row = std::to_string(seq) + "." + std::to_string(round);
    row.resize(100, static_cast<char>('a' + round));
    return row;
  };
  for (int round = 0; round < 3; ++round)
    for (uint64_t k = 0; k < 3000; ++k) {
      const uint64_t seq = round == 1 ? 3099 - k : 100 + k;
      Put(oid(1 + seq % 2, seq), many(seq, round));
    }
  SpillTo(25);
  Begin(0);
  for (uint64_t seq = 100; seq < 3100; ++seq) expected += many(seq, 2);
  EXPECT_EQ(store_.spill_counts().spills, 5U);
  EXPECT_EQ(store_.spill_counts().rows, 15U + 3000U);
  Compare(mids, {}, "written three times and spilled");
  Commit(0);
  std::ifstream in(file_of_spill(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), expected);
}

// Rows written again or removed leave their old bytes in the spill file; a page of it that no row
// and no undo entry points into any more is given back to the system (it reads as zeros) before
// the next spill writes. Bytes an open level's undo log still points at are kept, through nested
// levels and spills inside them, so a rollback reads them again; the rows beside the pages given
// back read as written.
TEST_F(MemoryStoreTest, GivesBackTheSpillFilesPagesNoRowOrUndoEntryNeeds) {
  const std::vector<int64_t> mids = {7 * 256 + 1};
  const auto oid = [](uint64_t seq) { return uint64_t{1} << 40 | seq; };
  // Rows of 1 000 bytes, none of them zero, so a page given back shows as zeros in the file.
  const auto row = [](uint64_t seq, int version) {
    std::string bytes = std::to_string(seq) + "." + std::to_string(version) + ".";
    bytes.resize(1000, static_cast<char>('a' + version));
    return bytes;
  };
  std::vector<int> version(210, -1);
  const auto put = [&](uint64_t seq, int v) {
    Put(oid(seq), row(seq, v));
    version[seq] = v;
  };
  const auto expect_rows = [&](const char* step) {
    SCOPED_TRACE(step);
    Compare(mids, {}, step);
    for (uint64_t seq = 10; seq < 210; ++seq) {
      std::string_view got;
      ASSERT_EQ(store_.Get(oid(seq), got), version[seq] >= 0) << seq;
      if (version[seq] >= 0) {
        EXPECT_EQ(got, row(seq, version[seq])) << seq;
      }
    }
  };
  for (uint64_t seq = 10; seq < 210; ++seq) put(seq, 0);
  SpillTo(size_t{64} << 10);
  Begin(0);  // the first spill: the 200 rows, about 49 pages
  ASSERT_EQ(store_.spill_counts().spills, 1U);

  // The middle rows written again in an inner level committed into the outer one, with spills
  // inside: their first bytes are what the outer level's undo log puts back.
  const std::vector<int> first = version;
  Begin(1);
  for (uint64_t seq = 60; seq < 160; ++seq) put(seq, 1);
  Commit(1);
  Remove(oid(200));
  version[200] = -1;
  for (uint64_t seq = 60; seq < 160; ++seq) put(seq, 2);
  EXPECT_GE(store_.spill_counts().spills, 3U);
  EXPECT_EQ(store_.spill_counts().released, 0U) << "the undo log points at every row's first bytes";
  expect_rows("written again inside the levels");
  Rollback(0);
  version = first;
  expect_rows("rolled back: the first bytes read again");

  // Written again and committed: the first bytes and those the rollback left are no row's.
  Begin(0);
  for (uint64_t seq = 60; seq < 160; ++seq) put(seq, 3);
  Remove(oid(200));
  Commit(0);
  version[200] = -1;
  for (uint64_t seq = 160; seq < 200; ++seq) put(seq, 4);  // outside any level, and spilled
  Begin(0);
  const uint64_t released = store_.spill_counts().released;
  EXPECT_EQ(released % 65536, 0U);
  expect_rows("read beside the pages given back");
  Commit(0);

  // The file holds zeros exactly where pages were given back.
  std::filesystem::path file;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error).string().find("objects.dat-spill") !=
        std::string::npos)
      file = entry.path();
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes.size(), store_.spill_counts().bytes);
  uint64_t zeros = 0;
  for (size_t block = 0; block + 65536 <= bytes.size(); block += 65536)
    if (bytes.find_first_not_of('\0', block) >= block + 65536) zeros += 65536;
  EXPECT_EQ(zeros, released);
  // The first spill's second block (rows 75 to 140 of its rows 60 to 159) among them.
  EXPECT_GE(bytes.find_first_not_of('\0', 65536), size_t{131072});
}

}  // namespace
