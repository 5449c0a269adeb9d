// The zone form's rules on space rows and a real project: which column the
// scroll bar shows, the rows of exposures not used, the roof defaults, the
// openings that must fit their wall or roof, the radiant fractions.

#include <gtest/gtest.h>

#include "QRD41/model/zone/ZoneInput.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMWindowObj10/CWindow.h"
#include "support/OpenProject.h"

namespace {

using namespace QRD41;
using VTMSpaceObj10::CRoofStruct;
using VTMSpaceObj10::CWallWindowStruct;

// The first visible column is the start of the column's group of three, held back so that three
// columns still fit. Column 6 of 8 would start its group at 6, but 8 - 3 = 5 is the last start
// that fills the view. In the same way column 3 of 4 gives 1, not 3.
TEST(ZoneColumns, ACheckScrollsTheColumnIntoViewByGroupsOfThree) {
  const struct {
    int column, count, first;
  } cases[] = {{0, 8, 0}, {2, 8, 0}, {3, 8, 3}, {4, 8, 3}, {5, 8, 3}, {6, 8, 5}, {7, 8, 5},
               {0, 4, 0}, {2, 4, 0}, {3, 4, 1}};
  for (const auto& c : cases) EXPECT_EQ(ScrollToShowColumn(c.column, c.count), c.first) << c.column << "/" << c.count;
}

// The order decides which page is checked first. Only some positions are pinned here: General
// opens the order, Partitions come just before Walls, and Roofs close it.
TEST(ZoneCheckOrder, SingleValuePagesFirstExposureColumnsLast) {
  EXPECT_EQ(kZoneCheckOrder.front(), ZonePage::General);
  EXPECT_EQ(kZoneCheckOrder[2], ZonePage::Outdoor);
  EXPECT_EQ(kZoneCheckOrder[4], ZonePage::Partitions);
  EXPECT_EQ(kZoneCheckOrder[5], ZonePage::Walls);
  EXPECT_EQ(kZoneCheckOrder.back(), ZonePage::Roofs);
}

// Exposure 0 marks the row as not used. The result of ClearUnusedWall says whether it changed the
// row, so the second call on the emptied row must give false.
TEST(WallRow, AnExposureNotUsedKeepsNothingButItsCodeAndAreaMode) {
  CWallWindowStruct row;
  row.SetExposure(0);
  row.SetWallAreaSpec(VTMSpaceObj10::AIM_DIMENSIONS);
  row.SetGrossArea(200);
  row.SetWallWidth(20);
  row.SetWallHeight(10);
  row.SetWallType(3);
  // Window setters take the slot first and the value second: this is type 4 in slot 2. Filling
  // slot 2 here and a shade in slot 1 below shows that the clearing reaches both slots.
  row.SetWindowType(2, 4);
  row.SetWindowQty(2, 1);
  row.SetWindowShade(1, 2);
  row.SetDoorType(1);
  row.SetDoorQty(2);
  EXPECT_TRUE(ClearUnusedWall(row));
  // The values set above are all positive, so one sum of zero stands for each of them being
  // cleared.
  EXPECT_EQ(row.GrossArea() + row.WallWidth() + row.WallHeight(), 0.0f);
  EXPECT_EQ(row.WallType() + row.WindowType(2) + row.WindowQty(2) + row.WindowShade(1) + row.DoorType() + row.DoorQty(),
            0);
  EXPECT_EQ(row.WallAreaSpec(), VTMSpaceObj10::AIM_DIMENSIONS);
  EXPECT_FALSE(ClearUnusedWall(row)) << "an empty row is not a change";
}

// Dimensions and a directly typed area exclude each other. The setters used here are the free
// functions, which keep area, dimensions and area mode in step; the row's own setters are not
// used.
TEST(WallRow, TheAreaEnteredLastWins) {
  CWallWindowStruct row;
  SetWallWidth(row, 20);
  // With the height still 0 the product is 20 × 0 = 0; the height of 10 then makes it 20 × 10 =
  // 200.
  EXPECT_EQ(row.GrossArea(), 0.0f);
  SetWallHeight(row, 10);
  EXPECT_EQ(row.GrossArea(), 200.0f);
  EXPECT_EQ(row.WallAreaSpec(), VTMSpaceObj10::AIM_DIMENSIONS);
  SetWallGrossArea(row, 150);
  // 150 is no longer 20 × 10, so both dimensions must go; kept, they would contradict the area.
  EXPECT_EQ(row.WallWidth() + row.WallHeight(), 0.0f);
  EXPECT_EQ(row.WallAreaSpec(), VTMSpaceObj10::AIM_DIRECT);
}

// Slot 1 has a quantity and must survive. Slot 2 and the door have a type but no quantity, so
// their type is reset, and slot 2's shade with it.
TEST(WallRow, TypesWithoutQuantityAreDroppedSlotBySlot) {
  CWallWindowStruct row;
  row.SetWindowType(1, 3);
  row.SetWindowQty(1, 2);
  row.SetWindowShade(1, 1);
  row.SetWindowType(2, 5);
  row.SetWindowShade(2, 4);
  row.SetDoorType(2);
  EXPECT_TRUE(DropTypesWithoutQuantity(row));
  EXPECT_EQ(row.WindowType(1), 3) << "slot 1 has windows";
  EXPECT_EQ(row.WindowShade(1), 1) << "slot 2's reset leaves slot 1's shade alone";
  EXPECT_EQ(row.WindowType(2), 0);
  EXPECT_EQ(row.WindowShade(2), 0);
  EXPECT_EQ(row.DoorType(), 0);
  EXPECT_FALSE(DropTypesWithoutQuantity(row));
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding half up would give
// 3 for the first.
TEST(WallRow, CountsRoundHalfToEven) {
  EXPECT_EQ(WholeNumber(2.5), 2);
  EXPECT_EQ(WholeNumber(3.5), 4);
  EXPECT_EQ(WholeNumber(0.4), 0);
}

// CompleteRoofRow fills only what is absent or does not suit the kind of roof, and its result
// tells whether the row changed.
TEST(RoofRow, AUsedRoofIsCompletedFromTheFloorAreaAndItsKind) {
  CRoofStruct north;
  north.SetExposure(1);
  north.SetWidth(3);
  EXPECT_TRUE(CompleteRoofRow(north, 1200));
  // No gross area was given, so the roof takes the floor area of 1200. The width of 3 is cleared,
  // as it does not describe that area.
  EXPECT_EQ(north.GrossArea(), 1200.0f);
  EXPECT_EQ(north.Width(), 0.0f);
  EXPECT_EQ(north.Slope(), kMinimumRoofSlope);
  EXPECT_FALSE(CompleteRoofRow(north, 1200)) << "a complete row stays as it is";

  CRoofStruct flat;
  flat.SetExposure(kHorizontalRoof);
  flat.SetGrossArea(500);
  flat.SetSlope(30);
  EXPECT_TRUE(CompleteRoofRow(flat, 1200));
  // A horizontal roof cannot slope, so 30 becomes 0, while its own area of 500 is kept over the
  // floor area of 1200.
  EXPECT_EQ(flat.Slope(), 0);
  EXPECT_EQ(flat.GrossArea(), 500.0f);

  // The exposure is never set on this row, which leaves it unused. As with walls, the area mode
  // outlives the clearing.
  CRoofStruct unused;
  unused.SetGrossArea(100);
  unused.SetSkylightType(2);
  unused.SetAreaSpec(VTMSpaceObj10::AIM_DIMENSIONS);
  EXPECT_TRUE(ClearUnusedRoof(unused));
  EXPECT_EQ(unused.GrossArea(), 0.0f);
  EXPECT_EQ(unused.SkylightType(), 0);
  EXPECT_EQ(unused.AreaSpec(), VTMSpaceObj10::AIM_DIMENSIONS);
}

// Wall and roof rows hold only the index of a window or door, so the fit rules must read sizes
// from the project database. The helpers store such records there and return the index that a row
// takes as its type.
class OpeningsTest : public ::testing::Test {
 protected:
  int16_t SaveWindow(float height, float width) {
    VTMWindowObj10::CWindow window;
    window.SetDBHandle(project.db);
    window.SetFileName(project.File(ProjectSchema::WindowFileSuffix));
    window.SetHeight(height);
    window.SetWidth(width);
    window.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    EXPECT_TRUE(window.Save());
    return window.Index();
  }
  int16_t SaveDoor(float area) {
    VTMDoorObj10::CDoor door;
    door.SetDBHandle(project.db);
    door.SetFileName(project.File(ProjectSchema::DoorFileSuffix));
    // The door's size is given as an area, so no height or width is needed.
    door.SetAreaSpec(VTMDoorObj10::DAS_AREA);
    door.SetGrossArea(area);
    door.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    EXPECT_TRUE(door.Save());
    return door.Index();
  }
  zelkor::test::OpenProject project;
};

// Openings are summed over both window slots and the door. The limit is inclusive: 100 in 100
// fits, 100 + 20 = 120 does not until the wall grows to 120, and two more windows make 320.
TEST_F(OpeningsTest, OpeningsMayFillTheirWallButNotExceedIt) {
  const int16_t window = SaveWindow(10, 10);
  const int16_t door = SaveDoor(20);
  CWallWindowStruct row;
  row.SetGrossArea(100);
  row.SetWindowType(1, window);
  row.SetWindowQty(1, 1);
  EXPECT_TRUE(WallOpeningsFit(project.db, row)) << "100 ft² of window in 100 ft² of wall";
  row.SetDoorType(door);
  row.SetDoorQty(1);
  EXPECT_FALSE(WallOpeningsFit(project.db, row)) << "a 20 ft² door more";
  row.SetGrossArea(120);
  EXPECT_TRUE(WallOpeningsFit(project.db, row));
  row.SetWindowType(2, window);
  row.SetWindowQty(2, 2);
  EXPECT_DOUBLE_EQ(WindowsArea(project.db, window, 2), 200.0);
  EXPECT_FALSE(WallOpeningsFit(project.db, row));

  CWallWindowStruct deleted;
  deleted.SetGrossArea(10);
  deleted.SetWindowType(1, 99);
  deleted.SetWindowQty(1, 5);
  EXPECT_TRUE(WallOpeningsFit(project.db, deleted)) << "a window without an index row counts nothing";
}

// Each skylight is 4 × 4 = 16 ft²: three fill the 48 ft² roof exactly, and a fourth makes 64.
TEST_F(OpeningsTest, SkylightsMustFitTheirRoof) {
  const int16_t skylight = SaveWindow(4, 4);
  CRoofStruct row;
  row.SetGrossArea(48);
  row.SetSkylightType(skylight);
  row.SetSkylightQty(3);
  EXPECT_TRUE(SkylightsFit(project.db, row));
  row.SetSkylightQty(4);
  EXPECT_FALSE(SkylightsFit(project.db, row));
}

// The preset 0.11 shows whether a fraction was written. Fixture 0 and activity level 9 have no
// fraction of their own and leave it standing, while activity level 0 does have one, 0.4. The task
// light and equipment fractions are the same in every case.
TEST(ZoneSave, RadiantFractionsFollowTheFixtureAndTheActivity) {
  const struct {
    int16_t fixture;
    float overhead;
    int16_t level;
    float people;
  } cases[] = {{1, 0.63f, 0, 0.4f}, {2, 0.59f, 2, 0.48f}, {3, 0.67f, 5, 0.37f}, {0, 0.11f, 9, 0.11f}};
  for (const auto& c : cases) {
    VTMSpaceObj10::CSpace space;
    space.GetLight().SetOverheadFixture(c.fixture);
    space.GetLight().SetOvhdRadConvSplit(0.11f);
    space.GetPeople().SetActLevel(c.level);
    space.GetPeople().SetRadiantConvSplit(0.11f);
    WriteRadiantFractions(space);
    EXPECT_FLOAT_EQ(space.GetLight().OvhdRadConvSplit(), c.overhead) << c.fixture;
    EXPECT_FLOAT_EQ(space.GetPeople().RadiantConvSplit(), c.people) << c.level;
    EXPECT_FLOAT_EQ(space.GetLight().TskLightRadConvSplit(), 0.2f);
    EXPECT_FLOAT_EQ(space.GetOtherLoads().ElecRadConvSplit(), 0.25f);
    EXPECT_FLOAT_EQ(space.GetOtherLoads().MiscRadConvSplit(), 0.3f);
  }
}

// Dimensions are dropped only when the floor's area exceeds the space's: 400 within 500 keeps 20 ×
// 20, but 400 against 300 clears both.
TEST(ZoneGeneral, AFloorLargerThanTheSpaceLosesItsDimensions) {
  VTMSpaceObj10::CSpace space;
  space.SetFloorArea(500);
  space.GetFloor().SetArea(400);
  space.GetFloor().SetLength(20);
  space.GetFloor().SetWidth(20);
  EXPECT_FALSE(ResetFloorDimensions(space));
  space.SetFloorArea(300);
  EXPECT_TRUE(ResetFloorDimensions(space));
  EXPECT_EQ(space.GetFloor().Length() + space.GetFloor().Width(), 0.0f);
  EXPECT_EQ(space.GetFloor().Area(), 400.0f) << "the floor's area changes only on the floors page";
}

}  // namespace
