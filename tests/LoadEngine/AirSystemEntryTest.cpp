// The load engine entered as the design calculation enters it: a stored air
// system whose one zone holds three of a corner space with the project's
// default wall on two exposures, under the project's default design weather,
// by both calculation methods. The loads are checked against identities of
// the physics rather than against figures of an earlier run.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "QMV42WOL/CWeather.h"
#include "VTMDesignLoadObj11/loads/AirSystemEntry.h"
#include "VTMSystemObj10/CAirSystem.h"

#include "LoadEngine/LoadsProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::CAirSystem;

constexpr int16_t July = 7;
constexpr int16_t Multiplier = 3;
constexpr float SensibleSafety = 0.1f;
constexpr float HeatingSafety = 0.1f;
constexpr int16_t PlenumWallPercent = 20;

struct Row {
  int16_t exposure;
  float grossArea;
};
// East and south; the row number is the position in this list.
constexpr std::array<Row, 2> Rows{{{5, 300}, {9, 200}}};

double Relative(double expected, double fraction) { return fraction * std::fabs(expected) + 1e-3; }

// One run of the entry: its own copy of the stored air system (whose sizing
// records it writes), the arrays and what the engine reported.
struct MethodRun {
  std::unique_ptr<SpaceLoadEngine> engine;
  std::unique_ptr<CAirSystem> system;
  std::unique_ptr<SpaceLoadArrays> arrays;
  std::unique_ptr<zelkor::test::ErrorLog> errors;
  bool succeeded = false;

  CCDLZone& Zone() { return engine->GetDLZones().Item(1); }
  CCDLSpace& Space() { return *Zone().DLSpace(1); }
  ComponentLoadsRec ZoneHour(int16_t m, int16_t h) { return Zone().CoolingLoads(m, h).GetStruct(); }
  double DailyZoneWallSens(int16_t m) {
    double sum = 0;
    for (int16_t h = 0; h <= LastHour; ++h) sum += ZoneHour(m, h).WallSens;
    return sum;
  }
};

class AirSystemEntry : public ::testing::Test {
 protected:
  using SpaceEdit = std::function<void(VTMSpaceObj10::CSpace&)>;

  AirSystemEntry() : AirSystemEntry([](VTMSpaceObj10::CSpace&) {}) {}
  // The corner space with whatever `editSpace` adds to it, under a roof of
  // its floor's area where `roofed`.
  explicit AirSystemEntry(const SpaceEdit& editSpace, bool roofed = false) {
    project.common.SetForPeakHour(false);  // the design summary at a chosen hour
    project.common.SetMonth(July);
    project.common.SetHour(15);
    SaveDefaultWall();
    const int16_t space = project.SaveSpace({.floorArea = 1000,
                                             .height = 10,
                                             .buildingWeight = 70,
                                             .walls = {{Rows[0].exposure, Rows[0].grossArea, wall.Index()},
                                                       {Rows[1].exposure, Rows[1].grossArea, wall.Index()}},
                                             .name = "Corner office",
                                             .roofs = Roofs(roofed)},
                                            editSpace);
    SaveAirSystem(space);
    LoadDesignWeather();
    calcMonths.Fill(true);  // the default weather designs every month

    tfm = RunEntry(std::make_unique<CSpaceLoadController>());
    rts = RunEntry(std::make_unique<CSpaceLoadControlRTS>());
  }

  // The periodic day's heat conducted per ft² of the default wall on
  // `exposure` in month m, into a room at 75 °F. Summing the transfer
  // function q(t) = Σb·tsa(t−n) − Σ_{n≥1} d·q(t−n) − Σc·troom over a periodic
  // day gives Σq·Σd = Σb·Σtsa − 24·Σc·troom: energy is neither stored nor
  // lost over a day that repeats. The sol-air temperature of a vertical
  // surface is the dry-bulb plus absorbed irradiance times the outside film
  // resistance.
  double DailyFluxPerSquareFoot(int16_t m, int16_t exposure) const {
    double sumB = 0, sumD = 1;  // d(1) = 1
    for (int16_t n = 1; n <= 12; ++n) sumB += wall.BTrans(n);
    for (int16_t n = 2; n <= 12; ++n) sumD += wall.DTrans(n);
    double sumSolAir = 0;
    for (int16_t hour = 1; hour <= 24; ++hour)
      sumSolAir += weather.DesDB(m, hour) + static_cast<double>(weather.DesSolarMult(m)) *
                                                weather.DesITOT(m, hour, exposure) * wall.Absorptivity() *
                                                wall.OutsideSurfaceResistance();
    return (sumB * sumSolAir - 24.0 * wall.CTrans() * 75.0) / sumD;
  }

