// A zone node of the project tree opens the zone form: a new zone from the
// default space, named in the tree as typed, stored when the user goes on,
// its node then carrying the space's record number.

#include <gtest/gtest.h>

// clang-format off
#include "QRD41App/ProjectWithElements.h"  // before Qt: the libraries name variables "slots"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/tree/EditorDispatch.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/app/zone/ZoneGeneralTab.h"
#include "QRD41/app/zone/frmZone.h"
#include "controls/csUnitNum.h"
// clang-format on

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace QRD41 {
namespace {

using ZoneDispatchTest = ProjectWithElementsTest;


TEST_F(ZoneDispatchTest, ANewZoneIsStoredWhenTheUserGoesOnAndItsNodeKeepsItsRecord) {
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"WEA", "PROJ", "Weather", 0, 2, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Zone 1", 0, tree::kImageZone, false},
             {"ZONE2", "UAZ", "Zone 2", 0, tree::kImageZone, false}});
  Click("ZONE1");
  ASSERT_EQ(EditorName(), "frmZone");
  auto* form = static_cast<frmZone*>(Editor());
  EXPECT_TRUE(form->DataChanged()) << "a new zone";
  EXPECT_EQ(form->general->txtName->text(), "Zone 1") << "a new zone is named by its node";
  EXPECT_EQ(gnLoadedNameLength, 24);
  QLineEdit* name = form->general->txtName;
  name->setText("Lobby");
  emit name->textEdited("Lobby");
  EXPECT_EQ(Node("ZONE1")->text(0), "Lobby") << "the node follows the name as it is typed";

  Click("ZONE2");
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(treenode::TagOf(Node("ZONE1")), 1) << "the stored zone's record";
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex = 1 AND TRIM(szName) = 'Lobby'"), 1);
  EXPECT_EQ(Editor(), form) << "the zone form is kept and shows the next zone";

  Click("ZONE1");  // zone 2, a new one too, left as the default gave it
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(treenode::TagOf(Node("ZONE2")), 2);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex = 2 AND TRIM(szName) = 'Zone 2'"), 1);
  EXPECT_EQ(form->general->txtName->text(), "Lobby");
  EXPECT_FALSE(form->DataChanged());
  Screenshot("Dispatch-frmZone");
}

// The zone form stays loaded while another editor is open: a change of unit
// system then reaches it too, so that it shows and takes values in the new one.
TEST_F(ZoneDispatchTest, AHiddenZoneFormFollowsAChangeOfUnitSystem) {
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"WEA", "PROJ", "Weather", 0, 2, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Office", 0, tree::kImageZone, false}});
  Click("ZONE1");
  auto* form = static_cast<frmZone*>(Editor());
  const QString squareFeet = form->general->csUnFloorArea->UnitLabel()->text();
  const QString feet = form->general->csUnSpaceLength->UnitLabel()->text();
  Click("WEA");
  ASSERT_EQ(EditorName(), "frmWeather");
  {
    frmOptions options(*main, *gobjPDS);
    options.optUnits[1]->setChecked(true);
    options.cmdOK->click();
  }
  Click("ZONE1");
  ASSERT_EQ(Editor(), form);
  ZoneGeneralTab& general = *form->general;
  EXPECT_EQ(general.csUnFloorArea->TextBox()->text(), "92.90") << "1000 ft² in m²";
  EXPECT_NE(general.csUnFloorArea->UnitLabel()->text(), squareFeet);
  EXPECT_NE(general.csUnSpaceLength->UnitLabel()->text(), feet);
  QLineEdit* length = general.csUnSpaceLength->TextBox();
  length->setText("9");
  emit length->textEdited("9");
  EXPECT_NEAR(general.csUnSpaceLength->Value(), 9 / 0.3048, 1e-3) << "9 m held in feet";
  Screenshot("Dispatch-frmZone-metric-after-options");
}

}  // namespace
}  // namespace QRD41
