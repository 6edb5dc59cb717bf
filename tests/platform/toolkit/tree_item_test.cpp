// Tree items: their place in the tree, the current item of the list, the select action and the
// left press, and an item that goes while current.
#include "platform/toolkit/tree_item.h"

#include <gtest/gtest.h>

#include "platform/toolkit/table.h"

namespace {

ZafEventStruct Evento(ZafEventType tipo) { return ZafEventStruct(tipo); }

TEST(TreeItemTest, PlaceInTheTreeAndTheListsCurrentItem) {
  ZafTreeList lista(0, 0, 20, 10);
  auto* raiz = new ZafTreeItem(L"R", 70000);  // more than 16 bits
  lista.Add(raiz);
  auto* a = new ZafTreeItem(L"A");
  auto* b = new ZafTreeItem(L"B");
  raiz->Add(a);
  raiz->Add(b);
  auto* a1 = new ZafTreeItem(L"A1");
  a->Add(a1);
  EXPECT_EQ(raiz->Identifier(), 70000U);
  EXPECT_EQ(raiz->Depth(), 0);
  EXPECT_EQ(a1->Depth(), 2);
  EXPECT_EQ(a1->ParentItem(), a);
  EXPECT_EQ(a->NextSibling(), b);
  EXPECT_EQ(b->NextSibling(), nullptr);
  EXPECT_EQ(a1->List(), &lista);

  // A press makes the item current; the one before is deselected.
  a->Event(Evento(L_BEGIN_SELECT));
  EXPECT_EQ(lista.CurrentItem(), a);
  EXPECT_TRUE(a->Selected() && a->Focus());
  b->Event(Evento(L_BEGIN_SELECT));
  EXPECT_EQ(lista.CurrentItem(), b);
  EXPECT_FALSE(a->Selected());
  EXPECT_FALSE(a->Expanded());

  // The select action opens and closes an item with children, and leaves one without alone.
  a->Event(Evento(L_SELECT));
  EXPECT_TRUE(a->Expanded());
  a->Event(Evento(L_SELECT));
  EXPECT_FALSE(a->Expanded());
  b->Event(Evento(L_SELECT));
  EXPECT_FALSE(b->Expanded());

  // The current item that goes is forgotten by the list, as is every item on emptying it.
  delete b;
  EXPECT_EQ(lista.CurrentItem(), nullptr);
  a1->SetSelected(true);
  lista.Clear();
  EXPECT_EQ(lista.CurrentItem(), nullptr);
  EXPECT_EQ(lista.Count(), 0);
}

}  // namespace
