// A stored space holding a value no zone form can enter is refused on Load,
// with one error naming the data file, the space, the field and the value;
// a space at the very limits the forms accept loads; an upgrade's reader
// takes an older space as stored.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ElementStore/RangeText.h"
#include "ElementStore/RecordCheck.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"
#include "units/UnitConverter.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace {

using VTMSpaceObj10::CSpace;
namespace limits = VTMSpaceObj10::SpaceLimits;

struct Damage {
  const char* field;
  const char* value;  // as the error prints it
  std::function<void(CSpace&)> apply;
  // A value written into the stored record at this byte, as a damaged file
  // holds it (a save clears a row area that is not above 0): -1 for none.
  int32_t offset = -1;
  float written = 0;
};

const Damage kDamages[] = {
    {"floor area", "-1800", [](CSpace& s) { s.SetFloorArea(-1800); }},
    {"wall 2 gross area", "-200", [](CSpace& s) { s.GetWall(2)->SetExposure(5); }, 72 + 34 + 2, -200},
    {"directly exhausted air", "1E+12", [](CSpace& s) { s.GetInfiltration().SetDirExhaustAir(1e12f); }},
    {"directly exhausted air", "-1E+09", [](CSpace& s) { s.GetInfiltration().SetDirExhaustAir(-1e9f); }},
    {"ceiling height", "NAN", [](CSpace& s) { s.SetAvgHeight(std::nanf("")); }},
    {"building weight", "100000", [](CSpace& s) { s.SetBuildingWeight(1e5f); }},
    {"overhead lighting", "1000", [](CSpace& s) { s.GetLight().SetOverheadWatt(1000); }},  // W/ft²
    {"equipment", "INF",
     [](CSpace& s) { s.GetOtherLoads().SetElecEqptHeatGain(std::numeric_limits<float>::infinity()); }},
    {"occupancy", "-5",
     [](CSpace& s) {
       s.GetPeople().SetSpec(0);
       s.GetPeople().SetOccupancy(-5);
     }},
    {"partition 1 U-value", "50",
     [](CSpace& s) {
       s.GetPartition(1)->SetArea(100);
       s.GetPartition(1)->SetUValue(50);
     }},
    {"floor U-value", "0",
     [](CSpace& s) {
       s.GetFloor().SetFloorType(3);  // slab on grade
       s.GetFloor().SetArea(1000);
       s.GetFloor().SetOverallUValue(0);
     }},
    {"ballast multiplier of overhead lighting", "NAN", [](CSpace& s) { s.GetLight().SetBallastMult(std::nanf("")); }},
    {"ballast multiplier of overhead lighting", "1E+30", [](CSpace& s) { s.GetLight().SetBallastMult(1e30f); }},
    {"roof 1 slope", "-5",
     [](CSpace& s) {
       s.GetRoof(1)->SetExposure(3);
       s.GetRoof(1)->SetGrossArea(100);
       s.GetRoof(1)->SetSlope(-5);
     }},
    // Codes no form offers, which the calculation and the zone report look up.
    {"outdoor air requirement 1 unit", "7", [](CSpace& s) { s.SetOAReq1Spec(7); }},
    // A share of the supply air is stored as a fraction: 5 is 500 %.
    {"outdoor air requirement 2", "500 %",
     [](CSpace& s) {
       s.SetOAReq2Spec(4);
       s.SetOAReq2Value(5);
     }},
    {"wall 3 exposure", "255", [](CSpace& s) { s.GetWall(3)->SetExposure(255); }},
    {"roof 2 exposure", "32767", [](CSpace& s) { s.GetRoof(2)->SetExposure(32767); }},
    {"occupancy unit", "2", [](CSpace& s) { s.GetPeople().SetSpec(2); }},
    {"task lighting schedule", "-128", [](CSpace& s) { s.GetLight().SetTaskSchedule(-128); }},
    {"miscellaneous latent gain schedule", "-1", [](CSpace& s) { s.GetOtherLoads().SetMiscLatentSchedule(-1); }},
    {"wall 1 area input", "2",
     [](CSpace& s) { s.GetWall(1)->SetWallAreaSpec(static_cast<VTMSpaceObj10::AreaInputMode>(2)); }},
    {"cooling infiltration unit", "3", [](CSpace& s) { s.GetInfiltration().SetCoolSpec(3); }},
    {"overhead lighting unit", "-1", [](CSpace& s) { s.GetLight().SetOverheadSpec(-1); }},
    {"overhead lighting fixture", "4", [](CSpace& s) { s.GetLight().SetOverheadFixture(4); }},
    {"activity level", "8", [](CSpace& s) { s.GetPeople().SetActLevel(8); }},
    {"floor type", "5", [](CSpace& s) { s.GetFloor().SetFloorType(5); }},
    {"partition 1 type", "3",
     [](CSpace& s) {
       s.GetPartition(1)->SetArea(100);
       s.GetPartition(1)->SetPartitionType(3);
     }},
    // Unused rows hold 0 or what the form left there, never a number no
    // form can enter: a report that lists them would print it.
    {"partition 2 U-value", "-INF",
     [](CSpace& s) {
       s.GetPartition(2)->SetArea(0);
       s.GetPartition(2)->SetUValue(-std::numeric_limits<float>::infinity());
     }},
    {"partition 1 minimum neighbour temperature", "NAN",
     [](CSpace& s) {
       s.GetPartition(1)->SetArea(0);
       s.GetPartition(1)->SetMinSpaceTemp(std::nanf(""));
     }},
    {"floor area of the floor", "-1294336",
     [](CSpace& s) {
       s.GetFloor().SetFloorType(1);  // above a conditioned space: the floor's numbers unused
       s.GetFloor().SetArea(-1294336);
     }},
    {"basement wall U-value", "2E+26",
     [](CSpace& s) {
       s.GetFloor().SetFloorType(3);  // slab on grade: the basement wall unused
       s.GetFloor().SetArea(1000);
       s.GetFloor().SetOverallUValue(0.1f);
       s.GetFloor().SetWallUValue(2e26f);
     }},
};

