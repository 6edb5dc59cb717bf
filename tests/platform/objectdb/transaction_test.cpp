// Transactions: nesting, aborts that restore memory too, and exceptions that leave one open.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/objectdb/engine.h"
#include "tests/platform/objectdb/fixture.h"

namespace {

class TransactionTest : public ObjectDbTest {
 protected:
  int Count() {
    PtAllSetOf<Pieza> extent(base_);
    return extent.GetNum();
  }
  Pieza* Load(int position) {
    PtAllSetOf<Pieza> extent(base_);
    Pieza* p = nullptr;
    EXPECT_EQ(extent.Get(p, position, 0), 0);
    return p;
  }
  static Pieza* NewPiece(PtBase* base, const char* codigo, int orden) {
    auto* p = new Pieza(codigo, orden);
    p->Assign(base);
    return p;
  }

  // What an abort restores, by where each object got its identity: one made inside an inner
  // level and committed into the outer one is new again after the outer level's abort, still
  // holding the new object it refers to; one the outer level made and stored again inside an
  // inner level that aborts keeps the outer level's value; one stored before the transaction and
  // stored many times inside it gets its stored value back.
  void ExpectAbortsToRestoreByWhereTheObjectWasMade() {
    Add("A", 1);
    Pieza* a = Load(0);
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    Pieza* b = NewPiece(base_, "B", 1);
    ASSERT_EQ(b->Store(), 0);
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    Pieza* c = NewPiece(base_, "C", 1);
    Pieza* d = NewPiece(base_, "D", 1);
    c->padre_.SetReference(d);
    ASSERT_EQ(c->Store(), 0);  // stores d with it
    c->orden_ = 5;
    ASSERT_EQ(c->Store(), 0);
    ASSERT_EQ(base_->CommitTransaction(), 0);

    ASSERT_EQ(base_->BeginTransaction(0), 0);
    b->orden_ = 2;
    ASSERT_EQ(b->Store(), 0);
    for (int k = 2; k < 200; ++k) {
      a->orden_ = k;
      ASSERT_EQ(a->Store(), 0);
    }
    ASSERT_EQ(base_->AbortTransaction(), 0);
    EXPECT_EQ(a->orden_, 1);
    EXPECT_EQ(b->orden_, 1);
    EXPECT_TRUE(b->IsStored());
    EXPECT_EQ(Count(), 4);

    a->orden_ = 7;
    ASSERT_EQ(a->Store(), 0);
    ASSERT_EQ(base_->AbortTransaction(), 0);
    EXPECT_EQ(a->orden_, 1);
    EXPECT_EQ(Count(), 1);
    for (Pieza* p : {b, c, d}) {
      EXPECT_FALSE(p->IsStored());
      EXPECT_TRUE(p->GetObjId().IsNull());
    }
    EXPECT_EQ(c->orden_, 5);  // what it holds in memory stays
    ASSERT_EQ(c->Store(), 0);
    EXPECT_TRUE(d->IsStored());
    EXPECT_EQ(Count(), 3);
    for (Pieza* p : {a, b, c, d}) p->Forget();
    Reopen();
    EXPECT_EQ(Count(), 3);
  }

