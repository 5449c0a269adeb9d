/*
 * Turns the air states of one design hour into a psychrometric chart and the report items that
 * name it. GeneratePsyGraph picks the hour, refuses states that cannot be drawn, derives the axis
 * limits, has the graph definition filled from a template and saved, and then hands a drawing job
 * to the graph provider. The definition's mnGraphDataCount numbers the data subsets for all steps:
 * the humidity curves reset it and the air path counts on from there, so the curves must be
 * written first. WritePsychrometricChartData then reports either the drawing or the reason there
 * is none.
 */
#include "QRD41/model/reports/PsychrometricChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Plotvane11/CGraphProvider.h"
#include "Plotvane11/Graph.h"
#include "QMV42WOL/CWeather.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/SystemReportData.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "psychro/MoistAir.h"
#include "psychro/PsychroCalc.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/NumberFormat.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "cSystemCalcReport";
constexpr const char* kGraphTemplate = "Psycrometric_Graph_gdf.xml";
constexpr const char* kJobTemplate = "GenWMFDef.xml";
constexpr int32_t kElevationUnit = 19;  // ft, or m
// Compared with the system type as a plain number; a system of this type gets a message in place
// of a chart.
constexpr int32_t kWaterSourceHeatPump = 14;

// Message ids of the chart.
enum : int32_t {
  kLocation = 3835,
  kElevation = 3836,
  kAtHour = 3837,
  kPeakCoolingCoilLoad = 3838,
  kHourJoin = 3839,
  kDesignTime = 3840,
  kDryBulbCaption = 3841,
  kHumidityRatioMetric = 3842,
  kDryBulbMetric = 3843,
  kNoChartHeatPump = 3845,
  kNoChartPeak = 3846,
  kHumidityRatioEnglish = 3863,
};

using VTMDesignLoadObj11::PsychroStatePoint;

// The points the axis limits are taken from, in the order they are scanned,
// with what an error calls them.
struct ScannedPoint {
  // A pointer to member, so that one constant table can be applied to any PsyStruct.
  PsychroStatePoint PsyStruct::*point;
  const char* name;
};
// The order does not change the axis limits, but it decides which point an error names when
// several are damaged, because the first one found raises.
constexpr std::array<ScannedPoint, 18> kStatePoints = {{{&PsyStruct::Bypass, "bypass air"},
                                                        {&PsyStruct::ColdDuct, "cold duct air"},
                                                        {&PsyStruct::CoolCoil, "cooling coil leaving air"},
                                                        {&PsyStruct::DirectExhaust, "directly exhausted air"},
                                                        {&PsyStruct::HeatCoil, "heating coil leaving air"},
                                                        {&PsyStruct::HotDuct, "hot duct air"},
                                                        {&PsyStruct::Humid, "humidifier leaving air"},
                                                        {&PsyStruct::Mix, "mixed air"},
                                                        {&PsyStruct::Plenum, "return plenum air"},
                                                        {&PsyStruct::Precool, "precool coil leaving air"},
                                                        {&PsyStruct::Preheat, "preheat coil leaving air"},
                                                        {&PsyStruct::ReturnDuct, "return duct air"},
                                                        {&PsyStruct::ReturnFan, "return fan air"},
                                                        {&PsyStruct::SupplyFan2, "second supply fan air"},
                                                        {&PsyStruct::SupplyFan, "supply fan air"},
                                                        {&PsyStruct::Vent, "outdoor air"},
                                                        {&PsyStruct::VentRec, "heat reclaim leaving air"},
                                                        {&PsyStruct::Zone, "zone air"}}};

bool English() { return gstrUnits == "ENGLISH"; }

// The dry-bulbs of the points that carry air: a point without airflow has
// no temperature of its own worth a place on the chart.
std::vector<float> DryBulbsWithAir(const PsyStruct& states) {
  // Stays empty when no point has more than 1 CFM; the callers must test for that before they take
  // a maximum or minimum.
  std::vector<float> dryBulbs;
  for (const ScannedPoint& scanned : kStatePoints)
    if (const PsychroStatePoint& point = states.*scanned.point; point.CFM > 1.0f) dryBulbs.push_back(point.DB);
  return dryBulbs;
}

