/*
 * Installs the viewer as default output device, copies folders and names from the project data
 * server into the shared report environment, and sets global hooks for the viewer icon and wait
 * pointer. Reports reach the desktop through these globals, so this must run first.
 */
#include "QRD41/app/reports/ReportViewerSetup.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "QRD41/model/reports/ReportOutput.h"
#include "Vrbex11/ViewerDevice.h"

namespace QRD41 {

void InstallReportOutput(QWidget& mainWindow, const KVL21::ProjectDataServer& pds,
                         std::function<std::string()> projectName, Vrbex11::ReportViewer::Questions questions) {
  Vrbex11::SetDefaultOutputDevice(std::make_shared<Vrbex11::ViewerDevice>(std::move(questions), &mainWindow));
  gReportEnvironment = {pds.ProgramFolder(), pds.SettingsFile().parent_path(),
                        pds.FilePrefix(),    pds.ApplicationName(),
                        pds.UserName(),      std::move(projectName)};

  QPointer<QWidget> main(&mainWindow);
  gSetReportViewerIcon = [main] {
    if (!main || main->windowIcon().isNull()) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QStringLiteral("Report Viewer")) w->setWindowIcon(main->windowIcon());
  };
  // Qt stacks override cursors, so the shared flag makes repeated calls with the same value push
  // or pop once.
  gReportBusy = [busy = std::make_shared<bool>(false)](bool on) {
    if (on == *busy) return;
    *busy = on;
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };
}

}  // namespace QRD41
