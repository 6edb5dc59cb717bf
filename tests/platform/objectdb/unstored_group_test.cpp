// New objects that name each other hold each other until they are stored; such a group goes with
// its last hold from outside, whether it was never stored, its store failed, or the transaction
// that stored it was aborted.
#include "tests/platform/objectdb/fixture.h"

// A node that names a parent and a list of children and counts its living instances.
#define PT_MEMBERS_Nudo(X) \
  X(kNombre, nombre_, 11)  \
  X(kPadre, padre_, 0)     \
  X(kHijos, hijos_, 0)

class Nudo : public PtObject {
  PT_CLASS(Nudo)
 public:
  Nudo() { ++vivos; }
  explicit Nudo(const char* nombre) : nombre_(nombre) { ++vivos; }
  ~Nudo() override { --vivos; }
  static inline int vivos = 0;
  PtString nombre_;
  PtOnDemandOf<Nudo> padre_;
  PtOnDemandSetOf<Nudo> hijos_;
};

PT_DEFINE_CLASS(Nudo, PtObject, 9004, 1);

namespace {

class UnstoredGroupTest : public ObjectDbTest {
 protected:
  void SetUp() override {
    ObjectDbTest::SetUp();
    Nudo::vivos = 0;
  }
  // A parent whose two children name it back; the creator holds all three.
  Nudo* Familia(Nudo*& uno, Nudo*& dos) {
    auto* padre = new Nudo("P");
    padre->Assign(base_);
    uno = new Nudo("H1");
    dos = new Nudo("H2");
    for (Nudo* hijo : {uno, dos}) {
      hijo->Assign(base_);
      hijo->padre_.SetReference(padre);
      padre->hijos_.Append(hijo);
    }
    return padre;
  }
};

// The group lives while anything outside it holds one of its objects, and goes with the last such
// hold, in whatever order the holds go.
TEST_F(UnstoredGroupTest, ANewGroupGoesWithItsLastOutsideHold) {
  enum Ruptura { kNuncaGuardado, kGuardadoFallido };
  for (Ruptura ruptura : {kNuncaGuardado, kGuardadoFallido}) {
    SCOPED_TRACE(ruptura == kNuncaGuardado ? "never stored" : "failed store");
    Nudo *uno = nullptr, *dos = nullptr;
    Nudo* padre = Familia(uno, dos);
    if (ruptura == kGuardadoFallido) {
      pt::testing::InjectWriteFailures(1);
      ASSERT_EQ(padre->Store(), pt::kWriteFailed);
      ASSERT_FALSE(uno->IsStored());
    }
    padre->Forget();
    uno->Forget();
    EXPECT_EQ(Nudo::vivos, 3);  // the second child still held from outside keeps them all
    EXPECT_EQ(dos->padre_.Refers(padre), true);
    dos->Forget();
    EXPECT_EQ(Nudo::vivos, 0);
  }
  PtAllSetOf<Nudo> extent(base_);
  EXPECT_EQ(extent.GetNum(), 0);
}

// A list or a reference that belongs to no object holds like anything else outside the group:
// the group lives while it holds one of its objects and goes with it.
TEST_F(UnstoredGroupTest, AListOrReferenceOfNoObjectKeepsTheGroup) {
  for (const bool porLista : {true, false}) {
    SCOPED_TRACE(porLista ? "list" : "reference");
    Nudo *uno = nullptr, *dos = nullptr;
    Nudo* padre = Familia(uno, dos);
    {
      PtObjectSetOf<Nudo> lista(base_);
      PtOnDemandOf<Nudo> referencia;
      if (porLista)
        lista.Append(dos);
      else
        referencia.SetReference(dos);
      for (Nudo* nudo : {padre, uno, dos}) nudo->Forget();
      EXPECT_EQ(Nudo::vivos, 3);
    }
    EXPECT_EQ(Nudo::vivos, 0);
  }
}

// A new object that names a stored one, or one held by nobody but a stored object's list, is no
// group of new objects holding each other: it goes as before and the stored objects stay.
TEST_F(UnstoredGroupTest, StoredObjectsAreNeverPartOfTheGroup) {
  auto* guardado = new Nudo("S");
  guardado->Assign(base_);
  ASSERT_EQ(guardado->Store(), 0);
  auto* nuevo = new Nudo("N");
  nuevo->Assign(base_);
  nuevo->padre_.SetReference(guardado);
  guardado->hijos_.Append(nuevo);
  nuevo->Forget();
  EXPECT_EQ(Nudo::vivos, 2);  // the stored object's list holds it until it is stored
  ASSERT_EQ(guardado->Store(), 0);
  EXPECT_EQ(Nudo::vivos, 1);  // stored with its owner and given up by the list
  guardado->Forget();
  EXPECT_EQ(Nudo::vivos, 0);
  Reopen();
  PtAllSetOf<Nudo> extent(base_);
  EXPECT_EQ(extent.GetNum(), 2);
}

// Objects first stored inside an aborted transaction are new again and name each other by the
// object again, not by an identity that no longer exists: storing them later writes the whole
// group, and once nobody holds them they go.
TEST_F(UnstoredGroupTest, AfterAnAbortTheGroupNamesItselfAgainAndCanBeStored) {
  Nudo *uno = nullptr, *dos = nullptr;
  Nudo* padre = Familia(uno, dos);
  ASSERT_EQ(base_->BeginTransaction(), 0);
  ASSERT_EQ(padre->Store(), 0);
  ASSERT_EQ(base_->AbortTransaction(), 0);
  ASSERT_FALSE(padre->IsStored());
  ASSERT_FALSE(uno->IsStored());
  ASSERT_EQ(padre->Store(), 0);
  EXPECT_TRUE(uno->IsStored());
  EXPECT_TRUE(dos->IsStored());
  for (Nudo* n : {padre, uno, dos}) n->Forget();
  EXPECT_EQ(Nudo::vivos, 0);

  Reopen();
  PtAllSetOf<Nudo> extent(base_);
  ASSERT_EQ(extent.GetNum(), 3);
  Nudo* leido = nullptr;
  ASSERT_EQ(extent.Get(leido, 0), 0);
  ASSERT_EQ(leido->hijos_.GetNum(), 2);
  Nudo* hijo = nullptr;
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(leido->hijos_.Get(hijo, k), 0);
    EXPECT_TRUE(hijo->padre_.Refers(leido));
    hijo->Forget();
  }
  leido->Forget();