// The chart spans the dry-bulbs of the points that carry air, and its
// curves run a degree at a time across them, all within the range of the
// moist-air relations; a humidity ratio is its height. A damaged result
// outside them has no place on a chart: the chart is refused, naming it.
void RefuseUndrawableStates(const PsyStruct& states, const std::string& systemName) {
  const auto refuse = [&](const char* point, const std::string& what) {
    vb::Raise(vb::err::InvalidProcedureCall, "The psychrometric chart of " + systemName + " cannot be drawn: its " +
                                                 point + " " + what + ". Calculate the air system again.");
  };
  for (const ScannedPoint& scanned : kStatePoints) {
    const PsychroStatePoint& point = states.*scanned.point;
    // Written as a negated range so that a dry-bulb that is not a number is refused too: each
    // comparison with it is false. Points at or below 1 CFM are skipped, as they do not take part
    // in the dry-bulb limits.
    if (point.CFM > 1.0f && !(point.DB >= psychro::kMinTemperature && point.DB <= psychro::kMaxTemperature))
      refuse(scanned.name, "is at " + vb::PrintNumber(point.DB, 'g', 7) + " °F, outside " +
                               vb::PrintNumber(psychro::kMinTemperature, 'f', 0) + " to " +
                               vb::PrintNumber(psychro::kMaxTemperature, 'f', 0) + " °F");
    // Checked with or without airflow, since the height of the chart is taken from the humidity
    // ratios of all the points. An infinite value would leave the axis without a usable limit.
    if (!std::isfinite(point.SH))
      refuse(scanned.name, "holds a humidity ratio of " + vb::PrintNumber(point.SH, 'g', 7));
  }
}

// A Double in its plain text, a Single in its own.
std::string DoubleText(double value) { return ShortestText(value); }
std::string SingleText(float value) { return NumberText(value); }

// Decides whether the heating coil point and the hot duct point ahead of the zone may be drawn.
bool IsSingleZoneOrVav(int32_t systemType) {
  return systemType == static_cast<int32_t>(VTMSystemObj10::System_Types::SingleZoneCAV) ||
         systemType == static_cast<int32_t>(VTMSystemObj10::System_Types::VAV);
}

// The state points and lines of the air path as they are written: each
// point numbered, named in the legend column and joined to the one before.
class AirPathWriter {
 public:
  // YMax arrives negative, as ChartAxisLimits returns it. With -0.02 the legend starts at about
  // 0.00103, and labelShift_ is -0.0188: it moves a humidity ratio onto the scale that begins at
  // YMax and lifts the number 0.0012 above its point, so a ratio of 0.010 is labelled at -0.0088.
  AirPathWriter(PsyGraphDefinition& graph, float XMin, double YMax)
      : graph_(graph),
        legendX_(Conv_FTOC(static_cast<double>(XMin) + 0.5)),
        legendY_(static_cast<float>(static_cast<float>(YMax) / 12) + 0.0027f),
        labelShift_(YMax + 0.0012) {}

  struct Line {
    const char* colour;
    const char* type;
  };
  static constexpr Line kProcess{"FF0000", "0"};

  // One state point. `setsFirst`: the point starts the path when it is the
  // first drawn.
  void Point(float dryBulb, float humidityRatio, int32_t legendText, Line line, bool setsFirst,
             bool numberedLabel = false) {
    // Two counters run side by side: n numbers the points the reader sees, s is the subset number
    // shared with the curves. After the ten curves the first point has n = 1 and s = 13. The
    // number beside the point is stored under id n - 1, its legend entry under id s.
    const int32_t n = ++labels_;
    const int16_t s = ++graph_.mnGraphDataCount;
    const Pt p{Conv_FTOC(dryBulb), static_cast<double>(humidityRatio)};
    const auto label = static_cast<int16_t>(n - 1);
    const std::string number = std::to_string(n);
    graph_.AddPropertyElement("0080", "GraphAnnotationColor", label);
    graph_.AddPropertyElement(DoubleText(p.x), "GraphAnnotationX", label);
    graph_.AddPropertyElement(DoubleText(static_cast<double>(humidityRatio) + labelShift_), "GraphAnnotationY", label);
    graph_.AddPropertyElement("16", "GraphAnnotationType", label);
    graph_.AddPropertyElement(numberedLabel ? "|l    " + number : number, "GraphAnnotationText", label);
    graph_.AddPropertyElement("0", "GraphAnnotationColor", s);
    graph_.AddPropertyElement(DoubleText(legendX_), "GraphAnnotationX", s);
    graph_.AddPropertyElement(SingleText(legendY_), "GraphAnnotationY", s);
    graph_.AddPropertyElement("0", "GraphAnnotationType", s);
    graph_.AddPropertyElement("|l    " + number + Text(legendText), "GraphAnnotationText", s);
    // Each legend entry sits 0.0006 below the one before, so the legend reads in the order of the
    // Point calls.
    legendY_ -= 0.0006f;
    // The first point has nothing to join, so it uses up a subset number without adding a line.
    // The line must be written before last_ moves on, or it would run from the point to itself.
    if (n != 1) LineTo(s, p, {DoubleText(last_.x), DoubleText(last_.y)}, line);
    last_ = p;
    // Kept only for ClosingLine, which needs it when the path has no outdoor air.
    if (setsFirst && n == 1) first_ = p;
  }
  // The outdoor air starts the path.
  void Outdoor(float dryBulb, float humidityRatio, int32_t legendText) {
    Point(dryBulb, humidityRatio, legendText, kProcess, true);
    first_ = last_;
  }

