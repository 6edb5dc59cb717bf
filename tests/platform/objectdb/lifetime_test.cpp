// No use after close: objects, references, lists, extents, queries and transactions that outlive
// their base answer the closed-base status; the layer above hears of every base before it is freed.
#include <vector>

#include "tests/platform/objectdb/fixture.h"

namespace {

class LifetimeTest : public ObjectDbTest {
 protected:
  PtRoot* root() { return PtBase::POET(); }
  void CloseBase() {
    ASSERT_EQ(root()->UngetBase(base_), 0);
    base_ = nullptr;
  }
  // A second database whose first objects have the same identities as this one's.
  PtBase* OpenOther() {
    PtDictionary* dict = nullptr;
    EXPECT_EQ(root()->GetDictionary("LOCAL", "dict", dict), 0);
    EXPECT_EQ(dict->CreateBase("other"), 0);
    PtBase* other = nullptr;
    EXPECT_EQ(root()->GetBase("LOCAL", "other", other, 2), 0);
    for (const char* code : {"X", "Y", "Z"}) {
      auto* p = new Pieza(code);
      p->Assign(other);
      EXPECT_EQ(p->Store(), 0);
      p->Forget();
    }
    return other;
  }
};

// A held object (with a reference and lists among its members), a transient list, a live extent,
// a query and a transaction, all used after their base was closed and freed. Run under the asan
// preset: no sanitizer report, only statuses.
TEST_F(LifetimeTest, EverythingThatOutlivesItsBaseAnswersTheClosedStatus) {
  auto* parent = new Pieza("P");
  parent->Assign(base_);
  ASSERT_EQ(parent->Store(), 0);
  auto* held = new Pieza("H");
  held->Assign(base_);
  held->padre_.SetReference(parent);
  held->hijas_.Append(parent);
  ASSERT_EQ(held->Store(), 0);
  parent->Forget();
  auto* unsaved = new Pieza("U");
  unsaved->Assign(base_);
  PtOnDemandSet list(base_);
  list.Append(held);
  PtAllSetOf<Pieza> extent(base_);
  ASSERT_EQ(extent.GetNum(), 2);
  PtQueryOf<Pieza> query(base_);
  query.Member(kCodigo, "H", 1);
  auto transaction = std::make_unique<PtTransaction>(base_);
  ASSERT_EQ(transaction->Status(), 0);

  CloseBase();

  // Every later use gives a status, whatever else got the freed memory meanwhile.
  PtBase* other = OpenOther();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "another database open" : "the same database open again");
    PtObject* o = nullptr;
    EXPECT_EQ(held->padre_.Get(o), pt::kNotOpened);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(held->hijas_.GetNum(), 1);  // the entries are the object's own
    EXPECT_EQ(held->hijas_.Get(o, 0), pt::kNotOpened);
    EXPECT_EQ(list.Get(o, 0), pt::kNotOpened);
    PtOnDemandSet found;
    EXPECT_EQ(list.Query(&query, &found), pt::kNotOpened);
    EXPECT_EQ(extent.GetNum(), 0);
    EXPECT_EQ(extent.Get(o, 0), pt::kNotOpened);
    EXPECT_EQ(extent.Seek(0), pt::kNotOpened);
    EXPECT_EQ(extent.Find(held), pt::kNotOpened);
    EXPECT_EQ(extent.Query(&query, &found), pt::kNotOpened);
    EXPECT_EQ(held->GetBase(), nullptr);
    EXPECT_EQ(held->Store(), pt::kNotOpened);
    EXPECT_EQ(held->Delete(), pt::kNotOpened);
    EXPECT_EQ(held->Refresh(), pt::kNotOpened);
    EXPECT_EQ(held->GetInfo(), PtString());
    EXPECT_EQ(unsaved->GetBase(), nullptr);
    EXPECT_EQ(unsaved->Store(), pt::kNotOpened);
    EXPECT_EQ(unsaved->Delete(), pt::kNotOpened);
    EXPECT_EQ(query.GetBase(), nullptr);
    if (round == 0) {
      EXPECT_EQ(transaction->Commit(), pt::kNotOpened);
    }
    ASSERT_EQ(root()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
  }
  // Nothing of the closed base was written into the others.
  PtAllSetOf<Pieza> others(other);
  EXPECT_EQ(others.GetNum(), 3);
  PtAllSetOf<Pieza> again(base_);
  EXPECT_EQ(again.GetNum(), 2);
  root()->UngetBase(other);
  transaction.reset();
  held->Forget();
  unsaved->Forget();
}

// An object of a closed base that another base's object refers to is not written into that base
// when the referring object is stored: only its identity is kept, and reading it answers the closed
// status.
TEST_F(LifetimeTest, AnObjectOfAClosedBaseIsNeverWrittenIntoAnother) {
  PtBase* other = OpenOther();
  auto* owner = new Pieza("OWNER");
  owner->Assign(other);
  auto* old = new Pieza("OLD");
  owner->padre_.SetReference(old);  // not stored yet: held by the reference
  old->Assign(base_);
  ASSERT_EQ(old->Store(), 0);
  CloseBase();
  ASSERT_EQ(owner->Store(1), 0);
  PtAllSetOf<Pieza> others(other);
  EXPECT_EQ(others.GetNum(), 4);  // X, Y, Z and OWNER
  PtObject* o = nullptr;
  EXPECT_EQ(owner->padre_.Get(o), pt::kNotOpened);
  owner->Forget();
  old->Forget();
  root()->UngetBase(other);
}

std::vector<std::string> freed;
void NoteFreed(PtBase* base) {
  freed.push_back(base->GetPhysicalName().Narrow() + (base->IsOpen() ? " open" : ""));
}
void NoteFreedToo(PtBase*) { freed.push_back("second"); }

// The function installed by the layer above hears of each base just before it is freed, by the
// last UngetBase and by DeinitPOET; an earlier UngetBase, a Close or a fresh base is not a freeing.
TEST_F(LifetimeTest, TheLayerAboveHearsOfEveryBaseBeforeItIsFreed) {
  freed.clear();
  EXPECT_EQ(root()->SetBaseFreeFunction(NoteFreed), nullptr);
  PtBase* other = OpenOther();
  PtBase* again = nullptr;
  ASSERT_EQ(root()->GetBase("LOCAL", "other/", again, 1), 0);
  EXPECT_EQ(root()->UngetBase(again), 0);
  EXPECT_TRUE(freed.empty());
  {
    PtBase fresh;
    ASSERT_EQ(fresh.Copy(Folder().c_str(), "copy"), 0);
    ASSERT_EQ(fresh.Open("copy", 1), 0);
  }
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(root()->UngetBase(other), 0);
  EXPECT_EQ(freed, std::vector<std::string>{dir_.string() + "/other open"});
  EXPECT_EQ(root()->UngetBase(other), pt::kNotOpened);  // freed: unknown to the root

  EXPECT_EQ(base_->Close(), 0);
  EXPECT_EQ(root()->SetBaseFreeFunction(NoteFreedToo), NoteFreed);
  DeinitPOET();
  base_ = nullptr;
  EXPECT_EQ(freed, (std::vector<std::string>{dir_.string() + "/other open", "second"}));
  EXPECT_EQ(root()->SetBaseFreeFunction(nullptr), NoteFreedToo);
}

}  // namespace
