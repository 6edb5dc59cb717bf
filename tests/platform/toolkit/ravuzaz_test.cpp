// The program's resource file as the build makes it from resources/ravuzaz.xml.
#include <gtest/gtest.h>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/language_data.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/pixel_image.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"

namespace {

std::vector<std::wstring> Names(const ZafDirectoryElement& directory) {
  std::vector<std::wstring> names;
  for (const auto& child : directory.hijos) names.push_back(child->nombre);
  return names;
}

const ZafDirectoryElement* Child(const ZafDirectoryElement& directory, const std::wstring& name) {
  for (const auto& child : directory.hijos)
    if (child->nombre == name) return child.get();
  return nullptr;
}

TEST(RavuzazTest, IsAStorageFileListingItsWindowsAndCatalogues) {
  ZafStorage storage(L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ);
  ASSERT_EQ(storage.Estado(), ZAF_ERROR_NONE);
  EXPECT_EQ(Names(storage.Raiz()), (std::vector<std::wstring>{L"WINDOW", L"LANGUAGE", L"BITMAP"}));
  EXPECT_EQ(Names(*Child(storage.Raiz(), L"WINDOW")),
            (std::vector<std::wstring>{L"ESTADO_INTERACION", L"PRUEBA_TRADUCCION", L"VISUALIZADOR_FIEBDC",
                                       L"DIALOGO_ACERCA_DE", L"DIALOGO_OPCIONES_FIEBDC", L"EDITOR_UNIDAD"}));
  const ZafDirectoryElement* languages = Child(storage.Raiz(), L"LANGUAGE");
  EXPECT_EQ(Names(*languages),
            (std::vector<std::wstring>{L"CONCEPTOS_ASOCIADOS", L"INTEGRACION_VEXO", L"BOTONES"}));
  EXPECT_EQ(Names(*Child(*languages, L"CONCEPTOS_ASOCIADOS")),
            (std::vector<std::wstring>{L"es", L"en", L"pt"}));
}

TEST(RavuzazTest, ProgressDialogLoadsByNameWithItsFourObjects) {
  ZafStorage storage(L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ);
  ZafStorageResourceFile file(storage);
  ZafObjectPersistence persist(file);
  std::unique_ptr<ZafWindow> dialog(persist.LoadWindow(L"ESTADO_INTERACION"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(persist.Error(), ZAF_PERSIST_OK);
  EXPECT_NE(dynamic_cast<ZafDialogWindow*>(dialog.get()), nullptr);
  for (auto [id, cls] : {std::pair{L"BARRA", "ZafProgressBar"}, std::pair{L"TEXTO", "ZafString"},
                         std::pair{L"FICHERO", "ZafString"}, std::pair{L"CANCELAR", "ZafButton"}}) {
    ZafWindowObject* o = dialog->GetObject(id);
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(o->ClassName(), cls);
  }
  EXPECT_EQ(static_cast<ZafButton*>(dialog->GetObject(L"CANCELAR"))->Value(), 10101);
  EXPECT_EQ(dialog->GetObject(L"NO_EXISTE"), nullptr);
  EXPECT_EQ(persist.LoadWindow(L"NO_EXISTE"), nullptr);
}

TEST(RavuzazTest, AssociatedConceptsCatalogueHoldsEveryCategory) {
  ZafStorage storage(L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ);
  ZafStorageResourceFile file(storage);
  ZafObjectPersistence persist(file);
  for (const char* language : {"es", "en", "pt"}) {
    auto catalogue = persist.LoadLanguageData(L"CONCEPTOS_ASOCIADOS", language);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->Language(), language);
    for (const wchar_t* key : {L"MO", L"MT", L"MQ", L"VA", L"SC", L"CI", L"SD", L"TR"}) {
      ASSERT_NE(catalogue->GetMessage(key), nullptr) << language;
      EXPECT_NE(std::wstring(catalogue->GetMessage(key)), L"");
    }
  }
  auto buttons = persist.LoadLanguageData(L"BOTONES", "es");
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->Count(), 24);
}

TEST(RavuzazTest, EarthworksActivitiesCatalogueHoldsEveryKey) {
  ZafStorage storage(L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ);
  ZafStorageResourceFile file(storage);
  ZafObjectPersistence persist(file);
  for (const char* language : {"es", "en", "pt"}) {
    auto catalogue = persist.LoadLanguageData(L"INTEGRACION_VEXO", language);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->Language(), language);
    EXPECT_EQ(catalogue->Count(), 12);
    for (const wchar_t* key :
         {L"ACOPIORE", L"ACOPIODE", L"DESMONRE", L"DESMONDE", L"DESMEDLARE", L"DESMEDLADE", L"TERRAPRE",
          L"TERRAPDE", L"TERMEDLARE", L"TERMEDLADE", L"UNIDREND", L"MEDIC"}) {
      ASSERT_NE(catalogue->GetMessage(key), nullptr) << language;
      EXPECT_NE(std::wstring(catalogue->GetMessage(key)), L"");
    }
  }
}

TEST(RavuzazTest, HoldsThePicturesAndTheirMasks) {
  ZafStorage storage(L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ);
  ZafStorageResourceFile file(storage);
  ZafObjectPersistence persistence(file);
  std::vector<long> ids;
  for (long id = 1001; id <= 1021; ++id) ids.push_back(id);
  for (long id : {1501L, 1517L, 1518L, 1519L, 1520L, 1521L}) ids.push_back(id);
  for (long id : ids) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(persistence.ReadBitmap(id, bytes)) << id;
    const auto image = ZafDecodeBitmap(bytes);
    ASSERT_TRUE(image) << id;
    const int side = id == 1018 || id == 1518 ? 31 : 32;
    EXPECT_EQ(image->width, side) << id;
    EXPECT_EQ(image->height, side) << id;
  }
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(persistence.ReadBitmap(1022, bytes));
}

}  // namespace
