#pragma once
// The working data of one design-day simulation: the zone records exchanged
// with the engine, the hour's outdoor state and loads, and the outputs of the
// engine's zone analyses, which keep their values from call to call.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "VTMDesignLoadObj11/designday/CSysSimController.h"

namespace VTMDesignLoadObj11 {

// The zone load feed of one hour of a design month: the same on each of the
// month's days, since it follows from the month's loads and weather alone,
// so it is worked out on the first day and taken from here on the others.
struct CSysSimController::HourFeed {
  bool kept = false;
  std::vector<float> zoneSensLoad, skinHtrLoad, co2Generation, infilCFM;  // zone k at k - 1
  float skinHtrFanKW = 0, qPlenum = 0;
};

struct CSysSimController::Run {
  explicit Run(int16_t zones)
      : SeiData(zones), CurrData(zones), fZoneSensLoad(zones), fSkinHtrLoad(zones), fQZone(zones),
        bSpaceHtAvail(zones), bReheatAvail(zones) {
    fVentSch.Fill(0);
  }

  std::array<HourFeed, 24> monthFeed;  // of the design month under way

  OneBasedArray<SeiDataTYPE> SeiData;
  OneBasedArray<CurrDataTYPE> CurrData;
  SeoDataTYPE SeoData;
  OneBasedArray<float> fZoneSensLoad;  // Btu/h, net sensible load fed to the engine
  OneBasedArray<float> fSkinHtrLoad;   // Btu/h, outdoor-air-controlled heating units
  float fSkinHtrFanKW = 0;             // kW, their fans together
  Simrel::ZoneValues fQZone;
  Simrel::ZoneFlags bSpaceHtAvail, bReheatAvail;
  MonthHour<float> fVentSch;  // ventilation schedule fraction; 0 unless scheduled

  int32_t nDayType = 0;
  bool bOccupiedPeriod = false;
  float fTamb = 0, fWamb = 0;  // °F, lb/lb
  float fLatUA = 0;
  float fQPlenum = 0;  // Btu/h
  int16_t nFanStatus = 0;
  float fTColdDeck = 0, fTHotDeck = 0, fCycleRatio = 0;
  float fMaxPeople = 0;

  std::unique_ptr<DesignSchedules> schedules;
  const DesignDayValues* tstat = nullptr;  // the thermostat schedule; non-zero in occupied hours
};

}  // namespace VTMDesignLoadObj11
