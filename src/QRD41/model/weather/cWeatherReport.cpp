/*
 * Fills XML data documents with a project's design weather and queues them for the report builder.
 * An Update method loads the weather, fills the shared template and saves it in the run folder.
 * Queue later reads that file back and hands it to the builder, so the update has to come first;
 * the graph report leaves that to its caller. RunWeatherReports drives a whole run and has the
 * graph drawn before the reports are queued. A failure comes back as false and ends the run.
 */
#include "QRD41/model/weather/cWeatherReport.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/basErrReport.h"
#include "QRD41/model/weather/basWeatherReport.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/shell/ProjectState.h"
#include "Vrbex11/ReportData.h"
#include "dao/DBEngine.h"
#include "psychro/PsychroCalc.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/NumberFormat.h"
#include "xml/DOMDocument.h"

namespace QRD41 {

namespace {

namespace fs = std::filesystem;

constexpr const char* kModule = "cWeatherReport";
// The data template every weather report fills; saved under each report's own name.
constexpr const char* kDataTemplate = "QRDWeatherTemplate.xml";
constexpr const char* kParametersData = "QRDWeatherDPMSHG.xml";
constexpr const char* kParametersDefinition = "QRDWeatherDPMSHG_qdf.xml";
// The unit of the design parameters report's solar flux: BTU/hr-ft² or W/m².
constexpr int32_t kSolarFlux = 31;
constexpr const char* kProfilesData = "QRDWeatherDT-T.xml";
constexpr const char* kProfilesDefinition = "QRDWeatherDT-T_qdf.xml";
constexpr const char* kGraphData = "QRDWeatherDT-G.xml";
constexpr const char* kGraphDefinition = "QRDWeatherDT-G_qdf.xml";
// The template and its filled copy share this name: the first is read from the templates folder,
// the second written to the run folder.
constexpr const char* kGraphPoints = "Weather_Dwg_gdf.xml";
constexpr const char* kGraphJob = "Weather_Dwg.xml";

constexpr int32_t kMonthsJoin = 3609, kGraphTitle = 3610, kWeatherError = 3608;

// Parts of data element names, such as "JulSW" or "Hr1400JulDB", and therefore fixed here, while
// the month names shown to the user come from MonthName.
constexpr std::array<const char*, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Clockwise from north in steps of 22.5 degrees, with the horizontal last. The order is tied to
// the surface numbers of maxSol: surface k has the name at k - 1, so surface 9 is "S" and surface
// 17 is "HOR".
constexpr std::array<const char*, 17> kOrientations = {"N",  "NNE", "NE", "ENE", "E",  "ESE", "SE", "SSE", "S",
                                                       "SSW", "SW", "WSW", "W",  "WNW", "NW", "NNW", "HOR"};

// A value the report converts into the user's units goes to it as stored,
// in °F or ft: the report rounds it once, in the unit it shows (a tenth of a
// °F first would put a metric temperature a tenth of a kelvin off the same
// hour of the hourly reports).
std::string Stored(float value) { return vb::PrintNumber(value, 'g', 7); }

// Takes the clock hour 0..23, not the weather's hour 1..24: 0 gives "Hr0000" and 14 gives
// "Hr1400".
std::string HourName(int clockHour) {
  return "Hr" + vb::FormatNumber(clockHour, "00") + "00";
}

// Each report fills a fresh copy of the template, so no element of one report reaches another. A
// template that does not load raises, which the Update methods' Trapped turns into false.
Vrbex11::ReportDataDocument LoadDataTemplate() {
  Vrbex11::ReportDataDocument document;
  const fs::path file = ReportTemplatesPath() / kDataTemplate;
  if (!document.Load(file))
    vb::Raise(vb::err::FileNotFound, "The report template " + file.string() + " does not load: " +
                                         document.Document().parseError().reason);
  return document;
}

// Design month `month` of a loaded weather, as the weather library keeps it.
struct DesignMonth {
  // GetDMD hands out the whole month in one call, so there is a place for each of its values. The
  // hourly values are read with hours from 1 to 24, the surface values with surfaces from 1 to 17.
  QMV42WOL::Hourly db, sh, idn, altitude, azimuth, hourAngle;
  QMV42WOL::HourBySurface diffuse, total, beamTransmitted, beamAbsorbed;
  // Not yet the flux a report prints: that is this value times solarMult.
  QMV42WOL::BySurface maxSol;
  float declination = 0, solarMult = 0;
};
std::unique_ptr<DesignMonth> ReadDesignMonth(QMV42WOL::CWeather& weather, int month) {
  auto m = std::make_unique<DesignMonth>();
  // Several neighbouring arguments share a type, so two of them swapped would still compile and
  // put, say, the humidity in place of the dry bulb. Keep the order of GetDMD's parameters.
  weather.GetDMD(static_cast<int16_t>(month), m->db, m->sh, m->idn, m->diffuse, m->total, m->beamTransmitted,
                 m->beamAbsorbed, m->altitude, m->azimuth, m->hourAngle, m->declination, m->maxSol, m->solarMult);
  return m;
}

// The clock the weather's design days run on.
std::string WeatherClock(const QMV42WOL::CWeather& w) {
  // The meridian is west positive while clocks count east as positive, hence the minus: 90 gives
  // -6 and "UTC-6", -82.5 gives 5.5 and "UTC+5:30". The four days follow the field order of
  // SavingDays, month before day.
  return ClockText(-w.DesTZMeridian() / 15.0, w.DayLightSavings(),
                   {w.FirstMonthDST(), w.FirstDayDST(), w.LastMonthDST(), w.LastDayDST()});
}

// The header names the definition in the templates folder, although Queue later puts a copy with
// the unit caption into the run folder.
void WriteHeader(Vrbex11::ReportDataDocument& document, const std::string& tagName, int16_t action,
                 const char* definition) {
  basErrReport::UpdateDataXMLHeader(document, tagName, (ReportTemplatesPath() / definition).string());
  document.SetNodeText("//Action", WeatherActionWord(action));
}

}  // namespace

std::string WeatherActionWord(int16_t action) {
  switch (action) {
    case 0: return "Preview";
    case 1: return "Save";
    // Not just 2: a number other than 0 and 1, negative ones included, means printing.
    default: return "Print";
  }
}

cWeatherReport::cWeatherReport(WeatherReportContext context) : context_(std::move(context)) {}

cWeatherReport::~cWeatherReport() {
  // The error handler holds a pointer to this object, so it is cut off first. The weather goes
  // next, as it was given the database handle, and the database is closed last.
  weatherErrors_.Disconnect();
  weather_.reset();
  if (db_.IsOpen()) db_.Close();
}

// Builds the weather anew on each call and leaves it in weather_ for the other methods, which use
// it without a check of their own. True needs both a successful load and no error event on the
// way; solar values are calculated only on request.
bool cWeatherReport::LoadWeather(bool calculateSolar) {
  weatherErrors_.Disconnect();
  weather_ = std::make_unique<QMV42WOL::CWeather>();
  weatherFailed_ = false;
  weatherErrors_ = weather_->OnError.Connect(
      [this](const vb::ErrorInfo& e, std::string_view library, std::string_view cls, std::string_view method) {
        // The event is the way a failure inside the weather library gets here; the flag keeps it
        // until the end of LoadWeather, since the handler itself cannot stop the load.
        weatherFailed_ = true;
        ShowObjectError(e, Text(kWeatherError), library, cls, method);
      });
  // A second load on the same object would otherwise find the database of the first one still
  // open.
  if (db_.IsOpen()) db_.Close();
  const std::string base = (context_.workFolder / gReportEnvironment.FilePrefix).string();
  db_ = dao::DBEngine::Instance().OpenDatabase(
      IndexDatabasePath(context_.workFolder.string(), gReportEnvironment.FilePrefix));
  // Load takes just flags for what to read, so the database and the data file have to be set
  // before it.
  weather_->SetDBHandle(db_);
  weather_->SetDesFileName(base + "WTD.DAT");
  // A report says which clock its design days run on: the load refuses a
  // stored clock they cannot run on, naming it, as it refuses a damaged
  // value, and no report shows it beside values made with another one.
  const bool loaded = weather_->Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA);
  // CalcDesignSolar's outcome is read from weatherFailed_, which the handler sets, and not from a
  // return value.
  if (loaded && calculateSolar) weather_->CalcDesignSolar();
  // No report of solar values the weather could not calculate.
  return loaded && !weatherFailed_;
}

