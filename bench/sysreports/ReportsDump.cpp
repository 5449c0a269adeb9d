// Writes every system design report of the 100-zone air system, with the
// data documents they were made from, into a folder: in both unit systems,
// with the load summaries at their peak and at July 15:00. Two such folders,
// made before and after a change, show whether the change altered any
// report (check-reports.sh compares them).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "QRD41SystemReports/ReportRunFixture.h"

namespace {

using namespace QRD41;
namespace fs = std::filesystem;

void WriteDataDocuments(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& [tag, xml] : gobjReportBuilder->LastData()) out << "<!-- " << tag << " -->\n" << xml << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  fs::create_directories(folder);
  test::ReportRunFixture program(100);
  program.RunReports(SystemReportChoices{});  // the calculation, once
  for (const char* units : {"ENGLISH", "METRIC"})
    for (const bool atPeak : {true, false}) {
      gstrUnits = units;
      const SystemReportRunResult run = program.RunReports(test::EveryReport(atPeak));
      if (!run.produced || !run.calculated.empty()) {
        std::fprintf(stderr, "the reports were not made from stored results\n");
        return 1;
      }
      const std::string name = std::string(units) + (atPeak ? "-peak" : "-july15");
      fs::copy_file(program.output.path() / "reports.rtf", folder / ("reports-" + name + ".rtf"),
                    fs::copy_options::overwrite_existing);
      WriteDataDocuments(folder / ("data-" + name + ".xml"));
    }
  return 0;
}
