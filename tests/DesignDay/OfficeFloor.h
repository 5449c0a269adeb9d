#pragma once
// An office floor built through the libraries for whole design calculations:
// four perimeter offices (north, east, south, west) and an interior core
// under one roof, with concrete walls, windows, people, lights, equipment and
// infiltration on office schedules, served by a variable-volume air system
// of five zones (the program's VAV template: chilled-water coil, hot-water
// preheat, VAV boxes with reheat) under the project's Chicago design weather.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoadEngine/LoadsProject.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/CWeather.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "support/ErrorLog.h"

namespace VTMDesignLoadObj11::test {

// A progress window that runs the calculation straight away, as the
// program's dialog does once it is shown, and presses Cancel when told to.
class PlainProgressWindow final : public CalcProgressWindow {
 public:
  void Show(CalcRun& run) override {
    run_ = &run;
    run.RunCalcs();
    run_ = nullptr;
  }
  void Close() override { ++closes; }
  void SetLabel(std::string_view caption) override { labels.emplace_back(caption); }
  void SetValue(int value) override { this->value = value; }
  void DoEvents() override {
    if (cancelWhenLabel && run_ && !labels.empty() && labels.back() == *cancelWhenLabel) run_->SetCancel(true);
  }

  std::vector<std::string> labels;
  int value = 0;
  int closes = 0;
  std::optional<std::string> cancelWhenLabel;  // presses Cancel while this step runs

 private:
  CalcRun* run_ = nullptr;
};

// How the zones of the air system take the floor's five offices.
enum class ZoneSpaces {
  OnePerZone,    // zone k holds office k (five zones)
  SharedByAll,   // every zone holds the same five office records
  FiveOfItsOwn,  // every zone holds five office records of its own, alike
};

// A zone's heat (Btu/h, heating negative) at the heating design, an hour
// that stays as it is: every part of the floor's heating load (walls, roofs,
// windows, infiltration) flows to the outdoor air, so a zone at t loses its
// load at the set point tRef in proportion to how far it lies above the
// outdoor air.
inline double SteadyHeatingLoad(double load, double tRef, double t, double outdoor) {
  return load * (t - outdoor) / (tRef - outdoor);
}

class OfficeFloor {
 public:
  static constexpr int16_t Zones = 5;  // of the floor as tests calculate it
  // The hours the fan and thermostat schedule occupies (the zones' occupied
  // set points hold from the first to the last).
  static constexpr int16_t FirstOccupiedHour = 6, LastOccupiedHour = 19;

  explicit OfficeFloor(int16_t zoneCount = Zones, ZoneSpaces zoneSpaces = ZoneSpaces::OnePerZone)
      : zoneCount_(zoneCount), zoneSpaces_(zoneSpaces) {
    const int16_t wall = project.SaveWall({Concrete8, Insulation}, 0.7f);
    const int16_t roof = project.SaveRoof({{4, 1.0f, 140, 0.2f}, Insulation}, 0.9f, 0.33f);
    const int16_t window = project.SaveWindow(5, 4, 0.5f, 0.6f);
    office = project.SaveSchedule(Between(8, 17, 100));
    lights = project.SaveSchedule(Between(7, 18, 90));
    fan = project.SaveSchedule(Between(FirstOccupiedHour, LastOccupiedHour, 1), VTMSchedObj10::ST_FAN_TSTAT);
    const int floors = zoneSpaces == ZoneSpaces::FiveOfItsOwn ? zoneCount : 1;
    for (int f = 0; f < floors; ++f) {
      // North 1, east 5, south 9, west 13; a perimeter office is 120 ft long and 15 ft deep.
      for (int16_t exposure : {int16_t{1}, int16_t{5}, int16_t{9}, int16_t{13}})
        spaces.push_back(Office(1800, {{exposure, 1080, wall, window, 12}}, roof));
      spaces.push_back(Office(8100, {}, roof));  // roofs face up: exposure 17
    }
    SaveAirSystem();
    LoadWeather();
  }

  // One calculation by `method` on a fresh copy of the stored air system.
  struct Calculation {
    std::unique_ptr<VTMSystemObj10::CAirSystem> system = std::make_unique<VTMSystemObj10::CAirSystem>();
    std::unique_ptr<CDesignLoad> facade = std::make_unique<CDesignLoad>();
    std::unique_ptr<zelkor::test::ErrorLog> errors;
    bool succeeded = false;
    std::vector<DesignWarning> warnings;  // what the run warned of, in order

