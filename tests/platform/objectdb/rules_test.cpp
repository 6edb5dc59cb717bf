// Rules the database keeps across transactions, aborts, crashes and reopenings: one case each,
// on a fresh database: what an abort restores, identities never handed out twice, and queries
// over a sorted extent answering in the extent's order.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/objectdb/fixture.h"

namespace {

class RuleTest;

struct Rule {
  const char* name;
  std::function<void(RuleTest&)> check;
};

void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.name; }

class RuleTest : public ObjectDbTest, public ::testing::WithParamInterface<Rule> {
 public:
  PtBase* base() { return base_; }
  std::string folder() const { return Folder(); }
  void ReopenBase() { Reopen(); }
  void AddPiece(const char* codigo, int orden = 0, double precio = 0.0) { Add(codigo, orden, precio); }
  // A new piece, stored; held by the caller.
  Pieza* Stored(const char* codigo) {
    auto* p = new Pieza(codigo);
    EXPECT_EQ(p->Assign(base_), 0);
    EXPECT_EQ(p->Store(), 0);
    return p;
  }
  Pieza* Load(int position) {
    PtAllSetOf<Pieza> extent(base_);
    Pieza* p = nullptr;
    EXPECT_EQ(extent.Get(p, position, 0), 0);
    return p;
  }
  // The identifiers of n new pieces stored now.
  std::set<uint64_t> NewIdentities(int n) {
    std::set<uint64_t> ids;
    for (int k = 0; k < n; ++k) {
      Pieza* p = Stored(("N" + std::to_string(k)).c_str());
      ids.insert(p->GetObjId().Value());
      p->Forget();
    }
    return ids;
  }
  // Codes of the extent's query answer.
  std::vector<std::string> Codes(PtAllSet& extent, PtQuery& q) {
    PtOnDemandSet found(base_);
    std::vector<std::string> out;
    if (const int status = extent.Query(&q, &found); status != 0) return {std::to_string(status)};
    for (int k = 0; k < found.GetNum(); ++k) {
      PtObject* o = nullptr;
      if (found.Get(o, k, 0) != 0) continue;
      out.push_back(dynamic_cast<Pieza*>(o)->codigo_.Narrow());
      found.Unget(o);
    }
    return out;
  }
};

const PtClassIdentifier& PiezaId() { return PtQueryOf<Pieza>::Identifier(); }

// An unsaved change made before a transaction survives any read of the object inside it and the
// abort: an abort restores only what it stored or deleted.
void ReadingInsideAnAbortedTransactionKeepsAnUnsavedChange(RuleTest& t) {
  t.AddPiece("A", 1);
  Pieza* a = t.Load(0);
  a->orden_ = 5;  // not stored
  const int activations = a->activaciones_;
  ASSERT_EQ(t.base()->BeginTransaction(0), 0);
  Pieza* again = t.Load(0);  // the same instance, read again
  EXPECT_EQ(again, a);
  again->Forget();
  PtAllSetOf<Pieza> extent(t.base());
  PtQueryOf<Pieza> q(t.base());
  q.Member(kCodigo, "A", 1);
  EXPECT_EQ(t.Codes(extent, q), std::vector<std::string>{"A"});  // a query reads it too
  t.AddPiece("B");
  ASSERT_EQ(t.base()->AbortTransaction(), 0);

  EXPECT_EQ(a->orden_, 5);
  EXPECT_EQ(a->activaciones_, activations);  // never reloaded
  ASSERT_EQ(a->Refresh(), 0);
  EXPECT_EQ(a->orden_, 1);  // what is stored did not change
  a->Forget();
}