  // The zone air leaves for the supply fan's state, or for the hot duct
  // drawn after it.
  void SecondZoneLine(const PsyStruct& s, bool hotDuctAfterZone) {
    const Pt zone{Conv_FTOC(s.Zone.DB), static_cast<double>(s.Zone.SH)};
    const int16_t row = ++graph_.mnGraphDataCount;
    // When the hot duct was drawn after the zone, last_ is that hot duct point, so the zone is
    // joined to it; otherwise the line goes to the supply fan's state.
    const Ends to = hotDuctAfterZone ? Ends{DoubleText(last_.x), DoubleText(last_.y)}
                                     : Ends{DoubleText(Conv_FTOC(s.SupplyFan.DB)), SingleText(s.SupplyFan.SH)};
    LineTo(row, zone, to, kProcess);
    // Puts the end of the path back at the zone, so that the return points drawn next start from
    // the zone and not from the hot duct.
    last_ = zone;
  }

  // The return air back to the mixed air (dotted), or, without outdoor
  // air, back to the first point.
  void ClosingLine(const PsyStruct& s) {
    if (s.Vent.CFM > 0) {
      // With 400 CFM of outdoor air in 1000 CFM of mixed air the return air closes the path at the
      // mixed state. With 1000 in 1000 no return air is mixed in and no line is drawn.
      if (!(s.Vent.CFM < s.Mix.CFM)) return;
      const int16_t row = ++graph_.mnGraphDataCount;
      AddLine(row, {DoubleText(Conv_FTOC(s.Mix.DB)), SingleText(s.Mix.SH)}, {DoubleText(last_.x), DoubleText(last_.y)},
              {"FF0000", "2"});
      return;
    }
    // Here first_ is known to be set: without outdoor air the supply fan point is drawn in either
    // fan position, ahead of the points that may not start the path.
    const int16_t row = ++graph_.mnGraphDataCount;
    AddLine(row, {DoubleText(first_.x), DoubleText(first_.y)}, {DoubleText(last_.x), DoubleText(last_.y)}, kProcess);
  }

 private:
  struct Pt {
    double x = 0, y = 0;
  };
  struct Ends {
    std::string x, y;
  };

  // The line of subset `s` goes into row s - 1.
  void LineTo(int16_t s, const Pt& from, const Ends& to, Line line) {
    AddLine(s, {DoubleText(from.x), DoubleText(from.y)}, to, line);
  }
  void AddLine(int16_t s, const Ends& a, const Ends& b, Line line) {
    // Data rows and the colour and line type of a subset count from 0, subset numbers from 1;
    // subset 14 is stored in row 13. All four elements must use the same row, or a line would take
    // the style of another.
    const auto row = static_cast<int16_t>(s - 1);
    const std::string rowText = std::to_string(row);
    graph_.AddGraphDataElement(rowText, "0", a.x, a.y);
    graph_.AddGraphDataElement(rowText, "1", b.x, b.y);
    graph_.AddPropertyElement(line.colour, "SubsetColors", row);
    graph_.AddPropertyElement(line.type, "SubsetLineTypes", row);
  }

  // Held by reference: the definition must outlive the writer, which advances its subset counter.
  PsyGraphDefinition& graph_;
  double legendX_;
  float legendY_;
  double labelShift_;
  int32_t labels_ = 0;
  // Both hold the dry-bulb already converted by Conv_FTOC and the humidity ratio without the label
  // shift, so they can be written as line ends directly.
  Pt first_, last_;
};

// Returns the first match of the path. A missing element raises with the document and the path
// named, so a template that lacks one is reported here and not as a failed access later.
xml::Node Required(xml::DOMDocument& document, const std::string& path, const std::string& what) {
  xml::Node node = document.selectSingleNode(path);
  if (!node) vb::Raise(vb::err::ObjectVariableNotSet, what + " has no " + path + ".");
  return node;
}

