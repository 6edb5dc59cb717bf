// The system locale name taken from the environment.
#include "platform/os/locale_name.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(LocaleNameTest, LocaleNameComesFromTheFirstVariableSet) {
  struct Caso {
    const char* all;
    const char* messages;
    const char* lang;
    const char* esperado;
  };
  // The lookup order is LC_ALL, LC_MESSAGES, then LANG. An empty LC_ALL counts as unset and falls
  // through to LC_MESSAGES, and with none set the name is empty.
  const Caso casos[] = {
      {"pt_BR.UTF-8", "es_MX.UTF-8", "en_US.UTF-8", "pt_BR.UTF-8"},
      {"", "es_MX.UTF-8", "en_US.UTF-8", "es_MX.UTF-8"},
      {nullptr, nullptr, "ca_ES.UTF-8", "ca_ES.UTF-8"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Caso& c : casos) {
    const std::pair<const char*, const char*> variables[] = {
        {"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
    // Each pass sets or unsets every variable, so nothing from the previous case leaks into the
    // next.
    for (const auto& [nombre, valor] : variables) {
      if (valor) {
        setenv(nombre, valor, 1);
      } else {
        unsetenv(nombre);
      }
    }
    EXPECT_EQ(os::SystemLocaleName(), c.esperado);
  }
}

}  // namespace
