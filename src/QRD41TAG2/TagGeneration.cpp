/*
 * Builds the equipment tags of the selected air systems and appends them to the caller's list.
 * GenerateSystemTags attaches the system, weather and results objects to the project, loads the
 * design weather once, then loads each selected system and its results in turn and hands them to a
 * Generation. That class picks the kinds of tag by equipment class, gathers the sizing values zone
 * by zone and gives each tag a name not yet in the list. An error ends the whole run: it is
 * reported once, and the function returns false.
 */
#include "QRD41TAG2/TagGeneration.h"

#include <algorithm>

#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/CWeather.h"
#include "QRD41TAG2/AirHandlerTag.h"
#include "QRD41TAG2/FanCoilTag.h"
#include "QRD41TAG2/SystemResults.h"
#include "QRD41TAG2/TagNames.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace QRD41TAG2 {

namespace {

namespace PS = ProjectSchema;
namespace VDL = VTMDesignLoadObj11;
using VTMSystemObj10::CAirSystem;

std::string ProjectFile(const TagProject& project, std::string_view suffix) {
  return (project.workFolder / (project.filePrefix + std::string(suffix))).string();
}

}  // namespace

void SetupCommonData(const TagProject& project, VDL::CDLCommonData& common) {
  // The letter after the prefix sets the design load files apart from the air system's, which
  // GenerateSystemTags opens under "A".
  common.SetDesLoadFilePrefix(project.filePrefix + "D");
  common.SetDesWthFileName(ProjectFile(project, PS::DesignWeatherFileSuffix));
  common.SetDoorFileName(ProjectFile(project, PS::DoorFileSuffix));
  // The program folder ships the report error texts under this name, whatever
  // the program code's version digits say.
  common.SetErrorDBName((project.programFolder / "RPTERR42.MDB").string());
  common.SetFilePrefix(project.filePrefix);
  common.SetIndexDBName(ProjectFile(project, PS::IndexDatabaseSuffix));
  common.SetRoofFileName(ProjectFile(project, PS::RoofFileSuffix));
  common.SetScheduleFileName(ProjectFile(project, PS::ScheduleFileSuffix));
  common.SetShadeFileName(ProjectFile(project, PS::ShadeFileSuffix));
  common.SetSpaceFileName(ProjectFile(project, PS::SpaceFileSuffix));
  common.SetWallFileName(ProjectFile(project, PS::WallFileSuffix));
  common.SetWeatherDBName(ProjectFile(project, PS::CityWeatherDatabaseSuffix));
  common.SetWindowFileName(ProjectFile(project, PS::WindowFileSuffix));
  // The folder is passed with a closing slash here, while the air system gets it without one.
  common.SetWorkPath(project.workFolder.string() + "/");
}

namespace {

// A failure already reported under its own procedure: the generation stops
// without a second report.
struct AlreadyReported {};

template <class E>
int32_t Code(E value) {
  return static_cast<int32_t>(value);
}

// Makes the tags of one loaded system. The list is shared by all systems of the run, so names stay
// unique across them; the system, results and weather are held as references and must outlive the
// object.
class Generation {
 public:
  Generation(const TagProject& project, std::vector<EquipmentTag>& tags, const vb::ErrorSource& errors,
             SystemResults sources)
      : tags_(tags), errors_(errors), s_(sources) {
    common_ = {vb::Trim(project.userName), s_.weather.DesElevation()};
  }

  void SystemTags() {
    const std::string systemName = CleanName(Air().Name());
    // The name is settled before the class is looked at, so a name that cannot be settled stops
    // the run even for a class that gets no tags. FanCoilTags builds its own names from
    // systemName.
    const std::string tagName = UniqueName(systemName);
    const int32_t equipClass = Code(Air().EquipClass());
    if (equipClass >= 1 && equipClass <= 5)
      AirHandlerTags(systemName, tagName, equipClass);
    else if (equipClass == Code(VTMSystemObj10::Equipment_Types::ET_FANCOILS))
      FanCoilTags(systemName);
  }

 private:
  VTMSystemObj10::CCAirSystem& Air() const { return s_.system.GetAirSystem(); }

