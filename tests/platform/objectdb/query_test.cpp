// Queries over a small fixture: comparisons, patterns, list and object conditions, boolean
// operators, orderings, and values that look like query syntax.
#include "tests/platform/objectdb/fixture.h"

#include <functional>
#include <vector>

namespace {

// Built on the first call and reused afterwards, so every condition and sort member in these tests
// names the same Pieza class identifier.
const PtClassIdentifier& Id() {
  static const PtClassIdentifier id = Pieza::PtClass().Identifier();
  return id;
}

// Every test starts from the same five stored pieces and their links. pieces_ keeps them in row
// order, so index 1 is MURO02, 2 is PILAR and 4 is VIGA, which is how the setup and the cases pick
// them.
class QueryTest : public ObjectDbTest {
 protected:
  void SetUp() override {
    ObjectDbTest::SetUp();
    struct Row {
      const char* code;
      int orden;
      double precio;
      std::vector<const char*> claves;
    };
    // clang-format off
    const Row rows[] = {
        {"MURO01", 3, 10.0, {"obra", "muro"}},
        {"MURO02", 1, 20.0, {"muro"}},
        {"PILAR", 2, 5.0, {}},
        {"it's 100%_*", 5, 1.0, {"raro"}},
        {"VIGA", 4, 20.0, {"obra"}},
    };
    // clang-format on
    for (const auto& r : rows) {
      // Each piece is given its code, order, price and keywords, then assigned and stored. The
      // links come only after the loop, because MURO02 lists VIGA, which is created last.
      auto* p = new Pieza(r.code, r.orden, r.precio);
      for (const char* k : r.claves) p->claves_.Append(k);
      p->Assign(base_);
      ASSERT_EQ(p->Store(), 0);
      pieces_.push_back(p);
    }
    // MURO02 refers to PILAR and lists PILAR and VIGA.
    pieces_[1]->padre_.SetReference(pieces_[2]);
    pieces_[1]->hijas_.Append(pieces_[2]);
    pieces_[1]->hijas_.Append(pieces_[4]);
    // VIGA lists PILAR only.
    pieces_[4]->hijas_.Append(pieces_[2]);
    // The two pieces that got links are stored a second time, so their reference and lists reach
    // the database.
    ASSERT_EQ(pieces_[1]->Store(), 0);
    ASSERT_EQ(pieces_[4]->Store(), 0);
  }
  void TearDown() override {
    // Each piece created in SetUp is released before the base fixture tears down.
    for (auto* p : pieces_) p->Forget();
    ObjectDbTest::TearDown();
  }

  // Runs the query over the extent and answers the codes found, or "-2012" when none.
  std::vector<std::string> Run(const std::function<void(PtQuery&)>& build) {
    PtAllSetOf<Pieza> extent(base_);
    PtQueryOf<Pieza> q(base_);
    build(q);
    PtOnDemandSet result(base_);
    // Query adds its matches to result. A kNothingFound status becomes the marker "-2012", so an
    // empty answer still compares as a one-element vector; any other status is not recorded.
    const int status = extent.Query(&q, &result);
    std::vector<std::string> codes;
    if (status == pt::kNothingFound) codes.push_back("-2012");
    // Codes come in the result set's order, so cases with a sort member check order, and the
    // others rely on the extent's own order.
    for (int i = 0; i < result.GetNum(); ++i) {
      PtObject* o = nullptr;
      EXPECT_EQ(result.Get(o, i, 0), 0);
      // This assumes every object found is a Pieza or a subclass of it.
      codes.push_back(dynamic_cast<Pieza*>(o)->codigo_.Narrow());
      result.Unget(o);
    }
    return codes;
  }

