// The published enumerations: every member's value and name, display texts
// exactly as users see them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VTMSystemObj10/Enums.h"

namespace VTMSystemObj10 {
namespace {

// Checks the published enumerations against lists written out by hand. ExpectMembers takes the
// table that Members gives for one enumeration and compares it with the expected list position by
// position, so the order of the members counts as well as their values and texts. The second test
// goes the other way, from a value to its text through MemberName, and depends on that same order
// where two members share a number.
struct Member {
  int32_t value;
  std::string name;
};

// E appears in no parameter, so each call has to name the enumeration. The assertion on the count
// leaves just this helper when it fails, and the caller goes on to the next enumeration.
template <class E>
void ExpectMembers(const std::vector<Member>& expected) {
  const auto members = Members<E>();
  // Must come before the loop, which indexes the table with the positions of the expected list and
  // would read past the end of a shorter table.
  ASSERT_EQ(members.size(), expected.size()) << expected.front().name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // A wrong value is reported with the expected name and a wrong name with the expected value,
    // so that the failing member can be found in the list.
    EXPECT_EQ(members[i].Value, expected[i].value) << expected[i].name;
    EXPECT_EQ(members[i].Name, expected[i].name) << expected[i].value;
  }
}

TEST(Enums, MembersHaveTheirValuesAndNames) {
  ExpectMembers<Months>({
      {1, "January"}, {2, "February"}, {3, "March"}, {4, "April"}, {5, "May"}, {6, "June"}, {7, "July"},
      {8, "August"}, {9, "September"}, {10, "October"}, {11, "November"}, {12, "December"}});
  ExpectMembers<Equipment_Types>({
      {1, "ET_GENERIC"}, {2, "ET_PKG_RTU"}, {3, "ET_PKG_VERT_UNIT"}, {4, "ET_SPLIT_AHU"}, {5, "ET_CW_AHU"},
      {6, "ET_FANCOILS"}});
  ExpectMembers<System_Types>({
      {1, "1. Single Zone CAV"}, {2, "2. CAV with Terminal Reheat"}, {3, "3. 2-Deck Multizone"},
      {4, "4. 3-Deck Multizone"}, {5, "5. Dual Duct CAV"}, {6, "6. Tempering Ventilation"},
      {7, "7. Four Pipe Induction"}, {8, "8. VAV"}, {9, "9. 1-Fan Dual Duct VAV"}, {10, "10. 2-Fan Dual Duct VAV"},
      {11, "11. VVT"}, {12, "12. Packaged DX Fan Coil"}, {13, "13. Split DX Fan Coil"},
      {14, "14. Water Source Heat Pump"}, {15, "15. 2-Pipe Fan Coil"}, {16, "16. 4-Pipe Fan Coil"},
      {17, "17. Convective Cooling & Heating"}});
  ExpectMembers<SupplyAirTemp_Types>({
      {0, "0. Constant Temperature - Fan Cycled"}, {1, "1. Constant Temperature - Fan On"},
      {2, "2. Cycled or Staged Coil - Fan On"}, {3, "3. Temperature Reset based on Greatest Zone Demand"},
      {4, "4. Temperature Reset based on Outdoor Air Schedule"}});
  // The numbers 1, 2 and 3 each occur twice here: 3 is both ST_CHILLED_WATER and ST_ELEC_RESIST. A
  // number alone therefore does not identify a member, and swapping the two groups would change
  // what MemberName answers.
  ExpectMembers<HeatCoolSource_Types>({
      {0, "ST_IRRELEVANT"}, {1, "ST_AIR_COOLED_DX"}, {2, "ST_WATER_COOLED_DX"}, {3, "ST_CHILLED_WATER"},
      {1, "ST_AIRSOURCE_HEAT_PUMP"}, {2, "ST_WATERSOURCE_HEAT_PUMP"}, {3, "ST_ELEC_RESIST"},
      {4, "ST_COMBUST_NAT_GAS"}, {5, "ST_COMBUST_FUEL_OIL"}, {6, "ST_COMBUST_PROPANE"}, {7, "ST_HOT_WATER"},
      {8, "ST_STEAM"}});
  ExpectMembers<VentilationControl_Types>({
      {1, "1. Proportional"}, {2, "2. Constant Ventilation Airflow"}, {3, "3. Scheduled control"},
      {4, "4. DCV Proportional control"}});
  ExpectMembers<VentilationUnits_Types>({
      {1, "VU_CFM"}, {2, "VU_CFMSQFT"}, {3, "VU_CFMPERSON"}, {4, "VU_PERCENT_SUPPLY_AIR"}, {5, "VU_ACH"}});
  ExpectMembers<VentilationReclaim_Types>({
      {0, "0. Unused"}, {1, "1. Sensible heat reclaim only"}, {2, "2. Sensible and latent heat reclaim"}});
  // Texts are compared character for character, so any change of spelling in the enumeration's
  // table has to be made here too.
  ExpectMembers<Fan_Types>({
      {0, "0. Not used"}, {1, "1. Forward Curved"}, {2, "2. Forward Curved with Dampers"},
      {3, "3. Forward Curved with Variable Frequencey Drive"}, {4, "4. Forward Curved with Variable Speed Drive"},
      {5, "5. Forward Curved with Inlet Guide Vanes"}, {6, "6. Backward Inclined or Airfoil (BI/AF)"},
      {7, "7. BI/AF with Inlet Guide Vanes"}, {8, "8. BI/AF with Variable Frequency Drive"},
      {9, "9. BI/AF with Variable Speed Drive"}, {10, "10. Controlled Pitch Axial"}, {11, "11. User defined"}});
  ExpectMembers<FanPerfUnits_Types>({
      {0, "0. Brakehorsepower (BHP)"}, {1, "1. Total static pressure across fan"}, {2, "2. Fan motor input kW"}});
  ExpectMembers<FanConfig_Types>({
      {0, "0. Blow-thru"}, {1, "1. Draw-thru"}});
  ExpectMembers<EconomizerControl_Types>({
      {0, "0. None"}, {1, "1. Integrated enthalpy control"}, {2, "2. Integrated dry-bulb control"},
      {3, "3. Non-integrated dry-bulb control"}});
  ExpectMembers<HumidificationDevice_Types>({
      {0, "0. Self-Contained Steam - Electric"}, {1, "1. Self-Contained Steam - Natural Gas"},
      {2, "2. Self-Contained Steam - Propane"}, {3, "3. Direct Steam Injection"}, {4, "4. Heated Pan - Steam HX"},
      {5, "5. Heated Pan - Hot Water HX"}});
  ExpectMembers<SupplyAirSizing_Types>({
      {0, "0. Supply Temperature (F)"}, {1, "1. Supply Airflow (CFM)"},
      {2, "2. Supply Airflow per unit floor area (CFM/sqft)"}});
  // The first text differs in form from the others: it has a dash after the number and a blank at
  // the end, and both belong to the expected value.
  ExpectMembers<SupplementalHeatUnit_Types>({
      {0, "0 - Not used "}, {1, "1. Baseboard unit, OAT control"}, {2, "2. Fan coil unit, OAT control"},
      {3, "3. Baseboard unit, room t-stat control"}, {4, "4. Fan coil unit, room t-stat control"}});
  ExpectMembers<SupplyTerminal_Types>({
      {1, "1. Diffuser"}, {2, "2. Diffuser with RH"}, {3, "3. VAV box"}, {4, "4. VAV box with RH"},
      {5, "5. Series FPMBX with RH"}, {6, "6. Parallel FPMBX with RH"}, {7, "7. VAV mixing box"},
      {8, "8. CAV mixing box"}, {9, "9. CAV mixing box with RH"}, {10, "10. Induction terminal"},
      {11, "11. Fan Coil"}, {12, "12. Supply Term. VVT"}});
  ExpectMembers<SizingMethod_Types>({
      {1, "1. Peak Zone Load - Spaces by Zone CFM/sqft"},
      {2, "2. Peak Zone Load - Spaces coincident spaces loads"},
      {3, "3. Peak Zone Load - Spaces by individual peak space loads"},
      {4, "4. Sum of Space airflows - Spaces by individual peak space loads"}});
  ExpectMembers<SizingSource_Types>({
      {1, "1. Program Calculated Original data"}, {2, "2. User modified"}});
  ExpectMembers<UnmetLoadTypes>({
      {1, "UL_PRECOOL"}, {2, "UL_PREHEAT"}, {3, "UL_CENT_CLG"}, {4, "UL_CENT_HTG"}, {5, "UL_TERM_CLG"},
      {6, "UL_TERM_HTG"}});
  ExpectMembers<DesignPower_Units>({
      {0, "DP_COP"}, {1, "DP_KW"}});
  ExpectMembers<PerformanceModelTypes>({
      {0, "PMT_COMPUTER_GENERATED"}, {1, "PMT_USED_DEFINED"}});
  // Starts at 3 rather than 0 or 1. The four numbers equal those of electric resistance, natural
  // gas, fuel oil and propane in HeatCoolSource_Types.
  ExpectMembers<DirectHeatTypes>({
      {3, "DHT_ELEC_RESIST"}, {4, "DHT_NAT_GAS"}, {5, "DHT_FUEL_OIL"}, {6, "DHT_PROPANE"}});
  // Closed loop is 0, so a loop record holding zeros reads as a closed loop.
  ExpectMembers<LoopConfigTypes>({
      {0, "LC_CLOSED_IWSHP"}, {1, "LC_OPEN_WSHP"}});
  ExpectMembers<CoolingTypes>({
      {0, "CT_DIRECT"}, {1, "CT_INDIRECT"}});
  // The four partial masks share no bit and together fill the last one: bit 0, bits 1 to 18, bits
  // 19 to 21 and bits 22 to 24 give 1 + 524286 + 3670016 + 29360128 = 33554431.
  ExpectMembers<SysConstMask>({
      {0, "CCM_NOTHING"}, {1, "CCM_HEADERMASK"}, {524286, "CCM_INPUTMASK"}, {3670016, "CCM_SIZINGMASK"},
      {29360128, "CCM_SIMULATIONMASK"}, {33554431, "CCM_MASKALL"}});
}

TEST(Enums, MemberNameFindsTheFirstMemberOfAValue) {
  EXPECT_EQ(MemberName(SupplementalHeatUnit_Types::NotUsed), "0 - Not used ");
  EXPECT_EQ(MemberName(System_Types::VAV), "8. VAV");
  // ST_ELEC_RESIST reaches the lookup as a bare 3, and ST_CHILLED_WATER stands earlier in the
  // table, so its name is returned.
  EXPECT_EQ(MemberName(HeatCoolSource_Types::ST_ELEC_RESIST), "ST_CHILLED_WATER");  // the shared value 3
  EXPECT_EQ(MemberName(HeatCoolSource_Types::ST_STEAM), "ST_STEAM");
  // A value without a member gives an empty text rather than an error.
  EXPECT_EQ(MemberName(System_Types(99)), "");
}

}  // namespace
}  // namespace VTMSystemObj10