// The drawing job: the graph definition and the drawing both in the run folder.
std::string DrawingJob(const std::filesystem::path& runFolder, const std::string& graphDefFile,
                       const std::string& outputFile) {
  xml::DOMDocument job;
  const std::filesystem::path jobTemplate = ReportTemplatesPath() / kJobTemplate;
  if (!job.load(jobTemplate))
    vb::Raise(vb::err::FileNotFound,
              "The drawing job " + jobTemplate.string() + " does not load: " + job.parseError().reason);
  // Replaces the text of a parameter the template already has; none is added, so the template must
  // contain each name set below.
  const auto set = [&](const char* name, const std::string& value) {
    Required(job, std::string("//Parameter[@name='") + name + "']", "The drawing job").SetText(value);
  };
  set("OutputPath", runFolder.string());
  set("TagName", "Untitled1");
  set("GraphDefPath", runFolder.string() + "/");
  set("GraphDefFile", graphDefFile);
  set("OutputFile", outputFile);
  // The job is handed over as text and is not saved to the run folder.
  return job.xml();
}

}  // namespace

// Without any point that carries air both dry-bulb limits are 0, which ChartAxisLimits turns into
// an axis from -5 to 100 °F.
double Graph_AdjustXMaxLimits(const PsyStruct& states) {
  const std::vector<float> dryBulbs = DryBulbsWithAir(states);
  return dryBulbs.empty() ? 0 : *std::max_element(dryBulbs.begin(), dryBulbs.end());
}

double Graph_AdjustXMinLimits(const PsyStruct& states) {
  const std::vector<float> dryBulbs = DryBulbsWithAir(states);
  return dryBulbs.empty() ? 0 : *std::min_element(dryBulbs.begin(), dryBulbs.end());
}

// Every point counts, with air or without.
double Graph_AdjustYMaxLimits(const PsyStruct& states) {
  // Starts from a real point and not from 0, so the result is always one of the stored humidity
  // ratios.
  float highest = (states.*kStatePoints[0].point).SH;
  for (const ScannedPoint& scanned : kStatePoints) highest = std::max(highest, (states.*scanned.point).SH);
  return highest;
}

// The dry-bulb axis is at least 30 to 100 °F and keeps 5 °F of room beyond a point outside 35 to
// 95: a highest of 102 gives 107, a lowest of 20 gives 15. The humidity limit is the next multiple
// of 0.005 above the highest ratio, at least 0.02, and is returned negative: 0.012 gives -0.02 and
// 0.023 gives -0.025.
ChartLimits ChartAxisLimits(double highestDryBulb, double lowestDryBulb, double highestHumidityRatio) {
  ChartLimits limits;
  limits.XMax = highestDryBulb > 95 ? static_cast<float>(highestDryBulb + 5) : 100.0f;
  limits.XMin = lowestDryBulb < 35 ? static_cast<float>(lowestDryBulb - 5) : 30.0f;
  const double v = std::floor((highestHumidityRatio + 0.005) / 0.005) * 0.005;
  const double yMax = v < 0.02 ? -0.02 : -v;
  // Passing through text with eight decimals drops the rounding noise of the multiplication by
  // 0.005 before the value is narrowed to a Single.
  limits.YMax = static_cast<float>(vb::Val(vb::FormatNumber(yMax, "#####0.00000000")));
  return limits;
}

// Appends a new element on each call and does not look for an existing one with the same name and
// id. Use SetProperty to change a value the template already holds.
void PsyGraphDefinition::AddPropertyElement(const std::string& value, const std::string& name, int16_t id) {
  Trapped(kModule, "AddPropertyElement", [&] {
    xml::Node property = document_.createElement("property");
    property.setAttribute("name", name);
    property.setAttribute("id", std::to_string(id));
    property.SetText(value);
    Container(root_, "//root").appendChild(property);
  });
}

// Stores one point as two elements, x under xdata and y under ydata. They belong together only
// through the same row and col, so both are written in one call.
void PsyGraphDefinition::AddGraphDataElement(const std::string& row, const std::string& col, const std::string& x,
                                             const std::string& y) {
  Trapped(kModule, "AddGraphDataElement", [&] {
    const auto add = [&](xml::Node& container, const char* path, const std::string& value) {
      xml::Node point = document_.createElement("point");
      point.setAttribute("row", row);
      point.setAttribute("col", col);
      point.SetText(value);
      Container(container, path).appendChild(point);
    };
    add(xdata_, "//data/xdata", x);
    add(ydata_, "//data/ydata", y);
  });
}