    // The warnings of one number.
    std::vector<DesignWarning> WarningsOf(int32_t number) const {
      std::vector<DesignWarning> found;
      for (const DesignWarning& w : warnings)
        if (w.warning.Number == number) found.push_back(w);
      return found;
    }
  };
  Calculation Calculate(int16_t method, CalcProgressWindow* window = nullptr) {
    Calculation c;
    Load(*c.system);
    c.errors = std::make_unique<zelkor::test::ErrorLog>(c.facade->OnError);
    const vb::Connection heard =
        c.facade->OnDesignWarning.Connect([&c](const DesignWarning& w) { c.warnings.push_back(w); });
    c.facade->Setup(Settings());
    if (window) c.facade->SetProgressWindow(window);
    c.succeeded = c.facade->Calculate(*c.system, weather, method);
    return c;
  }

  void Setup(CDesignLoad& facade) { facade.Setup(Settings()); }

  // The run settings of the floor's project, as the program gives them.
  RunSettings Settings() const {
    const auto file = [&](std::string_view suffix) { return project.File(suffix).string(); };
    return RunSettingsOf(
        file(ProjectSchema::IndexDatabaseSuffix), "Cities.mdb", "Errors.mdb",
        file(ProjectSchema::DesignWeatherFileSuffix), file(ProjectSchema::SpaceFileSuffix),
        file(ProjectSchema::ScheduleFileSuffix), file(ProjectSchema::ShadeFileSuffix),
        file(ProjectSchema::DoorFileSuffix), file(ProjectSchema::WallFileSuffix), file(ProjectSchema::WindowFileSuffix),
        file(ProjectSchema::RoofFileSuffix), (std::filesystem::path(ZELKOR_PROG_DIR) / "RTSCoeffs10.mdb").string(),
        project.Folder().string() + "/", std::string(ProjectSchema::ProgramCode), DesLoadFilePrefix(), true, 0, 0);
  }

  // A fresh copy of the stored air system.
  void Load(VTMSystemObj10::CAirSystem& system) {
    Attach(system);
    if (!system.Load(static_cast<int16_t>(systemIndex))) throw std::runtime_error("air system not loaded");
  }

  // Changes the stored air system before a calculation. The change is
  // stored as it is, as a damaged file or an older version may hold it: the
  // calculation's own reading checks it.
  template <class Edit>
  void EditAirSystem(Edit&& edit) {
    VTMSystemObj10::CAirSystem system;
    system.TakeRecordsAsStored();
    Load(system);
    edit(system);
    if (!system.Save()) throw std::runtime_error("air system not saved");
  }

  // A space of `area` ft² with no loads, no infiltration, no partitions and
  // no outdoor air: a zone of it takes no heat.
  int16_t SaveEmptySpace(float area, const char* name) {
    return project.SaveSpace({.floorArea = area, .height = 9, .name = name}, [](VTMSpaceObj10::CSpace& s) {
      s.GetPeople().SetOccupancy(0);
      s.GetLight().SetOverheadWatt(0);
      s.GetLight().SetTaskWatt(0);
      s.GetOtherLoads().SetElecEqptHeatGain(0);
      s.GetInfiltration().SetCoolSpec(0);
      s.GetInfiltration().SetCoolCFM(0);
      s.GetInfiltration().SetHeatSpec(0);
      s.GetInfiltration().SetHeatCFM(0);
      for (int16_t n = 1; n <= VTMSpaceObj10::CSpace::NumPartitions(); ++n) s.GetPartition(n)->SetArea(0);
      s.GetFloor().SetFloorType(1);
      s.SetOAReq1Value(0);
      s.SetOAReq2Value(0);
    });
  }

  // An office's infiltration, CFM: 1 per 100 ft² of floor while cooling and
  // 1 per 50 ft² while heating; none where it is sealed.
  static void Infiltrate(VTMSpaceObj10::CSpace& s, bool leaks) {
    s.GetInfiltration().SetCoolSpec(0);
    s.GetInfiltration().SetCoolCFM(leaks ? s.FloorArea() / 100 : 0);
    s.GetInfiltration().SetHeatSpec(0);
    s.GetInfiltration().SetHeatCFM(leaks ? s.FloorArea() / 50 : 0);
  }

  // Changes the stored space at position k of `spaces` before a calculation,
  // stored as it is (as EditAirSystem).
  template <class Edit>
  void EditSpace(std::size_t k, Edit&& edit) {
    VTMSpaceObj10::CSpace space;
    space.TakeRecordsAsStored();
    space.SetDBHandle(project.db);
    space.SetFileName(project.File(ProjectSchema::SpaceFileSuffix));
    if (!space.Load(spaces[k])) throw std::runtime_error("space not loaded");
    edit(space);
    if (!space.Save()) throw std::runtime_error("space not saved");
  }

