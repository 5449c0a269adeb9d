// The calculation facade: its result tree for an air system's zones and
// spaces, the results file through Save and Load, and the calculation run
// inside a progress window (the preparation of the results, Cancel, the
// flags of one run not failing the next).

#include "VTMDesignLoadObj11/CDesignLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "QMV42WOL/CWeather.h"
#include "ResultTree.h"
#include "VTMDesignLoadObj11/loads/InternalLoads.h"
#include "VTMDesignLoadObj11/loads/ResultAssembly.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "psychro/MoistAir.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"

namespace {

using namespace VTMDesignLoadObj11;
using VTMSystemObj10::CAirSystem;
using zelkor::test::ErrorLog;
namespace fs = std::filesystem;

// Every record of a facade's tree, in file order.
template <class IO>
void WalkFacade(CDesignLoad& facade, IO& io, int16_t zones) {
  zelkor::test::WalkSystemPart(facade, io);
  for (int16_t z = 1; z <= zones; ++z) io(*facade.TSZone(z));
  for (int16_t z = 1; z <= zones; ++z) io(*facade.HLZone(z));
  for (int16_t z = 1; z <= zones; ++z) io(*facade.DLZone(z));
  if constexpr (std::is_same_v<IO, zelkor::test::RecordFiller>) {
    std::vector<CCDLZone*> dlZones;
    for (int16_t z = 1; z <= zones; ++z) dlZones.push_back(facade.DLZone(z));
    zelkor::test::AreasOfZones(facade.DLAir(), dlZones);
    zelkor::test::RatiosOfSummary(facade.SSAir(), facade.DLAir(), dlZones);
  }
}

std::vector<std::vector<uint8_t>> FacadeImages(CDesignLoad& facade, int16_t zones) {
  zelkor::test::RecordImages images;
  WalkFacade(facade, images, zones);
  return images.images;
}

// A blank project with an air system whose zones hold the given numbers of
// spaces, and the settings the desktop program gives a facade for it.
class DesignLoadFacade : public ::testing::Test {
 protected:
  DesignLoadFacade() {
    system.SetDBHandle(project.db);
    system.GetAirSystem().SetName("AHU-1 Offices");
    Shape({2, 0, 3});
  }

  void Shape(const std::vector<int16_t>& spacesPerZone) {
    system.GetAirSystem().SetNumZones(static_cast<int16_t>(spacesPerZone.size()));
    for (std::size_t z = 0; z < spacesPerZone.size(); ++z)
      system.GetZoneData(static_cast<int16_t>(z + 1))->SetTotalSpacesInZone(spacesPerZone[z]);
  }

  void Setup(CDesignLoad& facade, std::string_view desLoadFilePrefix = DesLoadFilePrefix()) {
    const auto file = [&](std::string_view suffix) { return project.File(suffix).string(); };
    facade.Setup(file(ProjectSchema::IndexDatabaseSuffix), "Cities.mdb", "Errors.mdb",
                 file(ProjectSchema::DesignWeatherFileSuffix), file(ProjectSchema::SpaceFileSuffix),
                 file(ProjectSchema::ScheduleFileSuffix), file(ProjectSchema::ShadeFileSuffix),
                 file(ProjectSchema::DoorFileSuffix), file(ProjectSchema::WallFileSuffix),
                 file(ProjectSchema::WindowFileSuffix), file(ProjectSchema::RoofFileSuffix), "RTSCoeffs10.mdb",
                 project.Folder().string() + "/", std::string(ProjectSchema::ProgramCode), desLoadFilePrefix, true, 0,
                 0);
  }

  fs::path ResultsFile(int16_t index) const { return project.Folder() / MakeDesFileName(DesLoadFilePrefix(), index); }

