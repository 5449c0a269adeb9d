// The load engine's entry from an air system. The engine itself walks plain
// records (AirSystemPlan, DesignWeather, SizingResults); this is where the
// air system object and the weather object meet them, shared by both
// calculation methods.

#include "VTMDesignLoadObj11/loads/AirSystemEntry.h"

#include <cstddef>
#include <optional>

#include "QMV42WOL/CWeather.h"
#include "VTMDesignLoadObj11/inputs/ProjectSpaces.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMSystemObj10/ReturnPlenum.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

using VTMSystemObj10::CAirSystem;

// The air system's zones in zone order with its return plenum and safety
// factors; the records stay the air system's own.
AirSystemPlan PlanOf(CAirSystem& objAirSys) {
  AirSystemPlan plan;
  const int16_t nZones = objAirSys.GetAirSystem().NumZones();
  for (int16_t z = 1; z <= nZones; ++z) plan.Zones.push_back(objAirSys.GetZoneData(z));
  // The plenum whose share of the roofs', walls' and lights' heat the loads
  // leave out of the zones (the design days warn of one they do not simulate),
  // none of the walls' and roofs' where the system has no plenum.
  plan.RetPlenum = VTMSystemObj10::PlenumItsAirPasses(objAirSys);
  plan.SafetyFactor = &objAirSys.GetSafetyFactor();
  plan.ZoneSchedule = &objAirSys.GetZoneSchedule();
  return plan;
}

// Writes what the run set into the air system's sizing records; what the run
// did not reach keeps its stored value.
void WriteSizing(const SizingResults& sizing, CAirSystem& objAirSys) {
  VTMSystemObj10::CCAirSizing& air = objAirSys.GetAirSizing();
  if (sizing.SDLSForPeakHour) air.SetSDLSForPeakHour(*sizing.SDLSForPeakHour);
  if (sizing.SDLSMonth) air.SetSDLSMonth(static_cast<VTMSystemObj10::Months>(*sizing.SDLSMonth));
  if (sizing.SDLSHour) air.SetSDLSHour(*sizing.SDLSHour);
  if (sizing.FloorArea) air.SetFloorArea(*sizing.FloorArea);

  for (std::size_t k = 0; k < sizing.Zones.size(); ++k) {
    const ZoneSizingValues& values = sizing.Zones[k];
    if (!values.RoomAir && !values.Maxima) continue;
    VTMSystemObj10::CCZoneSizingData* zone = objAirSys.GetZoneSizing(static_cast<int16_t>(k + 1));
    if (!zone) vb::Raise(vb::err::SubscriptOutOfRange);
    if (values.RoomAir) {
      zone->SetP1(values.RoomAir->P1);
      zone->SetG0(values.RoomAir->G0);
      zone->SetG1(values.RoomAir->G1);
      zone->SetG2(values.RoomAir->G2);
    }
    if (values.Maxima) {
      zone->SetMaxCooling(values.Maxima->MaxCooling);
      zone->SetMaxPeople(values.Maxima->MaxPeople);
      zone->SetMaxHeating(values.Maxima->MaxHeating);
      zone->SetFloorArea(values.Maxima->FloorArea);
    }
  }
}

}  // namespace

std::unique_ptr<SpaceLoadArrays> SpaceLoadArraysFor(CAirSystem& objAirSys) {
  const AirSystemPlan plan = PlanOf(objAirSys);
  int32_t nSpaces = 0;
  for (const VTMSystemObj10::CCZoneData* zone : plan.Zones)
    if (zone) nSpaces += zone->TotalSpacesInZone();
  return std::make_unique<SpaceLoadArrays>(vb::ToInt16(nSpaces), plan.NumZones());
}

bool SpaceLoadEngine::SpaceLoadController(CAirSystem& objAirSys, const QMV42WOL::CWeather& objWeather,
                                          const CDLCommonData& objCommon, SpaceLoadArrays& arrays,
                                          const MonthFlags& CalcMonth) {
  const RunContext run(objCommon, objWeather.DesBaromPress(), CalcMonth, progress_);
  return SpaceLoadController(objAirSys, objWeather, run, arrays);
}

bool SpaceLoadEngine::SpaceLoadController(CAirSystem& objAirSys, const QMV42WOL::CWeather& objWeather,
                                          const RunContext& run, SpaceLoadArrays& arrays) {
  Procedure("SpaceLoadController()", [&] {
    const AirSystemPlan plan = PlanOf(objAirSys);
    std::optional<SpaceRecords> ownSpaces;
    ProjectSpaces spaces(objAirSys.GetDBHandle(), run.Settings(),
                         RunSpaceRecords(run, objAirSys.GetDBHandle(), ownSpaces));
    // Read once, so that the hour loops index plain arrays.
    const auto weather = std::make_unique<DesignWeather>();
    ReadDesignWeather(objWeather, *weather);
    SizingResults sizing;
    static_cast<void>(Run(plan, spaces, *weather, run, arrays, sizing));  // its faults have failed this run
    WriteSizing(sizing, objAirSys);
  });
  return !errors_.Failed();
}

}  // namespace VTMDesignLoadObj11
