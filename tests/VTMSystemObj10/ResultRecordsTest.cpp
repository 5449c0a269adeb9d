// The sizing and simulation result records: their layout on file, their
// bounds checks and the hourly result collection.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecordTestSupport.h"
#include "VTMSystemObj10/SimulationRecords.h"
#include "VTMSystemObj10/SizingRecords.h"
#include "support/ErrorLog.h"
#include "support/RecordFile.h"
#include "support/TempDir.h"

namespace VTMSystemObj10 {
namespace {

using zelkor::test::ErrorLog;
using zelkor::test::ValueAt;

// Some lengths follow from their parts: 8760 hourly floats of 4 bytes make 35040, and six unmet
// load records of 219 bytes make 1314.
TEST(ResultRecords, EachRecordHasItsLengthOnFile) {
  const struct {
    const char* cls;
    std::size_t length, expected;
  } cases[] = {
      {"CCAirSizing", CCAirSizing::PackedLength(), 54},
      {"CCZoneSizingData", CCZoneSizingData::PackedLength(), 62},
      {"CCCoilSize", CCCoilSize::PackedLength(), 3488},
      {"CCZoneTemperature", CCZoneTemperature::PackedLength(), 42},
      {"UnmetLoadsRecord", vb::PackedSize<UnmetLoadsRecord>(), 219},
      {"CCSysUnmetLoads", CCSysUnmetLoads::PackedLength(), 1314},
      {"CCSysHourlyResults", CCSysHourlyResults::PackedLength(), 35040},
  };
  for (const auto& c : cases) EXPECT_EQ(c.length, c.expected) << c.cls;
}

TEST(ResultRecords, FieldsLieAtTheirOffsets) {
  CCAirSizing sizing;
  sizing.SetSource(SizingSource_Types::UserModified);
  sizing.SetSDLSHour(-1);  // stored unchecked
  const auto sizingBytes = vb::Pack(sizing.GetStruct());
  // The enumeration is stored as a 16-bit number. The hour at offset 52 is the last field of the
  // 54-byte record.
  EXPECT_EQ(ValueAt<int16_t>(sizingBytes, 34), 2);
  EXPECT_EQ(ValueAt<int16_t>(sizingBytes, 52), -1);

  CCZoneSizingData zone;
  zone.SetFloorArea(1250.0f);
  EXPECT_EQ(ValueAt<float>(vb::Pack(zone.GetStruct()), 22), 1250.0f);

  // Month varies fastest: (12, 23) is the last element of the first array.
  CCCoilSize coils;
  // Element (month, hour) has the index (month - 1) + hour * 12. February at hour 0 is index 1,
  // byte 4, and December at hour 23 is 11 + 276 = 287, byte 1148. With the hour varying fastest,
  // February would lie at byte 96.
  coils.SetCentralClgCoil(Months::February, 0, 5.0f);
  coils.SetCentralClgCoil(Months::December, 23, 7.0f);
  // One array is 12 * 24 floats, or 1152 bytes, so the first precool element starts at 1152.
  coils.SetPrecoolCoil(Months::January, 0, 9.0f);
  // The humidifier load is the last float of the record: 3484 + 4 = 3488.
  coils.SetHumidifierLoad(3.0f);
  const auto coilBytes = vb::Pack(coils.GetStruct());
  EXPECT_EQ(ValueAt<float>(coilBytes, 4), 5.0f);
  EXPECT_EQ(ValueAt<float>(coilBytes, 1148), 7.0f);
  EXPECT_EQ(ValueAt<float>(coilBytes, 1152), 9.0f);
  EXPECT_EQ(ValueAt<float>(coilBytes, 3484), 3.0f);

  CCSysUnmetLoads unmet;
  unmet.SetEqptType(UnmetLoadTypes::UL_PRECOOL, "DX");
  // The 25-character text at offset 2 ends at 27, an odd offset that is kept because the record
  // has no padding. Preheat is the second record, so its first month lies at 219 + 27 = 246.
  unmet.SetCapSufficient(UnmetLoadTypes::UL_PREHEAT, 1, 4.5f);
  const auto unmetBytes = vb::Pack(unmet.GetStruct());
  EXPECT_EQ(zelkor::test::TextAt(unmetBytes, 2, 25), "DX" + std::string(23, ' '));
  EXPECT_EQ(ValueAt<float>(unmetBytes, 246), 4.5f);
}

// A bad index or value reports the property's label through OnError, stores
// nothing and reads 0.
TEST(ResultRecords, BadIndicesAndValuesAreReportedAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<std::vector<zelkor::test::ReportedError>()> run;
    // The numbers are the classic Visual Basic ones: 9 is "Subscript out of range" and 6 is
    // "Overflow".
    int32_t number;
    const char* cls;
    const char* procedure;
  };
  // Wraps an action on a new CCCoilSize and returns what it reported. It also requires the record
  // to stay all zero, so it suits only actions that are meant to be refused; one that stores a
  // valid value would fail here.
  const auto coilCase = [](std::function<void(CCCoilSize&)> act) {
    return [act] {
      CCCoilSize coils;
      ErrorLog log(coils.OnError);
      act(coils);
      EXPECT_EQ(vb::Pack(coils.GetStruct()), vb::Pack(CoilSizeRecord{}));
      return log.entries;
    };
  };
  // Indices are tried just outside their ranges: months run from 1 to 12 and coil hours from 0 to
  // 23. Month 65537 would turn into January if it were cut to 16 bits before the check, so it must
  // be refused at full width.
  const std::vector<Case> cases = {
      {"CentralClgCoil(13, 0)", coilCase([](auto& c) { c.SetCentralClgCoil(Months(13), 0, 1.0f); }), 9, "CCCoilSize",
       "CentralClgCoil [PropertyLet]"},
      {"CentralClgCoil(0, 5)", coilCase([](auto& c) { EXPECT_EQ(c.CentralClgCoil(Months(0), 5), 0.0f); }), 9,
       "CCCoilSize", "CentralClgCoil [PropertyGet]"},
      {"TermClgCoil(1, 24)", coilCase([](auto& c) { c.SetTermClgCoil(Months::January, 24, 1.0f); }), 9, "CCCoilSize",
       "TermClgCoil [PropertyLet]"},
      {"PrecoolCoil(1, -1)", coilCase([](auto& c) { c.SetPrecoolCoil(Months::January, -1, 1.0f); }), 9, "CCCoilSize",
       "PrecoolCoil [PropertyLet]"},
      {"PrecoolCoil(65537, 0)", coilCase([](auto& c) { c.SetPrecoolCoil(Months(65537), 0, 1.0f); }), 9, "CCCoilSize",
       "PrecoolCoil [PropertyLet]"},
      {"SizingMethod 40000",
       [] {
         CCAirSizing sizing;
         ErrorLog log(sizing.OnError);
         sizing.SetSizingMethod(SizingMethod_Types(7));
         // The limit is that of a 16-bit number, not the list of enumerators: 7 is stored without
         // an error, while 40000 exceeds 32767, raises an overflow and leaves the 7 in place.
         sizing.SetSizingMethod(SizingMethod_Types(40000));
         EXPECT_EQ(static_cast<int>(sizing.SizingMethod()), 7);
         return log.entries;
       },
       6, "CCAirSizing", "SizingMethod [PropertyLet]"},
      {"StatusHours(6)",
       [] {
         CCZoneTemperature zone;
         ErrorLog log(zone.OnError);
         // Index 5 must pass silently. Only one report is allowed per case, so an error here would
         // fail the count check.
         EXPECT_EQ(zone.StatusHours(5), 0);
         EXPECT_EQ(zone.StatusHours(6), 0);
         return log.entries;
       },
       9, "CCZoneTemperature", "StatusHours [PropertyGet]"},
      {"CapSufficient(7, 1)",
       [] {
         CCSysUnmetLoads unmet;
         ErrorLog log(unmet.OnError);
         unmet.SetCapDeficientOver10(UnmetLoadTypes::UL_TERM_HTG, 12, 1.0f);  // the last valid entry
         EXPECT_EQ(unmet.CapSufficient(UnmetLoadTypes(7), 1), 0.0f);
         return log.entries;
       },
       9, "CCSysUnmetLoads", "CapSufficient [PropertyGet]"},
      {"CapDeficientBy5(1, 13)",
       [] {
         CCSysUnmetLoads unmet;
         ErrorLog log(unmet.OnError);
         unmet.SetCapDeficientBy5(UnmetLoadTypes::UL_PRECOOL, 13, 1.0f);
         return log.entries;
       },
       9, "CCSysUnmetLoads", "CapDeficientBy5 [PropertyLet]"},
      {"HourlyResult(8761)",
       [] {
         CCSysHourlyResults series;
         ErrorLog log(series.OnError);
         // 8760 is 365 * 24, the last hour of the year; hours count from 1, so 8761 is the first
         // one refused.
         series.SetHourlyResult(8760, 2.0f);
         EXPECT_EQ(series.HourlyResult(8760), 2.0f);
         series.SetHourlyResult(8761, 1.0f);
         return log.entries;
       },
       9, "CCSysHourlyResults", "HourlyResult [PropertyLet]"},
  };
  for (const Case& c : cases) {
    const auto reported = c.run();
    // Exactly one report is required before element 0 is read; an empty list ends the test here.
    ASSERT_EQ(reported.size(), 1u) << c.what;
    EXPECT_EQ(reported[0].error.Number, c.number) << c.what;
    EXPECT_EQ(reported[0].library, "VTMSystemObj10") << c.what;
    EXPECT_EQ(reported[0].cls, c.cls) << c.what;
    EXPECT_EQ(reported[0].procedure, c.procedure) << c.what;
  }
}

TEST(ResultRecords, EquipmentTypeIsAFixedTextOf25Characters) {
  CCSysUnmetLoads unmet;
  // A text never set reads as 25 zero characters, not as blanks, so callers cannot detect an unset
  // text by looking for spaces or an empty string.
  EXPECT_EQ(unmet.EqptType(UnmetLoadTypes::UL_CENT_CLG), std::string(25, '\0'));
  unmet.SetEqptType(UnmetLoadTypes::UL_CENT_CLG, "Air-cooled reciprocating chiller");
  EXPECT_EQ(unmet.EqptType(UnmetLoadTypes::UL_CENT_CLG), "Air-cooled reciprocating ");  // cut after 25
  unmet.SetEqptType(UnmetLoadTypes::UL_CENT_CLG, "AHU");
  // The shorter text must blank out the rest of the longer one stored before: 3 characters plus 22
  // blanks.
  EXPECT_EQ(unmet.EqptType(UnmetLoadTypes::UL_CENT_CLG), "AHU" + std::string(22, ' '));
  unmet.ResetData();
  EXPECT_EQ(unmet.EqptType(UnmetLoadTypes::UL_CENT_CLG), std::string(25, '\0'));
}

class HourlyCollection : public ::testing::Test {
 protected:
  // A file holding `count` series, series k filled with k.
  void WriteSeries(int count) {
    vb::BinaryFile file(path, vb::BinaryFile::Mode::CreateIfMissing);
    CCSysHourlySimData source;
    for (int k = 1; k <= count; ++k) {
      // The collection creates the series and hands back a pointer to it, so filling it here
      // changes what Save writes below.
      CCSysHourlyResults* series = source.Add();
      for (int16_t hour = 1; hour <= HoursPerYear; ++hour) series->SetHourlyResult(hour, static_cast<float>(k));
    }
    // A failed assertion leaves only this helper, not the calling test, which would carry on and
    // fail at its own load.
    ASSERT_TRUE(source.Save(file, 1, static_cast<int16_t>(count)));
  }