  zelkor::test::OpenProject project;
  CAirSystem system;
};

TEST_F(DesignLoadFacade, AirSystemBuildsTheEmptyTreeOfItsZonesAndSpaces) {
  CDesignLoad facade;
  ErrorLog log(facade.OnError);
  Setup(facade);
  facade.SetAirSystem(system);

  EXPECT_EQ(&facade.AirSystem(), &system);
  EXPECT_EQ(facade.DXXFileHeader().SystemName(), "AHU-1 Offices" + std::string(19, ' '));
  const int16_t spaces[] = {2, 0, 3};
  for (int16_t z = 1; z <= 3; ++z) {
    ASSERT_NE(facade.TSZone(z), nullptr) << z;
    ASSERT_NE(facade.HLZone(z), nullptr) << z;
    ASSERT_NE(facade.DLZone(z), nullptr) << z;
    EXPECT_EQ(facade.DLZone(z)->DLSpaces().Count(), spaces[z - 1]) << z;
  }
  EXPECT_TRUE(log.empty());

  // Zones outside the air system: an event, and no object.
  const struct {
    const char* procedure;
    bool found;
  } outside[] = {{"HLZone [PropertyGet]", facade.HLZone(4) != nullptr},
                 {"TSZone [PropertyGet]", facade.TSZone(0) != nullptr},
                 {"DLZone [PropertyGet]", facade.DLZone(4) != nullptr}};
  ASSERT_EQ(log.entries.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(outside[i].found) << outside[i].procedure;
    EXPECT_EQ(log.entries[i].error.Number, vb::err::SubscriptOutOfRange);
    EXPECT_EQ(log.entries[i].cls, "CDesignLoad");
    EXPECT_EQ(log.entries[i].procedure, outside[i].procedure);
  }
}

TEST_F(DesignLoadFacade, SettingTheAirSystemAgainRebuildsTheTreeEmpty) {
  CDesignLoad facade;
  facade.SetAirSystem(system);
  facade.DLZone(3)->DLSpace(3)->Space().SetFloorArea(1200);
  Shape({1, 4});
  facade.SetAirSystem(system);

  EXPECT_EQ(facade.DLZone(3), nullptr);
  ASSERT_NE(facade.DLZone(2), nullptr);
  EXPECT_EQ(facade.DLZone(2)->DLSpaces().Count(), 4);
  EXPECT_EQ(facade.DLZone(2)->DLSpace(3)->Space().FloorArea(), 0.0f);
}

// Save writes the whole tree; a fresh facade for the same air system reads
// back every record as it was written.
TEST_F(DesignLoadFacade, SavedResultsLoadBackRecordByRecord) {
  CDesignLoad saved;
  Setup(saved);
  saved.SetAirSystem(system);
  zelkor::test::RecordFiller filler;
  WalkFacade(saved, filler, 3);
  saved.DXXFileHeader().SetSystemName("AHU-1 Offices");
  saved.DXXFileHeader().SetCalculationMethod(TransferFunctionMethod);
  ASSERT_TRUE(saved.Save(0x1A));
  EXPECT_EQ(static_cast<int64_t>(fs::file_size(ResultsFile(0x1A))), DesignLoadFileSize(3, 5));

  CDesignLoad loaded;
  ErrorLog log(loaded.OnError);
  loaded.SetAirSystem(system);  // before Setup: either order serves
  Setup(loaded);
  ASSERT_TRUE(loaded.Load(0x1A));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(FacadeImages(loaded, 3), FacadeImages(saved, 3));

  // Without an air system, only the system part: the stored method.
  CDesignLoad methodOnly;
  Setup(methodOnly);
  ASSERT_TRUE(methodOnly.Load(0x1A));
  EXPECT_EQ(methodOnly.DXXFileHeader().CalculationMethod(), TransferFunctionMethod);
}

TEST_F(DesignLoadFacade, ResultsFileNeedsSetupPrefixAndMatchingShape) {
  CDesignLoad saved;
  Setup(saved);
  saved.SetAirSystem(system);
  ASSERT_TRUE(saved.Save(2));

  CDesignLoad notSetUp;
  notSetUp.SetAirSystem(system);
  EXPECT_FALSE(notSetUp.Save(2));
  EXPECT_FALSE(notSetUp.Load(2));

  CDesignLoad noPrefix;
  ErrorLog quiet(noPrefix.OnError);
  Setup(noPrefix, "");
  EXPECT_FALSE(noPrefix.Save(7));
  EXPECT_FALSE(noPrefix.Load(2));
  EXPECT_FALSE(noPrefix.Load(3));  // missing file
  EXPECT_TRUE(quiet.empty());
  EXPECT_FALSE(fs::exists(ResultsFile(7)));

  // A file written for other zones and spaces is refused, nothing read.
  Shape({2, 0, 4});
  CDesignLoad other;
  ErrorLog log(other.OnError);
  Setup(other);
  other.SetAirSystem(system);
  other.DLZone(1)->HeatingLoads().SetSolarSens(5);
  EXPECT_FALSE(other.Load(2));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, ErrResultsFileMismatch);
  EXPECT_EQ(log.last().procedure, "Load()");
  EXPECT_EQ(other.DLZone(1)->HeatingLoads().SolarSens(), 5.0f);
}