class SpaceLimits : public ::testing::Test {
 protected:
  SpaceLimits() {
    Bind(space);
    EXPECT_TRUE(space.CreateDefault());  // the values a new zone starts with
    space.SetName("Damaged");
  }
  void Bind(CSpace& s) {
    s.SetDBHandle(project.db);
    s.SetFileName(project.File("SPC.DAT"));
  }

  zelkor::test::OpenProject project;
  CSpace space;
};

TEST_F(SpaceLimits, AValueNoFormCanEnterIsRefusedNamingTheFileTheSpaceTheFieldAndTheValue) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.field);
    CSpace stored;
    Bind(stored);
    ASSERT_TRUE(stored.CreateDefault());
    stored.SetName("Damaged");
    damage.apply(stored);
    if (damage.offset < 0) {
      EXPECT_FALSE(stored.Save()) << "a save stores nothing its reading refuses";
    }
    stored.TakeRecordsAsStored();  // stored as a damaged file holds it
    ASSERT_TRUE(stored.Save());
    if (damage.offset >= 0) {
      vb::BinaryFile file(project.File("SPC.DAT"));
      file.Put(int64_t{stored.Index()} * CSpace::RecordLength + damage.offset + 1, vb::Pack(damage.written));
    }

    CSpace reader;
    Bind(reader);
    zelkor::test::ErrorLog errors(reader.OnError);
    EXPECT_FALSE(reader.Load(stored.Index()));
    if (errors.entries.size() != 1u) {
      ADD_FAILURE() << "not refused once but " << errors.entries.size() << " times";
      continue;
    }
    const vb::ErrorInfo& error = errors.last().error;
    EXPECT_EQ(error.Number, ElementStore::DamagedRecordError);
    for (const std::string& part : {std::string("the zone \"Damaged\""), project.File("SPC.DAT").filename().string(),
                                    "its " + std::string(damage.field) + " is " + damage.value})
      EXPECT_NE(error.Description.find(part), std::string::npos) << error.Description << "\nlacks: " << part;
  }
}

// Each field at the end of its range the forms accept (a U-value typed as
// 0.01 is stored in single precision as 0.0099999998), and the rows a space
// does not use holding nothing: the space loads as stored.
TEST_F(SpaceLimits, ASpaceAtTheFormsLimitsLoads) {
  space.SetFloorArea(static_cast<float>(limits::FloorArea.high));
  space.SetAvgHeight(static_cast<float>(limits::CeilingHeight.low));
  space.SetBuildingWeight(static_cast<float>(limits::BuildingWeight.high));
  space.GetWall(1)->SetExposure(1);
  space.GetWall(1)->SetGrossArea(static_cast<float>(limits::GrossArea.low));
  space.GetRoof(1)->SetExposure(17);  // horizontal: no slope
  space.GetRoof(1)->SetGrossArea(500);
  space.GetRoof(1)->SetSlope(0);
  space.GetRoof(2)->SetExposure(3);
  space.GetRoof(2)->SetGrossArea(500);
  space.GetRoof(2)->SetSlope(static_cast<int16_t>(limits::RoofTilt.high));
  space.GetInfiltration().SetDirExhaustAir(static_cast<float>(limits::Airflow.high));
  space.GetOtherLoads().SetMiscSensibleHeat(static_cast<float>(limits::MiscellaneousGain.low));
  space.GetPeople().SetSpec(1);
  space.GetPeople().SetOccupancy(0);  // no people
  space.GetPartition(1)->SetArea(100);
  space.GetPartition(1)->SetUValue(static_cast<float>(limits::SurfaceUValue.low));
  space.GetFloor().SetFloorType(4);  // below grade
  space.GetFloor().SetArea(1000);
  space.GetFloor().SetOverallUValue(static_cast<float>(limits::SurfaceUValue.low));
  space.GetFloor().SetWallUValue(static_cast<float>(limits::SurfaceUValue.low));
  space.GetLight().SetBallastMult(static_cast<float>(limits::BallastMultiplier.high));
  ASSERT_TRUE(space.Save());

  CSpace reader;
  Bind(reader);
  zelkor::test::ErrorLog errors(reader.OnError);
  EXPECT_TRUE(reader.Load(space.Index()));
  EXPECT_TRUE(errors.empty()) << errors.last().error.Description;
  EXPECT_EQ(reader.FloorArea(), static_cast<float>(limits::FloorArea.high));
}

