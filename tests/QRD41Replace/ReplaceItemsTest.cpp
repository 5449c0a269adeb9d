// The zone global replace on a project of four zones: one replacement per
// tab changes exactly the zones holding the old value and only the field
// replaced (replacing back gives the space file its bytes again); the checks
// before a run; a run stopped by a damaged zone changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "QRD41/model/replace/ReplaceItems.h"
#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "ZoneProject.h"
#include "dao/DBEngine.h"
#include "support/ErrorLog.h"
#include "support/ScriptedMessages.h"
#include "support/SpaceUsageFixtures.h"
#include "support/TempDir.h"

namespace QRD41::replace {
namespace {

using VTMSpaceObj10::CSpace;

// The library elements of a test project, by name.
struct Library {
  int16_t brick, block, glass, metalDeck, concreteDeck;
};

class ReplaceTest : public ::testing::Test {
 protected:
  ReplaceTest() {
    gobjMessages = &messages;
    gobjResource = &resource;
  }
  ~ReplaceTest() override {
    gobjResource = nullptr;
    gobjMessages = nullptr;
  }
  static Library StoreLibrary(test::ZoneProject& p) {
    return {p.StoreWall("Brick"), p.StoreWall("Block"), p.StoreWall("Glass Curtain"), p.StoreRoof("Metal Deck"),
            p.StoreRoof("Concrete Deck")};
  }
  ReplaceSources Sources(test::ZoneProject& p) { return {p.db, ZELKOR_PROG_DIR "/QRD41VNT.MDB", &units, 0}; }
  static ReplaceFiles Files(const test::ZoneProject& p) { return {p.Folder() / "QRD41INX.MDB", p.SpaceFile()}; }

  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  CResource resource{ZELKOR_PROG_DIR, messages, units};
};

TEST_F(ReplaceTest, EachTabChangesExactlyTheZonesHoldingTheOldValueAndOnlyThatField) {
  struct Case {
    const char* what;
    ReplaceTab tab;
    size_t item;
    ReplaceValues values, back;
    std::function<void(CSpace&, int zone, const Library&)> setUp;  // zones 1 to 4
    std::vector<int> changed;
    std::function<bool(const CSpace&, const Library&)> holdsNew;
  };
  const Case cases[] = {
      {"average height",
       ReplaceTab::General,
       0,
       {.oldNumber = 10, .newNumber = 11},
       {.oldNumber = 11, .newNumber = 10},
       [](CSpace& s, int z, const Library&) {
         s.SetAvgHeight(z == 2 ? 12.0f : z == 4 ? 9.0f : 10.0f);
       },
       {1, 3},
       [](const CSpace& s, const Library&) { return s.AvgHeight() == 11.0f; }},
      {"lighting per floor area",
       ReplaceTab::Internal,
       2,
       {.oldNumber = 1.5, .newNumber = 1.1},
       {.oldNumber = 1.1, .newNumber = 1.5},
       [](CSpace& s, int z, const Library&) {
         s.GetLight().SetOverheadSpec(z == 2 ? kLoadTotal : kLoadPerArea);  // zone 2 in total watts
         s.GetLight().SetOverheadWatt(z == 3 ? 1.2f : 1.5f);
       },
       {1, 4},
       [](const CSpace& s, const Library&) { return s.GetLight().OverheadWatt() == 1.1f; }},
      {"wall type",
       ReplaceTab::Walls,
       0,
       {.oldEntry = "Brick", .newEntry = "Glass Curtain"},
       {.oldEntry = "Glass Curtain", .newEntry = "Brick"},
       [](CSpace& s, int z, const Library& l) {
         const int16_t row = z == 3 ? 3 : 1;  // zone 3: an unused row holding it
         s.GetWall(row)->SetExposure(z == 3 ? 0 : 9);
         s.GetWall(row)->SetGrossArea(200);  // a wall the space keeps its type of
         s.GetWall(row)->SetWallType(z == 2 ? l.block : z == 4 ? 0 : l.brick);
       },
       {1, 3},
       [](const CSpace& s, const Library& l) {
         return s.GetWall(1)->WallType() == l.glass || s.GetWall(3)->WallType() == l.glass;
       }},
      {"roof type",
       ReplaceTab::Roofs,
       0,
       {.oldEntry = "Metal Deck", .newEntry = "Concrete Deck"},
       {.oldEntry = "Concrete Deck", .newEntry = "Metal Deck"},
       [](CSpace& s, int z, const Library& l) {
         s.GetRoof(2)->SetExposure(kHorizontalRoof);
         s.GetRoof(2)->SetGrossArea(500);
         s.GetRoof(2)->SetRoofType(z == 4 ? l.metalDeck : 0);
       },
       {4},
       [](const CSpace& s, const Library& l) { return s.GetRoof(2)->RoofType() == l.concreteDeck; }},
      {"direct exhaust",
       ReplaceTab::Outdoor,
       16,
       {.oldNumber = 50, .newNumber = 75},
       {.oldNumber = 75, .newNumber = 50},
       [](CSpace& s, int z, const Library&) {
         s.GetInfiltration().SetDirExhaustAir(z == 2 ? 60.0f : z == 4 ? 0.0f : 50.0f);
       },
       {1, 3},
       [](const CSpace& s, const Library&) { return s.GetInfiltration().DirExhaustAir() == 75.0f; }},
      {"slab on grade U-value",
       ReplaceTab::Floors,
       6,
       {.oldNumber = 0.3, .newNumber = 0.25},
       {.oldNumber = 0.25, .newNumber = 0.3},
       [](CSpace& s, int z, const Library&) {
         s.GetFloor().SetFloorType(z == 2 ? kFloorAboveUnconditioned : kSlabOnGrade);
         s.GetFloor().SetOverallUValue(z == 3 ? 0.4f : 0.3f);
       },
       {1, 4},
       [](const CSpace& s, const Library&) { return s.GetFloor().OverallUValue() == 0.25f; }},
      {"partition U-value",
       ReplaceTab::Partitions,
       0,
       {.oldNumber = 0.2, .newNumber = 0.25},
       {.oldNumber = 0.25, .newNumber = 0.2},
       [](CSpace& s, int z, const Library&) {
         s.GetPartition(1)->SetUValue(z == 2 ? 0.3f : z == 4 ? 0.35f : 0.2f);
         s.GetPartition(2)->SetUValue(z == 3 ? 0.2f : 0.3f);
       },
       {1, 3},
       [](const CSpace& s, const Library&) { return s.GetPartition(1)->UValue() == 0.25f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ZoneProject project;
    const Library library = StoreLibrary(project);
    std::vector<int16_t> zones;
    for (int z = 1; z <= 4; ++z)
      zones.push_back(project.StoreZone("Zone " + std::to_string(z), [&](CSpace& s) { c.setUp(s, z, library); }));
    const std::string before = project.SpaceBytes();
    const ReplaceItem item = ItemsOf(c.tab, Sources(project)).at(c.item);
    ASSERT_EQ(CheckValues(item, c.values), 0);
    const ReplaceResult result = RunReplace(Files(project), zones, item, c.values);
    ASSERT_TRUE(result.done) << result.failedSpace;
    std::vector<int16_t> expected;
    for (int z : c.changed) expected.push_back(zones[static_cast<size_t>(z - 1)]);
    EXPECT_EQ(result.changed, expected);
    EXPECT_EQ(result.replaced, static_cast<int16_t>(expected.size()));
    for (int z = 1; z <= 4; ++z) {
      const bool replaced = std::find(c.changed.begin(), c.changed.end(), z) != c.changed.end();
      EXPECT_EQ(c.holdsNew(*project.Load(zones[static_cast<size_t>(z - 1)]), library), replaced) << "zone " << z;
    }
    // Replacing back gives every byte back: nothing else of any zone changed.
    ASSERT_TRUE(RunReplace(Files(project), zones, item, c.back).done);
    EXPECT_EQ(project.SpaceBytes(), before);
  }
}

// Every zone chosen gets the value, when replacing all: only the used wall
// rows, the first window slot only.
TEST_F(ReplaceTest, ReplacingEveryValueWritesTheUsedRowsOfEveryZone) {
  test::ZoneProject project;
  const Library library = StoreLibrary(project);
  const int16_t zone = project.StoreZone("Lobby", [&](CSpace& s) {
    for (int16_t row : {1, 2}) {
      s.GetWall(row)->SetGrossArea(200);
      s.GetWall(row)->SetWallType(library.block);
    }
    s.GetWall(1)->SetExposure(9);  // row 2 is not used
  });
  const ReplaceItem walls = ItemsOf(ReplaceTab::Walls, Sources(project)).at(0);
  const ReplaceValues all{.onlyOld = false, .newEntry = "Brick"};
  ASSERT_EQ(CheckValues(walls, all), 0);
  ASSERT_TRUE(RunReplace(Files(project), {zone, zone}, walls, all).done) << "a zone listed twice is one zone";
  const auto stored = project.Load(zone);
  EXPECT_EQ(stored->GetWall(1)->WallType(), library.brick);
  EXPECT_EQ(stored->GetWall(2)->WallType(), library.block);
}

// A used wall row whose area is still to come holds its type like any other:
// the replace finds it and the stored zone keeps the new one.
TEST_F(ReplaceTest, AWallRowWithoutAreaTakesTheReplacedType) {
  test::ZoneProject project;
  const Library library = StoreLibrary(project);
  const int16_t zone = project.StoreZone("Lobby", [&](CSpace& s) {
    s.GetWall(1)->SetExposure(9);
    s.GetWall(1)->SetGrossArea(200);
    s.GetWall(1)->SetWallType(library.block);
    s.GetWall(3)->SetExposure(5);
    s.GetWall(3)->SetWallType(library.glass);
  });
  const ReplaceItem walls = ItemsOf(ReplaceTab::Walls, Sources(project)).at(0);
  const ReplaceValues glassToBrick{.onlyOld = true, .oldEntry = "Glass Curtain", .newEntry = "Brick"};
  ASSERT_EQ(CheckValues(walls, glassToBrick), 0);
  ASSERT_TRUE(RunReplace(Files(project), {zone}, walls, glassToBrick).done);
  const auto stored = project.Load(zone);
  EXPECT_EQ(stored->GetWall(3)->WallType(), library.brick);
  EXPECT_EQ(stored->GetWall(1)->WallType(), library.block);
}

TEST_F(ReplaceTest, ValuesThatCannotReplaceAreRefusedBeforeTheRun) {
  test::ZoneProject project;
  StoreLibrary(project);
  const ReplaceItem height = ItemsOf(ReplaceTab::General, Sources(project)).at(0);
  const ReplaceItem walls = ItemsOf(ReplaceTab::Walls, Sources(project)).at(0);
  struct Case {
    const char* what;
    const ReplaceItem& item;
    ReplaceValues values;
    int32_t refusal;
  };
  const Case cases[] = {
      {"old and new height equal", height, {.oldNumber = 10, .newNumber = 10}, 3678},
      {"equal, but every value is replaced", height, {.onlyOld = false, .oldNumber = 10, .newNumber = 10}, 0},
      {"a height above the limit", height, {.oldNumber = 10, .newNumber = 121}, 3398},
      {"no old wall", walls, {.oldEntry = " ", .newEntry = "Brick"}, 3679},
      {"the same wall", walls, {.oldEntry = "Brick", .newEntry = "Brick"}, 3680},
      {"no new wall", walls, {.oldEntry = "Brick", .newEntry = ""}, 3681},
      // A name the library does not hold would stand for "no wall", which
      // every empty row matches.
      {"an old wall not in the library", walls, {.oldEntry = "Adobe", .newEntry = "Brick"}, kMsgNotInList},
      {"a new wall not in the library", walls, {.onlyOld = false, .newEntry = "Adobe"}, kMsgNotInList},
      {"names compared without blanks", walls, {.oldEntry = " Brick ", .newEntry = "Block"}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckValues(c.item, c.values), c.refusal) << c.what;
}

// A zone whose record cannot be read stops the run and rolls every change
// back, the zones before it too; the message names it.
TEST_F(ReplaceTest, ADamagedZoneMidRunChangesNothingAndIsNamed) {
  test::ZoneProject project;
  std::vector<int16_t> zones;
  for (const char* name : {"Lobby", "Office", "Store", "Lab"})
    zones.push_back(project.StoreZone(name, [](CSpace& s) { s.SetAvgHeight(10); }));
  const std::string spaceIndexBefore =
      project.Scalar("SELECT group_concat(nIndex || szName) FROM SpaceIndex").AsString();
  // The file ends in the middle of the third zone's record.
  VTMSpaceObj10::CSpace probe;
  const auto length = static_cast<std::uintmax_t>(probe.GetRecordLength());
  std::filesystem::resize_file(project.SpaceFile(), length * 3 + length / 2);
  const std::string before = project.SpaceBytes();

  const ReplaceItem height = ItemsOf(ReplaceTab::General, Sources(project)).at(0);
  const ReplaceResult result = RunReplace(Files(project), zones, height, {.oldNumber = 10, .newNumber = 11});
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.failedSpace, "Store");
  EXPECT_EQ(result.replaced, 0);
  EXPECT_EQ(project.SpaceBytes(), before) << "the two zones before it keep their height";
  EXPECT_EQ(project.Scalar("SELECT group_concat(nIndex || szName) FROM SpaceIndex").AsString(), spaceIndexBefore);
}

// A zone holding a value its limits refuse (an older version's) stops the
// run before anything changes, and the refusal says which zone to open and
// which field to correct there.
TEST_F(ReplaceTest, AZoneHoldingARefusedValueIsNamedWithTheFieldToCorrect) {
  test::ZoneProject project;
  const int16_t lobby = project.StoreZone("Lobby", [](CSpace& s) { s.SetAvgHeight(10); });
  const int16_t cupboard = project.StoreZone("Cupboard", [](CSpace& s) {
    s.TakeRecordsAsStored();
    s.SetAvgHeight(10);
    s.SetFloorArea(0.5f);
  });
  const std::string before = project.SpaceBytes();

  const ReplaceItem height = ItemsOf(ReplaceTab::General, Sources(project)).at(0);
  const ReplaceResult result =
      RunReplace(Files(project), {lobby, cupboard}, height, {.oldNumber = 10, .newNumber = 11});
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.failedSpace, "Cupboard");
  EXPECT_NE(result.refusal.find("its floor area is 0.5 ft²"), std::string::npos) << result.refusal;
  EXPECT_NE(result.refusal.find("Open the zone \"Cupboard\" and correct its floor area."), std::string::npos)
      << result.refusal;
  EXPECT_EQ(project.SpaceBytes(), before);
}

// A damaged row of the space usage database is named, as the zone form names
// it, and the usage item offers the others.
TEST_F(ReplaceTest, ADamagedSpaceUsageRowIsNamedAndNotOffered) {
  test::ZoneProject project;
  zelkor::test::TempDir folder;
  zelkor::test::CopyWithDamagedOfficeUsage(folder / "QRD41VNT.MDB");
  const ReplaceItem usage = ItemsOf(ReplaceTab::Outdoor, {project.db, folder / "QRD41VNT.MDB", &units, 0}).at(0);
  const auto offered = [&](const std::string& name) { return usage.EntryOf(name) >= 0; };
  EXPECT_TRUE(offered("Office Buildings: Breakrooms"));
  EXPECT_FALSE(offered("Office Buildings: Office space"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown.front().text.find("OAReq1Units 7 is not a unit 1 to 4"), std::string::npos)
      << messages.shown.front().text;
}

// In metric units the per-area items read per m², and floor area per person
// converts with the exact ft² to m² factor.
TEST_F(ReplaceTest, ItemsFollowTheUnitSystemShown) {
  test::ZoneProject project;
  units.SetMetricFlag(units::kMetric);
  const std::vector<ReplaceItem> internal = ItemsOf(ReplaceTab::Internal, Sources(project));
  ASSERT_EQ(internal.size(), 17u);
  EXPECT_EQ(internal[2].caption, Text(3687) + " (W/m²)");
  EXPECT_EQ(internal[5].unitLabel, "m²/person");
  // 100 ft² per person reads 9.29 m² per person, and 10 m² per person is
  // stored as 107.64 ft² (the exact factor).
  test::ZoneProject zones;
  const int16_t zone = zones.StoreZone("Office", [](CSpace& s) {
    s.GetPeople().SetSpec(1);
    s.GetPeople().SetOccupancy(100);
  });
  const ReplaceItem perPerson = ItemsOf(ReplaceTab::Internal, Sources(zones)).at(5);
  ASSERT_TRUE(RunReplace(Files(zones), {zone}, perPerson, {.oldNumber = 9.29, .newNumber = 10}).done);
  EXPECT_NEAR(zones.Load(zone)->GetPeople().Occupancy(), 10 / 0.09290304, 1e-3);
}

// Every number of every tab, replaced in every zone at either end of its
// limits, in either unit system, is one the space store reads back: a value
// it refused would lose the zone. The zones hold every input mode an item
// is limited to (lights, people and equipment in total and per area, each
// outdoor air requirement unit, the three floor types with inputs).
TEST_F(ReplaceTest, EveryNumberAtItsLimitsIsOneTheSpaceStoreReadsBack) {
  test::ZoneProject project;
  const auto zone = [&](const char* name, int16_t perArea, int16_t requirement1, int16_t requirement2,
                        int16_t floorType) {
    return project.StoreZone(name, [=](CSpace& s) {
      s.GetLight().SetOverheadSpec(perArea);
      s.GetPeople().SetSpec(perArea);
      s.GetOtherLoads().SetElecEqptSpec(perArea);
      s.SetSpaceUsage(0);
      s.SetOAReq1Spec(requirement1);
      s.SetOAReq2Spec(requirement2);
      // A share of the supply air is stored as a fraction (10 %).
      if (requirement1 == 4) s.SetOAReq1Value(0.1);
      if (requirement2 == 4) s.SetOAReq2Value(0.1);
      s.GetFloor().SetFloorType(floorType);
      s.GetFloor().SetArea(500);
      s.GetFloor().SetOverallUValue(0.1f);
      s.GetFloor().SetWallUValue(0.1f);
      // Neighbours as cold and as warm as can be: a minimum or a maximum
      // replaced at either end keeps the minimum at or below the maximum.
      const auto widest = [](auto& surface) {
        surface.SetMinSpaceTemp(static_cast<float>(VTMSpaceObj10::SpaceLimits::NeighbourTemperature.low));
        surface.SetMaxSpaceTemp(static_cast<float>(VTMSpaceObj10::SpaceLimits::NeighbourTemperature.high));
      };
      widest(s.GetFloor());
      for (int16_t k = 1; k <= CSpace::NumPartitions(); ++k) {
        s.GetPartition(k)->SetArea(100);
        s.GetPartition(k)->SetUValue(0.3f);
        widest(*s.GetPartition(k));
      }
    });
  };
  const std::vector<int16_t> zones{
      zone("Office", kLoadTotal, 1, 2, kFloorAboveUnconditioned), zone("Lobby", kLoadPerArea, 3, 4, kSlabOnGrade),
      zone("Lab", kLoadTotal, 2, 1, kSlabBelowGrade), zone("Storage", kLoadPerArea, 4, 3, kSlabBelowGrade)};
  for (const int32_t system : {units::kEnglish, units::kMetric}) {
    units.SetMetricFlag(system);
    for (int tab = 0; tab < kReplaceTabCount; ++tab) {
      const std::vector<ReplaceItem> items = ItemsOf(static_cast<ReplaceTab>(tab), Sources(project));
      for (const ReplaceItem& item : items) {
        if (item.isList) continue;
        // A minimum temperature goes to its upper end first and back to
        // its lower one: each end stays at or below the maximum, which ends
        // at its upper end, so the neighbours are as wide for the next pass.
        const bool minimum = item.caption == Text(3739) || item.caption == Text(3744);
        for (const double end : minimum ? std::array{item.max, item.min} : std::array{item.min, item.max}) {
          SCOPED_TRACE(item.caption + " " + std::to_string(end) + (system == units::kMetric ? " (SI)" : " (IP)"));
          const ReplaceValues values{.onlyOld = false, .newNumber = end};
          ASSERT_EQ(CheckValues(item, values), 0);
          const ReplaceResult result = RunReplace(Files(project), zones, item, values);
          ASSERT_TRUE(result.done) << result.failedSpace;
          EXPECT_GT(result.replaced, 0) << "no zone took the item";
          for (const int16_t index : zones) {
            CSpace reader;
            reader.SetDBHandle(project.db);
            reader.SetFileName(project.SpaceFile());
            zelkor::test::ErrorLog errors(reader.OnError);
            EXPECT_TRUE(reader.Load(index)) << (errors.empty() ? "" : errors.last().error.Description);
            reader.SetDBHandle(dao::Database());
          }
        }
      }
    }
  }
}

// A new value that leaves a zone breaking a rule between its fields (a
// partition's minimum temperature above its maximum) stops the run before
// anything is saved: the zone is named with the rule, in the units shown.
TEST_F(ReplaceTest, AValueBreakingARuleBetweenAZonesFieldsChangesNothingAndSaysWhy) {
  test::ZoneProject project;
  const auto partitioned = [](float maximum) {
    return [maximum](CSpace& s) {
      s.GetPartition(1)->SetArea(100);
      s.GetPartition(1)->SetUValue(0.3f);
      s.GetPartition(1)->SetMaxSpaceTemp(maximum);
      s.GetPartition(1)->SetMinSpaceTemp(20);
    };
  };
  const std::vector<int16_t> zones{project.StoreZone("Warm", partitioned(140)),
                                   project.StoreZone("Cold", partitioned(40))};
  const std::string before = project.SpaceBytes();
  const ReplaceItem minimum = ItemsOf(ReplaceTab::Partitions, Sources(project)).at(2);
  ASSERT_EQ(minimum.caption, Text(3739));
  const ReplaceValues values{.onlyOld = false, .newNumber = 120};
  ASSERT_EQ(CheckValues(minimum, values), 0);
  const ReplaceResult result = RunReplace(Files(project), zones, minimum, values);
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.failedSpace, "Cold");
  EXPECT_EQ(result.replaced, 0);
  EXPECT_EQ(result.refusal, "its partition 1 minimum neighbour temperature is 120 °F, outside -60 to 40 °F");
  EXPECT_EQ(project.SpaceBytes(), before) << "the zone before it keeps its minimum";
}

// An item takes the space store's limits of the field it writes: floor area
// per person from the store's smallest in either unit system. The
// miscellaneous gains keep their narrower limits for a new value, while the
// old one may be any value a zone holds.
TEST_F(ReplaceTest, AnItemsLimitsAreTheSpaceStoresAndAnOldValueMayBeAnyAZoneHolds) {
  namespace limits = VTMSpaceObj10::SpaceLimits;
  test::ZoneProject project;
  units.SetMetricFlag(units::kMetric);
  const std::vector<ReplaceItem> metric = ItemsOf(ReplaceTab::Internal, Sources(project));
  EXPECT_NEAR(metric[5].min, limits::AreaPerPerson.low * 0.09290304, 1e-12);
  EXPECT_NEAR(metric[5].max, limits::AreaPerPerson.high * 0.09290304, 1e-9);
  units.SetMetricFlag(units::kEnglish);
  const std::vector<ReplaceItem> items = ItemsOf(ReplaceTab::Internal, Sources(project));
  EXPECT_EQ(items[5].min, limits::AreaPerPerson.low);

  const int16_t zone = project.StoreZone("Kitchen", [](CSpace& s) { s.GetOtherLoads().SetMiscSensibleHeat(25000); });
  const ReplaceItem sensible = items.at(13);
  ASSERT_EQ(sensible.caption, Text(3698));
  EXPECT_EQ(CheckValues(sensible, {.oldNumber = 25000, .newNumber = 1200}), 0);
  EXPECT_EQ(CheckValues(sensible, {.oldNumber = 1200, .newNumber = 25000}), 3398);
  ASSERT_TRUE(RunReplace(Files(project), {zone}, sensible, {.oldNumber = 25000, .newNumber = 1200}).done);
  EXPECT_EQ(project.Load(zone)->GetOtherLoads().MiscSensibleHeat(), 1200);
}

}  // namespace
}  // namespace QRD41::replace
