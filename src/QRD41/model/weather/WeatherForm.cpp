#include "QRD41/model/weather/WeatherForm.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "QMV42WOL/DesignProfiles.h"
#include "QMV42WOL/SavingTime.h"
#include "QMV42WOL/WeatherLimits.h"
#include "QMV42WOL/WeatherRecords.h"
#include "QRD41/model/shell/ProjectState.h"
#include "QRD41/model/shell/RefusedValues.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/weather/basWeatherReport.h"
#include "dao/DBEngine.h"
#include "units/UnitConverter.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace QRD41 {
namespace {

constexpr std::string_view kModule = "frmWeather";
constexpr int32_t kDataSourcePrefix = 3389;
constexpr int32_t kWeatherErrorContext = 3608;
// "%1, %2: design values, time zone and daylight saving time from the city
// weather database."
constexpr int32_t kCityPickedNotice = 3198;
// "%1, %2 has no design values in the city weather database: the site stays as it was."
constexpr int32_t kCityWithoutValues = 3234;
// "The time zone (%1 h from UTC) lies outside UTC-12 to UTC+14 ..."
constexpr int32_t kTimeZoneRange = 3199;
// "... a first and a last day of the year: month %1, day %2 is none."
constexpr int32_t kSavingDaysNeeded = 3200;
// "Daylight saving time cannot start and end on the same day (%1) ..."
constexpr int32_t kSavingDaysSame = 3219;
// "The clock of the project's design weather is damaged ...", then what.
constexpr int32_t kStoredClockDamaged = 3226;
// "The longitude %1° (west positive: %2) lies %3 hours of sun time from the
// meridian of the time zone %4 (%5) ...%6 Keep ...?", and its %6: "For a
// site at %1 the longitude is %2°."
constexpr int32_t kLongitudeFarFromZone = 3201, kLongitudeOtherWay = 3233;
// "The calculation refuses these stored values of the design weather. ..."
constexpr int32_t kRefusedValues = 6971;
// "The site %1 keeps the clock the city weather database gives it: %2. ..."
// and "No clock is known for the site %1: it was set to %2, the time zone
// whose meridian lies nearest its longitude of %3. ...": a site kept for its
// form, as its conversion said.
constexpr int32_t kKeptClockOfTheDatabase = 6990, kKeptClockOfTheNearestMeridian = 6991;
// "The value you entered is not valid." and "The %1 of %2 lies outside %3 to %4."
constexpr int32_t kInvalidValue = 3398, kValueOutsideLimits = 6870;

// Unit codes of the converter.

// The site's limits are the weather store's own: one rule for what a design
// weather may hold. Some follow other fields as they are typed (SetMaxMinValues).
WeatherField FieldOf(ElementStore::ValueRange limits, const char* format) {
  return {0, limits.low, limits.high, format, limits.unit};
}

std::array<WeatherField, kWeatherFieldCount> DesignFields() {
  namespace limits = QMV42WOL::WeatherLimits;
  return {{
      FieldOf(limits::Latitude, "##0.0"),
      FieldOf(limits::Longitude, "###0.0"),
      FieldOf(limits::Elevation, "####0.0"),
      FieldOf(limits::SummerDryBulb, "##0.0"),
      FieldOf(limits::SummerWetBulb, "##0.0"),  // limits follow the dry-bulb
      FieldOf(limits::DailyRange, "##0.0"),
      FieldOf(limits::WinterDryBulb, "##0.0"),  // upper limit follows summer
      FieldOf(limits::WinterWetBulb, "##0.0"),  // limits follow the dry-bulb
      FieldOf(limits::Clearness, "0.00"),
  }};
}

// A value of a field in the units the program shows.
double Shown(double english, const WeatherField& field) {
  return gobjUnitConverter ? gobjUnitConverter->ConvertValue(english, field.unitCode) : english;
}

// A value of a field as the field shows it, in the units the program shows,
// with their label; with more decimals than the field's where `decimals`
// asks for them.
std::string ShownWithUnit(double english, const WeatherField& field, int decimals) {
  const units::UnitDefinition* fixed = units::FixedUnit(field.unitCode);
  const std::string label = gobjUnitConverter ? gobjUnitConverter->UnitLabel(field.unitCode)
                            : fixed           ? std::string(fixed->EnglishLabel)
                                              : std::string();
  const double value = Shown(english, field);
  const std::string number = decimals > vb::PatternDecimals(field.format)
                                 ? vb::DecimalText(value, decimals)
                                 : vb::Trim(vb::FormatNumber(value, field.format));
  return label.empty() ? number : number + " " + label;
}

// Why a commit refuses a site value: which, what it holds and the limits it
// lies outside, as its field shows them, with the decimals that keep the
// value outside the limits where the field's would not (a limit that follows
// another field lies anywhere). The fields are the site values of the
// weather limits, in their order.
static_assert(std::size(QMV42WOL::WeatherLimits::kSiteValues) == kWeatherFieldCount);
std::string OutsideLimitsText(const WeatherField& field, size_t index) {
  const std::string name(QMV42WOL::WeatherLimits::kSiteValues[index].name);
  const vb::RefusedDecimals decimals = vb::DecimalsApart(Shown(field.value, field), Shown(field.min, field),
                                                         Shown(field.max, field), vb::PatternDecimals(field.format));
  return Text(kInvalidValue) + "\r\n" +
         WithNames(Text(kValueOutsideLimits), {name, ShownWithUnit(field.value, field, decimals.value),
                                               ShownWithUnit(field.min, field, decimals.limits),
                                               ShownWithUnit(field.max, field, decimals.limits)});
}

std::string DataSourceCaption(const std::string& description) {
  return Text(kDataSourcePrefix) + " " + vb::Trim(description);
}

int FindEntry(const SiteList& list, const std::string& text, bool ignoreCase) {
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const std::string& name = list.entries[i].name;
    if (ignoreCase ? vb::EqualsNoCase(name, text) : name == text) return static_cast<int>(i);
  }
  return -1;
}

