#pragma once
// The enumerations of the report options library: report families, host
// modes, the report indices of each family and the energy types of the
// building simulation reports. Each list of report indices lives in its own
// namespace so that equal member names of two families cannot clash.

#include <cstdint>
#include <string_view>

namespace QMV42RPO {

// The library name every OnError of the library carries.
inline constexpr std::string_view LibraryName = "QMV42RPO";

// The report family a CReportOptions object works on.
namespace REPORT_CONTEXT {
enum Type : int16_t {
  NoReportContext = 0,
  WeatherReports = 1,
  SystemDesignReports = 2,
  PlantDesignReports = 3,
  SystemSimulationReports = 4,
  PlantSimulationReports = 5,
  BuildingSimulationReports = 6,
};

// Whether a context names one of the six report families.
constexpr bool IsReportFamily(int32_t context) {
  return context >= WeatherReports && context <= BuildingSimulationReports;
}
}  // namespace REPORT_CONTEXT

enum QMVMode : int32_t {
  Full_QMV = -1,
  System_Design_Load = 0,
};

namespace WEATHER_REPORT_TYPES {
enum Type : int32_t {
  DesignParametersAndMSHGs = 0,
  DesignTemperatureProfiles = 1,
  DesignTemperatureProfileGraph = 2,
  DesignSolarProfiles = 3,
  SimulationWeatherDataSummary = 4,
  SimulationWeatherProfiles = 5,
  SimulationTemperatureProfileGraph = 6,
  SimulationSolarProfileGraph = 7,
};
}  // namespace WEATHER_REPORT_TYPES

namespace SYSTEM_REPORT_TYPES {
enum Type : int32_t {
  AirSystemSizingSummary = 0,
  ZoneSizingSummary = 1,
  AirSystemDesignLoadSummary = 2,
  ZoneDesignLoadSummary = 3,
  SpaceDesignLoadSummary = 4,
  HourlyAirSystemLoads = 5,
  HourlyZoneLoads = 6,
  SystemPsychrometrics = 7,
  VentilationSizingSummary = 8,
  Reserved2 = 9,
};
}  // namespace SYSTEM_REPORT_TYPES

namespace PLANT_REPORT_TYPES {
enum Type : int32_t {
  CoolingPlantSizingSummary = 0,
  HeatingPlantSizingSummary = 1,
  HourlyChillerLoadProfiles = 2,
};
}  // namespace PLANT_REPORT_TYPES

namespace SIMSYS_REPORT_TYPES {
enum Type : int32_t {
  MonthlySystemSimulationResults = 0,
  DailySystemSimulationResults = 1,
  HourlySystemSimulationResults = 2,
  SystemUnmetLoadsReport = 3,
  ZoneTemperatureReport = 4,
  NotUsed = 5,
};
}  // namespace SIMSYS_REPORT_TYPES

namespace SIMPLANT_REPORT_TYPES {
enum Type : int32_t {
  MonthlyPlantSimulationResults = 0,
  DailyPlantSimulationResults = 1,
  HourlyPlantSimulationResults = 2,
  PlantUnmetLoadsReport = 3,
  NotUsed = 4,
};
}  // namespace SIMPLANT_REPORT_TYPES

namespace SIMBLDG_REPORT_TYPES {
enum Type : int32_t {
  AnnualCostSummary = 0,
  AnnualEnergyAndEmissionsSummary = 1,
  AnnualComponentCosts = 2,
  AnnualEnergyCosts = 3,
  HVACAndNonHVACCostTotals = 4,
  EnergyBudgetBySystemComponent = 5,
  EnergyBudgetByEnergySource = 6,
  MonthlyComponentCosts = 7,
  MonthlyEnergyCosts = 8,
  MonthlyEnergyUseBySystemComponent = 9,
  MonthlyEnergyUseByEnergyType = 10,
  BillingDetails = 11,
  TabularUseProfiles = 12,
  GraphicalUseProfiles = 13,
  ASCIIUseProfiles = 14,
  Reserved1 = 15,
  Reserved2 = 16,
  Reserved3 = 17,
  Reserved4 = 18,
  Reserved5 = 19,
  Reserved6 = 20,
};
}  // namespace SIMBLDG_REPORT_TYPES

enum EnergyFuelTypes : int32_t {
  EFT_ELECTRIC = 1,
  EFT_RESERVED = 2,
  EFT_NATURAL_GAS = 3,
  EFT_FUEL_OIL = 4,
  EFT_PROPANE = 5,
  EFT_REMOTE_HOT_WATER = 6,
  EFT_REMOTE_STEAM = 7,
  EFT_REMOTE_CHILLED_WATER = 8,
};

}  // namespace QMV42RPO