  // Objects made one after another get consecutive identities across the levels' bounds, and a
  // store that fails gives up the ones it took: each abort still takes back exactly the objects
  // its level made (new again) and restores the others it stored. `failing_store`: a store of two
  // new objects fails between the level's other stores (a base whose stores take savepoints).
  void ExpectEachLevelToTakeBackTheObjectsItMade(bool failing_store) {
    Add("A", 1);
    Pieza* a = Load(0);
    const auto made_new_again = [](Pieza* p) { return !p->IsStored() && p->GetObjId().IsNull(); };
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    Pieza* b = NewPiece(base_, "B", 1);
    ASSERT_EQ(b->Store(), 0);
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    Pieza* c = NewPiece(base_, "C", 1);  // the identity after b's, made by the inner level
    ASSERT_EQ(c->Store(), 0);
    b->orden_ = 2;
    ASSERT_EQ(b->Store(), 0);
    ASSERT_EQ(base_->AbortTransaction(), 0);
    EXPECT_TRUE(made_new_again(c));
    EXPECT_TRUE(b->IsStored());
    EXPECT_EQ(b->orden_, 1);

    ASSERT_EQ(base_->BeginTransaction(0), 0);
    Pieza* d = NewPiece(base_, "D", 1);
    ASSERT_EQ(d->Store(), 0);
    Pieza* e = NewPiece(base_, "E", 1);
    Pieza* f = NewPiece(base_, "F", 1);
    e->padre_.SetReference(f);  // stored with e
    if (failing_store) {
      pt::testing::InjectWriteFailures(1);
      EXPECT_EQ(e->Store(), pt::kWriteFailed);
      pt::testing::InjectWriteFailures(0);
      EXPECT_TRUE(made_new_again(e));
      EXPECT_TRUE(made_new_again(f));
    }
    Pieza* g = NewPiece(base_, "G", 1);
    ASSERT_EQ(g->Store(), 0);
    ASSERT_EQ(e->Store(), 0);
    ASSERT_EQ(base_->CommitTransaction(), 0);

    // d, e, f and g are the outer level's now: an inner level that stores them again restores them.
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    for (Pieza* p : {d, e, f, g}) {
      p->orden_ = 3;
      ASSERT_EQ(p->Store(), 0);
    }
    Pieza* h = NewPiece(base_, "H", 1);
    ASSERT_EQ(h->Store(), 0);
    a->orden_ = 3;
    ASSERT_EQ(a->Store(), 0);
    ASSERT_EQ(base_->AbortTransaction(), 0);
    for (Pieza* p : {a, d, e, f, g}) {
      EXPECT_TRUE(p->IsStored()) << p->codigo_.Narrow();
      EXPECT_EQ(p->orden_, 1) << p->codigo_.Narrow();
    }
    EXPECT_TRUE(made_new_again(h));
    EXPECT_EQ(Count(), 6);

    ASSERT_EQ(base_->AbortTransaction(), 0);
    for (Pieza* p : {b, c, d, e, f, g, h}) EXPECT_TRUE(made_new_again(p)) << p->codigo_.Narrow();
    EXPECT_TRUE(a->IsStored());
    EXPECT_EQ(Count(), 1);
    for (Pieza* p : {a, b, c, d, e, f, g, h}) p->Forget();
    Reopen();
    EXPECT_EQ(Count(), 1);
  }
};

TEST_F(TransactionTest, AbortRestoresALoadedObjectAndLeavesNewOnesNowhere) {
  Add("A", 1, 1.0);
  Pieza* a = Load(0);
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  a->orden_ = 50;
  a->claves_.Append("cambiada");
  ASSERT_EQ(a->Store(), 0);
  auto* b = new Pieza("B");
  auto* c = new Pieza("C");
  b->Assign(base_);
  c->Assign(base_);
  b->padre_.SetReference(c);
  ASSERT_EQ(b->Store(), 0);  // stores c with it
  EXPECT_EQ(Count(), 3);
  ASSERT_EQ(base_->AbortTransaction(), 0);

  EXPECT_EQ(a->orden_, 1);
  EXPECT_EQ(a->claves_.GetNum(), 0);
  EXPECT_EQ(Count(), 1);
  for (Pieza* p : {b, c}) {
    EXPECT_FALSE(p->IsStored());
    EXPECT_TRUE(p->GetObjId().IsNull());
    EXPECT_TRUE(p->GetInfo().IsEmpty());
  }
  PtAllSetOf<Pieza> extent(base_);
  EXPECT_EQ(extent.Find(b), pt::kNoObjectThere);
  a->Forget();
  b->Forget();
  c->Forget();
  Reopen();
  EXPECT_EQ(Count(), 1);
  Pieza* again = Load(0);
  EXPECT_EQ(again->orden_, 1);
  again->Forget();
}

TEST_F(TransactionTest, NestedAbortUndoesOnlyTheInnerWork) {
  Add("A", 1);
  Pieza* a = Load(0);
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  a->orden_ = 2;
  ASSERT_EQ(a->Store(), 0);
  Add("B");
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  EXPECT_EQ(base_->GetTransactionDepth(), 2);
  a->orden_ = 3;
  ASSERT_EQ(a->Store(), 0);
  Add("C");
  ASSERT_EQ(a->Delete(), 0);
  ASSERT_EQ(base_->AbortTransaction(), 0);
  EXPECT_EQ(a->orden_, 2);  // the outer change stays
  EXPECT_TRUE(a->IsStored());
  EXPECT_EQ(Count(), 2);
  ASSERT_EQ(base_->CommitTransaction(), 0);
  EXPECT_EQ(base_->CommitTransaction(), pt::kNoTransaction);
  a->Forget();
  Reopen();
  EXPECT_EQ(Count(), 2);
  Pieza* again = Load(0);
  EXPECT_EQ(again->orden_, 2);
  again->Forget();
}

TEST_F(TransactionTest, NestedCommitIsUndoneByTheOuterAbort) {
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  Add("A");
  ASSERT_EQ(base_->CommitTransaction(), 0);
  ASSERT_EQ(base_->AbortTransaction(), 0);
  EXPECT_EQ(Count(), 0);
}

TEST_F(TransactionTest, AbortsRestoreByWhereTheObjectWasMade) {
  ExpectAbortsToRestoreByWhereTheObjectWasMade();
}

TEST_F(TransactionTest, AScratchBaseRestoresByWhereTheObjectWasMade) {
  ASSERT_EQ(base_->UseScratchStorage(), 0);
  ExpectAbortsToRestoreByWhereTheObjectWasMade();
}

TEST_F(TransactionTest, EachLevelTakesBackTheObjectsItMade) {
  ExpectEachLevelToTakeBackTheObjectsItMade(true);
}

TEST_F(TransactionTest, EachLevelOfAScratchBaseTakesBackTheObjectsItMade) {
  ASSERT_EQ(base_->UseScratchStorage(), 0);
  ExpectEachLevelToTakeBackTheObjectsItMade(false);
}

TEST_F(TransactionTest, AnExceptionDoesNotLeaveATransactionOpenForTheNextCaller) {
  // The guard aborts while the exception leaves its scope.
  try {
    PtTransaction t(base_);
    Add("A");
    throw std::runtime_error("failure inside");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  EXPECT_EQ(Count(), 0);

  // Plain begin without commit or abort: whoever catches calls AbortOpenTransactions.
  try {
    base_->BeginTransaction(0);
    Add("B");
    throw std::runtime_error("failure inside");
  } catch (const std::runtime_error&) {
    PtBase::POET()->AbortOpenTransactions();
  }
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  Add("C");  // the next caller autocommits
  EXPECT_EQ(Count(), 1);

  // A base closed with an open transaction never commits it.
  base_->BeginTransaction(0);
  Add("D");
  Reopen();
  EXPECT_EQ(Count(), 1);
}

// A piece of work that fails inside an outer one (a handler run while an operation waits) takes
// back only the transactions it opened: the outer one's stays open and commits its work.
TEST_F(TransactionTest, AbortingSinceAMarkLeavesTheOuterTransactionsOpen) {
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  Add("A");
  const auto mark = PtBase::POET()->TransactionMark();
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  Add("B");
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  Add("C");
  PtBase::POET()->AbortTransactionsSince(mark);
  EXPECT_EQ(base_->GetTransactionDepth(), 1);
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(base_->CommitTransaction(), 0);
  Reopen();
  EXPECT_EQ(Count(), 1);

  // A base with nothing open at the mark loses every transaction opened since.
  const auto none = PtBase::POET()->TransactionMark();
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  Add("D");
  PtBase::POET()->AbortTransactionsSince(none);
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  EXPECT_EQ(Count(), 1);
}

TEST_F(TransactionTest, AFailedCommitAbortsTheTransaction) {
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  Add("A");
  pt::testing::InjectWriteFailures(1);
  EXPECT_EQ(base_->CommitTransaction(), pt::kWriteFailed);
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  EXPECT_EQ(Count(), 0);
}

// A scratch base stores inside a transaction without a savepoint per store, and its journal is
// in memory: the transaction rules still hold, and what was committed is there after reopening.
TEST_F(TransactionTest, AScratchBaseKeepsTheTransactionRules) {
  ASSERT_EQ(base_->UseScratchStorage(), 0);
  Add("A", 1);
  Pieza* a = Load(0);
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  a->orden_ = 2;
  ASSERT_EQ(a->Store(), 0);
  Add("B");
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  a->orden_ = 3;
  ASSERT_EQ(a->Store(), 0);
  auto* c = new Pieza("C");
  c->Assign(base_);
  ASSERT_EQ(c->Store(), 0);
  ASSERT_EQ(base_->AbortTransaction(), 0);  // the inner work only
  EXPECT_EQ(a->orden_, 2);
  EXPECT_FALSE(c->IsStored());
  EXPECT_EQ(Count(), 2);
  ASSERT_EQ(base_->CommitTransaction(), 0);

  // A commit that fails aborts the transaction as on any base.
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  ASSERT_EQ(c->Store(), 0);
  pt::testing::InjectWriteFailures(1);
  EXPECT_EQ(base_->CommitTransaction(), pt::kWriteFailed);
  pt::testing::InjectWriteFailures(0);
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  EXPECT_FALSE(c->IsStored());
  a->Forget();
  c->Forget();

  Reopen();
  EXPECT_EQ(Count(), 2);
  Pieza* again = Load(0);
  EXPECT_EQ(again->orden_, 2);
  again->Forget();
  Reopen(1);
  EXPECT_EQ(base_->UseScratchStorage(), pt::kReadOnly);
}

// A scratch base writes nothing for a store of the bytes it holds already; what it holds follows
// every way the stored object changes: after an abort, a failed store or a refresh, storing the
// changed value again writes it.
TEST_F(TransactionTest, AScratchBaseWritesAValueThatAnAbortAFailureOrARefreshTookBack) {
  ASSERT_EQ(base_->UseScratchStorage(), 0);
  Add("A", 1);
  Pieza* a = Load(0);
  ASSERT_EQ(a->Store(), 0);  // unchanged
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  a->orden_ = 2;
  ASSERT_EQ(a->Store(), 0);
  ASSERT_EQ(base_->AbortTransaction(), 0);
  EXPECT_EQ(a->orden_, 1);
  a->orden_ = 2;
  ASSERT_EQ(a->Store(), 0);
  ASSERT_EQ(a->Refresh(), 0);  // reads the stored record
  EXPECT_EQ(a->orden_, 2);

  a->orden_ = 3;
  pt::testing::InjectWriteFailures(1);
  EXPECT_EQ(a->Store(), pt::kWriteFailed);
  pt::testing::InjectWriteFailures(0);
  ASSERT_EQ(a->Store(), 0);
  ASSERT_EQ(a->Refresh(), 0);
  EXPECT_EQ(a->orden_, 3);

  a->orden_ = 4;
  ASSERT_EQ(a->Refresh(), 0);
  EXPECT_EQ(a->orden_, 3);
  a->orden_ = 4;
  ASSERT_EQ(a->Store(), 0);
  a->Forget();

  Reopen();
  Pieza* again = Load(0);
  EXPECT_EQ(again->orden_, 4);
  again->Forget();
}

// A base keeps the stored bytes of the objects it lets go of, so that loading one again reads no
// file. Whatever happened to an object before its last hold went, the next load gives what is
// stored for it, on an ordinary base and on a scratch one alike.
TEST_F(TransactionTest, AnObjectLetGoOfLoadsAgainWithWhatIsStored) {
  struct Case {
    const char* what;
    std::function<void(PtBase*, Pieza*)> before_release;  // the piece is loaded, orden 1
    int32_t expected;                                     // orden loaded again; -1: no such object
    bool kept;  // whether its bytes are kept: only those a load read, never written since
  };
  const Case cases[] = {
      {"unchanged", [](PtBase*, Pieza*) {}, 1, true},
      {"changed, not stored", [](PtBase*, Pieza* p) { p->orden_ = 7; }, 1, true},
      {"changed and stored",
       [](PtBase*, Pieza* p) {
         p->orden_ = 5;
         ASSERT_EQ(p->Store(), 0);
       },
       5, false},
      {"deleted", [](PtBase*, Pieza* p) { ASSERT_EQ(p->Delete(), 0); }, -1, false},
      {"stored by a failed store",
       [](PtBase*, Pieza* p) {
         p->orden_ = 8;
         pt::testing::InjectWriteFailures(1);
         EXPECT_EQ(p->Store(), pt::kWriteFailed);
         pt::testing::InjectWriteFailures(0);
       },
       1, false},
      {"stored unchanged", [](PtBase*, Pieza* p) { ASSERT_EQ(p->Store(), 0); }, 1, true},
      {"refreshed after an unstored change",
       [](PtBase*, Pieza* p) {
         p->orden_ = 4;
         ASSERT_EQ(p->Refresh(), 0);
       },
       1, false},
  };
  for (const bool scratch : {false, true}) {
    Reopen();
    if (scratch) {
      ASSERT_EQ(base_->UseScratchStorage(), 0);
    }
    ptdb::ObjectCache& released = base_->engine()->Released();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (scratch ? ", scratch" : ""));
      auto* made = new Pieza(c.what, 1);
      made->Assign(base_);
      ASSERT_EQ(made->Store(), 0);
      PtOnDemandOf<Pieza> ref(base_);
      ASSERT_EQ(ref.SetReference(made), 0);
      made->Forget();
      Pieza* p = nullptr;
      ASSERT_EQ(ref.Get(p), 0);  // loaded again (from its kept bytes where the base keeps them)
      EXPECT_EQ(p->activaciones_, 1);
      c.before_release(base_, p);
      const size_t kept = released.Count();
      p->Forget();
      // A scratch base holds its rows in memory: it keeps nothing beside them.
      EXPECT_EQ(released.Count(), kept + (c.kept && !scratch ? 1 : 0));
      if (c.expected < 0) {
        EXPECT_EQ(ref.Get(p), pt::kNoSuchObject);
        continue;
      }
      ASSERT_EQ(ref.Get(p), 0);
      EXPECT_EQ(p->orden_, c.expected);
      EXPECT_EQ(p->codigo_, c.what);
      EXPECT_EQ(p->activaciones_, 1);  // a new instance, activated once
      p->Forget();
    }
  }
}