  // Σ over the rows of area × the day's flux per ft², for the zone (× multiplier).
  double DailyZoneConduction(int16_t m, double areaShare) const {
    double sum = 0;
    for (const Row& row : Rows) sum += areaShare * row.grossArea * DailyFluxPerSquareFoot(m, row.exposure);
    return Multiplier * sum;
  }

  double NetWallArea() const { return Rows[0].grossArea + Rows[1].grossArea; }

  // Changes the stored air system; RunEntry then calculates it.
  void EditAirSystem(const std::function<void(CAirSystem&)>& edit) {
    CAirSystem system;
    Attach(system);
    if (!system.Load(static_cast<int16_t>(systemIndex))) throw std::runtime_error("air system not loaded");
    edit(system);
    if (!system.Save()) throw std::runtime_error("air system not saved");
  }

  MethodRun RunEntry(std::unique_ptr<SpaceLoadEngine> engine) {
    MethodRun run;
    run.system = std::make_unique<CAirSystem>();
    Attach(*run.system);
    if (!run.system->Load(static_cast<int16_t>(systemIndex))) throw std::runtime_error("air system not loaded");
    run.arrays = SpaceLoadArraysFor(*run.system);
    run.errors = std::make_unique<zelkor::test::ErrorLog>(engine->OnError);
    run.succeeded = engine->SpaceLoadController(*run.system, weather, project.common, *run.arrays, calcMonths);
    run.engine = std::move(engine);
    return run;
  }

  LoadsProject project;
  VTMWallObj10::CWall wall;
  int32_t systemIndex = 0;
  QMV42WOL::CWeather weather;
  MonthFlags calcMonths;
  MethodRun tfm;
  MethodRun rts;

 private:
  // A roof of the project's insulated concrete over the whole floor.
  std::vector<RoofRow> Roofs(bool roofed) {
    if (!roofed) return {};
    return {{17, 1000, project.SaveRoof({Concrete8, Insulation}, 0.9f, 0.33f)}};
  }

  // The blank project's default wall (record 0) saved as a wall of the library.
  void SaveDefaultWall() {
    wall.SetDBHandle(project.db);
    wall.SetFileName(project.File("WAL.DAT"));
    if (!wall.CreateDefault() || wall.Save() != Assembly::SaveSucceeded) throw std::runtime_error("wall not saved");
  }

  void Attach(CAirSystem& system) {
    system.SetDBHandle(project.db);
    system.SetWorkPath(project.Folder().string());
    system.SetFilePrefix("QRD41A");
    system.SetDefFileName(project.File("A00.Dat").filename().string());
    // The header, the inputs and the sizing results, as the calculation loads it.
    using VTMSystemObj10::SysConstMask;
    system.SetMask(static_cast<int32_t>(SysConstMask::CCM_HEADERMASK) |
                   static_cast<int32_t>(SysConstMask::CCM_INPUTMASK) |
                   static_cast<int32_t>(SysConstMask::CCM_SIZINGMASK));
  }

  // The project's default air system with its one zone holding the space.
  void SaveAirSystem(int16_t space) {
    CAirSystem system;
    Attach(system);
    if (!system.CreateDefault()) throw std::runtime_error("no default air system");
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(1);
    zone.SetSpaceID(1, space);
    zone.SetSpaceMultiplier(1, Multiplier);
    zone.SetTotalSpacesInZone(1);
    system.GetRetPlenum().SetWallGain(PlenumWallPercent);
    system.GetSafetyFactor().SetSensible(SensibleSafety);
    system.GetSafetyFactor().SetHeating(HeatingSafety);
    // The fan runs from 6:00 to 19:59.
    system.GetZoneSchedule().SetTstatSchedule(project.SaveSchedule(Between(6, 19, 1), VTMSchedObj10::ST_FAN_TSTAT));
    if (!system.Save()) throw std::runtime_error("air system not saved");
    systemIndex = system.Index();
  }

