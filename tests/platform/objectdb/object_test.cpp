// Objects: identity map and holds, storing, loading with Activate, deleting, polymorphic loads.
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/objectdb/record.h"
#include "tests/platform/objectdb/fixture.h"

namespace {

// Adds nothing to ObjectDbTest; the tests below use its base_, dir_, Add, Reopen and Folder.
class ObjectTest : public ObjectDbTest {};

TEST_F(ObjectTest, LoadingTwiceGivesOneInstanceHeldTwiceAndTwoForgetsEvictIt) {
  Add("A", 1, 2.5);
  Reopen();
  PtAllSetOf<Pieza> extent(base_);
  Pieza* first = nullptr;
  Pieza* second = nullptr;
  // Both Gets reach the same stored object, so the identity map hands back one instance and each
  // Get adds a hold, which makes the count 2.
  ASSERT_EQ(extent.Get(first, 0, 0), 0);
  ASSERT_EQ(extent.Get(second, 0, 0), 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->GetHoldCount(), 2);
  EXPECT_EQ(first->activaciones_, 1);  // Activate ran once, on the load
  EXPECT_EQ(first->codigo_, "A");
  EXPECT_EQ(first->precio_, 2.5);
  const PtObjId id = first->GetObjId();
  // Each Forget drops one hold; while one is still held the object stays in the identity map.
  EXPECT_EQ(first->Forget(), 0);
  EXPECT_EQ(pt::testing::IsInMemory(base_, id), true);
  EXPECT_EQ(first->Forget(), 0);
  EXPECT_FALSE(pt::testing::IsInMemory(base_, id));  // evicted and destroyed
  Pieza* again = nullptr;
  // After eviction a load builds a new instance, so its holds and its Activate count start again
  // at 1.
  ASSERT_EQ(extent.Get(again, 0, 0), 0);
  EXPECT_EQ(again->GetHoldCount(), 1);
  EXPECT_EQ(again->activaciones_, 1);
  again->Forget();
}

TEST_F(ObjectTest, StoredValuesSurviveReopeningInEveryMemberType) {
  // Not yet stored: storing p below is what writes it, through padre_ and hijas_.
  auto* hija = new Pieza("H");
  hija->Assign(base_);
  auto* p = new PiezaEspecial(
      "P\xF1"
      "1",
      "texto \x80");  // ñ and € as Windows-1252 bytes
  p->orden_ = -7;
  p->precio_ = 1.0 / 3.0;
  p->claves_.Append("uno");
  p->claves_.Append(PtString(L"dos \u00E1"));
  p->fecha_ = PtDate(29, 2, 2024);
  p->padre_.SetReference(hija);  // not stored yet: stored with p
  p->hijas_.Append(hija);
  ASSERT_EQ(p->Assign(base_), 0);
  // Depth 0 still writes the new object that padre_ and hijas_ refer to, as the IsStored check
  // after it shows.
  ASSERT_EQ(p->Store(0), 0);
  EXPECT_TRUE(hija->IsStored());
  // Taken before the reopen and compared after it, so the info must come back from what was
  // stored.
  const PtString info = p->GetInfo();
  EXPECT_FALSE(info.IsEmpty());
  p->Forget();
  hija->Forget();
  // Reopening drops the in-memory instances, so everything below is read back from the stored
  // records.
  Reopen();

  PtAllSetOf<Pieza> extent(base_);
  // Sorted by code, "H" comes before the code starting with "P" because byte 'H' is below 'P', so
  // index 1 is the PiezaEspecial.
  ASSERT_EQ(extent.SortByIndex("codigoPiezaIX_"), 0);
  ASSERT_EQ(extent.GetNum(), 2);
  Pieza* loaded = nullptr;
  ASSERT_EQ(extent.Get(loaded, 1, 0), 0);
  auto* especial = dynamic_cast<PiezaEspecial*>(loaded);  // comes back as itself
  ASSERT_NE(especial, nullptr);
  EXPECT_EQ(especial->codigo_,
            "P\xF1"
            "1");
  EXPECT_EQ(especial->texto_, "texto \x80");
  EXPECT_EQ(especial->orden_, -7);
  EXPECT_EQ(especial->precio_, 1.0 / 3.0);
  EXPECT_EQ(especial->fecha_, PtDate(29, 2, 2024));
  EXPECT_EQ(especial->GetInfo(), info);
  ASSERT_EQ(especial->claves_.GetNum(), 2);
  PtString clave;
  // The second key was appended as a wide string; reading it back as wide checks the accented
  // letter survives the round trip.
  especial->claves_.Get(clave, 1, 0);
  EXPECT_EQ(clave.Wide(), L"dos \u00E1");
  Pieza* padre = nullptr;
  ASSERT_EQ(especial->padre_.Get(padre), 0);
  EXPECT_EQ(padre->codigo_, "H");
  Pieza* primera = nullptr;
  ASSERT_EQ(especial->hijas_.Get(primera, 0, 0), 0);
  // padre_ and hijas_ refer to the same stored object, so the identity map gives one pointer; each
  // Get added a hold, hence the two Forgets.
  EXPECT_EQ(primera, padre);
  primera->Forget();
  padre->Forget();
  especial->Forget();
}

TEST_F(ObjectTest, DeleteRemovesTheObjectAndAnswersNoSuchObjectTheSecondTime) {
  auto* p = new Pieza("A");
  // Delete on an object that was never stored answers kNoSuchObject, even before any base is
  // assigned.
  EXPECT_EQ(p->Delete(), pt::kNoSuchObject);  // never stored
  p->Assign(base_);
  ASSERT_EQ(p->Store(), 0);
  EXPECT_EQ(p->Delete(), 0);
  // The first Delete removed the record, so a second one finds nothing to remove.
  EXPECT_EQ(p->Delete(), pt::kNoSuchObject);
  EXPECT_FALSE(p->IsStored());
  PtAllSetOf<Pieza> extent(base_);
  EXPECT_EQ(extent.GetNum(), 0);
  // Delete removes the stored record but not the instance; the holder still has to Forget it.
  p->Forget();
}

TEST_F(ObjectTest, DeleteWithDepthTakesTheObjectListAlongButNotReferences) {
  auto* propia = new Pieza("propia");
  auto* referida = new Pieza("referida");
  auto* p = new Pieza("P");
  p->Assign(base_);
  p->propias_.Append(propia);
  p->hijas_.Append(referida);
  ASSERT_EQ(p->Store(0), 0);
  // Depth 1 takes along what propias_ holds but leaves what hijas_ only refers to, so referida
  // stays stored.
  EXPECT_EQ(p->Delete(1), 0);
  EXPECT_FALSE(propia->IsStored());
  EXPECT_TRUE(referida->IsStored());
  for (auto* o : {propia, referida, p}) o->Forget();
}

TEST_F(ObjectTest, LoadingUsesTheLoadingConstructorWhenTheClassHasOne) {
  auto* o = new Otra();
  o->nombre_ = "x";
  o->Assign(base_);
  ASSERT_EQ(o->Store(), 0);
  o->Forget();
  Reopen();
  PtAllSetOf<Otra> extent(base_);
  Otra* loaded = nullptr;
  ASSERT_EQ(extent.Get(loaded, 0, 0), 0);
  // Set only by the loading constructor, not by the default one used when the object was first
  // made.
  EXPECT_TRUE(loaded->built_for_loading_);
  EXPECT_EQ(loaded->nombre_, "x");
  // Unget gives back the hold that Get added, in place of Forget.
  extent.Unget(loaded);
}

TEST_F(ObjectTest, RefreshReloadsStoredValuesAndRunsActivate) {
  auto* p = new Pieza("A", 1);
  p->Assign(base_);
  ASSERT_EQ(p->Store(), 0);
  p->orden_ = 99;
  // Refresh discards the unsaved 99 and rereads the stored 1; the Activate count of 1 comes from
  // the refresh, since this object was never loaded.
  EXPECT_EQ(p->Refresh(), 0);
  EXPECT_EQ(p->orden_, 1);
  EXPECT_EQ(p->activaciones_, 1);
  p->Forget();
}

// A deleted object may be given to another database: it is stored there as a new object under an
// identifier of that database (never over the object that database already holds under the
// identifier it had), and the first database's identity map lets it go.
TEST_F(ObjectTest, ADeletedObjectGivenToAnotherBaseIsStoredThereAsANewOne) {
  PtDictionary* dict = nullptr;
  ASSERT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", dict), 0);
  const std::string otra = (dir_ / "db2").string();
  // A second database is created under dir_ and opened, so the object can move between two bases.
  ASSERT_EQ(dict->CreateBase(otra.c_str(), 1), 0);
  PtBase* segunda = nullptr;
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", otra.c_str(), segunda, 2), 0);
  // X takes an identifier in the second base first, so storing P there under its old identifier
  // would overwrite it; the count of two objects below catches that.
  auto* x = new Pieza("X", 1);
  ASSERT_EQ(x->Assign(segunda), 0);
  ASSERT_EQ(x->Store(), 0);
  x->Forget();

  auto* p = new Pieza("P", 2);
  ASSERT_EQ(p->Assign(base_), 0);
  ASSERT_EQ(p->Store(), 0);
  const PtObjId primero = p->GetObjId();
  ASSERT_EQ(p->Delete(), 0);
  ASSERT_EQ(p->Assign(segunda), 0);
  // Once deleted and assigned elsewhere, the first base's identity map no longer holds P under its
  // old identifier.
  EXPECT_FALSE(pt::testing::IsInMemory(base_, primero));
  ASSERT_EQ(p->Store(), 0);
  EXPECT_TRUE(pt::testing::IsInMemory(segunda, p->GetObjId()));
  p->Forget();

  ASSERT_EQ(PtBase::POET()->UngetBase(segunda), 0);
  // Ungetting and reopening the second base makes the extent read stored rows rather than
  // instances still in memory.
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", otra.c_str(), segunda, 2), 0);
  PtAllSetOf<Pieza> extent(segunda);
  ASSERT_EQ(extent.GetNum(), 2);
  int x_vistas = 0;
  int p_vistas = 0;
  for (int k = 0; k < 2; ++k) {
    Pieza* pieza = nullptr;
    ASSERT_EQ(extent.Get(pieza, k, 0), 0);
    // Counted by code rather than by position, so the test does not depend on the extent's order.
    x_vistas += pieza->codigo_ == "X" ? 1 : 0;
    p_vistas += pieza->codigo_ == "P" ? 1 : 0;
    pieza->Forget();
  }
  EXPECT_EQ(x_vistas, 1);
  EXPECT_EQ(p_vistas, 1);
  PtAllSetOf<Pieza> primera(base_);
  EXPECT_EQ(primera.GetNum(), 0);
  ASSERT_EQ(PtBase::POET()->UngetBase(segunda), 0);
}

TEST_F(ObjectTest, StoreNeedsAnOpenWritableBase) {
  auto* p = new Pieza("A");
  // Without an assigned base, Store answers kNotOpened.
  EXPECT_EQ(p->Store(), pt::kNotOpened);
  p->Assign(base_);
  ASSERT_EQ(p->Store(), 0);
  p->Forget();
  // Reopened with mode 1, reported back by GetOpenMode; a Store into it answers kReadOnly.
  Reopen(1);
  EXPECT_EQ(base_->GetOpenMode(), 1);
  auto* q = new Pieza("B");
  q->Assign(base_);
  EXPECT_EQ(q->Store(), pt::kReadOnly);
  q->Forget();
}

TEST_F(ObjectTest, AFailedWriteChangesNothingStoredAndLeavesTheObjectNew) {
  Add("A", 1);
  auto* p = new Pieza("B", 2);
  p->Assign(base_);
  pt::testing::InjectWriteFailures(1);
  // With a write failure injected, Store answers kWriteFailed and the object keeps a null
  // identifier and stays unstored.
  EXPECT_EQ(p->Store(), pt::kWriteFailed);
  EXPECT_FALSE(p->IsStored());
  EXPECT_TRUE(p->GetObjId().IsNull());
  // A failing commit of a change to a stored object leaves the stored values.
  PtAllSetOf<Pieza> extent(base_);
  Pieza* a = nullptr;
  ASSERT_EQ(extent.Get(a, 0, 0), 0);
  a->orden_ = 50;
  pt::testing::InjectWriteFailures(1);
  EXPECT_EQ(a->Store(), pt::kWriteFailed);
  a->Forget();
  // Reopening reads what is really stored: orden_ is still 1 from Add, not the 50 whose store
  // failed.
  Reopen();
  PtAllSetOf<Pieza> again(base_);
  ASSERT_EQ(again.GetNum(), 1);
  ASSERT_EQ(again.Get(a, 0, 0), 0);
  EXPECT_EQ(a->orden_, 1);
  a->Forget();
  // The object left new by the failed store can be assigned and stored normally.
  p->Assign(base_);
  EXPECT_EQ(p->Store(), 0);  // and it can be stored later
  p->Forget();
  // With its key rows: the failed store left it none to keep.
  PtAllSetOf<Pieza> by_code(base_);
  ASSERT_EQ(by_code.SortByIndex("codigoPiezaIX_"), 0);
  EXPECT_EQ(by_code.GetNum(), 2);
}

}  // namespace

