// The input error report from the desktop program's side: previewed in the
// "Report Viewer" with the main window's icon, and printed (to a PDF
// printer the test chooses in place of the printer dialog).

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPainter>
#include <QPrinter>
#include <QProcess>

#include "KVL21/ScriptedQuestions.h"
#include "QRD41/app/reports/ReportViewerSetup.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/basErrReport.h"
#include "QRD41/model/shell/basZelkor.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace QRD41 {
namespace {

namespace fs = std::filesystem;
using zelkor::test::TempDir;

// Runs the input error report through the real Qt output: the constructor installs that output on
// a main window, points the program's globals at the fixture's own members and queues four input
// errors. Each test then calls GenerateErrorReport and examines what came out, a viewer window or
// a PDF file. The destructor undoes the global state, which would otherwise outlive the members it
// points to.
class ErrorReportWindow : public ::testing::Test {
 protected:
  ErrorReportWindow() {
    pds.Initialize(ZELKOR_PROG_DIR, "QRD41", "");
    QPixmap icon(32, 32);
    icon.fill(Qt::darkCyan);
    main.setWindowIcon(QIcon(icon));
    Vrbex11::ReportViewer::Questions questions;
    // Called when a printer is to be chosen; it directs the output to the PDF file that the print
    // test reads back.
    questions.ChoosePrinter = [this](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString((out / "printed.pdf").string()));
      return true;
    };
    InstallReportOutput(main, pds, [] { return std::string("Riverside Clinic"); }, questions);
    gobjResource = &resource;
    gobjMessages = &messages;
    gstrVersion = "4.10";
    // Odd rows are spaces and even ones air systems: r = 4 gives "Air System", "Room 104", 204,
    // the row both tests look for.
    for (int r = 1; r <= 4; ++r)
      gaInputErrors.push_back({r % 2 ? "Space" : "Air System", "Room " + std::to_string(100 + r),
                               static_cast<int16_t>(200 + r), "The window linked to this space is no longer in the project."});
  }
  ~ErrorReportWindow() override {
    // The preview test finds its viewer by title among all top-level windows, so one left open
    // could be mistaken for a later test's.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == "Report Viewer") w->close();
    // The list is global: without this the next test would start with these four rows and end up
    // with eight.
    gaInputErrors.clear();
    gobjResource = nullptr;
    gobjMessages = nullptr;
    gobjReportBuilder.reset();
    Vrbex11::SetDefaultOutputDevice(nullptr);
  }

  // Members are built in this order, and Qt needs the application object before the main window or
  // any pixmap exists.
  QApplication& app = zelkor::test::FormApplication();
  TempDir home, out;
  zelkor::test::ScriptedQuestions questions;
  KVL21::ProjectDataServer pds{questions, {home / "config", home / "data"}};
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  CResource resource{ZELKOR_PROG_DIR, messages, units};
  QMainWindow main;
};

TEST_F(ErrorReportWindow, PreviewShowsEveryErrorInTheReportViewerWithTheProgramsIcon) {
  basErrReport::GenerateErrorReport("Preview");
  EXPECT_TRUE(messages.shown.empty());
  QWidget* viewer = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "Report Viewer" && w->isVisible()) viewer = w;
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isMaximized()) << "the page shows its whole width";
  EXPECT_EQ(viewer->windowIcon().pixmap(32).toImage().pixelColor(8, 8), QColor(Qt::darkCyan));
  // The error grid is the last block of the batch's first report.
  const auto& rows = gobjReportBuilder->LastBatch().Reports.at(0).Blocks.back().Grid.Rows;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3], (std::vector<std::string>{"Air System", "Room 104", "204",
                                               "The window linked to this space is no longer in the project."}));
  QApplication::processEvents();
  EXPECT_FALSE(zelkor::test::SaveScreenshot(*viewer, "ErrorReportPreview").isEmpty());
}

TEST_F(ErrorReportWindow, PrintLooksForNoViewerAndPrintsEveryRow) {
  // Any call of this hook fails the test but lets it run on.
  gSetReportViewerIcon = [] { ADD_FAILURE() << "printing looked for the viewer"; };
  basErrReport::GenerateErrorReport("Print");
  EXPECT_TRUE(messages.shown.empty());
  QProcess text;
  // The final "-" sends the text to standard output, which is read below; if the tool cannot
  // start, the text is empty and every search fails.
  text.start("pdftotext", {"-layout", QString::fromStdString((out / "printed.pdf").string()), "-"});
  text.waitForFinished(60000);
  const std::string printed = text.readAllStandardOutput().toStdString();
  // Rooms 101 and 104 are the first and last rows queued; the clinic's name comes from the
  // callback given to InstallReportOutput.
  for (const char* expected : {"Input Error Report", "Room 101", "Room 104", "204", "Riverside Clinic"})
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
}

}  // namespace
}  // namespace QRD41
