// A zone node of the project tree opens the zone form: a new zone from the
// default space, named in the tree as typed, stored when the user goes on,
// its node then carrying the space's record number.

#include <gtest/gtest.h>

#include "QRD41App/ProjectWithElements.h"
#include "QRD41/app/EditorDispatch.h"
#include "QRD41/app/TreeNodes.h"
#include "QRD41/app/ZoneGeneralTab.h"
#include "QRD41/app/frmZone.h"

namespace QRD41 {
namespace {

// The program folder of the main window's fixture, with the space usage
// database the zone form's outdoor air page reads.
class ZoneDispatchTest : public ProjectWithElementsTest {
 protected:
  ZoneDispatchTest() {
    const char* kSpaceUsage = "QRD41VNT.MDB";
    fs::copy_file(fs::path(ZELKOR_PROG_DIR) / kSpaceUsage, programFolder / kSpaceUsage,
                  fs::copy_options::overwrite_existing);
  }
};

// The default space leaves them 0, below what the partitions page accepts.
void EnterPartitionUValues(QWidget& form) {
  for (const char* name : {"csUnPartitionUvalue1", "csUnPartitionUvalue2"})
    form.findChild<controls::csUnitNum*>(name)->SetValue(0.35);
}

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
  ASSERT_EQ(messages.shown.size(), 1u) << "the default space has no floor area";
  EXPECT_EQ(messages.shown[0].text, gstrInvalidValueMsg);
  EXPECT_EQ(main->EditedNode(), Node("ZONE1")) << "the zone stays open for the correction";
  form->general->csUnFloorArea->SetValue(800);
  EnterPartitionUValues(*form);
  Click("ZONE2");
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(treenode::TagOf(Node("ZONE1")), 1) << "the stored zone's record";
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex = 1 AND TRIM(szName) = 'Lobby'"), 1);
  EXPECT_EQ(Editor(), form) << "the zone form is kept and shows the next zone";

  form->general->csUnFloorArea->SetValue(300);  // zone 2, a new one too
  EnterPartitionUValues(*form);
  Click("ZONE1");
  EXPECT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
  EXPECT_EQ(treenode::TagOf(Node("ZONE2")), 2);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex = 2 AND TRIM(szName) = 'Zone 2'"), 1);
  EXPECT_EQ(form->general->txtName->text(), "Lobby");
  EXPECT_FALSE(form->DataChanged());
  Screenshot("Dispatch-frmZone");
}

}  // namespace
}  // namespace QRD41