// An abort drops the kept bytes of the objects let go of inside it, and so does a nested one;
// a deletion the abort undid loads again.
TEST_F(TransactionTest, AnAbortTakesBackWhatAnObjectLetGoOfInsideItKept) {
  Add("A", 1);
  Add("B", 2);
  for (const int depth : {1, 2}) {
    SCOPED_TRACE(depth);
    for (int k = 0; k < depth; ++k) ASSERT_EQ(base_->BeginTransaction(0), 0);
    Pieza* a = Load(0);
    a->orden_ = 9;
    ASSERT_EQ(a->Store(), 0);
    a->Forget();
    Pieza* b = Load(1);
    ASSERT_EQ(b->Delete(), 0);
    b->Forget();
    EXPECT_EQ(Count(), 1);
    ASSERT_EQ(base_->AbortTransaction(), 0);
    EXPECT_EQ(base_->GetTransactionDepth(), depth - 1);
    ASSERT_EQ(Count(), 2);
    a = Load(0);
    EXPECT_EQ(a->orden_, 1);
    a->Forget();
    b = Load(1);
    EXPECT_EQ(b->orden_, 2);
    b->Forget();
    if (depth == 2) {
      ASSERT_EQ(base_->CommitTransaction(), 0);
    }
  }
}

// The kept bytes stay within their limits; a base keeps nothing of another, and one open for
// reading keeps nothing.
TEST_F(TransactionTest, KeptBytesStayWithinTheirLimits) {
  for (int k = 0; k < 6; ++k) Add(("P" + std::to_string(k)).c_str(), k);
  Add(std::string(400, 'L').c_str(), 6);  // a record larger than the others
  Reopen();
  ptdb::ObjectCache& released = base_->engine()->Released();
  released.SetLimits(2, size_t{1} << 20);
  for (int round = 0; round < 2; ++round)
    for (int k = 0; k < 6; ++k) {
      Pieza* p = Load(k);
      EXPECT_EQ(p->orden_, k);
      p->Forget();
      EXPECT_LE(released.Count(), 2U);
    }
  // A walk over more objects than fit kept the first one: its next load is made from its bytes.
  EXPECT_EQ(released.Count(), 2U);
  Pieza* first = Load(0);
  EXPECT_EQ(released.Count(), 1U);
  first->Forget();
  released.SetLimits(100, 1);  // a size below one record's keeps none
  EXPECT_EQ(released.Count(), 0U);
  Load(0)->Forget();
  EXPECT_EQ(released.Count(), 0U);
  released.SetLimits(0, size_t{1} << 20);
  Load(1)->Forget();
  EXPECT_EQ(released.Count(), 0U);

  released.SetLimits(100, size_t{1} << 20);
  Load(2)->Forget();
  EXPECT_EQ(released.Count(), 1U);
  released.SetLimits(100, released.Bytes());  // room for what it holds and no more
  Load(6)->Forget();                          // a record above the whole limit leaves what is there
  EXPECT_EQ(released.Count(), 1U);
  released.SetLimits(100, size_t{1} << 20);
  const std::filesystem::path other = dir_ / "other";
  PtDictionary* dictionary = nullptr;
  ASSERT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", dictionary), 0);
  ASSERT_EQ(dictionary->CreateBase(other.string().c_str()), 0);
  PtBase* second = nullptr;
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", other.string().c_str(), second, 2), 0);
  EXPECT_EQ(second->engine()->Released().Count(), 0U);
  ASSERT_EQ(PtBase::POET()->UngetBase(second), 0);

  Reopen(1);  // open for reading, the file may change behind the base's back
  Load(0)->Forget();
  EXPECT_EQ(base_->engine()->Released().Count(), 0U);
}