// Replaces the list's entries and selects the first; false (list kept) when
// the query gave none.
bool Refill(SiteList& list, const std::optional<std::vector<basWeather::ListEntry>>& entries) {
  if (!entries || entries->empty()) return false;
  list.entries = *entries;
  list.selected = 0;
  list.text = list.entries.front().name;
  return true;
}

// Characters a site name never gets from the user: the apostrophe and the
// vertical bar.
bool RefusedInSiteName(char32_t c) { return c == U'\'' || c == U'|'; }

}  // namespace

int32_t SiteNameKeyRefusal(const std::string& text, bool hasSelection, char32_t key) {
  if (RefusedInSiteName(key)) return kSiteNameCharacterRefused;
  if (hasSelection || key < 32) return 0;
  return QMV42WOL::SiteNameLength(text) + 1 <= kSiteNameLength ? 0 : kSiteNameTooLong;
}

std::string EditedSiteName(const std::string& before, const std::string& after) {
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  // Both characters are single bytes in UTF-8, never part of another character.
  std::string inserted = after.substr(head, after.size() - head - tail);
  std::erase_if(inserted, [](char c) { return RefusedInSiteName(static_cast<unsigned char>(c)); });
  return after.substr(0, head) + inserted + after.substr(after.size() - tail);
}

WeatherForm::WeatherForm(std::filesystem::path workFolder, std::filesystem::path programFolder,
                         std::string filePrefix)
    : workFolder_(std::move(workFolder)),
      programFolder_(std::move(programFolder)),
      filePrefix_(std::move(filePrefix)),
      weather_(std::make_unique<QMV42WOL::CWeather>()),
      fields_(DesignFields()) {}

WeatherForm::~WeatherForm() {
  if (cityDbOpen_) basWeather::WeatherCloseCon();
}

size_t WeatherForm::FieldIndex(WeatherControl field) {
  const int index = static_cast<int>(field) - static_cast<int>(WeatherControl::csUnLatitude);
  if (index < 0 || index >= kWeatherFieldCount) vb::Raise(vb::err::SubscriptOutOfRange);
  return static_cast<size_t>(index);
}

size_t WeatherForm::MonthIndex(WeatherControl list) {
  if (list == WeatherControl::cboDesClgMonthFirst) return 0;
  if (list == WeatherControl::cboDesClgMonthLast) return 1;
  vb::Raise(vb::err::SubscriptOutOfRange);
}

void WeatherForm::Load() {
  Trapped(kModule, "Form_Load", [&] {
    mbDataLoaded_ = false;
    cityDbOpen_ = basWeather::WeatherOpenCon(programFolder_, filePrefix_);
    Refill(regions_, basWeather::FetchRegion());
    ReadWeatherBinaryFile();
  });
  mbDataLoaded_ = true;
  mlChangeFlags_ = 0;
  Notify();
}

// --- site lists -----------------------------------------------------------------

void WeatherForm::ClickEntry(SiteList& list, int index, void (WeatherForm::*click)()) {
  if (index < 0 || index >= static_cast<int>(list.entries.size())) return;
  // A region or a location brings its first city: the lists, the location
  // and the marks are the site's as much as the city is.
  const SiteList regions = regions_, locations = locations_, cities = cities_;
  const int16_t location = mnLocationID_;
  const int32_t changeFlags = mlChangeFlags_;
  list.selected = index;
  list.text = list.entries[static_cast<size_t>(index)].name;
  cityRefused_ = false;
  (this->*click)();
  if (cityRefused_) {
    regions_ = regions;
    locations_ = locations;
    cities_ = cities;
    mnLocationID_ = location;
    mlChangeFlags_ = changeFlags;
  } else {
    ChoiceMade();
  }
  Notify();
}

