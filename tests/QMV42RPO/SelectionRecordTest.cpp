// The six selection records: defaults, checked indexed access, the energy
// types and the section read on an open file.

#include <gtest/gtest.h>

#include <functional>

#include "QMV42RPO/CDesPltReportsStruct.h"
#include "QMV42RPO/CDesSysReportsStruct.h"
#include "QMV42RPO/CSimBldgReportsStruct.h"
#include "QMV42RPO/CSimPlantReportsStruct.h"
#include "QMV42RPO/CSimSysReportsStruct.h"
#include "QMV42RPO/CWeatherReportsStruct.h"
#include "Support.h"
#include "support/TempDir.h"
#include "vb/Record.h"

namespace {

using namespace QMV42RPO;
using namespace rpotest;

// Checks the selection records directly, with no dialog involved: their defaults after Restore,
// the zeros they hold before it, their highest index, and how the accessors answer a bad index or
// an energy type that does not fit. A refused call does not throw here; it raises OnError, which
// an ErrorLog connected to the record collects for the test to compare. The last test patches a
// report options file at the offsets given in Support.h and reads its system design section back
// with Load.
TEST(SelectionRecord, DefaultsReadThroughTheAccessors) {
  CWeatherReportsStruct weather;
  weather.Restore();
  // TotalReports is the highest index and not a count, hence the <=: the weather record answers 7,
  // so the loop reads options 0 to 7 and expects only option 0 to be on.
  for (int i = 0; i <= weather.TotalReports(); ++i) EXPECT_EQ(weather.WthrReportOption(i), i == 0) << i;
  EXPECT_EQ(weather.WthrStartMonthOption(2), 7);
  EXPECT_EQ(weather.WthrEndMonthOption(2), 0);
  EXPECT_EQ(weather.WthrEndMonthOption(3), 7);
  EXPECT_EQ(weather.WthrStartDayOption(5), 1);
  EXPECT_EQ(weather.WthrEndDayOption(7), 1);

  CDesSysReportsStruct system;
  system.Restore();
  EXPECT_TRUE(system.Report(SYSTEM_REPORT_TYPES::SystemPsychrometrics));
  EXPECT_TRUE(system.ForPeakHour(7));
  EXPECT_EQ(system.StartMonth(7), 7);
  EXPECT_EQ(system.EndMonth(7), 1);
  EXPECT_EQ(system.Hour(7), 15);
  EXPECT_FALSE(system.Report(3));
  EXPECT_EQ(system.StartMonth(5), 7);
  EXPECT_EQ(system.EndMonth(5), 7);
  EXPECT_FALSE(system.ForPeakHour(5));

  CDesPltReportsStruct plant;
  plant.Restore();
  EXPECT_EQ(plant.StartMonth(PLANT_REPORT_TYPES::HourlyChillerLoadProfiles), 7);
  EXPECT_EQ(plant.EndMonth(1), 1);
  EXPECT_FALSE(plant.Report(0));

  CSimSysReportsStruct simSystem;
  simSystem.Restore();
  EXPECT_TRUE(simSystem.Report(0));
  EXPECT_FALSE(simSystem.Report(1));
  EXPECT_EQ(simSystem.LastDay(5), 1);
  EXPECT_EQ(simSystem.GraphFlags(2), 0);

  CSimBldgReportsStruct building;
  building.Restore();
  EXPECT_TRUE(building.Report(0));
  EXPECT_TRUE(building.Report(1));
  EXPECT_FALSE(building.Report(SIMBLDG_REPORT_TYPES::ASCIIUseProfiles));
  EXPECT_EQ(building.BillDetailType(), EFT_ELECTRIC);
  EXPECT_EQ(building.UseProfileType(), EFT_ELECTRIC);
  EXPECT_EQ(building.LastDay(), 1);
}

// Restore sets the defaults, not the constructor, so a record used without Restore or Load holds
// zeros. The packed sizes must equal the section lengths in the file: 244 - 104 = 140 bytes for
// the system design section and 494 - 440 = 54 for the building section.
TEST(SelectionRecord, NewRecordHoldsZerosUntilRestored) {
  CDesSysReportsStruct system;
  EXPECT_EQ(vb::Pack(system.GetStruct()), Bytes(140, 0));
  CSimBldgReportsStruct building;
  EXPECT_EQ(vb::Pack(building.GetStruct()), Bytes(54, 0));
}

// Valid indexes run from 0 to this value inclusive, so 9 stands for ten system design reports. A
// loop written with < would miss the last one.
TEST(SelectionRecord, TotalReportsIsTheHighestIndex) {
  EXPECT_EQ(CWeatherReportsStruct().TotalReports(), 7);
  EXPECT_EQ(CDesSysReportsStruct().TotalReports(), 9);
  EXPECT_EQ(CDesPltReportsStruct().TotalReports(), 2);
  EXPECT_EQ(CSimSysReportsStruct().TotalReports(), 5);
  EXPECT_EQ(CSimPlantReportsStruct().TotalReports(), 4);
  EXPECT_EQ(CSimBldgReportsStruct().TotalReports(), 20);
}

struct Outcome {
  int value;
  std::vector<ErrorLog::Entry> errors;
};

// Runs one call on a restored record and records what it answered and reported.
template <class R>
Outcome Call(const std::function<int(R&)>& call) {
  R record;
  record.Restore();
  // Connected after Restore, so the log holds only what the call itself raised. Being declared
  // after the record, it is also destroyed before it.
  ErrorLog log(record.OnError);
  const int value = call(record);
  return {value, log.entries};
}

// Hiding the record's class behind run lets cases for different classes share one table; cls and
// procedure are the texts the error must carry.
struct IndexCase {
  const char* cls;
  const char* procedure;
  std::function<Outcome()> run;
};

TEST(SelectionRecord, IndexOutsideTheReportsIsReportedAndAnswersNothing) {
  // Most cases use the first index past the end or -1, the first one below the start. The
  // procedure texts are compared exactly, so the spelling WthReportOption and the blanks after one
  // of the LastDay entries are part of what is expected.
  const IndexCase cases[] = {
      {"CDesSysReportsStruct", "Report [PropertyGet]",
       [] { return Call<CDesSysReportsStruct>([](auto& r) { return int{r.Report(10)}; }); }},
      {"CDesSysReportsStruct", "Report [PropertyGet]",
       [] { return Call<CDesSysReportsStruct>([](auto& r) { return int{r.Report(-1)}; }); }},
      {"CDesPltReportsStruct", "Report [PropertyGet]",
       [] { return Call<CDesPltReportsStruct>([](auto& r) { return int{r.Report(3)}; }); }},
      {"CSimSysReportsStruct", "Report [PropertyGet]",
       [] { return Call<CSimSysReportsStruct>([](auto& r) { return int{r.Report(6)}; }); }},
      {"CSimPlantReportsStruct", "Report [PropertyGet]",
       [] { return Call<CSimPlantReportsStruct>([](auto& r) { return int{r.Report(5)}; }); }},
      {"CSimBldgReportsStruct", "Report [PropertyGet]",
       [] { return Call<CSimBldgReportsStruct>([](auto& r) { return int{r.Report(21)}; }); }},
      {"CSimSysReportsStruct", "GraphFlags [PropertyGet]",
       [] { return Call<CSimSysReportsStruct>([](auto& r) { return int{r.GraphFlags(3)}; }); }},
      {"CSimPlantReportsStruct", "GraphFlags [PropertyGet]",
       [] { return Call<CSimPlantReportsStruct>([](auto& r) { return int{r.GraphFlags(-1)}; }); }},
      {"CWeatherReportsStruct", "WthReportOption [PropertyGet]",
       [] { return Call<CWeatherReportsStruct>([](auto& r) { return int{r.WthrReportOption(8)}; }); }},
      {"CSimSysReportsStruct", "LastDay [PropertyGet]    ",
       [] { return Call<CSimSysReportsStruct>([](auto& r) { return int{r.LastDay(6)}; }); }},
      {"CSimPlantReportsStruct", "LastDay [PropertyGet]",
       [] { return Call<CSimPlantReportsStruct>([](auto& r) { return int{r.LastDay(5)}; }); }},
      {"CDesSysReportsStruct", "Hour [PropertyLet]",
       [] {
         // A setter returns nothing to check, so this case compares the packed record before and
         // after the call. It answers 0 when no byte changed, which fits the value the other cases
         // expect.
         return Call<CDesSysReportsStruct>([](auto& r) {
           const Bytes before = vb::Pack(r.GetStruct());
           r.SetHour(10, 5);
           return int{vb::Pack(r.GetStruct()) != before};
         });
       }},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.procedure);
    const Outcome outcome = c.run();
    EXPECT_EQ(outcome.value, 0);
    // ASSERT rather than EXPECT, because the lines below read errors[0]; with an empty list they
    // would index past its end.
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors[0].number, vb::err::SubscriptOutOfRange);
    EXPECT_EQ(outcome.errors[0].library, "QMV42RPO");
    EXPECT_EQ(outcome.errors[0].cls, c.cls);
    EXPECT_EQ(outcome.errors[0].procedure, c.procedure);
  }
}

