// The rows and key rows of a scratch database while it is open, kept in memory: the file's tables
// `obj`, `keyidx` and `classes` as SQLite holds and orders them, with an undo log per transaction
// level. File serves its row and key operations from here and writes it all into the file when
// the database closes (PtBase::UseScratchStorage).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objectdb/key_row.h"
#include "platform/objectdb/sorted_blocks.h"
#include "platform/objectdb/spill_file.h"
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
  std::string bytes;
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
  MemoryStore() = default;
  MemoryStore(const MemoryStore&) = delete;
  MemoryStore& operator=(const MemoryStore&) = delete;

  // Rows. A row's bytes stay readable until the store next changes or reads another row (a row
  // in the spill file is read into a window the next reads may reuse). A row of the spill file
  // that cannot be read answers false and marks the store unreadable.
  void Put(uint64_t oid, std::string_view data);
  bool Remove(uint64_t oid);  // false when there was no such row
  bool Get(uint64_t oid, std::string_view& data) const;
  // The same for a row at hand: held in memory, or in a window of the spill file read already; a
  // row the file holds beyond the windows answers false and is not read.
  bool GetAtHand(uint64_t oid, std::string_view& data) const;
  bool Unreadable() const { return unreadable_; }
  // Key rows: adding a row that is there, or removing one that is not, changes nothing.
  void AddKey(int64_t mid, const KeyValue& value, uint64_t oid);
  void RemoveKey(int64_t mid, const KeyValue& value, uint64_t oid);
  // The same for an object's key row, as the table would hold it (a real that is not a number,
  // which it stores as NULL, is refused by its NOT NULL and changes nothing).
  void AddKey(const KeyRow& row, uint64_t oid);
  void RemoveKey(const KeyRow& row, uint64_t oid);
  // Every row of the list, of one object (rows of one member key one after another).
  void AddKeys(const KeyList& rows, uint64_t oid);
  // Objects whose key equals the value, by value then identifier.
  void Lookup(int64_t mid, const KeyValue& value, std::vector<uint64_t>& out) const;
  // Objects whose key is a blob starting with the bytes, by value then identifier.
  void LookupPrefix(int64_t mid, std::string_view prefix, std::vector<uint64_t>& out) const;
  void ScanKey(int64_t mid, std::vector<uint64_t>& out) const;
  void ScanClass(int class_number, std::vector<uint64_t>& out) const;
  // Every row in identifier order, given in batches of up to `batch` rows whose bytes stay
  // readable until the visit of the batch returns; false when a row of the spill file could not
  // be read (the rows from there on are not given).
  using RowBatch = std::vector<std::pair<uint64_t, std::string_view>>;
  bool ScanRows(size_t batch, const std::function<void(const RowBatch&)>& visit) const;
  // The same one row at a time, its bytes readable during its visit.
  bool ScanAll(const std::function<void(uint64_t, std::string_view)>& visit) const;
  // Every key row in the key table's order (member key id, value, identifier).
  void ScanKeys(const std::function<void(int64_t, const KeyValue&, uint64_t)>& visit) const;
  void ClearKeys(int class_number);
  // Stored classes and their versions.
  void NoteClass(int class_number, int version);  // keeps a version already noted
  void SetClassVersion(int class_number, int version);
  const std::map<int, int>& classes() const { return classes_; }
  // Whether it holds no row and no key row.
  bool Empty() const { return row_count_ == 0 && key_count_ == 0; }

  // Key rows kept only for the classes something asked about. From DeferKeys on, the objects of a
  // class of which the store held no row and no key row then have no key rows until File builds
  // them from their rows and marks the class built; its rows are kept as every key row from then
  // on. A rollback of the level that built a class takes the rows and the mark back; a commit
  // hands the mark to the level around it. Called outside any level.
  void DeferKeys();
  bool KeysKept(int class_number) const {
    return !deferring_ || (static_cast<size_t>(class_number) < built_.size() && built_[class_number] != 0);
  }
  // The classes whose objects have rows here and no key rows yet.
  void DeferredClasses(std::vector<int>& out) const;
  // Changes made from BuildingKeys(true) to BuildingKeys(false) only add the key rows the rows
  // imply: a level holding nothing else holds no writes (Uncommitted).
  void BuildingKeys(bool building) { building_ = building; }
  void MarkKeysBuilt(int class_number);

  // Transaction levels: depth 0 is the outermost. A rollback puts back every row, key row and
  // class the level changed; a commit of an inner level hands its changes to the one around it.
  void Begin(int depth);
  void Commit(int depth);
  void Rollback(int depth);
  // Whether an open level holds changes (they are not committed yet).
  bool Uncommitted() const;

  // The bytes the rows' arena holds: the live rows' and the replaced or removed ones' not yet
  // given back.
  size_t RowBytesHeld() const { return row_bytes_.used(); }

  // Rows kept on disk. Once SpillTo names a file, the rows held in memory go into it whenever
  // their live bytes exceed `threshold` as an outermost level begins or a row is written: every
  // row held in memory, and every row's bytes an undo entry keeps, is written at the file's end,
  // the rows and the entries point there from then on and the arena they lay in is given back
  // whole. A spilled row written again takes new bytes in memory; one put back by a rollback
  // points at the file again. A write of the file that fails leaves every row in memory and
  // spills nothing more: the file is an economy, never a condition.
  void SpillTo(std::string path, size_t threshold);
  struct SpillCounts {
    size_t spills = 0;      // times rows were written out
    size_t rows = 0;        // rows and undone rows written out
    uint64_t bytes = 0;     // their bytes: the file's size
    size_t reads = 0;       // reads of a row held in the file
    size_t file_reads = 0;  // of them, those the windows did not hold
    uint64_t released = 0;  // bytes of pages no row needed any more, given back to the system
  };
  const SpillCounts& spill_counts() const { return spill_counts_; }
  // Spills of every store so far.
  static size_t SpillsSoFar();

  // Whether anything changed since MarkWritten.
  bool changed() const { return changed_; }
  void MarkWritten() { changed_ = false; }

 private:
  // Bytes copied into large blocks that are never moved: a row's or a text's bytes stay where
  // they were put for as long as the arena lives (or until a compaction of the rows).
  class Arena {
   public:
    // A piece that fits the block being filled (most of them) is copied there at once.
    const char* Keep(std::string_view bytes) {
      if (bytes.size() - 1 < left_ && bytes.size() < kBlockBytes / 4 && next_ != nullptr) {
        char* at = next_;
        std::memcpy(at, bytes.data(), bytes.size());
        next_ += bytes.size();
        left_ -= bytes.size();
        used_ += bytes.size();
        return at;
      }
      return KeepElsewhere(bytes);
    }
    size_t used() const { return used_; }
    void Swap(Arena& other) noexcept;
    // The blocks by address: each one's start and its place among the blocks.
    std::vector<std::pair<uintptr_t, uint32_t>> Starts() const;
    size_t Blocks() const { return blocks_.size(); }
    // Gives a block back; nothing may read what it held any more.
    void Drop(size_t block) { blocks_[block].reset(); }
    // Forgets every piece: the block being filled is kept, empty, and the others given back.
    void Clear();

   private:
    static constexpr size_t kBlockBytes = size_t{1} << 20;
    const char* KeepElsewhere(std::string_view bytes);

    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t left_ = 0;  // free bytes at the end of the last block
    char* next_ = nullptr;
    char* filling_ = nullptr;  // the start of the block being filled
    size_t used_ = 0;
  };

  // A row: its bytes in the rows' arena, or where they lie in the spill file, and its class
  // number. A row of the table is the one of the identifier made of that number and its place (the
  // sequence); a row waiting apart is the one its key names. 16 bytes, as there is one for every
  // sequence handed out.
  struct Row {
    union {
      const char* bytes = nullptr;
      uint64_t at;  // spilled
    };
    uint32_t size = 0;
    uint16_t cls = 0;  // the class number (of a row apart, its low bits only)
    bool held = false;
    bool spilled = false;
  };
  static_assert(sizeof(Row) == 16);
  static Row Held(uint64_t oid, const char* bytes, size_t size) {
    Row row;
    row.bytes = bytes;
    row.size = static_cast<uint32_t>(size);
    row.cls = static_cast<uint16_t>(oid >> kClassShift);
    row.held = true;
    return row;
  }
  static constexpr int kClassShift = 40;  // the class number's place in an object identifier
  static constexpr uint64_t kSeqMask = (uint64_t{1} << kClassShift) - 1;
  // Whether the table's row at the identifier's sequence is that identifier's.
  static bool Holds(const Row& row, uint64_t oid) {
    return row.held && static_cast<uint64_t>(row.cls) == oid >> kClassShift;
  }
  // The identifier of the table's row at `seq`.
  static uint64_t OidAt(const Row& row, uint64_t seq) { return uint64_t{row.cls} << kClassShift | seq; }

  // Integer key rows (references, most of them), by value then identifier.
  struct IntRow {
    int64_t value;
    uint64_t oid;
  };
  struct IntRowLess {
    bool operator()(const IntRow& a, const IntRow& b) const {
      return a.value != b.value ? a.value < b.value : a.oid < b.oid;
    }
  };
  // The others: reals, then texts, then blobs (their bytes in the texts' arena).
  struct OtherRow {
    KeyValue::Class cls;
    uint32_t size;  // a text's or blob's bytes
    union {
      double real;
      uint64_t lead;  // a text's or blob's first eight bytes, the first the most significant
    };
    const char* bytes;
    uint64_t oid;
  };
  static int CompareOther(const OtherRow& a, const OtherRow& b);
  struct OtherRowLess {
    bool operator()(const OtherRow& a, const OtherRow& b) const {
      // Rows of one class mostly differ in their number or their first eight bytes.
      if (a.cls == b.cls) {
        if (a.cls == KeyValue::Class::Real) return a.real != b.real ? a.real < b.real : a.oid < b.oid;
        if (a.lead != b.lead) return a.lead < b.lead;
        if (a.size <= 8 && b.size <= 8) return a.size != b.size ? a.size < b.size : a.oid < b.oid;
      }
      const int c = CompareOther(a, b);
      return c != 0 ? c < 0 : a.oid < b.oid;
    }
  };
  // One member key's rows: the integers apart, merged with the reals where both are held.
  struct MemberRows {
    SortedBlocks<IntRow, IntRowLess> ints;
    SortedBlocks<OtherRow, OtherRowLess> others;
  };
  static bool WholeOf(double d, int64_t& whole);
  static OtherRow OtherOf(KeyValue::Class cls, double real, std::string_view bytes, uint64_t oid);
  // The rows of one member key in the table's order: each row's value as an integer row or
  // another row, and its identifier.
  template <class Visit>
  static void VisitInOrder(const MemberRows& rows, Visit&& visit);

  // One change, as what puts it back; plain bytes, as hundreds of thousands may be logged.
  struct Undo {
    enum class Kind : uint8_t { Row, KeyAdded, KeyRemoved, Class, KeysBuilt };
    Kind kind = Kind::Row;
    bool existed = false;                            // Row, Class: whether there was one before
    bool spilled = false;                            // Row: the bytes before lie in the spill file
    KeyValue::Class cls = KeyValue::Class::Integer;  // a key row's class
    uint32_t size = 0;                               // Row: the size before; a text's size
    int64_t id = 0;    // the row's identifier, the key's member id or the class number
    uint64_t oid = 0;  // a key row's object
    union {
      // A key row's number (an integer, a real's bits); Class: the version before; Row: where in
      // the spill file.
      int64_t number = 0;
      const char* bytes;  // Row: the bytes before (held in memory); a key row's text or blob
    };
    // A key row's value: its bytes for a text or a blob, else its number.
    bool KeyHoldsBytes() const { return cls == KeyValue::Class::Text || cls == KeyValue::Class::Blob; }
    void SetKeyValue(int64_t key_number, const char* key_bytes) {
      if (KeyHoldsBytes())
        bytes = key_bytes;
      else
        number = key_number;
    }
    int64_t KeyNumber() const { return KeyHoldsBytes() ? 0 : number; }
    const char* KeyBytes() const { return KeyHoldsBytes() ? bytes : nullptr; }
  };
  static_assert(sizeof(Undo) == 32);
  // A key value without a copy of its bytes.
  struct KeyView {
    KeyValue::Class cls = KeyValue::Class::Integer;
    int64_t i = 0;
    double d = 0;
    std::string_view bytes;
  };
  static KeyView ViewOf(const KeyValue& value) { return KeyView{value.cls, value.i, value.d, value.bytes}; }
  static bool ViewOfRow(const KeyRow& row, KeyView& view);
  void AddIntegerRow(MemberRows& rows, int64_t mid, int64_t i, uint64_t oid);
  void AddKeyRow(MemberRows& rows, int64_t mid, const KeyView& value, uint64_t oid);
  void LogKeyAdded(int64_t mid, KeyValue::Class cls, int64_t number, const char* bytes, uint32_t size,
                   uint64_t oid);
  void RemoveKeyRow(int64_t mid, const KeyView& value, uint64_t oid);
  void Log(const Undo& undo);
  void ForgetLog();
  static constexpr size_t kKeptLogEntries = 4096;
  bool Logging() const { return !levels_.empty(); }
  bool Fresh(uint64_t oid);
  void DropFresh(uint64_t fresh);
  MemberRows& RowsOf(int64_t mid);
  void InsertKey(MemberRows& rows, KeyValue::Class cls, int64_t number, const char* bytes, uint32_t size,
                 uint64_t oid);
  void EraseKey(MemberRows& rows, KeyValue::Class cls, int64_t number, const char* bytes, uint32_t size,
                uint64_t oid);

  Row* Slot(uint64_t oid);
  const Row* Find(uint64_t oid) const;
  void SetRow(uint64_t oid, const Row& place);
  // The same for new bytes held in the arena.
  void SetHeldRow(uint64_t oid, const char* bytes, size_t size);
  // The row as the undo entry held it before.
  static Row PlaceOf(uint64_t oid, const Undo& undo);
  static void NotePlace(const Row& row, Undo& undo);
  // Adds or takes away the row's bytes from the counts of live bytes.
  void Count(const Row& row, int sign) {
    if (row.spilled) {
      CountSpilled(row, sign);
      return;
    }
    if (sign > 0)
      row_bytes_live_ += row.size;
    else
      row_bytes_live_ -= row.size;
  }
  [[gnu::noinline]] void CountSpilled(const Row& row, int sign);  // kept out of the writes' own path
  bool ReadSpilled(uint64_t at, uint32_t size, std::string_view& data) const;
  // The bytes of the spill file at `at` from a window that holds them, if one does (no read).
  bool InWindow(uint64_t at, uint32_t size, std::string_view& data) const;
  // Counts a row's or an undo entry's bytes in the spill file in or out of the pages they lie in
  // (most rows lie in one page whose count is there already).
  void Refer(uint64_t at, uint32_t size, int sign) {
    const uint64_t page = at >> kSpillPageBits;
    if (size == 0 || page != (at + size - 1) >> kSpillPageBits || page >= page_refs_.size()) {
      ReferPages(at, size, sign);
    } else if (sign > 0) {
      ++page_refs_[page];
    } else if (--page_refs_[page] == 0) {
      pages_unreferenced_.push_back(page);
    }
  }
  void ReferPages(uint64_t at, uint32_t size, int sign);
  void ReferUndo(const Undo& undo, int sign) {
    if (undo.spilled) Refer(static_cast<uint64_t>(undo.number), undo.size, sign);  // a row's place only
  }
  // Gives back the pages of the spill file nothing points into any more.
  void ReleaseUnreferenced();
  // Writes every row held in memory, and the bytes the undo log points at, into the spill file,
  // and gives back their memory; false, with nothing changed, when the file refused them.
  bool SpillRows();
  // Every row held in memory, in the table's order, then those waiting apart, then the bytes the
  // undo log points at; only the places written since the last spill are looked at.
  template <class Visit>
  void ForEachHeld(Visit visit);
  // Notes the place of the table, below the places the next spill walks, if its row took bytes in
  // the arena.
  void NoteHeld(const Row& row, uint64_t seq) {
    if (seq < table_walked_ && !row.spilled && row.size > 0) held_since_spill_.Note(seq);
  }
  // After a failure of the file: nothing more is spilled, and nothing noted.
  void StopNoting();
  void DropRow(uint64_t oid);
  void CompactRows();
  // When no level is open and replaced and removed rows' bytes make up a quarter of the live
  // ones, the live rows are copied out (CompactRows); called as an outermost level begins.
  void CompactIfWasteful();

  // Rows by sequence (an identifier's low bits, handed out in order by the file), so a row is
  // found by indexing, in pages added as the sequences grow: a row never moves (a vector would
  // copy every row into fresh memory each time it grew). A row of a file written elsewhere that
  // does not fit there waits in `stray_`.
  class RowPages {
   public:
    size_t size() const { return pages_.size() << kPageBits; }
    Row& operator[](uint64_t seq) { return pages_[seq >> kPageBits][seq & kPageMask]; }
    const Row& operator[](uint64_t seq) const { return pages_[seq >> kPageBits][seq & kPageMask]; }
    // Places up to the sequence, at least.
    void GrowTo(uint64_t seq) {
      while (size() <= seq) pages_.push_back(std::make_unique<Row[]>(kPageRows));
    }
    // Every place with its sequence.
    template <class Visit>
    void ForEach(Visit visit) {
      for (size_t p = 0; p < pages_.size(); ++p) {
        // Read once: a visit writes rows, which might otherwise be the page's pointer.
        Row* const page = pages_[p].get();
        for (size_t k = 0; k < kPageRows; ++k) visit(uint64_t{p << kPageBits | k}, page[k]);
      }
    }
    template <class Visit>
    void ForEach(Visit visit) const {
      for (size_t p = 0; p < pages_.size(); ++p) {
        const Row* const page = pages_[p].get();
        for (size_t k = 0; k < kPageRows; ++k) visit(uint64_t{p << kPageBits | k}, page[k]);
      }
    }

   private:
    static constexpr int kPageBits = 12;
    static constexpr size_t kPageRows = size_t{1} << kPageBits;
    static constexpr uint64_t kPageMask = kPageRows - 1;
    std::vector<std::unique_ptr<Row[]>> pages_;
  };
  RowPages slots_;
  std::map<uint64_t, Row> stray_;
  // For each class number, the sequences its rows were given span [first, last]: a class scan
  // looks there only.
  struct Span {
    uint64_t first = UINT64_MAX;
    uint64_t last = 0;
  };
  std::vector<Span> spans_;
  // The classes whose span holds a row (a span never empties again), in the order they got one:
  // what the search for classes with unbuilt key rows walks, not every class number.
  std::vector<int> spanned_;
  // Widens the class's span to the sequence; most rows are new ones, beyond their class's last.
  void Widen(size_t cls, uint64_t seq) {
    Span& span = spans_[cls];
    if (seq > span.last && span.first <= span.last)
      span.last = seq;
    else
      WidenAny(cls, seq);
  }
  void WidenAny(size_t cls, uint64_t seq);
  size_t row_count_ = 0;
  Arena row_bytes_;
  size_t row_bytes_live_ = 0;
  std::map<int64_t, MemberRows> keys_;
  size_t key_count_ = 0;
  Arena texts_;
  // The rows of the member keys last added to, by a hash of the key (an object's writes go to a
  // few keys, and the next object's to the same ones).
  struct RowsSlot {
    int64_t mid = -1;
    MemberRows* rows = nullptr;
  };
  std::array<RowsSlot, 64> rows_of_key_{};
  std::map<int, int> classes_;
  // The undo log, in pages of entries that never move: a long log is neither copied as it grows
  // nor asks for room twice its size at each growth; pages emptied by a rollback stay for the
  // next entries.
  class UndoLog {
   public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void push_back(const Undo& undo) {
      if ((size_ & kPageMask) == 0 && (size_ >> kPageBits) == pages_.size())
        pages_.push_back(std::make_unique<Undo[]>(kPageEntries));
      (*this)[size_++] = undo;
    }
    Undo& operator[](size_t k) { return pages_[k >> kPageBits][k & kPageMask]; }
    Undo& back() { return (*this)[size_ - 1]; }
    void pop_back() { --size_; }
    // Empties the log and gives back the pages beyond the room of `kept` entries.
    void Clear(size_t kept) {
      size_ = 0;
      pages_.resize(std::min(pages_.size(), (kept + kPageEntries - 1) >> kPageBits));
    }

   private:
    static constexpr int kPageBits = 11;  // 2 048 entries, 64 KB
    static constexpr size_t kPageEntries = size_t{1} << kPageBits;
    static constexpr size_t kPageMask = kPageEntries - 1;
    std::vector<std::unique_ptr<Undo[]>> pages_;
    size_t size_ = 0;
  };
  UndoLog log_;
  // An open level: where its changes begin in the log; the first sequence it had not seen (the
  // rows of an object with a sequence from there on are all its own, and are not logged: its
  // rollback removes them); the changes it made without logging them.
  struct Level {
    size_t log = 0;
    uint64_t fresh = 0;
    size_t unlogged = 0;
    size_t derived = 0;  // the changes, logged or not, that only built a class's key rows
  };
  std::vector<Level> levels_;
  uint64_t next_fresh_ = 0;  // one beyond the highest sequence of a row or a key row's object
  bool changed_ = false;
  bool deferring_ = false;
  bool building_ = false;
  std::vector<uint8_t> built_;  // by class number: its key rows are kept

  // The spill file and the windows of it read last: a unit's rows were written together and are
  // mostly read together.
  std::string spill_path_;
  size_t spill_threshold_ = SIZE_MAX;
  SpillFile spill_;
  uint64_t spill_end_ = 0;
  bool spill_failed_ = false;
  size_t row_bytes_spilled_ = 0;  // live rows' bytes in the spill file
  // What a spill looks at, so that it costs what it writes and not what the store holds: the
  // places of the table from `table_walked_` on (the table's size at the last spill: rows placed
  // since, mostly new objects'), the places below it whose rows took bytes in the arena since,
  // the rows waiting apart that did, and the undo entries logged since. A place is noted at each
  // write of its row (the table's places a bit each; the rows apart in a list put in order and
  // made unique at the spill, and whenever it has doubled since it last was). Kept from SpillTo on
  // while spills work.
  struct Places {
    std::vector<uint64_t> at;
    size_t unique = 0;  // how many there were when last made unique
    void Note(uint64_t place) {
      at.push_back(place);
      if (at.size() >= 2 * unique + 4096) Settle();
    }
    void Settle();
    void Clear() {
      at.clear();
      unique = 0;
    }
  };
  bool noting_ = false;
  uint64_t table_walked_ = 0;
  // The places of the table below `table_walked_` noted since the last spill, a bit each: the
  // spill walks them in order, each once, however often its row was written.
  struct PlaceBits {
    std::vector<uint64_t> words;
    void Note(uint64_t place) { words[place >> 6] |= uint64_t{1} << (place & 63); }
    template <class Visit>
    void ForEach(Visit visit) const {
      for (size_t w = 0; w < words.size(); ++w)
        for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
          visit(uint64_t{w} << 6 | static_cast<uint64_t>(std::countr_zero(bits)));
    }
    // Forgets every place noted, with room for those below `places`.
    void Reset(uint64_t places) { words.assign((places + 63) >> 6, 0); }
  };
  PlaceBits held_since_spill_;
  Places apart_since_spill_;  // identifiers of the rows waiting apart
  size_t log_since_spill_ = 0;
  struct Window {
    uint64_t at = 0;
    size_t size = 0;
    size_t room = 0;
    uint64_t used = 0;
    std::unique_ptr<char[]> bytes;
  };
  // 64 windows of 64 KB: a window of 256 KB read the recalculation's few rows of a unit with
  // a quarter of a megabyte of others (the hundred-times file read 2.8 GB back for 1.55 GB spilled).
  static constexpr size_t kWindows = 64;
  static constexpr int kWindowBits = 16;
  static constexpr size_t kWindowBytes = size_t{1} << kWindowBits;
  mutable std::array<Window, kWindows> windows_;
  mutable uint64_t window_clock_ = 0;
  mutable size_t last_window_ = 0;
  // The two windows last read from each 64 KB block of the file where a window starts (one more
  // than their place; 0 none), by the block's number modulo the slots: a row lies in a window that
  // starts in its own block or the one before, so a read looks at four windows, not at every one. A
  // window put out of its slot by later ones is read again when asked for, a miss like any other.
  static constexpr size_t kWindowSlots = 1024;
  mutable std::array<std::array<uint8_t, 2>, kWindowSlots> window_at_block_{};
  static_assert(kWindows < 256);
  mutable bool unreadable_ = false;
  mutable SpillCounts spill_counts_;
  // For each block of the spill file (64 KB, the file's writes stop at each one's end), how many
  // rows and undo entries have bytes there ("pages" below). Rows written again and removed leave
  // their old bytes in the file, about a fifth of it in the validator's runs: a block whose count
  // falls to 0 is given back to the system before the next spill writes (its pages in memory are
  // then those that may still be read), and no window reads it again (the system would fill its
  // cache with zeros for it).
  static constexpr int kSpillPageBits = SpillFile::kBlockBits;
  std::vector<uint32_t> page_refs_;
  std::vector<uint64_t> pages_unreferenced_;  // pages whose count fell to 0 since the last release
  bool releasing_ = true;                     // false once the file system refused a release
};

// Whether a change to an object's rows or key rows needs no undo: the object is newer than the
// innermost open level (no sequence as high was seen before it began), so a rollback of any
// open level removes whatever the object holds.
inline bool MemoryStore::Fresh(uint64_t oid) {
  const uint64_t seq = oid & kSeqMask;
  const bool fresh = !levels_.empty() && seq >= levels_.back().fresh;
  if (fresh) {
    ++levels_.back().unlogged;
    if (building_) ++levels_.back().derived;
    changed_ = true;
  }
  next_fresh_ = std::max(next_fresh_, seq + 1);
  return fresh;
}

}  // namespace ptdb