  void LoadDesignWeather() {
    weather.SetDBHandle(project.db);
    weather.SetDesFileName(project.File("WTD.DAT"));
    weather.SetSimFileName(project.File("WTA.DAT"));
    if (!weather.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS | QMV42WOL::WIOL_DESMONTHLYDATA))
      throw std::runtime_error("no design weather");
  }

};

TEST_F(AirSystemEntry, TheSpacesWallLoadsAddUpThroughItsZoneIntoTheSystem) {
  for (MethodRun* run : {&tfm, &rts}) {
    SCOPED_TRACE(std::string(run->engine->ClassName()));
    ASSERT_TRUE(run->succeeded);
    for (const zelkor::test::ReportedError& e : run->errors->entries)
      ADD_FAILURE() << e.procedure << ": " << e.error.Description;
    ASSERT_EQ(run->engine->GetDLZones().Count(), 1);
    ASSERT_EQ(run->Zone().DLSpaces().Count(), 1);

    // Each wall row at the chosen hour, and the space's wall load their sum.
    CCDLSpace& space = run->Space();
    double rowsAtHour = 0;
    for (int16_t i = 1; i <= 2; ++i) {
      const Row& row = Rows[static_cast<std::size_t>(i - 1)];
      CCWallLoads& loads = *space.WallLoads(i);
      EXPECT_EQ(loads.Exposure(), row.exposure);
      EXPECT_EQ(loads.WallArea(), row.grossArea);
      EXPECT_EQ(loads.WallUValue(), wall.OverallUValue());
      EXPECT_GT(loads.WallClgTrans(), 0);
      rowsAtHour += loads.WallClgTrans();
    }
    EXPECT_NE(space.WallLoads(1)->WallClgTrans(), space.WallLoads(2)->WallClgTrans());
    EXPECT_EQ(space.CoolingLoads().Month(), July);
    EXPECT_EQ(space.CoolingLoads().Hour(), 15);
    EXPECT_NEAR(space.CoolingLoads().WallSens(), rowsAtHour, Relative(rowsAtHour, 1e-6));

    // Every hour of every month: the zone is the space times its multiplier,
    // the system is its one zone, and the air system's safety factor is on top.
    const MonthHourSingles& spaceSens = run->arrays->SpaceSensLoads(1);
    for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
      for (int16_t h = 0; h <= LastHour; ++h) {
        SCOPED_TRACE(testing::Message() << "month " << m << " hour " << h);
        const ComponentLoadsRec zone = run->ZoneHour(m, h);
        EXPECT_NEAR(zone.TotSens, Multiplier * spaceSens.at(m, h), Relative(zone.TotSens, 1e-6));
        EXPECT_NEAR(zone.SafeSens, SensibleSafety * zone.WallSens, Relative(zone.SafeSens, 1e-6));
        EXPECT_NEAR(run->arrays->SysCoolLoads.at(m, h).TotSens, zone.TotSens, Relative(zone.TotSens, 1e-6));
        EXPECT_EQ(run->engine->GetHLZones().Item(1).HLZoneClg(m, h)->SensLoad(), zone.TotSens);
      }
    }
    EXPECT_EQ(run->arrays->SpaceVolume(1), 10000);
    EXPECT_EQ(run->arrays->ZoneVolume(1), Multiplier * 10000);
  }
}