// A scratch base writes its key rows in batches: what a transaction stored is found by key
// inside it, a code changed twice keeps only its last row, an inner abort leaves no row behind,
// and after reopening the index lists exactly the stored codes.
TEST_F(TransactionTest, AScratchBaseFindsByKeyExactlyWhatItStored) {
  ASSERT_EQ(base_->UseScratchStorage(), 0);
  auto codigo = [](char letra, int k) {
    std::string c = std::to_string(k);
    return letra + std::string(3 - c.size(), '0') + c;
  };
  auto find = [&](const std::string& code) {
    PtAllSetOf<Pieza> extent(base_);
    PtQueryOf<Pieza> q(base_);
    q.Member(kCodigo, code.c_str(), 1);
    PtOnDemandSet result(base_);
    return extent.Query(&q, &result) == 0 ? result.GetNum() : 0;
  };
  auto indexed = [&] {
    PtAllSetOf<Pieza> extent(base_);
    EXPECT_EQ(extent.SortByIndex("codigoPiezaIX_"), 0);
    std::vector<std::string> codes;
    Pieza* p = nullptr;
    for (int k = 0; extent.Get(p, k, 0) == 0; ++k) {
      codes.push_back(p->codigo_.Narrow());
      extent.Unget(p);
    }
    return codes;
  };
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  for (int k = 0; k < 150; ++k) Add(codigo('P', k).c_str(), k);
  EXPECT_EQ(find("P077"), 1);
  PtAllSetOf<Pieza> extent(base_);
  PtQueryOf<Pieza> q(base_);
  q.Member(kCodigo, "P010", 1);
  PtOnDemandSetOf<Pieza> found(base_);
  ASSERT_EQ(extent.Query(&q, &found), 0);
  Pieza* cambiada = nullptr;
  ASSERT_EQ(found.Get(cambiada, 0, 0), 0);
  cambiada->codigo_ = "Q010";
  ASSERT_EQ(cambiada->Store(), 0);
  cambiada->codigo_ = "R010";
  ASSERT_EQ(cambiada->Store(), 0);
  found.Unget(cambiada);
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  for (int k = 0; k < 100; ++k) Add(codigo('S', k).c_str());
  EXPECT_EQ(find("S050"), 1);
  for (int k = 100; k < 180; ++k) Add(codigo('S', k).c_str());
  ASSERT_EQ(base_->AbortTransaction(), 0);
  EXPECT_EQ(find("S050"), 0);
  EXPECT_EQ(find("S150"), 0);
  EXPECT_EQ(find("P010"), 0);
  EXPECT_EQ(find("Q010"), 0);
  EXPECT_EQ(find("R010"), 1);
  ASSERT_EQ(base_->CommitTransaction(), 0);

  std::vector<std::string> expected;
  for (int k = 0; k < 150; ++k)
    if (k != 10) expected.push_back(codigo('P', k));
  expected.push_back("R010");
  EXPECT_EQ(indexed(), expected);
  Reopen();
  EXPECT_EQ(indexed(), expected);
  EXPECT_EQ(find("R010"), 1);
  EXPECT_EQ(find("Q010"), 0);
}

