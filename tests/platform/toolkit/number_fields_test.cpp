#include "platform/toolkit/number_fields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/toolkit/builder/resource_source.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/window.h"

namespace {

// Sets a locale whose decimal separator is "," for one test, when the system has one.
class LocaleConComa {
 public:
  LocaleConComa() : anterior_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* nombre : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_ALL, nombre)) break;
  }
  ~LocaleConComa() { std::setlocale(LC_ALL, anterior_.c_str()); }
  LocaleConComa(const LocaleConComa&) = delete;
  LocaleConComa& operator=(const LocaleConComa&) = delete;

 private:
  std::string anterior_;
};

}  // namespace

// The value is the leading number of the text in the C locale: "," ends the number, blanks before
// it are skipped, a text with no number or with no finite one reads 0.
TEST(NumberFieldsTest, TheValueIsTheTextsLeadingNumberWhateverTheLocale) {
  LocaleConComa locale;
  struct Caso {
    const wchar_t* texto;
    long entero;
    double real;
  };
  const Caso casos[] = {
      {L"13", 13, 13.0},  {L"  -7.25", -7, -7.25}, {L"12,50", 12, 12.0}, {L"+4.5", 4, 4.5},
      {L"3.5 %", 3, 3.5}, {L"", 0, 0.0},           {L"abc", 0, 0.0},     {L"inf", 0, 0.0},
      {L"nan", 0, 0.0},   {L"1e400", 1, 1.0},      {L"\u00f13", 0, 0.0},
  };
  for (const Caso& c : casos) {
    ZafInteger entero(0, 0, 7, 0);
    ZafReal real(0, 0, 10, 0.0);
    entero.SetText(c.texto);
    real.SetText(c.texto);
    EXPECT_EQ(entero.Value(), c.entero) << std::wstring(c.texto).size();
    EXPECT_DOUBLE_EQ(real.Value(), c.real);
  }
}

// Setting the value writes the shortest text that reads back as it, with "." as the point.
TEST(NumberFieldsTest, SettingTheValueWritesItsShortestText) {
  LocaleConComa locale;
  ZafReal real(0, 0, 10, 13.0);
  EXPECT_STREQ(real.Text(), L"13");
  for (double valor : {0.1, -2.5, 1e-7, 123456789.125, 1e300}) {
    real.SetValue(valor);
    EXPECT_EQ(real.Value(), valor) << valor;
  }
  real.SetValue(0.1);
  EXPECT_STREQ(real.Text(), L"0.1");
  real.SetValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_STREQ(real.Text(), L"0");
  ZafInteger entero(0, 0, 7, -42);
  EXPECT_STREQ(entero.Text(), L"-42");
  entero.SetValue(7);
  EXPECT_EQ(entero.Value(), 7);
}

// Both fields are read from the resource file as their own kinds, keeping their text.
TEST(NumberFieldsTest, AreReadFromTheResourceFile) {
  const char* const fuente = R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <window class="ZafDialogWindow" id="D" left="1" top="1" width="40" height="6">
    <object class="ZafInteger" id="CIFRAS" left="1" top="1" width="7" height="1" text="3" viewonly="1"/>
    <object class="ZafReal" id="PORCENTAJE" left="1" top="2" width="10" height="1" text="12.5"/>
  </window>
</resources>
)";
  std::string error;
  auto source = ZafReadResourceSource(fuente, error);
  ASSERT_NE(source, nullptr) << error;
  ZafMemoryResourceFile file;
  ASSERT_TRUE(ZafStoreResourceSource(*source, file, error)) << error;
  ZafObjectPersistence persist(file);
  std::unique_ptr<ZafWindow> ventana(persist.LoadWindow(L"D"));
  ASSERT_NE(ventana, nullptr);
  auto* cifras = dynamic_cast<ZafInteger*>(ventana->GetObject(L"CIFRAS"));
  auto* porcentaje = dynamic_cast<ZafReal*>(ventana->GetObject(L"PORCENTAJE"));
  ASSERT_NE(cifras, nullptr);
  ASSERT_NE(porcentaje, nullptr);
  EXPECT_EQ(cifras->Value(), 3);
  EXPECT_TRUE(cifras->ViewOnly());
  EXPECT_DOUBLE_EQ(porcentaje->Value(), 12.5);
}
