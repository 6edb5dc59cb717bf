// A pooled class's objects take the blocks its last objects left; an object of a derived class of
// another size, given up through its base, goes back to the allocator, never into the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/objectdb/object_pool.h"
#include "tests/platform/objectdb/fixture.h"

#define PT_MEMBERS_Ficha(X) X(kValor, valor_, 3)

class Ficha : public PtObject {
  PT_CLASS(Ficha)
 public:
  PT_POOLED_OBJECTS(Ficha)
  double valor_ = 0.0;
};

PT_DEFINE_CLASS(Ficha, PtObject, 9011, 1);

namespace {

// Larger than a Ficha: the pool of a Ficha's size must never take its block.
class FichaAmpliada : public Ficha {
 public:
  double extra_[8] = {};
};

using PoolDeFichas = ptdb::BlockPool<sizeof(Ficha)>;

TEST(ObjectPoolTest, APooledClassReusesItsBlocksAndLeavesOtherSizesToTheAllocator) {
  const size_t antes = PoolDeFichas::Kept();
  std::vector<PtObject*> hechos;
  for (int k = 0; k < 3; ++k) {
    hechos.push_back(new Ficha);
    hechos.push_back(new FichaAmpliada);
  }
  std::vector<const void*> de_fichas;
  for (PtObject* o : hechos)
    if (dynamic_cast<FichaAmpliada*>(o) == nullptr) de_fichas.push_back(o);
  for (PtObject* o : hechos) ASSERT_EQ(o->Forget(), pt::kOk);
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(PoolDeFichas::Kept(), antes);  // the sanitizer sees every block freed
#else
  EXPECT_EQ(PoolDeFichas::Kept(), antes + 3);
  // A new object takes one of the blocks just given back, and starts as a new object does.
  auto* otra = new Ficha;
  EXPECT_NE(std::find(de_fichas.begin(), de_fichas.end(), otra), de_fichas.end());
  EXPECT_EQ(PoolDeFichas::Kept(), antes + 2);
  EXPECT_EQ(otra->GetHoldCount(), 1);
  EXPECT_FALSE(otra->IsStored());
  EXPECT_EQ(otra->valor_, 0.0);
  otra->Forget();
  // The pool keeps a bounded number of blocks; the others go back to the allocator.
  std::vector<Ficha*> muchas(PoolDeFichas::kKept + 100);
  for (Ficha*& f : muchas) f = new Ficha;
  for (Ficha* f : muchas) f->Forget();
  EXPECT_EQ(PoolDeFichas::Kept(), PoolDeFichas::kKept);
#endif
}

}  // namespace