// A refused commit leaves the objects in memory as an abort does: one stored before reads its
// stored values, one made inside is new again and, stored later, takes an identity of its own
// beside an object made in the meantime.
TEST_F(TransactionTest, ARefusedCommitLeavesTheObjectsInMemoryAsAnAbortDoes) {
  Add("A", 1);
  Pieza* a = Load(0);
  Pieza* n = NewPiece(base_, "N", 3);
  {
    const FileSizeLimit limit(Folder() + "/objects.dat", std::uintmax_t{64} * 1024);
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    a->orden_ = 5;
    ASSERT_EQ(a->Store(), 0);
    ASSERT_EQ(n->Store(), 0);
    AddLarge(base_, 200);
    EXPECT_EQ(base_->CommitTransaction(), pt::kWriteFailed);
  }
  EXPECT_EQ(a->orden_, 1);
  EXPECT_FALSE(n->IsStored());
  Add("B", 2);
  EXPECT_EQ(n->Store(), 0);
  a->Forget();
  n->Forget();
  Reopen();
  std::vector<std::string> leidas;
  for (int k = 0; k < Count(); ++k) {
    Pieza* p = Load(k);
    leidas.push_back(p->codigo_.Narrow() + std::to_string(p->orden_));
    p->Forget();
  }
  EXPECT_EQ(leidas, std::vector<std::string>({"A1", "B2", "N3"}));
}

}  // namespace

