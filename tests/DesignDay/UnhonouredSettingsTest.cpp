// Every setting of the air system record that a system type's simulation
// cannot honour is named in a warning, and no other is: each type, from a
// plain system of its kind, is calculated with one setting checked at a time
// against the same system with it unchecked. Where the type ignores the
// setting, the checked run names it (WarnSettingWithoutEffect) and stores
// what the unchecked one stores; where the type honours it, nothing names it
// and the stored results move.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"

namespace VTMDesignLoadObj11::test {
namespace {

using namespace VTMSystemObj10;
using S = System_Types;
using Setting = UnhonouredSetting;

// Each type once: a plain system of its kind (the zone units with their own
// controls, the decks heated) with none of the settings the table checks.
std::vector<Kind> PlainKinds() {
  std::vector<Kind> kinds;
  std::set<S> seen;
  for (const Kind& k : Kinds()) {
    const bool plain = !FanPowered(k.terminal) && k.heater == SupplementalHeatUnit_Types::NotUsed &&
                       k.fanShare == 1 && !k.commonVent && k.weight == 70;
    if (!plain || !seen.insert(k.type).second) continue;
    Kind kind = k;
    // The humidifier moistens a heated deck (VVT has none).
    if (HasDecks(kind.type) && kind.type != S::VVT) kind.centralHeat = true;
    kind.economizer = EconomizerControl_Types::None;
    kind.preheat = CoilPlace::None;
    kind.plenum = false;
    kind.returnFan = false;
    kinds.push_back(kind);
  }
  return kinds;
}

// One setting of the table: what checks it on a plain kind (or, where the
// plain kind has it checked, what unchecks it), the types that ignore it with
// the warning that names it for them, and the types on whose plain system it
// has nothing to act on though it is honoured (their results need not move).
struct Ignoring {
  Setting named;
  std::set<S> types;
};
struct Row {
  const char* name;
  std::function<void(Kind&)> toggle;
  std::function<bool(const Kind&)> checked;  // in the kind as toggled or not
  std::vector<Ignoring> ignoring;
  std::set<S> idle = {};
  // Types that ignore it whose results it moves all the same (see its row).
  std::set<S> movesIgnored = {};
};

const std::set<S> kZoneUnits{S::PackagedDXFanCoil, S::SplitDXFanCoil, S::WaterSourceHeatPump, S::TwoPipeFanCoil,
                             S::FourPipeFanCoil};
std::set<S> With(std::set<S> types, std::initializer_list<S> more) {
  types.insert(more);
  return types;
}

const std::vector<Row>& Rows() {
  using T = SupplyAirTemp_Types;
  // Without a common ventilation system.
  const std::set<S> unitsAlone = With(kZoneUnits, {S::ConvectiveCoolingHeating});
  const std::set<S> airHandlers{S::SingleZoneCAV, S::CAVWithTerminalReheat, S::TwoDeckMultizone,
                                S::ThreeDeckMultizone, S::DualDuctCAV,       S::FourPipeInduction,
                                S::VAV,           S::OneFanDualDuctVAV,     S::TwoFanDualDuctVAV,
                                S::VVT};
  static const std::vector<Row> rows{
      {"Economizer", [](Kind& k) { k.economizer = EconomizerControl_Types::IntegratedDryBulb; },
       [](const Kind& k) { return k.economizer != EconomizerControl_Types::None; },
       {{Setting::EconomizerWithoutReturnAir, With(unitsAlone, {S::TemperingVentilation})}},
       // its primary air is all outdoor air while its ventilation is constant
       {S::FourPipeInduction}},
      {"Reclaim", [](Kind& k) { k.reclaim = VentilationReclaim_Types::SensibleOnly; },
       [](const Kind& k) { return k.reclaim != VentilationReclaim_Types::Unused; },
       {{Setting::ZoneUnitReclaim, unitsAlone}, {Setting::VVTReclaim, {S::VVT}}}},
      {"Preheat", [](Kind& k) { k.preheat = CoilPlace::Upstream; },
       [](const Kind& k) { return k.preheat != CoilPlace::None; }, {{Setting::ZoneUnitPreheat, unitsAlone}}},
      {"Precool", [](Kind& k) { k.precool = CoilPlace::Downstream; },
       [](const Kind& k) { return k.precool != CoilPlace::None; }, {{Setting::ZoneUnitPrecool, unitsAlone}}},
      {"Humidifier", [](Kind& k) { k.humidity = 0.3f; }, [](const Kind& k) { return k.humidity > 0; },
       {{Setting::ZoneUnitHumidifier, unitsAlone}, {Setting::VVTHumidifier, {S::VVT}}}},
      {"Dehumidification", [](Kind& k) { k.dehumidification = 0.5f; },
       [](const Kind& k) { return k.dehumidification > 0; },
       {{Setting::DehumidificationWithoutPrecool, {S::TemperingVentilation, S::ConvectiveCoolingHeating}},
        {Setting::ZoneUnitDehumidification, kZoneUnits},
        {Setting::VVTDehumidification, {S::VVT}}}},
      {"Plenum", [](Kind& k) { k.plenum = true; }, [](const Kind& k) { return k.plenum; },
       {{Setting::ZoneUnitPlenum, unitsAlone}}},
      {"ReturnFan", [](Kind& k) { k.returnFan = true; }, [](const Kind& k) { return k.returnFan; },
       {{Setting::ZoneUnitReturnFan, unitsAlone}},
       // their return air leaves through the return fan, to a reclaim they lack here
       {S::TemperingVentilation, S::FourPipeInduction}},
      {"SupplyResetOnOutdoorAir", [](Kind& k) { k.supplyControl = T::ResetOnOutdoorAirSchedule; },
       [](const Kind& k) { return k.supplyControl == T::ResetOnOutdoorAirSchedule; },
       // the zone units' own controls cycle their fans
       {{Setting::SupplyResetWithoutReset,
         With(kZoneUnits, {S::TemperingVentilation, S::ConvectiveCoolingHeating, S::VVT})}}},
      {"FanCycled", [](Kind& k) { k.fanCycled = !k.fanCycled.value_or(k.unitControls); },
       [](const Kind& k) { return k.fanCycled.value_or(k.unitControls); },
       {{Setting::FanCycledWithoutFan, {S::TemperingVentilation, S::ConvectiveCoolingHeating}}},
       // a VVT fan cycles with its zones whatever the flag says
       {S::VVT}},
      {"CommonVentilation", [](Kind& k) { k.commonVent = true; }, [](const Kind& k) { return k.commonVent; },
       {{Setting::AirHandlerCommonUnit, airHandlers}},
       // a tempering system is the common ventilation system of its zones
       {S::TemperingVentilation}},
      {"SupplyDuctHeatGain", [](Kind& k) { k.ductHeatGain = 5; }, [](const Kind& k) { return k.ductHeatGain > 0; },
       {{Setting::SupplyDuctWithoutDuct, With(unitsAlone, {S::TemperingVentilation})}}},
      {"SupplyDuctLeakage", [](Kind& k) { k.ductLeakage = 5; }, [](const Kind& k) { return k.ductLeakage > 0; },
       {{Setting::SupplyDuctWithoutDuct, With(unitsAlone, {S::TemperingVentilation})}}},
      {"CentralCooling", [](Kind& k) { k.centralCool = !k.centralCool; },
       [](const Kind& k) { return k.centralCool; }, {{Setting::TemperingCooling, {S::TemperingVentilation}}}},
      {"CentralHeating", [](Kind& k) { k.centralHeat = !k.centralHeat; }, [](const Kind& k) { return k.centralHeat; },
       {{Setting::CentralHeatingWithoutCoil, {S::TemperingVentilation, S::FourPipeInduction}}},
       // a VAV system's mixed air is never colder than its supply here
       {S::VAV}},
      {"ReheatCoils", [](Kind& k) { k.reheat = !k.reheat; }, [](const Kind& k) { return k.reheat; },
       {{Setting::ReheatWithoutTerminals, {S::TemperingVentilation, S::ConvectiveCoolingHeating}}},
       // the units' own heating, or the heated decks, hold their zones first
       With(kZoneUnits, {S::OneFanDualDuctVAV, S::TwoFanDualDuctVAV, S::VVT})},
      {"RoomHeaters", [](Kind& k) { k.heater = SupplementalHeatUnit_Types::BaseboardRoomTstat; },
       [](const Kind& k) { return k.heater != SupplementalHeatUnit_Types::NotUsed; },
       {{Setting::RoomHeatersWithoutTerminals,
         {S::TemperingVentilation, S::FourPipeInduction, S::ConvectiveCoolingHeating}}},
       With(kZoneUnits, {S::DualDuctCAV}),
       // An induction unit never runs one, yet the zone's heating range and
       // the fan's night operation count it as there.
       {S::FourPipeInduction}},
  };
  return rows;
}

// What a calculation stores for the engineer: every zone-hour's extraction,
// air, heat, cooling, temperature and humidity, and the system's coil sizes.
struct Stored {
  std::vector<double> zoneHours;  // per zone: 12 × 24 + 1 hours × Fields values
  std::vector<double> peaks;      // per zone: its largest |extraction|
  std::vector<double> coils;
  static constexpr std::size_t Fields = 7;

