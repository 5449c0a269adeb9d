// The library and zone input reports as the engineer gets them: saved as a
// PDF whose text names the elements and their values, and previewed in the
// "Report Viewer" for a look at the pages in both unit systems.

#include <gtest/gtest.h>

#include "QRD41/model/inputreports/LibraryReport.h"
#include "QRD41/model/inputreports/ZoneReport.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41Reports/LibraryElements.h"
#include "QRD41Reports/ViewerProgram.h"
#include "Vrbex11/ReportFixture.h"
#include "support/TempDir.h"

namespace {

using namespace QRD41;
using QRD41::cLibraryReport::LibraryKind;
namespace fs = std::filesystem;

// Both helpers run the same library report generator: PdfOf in "Save" mode, to check the text, and
// Look in "Preview" mode, to leave a picture. The unit system reaches the generator through the
// global gstrUnits, not through an argument, so whoever changes it has to put it back.
class InputReportsView : public reporttest::LibraryElements, protected reporttest::ViewerProgram {
 protected:
  // The report of `elements` saved as a PDF; answers its text.
  std::string PdfOf(LibraryKind kind, const std::vector<int16_t>& elements, const std::string& folderText) {
    const std::string file = folderText + ".pdf";
    // Folder and file name go in separately and are joined again for reading: "Walls" gives
    // Walls.pdf inside the temporary folder.
    cLibraryReport::GenerateInputReport(kind, "Save", {project.Folder(), folderText, elements}, out.path().string(),
                                        file);
    // front() is evaluated only when the check fails, so it is not reached on an empty list. The
    // list is not cleared here, so a message left by an earlier report in the same test fails this
    // too.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    return zelkor::test::PdfText(out / file);
  }
  // Previews the report and keeps a picture of its first page.
  void Look(LibraryKind kind, const std::vector<int16_t>& elements, const std::string& name) {
    for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
      gstrUnits = unitSystem;
      cLibraryReport::GenerateInputReport(kind, "Preview", {project.Folder(), "Library", elements});
      QWidget* viewer = Viewer();
      // ASSERT needs a function returning void, and it ends Look alone, not the test that called
      // it.
      ASSERT_NE(viewer, nullptr);
      viewer->resize(820, 1000);
      EXPECT_FALSE(zelkor::test::SaveScreenshot(*viewer, name + "-" + unitSystem).isEmpty());
      viewer->close();
    }
    // The global outlives the fixture, so later reports in the same process would otherwise come
    // out in metric.
    gstrUnits = "ENGLISH";
  }
  static void ExpectShown(const std::string& text, std::initializer_list<const char*> shown) {
    // Each text is searched for on its own, anywhere and in any order; a miss prints the whole
    // report text and the loop goes on.
    for (const char* s : shown) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  }

  zelkor::test::TempDir out;
};

TEST_F(InputReportsView, WallAndRoofReports) {
  const std::vector<int16_t> walls = {StoreWall("Brick cavity wall", kBrickWall),
                                      StoreWall("Concrete wall", kConcreteWall)};
  ExpectShown(PdfOf(LibraryKind::Wall, walls, "Walls"),
              {"Wall Input Report", "Brick cavity wall", "Concrete wall", "Face brick", "Insulation",
               "Heavyweight concrete", "Inside surface resistance", "Totals", "0.680", "120.0", "40.0"});
  // The roof is built from the same layers as the brick wall, which is why "Face brick" is
  // expected in its report too.
  const int16_t roof = StoreRoof("Metal deck roof", kBrickWall, 0);
  ExpectShown(PdfOf(LibraryKind::Roof, {roof}, "Roofs"), {"Roof Input Report", "Metal deck roof", "Face brick"});
  Look(LibraryKind::Wall, walls, "WallInputReport");
}

TEST_F(InputReportsView, ZoneReport) {
  InitializeGlobalData();
  // Stored before the zone, because the zone refers to both by the index returned here.
  const int16_t wall = StoreWall("Brick cavity wall", kBrickWall), window = StoreWindow("Double clear", 5, 4);
  const int16_t zone = AddSpace("Office 101", [&](VTMSpaceObj10::CSpace& s) {
    s.GetSpace().SetLength(25);
    s.GetSpace().SetWidth(20);
    s.SetAvgHeight(9);
    auto& north = *s.GetWall(1);
    north.SetExposure(1);
    // 25 wide by 9 high gives 225, the "225.0" looked for in the PDF.
    north.SetGrossArea(225);
    north.SetWallWidth(25);
    north.SetWallHeight(9);
    north.SetWallType(wall);
    north.SetWindowType(1, window);
    north.SetWindowQty(1, 3);
    s.GetSpace().SetBuildingWt(70);      // medium, as a zone the program makes
    s.GetLight().SetOverheadFixture(2);  // recessed, vented
    s.GetLight().SetOverheadWatt(1500);
    s.GetInfiltration().SetCoolCFM(50);
    s.GetFloor().SetFloorType(3);
    // Matches the zone's 25 by 20.
    s.GetFloor().SetArea(500);
    s.GetFloor().SetOverallUValue(0.468f);  // the slab the zone form puts in
  });
  cZoneReport::ZoneInputReport("Save", {project.Folder(), "Zones Input Report", {zone}}, out.path().string(),
                               "Zones.pdf");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  ExpectShown(zelkor::test::PdfText(out / "Zones.pdf"),
              {"Zone Input Report", "Office 101", "Brick cavity wall", "Double clear", "225.0", "1500.0"});
  // Temporary strings live until the end of the full statement, so these pointers stay valid
  // throughout the call; stored in a list beforehand, they could dangle.
  ExpectShown(zelkor::test::PdfText(out / "Zones.pdf"), {Text(3474).c_str(), Text(3229).c_str()});
  // Repeats the steps of Look, which takes a LibraryKind and so cannot preview a zone report.
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    gstrUnits = unitSystem;
    cZoneReport::ZoneInputReport("Preview", {project.Folder(), "Zones Input Report", {zone}});
    QWidget* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    viewer->resize(820, 1000);
    EXPECT_FALSE(zelkor::test::SaveScreenshot(*viewer, std::string("ZoneInputReport-") + unitSystem).isEmpty());
    viewer->close();
  }
  gstrUnits = "ENGLISH";
}

}  // namespace
