// Combo boxes that show colours: the swatch colours of "COLOR" and "COLOR_FONDO", the colour
// combo's text setter and its reading from the resource file.
#include "validator/controls/combo_color.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_file.h"

namespace {

ZafButton* Elemento(ZafComboBox& combo, const wchar_t* texto, ZafNumberID numero) {
  auto* elemento = new ZafButton(0, 0, 10, 1, texto);
  elemento->SetNumberID(numero);
  combo.Add(elemento);
  return elemento;
}

// "COLOR" writes in the low byte of its own number; "COLOR_FONDO" fills with its current item's
// number less one; any other name, and "COLOR_FONDO" with nothing chosen, keep what they had.
TEST(ComboColorTest, SwatchColoursFollowTheNameAndTheCurrentItem) {
  struct Caso {
    const wchar_t* nombre;
    ZafNumberID numero;
    bool elegido;
    ZafLogicalColor texto;
    ZafLogicalColor fondo;
  };
  const Caso casos[] = {
      {L"COLOR", 0x0109, true, 9, 7},   {L"COLOR", 12, false, 12, 7}, {L"COLOR_FONDO", 3, true, 1, 5},
      {L"COLOR_FONDO", 3, false, 1, 7}, {L"OTRA", 3, true, 1, 7},     {L"color", 3, true, 1, 7},
  };
  for (const Caso& c : casos) {
    ComboColor combo(0, 0, 10, 1);
    combo.SetStringID(c.nombre);
    combo.SetNumberID(c.numero);
    Elemento(combo, L"Negro", 1);
    ZafButton* verde = Elemento(combo, L"Verde", 6);
    if (c.elegido) combo.SetCurrent(verde);
    ZafComboTextColors colores{1, 7};
    DibujarTextoCombo(combo, colores);
    EXPECT_EQ(colores.text, c.texto) << c.numero;
    EXPECT_EQ(colores.background, c.fondo) << c.elegido;
  }
  InstalarMuestrasColor();
  ComboColor fondo(0, 0, 10, 1);
  fondo.SetStringID(L"COLOR_FONDO");
  fondo.SetCurrent(Elemento(fondo, L"Azul", 10));
  EXPECT_EQ(ZafComboCurrentTextColors(fondo).background, 9);
  zafComboTextHook = nullptr;
}

// An empty text is ignored; another is shown and chooses the item of that text, if any.
TEST(ComboColorTest, ItsTextSetterIgnoresAnEmptyTextAndChoosesTheItemOfTheText) {
  ComboColor combo(0, 0, 10, 1);
  Elemento(combo, L"Negro", 1);
  ZafButton* rojo = Elemento(combo, L"Rojo", 5);
  combo.PonerTexto(L"Rojo");
  EXPECT_EQ(combo.Current(), rojo);
  combo.PonerTexto(L"");
  combo.PonerTexto(nullptr);
  EXPECT_STREQ(combo.Text(), L"Rojo");
  combo.PonerTexto(L"Malva");
  EXPECT_STREQ(combo.Text(), L"Malva");
  EXPECT_EQ(combo.Current(), rojo);
}

// Registered under its name, the default persistence reads it from a resource file.
TEST(ComboColorTest, IsReadFromTheResourceFileOnceRegistered) {
  ZafMemoryResourceFile fichero;
  ZafObjectPersistence persistencia(fichero);
  ZafWindow ventana(0, 0, 20, 4);
  ventana.SetStringID(L"V");
  auto* combo = new ComboColor(1, 1, 10, 1);
  combo->SetStringID(L"COLOR");
  Elemento(*combo, L"Negro", 1);
  ventana.Add(combo);
  ASSERT_TRUE(persistencia.StoreWindow(ventana));

  ZafObjectPersistence* anterior = zafDefaultPersistence;
  zafDefaultPersistence = &persistencia;
  RegistrarComboColor();
  zafDefaultPersistence = anterior;
  std::unique_ptr<ZafWindow> leida(persistencia.LoadWindow(L"V"));
  ASSERT_NE(leida, nullptr);
  auto* copia = dynamic_cast<ComboColor*>(leida->GetObject(L"COLOR"));
  ASSERT_NE(copia, nullptr);
  EXPECT_STREQ(copia->ClassName(), "ComboColor");
  EXPECT_EQ(copia->ItemCount(), 1);
}

}  // namespace