  // The order of these members matters: path is built from folder, and errors connects to hourly.
  // Members are destroyed in reverse, so the log disconnects while hourly still exists.
  zelkor::test::TempDir folder;
  std::filesystem::path path = folder / "hourly.dat";
  CCSysHourlySimData hourly;
  ErrorLog errors{hourly.OnError};
};

TEST_F(HourlyCollection, LoadReplacesTheSeriesByTheCountAsked) {
  WriteSeries(3);
  // Five series are already held, so a Load that appended would end with 8 and not 3.
  for (int k = 0; k < 5; ++k) hourly.Add();
  vb::BinaryFile file(path);
  ASSERT_TRUE(hourly.Load(file, 1, 3));
  ASSERT_EQ(hourly.Count(), 3);
  EXPECT_EQ(hourly.Item(3)->HourlyResult(8760), 3.0f);
  // Three series of 35040 bytes read from position 1 leave the file at 105121.
  EXPECT_EQ(file.Position(), 1 + 3 * 35040);

  // A count of zero is a failure, yet the series held before are dropped all the same.
  EXPECT_FALSE(hourly.Load(file, 1, 0));
  EXPECT_EQ(hourly.Count(), 0);
  // A file that ends inside the fourth series: the three read and the failed one stay.
  EXPECT_FALSE(hourly.Load(file, 1, 5));
  // The fourth series is added before its read fails, and the fifth is not tried. After a failed
  // Load the count therefore includes one series that was not read in full.
  EXPECT_EQ(hourly.Count(), 4);
}

TEST_F(HourlyCollection, ResetKeepsTheSeriesAndZeroesThem) {
  for (int k = 0; k < 4; ++k) hourly.Add()->SetHourlyResult(100, 5.0f);
  hourly.ResetData();
  ASSERT_EQ(hourly.Count(), 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(hourly.Item(k)->HourlyResult(100), 0.0f);
}

TEST_F(HourlyCollection, MissingSeriesAreReportedUnderItsOwnName) {
  hourly.Add();
  // A missing series gives a null pointer along with the report, so a caller must check the result
  // before using it.
  EXPECT_EQ(hourly.Item(2), nullptr);
  ASSERT_EQ(errors.entries.size(), 1u);
  // The name reported is CCHourlySimData, without the Sys of the class name; code that matches on
  // it must use this form.
  EXPECT_EQ(errors.last().cls, "CCHourlySimData");
  EXPECT_EQ(errors.last().procedure, "Item [PropertyGet]");

  vb::BinaryFile file(path, vb::BinaryFile::Mode::CreateIfMissing);
  // Two series are asked for and one is held. Save writes in order and stops at the gap, and it
  // does not take back what is already in the file.
  EXPECT_FALSE(hourly.Save(file, 1, 2));
  EXPECT_EQ(errors.last().procedure, "Save()");
  EXPECT_EQ(file.LOF(), 35040);  // the series before the missing one is written
  EXPECT_FALSE(hourly.Save(file, 1, 0));
}

TEST_F(HourlyCollection, ACopySharesTheSeries) {
  hourly.Add();
  CCSysHourlySimData copy;
  // Both objects now refer to one list: adding through the copy raises the original's count to 2,
  // and removing through the original lowers the copy's to 1. A caller that needs independent
  // series cannot get them this way.
  copy.CopyConstruct(hourly);
  copy.Add();
  EXPECT_EQ(hourly.Count(), 2);
  hourly.Remove(1);
  EXPECT_EQ(copy.Count(), 1);
}

}  // namespace
}  // namespace VTMSystemObj10
