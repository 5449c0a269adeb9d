// The main of every test program: the tests run under the locale the
// environment names, as the desktop program does (its application object
// sets the C library's locale from the environment), so a conversion that
// follows the locale shows up under a decimal-comma entry.
#include <gtest/gtest.h>

#include <clocale>

#include "support/TestLocale.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (!zelkor::test::LocaleTookEffect()) return 1;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
