// The zones under an air system's tree node written into its zone records:
// each zone keeps its own record, the links follow the tree, and a system
// that cannot be loaded is never saved.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QRD41/model/system/SystemZones.h"
#include "support/ErrorOf.h"
#include "support/OpenProject.h"

namespace QRD41 {
namespace {

using VTMSystemObj10::CAirSystem;
using VTMSystemObj10::CCZoneData;
using VTMSystemObj10::System_Types;

// Stores a small air system, runs SaveSystemZones on it with a new list of space IDs, then checks
// the result from two sides: the zone records, read back through a newly opened CAirSystem, and
// the rows of System_Space_Links, counted by SQL. The project folder and database are the state
// that the helpers, the tests and the tested function share. A test therefore calls StoredSystem
// first, passes on the index it returns, and reloads only after SaveSystemZones has finished.
class SystemZonesTest : public ::testing::Test {
 protected:
  // Gives an object tied to the project's database and folder but holding no system yet;
  // CreateDefault or Load must follow. Its settings must lead to the same stored systems as the
  // folder and prefix given to SaveSystemZones, or Reloaded would not see what that call wrote.
  std::unique_ptr<CAirSystem> Open() {
    auto s = std::make_unique<CAirSystem>();
    s->SetDBHandle(project.db);
    s->SetWorkPath(project.Folder().string());
    s->SetFilePrefix("QRD41A");
    s->SetDefFileName("QRD41A00.Dat");
    s->SetMask(0x3FFFFF);
    return s;
  }
  // A stored system of the type with one zone record per space given, each
  // record marked by its own name and set points.
  int16_t StoredSystem(System_Types type, const std::vector<int16_t>& spaces) {
    auto s = Open();
    EXPECT_TRUE(s->CreateDefault());
    s->GetAirSystem().SetSystemType(type);
    s->GetAirSystem().SetNumZones(static_cast<int16_t>(spaces.size()));
    for (size_t i = 0; i < spaces.size(); ++i) {
      // Zone records count from 1, the vector from 0. The marks tell where a record came from:
      // with {11, 12, 13}, space 13 at i = 2 gets set point 70 + 13 = 83 and diversity 0.5 + 0.2 =
      // 0.7.
      CCZoneData& zone = *s->GetZoneData(static_cast<int16_t>(i + 1));
      zone.SetName("Own " + std::to_string(spaces[i]));
      zone.SetSpaceID(1, spaces[i]);
      zone.SetSpaceMultiplier(1, 1);
      zone.SetTotalSpacesInZone(1);
      zone.SetOccCoolSetpt(70.0f + static_cast<float>(spaces[i]));
      zone.SetDiversityFactor(0.5f + 0.1f * static_cast<float>(i));
    }
    EXPECT_TRUE(s->Save());
    // The index is read after Save, and it is the key for both Reloaded and Links.
    return static_cast<int16_t>(s->Index());
  }
  std::unique_ptr<CAirSystem> Reloaded(int16_t index) {
    auto s = Open();
    EXPECT_TRUE(s->Load(index));
    return s;
  }
  int32_t Links(int16_t system) {
    return project.Scalar("SELECT COUNT(*) FROM System_Space_Links WHERE System_ID = ?", {system}).AsLong();
  }

