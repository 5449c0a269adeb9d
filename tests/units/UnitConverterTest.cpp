// Unit conversion factors against the values tabulated in NIST SP 811 (2008),
// appendix B.8/B.9 (seven significant digits), round trips of every code,
// temperatures, and custom units.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "support/ErrorOf.h"
#include "units/UnitConverter.h"
#include "units/UnitTable.h"

namespace {

using units::UnitConverter;
using zelkor::test::ErrorOf;

struct PublishedFactor {
  int32_t code;
  double factor;  // metric per inch-pound unit, as NIST SP 811 tabulates it
};

// NIST SP 811 B.8/B.9, scaled to the metric unit of the code where the table
// gives the coherent SI unit (e.g. J/kg -> kJ/kg).
constexpr PublishedFactor kPublished[] = {
    {1, 9.290304e-02},   // square foot -> m²
    {11, 4.719474e-04},  // ft³/min -> m³/s
    {13, 4.719474e-01},  // ft³/min -> L/s
    {14, 6.309020e-02},  // gallon (US)/min -> L/s
    {15, 5.08},          // ft³/(min·ft²) = 5.08e-3 m/s -> L/(s·m²)
    {18, 25.4},          // inch -> mm
    {19, 0.3048},        // foot -> m
    {20, 4.535924e-01},  // pound -> kg
    {21, 4.882428},      // lb/ft² -> kg/m²
    {23, 1.601846e+01},  // lb/ft³ -> kg/m³
    {24, 3.516853},      // ton of refrigeration -> kW
    {25, 7.456999e-01},  // horsepower (550 ft·lbf/s) -> kW
    {27, 2.930711e-01},  // Btu_IT/h -> W
    {30, 1.076391e+01},  // W/ft² -> W/m²
    {31, 3.154591},      // Btu_IT/(h·ft²) -> W/m²
    {35, 2.490889e-01},  // inch of water, conventional -> kPa
    {36, 6.894757},      // psi -> kPa
    {37, 4.1868},        // Btu_IT/(lb·°F) -> kJ/(kg·K)
    {41, 1.730735},      // Btu_IT/(h·ft·°F) -> W/(m·K)
    {42, 1.761102e-01},  // °F·h·ft²/Btu_IT -> m²·K/W
    {44, 5.678263},      // Btu_IT/(h·ft²·°F) -> W/(m²·K)
    {46, 5.08e-03},      // foot per minute -> m/s
    {47, 4.133789e-04},  // lb/(ft·h) -> Pa·s
    {48, 2.831685e-02},  // cubic foot -> m³
    {49, 3.785412},      // gallon (US) -> L
    {53, 2.326},         // Btu_IT/lb -> kJ/kg
    {55, 2.490889e+02},  // inch of water, conventional -> Pa
    {62, 1.259979e-04},  // pound per hour -> kg/s
    {8, 1.135653e+01},   // Btu_IT/ft² -> kJ/m²
};

TEST(UnitConverter, FactorsMatchTheTabulatedValues) {
  UnitConverter c;
  for (const auto& p : kPublished) {
    double got = c.Convert(1.0, p.code, units::kMetric);
    EXPECT_NEAR(got / p.factor, 1.0, 1e-6) << "code " << p.code << " (" << units::FixedUnit(p.code)->Key << ")";
  }
}

TEST(UnitConverter, EveryCodeRoundTripsAndHasBothLabels) {
  UnitConverter c;
  for (int32_t code = units::kFirstFixedCode; code <= units::kLastFixedCode; ++code) {
    for (double v : {-40.0, 0.0, 1.0, 75.1, 12345.678}) {
      double metric = c.Convert(v, code, units::kMetric);
      EXPECT_NEAR(c.Convert(metric, code, units::kEnglish), v, 1e-9 * std::max(1.0, std::abs(v))) << "code " << code;
    }
    EXPECT_FALSE(c.UnitLabel(code, 0).empty()) << code;
    EXPECT_FALSE(c.UnitLabel(code, 1).empty()) << code;
  }
}

TEST(UnitConverter, KeysGiveTheirPositionAsCodeWithoutRegardToCase) {
  EXPECT_EQ(UnitConverter::CodeOf(""), 0);
  EXPECT_EQ(UnitConverter::CodeOf("SQFT_TO_SQM"), 1);
  EXPECT_EQ(UnitConverter::CodeOf("EER_TO_COP"), 3);
  EXPECT_EQ(UnitConverter::CodeOf("cfm_to_lps"), 13);
  EXPECT_EQ(UnitConverter::CodeOf("FT_TO_M"), 19);
  EXPECT_EQ(UnitConverter::CodeOf("BTUHR_TO_W"), 27);
  EXPECT_EQ(UnitConverter::CodeOf("KW_TO_KW"), 29);
  EXPECT_EQ(UnitConverter::CodeOf("F_TO_C"), 38);
  EXPECT_EQ(UnitConverter::CodeOf("HRSQFTFBTU_TO_SQMKW"), 42);
  EXPECT_EQ(UnitConverter::CodeOf("BTUHRSQFTF_TO_WSQMK"), 44);
  EXPECT_EQ(UnitConverter::CodeOf("BHP_TO_BHP"), 54);
  EXPECT_EQ(UnitConverter::CodeOf("PCT_TO_PCT"), 61);
  EXPECT_EQ(UnitConverter::CodeOf("HPTON_TO_KWKW"), 63);
  EXPECT_EQ(ErrorOf([] { UnitConverter::CodeOf("FURLONG_TO_M"); }), vb::err::InvalidProcedureCall);
}

TEST(UnitConverter, TheNamedCodesAreTheUnitsTheirNamesSay) {
  const std::pair<int32_t, const char*> named[] = {{units::kArea, "SQFT_TO_SQM"},
                                                   {units::kAirflow, "CFM_TO_LPS"},
                                                   {units::kAirflowPerArea, "CFMSQFT_TO_LSSQM"},
                                                   {units::kInches, "INCH_TO_MM"},
                                                   {units::kLength, "FT_TO_M"},
                                                   {units::kWeightPerArea, "LBSQFT_TO_KGSQM"},
                                                   {units::kDensity, "LBCUFT_TO_KGM3"},
                                                   {units::kKilowatts, "KW_TO_KW"},
                                                   {units::kSpecificHeat, "BTULBF_TO_KJKGK"},
                                                   {units::kTemperature, "F_TO_C"},
                                                   {units::kTemperatureDifference, "F_TO_K"},
                                                   {units::kRValue, "HRSQFTFBTU_TO_SQMKW"},
                                                   {units::kUValue, "BTUHRSQFTF_TO_WSQMK"},
                                                   {units::kBrakeHorsepower, "BHP_TO_BHP"},
                                                   {units::kStaticPressure, "INWG_TO_PA"},
                                                   {units::kPercent, "PCT_TO_PCT"}};
  for (const auto& [code, key] : named) EXPECT_EQ(units::FixedUnit(code)->Key, key) << code;
}

TEST(UnitConverter, TemperaturesConvertWithTheirOffset) {
  UnitConverter c;
  EXPECT_DOUBLE_EQ(c.Convert(32.0, 38, units::kMetric), 0.0);
  EXPECT_DOUBLE_EQ(c.Convert(212.0, 38, units::kMetric), 100.0);
  EXPECT_DOUBLE_EQ(c.Convert(-40.0, 38, units::kMetric), -40.0);
  EXPECT_NEAR(c.Convert(75.1, 38, units::kMetric), 23.9444444, 1e-7);
  EXPECT_DOUBLE_EQ(c.Convert(20.0, 38, units::kEnglish), 68.0);
  // A daily range is a difference: 18 °F of range is 10 K, with no offset.
  EXPECT_DOUBLE_EQ(c.Convert(18.0, 40, units::kMetric), 10.0);
  EXPECT_DOUBLE_EQ(c.Convert(459.67, 39, units::kMetric), 255.37222222222223);
}

TEST(UnitConverter, MetricFlagSelectsLabelAndConversion) {
  UnitConverter c;
  EXPECT_EQ(c.MetricFlag(), 0);
  EXPECT_EQ(c.UnitLabel(19), "ft");
  EXPECT_DOUBLE_EQ(c.ConvertValue(10.0, 19), 10.0);
  c.SetMetricFlag(1);
  EXPECT_EQ(c.UnitLabel(19), "m");
  EXPECT_DOUBLE_EQ(c.ConvertValue(10.0, 19), 3.048);
  EXPECT_DOUBLE_EQ(c.ToStored(3.048, 19), 10.0);
  // The labels the forms put beside the fields.
  EXPECT_EQ(c.UnitLabel(1, 0), "ft²");
  EXPECT_EQ(c.UnitLabel(1, 1), "m²");
  EXPECT_EQ(c.UnitLabel(18, 1), "mm");
  EXPECT_EQ(c.UnitLabel(21, 0), "lb/ft²");
  EXPECT_EQ(c.UnitLabel(38, 1), "°C");
  EXPECT_EQ(c.UnitLabel(42, 0), "hr-ft²-F/BTU");
  EXPECT_EQ(c.UnitLabel(44, 1), "W/m²-K");
}

TEST(UnitConverter, NoUnitPassesValuesUnchangedAndUnknownCodesRaise) {
  UnitConverter c;
  c.SetMetricFlag(1);
  EXPECT_EQ(c.UnitLabel(0), "");
  EXPECT_DOUBLE_EQ(c.ConvertValue(12.5, 0), 12.5);
  EXPECT_EQ(ErrorOf([&] { c.ConvertValue(1.0, -3); }), vb::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { c.UnitLabel(64 + 100000, 1); }), vb::err::InvalidProcedureCall);
  EXPECT_FALSE(UnitConverter::IsKnown(64 + 100000));
}