  // The name itself when no tag of the run has it, else the next free one.
  std::string UniqueName(const std::string& name) {
    const NameTaken taken = [this](const std::string& candidate) {
      // Looks at the whole list, including tags the caller already had in it.
      return std::any_of(tags_.begin(), tags_.end(), [&](const EquipmentTag& t) { return t.Name == candidate; });
    };
    try {
      return CheckDuplicateTagNames(taken, name);
    } catch (const vb::Error&) {
      // Only vb::Error is handled here; another exception passes through and is reported by
      // GenerateSystemTags under its own name.
      errors_.Report(vb::CurrentError(), "GetAutoNewTagName");
      throw AlreadyReported{};
    }
  }

  // A name counts as taken only once its tag is in the list, so each name must be asked for after
  // the previous tag was added.
  void Add(const std::string& name, std::optional<int32_t> typeCode, std::vector<TagField> fields) {
    tags_.push_back({name, typeCode, std::move(fields)});
  }

  void AirHandlerTags(const std::string& systemName, const std::string& tagName, int32_t equipClass) {
    Add(tagName, AirHandlerTypeCode(equipClass), AirHandlerFields(common_, s_));
    // A tempering ventilation unit ends with its air handler tag, whatever zones it has.
    if (Air().SystemType() == VTMSystemObj10::System_Types::TemperingVentilation) return;
    for (int16_t z = 1; z <= Air().NumZones(); ++z) {
      const VTMSystemObj10::CCZoneData& zone = Zone(z);
      const std::string zoneName = CleanName(zone.Name());
      // Every zone takes its name, also one that gets no terminal tag.
      const std::string terminalName = UniqueName(ZoneTagName(systemName, zoneName));
      // This test and the next are independent: one zone can give a terminal tag, a fan coil tag,
      // both or neither.
      if (const auto code = TerminalTypeCode(Code(zone.TermType())))
        Add(terminalName, code, ZoneTerminalFields(common_, TerminalSizing(z)));
      if (IsFanCoilHeatUnit(Code(zone.HeatUnitType()))) {
        const std::string fanCoilName = UniqueName(ZoneTagName(systemName, zoneName, "-FCU"));
        const int32_t source = Code(s_.system.GetZoneSchedule().HeatingSource());
        Add(fanCoilName, SupplementalFanCoilTypeCode(source), SupplementalFanCoilFields(common_, FanCoilHeater(z)));
      }
    }
  }

  void FanCoilTags(const std::string& systemName) {
    // The code may be none; the zone tags are added all the same. It is looked up once, as it
    // depends on the system and not on the zone.
    const auto typeCode = FanCoilUnitTypeCode(Code(Air().SystemType()));
    for (int16_t z = 1; z <= Air().NumZones(); ++z) {
      const std::string name = UniqueName(ZoneTagName(systemName, CleanName(Zone(z).Name())));
      Add(name, typeCode, FanCoilUnitFields(common_, FanCoilUnit(z)));
    }
    if (!s_.system.GetOutVent().CommonSys()) return;
    // The unit's name is never shortened.
    const std::string name = UniqueName(systemName + "-" + "Common Vent. Unit");
    const int32_t precool = Code(s_.system.GetPrecoolCoil().Source());
    const int32_t preheat = Code(s_.system.GetPreheatCoil().Source());
    Add(name, CommonVentTypeCode(precool, preheat), CommonVentUnitFields(common_, s_));
  }

  VTMSystemObj10::CCZoneData& Zone(int16_t z) const {
    // A zone that is not there raises an error naming what was sought, so the callers below can
    // use the reference at once.
    return VDL::Held(s_.system.GetZoneData(z), "zone of the air system");
  }
  VTMSystemObj10::CCZoneSizingData& ZoneSizing(int16_t z) const {
    return VDL::Held(s_.system.GetZoneSizing(z), "zone sizing of the air system");
  }
  VDL::CCTerminalSizing& Terminal(int16_t z) const {
    return VDL::Held(s_.results.TSZone(z), "terminal sizing of the zone").TerminalSizing();
  }
  VDL::CCHLZone& ZoneLoads(int16_t z) const { return VDL::Held(s_.results.HLZone(z), "hourly loads of the zone"); }