namespace {

// A class whose declaration changes between two program versions.
const pt::ClassDef* g_evoluciona = nullptr;
// GetClassDef returns whatever g_evoluciona points to, so switching that pointer changes the class
// version without a new type.
class Evoluciona : public PtObject {
 public:
  const pt::ClassDef& GetClassDef() const override { return *g_evoluciona; }
  int32_t a_ = 0;
  int32_t b_ = -1;  // new in version 2
  // Not a stored member; only the version 2 upgrade hook sets it.
  int upgraded_from_ = 0;
};

// Both versions share identifier 9010; version 1 stores only a_, version 2 adds b_ and a hook that
// records the version it upgrades from.
pt::ClassDef EvolucionaDef(int version) {
  std::vector<pt::MemberDef> members = {pt::Member<&Evoluciona::a_>(7)};
  if (version >= 2) members.push_back(pt::Member<&Evoluciona::b_>(7));
  pt::ClassDef def = pt::DefineClass<Evoluciona, PtObject>(9010, version, "Evoluciona", members);
  if (version >= 2)
    def.upgrade = [](PtObject& o, int from) { static_cast<Evoluciona&>(o).upgraded_from_ = from; };
  return def;
}

class UpgradeTest : public ObjectDbTest {};

TEST_F(UpgradeTest, AnObjectOfAnOlderVersionLoadsWithNewMembersDefaultedAndTheHookRun) {
  static const pt::ClassDef v1 = EvolucionaDef(1);
  static const pt::ClassDef v2 = EvolucionaDef(2);
  g_evoluciona = &v1;
  pt::RegisterClass(&v1);
  auto* e = new Evoluciona();
  e->a_ = 5;
  e->Assign(base_);
  ASSERT_EQ(e->Store(), 0);
  e->Forget();
  // The base is given up before the class definition changes, so the next open sees version 2.
  ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);