// A commit whose log frames exceed what the operating-system layer writes in one call.
TEST_F(TransactionTest, ALargeTransactionCommitsAndSurvivesReopening) {
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  AddLarge(base_, 400);
  ASSERT_EQ(base_->CommitTransaction(), 0);
  Reopen();
  EXPECT_EQ(Count(), 400);
}

// An inner level that changes more pages than SQLite keeps aside in memory by itself (64 KiB), and
// one that changes more than the savepoint journal keeps in memory before it moves into a file
// (16 MiB): its abort gives every page back as the outer level left it, and the outer commit keeps
// that.
TEST_F(TransactionTest, AnInnerAbortGivesBackEveryPageItChanged) {
  for (const int piezas : {200, 12000}) {
    SCOPED_TRACE(piezas);
    const int antes = Count();
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    AddLarge(base_, piezas);
    ASSERT_EQ(base_->CommitTransaction(), 0);
    std::vector<Pieza*> nuevas;
    {
      PtAllSetOf<Pieza> extent(base_);
      for (int k = antes; k < extent.GetNum(); ++k) {
        Pieza* p = nullptr;
        ASSERT_EQ(extent.Get(p, k, 0), 0);
        nuevas.push_back(p);
      }
    }
    const auto cambiar = [&](int orden) {
      for (Pieza* p : nuevas) {
        p->orden_ = orden;
        ASSERT_EQ(p->Store(), 0);
      }
    };
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    cambiar(1);
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    cambiar(2);
    AddLarge(base_, 50);
    ASSERT_EQ(base_->AbortTransaction(), 0);
    ASSERT_EQ(base_->CommitTransaction(), 0);
    for (Pieza* p : nuevas) p->Forget();
    Reopen();
    PtAllSetOf<Pieza> extent(base_);
    ASSERT_EQ(extent.GetNum(), antes + piezas);
    for (int k = antes; k < extent.GetNum(); ++k) {
      Pieza* p = nullptr;
      ASSERT_EQ(extent.Get(p, k, 0), 0);
      EXPECT_EQ(p->orden_, 1);
      EXPECT_EQ(p->claves_.GetNum(), 1);
      p->Forget();
    }
  }
}

