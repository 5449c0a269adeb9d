// The weather report option dialog: the design and simulation reports with
// their months and dates, the simulation reports locked in the design-load
// mode and hidden for a project without a simulation weather city.

#include <QGroupBox>
#include <QLabel>

#include "DialogFixture.h"
#include "QMV42RPO/ui/frmWthOptions.h"
#include "controls/DateCalendar.h"

namespace rpotest {
namespace {

using QMV42RPO::frmWthOptions;
using QMV42RPO::OptionsFrame;
namespace CTX = QMV42RPO::REPORT_CONTEXT;
namespace WEATHER = QMV42RPO::WEATHER_REPORT_TYPES;

// Checks the weather dialog in both directions: choices made inside Show are saved and read back,
// and flags patched into the file at WeatherAt must appear in the widgets. The mode and the answer
// about the simulation city reach the dialog through options, so a test settles them before it
// calls Show. Stored loads the file again before it returns the record, so edits that were never
// saved do not count. The month controls count from 0 and the record from 1.
frmWthOptions& Wth(OptionsFrame& frame) { return static_cast<frmWthOptions&>(frame); }

class WeatherOptionsTest : public DialogTest {
 protected:
  WeatherOptionsTest() {
    // The handler reads the member each time it is called, so a test can change simulationCity
    // between two showings.
    simCity = options.OnGetWeatherSimCitySelected.Connect([this](bool& selected) { selected = simulationCity; });
  }
  std::shared_ptr<QMV42RPO::CWeatherReportsStruct> Stored() {
    options.SetContext(CTX::WeatherReports);
    EXPECT_TRUE(options.Load());
    return options.GetWthReportsObj();
  }
  bool simulationCity = true;
  vb::Connection simCity;
};

TEST_F(WeatherOptionsTest, ReportsAndTheirDatesAreSavedAndShownAgain) {
  // The simulation boxes are locked in the design-load mode, which the fixture starts in; without
  // this line the simulation report could not be ticked.
  options.SetMode(QMV42RPO::Full_QMV);
  Show(CTX::WeatherReports, [](OptionsFrame& frame) {
    frmWthOptions& d = Wth(frame);
    Click(d.chkDesignOptions[WEATHER::DesignTemperatureProfileGraph], true);
    d.cboStart[WEATHER::DesignTemperatureProfileGraph]->SetMonth(7);  // August
    Click(d.chkDesignOptions[WEATHER::DesignSolarProfiles], true);
    d.cboStart[WEATHER::DesignSolarProfiles]->SetMonth(5);  // June
    Click(d.chkDesignOptions[WEATHER::SimulationWeatherProfiles], true);
    // February 14 to March 3: months 1 and 2 here are stored as 2 and 3, while the days are stored
    // as they are.
    d.cboStart[WEATHER::SimulationWeatherProfiles]->SetMonth(1);
    d.cboStart[WEATHER::SimulationWeatherProfiles]->SetDay(14);
    d.cboEnd[WEATHER::SimulationWeatherProfiles]->SetMonth(2);
    d.cboEnd[WEATHER::SimulationWeatherProfiles]->SetDay(3);
    frame.btnPreview->click();
  });
  const auto record = Stored();
  // The callback never touched this report, so its tick comes from the file and has to survive the
  // save.
  EXPECT_TRUE(record->WthrReportOption(WEATHER::DesignParametersAndMSHGs));
  EXPECT_EQ(record->WthrStartMonthOption(WEATHER::DesignTemperatureProfileGraph), 8);
  // The solar profiles cover the month chosen, whatever end the file held.
  EXPECT_EQ(record->WthrStartMonthOption(WEATHER::DesignSolarProfiles), 6);
  EXPECT_EQ(record->WthrEndMonthOption(WEATHER::DesignSolarProfiles), 6);
  EXPECT_EQ(record->WthrEndDayOption(WEATHER::DesignSolarProfiles),
            record->WthrStartDayOption(WEATHER::DesignSolarProfiles));
  EXPECT_TRUE(record->WthrReportOption(WEATHER::SimulationWeatherProfiles));
  EXPECT_EQ(record->WthrStartMonthOption(WEATHER::SimulationWeatherProfiles), 2);
  EXPECT_EQ(record->WthrStartDayOption(WEATHER::SimulationWeatherProfiles), 14);
  EXPECT_EQ(record->WthrEndMonthOption(WEATHER::SimulationWeatherProfiles), 3);
  EXPECT_EQ(record->WthrEndDayOption(WEATHER::SimulationWeatherProfiles), 3);

  Show(CTX::WeatherReports, [](OptionsFrame& frame) {
    frmWthOptions& d = Wth(frame);
    EXPECT_TRUE(d.chkDesignOptions[WEATHER::DesignSolarProfiles]->isChecked());
    EXPECT_EQ(d.cboStart[WEATHER::DesignTemperatureProfileGraph]->Month(), 7);
    EXPECT_EQ(d.cboStart[WEATHER::SimulationWeatherProfiles]->Day(), 14);
    EXPECT_EQ(d.cboEnd[WEATHER::SimulationWeatherProfiles]->Month(), 2);
    frame.btnCancel->click();
  });
}

TEST_F(WeatherOptionsTest, SimulationReportsAreLockedInTheDesignLoadModeButCount) {
  Bytes stored = ReadBytes(file);
  // Report flags are 16-bit and indexed by report type, so the flag lies at twice the type's
  // number.
  PutLe16(stored, WeatherAt + 2 * WEATHER::SimulationWeatherProfiles, -1);
  WriteBytes(file, stored);
  Show(CTX::WeatherReports, [](OptionsFrame& frame) {
    frmWthOptions& d = Wth(frame);
    QCheckBox* simulation = d.chkDesignOptions[WEATHER::SimulationWeatherProfiles];
    EXPECT_TRUE(simulation->isChecked());
    EXPECT_FALSE(simulation->isEnabled());
    // Only the tick is locked; the dates of a chosen simulation report can still be changed.
    EXPECT_TRUE(d.cboStart[WEATHER::SimulationWeatherProfiles]->isEnabled());
    // Clears the design reports by counting through their consecutive type numbers, which leaves
    // the locked report as the only choice.
    for (int i = WEATHER::DesignParametersAndMSHGs; i <= WEATHER::DesignSolarProfiles; ++i)
      Click(d.chkDesignOptions[i], false);
    EXPECT_TRUE(frame.btnPreview->isEnabled()) << "the locked simulation report is still chosen";
    EXPECT_FALSE(d.cboStart[WEATHER::DesignTemperatureProfileGraph]->isEnabled());
    frame.btnCancel->click();
  });
}

TEST_F(WeatherOptionsTest, WithoutASimulationCityTheSimulationReportsAreHiddenAndKept) {
  simulationCity = false;
  options.SetMode(QMV42RPO::Full_QMV);
  Bytes stored = ReadBytes(file);
  // Ticks a report whose box will be hidden, so that the save can be seen to carry the flag
  // through.
  PutLe16(stored, WeatherAt + 2 * WEATHER::SimulationSolarProfileGraph, -1);
  WriteBytes(file, stored);
  Show(CTX::WeatherReports, [](OptionsFrame& frame) {
    frmWthOptions& d = Wth(frame);
    EXPECT_FALSE(d.Frame2->isVisible());
    // Label1 takes the place of the hidden group; the two are never expected together.
    EXPECT_TRUE(d.Label1->isVisible());
    frame.btnPreview->click();
  });
  EXPECT_TRUE(Stored()->WthrReportOption(WEATHER::SimulationSolarProfileGraph));
  simulationCity = true;
  Show(CTX::WeatherReports, [](OptionsFrame& frame) {
    EXPECT_TRUE(Wth(frame).Frame2->isVisible()) << "hidden for one showing only";
    EXPECT_FALSE(Wth(frame).Label1->isVisible());
    frame.btnCancel->click();
  });
}

TEST_F(WeatherOptionsTest, NothingTickedDisablesTheOutputButtons) {
  Show(CTX::WeatherReports, [](OptionsFrame& frame) {
    // This is the one report the fixture's file has ticked, so a single click leaves nothing
    // chosen.
    Click(Wth(frame).chkDesignOptions[WEATHER::DesignParametersAndMSHGs], false);
    EXPECT_FALSE(frame.btnPreview->isEnabled());
    EXPECT_FALSE(frame.btnPrint->isEnabled());
    // Qt ignores click() on a disabled button, so the dialog must still be open afterwards.
    frame.btnPreview->click();
  });
  EXPECT_TRUE(stayedOpen);
  // Opened on a record that ticks nothing, the buttons start disabled too.
  Bytes stored = ReadBytes(file);
  // The first report's flag sits at the very start of the record, so clearing two bytes is enough.
  PutLe16(stored, WeatherAt, 0);
  WriteBytes(file, stored);
  Show(CTX::WeatherReports, [](OptionsFrame& frame) {
    EXPECT_FALSE(frame.btnPreview->isEnabled());
    frame.btnCancel->click();
  });
}

TEST_F(WeatherOptionsTest, Screenshot) {
  // Takes the picture with the simulation reports unlocked.
  options.SetMode(QMV42RPO::Full_QMV);
  Screenshot(CTX::WeatherReports, "frmWthOptions");
}

}  // namespace
}  // namespace rpotest