// Needs a weather loaded by LoadWeather. The dry bulb is taken over as stored; the wet bulb is
// worked out for each hour from the dry bulb, the month's humidity values and the site's
// barometric pressure.
DesignDayTemperatures cWeatherReport::Temperatures(int month) const {
  // The name is dropped; the call is there because it raises outside 1..12, before the month is
  // narrowed to 16 bits and used to read the weather.
  MonthName(month);  // checks the month
  const std::unique_ptr<DesignMonth> day = ReadDesignMonth(*weather_, month);
  const psychro::PsychroCalc psychrometrics;
  DesignDayTemperatures temperatures;
  for (int hour = 1; hour <= 24; ++hour) {
    // The weather's hours 1..24 become indexes 0..23, and the reports name an index as a clock
    // hour: hour 15 is stored at 14 and appears as "Hr1400".
    const auto h = static_cast<size_t>(hour - 1);
    temperatures.dryBulb[h] = day->db(hour);
    int32_t errors = 0;
    bool ok = false;
    psychrometrics.WetBulb(weather_->DesBaromPress(), day->db(hour), day->sh(hour), temperatures.wetBulb[h], errors, ok);
  }
  return temperatures;
}

bool cWeatherReport::UpdateDPMSHG(const std::string& tagName, int16_t action) {
  return Trapped(kModule, "UpdateDPMSHG", false, [&] {
    // The solar calculation is asked for because the monthly maxima below depend on it. A failed
    // load has already been reported by the error event or is passed on as false, and no data file
    // is written.
    if (!LoadWeather(true)) return false;
    Vrbex11::ReportDataDocument document = LoadDataTemplate();
    WriteHeader(document, tagName, action, kParametersDefinition);
    const QMV42WOL::CWeather& w = *weather_;
    const auto add = [&](const std::string& value, const std::string& name) { document.AddDataElement(value, name); };
    add(vb::Trim(w.DesCityName()), "CityName");
    add(vb::Trim(w.DesStateName()), "Location");
    add(vb::FormatNumber(w.DesLatitude(), "##0.0"), "Latitude");
    add(vb::FormatNumber(w.DesLongitude(), "###0.0"), "Longitude");
    add(Stored(w.DesElevation()), "Elevation");
    add(Stored(w.SummerDB()), "SummerDesignDryBulb");
    add(Stored(w.SummerWB()), "SummerCoincidentWetBulb");
    add(Stored(w.DailyRange()), "SummerDailyRange");
    add(Stored(w.WinterDB()), "WinterDesignDryBulb");
    add(Stored(w.WinterWB()), "WinterDesignWetBulb");
    add(vb::FormatNumber(w.AtmosClear(), "####0.00"), "AtmosphericClearnessNumber");
    // This element and the next give one zone with opposite signs: a meridian of 90 is "6.0" here
    // and "UTC-6" in the clock.
    add(LocalTimeZone(w.DesTZMeridian()), "LocalTimeZone");
    add(WeatherClock(w), "Clock");
    add(vb::Trim(w.DesSourceCodeString()), "CurrentData");
    // A design month outside 1..12 raises here, before the file is saved.
    add(MonthName(w.FirstDesMonth()) + " " + Text(kMonthsJoin) + " " + MonthName(w.LastDesMonth()),
        "DesignCoolingMonths");
    // Twelve months by seventeen surfaces make 204 elements, from "JanN" to "DecHOR".
    for (int month = 1; month <= 12; ++month) {
      const std::unique_ptr<DesignMonth> day = ReadDesignMonth(*weather_, month);
      // The product is formed in double and narrowed to single before it is rounded to a tenth, so
      // the text is that of the single value.
      for (int k = 1; k <= 17; ++k)
        add(vb::FormatNumber(vb::ToSingle(static_cast<double>(day->solarMult) * day->maxSol(k)), "##0.0"),
            std::string(kMonthAbbreviations[static_cast<size_t>(month - 1)]) + kOrientations[static_cast<size_t>(k - 1)]);
    }
    // Saving comes after the last element, so a raise on the way writes nothing.
    document.Document().save(context_.runFolder / kParametersData);
    return true;
  });
}