void WeatherForm::ClickRegion(int index) { ClickEntry(regions_, index, &WeatherForm::RegionClick); }

void WeatherForm::RegionClick() {
  Trapped(kModule, "cboRegion_Click", [&] {
    if (Refill(locations_, basWeather::FetchLocation(regions_.SelectedId()))) LocationClick();
    MarkEdited(kSiteChosen | kSolarChanged);
  });
}

void WeatherForm::ClickLocation(int index) { ClickEntry(locations_, index, &WeatherForm::LocationClick); }

// A value or clock typed over the picked city's is no longer the
// database's: the notice holds while the form shows what the city brought.
// A site stored with values the calculation refuses says whose clock its
// design days will run on once it is corrected.
std::string WeatherForm::SiteNotice() const {
  if (brought_ && *brought_ == Shown()) return siteNotice_;
  return refusals_.empty() ? std::string() : keptClockNotice_;
}

// Whose clock a stored site holds, as its conversion gave it: the city
// weather database's for the site it names (with the database's note), or
// the time zone whose meridian lies nearest its longitude, without daylight
// saving time; nothing for another clock.
std::string WeatherForm::KeptClockNotice() const {
  const QMV42WOL::CWeather& w = *weather_;
  const std::string city = vb::Trim(w.DesCityName()), location = vb::Trim(w.DesStateName());
  const std::string site = city + ", " + location;
  int16_t cityID = 0;
  if (mnLocationID_ != 0) basWeather::CityExists(mnLocationID_, city, cityID);
  std::optional<basWeather::CityClock> read;
  if (cityID != 0 && basWeather::FetchCityClock(cityID, read) && read) {
    const SiteClock database{-read->timeZoneMeridian / kDegreesPerHour, read->saving.has_value(),
                             read->saving.value_or(clock_.days)};
    if (database == clock_) {
      std::string notice = WithNames(Text(kKeptClockOfTheDatabase),
                                     {site, ClockText(clock_.utcHours, clock_.daylightSaving, clock_.days)});
      if (read->note != 0) notice += " " + ClockNoteText(read->note, city, location);
      return notice;
    }
  }
  if (!clock_.daylightSaving && clock_.utcHours == NearestTimeZone(w.DesLongitude()))
    return WithNames(Text(kKeptClockOfTheNearestMeridian),
                     {site, ClockText(clock_.utcHours, false, clock_.days), LongitudeName(w.DesLongitude())});
  return {};
}

WeatherForm::BroughtValues WeatherForm::Shown() const {
  BroughtValues shown{{}, clock_};
  for (size_t i = 0; i < fields_.size(); ++i) shown.values[i] = fields_[i].value;
  return shown;
}

// A name typed into a site box renames the site: the design values stay
// those of the city last picked (or stored), whatever list entry the name
// spells or starts.
void WeatherForm::ChangeLocationText(const std::string& text) {
  EditSiteName(locations_, WeatherControl::cboLocation, text);
}

// A name pasted or dropped in whole is refused at once when it is longer
// than a project stores, not only at the commit.
void WeatherForm::EditSiteName(SiteList& list, WeatherControl box, const std::string& text) {
  const std::string taken = EditedSiteName(list.text, text);
  if (QMV42WOL::SiteNameLength(taken) > kSiteNameLength &&
      QMV42WOL::SiteNameLength(taken) > QMV42WOL::SiteNameLength(list.text)) {
    EntryRefused.Raise(box, kSiteNameTooLong);
  } else {
    if (taken != text) EntryRefused.Raise(box, kSiteNameCharacterRefused);
    SetListText(list, taken);
    ChoiceMade();
  }
  Notify();
}

void WeatherForm::LocationClick() {
  Trapped(kModule, "cboLocation_Click", [&] {
    const bool loaded = mbDataLoaded_;
    mnLocationID_ = locations_.SelectedId();
    if (mnLocationID_ != 0) {
      mbDataLoaded_ = false;
      if (Refill(cities_, basWeather::FetchCity(mnLocationID_))) CityClick();
      mbDataLoaded_ = loaded;
    }
    MarkEdited(kSiteChosen | kSolarChanged);
  });
}

void WeatherForm::ClickCity(int index) { ClickEntry(cities_, index, &WeatherForm::CityClick); }

