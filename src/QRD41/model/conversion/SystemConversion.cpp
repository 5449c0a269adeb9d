#include "QRD41/model/conversion/SystemConversion.h"

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/conversion/ConvertedElements.h"
#include "QRD41/model/conversion/OldTables.h"
#include "QRD41/model/conversion/ZoneConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/AirSystemLimits.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"

namespace QRD41::conversion {
namespace {

using VTMSystemObj10::CAirSystem;
constexpr const char* kModule = "cDataConversion";
constexpr int16_t kSystemImage = 4;
constexpr int16_t kZoneImage = 3;
constexpr int32_t kAllParts = 0x3FFFFF;

// The most zones an air system holds, and the most spaces a project holds:
// their numbers and record indexes are 16-bit.
constexpr size_t kMostZones = std::numeric_limits<int16_t>::max();
constexpr int32_t kMostSpaces = std::numeric_limits<int16_t>::max();

bool NoCommonAirHandler(const std::string& commonAH) { return commonAH == "No" || vb::EqualsNoCase(commonAH, "FALSE"); }

// The text of a Yes/No column or of a text column, as the old tables hold either.
std::string CommonAHText(const dao::Value& value) {
  if (value.IsNull()) return {};
  if (value.Type() == dao::ValueType::Boolean) return value.AsBool() ? "True" : "False";
  return value.AsString();
}

void WriteSystemLogHeader(ConversionContext& context) {
  const std::string star = " " + std::string(61, '*');
  context.WriteLogLine();
  context.WriteLogLine(star);
  context.WriteLogLine(std::string(11, ' ') + Text(3356));
  context.WriteLogLine(star);
  context.WriteLogLine("* " + Text(3366));
  context.WriteLogLine("* " + Text(3367));
}

// The type's template over the project default (types 8 and 14), then the
// project default again for the next system. A template that is there but
// cannot be read stops the conversion, as any error does.
void SetSystemData(ConversionContext& context, int16_t type, CAirSystem& system) {
  const std::string_view suffix = type == 8    ? ProjectSchema::VavTemplateSuffix
                                  : type == 14 ? ProjectSchema::HeatPumpTemplateSuffix
                                               : std::string_view();
  const std::string name = context.filePrefix + std::string(suffix);
  if (!suffix.empty() && std::filesystem::is_regular_file(context.programFolder / name)) {
    system.SetWorkPath(context.programFolder.string());
    system.SetDefFileName(name);
    system.FollowUpTypeChange();
  }
  system.SetWorkPath(context.workFolder.string());
  system.SetDefFileName(context.filePrefix + std::string(ProjectSchema::DefaultAirSystemFileSuffix));
}

// A zone copied for a further air system: its space and the name the tree shows.
struct ZoneCopy {
  int16_t spaceIndex = 0;
  std::string name;
};

// A copy of a space for a further air system, named after it with the next
// free number in parentheses. A copy that cannot be made stops the
// conversion: the air system would lack a zone.
ZoneCopy CreateDuplicateZone(ConversionContext& context, int16_t spaceIndex, int32_t zoneId,
                             const std::string& systemKey) {
  dao::Database index = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::IndexDatabaseSuffix));
  VTMSpaceObj10::CSpace space;
  space.TakeRecordsAsStored();  // a copy of a converted zone, as it was converted
  space.SetDBHandle(index);
  space.SetFileName(context.ProjectFile(ProjectSchema::SpaceFileSuffix));
  ConversionContext::ConvertedZone& zone = context.zones.at(zoneId);
  if (!space.Load(spaceIndex)) {
    vb::Raise(vb::err::PathFileAccessError, "The zone \"" + vb::Trim(zone.name) + "\" could not be read for a copy.");
  }
  space.Reset(false);
  const std::string base = vb::Trim(space.Name());
  int16_t n = zone.useCount;
  std::string candidate = base + "(" + std::to_string(n) + ")";
  while (TreeOf(context).HoldsName(candidate)) candidate = base + "(" + std::to_string(++n) + ")";
  space.SetName(candidate);
  if (!space.Save()) {
    vb::Raise(vb::err::PathFileAccessError, "The copy \"" + candidate + "\" of a zone could not be saved.");
  }
  UpdateTreeviewDatabase(context, CreateNewTreeKey(context, "ZONE", true), candidate, kZoneImage, systemKey,
                         space.Index());
  zone.useCount = static_cast<int16_t>(n + 1);
  return {space.Index(), candidate};
}

