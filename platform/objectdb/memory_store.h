// The rows and key rows of a scratch database while it is open, kept in memory: the file's tables
// `obj`, `keyidx` and `classes` as SQLite holds and orders them, with an undo log per transaction
// level. File serves its row and key operations from here and writes it all into the file when
// the database closes (PtBase::UseScratchStorage). Everything the tables hold lives in one pool,
// given back whole when the store goes (no row is freed one by one).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objectdb/value.h"

namespace ptdb {

// A value of the key table as SQLite stores it: an integer (integers, references), a real, a text
// or a blob (texts are bound as blobs of Windows-1252 bytes; rows of text come only from files
// written elsewhere).
struct KeyValue {
  enum class Class : uint8_t { Integer, Real, Text, Blob };
  Class cls = Class::Integer;
  int64_t i = 0;
  double d = 0;
  std::pmr::string bytes;  // a key row's bytes come from its store's pool
};

// A value as the key table would hold it; false for what SQLite stores as NULL (a null, a list,
// not a number), which the table's NOT NULL refuses and so never holds.
bool ToKeyValue(const pt::Value& v, KeyValue& out);

// Three-way comparison in the order of the key table's index: numbers by value (an integer and
// a real compared exactly), then texts, then blobs, both by their bytes.
int CompareKeyValues(const KeyValue& a, const KeyValue& b);

// The same order on neutral values, as the key table holds them; values it does not hold (null,
// not a number) sort first.
int KeyOrder(const pt::Value& a, const pt::Value& b);

class MemoryStore {
 public:
  struct KeyRow {
    KeyValue value;
    uint64_t oid;
  };
  struct KeyRowLess {
    bool operator()(const KeyRow& a, const KeyRow& b) const {
      // Integers (references, most rows) without the general comparison.
      if (a.value.cls == KeyValue::Class::Integer && b.value.cls == KeyValue::Class::Integer)
        return a.value.i != b.value.i ? a.value.i < b.value.i : a.oid < b.oid;
      const int c = CompareKeyValues(a.value, b.value);
      return c != 0 ? c < 0 : a.oid < b.oid;
    }
  };
  // Rows are added by the hundred thousand and seldom removed: their nodes come from a pool.
  using KeyRows = std::pmr::set<KeyRow, KeyRowLess>;
  using Rows = std::pmr::map<uint64_t, std::pmr::string>;
  using Keys = std::pmr::map<int64_t, KeyRows>;

  MemoryStore();
  MemoryStore(const MemoryStore&) = delete;
  MemoryStore& operator=(const MemoryStore&) = delete;
  // Gives the pool back at once: the tables' nodes and bytes are not visited.
  ~MemoryStore();

  // Rows.
  void Put(uint64_t oid, const std::string& data);
  bool Remove(uint64_t oid);  // false when there was no such row
  const std::pmr::string* Get(uint64_t oid) const;
  // Key rows: adding a row that is there, or removing one that is not, changes nothing.
  void AddKey(int64_t mid, const KeyValue& value, uint64_t oid);
  void RemoveKey(int64_t mid, const KeyValue& value, uint64_t oid);
  // Objects whose key equals the value, by value then identifier.
  void Lookup(int64_t mid, const KeyValue& value, std::vector<uint64_t>& out) const;
  // Objects whose key is a blob starting with the bytes, by value then identifier.
  void LookupPrefix(int64_t mid, std::string_view prefix, std::vector<uint64_t>& out) const;
  void ScanKey(int64_t mid, std::vector<uint64_t>& out) const;
  void ScanClass(int class_number, std::vector<uint64_t>& out) const;
  void ScanAll(const std::function<void(uint64_t, std::string_view)>& visit) const;
  void ClearKeys(int class_number);
  // Stored classes and their versions.
  void NoteClass(int class_number, int version);  // keeps a version already noted
  void SetClassVersion(int class_number, int version);
  const std::map<int, int>& classes() const { return classes_; }

  // Transaction levels: depth 0 is the outermost. A rollback puts back every row, key row and
  // class the level changed; a commit of an inner level hands its changes to the one around it.
  void Begin(int depth);
  void Commit(int depth);
  void Rollback(int depth);
  // Whether an open level holds changes (they are not committed yet).
  bool Uncommitted() const;

  // Everything, in the tables' orders, for writing into the file.
  const Rows& rows() const { return rows_; }
  const Keys& keys() const { return keys_; }
  // Whether anything changed since MarkWritten.
  bool changed() const { return changed_; }
  void MarkWritten() { changed_ = false; }

 private:
  // One change, as what puts it back; 64 bytes, as hundreds of thousands may be logged.
  struct Undo {
    enum class Kind : uint8_t { Row, KeyAdded, KeyRemoved, Class };
    Kind kind = Kind::Row;
    bool existed = false;                            // Row, Class: whether there was one before
    KeyValue::Class cls = KeyValue::Class::Integer;  // a key row's value: its class,
    int version = 0;                                 // Class: the version before
    int64_t id = 0;      // the row's identifier, the key's member id or the class number
    uint64_t oid = 0;    // a key row's object
    int64_t number = 0;  // a key row's number (a real's bits)
    std::string bytes;   // Row: the bytes before; a key row's text or blob
  };
  // The rows and key rows, made in the pool and never destroyed one by one: everything they
  // hold is allocated from the pool (a key row's bytes too), so giving the pool back frees it all.
  struct Tables {
    explicit Tables(std::pmr::memory_resource* pool) : rows(pool), keys(pool) {}
    Rows rows;
    Keys keys;
  };
  static void KeepValue(Undo& undo, const KeyValue& value);
  static KeyValue TakeValue(Undo& undo);
  // A key row whose bytes come from the pool, to be kept in the tables.
  KeyRow PooledRow(const KeyValue& value, uint64_t oid);
  void Log(Undo undo);
  KeyRows& RowsOf(int64_t mid);
  bool Logging() const { return !marks_.empty(); }

  std::pmr::unsynchronized_pool_resource pool_;  // declared before the tables that live in it
  Tables& tables_;
  Rows& rows_;
  Keys& keys_;
  int64_t last_mid_ = -1;  // the key of the rows last added to, which the next add is most often for
  KeyRows* last_rows_ = nullptr;
  std::map<int, int> classes_;
  std::deque<Undo> log_;       // grows by blocks: a long transaction never copies it whole
  std::vector<size_t> marks_;  // where each open level's changes begin in the log
  bool changed_ = false;
};

}  // namespace ptdb
