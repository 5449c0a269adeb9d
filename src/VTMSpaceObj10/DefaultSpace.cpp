#include "VTMSpaceObj10/DefaultSpace.h"

#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpaceObj10/InternalGains.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"

namespace VTMSpaceObj10 {
namespace {

// The unconditioned neighbour of a partition or of a floor above an
// unconditioned space: 90 °F when it is 95 °F outdoors, 40 °F at 0 °F. No
// editor ever sets the two outdoor temperatures, so spaces keep these; they
// must differ, because the load calculation interpolates between them.
constexpr float NeighbourAtMaxAmbient = 90, MaxAmbient = 95;
constexpr float NeighbourAtMinAmbient = 40, MinAmbient = 0;

template <class Record>
void SetUnconditionedNeighbour(Record& record) {
  record.SetMaxSpaceTemp(NeighbourAtMaxAmbient);
  record.SetMaxAmbient(MaxAmbient);
  record.SetMinSpaceTemp(NeighbourAtMinAmbient);
  record.SetMinAmbient(MinAmbient);
}

// Partitions without area carry no load, but the zone form accepts a
// partition's U-value only from 0.01 on: a new space holds those of
// uninsulated interior constructions with an inside film on each face
// (ASHRAE Handbook—Fundamentals, 2017, ch. 26): a ceiling under a floor
// (R ≈ 3.6 h·ft²·°F/Btu) and a gypsum-board stud wall (R ≈ 2.6).
constexpr float CeilingPartitionU = 0.28f, WallPartitionU = 0.38f;

// A new space before the engineer enters it: no envelope rows in use, no
// loads yet, and the parameters that go with each load preset so that
// entering an amount is enough. Its floor area is one the zone form
// accepts, so that a new zone left as it is can be stored. The name stays
// unset, so saving names the space "Space <index>".
void SetDefaults(CSpace& space) {
  CSpaceStruct& general = space.GetSpace();
  general.SetFloorArea(1000);
  general.SetAvgHeight(9);
  general.SetBuildingWt(70);  // medium construction
  // Breathing-zone outdoor air of an office (ASHRAE Standard 62.1):
  // 5 CFM per person plus 0.06 CFM per ft².
  general.SetOAReq1Value(5);
  general.SetOAReq1Spec(3);
  general.SetOAReq2Value(0.06);
  general.SetOAReq2Spec(2);
  general.SetAreaSpec(AIM_DIRECT);

  for (int16_t n = 1; n <= CSpace::NumPartitions(); ++n) {
    CPartitionStruct& partition = *space.GetPartition(n);
    partition.SetPartitionType(n);  // 1 ceiling, 2 wall
    partition.SetUValue(n == 1 ? CeilingPartitionU : WallPartitionU);
    SetUnconditionedNeighbour(partition);
  }

  CFloorStruct& floor = space.GetFloor();
  floor.SetFloorType(1);  // above a conditioned space
  SetUnconditionedNeighbour(floor);

  CInfiltrationStruct& infiltration = space.GetInfiltration();
  infiltration.SetCoolSpec(2);  // air changes per hour
  infiltration.SetHeatSpec(2);

  // Office work, with the activity table's gains per person, as the zone
  // form shows them.
  CPeopleStruct& people = space.GetPeople();
  constexpr int16_t OfficeWork = 2;
  people.SetActLevel(OfficeWork);
  people.SetSensibleHeat(ActivityLevelGains(OfficeWork)->sensible);
  people.SetLatentHeat(ActivityLevelGains(OfficeWork)->latent);

  // Lighting and equipment entered per ft²; a ballast multiplier of 1 so a
  // lighting density entered later counts in full.
  CLightStruct& light = space.GetLight();
  light.SetOverheadSpec(1);
  light.SetBallastMult(1);
  light.SetOverheadFixture(1);  // recessed, unvented
  light.SetTaskSpec(1);
  space.GetOtherLoads().SetElecEqptSpec(1);

  // The radiant fractions a save writes, so that a space calculated before
  // it was ever saved from a form counts its gains the same way.
  WriteRadiantFractions(space);
}

}  // namespace

void WriteDefaultSpaceRecord(const std::filesystem::path& spaceDataFile) {
  CSpace space;
  SetDefaults(space);
  vb::BinaryFile file(spaceDataFile, vb::BinaryFile::Mode::CreateIfMissing);
  if (!space.SaveRecord(file, 0))
    vb::Raise(vb::err::PathFileAccessError, "Cannot write the default space to " + file.Path().string());
  file.Flush();
}

}  // namespace VTMSpaceObj10