std::string SystemName(const OldRow& row) { return row["name"].IsNull() ? std::string() : row["name"].AsString(); }

// What an old unit code 1, 2 or 3 stands for; nothing for any other value,
// a blank among them.
template <class T>
std::optional<T> OfUnitCode(const dao::Value& code, const std::array<T, 3>& meanings) {
  for (size_t i = 0; i < meanings.size(); ++i) {
    if (Equals(code, static_cast<double>(i + 1))) return meanings[i];
  }
  return std::nullopt;
}

// An old value without a unit code is in a unit nobody knows, and the
// default's unit stays. The value is taken in that unit only where the air
// system form would take it there: 1,000 from a system whose supply air unit
// is blank is no supply air temperature, and the default's value stays with
// its unit rather than a system the air system store refuses to read.
bool InDefaultUnit(float value, VTMSystemObj10::AirSystemLimits::ValueRange range) {
  return value >= static_cast<float>(range.low) && value <= static_cast<float>(range.high);
}

void CopyInputs(CAirSystem& system, const OldRow& row) {
  using namespace VTMSystemObj10;
  system.GetAirSystem().SetName(SystemName(row));
  system.GetAirSystem().SetSystemStartup(row["SysStart"].AsInteger());
  system.GetAirSystem().SetDurationOfOperation(row["Duration"].AsInteger());
  system.GetOutVent().SetSizingMethod(0);
  CCCoolData& cooling = system.GetCoolSys();
  const float supply = row["Supply"].AsSingle();
  const auto spec = OfUnitCode<SupplyAirSizing_Types>(
      row["SupplyUnits"], {SupplyAirSizing_Types::SupplyAirflow, SupplyAirSizing_Types::SupplyTemperature,
                           SupplyAirSizing_Types::SupplyAirflowPerFloorArea});
  if (spec) cooling.SetSupAirSpec(*spec);
  if (spec || InDefaultUnit(supply, AirSystemLimits::CoolingSupply(static_cast<int32_t>(cooling.SupAirSpec()))))
    cooling.SetSupAirVal(supply);
  system.GetCoolSys().SetCoilBypass(row["CoilFactor"].AsSingle());
  system.GetSupplyFan().SetConfiguration(Equals(row["Configuration"], 0) ? FanConfig_Types::BlowThru
                                                                         : FanConfig_Types::DrawThru);
  CCFanData& fan = system.GetSupplyFan();
  const float pressure = row["Pressure"].AsSingle();
  const auto units = OfUnitCode<FanPerfUnits_Types>(
      row["PressureUnits"],
      {FanPerfUnits_Types::TotalStaticPressure, FanPerfUnits_Types::BrakeHorsepower, FanPerfUnits_Types::MotorInputKW});
  if (units) fan.SetPerfUnits(*units);
  if (units || InDefaultUnit(pressure, AirSystemLimits::FanPerformance(static_cast<int32_t>(fan.PerfUnits()))))
    fan.SetValue(pressure);
  CCZoneData& zone1 = *system.GetZoneData(1);
  zone1.SetOccCoolSetpt(row["CoolingOccTemp"].AsSingle());
  zone1.SetUnoccCoolSetpt(row["CoolingUnocTemp"].AsSingle());
  zone1.SetOccHeatSetpt(row["HeatingTemp"].AsSingle());
  system.GetRetPlenum().SetUsed(!Equals(row["Airplenum"], 0));
  system.GetRetPlenum().SetRoofGain(row["PercentRoofLoad"].AsInteger());
  system.GetRetPlenum().SetLightGain(row["PercentLightingLoad"].AsInteger());
  system.GetRetPlenum().SetWallGain(row["PercentWallLoad"].AsInteger());
  system.GetSafetyFactor().SetLatent(static_cast<float>(row["LatentSafety"].AsDouble() / 100));
  system.GetSafetyFactor().SetSensible(static_cast<float>(row["SensSafety"].AsDouble() / 100));
  system.GetSafetyFactor().SetHeating(static_cast<float>(row["HeatSafety"].AsDouble() / 100));
}

}  // namespace

