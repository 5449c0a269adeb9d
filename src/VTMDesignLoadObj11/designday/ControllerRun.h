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

// What the latent correction of each storing hour reads of a zone's spaces,
// gathered at the first such hour: the latent UA summed over the zone's
// spaces for every design hour (each times its multiplier, in the spaces'
// order), and the design cooling record of each space with the hour it holds
// (the simulation changes only its latent loads).
struct CSysSimController::LatentGather {
  struct DesignRecord {
    int16_t month = 0, hour = 0;
    int space = 0;  // its running number over the zones
    CCComponentLoads* record = nullptr;
  };
  bool gathered = false;
  std::vector<MonthHour<float>> zoneUA;                  // zone k at k - 1
  std::vector<std::vector<DesignRecord>> designRecords;  // zone k at k - 1
};

struct CSysSimController::Run {
  explicit Run(int16_t zones)
      : SeiData(zones), CurrData(zones), fZoneSensLoad(zones), fSkinHtrLoad(zones), fQZone(zones),
        bSpaceHtAvail(zones), bReheatAvail(zones) {
    fVentSch.Fill(0);
  }

  std::array<HourFeed, 24> monthFeed;  // of the design month under way
  LatentGather coolingLatent;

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
