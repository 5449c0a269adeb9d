#pragma once
// Whether an air system's stored design results are current before its
// reports, and the calculation that brings them up to date when they are not.
//
// A system needs calculating when it is not sized, when its design inputs
// changed since it was sized, or when its stored results are missing or were
// made by the other calculation method than the one the options now choose.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace QMV42WOL {
class CWeather;
}
namespace VTMSystemObj10 {
class CAirSystem;
}
namespace VTMDesignLoadObj11 {
class CDesignLoad;
}

namespace QRD41 {

// The calculation method the "RTSCalcMethod" setting chooses: radiant time
// series when it reads "True" in any case, transfer function otherwise. The
// options dialog and the stale check both read the setting through this, so a
// setting written as "FALSE" or "true" means the same to both.
int16_t ChosenCalculationMethod(std::string_view rtsCalcMethodSetting);

// Stored results are stale when they are missing, cannot be read whole for
// the zones and spaces of `system` (a file of another length), or were made
// by another method than `chosenMethod`. `facade` must be set up for the
// project; it is given `system` and then holds whatever the read found.
bool StoredResultsStale(VTMDesignLoadObj11::CDesignLoad& facade, VTMSystemObj10::CAirSystem& system,
                        int16_t chosenMethod);

// Not sized, or sized before its inputs changed.
bool NeedsCalculation(bool sized, bool designChanged);

enum class ResultsState {
  Current,     // the stored results stand; `facade` holds them
  Calculated,  // calculated and saved; the system is marked sized
  Failed,      // cancelled or failed: nothing saved; the system stays as marked
  NotSaved,    // calculated, but the results or the sized mark were not saved: not sized
};

// The run's calculation step for one air system, loaded in `system` with its
// header, inputs and zones. A sized system whose stored results are stale is
// first marked not sized and changed, in its file and its index row. A
// system that then needs calculating is calculated with `weather` by
// `chosenMethod` and its results saved; only when the save succeeds is it
// marked sized and unchanged.
ResultsState BringResultsUpToDate(VTMSystemObj10::CAirSystem& system, VTMDesignLoadObj11::CDesignLoad& facade,
                                  QMV42WOL::CWeather& weather, int16_t chosenMethod,
                                  const std::filesystem::path& indexDatabase);

}  // namespace QRD41