  g_evoluciona = &v2;  // the next program version
  pt::RegisterClass(&v2);
  // With version 2 registered, opening the base answers kOldVersion, and the test converts it
  // before loading from it.
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, 2), pt::kOldVersion);
  ASSERT_EQ(base_->Convert(Folder().c_str()), 0);
  PtAllSet extent(base_, v2.Identifier());
  PtObject* o = nullptr;
  ASSERT_EQ(extent.Get(o, 0, 0), 0);
  auto* loaded = static_cast<Evoluciona*>(o);
  EXPECT_EQ(loaded->a_, 5);
  // The version 1 record had no b_, so it keeps its default -1, and the hook ran with from equal
  // to 1.
  EXPECT_EQ(loaded->b_, -1);
  EXPECT_EQ(loaded->upgraded_from_, 1);
  extent.Unget(o);
}

TEST_F(ObjectTest, StoreDepthDecidesWhichLoadedObjectsAreWrittenToo) {
  auto* hija = new Pieza("H", 1);
  auto* p = new Pieza("P");
  p->Assign(base_);
  p->padre_.SetReference(hija);
  ASSERT_EQ(p->Store(0), 0);  // the new object it refers to goes with it
  ASSERT_TRUE(hija->IsStored());
  hija->orden_ = 2;
  // The change to orden_ is not written at depth 0 because hija is already stored; Refresh rereads
  // 1 to show that.
  ASSERT_EQ(p->Store(0), 0);  // a loaded, stored object does not
  EXPECT_EQ(hija->Refresh(), 0);
  EXPECT_EQ(hija->orden_, 1);
  hija->orden_ = 3;
  // At depth 3 the referred, already stored object is written too, so Refresh reads back 3.
  ASSERT_EQ(p->Store(3), 0);  // the deep store does
  EXPECT_EQ(hija->Refresh(), 0);
  EXPECT_EQ(hija->orden_, 3);
  p->Forget();
  hija->Forget();
}

}  // namespace