void WeatherForm::ChangeCityText(const std::string& text) { EditSiteName(cities_, WeatherControl::cboCity, text); }

// The city picked from its list (or the first of a location or region
// picked) brings its design values; the form says whose they are.
void WeatherForm::CityClick() {
  Trapped(kModule, "cboCity_Click", [&] {
    if (const int16_t city = cities_.SelectedId(); city > 0) {
      std::optional<basWeather::CityDesignValues> values;
      std::optional<basWeather::CityClock> clock;
      // The city's values and its clock are taken together or not at all:
      // its design days never run on another site's clock. A reading that
      // fails has said why; a city without them is named here.
      const bool read =
          basWeather::FetchCityDetails(city, values) && (!values || basWeather::FetchCityClock(city, clock));
      if (!values || !clock) {
        if (read) ShowErrorMessage(WithNames(Text(kCityWithoutValues), {cities_.text, locations_.text}));
        cityRefused_ = true;
        return;
      }
      const bool loaded = mbDataLoaded_;
      mbDataLoaded_ = false;
      ShowCityDetails(*values);
      // The city's values replace whatever was typed before it: its days
      // are built from its own months and its source is the database's.
      mlChangeFlags_ &= ~(kHandEdited | kDesignTempsEdited);
      dataSource_ = DataSourceCaption(basWeather::GetDataSource(city));
      pickedCity_ = city;
      TakeCityClock(*clock);
      siteNotice_ = WithNames(Text(kCityPickedNotice), {cities_.text, locations_.text});
      if (clock->note != 0) siteNotice_ += " " + ClockNoteText(clock->note, cities_.text, locations_.text);
      brought_ = Shown();
      mbDataLoaded_ = loaded;
      SetMaxMinValues();
    } else {
      dataSource_.clear();
    }
    MarkEdited(kSiteChosen | kSolarChanged);
    RememberSource();
  });
}

// The city's time zone, and its daylight saving time where it keeps one:
// a city that keeps none turns it off and leaves its days as they were.
void WeatherForm::TakeCityClock(const basWeather::CityClock& read) {
  clock_.utcHours = -read.timeZoneMeridian / kDegreesPerHour;
  clock_.daylightSaving = read.saving.has_value();
  if (read.saving) clock_.days = *read.saving;
  clockTyped_ = false;
}

void WeatherForm::ShowCityDetails(const basWeather::CityDesignValues& v) {
  const double values[kWeatherFieldCount] = {v.latitude, v.longitude, v.elevation, v.summerDB,  v.summerWB,
                                             v.dailyRange, v.winterDB, v.winterWB, v.atmosClear};
  // As the weather stores them (single precision): what the form shows once
  // a city is picked is what it shows once the project is opened again
  // (50.05° is 50.0, not 50.1 and then 50.0).
  for (int i = 0; i < kWeatherFieldCount; ++i) fields_[static_cast<size_t>(i)].value = static_cast<float>(values[i]);
}

void WeatherForm::SetListText(SiteList& list, const std::string& text) {
  list.text = text;
  list.selected = FindEntry(list, text, false);
}

void WeatherForm::LeaveLocation() { TakeListSpelling(locations_); }
void WeatherForm::LeaveCity() { TakeListSpelling(cities_); }

// Only the spelling: a name is no pick, however it matches.
void WeatherForm::TakeListSpelling(SiteList& list) {
  const int match = FindEntry(list, list.text, true);
  if (match < 0 || list.entries[static_cast<size_t>(match)].name == list.text) return;
  SetListText(list, list.entries[static_cast<size_t>(match)].name);
  ChoiceMade();
  Notify();
}

// --- numeric fields and months ----------------------------------------------------

void WeatherForm::ChangeField(WeatherControl field, double value) {
  Trapped(kModule, "csUnField_Change", [&] {
    FieldRef(field).value = value;
    if (!mbDataLoaded_) return;
    if (field == WeatherControl::csUnLongitude) clockTyped_ = true;
    if (field == WeatherControl::csUnSummerDB || field == WeatherControl::csUnElevation) SetMaxMinValues();
    const bool siteGeometry = field == WeatherControl::csUnLatitude || field == WeatherControl::csUnLongitude ||
                              field == WeatherControl::csUnACN;
    if (ValuesAsSourced()) {
      // A refused entry, or one typed back: the site keeps its source.
      dataSource_ = sourceCaption_;
      mlChangeFlags_ = sourceFlags_;
      return;
    }
    dataSource_ = DataSourceCaption(basWeather::UpdateDataSource(kHandEditedSource));
    MarkEdited((siteGeometry ? kSolarChanged : kDesignTempsEdited) | kHandEdited);
  });
  Notify();
}

