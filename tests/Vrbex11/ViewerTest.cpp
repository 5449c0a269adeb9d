/*
 * Runs a preview from data document to viewer window and then works that window as a user would.
 * The test writes a report definition with one row per error, passes it with matching data to the
 * builder, and finds the window that makereport opened. The later steps share that one viewer and
 * build on each other: next page, refused page entries, last page, zoom, save. The saved PDF is
 * read back as text to show that the first and last errors reached it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "Vrbex11/CRemoteInterface.h"
#include "Vrbex11/ReportFixture.h"
#include "Vrbex11/ViewerDevice.h"
#include "support/TempDir.h"

namespace {

using namespace zelkor::test;

// The input error report's own definition, filled with enough errors to
// run over two pages.
TEST(Viewer, PreviewOpensTheReportViewerThatPagesZoomsAndSaves) {
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> items;
  for (int r = 1; r <= 60; ++r) {
    // The first error's items have no suffix and later ones append their number: Name1, then
    // Name12 for the second and Name160 for the last.
    const std::string s = r == 1 ? "" : std::to_string(r);
    items.push_back({"Type1" + s, r % 2 ? "Space" : "Air System"});
    items.push_back({"Name1" + s, "Item " + std::to_string(r)});
    items.push_back({"Error1" + s, std::to_string(200 + r)});
    items.push_back({"Description1" + s, "The wall linked to this space is no longer in the project library."});
  }
  // One template row per error, as the report run makes them.
  xml::DOMDocument definition;
  ASSERT_TRUE(definition.load(ReportTemplatesDir() / "QRDError_qdf.xml"));
  xml::Node table = definition.documentElement().childNodes().item(8);
  for (int r = 2; r <= 60; ++r) {
    // Clones are appended at the end, so item 1 stays the unchanged first row and each copy starts
    // from it.
    xml::Node row = table.childNodes().item(1).cloneNode(true);
    row.setAttribute("id", std::to_string(r + 1));
    for (xml::Node cell : row.childNodes()) {
      std::string path = cell.firstChild().text();
      // Cuts the closing quote and bracket, adds the error number and closes the path again: for r
      // = 2, a path ending in Name1'] ends in Name12'], matching the second error's item.
      cell.firstChild().SetText(path.substr(0, path.size() - 2) + std::to_string(r) + "']");
    }
    table.appendChild(row);
  }
  definition.save(dir / "TempQDF.XML");

  QString savedTo = QString::fromStdString((dir / "errors.pdf").string());
  Vrbex11::ReportViewer::Questions questions;
  // Answers the save question with a fixed path, so no dialog waits for a user. The lambda holds
  // savedTo by reference, so that string has to outlive the viewer's use of it.
  questions.ChooseSaveFile = [&](QWidget*) { return savedTo; };
  QWidget mainWindow;  // the viewer opens above the program's window
  auto device = std::make_shared<Vrbex11::ViewerDevice>(questions, &mainWindow);

  Vrbex11::CRemoteInterface builder;
  builder.SetOutputDevice(device);
  // The temporary folder is listed because the definition saved there is passed to addreport by
  // its bare file name.
  builder.SetSearchFolders({dir.path(), ReportTemplatesDir()});
  builder.SetAction("Preview");
  std::string tag = "Riverside Clinic";
  builder.AddTag(tag, "QRD", "QRD", DataDocument(items));
  builder.addreport(tag, "QRD", "Input Report", "InputSummary", "TempQDF.XML");
  builder.makereport("Untitled");

  QWidget* viewer = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "Report Viewer" && w->isVisible()) viewer = w;
  ASSERT_NE(viewer, nullptr);
  auto* report = qobject_cast<Vrbex11::ReportViewer*>(viewer);
  ASSERT_NE(report, nullptr);
  ASSERT_GE(report->PageCount(), 2);
  EXPECT_EQ(report->parentWidget(), &mainWindow);
  // A widget with a parent is normally drawn inside it; this shows that the viewer is a window of
  // its own all the same.
  EXPECT_TRUE(report->isWindow());
  // Maximized, at a zoom at which the page's whole width (8.5 in) shows on the screen.
  EXPECT_TRUE(report->isMaximized());
  // At 96 dots per inch and zoom 1 the page is 816 pixels wide, so a screen 800 wide needs a zoom
  // of about 0.98 or less.
  EXPECT_LE(report->Zoom() * 8.5 * report->screen()->logicalDotsPerInch(),
            report->screen()->availableGeometry().width());
  EXPECT_GE(report->Zoom(), 0.5);
  QApplication::processEvents();
  viewer->grab().save(QStringLiteral(ZELKOR_SCREENSHOT_DIR "/ReportViewer-page1.png"));

  viewer->findChild<QAction*>("actNextPage")->trigger();
  // CurrentPage counts from 0 while the page box counts from 1, so the second page is 1 here and 2
  // there.
  EXPECT_EQ(report->CurrentPage(), 1);
  auto* page = viewer->findChild<QSpinBox*>("spnPage");
  EXPECT_EQ(page->value(), 2);
  // A page typed with a comma or a point is no page 15: it is refused, saying
  // why, and the page shown stays, whatever the desktop's decimal sign.
  for (const char* typed : {"1,5", "1.5"}) {
    SCOPED_TRACE(typed);
    // Selecting the old number first makes the typed text replace it instead of joining it.
    page->selectAll();
    QTest::keyClicks(page, typed);
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(report->CurrentPage(), 1);
    EXPECT_EQ(page->value(), 2);
    EXPECT_EQ(report->statusBar()->currentMessage(),
              QString("Whole page numbers only. Minimum: 1  Maximum: %1").arg(report->PageCount()));
  }
  viewer->findChild<QAction*>("actLastPage")->trigger();
  EXPECT_FALSE(viewer->findChild<QAction*>("actNextPage")->isEnabled());
  viewer->findChild<QComboBox*>("cboZoom")->setCurrentText("50%");
  EXPECT_DOUBLE_EQ(report->Zoom(), 0.5);
  QApplication::processEvents();
  viewer->grab().save(QStringLiteral(ZELKOR_SCREENSHOT_DIR "/ReportViewer-last-50.png"));

  viewer->findChild<QAction*>("actSave")->trigger();
  const std::string text = PdfText(dir / "errors.pdf");
  // The space after "Item 1" keeps Item 10 to Item 19 from matching; 260 is the last error's
  // number, 200 + 60.
  for (const char* expected : {"Input Error Report", "Item 1 ", "Item 60", "260", "Description", "Riverside Clinic"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  viewer->close();
}

}  // namespace
