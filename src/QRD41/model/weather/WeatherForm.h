#pragma once
// The weather form's rules: the site lists of the city weather database, the
// nine design values with their limits, the design months, which
// recomputations the next commit runs, and the commit that stores the
// project's design weather.
//
// The form calls the "user" operations (Click*, Change*, Leave*) only for
// the user's own actions; the model fills itself otherwise, and its own
// fills never count as edits. After a change the form re-reads the state
// (Refreshed).

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ElementStore/RecordCheck.h"
#include "QMV42WOL/CWeather.h"
#include "QRD41/model/weather/DesignDays.h"
#include "QRD41/model/weather/basWeather.h"
#include "dao/Database.h"
#include "vb/Event.h"

namespace QRD41 {

// The form's input controls, in validation order.
enum class WeatherControl {
  cboRegion,
  cboLocation,
  cboCity,
  csUnLatitude,
  csUnLongitude,
  csUnElevation,
  csUnSummerDB,
  csUnSummerWB,
  csUnDailyRange,
  csUnWinterDB,
  csUnWinterWB,
  csUnACN,
  cboDesClgMonthFirst,
  cboDesClgMonthLast,
  csUnTimeZone,
  chkDayLightSavings,
  dcalFirstDST,
  dcalLastDST,
};
inline constexpr int kWeatherFieldCount = 9;  // csUnLatitude .. csUnACN

// How far a site's longitude may lie from its time zone's meridian before
// the commit asks whether the zone is the site's: two hours of sun time.
inline constexpr double kLongitudeFromMeridian = 30;

// The longest location or city name a project stores.
using QMV42WOL::kSiteNameLength;

// A site list (region, location or city box): its entries, the selected one
// (-1 for none) and its text.
struct SiteList {
  std::vector<basWeather::ListEntry> entries;
  int selected = -1;
  std::string text;
  int16_t SelectedId() const { return selected < 0 ? int16_t{0} : entries[static_cast<size_t>(selected)].id; }
};

// A unit-aware numeric field: value and limits in its base unit (°F, °F
// difference, ft), its display format and unit code (0: no unit).
struct WeatherField {
  double value = 0;
  double min = 0;
  double max = 0;
  std::string format;
  int32_t unitCode = 0;
  // Held as the weather store holds it: stored in single precision.
  bool Valid() const { return ElementStore::RecordCheck::HoldsSingle(static_cast<float>(value), {min, max, unitCode}); }
};

// Why a location or city name refuses what the user puts in: an apostrophe
// or a vertical bar, or a name longer than a project stores.
inline constexpr int32_t kSiteNameCharacterRefused = 3220, kSiteNameTooLong = 3221;
// Why a key typed into the location or city box is refused (one of the two
// above), or 0 when it is kept: never an apostrophe or a vertical bar, and
// no printable character that makes the name longer than a project stores
// (unless it replaces a selection).
int32_t SiteNameKeyRefusal(const std::string& text, bool hasSelection, char32_t key);
// The text of a location or city box the user edited from `before` to
// `after`, by typing, pasting or dropping: an apostrophe or vertical bar the
// edit put in is taken out again, while one the name already had (from its
// list entry: "Chicago/O'Hare Arpt") stays.
std::string EditedSiteName(const std::string& before, const std::string& after);

class WeatherForm {
 public:
  // The project's working folder, the program folder and the file prefix.
  WeatherForm(std::filesystem::path workFolder, std::filesystem::path programFolder, std::string filePrefix);
  ~WeatherForm();
  WeatherForm(const WeatherForm&) = delete;
  WeatherForm& operator=(const WeatherForm&) = delete;

  // Opens the city weather database, fills the site lists and shows the
  // project's design weather; nothing counts as edited afterwards.
  void Load();

  // --- the user's actions ---------------------------------------------------
  void ClickRegion(int index);
  void ClickLocation(int index);
  void ChangeLocationText(const std::string& text);
  void ClickCity(int index);
  void ChangeCityText(const std::string& text);
  // Leaving a site box gives its text the database spelling of a matching
  // entry: only the spelling, the design values stay.
  void LeaveLocation();
  void LeaveCity();
  void ChangeField(WeatherControl field, double value);
  void LeaveSummerDB();
  // Focus entering or leaving the winter dry-bulb: the wet-bulb limits follow it.
  void FocusWinterDB();
  void ClickMonth(WeatherControl list, int position);
  void ChangeTimeZone(double utcHours);
  void ClickDayLightSavings(bool on);
  // The first (dcalFirstDST) or last (dcalLastDST) day of daylight saving time.
  void ChangeSavingDay(WeatherControl which, int16_t month, int16_t day);

  // Commit: true when nothing changed or the weather was validated, stored
  // and saved; false (nothing lost, still changed) otherwise. Every error of
  // the recomputations is shown and stops the commit, so design months that
  // could not be built are never saved.
  bool SaveWeatherData();
  // Re-reads the project's design weather into a new weather object.
  void ReadWeatherBinaryFile();
  // Runs the recomputations the change bits ask for and clears them.
  void SetUpFlags();