// Both methods only move the heat the wall conducts from hour to hour: the
// room transfer function's numerator sums to its denominator and each radiant
// time series sums to one. So the day's wall load is the day's conducted heat,
// room and plenum share alike, by either method.
//
// Tolerances. The wall's conduction and the room transfer function are both
// the exact periodic day, so what is left is single-precision rounding: the
// day is checked to 1e-5. A lost hour is 4 % of the day, a plenum share
// applied twice 20 %.
TEST_F(AirSystemEntry, BothMethodsDeliverTheDaysConductedHeat) {
  ASSERT_TRUE(tfm.succeeded && rts.succeeded);
  const double roomShare = 1 - PlenumWallPercent / 100.0;
  for (int16_t m : {int16_t{1}, July}) {
    SCOPED_TRACE(m);
    const double room = DailyZoneConduction(m, roomShare);
    const double plenum = DailyZoneConduction(m, PlenumWallPercent / 100.0);
    for (MethodRun* run : {&tfm, &rts}) {
      SCOPED_TRACE(std::string(run->engine->ClassName()));
      EXPECT_NEAR(run->DailyZoneWallSens(m), room, Relative(room, 1e-5));
      double plenumSum = 0;
      for (int16_t h = 0; h <= LastHour; ++h) plenumSum += run->arrays->SysLoads.at(m, h).PlenumWallSens;
      EXPECT_NEAR(plenumSum, plenum, Relative(plenum, 1e-5));
    }
    EXPECT_NEAR(tfm.DailyZoneWallSens(m), rts.DailyZoneWallSens(m), Relative(room, 1e-5));
  }
  EXPECT_GT(DailyZoneConduction(July, 1), 0);  // a summer day conducts heat in
  EXPECT_LT(DailyZoneConduction(1, 1), 0);     // a winter day out
  // The same day's heat, spread over the hours in each method's own way.
  EXPECT_NE(tfm.ZoneHour(July, 15).WallSens, rts.ZoneHour(July, 15).WallSens);
}

// Steady conduction at the winter design dry-bulb: U·A·(heating set point −
// outdoor), plus the air system's heating safety factor.
TEST_F(AirSystemEntry, HeatingIsSteadyConductionAtTheWinterDesignCondition) {
  ASSERT_TRUE(tfm.succeeded && rts.succeeded);
  const double deltaT = 70.0 - weather.WinterDB();
  const double perSpace = wall.OverallUValue() * NetWallArea() * deltaT;
  for (MethodRun* run : {&tfm, &rts}) {
    SCOPED_TRACE(std::string(run->engine->ClassName()));
    EXPECT_NEAR(run->Space().WallLoads(1)->WallHtgTrans(), wall.OverallUValue() * Rows[0].grossArea * deltaT, 0.01);
    EXPECT_NEAR(run->Space().HeatingLoads().WallSens(), perSpace, Relative(perSpace, 1e-6));
    const ComponentLoadsRec zone = run->Zone().HeatingLoads().GetStruct();
    EXPECT_NEAR(zone.WallSens, Multiplier * perSpace, Relative(perSpace, 1e-5));
    EXPECT_NEAR(zone.TotSens, (1 + HeatingSafety) * Multiplier * perSpace, Relative(perSpace, 1e-5));
    EXPECT_NEAR(run->arrays->SysHeatLoads.TotSens, zone.TotSens, Relative(zone.TotSens, 1e-6));
    EXPECT_NEAR(run->system->GetZoneSizing(1)->MaxHeating(), zone.TotSens * 0.001, Relative(zone.TotSens, 1e-9));
  }
}

