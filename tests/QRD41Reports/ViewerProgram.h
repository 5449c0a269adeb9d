#pragma once
// ReportProgram with the desktop program's report viewer as the output of
// previews; the viewer's windows close with the fixture.

#include <QApplication>
#include <QMainWindow>

#include "KVL21/ScriptedQuestions.h"
#include "QRD41/app/reports/ReportViewerSetup.h"
#include "QRD41Reports/ReportProgram.h"
#include "support/FormApplication.h"

namespace reporttest {

class ViewerProgram : public ReportProgram {
 protected:
  ViewerProgram() {
    pds.Initialize(ZELKOR_PROG_DIR, "QRD41", "");
    QRD41::InstallReportOutput(main, pds, [] { return std::string("Riverside Clinic"); }, {});
    QRD41::gReportEnvironment.ConfigFolder = suite.path();
  }
  ~ViewerProgram() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == "Report Viewer") w->close();
    Vrbex11::SetDefaultOutputDevice(nullptr);
  }

  // The report viewer shown by the last preview, or nullptr.
  static QWidget* Viewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == "Report Viewer" && w->isVisible()) return w;
    return nullptr;
  }

  QApplication& app = zelkor::test::FormApplication();
  zelkor::test::ScriptedQuestions questions;
  KVL21::ProjectDataServer pds{questions, {suite / "config", suite / "data"}};
  QMainWindow main;
};

}  // namespace reporttest
