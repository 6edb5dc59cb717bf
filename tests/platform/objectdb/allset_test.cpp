// Class extents: live contents, index order, subclasses, positioned reads, filters.
#include "tests/platform/objectdb/fixture.h"

#include <vector>

// A class numbered beyond the classes the database counts changes of in a table by number.
#define PT_MEMBERS_Lejana(X) X(kNombre, nombre_, 1)
class Lejana : public PtObject {
  PT_CLASS(Lejana)
 public:
  PtString nombre_;
};
// Registers the class under number 70001, above 65535, which the live-extent test below relies on.
PT_DEFINE_CLASS(Lejana, PtObject, 70001, 1);

namespace {

class AllSetTest : public ObjectDbTest {
 protected:
  // Codes of the extent walked from position 0 by relative steps.
  std::vector<std::string> Walk(PtAllSet& extent) {
    std::vector<std::string> codes;
    PtObject* o = nullptr;
    // Reads position 0 absolutely (mode 0), then steps one forward relative to the current object
    // (mode 1); the first nonzero status, such as kNoObjectThere past the end, ends the walk.
    for (int st = extent.Get(o, 0, 0); st == 0; st = extent.Get(o, 1, 1)) {
      // Every object walked must be a Pieza or a subclass of it; the cast is not checked.
      codes.push_back(dynamic_cast<Pieza*>(o)->codigo_.Narrow());
      // Each read object is released before the next read.
      extent.Unget(o);
    }
    return codes;
  }
};

TEST_F(AllSetTest, ObjectsStoredLaterAppearInIndexOrder) {
  Add("M");
  Add("C");
  PtAllSetOf<Pieza> extent(base_);
  ASSERT_EQ(extent.SortByIndex("codigoPiezaIX_"), 0);
  EXPECT_EQ(Walk(extent), (std::vector<std::string>{"C", "M"}));
  // The extent is live: objects stored after the first walk, a PiezaEspecial among them, still
  // come out in index order.
  Add("A");
  auto* e = new PiezaEspecial("G", "x");
  e->Assign(base_);
  ASSERT_EQ(e->Store(), 0);
  e->Forget();
  EXPECT_EQ(extent.GetNum(), 4);
  EXPECT_EQ(Walk(extent), (std::vector<std::string>{"A", "C", "G", "M"}));
}

TEST_F(AllSetTest, TheExtentOfPtObjectHoldsEveryClassAndStaysLive) {
  Add("1");
  PtAllSet todo(base_, PtObject::PtClass().Identifier());
  EXPECT_EQ(todo.GetNum(), 1);
  auto* otra = new Otra();
  otra->Assign(base_);
  ASSERT_EQ(otra->Store(), 0);
  otra->Forget();
  Add("2");
  // The count of 3 is Pieza "1", the Otra and Pieza "2"; position 1 is the Otra because it was
  // stored second.
  ASSERT_EQ(todo.GetNum(), 3);
  PtObject* o = nullptr;
  ASSERT_EQ(todo.Get(o, 1, 0), 0);
  EXPECT_NE(dynamic_cast<Otra*>(o), nullptr);  // order of first store, across classes
  todo.Unget(o);
}

TEST_F(AllSetTest, TheExtentOfAClassNumberedBeyond65535StaysLive) {
  PtAllSetOf<Lejana> lejanas(base_);
  PtAllSet todo(base_, PtObject::PtClass().Identifier());
  EXPECT_EQ(lejanas.GetNum(), 0);
  for (int k = 1; k <= 2; ++k) {
    auto* l = new Lejana();
    l->Assign(base_);
    ASSERT_EQ(l->Store(), 0);
    l->Forget();
    // Both the class's own extent and the PtObject extent count each new store.
    EXPECT_EQ(lejanas.GetNum(), k);
    EXPECT_EQ(todo.GetNum(), k);
  }
}

TEST_F(AllSetTest, WithoutAnIndexTheOrderIsTheOrderOfFirstStoreAcrossSubclasses) {
  Add("1");
  auto* e = new PiezaEspecial("2", "x");
  e->Assign(base_);
  ASSERT_EQ(e->Store(), 0);
  e->Forget();
  Add("3");
  PtAllSetOf<Pieza> extent(base_);
  EXPECT_EQ(Walk(extent), (std::vector<std::string>{"1", "2", "3"}));
  PtAllSetOf<PiezaEspecial> especiales(base_);
  EXPECT_EQ(Walk(especiales), (std::vector<std::string>{"2"}));
  PtObject* o = nullptr;
  ASSERT_EQ(extent.Get(o, 1, 0), 0);
  EXPECT_NE(dynamic_cast<PiezaEspecial*>(o), nullptr);  // a base-class extent yields it as itself
  extent.Unget(o);
  PtAllSetOf<Otra> otras(base_);
  EXPECT_EQ(otras.GetNum(), 0);
}

TEST_F(AllSetTest, PositionedReadsFollowTheSeekModesAndStopPastTheEnds) {
  for (const char* c : {"A", "B", "C"}) Add(c);
  PtAllSetOf<Pieza> extent(base_);
  extent.SortByIndex("codigoPiezaIX_");
  struct Case {
    int position, mode;
    int status;
    const char* code;
  };
  // Reads run in order against one current position, with mode 0 absolute, 1 relative and 2 from
  // the end: {0,2} is the last code "C" and {2,2} is "A". After the failed reads {-1,1} and {3,0},
  // {0,1} still yields "A", so a failed read leaves the position where it was.
  const Case cases[] = {
      {0, 0, 0, "A"},
      {1, 1, 0, "B"},
      {1, 1, 0, "C"},
      {1, 1, pt::kNoObjectThere, nullptr},
      {0, 2, 0, "C"},
      {2, 2, 0, "A"},
      {-1, 1, pt::kNoObjectThere, nullptr},
      {3, 0, pt::kNoObjectThere, nullptr},
      {0, 1, 0, "A"},
      {-1, 0, pt::kNoObjectThere, nullptr},
  };
  for (const auto& c : cases) {
    Pieza* p = nullptr;
    const int status = extent.Get(p, c.position, c.mode);
    EXPECT_EQ(status, c.status) << c.position << "/" << c.mode;
    if (c.code) {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->codigo_, c.code);
      extent.Unget(p);
    } else {
      // A failed read leaves the pointer null.
      EXPECT_EQ(p, nullptr);
    }
  }
}