// The zone's room air coefficients for medium construction (70 lb/ft²) are
// the normalised g0* = 1.81, g1* = −1.89, g2* = 0.08 and p1 = −0.87 of the
// transfer function method: G0 = g0*·A + UA, G1 = g1*·A + p1·UA, G2 = g2*·A.
// Since g0* + g1* + g2* = 0, a steady difference extracts ΣG / (1 + p1) = UA.
TEST_F(AirSystemEntry, TheSizingRecordsHoldFloorAreasPeaksAndRoomAirCoefficients) {
  const double floorArea = Multiplier * 1000.0;
  const double ua = Multiplier * static_cast<double>(wall.OverallUValue()) * NetWallArea();
  for (MethodRun* run : {&tfm, &rts}) {
    SCOPED_TRACE(std::string(run->engine->ClassName()));
    ASSERT_TRUE(run->succeeded);
    VTMSystemObj10::CCAirSizing& air = run->system->GetAirSizing();
    EXPECT_EQ(air.FloorArea(), floorArea);
    EXPECT_FALSE(air.SDLSForPeakHour());
    EXPECT_EQ(air.SDLSMonth(), VTMSystemObj10::Months::July);
    EXPECT_EQ(air.SDLSHour(), 15);

    VTMSystemObj10::CCZoneSizingData& zone = *run->system->GetZoneSizing(1);
    EXPECT_EQ(zone.FloorArea(), floorArea);
    EXPECT_NEAR(zone.P1(), -0.87, 1e-6);
    EXPECT_NEAR(zone.G0(), 1.81 * floorArea + ua, 1e-3);
    EXPECT_NEAR(zone.G1(), -1.89 * floorArea - 0.87 * ua, 1e-3);
    EXPECT_NEAR(zone.G2(), 0.08 * floorArea, 1e-3);
    EXPECT_NEAR((zone.G0() + zone.G1() + zone.G2()) / (1 + zone.P1()), ua, 1e-3);
    EXPECT_EQ(zone.MaxPeople(), 0);

    // The space's peak hour in its summary, the zone's in the zone's and its
    // sizing record, each the largest sensible load of its own hours.
    const MonthHourSingles& spaceSens = run->arrays->SpaceSensLoads(1);
    int16_t spaceMonth = 1, spaceHour = 0, zoneMonth = 1, zoneHour = 0;
    for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
      for (int16_t h = 0; h <= LastHour; ++h) {
        if (spaceSens.at(m, h) > spaceSens.at(spaceMonth, spaceHour)) spaceMonth = m, spaceHour = h;
        if (run->ZoneHour(m, h).TotSens > run->ZoneHour(zoneMonth, zoneHour).TotSens) zoneMonth = m, zoneHour = h;
      }
    }
    const SpaceSummaryRec& space = run->arrays->SpaceSummary(1);
    EXPECT_EQ(space.FloorArea, 1000);
    EXPECT_EQ(space.Multiplier, Multiplier);
    EXPECT_EQ(space.DesignMonth, spaceMonth);
    EXPECT_EQ(space.DesignHour, spaceHour);
    EXPECT_FLOAT_EQ(space.ClgSensible, spaceSens.at(spaceMonth, spaceHour) * 0.001f);
    EXPECT_EQ(run->arrays->ZoneSummary(1).CoolingMonth, zoneMonth);
    EXPECT_EQ(run->arrays->ZoneSummary(1).CoolingHour, zoneHour);
    EXPECT_FLOAT_EQ(zone.MaxCooling(), run->ZoneHour(zoneMonth, zoneHour).TotSens * 0.001f);
  }
}

// The heat the walls and the roof conduct in reaches either the zone or the
// return plenum, never both and never neither: the plenum takes its shares
// only where the system has one and its return air passes it (not zone or
// convective units'), as converted records may hold shares without a
// plenum. Each hour, by both methods, the zone's wall and roof loads and
// the plenum's add up to the loads of the same space with no shares at all,
// all of which stay in the zone.
class PlenumShares : public AirSystemEntry {
 protected:
  static constexpr int16_t RoofPercent = 70;  // and the walls' PlenumWallPercent
  PlenumShares() : AirSystemEntry([](VTMSpaceObj10::CSpace&) {}, true) {}

  // The wall and roof loads of zone and plenum in each calculated hour.
  struct Split {
    double zoneWall, zoneRoof, plenumWall, plenumRoof;
  };
  static Split At(MethodRun& run, int16_t m, int16_t h) {
    const ComponentLoadsRec zone = run.ZoneHour(m, h);
    const auto& plenum = run.arrays->SysLoads.at(m, h);
    return {zone.WallSens, zone.RoofSens, plenum.PlenumWallSens, plenum.PlenumRoofSens};
  }
};

