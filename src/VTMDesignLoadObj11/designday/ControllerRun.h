#pragma once
// The working data of one design-day simulation: the zone records exchanged
// with the engine, the hour's outdoor state and loads, and the outputs of the
// engine's zone analyses, which keep their values from call to call.

#include <cstdint>
#include <memory>

#include "VTMDesignLoadObj11/designday/CSysSimController.h"

namespace VTMDesignLoadObj11 {

struct CSysSimController::Run {
  explicit Run(int16_t zones)
      : SeiData(zones), CurrData(zones), fZoneSensLoad(zones), fSkinHtrLoad(zones), fQZone(zones),
        bSpaceHtAvail(zones), bReheatAvail(zones) {
    fVentSch.Fill(0);
  }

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
