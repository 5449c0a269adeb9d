// Tests of the report builder's pages and viewer need an application object
// (fonts, widgets); they run offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/TestLocale.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);  // sets the C library's locale from the environment
  if (!zelkor::test::LocaleTookEffect()) return 1;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
