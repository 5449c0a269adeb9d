#pragma once
// One station of the city weather database taken through the program as an
// engineer takes it, on the office floor of the report tests: picked on the
// weather form (region, location, city), saved, the air system's design
// calculation with every system design report, and every weather report.
// What each step showed, and what the stored results hold that no air can:
// a state above saturation at its dry-bulb, or an outdoor wet-bulb above its
// dry-bulb. Shared by the report tests' table of extreme stations and the
// program that runs every station of the database (bench/stations).

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QRD41/model/weather/WeatherForm.h"
#include "QRD41/model/weather/cWeatherReport.h"
#include "QRD41SystemReports/ReportsShown.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "psychro/MoistAir.h"
#include "vb/Convert.h"

namespace QRD41::test {

// A station by the names the weather form lists it under.
struct StationSite {
  std::string region, location, city;
};

// What the engineer types over the picked station before the save, if anything.
struct StationEdits {
  std::optional<double> elevation;                  // ft
  std::optional<std::pair<int, int>> designMonths;  // first and last, 1 to 12
};

struct StationOutcome {
  bool picked = false;                  // the form took the station's values and clock
  bool saved = false;                   // the form's save stored it
  bool calculated = false;              // the design calculation ran and its results read back
  std::vector<Shown> shown;             // every step's boxes and printed values no design holds
  std::vector<std::string> impossible;  // stored states no air can be in

  std::size_t Boxes() const {
    std::size_t n = 0;
    for (const Shown& s : shown) n += s.boxes.size();
    return n;
  }
  std::size_t Printed() const {
    std::size_t n = 0;
    for (const Shown& s : shown) n += s.outside.size();
    return n;
  }
  // Picked, saved, calculated and reported with nothing shown or amiss.
  bool Clean() const { return picked && saved && calculated && Boxes() == 0 && Printed() == 0 && impossible.empty(); }
};

namespace station_detail {

inline int EntryOf(const SiteList& list, const std::string& name) {
  const auto at = std::find_if(list.entries.begin(), list.entries.end(),
                               [&](const basWeather::ListEntry& e) { return e.name == name; });
  return at == list.entries.end() ? -1 : static_cast<int>(at - list.entries.begin());
}

// Every state point of a stored hour of the air system, by name.
inline std::vector<std::pair<const char*, VTMDesignLoadObj11::PsychroStatePoint>> States(
    const VTMDesignLoadObj11::SysPsychroRec& p) {
  return {{"outdoor air", p.Vent},
          {"past the reclaim", p.VentRec},
          {"precool coil", p.Precool},
          {"preheat coil", p.Preheat},
          {"mixed air", p.Mix},
          {"cooling coil", p.CoolCoil},
          {"heating coil", p.HeatCoil},
          {"supply fan", p.SupplyFan},
          {"second supply fan", p.SupplyFan2},
          {"humidifier", p.Humid},
          {"cold duct", p.ColdDuct},
          {"hot duct", p.HotDuct},
          {"zones", p.Zone},
          {"direct exhaust", p.DirectExhaust},
          {"plenum", p.Plenum},
          {"bypass", p.Bypass},
          {"return duct", p.ReturnDuct},
          {"return fan", p.ReturnFan}};
}

// The stored results' states no air can be in: air above saturation at its
// dry-bulb at the site's pressure (beyond the allowance stored air is read
// with), an outdoor wet-bulb above its dry-bulb.
inline std::vector<std::string> ImpossibleStates(ReportRunFixture& program) {
  std::vector<std::string> found;
  VTMSystemObj10::CAirSystem system;
  VTMDesignLoadObj11::CDesignLoad results;
  if (!program.floor.LoadResults(system, results)) return {"the results do not read back"};
  auto& weather = results.Weather();
  const double pressure = psychro::PressureFromAltitude(weather.Altitude());
  const auto check = [&](const VTMDesignLoadObj11::SysPsychroRec& p, const std::string& when) {
    for (const auto& [name, s] : States(p)) {
      if (!(s.CFM >= 0.01f)) continue;
      const double saturated = psychro::SaturationHumidityRatio(pressure, s.DB);
      if (s.SH > saturated * psychro::kSaturationAllowance + psychro::kHumidityTolerance)
        found.push_back(when + " " + name + ": " + vb::PrintNumber(s.DB, 'g', 6) + " °F holds " +
                        vb::PrintNumber(s.SH, 'g', 6) + " lb/lb, saturated " + vb::PrintNumber(saturated, 'g', 6));
    }
  };
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h) {
      const std::string when = "month " + std::to_string(m) + " hour " + std::to_string(h);
      if (weather.WB(m, h) > weather.DB(m, h) + 1e-3f)
        found.push_back(when + " outdoor wet-bulb " + vb::PrintNumber(weather.WB(m, h), 'g', 6) + " °F above its " +
                        vb::PrintNumber(weather.DB(m, h), 'g', 6));
      if (auto* hour = results.SPAir().SPAirClg(m, h)) check(hour->GetStruct(), when);
    }
  check(results.SPAir().SPAirHtg().GetStruct(), "heating design");
  return found;
}

// The weather reports print the site's names: a station named like no
// number (Nan, Thailand) is none of the values no design holds.
inline void DropSiteNames(std::vector<Shown>& shown, const StationSite& site) {
  for (Shown& s : shown)
    std::erase_if(s.outside, [&](const std::string& printed) {
      return std::ranges::any_of(std::array{site.city, site.location, site.region},
                                 [&](const std::string& name) { return printed.ends_with(">" + name + "<"); });
    });
}

}  // namespace station_detail

