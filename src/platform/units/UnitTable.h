#pragma once
// The fixed units of the converter: codes 1 to 63, each a conversion from an
// inch-pound unit to its metric counterpart, named by a key such as
// "CFM_TO_LPS". Factors are built from the exact definitions of NIST SP 811
// (2008), appendix B, so every derived factor keeps full precision.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace units {

struct UnitDefinition {
  std::string_view Key;           // "CFM_TO_LPS"
  std::string_view EnglishLabel;  // "CFM"
  std::string_view MetricLabel;   // "L/s"
  double Factor;                  // metric = English x Factor + Offset
  double Offset = 0.0;
};

inline constexpr int32_t kNoUnit = 0;
inline constexpr int32_t kFirstFixedCode = 1;
inline constexpr int32_t kLastFixedCode = 63;
// Codes 64 to 79 belong to the report builder: stored report definitions name
// its own units by them ("67" CFM/person, "72" people …). Custom units start
// above them, so a code a definition carries never means two units.
inline constexpr int32_t kFirstReportBuilderCode = 64;
inline constexpr int32_t kLastReportBuilderCode = 79;
inline constexpr int32_t kFirstCustomCode = 80;

// The codes of the fixed units the program's fields use, by what they measure.
inline constexpr int32_t kArea = 1;                    // ft² : m²
inline constexpr int32_t kAirflow = 13;                // CFM : L/s
inline constexpr int32_t kAirflowPerArea = 15;         // CFM/ft² : L/s/m²
inline constexpr int32_t kInches = 18;                 // in : mm
inline constexpr int32_t kLength = 19;                 // ft : m
inline constexpr int32_t kWeightPerArea = 21;          // lb/ft² : kg/m²
inline constexpr int32_t kDensity = 23;                // lb/ft³ : kg/m³
inline constexpr int32_t kKilowatts = 29;              // kW : kW
inline constexpr int32_t kHeatRate = 27;               // BTU/hr : W
inline constexpr int32_t kPowerPerArea = 30;           // W/ft² : W/m²
inline constexpr int32_t kSpecificHeat = 37;           // BTU/lb-F : kJ/kg-K
inline constexpr int32_t kTemperature = 38;            // °F : °C
inline constexpr int32_t kTemperatureDifference = 40;  // °F : K
inline constexpr int32_t kConductivity = 41;           // BTU/hr-ft-F : W/m-K
inline constexpr int32_t kRValue = 42;                 // hr-ft²-F/BTU : m²-K/W
inline constexpr int32_t kUValue = 44;                 // BTU/hr-ft²-F : W/m²-K
inline constexpr int32_t kBrakeHorsepower = 54;        // BHP : BHP
inline constexpr int32_t kStaticPressure = 55;         // in wg : Pa
inline constexpr int32_t kPercent = 61;                // % : %

// The 63 fixed units in code order (element 0 is code 1).
std::span<const UnitDefinition> FixedUnits();

// The fixed unit of a code, or nothing when the code is not 1 to 63.
const UnitDefinition* FixedUnit(int32_t code);

// The code of a key, compared without regard to case: 0 for the empty key,
// nothing for a key that names no fixed unit.
std::optional<int32_t> CodeOfKey(std::string_view key);

}  // namespace units