TEST(UnitConverter, CustomUnitsAreSharedByEveryConverterAndDefinedOnce) {
  UnitConverter first;
  int32_t perPerson = first.DefineCustomUnit(0.4719474, "CFM/person", "L/s/person", "unimportantString");
  int32_t pctSupply = first.DefineUnit(1.0, "% of supply air", "% of supply air");
  int32_t areaPerPerson = first.DefineCustomUnit(0.09290304, "sqft/person", "m²/person");
  EXPECT_GE(perPerson, units::kFirstCustomCode);
  EXPECT_EQ(std::set<int32_t>({perPerson, pctSupply, areaPerPerson}).size(), 3u);

  UnitConverter second;
  second.SetMetricFlag(1);
  EXPECT_EQ(second.DefineCustomUnit(0.4719474, "CFM/person", "L/s/person"), perPerson);
  EXPECT_EQ(second.UnitLabel(perPerson), "L/s/person");
  EXPECT_NEAR(second.ConvertValue(20.0, perPerson), 9.438948, 1e-9);
  EXPECT_NEAR(second.ToStored(10.0, areaPerPerson), 107.6391, 1e-4);
  EXPECT_EQ(UnitConverter::CodeOf("CFM/person"), perPerson);

  EXPECT_EQ(ErrorOf([&] { first.DefineCustomUnit(0.0, "x", "y"); }), vb::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { first.DefineCustomUnit(NAN, "x", "y"); }), vb::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { first.DefineCustomUnit(1.0, "", "y"); }), vb::err::InvalidProcedureCall);
}

}  // namespace