void WeatherForm::RememberSource() {
  for (size_t i = 0; i < fields_.size(); ++i) sourceValues_[i] = fields_[i].value;
  sourceCaption_ = dataSource_;
  sourceFlags_ = mlChangeFlags_;
}

bool WeatherForm::ValuesAsSourced() const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].value != sourceValues_[i]) return false;
  return true;
}

void WeatherForm::LeaveSummerDB() {
  SetWinterDBMaximum();
  Notify();
}

void WeatherForm::FocusWinterDB() {
  SetMaxMinValues();
  Notify();
}

void WeatherForm::ClickMonth(WeatherControl list, int position) {
  months_[MonthIndex(list)] = (position >= 0 && position < 12) ? position : -1;
  MarkEdited(0);
  ChoiceMade();
  Notify();
}

// Raised at each key typed: the project changes only once the field stores
// a zone other than the one it held, as with every number field.
void WeatherForm::ChangeTimeZone(double utcHours) {
  clock_.utcHours = utcHours;
  clockTyped_ = true;
  MarkEdited(kSolarChanged);
  Notify();
}

void WeatherForm::ClickDayLightSavings(bool on) {
  clock_.daylightSaving = on;
  ClockEdited(kSolarChanged | kSavingChanged);
}

void WeatherForm::ChangeSavingDay(WeatherControl which, int16_t month, int16_t day) {
  if (which != WeatherControl::dcalFirstDST && which != WeatherControl::dcalLastDST)
    vb::Raise(vb::err::SubscriptOutOfRange);
  basWeather::SavingDays& days = clock_.days;
  (which == WeatherControl::dcalFirstDST ? days.firstMonth : days.lastMonth) = month;
  (which == WeatherControl::dcalFirstDST ? days.firstDay : days.lastDay) = day;
  ClockEdited(kSolarChanged | kSavingChanged);
}

void WeatherForm::ClockEdited(int32_t changeBits) {
  MarkEdited(changeBits);
  ChoiceMade();
  Notify();
}

void WeatherForm::MarkEdited(int32_t changeBits) {
  if (mbDataLoaded_) mlChangeFlags_ |= changeBits;
}

void WeatherForm::ChoiceMade() {
  if (DataChanged()) ProjectModified.Raise();
}

WeatherForm::StoredChoice WeatherForm::Choice() const {
  StoredChoice choice{regions_.SelectedId(), vb::Trim(locations_.text), vb::Trim(cities_.text), {}, months_};
  for (size_t i = 0; i < fields_.size(); ++i) choice.values[i] = static_cast<float>(fields_[i].value);
  // Compared as stored, bit for bit: a time zone stored as no number is
  // no change while the form still holds it.
  choice.meridian = std::bit_cast<uint32_t>(static_cast<float>(-kDegreesPerHour * clock_.utcHours + 0.0));
  choice.daylightSaving = clock_.daylightSaving;
  choice.days = clock_.days;
  return choice;
}

std::string WeatherForm::RefusedValuesText() const {
  if (refusals_.empty()) return {};
  // The form's fields as now typed, each against the limits it now has (a
  // wet-bulb's follow the dry-bulb typed): a value corrected leaves the
  // notice, one typed wrong again is listed as typed. What the form does not
  // show (the months' design days, the pressure) is listed as stored: only
  // the save builds it anew.
  const auto onTheForm = [](const ElementStore::Refusal& refusal) {
    return std::ranges::any_of(QMV42WOL::WeatherLimits::kSiteValues,
                               [&](const auto& site) { return refusal.field == site.name; });
  };
  ElementStore::Refusals now;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const WeatherField& field = fields_[i];
    if (field.Valid()) continue;
    ElementStore::Refusal refusal = refusals_.front();
    refusal.field = QMV42WOL::WeatherLimits::kSiteValues[i].name;
    refusal.value = field.value;
    refusal.range = {field.min, field.max, field.unitCode};
    refusal.shown.clear();
    refusal.why.clear();
    refusal.replacedBySaving = false;
    now.push_back(std::move(refusal));
  }
  for (const ElementStore::Refusal& refusal : refusals_)
    if (!onTheForm(refusal)) now.push_back(refusal);
  return QRD41::RefusedValuesText(kRefusedValues, now);
}

bool WeatherForm::StoredRefused() const {
  return mbDataLoaded_ && (!refusals_.empty() || (weather_ && !weather_->ClockFault().empty()));
}

bool WeatherForm::DataChanged() const { return mbDataLoaded_ && !(Choice() == stored_); }

