#pragma once
// The design weather reports of a project: design parameters with the
// maximum solar heat gains of every month and orientation, the design-day
// temperature profiles of the twelve months, and the profile graph of one
// month.
//
// Every run works in a folder of its own (NewReportRunFolder): the data
// documents, the definition copies with their unit captions, the graph's
// points and its drawing are written there and the program folder's
// templates are only read. Values go into the data documents as the
// weather stores them (degrees F, feet, Btu/h·ft²); the definitions convert
// them for the metric unit system. Only the graph's points are written in
// the unit system shown, as the graph provider draws them as they stand.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "QMV42WOL/CWeather.h"
#include "dao/Database.h"
#include "vb/Event.h"

namespace QRD41 {

// Report action codes: 0 preview, 1 save to a file, 2 (any other) print.
std::string WeatherActionWord(int16_t action);

// The design-day temperatures of one month, clock hours 0 to 23 (design-day
// hours 1 to 24), in degrees F.
struct DesignDayTemperatures {
  std::array<float, 24> dryBulb{};
  std::array<float, 24> wetBulb{};
};

// The three reports a run can make, and the month of the graph.
struct WeatherReportChoice {
  bool designParameters = true;
  bool temperatureProfiles = false;
  bool profileGraph = false;
  int graphMonth = 1;  // 1 to 12
};

// What a report run needs of the project and the program.
struct WeatherReportContext {
  std::filesystem::path workFolder;  // the project's working folder
  std::filesystem::path runFolder;   // this run's own folder
};

class cWeatherReport {
 public:
  explicit cWeatherReport(WeatherReportContext context);
  ~cWeatherReport();

  // The drivers: fill the report's data document, write the definition copy
  // with its unit caption and queue both with gobjReportBuilder. Failures
  // are shown and queue nothing; the result says whether the report was queued.
  bool DesignParameterReport(std::string tagName, int16_t action, const std::string& outputFile,
                             const std::string& outputPath);
  bool DesignTempProfile(std::string tagName, int16_t action, const std::string& outputFile,
                         const std::string& outputPath);
  // Needs UpdateTempGraph and the drawing of the graph first.
  bool DesignTempProfileGraph(std::string tagName, int16_t action, const std::string& outputFile,
                              const std::string& outputPath);

  // The data documents. Each reloads the project's design weather; a weather
  // that does not load, holds a clock its design days cannot run on, or
  // fails its solar calculation ends the operation once that is shown, and
  // writes nothing. The result says whether the document was written.
  bool UpdateDPMSHG(const std::string& tagName, int16_t action);
  bool UpdateTempProfile(const std::string& tagName, int16_t action);
  // The graph's points (in the unit system shown) and its data document for
  // `month` (1 to 12; any other month is a subscript error).
  bool UpdateTempGraph(const std::string& tagName, int16_t action, int month);

  // The design-day temperatures of month 1..12 of the loaded weather.
  DesignDayTemperatures Temperatures(int month) const;

 private:
  bool LoadWeather(bool calculateSolar);
  void Queue(const char* definition, const char* dataDocument, int32_t englishCaption, const std::string& englishUnit,
             int32_t metricCaption, const std::string& metricUnit, std::string& tagName, int16_t action,
             const std::string& outputFile, const std::string& outputPath);

  WeatherReportContext context_;
  std::unique_ptr<QMV42WOL::CWeather> weather_;
  vb::Connection weatherErrors_;  // ends before weather_
  bool weatherFailed_ = false;    // the weather reported an error since it was loaded
  dao::Database db_;
};

// The whole run of the weather report dialog in the builder's action: the
// graph's points and drawing first when the graph is chosen, then one report
// per chosen report, tagged `tagBase` followed by 1, 2, 3 in the order
// design parameters, temperature profiles, profile graph; the builder then
// produces them all. `outputFile`/`outputPath` for saving to a file.
void RunWeatherReports(const WeatherReportChoice& choice, int16_t action, const std::string& tagBase,
                       const std::filesystem::path& workFolder, const std::string& outputFile = {},
                       const std::string& outputPath = {});

}  // namespace QRD41