TEST(SelectionRecord, EnergyTypesOutside16BitsAreRefused) {
  CSimBldgReportsStruct building;
  building.Restore();
  ErrorLog errors(building.OnError);
  // A signed 16-bit value runs from -32768 to 32767, so 40000 is too large and -40000 too small.
  // Both setters must report an overflow and keep the restored value.
  building.SetBillDetailType(40000);
  building.SetUseProfileType(-40000);
  EXPECT_EQ(building.BillDetailType(), EFT_ELECTRIC);
  EXPECT_EQ(building.UseProfileType(), EFT_ELECTRIC);
  EXPECT_EQ(errors.Procedures(),
            (std::vector<std::string>{"BillDetailType [PropertyLet]", "UseProfileType [PropertyLet]"}));
  EXPECT_EQ(errors.entries[0].number, vb::err::Overflow);

  building.SetBillDetailType(EFT_RESERVED);  // stored as given: no range check
  EXPECT_EQ(building.BillDetailType(), EFT_RESERVED);
  // Still the two errors from the refused calls above, so storing EFT_RESERVED raised none.
  EXPECT_EQ(errors.entries.size(), 2u);
}

// The section read takes any non-zero Boolean as True and closes the file
// it was given, whether it succeeds or not.
TEST(SelectionRecord, SectionReadOnAnOpenFile) {
  zelkor::test::TempDir dir;
  const auto path = NewReportFile(dir.path());
  Bytes bytes = ReadBytes(path);
  // Each flag takes two bytes, so Report(3) lies 3 * 2 = 6 bytes into the section, at file offset
  // 104 + 6 = 110.
  PutLe16(bytes, DesSysAt + 6, 1);  // Report(3) stored as 1
  WriteBytes(path, bytes);

  // Not restored, so the record starts with zeros and a True in Report(3) can only come from the
  // file.
  CDesSysReportsStruct system;
  vb::BinaryFile file(path);
  EXPECT_TRUE(system.Load(file));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(system.Report(3));

  // The section starts at offset 104, so a file cut to 100 bytes ends before its first byte and
  // the read must fail.
  bytes.resize(100);
  WriteBytes(path, bytes);
  // The first Load closed the file, so it has to be opened again before the second one.
  file.Open(path);
  // This value is only in memory; finding it after the failed Load shows that the read did not
  // overwrite the record.
  system.SetHour(2, 9);
  EXPECT_FALSE(system.Load(file));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(system.Hour(2), 9) << "a failed read leaves the record as it was";
}

}  // namespace