SystemTypeChoice MapSystemType(int16_t oldType, int16_t zones, const std::string& commonAH) {
  const bool noCommon = NoCommonAirHandler(commonAH);
  if (oldType >= 1 && oldType <= 3) {
    if (noCommon) return {14, true, true, false};
    return zones <= 1 ? SystemTypeChoice{1, true, true, false} : SystemTypeChoice{8, true, false, true};
  }
  if (oldType == 4)
    return noCommon ? SystemTypeChoice{14, true, false, false} : SystemTypeChoice{8, true, false, false};
  if (oldType >= 5 && oldType <= 7) {
    if (noCommon) return {14, false, true, false};
    return zones <= 1 ? SystemTypeChoice{1, false, true, false} : SystemTypeChoice{8, true, false, true};
  }
  return {};
}

void RefuseBeyondCapacity(ConversionContext& context) {
  std::map<int32_t, int32_t> uses;  // by old zone Id: the converted air systems that it serves
  int32_t systems = 0;
  // A missing table is the step's to report, as the step that reads it.
  if (context.source.HasTable("Hvacs") && context.source.HasTable("Connect")) {
    const OldTable handlers(context.source, "Hvacs");
    for (const OldRow& row : handlers.Rows()) {
      const std::vector<OldRow>& connections = context.RowsBy("Connect", "HVAC ID").RowsOf(row["ID"].AsLong());
      if (connections.size() > kMostZones) {
        vb::Raise(vb::err::Overflow, "The air system \"" + vb::Trim(SystemName(row)) + "\" of the old project serves " +
                                         std::to_string(connections.size()) + " zones: an air system holds at most " +
                                         std::to_string(kMostZones) + ".");
      }
      const auto zones = static_cast<int16_t>(connections.size());
      if (MapSystemType(row["SysType"].AsInteger(), zones, CommonAHText(row["CommonAH"])).type == 0) continue;
      ++systems;
      for (const OldRow& connection : connections) ++uses[connection["Zone Id"].AsLong()];
    }
  }
  int32_t copies = 0;
  for (const auto& [zone, count] : uses) copies += count - 1;
  const auto zones = static_cast<int32_t>(OldTable(context.source, "Zones").Rows().size());
  dao::Database index = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::IndexDatabaseSuffix));
  const int32_t spaces = index.OpenRecordset("SELECT Count(*) FROM SpaceIndex").Fields(0).AsLong() + zones + copies;
  const std::string needs = " (" + std::to_string(zones) + " zones and " + std::to_string(copies) +
                            " copies of zones that serve more than one air system";
  if (spaces > kMostSpaces) {
    vb::Raise(vb::err::Overflow, "The old project needs " + std::to_string(spaces) + " spaces" + needs +
                                     "): a project holds at most " + std::to_string(kMostSpaces) + ".");
  }
  const int32_t elements = EnvelopeTreeRows(context);
  const int32_t rows = TreeOf(context).LastPlace() + zones + copies + systems + elements;
  if (rows > tree::kMaxNodeSeq) {
    vb::Raise(vb::err::Overflow, "The old project needs " + std::to_string(rows) + " rows in the project tree" + needs +
                                     ", " + std::to_string(systems) + " air systems, " + std::to_string(elements) +
                                     " walls, roofs, shades and windows and the tree's own rows): a project's tree "
                                     "holds at most " +
                                     std::to_string(tree::kMaxNodeSeq) + ".");
  }
}