TEST_F(SpaceLimits, AReaderTakingRecordsAsStoredLoadsWhatTodaysFormsRefuse) {
  space.SetAvgHeight(0);
  space.TakeRecordsAsStored();  // as an older version stored it
  ASSERT_TRUE(space.Save());
  CSpace reader;
  Bind(reader);
  reader.TakeRecordsAsStored();
  ASSERT_TRUE(reader.Load(space.Index()));
  EXPECT_EQ(reader.AvgHeight(), 0.0f);
}

// The rules between a space's fields: a partition's or a floor's minimum
// neighbour temperature above its maximum, a floor larger than the space.
// A space breaking one is not saved, the stored one staying as it was; one
// stored so (by a reader of an older version's spaces) is refused on read.
struct BrokenRule {
  const char* field;
  const char* refusal;  // as the error gives it
  std::function<void(CSpace&)> apply;
};

const BrokenRule kBrokenRules[] = {
    {"partition 2 minimum neighbour temperature", "is 120 °F, outside -60 to 40 °F",
     [](CSpace& s) {
       s.GetPartition(2)->SetArea(100);
       s.GetPartition(2)->SetUValue(0.5f);
       s.GetPartition(2)->SetMaxSpaceTemp(40);
       s.GetPartition(2)->SetMinSpaceTemp(120);
     }},
    {"floor area of the floor", "is 2000 ft², outside 0 to 1000 ft²",
     [](CSpace& s) {
       s.SetFloorArea(1000);
       s.GetFloor().SetFloorType(3);  // slab on grade
       s.GetFloor().SetOverallUValue(0.5f);
       s.GetFloor().SetArea(2000);
     }},
    {"floor minimum neighbour temperature", "is 70 °F, outside -60 to 50 °F",
     [](CSpace& s) {
       s.SetFloorArea(1000);
       s.GetFloor().SetFloorType(2);  // above an unconditioned space
       s.GetFloor().SetOverallUValue(0.5f);
       s.GetFloor().SetArea(1000);
       s.GetFloor().SetMaxSpaceTemp(50);
       s.GetFloor().SetMinSpaceTemp(70);
     }},
};

TEST_F(SpaceLimits, ASpaceBreakingARuleBetweenItsFieldsIsNotSavedAndIsRefusedOnRead) {
  space.SetFloorArea(1000);
  ASSERT_TRUE(space.Save());
  for (const BrokenRule& rule : kBrokenRules) {
    SCOPED_TRACE(rule.field);
    const std::string refusal = "its " + std::string(rule.field) + " " + rule.refusal;
    CSpace broken;
    Bind(broken);
    ASSERT_TRUE(broken.Load(space.Index()));
    rule.apply(broken);
    ASSERT_TRUE(VTMSpaceObj10::BrokenRule(broken).has_value());
    {
      zelkor::test::ErrorLog errors(broken.OnError);
      EXPECT_FALSE(broken.Save());
      ASSERT_EQ(errors.entries.size(), 1u);
      EXPECT_EQ(errors.last().error.Number, ElementStore::DamagedRecordError);
      EXPECT_NE(errors.last().error.Description.find(refusal), std::string::npos) << errors.last().error.Description;
    }
    CSpace kept;
    Bind(kept);
    ASSERT_TRUE(kept.Load(space.Index())) << "the stored space changed";

    CSpace asStored;
    Bind(asStored);
    asStored.TakeRecordsAsStored();
    ASSERT_TRUE(asStored.Load(space.Index()));
    rule.apply(asStored);
    ASSERT_TRUE(asStored.Save());
    CSpace reader;
    Bind(reader);
    zelkor::test::ErrorLog errors(reader.OnError);
    EXPECT_FALSE(reader.Load(space.Index()));
    ASSERT_EQ(errors.entries.size(), 1u);
    EXPECT_EQ(errors.last().error.Number, ElementStore::DamagedRecordError);
    EXPECT_NE(errors.last().error.Description.find(refusal), std::string::npos) << errors.last().error.Description;

    ASSERT_TRUE(space.Save());  // the good space back for the next rule
  }
}

