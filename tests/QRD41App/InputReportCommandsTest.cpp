// The input report commands of the main window on a project with stored
// library elements: the selected element, a whole library folder, and the
// folders and nodes that have no input report.

#include <gtest/gtest.h>

#include "ProjectWithElements.h"  // before Qt: its libraries name variables "slots"

#include <QAction>
#include <QApplication>

#include "QRD41/model/reports/ReportOutput.h"

namespace QRD41 {
namespace {

class InputReportCommandsTest : public ProjectWithElementsTest {
 protected:
  InputReportCommandsTest() {
    fs::copy(fs::path(ZELKOR_PROG_DIR) / "Reports", programFolder / "Reports", fs::copy_options::recursive);
  }

  // Previews the input report of the node `key` from the Reports menu;
  // answers the titles and names of the reports made.
  std::vector<std::string> ViewInputs(const char* key, const char* command = "mnuReportsViewInputs") {
    Click(key);
    if (gobjReportBuilder) gobjReportBuilder.reset();
    main->findChild<QAction*>(command)->trigger();
    std::vector<std::string> shown;
    if (!gobjReportBuilder) return shown;
    for (const Vrbex11::ReportContent& report : gobjReportBuilder->LastBatch().Reports) {
      shown.push_back(report.Title);
      for (const Vrbex11::Block& block : report.Blocks)
        if (block.Type == Vrbex11::Block::Kind::Field && block.Text == "Name") shown.push_back(block.Value);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == "Report Viewer") w->close();
    return shown;
  }
};

TEST_F(InputReportCommandsTest, AnElementOrAWholeLibraryFolderIsReported) {
  WriteTree();
  const std::string wall = Text(3519), roof = Text(3562);
  EXPECT_EQ(ViewInputs("WALL1"), (std::vector<std::string>{"Wall Input Report", "Brick cavity wall"}));
  EXPECT_EQ(ViewInputs("ROOF1", "mnuIndwallspopupViewInputs"),
            (std::vector<std::string>{"Roof Input Report", "Metal deck roof"}));
  // The folder itself: every roof in it.
  EXPECT_TRUE(main->findChild<QAction*>("mnuReportsViewInputs")->isEnabled());
  EXPECT_EQ(ViewInputs("ROOF", "mnuWallsPopupViewInputs"),
            (std::vector<std::string>{"Roof Input Report", "Metal deck roof"}));
  // The library folder above them has no report.
  EXPECT_TRUE(ViewInputs("LIB").empty());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

}  // namespace
}  // namespace QRD41