  // The cold duct and plenum states are the heating design's, and the reheat source is the
  // system's, so those are the same for each zone; the airflows and the reheat capacity are the
  // zone's own.
  ZoneTerminalSizing TerminalSizing(int16_t z) const {
    const auto& zone = Zone(z);
    const auto& sizing = ZoneSizing(z);
    const auto& heating = s_.Heating();
    ZoneTerminalSizing t;
    t.termType = Code(zone.TermType());
    t.reheatCoil = zone.ReheatCoil();
    t.reheatSource = Code(s_.system.GetZoneSchedule().ReheatSource());
    t.maxCfm = sizing.MaxCFM();
    t.minCfm = sizing.MinCFM();
    t.termCfm = sizing.TermCFM();
    t.reheatMBH = sizing.ReheatCapacity();
    t.coldDuctDB = heating.ColdDuctDB();
    t.plenumDB = heating.PlenumDB();
    t.k = s_.results.Weather().RhoCpK();
    t.termFanSpec = Code(zone.TermFanSpec());
    t.termFanVal = zone.TermFanVal();
    t.termFanEff = zone.TermFanEff();
    t.hwDeltaT = s_.system.GetAirSizing().HWDeltaT();
    t.heatingGPM = Terminal(z).HeatingGPM();
    return t;
  }

  SupplementalFanCoilSizing FanCoilHeater(int16_t z) const {
    SupplementalFanCoilSizing f;
    f.heatingSource = Code(s_.system.GetZoneSchedule().HeatingSource());
    f.spaceHeatCapacity = ZoneSizing(z).SpaceHeatCapacity();
    f.occHeatSetpt = Zone(z).OccHeatSetpt();
    f.heatUnitSupTemp = Zone(z).HeatUnitSupTemp();
    f.hwDeltaT = s_.system.GetAirSizing().HWDeltaT();
    f.spaceHtgGPM = Terminal(z).SpaceHtgGPM();
    return f;
  }

  FanCoilUnitSizing FanCoilUnit(int16_t z) const {
    const auto& sizing = ZoneSizing(z);
    const auto& terminal = Terminal(z);
    FanCoilUnitSizing u;
    u.maxCfm = sizing.MaxCFM();
    u.termCfm = sizing.TermCFM();
    u.baromPress = s_.weather.DesBaromPress();
    u.commonVent = s_.system.GetOutVent().CommonSys();

    u.coolingUsed = s_.system.GetCoolSys().Used();
    u.coolingSource = Code(s_.system.GetCoolSys().Source());
    u.coolingCoilTot = terminal.CoolingCoilTot();
    u.coolingCoilSens = terminal.CoolingCoilSens();
    u.coolingEntDB = terminal.CoolingCoilEntDB();
    u.coolingEntWB = terminal.CoolingCoilEntWB();
    u.coolingLvgDB = terminal.CoolingCoilLvgDB();
    u.coolingLvgWB = terminal.CoolingCoilLvgWB();
    u.coolingGPM = terminal.CoolingCoilGPM();
    u.cwDeltaT = s_.system.GetAirSizing().CWDeltaT();
    // The peak's states exist only for a unit that cools.
    if (u.coolingUsed && u.coolingCoilTot > 0) {
      // The test above must stay the one AddCooling makes. A looser one there would write the
      // zeros these fields start with, and a looser one here would look up a peak that may not be
      // held, ending the run with an error.
      const int16_t m = terminal.CoolingCoilMonth(), h = terminal.CoolingCoilHour();
      const auto& c = s_.AtPeak(m, h);
      u.ventAtCoolingPeak = {c.VentDB(), c.VentSH()};
      u.coldDuctAtCoolingPeak = {c.ColdDuctDB(), c.ColdDuctSH()};
      // A unit that cools most at the heating design (month 0) has its room's state there.
      const auto& room =
          m != 0 ? VDL::Held(ZoneLoads(z).HLZoneClg(m, h), "zone state at its cooling peak") : ZoneLoads(z).HLZoneHtg();
      u.roomAtCoolingPeak = {room.DB(), room.SH()};
      u.oadbAtCoolingPeak = s_.Oadb(m, h);
    }

    u.heatingUsed = s_.system.GetHeatSys().Used();
    u.heatingSource = Code(s_.system.GetHeatSys().Source());
    u.heatingCoilTot = terminal.HeatingCoilTot();
    u.heatingEntDB = terminal.HeatingCoilEntDB();
    u.heatingLvgDB = terminal.HeatingCoilLvgDB();
    u.heatingGPM = terminal.HeatingGPM();
    // Read whether or not the unit heats; AddHeating leaves them out when its coil is not active.
    u.ventHeatingDB = s_.Heating().VentDB();
    u.coldDuctHeatingDB = s_.Heating().ColdDuctDB();
    u.roomHeatingDB = ZoneLoads(z).HLZoneHtg().DB();
    u.hwDeltaT = s_.system.GetAirSizing().HWDeltaT();
    return u;
  }

