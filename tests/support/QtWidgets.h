#pragma once
// For tests of widgets: one QApplication for the whole test program (run
// them with QT_QPA_PLATFORM=offscreen), and screenshots written into the
// test's build folder for a person to look at.

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <string>

namespace zelkor::test {

inline QApplication& WidgetApplication() {
  static int argc = 1;
  static char name[] = "zelkor-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) app = new QApplication(argc, argv);
  return *app;
}

// <build folder>/screenshots/<name>.png, the folder made. A run under another
// locale (tests/support/TestLocale.h) names its pictures <name>-<locale>.png,
// to be set beside those of the usual run.
inline QString ScreenshotFile(const std::string& name) {
  const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
  QDir().mkpath(folder);
  const QString locale =
      qEnvironmentVariableIsSet("ZELKOR_TEST_DECIMAL_POINT") ? "-" + qEnvironmentVariable("LC_ALL") : "";
  return folder + "/" + QString::fromStdString(name) + locale + ".png";
}

// Lays the widget out, grabs it and writes it as ScreenshotFile(name).
// Returns the file written, or an empty text when it could not be.
inline QString SaveScreenshot(QWidget& widget, const std::string& name) {
  widget.adjustSize();
  widget.show();
  QApplication::processEvents();
  const QString file = ScreenshotFile(name);
  return widget.grab().save(file) ? file : QString();
}

}  // namespace zelkor::test
