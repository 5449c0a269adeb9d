// Runs every station of the city weather database through the program as an
// engineer takes one: picked on the weather form, saved, the office floor's
// design calculation with every system design report, and every weather
// report (QRD41SystemReports/StationRun.h, as the report tests' table of
// extreme stations runs them), each station in a process of its own under a
// time and a memory limit, several at once. Counts the stations picked,
// saved, calculated, reported clean, those that showed a box, printed a
// value no design holds (no number, or one of a size no design reaches) or
// stored a state no air can be in (above saturation at its dry-bulb), and
// those that crashed or hung; names every station that did not go through.
//
//   station_runs [--jobs N] [--seconds T] [--memory-mb M] [--first N] [--count N]
//   station_runs --cities 5784,3207              some stations, by their ID in CITIES
//   station_runs --run <city ID>                 one station, in this process

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRuns.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41SystemReports/StationRun.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"

namespace {

using namespace QRD41;

struct Station {
  int id = 0;
  test::StationSite site;
};

// The stations of the program's city weather database, in the order of
// their IDs, named as the weather form lists them.
std::vector<Station> Stations(const std::string& where = {}) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41WTH.MDB");
  std::vector<Station> stations;
  dao::Recordset rows = db.OpenRecordset(
      "SELECT c.ID, r.Name AS Region, l.Name AS Location, c.Name AS City FROM CITIES c"
      " JOIN Locations l ON l.ID = c.Location_ID JOIN Regions r ON r.ID = l.Region_ID" +
      where + " ORDER BY c.ID");
  for (; !rows.Eof(); rows.MoveNext())
    stations.push_back({static_cast<int>(rows.Fields("ID").AsLong()),
                        {vb::Trim(rows.Fields("Region").AsString()), vb::Trim(rows.Fields("Location").AsString()),
                         vb::Trim(rows.Fields("City").AsString())}});
  db.Close();
  return stations;
}

// One station in this process: what it showed on standard output, its
// counts on the last line.
int RunOne(int id) {
  const std::vector<Station> found = Stations(" WHERE c.ID = " + std::to_string(id));
  if (found.empty()) {
    std::printf("no station %d\n", id);
    return 2;
  }
  const test::StationSite& site = found.front().site;
  std::printf("station %d: %s, %s, %s\n", id, site.city.c_str(), site.location.c_str(), site.region.c_str());
  InitializeGlobalData();  // the program's fixed texts, as the program starts with them
  test::StationOutcome outcome;
  {
    test::ViewerStandInUsed viewer;
    test::ReportRunFixture program;
    outcome = test::RunStation(program, site);
  }
  RemoveReportRunFolders();
  test::TellShown(outcome.shown);
  for (std::size_t k = 0; k < outcome.impossible.size() && k < 5; ++k)
    std::printf("  impossible: %s\n", outcome.impossible[k].c_str());
  std::printf("RESULT %d %d %d %zu %zu %zu\n", outcome.picked, outcome.saved, outcome.calculated, outcome.Boxes(),
              outcome.Printed(), outcome.impossible.size());
  std::fflush(stdout);
  return 0;
}

enum Column {
  Stations_,
  Picked,
  Saved,
  Calculated,
  Clean,
  WithBoxes,
  BoxesShown,
  Printed,
  Impossible,
  Crashed,
  Hung,
  Columns
};
const char* const kColumnNames[] = {"stations", "picked",  "saved",  "calculated", "clean", "with box",
                                    "boxes",    "printed", "states", "crashed",    "hung"};

void PrintCounts(const std::array<long, Columns>& counts, double seconds, int jobs) {
  for (const char* name : kColumnNames) std::printf(" %10s", name);
  std::printf("\n");
  for (long n : counts) std::printf(" %10ld", n);
  std::printf("\n%ld stations in %.0f s, %d at once\n", counts[Stations_], seconds, jobs);
  std::fflush(stdout);
}

int RunAll(const std::vector<Station>& stations, const bench::Limits& limits) {
  std::array<long, Columns> counts{};
  std::vector<std::string> faults;
  const auto began = std::chrono::steady_clock::now();
  std::vector<std::vector<std::string>> runs;
  for (const Station& s : stations) runs.push_back({"--run", std::to_string(s.id)});
  bench::RunEach(runs, limits, [&](std::size_t k, const bench::RunEnd& end) {
    const Station& station = stations[k];
    ++counts[Stations_];
    int picked = 0, saved = 0, calculated = 0;
    std::size_t boxes = 0, printed = 0, impossible = 0;
    const std::size_t result = end.said.rfind("RESULT ");
    bool read = false;
    if (!end.hung && result != std::string::npos) {
      std::istringstream line(end.said.substr(result + 7));
      read = static_cast<bool>(line >> picked >> saved >> calculated >> boxes >> printed >> impossible);
    }
    if (end.hung)
      ++counts[Hung];
    else if (!read)
      ++counts[Crashed];
    counts[Picked] += picked;
    counts[Saved] += saved;
    counts[Calculated] += calculated;
    counts[WithBoxes] += boxes > 0;
    counts[BoxesShown] += static_cast<long>(boxes);
    counts[Printed] += printed > 0;
    counts[Impossible] += impossible > 0;
    const bool clean = read && picked && saved && calculated && boxes == 0 && printed == 0 && impossible == 0;
    counts[Clean] += clean;
    if (!clean) {
      const std::string how = end.hung ? "hung" : !read ? "ended without its counts" : "did not go through";
      faults.push_back(std::to_string(station.id) + " " + station.site.city + ", " + station.site.location + ", " +
                       station.site.region + ": " + how + "\n  repeat: station_runs --run " +
                       std::to_string(station.id) + "\n" + end.said);
      std::printf("FAULT %s\n", faults.back().c_str());
      std::fflush(stdout);
    }
    if (counts[Stations_] % 500 == 0)
      PrintCounts(counts, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), limits.jobs);
  });
  std::printf("\n");
  PrintCounts(counts, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), limits.jobs);
  for (const std::string& fault : faults) std::printf("%.*s\n", static_cast<int>(fault.find('\n')), fault.c_str());
  return faults.empty() ? 0 : 1;
}

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--jobs N] [--seconds T] [--memory-mb M] [--first N] [--count N] [--cities id,id,...]\n"
               "       %s --run <city ID>\n",
               self, self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--run") return RunOne(std::stoi(args[1]));
  bench::Limits limits;
  std::size_t first = 0, count = 0;
  std::string cities;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (k + 1 >= args.size()) return Usage(argv[0]);
    const std::string& value = args[++k];
    if (args[k - 1] == "--jobs")
      limits.jobs = std::max(1, std::stoi(value));
    else if (args[k - 1] == "--seconds")
      limits.seconds = std::stoi(value);
    else if (args[k - 1] == "--memory-mb")
      limits.memoryMB = std::stoul(value);
    else if (args[k - 1] == "--first")
      first = std::stoul(value);
    else if (args[k - 1] == "--count")
      count = std::stoul(value);
    else if (args[k - 1] == "--cities")
      cities = value;
    else
      return Usage(argv[0]);
  }
  for (char& c : cities)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == ',')) return Usage(argv[0]);
  std::vector<Station> stations = Stations(cities.empty() ? std::string() : " WHERE c.ID IN (" + cities + ")");
  stations.erase(stations.begin(), stations.begin() + static_cast<std::ptrdiff_t>(std::min(first, stations.size())));
  if (count > 0 && count < stations.size()) stations.resize(count);
  return RunAll(stations, limits);
}