// The rules hold at their ends: a minimum equal to its maximum, a floor the
// size of the space.
TEST_F(SpaceLimits, ASpaceAtTheEndsOfTheRulesBetweenItsFieldsIsSavedAndLoads) {
  space.SetFloorArea(1234.5f);
  space.GetPartition(1)->SetArea(100);
  space.GetPartition(1)->SetUValue(0.5f);
  space.GetPartition(1)->SetMaxSpaceTemp(85.3f);
  space.GetPartition(1)->SetMinSpaceTemp(85.3f);
  space.GetFloor().SetFloorType(2);
  space.GetFloor().SetOverallUValue(0.5f);
  space.GetFloor().SetArea(1234.5f);
  space.GetFloor().SetMaxSpaceTemp(-12.7f);
  space.GetFloor().SetMinSpaceTemp(-12.7f);
  ASSERT_TRUE(space.Save());
  CSpace reader;
  Bind(reader);
  zelkor::test::ErrorLog errors(reader.OnError);
  EXPECT_TRUE(reader.Load(space.Index()));
  EXPECT_TRUE(errors.empty()) << errors.last().error.Description;
}

// Refusals are written in the unit system the engineer works in, every value
// with its unit, with three significant digits as a form shows it, and more
// where fewer would not set it apart from the limit it lies just past.
TEST_F(SpaceLimits, ARefusalShowsTheValueAndItsLimitsInTheEngineersUnits) {
  struct Case {
    const char* name;
    int32_t unitSystem;
    std::function<void(CSpace&)> apply;
    const char* refusal;
  };
  const Case cases[] = {
      {"ceiling height in SI", units::kMetric, [](CSpace& s) { s.SetAvgHeight(500); },
       "its ceiling height is 152 m, outside 0.91 to 36.58 m"},
      {"floor area per person in SI", units::kMetric,
       [](CSpace& s) {
         s.GetPeople().SetSpec(1);
         s.GetPeople().SetOccupancy(0.1f);
       },
       "its floor area per person is 0.00929 m²/person, outside 0.01 to 928.94 m²/person"},
      {"floor area per person in inch-pound", units::kEnglish,
       [](CSpace& s) {
         s.GetPeople().SetSpec(1);
         s.GetPeople().SetOccupancy(0.1f);
       },
       "its floor area per person is 0.1 ft²/person, outside 0.15 to 9999 ft²/person"},
      {"roof slope", units::kMetric,
       [](CSpace& s) {
         s.GetRoof(1)->SetExposure(3);
         s.GetRoof(1)->SetGrossArea(100);
         s.GetRoof(1)->SetSlope(95);
       },
       "its roof 1 slope is 95 degrees, outside 0 to 90 degrees"},
      {"a gain just past its limit", units::kEnglish,
       [](CSpace& s) { s.GetOtherLoads().SetMiscSensibleHeat(1000000.4f); },
       "its miscellaneous sensible gain is 1000000.4 BTU/hr, outside -999999 to 1000000 BTU/hr"},
      {"a temperature just past its limit in SI", units::kMetric,
       [](CSpace& s) {
         s.GetPartition(1)->SetArea(100);
         s.GetPartition(1)->SetUValue(0.5f);
         s.GetPartition(1)->SetMaxSpaceTemp(150.001f);
       },
       "its partition 1 maximum neighbour temperature is 65.6 °C, outside -51.111 to 65.556 °C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSpace stored;
    Bind(stored);
    ASSERT_TRUE(stored.CreateDefault());
    stored.SetName("Refused");
    c.apply(stored);
    stored.TakeRecordsAsStored();  // stored as a damaged file holds it
    ASSERT_TRUE(stored.Save());

    ElementStore::SetRefusalUnitSystem(c.unitSystem);
    CSpace reader;
    Bind(reader);
    zelkor::test::ErrorLog errors(reader.OnError);
    EXPECT_FALSE(reader.Load(stored.Index()));
    ElementStore::SetRefusalUnitSystem(units::kEnglish);
    ASSERT_EQ(errors.entries.size(), 1u);
    EXPECT_NE(errors.last().error.Description.find(c.refusal), std::string::npos) << errors.last().error.Description;
  }
}

}  // namespace
