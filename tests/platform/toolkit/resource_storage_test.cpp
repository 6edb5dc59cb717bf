/*
 * Checks that windows and catalogues stored through ZafStorageResourceFile survive saving the
 * storage and opening it again read-only. The first block creates the file, stores through
 * ZafObjectPersistence and saves with Guardar. Its scope closes everything before the reopen.
 * Storing a window under a name already present replaces the earlier one.
 */
#include "platform/toolkit/resource_storage.h"

#include <gtest/gtest.h>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/language_data.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "tests/support/directorio_temporal.h"

namespace {

TEST(StorageResourceFileTest, WindowsAndCataloguesSurviveSaveAndReopen) {
  // The storage file is created inside this temporary folder.
  DirectorioTemporal dir;
  {
    ZafStorage storage(L"prueba.znc", ZAF_FILE_CREATE);
    ASSERT_EQ(storage.Estado(), ZAF_ERROR_NONE);
    ZafStorageResourceFile file(storage);
    ZafObjectPersistence persist(file);
    ZafDialogWindow dialog(0, 0, 30, 5);
    dialog.SetStringID(L"DIALOGO");
    // The button text holds a character above U+00FF, so its stored form is the wide one.
    dialog.Add(new ZafButton(1, 1, 10, 1, L"S\u00ED \u4E2D", 10101))->SetStringID(L"BOTON");
    ASSERT_TRUE(persist.StoreWindow(dialog));
    dialog.SetText(L"Segunda versi\u00F3n");
    ASSERT_TRUE(persist.StoreWindow(dialog));  // replaces the first
    ASSERT_TRUE(persist.StoreLanguageData(L"CATALOGO", "es", {{L"MO", L"Mano de obra"}}));
    // Saving inside the block sends the stored data to disk before the storage closes and the file
    // is read again below.
    ASSERT_EQ(storage.Guardar(0), 0);
  }
  ZafStorage storage(L"prueba.znc", ZAF_FILE_READ);
  ASSERT_EQ(storage.Estado(), ZAF_ERROR_NONE);
  ZafStorageResourceFile file(storage);
  ZafObjectPersistence persist(file);
  // Only one name is listed, although the window was stored twice.
  EXPECT_EQ(persist.WindowNames(), std::vector<std::wstring>{L"DIALOGO"});
  EXPECT_EQ(persist.LanguageDataNames(), std::vector<std::wstring>{L"CATALOGO"});
  std::unique_ptr<ZafWindow> window(persist.LoadWindow(L"DIALOGO"));
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(window->Text(), L"Segunda versi\u00F3n");
  EXPECT_STREQ(window->GetObject(L"BOTON")->Text(), L"S\u00ED \u4E2D");
  EXPECT_EQ(persist.LoadWindow(L"OTRO"), nullptr);
  EXPECT_STREQ(persist.LoadLanguageData(L"CATALOGO", "es")->GetMessage(L"MO"), L"Mano de obra");
  // Nothing read touched the storage's status.
  EXPECT_EQ(storage.Estado(), ZAF_ERROR_NONE);

  // A read-only storage refuses to store.
  EXPECT_FALSE(persist.StoreLanguageData(L"OTRO", "es", {}));
}

}  // namespace
