// The door's size rules and the element editors' save on a real door.

#include <gtest/gtest.h>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/editors/DoorEditor.h"
#include "QRD41/model/editors/ElementEditor.h"
#include "support/OpenProject.h"

namespace {

using VTMDoorObj10::CDoor;

TEST(DoorSize, AreaIsTypedOrHeightTimesWidth) {
  CDoor door;
  // Giving a side switches the door to height and width, and the area becomes their product: 7 × 0
  // = 0 first, then 7 × 3 = 21.
  QRD41::SetDoorHeight(door, 7.0);
  EXPECT_EQ(door.AreaSpec(), VTMDoorObj10::DAS_HEIGHT_AND_WIDTH);
  EXPECT_FLOAT_EQ(door.GrossArea(), 0.0f) << "7 ft by 0 ft";
  QRD41::SetDoorWidth(door, 3.0);
  EXPECT_FLOAT_EQ(door.GrossArea(), 21.0f);

  // A typed area clears both sides, so that no old height or width contradicts it.
  QRD41::SetDoorArea(door, 40.0);
  EXPECT_EQ(door.AreaSpec(), VTMDoorObj10::DAS_AREA);
  EXPECT_FLOAT_EQ(door.Height(), 0.0f);
  EXPECT_FLOAT_EQ(door.Width(), 0.0f);
  EXPECT_FLOAT_EQ(door.GrossArea(), 40.0f);

  // Both sides are now zero. Their product would wipe out the typed 40, so the area is recomputed
  // only when a side is given.
  QRD41::SetDoorWidth(door, 0.0);
  EXPECT_FLOAT_EQ(door.GrossArea(), 40.0f) << "with no side given the area stays";
}

TEST(DoorSize, GlassMayFillButNotExceedTheDoor) {
  CDoor door;
  QRD41::SetDoorArea(door, 20.0);
  // Equality is allowed: a door of 20 may be all glass, and 20.5 is too much.
  door.SetGlassArea(20.0f);
  EXPECT_TRUE(QRD41::GlassFitsDoor(door));
  door.SetGlassArea(20.5f);
  EXPECT_FALSE(QRD41::GlassFitsDoor(door));
}

TEST(ElementEditorSave, ChecksTheNameAndSavesOnlyEdits) {
  zelkor::test::OpenProject project;
  CDoor door;
  door.SetDBHandle(project.db);
  door.SetFileName(project.File(ProjectSchema::DoorFileSuffix));
  QRD41::ElementEditor<CDoor> editor(door, QRD41::kDoorTexts, false);
  ASSERT_TRUE(editor.Load(0));
  EXPECT_TRUE(editor.Changed());

  editor.SetName("   ");
  std::optional<QRD41::ElementCheckFailure> failure;
  // The null argument means that there are no checks for this kind of element, which leaves the
  // name rules alone. A name of blanks counts as empty.
  EXPECT_EQ(editor.Save(nullptr, &failure), QRD41::ElementSaveResult::Invalid);
  EXPECT_EQ(failure->messageId, QRD41::kDoorTexts.nameEmpty);
  editor.SetName(std::string(31, 'd'));
  EXPECT_EQ(editor.Check(nullptr)->messageId, QRD41::kDoorTexts.nameTooLong);
  editor.SetName("Front door");
  // Stands in for a kind's own check. With a valid name its failure is handed on with its field
  // unchanged.
  const QRD41::ElementChecks kindRefuses = [] { return QRD41::ElementCheckFailure{2856, "csUnGlassArea"}; };
  EXPECT_EQ(editor.Check(kindRefuses)->field, "csUnGlassArea");

  // The refused save left the door unsaved, so this one writes it as record 1. The next finds no
  // edit and adds no second record.
  ASSERT_EQ(editor.Save(nullptr), QRD41::ElementSaveResult::Saved);
  EXPECT_EQ(door.Index(), 1);
  EXPECT_EQ(editor.Save(nullptr), QRD41::ElementSaveResult::NothingToSave);
  EXPECT_EQ(project.Count("DoorIndex"), 1);
}

}  // namespace
