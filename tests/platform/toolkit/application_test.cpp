/*
 * Checks that the process entry runs the main routine with the command-line arguments and an
 * absolute program path, that the global application points to it only while it runs, and that
 * LC_ALL chooses the language.
 */
#include "platform/toolkit/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/toolkit/i18n.h"

namespace {

TEST(ApplicationTest, ProcessEntryCallsTheMainRoutineWithArgumentsAndProgramPath) {
  setenv("LC_ALL", "pt_BR.UTF-8", 1);
  char program[] = "toolkit_tests";
  char argument[] = "obra.bc3";
  char* argv[] = {program, argument, nullptr};
  // Static so the lambda, which captures nothing, can keep what it sees for the checks after the
  // call.
  static std::string path, first;
  static std::string language;
  const int code = ZafProcessEntry(2, argv, [](ZafApplication& application) {
    EXPECT_EQ(zafApplication, &application);
    EXPECT_EQ(application.ArgumentCount(), 2);
    first = application.Argument(1);
    EXPECT_EQ(application.Argument(7), "");
    path = application.ProgramPath();
    language = zafLanguage->Code();
    return 7;
  });
  unsetenv("LC_ALL");
  // Unsetting LC_ALL does not undo the language already chosen, so es/ES is set again for the
  // tests that follow.
  ZafI18nSet("es", "ES");
  EXPECT_EQ(code, 7);
  EXPECT_EQ(zafApplication, nullptr);
  EXPECT_EQ(first, "obra.bc3");
  EXPECT_EQ(language, "pt");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("toolkit_tests"), std::string::npos);
  EXPECT_EQ(ZafProgramPath(), path);  // outside the entry too
}

}  // namespace