  LoadsProject project;
  QMV42WOL::CWeather weather;
  std::vector<int16_t> spaces;
  int16_t office = 0, lights = 0, fan = 0;
  int32_t systemIndex = 0;

 private:
  int16_t zoneCount_;
  ZoneSpaces zoneSpaces_;

  int16_t Office(float area, std::vector<WallRow> walls, int16_t roof) {
    SpaceSpec spec{.floorArea = area, .height = 9, .buildingWeight = 70, .walls = std::move(walls),
                   .name = "Office", .roofs = {{17, area, roof}}};
    return project.SaveSpace(spec, [&](VTMSpaceObj10::CSpace& s) {
      s.GetPeople().SetSpec(1);  // ft² per person
      s.GetPeople().SetOccupancy(150);
      s.GetPeople().SetSensibleHeat(250);
      s.GetPeople().SetLatentHeat(200);
      s.GetPeople().SetSchedule(office);
      s.GetLight().SetOverheadSpec(1);  // W/ft²
      s.GetLight().SetOverheadWatt(0.9f);
      s.GetLight().SetBallastMult(1.0f);
      s.GetLight().SetOverheadSchedule(lights);
      s.GetOtherLoads().SetElecEqptSpec(1);  // W/ft²
      s.GetOtherLoads().SetElecEqptHeatGain(1.0f);
      s.GetOtherLoads().SetElecEqptSchedule(office);
      Infiltrate(s, true);
      s.GetInfiltration().SetCalcWhenFanOn(true);
      s.SetOAReq1Spec(2);  // CFM/ft²
      s.SetOAReq1Value(0.06);
      s.SetOAReq2Spec(3);  // CFM/person
      s.SetOAReq2Value(5);
    });
  }

  void Attach(VTMSystemObj10::CAirSystem& system) {
    system.SetDBHandle(project.db);
    system.SetWorkPath(project.Folder().string());
    system.SetFilePrefix(std::string(ProjectSchema::ProgramCode) + "A");
    system.SetDefFileName((std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41A08.RO").string());
    // The header, the inputs and the sizing results, as the calculation loads it.
    using VTMSystemObj10::SysConstMask;
    system.SetMask(static_cast<int32_t>(SysConstMask::CCM_HEADERMASK) |
                   static_cast<int32_t>(SysConstMask::CCM_INPUTMASK) |
                   static_cast<int32_t>(SysConstMask::CCM_SIZINGMASK));
  }

  // Positions in `spaces` of the offices zone z holds.
  std::vector<std::size_t> SpacesOfZone(int16_t z) const {
    const auto k = static_cast<std::size_t>(z - 1);
    switch (zoneSpaces_) {
      case ZoneSpaces::OnePerZone:
        return {k};
      case ZoneSpaces::SharedByAll:
        return {0, 1, 2, 3, 4};
      case ZoneSpaces::FiveOfItsOwn:
        return {5 * k, 5 * k + 1, 5 * k + 2, 5 * k + 3, 5 * k + 4};
    }
    return {};
  }

  void SaveAirSystem() {
    VTMSystemObj10::CAirSystem system;
    Attach(system);
    if (!system.CreateDefault()) throw std::runtime_error("no VAV template");
    system.GetAirSystem().SetName("AHU-1 Office floor");
    const VTMSystemObj10::ZoneDataRecord zoneTemplate = system.GetZoneData(1)->GetStruct();
    system.GetAirSystem().SetNumZones(zoneCount_);
    for (int16_t z = 1; z <= zoneCount_; ++z) {
      VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(z);
      zone.SetStruct(zoneTemplate);
      int16_t s = 0;
      for (std::size_t k : SpacesOfZone(z)) {
        zone.SetSpaceID(++s, spaces[k]);
        zone.SetSpaceMultiplier(s, 1);
      }
      zone.SetTotalSpacesInZone(s);
    }
    system.GetZoneSchedule().SetTstatSchedule(fan);
    if (!system.Save()) throw std::runtime_error("air system not saved");
    systemIndex = system.Index();
  }

  void LoadWeather() {
    weather.SetDBHandle(project.db);
    weather.SetDesFileName(project.File(ProjectSchema::DesignWeatherFileSuffix));
    if (!weather.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS | QMV42WOL::WIOL_DESMONTHLYDATA))
      throw std::runtime_error("no design weather");
  }
};

}  // namespace VTMDesignLoadObj11::test