// The pages a large transaction's savepoints set aside are not held in memory once the database
// goes on with small stores.
TEST_F(TransactionTest, ALargeSavepointJournalIsNotKeptForTheSmallOnesAfterIt) {
  AddLarge(base_, 300);
  // An inner level that changes every piece sets each page aside for its abort.
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  ASSERT_EQ(base_->BeginTransaction(0), 0);
  {
    PtAllSetOf<Pieza> extent(base_);
    for (int k = 0; k < extent.GetNum(); ++k) {
      Pieza* p = nullptr;
      ASSERT_EQ(extent.Get(p, k, 0), 0);
      p->orden_ = 5;
      ASSERT_EQ(p->Store(), 0);
      p->Forget();
    }
  }
  ASSERT_EQ(base_->CommitTransaction(), 0);
  ASSERT_EQ(base_->CommitTransaction(), 0);
  ASSERT_GT(pt::testing::SavepointJournalBytes(), size_t{1} << 20);
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    Add(("S" + std::to_string(k)).c_str());
    ASSERT_EQ(base_->CommitTransaction(), 0);
  }
  EXPECT_LE(pt::testing::SavepointJournalBytes(), size_t{1} << 20);
}

// The operating system refuses the log writes of a commit (the file-size limit stands in for a
// full disk): the store fails, and reopening finds the last sound commit, not a damaged file.
TEST_F(TransactionTest, AnUnwrittenCommitLeavesTheLastSoundOneOnReopening) {
  Add("A");
  int commit = 0;
  {
    const FileSizeLimit limit(Folder() + "/objects.dat", std::uintmax_t{64} * 1024);
    ASSERT_EQ(base_->BeginTransaction(0), 0);
    AddLarge(base_, 200);
    commit = base_->CommitTransaction();
  }
  EXPECT_EQ(commit, pt::kWriteFailed);
  Reopen();
  EXPECT_EQ(Count(), 1);
}