bool cWeatherReport::UpdateTempProfile(const std::string& tagName, int16_t action) {
  return Trapped(kModule, "UpdateTempProfile", false, [&] {
    // Dry and wet bulbs need no solar values, so that calculation is left out.
    if (!LoadWeather(false)) return false;
    Vrbex11::ReportDataDocument document = LoadDataTemplate();
    WriteHeader(document, tagName, action, kProfilesDefinition);
    document.AddDataElement(vb::Trim(weather_->DesCityName()) + ", " + vb::Trim(weather_->DesStateName()), "Location");
    document.AddDataElement(WeatherClock(*weather_), "Clock");
    std::array<DesignDayTemperatures, 12> months;
    // The elements go out hour by hour with the months inside, so the twelve months are worked out
    // beforehand; each is then read once and not again for each of the 24 hours.
    for (int m = 1; m <= 12; ++m) months[static_cast<size_t>(m - 1)] = Temperatures(m);
    for (int hour = 0; hour < 24; ++hour)
      for (int m = 1; m <= 12; ++m) {
        const DesignDayTemperatures& t = months[static_cast<size_t>(m - 1)];
        // Hour 14 of July gives "Hr1400Jul", completed by "DB" or "WB" below. In all 24 x 12 x 2 =
        // 576 elements are written.
        const std::string name = HourName(hour) + kMonthAbbreviations[static_cast<size_t>(m - 1)];
        document.AddDataElement(Stored(t.dryBulb[static_cast<size_t>(hour)]), name + "DB");
        document.AddDataElement(Stored(t.wetBulb[static_cast<size_t>(hour)]), name + "WB");
      }
    document.Document().save(context_.runFolder / kProfilesData);
    return true;
  });
}

