#pragma once
// The calculation facade of one air system: it takes the run settings, runs
// the design calculation of the air system inside the caller's progress
// window, holds the results as a tree of result records, writes them to and
// reads them from the air system's design load results file, and hands the
// records out.
//
// Calculating (the system design reports):
//   CDesignLoad facade;
//   facade.SetProgressWindow(&dialog);          // optional
//   facade.Setup(settings);                     // RunSettings, filled by name
//   facade.Load(index);                         // stored results? which method?
//   if (facade.Calculate(system, weather, method)) facade.Save(index);
// Reading stored results (reports, equipment tag export):
//   facade.SetAirSystem(system);  facade.Setup(...);   // either order
//   if (facade.Load(index)) ... facade.DLZone(1)->DLSpace(1)->Space() ...
//
// Every procedure traps its own errors and reports them through OnError
// under "CDesignLoad" (the records' own errors come through unchanged). A
// facade may serve several calculations: each starts with its error and
// cancel flags cleared, so one failed or cancelled run does not fail the next.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "VTMDesignLoadObj11/inputs/SpaceLoadInputs.h"
#include "VTMDesignLoadObj11/inputs/SpaceRecords.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMDesignLoadObj11/results/ResultLimits.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "VTMDesignLoadObj11/run/CDLCommonData.h"
#include "VTMDesignLoadObj11/run/CalcProgress.h"
#include "VTMDesignLoadObj11/run/DesignLoadErrors.h"
#include "VTMDesignLoadObj11/run/DesignWarning.h"
#include "VTMDesignLoadObj11/run/RunContext.h"
#include "VTMDesignLoadObj11/run/RunErrors.h"
#include "VTMDesignLoadObj11/run/RunSettings.h"
#include "psychro/PsychroCalc.h"
#include "vb/Trap.h"

namespace VTMSystemObj10 {
class CAirSystem;
}
namespace QMV42WOL {
class CWeather;
}

namespace VTMDesignLoadObj11 {

class CDesignLoad final : private CalcRun {
 public:
  CDesignLoad();
  CDesignLoad(const CDesignLoad&) = delete;
  CDesignLoad& operator=(const CDesignLoad&) = delete;
  ~CDesignLoad();

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;
  // OnWarning(warning, library name, class name, procedure name): what a
  // calculation went on despite; it does not fail the run.
  vb::ErrorEvent OnWarning;
  // OnDesignWarning(warning): what the calculation found that the engineer
  // must know (run/DesignWarning.h); it does not fail the run either.
  DesignWarningEvent OnDesignWarning;

  // The window Calculate runs in; none (the default) runs it straight through.
  // The window must outlive the calculations it shows.
  void SetProgressWindow(CalcProgressWindow* window) { progress_ = window; }

  // The design calculation of objInAirSys with the project weather objInWthr
  // by method nCalculationMethod (TransferFunctionMethod or
  // RadiantTimeSeriesMethod). The facade keeps both references (also when it
  // fails) and fills the result tree; the air system receives its zones'
  // exhaust rates. True when the run completed without error; False before
  // Setup, after Cancel, and after an error it reported.
  [[nodiscard]] bool Calculate(VTMSystemObj10::CAirSystem& objInAirSys, QMV42WOL::CWeather& objInWthr, int32_t nCalculationMethod);

  // Writes the result tree to the results file of air system nIndex (in
  // WorkPath, named after DesLoadFilePrefix and the index) through a
  // temporary file that replaces the old one only when complete. False
  // before Setup, without a prefix, or when a record failed.
  [[nodiscard]] bool Save(int16_t nIndex);
  // Reads the results file of air system nIndex into the tree. False, with no
  // event, before Setup, without a prefix or when the file does not exist;
  // False after OnError when the file does not fit the tree's zones and
  // spaces (nothing is read then) or a record failed. A facade without an air
  // system reads only the system part, which tells the stored method.
  [[nodiscard]] bool Load(int16_t nIndex);
  // True when the results file of air system nIndex exists and Load would
  // read it whole into the tree of the facade's air system; no event either way.
  [[nodiscard]] bool ResultsFileFits(int16_t nIndex);
  // The first sizing result of the facade's air system, as its file keeps
  // them, beyond what the results the facade holds allow: a calculation
  // stores none, so a system holding one is calculated again, as a damaged
  // results file is. None when all lie within.
  std::optional<DamagedValue> SizingBeyondItsResults();