// The same refusal seen from the base that made it, before any reopening: it reads what the file
// holds, not the refused commit, and it goes on storing.
TEST_F(TransactionTest, AnUnwrittenCommitIsNotSeenAndTheBaseGoesOnWorking) {
  Add("A");
  for (const bool grupo : {true, false}) {
    {
      const FileSizeLimit limit(Folder() + "/objects.dat", std::uintmax_t{64} * 1024);
      if (grupo) {
        ASSERT_EQ(base_->BeginTransaction(0), 0);
        AddLarge(base_, 200);
        EXPECT_EQ(base_->CommitTransaction(), pt::kWriteFailed);
      } else {
        // One store alone, larger than the room left.
        auto* p = new Pieza("grande");
        ASSERT_EQ(p->Assign(base_), 0);
        for (int k = 0; k < 100; ++k)
          p->claves_.Append(std::string(1500, static_cast<char>('a' + k % 26)).c_str());
        EXPECT_EQ(p->Store(), pt::kWriteFailed);
        p->Forget();
      }
    }
    EXPECT_EQ(Count(), 1) << grupo;
    {
      PtAllSetOf<Pieza> extent(base_);
      Pieza* p = nullptr;
      ASSERT_EQ(extent.Get(p, 0, 0), 0);
      EXPECT_EQ(std::string(p->codigo_.Narrow()), "A");
      p->Forget();
    }
  }
  Add("B");
  EXPECT_EQ(Count(), 2);
  Reopen();
  EXPECT_EQ(Count(), 2);
}