  std::vector<EquipmentTag>& tags_;
  const vb::ErrorSource& errors_;
  SystemResults s_;
  TagCommon common_;
};

bool AnySelected(const std::vector<udtSelections>& selections) {
  return std::any_of(selections.begin(), selections.end(),
                     [](const udtSelections& s) { return s.nType == kSelectedAirSystem; });
}

// The objects the generation reads through, attached to the project and
// let go of the index database at every exit.
struct ProjectObjects {
  CAirSystem system;
  QMV42WOL::CWeather weather;
  VDL::CDesignLoad results;

  // This body runs before the members go, and they go in reverse order: the results first, while
  // the system given to them by SetAirSystem still exists.
  ~ProjectObjects() {
    weather.SetDBHandle(dao::Database());
    system.SetDBHandle(dao::Database());
  }
};

}  // namespace

// Tags made before a failure stay in newTags, so a caller must test the result before using the
// list.
bool GenerateSystemTags(const TagProject& project, dao::Database& db, const std::vector<udtSelections>& selections,
                        std::vector<EquipmentTag>& newTags, const vb::ErrorSource& errors) {
  // Nothing to do counts as success, and the database and weather are not touched.
  if (!AnySelected(selections)) return true;
  try {
    ProjectObjects objects;
    // The object is set up once here and loaded again for each system below.
    objects.system.SetWorkPath(project.workFolder.string());
    objects.system.SetDBHandle(db);
    objects.system.SetFilePrefix(project.filePrefix + "A");
    objects.system.SetMask(0x3FFFFF, 0);  // header, inputs, zones, links and sizing; no simulation

    objects.weather.SetDBHandle(db);
    objects.weather.SetDesFileName(ProjectFile(project, PS::DesignWeatherFileSuffix));
    // The weather's refusal (a damaged value, a pressure not the site's, a
    // clock the design days cannot run on) says what is wrong and where.
    std::string refusal;
    // The handler captures refusal by reference, so refusal is declared first and outlives the
    // connection.
    const vb::Connection weatherErrors = objects.weather.OnError.Connect(
        [&refusal](const vb::ErrorInfo& error, std::string_view, std::string_view, std::string_view) {
          // Keeps the first message only. The leading space joins it to the sentence raised below,
          // which reads complete when no message came.
          if (refusal.empty()) refusal = " " + error.Description;
        });
    if (!objects.weather.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS | QMV42WOL::WIOL_DESMONTHLYDATA))
      vb::Raise(kErrWeatherNotRead, "Unable to read weather data." + refusal);

    VDL::CDLCommonData common;
    SetupCommonData(project, common);
    objects.results.Setup(common.GetStruct());

    for (const udtSelections& selection : selections) {
      // Selections of other kinds are passed over, not treated as errors.
      if (selection.nType != kSelectedAirSystem) continue;
      if (!objects.system.Load(selection.nIndex))
        vb::Raise(kErrSystemNotRead, "Unable to read air system data.  System:  [" + selection.sName + "]");
      // The results are read into a tree of the system's own zones.
      objects.results.SetAirSystem(objects.system);
      if (!objects.results.Load(selection.nIndex))
        vb::Raise(kErrResultsNotRead, "Unable to read air system design data for system:  [" + selection.sName + "]");
      // Runs while this system is loaded: the next Load reuses the same objects, so the values
      // must be in the tags by then.
      Generation(project, newTags, errors, {objects.system, objects.results, objects.weather}).SystemTags();
    }
    return true;
  } catch (const AlreadyReported&) {
    return false;
  } catch (...) {
    // Takes everything the handler above does not, so each failure ends in one report and a false
    // result.
    errors.Report(vb::CurrentError(), "GenerateSystemTags");
    return false;
  }
}

}  // namespace QRD41TAG2
