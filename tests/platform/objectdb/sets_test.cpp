// Lists of references and of objects, lazy references, and the rule for entries whose object was
// deleted.
#include "tests/platform/objectdb/fixture.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

class SetsTest : public ObjectDbTest {
 protected:
  Pieza* New(const char* code) {
    auto* p = new Pieza(code);
    p->Assign(base_);
    EXPECT_EQ(p->Store(), 0);
    return p;
  }
  std::vector<std::string> Codes(PtObjectSet& set) {
    std::vector<std::string> codes;
    for (int i = 0; i < set.GetNum(); ++i) {
      PtObject* o = nullptr;
      if (set.Get(o, i, 0) != 0) {
        codes.push_back("?");
        continue;
      }
      codes.push_back(dynamic_cast<Pieza*>(o)->codigo_.Narrow());
      set.Unget(o);
    }
    return codes;
  }
};

TEST_F(SetsTest, ListOperationsKeepOrderAndPosition) {
  Pieza* a = New("A");
  Pieza* b = New("B");
  Pieza* c = New("C");
  PtOnDemandSet list(base_);
  EXPECT_EQ(list.Delete(), pt::kNoObjectThere);  // no current entry
  list.Append(a);
  list.Append(c);
  ASSERT_EQ(list.Seek(1, 0), 0);
  list.Insert(b);  // before the current entry
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(list.Find(c), 0);
  EXPECT_EQ(list.GetCurrentPosition(), 2);
  EXPECT_EQ(list.Delete(), 0);
  EXPECT_EQ(list.GetCurrentPosition(), 1);
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(list.Find(c), pt::kNoObjectThere);
  EXPECT_EQ(list.Seek(5, 0), pt::kNoObjectThere);
  list.Append(a);  // repeats are kept
  EXPECT_EQ(list.GetNum(), 3);
  list.Clear();
  EXPECT_EQ(list.GetNum(), 0);
  for (auto* o : {a, b, c}) o->Forget();
}

TEST_F(SetsTest, AMemberListIsStoredWithItsOwnerAndHoldsNewObjectsUntilThen) {
  auto* owner = new Pieza("O");
  owner->Assign(base_);
  auto* fresh = new Pieza("N");
  owner->hijas_.Append(fresh);
  fresh->Forget();  // the list still holds it
  ASSERT_EQ(owner->Store(), 0);
  owner->Forget();
  Reopen();
  PtAllSetOf<Pieza> extent(base_);
  extent.SortByIndex("codigoPiezaIX_");
  Pieza* o = nullptr;
  ASSERT_EQ(extent.Get(o, 1, 0), 0);
  ASSERT_EQ(o->codigo_, "O");
  EXPECT_EQ(Codes(o->hijas_), (std::vector<std::string>{"N"}));
  o->Forget();
}

// A store reaches new objects depth first, in the order of the members and entries that hold
// them, and gives them identifiers in that order; afterwards every entry that held one names it,
// a reference back to the object the store began with too, and the objects are written so.
TEST_F(SetsTest, AStoreNumbersNewObjectsDepthFirstAndEveryEntryNamesThemAfter) {
  auto* a = new Pieza("A");
  a->Assign(base_);
  auto* b = new Pieza("B");
  auto* c = new Pieza("C");
  auto* d = new Pieza("D");
  a->hijas_.Append(b);
  a->hijas_.Append(d);
  b->propias_.Append(c);
  c->padre_.SetReference(a);
  d->padre_.SetReference(b);
  ASSERT_EQ(a->Store(), 0);
  std::vector<uint64_t> ids;
  for (Pieza* p : {a, b, c, d}) {
    EXPECT_TRUE(p->IsStored()) << p->codigo_.Narrow();
    ids.push_back(p->GetObjId().Value() & ptdb::kSeqMask);
  }
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()))
      << ids[0] << " " << ids[1] << " " << ids[2] << " " << ids[3];
  for (auto* o : {b, c, d}) o->Forget();
  a->Forget();
  Reopen();
  PtAllSetOf<Pieza> extent(base_);
  ASSERT_EQ(extent.SortByIndex("codigoPiezaIX_"), 0);
  Pieza* read[4] = {};
  for (int k = 0; k < 4; ++k) ASSERT_EQ(extent.Get(read[k], k, 0), 0);
  EXPECT_EQ(Codes(read[0]->hijas_), (std::vector<std::string>{"B", "D"}));
  EXPECT_EQ(Codes(read[1]->propias_), (std::vector<std::string>{"C"}));
  for (const auto& [child, owner] : {std::pair{read[2], read[0]}, std::pair{read[3], read[1]}}) {
    Pieza* parent = nullptr;
    ASSERT_EQ(child->padre_.Get(parent), 0);
    EXPECT_EQ(parent, owner);
    child->padre_.Unget(parent);
  }
  for (Pieza* p : read) extent.Unget(p);
}