  // Aborted again and dropped without a store: nothing stays in memory.
  Nudo* otro = Familia(uno, dos);
  ASSERT_EQ(base_->BeginTransaction(), 0);
  ASSERT_EQ(otro->Store(), 0);
  ASSERT_EQ(base_->AbortTransaction(), 0);
  for (Nudo* n : {otro, uno, dos}) n->Forget();
  EXPECT_EQ(Nudo::vivos, 0);
}

// Objects first stored inside a transaction and then given up by everything but the entries that
// name them are gone from memory until the abort; the abort makes them new again all the same, and
// every entry that named them reaches them: at depth 1, at depth 2 with the inner level aborted
// (the outer one then commits), and with the inner level committed and the outer one aborted.
TEST_F(UnstoredGroupTest, WhatAnAbortMadeNewAgainIsReachedThroughEveryEntryThatNamedIt) {
  enum Caso { kProfundidad1, kInternoAbortado, kExternoAbortado };
  for (const Caso caso : {kProfundidad1, kInternoAbortado, kExternoAbortado}) {
    SCOPED_TRACE(static_cast<int>(caso));
    Nudo *uno = nullptr, *dos = nullptr;
    Nudo* padre = Familia(uno, dos);
    ASSERT_EQ(base_->BeginTransaction(), 0);
    if (caso != kProfundidad1) {
      ASSERT_EQ(base_->BeginTransaction(), 0);
    }
    ASSERT_EQ(padre->Store(), 0);
    if (caso == kExternoAbortado) {
      ASSERT_EQ(base_->CommitTransaction(), 0);
    }
    uno->Forget();
    dos->Forget();
    ASSERT_EQ(base_->AbortTransaction(), 0);
    ASSERT_FALSE(padre->IsStored());
    ASSERT_EQ(padre->hijos_.GetNum(), 2);
    for (int k = 0; k < 2; ++k) {
      Nudo* hijo = nullptr;
      ASSERT_EQ(padre->hijos_.Get(hijo, k), 0);
      ASSERT_NE(hijo, nullptr);
      EXPECT_FALSE(hijo->IsStored());
      EXPECT_EQ(hijo->nombre_, PtString(k == 0 ? "H1" : "H2"));
      EXPECT_TRUE(hijo->padre_.Refers(padre));
      hijo->Forget();
    }
    ASSERT_EQ(padre->Store(), 0);
    if (caso == kInternoAbortado) {
      ASSERT_EQ(base_->CommitTransaction(), 0);
    }
    padre->Forget();
    EXPECT_EQ(Nudo::vivos, 0);
    {
      PtAllSetOf<Nudo> extent(base_);
      EXPECT_EQ(extent.GetNum(), 3 * (static_cast<int>(caso) + 1));
    }
    Reopen();
  }
}

}  // namespace
