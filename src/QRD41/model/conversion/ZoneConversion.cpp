/*
 * Turns the zones of an old project into spaces of the new one. Each zone row, with its
 * "GrossArea" and "Partitions" rows, is written into one reused CSpace, which is saved before its
 * index and name go into context.zones. Library elements are made as the envelope rows call for
 * them. The count of tree rows runs over the same row visitor as the conversion, so the two must
 * be changed together. The weather step has to come first, as partitions fall back on the design
 * temperatures it leaves in the context.
 */
#include "QRD41/model/conversion/ZoneConversion.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/conversion/ConvertedElements.h"
#include "QRD41/model/conversion/OldTables.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"

namespace QRD41::conversion {

// The flag in the context makes a second call do nothing, so the code that logs a zone's problem
// calls this first without asking. ZoneDataConversion reads the same flag at its end.
void WriteZoneLogHeader(ConversionContext& context) {
  if (context.zoneLogHeader) return;
  context.WriteLogLine();
  context.WriteLogLine();
  const std::string star = " " + std::string(61, '*');
  context.WriteLogLine(star);
  context.WriteLogLine(std::string(12, ' ') + Text(3355) + "  ");
  context.WriteLogLine(star);
  context.zoneLogHeader = true;
}

namespace {

using VTMSpaceObj10::CSpace;

constexpr int16_t kRoofExposure = 17;
// The ExposureID that marks an old row as a roof; other values make it a wall. It is not the
// exposure stored with the new roof, which is kRoofExposure.
constexpr int16_t kRoofRow = 9;
constexpr int16_t kMaxWalls = 8;
constexpr int16_t kMaxRoofs = 4;
constexpr int16_t kMaxPartitions = 2;
constexpr float kAverageHeight = 9.0f;
constexpr int16_t kSlabFloor = 4;
// This and the next two constants are written to each space's floor as they are; the old zone row
// is not asked for them.
constexpr float kFloorUValue = 0.05f;
constexpr float kFloorSpaceTemp = 75.0f;
constexpr float kBasementWallUValue = 0.08f;
constexpr int16_t kUnassignedZoneImage = 3;

// Unit code 0 of the old tables gives the library's specification 1.
int16_t SpecOf(const dao::Value& units) { return units.AsInteger() == 0 ? 1 : 0; }

// Everything one run keeps across zones.
struct Run {
  // Wall assembly shared by the converted walls of all zones; 0 until the first wall with a slot
  // has it made. The roof's works the same way.
  int16_t wallElement = 0;
  int16_t roofElement = 0;
  // Keeps the line on missing partition temperatures to the first partition of the run that lacks
  // one.
  bool partitionTempWarned = false;
};

void SetLoads(CSpace& space, const OldRow& zone) {
  VTMSpaceObj10::CLightStruct& light = space.GetLight();
  light.SetOverheadFixture(zone["Fixture"].AsInteger());
  light.SetOverheadWatt(zone["LightingUse"].AsSingle());
  light.SetOverheadSpec(SpecOf(zone["LightingUseUnits"]));
  light.SetOvhdUnoccDiv(zone["LightingUnocc"].AsSingle());
  VTMSpaceObj10::COtherLoadsStruct& other = space.GetOtherLoads();
  other.SetElecEqptHeatGain(zone["OtherUse"].AsSingle());
  other.SetElecEqptSpec(SpecOf(zone["OtherUseUnits"]));
  other.SetElecUnoccDiv(zone["OtherUnocc"].AsSingle());
  VTMSpaceObj10::CPeopleStruct& people = space.GetPeople();
  people.SetOccupancy(zone["Occupancy"].AsSingle());
  people.SetSpec(SpecOf(zone["OccupancyUnits"]));
  const int16_t activity = zone["ActivityLevel"].AsInteger();
  // Old level 5 becomes 0 and the others move up by one: 0 gives 1, 4 gives 5.
  people.SetActLevel(activity == 5 ? int16_t{0} : static_cast<int16_t>(activity + 1));
  people.SetSensibleHeat(zone["PeopleSens"].AsSingle());
  people.SetLatentHeat(zone["PeopleLat"].AsSingle());
  people.SetUnoccDiv(zone["PeopleUnocc"].AsSingle());
  other.SetMiscSensibleHeat(zone["MiscSens"].AsSingle());
  other.SetMiscLatentHeat(zone["MiscLat"].AsSingle());
  other.SetMiscSensUnoccDiv(zone["MiscUnocc"].AsSingle());
  // The old row has one unoccupied value for miscellaneous loads, so the sensible and the latent
  // part both take it.
  other.SetMiscLatUnoccDiv(zone["MiscUnocc"].AsSingle());
}

// A fenestration type number of the old envelope rows (0 to 3).
int16_t FenestrationType(const dao::Value& value) {
  // The type is used as an index into arrays of four shades, so a value outside them has to stop
  // the conversion here.
  const int16_t type = value.AsInteger();
  if (type < 0 || type > 3)
    vb::Raise(vb::err::SubscriptOutOfRange, "A fenestration type outside 0 to 3: " + std::to_string(type));
  return type;
}

// An envelope row of an old zone that the conversion takes: a wall or roof
// with a type and an area, the shade types of its two windows, and the slot
// of the space it takes (0 when the space has no slot left for it).
struct EnvelopeRow {
  // Refers to the table's row instead of copying it, so an EnvelopeRow is meant for use within the
  // visit.
  const OldRow& row;
  bool roof;
  int16_t slot;
  std::array<int16_t, 2> shadeTypes;
};

// The zone's envelope rows as the conversion takes them, in the file's order.
template <class Visit>
void ForEachEnvelopeRow(ConversionContext& context, int32_t zoneId, Visit&& visit) {
  // Walls and roofs are numbered separately, each from 1 within the zone.
  int16_t walls = 0, roofs = 0;
  for (const OldRow& row : context.RowsBy("GrossArea", "ZoneId").RowsOf(zoneId)) {
    // Skipped before the numbering, so a row without a type or an area uses up no slot.
    if (!(IsAboveZero(row["WallType"]) && IsAboveZero(row["GrossArea"]))) continue;
    const bool roof = row["ExposureID"].AsInteger() == kRoofRow;
    const int16_t place = roof ? ++roofs : ++walls;
    // The eighth wall gets slot 8 and the ninth slot 0; for roofs the fifth is the first with 0.
    // Such rows are still visited, because their shades are made and they count in the log's
    // totals.
    const int16_t slot = place <= (roof ? kMaxRoofs : kMaxWalls) ? place : 0;
    visit(EnvelopeRow{row, roof, slot, {FenestrationType(row["ShadeType1"]), FenestrationType(row["ShadeType2"])}});
  }
}

// The glass types of the windows a wall row makes: its first, and its second
// when it differs (the same type is one window for both); 0 for none.
std::array<int16_t, 2> WallGlassTypes(const OldRow& row) {
  // Types 5 and 7 give {5, 7}, 5 and 5 give {5, 0}, and 0 and 7 give {0, 7}.
  const int16_t first = row["GlassType1"].AsInteger();
  const int16_t second = row["GlassType2"].AsInteger();
  return {first, second == first ? int16_t{0} : second};
}

}  // namespace

// Goes through the rows as ConvertEnvelope does but makes nothing. A project of one wall with
// shade types 1 and 1 and glass types 5 and 7 gives one shade, two windows and the wall assembly:
// 4 rows.
int32_t EnvelopeTreeRows(ConversionContext& context) {
  // A missing table is the zone step's to report, as the step that reads it.
  if (!context.source.HasTable("GrossArea")) return 0;
  // Kept across zones, since one wall and one roof assembly serve the whole project.
  bool anyWall = false, anyRoof = false;
  int32_t rows = 0;
  const OldTable zones(context.source, "Zones");
  for (const OldRow& zone : zones.Rows()) {
    // Starts afresh for each zone, as ConvertEnvelope makes a zone its own shades.
    std::array<bool, 4> shades{};
    ForEachEnvelopeRow(context, zone["Id"].AsLong(), [&](const EnvelopeRow& envelope) {
      // Type 0 stands for no shade. The exchange marks a type as seen and counts it only the first
      // time. This comes before the slot test because a row without a slot has its shades made
      // too.
      for (int16_t t : envelope.shadeTypes)
        if (t >= 1 && !std::exchange(shades[static_cast<size_t>(t)], true)) ++rows;
      if (envelope.slot == 0) return;
      (envelope.roof ? anyRoof : anyWall) = true;
      // A roof has one skylight, from its first glass type; the second is not looked at.
      const std::array<int16_t, 2> glass =
          envelope.roof ? std::array<int16_t, 2>{envelope.row["GlassType1"].AsInteger(), 0} : WallGlassTypes(envelope.row);
      rows += static_cast<int32_t>(std::count_if(glass.begin(), glass.end(), [](int16_t type) { return type != 0; }));
    });
  }
  return rows + (anyWall ? 1 : 0) + (anyRoof ? 1 : 0);
}

namespace {

void ConvertEnvelope(ConversionContext& context, Run& run, CSpace& space, int32_t zoneId) {
  // The shade element made for each type in this zone. Entry 0 stays 0, so a window of shade type
  // 0 is given no shade.
  std::array<int16_t, 4> shades{};
  int16_t walls = 0, roofs = 0;
  const std::string name = space.Name();
  ForEachEnvelopeRow(context, zoneId, [&](const EnvelopeRow& envelope) {
    const OldRow& row = envelope.row;
    for (int16_t t : envelope.shadeTypes) {
      if (t >= 1 && shades[static_cast<size_t>(t)] == 0)
        shades[static_cast<size_t>(t)] = CreateNewShade(context, t, zoneId, name);
    }
    const int16_t seq = row["SeqNum"].AsInteger();
    // Counts rows beyond the slots too, so that the log can name the zone's full number.
    ++(envelope.roof ? roofs : walls);
    if (envelope.slot == 0) return;
    if (!envelope.roof) {
      // Made only once a wall has a slot, which is what EnvelopeTreeRows counts on for its one
      // wall row.
      if (run.wallElement == 0) run.wallElement = CreateNewWall(context);
      VTMSpaceObj10::CWallWindowStruct& wall = *space.GetWall(envelope.slot);
      wall.SetExposure(GetNewExposure(row["ExposureID"].AsInteger()));
      wall.SetWallType(run.wallElement);
      wall.SetGrossArea(row["GrossArea"].AsSingle());
      wall.SetWallAreaSpec(VTMSpaceObj10::AIM_DIRECT);
      wall.SetWindowShade(1, shades[static_cast<size_t>(envelope.shadeTypes[0])]);
      wall.SetWindowShade(2, shades[static_cast<size_t>(envelope.shadeTypes[1])]);
      const std::array<int16_t, 2> glass = WallGlassTypes(row);
      const int16_t window1 = CreateNewWindow(context, glass[0], row["GlassArea1"].AsSingle(), seq, zoneId, name);
      wall.SetWindowType(1, window1);
      if (window1 > 0) wall.SetWindowQty(1, 1);
      // A second type that differs gets a window of its own. One equal to the first reuses
      // window1, and 0 beside a first type that is set leaves the second window empty.
      const int16_t window2 = glass[1] != 0
                                  ? CreateNewWindow(context, glass[1], row["GlassArea2"].AsSingle(), seq, zoneId, name)
                                  : (row["GlassType2"].AsInteger() == glass[0] ? window1 : int16_t{0});
      wall.SetWindowType(2, window2);
      if (window2 > 0) wall.SetWindowQty(2, 1);
    } else {
      if (run.roofElement == 0) run.roofElement = CreateNewRoof(context);
      VTMSpaceObj10::CRoofStruct& roof = *space.GetRoof(envelope.slot);
      roof.SetExposure(kRoofExposure);
      roof.SetRoofType(run.roofElement);
      roof.SetGrossArea(row["GrossArea"].AsSingle());
      roof.SetAreaSpec(VTMSpaceObj10::AIM_DIRECT);
      const int16_t skylight =
          CreateNewWindow(context, row["GlassType1"].AsInteger(), row["GlassArea1"].AsSingle(), seq, zoneId, name);
      roof.SetSkylightType(skylight);
      if (skylight > 0) roof.SetSkylightQty(1);
    }
  });
  const std::string trimmed = vb::Trim(name);
  // With ten walls the first eight are stored and the log gives the number 10.
  if (walls > kMaxWalls) {
    WriteZoneLogHeader(context);
    context.WriteLogLine("* " + trimmed + Text(3368) + std::to_string(walls) + Text(3369));
    context.WriteLogLine("* " + trimmed + Text(3371));
  }
  if (roofs > kMaxRoofs) {
    WriteZoneLogHeader(context);
    context.WriteLogLine("* " + trimmed + Text(3370) + std::to_string(roofs) + Text(3369));
    context.WriteLogLine("* " + trimmed + Text(3372));
  }
}

// Fills the partition slots in row order; rows without an area take none. A third row with an area
// is logged once for the zone and ends the loop.
void ConvertPartitions(ConversionContext& context, Run& run, CSpace& space, int32_t zoneId) {
  int16_t slot = 1;
  const std::string trimmed = vb::Trim(space.Name());
  for (const OldRow& row : context.RowsBy("Partitions", "ZoneId").RowsOf(zoneId)) {
    if (!IsAboveZero(row["NetArea"])) continue;
    if (slot > kMaxPartitions) {
      WriteZoneLogHeader(context);
      context.WriteLogLine("* " + trimmed + Text(3373));
      break;
    }
    VTMSpaceObj10::CPartitionStruct& partition = *space.GetPartition(slot);
    partition.SetPartitionType(1);
    partition.SetArea(row["NetArea"].AsSingle());
    partition.SetUValue(row["Uvalue"].AsSingle());
    // Units code 1 means that the row holds a temperature of its own; otherwise the design
    // dry-bulb of the site stands in for it.
    const bool coolingGiven = Equals(row["CoolingUnits"], 1);
    const bool heatingGiven = Equals(row["HeatingUnits"], 1);
    partition.SetMaxSpaceTemp(coolingGiven ? row["Cooling"].AsSingle() : context.summerDB);
    partition.SetMinSpaceTemp(heatingGiven ? row["Heating"].AsSingle() : context.winterDB);
    if ((!coolingGiven || !heatingGiven) && !run.partitionTempWarned) {
      WriteZoneLogHeader(context);
      // Text 3374 is used when the cooling temperature is missing, whether or not the heating one
      // is too; 3375 when only heating is.
      context.WriteLogLine("* " + trimmed + Text(coolingGiven ? 3375 : 3374));
      run.partitionTempWarned = true;
    }
    ++slot;
  }
}

std::string ZoneName(const OldRow& zone) { return zone["name"].IsNull() ? std::string() : zone["name"].AsString(); }

// A floor area of an old zone row: a negative one is refused, naming the zone.
float FloorAreaOf(const OldRow& zone, const char* column) {
  const float area = zone[column].AsSingle();
  // Zero passes. The raised error carries the column name, as both the floor area and the slab
  // area are read through here.
  if (area < 0) {
    vb::Raise(vb::err::InvalidProcedureCall, "The zone \"" + vb::Trim(ZoneName(zone)) + "\" (Id " +
                                                 std::to_string(zone["Id"].AsLong()) +
                                                 ") of the old project has a negative " + column + ".");
  }
  return area;
}

// The floor is stored as a slab: area, depth and perimeter come from the old zone, and the
// remaining values are fixed.
void SetInfiltrationAndFloor(CSpace& space, const OldRow& zone) {
  VTMSpaceObj10::CSpaceStruct& general = space.GetSpace();
  general.SetSpaceUsage(0);
  general.SetOAReq1Value(0);
  general.SetOAReq2Value(0);
  VTMSpaceObj10::CInfiltrationStruct& infiltration = space.GetInfiltration();
  infiltration.SetCoolCFM(zone["Cooling"].AsSingle());
  infiltration.SetCoolSpec(SpecOf(zone["CoolingUnits"]));
  infiltration.SetHeatCFM(zone["Heating"].AsSingle());
  infiltration.SetHeatSpec(SpecOf(zone["HeatingUnits"]));
  infiltration.SetCalcWhenFanOn(true);
  infiltration.SetDirExhaustAir(0);
  VTMSpaceObj10::CFloorStruct& floor = space.GetFloor();
  floor.SetFloorType(kSlabFloor);
  floor.SetCarpeted(false);
  floor.SetArea(FloorAreaOf(zone, "SlabArea"));
  floor.SetLength(0);
  floor.SetWidth(0);
  floor.SetDepth(zone["SlabDepth"].AsSingle());
  floor.SetOverallUValue(kFloorUValue);
  floor.SetMaxSpaceTemp(kFloorSpaceTemp);
  floor.SetMinSpaceTemp(kFloorSpaceTemp);
  floor.SetExposedPerimeter(zone["SlabPerimeter"].AsSingle());
  floor.SetSlabInsulR(0);
  floor.SetWallUValue(kBasementWallUValue);
  floor.SetWallInsulR(0);
  floor.SetWallInsulDepth(0);
}

}  // namespace

// Orientation 1 gives 3, 7 gives 15 and 8 gives 1. The range test guards the table index, so 0 or
// 9 gives 0.
int16_t GetNewExposure(int16_t oldExposure) {
  static constexpr std::array<int16_t, 8> kExposures = {3, 5, 7, 9, 11, 13, 15, 1};
  return oldExposure >= 1 && oldExposure <= 8 ? kExposures[static_cast<size_t>(oldExposure - 1)] : int16_t{0};
}

// A weight of 40 gives 30 and one of 80 gives 70. A zone without a weight is passed as 0 and so
// lands in 130.
float BuildingWeightClass(float weight) {
  if (weight >= 30 && weight <= 50) return 30;
  if (weight >= 51 && weight <= 100) return 70;
  return 130;
}

bool ZoneDataConversion(ConversionContext& context) {
  return Trapped("cDataConversion", "ZoneDataConversion", false, [&] {
    context.StartStep(Text(3350));
    dao::Database index = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::IndexDatabaseSuffix));
    CSpace space;
    space.TakeRecordsAsStored();  // an older version's values, as they were: named at the end
    space.SetDBHandle(index);
    space.SetFileName(context.ProjectFile(ProjectSchema::SpaceFileSuffix));
    Run run;
    const OldTable zones(context.source, "Zones");
    size_t done = 0;
    SaveBatches batches;
    for (const OldRow& zone : zones.Rows()) {
      context.ShowDone(done++, zones.Rows().size());
      batches.Begin();
      const int32_t id = zone["Id"].AsLong();
      // An empty entry stands for the zone until its save succeeds and the real one replaces it.
      context.zones[id] = {};
      if (!space.CreateDefault()) return false;
      space.Reset(false);
      // Set before the envelope and the partitions, which read the name back from the space for
      // their elements and log lines.
      space.SetName(ZoneName(zone));
      space.SetFloorArea(FloorAreaOf(zone, "FloorArea"));
      space.GetSpace().SetAreaSpec(VTMSpaceObj10::AIM_DIRECT);
      space.GetSpace().SetLength(0);
      space.GetSpace().SetWidth(0);
      space.SetAvgHeight(kAverageHeight);
      space.SetBuildingWeight(BuildingWeightClass(zone["Weight"].IsNull() ? 0 : zone["Weight"].AsSingle()));
      SetLoads(space, zone);
      ConvertEnvelope(context, run, space, id);
      SetInfiltrationAndFloor(space, zone);
      ConvertPartitions(context, run, space, id);
      // CreateDefault left the space without an index: the save makes it a new one.
      if (!space.Save()) return false;
      // Read after the save, since the space has no index of its own before it.
      context.zones[id] = {space.Index(), space.Name(), 0, false};
      // A zone that no "Connect" row names gets a tree row here, under a fresh key, and
      // unassignedRow records that it has one.
      if (context.RowsBy("Connect", "Zone ID").RowsOf(id).empty()) {
        const std::string key = CreateNewTreeKey(context, "ZONE", true);
        UpdateTreeviewDatabase(context, key, vb::Trim(space.Name()), kUnassignedZoneImage, "UAZ", space.Index());
        context.zones[id].unassignedRow = true;
      }
      batches.Done();
    }
    // Reached only when all zones were saved; an early return or a raised error passes it by.
    batches.Commit();
    // With no header written, no zone problem was logged under it, and this single line takes the
    // section's place.
    if (!context.zoneLogHeader) context.WriteLogLine(Text(3376));
    context.ShowDone(done, zones.Rows().size());
    return true;
  });
}

}  // namespace QRD41::conversion
