/*
 * Builds the conversion factors of the fixed units at compile time and finds a unit by its code or
 * by its key. A few basic constants are combined into derived ones, and the table rows combine
 * both into their factors. The place of a row in the table is its code less one, so FixedUnit can
 * index straight into the table, while CodeOfKey scans the keys and turns the place it finds back
 * into a code. The table is constant, so lookups need no set-up and no order of calls.
 */
#include "units/UnitTable.h"

#include <array>
#include <cctype>

namespace units {
namespace {

// Exact definitions (NIST SP 811, appendix B.8 and B.9).
constexpr double kFoot = 0.3048;                   // m
constexpr double kInch = 0.0254;                   // m
constexpr double kPound = 0.45359237;              // kg
constexpr double kPoundForce = 4.4482216152605;    // N
constexpr double kBtuIT = 1055.05585262;           // J (International Table Btu)
constexpr double kCalorieIT = 4.1868;              // J
constexpr double kGallonUS = 3.785411784e-3;       // m^3
constexpr double kInchOfWater = 249.0889;          // Pa (conventional inch of water)
constexpr double kSecondsPerHour = 3600.0;

// The derived constants come out in unprefixed metric units (m², m³, W, Pa), and the rows scale
// them to the prefix on their label. CFM to L/s, for example, is 0.028316846592 x 1000 / 60, about
// 0.4719.
constexpr double kSquareFoot = kFoot * kFoot;
constexpr double kCubicFoot = kFoot * kFoot * kFoot;
// About 0.29307 W. The same number takes EER to COP, which is Btu/hr per W against W per W, and
// MBH to kW, where the thousands on both sides cancel.
constexpr double kBtuPerHour = kBtuIT / kSecondsPerHour;            // W
// About 3516.85 W. Rows for a quantity per ton divide by this value in kW: 1 kW/ton becomes 1 /
// 3.51685, about 0.284 kW/kW.
constexpr double kTonOfRefrigeration = 12000.0 * kBtuPerHour;       // W
constexpr double kHorsepower = 550.0 * kFoot * kPoundForce;         // W (mechanical)
constexpr double kPsi = kPoundForce / (kInch * kInch);              // Pa
// The decimal points matter, since 5 / 9 in integers is 0. Temperatures are multiplied by this
// ratio, but quantities per degree are divided by it: 1 BTU/lb-F is 2326 J/kg for each °F, which
// over 5/9 gives 4.1868 kJ/kg-K.
constexpr double kRankineToKelvin = 5.0 / 9.0;

// Row order is part of the contract: CFM_TO_LPS is element 12 and therefore code 13, the number
// UnitTable.h gives kAirflow. A row inserted or moved would shift the codes after it. Labels
// repeat (CFM heads three rows), so only the key tells rows apart. F_TO_C alone has an offset: 212
// °F is 117.78 - 17.78 = 100 °C.
constexpr std::array<UnitDefinition, kLastFixedCode> kUnits{{
    {"SQFT_TO_SQM", "ft²", "m²", kSquareFoot},
    {"SQFTTON_TO_SQMKW", "ft²/ton", "m²/kW", kSquareFoot / (kTonOfRefrigeration / 1000.0)},
    {"EER_TO_COP", "EER", "COP", kBtuPerHour},
    {"KBTU_TO_MJ", "kBtu", "MJ", kBtuIT * 1000.0 / 1.0e6},
    {"KWH_TO_MJ", "kWh", "MJ", 3.6},
    {"TONHR_TO_KWH", "ton-hr", "kWh", kTonOfRefrigeration / 1000.0},
    {"KBTUSQFT_TO_MJSQM", "kBtu/ft²", "MJ/m²", kBtuIT * 1000.0 / 1.0e6 / kSquareFoot},
    {"BTUSQFT_TO_KJSQM", "Btu/ft²", "kJ/m²", kBtuIT / 1000.0 / kSquareFoot},
    {"BTUCUFT_TO_KCALM3", "Btu/ft³", "kcal/m³", kBtuIT / (kCalorieIT * 1000.0) / kCubicFoot},
    {"BTUGAL_TO_KCALL", "Btu/gal", "kcal/L", kBtuIT / (kCalorieIT * 1000.0) / (kGallonUS * 1000.0)},
    {"CFM_TO_M3S", "CFM", "m³/s", kCubicFoot / 60.0},
    {"CFM_TO_M3H", "CFM", "m³/h", kCubicFoot * 60.0},
    {"CFM_TO_LPS", "CFM", "L/s", kCubicFoot * 1000.0 / 60.0},
    {"GPM_TO_LPS", "GPM", "L/s", kGallonUS * 1000.0 / 60.0},
    {"CFMSQFT_TO_LSSQM", "CFM/ft²", "L/s/m²", kCubicFoot * 1000.0 / 60.0 / kSquareFoot},
    {"CFMTON_TO_LSKW", "CFM/ton", "L/s/kW", kCubicFoot * 1000.0 / 60.0 / (kTonOfRefrigeration / 1000.0)},
    {"GPMTON_TO_LSKW", "GPM/ton", "L/s/kW", kGallonUS * 1000.0 / 60.0 / (kTonOfRefrigeration / 1000.0)},
    {"INCH_TO_MM", "in", "mm", kInch * 1000.0},
    {"FT_TO_M", "ft", "m", kFoot},
    {"LB_TO_KG", "lb", "kg", kPound},
    {"LBSQFT_TO_KGSQM", "lb/ft²", "kg/m²", kPound / kSquareFoot},
    {"LBTONHR_TO_KGKWH", "lb/ton-hr", "kg/kWh", kPound / (kTonOfRefrigeration / 1000.0)},
    {"LBCUFT_TO_KGM3", "lb/ft³", "kg/m³", kPound / kCubicFoot},
    {"TONS_TO_KW", "tons", "kW", kTonOfRefrigeration / 1000.0},
    {"BHP_TO_KW", "BHP", "kW", kHorsepower / 1000.0},
    {"HP_TO_KW", "hp", "kW", kHorsepower / 1000.0},
    {"BTUHR_TO_W", "BTU/hr", "W", kBtuPerHour},
    {"MBH_TO_KW", "MBH", "kW", kBtuPerHour},
    {"KW_TO_KW", "kW", "kW", 1.0},
    {"WSQFT_TO_WSQM", "W/ft²", "W/m²", 1.0 / kSquareFoot},
    {"BTUHRSQFT_TO_WSQM", "BTU/hr-ft²", "W/m²", kBtuPerHour / kSquareFoot},
    {"MBHTON_TO_IKWKW", "MBH/ton", "kW/kW", kBtuPerHour / (kTonOfRefrigeration / 1000.0)},
    {"KWTON_TO_IKWKW", "kW/ton", "kW/kW", 1.0 / (kTonOfRefrigeration / 1000.0)},
    {"FTWG_TO_KPA", "ft wg", "kPa", 12.0 * kInchOfWater / 1000.0},
    {"INWG_TO_KPA", "in wg", "kPa", kInchOfWater / 1000.0},
    {"PSI_TO_KPA", "psi", "kPa", kPsi / 1000.0},
    {"BTULBF_TO_KJKGK", "BTU/lb-F", "kJ/kg-K", kBtuIT / kPound / kRankineToKelvin / 1000.0},
    {"F_TO_C", "°F", "°C", kRankineToKelvin, -32.0 * kRankineToKelvin},
    {"R_TO_K", "°R", "K", kRankineToKelvin},
    // A temperature difference: degrees Fahrenheit of difference to kelvins.
    {"F_TO_K", "°F", "K", kRankineToKelvin},
    {"BTUHRFTF_TO_WMK", "BTU/hr-ft-F", "W/m-K", kBtuPerHour / kFoot / kRankineToKelvin},
    {"HRSQFTFBTU_TO_SQMKW", "hr-ft²-F/BTU", "m²-K/W", kSquareFoot * kRankineToKelvin / kBtuPerHour},
    {"HRSQFTFBTU_TO_SQMKKW", "hr-ft²-F/BTU", "m²-K/kW", kSquareFoot * kRankineToKelvin / kBtuPerHour * 1000.0},
    {"BTUHRSQFTF_TO_WSQMK", "BTU/hr-ft²-F", "W/m²-K", kBtuPerHour / kSquareFoot / kRankineToKelvin},
    {"FTS_TO_MS", "ft/s", "m/s", kFoot},
    {"FPM_TO_MS", "FPM", "m/s", kFoot / 60.0},
    {"LBFTHR_TO_PAS", "lb/ft-hr", "Pa-s", kPound / kFoot / kSecondsPerHour},
    {"CUFT_TO_M3", "ft³", "m³", kCubicFoot},
    {"GAL_TO_L", "gal", "L", kGallonUS * 1000.0},
    {"CFH_TO_M3H", "CFH", "m³/h", kCubicFoot},
    {"GPH_TO_LH", "GPH", "L/h", kGallonUS * 1000.0},
    {"PSIG_TO_KPA", "psig", "kPa", kPsi / 1000.0},
    {"BTULB_TO_KJKG", "BTU/lb", "kJ/kg", kBtuIT / kPound / 1000.0},
    {"BHP_TO_BHP", "BHP", "BHP", 1.0},
    {"INWG_TO_PA", "in wg", "Pa", kInchOfWater},
    {"KBTU_TO_KWH", "kBtu", "kWh", kBtuIT * 1000.0 / 3.6e6},
    {"KWH_TO_KWH", "kWh", "kWh", 1.0},
    {"PSIA_TO_KPA", "psia", "kPa", kPsi / 1000.0},
    {"KWHLB_TO_KWHKG", "kWh/lb", "kWh/kg", 1.0 / kPound},
    {"KBTULB_TO_KWHKG", "kBtu/lb", "kWh/kg", kBtuIT * 1000.0 / 3.6e6 / kPound},
    {"PCT_TO_PCT", "%", "%", 1.0},
    {"LBHR_TO_KGS", "lb/hr", "kg/s", kPound / kSecondsPerHour},
    {"HPTON_TO_KWKW", "hp/ton", "kW/kW", kHorsepower / kTonOfRefrigeration},
}};

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // toupper is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::span<const UnitDefinition> FixedUnits() { return kUnits; }

// Returns a pointer into the constant table, which stays valid for the whole run. Callers must
// test for null, which is also the answer for code 0 and for custom codes.
const UnitDefinition* FixedUnit(int32_t code) {
  // The range test has to come before the subtraction: code 0 would give -1, which as a size_t is
  // a huge index.
  if (code < kFirstFixedCode || code > kLastFixedCode) return nullptr;
  return &kUnits[static_cast<size_t>(code - kFirstFixedCode)];
}

std::optional<int32_t> CodeOfKey(std::string_view key) {
  // An empty key is a successful lookup of code 0, so callers must test whether the result holds a
  // value, not whether the code is nonzero.
  if (key.empty()) return kNoUnit;
  for (size_t i = 0; i < kUnits.size(); ++i) {
    if (EqualNoCase(kUnits[i].Key, key)) return static_cast<int32_t>(i) + kFirstFixedCode;
  }
  return std::nullopt;
}

}  // namespace units