// Points and properties only ever go below these elements, and are not
// named like them, so the first match of the path stays the same: it is
// searched once, not once per point of a document that keeps growing.
xml::Node PsyGraphDefinition::Container(xml::Node& found, const char* path) {
  // `found` is the caller's own member, so each of the three containers is looked up on first use
  // and remembered separately.
  if (!found) found = Required(document_, path, "The graph definition");
  return found;
}

// Matches by name alone, whatever the id, and changes the first such property; it raises when the
// definition has none.
void PsyGraphDefinition::SetProperty(const std::string& name, const std::string& value) {
  Required(document_, "//property[@name='" + name + "']", "The graph definition").SetText(value);
}

// Three cases: a peak with a known month gives that month and hour, a peak without one gives a
// general caption, and a chosen time gives its own month and hour. The hour has two digits
// followed by "00", so 9 becomes "0900" and 15 becomes "1500".
std::string ChartDesignTimeText(bool peak, int16_t peakMonth, int16_t peakHour, int16_t month, int16_t hour) {
  if (peak && peakMonth > 0)
    return MonthCaption(peakMonth) + " " + Text(kAtHour) + " " + FormatValue(peakHour, "00") + "00";
  if (peak) return Text(kPeakCoolingCoilLoad);
  return MonthCaption(month) + Text(kHourJoin) + FormatValue(hour, "00") + "00";
}

// Adds the three subtitles, the humidity curves and the axis titles, and sets the subset counter
// the air path goes on from. The curves are computed in °F and only the stored dry-bulb is
// converted, so the shape is the same in both unit systems.
bool GeneratePsyGraphDataXML(PsyGraphDefinition& graph, const ChartHeading& heading, float XMin, float XMax,
                             ReportProgress& progress) {
  return Trapped(kModule, "GeneratePsyGraphDataXML", false, [&] {
    units::UnitConverter converter;
    converter.SetMetricFlag(English() ? units::kEnglish : units::kMetric);
    graph.AddPropertyElement(Text(kLocation) + " " + vb::Trim(heading.city) + ", " + vb::Trim(heading.state) + "||",
                             "MultiSubTitles", 1);
    const std::string elevation = FormatValue(converter.ConvertValue(heading.elevation, kElevationUnit), "##0.0") +
                                  " " + converter.UnitLabel(kElevationUnit);
    graph.AddPropertyElement(Text(kElevation) + " " + elevation + "||", "MultiSubTitles", 2);
    graph.AddPropertyElement(Text(kDesignTime) + " " + heading.designTime + "||", "MultiSubTitles", 3);

    // Starting at 1 gives the curves rows 2 to 11 and leaves row 1 for the second copy of the
    // saturation curve. Because this resets the counter, it must not run after the air path has
    // been added.
    graph.mnGraphDataCount = 1;
    const psychro::PsychroCalc air;
    int32_t errors = 0;
    bool ok = false;
    float pressure = 0;
    // The pressure depends on the elevation alone, so one value serves all the curves.
    air.PressureFromAltitude(heading.elevation, pressure, errors, ok);
    progress.Step(2);
    // The curves of 100 % down to 10 % relative humidity; the saturation
    // curve is written twice, as the first row of the chart's data.
    for (float rh = 100; rh >= 10; rh -= 10) {
      const int16_t row = ++graph.mnGraphDataCount;
      progress.Step(2);
      // Starts at XMin, which may be a fraction, and goes on in whole degrees up to XMax: 30 to
      // 100 gives 71 points, with columns 0 to 70.
      for (float dryBulb = XMin; dryBulb <= XMax; dryBulb += 1) {
        float saturation = 0, vapour = 0, w = 0;
        // The three steps feed one another: saturation pressure at this dry-bulb, the vapour
        // pressure at rh percent of it, and from that and the air pressure the humidity ratio.
        air.SaturationPressure(dryBulb, saturation, errors, ok);
        air.VapourPressure(rh, saturation, vapour, errors, ok);
        air.HumidityRatio(pressure, vapour, w, errors, ok);
        progress.Step(2);
        // Exact, not rounded to a tenth of a degree: 1 °F steps rounded to
        // 0.1 °C would pull every other point off its curve into a saw-tooth.
        const double shownDryBulb = converter.ConvertValue(dryBulb, units::kTemperature);
        const std::string col = SingleText(dryBulb - XMin), x = DoubleText(shownDryBulb), y = SingleText(w);
        // The counter has already moved on to 2 for this first curve, so row - 1 is row 1.
        if (rh == 100) graph.AddGraphDataElement(std::to_string(row - 1), col, x, y);
        graph.AddGraphDataElement(std::to_string(row), col, x, y);
      }
      graph.AddPropertyElement("0", "SubsetLineTypes", row);
      graph.AddPropertyElement("80FF", "SubsetColors", row);
    }
    graph.SetProperty("Subsets", std::to_string(graph.mnGraphDataCount + 1));
    graph.SetProperty("RYAxisLabel", English() ? Text(kHumidityRatioEnglish) + " ( lb/lb )"
                                               : Text(kHumidityRatioMetric) + " ( kg/kg )");
    graph.SetProperty("XAxisLabel", English() ? Text(kDryBulbCaption) + " (°F)" : Text(kDryBulbMetric) + " (°C)");
    return true;
  });
}