// An entry holds a new object or names a stored one, beside the link to a base: naming the base
// while it holds the object keeps the object held, and once stored the entry names its identifier
// in that base, in a reference and in a list alike.
TEST_F(SetsTest, AnEntryHoldingANewObjectKeepsItWhenItsBaseIsNamedAndNamesItOnceStored) {
  auto* owner = new Pieza("O");
  owner->Assign(base_);
  auto* fresh = new Pieza("N");
  ASSERT_EQ(owner->padre_.SetReference(fresh), 0);  // held, no base named yet
  fresh->Assign(base_);
  ASSERT_EQ(owner->padre_.SetReference(fresh), 0);  // the same object: its base named now
  owner->hijas_.Append(fresh);                      // held, with its base
  EXPECT_TRUE(owner->padre_.HoldsPending());
  EXPECT_TRUE(owner->padre_.Refers(fresh));
  EXPECT_EQ(owner->padre_.GetObjId().Value(), 0u);
  EXPECT_EQ(owner->padre_.StoredId(), 0u);
  EXPECT_TRUE(owner->hijas_.HoldsPending());
  EXPECT_EQ(fresh->GetHoldCount(), 3);  // its maker's and one for each entry
  ASSERT_EQ(owner->Store(), 0);
  const uint64_t id = fresh->GetObjId().Value();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(fresh->GetHoldCount(), 1);  // the entries name it now
  EXPECT_FALSE(owner->hijas_.HoldsPending());
  EXPECT_EQ(owner->hijas_.Entries()[0].oid(), id);
  EXPECT_EQ(owner->hijas_.Entries()[0].base().get(), base_);
  EXPECT_EQ(owner->padre_.StoredId(), id);
  Pieza* got = nullptr;
  ASSERT_EQ(owner->padre_.Get(got), 0);  // the reference now names it by its identifier
  EXPECT_EQ(got, fresh);
  EXPECT_FALSE(owner->padre_.HoldsPending());
  EXPECT_EQ(owner->padre_.GetObjId().Value(), id);
  owner->padre_.Unget(got);
  fresh->Forget();
  owner->Forget();
  Reopen();
  PtAllSetOf<Pieza> extent(base_);
  extent.SortByIndex("codigoPiezaIX_");
  Pieza* o = nullptr;
  ASSERT_EQ(extent.Get(o, 1, 0), 0);
  ASSERT_EQ(o->codigo_, "O");
  EXPECT_EQ(Codes(o->hijas_), (std::vector<std::string>{"N"}));
  ASSERT_EQ(o->padre_.Get(got), 0);
  EXPECT_EQ(got->codigo_, "N");
  EXPECT_EQ(got->GetObjId().Value(), id);
  o->padre_.Unget(got);
  o->Forget();
}

