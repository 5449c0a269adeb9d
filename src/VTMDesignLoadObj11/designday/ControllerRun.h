#pragma once
// The working data of one design-day simulation: the zone records exchanged
// with the engine, the hour's outdoor state and loads, and the outputs of the
// engine's zone analyses, which keep their values from call to call; and
// what a design month simulated apart hands back.

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "VTMDesignLoadObj11/designday/CSysSimController.h"

namespace VTMDesignLoadObj11 {

// The zone load feed of one hour of a design month: the same on each of the
// month's days, since it follows from the month's loads and weather alone,
// so it is worked out on the first day and taken from here on the others.
struct CSysSimController::HourFeed {
  bool kept = false;
  std::vector<float> zoneSensLoad, skinHtrLoad, co2Generation, infilCFM, latent, latentUA;  // zone k at k - 1
  std::vector<float> plenum;  // zone k at k - 1: its part of the plenum heat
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
  std::vector<MonthHour<float>> zoneUA;                  // zone k at k - 1
  std::vector<std::vector<DesignRecord>> designRecords;  // zone k at k - 1
};

// A copy of the run's data as the set-up leaves them starts each design month.
struct CSysSimController::Run {
  explicit Run(int16_t zones)
      : SeiData(zones),
        CurrData(zones),
        moisture(zones),
        fZoneSensLoad(zones),
        fSkinHtrLoad(zones),
        fQZone(zones),
        bSpaceHtAvail(zones),
        bReheatAvail(zones) {
    fVentSch.Fill(0);
  }

  std::array<HourFeed, 24> monthFeed;  // of the design month under way

  OneBasedArray<SeiDataTYPE> SeiData;
  OneBasedArray<CurrDataTYPE> CurrData;
  OneBasedArray<ZoneMoisture> moisture;  // of the zone states in CurrData after a calculated hour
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
  // The engine's iterations whose passes ran out in the hour in SeoData.
  Simrel::UnsettledPasses unsettled;
  bool co2Undiluted = false;  // nothing diluted the CO2 of the hour in SeoData

  const DesignDayValues* tstat = nullptr;  // the thermostat schedule; non-zero in occupied hours
};

// The engine and the run's data as the last day before a move ahead left
// them: the days go on from here when the move does not hold.
struct CSysSimController::BeforeMove {
  std::unique_ptr<Simrel::CSimEngine> engine;
  Run run;
};

// What the result procedures of a stored hour read of the run's data.
struct CSysSimController::StoredHour {
  int16_t hour = 0;
  OneBasedArray<CurrDataTYPE> CurrData;
  OneBasedArray<ZoneMoisture> moisture;
  SeoDataTYPE SeoData;
  OneBasedArray<float> fSkinHtrLoad;
  float fSkinHtrFanKW = 0, fTamb = 0, fWamb = 0, fQPlenum = 0;
  Simrel::UnsettledPasses unsettled;
  bool co2Undiluted = false;
};

// What a design month met, in its order: the errors and warnings it reported,
// the design warnings it raised, each stored hour the engine calculated, and
// a failure that escaped every procedure (the run stops there).
struct CSysSimController::MonthLog {
  struct Report {
    bool warning = false;
    vb::ErrorInfo error;
    std::string library, className, procedure;
  };
  using Step = std::variant<Report, DesignWarning, StoredHour, std::exception_ptr>;
  std::vector<Step> steps;
};

struct CSysSimController::MonthOutcome {
  explicit MonthOutcome(int16_t m) : month(m) {}
  int16_t month;
  MonthLog log;
  // The month's controller with its engine, and the run's data, as the month left them.
  std::unique_ptr<CSysSimController> controller;
  std::unique_ptr<Run> run;
  // The heating design, run after the last flagged month on its engine.
  MonthLog heatingLog;
  bool heatingCalculated = false;
};

}  // namespace VTMDesignLoadObj11