// The limits as the weather store holds the values to them, unrounded: a
// value the form takes is one the store takes (a limit rounded to the
// field's pattern could let through a wet-bulb above a dry-bulb of more
// decimals than shown).
void WeatherForm::SetWinterDBMaximum() {
  FieldRef(WeatherControl::csUnWinterDB).max =
      QMV42WOL::WeatherLimits::WinterDryBulbBelow(Field(WeatherControl::csUnSummerDB).value).high;
}

void WeatherForm::SetMaxMinValues() {
  namespace limits = QMV42WOL::WeatherLimits;
  SetWinterDBMaximum();
  // As the weather stores them: in single precision.
  const auto stored = [&](WeatherControl field) { return static_cast<float>(Field(field).value); };
  const float elevation = stored(WeatherControl::csUnElevation);
  const auto take = [&](WeatherControl field, ElementStore::ValueRange range) {
    FieldRef(field).min = range.low;
    FieldRef(field).max = range.high;
  };
  take(WeatherControl::csUnSummerWB, limits::SummerWetBulbWithin(stored(WeatherControl::csUnSummerDB), elevation));
  take(WeatherControl::csUnWinterWB, limits::WinterWetBulbWithin(stored(WeatherControl::csUnWinterDB), elevation));
}

// --- commit -------------------------------------------------------------------------

std::optional<WeatherControl> WeatherForm::ValidateData() const {
  struct Check {
    bool failed;
    int32_t message;
    WeatherControl focus;
  };
  const auto longName = [](const std::string& text) { return QMV42WOL::SiteNameLength(text) > kSiteNameLength; };
  const Check sites[] = {
      {vb::Trim(regions_.text).empty(), 3174, WeatherControl::cboRegion},
      {vb::Trim(locations_.text).empty(), 3175, WeatherControl::cboLocation},
      {longName(locations_.text), 3176, WeatherControl::cboLocation},
      {vb::Trim(cities_.text).empty(), 3177, WeatherControl::cboCity},
      {longName(cities_.text), 3178, WeatherControl::cboCity},
  };
  for (const Check& check : sites)
    if (check.failed) return ShowErrorMessage(Text(check.message)), check.focus;
  for (int i = 0; i < kWeatherFieldCount; ++i) {
    if (!fields_[static_cast<size_t>(i)].Valid()) {
      ShowErrorMessage(OutsideLimitsText(fields_[static_cast<size_t>(i)], static_cast<size_t>(i)));
      return static_cast<WeatherControl>(static_cast<int>(WeatherControl::csUnLatitude) + i);
    }
  }
  if (months_[0] < 0) return ShowErrorMessage(Text(3179)), WeatherControl::cboDesClgMonthFirst;
  if (months_[1] < 0) return ShowErrorMessage(Text(3180)), WeatherControl::cboDesClgMonthLast;
  if (!(clock_.utcHours >= kEarliestTimeZone && clock_.utcHours <= kLatestTimeZone))
    return ShowErrorMessage(WithNames(Text(kTimeZoneRange), {vb::PrintNumber(clock_.utcHours, 'g', 7)})),
           WeatherControl::csUnTimeZone;
  if (clock_.daylightSaving) {
    const basWeather::SavingDays& d = clock_.days;
    const auto noDay = [](int16_t month, int16_t day) {
      return WithNames(Text(kSavingDaysNeeded), {std::to_string(month), std::to_string(day)});
    };
    switch (QMV42WOL::CheckSavingPeriod(d.firstMonth, d.firstDay, d.lastMonth, d.lastDay)) {
      case QMV42WOL::SavingPeriodFault::kFirstDay:
        return ShowErrorMessage(noDay(d.firstMonth, d.firstDay)), WeatherControl::dcalFirstDST;
      case QMV42WOL::SavingPeriodFault::kLastDay:
        return ShowErrorMessage(noDay(d.lastMonth, d.lastDay)), WeatherControl::dcalLastDST;
      case QMV42WOL::SavingPeriodFault::kOneDay:
        return ShowErrorMessage(
                   WithNames(Text(kSavingDaysSame), {MonthName(d.firstMonth) + " " + std::to_string(d.firstDay)})),
               WeatherControl::dcalLastDST;
      case QMV42WOL::SavingPeriodFault::kNone:
        break;
    }
  }
  return std::nullopt;
}

namespace {

// Degrees between two longitudes, the short way round.
double DegreesApart(double a, double b) {
  const double apart = std::fmod(std::fabs(a - b), 360.0);
  return std::min(apart, 360 - apart);
}

}  // namespace

