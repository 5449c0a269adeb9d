// What every stage of a run reads (the air factors, the Cancel button) and
// the one error path the facade and the stages share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VTMDesignLoadObj11/run/RunContext.h"
#include "VTMDesignLoadObj11/run/RunErrors.h"
#include "support/ErrorLog.h"

namespace {

using namespace VTMDesignLoadObj11;
using zelkor::test::ErrorLog;

// Sea level gives the familiar 1.08 and 4746.6 (79.11 × 60); both factors
// scale with the barometric pressure, here that of 5000 ft in the standard
// atmosphere (12.228 psia, ASHRAE Handbook—Fundamentals, ch. 1, table 1).
TEST(RunContext, AirFactorsFollowThePressure) {
  const AirFactors seaLevel = AirFactorsAt(14.696f);
  EXPECT_FLOAT_EQ(seaLevel.RhoCpK, 1.08f);
  EXPECT_FLOAT_EQ(seaLevel.RhoHfgK, 4746.6f);

  const CDLCommonData settings;
  const RunContext run(settings, 12.228f, MonthFlags{});
  EXPECT_NEAR(run.RhoCpK(), 1.08 * 12.228 / 14.696, 1e-5);
  EXPECT_NEAR(run.RhoHfgK(), 4746.6 * 12.228 / 14.696, 1e-2);
  EXPECT_EQ(run.BaromPress(), 12.228f);
}

struct CountingProgress : CalcProgress {
  void SetLabel(std::string_view) override {}
  void SetValue(int) override {}
  void DoEvents() override { ++yields; }
  int yields = 0;
};

// The window gets its chance to handle the Cancel click before the flag is read.
TEST(RunContext, CancelIsSeenAfterTheWindowYields) {
  const CDLCommonData settings;
  CountingProgress window;
  bool cancel = false;
  const RunContext run(settings, 14.696f, MonthFlags{}, &window, &cancel);
  EXPECT_FALSE(run.Cancelled());
  cancel = true;
  EXPECT_TRUE(run.Cancelled());
  EXPECT_EQ(window.yields, 2);

  const RunContext quiet(settings, 14.696f, MonthFlags{});  // no window, no button
  EXPECT_FALSE(quiet.Cancelled());
}

TEST(RunErrors, AFaultIsReportedUnderTheStageAndFailsTheRun) {
  vb::ErrorEvent onError;
  ErrorLog log(onError);
  RunErrors errors(vb::ErrorSource{&onError, "VTMDesignLoadObj11", "CSizingController"});

  EXPECT_TRUE(errors.Guard("Quiet()", [] {}));
  EXPECT_FALSE(errors.Failed());
  EXPECT_EQ(errors.Guard("Failing()", -1, []() -> int { vb::Raise(vb::err::Overflow); }), -1);
  EXPECT_TRUE(errors.Failed());
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, vb::err::Overflow);
  EXPECT_EQ(log.last().cls, "CSizingController");
  EXPECT_EQ(log.last().procedure, "Failing()");

  errors.Clear();
  EXPECT_FALSE(errors.Failed());
}

// A held object's error comes through with its own names, and fails the run.
TEST(RunErrors, RelayedErrorsKeepTheirNames) {
  vb::ErrorEvent onError, record;
  ErrorLog log(onError);
  RunErrors errors(vb::ErrorSource{&onError, "VTMDesignLoadObj11", "CDesignLoad"});
  const vb::Connection relay = errors.Relay(record);
  record.Raise(vb::ErrorInfo{9, "Subscript out of range"}, "VTMDesignLoadObj11", "CCDLZone", "DLSpace");
  EXPECT_TRUE(errors.Failed());
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().cls, "CCDLZone");
  EXPECT_EQ(log.last().procedure, "DLSpace");
}

// One damaged value fails every hour that reads it: the run reports its
// first failure, whether trapped or relayed, and none that follows, until a
// new run starts.
TEST(RunErrors, ARunReportsItsFirstFailureOnly) {
  vb::ErrorEvent onError, record;
  ErrorLog log(onError);
  RunErrors errors(vb::ErrorSource{&onError, "VTMDesignLoadObj11", "CSysSimController"});
  const vb::Connection relay = errors.Relay(record);
  const auto fail = [&](const char* procedure) { errors.Guard(procedure, [] { vb::Raise(vb::err::Overflow); }); };

  fail("FirstHour()");
  fail("SecondHour()");
  record.Raise(vb::ErrorInfo{13, "Type mismatch"}, "Simrel", "CSimEngine", "Calculate()");
  errors.Report(vb::ErrorInfo{5, "Invalid procedure call"}, "AirSysDesignSimController()");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().procedure, "FirstHour()");

  errors.Clear();
  record.Raise(vb::ErrorInfo{13, "Type mismatch"}, "Simrel", "CSimEngine", "Calculate()");
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.last().cls, "CSimEngine");
}

}  // namespace