namespace {

TEST_F(ObjectTest, AnUnsoundStoredRecordLoadsWithAFailingStatusAndQueriesSkipIt) {
  Add("A");
  Add("B");
  // The base is given up so the file can be edited directly with SQLite.
  ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Folder() + "/objects.dat").c_str(), &db), SQLITE_OK);
    // The first object's record is cut short; a row of a class nobody declared is added.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE obj SET data = substr(data, 1, 6) WHERE oid = (SELECT min(oid) FROM obj);"
                           "INSERT INTO obj VALUES((9999 << 40) | 77, x'4B4F0101AF4E0000');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
  PtAllSetOf<Pieza> extent(base_);
  // Both Pieza records count, the damaged one included; the row of the undeclared class is not
  // among them.
  ASSERT_EQ(extent.GetNum(), 2);
  Pieza* p = nullptr;
  // The cut-short record loads with kDamaged and leaves the pointer null rather than a half-built
  // object.
  EXPECT_EQ(extent.Get(p, 0, 0), pt::kDamaged);
  EXPECT_EQ(p, nullptr);
  ASSERT_EQ(extent.Get(p, 1, 0), 0);
  EXPECT_EQ(p->codigo_, "B");
  extent.Unget(p);
  PtOnDemandSet found(base_);
  PtQueryOf<Pieza> q;
  q.Member(kCodigo, "*", 1);
  // A query matching every code finds only "B", so the damaged record is skipped rather than
  // failing the query.
  EXPECT_EQ(extent.Query(&q, &found), 0);
  EXPECT_EQ(found.GetNum(), 1);
  PtOnDemandSet list(base_);
  ptdb::Entry unknown;
  // The same expression as the inserted row's oid, so this entry points at the row of the
  // undeclared class.
  unknown.SetOid((uint64_t{9999} << 40) | 77);
  list.AppendEntry(unknown);
  PtObject* o = nullptr;
  // No class is registered for that row, so Get answers kNoFactory.
  EXPECT_EQ(list.Get(o, 0, 0), pt::kNoFactory);
}

}  // namespace