// Copies the settings that decide which points are drawn, so that the drawing code works without
// the air system. Whether a component did anything in the chosen hour is not known here; that
// comes from the loads in the states.
AirPathComponents AirPathOf(VTMSystemObj10::CAirSystem& system) {
  AirPathComponents c;
  c.ventReclaim = system.GetVentReclaim().Used();
  c.preheat = system.GetPreheatCoil().Used();
  c.preheatDownstream = system.GetPreheatCoil().DownStream();
  c.precool = system.GetPrecoolCoil().Used();
  c.precoolDownstream = system.GetPrecoolCoil().DownStream();
  c.supplyFanConfiguration = static_cast<int32_t>(system.GetSupplyFan().Configuration());
  c.returnFanType = static_cast<int32_t>(system.GetReturnFan().FanType());
  c.coolingCoil = system.GetCoolSys().Used();
  c.systemType = static_cast<int32_t>(system.GetAirSystem().SystemType());
  c.humidifier = system.GetHumidity().Used();
  c.ductHeatGain = system.GetSupplyDuct().HeatGain();
  c.ductLeakRate = system.GetSupplyDuct().LeakRate();
  c.returnPlenum = system.GetRetPlenum().Used();
  return c;
}

// The order of the calls is the path of the air: every point is joined to the one before it, so
// moving a call redraws the lines around it. Most components need both to be present and to have a
// load in this hour; an idle coil is left out and its neighbours are joined directly.
void Graph_ConnectStatePoints(PsyGraphDefinition& graph, const PsyStruct& s, const AirPathComponents& c, float XMin,
                              float /*XMax*/, double YMax) {
  Trapped(kModule, "Graph_ConnectStatePoints", [&] {
    AirPathWriter path(graph, XMin, YMax);
    constexpr AirPathWriter::Line process = AirPathWriter::kProcess;
    constexpr bool kIfFirst = true, kNever = false;
    const bool drawThrough =
        c.supplyFanConfiguration == static_cast<int32_t>(VTMSystemObj10::FanConfig_Types::DrawThru);
    // Moves the counter from the last curve, 11, to 12, so the first state point becomes subset
    // 13.
    ++graph.mnGraphDataCount;

    if (s.Vent.CFM > 0) {
      path.Outdoor(s.Vent.DB, s.Vent.SH, 3864);
      // Heat reclaim counts with either sign, while the coils count only with a load above 0.
      if (c.ventReclaim && s.VentRecSens + s.VentRecLat != 0)
        path.Point(s.VentRec.DB, s.VentRec.SH, 3865, process, kNever);
      if (c.preheat && !c.preheatDownstream && s.PreheatSens > 0)
        path.Point(s.Preheat.DB, s.Preheat.SH, 3866, process, kNever, true);
      if (c.precool && !c.precoolDownstream && s.PrecoolSens + s.PrecoolLat > 0)
        path.Point(s.Precool.DB, s.Precool.SH, 3867, process, kNever);
      // When all the mixed air is outdoor air, mixing changes nothing and the point is left out;
      // ClosingLine uses the same comparison.
      if (s.Vent.CFM < s.Mix.CFM) path.Point(s.Mix.DB, s.Mix.SH, 3847, {"00FF", "2"}, kNever);
    }
    // A downstream coil treats the mixed air, so it comes after the mixed point and can also start
    // the path when there is no outdoor air.
    if (c.preheat && c.preheatDownstream && s.PreheatSens > 0)
      path.Point(s.Preheat.DB, s.Preheat.SH, 3848, process, kIfFirst);
    if (c.precool && c.precoolDownstream && s.PrecoolSens + s.PrecoolLat > 0)
      path.Point(s.Precool.DB, s.Precool.SH, 3849, process, kIfFirst);
    // The fan is drawn exactly once, either here ahead of the coils or after them for a
    // draw-through fan.
    if (!drawThrough) path.Point(s.SupplyFan.DB, s.SupplyFan.SH, 3850, process, kIfFirst);
    if (c.coolingCoil && s.CoolCoilSens + s.CoolCoilLat > 0)
      path.Point(s.CoolCoil.DB, s.CoolCoil.SH, 3868, process, kIfFirst);
    if (IsSingleZoneOrVav(c.systemType) && s.HeatCoilSens + s.ReheatCoilSens > 0)
      path.Point(s.HeatCoil.DB, s.HeatCoil.SH, 3851, process, kIfFirst);
    if (drawThrough) path.Point(s.SupplyFan.DB, s.SupplyFan.SH, 3852, process, kIfFirst);
    // From here on a point cannot start the path, since the supply fan has been drawn by now.
    if (c.humidifier && s.HumidLat > 0) path.Point(s.Humid.DB, s.Humid.SH, 3853, process, kNever);
    if (c.ductHeatGain > 0 && s.ColdDuctSens != 0) path.Point(s.ColdDuct.DB, s.ColdDuct.SH, 3854, process, kNever);
    if (c.ductHeatGain > 0 && IsSingleZoneOrVav(c.systemType) && s.HotDuctSens < 0)
      path.Point(s.HotDuct.DB, s.HotDuct.SH, 3855, process, kNever);
    path.Point(s.Zone.DB, s.Zone.SH, 3869, process, kNever);
    bool hotDuctAfterZone = false;
    if (c.ductHeatGain > 0 && s.HotDuctSens < 0) {
      path.Point(s.HotDuct.DB, s.HotDuct.SH, 3856, process, kNever);
      hotDuctAfterZone = true;
    }
    // Must come before the return points, because it sets the end of the path back to the zone.
    path.SecondZoneLine(s, hotDuctAfterZone);

    // Without return air the drawing ends at the zone, with no closing line.
    if (!(s.ReturnDuct.CFM > 0)) return;
    // Zone units draw no air through a plenum: they store no plenum state.
    if (c.returnPlenum && s.Plenum.CFM > 0) path.Point(s.Plenum.DB, s.Plenum.SH, 3857, process, kNever);
    if (s.Bypass.CFM > 0 && c.ductLeakRate > 0) path.Point(s.ReturnDuct.DB, s.ReturnDuct.SH, 3858, process, kNever);
    if (c.returnFanType > 0) path.Point(s.ReturnFan.DB, s.ReturnFan.SH, 3859, process, kNever);
    path.ClosingLine(s);
  });
}

