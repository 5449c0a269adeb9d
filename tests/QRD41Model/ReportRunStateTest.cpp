// The run's calculation step over the whole office floor: stale results are
// recalculated, current ones are read and left alone.

#include "QRD41/model/reports/ReportRunState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "DesignDay/OfficeFloor.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"

namespace QRD41 {
namespace {

namespace VDL = VTMDesignLoadObj11;

TEST(ChosenCalculationMethod, ReadsTheSettingWithoutCase) {
  for (const char* rts : {"True", "TRUE", "true"})
    EXPECT_EQ(ChosenCalculationMethod(rts), VDL::RadiantTimeSeriesMethod) << rts;
  for (const char* tfm : {"False", "FALSE", "false", ""})
    EXPECT_EQ(ChosenCalculationMethod(tfm), VDL::TransferFunctionMethod) << tfm;
}

TEST(NeedsCalculation, UnlessSizedAndUnchanged) {
  EXPECT_TRUE(NeedsCalculation(false, false));
  EXPECT_TRUE(NeedsCalculation(false, true));
  EXPECT_TRUE(NeedsCalculation(true, true));
  EXPECT_FALSE(NeedsCalculation(true, false));
}

class ResultsUpToDate : public ::testing::Test {
 protected:
  // One pass of the run's calculation step on a fresh copy of the system.
  ResultsState Run(int16_t method) {
    VTMSystemObj10::CAirSystem system;
    floor.Load(system);
    VDL::CDesignLoad facade;
    const vb::Connection errors = facade.OnError.Connect(
        [this](const vb::ErrorInfo&, std::string_view, std::string_view, std::string_view) { ++errorsShown; });
    floor.Setup(facade);
    const ResultsState state =
        BringResultsUpToDate(system, facade, floor.weather, method, floor.project.File(ProjectSchema::IndexDatabaseSuffix));
    lastMethod = facade.DXXFileHeader().CalculationMethod();
    return state;
  }
  // The flags as the next run finds them.
  std::pair<bool, bool> StoredFlags() {
    VTMSystemObj10::CAirSystem system;
    floor.Load(system);
    return {system.GetAirSystem().Sized(), system.DesHasChanged()};
  }
  std::filesystem::path ResultsFile() const {
    return VDL::DesignLoadFilePath(floor.project.Folder().string() + "/", VDL::DesLoadFilePrefix(),
                                   static_cast<int16_t>(floor.systemIndex));
  }

  VDL::test::OfficeFloor floor;
  int16_t lastMethod = -1;
  int errorsShown = 0;
};

TEST_F(ResultsUpToDate, ASecondRunWithUnchangedInputsReadsTheStoredResults) {
  ASSERT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Calculated);
  EXPECT_EQ(StoredFlags(), std::make_pair(true, false));
  ASSERT_TRUE(std::filesystem::exists(ResultsFile()));
  const auto written = std::filesystem::last_write_time(ResultsFile());

  EXPECT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Current);
  EXPECT_EQ(lastMethod, VDL::TransferFunctionMethod);  // the facade holds the stored results
  EXPECT_EQ(std::filesystem::last_write_time(ResultsFile()), written);
}

TEST_F(ResultsUpToDate, ResultsOfTheOtherMethodOrMissingOnesAreCalculatedAgain) {
  ASSERT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Calculated);
  EXPECT_EQ(Run(VDL::RadiantTimeSeriesMethod), ResultsState::Calculated);
  EXPECT_EQ(lastMethod, VDL::RadiantTimeSeriesMethod);

  std::filesystem::remove(ResultsFile());
  EXPECT_EQ(Run(VDL::RadiantTimeSeriesMethod), ResultsState::Calculated);
  EXPECT_TRUE(std::filesystem::exists(ResultsFile()));
}

// A file one byte short, one 1,000 bytes over or one cut short is stale:
// calculated again without a word, never refused on every run after.
TEST_F(ResultsUpToDate, AResultsFileOfAnyWrongSizeIsCalculatedAgainQuietly) {
  ASSERT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Calculated);
  const auto whole = static_cast<int64_t>(std::filesystem::file_size(ResultsFile()));
  for (const int64_t length : {whole - 1, whole + 1000, int64_t{1000}}) {
    std::filesystem::resize_file(ResultsFile(), static_cast<uintmax_t>(length));
    EXPECT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Calculated) << length;
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(ResultsFile())), whole) << length;
    EXPECT_EQ(errorsShown, 0) << length;
  }
}

// A sizing result the air system file keeps beyond what its results allow
// (an airflow below 0, the line of an induction system stored as its
// terminal cooling supply, a load that is no number, a floor area other than
// its spaces', a zone's airflow no sizing of its loads gives, a zone's
// design load or a coil load other than its results') is no calculation's:
// like a damaged results file, calculated again without a word.
TEST_F(ResultsUpToDate, ASizingResultBeyondWhatItsResultsAllowIsCalculatedAgainQuietly) {
  using VTMSystemObj10::CAirSystem;
  ASSERT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Calculated);
  const struct {
    const char* what;
    void (*damage)(CAirSystem&);
  } damages[] = {
      {"a supply airflow below 0", [](CAirSystem& s) { s.GetAirSizing().SetSupplyFan1CFM(-1); }},
      {"a line stored as the terminal cooling supply",
       [](CAirSystem& s) { s.GetAirSizing().SetCoolingTermTemp(-104661); }},
      {"a zone's load that is no number", [](CAirSystem& s) { s.GetZoneSizing(1)->SetMaxCooling(std::nanf("")); }},
      // The reports printed these, and airflows per ft² of them.
      {"the system's floor area far below 0", [](CAirSystem& s) { s.GetAirSizing().SetFloorArea(-8e30f); }},
      {"a zone's floor area below 0", [](CAirSystem& s) { s.GetZoneSizing(2)->SetFloorArea(-1.8f); }},
      // The reports printed these: within the bounds of the whole project.
      {"a zone's airflow of 1e9 CFM", [](CAirSystem& s) { s.GetZoneSizing(2)->SetMaxCFM(1e9f); }},
      {"a zone's design cooling load ten times its results'",
       [](CAirSystem& s) { s.GetZoneSizing(3)->SetMaxCooling(10 * s.GetZoneSizing(3)->MaxCooling()); }},
      {"a coil load ten times its results'",
       [](CAirSystem& s) {
         using VTMSystemObj10::Months;
         s.GetCoilSize().SetCentralClgCoil(Months::July, 15, 10 * s.GetCoilSize().CentralClgCoil(Months::July, 15));
       }},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    CAirSystem stored;
    floor.Load(stored);
    d.damage(stored);
    ASSERT_TRUE(stored.Save(true));  // as a calculation saves it: still sized
    ASSERT_EQ(StoredFlags(), std::make_pair(true, false));

    EXPECT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Calculated);
    EXPECT_EQ(errorsShown, 0);
    EXPECT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Current);
  }
}

TEST_F(ResultsUpToDate, ChangedInputsAreCalculatedAgain) {
  ASSERT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Calculated);
  // Saving the inputs from the air system form clears the sized flag.
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem&) {});
  EXPECT_EQ(StoredFlags().first, false);
  EXPECT_EQ(Run(VDL::TransferFunctionMethod), ResultsState::Calculated);
  EXPECT_EQ(StoredFlags(), std::make_pair(true, false));
}

}  // namespace
}  // namespace QRD41
