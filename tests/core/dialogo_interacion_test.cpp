/*
 * Checks DialogoInteracion, the FIEBDC check window built in code: its title, its position, a bar
 * ranging to 100, and a Cancel button at index 2 whose value is ZAF_DIALOG_CANCEL. Steps move the
 * bar as a percentage of the total. A cancel event, the Escape key, S_CLOSE or a press of the
 * button raises a runtime_error, while the progress window's own cancel code is passed over.
 */
#include "core/dialogo_interacion.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/cancelacion.h"
#include "platform/toolkit/window_manager.h"

namespace {

class DialogoInteracionTest : public ::testing::Test {
 protected:
  void SetUp() override { zafEventManager->Clear(); }
  void TearDown() override { zafEventManager->Clear(); }
};

TEST_F(DialogoInteracionTest, IsBuiltInCodeAndShown) {
  DialogoInteracion dialogo;
  EXPECT_TRUE(dialogo.InWindowManager());
  EXPECT_STREQ(dialogo.Text(), L"Comprobando fichero FIEBDC");
  const ZafRegionStruct& r = dialogo.Region();
  EXPECT_EQ(r.left, 34);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(dialogo.Barra()->RangeData().maximum, 100);
  auto* boton = dynamic_cast<ZafButton*>(dialogo.Get(2));
  ASSERT_NE(boton, nullptr);
  EXPECT_STREQ(boton->Text(), L"Cancelar");
  EXPECT_EQ(boton->Value(), ZAF_DIALOG_CANCEL);
  EXPECT_EQ(boton->HotKeyChar(), L'C');
  EXPECT_EQ(boton->HotKeyIndex(), 0);
}

TEST_F(DialogoInteracionTest, StepsShowProgressAndACancelRaises) {
  DialogoInteracion dialogo;
  dialogo.PonerTotal(3);
  dialogo.AvanzarTexto("Registro ~C", 2);
  EXPECT_EQ(dialogo.Barra()->Current(), 66);
  EXPECT_STREQ(dialogo.Texto()->Text(), L"Registro ~C");

  // Each cancel comes after an ordinary event, so Avanzar has to get past that event to meet the
  // cancel.
  for (const ZafEventStruct& cancelar :
       {ZafEventStruct(ZAF_DIALOG_CANCEL), ZafEventStruct::Key(27), ZafEventStruct(S_CLOSE)}) {
    zafEventManager->Put(ZafEventStruct(20005));
    zafEventManager->Put(cancelar);
    try {
      dialogo.Avanzar(3);
      ADD_FAILURE() << "no cancel";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Interrupci\xF3n del proceso.");  // Interrupción
    }
  }
  // The progress window's own code does not cancel this one.
  zafEventManager->Put(ZafEventStruct(CodigoEventoCancelar()));
  // The event is consumed without raising, so step 3 of 3 completes at 100.
  dialogo.Avanzar(3);
  EXPECT_EQ(dialogo.Barra()->Current(), 100);
  // Pressing the button cancels.
  dynamic_cast<ZafButton*>(dialogo.Get(2))->Press();
  EXPECT_THROW(dialogo.Avanzar(3), std::runtime_error);
}

}  // namespace
