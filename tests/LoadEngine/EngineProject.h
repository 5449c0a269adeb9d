#pragma once
// A project for runs of the load engine: walls and spaces saved through their
// libraries into a fresh project, an air system of zones built from zone
// records, a design weather written by hand, and the caller's arrays.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "VTMDesignLoadObj11/inputs/ProjectSpaces.h"
#include "VTMDesignLoadObj11/loads/CSpaceLoadControlRTS.h"
#include "VTMDesignLoadObj11/loads/CSpaceLoadController.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMShadeObj10/CShade.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMWallObj10/CWall.h"
#include "support/ErrorLog.h"
#include "support/AssemblyLayers.h"
#include "support/OpenProject.h"

namespace VTMDesignLoadObj11::test {

using WallLayer = zelkor::test::AssemblyLayer;
inline constexpr WallLayer Insulation{2, 0.025f, 0, 0, "Insulation"};
inline constexpr WallLayer Concrete8{8, 1.0f, 140, 0.20f, "Concrete"};

// One wall row of a space.
struct WallRow {
  int16_t exposure;
  float grossArea;
  int16_t wallType;
  int16_t windowType = 0;  // in slot 1
  int16_t windowQty = 0;
  int16_t windowShade = 0;  // slot 1's external shade
  int16_t doorType = 0;
  int16_t doorQty = 0;
};

// One roof row of a space.
struct RoofRow {
  int16_t exposure;
  float grossArea;
  int16_t roofType;
  int16_t slope = 0;  // degrees
  int16_t skylightType = 0;
  int16_t skylightQty = 0;
};

struct SpaceSpec {
  float floorArea = 1000;
  float height = 10;
  float buildingWeight = 70;
  std::vector<WallRow> walls = {};
  const char* name = "Office";
  std::vector<RoofRow> roofs = {};
  float coolingInfiltration = 0, heatingInfiltration = 0;  // CFM, in all hours
};

class EngineProject : public zelkor::test::OpenProject {
 public:
  EngineProject() {
    common.SetIndexDBName(IndexDatabase().string());
    common.SetSpaceFileName(File("SPC.DAT").string());
    common.SetWallFileName(File("WAL.DAT").string());
    common.SetWindowFileName(File("WIN.DAT").string());
    common.SetRoofFileName(File("ROF.DAT").string());
    common.SetDoorFileName(File("DOR.DAT").string());
    common.SetShadeFileName(File("SHD.DAT").string());
    common.SetScheduleFileName(File("SCH.DAT").string());
    common.SetRTSDatabase((std::filesystem::path(ZELKOR_PROG_DIR) / "RTSCoeffs10.mdb").string());
    common.SetForPeakHour(true);
    retPlenum.SetWallGain(0);
    calcMonths.Fill(true);
    for (auto& day : weather.Months) day.DB.Fill(75);
  }

  // Saves a wall of inside film 0.68, the layers and outside film 0.25 with
  // the given absorptivity; returns its record number.
  int16_t SaveWall(const std::vector<WallLayer>& layers, float absorptivity = 0.9f) {
    return SaveAssembly<VTMWallObj10::CWall>("WAL.DAT", layers, absorptivity, 0.25f);
  }
  // The same for a roof, with the outside film given.
  int16_t SaveRoof(const std::vector<WallLayer>& layers, float absorptivity, float outsideFilm) {
    return SaveAssembly<VTMRoofObj10::CRoof>("ROF.DAT", layers, absorptivity, outsideFilm);
  }

  template <class Library>
  int16_t SaveAssembly(const char* file, const std::vector<WallLayer>& layers, float absorptivity,
                       float outsideFilm) {
    Library wall;
    wall.SetDBHandle(db);
    wall.SetFileName(File(file));
    zelkor::test::BuildAssembly(wall, layers, outsideFilm);
    wall.SetAbsorptivity(absorptivity);
    wall.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    if (wall.Save() != Assembly::SaveSucceeded) throw std::runtime_error("assembly not saved");
    return wall.Index();
  }

  // Saves a window of height by width feet; returns its record number. An
  // internal shade is given by its shade type, read when the window flag is set.
  int16_t SaveWindow(float height, float width, float uValue = 0.5f, float shadeCo = 0.8f, bool windowFlag = false,
                     int16_t shadeType = 0) {
    VTMWindowObj10::CWindow window;
    window.SetDBHandle(db);
    window.SetFileName(File("WIN.DAT"));
    window.SetHeight(height);
    window.SetWidth(width);
    window.SetOverallUValue(uValue);
    window.SetOverallShadeCo(shadeCo);
    window.SetWindowType(windowFlag);
    window.SetShadeType(shadeType);
    window.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    if (!window.Save()) throw std::runtime_error("window not saved");
    return window.Index();
  }

  int16_t SaveDoor(const VTMDoorObj10::DoorRecord& record) {
    VTMDoorObj10::CDoor door;
    door.SetDBHandle(db);
    door.SetFileName(File("DOR.DAT"));
    door.SetDoorStruct(record);
    door.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    if (!door.Save()) throw std::runtime_error("door not saved");
    return door.Index();
  }

