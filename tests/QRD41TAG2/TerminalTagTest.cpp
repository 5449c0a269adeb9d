/*
 * Checks the figures behind a terminal's tag, from fan power and coil air temperatures up to the
 * numbered field lists that carry them. The list tests start from SeriesBoxZone, change what their
 * case needs and mostly read the fields back through ExpectField. The temperatures expected there
 * are the ones worked by hand in FanBoxAirTest, so a change to the air formulas shows at both
 * levels. The last tests cover the type codes, where a type without a code yields an empty
 * optional.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRD41TAG2/TagValues.h"
#include "QRD41TAG2/TerminalFan.h"
#include "QRD41TAG2/TerminalTag.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41TAG2 {
namespace {

TEST(CalcTermFanKWTest, PowerByHowTheFanWasGiven) {
  // With spec 1 and efficiency 0.5 the result is 0.05865 / 0.5 = 0.1173, and with the floor of
  // 0.001 it is 58.65. Spec 2 takes the value as kilowatts unchanged.
  const struct {
    int32_t spec;
    double value, cfm, efficiency;
    double kW;
  } cases[] = {
      {0, 1.5, 0, 0, 1.119},        // 1.5 hp x 0.746
      {1, 0.5, 1000, 0.5, 0.1173},  // 0.5 in. x 1000 cfm x 0.0001173 / 0.5
      {1, 0.5, 1000, 0.0, 58.65},   // efficiency taken as 0.001
      {1, 0.5, 1000, -0.2, 58.65}, {2, 0.75, 0, 0, 0.75},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that leaves it unwritten fails.
    float kW = -1;
    CalcTermFanKW(c.spec, c.value, c.cfm, c.efficiency, kW);
    EXPECT_NEAR(kW, c.kW, c.kW * 1e-6) << "spec " << c.spec << " efficiency " << c.efficiency;
  }

  // An unknown spec leaves the output as it was, so the caller has to initialise it.
  float untouched = 3.25f;
  CalcTermFanKW(3, 1.5, 1000, 0.5, untouched);
  EXPECT_EQ(untouched, 3.25f);
}

// Hand-worked mixes: series box 1000/400 cfm, parallel box fan 500 cfm and
// 400 cfm primary, 70 °F plenum, 55 °F cold duct, K 1.08, 10 MBH reheat.
TEST(FanBoxAirTest, EnteringAndLeavingReheatCoil) {
  const FanBoxAir series{1000, 400, 0, 70, 55, 0.5, 1.08};
  const float seriesEDB = SeriesBoxEnteringDB(series);
  // 400 cfm at 55 and 600 cfm at 70 mix to 64.0. The fan then warms the whole 1000 cfm: 0.5 kW x
  // 3412 = 1706 Btu/h, divided by 1000 x 1.08.
  EXPECT_NEAR(seriesEDB, 64.0 + 1706.0 / 1080.0, 1e-4);  // 65.58
  EXPECT_NEAR(ReheatLeavingDB(10, 1000, 1.08, seriesEDB), 65.57963 + 10000.0 / 1080.0, 1e-4);

  const FanBoxAir parallel{0, 400, 500, 70, 55, 0.25, 1.08};
  const float parallelEDB = ParallelBoxEnteringDB(parallel);
  // Here the fan warms just its own 500 cfm before the mixing: 853 / 540 brings 70 up to 71.58.
  // The primary air adds 400 x 55 = 22000, and the sum is divided by 900 cfm.
  EXPECT_NEAR(parallelEDB, ((853.0 / 540.0 + 70.0) * 500.0 + 22000.0) / 900.0, 1e-4);  // 64.21
  EXPECT_NEAR(ReheatLeavingDB(10, 900, 1.08, parallelEDB), 64.21091 + 10000.0 / 972.0, 1e-4);
}

TEST(FanBoxAirTest, ZeroDivisorIsAnErrorNotAValue) {
  // No airflow makes the divisor of both mixes zero; the last call below gets there through a zero
  // K instead.
  const FanBoxAir noFlow{0, 0, 0, 70, 55, 0.5, 1.08};
  EXPECT_THROW(SeriesBoxEnteringDB(noFlow), vb::Error);
  EXPECT_THROW(ParallelBoxEnteringDB(noFlow), vb::Error);
  EXPECT_THROW(ReheatLeavingDB(10, 1000, 0, 55), vb::Error);
}

const TagCommon kCommon{"Kestrel Mechanical", 1250};

// Carries the same numbers as the series box in FanBoxAirTest. Fan spec 2 makes termFanVal the
// kilowatts themselves.
ZoneTerminalSizing SeriesBoxZone() {
  ZoneTerminalSizing zone;
  zone.termType = static_cast<int32_t>(SupplyTerminal_Types::SeriesFPMBXWithRH);
  zone.reheatCoil = true;
  zone.reheatSource = 1;
  zone.maxCfm = 1000;
  zone.minCfm = 400;
  zone.termCfm = 1000;
  zone.reheatMBH = 10;
  zone.coldDuctDB = 55;
  zone.plenumDB = 70;
  zone.k = 1.08f;
  zone.termFanSpec = 2;
  zone.termFanVal = 0.5f;
  zone.hwDeltaT = 20;
  zone.heatingGPM = 1.5f;
  return zone;
}

// The number counts from 1 and has to match the field's position, so this fits lists without a
// skipped number. The size is asserted first to keep the index in range.
void ExpectField(const std::vector<TagField>& fields, int32_t number, const std::string& name, double value) {
  ASSERT_GE(static_cast<int32_t>(fields.size()), number);
  const TagField& field = fields[number - 1];
  EXPECT_EQ(field.Number, number);
  EXPECT_EQ(field.Name, name);
  // The relative part of the tolerance allows for the seven digits of the text; the small constant
  // keeps it above zero when the expected value is 0.
  EXPECT_NEAR(vb::Val(field.Value), value, std::abs(value) * 1e-6 + 1e-9) << name << " = " << field.Value;
}

TEST(ZoneTerminalFieldsTest, SeriesBoxReportsItsMixedAirAndReheat) {
  const std::vector<TagField> fields = ZoneTerminalFields(kCommon, SeriesBoxZone());
  ASSERT_EQ(fields.size(), 16u);
  EXPECT_EQ(fields[0].Value, "Kestrel Mechanical");
  ExpectField(fields, 2, "Altitude", 1250);
  ExpectField(fields, 5, "Terminal_Fan_Airflow", 1000);
  ExpectField(fields, 6, "Terminal_Htg_Type", 2);
  ExpectField(fields, 8, "Terminal_Htg_EDB", 65.57963);
  ExpectField(fields, 9, "Terminal_Htg_LDB", 74.83889);
  // Induced air is the box's 1000 cfm less the 400 cfm of primary air.
  ExpectField(fields, 13, "Terminal_Htg_Induced_Airflow", 600);
  ExpectField(fields, 14, "Terminal_Htg_Induced_EDB", 70);
  ExpectField(fields, 16, "Terminal_Htg_Water_Flow", 1.5);
}

TEST(ZoneTerminalFieldsTest, ParallelBoxHeatsInducedAndPrimaryAir) {
  ZoneTerminalSizing zone = SeriesBoxZone();
  zone.termType = static_cast<int32_t>(SupplyTerminal_Types::ParallelFPMBXWithRH);
  zone.maxCfm = 1200;
  zone.termCfm = 500;
  zone.termFanVal = 0.25f;
  const std::vector<TagField> fields = ZoneTerminalFields(kCommon, zone);
  ASSERT_EQ(fields.size(), 16u);
  ExpectField(fields, 8, "Terminal_Htg_EDB", 64.21091);
  ExpectField(fields, 9, "Terminal_Htg_LDB", 74.49897);
  // The coil heats the fan's 500 cfm and the 400 cfm of primary air; the maximum of 1200 has no
  // part in it.
  ExpectField(fields, 10, "Terminal_Htg_Airflow", 900);
  ExpectField(fields, 13, "Terminal_Htg_Induced_Airflow", 500);
}

TEST(ZoneTerminalFieldsTest, EveryTerminalLengthWithAndWithoutReheat) {
  // Without reheat the list ends at the heating type, so that field's number is also the length of
  // the list.
  const struct {
    SupplyTerminal_Types type;
    size_t withReheat;
    int32_t htgTypeNumber;
  } cases[] = {
      {SupplyTerminal_Types::DiffuserWithRH, 10, 4},      {SupplyTerminal_Types::VAVBoxWithRH, 13, 5},
      {SupplyTerminal_Types::SupplyTermVVT, 13, 5},       {SupplyTerminal_Types::SeriesFPMBXWithRH, 16, 6},
      {SupplyTerminal_Types::ParallelFPMBXWithRH, 16, 6},
  };
  for (const auto& c : cases) {
    ZoneTerminalSizing zone = SeriesBoxZone();
    zone.termType = static_cast<int32_t>(c.type);
    EXPECT_EQ(ZoneTerminalFields(kCommon, zone).size(), c.withReheat) << zone.termType;

    zone.reheatCoil = false;
    const std::vector<TagField> fields = ZoneTerminalFields(kCommon, zone);
    ASSERT_EQ(static_cast<int32_t>(fields.size()), c.htgTypeNumber) << zone.termType;
    EXPECT_EQ(fields.back().Name, "Terminal_Htg_Type");
    EXPECT_EQ(fields.back().Value, "0");
  }
}

TEST(ZoneTerminalFieldsTest, VavBoxReheatsItsMinimumAirflow) {
  ZoneTerminalSizing zone = SeriesBoxZone();
  zone.termType = static_cast<int32_t>(SupplyTerminal_Types::VAVBoxWithRH);
  const std::vector<TagField> fields = ZoneTerminalFields(kCommon, zone);
  // The coil takes in cold duct air at 55 and heats the minimum 400 cfm: 10000 / 432 adds 23.15
  // degrees.
  ExpectField(fields, 8, "Terminal_Htg_LDB", 55.0 + 10000.0 / (400.0 * 1.08));
  ExpectField(fields, 9, "Terminal_Htg_Airflow", 400);

  // A minimum of zero would divide by zero, so the whole field list fails with an error.
  zone.minCfm = 0;
  EXPECT_THROW(ZoneTerminalFields(kCommon, zone), vb::Error);
}

TEST(TerminalTypeCodeTest, OnlyTaggedTerminalsHaveACode) {
  // The codes do not follow the order of the types: 12 gives 103, while 5 gives 104.
  EXPECT_EQ(TerminalTypeCode(1), 101);
  EXPECT_EQ(TerminalTypeCode(4), 102);
  EXPECT_EQ(TerminalTypeCode(12), 103);
  EXPECT_EQ(TerminalTypeCode(5), 104);
  EXPECT_EQ(TerminalTypeCode(6), 105);
  for (int32_t mixingOrInduction = 7; mixingOrInduction <= 11; ++mixingOrInduction)
    EXPECT_FALSE(TerminalTypeCode(mixingOrInduction).has_value());
}

TEST(SupplementalFanCoilTest, OnlyFanCoilHeatersGetTheTag) {
  for (int32_t fanCoil : {2, 4}) EXPECT_TRUE(IsFanCoilHeatUnit(fanCoil));
  for (int32_t other : {0, 1, 3, 5}) EXPECT_FALSE(IsFanCoilHeatUnit(other));
}

TEST(SupplementalFanCoilTest, HeatingSourceGivesTypeOrLeavesItsNumber) {
  SupplementalFanCoilSizing zone{3, 12.5f, 70, 105, 20, 1.25f};
  std::vector<TagField> fields = SupplementalFanCoilFields(kCommon, zone);
  ASSERT_EQ(fields.size(), 12u);
  ExpectField(fields, 4, "Terminal_Htg_Type", 4);
  ExpectField(fields, 7, "Terminal_Htg_LDB", 105);
  EXPECT_EQ(SupplementalFanCoilTypeCode(3), 6);

  zone.heatingSource = 4;  // natural gas: no type, and number 4 stays unused
  fields = SupplementalFanCoilFields(kCommon, zone);
  ASSERT_EQ(fields.size(), 11u);
  // From the gap on, position and number differ: the fourth entry carries number 5, so the entries
  // are read by position here.
  EXPECT_EQ(fields[2].Number, 3);
  EXPECT_EQ(fields[3].Name, "Terminal_Htg_Capacity");
  EXPECT_EQ(fields[3].Number, 5);
  EXPECT_EQ(fields.back().Number, 12);
  EXPECT_FALSE(SupplementalFanCoilTypeCode(4).has_value());
}

}  // namespace
}  // namespace QRD41TAG2