// ---- The calculation run -----------------------------------------------------

// A progress window that runs the calculation as the desktop program's
// dialog does, records what happens, and presses Cancel when told to.
class ScriptedWindow final : public CalcProgressWindow {
 public:
  explicit ScriptedWindow(std::vector<std::string>& events) : events_(events) {}
  bool cancelOnYield = false;

  void Show(CalcRun& run) override {
    events_.push_back("show");
    run_ = &run;
    run.RunCalcs();
    run_ = nullptr;
    Close();
  }
  void Close() override { events_.push_back("close"); }
  void SetLabel(std::string_view caption) override { events_.push_back("label " + std::string(caption)); }
  void SetValue(int) override {}
  void DoEvents() override {
    if (cancelOnYield && run_) run_->SetCancel(true);
  }

 private:
  std::vector<std::string>& events_;
  CalcRun* run_ = nullptr;
};

class DesignLoadRun : public DesignLoadFacade {
 protected:
  DesignLoadRun() {
    // Zone 1 holds spaces exhausting 100 and 50 cfm, twice and three times.
    Shape({2});
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(1);
    const struct {
      float exhaust;
      int16_t multiplier;
    } spaces[] = {{100, 2}, {50, 3}};
    for (int16_t s = 1; s <= 2; ++s) {
      VTMSpaceObj10::CSpace space;
      space.SetDBHandle(project.db);
      space.SetFileName(project.File(ProjectSchema::SpaceFileSuffix));
      EXPECT_TRUE(space.CreateDefault());  // a space as a new zone starts
      space.GetInfiltration().SetDirExhaustAir(spaces[s - 1].exhaust);
      EXPECT_TRUE(space.Save());
      zone.SetSpaceID(s, space.Index());
      zone.SetSpaceMultiplier(s, spaces[s - 1].multiplier);
    }

    weather.SetDesBaromPress(14.696f);
    weather.SetWinterDB(-5);
    weather.SetWinterWB(-6);
    weather.SetDesElevation(20);
    weather.SetFirstDesMonth(7);
    weather.SetLastDesMonth(7);
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t h = 1; h <= 24; ++h) {
        weather.SetDesDB(m, h, 70.0f + h);
        weather.SetDesSH(m, h, 0.008f);
      }
    }
    weather.SetDesSH(7, 15, -0.001f);  // no air is this dry: the 5 % substitute
  }

  CDesignLoad facade;
  QMV42WOL::CWeather weather;
  std::vector<std::string> events;
  ScriptedWindow window{events};
};

// Before the engines, the run names the results, sums up the design weather
// and gives each zone its exhaust. The engines then run; the simulation finds
// no thermostat schedule, and its failure fails the calculation.
TEST_F(DesignLoadRun, PreparesTheResultsThenRunsTheEngines) {
  ErrorLog log(facade.OnError);
  const vb::Connection heard = facade.OnError.Connect(
      [&](const vb::ErrorInfo&, std::string_view, std::string_view, std::string_view) { events.push_back("error"); });
  Setup(facade);
  facade.SetProgressWindow(&window);
  EXPECT_FALSE(facade.Calculate(system, weather, TransferFunctionMethod));

  EXPECT_EQ(&facade.AirSystem(), &system);
  EXPECT_EQ(facade.DXXFileHeader().SystemName(), "AHU-1 Offices" + std::string(19, ' '));
  EXPECT_EQ(facade.DXXFileHeader().CalculationMethod(), TransferFunctionMethod);

  const CCWthr& summary = facade.Weather();
  EXPECT_EQ(summary.DB(1, 0), 71.0f);   // weather hour 1
  EXPECT_EQ(summary.DB(12, 23), 94.0f);  // weather hour 24
  EXPECT_NEAR(psychro::HumidityRatioFromWetBulb(14.696, 71, summary.WB(1, 0)), 0.008, 1e-5);
  // Hour 14 is weather hour 15, the one too dry for any air.
  EXPECT_EQ(summary.WB(7, 14), DesignWetBulb(psychro::PsychroCalc(), 14.696f, 85, -0.001f));
  EXPECT_EQ(summary.WinterDB(), -5.0f);
  EXPECT_EQ(summary.WinterWB(), -6.0f);
  EXPECT_EQ(summary.Altitude(), 20.0f);
  EXPECT_FLOAT_EQ(summary.RhoCpK(), 1.08f);    // Btu/h per cfm and °F at sea level
  EXPECT_FLOAT_EQ(summary.RhoHfgK(), 4746.6f);  // 79.11 × 60

  EXPECT_EQ(system.GetZoneData(1)->ExhaustAirRate(), 350.0f);  // 2 × 100 + 3 × 50

  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, ErrCannotLoadTstatSchedule);
  EXPECT_EQ(log.last().cls, "CSysSimController");
  EXPECT_EQ(log.last().procedure, "AirSysDesignSimController()");
  EXPECT_FALSE(system.GetAirSystem().Sized());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "show");
}