// Inside an aborted transaction: an object changed but not stored keeps the change; objects
// stored or deleted in it come back as stored at its start; objects first stored in it are new.
void AnAbortRestoresWhatItStoredOrDeletedAndNothingElse(RuleTest& t) {
  t.AddPiece("A", 1);
  t.AddPiece("B", 2);
  t.AddPiece("C", 3);
  Pieza* b = t.Load(1);
  Pieza* c = t.Load(2);
  ASSERT_EQ(t.base()->BeginTransaction(0), 0);
  Pieza* a = t.Load(0);  // loaded inside the transaction
  a->orden_ = 10;        // changed, never stored
  b->orden_ = 20;
  ASSERT_EQ(b->Store(), 0);
  ASSERT_EQ(c->Delete(), 0);
  Pieza* d = t.Stored("D");
  ASSERT_EQ(t.base()->AbortTransaction(), 0);

  EXPECT_EQ(a->orden_, 10);
  EXPECT_EQ(b->orden_, 2);
  EXPECT_TRUE(c->IsStored());
  EXPECT_EQ(c->orden_, 3);
  EXPECT_FALSE(d->IsStored());
  EXPECT_TRUE(d->GetObjId().IsNull());
  ASSERT_EQ(a->Store(), 0);  // the kept change is still the caller's to store
  for (Pieza* p : {a, b, c, d}) p->Forget();
  t.ReopenBase();
  Pieza* stored = t.Load(0);
  EXPECT_EQ(stored->orden_, 10);
  stored->Forget();
  EXPECT_EQ(PtAllSetOf<Pieza>(t.base()).GetNum(), 3);
}

// A savepoint abort takes back the reservation of sequences written inside it; the identity of
// an object stored afterwards and deleted is still never handed out again after reopening.
void IdentitiesStayUniqueAfterASavepointAbortAndReopening(RuleTest& t) {
  ASSERT_EQ(t.base()->BeginTransaction(0), 0);
  ASSERT_EQ(t.base()->BeginTransaction(0), 0);
  Pieza* undone = t.Stored("deshecha");  // the first store of the database reserves inside
  const uint64_t undone_id = undone->GetObjId().Value();
  ASSERT_EQ(t.base()->AbortTransaction(), 0);
  Pieza* kept = t.Stored("borrada");
  const uint64_t deleted_id = kept->GetObjId().Value();
  ASSERT_EQ(t.base()->CommitTransaction(), 0);
  ASSERT_EQ(kept->Delete(), 0);
  undone->Forget();
  kept->Forget();
  t.ReopenBase();
  const std::set<uint64_t> fresh = t.NewIdentities(3);
  EXPECT_EQ(fresh.count(undone_id), 0u);
  EXPECT_EQ(fresh.count(deleted_id), 0u);
}

// An identity handed out inside a transaction that was aborted is not handed out again by the
// next run, even when the process died without closing the database after the abort.
void IdentitiesStayUniqueAfterAnAbortAndACrash(RuleTest& t) {
  ASSERT_EQ(PtBase::POET()->UngetBase(t.base()), 0);
  DeinitPOET();
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    PtBase* b = nullptr;
    if (PtBase::POET()->GetBase("LOCAL", "db", b, 2) != 0) ::_exit(2);
    if (b->BeginTransaction(0) != 0) ::_exit(3);
    auto* p = new Pieza("abortada");
    p->Assign(b);
    if (p->Store() != 0) ::_exit(4);
    const uint64_t id = p->GetObjId().Value();
    if (b->AbortTransaction() != 0) ::_exit(5);
    if (::write(pipe_fds[1], &id, sizeof id) != sizeof id) ::_exit(6);
    ::_exit(0);  // no close: as a crash
  }
  ::close(pipe_fds[1]);
  uint64_t handed_out = 0;
  const bool read = ::read(pipe_fds[0], &handed_out, sizeof handed_out) == sizeof handed_out;
  ::close(pipe_fds[0]);
  int wstatus = 0;
  ::waitpid(child, &wstatus, 0);
  ASSERT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) << WEXITSTATUS(wstatus);
  ASSERT_TRUE(read);
  PtBase* b = nullptr;
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", t.folder().c_str(), b, 2), 0);
  auto* p = new Pieza("nueva");
  ASSERT_EQ(p->Assign(b), 0);
  ASSERT_EQ(p->Store(), 0);
  EXPECT_NE(p->GetObjId().Value(), handed_out);
  p->Forget();
}

