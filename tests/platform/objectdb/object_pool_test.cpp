// A pooled class's objects take the blocks its last objects left; an object of a derived class of
// another size, given up through its base, goes back to the allocator, never into the pool. A
// pooled family's objects take blocks kept by size, cut apart from one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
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

#define PT_MEMBERS_Tesela(X) X(kValor, valor_, 3)

class Tesela : public PtObject {
  PT_CLASS(Tesela)
 public:
  PT_POOLED_OBJECT_FAMILY()
  double valor_ = 0.0;
};

PT_DEFINE_CLASS(Tesela, PtObject, 9013, 1);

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

// Pieces of three sizes: two that the family keeps by size, one beyond the largest it keeps.
template <size_t kBytes>
class TeselaDe : public Tesela {
 public:
  unsigned char bytes_[kBytes] = {};
};
using Pequena = TeselaDe<8>;
using Mediana = TeselaDe<300>;
using Enorme = TeselaDe<ptdb::SizedBlockPools::kLargest>;
using Pools = ptdb::SizedBlockPools;

template <class T>
void Marcar(T* pieza, unsigned char marca) {
  std::memset(pieza->bytes_, marca, sizeof(pieza->bytes_));
}
template <class T>
bool Marcada(const T* pieza, unsigned char marca) {
  return std::all_of(std::begin(pieza->bytes_), std::end(pieza->bytes_),
                     [&](unsigned char b) { return b == marca; });
}

TEST(ObjectPoolTest, AFamilyCutsBlocksApartAndReusesThemBySize) {
  const size_t pequenas = Pools::Kept(sizeof(Pequena));
  const size_t medianas = Pools::Kept(sizeof(Mediana));
  // Objects of every size made in turns, more than a chunk holds, each filled with its own mark:
  // a block cut twice, or cut across another's, shows as a mark overwritten.
  std::vector<Pequena*> p;
  std::vector<Mediana*> m;
  std::vector<Enorme*> e;
  for (int k = 0; k < 400; ++k) {
    p.push_back(new Pequena);
    Marcar(p.back(), static_cast<unsigned char>(k));
    m.push_back(new Mediana);
    Marcar(m.back(), static_cast<unsigned char>(k + 1));
    if (k % 50 == 0) {
      e.push_back(new Enorme);
      Marcar(e.back(), static_cast<unsigned char>(k + 2));
    }
  }
  for (int k = 0; k < 400; ++k) {
    ASSERT_TRUE(Marcada(p[k], static_cast<unsigned char>(k))) << k;
    ASSERT_TRUE(Marcada(m[k], static_cast<unsigned char>(k + 1))) << k;
  }
  for (size_t k = 0; k < e.size(); ++k)
    ASSERT_TRUE(Marcada(e[k], static_cast<unsigned char>(k * 50 + 2))) << k;
  const std::set<const void*> de_medianas(m.begin(), m.end());
  for (Tesela* o : p) ASSERT_EQ(o->Forget(), pt::kOk);  // given up through the base
  for (Tesela* o : m) ASSERT_EQ(o->Forget(), pt::kOk);
  for (Tesela* o : e) ASSERT_EQ(o->Forget(), pt::kOk);
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(Pools::Kept(sizeof(Pequena)), pequenas);  // the sanitizer sees every block freed
  EXPECT_EQ(Pools::Kept(sizeof(Mediana)), medianas);
#else
  EXPECT_EQ(Pools::Kept(sizeof(Pequena)), pequenas + 400);
  EXPECT_EQ(Pools::Kept(sizeof(Mediana)), medianas + 400);
  EXPECT_EQ(Pools::Kept(sizeof(Enorme)), 0U) << "beyond the largest size, the allocator's";
  // A new object takes a block its size's objects left, and starts as a new object does.
  auto* otra = new Mediana;
  EXPECT_TRUE(de_medianas.count(otra));
  EXPECT_EQ(Pools::Kept(sizeof(Mediana)), medianas + 399);
  EXPECT_EQ(otra->GetHoldCount(), 1);
  EXPECT_FALSE(otra->IsStored());
  EXPECT_TRUE(Marcada(otra, 0));
  otra->Forget();
#endif
}

}  // namespace
