#pragma once
// The psychrometric chart of an air system: the state points of its air
// path at one design condition (outdoor air, mixed air, coils, fans, ducts,
// zone, return), joined in the order the air passes them, over curves of
// constant relative humidity from 10 % to 100 %. Dry-bulb runs along the
// horizontal axis, humidity ratio up the right one; each state point carries
// a number that the legend column names.
//
// The chart is a graph definition filled from its template and drawn by the
// graph provider into the report run's own folder, where the report's
// picture finds it. A system without a chart (a water-source heat pump
// system, or a peak request without a cooling coil peak) gets a report that
// says why instead.

#include <cstdint>
#include <filesystem>
#include <string>

#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "xml/DOMDocument.h"

namespace QMV42WOL {
class CWeather;
}
namespace VTMDesignLoadObj11 {
class CDesignLoad;
}
namespace VTMSystemObj10 {
class CAirSystem;
}

namespace QRD41 {

class ReportProgress;

// The state points of one design condition, as the results store them
// (dry-bulb °F, humidity ratio lb/lb, airflow CFM, heats Btu/h).
using PsyStruct = VTMDesignLoadObj11::SysPsychroRec;

// The highest and lowest dry-bulb of the points with an airflow above
// 1 CFM, and the highest humidity ratio of all points; 0 when none counts.
double Graph_AdjustXMaxLimits(const PsyStruct& states);
double Graph_AdjustXMinLimits(const PsyStruct& states);
double Graph_AdjustYMaxLimits(const PsyStruct& states);

// The chart's range: dry-bulb XMin to XMax (°F), at least 30 to 100 and 5
// beyond the outermost point; the humidity ratio limit YMax, held negative,
// a multiple of 0.005 above the highest humidity ratio and at least 0.02.
struct ChartLimits {
  float XMax = 100;
  float XMin = 30;
  float YMax = -0.02f;
};
ChartLimits ChartAxisLimits(double highestDryBulb, double lowestDryBulb, double highestHumidityRatio);

// The graph definition being filled and its subset counter, the number of
// the last subset begun.
class PsyGraphDefinition {
 public:
  explicit PsyGraphDefinition(xml::DOMDocument& document) : document_(document) {}

  // Appends a property with an id under the root.
  void AddPropertyElement(const std::string& value, const std::string& name, int16_t id);
  // Appends one point of subset `row` at place `col`.
  void AddGraphDataElement(const std::string& row, const std::string& col, const std::string& x, const std::string& y);
  // Sets a property the template holds; raises when it has none.
  void SetProperty(const std::string& name, const std::string& value);

  int16_t mnGraphDataCount = 0;

 private:
  xml::Node Container(xml::Node& found, const char* path);

  xml::DOMDocument& document_;
  xml::Node root_, xdata_, ydata_;  // found on first use
};

// The three title lines of the chart.
struct ChartHeading {
  std::string city, state;
  float elevation = 0;  // ft
  std::string designTime;
};
// The design time line: the cooling coil's peak month and hour, or the
// chosen month and hour ("1500" for 15:00).
std::string ChartDesignTimeText(bool peak, int16_t peakMonth, int16_t peakHour, int16_t month, int16_t hour);

// Titles, the relative humidity curves between XMin and XMax (°F) at the
// design elevation's pressure, and the axis captions. False after an error
// (shown); what was written stays.
bool GeneratePsyGraphDataXML(PsyGraphDefinition& graph, const ChartHeading& heading, float XMin, float XMax,
                             ReportProgress& progress);

// What of the air system decides which state points the chart shows.
struct AirPathComponents {
  bool ventReclaim = false;
  bool preheat = false, preheatDownstream = false;
  bool precool = false, precoolDownstream = false;
  int32_t supplyFanConfiguration = 0;  // 1: draw-through
  int32_t returnFanType = 0;           // 0: none
  bool coolingCoil = false;
  int32_t systemType = 0;
  bool humidifier = false;
  int16_t ductHeatGain = 0, ductLeakRate = 0;  // percent
  bool returnPlenum = false;
};
AirPathComponents AirPathOf(VTMSystemObj10::CAirSystem& system);

// The state points, their numbered labels and legend entries, and the
// lines between them. Errors are shown; what was written stays.
void Graph_ConnectStatePoints(PsyGraphDefinition& graph, const PsyStruct& states, const AirPathComponents& path,
                              float XMin, float XMax, double YMax);

// Fills the graph definition template with the limits, the curves and the
// air path, and saves it as `file`. Raises when the template does not load
// or the file cannot be written.
void GenerateSysPsyGraph(const std::filesystem::path& graphTemplate, const std::filesystem::path& file,
                         const ChartHeading& heading, const PsyStruct& states, const AirPathComponents& path,
                         const ChartLimits& limits, ReportProgress& progress);

// The time of the chart asked for in the report dialog.
struct ChartTime {
  bool peak = false;
  int16_t month = 0;  // 1 to 12
  int16_t hour = 0;   // 0 to 23
};

// What the chart report shows: the drawing in the run folder, or why there
// is none.
struct PsychrometricChartPicture {
  std::filesystem::path drawing;  // empty: no chart
  std::string noChartMessage;
  std::string designTime;
};

// Draws the chart of the loaded results into the run folder, numbered by
// the report: "TempData<n>.xml" and "Psychrometric<n>.svg". Raises, with
// the reason, when the drawing cannot be made.
PsychrometricChartPicture GeneratePsyGraph(VTMDesignLoadObj11::CDesignLoad& results, VTMSystemObj10::CAirSystem& system,
                                           QMV42WOL::CWeather& weather, const ChartTime& time,
                                           const std::filesystem::path& runFolder, int reportNumber,
                                           ReportProgress& progress);

class SystemReportDocument;

// The report's values: the system, the design time and site, and the
// drawing ("Drawing") or why there is none ("NoChart").
void WritePsychrometricChartData(SystemReportDocument& out, VTMSystemObj10::CAirSystem& system,
                                 QMV42WOL::CWeather& weather, const PsychrometricChartPicture& picture,
                                 const std::string& tagName);

}  // namespace QRD41