// The sun of the design days runs on the time zone's meridian: a longitude
// typed far from it (a site of another continent typed over the city last
// picked, or an east longitude typed positive) would put noon hours off the
// site's clock. The question names the longitude as the weather reads it,
// and the reading of it that fits the time zone.
bool WeatherForm::LongitudeFitsTimeZone() const {
  const double meridian = -kDegreesPerHour * clock_.utcHours;
  const double longitude = Field(WeatherControl::csUnLongitude).value;
  const double degrees = DegreesApart(longitude, meridian);
  if (degrees <= kLongitudeFromMeridian) return true;
  const std::string& format = Field(WeatherControl::csUnLongitude).format;
  const std::string typed = vb::Trim(vb::FormatNumber(longitude, format));
  const std::string otherWay =
      DegreesApart(-longitude, meridian) <= kLongitudeFromMeridian
          ? " " + WithNames(Text(kLongitudeOtherWay),
                            {LongitudeName(-longitude), vb::Trim(vb::FormatNumber(-longitude, format))})
          : std::string();
  const std::string question =
      WithNames(Text(kLongitudeFarFromZone),
                {typed, LongitudeName(longitude), vb::FormatNumber(degrees / kDegreesPerHour, "#0.0"),
                 UtcName(clock_.utcHours), LongitudeName(meridian), otherWay});
  return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

bool WeatherForm::SaveWeatherData() {
  // A weather stored with values its limits refuse is checked though nothing
  // was typed: OK then says what is still to correct, or stores what the
  // form holds, instead of leaving the weather every reader refuses.
  if (!CommitChecks(DataChanged(), StoredRefused())) return true;
  return Trapped(kModule, "SaveWeatherData", false, [&] {
    if (const std::optional<WeatherControl> invalid = ValidateData()) {
      FocusRequested.Raise(*invalid);
      return false;
    }
    if (clockTyped_ && !LongitudeFitsTimeZone()) {
      FocusRequested.Raise(WeatherControl::csUnLongitude);
      return false;
    }
    // Every error of the weather from here on is shown and stops the commit:
    // months the recomputation could not build are never saved as the new
    // site's, and the edits stay pending (their recomputations too), so the
    // command that asked for the commit does not go on as if they were stored.
    bool failed = false;
    vb::Connection shown = weather_->OnError.Connect([&failed](const vb::ErrorInfo& error, std::string_view library,
                                                               std::string_view cls, std::string_view procedure) {
      failed = true;
      ShowObjectError(error, Text(kWeatherErrorContext), library, cls, procedure);
    });
    const int32_t pending = mlChangeFlags_;
    // A weather stored with values its limits refuse was never calculated
    // with: its design days are built anew from the corrected site.
    if (!refusals_.empty()) mlChangeFlags_ |= kDesignTempsEdited | kSolarChanged;
    bool stored = UpdateCityDetails();
    if (stored) {
      SetUpFlags();
      stored = !failed && weather_->Save(QMV42WOL::WIOL_DESIGN);
    }
    if (!stored) {
      mlChangeFlags_ = pending;
      return false;
    }
    RememberSource();  // what is stored now is where the values come from
    stored_ = Choice();
    if (!refusals_.empty()) {
      refusals_.clear();  // the weather stored holds none
      Notify();
    }
    pickedCity_.reset();
    clockTyped_ = false;
    return true;
  });
}

bool WeatherForm::UpdateCityDetails() {
  QMV42WOL::CWeather& w = *weather_;
  w.SetDesCityName(vb::Trim(cities_.text));
  w.SetDesStateName(vb::Trim(locations_.text));
  w.SetRegion(regions_.SelectedId());
  auto value = [&](WeatherControl field) { return static_cast<float>(Field(field).value); };
  w.SetDesLatitude(value(WeatherControl::csUnLatitude));
  w.SetDesLongitude(value(WeatherControl::csUnLongitude));
  w.SetDesElevation(value(WeatherControl::csUnElevation));
  w.SetSummerDB(value(WeatherControl::csUnSummerDB));
  w.SetSummerWB(value(WeatherControl::csUnSummerWB));
  w.SetDailyRange(value(WeatherControl::csUnDailyRange));
  w.SetWinterDB(value(WeatherControl::csUnWinterDB));
  w.SetWinterWB(value(WeatherControl::csUnWinterWB));
  w.SetAtmosClear(value(WeatherControl::csUnACN));
  w.SetFirstDesMonth(static_cast<int16_t>(months_[0] + 1));
  w.SetLastDesMonth(static_cast<int16_t>(months_[1] + 1));

  // Only a city picked since the last commit brings the database's months,
  // meridian and ground values: a typed name is a new name for the site the
  // weather already holds.
  const std::optional<int16_t> city = pickedCity_;
  if (!city) return true;
  // The database's city is taken whole or not at all: a damaged row of it
  // (told to the user, naming the row) stops the commit before its name is
  // stored with another city's values or months.
  std::optional<basWeather::CityDesignValues> designValues;
  basWeather::CalculatedValues values{w.SoilConductivity(), w.GrdReflect(), w.DesTZMeridian()};
  if (!basWeather::FetchCityDetails(*city, designValues) || !basWeather::GetCalculatedValues(*city, values, w))
    return false;
  w.SetDesSourceCodeString(basWeather::GetDataSource(*city));
  w.SetGrdReflect(values.groundReflectivity);
  w.SetSoilConductivity(values.soilConductivity);
  return true;
}

void WeatherForm::SetUpFlags() {
  BuildDesignDays(*weather_, clock_, mlChangeFlags_, programFolder_);
  mlChangeFlags_ = 0;
}

void WeatherForm::ReadWeatherBinaryFile() {
  // The form's own fills are no edits, also on a loaded form (the options
  // dialog re-reads the weather in the new unit system).
  const bool loaded = mbDataLoaded_;
  mbDataLoaded_ = false;
  Trapped(kModule, "ReadWeatherBinaryFile", [&] {
    weather_ = std::make_unique<QMV42WOL::CWeather>();
    const std::filesystem::path base = workFolder_ / filePrefix_;
    indexDb_ = dao::DBEngine::Instance().OpenDatabase(IndexDatabasePath(workFolder_.string(), filePrefix_));
    weather_->SetDBHandle(indexDb_);
    weather_->SetDesFileName(base.string() + "WTD.DAT");
    // The one form a damaged clock is corrected on reads it as stored.
    weather_->TakeClockAsStored();
    {
      // The one form a weather is corrected on reads it as stored: a value
      // its limits refuse is shown marked, to be corrected here. A file that
      // cannot be read at all is named as it is refused; the form then holds
      // no site.
      const vb::Connection refused = weather_->OnError.Connect(
          [](const vb::ErrorInfo& error, std::string_view library, std::string_view cls, std::string_view procedure) {
            ShowObjectError(error, Text(kWeatherErrorContext), library, cls, procedure);
          });
      const bool read =
          weather_->LoadAsStored(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA);
      refusals_ = read ? weather_->HeldRefusals() : ElementStore::Refusals{};
    }
    const QMV42WOL::CWeather& w = *weather_;
    // Shown as stored, to be corrected here: said at once, with its value.
    if (const std::string fault = w.ClockFault(); !fault.empty())
      ShowErrorMessage(Text(kStoredClockDamaged) + "\n\n" + fault);
    const auto region = std::find_if(regions_.entries.begin(), regions_.entries.end(),
                                     [&](const basWeather::ListEntry& e) { return e.id == w.Region(); });
    if (region != regions_.entries.end()) {
      regions_.selected = static_cast<int>(region - regions_.entries.begin());
      regions_.text = region->name;
    }
    ShowStoredSite(vb::Trim(w.DesStateName()), vb::Trim(w.DesCityName()));
    ShowCityDetails({w.DesLatitude(), w.DesLongitude(), w.DesElevation(), w.SummerDB(), w.SummerWB(),
                     w.DailyRange(), w.WinterDB(), w.WinterWB(), w.AtmosClear()});
    const auto monthPosition = [](int16_t month) { return (month >= 1 && month <= 12) ? month - 1 : -1; };
    months_ = {monthPosition(w.FirstDesMonth()), monthPosition(w.LastDesMonth())};
    dataSource_ = DataSourceCaption(w.DesSourceCodeString());
    clock_ = {-w.DesTZMeridian() / kDegreesPerHour,
              w.DayLightSavings(),
              {w.FirstMonthDST(), w.FirstDayDST(), w.LastMonthDST(), w.LastDayDST()}};
    clockTyped_ = false;
    keptClockNotice_ = refusals_.empty() ? std::string() : KeptClockNotice();
    SetMaxMinValues();
    RememberSource();
    stored_ = Choice();
    pickedCity_.reset();
    siteNotice_.clear();
    brought_.reset();
  });
  mbDataLoaded_ = loaded;
  Notify();
}

// The stored site in the lists: the region's locations, the stored
// location's cities where the region has it; the stored names as the boxes'
// texts. Nothing is picked: the stored values stay.
void WeatherForm::ShowStoredSite(const std::string& location, const std::string& city) {
  Refill(locations_, basWeather::FetchLocation(regions_.SelectedId()));
  SetListText(locations_, location);
  basWeather::LocationExists(regions_.SelectedId(), location, mnLocationID_);
  if (mnLocationID_ != 0) Refill(cities_, basWeather::FetchCity(mnLocationID_));
  SetListText(cities_, city);
}

}  // namespace QRD41