  std::vector<Pieza*> pieces_;
};

using Codes = std::vector<std::string>;

TEST_F(QueryTest, ConditionsSelectExactlyTheExpectedObjectsInOrder) {
  auto member = [](int m, pt::Value v, int cmp) {
    return [=](PtQuery& q) { q.PutMember(Id(), m, 11, 1, v, cmp); };
  };
  // This sort is ascending by code, in byte order, where uppercase sorts before lowercase. For
  // example, the "inequality" case yields MURO01, PILAR, then "it's 100%_*".
  auto by_code = [](PtQuery& q) { q.PutSortMember(Id(), kCodigo, 11, 1, 0); };
  struct Case {
    const char* name;
    std::function<void(PtQuery&)> build;
    Codes expected;
  };
  // clang-format off
  const Case cases[] = {
      {"equality", member(kCodigo, "PILAR", 1), {"PILAR"}},
      {"pattern prefix", [&](PtQuery& q) { member(kCodigo, "MURO*", 1)(q); by_code(q); }, {"MURO01", "MURO02"}},
      {"pattern inside", [&](PtQuery& q) { member(kCodigo, "*R*0*", 1)(q); by_code(q); }, {"MURO01", "MURO02"}},
      {"pattern star alone", [&](PtQuery& q) { member(kCodigo, "*", 1)(q); }, {"MURO01", "MURO02", "PILAR", "it's 100%_*", "VIGA"}},
      {"inequality", [&](PtQuery& q) { member(kPrecio, 20.0, 6)(q); by_code(q); }, {"MURO01", "PILAR", "it's 100%_*"}},
      {"negated pattern", [&](PtQuery& q) { member(kCodigo, "MURO*", 6)(q); by_code(q); }, {"PILAR", "VIGA", "it's 100%_*"}},
      {"greater", [&](PtQuery& q) { member(kOrden, 3, 4)(q); by_code(q); }, {"VIGA", "it's 100%_*"}},
      {"less or equal", [&](PtQuery& q) { member(kOrden, 2, 3)(q); by_code(q); }, {"MURO02", "PILAR"}},
      {"list holds a keyword", [&](PtQuery& q) { member(kClaves, "obra", 1)(q); by_code(q); }, {"MURO01", "VIGA"}},
      {"list count of any entry above 1",
       [&](PtQuery& q) { q.PutMember(Id(), kClaves, 11, 1, pt::Value(), 7, 1, 4); }, {"MURO01"}},
      {"empty list", [&](PtQuery& q) { q.PutMember(Id(), kClaves, 11, 1, pt::Value(), 7, 0, 1); }, {"PILAR"}},
      {"reference is an object", [&](PtQuery& q) { q.PutObjId(Id(), kPadre, 1, pieces_[2]); }, {"MURO02"}},
      {"list holds an object",
       [&](PtQuery& q) { q.PutObjId(Id(), kHijas, 1, pieces_[2]); by_code(q); }, {"MURO02", "VIGA"}},
      {"list holds an object twice or more",
       [&](PtQuery& q) { q.PutObjId(Id(), kHijas, 1, pieces_[2], 2, 5); }, {"-2012"}},
      {"sub-query on a list",
       [&](PtQuery& q) {
         // The sub-query selects VIGA, and MURO02 is the only piece whose hijas_ list holds VIGA.
         PtQueryOf<Pieza> sub;
         sub.PutMember(Id(), kCodigo, 11, 1, "VIGA", 1);
         q.PutSubQuery(Id(), kHijas, &sub);
       },
       {"MURO02"}},
      {"sub-query on a reference",
       [&](PtQuery& q) {
         // This condition selects PILAR (orden 2), and only MURO02 refers to PILAR through padre_.
         PtQueryOf<Pieza> sub;
         sub.PutMember(Id(), kOrden, 7, 1, 2, 1);
         q.PutSubQuery(Id(), kPadre, &sub);
       },
       {"MURO02"}},
      {"AND", [&](PtQuery& q) { member(kPrecio, 20.0, 1)(q); member(kOrden, 4, 1)(q); }, {"VIGA"}},
      {"OR",
       [&](PtQuery& q) { member(kCodigo, "PILAR", 1)(q); q.SetBoolOp(2); member(kCodigo, "VIGA", 1)(q); by_code(q); },
       {"PILAR", "VIGA"}},
      {"NOT",
       [&](PtQuery& q) { q.SetBoolOp(16); member(kCodigo, "MURO*", 1)(q); by_code(q); },
       {"PILAR", "VIGA", "it's 100%_*"}},
      {"AND NOT",
       [&](PtQuery& q) { member(kPrecio, 20.0, 1)(q); q.SetBoolOp(16 | 1); member(kCodigo, "VIGA", 1)(q); },
       {"MURO02"}},
      {"descending, then ascending",
       [&](PtQuery& q) {
         // Price descending, then code ascending: MURO02 and VIGA tie at 20.0 and are split by
         // code. After them come MURO01 (10.0), PILAR (5.0) and "it's 100%_*" (1.0).
         q.PutSortMember(Id(), kPrecio, 3, 1, 1);
         q.PutSortMember(Id(), kCodigo, 11, 1, 0);
       },
       {"MURO02", "VIGA", "MURO01", "PILAR", "it's 100%_*"}},
      {"nothing", member(kCodigo, "NADA", 1), {"-2012"}},
      {"quotes, percent and underscore are data", member(kCodigo, "it's 100%_*", 1), {"it's 100%_*"}},
      {"a percent is no wildcard", member(kCodigo, "%", 1), {"-2012"}},
      {"an underscore is no wildcard", member(kCodigo, "MURO0_", 1), {"-2012"}},
      {"SQL text is data", member(kCodigo, "' OR 1=1 --", 1), {"-2012"}},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Run(c.build), c.expected) << c.name;
}

// The subclass object lives in the Pieza extent. It is released right after storing, so the query
// has to load it from the base.
TEST_F(QueryTest, BaseClassConditionsReachSubclassObjects) {
  auto* e = new PiezaEspecial("MURO03", "especial");
  e->Assign(base_);
  ASSERT_EQ(e->Store(), 0);
  e->Forget();
  EXPECT_EQ(Run([](PtQuery& q) {
              q.PutMember(Id(), kCodigo, 11, 1, "MURO*", 1);
              // With a last argument of 1 the sort is descending: MURO03, MURO02, MURO01.
              q.PutSortMember(Id(), kCodigo, 11, 1, 1);
            }),
            (Codes{"MURO03", "MURO02", "MURO01"}));
  // A condition on the subclass's own member leaves out plain pieces.
  EXPECT_EQ(Run([](PtQuery& q) { q.PutMember(PiezaEspecial::PtClass().Identifier(), 0, 11, 1, "esp*", 1); }),
            (Codes{"MURO03"}));
}

// The typed Member, Sort and Refers calls take bare member numbers, and the class comes from the
// template. Price 20.0 selects MURO02 (orden 1) and VIGA (orden 4). Sorting by orden with 1 puts
// VIGA first.
TEST_F(QueryTest, TypedQueriesTakeMemberNumbersOfTheirClass) {
  PtAllSetOf<Pieza> extent(base_);
  PtOnDemandSetOf<Pieza> result(base_);
  PtQueryOf<Pieza> q;
  q.Member(kPrecio, 20.0, 1);
  q.Sort(kOrden, 1);
  ASSERT_EQ(extent.Query(&q, &result), 0);
  Pieza* first = nullptr;
  ASSERT_EQ(result.Get(first, 0, 0), 0);
  EXPECT_EQ(first->codigo_, "VIGA");
  result.Unget(first);
  PtQueryOf<Pieza> refers;
  // Refers matches pieces whose hijas_ list holds VIGA, which is MURO02 alone, so exactly one
  // object is found.
  refers.Refers(kHijas, pieces_[4]);
  PtOnDemandSet found(base_);
  EXPECT_EQ(extent.Query(&refers, &found), 0);
  EXPECT_EQ(found.GetNum(), 1);
}

// Running the same query twice into one set appends rather than replaces, so PILAR is counted
// twice. A query with no match reports kNothingFound and leaves the earlier two entries untouched.
TEST_F(QueryTest, QueryResultsAreAddedToTheResultSet) {
  PtAllSetOf<Pieza> extent(base_);
  PtOnDemandSet result(base_);
  PtQueryOf<Pieza> q;
  q.PutMember(Id(), kCodigo, 11, 1, "PILAR", 1);
  ASSERT_EQ(extent.Query(&q, &result), 0);
  ASSERT_EQ(extent.Query(&q, &result), 0);
  EXPECT_EQ(result.GetNum(), 2);
  // Clear empties the conditions, so the next query holds only the "NADA" equality.
  q.Clear();
  q.PutMember(Id(), kCodigo, 11, 1, "NADA", 1);
  EXPECT_EQ(extent.Query(&q, &result), pt::kNothingFound);
  EXPECT_EQ(result.GetNum(), 2);
}

}  // namespace