TEST_F(SetsTest, AnEntryWhoseObjectWasDeletedAnswersNoSuchObjectAndStaysUntilRemoved) {
  Pieza* a = New("A");
  Pieza* b = New("B");
  auto* owner = new Pieza("O");
  owner->Assign(base_);
  owner->hijas_.Append(a);
  owner->hijas_.Append(b);
  owner->padre_.SetReference(a);
  ASSERT_EQ(owner->Store(), 0);
  ASSERT_EQ(a->Delete(), 0);
  a->Forget();
  // References and list entries alike.
  Pieza* got = nullptr;
  EXPECT_EQ(owner->padre_.Get(got), pt::kNoSuchObject);
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(owner->padre_.IsInvalid());
  EXPECT_EQ(owner->hijas_.GetNum(), 2);
  EXPECT_EQ(owner->hijas_.Get(got, 0, 0), pt::kNoSuchObject);
  EXPECT_EQ(owner->hijas_.GetCurrentPosition(), 0);
  EXPECT_EQ(owner->hijas_.Delete(), 0);  // the caller repairs: removes the entry and stores
  ASSERT_EQ(owner->Store(), 0);
  EXPECT_EQ(Codes(owner->hijas_), (std::vector<std::string>{"B"}));
  owner->Forget();
  b->Forget();
}

TEST_F(SetsTest, ReferencesAnswerEmptyAndWrongClass) {
  PtOnDemandOf<PiezaEspecial> ref;
  EXPECT_TRUE(ref.IsInvalid());
  PiezaEspecial* e = nullptr;
  EXPECT_EQ(ref.Get(e), pt::kEmptyReference);
  Pieza* a = New("A");
  ref.SetReference(a);
  EXPECT_FALSE(ref.IsInvalid());
  EXPECT_EQ(ref.Get(e), pt::kWrongClass);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(a->GetHoldCount(), 1);  // the failed typed read took no hold
  ref.Clear();
  EXPECT_TRUE(ref.IsInvalid());
  a->Forget();
}

// A typed read takes an object of its own class or of one derived from it, as that object; the
// cast that reads an object as a class compares the object's own class first.
TEST_F(SetsTest, TypedReadsTakeTheirClassAndTheClassesDerivedFromIt) {
  Pieza* a = New("A");
  auto* e = new PiezaEspecial("E", "x");
  e->Assign(base_);
  ASSERT_EQ(e->Store(), 0);
  PtOnDemandSetOf<Pieza> piezas(base_);
  PtOnDemandSetOf<PiezaEspecial> especiales(base_);
  for (Pieza* p : {a, static_cast<Pieza*>(e)}) {
    ASSERT_EQ(piezas.Append(p), 0);
    ASSERT_EQ(especiales.Append(p), 0);
  }
  Pieza* pieza = nullptr;
  ASSERT_EQ(piezas.Get(pieza, 0), 0);
  EXPECT_EQ(pieza, a);
  piezas.Unget(pieza);
  ASSERT_EQ(piezas.Get(pieza, 1), 0);
  EXPECT_EQ(pieza, e);
  piezas.Unget(pieza);
  PiezaEspecial* especial = nullptr;
  EXPECT_EQ(especiales.Get(especial, 0), pt::kWrongClass);
  EXPECT_EQ(especial, nullptr);
  ASSERT_EQ(especiales.Get(especial, 1), 0);
  EXPECT_EQ(especial, e);
  especiales.Unget(especial);
  PtObject* objeto = e;
  EXPECT_EQ(pt::As<PiezaEspecial>(objeto), e);
  EXPECT_EQ(pt::As<Pieza>(objeto), e);
  EXPECT_EQ(pt::As<Otra>(objeto), nullptr);
  EXPECT_EQ(pt::As<Pieza>(static_cast<PtObject*>(nullptr)), nullptr);
  a->Forget();
  e->Forget();
}

TEST_F(SetsTest, QueryOntoItselfReordersTheList) {
  PtOnDemandSetOf<Pieza> list(base_);
  for (const char* c : {"B", "C", "A"}) {
    Pieza* p = New(c);
    list.Append(p);
    p->Forget();
  }
  PtQueryOf<Pieza> q;
  q.PutSortMember(Pieza::PtClass().Identifier(), kCodigo, 11, 1, 1);
  EXPECT_EQ(list.Query(&q, &list), 0);
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"C", "B", "A"}));
}

