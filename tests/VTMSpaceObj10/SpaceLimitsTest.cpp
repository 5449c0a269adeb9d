// A stored space holding a value no zone form can enter is refused on Load,
// with one error naming the data file, the space, the field and the value;
// a space at the very limits the forms accept loads; an upgrade's reader
// takes an older space as stored.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ElementStore/RecordCheck.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"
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
    {"wall 3 exposure", "255", [](CSpace& s) { s.GetWall(3)->SetExposure(255); }},
    {"roof 2 exposure", "32767", [](CSpace& s) { s.GetRoof(2)->SetExposure(32767); }},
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
    ASSERT_TRUE(stored.Save());  // a save stores what it is given; the reading refuses it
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
  ASSERT_TRUE(space.Save());
  CSpace reader;
  Bind(reader);
  reader.TakeRecordsAsStored();
  ASSERT_TRUE(reader.Load(space.Index()));
  EXPECT_EQ(reader.AvgHeight(), 0.0f);
}

}  // namespace