// Loads the template, fills it and saves the result under another name. The curves come before the
// air path because they set the subset counter.
void GenerateSysPsyGraph(const std::filesystem::path& graphTemplate, const std::filesystem::path& file,
                         const ChartHeading& heading, const PsyStruct& states, const AirPathComponents& path,
                         const ChartLimits& limits, ReportProgress& progress) {
  xml::DOMDocument document;
  if (!document.load(graphTemplate))
    vb::Raise(vb::err::FileNotFound,
              "The graph definition " + graphTemplate.string() + " does not load: " + document.parseError().reason);
  PsyGraphDefinition graph(document);
  const double yMax = limits.YMax;
  graph.SetProperty("ManualMinX", DoubleText(Conv_FTOC(limits.XMin)));
  graph.SetProperty("ManualMaxX", DoubleText(Conv_FTOC(limits.XMax)));
  // The same limit is used twice with opposite signs: -0.02 is the lower end of the Y axis and
  // 0.02 the upper end of the right-hand one that shows the humidity ratio.
  graph.SetProperty("ManualMinY", SingleText(limits.YMax));
  graph.SetProperty("ManualMaxRY", SingleText(-limits.YMax));
  // The number of one-degree columns of a curve, 71 for 30 to 100 °F.
  graph.SetProperty("Points", SingleText(limits.XMax - limits.XMin + 1));
  progress.Step(2);
  static_cast<void>(GeneratePsyGraphDataXML(graph, heading, limits.XMin, limits.XMax, progress));
  Graph_ConnectStatePoints(graph, states, path, limits.XMin, limits.XMax, yMax);
  // Replaces the count set after the curves, now that the lines of the air path are in. With six
  // points, the second zone line and a closing line the counter stands at 20, which gives 21
  // subsets and 20 for the comparison.
  graph.SetProperty("Subsets", std::to_string(graph.mnGraphDataCount + 1));
  graph.SetProperty("RYAxisComparisonSubsets", std::to_string(graph.mnGraphDataCount));
  progress.Step(2);
  document.save(file);
  progress.Step(2);
}