// Writes two files to the run folder: the points the graph is drawn from and the data of the
// report around it. RunWeatherReports has the drawing made between this call and the queuing of
// the report.
bool cWeatherReport::UpdateTempGraph(const std::string& tagName, int16_t action, int month) {
  return Trapped(kModule, "UpdateTempGraph", false, [&] {
    if (!LoadWeather(false)) return false;
    Vrbex11::ReportDataDocument document = LoadDataTemplate();
    xml::DOMDocument points;
    const fs::path pointsTemplate = ReportTemplatesPath() / kGraphPoints;
    if (!points.load(pointsTemplate))
      vb::Raise(vb::err::FileNotFound, "The graph definition " + pointsTemplate.string() + " does not load: " +
                                           points.parseError().reason);
    // The month is checked here: a number outside 1..12 raises before either file is saved.
    const std::string monthName = MonthName(month);
    const DesignDayTemperatures t = Temperatures(month);
    // Raises with the path when the graph definition lacks a node, so a damaged template is named
    // and not filled in part. The nodes belong to `points`, which has to outlive them.
    const auto node = [&](const std::string& path) {
      xml::Node found = points.selectSingleNode(path);
      if (!found) vb::Raise(vb::err::ObjectVariableNotSet, "The graph definition lacks " + path + ".");
      return found;
    };
    node("//property[@name='MainTitle']").SetText(Text(kGraphTitle) + monthName);
    node("//property[@name='YAxisLabel']").SetText(gstrUnits == "ENGLISH" ? "°F" : "°C");
    // Start values beyond any temperature, so that the first hour replaces both.
    double lowest = 1e9, highest = -1e9;
    for (int i = 0; i < 24; ++i) {
      const auto h = static_cast<size_t>(i);
      const std::string col = std::to_string(i);
      // The drawing gets converted values rounded to a tenth; the report data further down gets
      // the same hours as stored, for the report to convert.
      const double dryBulb = Conv_FTOC(t.dryBulb[h]), wetBulb = Conv_FTOC(t.wetBulb[h]);
      // Row 0 is the dry bulb, row 1 the wet bulb, and the column is the clock hour 0..23. The
      // template must already hold all 48 points, as none is added here.
      node("//data/ydata/point[@row='0' and @col='" + col + "']").SetText(vb::FormatNumber(dryBulb, "#0.0"));
      node("//data/ydata/point[@row='1' and @col='" + col + "']").SetText(vb::FormatNumber(wetBulb, "#0.0"));
      lowest = std::min({lowest, dryBulb, wetBulb});
      highest = std::max({highest, dryBulb, wetBulb});
    }
    // Whole fives around the curves, with room above them for the legend.
    const double bottom = 5 * std::floor((lowest - 1) / 5);
    // One degree comes off before rounding down, so the axis lies at least a degree under the
    // curves: a lowest value of 60 gives 59 / 5 = 11.8, thus 55.
    node("//property[@name='ManualMinY']").SetText(vb::FormatNumber(bottom, "0"));
    // Three tenths of the span are added before rounding up: with a bottom of 55 and a highest
    // value of 95 that is 95 + 12 = 107, thus 110.
    node("//property[@name='ManualMaxY']").SetText(vb::FormatNumber(5 * std::ceil((highest + 0.3 * (highest - bottom)) / 5), "0"));
    points.save(context_.runFolder / kGraphPoints);

    basErrReport::UpdateDataXMLHeader(document, tagName, (ReportTemplatesPath() / kGraphDefinition).string());
    document.SetNodeText("//Action", WeatherActionWord(action));
    document.AddDataElement(monthName, "Month");
    document.AddDataElement(vb::Trim(weather_->DesCityName()) + ", " + vb::Trim(weather_->DesStateName()), "Location");
    document.AddDataElement(WeatherClock(*weather_), "Clock");
    for (int i = 0; i < 24; ++i) {
      const auto h = static_cast<size_t>(i);
      document.AddDataElement(Stored(t.dryBulb[h]), HourName(i) + "DB");
      document.AddDataElement(Stored(t.wetBulb[h]), HourName(i) + "WB");
    }
    document.Document().save(context_.runFolder / kGraphData);
    return true;
  });
}

