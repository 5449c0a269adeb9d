#pragma once
// A sized project for the equipment tags: the office floor's VAV air
// handler with series fan-powered boxes (one zone also with a supplemental
// fan coil), and a four-pipe fan coil system over the same offices with a
// common ventilation unit; both calculated, their results stored and marked
// sized and unchanged, as the system design reports leave them.

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "DesignDay/OfficeFloor.h"
#include "QRD41TAG2/TagGeneration.h"
#include "VTMSystemObj10/CAirSystem.h"

namespace QRD41TAG2::test {

namespace VDL = VTMDesignLoadObj11;
using VTMSystemObj10::CAirSystem;
using VTMSystemObj10::SupplyTerminal_Types;

inline constexpr std::array<const char*, 5> kZoneNames = {"North", "East", "South", "West", "Core"};

class SizedProject {
 public:
  SizedProject() {
    floor.EditAirSystem([](CAirSystem& system) {
      for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
        auto& zone = *system.GetZoneData(z);
        zone.SetName(kZoneNames[static_cast<std::size_t>(z - 1)]);
        zone.SetTermType(SupplyTerminal_Types::SeriesFPMBXWithRH);
        zone.SetReheatCoil(true);
        zone.SetTermFanSpec(VTMSystemObj10::FanPerfUnits_Types::TotalStaticPressure);
        zone.SetTermFanVal(0.5f);
        zone.SetTermFanEff(0.5f);
      }
      system.GetZoneData(1)->SetHeatUnitType(VTMSystemObj10::SupplementalHeatUnit_Types::FanCoilRoomTstat);
      system.GetZoneData(1)->SetHeatUnitSupTemp(110);
    });
    vavIndex = floor.systemIndex;
    Size(vavIndex);

    CAirSystem vav;
    floor.Load(vav);
    std::unique_ptr<CAirSystem> fanCoils = vav.Clone();
    fanCoils->GetAirSystem().SetName("FC Wing");
    fanCoils->GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::FourPipeFanCoil);
    fanCoils->GetAirSystem().SetEquipClass(VTMSystemObj10::Equipment_Types::ET_FANCOILS);
    for (int16_t z = 1; z <= fanCoils->GetAirSystem().NumZones(); ++z) {
      fanCoils->GetZoneData(z)->SetTermType(SupplyTerminal_Types::FanCoil);
      fanCoils->GetZoneData(z)->SetReheatCoil(false);
      fanCoils->GetZoneData(z)->SetHeatUnitType(VTMSystemObj10::SupplementalHeatUnit_Types::NotUsed);
    }
    fanCoils->GetHeatSys().SetUsed(true);
    fanCoils->GetHeatSys().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_HOT_WATER);
    fanCoils->GetOutVent().SetCommonSys(true);
    fanCoils->GetPrecoolCoil().SetUsed(true);
    fanCoils->GetPrecoolCoil().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_CHILLED_WATER);
    fanCoils->GetAirSystem().SetSized(false);
    if (!fanCoils->Save()) throw std::runtime_error("fan coil system not saved");
    fanCoilIndex = fanCoils->Index();
    Size(fanCoilIndex);
  }

  TagProject Project() const {
    return {floor.project.Folder(), std::string(ProjectSchema::ProgramCode), ZELKOR_PROG_DIR, "Kestrel Mechanical"};
  }

  // Stored system `index` with its stored results, read apart from the tags.
  struct Stored {
    std::unique_ptr<CAirSystem> system = std::make_unique<CAirSystem>();
    std::unique_ptr<VDL::CDesignLoad> results = std::make_unique<VDL::CDesignLoad>();
  };
  Stored Read(int32_t index) {
    Stored s;
    floor.systemIndex = index;
    floor.Load(*s.system);
    s.results->SetAirSystem(*s.system);
    floor.Setup(*s.results);
    if (!s.results->Load(static_cast<int16_t>(index))) throw std::runtime_error("no stored results");
    return s;
  }

  VDL::test::OfficeFloor floor;
  int32_t vavIndex = 0;
  int32_t fanCoilIndex = 0;

 private:
  // Calculated, stored and marked sized and unchanged.
  void Size(int32_t index) {
    floor.systemIndex = index;
    VDL::test::OfficeFloor::Calculation run = floor.Calculate(VDL::RadiantTimeSeriesMethod);
    for (const auto& e : run.errors->entries) throw std::runtime_error(e.error.Description);
    if (!run.succeeded || !run.facade->Save(static_cast<int16_t>(index))) throw std::runtime_error("not sized");
    run.system->GetAirSystem().SetSized(true);
    run.system->SetDesHasChanged(false);
    if (!run.system->Save(true)) throw std::runtime_error("sized mark not saved");
  }
};

}  // namespace QRD41TAG2::test