namespace {

// Reads and replaces the record of the first stored object, with SQLite directly.
std::string StoredRecord(const std::string& file) {
  // Returns an empty string when the file cannot be opened or has no rows; the row with the lowest
  // oid is the first stored.
  sqlite3* db = nullptr;
  std::string data;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT data FROM obj ORDER BY oid LIMIT 1", -1, &s, nullptr);
    if (s && sqlite3_step(s) == SQLITE_ROW)
      data.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
    sqlite3_finalize(s);
  }
  // Closed even when the open failed, since SQLite may still hand back a handle that needs
  // closing.
  sqlite3_close(db);
  return data;
}

// Its ASSERTs, on failure, return only from this helper, not from the calling test.
void ReplaceStoredRecord(const std::string& file, const std::string& data) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Turning sync off only speeds up the repeated rewrites in the test.
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE obj SET data = ?1 WHERE oid = (SELECT min(oid) FROM obj)", -1, &s,
                               nullptr),
            SQLITE_OK);
  // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns.
  sqlite3_bind_blob(s, 1, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// A crafted file, or a member whose type changed between versions: a stored value that does not
// fit its member makes the record damaged (no object, no silent number); one that fits loads.
TEST_F(ObjectTest, AStoredValueThatDoesNotFitItsMemberIsADamagedRecord) {
  Add("A", 1, 2.5);
  ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
  const std::string file = Folder() + "/objects.dat";
  const std::string original = StoredRecord(file);
  ptdb::Record record;
  // The real record is decoded once; each case edits a member of its single level.
  ASSERT_TRUE(ptdb::Decode(original, record));
  ASSERT_EQ(record.levels.size(), 1u);

  struct Case {
    const char* name;
    int member;
    pt::Value stored;
    int status;
    std::function<void(const Pieza&)> check;  // of a record that loads
  };
  // Worked values: 1 << 31 is 2147483648, one past the largest int32_t; 7.9 loads as 7 and the
  // integer 3 as the real 3.0.
  const std::vector<Case> cases = {
      {"a real beyond an int32_t member", kOrden, pt::Value(1e20), pt::kDamaged, nullptr},
      {"an integer beyond an int32_t member", kOrden, pt::Value(int64_t{1} << 31), pt::kDamaged, nullptr},
      {"not a number in an integer member", kOrden, pt::Value(std::nan("")), pt::kDamaged, nullptr},
      {"a text in an integer member", kOrden, pt::Value("7"), pt::kDamaged, nullptr},
      {"a text in a real member", kPrecio, pt::Value("2.5"), pt::kDamaged, nullptr},
      {"a number in a text member", kCodigo, pt::Value(5), pt::kDamaged, nullptr},
      {"a date beyond its packed form", kFecha, pt::Value(int64_t{1} << 40), pt::kDamaged, nullptr},
      {"a number in a list of texts", kClaves, pt::Value::List({pt::Value("a"), pt::Value(3)}), pt::kDamaged,
       nullptr},
      {"a real in an integer member (once declared a real)", kOrden, pt::Value(7.9), pt::kOk,
       [](const Pieza& p) { EXPECT_EQ(p.orden_, 7); }},
      {"the smallest int32_t", kOrden, pt::Value(int64_t{INT32_MIN}), pt::kOk,
       [](const Pieza& p) { EXPECT_EQ(p.orden_, INT32_MIN); }},
      {"an integer in a real member", kPrecio, pt::Value(3), pt::kOk,
       [](const Pieza& p) { EXPECT_EQ(p.precio_, 3.0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Copied each time, so each case differs from the stored record in one member only.
    ptdb::Record crafted = record;
    crafted.levels[0].members[c.member] = c.stored;
    ReplaceStoredRecord(file, ptdb::Encode(crafted));
    // Reopened per case, so the load reads the replaced record, not a cached instance.
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
    {
      PtAllSetOf<Pieza> extent(base_);
      Pieza* p = nullptr;
      EXPECT_EQ(extent.Get(p, 0, 0), c.status);
      // An object comes back exactly when the status is kOk.
      EXPECT_EQ(p != nullptr, c.status == pt::kOk);
      if (p) {
        EXPECT_EQ(p->codigo_, "A");
        c.check(*p);
        p->Forget();
      }
    }
    ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
  }
  // The original record is put back and the base reopened, so the test ends with the base open and
  // unchanged.
  ReplaceStoredRecord(file, original);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
}

}  // namespace
