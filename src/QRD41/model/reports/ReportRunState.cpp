#include "QRD41/model/reports/ReportRunState.h"

#include "QRD41/model/shell/ProjectState.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace VDL = VTMDesignLoadObj11;

int16_t ChosenCalculationMethod(std::string_view rtsCalcMethodSetting) {
  return OptionOn(rtsCalcMethodSetting) ? VDL::RadiantTimeSeriesMethod : VDL::TransferFunctionMethod;
}

bool StoredResultsStale(VDL::CDesignLoad& facade, VTMSystemObj10::CAirSystem& system, int16_t chosenMethod) {
  // Read for the system's zones and spaces, as its reports read them: a file
  // they cannot read whole is as stale as a missing one.
  facade.SetAirSystem(system);
  const auto systemIndex = static_cast<int16_t>(system.Index());
  if (!facade.ResultsFileFits(systemIndex) || !facade.Load(systemIndex)) return true;
  // The system's own sizing results are held to what its results allow.
  if (facade.SizingBeyondItsResults()) return true;
  return facade.DXXFileHeader().CalculationMethod() != chosenMethod;
}

bool NeedsCalculation(bool sized, bool designChanged) { return !sized || designChanged; }

namespace {

// Marks the system in its file and its index row; the index row is what the
// project tree and the next run read.
// False when the system file was not saved; the index row then stays as it was.
bool MarkSized(VTMSystemObj10::CAirSystem& system, bool sized, const std::filesystem::path& indexDatabase) {
  system.GetAirSystem().SetSized(sized);
  system.SetDesHasChanged(!sized);
  if (!system.Save(true)) return false;
  UpdateINXStatusFlags(indexDatabase, static_cast<int16_t>(system.Index()), sized, !sized);
  return true;
}

}  // namespace

ResultsState BringResultsUpToDate(VTMSystemObj10::CAirSystem& system, VDL::CDesignLoad& facade,
                                  QMV42WOL::CWeather& weather, int16_t chosenMethod,
                                  const std::filesystem::path& indexDatabase) {
  const auto index = static_cast<int16_t>(system.Index());
  if (system.GetAirSystem().Sized() && StoredResultsStale(facade, system, chosenMethod))
    MarkSized(system, false, indexDatabase);
  if (!NeedsCalculation(system.GetAirSystem().Sized(), system.DesHasChanged())) return ResultsState::Current;

  if (!facade.Calculate(system, weather, chosenMethod)) return ResultsState::Failed;
  if (!facade.Save(index)) {
    // Results that are not on disk must not pass for current ones.
    if (system.GetAirSystem().Sized()) MarkSized(system, false, indexDatabase);
    return ResultsState::NotSaved;
  }
  return MarkSized(system, true, indexDatabase) ? ResultsState::Calculated : ResultsState::NotSaved;
}

}  // namespace QRD41