PsychrometricChartPicture GeneratePsyGraph(VTMDesignLoadObj11::CDesignLoad& results, VTMSystemObj10::CAirSystem& system,
                                           QMV42WOL::CWeather& weather, const ChartTime& time,
                                           const std::filesystem::path& runFolder, int reportNumber,
                                           ReportProgress& progress) {
  PsychrometricChartPicture picture;
  VTMDesignLoadObj11::CCSSAir& air = results.SSAir();
  // Set before the early returns, so a report without a chart still shows its design time.
  picture.designTime = ChartDesignTimeText(time.peak, air.CoolCoilMonth(), air.CoolCoilHour(), time.month, time.hour);
  if (static_cast<int32_t>(system.GetAirSystem().SystemType()) == kWaterSourceHeatPump) {
    picture.noChartMessage = Text(kNoChartHeatPump);
    return picture;
  }
  // A peak month of 0 or less means there is no hour to look up, so this has to be settled before
  // the states are read.
  if (time.peak && air.CoolCoilMonth() <= 0) {
    picture.noChartMessage = Text(kNoChartPeak);
    return picture;
  }
  const int16_t month = time.peak ? air.CoolCoilMonth() : time.month;
  const int16_t hour = time.peak ? air.CoolCoilHour() : time.hour;
  VTMDesignLoadObj11::CCSysPsychro* source = results.SPAir().SPAirClg(month, hour);
  if (!source)
    vb::Raise(vb::err::SubscriptOutOfRange, "The results hold no air states for " + picture.designTime + ".");
  const PsyStruct states = source->GetStruct();
  // Must precede the axis limits, which are computed without any check of their own.
  RefuseUndrawableStates(states, vb::Trim(system.GetAirSystem().Name()));

  const ChartLimits limits =
      ChartAxisLimits(Graph_AdjustXMaxLimits(states), Graph_AdjustXMinLimits(states), Graph_AdjustYMaxLimits(states));
  progress.Step(2);
  // The report number keeps the files of several reports in one run folder apart: report 5 uses
  // TempData5.xml and Psychrometric5.wmf.
  const std::string number = std::to_string(reportNumber);
  const std::string graphDefFile = "TempData" + number + ".xml";
  const ChartHeading heading{weather.DesCityName(), weather.DesStateName(), weather.DesElevation(), picture.designTime};
  GenerateSysPsyGraph(ReportTemplatesPath() / kGraphTemplate, runFolder / graphDefFile, heading, states,
                      AirPathOf(system), limits, progress);
  progress.Step(2);

  // The drawing the report names must exist: a drawing that fails stops
  // this report, with the reason.
  const std::string metafile = "Psychrometric" + number + ".wmf";
  try {
    std::string job = DrawingJob(runFolder, graphDefFile, metafile);
    std::string definition = (runFolder / graphDefFile).string();
    progress.Step(2);
    Plotvane11::CGraphProvider provider;
    // Raised inside the try, so a refusal gets the same heading with the system's name as an error
    // from the provider itself.
    if (!provider.GenerateGraph(job, definition))
      vb::Raise(vb::err::InvalidProcedureCall, "the graph provider refused it");
  } catch (const vb::Error& e) {
    // Keeps the number of the original error and adds the system to its text.
    vb::Raise(e.Number(), "The psychrometric chart of " + vb::Trim(system.GetAirSystem().Name()) +
                              " could not be drawn: " + e.what());
  }
  progress.Step(5);
  picture.drawing = Plotvane11::DrawingFile(runFolder / metafile);
  // A successful answer from the provider is not enough: the report refers to the file by name, so
  // it has to be on disk.
  if (!std::filesystem::is_regular_file(picture.drawing))
    vb::Raise(vb::err::FileNotFound, "The psychrometric chart of " + vb::Trim(system.GetAirSystem().Name()) +
                                         " could not be drawn: " + picture.drawing.string() + " was not written.");
  return picture;
}

void WritePsychrometricChartData(SystemReportDocument& out, VTMSystemObj10::CAirSystem& system,
                                 QMV42WOL::CWeather& weather, const PsychrometricChartPicture& picture,
                                 const std::string& tagName) {
  out.WriteHeader(tagName);
  out.Add("SystemName", vb::Trim(system.GetAirSystem().Name()));
  out.Add("DesignTime", picture.designTime);
  out.Add("Location", vb::Trim(weather.DesCityName()) + ", " + vb::Trim(weather.DesStateName()));
  // An empty path stands for no chart, so exactly one of NoChart and Drawing is written. The
  // drawing is named without its folder.
  if (picture.drawing.empty())
    out.Add("NoChart", picture.noChartMessage);
  else
    out.Add("Drawing", picture.drawing.filename().string());
}

}  // namespace QRD41
