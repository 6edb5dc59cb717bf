// Rebuilding the key index: a program that registered only some classes keeps the rows of the
// others, so indexed and unindexed queries find the same objects afterwards.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "tests/platform/objectdb/fixture.h"

namespace {

class ReindexTest : public ObjectDbTest {
 protected:
  void SetUp() override {
    ObjectDbTest::SetUp();
    Add("A");
    Add("B");
    auto* e = new PiezaEspecial("E", "especial");
    ASSERT_EQ(e->Assign(base_), 0);
    ASSERT_EQ(e->Store(), 0);
    e->Forget();
    for (const char* nombre : {"N1", "N2"}) {
      auto* o = new Otra();
      o->nombre_ = nombre;
      ASSERT_EQ(o->Assign(base_), 0);
      ASSERT_EQ(o->Store(), 0);
      o->Forget();
    }
  }
  void Close() {
    ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
    base_ = nullptr;
  }
  void Open() { ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0); }
  int Reindex() {
    PtBase fresh;
    return fresh.ReIndex(Folder().c_str());
  }
  // Codes (or names) found by an equality on a key member of class T: through the index, and
  // with the same condition twice joined by OR, which every object is checked against.
  template <class T>
  std::vector<std::string> Find(int member, const char* value, bool indexed) {
    PtAllSetOf<T> extent(base_);
    PtOnDemandSet found(base_);
    PtQueryOf<T> q(base_);
    q.Member(member, value, 1);
    if (!indexed) {
      q.SetBoolOp(2);
      q.Member(member, value, 1);
    }
    std::vector<std::string> out;
    if (const int status = extent.Query(&q, &found); status != 0) return {std::to_string(status)};
    for (int k = 0; k < found.GetNum(); ++k) {
      PtObject* o = nullptr;
      if (found.Get(o, k, 0) != 0) continue;
      if (auto* p = dynamic_cast<Pieza*>(o)) out.push_back(p->codigo_.Narrow());
      if (auto* n = dynamic_cast<Otra*>(o)) out.push_back(n->nombre_.Narrow());
      found.Unget(o);
    }
    return out;
  }
  void ExpectEveryQueryAgrees() {
    for (bool indexed : {true, false}) {
      SCOPED_TRACE(indexed ? "through the index" : "every object checked");
      EXPECT_EQ(Find<Otra>(0, "N1", indexed), std::vector<std::string>{"N1"});
      EXPECT_EQ(Find<Otra>(0, "N2", indexed), std::vector<std::string>{"N2"});
      EXPECT_EQ(Find<Pieza>(kCodigo, "E", indexed), std::vector<std::string>{"E"});
      EXPECT_EQ(Find<Pieza>(kCodigo, "A", indexed), std::vector<std::string>{"A"});
    }
  }
};

TEST_F(ReindexTest, AProgramThatRegisteredFewerClassesKeepsTheRowsOfTheOthers) {
  Close();
  {
    // A program that knows neither Otra nor the subclass PiezaEspecial.
    pt::testing::HiddenClass sin_otra(Otra::PtClass().number);
    pt::testing::HiddenClass sin_especial(PiezaEspecial::PtClass().number);
    ASSERT_EQ(Reindex(), 0);
  }
  Open();
  ExpectEveryQueryAgrees();
  // The full program rebuilds every row again.
  Close();
  ASSERT_EQ(Reindex(), 0);
  Open();
  ExpectEveryQueryAgrees();
}

TEST_F(ReindexTest, ARecordThatCannotBeReadRefusesTheRebuildAndChangesNothing) {
  Close();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Folder() + "/objects.dat").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE obj SET data = substr(data, 1, 6) WHERE oid = (SELECT min(oid) FROM obj)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  EXPECT_EQ(Reindex(), pt::kDamaged);
  Open();
  for (bool indexed : {true, false}) {
    EXPECT_EQ(Find<Otra>(0, "N1", indexed), std::vector<std::string>{"N1"});
    EXPECT_EQ(Find<Pieza>(kCodigo, "B", indexed), std::vector<std::string>{"B"});
  }
}

}  // namespace