bool SystemDataConversion(ConversionContext& context) {
  return Trapped(kModule, "SystemDataConversion", false, [&] {
    context.StartStep(Text(3351));
    dao::Database index = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::IndexDatabaseSuffix));
    CAirSystem system;
    system.TakeRecordsAsStored();  // an older version's values, as they were: named at the end
    system.SetWorkPath(context.workFolder.string());
    system.SetDBHandle(index);
    system.SetFilePrefix(context.filePrefix + std::string(ProjectSchema::AirSystemFileLetter));
    system.SetDefFileName(context.filePrefix + std::string(ProjectSchema::DefaultAirSystemFileSuffix));
    system.SetMask(kAllParts, 0);
    const OldTable systems(context.source, "Hvacs");
    // The bar moves by the zones given to the systems, the work that grows.
    size_t total = 0, done = 0;
    for (const OldRow& row : systems.Rows())
      total += context.RowsBy("Connect", "HVAC ID").RowsOf(row["ID"].AsLong()).size();
    bool first = true;
    for (const OldRow& row : systems.Rows()) {
      if (!system.CreateDefault()) return false;
      system.Reset(false);
      if (std::exchange(first, false)) WriteSystemLogHeader(context);
      const int32_t id = row["ID"].AsLong();
      const std::vector<OldRow>& connections = context.RowsBy("Connect", "HVAC ID").RowsOf(id);
      const auto zones = static_cast<int16_t>(connections.size());  // at most kMostZones: refused before

      const int16_t oldType = row["SysType"].AsInteger();
      const SystemTypeChoice choice = MapSystemType(oldType, zones, CommonAHText(row["CommonAH"]));
      if (choice.type == 0) {
        // No air system can take type 0: the handler is left out and the log says so.
        context.WriteLogLine("* " + vb::Trim(SystemName(row)) + Text(3387) + std::to_string(oldType));
        continue;
      }
      SetSystemData(context, choice.type, system);
      system.GetCoolSys().SetUsed(choice.coolingUsed);
      system.GetHeatSys().SetUsed(choice.heatingUsed);
      system.GetZoneData(1)->SetReheatCoil(choice.reheat);
      system.GetAirSystem().SetSystemType(static_cast<VTMSystemObj10::System_Types>(choice.type));
      CopyInputs(system, row);
      if (!system.Save()) return false;
      const std::string key = CreateNewTreeKey(context, "SYS", false);
      UpdateTreeviewDatabase(context, key, vb::Trim(system.GetAirSystem().Name()), kSystemImage, "SYS",
                             static_cast<int16_t>(system.Index()));
      if (zones > 0) system.GetAirSystem().SetNumZones(zones);
      int16_t k = 0;
      SaveBatches batches;
      for (const OldRow& connection : connections) {
        context.ShowDone(done++, total);
        batches.Begin();
        const int32_t z = connection["Zone Id"].AsLong();
        const auto converted = context.zones.find(z);
        if (converted == context.zones.end()) {
          vb::Raise(vb::err::SubscriptOutOfRange, "The air system \"" + vb::Trim(SystemName(row)) +
                                                      "\" of the old project serves the zone Id " + std::to_string(z) +
                                                      ", which its Zones table does not hold.");
        }
        ConversionContext::ConvertedZone& zone = converted->second;
        VTMSystemObj10::CCZoneData* data = system.GetZoneData(++k);
        if (!data) {
          vb::Raise(vb::err::SubscriptOutOfRange, "The air system \"" + vb::Trim(SystemName(row)) +
                                                      "\" could not take its zone " + std::to_string(k) + ".");
        }
        // The zone record takes the name its row in the tree shows, as the
        // air system form names it: the system's warnings and reports name
        // the zone as the engineer sees it, not as the default's "Zone 1".
        if (zone.useCount == 0) {
          const std::string name = vb::Trim(zone.name);
          data->SetSpaceID(1, zone.spaceIndex);
          data->SetName(name);
          zone.useCount = 1;
          UpdateTreeviewDatabase(context, CreateNewTreeKey(context, "ZONE", true), name, kZoneImage, key,
                                 zone.spaceIndex);
        } else {
          const ZoneCopy copy = CreateDuplicateZone(context, zone.spaceIndex, z, key);
          data->SetSpaceID(1, copy.spaceIndex);
          data->SetName(copy.name);
        }
        data->SetSpaceMultiplier(1, 1);
        batches.Done();
      }
      // A system's second save reads the file its first one stored: outside
      // the copies' transaction.
      batches.Commit();
      if (!system.Save()) return false;
    }
    // A zone whose only air systems were left out stays among the unassigned zones.
    for (auto& [id, zone] : context.zones) {
      if (zone.useCount != 0 || zone.unassignedRow || zone.spaceIndex <= 0) continue;
      UpdateTreeviewDatabase(context, CreateNewTreeKey(context, "ZONE", true), vb::Trim(zone.name), kZoneImage, "UAZ",
                             zone.spaceIndex);
      zone.unassignedRow = true;
    }
    context.ShowDone(total, total);
    return true;
  });
}

}  // namespace QRD41::conversion