TEST_F(DesignLoadRun, SpaceMissingFromTheProjectStopsTheExhaust) {
  Shape({2, 1});
  system.GetZoneData(2)->SetSpaceID(1, 77);
  system.GetZoneData(2)->SetExhaustAirRate(12);
  ErrorLog log(facade.OnError);
  Setup(facade);
  facade.SetProgressWindow(&window);
  EXPECT_FALSE(facade.Calculate(system, weather, RadiantTimeSeriesMethod));

  EXPECT_EQ(system.GetZoneData(1)->ExhaustAirRate(), 350.0f);
  EXPECT_EQ(system.GetZoneData(2)->ExhaustAirRate(), 12.0f);
  // The load engine cannot read the space either, and the run stops there:
  // the caller hears of the first failure only, the one that says what is
  // wrong.
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries.front().error, (vb::ErrorInfo{ErrCannotLoadSpace, "Cannot load space file"}));
  EXPECT_EQ(log.entries.front().procedure, "SetZoneLevelExhaust()");
  EXPECT_FALSE(system.GetAirSystem().Sized());
}

TEST_F(DesignLoadRun, RefusesAnUnknownMethodAndRunsNothingBeforeSetup) {
  ErrorLog log(facade.OnError);
  facade.SetProgressWindow(&window);
  EXPECT_FALSE(facade.Calculate(system, weather, TransferFunctionMethod));  // not set up
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(facade.DXXFileHeader().CalculationMethod(), 0);
  EXPECT_EQ(facade.Weather().DB(1, 0), 0.0f);

  Setup(facade);
  events.clear();
  EXPECT_FALSE(facade.Calculate(system, weather, 2));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error, (vb::ErrorInfo{ErrMethodNotSupported, "Calculation method not supported."}));
  EXPECT_EQ(log.last().procedure, "Calculate()");
  EXPECT_TRUE(events.empty());  // no window shown
  EXPECT_EQ(&facade.AirSystem(), &system);
}

// Cancel stops the run at its next test, quietly; the next run on the same
// facade starts without that cancel and goes on to the engines.
TEST_F(DesignLoadRun, FlagsAreClearedAtTheStartOfEveryRun) {
  ErrorLog log(facade.OnError);
  Setup(facade);
  facade.SetProgressWindow(&window);
  window.cancelOnYield = true;
  EXPECT_FALSE(facade.Calculate(system, weather, TransferFunctionMethod));
  EXPECT_TRUE(log.empty());

  window.cancelOnYield = false;
  EXPECT_FALSE(facade.Calculate(system, weather, 2));  // an error of its own
  ASSERT_EQ(log.entries.size(), 1u);

  EXPECT_FALSE(facade.Calculate(system, weather, RadiantTimeSeriesMethod));
  // It reaches the load engine, which finds no radiant time series data
  // here: that failure, the run's first, is the one reported.
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[1].cls, "CSpaceLoadControlRTS");
  EXPECT_EQ(facade.DXXFileHeader().CalculationMethod(), RadiantTimeSeriesMethod);
}

}  // namespace