TEST_F(AllSetTest, UnknownIndexAndFilters) {
  for (const char* c : {"AB", "AC", "B"}) Add(c);
  PtAllSetOf<Pieza> extent(base_);
  EXPECT_EQ(extent.SortByIndex("noSuchIX_"), pt::kNoIndex);
  PtAllSetOf<Otra> otras(base_);
  EXPECT_EQ(otras.SortByIndex("codigoPiezaIX_"), pt::kNoIndex);  // not an index of its class
  PtQueryOf<Pieza> q;
  // Matches the codes starting with "A": "AB" and "AC" give 2, and "AZ", stored later, joins the
  // filtered count.
  q.PutMember(Pieza::PtClass().Identifier(), kCodigo, 11, 1, "A*", 1);
  ASSERT_EQ(extent.SetFilter(&q), 0);
  EXPECT_EQ(extent.GetNum(), 2);
  Add("AZ");
  EXPECT_EQ(extent.GetNum(), 3);
  // A null filter shows every object again, 4 in all.
  EXPECT_EQ(extent.SetFilter(nullptr), 0);
  EXPECT_EQ(extent.GetNum(), 4);
}

TEST_F(AllSetTest, FindPositionsTheExtentOnTheObject) {
  for (const char* c : {"A", "B", "C"}) Add(c);
  PtAllSetOf<Pieza> extent(base_);
  Pieza* b = nullptr;
  ASSERT_EQ(extent.Get(b, 1, 0), 0);
  // Moving back to the start shows that Find itself moves the position to 1.
  extent.Seek(0, 0);
  EXPECT_EQ(extent.Find(b), 0);
  EXPECT_EQ(extent.GetCurrentPosition(), 1);
  // An object never assigned to the base is not in the extent.
  auto* loose = new Pieza("X");
  EXPECT_EQ(extent.Find(loose), pt::kNoObjectThere);
  loose->Forget();
  extent.Unget(b);
}

}  // namespace