TEST_F(PlenumShares, TheWallsAndRoofsHeatReachesTheZoneOrThePlenumItsAirPasses) {
  using S = VTMSystemObj10::System_Types;
  struct Case {
    S type;
    bool plenum;
    bool takesShares;
  };
  const Case cases[] = {
      {S::SingleZoneCAV, true, true},       {S::SingleZoneCAV, false, false},
      {S::VAV, false, false},               {S::TemperingVentilation, true, true},
      {S::VVT, true, true},                 {S::WaterSourceHeatPump, true, false},
      {S::ConvectiveCoolingHeating, true, false},
  };
  // Everything in the zone: the plenum takes no share.
  EditAirSystem([](CAirSystem& system) {
    system.GetRetPlenum().SetWallGain(0);
    system.GetRetPlenum().SetRoofGain(0);
  });
  MethodRun whole[] = {RunEntry(std::make_unique<CSpaceLoadController>()),
                       RunEntry(std::make_unique<CSpaceLoadControlRTS>())};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << (c.plenum ? " with" : " without")
                                    << " a plenum");
    EditAirSystem([&](CAirSystem& system) {
      system.GetAirSystem().SetSystemType(c.type);
      system.GetRetPlenum().SetUsed(c.plenum);
      system.GetRetPlenum().SetWallGain(PlenumWallPercent);
      system.GetRetPlenum().SetRoofGain(RoofPercent);
    });
    MethodRun split[] = {RunEntry(std::make_unique<CSpaceLoadController>()),
                         RunEntry(std::make_unique<CSpaceLoadControlRTS>())};
    for (std::size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(std::string(split[k].engine->ClassName()));
      ASSERT_TRUE(split[k].succeeded && whole[k].succeeded);
      for (int16_t m : {int16_t{1}, July}) {
        for (int16_t h = 0; h <= LastHour; ++h) {
          SCOPED_TRACE(testing::Message() << "month " << m << " hour " << h);
          const Split in = At(whole[k], m, h), got = At(split[k], m, h);
          EXPECT_EQ(in.plenumWall + in.plenumRoof, 0);
          EXPECT_NEAR(got.zoneWall + got.plenumWall, in.zoneWall, Relative(in.zoneWall, 1e-5));
          EXPECT_NEAR(got.zoneRoof + got.plenumRoof, in.zoneRoof, Relative(in.zoneRoof, 1e-5));
          const double wallShare = c.takesShares ? PlenumWallPercent / 100.0 : 0;
          const double roofShare = c.takesShares ? RoofPercent / 100.0 : 0;
          EXPECT_NEAR(got.plenumWall, wallShare * in.zoneWall, Relative(in.zoneWall, 1e-5));
          EXPECT_NEAR(got.plenumRoof, roofShare * in.zoneRoof, Relative(in.zoneRoof, 1e-5));
        }
      }
    }
  }
  // The roof and the walls carry heat in July's afternoon.
  EXPECT_GT(At(whole[0], July, 15).zoneRoof, 0);
  EXPECT_GT(At(whole[0], July, 15).zoneWall, 0);
}

TEST(SpaceLoadArraysFor, HoldsEverySpaceOfEveryZone) {
  CAirSystem system;
  system.GetAirSystem().SetNumZones(2);
  system.GetZoneData(1)->SetTotalSpacesInZone(2);
  system.GetZoneData(2)->SetTotalSpacesInZone(3);
  const std::unique_ptr<SpaceLoadArrays> arrays = SpaceLoadArraysFor(system);
  EXPECT_EQ(arrays->SpaceSummary.Count(), 5);
  EXPECT_EQ(arrays->SpaceSensLoads.Count(), 5);
  EXPECT_EQ(arrays->SpaceVolume.Count(), 5);
  EXPECT_EQ(arrays->ZoneSummary.Count(), 2);
}

// The entry hands the engine the zone's schedules: a space that lets in
// outdoor air only while the fan is off reads the air system's thermostat
// schedule through them.
class AirSystemEntryWithInfiltration : public AirSystemEntry {
 protected:
  static constexpr float CoolingCFM = 100;
  AirSystemEntryWithInfiltration()
      : AirSystemEntry([](VTMSpaceObj10::CSpace& space) {
          space.GetInfiltration().SetCoolSpec(0);  // an airflow
          space.GetInfiltration().SetCoolCFM(CoolingCFM);
          space.GetInfiltration().SetCalcWhenFanOn(false);
        }) {}
};

TEST_F(AirSystemEntryWithInfiltration, CoolingInfiltrationFollowsTheZoneSchedules) {
  for (MethodRun* run : {&tfm, &rts}) {
    EXPECT_TRUE(run->succeeded);
    for (const auto& e : run->errors->entries) ADD_FAILURE() << e.procedure << ": " << e.error.Description;
    EXPECT_EQ(run->ZoneHour(July, 15).InfilSens, 0);  // the fan runs
    const ComponentLoadsRec fanOff = run->ZoneHour(July, 22);
    const double outdoor = weather.DesDB(July, 23);  // load hour h reads weather hour h + 1
    EXPECT_NEAR(fanOff.InfilSens, Multiplier * CoolingCFM * run->engine->RhoCpK() * (outdoor - 75.0),
                Relative(fanOff.InfilSens, 1e-4));
    EXPECT_NE(fanOff.InfilSens, 0);
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