// A query over an extent sorted by an index answers in the extent's order, whether its condition
// is answered through an index or checked on every object.
void AQueryOverASortedExtentAnswersInTheExtentsOrder(RuleTest& t) {
  t.AddPiece("MC", 7, 1.0);
  t.AddPiece("MA", 9, 3.0);
  auto* e = new PiezaEspecial("MD", "x");
  e->orden_ = 7;
  e->precio_ = 1.0;
  ASSERT_EQ(e->Assign(t.base()), 0);
  ASSERT_EQ(e->Store(), 0);
  e->Forget();
  t.AddPiece("MB", 7, 1.0);
  t.AddPiece("ZZ", 7, 2.0);

  struct Order {
    const char* index;
    std::vector<std::string> expected;  // the extent's order of the three that every way selects
  };
  const Order orders[] = {{"codigoPiezaIX_", {"MB", "MC", "MD"}}, {"ordenPiezaIX_", {"MC", "MB", "MD"}}};
  for (const auto& order : orders) {
    PtAllSetOf<Pieza> extent(t.base());
    ASSERT_EQ(extent.SortByIndex(order.index), 0);
    struct Way {
      const char* name;
      std::function<void(PtQuery&)> build;
    };
    const Way ways[] = {
        {"equality on an indexed member",
         [](PtQuery& q) {
           q.PutMember(PiezaId(), kOrden, 7, 1, 7, 1);
           q.PutMember(PiezaId(), kCodigo, 11, 1, "M*", 1);
         }},
        {"prefix on an indexed member",
         [](PtQuery& q) {
           q.PutMember(PiezaId(), kCodigo, 11, 1, "M*", 1);
           q.PutMember(PiezaId(), kOrden, 7, 1, 7, 1);
         }},
        {"member without an index", [](PtQuery& q) { q.PutMember(PiezaId(), kPrecio, 3, 1, 1.0, 1); }},
        {"every object checked (an OR)",
         [](PtQuery& q) {
           q.PutMember(PiezaId(), kOrden, 7, 1, 7, 1);
           q.SetBoolOp(2);
           q.PutMember(PiezaId(), kOrden, 7, 1, 7, 1);
           q.SetBoolOp(1);
           q.PutMember(PiezaId(), kCodigo, 11, 1, "M*", 1);
         }},
    };
    for (const auto& way : ways) {
      PtQueryOf<Pieza> q(t.base());
      way.build(q);
      EXPECT_EQ(t.Codes(extent, q), order.expected) << order.index << ", " << way.name;
    }
  }
}

TEST_P(RuleTest, Holds) { GetParam().check(*this); }

INSTANTIATE_TEST_SUITE_P(Rules, RuleTest,
                         ::testing::Values(Rule{"ReadingInsideAnAbortedTransactionKeepsAnUnsavedChange",
                                                ReadingInsideAnAbortedTransactionKeepsAnUnsavedChange},
                                           Rule{"AnAbortRestoresWhatItStoredOrDeletedAndNothingElse",
                                                AnAbortRestoresWhatItStoredOrDeletedAndNothingElse},
                                           Rule{"IdentitiesStayUniqueAfterASavepointAbortAndReopening",
                                                IdentitiesStayUniqueAfterASavepointAbortAndReopening},
                                           Rule{"IdentitiesStayUniqueAfterAnAbortAndACrash",
                                                IdentitiesStayUniqueAfterAnAbortAndACrash},
                                           Rule{"AQueryOverASortedExtentAnswersInTheExtentsOrder",
                                                AQueryOverASortedExtentAnswersInTheExtentsOrder}),
                         [](const ::testing::TestParamInfo<Rule>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