  zelkor::test::OpenProject project;
};

// Spaces 13 and 11 swap ends around a new one, so a record matched by position instead of by space
// would show the wrong name and set point.
TEST_F(SystemZonesTest, EachZoneKeepsItsOwnRecordAndNewZonesStartFromTheFirst) {
  const int16_t id = StoredSystem(System_Types::VAV, {11, 12, 13});
  // The tree now holds 13, a new zone 20, then 11; zone 12 has left the system.
  ASSERT_EQ(SaveSystemZones(project.Folder(), "QRD41", id, {13, 20, 11}), ZoneLinkResult::Saved);

  auto s = Reloaded(id);
  ASSERT_EQ(s->GetAirSystem().NumZones(), 3);
  const CCZoneData& first = *s->GetZoneData(1);
  EXPECT_EQ(first.Name(), "Own 13");
  EXPECT_FLOAT_EQ(first.OccCoolSetpt(), 83.0f);
  EXPECT_FLOAT_EQ(first.DiversityFactor(), 0.7f);
  const CCZoneData& added = *s->GetZoneData(2);
  EXPECT_EQ(added.Name(), "Zone 2");
  // 81 is 70 + 11, the set point of space 11, which held record 1 before the call although it ends
  // up in record 3. The new zone must copy that record before it is overwritten by 13's.
  EXPECT_FLOAT_EQ(added.OccCoolSetpt(), 81.0f);  // zone record 1 as it was
  EXPECT_EQ(added.SpaceID(1), 20);
  const CCZoneData& kept = *s->GetZoneData(3);
  EXPECT_EQ(kept.Name(), "Own 11");
  EXPECT_FLOAT_EQ(kept.DiversityFactor(), 0.5f);
  for (int16_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(s->GetZoneData(k)->TotalSpacesInZone(), 1);
    EXPECT_EQ(s->GetZoneData(k)->SpaceMultiplier(1), 1);
    EXPECT_EQ(s->GetZoneData(k)->SpaceID(2), 0);
  }
  EXPECT_EQ(Links(id), 3);
  // The total of 3 alone would not show whether a link to the departed space 12 had remained in
  // place of another.
  EXPECT_EQ(project.Scalar("SELECT COUNT(*) FROM System_Space_Links WHERE System_ID = ? AND Space_ID = 12", {id})
                .AsLong(),
            0);
}

TEST_F(SystemZonesTest, ASingleZoneSystemHoldsItsZonesInTreeOrderInOneRecord) {
  const int16_t id = StoredSystem(System_Types::SingleZoneCAV, {5});
  ASSERT_EQ(SaveSystemZones(project.Folder(), "QRD41", id, {9, 4, 7}), ZoneLinkResult::Saved);
  auto s = Reloaded(id);
  ASSERT_EQ(s->GetAirSystem().NumZones(), 1);
  const CCZoneData& zone = *s->GetZoneData(1);
  EXPECT_EQ(zone.TotalSpacesInZone(), 3);
  EXPECT_EQ(zone.SpaceID(1), 9);
  EXPECT_EQ(zone.SpaceID(2), 4);
  EXPECT_EQ(zone.SpaceID(3), 7);
  EXPECT_EQ(zone.SpaceID(4), 0);
  EXPECT_EQ(zone.SpaceMultiplier(3), 1);
  EXPECT_EQ(Links(id), 3);
}

// NumZones stays at 1 even for an empty list, so the emptiness shows only in the record's space
// count and in the links.
TEST_F(SystemZonesTest, ASystemWithoutZonesKeepsOneEmptyRecordAndNoLinks) {
  const int16_t id = StoredSystem(System_Types::VAV, {1, 2});
  ASSERT_EQ(SaveSystemZones(project.Folder(), "QRD41", id, {}), ZoneLinkResult::Saved);
  auto s = Reloaded(id);
  EXPECT_EQ(s->GetAirSystem().NumZones(), 1);
  EXPECT_EQ(s->GetZoneData(1)->TotalSpacesInZone(), 0);
  EXPECT_EQ(Links(id), 0);
}

TEST_F(SystemZonesTest, ASystemThatCannotBeLoadedIsNotSaved) {
  // No system has been stored in this test's project, so index 9 has nothing to load; the counts
  // below show that the failed call created neither an index row nor a link.
  EXPECT_EQ(SaveSystemZones(project.Folder(), "QRD41", 9, {1}), ZoneLinkResult::LoadFailed);
  EXPECT_EQ(project.Scalar("SELECT COUNT(*) FROM AirSystemIndex").AsLong(), 0);
  EXPECT_EQ(Links(9), 0);
}

TEST_F(SystemZonesTest, MoreZonesThanASingleZoneRecordHoldsAreRefusedUnchanged) {
  const int16_t id = StoredSystem(System_Types::SingleZoneCAV, {5});
  std::vector<int16_t> spaces(kSpacesPerZone + 1);
  // IDs start at 1 because 0 marks an unused place in a zone record, as the checks on SpaceID
  // above show.
  for (size_t i = 0; i < spaces.size(); ++i) spaces[i] = static_cast<int16_t>(i + 1);
  EXPECT_EQ(zelkor::test::ErrorOf([&] { SaveSystemZones(project.Folder(), "QRD41", id, spaces); }),
            vb::err::InvalidProcedureCall);
  // The refused list begins with space 1, so finding 5 in the first place shows that the stored
  // record was not partly rewritten.
  EXPECT_EQ(Reloaded(id)->GetZoneData(1)->SpaceID(1), 5);
}

}  // namespace
}  // namespace QRD41
