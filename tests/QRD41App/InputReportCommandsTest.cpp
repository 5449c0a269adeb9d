// The input report commands of the main window on a project with stored
// library elements: the selected element, a whole library folder, and the
// folders and nodes that have no input report.

#include <gtest/gtest.h>

#include "ProjectWithElements.h"  // before Qt: its libraries name variables "slots"
#include "VTMSpaceObj10/CSpace.h"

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
    return Trigger(command);
  }
  // Runs the menu entry `command` on the tree's selection.
  std::vector<std::string> Trigger(const char* command) {
    if (gobjReportBuilder) gobjReportBuilder.reset();
    main->findChild<QAction*>(command)->trigger();
    std::vector<std::string> shown;
    if (!gobjReportBuilder) return shown;
    for (const Vrbex11::ReportContent& report : gobjReportBuilder->LastBatch().Reports) {
      shown.push_back(report.Title);
      for (const Vrbex11::Block& block : report.Blocks)
        if (block.Type == Vrbex11::Block::Kind::Field && (block.Text == "Name" || block.Text == "Zone name"))
          shown.push_back(block.Value);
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

TEST_F(InputReportCommandsTest, AZoneASelectionOrAllUnassignedZonesAreReported) {
  const auto store = [&](const std::string& name) {
    BoundElement<VTMSpaceObj10::CSpace> space(WorkFolder(), ProjectSchema::SpaceFileSuffix);
    EXPECT_TRUE(space.element.CreateDefault());  // as a new zone starts
    space.element.SetName(name);
    EXPECT_TRUE(space.element.Save());
    return space.element.Index();
  };
  const int16_t lobby = store("Lobby"), hall = store("Hall"), office = store("Office 1");
  system = StoreSystem("AHU-1", VTMSystemObj10::System_Types::VAV);
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Hall", hall, tree::kImageZone, false},
             {"ZONE2", "UAZ", "Lobby", lobby, tree::kImageZone, false},
             {"SYS", "PROJ", "Air Systems", 0, 19, false},
             {"SYS1", "SYS", "AHU-1", system, tree::kImageAirSystem, false},
             {"ZONE3", "SYS1", "Office 1", office, tree::kImageZone, false}});
  const std::string title = "Zone Input Report";
  EXPECT_EQ(ViewInputs("ZONE3"), (std::vector<std::string>{title, "Office 1"}));
  // Hall and Lobby marked: both, in tree order.
  Click("ZONE1");
  Click("ZONE2", Qt::ControlModifier);
  EXPECT_EQ(Trigger("mnuzonespopupViewInput"), (std::vector<std::string>{title, "Hall", title, "Lobby"}));
  EXPECT_EQ(ViewInputs("UAZ", "mnuUnzonespopupViewInputs"), (std::vector<std::string>{title, "Hall", title, "Lobby"}));
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

}  // namespace
}  // namespace QRD41
