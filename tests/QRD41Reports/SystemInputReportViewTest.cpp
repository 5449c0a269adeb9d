// The air system input report previewed in the "Report Viewer", as the main
// window's menus show it: a page to look at in both unit systems.

#include <gtest/gtest.h>


#include "QRD41/model/system/SystemForm.h"
#include "QRD41/model/system/SystemZones.h"
#include "QRD41/model/system/cSystemInputReport.h"
#include "QRD41Reports/ViewerProgram.h"
#include "QRD41SCM/InputCheckFixture.h"

namespace {

using namespace QRD41;

// Stores a VAV system with three zones, then previews its input report once per unit system
// through the viewer that ViewerProgram installs. The figures on the page are not checked: the
// test asks that a viewer opens without a message and that its picture is saved for looking at.
class SystemInputReportView : public scmtest::InputCheck, protected reporttest::ViewerProgram {};

TEST_F(SystemInputReportView, PreviewOfAVavSystemInBothUnitSystems) {
  const std::vector<int16_t> spaces = {AddSpace("Office 101"), AddSpace("Lab 102"), AddSpace("Corridor")};
  SystemForm form(project.Folder(), ZELKOR_PROG_DIR, project.db);
  ASSERT_TRUE(form.Load(0));
  form.ChangeSystemType(VTMSystemObj10::System_Types::VAV);
  // Read after the type change, so the edits below start from the form's values as a VAV system.
  SystemFormValues v = form.Values();
  v.name = "AHU-2 VAV";
  v.reheatUsed = true;
  v.reheatSupplyTemp = 95;
  v.minimumAirflowUnit = 3;  // % of supply air
  v.minimumAirflow = 30;
  ChooseReturnAir(v, true);
  ASSERT_TRUE(form.Save(v));
  const auto system = static_cast<int16_t>(form.System().Index());
  ASSERT_EQ(SaveSystemZones(project.Folder(), "QRD41", system, spaces), ZoneLinkResult::Saved);

  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    gstrUnits = unitSystem;
    cSystemInputReport::GenerateSystemInputReport("Preview", {project.Folder(), "Air Systems Input Report", {system}});
    EXPECT_TRUE(messages.shown.empty());
    QWidget* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    viewer->resize(820, 1000);
    EXPECT_FALSE(zelkor::test::SaveScreenshot(*viewer, std::string("SystemInputReport-") + unitSystem).isEmpty());
    // Viewer() returns the first visible report window, so one left open could be pictured again
    // in the METRIC pass.
    viewer->close();
  }
}

}  // namespace
