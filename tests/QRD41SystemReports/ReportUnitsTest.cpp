// The unit of every figure the system design reports print, in both unit
// systems: what the heading or the value says is what the number is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vrbex11/Merge.h"
#include "units/UnitConverter.h"
#include "units/UnitTable.h"
#include "xml/DOMDocument.h"

namespace {

const std::filesystem::path kTemplates = std::filesystem::path(ZELKOR_PROG_DIR) / "Reports" / "Templates";

// A value of each name the checked fields show, so their units print.
xml::DOMDocument Data() {
  xml::DOMDocument data;
  std::string text = "<?xml version=\"1.0\"?><Root><TAG>";
  for (const char* name : {"SupplyFanStatic", "OutdoorCFMPerson", "CoolingTotalCoilData2", "HeatingMaxCoilLoad"})
    text += std::string("<DataElement1 FullName=\"") + name + "\">1.5</DataElement1>";
  text += "</TAG></Root>";
  EXPECT_TRUE(data.loadXML(text));
  return data;
}

Vrbex11::ReportContent Merged(const std::string& definition, bool metric) {
  xml::DOMDocument qdf;
  EXPECT_TRUE(qdf.load(kTemplates / definition)) << definition;
  units::UnitConverter converter;
  converter.SetMetricFlag(metric ? units::kMetric : units::kEnglish);
  return Vrbex11::MergeReport(Data(), qdf, {&converter, {}});
}

// The unit a report prints with a column heading or a field's value, or
// "(none)" when it prints none.
std::string UnitOf(const Vrbex11::ReportContent& report, const std::string& label) {
  for (const Vrbex11::Block& b : report.Blocks) {
    if (b.Type == Vrbex11::Block::Kind::Field && b.Text == label) {
      const auto space = b.Value.find(' ');
      return space == std::string::npos ? "(none)" : b.Value.substr(space + 1);
    }
    for (const Vrbex11::Column& c : b.Grid.Columns) {
      if (c.Label == label) return "(none)";
      if (c.Label.rfind(label + " (", 0) == 0)
        return c.Label.substr(label.size() + 2, c.Label.size() - label.size() - 3);
    }
  }
  return "(not in the report)";
}

TEST(ReportUnits, EveryFigureCarriesTheUnitItIsIn) {
  struct Row {
    const char* report;
    const char* label;
    const char* english;
    const char* metric;
  };
  const Row rows[] = {
      // The hourly coil loads are stored in thousands of Btu/h.
      {"QRDHourlyAirSystemLoads_qdf.xml", "Outdoor dry-bulb", "\u00b0F", "\u00b0C"},
      {"QRDHourlyAirSystemLoads_qdf.xml", "Supply air", "CFM", "L/s"},
      {"QRDHourlyAirSystemLoads_qdf.xml", "Cooling coil sensible", "MBH", "kW"},
      {"QRDHourlyAirSystemLoads_qdf.xml", "Cooling coil total", "MBH", "kW"},
      {"QRDHourlyAirSystemLoads_qdf.xml", "Heating coil", "MBH", "kW"},
      {"QRDHourlyAirSystemLoads_qdf.xml", "Preheat coil", "MBH", "kW"},
      {"QRDHourlyAirSystemLoads_qdf.xml", "Terminal cooling", "MBH", "kW"},
      {"QRDHourlyAirSystemLoads_qdf.xml", "Terminal heating", "MBH", "kW"},
      // The hourly zone loads are stored in Btu/h.
      {"QRDHourlyZoneLoads_qdf.xml", "Zone airflow", "CFM", "L/s"},
      {"QRDHourlyZoneLoads_qdf.xml", "Zone sensible load", "BTU/hr", "W"},
      {"QRDHourlyZoneLoads_qdf.xml", "Terminal cooling total", "BTU/hr", "W"},
      {"QRDHourlyZoneLoads_qdf.xml", "Terminal heating", "BTU/hr", "W"},
      {"QRDHourlyZoneLoads_qdf.xml", "Zone heating unit", "BTU/hr", "W"},
      // Sizing results: loads in thousands of Btu/h.
      {"QRDSystemSizingSummary_qdf.xml", "Total coil load", "MBH", "kW"},
      {"QRDSystemSizingSummary_qdf.xml", "Maximum coil load", "MBH", "kW"},
      {"QRDSystemSizingSummary_qdf.xml", "Fan static pressure", "in wg", "Pa"},
      {"QRDSystemSizingSummary_qdf.xml", "Airflow per person", "CFM/person", "L/s/person"},
      {"QRDSystemSizingSummary_qdf.xml", "Maximum cooling sensible", "MBH", "kW"},
      {"QRDSystemSizingSummary_qdf.xml", "Maximum heating load", "MBH", "kW"},
      {"QRDSystemSizingSummary_qdf.xml", "Reheat coil load", "MBH", "kW"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.report) + ": " + row.label);
    EXPECT_EQ(UnitOf(Merged(row.report, false), row.label), row.english);
    EXPECT_EQ(UnitOf(Merged(row.report, true), row.label), row.metric);
  }
}

