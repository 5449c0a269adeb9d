#pragma once
// A project for airflow sizing runs: spaces saved through the space library
// (floor area, outdoor air requirements, people), an air system built in
// memory with zones of known design loads, and the arrays the load engine
// would have filled, with each space's load at one design hour.

#include <memory>
#include <string>
#include <vector>

#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"

namespace VTMDesignLoadObj11 {

// Reaches the sizing's single steps, on an air system of the test's own.
struct SizingAccess {
  CSizingController& sizing;
  void Attach(VTMSystemObj10::CAirSystem& system) { sizing.m_objAirSys = &system; }
  template <class... A>
  void CheckVentCFM(A&&... a) {
    sizing.CheckVentCFM(a...);
  }
};

}  // namespace VTMDesignLoadObj11

namespace VTMDesignLoadObj11::test {

using VTMSystemObj10::System_Types;

// The design hour every zone and space peaks at in these projects.
inline constexpr int16_t PeakMonth = 7, PeakHour = 15;

struct SpaceInput {
  float area = 1000;        // ft²
  float cooling = 0;        // sensible cooling peak, MBH
  float heating = 0;        // heating load, MBH
  int16_t multiplier = 1;
  double oa1 = 0;           // outdoor air requirements: value and basis code
  int16_t oa1Spec = 0;
  double oa2 = 0;
  int16_t oa2Spec = 0;
  float people = 0;         // a count
  std::string name = "Office";
};

class SizingProject : public zelkor::test::OpenProject {
 public:
  explicit SizingProject(System_Types type = System_Types::CAVWithTerminalReheat) {
    common.SetSpaceFileName(File("SPC.DAT").string());
    system.SetDBHandle(db);
    system.GetAirSystem().SetSystemType(type);
    auto& cool = system.GetCoolSys();
    cool.SetUsed(true);
    cool.SetSupAirSpec(VTMSystemObj10::SupplyAirSizing_Types::SupplyTemperature);
    cool.SetSupAirVal(55);
    auto& heat = system.GetHeatSys();
    heat.SetUsed(true);
    heat.SetSupAirVal(95);
    heat.SetResetTemp(100);
    system.GetAirSizing().SetSizingMethod(VTMSystemObj10::SizingMethod_Types::PeakZoneLoadByZoneCfmPerSqft);
    system.GetAirSizing().SetSource(VTMSystemObj10::SizingSource_Types::ProgramCalculated);
    system.GetAirSizing().SetHWDeltaT(20);
    system.GetSupplyFan().SetUsed(true);
  }

  // A zone at 75 °F cooling, 70 °F heating (60 °F unoccupied) with a
  // diffuser, no minimum airflow, exhaust, reheat or heating unit, peaking at
  // the design hour. A new zone starts as a copy of the last one.
  VTMSystemObj10::CCZoneData& AddZone(float maxCooling, float maxHeating, std::vector<SpaceInput> spaces) {
    const auto z = static_cast<int16_t>(zoneSpaces.size() + 1);
    system.GetAirSystem().SetNumZones(z);
    auto& zone = *system.GetZoneData(z);
    zone.SetTotalSpacesInZone(static_cast<int16_t>(spaces.size()));
    float area = 0, people = 0;
    for (std::size_t s = 0; s < spaces.size(); ++s) {
      zone.SetSpaceID(static_cast<int16_t>(s + 1), SaveSpace(spaces[s]));
      zone.SetSpaceMultiplier(static_cast<int16_t>(s + 1), spaces[s].multiplier);
      area += spaces[s].multiplier * spaces[s].area;
      people += spaces[s].multiplier * spaces[s].people;
    }
    zone.SetOccCoolSetpt(75);
    zone.SetOccHeatSetpt(70);
    zone.SetUnoccHeatSetpt(60);
    zone.SetTermType(VTMSystemObj10::SupplyTerminal_Types::DiffuserWithRH);
    zone.SetMinAirSpec(VTMSystemObj10::VentilationUnits_Types::VU_CFM);
    zone.SetMinAirValue(0);
    zone.SetExhaustAirRate(0);
    zone.SetReheatCoil(false);
    zone.SetHeatUnitType(VTMSystemObj10::SupplementalHeatUnit_Types::NotUsed);
    auto& sizing = *system.GetZoneSizing(z);
    sizing.SetMaxCooling(maxCooling);
    sizing.SetMaxHeating(maxHeating);
    sizing.SetFloorArea(area);
    sizing.SetMaxPeople(people);
    system.GetAirSizing().SetFloorArea(system.GetAirSizing().FloorArea() + area);
    zoneSpaces.push_back(std::move(spaces));
    peakHours.push_back(PeakHour);
    return zone;
  }