// Picks `site` on the weather form of `program`'s project, types `edits`,
// saves, then runs the calculation with every system design report and every
// weather report. Stops after the step that fails.
inline StationOutcome RunStation(ReportRunFixture& program, const StationSite& site, const StationEdits& edits = {}) {
  using station_detail::EntryOf;
  program.MakeCurrent();
  StationOutcome outcome;
  const std::filesystem::path folder = program.floor.project.Folder();
  ShowReport(program, outcome.shown, "weather form", [&] {
    WeatherForm form{folder, ZELKOR_PROG_DIR, "QRD41"};
    form.Load();
    const int region = EntryOf(form.Regions(), site.region);
    if (region < 0) return;
    form.ClickRegion(region);
    const int location = EntryOf(form.Locations(), site.location);
    if (location < 0) return;
    form.ClickLocation(location);
    const int city = EntryOf(form.Cities(), site.city);
    if (city < 0) return;
    form.ClickCity(city);
    outcome.picked = form.Cities().text == site.city && !form.SiteNotice().empty();
    if (!outcome.picked) return;
    if (edits.elevation) form.ChangeField(WeatherControl::csUnElevation, *edits.elevation);
    if (edits.designMonths) {
      form.ClickMonth(WeatherControl::cboDesClgMonthFirst, edits.designMonths->first - 1);
      form.ClickMonth(WeatherControl::cboDesClgMonthLast, edits.designMonths->second - 1);
    }
    outcome.saved = form.SaveWeatherData();
  });
  if (!outcome.saved) return outcome;
  SystemReportRunResult run;
  ShowReport(program, outcome.shown, "calculation and system design reports",
             [&] { run = program.RunReports(EveryReport(true)); });
  outcome.calculated = !run.calculated.empty();
  if (outcome.calculated) outcome.impossible = station_detail::ImpossibleStates(program);
  ShowReport(program, outcome.shown, "weather reports", [&] {
    RunWeatherReports({true, true, true, 7}, 1, "Weather Save", folder, "weather.rtf",
                      program.output.path().string() + "/");
  });
  station_detail::DropSiteNames(outcome.shown, site);
  return outcome;
}

}  // namespace QRD41::test