  // The result records themselves, for the engines to fill and the reports to read.
  CCDXXFileHeader& DXXFileHeader() { return m_results.DXXFileHeader(); }
  CCWthr& Weather() { return m_results.Weather(); }
  CCSSAir& SSAir() { return m_results.SSAir(); }
  CCHLAir& HLAir() { return m_results.HLAir(); }
  CCSPAir& SPAir() { return m_results.SPAir(); }
  CCDLAir& DLAir() { return m_results.DLAir(); }
  // Zone nIndex (from 1); outside the zones, OnError (9) and nullptr.
  CCHLZone* HLZone(int16_t nIndex);
  CCTSZone* TSZone(int16_t nIndex);
  CCDLZone* DLZone(int16_t nIndex);

  // The air system the results belong to: an empty one of the facade's own
  // until one is given. Setting it builds the empty result tree for its zones
  // and spaces and names the results after it.
  VTMSystemObj10::CAirSystem& AirSystem() { return *m_objAirSys; }
  void SetAirSystem(VTMSystemObj10::CAirSystem& objAirSys);

  // The run settings, stored as given (see CDLCommonData); the facade is
  // then set up. May be called again.
  void Setup(const RunSettings& settings);
  // The same from the eighteen settings in their storage order.
  void Setup(std::string_view szIndexDBName, std::string_view szWeatherDBName, std::string_view szErrorDBName,
             std::string_view szDesWthFileName, std::string_view szSpaceFileName,
             std::string_view szScheduleFileName, std::string_view szShadeFileName, std::string_view szDoorFileName,
             std::string_view szWallFileName, std::string_view szWindowFileName, std::string_view szRoofFileName,
             std::string_view szRTSDatabase, std::string_view szWorkPath, std::string_view szFilePrefix,
             std::string_view szDesLoadFilePrefix, bool bForPeakHour, int16_t nMonth, int16_t nHour);

 private:
  // ---- The run, driven by the progress window (or straight from Calculate)
  void RunCalcs() override;
  void SetCancel(bool bCancel) override { m_bCancel = bCancel; }
  // Lets the window handle a Cancel click; true (and the run failed) when
  // the user has cancelled.
  bool Cancelled();
  // The design months of the weather's range (wrapping over December).
  MonthFlags SetCalcMonthArray(const QMV42WOL::CWeather& objWthr);
  // The load engine, airflow sizing and system simulation, run over the
  // prepared results with the run's working arrays.
  void RunEngines(SpaceLoadArrays& arrays);
  // The results of a completed run: sizing summary, zone terminals, the air
  // system's design month range and its sized flag.
  void FinishRun(const SpaceLoadArrays& arrays, const SSAirRec& ssAir);

  // ---- Result assembly; each reports its own failure, marks the run failed
  // and lets the run go on to its next error test
  void AssignDxxFileHeader(std::string_view szSystemName, int16_t nCalcMethod);
  void AssignWeatherProps(const QMV42WOL::CWeather& objWthr);
  void SetZoneLevelExhaust();
  void AdjustZoneSensForDiversity();
  // Summary k of the air system's running space numbering at spaceDesign(k).
  void AssignSpcDesign(const OneBasedArray<SpaceSummaryRec>& spaceDesign);

  // ---- The result tree of the air system
  void CreateConstituentInstances();
  void InitConstituentProperties();
  VTMSystemObj10::CCZoneData& Zone(int16_t z);
  std::vector<int16_t> SpacesPerZone();

  std::filesystem::path ResultsFilePath(int16_t nIndex);

  const vb::ErrorSource& Source() const { return errors_.Source(); }

  RunErrors errors_;
  DesignLoadResults m_results;
  vb::Connection m_resultsRelay;
  std::unique_ptr<VTMSystemObj10::CAirSystem> m_ownAirSys;
  VTMSystemObj10::CAirSystem* m_objAirSys;
  psychro::PsychroCalc m_objPsychro;
  CDLCommonData m_obCommon;
  QMV42WOL::CWeather* m_objWthr = nullptr;
  CalcProgressWindow* progress_ = nullptr;
  // The context of the run under way, built when it starts, and the spaces
  // its stages read.
  std::optional<RunContext> run_;
  std::optional<SpaceRecords> spaces_;
  bool m_bSetup = false;
  bool m_bCancel = false;
  int16_t m_nCalcMethod = RadiantTimeSeriesMethod;
};

}  // namespace VTMDesignLoadObj11