// Queues one report whose data document an Update method has saved in the run folder. It raises on
// a failure and relies on its callers' Trapped to show it.
void cWeatherReport::Queue(const char* definition, const char* dataDocument, int32_t englishCaption,
                           const std::string& englishUnit, int32_t metricCaption, const std::string& metricUnit,
                           std::string& tagName, int16_t action, const std::string& outputFile,
                           const std::string& outputPath) {
  if (!gobjReportBuilder) vb::Raise(vb::err::ObjectVariableNotSet, "The report builder does not exist.");
  // A blank output path also clears the file name, so the builder does not get a name without a
  // folder.
  SetReportBuilderProperties(WeatherActionWord(action), outputPath, vb::Trim(outputPath).empty() ? "" : outputFile);
  xml::DOMDocument copy;
  const fs::path definitionPath = ReportTemplatesPath() / definition;
  if (!copy.load(definitionPath))
    vb::Raise(vb::err::FileNotFound, "The report definition " + definitionPath.string() + " does not load: " +
                                         copy.parseError().reason);
  xml::Node caption = copy.selectSingleNode("//section[@id='UnitLabel']");
  if (!caption) vb::Raise(vb::err::ObjectVariableNotSet, "The report definition lacks its unit caption.");
  const bool english = gstrUnits == "ENGLISH";
  // The unit strings passed in bring the caption's closing bracket with them, as in " °F)".
  caption.setAttribute("name", english ? Text(englishCaption) + englishUnit : Text(metricCaption) + metricUnit);
  // The captioned copy goes to the run folder and the template stays as it was. The report below
  // is added by the bare file name, which both share.
  copy.save(context_.runFolder / definition);
  xml::DOMDocument data;
  const fs::path dataPath = context_.runFolder / dataDocument;
  if (!data.load(dataPath))
    vb::Raise(vb::err::FileNotFound, "The report data " + dataPath.string() + " does not load: " + data.parseError().reason);
  // The tag name ties the two calls together: the data goes in as XML text under the tag, and the
  // report is then added for the same tag.
  gobjReportBuilder->AddTag(tagName, gReportEnvironment.FilePrefix, gReportEnvironment.FilePrefix, data.xml());
  gobjReportBuilder->addreport(tagName, gReportEnvironment.FilePrefix, "Output Report", "InputSummary", definition);
}

bool cWeatherReport::DesignParameterReport(std::string tagName, int16_t action, const std::string& outputFile,
                                           const std::string& outputPath) {
  // The update has a trap of its own and stands outside the one below, so its failure is passed on
  // without being shown a second time.
  if (!UpdateDPMSHG(tagName, action)) return false;
  return Trapped(kModule, "DesignParameterReport", false, [&] {
    const units::UnitConverter converter;
    Queue(kParametersDefinition, kParametersData, 3590, " " + converter.UnitLabel(kSolarFlux, units::kEnglish) + ")",
          3591, " " + converter.UnitLabel(kSolarFlux, units::kMetric) + ")", tagName, action, outputFile, outputPath);
    return true;
  });
}