  int16_t SaveShade(const VTMShadeObj10::ShadeRecord& record) {
    VTMShadeObj10::CShade shade;
    shade.SetDBHandle(db);
    shade.SetFileName(File("SHD.DAT"));
    shade.SetShadeStruct(record);
    shade.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    if (!shade.Save()) throw std::runtime_error("shade not saved");
    return shade.Index();
  }

  int16_t SaveSpace(const SpaceSpec& spec) {
    VTMSpaceObj10::CSpace space;
    space.SetDBHandle(db);
    space.SetFileName(File("SPC.DAT"));
    if (!space.CreateDefault()) throw std::runtime_error("no default space");
    space.SetName(spec.name);
    space.SetFloorArea(spec.floorArea);
    space.SetAvgHeight(spec.height);
    space.SetBuildingWeight(spec.buildingWeight);
    for (int16_t i = 1; i <= 8; ++i) ClearWall(*space.GetWall(i));
    for (int16_t i = 1; i <= 4; ++i) space.GetRoof(i)->SetGrossArea(0);
    int16_t i = 0;
    for (const WallRow& w : spec.walls) {
      auto* row = space.GetWall(++i);
      row->SetExposure(w.exposure);
      row->SetGrossArea(w.grossArea);
      row->SetWallType(w.wallType);
      row->SetWindowType(1, w.windowType);
      row->SetWindowQty(1, w.windowQty);
      row->SetWindowShade(1, w.windowShade);
      row->SetDoorType(w.doorType);
      row->SetDoorQty(w.doorQty);
    }
    i = 0;
    for (const RoofRow& r : spec.roofs) {
      auto* row = space.GetRoof(++i);
      row->SetExposure(r.exposure);
      row->SetGrossArea(r.grossArea);
      row->SetRoofType(r.roofType);
      row->SetSlope(r.slope);
      row->SetSkylightType(r.skylightType);
      row->SetSkylightQty(r.skylightQty);
    }
    if (spec.coolingInfiltration > 0 || spec.heatingInfiltration > 0) {
      auto& infiltration = space.GetInfiltration();
      infiltration.SetCoolSpec(0);  // an airflow
      infiltration.SetCoolCFM(spec.coolingInfiltration);
      infiltration.SetHeatSpec(0);
      infiltration.SetHeatCFM(spec.heatingInfiltration);
      infiltration.SetCalcWhenFanOn(true);
    }
    space.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    if (!space.Save()) throw std::runtime_error("space not saved");
    return space.Index();
  }

  // A zone holding the spaces with their multipliers, at 75 °F cooling and 70 °F heating.
  VTMSystemObj10::CCZoneData& AddZone(const std::vector<std::pair<int16_t, int16_t>>& spaces) {
    auto& zone = *zones.emplace_back(std::make_unique<VTMSystemObj10::CCZoneData>());
    zone.SetTotalSpacesInZone(static_cast<int16_t>(spaces.size()));
    int16_t s = 0;
    for (const auto& [id, multiplier] : spaces) {
      zone.SetSpaceID(++s, id);
      zone.SetSpaceMultiplier(s, multiplier);
    }
    zone.SetOccCoolSetpt(75);
    zone.SetOccHeatSetpt(70);
    zone.SetDiversityFactor(1);
    return zone;
  }

  int16_t SpaceCount() const {
    int16_t n = 0;
    for (const auto& z : zones) n = static_cast<int16_t>(n + z->TotalSpacesInZone());
    return n;
  }

  // One run of `engine` over the zones; the arrays and sizing values stay for inspection.
  bool Run(SpaceLoadEngine& engine) {
    AirSystemPlan plan;
    for (const auto& z : zones) plan.Zones.push_back(z.get());
    plan.RetPlenum = retPlenum.GetStruct();
    plan.SafetyFactor = &safety;
    plan.ZoneSchedule = &zoneSchedule;
    arrays = std::make_unique<SpaceLoadArrays>(SpaceCount(), static_cast<int16_t>(zones.size()));
    ProjectSpaces spaces(db, common);
    return engine.Run(plan, spaces, weather, common, *arrays, calcMonths, sizing);
  }

  CDLCommonData common;
  DesignWeather weather;
  MonthFlags calcMonths;
  VTMSystemObj10::CCRetPlenum retPlenum;
  VTMSystemObj10::CCSafetyFactor safety;
  VTMSystemObj10::CCZoneSchedule zoneSchedule;
  std::vector<std::unique_ptr<VTMSystemObj10::CCZoneData>> zones;
  std::unique_ptr<SpaceLoadArrays> arrays;
  SizingResults sizing;

 private:
  static void ClearWall(VTMSpaceObj10::CWallWindowStruct& row) {
    row.SetExposure(0);
    row.SetGrossArea(0);
    row.SetWallType(0);
    row.SetDoorType(0);
    row.SetDoorQty(0);
    for (int16_t k = 1; k <= 2; ++k) {
      row.SetWindowType(k, 0);
      row.SetWindowQty(k, 0);
      row.SetWindowShade(k, 0);
    }
  }
};

}  // namespace VTMDesignLoadObj11::test