  // --- state the form shows -------------------------------------------------
  const SiteList& Regions() const { return regions_; }
  const SiteList& Locations() const { return locations_; }
  const SiteList& Cities() const { return cities_; }
  const WeatherField& Field(WeatherControl field) const { return fields_[FieldIndex(field)]; }
  // List position of the first or last design month, -1 for none.
  int MonthPosition(WeatherControl list) const { return months_[MonthIndex(list)]; }
  const std::string& DataSourceText() const { return dataSource_; }
  const SiteClock& Clock() const { return clock_; }
  // Whose design values a city picked from the lists brought (empty until
  // one is picked); for a stored site its limits refuse (kept for this form
  // by a conversion), whose clock its design days will run on once it is
  // corrected and saved: the city weather database's or the nearest
  // meridian's.
  std::string SiteNotice() const;
  // Whether the form holds what the project does not: a site, value or
  // month other than the stored one. An entry refused, or typed or picked
  // again as stored, is none.
  bool DataChanged() const;
  int32_t ChangeFlags() const { return mlChangeFlags_; }
  // What the stored weather, read as stored, holds that its limits refuse
  // (CWeather::HeldRefusals): the form shows the values marked, and saves
  // only once every field holds. Empty once a save stored the weather.
  const ElementStore::Refusals& HeldRefusals() const { return refusals_; }
  // The form's notice of them: each value with its limits in the units
  // shown, the fields marked and what only a save of the corrected site
  // builds anew (its design days); empty when there are none.
  std::string RefusedValuesText() const;
  QMV42WOL::CWeather& mobjWeather() { return *weather_; }

  vb::Event<> Refreshed;                     // the state changed: show it again
  vb::Event<WeatherControl> FocusRequested;  // validation put the focus here
  vb::Event<> ProjectModified;               // a user edit changed the project
  // What the user put into a box was refused, with the text id of why.
  vb::Event<WeatherControl, int32_t> EntryRefused;

 private:
  static size_t FieldIndex(WeatherControl field);
  static size_t MonthIndex(WeatherControl list);
  WeatherField& FieldRef(WeatherControl field) { return fields_[FieldIndex(field)]; }

  // Selects entry `index` of the list (nothing outside it) and runs its
  // click; a pick whose city cannot be taken leaves the earlier site whole.
  void ClickEntry(SiteList& list, int index, void (WeatherForm::*click)());
  void RegionClick();
  void LocationClick();
  void CityClick();
  void ShowStoredSite(const std::string& location, const std::string& city);
  void TakeListSpelling(SiteList& list);
  void ShowCityDetails(const basWeather::CityDesignValues& values);
  void SetMaxMinValues();
  void SetWinterDBMaximum();
  std::optional<WeatherControl> ValidateData() const;
  // False (the message shown) when the database's city cannot be read whole.
  bool UpdateCityDetails();
  void MarkEdited(int32_t changeBits);
  void ClockEdited(int32_t changeBits);
  // Asks whether a longitude far from the time zone's meridian is meant with
  // that zone; false (the focus on the longitude) when the engineer says no.
  bool LongitudeFitsTimeZone() const;
  void TakeCityClock(const basWeather::CityClock& read);
  std::string KeptClockNotice() const;
  // After the user's choice of a site or month: the project changed when the
  // form now differs from what it stores.
  void ChoiceMade();
  // What a commit would store of the form's site, values and months, as
  // the weather keeps them (single precision, names trimmed).
  struct StoredChoice {
    int16_t region = 0;
    std::string location, city;
    std::array<float, kWeatherFieldCount> values{};
    std::array<int, 2> months{-1, -1};
    uint32_t meridian = 0;  // the float's bits
    bool daylightSaving = false;
    basWeather::SavingDays days;
    bool operator==(const StoredChoice&) const = default;
  };
  StoredChoice Choice() const;
  // The values and data source the site came with (a city picked, the
  // stored weather read): a field edited back to them is no hand edit.
  void RememberSource();
  bool ValuesAsSourced() const;
  void SetListText(SiteList& list, const std::string& text);
  // A name the user edited into the location or city box: what it takes of
  // it, the refusal said at once.
  void EditSiteName(SiteList& list, WeatherControl box, const std::string& text);
  void Notify() { Refreshed.Raise(); }

  std::filesystem::path workFolder_;
  std::filesystem::path programFolder_;
  std::string filePrefix_;
  std::unique_ptr<QMV42WOL::CWeather> weather_;
  dao::Database indexDb_;
  bool cityDbOpen_ = false;

  SiteList regions_, locations_, cities_;
  std::array<WeatherField, kWeatherFieldCount> fields_;
  std::array<int, 2> months_{-1, -1};
  std::string dataSource_;
  std::string siteNotice_;
  // The values and clock the city the notice names brought: the notice
  // holds while the form shows them.
  struct BroughtValues {
    std::array<double, kWeatherFieldCount> values{};
    SiteClock clock;
    bool operator==(const BroughtValues&) const = default;
  };
  BroughtValues Shown() const;
  std::optional<BroughtValues> brought_;
  // Whose clock a stored site its limits refuse holds (KeptClockNotice).
  std::string keptClockNotice_;
  SiteClock clock_;
  // The longitude or time zone was typed since the site was read, picked or
  // committed: the commit checks that they belong together.
  bool clockTyped_ = false;
  // The city picked from the lists since the weather was read or committed:
  // the next commit takes its months, meridian and ground values.
  std::optional<int16_t> pickedCity_;
  int16_t mnLocationID_ = 0;
  // The city the lists' pick came to was not taken (said once).
  bool cityRefused_ = false;
  bool mbDataLoaded_ = false;
  StoredChoice stored_;
  ElementStore::Refusals refusals_;
  int32_t mlChangeFlags_ = 0;
  std::array<double, kWeatherFieldCount> sourceValues_{};
  std::string sourceCaption_;
  int32_t sourceFlags_ = 0;
};

}  // namespace QRD41