// A loaded list keeps its stored bytes until it is read: whichever operation reads it first, and a
// store of its owner that never read it, see the same entries.
TEST_F(SetsTest, ALoadedListIsTheStoredOneWhicheverOperationReadsItFirst) {
  auto* owner = new Pieza("O");
  owner->Assign(base_);
  for (const char* c : {"A", "B", "C", "D"}) {
    Pieza* p = New(c);
    if (*c != 'D') owner->hijas_.Append(p);
    p->Forget();
  }
  ASSERT_EQ(owner->Store(), 0);
  owner->Forget();
  // Reopened, so that every object is loaded from its record.
  auto load = [&](int position) {
    Reopen();
    PtAllSetOf<Pieza> extent(base_);
    extent.SortByIndex("codigoPiezaIX_");  // A B C D O
    Pieza* p = nullptr;
    EXPECT_EQ(extent.Get(p, position, 0), 0);
    return p;
  };
  const std::vector<std::string> abc{"A", "B", "C"};
  const std::vector<std::function<void(Pieza&)>> first_reads = {
      [&](Pieza& o) { EXPECT_EQ(o.hijas_.GetNum(), 3); },
      [&](Pieza& o) {
        PtObject* got = nullptr;
        EXPECT_EQ(o.hijas_.Get(got, 0, 2), 0);  // the last
        EXPECT_EQ(dynamic_cast<Pieza*>(got)->codigo_, "C");
        o.hijas_.Unget(got);
      },
      [&](Pieza& o) {
        PtOnDemandSetOf<Pieza> copy(o.hijas_);
        EXPECT_EQ(Codes(copy), abc);
      },
      [&](Pieza& o) {
        PtQueryOf<Pieza> q;
        q.PutSortMember(Pieza::PtClass().Identifier(), kCodigo, 11, 1, 1);
        PtOnDemandSetOf<Pieza> result(base_);
        EXPECT_EQ(o.hijas_.Query(&q, &result), 0);
        EXPECT_EQ(Codes(result), (std::vector<std::string>{"C", "B", "A"}));
      },
      [&](Pieza& o) {  // stored with another change, the list never read
        o.precio_ = 4.5;
        EXPECT_EQ(o.Store(), 0);
      },
  };
  for (size_t k = 0; k < first_reads.size(); ++k) {
    SCOPED_TRACE(k);
    Pieza* o = load(4);
    ASSERT_NE(o, nullptr);
    first_reads[k](*o);
    EXPECT_EQ(Codes(o->hijas_), abc);
    o->Forget();
  }
  // That store kept the entries and their key rows: the owner is found by an entry.
  Pieza* b = load(1);
  ASSERT_NE(b, nullptr);
  PtQueryOf<Pieza> by_entry;
  by_entry.PutObjId(Pieza::PtClass().Identifier(), kHijas, 1, b);
  b->Forget();
  {
    PtAllSetOf<Pieza> extent(base_);
    PtOnDemandSetOf<Pieza> found(base_);
    EXPECT_EQ(extent.Query(&by_entry, &found), 0);
    EXPECT_EQ(Codes(found), (std::vector<std::string>{"O"}));
  }
  // Appending to a list not read yet keeps what it held.
  Pieza* d = load(3);
  ASSERT_NE(d, nullptr);
  Pieza* o = nullptr;
  {
    PtAllSetOf<Pieza> extent(base_);
    extent.SortByIndex("codigoPiezaIX_");
    ASSERT_EQ(extent.Get(o, 4, 0), 0);
  }
  EXPECT_EQ(o->precio_, 4.5);
  o->hijas_.Append(d);
  d->Forget();
  ASSERT_EQ(o->Store(), 0);
  o->Forget();
  o = load(4);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(Codes(o->hijas_), (std::vector<std::string>{"A", "B", "C", "D"}));
  o->Forget();
}

TEST_F(SetsTest, ValueSetsKeepPositions) {
  PtLSetOf<double> values;
  EXPECT_EQ(values.GetElementSize(), sizeof(double));
  values.Append(1.5);
  values.Append(3.0);
  double v = 0;
  EXPECT_EQ(values.Get(v, 0, 2), 0);
  EXPECT_EQ(v, 3.0);
  EXPECT_EQ(values.Get(v, 1, 1), pt::kNoObjectThere);
  EXPECT_EQ(values.Find(1.5), 0);
  EXPECT_EQ(values.Delete(), 0);
  EXPECT_EQ(values.GetNum(), 1);
}

}  // namespace
