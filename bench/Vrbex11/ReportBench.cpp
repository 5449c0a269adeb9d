// A report of 20,000 values (the input error report with 5,000 errors):
// the data document written value by value, the definition copy with one
// row per error, then the merge, the page layout and the PDF file. The
// target is under 2 s for the whole run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "Vrbex11/CRemoteInterface.h"
#include "Vrbex11/ReportData.h"
#include "Vrbex11/ViewerDevice.h"

namespace {

// Times the whole path from error values to a PDF, with template loading and file writing
// included. Each iteration fills a data document, stretches the definition's table to match it,
// saves that definition in a temporary folder and has the builder merge the two. The names given
// to the data elements must agree with the paths in the table's cells.
const std::filesystem::path kTemplates = std::filesystem::path(ZELKOR_PROG_DIR) / "Reports" / "Templates";

void EnsureApplication() {
  // Static because QApplication keeps references to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "Vrbex11_bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    // Set before the application is constructed, since Qt picks its platform plugin there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
}

void ErrorReportToPdf(benchmark::State& state) {
  EnsureApplication();
  const int errors = static_cast<int>(state.range(0));
  const auto folder = std::filesystem::temp_directory_path() / "zelkor-report-bench";
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    Vrbex11::ReportDataDocument data;
    if (!data.Load(kTemplates / "QRDError.xml")) state.SkipWithError("no template");
    data.SetNodeText("//Product/Project", "Benchmark Tower");
    for (int r = 1; r <= errors; ++r) {
      const std::string s = r == 1 ? "" : std::to_string(r);
      data.AddDataElement(r % 2 ? "Space" : "Air System", "Type1" + s);
      data.AddDataElement("Item " + std::to_string(r), "Name1" + s);
      data.AddDataElement(std::to_string(200 + r % 50), "Error1" + s);
      data.AddDataElement("The wall linked to this space is no longer in the project library.", "Description1" + s);
    }
    xml::DOMDocument definition;
    definition.load(kTemplates / "QRDError_qdf.xml");
    xml::Node table = definition.documentElement().childNodes().item(8);
    // One row more than there are errors: the row at index 0 stays as it is, and error r has row
    // id r + 1.
    table.setAttribute("rows", std::to_string(errors + 1));
    const xml::Node firstRow = table.childNodes().item(1);
    for (int r = 2; r <= errors; ++r) {
      xml::Node row = firstRow.cloneNode(true);
      row.setAttribute("id", std::to_string(r + 1));
      for (xml::Node cell : row.childNodes()) {
        const std::string path = cell.firstChild().text();
        // Drops the closing '] and puts it back after the number, so for r = 2 a path ending in
        // Type1'] ends in Type12'], the name its data element was given above.
        cell.firstChild().SetText(path.substr(0, path.size() - 2) + std::to_string(r) + "']");
      }
      table.appendChild(row);
    }
    definition.save(folder / "TempQDF.XML");

    Vrbex11::CRemoteInterface builder;
    builder.SetOutputDevice(std::make_shared<Vrbex11::ViewerDevice>());
    // The definition was saved in this folder, so addreport can name it without a path.
    builder.SetSearchFolders({folder});
    builder.SetAction("Save");
    builder.SetOutputpath(folder.string());
    builder.Setoutputfile("errors.pdf");
    std::string tag = "Benchmark Tower";
    builder.AddTag(tag, "QRD", "QRD", data.Document().xml());
    builder.addreport(tag, "QRD", "Input Report", "InputSummary", "TempQDF.XML");
    builder.makereport("Untitled");
  }
  state.counters["items"] = errors * 4;
  std::filesystem::remove_all(folder);
}
BENCHMARK(ErrorReportToPdf)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
