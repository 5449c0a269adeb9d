#pragma once
// The locale a test program runs under. A CTest entry that runs a program a
// second time under a decimal-comma locale (zelkor_add_comma_locale_test in
// cmake/Zelkor.cmake) names the decimal point that locale has in
// ZELKOR_TEST_DECIMAL_POINT. A locale that did not take effect (not
// compiled, LOCPATH wrong) would let that run pass without proving anything,
// so the program stops instead.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelkor::test {

// True when the process locale has the decimal point the entry expects, or
// the entry expects none; says what went wrong otherwise.
inline bool LocaleTookEffect() {
  const char* expected = std::getenv("ZELKOR_TEST_DECIMAL_POINT");
  if (!expected) return true;
  const char* actual = std::localeconv()->decimal_point;
  if (std::strcmp(actual, expected) == 0) return true;
  const char* locale = std::getenv("LC_ALL");
  const char* folder = std::getenv("LOCPATH");
  std::fprintf(stderr, "The locale %s did not take effect (LOCPATH=%s): its decimal point is \"%s\", not \"%s\".\n",
               locale ? locale : "(LC_ALL not set)", folder ? folder : "(not set)", actual, expected);
  return false;
}

}  // namespace zelkor::test