// The numbers convert as their units say: 1.5 MBH is 0.4 kW, 1.5 in wg 374 Pa.
TEST(ReportUnits, ValuesConvertWithTheirUnits) {
  const Vrbex11::ReportContent metric = Merged("QRDSystemSizingSummary_qdf.xml", true);
  const auto value = [&](const std::string& label) {
    for (const Vrbex11::Block& b : metric.Blocks)
      if (b.Type == Vrbex11::Block::Kind::Field && b.Text == label) return b.Value;
    return std::string();
  };
  EXPECT_EQ(value("Total coil load"), "0.4 kW");
  EXPECT_EQ(value("Fan static pressure"), "374 Pa");
  EXPECT_EQ(value("Airflow per person"), "0.71 L/s/person");
}

// Fault mended: a zone's floor area of 92.54 m² on the zone form and in its
// input report read 92.5 in the ventilation summary and 93 in the sizing
// summary. Every floor area the system reports show has the digits of the
// zone input report's, in both unit systems.
TEST(ReportUnits, AFloorAreaShowsTheDigitsOfTheZoneInputReport) {
  // Each floor area of a definition (the sizing summary has a zone table
  // for each kind of system), formatted.
  const auto formatted = [](const std::string& definition, const std::string& xpath, bool metric) {
    xml::DOMDocument qdf;
    EXPECT_TRUE(qdf.load(kTemplates / definition)) << definition;
    const xml::NodeList areas = qdf.selectNodes(xpath);
    EXPECT_GT(areas.length(), 0) << definition << " " << xpath;
    units::UnitConverter converter;
    converter.SetMetricFlag(metric ? units::kMetric : units::kEnglish);
    std::vector<std::string> shown;
    for (int32_t i = 0; i < areas.length(); ++i) {
      const xml::Node area = areas.item(i);
      shown.push_back(Vrbex11::FormatValue("996.0779", units::kArea, area.getAttribute("format").value_or(""),
                                           area.getAttribute("formatmetric").value_or(""), converter));
    }
    return shown;
  };
  const std::pair<const char*, const char*> areas[] = {
      {"QRDSystemSizingSummary_qdf.xml", "//field[@label='Floor area']"},
      {"QRDSystemSizingSummary_qdf.xml", "//column[@label='Floor area']"},
      {"QRDVentilationSizingSummary_qdf.xml", "//column[@label='Floor area']"},
  };
  for (bool metric : {false, true}) {
    const std::string input = formatted("QRDZoneInput_qdf.xml", "//field[@label='Floor area']", metric).at(0);
    for (const auto& [definition, xpath] : areas)
      for (const std::string& shown : formatted(definition, xpath, metric))
        EXPECT_EQ(shown, input) << definition << " " << xpath << (metric ? " metric" : " English");
  }
}

}  // namespace