  explicit Stored(OfficeFloor::Calculation& run) {
    CDesignLoad& r = *run.facade;
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
      double peak = 1;
      const auto add = [&](const CCHourlyZone& h) {
        for (double v : {double{h.ZoneCond()}, double{h.SupplyCFM()}, double{h.TermHeat()}, double{h.ZoneHeat()},
                         double{h.TermCoolTot()}, double{h.DB()}, 1e4 * h.SH()})
          zoneHours.push_back(v);
        peak = std::max(peak, std::fabs(double{h.ZoneCond()}));
      };
      for (int16_t m = 1; m <= 12; ++m)
        for (int16_t h = 0; h <= 23; ++h) add(*r.HLZone(z)->HLZoneClg(m, h));
      add(r.HLZone(z)->HLZoneHtg());
      peaks.push_back(peak);
    }
    const SSAirRec ss = r.SSAir().GetStruct();
    coils = {ss.CoolCoilTot, ss.HeatCoilTot, ss.PreheatTot, ss.PrecoolTot, ss.HumidStmFlow};
  }

  // The largest change from `other`: of a zone's heat, air and cooling as a
  // share of its peak extraction (Btu/h and CFM alike), of its temperature
  // in °F and humidity in 0.0001 lb/lb, of a coil as a share of its size.
  double MovedFrom(const Stored& other) const {
    double most = 0;
    const std::size_t perZone = zoneHours.size() / peaks.size();
    for (std::size_t i = 0; i < zoneHours.size(); ++i) {
      const double change = std::fabs(zoneHours[i] - other.zoneHours[i]);
      most = std::max(most, i % Fields >= 5 ? change : change / peaks[i / perZone]);
    }
    for (std::size_t i = 0; i < coils.size(); ++i)
      most = std::max(most, std::fabs(coils[i] - other.coils[i]) / (std::fabs(other.coils[i]) + 1));
    return most;
  }
};

std::set<Setting> NamedSettings(const OfficeFloor::Calculation& run) {
  std::set<Setting> named;
  for (const DesignWarning& w : run.WarningsOf(WarnSettingWithoutEffect))
    for (const WarningFact& fact : w.facts)
      if (fact.kind == WarningFact::Kind::Setting) named.insert(static_cast<Setting>(fact.value));
  return named;
}

// A change this small is the iterations' settling, not the setting's doing
// (a zone solved in another range of its line, to the same temperature).
constexpr double Unmoved = 1e-4;

class UnhonouredSettings : public FloorTest<std::size_t> {};

TEST_P(UnhonouredSettings, EachCheckedSettingTheTypeIgnoresIsNamedAndChangesNothing) {
  const Kind plain = PlainKinds()[GetParam()];
  const int16_t method = TransferFunctionMethod;
  const auto calculate = [&](const Kind& kind) {
    Prepare(*floor, kind, method);
    OfficeFloor::Calculation run = floor->Calculate(method);
    ExpectNoErrors(run);
    return run;
  };
  OfficeFloor::Calculation plainRun = calculate(plain);
  ASSERT_TRUE(plainRun.succeeded);
  const Stored plainStored(plainRun);
  const std::set<Setting> plainNamed = NamedSettings(plainRun);
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    Kind toggled = plain;
    row.toggle(toggled);
    OfficeFloor::Calculation run = calculate(toggled);
    ASSERT_TRUE(run.succeeded);
    std::set<Setting> rowNames;
    std::optional<Setting> expected;
    for (const Ignoring& i : row.ignoring) {
      rowNames.insert(i.named);
      if (i.types.contains(plain.type)) expected = i.named;
    }
    const bool ignored = expected.has_value();
    const bool plainChecked = row.checked(plain);
    ASSERT_NE(plainChecked, row.checked(toggled));
    const std::set<Setting> toggledNamed = NamedSettings(run);
    const std::set<Setting>& checkedNamed = plainChecked ? plainNamed : toggledNamed;
    const std::set<Setting>& uncheckedNamed = plainChecked ? toggledNamed : plainNamed;
    for (Setting s : rowNames) {
      EXPECT_EQ(checkedNamed.contains(s), expected == s) << "named where checked: " << static_cast<int>(s);
      EXPECT_FALSE(uncheckedNamed.contains(s)) << "named where unchecked: " << static_cast<int>(s);
    }
    const double moved = Stored(run).MovedFrom(plainStored);
    if (ignored && !row.movesIgnored.contains(plain.type))
      EXPECT_LT(moved, Unmoved) << "an ignored setting changes the results";
    else if (!row.idle.contains(plain.type)) {
      EXPECT_GT(moved, 10 * Unmoved) << "an honoured setting changes nothing";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesignDay, UnhonouredSettings, testing::Range<std::size_t>(0, PlainKinds().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return "Type" + std::to_string(static_cast<int>(PlainKinds()[info.param].type));
                         });

}  // namespace
}  // namespace VTMDesignLoadObj11::test