  int16_t SaveSpace(const SpaceInput& in) {
    VTMSpaceObj10::CSpace space;
    space.SetDBHandle(db);
    space.SetFileName(File("SPC.DAT"));
    if (!space.CreateDefault()) throw std::runtime_error("no default space");
    space.SetName(in.name);
    space.SetFloorArea(in.area);
    space.SetOAReq1Value(in.oa1);
    space.SetOAReq1Spec(in.oa1Spec);
    space.SetOAReq2Value(in.oa2);
    space.SetOAReq2Spec(in.oa2Spec);
    space.GetPeople().SetSpec(0);
    space.GetPeople().SetOccupancy(in.people);
    if (!space.Save()) throw std::runtime_error("space not saved");
    return space.Index();
  }

  // Fills the arrays from the zones and runs one sizing.
  bool Run(float baroPress = 14.696f) {
    int nSpaces = 0;
    for (const auto& spaces : zoneSpaces) nSpaces += static_cast<int>(spaces.size());
    const int nZones = static_cast<int>(zoneSpaces.size());
    spaceLoads = std::make_unique<OneBasedArray<MonthHourSingles>>(nSpaces);
    spaceRecords = std::make_unique<OneBasedArray<SpaceSummaryRec>>(nSpaces);
    terminals = std::make_unique<OneBasedArray<ZoneSummaryRec>>(nZones);
    zoneVolumes = std::make_unique<OneBasedArray<float>>(nZones);
    spaceVolumes = std::make_unique<OneBasedArray<float>>(nSpaces);
    hourlyZones = std::make_unique<ObjectList<CCHLZone>>();
    int i = 0;
    for (int z = 1; z <= nZones; ++z) {
      const float peak = system.GetZoneSizing(static_cast<int16_t>(z))->MaxCooling();
      const int16_t hour = peakHours[static_cast<std::size_t>(z - 1)];
      hourlyZones->Add().HLZoneClg(PeakMonth, hour)->SetSensLoad(peak * 1000);
      if (peak > 0) {
        (*terminals)(z).CoolingMonth = PeakMonth;
        (*terminals)(z).CoolingHour = hour;
      }
      for (const SpaceInput& in : zoneSpaces[static_cast<std::size_t>(z - 1)]) {
        SpaceSummaryRec& space = (*spaceRecords)(++i);
        space.Name = in.name;
        space.Multiplier = in.multiplier;
        space.FloorArea = in.area;
        space.ClgSensible = in.cooling;
        space.HeatingLoad = in.heating;
        space.DesignMonth = PeakMonth;
        space.DesignHour = hour;
        (*spaceLoads)(i)(PeakMonth, hour) = in.cooling * 1000;
        (*spaceVolumes)(i) = in.area * 10;
        (*zoneVolumes)(z) += in.multiplier * in.area * 10;
      }
    }
    SizingInputs inputs{*spaceLoads, *spaceRecords, *terminals, ssAir, maxPeople, *zoneVolumes, *spaceVolumes,
                        *hourlyZones};
    MonthFlags months;
    months.Fill(true);
    const RunContext run(common, baroPress, months);
    return sizing.SizingController(system, run, inputs);
  }

  SpaceSummaryRec& Space(int i) { return (*spaceRecords)(i); }
  ZoneSummaryRec& Terminal(int z) { return (*terminals)(z); }
  VTMSystemObj10::CCZoneSizingData& ZoneSizing(int z) { return *system.GetZoneSizing(static_cast<int16_t>(z)); }
  VTMSystemObj10::CCAirSizing& AirSizing() { return system.GetAirSizing(); }

  CDLCommonData common;
  VTMSystemObj10::CAirSystem system;
  std::vector<std::vector<SpaceInput>> zoneSpaces;
  std::vector<int16_t> peakHours;  // per zone, in July
  float maxPeople = 0;
  SSAirRec ssAir;
  std::unique_ptr<OneBasedArray<MonthHourSingles>> spaceLoads;
  std::unique_ptr<OneBasedArray<SpaceSummaryRec>> spaceRecords;
  std::unique_ptr<OneBasedArray<ZoneSummaryRec>> terminals;
  std::unique_ptr<OneBasedArray<float>> zoneVolumes, spaceVolumes;
  std::unique_ptr<ObjectList<CCHLZone>> hourlyZones;
  CSizingController sizing;
  zelkor::test::ErrorLog errors{sizing.OnError};
};

}  // namespace VTMDesignLoadObj11::test
