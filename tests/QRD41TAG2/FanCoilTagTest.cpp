/*
 * Makes the tag fields of a single fan coil unit from sizing numbers set in memory and checks
 * their values, numbers and order. FourPipeUnit returns a complete unit by value, so each test
 * changes its own copy before handing it to FanCoilUnitFields with kCommon. Field and ValueOf then
 * find results by name, while checks of the layout go by position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRD41TAG2/FanCoilTag.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41TAG2 {
namespace {

constexpr float kSeaLevelPsia = 14.696f;

// A four-pipe unit of 400 cfm, 100 cfm of it outdoor air, at a 95 °F / 75 °F
// outdoor peak with the room at 75 °F and 50 % (wet-bulb 62.6 °F).
FanCoilUnitSizing FourPipeUnit() {
  FanCoilUnitSizing unit;
  unit.maxCfm = 400;
  unit.termCfm = 100;
  unit.baromPress = kSeaLevelPsia;
  unit.coolingUsed = true;
  unit.coolingSource = 1;
  unit.coolingCoilTot = 14.2f;
  unit.coolingCoilSens = 10.1f;
  unit.coolingEntDB = 80;
  unit.coolingEntWB = 66;
  unit.coolingLvgDB = 56;
  unit.coolingLvgWB = 55;
  unit.coolingGPM = 2.8f;
  // Each state pairs a dry-bulb with a humidity ratio; the wet-bulbs the tests expect follow from
  // both at baromPress.
  unit.ventAtCoolingPeak = {95, 0.01417f};
  unit.coldDuctAtCoolingPeak = {55, 0.0092f};
  unit.roomAtCoolingPeak = {75, 0.00925f};
  unit.oadbAtCoolingPeak = 95;
  unit.cwDeltaT = 10;
  unit.heatingUsed = true;
  unit.heatingSource = 2;
  unit.heatingCoilTot = 9.5f;
  unit.heatingEntDB = 60;
  unit.heatingLvgDB = 82;
  unit.heatingGPM = 0.95f;
  unit.ventHeatingDB = 10;
  unit.coldDuctHeatingDB = 55;
  unit.roomHeatingDB = 70;
  unit.hwDeltaT = 20;
  return unit;
}

const TagCommon kCommon{"Kestrel Mechanical", 0};

// Returns a reference into the caller's list, which has to outlive it. A missing name throws, so
// the test fails with the field's name.
const TagField& Field(const std::vector<TagField>& fields, const std::string& name) {
  for (const TagField& field : fields)
    if (field.Name == name) return field;
  throw std::runtime_error("no field " + name);
}

double ValueOf(const std::vector<TagField>& fields, const std::string& name) {
  return vb::Val(Field(fields, name).Value);
}

TEST(FanCoilUnitFieldsTest, CoolingAndHeatingOfAFourPipeUnit) {
  const std::vector<TagField> fields = FanCoilUnitFields(kCommon, FourPipeUnit());
  ASSERT_EQ(fields.size(), 29u);
  EXPECT_EQ(Field(fields, "Terminal_Clg_Type").Number, 3);
  // The source is not written as it stands: cooling source 1 becomes "2", and heating source 2
  // becomes "3".
  EXPECT_EQ(Field(fields, "Terminal_Clg_Type").Value, "2");
  // termCfm over maxCfm: 100 / 400.
  EXPECT_EQ(ValueOf(fields, "Terminal_Clg_Vent_Flow_Pct"), 25);
  EXPECT_EQ(ValueOf(fields, "Terminal_Clg_Vent_EDB"), 95);
  EXPECT_NEAR(ValueOf(fields, "Terminal_Clg_Vent_EWB"), 75.0, 0.3);
  EXPECT_NEAR(ValueOf(fields, "Terminal_Clg_Room_WB"), 62.6, 0.3);
  EXPECT_EQ(Field(fields, "Terminal_Htg_Type").Number, 20);
  EXPECT_EQ(Field(fields, "Terminal_Htg_Type").Value, "3");
  EXPECT_EQ(ValueOf(fields, "Terminal_Htg_Vent_EDB"), 10);
  EXPECT_EQ(fields.back().Name, "Terminal_Htg_Water_Flow");
  EXPECT_EQ(fields.back().Number, 29);
}

TEST(FanCoilUnitFieldsTest, CommonVentilationAirArrivesAtItsColdDuctState) {
  FanCoilUnitSizing unit = FourPipeUnit();
  unit.commonVent = true;
  const std::vector<TagField> fields = FanCoilUnitFields(kCommon, unit);
  // The cold duct's 55 replaces the outdoor 95 for cooling and 10 for heating.
  EXPECT_EQ(ValueOf(fields, "Terminal_Clg_Vent_EDB"), 55);
  EXPECT_LT(ValueOf(fields, "Terminal_Clg_Vent_EWB"), 55);
  EXPECT_EQ(ValueOf(fields, "Terminal_Htg_Vent_EDB"), 55);
}

TEST(FanCoilUnitFieldsTest, MissingCoilsAndSourcesWithoutACode) {
  FanCoilUnitSizing unit = FourPipeUnit();
  unit.coolingCoilTot = -0.5f;  // no capacity counts as no cooling
  std::vector<TagField> fields = FanCoilUnitFields(kCommon, unit);
  ASSERT_GE(fields.size(), 5u);
  EXPECT_EQ(fields[2].Name, "Terminal_Clg_Type");
  EXPECT_EQ(fields[2].Value, "0");
  // Without cooling only its type is written, so the fan airflow follows at once and heating
  // starts at 5 instead of 20.
  EXPECT_EQ(fields[3].Name, "Terminal_Fan_Airflow");
  EXPECT_EQ(fields[4].Name, "Terminal_Htg_Type");
  EXPECT_EQ(fields[4].Number, 5);

  unit = FourPipeUnit();
  unit.coolingSource = 0;
  unit.heatingUsed = false;
  fields = FanCoilUnitFields(kCommon, unit);
  // A type without a code leaves no gap here: the airflow takes 3, the type's number in a full
  // tag.
  EXPECT_EQ(Field(fields, "Terminal_Clg_Airflow").Number, 3);
  EXPECT_EQ(fields.back().Name, "Terminal_Htg_Type");
  EXPECT_EQ(fields.back().Value, "0");
}

TEST(FanCoilUnitFieldsTest, ZeroAirflowIsAnError) {
  FanCoilUnitSizing unit = FourPipeUnit();
  // The ventilation share would be 100 / 0.
  unit.maxCfm = 0;
  EXPECT_THROW(FanCoilUnitFields(kCommon, unit), vb::Error);
}

}  // namespace
}  // namespace QRD41TAG2