// tagName is a copy because Queue takes it by a reference that can be written to; a change there
// stays out of the caller's text.
bool cWeatherReport::DesignTempProfile(std::string tagName, int16_t action, const std::string& outputFile,
                                       const std::string& outputPath) {
  if (!UpdateTempProfile(tagName, action)) return false;
  return Trapped(kModule, "DesignTempProfile", false, [&] {
    Queue(kProfilesDefinition, kProfilesData, 3592, " °F)", 3593, " °C)", tagName, action, outputFile, outputPath);
    return true;
  });
}

// Makes no data itself: UpdateTempGraph must have run with the same run folder and tag, or Queue
// finds no data document and raises.
bool cWeatherReport::DesignTempProfileGraph(std::string tagName, int16_t action, const std::string& outputFile,
                                            const std::string& outputPath) {
  return Trapped(kModule, "DesignTempProfileGraph", false, [&] {
    Queue(kGraphDefinition, kGraphData, 3594, " °F)", 3595, " °C)", tagName, action, outputFile, outputPath);
    return true;
  });
}

void RunWeatherReports(const WeatherReportChoice& choice, int16_t action, const std::string& tagBase,
                       const fs::path& workFolder, const std::string& outputFile, const std::string& outputPath) {
  ReportBusyPointer busy;
  Trapped("frmWeatherReports", "RunWeatherReports", [&] {
    // All documents, captioned definitions and the drawing of this run go here, and the context
    // passes the folder to each report.
    const fs::path runFolder = NewReportRunFolder();
    const WeatherReportContext context{workFolder, runFolder};
    UpdateUnits();
    CreateReportBuilder(runFolder);
    // The graph's tag is needed before the other reports are numbered. As the graph is queued
    // last, its number equals the count: with parameters and graph chosen, the parameters get 1
    // and the graph 2.
    const int count = int{choice.designParameters} + int{choice.temperatureProfiles} + int{choice.profileGraph};
    const std::string graphTag = tagBase + std::to_string(count);
    // A report the weather could not make ends the run: none is shown.
    if (choice.profileGraph) {
      // The report object is a temporary that ends with the condition, so its weather database is
      // closed again before the next report opens it.
      if (!cWeatherReport(context).UpdateTempGraph(graphTag, action, choice.graphMonth)) return;
      xml::DOMDocument job;
      const fs::path jobFile = ReportTemplatesPath() / kGraphJob;
      if (!job.load(jobFile)) {
        // Shown directly, as nothing is raised here; the return ends the run before a report is
        // queued.
        ShowProcedureError({0, "The graph definition " + jobFile.string() + " does not load."}, "frmWeatherReports",
                           "RunWeatherReports");
        return;
      }
      // The points and the drawing are the run's own: the graph is drawn in its folder.
      for (const char* path : {"//OutputPath", "//GdfPath", "//BuilderGraphDefPath"})
        if (xml::Node n = job.selectSingleNode(path)) n.SetText(runFolder.string());
      std::string drawing;
      // Runs after the three paths are set, and before the report that shows the graph is queued.
      gobjReportBuilder->Execute(job.xml(), drawing);
    }
    // The reports are queued in a builder created after the drawing is done.
    CreateReportBuilder(runFolder);
    // Goes up only for chosen reports, as the increment stands behind the && of the choice; the
    // tags therefore have no gaps.
    int number = 0;
    if (choice.designParameters && !cWeatherReport(context).DesignParameterReport(tagBase + std::to_string(++number),
                                                                                  action, outputFile, outputPath))
      return;
    if (choice.temperatureProfiles &&
        !cWeatherReport(context).DesignTempProfile(tagBase + std::to_string(++number), action, outputFile, outputPath))
      return;
    if (choice.profileGraph &&
        !cWeatherReport(context).DesignTempProfileGraph(graphTag, action, outputFile, outputPath))
      return;
    // With nothing chosen the queue is empty and no report window is asked for.
    if (gobjReportBuilder->QueuedReports() > 0) DisplayReport(WeatherActionWord(action));
  });
}

}  // namespace QRD41
