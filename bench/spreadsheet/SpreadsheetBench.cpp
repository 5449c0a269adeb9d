// The multi-space spreadsheet of a building of 500 spaces, as an engineer
// uses it: the grid document built from the project and shown by the grid
// control (open), the whole-grid check before OK or Print (check), and OK
// after an edit of every space (save). The target is about a second for
// each. Beside it, the grid control alone with a document of 1000 rows by 10
// columns, the shape that used to take many seconds to show, and documents
// at and beyond the control's limits, which it must refuse quickly.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "VTMSpaceObj10/CSpace.h"
// clang-format on

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetEditor.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpread10/Generic_SP_Control.h"
#include "VTMSpread10/SpreadMessages.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"
#include "xml/DOMDocument.h"
#include "xml/ElementScan.h"

namespace {

using namespace QRD41;

constexpr int kSpaces = 500;

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "spreadsheet_bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
}

// The control's messages are counted, never shown: a benchmark that meets
// one has gone wrong.
class CountedMessages : public VTMSpread10::SpreadMessages {
 public:
  void Info(const QString&) override { ++told; }
  void Critical(const QString&) override { ++told; }
  int told = 0;
};

// A project of 500 spaces, each with values of its own, made once.
struct Building {
  Building() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    InitializeGlobalData();
    for (int s = 1; s <= kSpaces; ++s) {
      const tree::RecordResult stored =
          tree::StoreDefaultZone({project.Folder(), "QRD41"}, "Space " + std::to_string(s));
      if (!stored.done) throw std::runtime_error(stored.error);
      BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
      if (!bound.element.Load(stored.index)) throw std::runtime_error("no space");
      bound.element.GetSpace().SetFloorArea(400.5f + static_cast<float>(s));
      bound.element.GetSpace().SetAvgHeight(9.5f);
      bound.element.GetLight().SetOverheadWatt(1.234f);
      bound.element.GetLight().SetOverheadSpec(1);
      if (!bound.element.Save()) throw std::runtime_error("not saved");
    }
  }
  std::filesystem::path UsageDatabase() const {
    return std::filesystem::path(ZELKOR_PROG_DIR) /
           ProjectSchema::ProjectFileName(ProjectSchema::SpaceUsageDatabaseSuffix);
  }

  zelkor::test::BlankProject project;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
};

Building& TheBuilding() {
  static Building* building = new Building;
  return *building;
}

// The spreadsheet opened: the grid document built and shown.
void BM_OpenSpreadsheet(benchmark::State& state) {
  EnsureApplication();
  Building& building = TheBuilding();
  CountedMessages told;
  size_t bytes = 0;
  for (auto _ : state) {
    SpreadsheetEditor editor(building.project.Folder(), state.range(0) != 0, {}, building.UsageDatabase());
    VTMSpread10::Generic_SP_Control control;
    control.SetMessages(&told);
    control.resize(1000, 560);
    control.show();
    const std::string document = editor.GenerateXML();
    bytes = document.size();
    if (!control.LoadXML(document)) state.SkipWithError("the grid refused the document");
  }
  if (told.told != 0) state.SkipWithError("the control said something");
  state.counters["spaces"] = kSpaces;
  // The document's size, which grows with the spaces: the control's limits
  // must take that of a project of the most spaces.
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
// Argument: 0 an English grid, 1 a metric one.
BENCHMARK(BM_OpenSpreadsheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// The grid of every space, as the control holds it, with the ceiling height
// of every space typed anew (`height`).
std::string EditedGrid(SpreadsheetEditor& editor, VTMSpread10::Generic_SP_Control& control, const char* height) {
  control.LoadXML(editor.GenerateXML());
  xml::DOMDocument doc;
  doc.loadXML(control.XML());
  for (xml::Node cell : doc.selectNodes("xml/GridStructure/GridValues/GridValue/CellValues[1]/CellValue[5]"))
    cell.SetText(height);
  return doc.xml();
}

// The whole-grid check of every space before OK and Print.
void BM_CheckSpreadsheet(benchmark::State& state) {
  EnsureApplication();
  Building& building = TheBuilding();
  SpreadsheetEditor editor(building.project.Folder(), false, {}, building.UsageDatabase());
  VTMSpread10::Generic_SP_Control control;
  const std::string grid = EditedGrid(editor, control, "10.5");
  for (auto _ : state)
    if (!editor.CheckSpaces(grid).empty()) state.SkipWithError("a space was refused");
}
BENCHMARK(BM_CheckSpreadsheet)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// OK after every space was edited: every space written back and saved.
void BM_SaveSpreadsheet(benchmark::State& state) {
  EnsureApplication();
  Building& building = TheBuilding();
  SpreadsheetEditor editor(building.project.Folder(), false, {}, building.UsageDatabase());
  VTMSpread10::Generic_SP_Control control;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string grid = EditedGrid(editor, control, ++round % 2 ? "10.5" : "11.5");
    state.ResumeTiming();
    if (!editor.SaveAll(grid).failure.empty()) state.SkipWithError("the spaces were not saved");
  }
}
BENCHMARK(BM_SaveSpreadsheet)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// A control document of `rows` rows of numbers, with and without a unit
// list, by `columns` columns, English or metric.
std::string ControlDocument(int rows, int columns, bool metric) {
  std::string text =
      std::string("<xml MeasurementUnit=\"") + (metric ? "METRIC" : "ENGLISH") +
      "\">"
      "<UnitDropCustomUnits><CustomUnit EUnit=\"Watts\" MUnit=\"Watts\" EToMFactor=\"1\"/></UnitDropCustomUnits>"
      "<TreeStructure><Pnode Name=\"All\" KeyValue=\"A\" ImageName=\"\" "
      "GridHeaderKey=\"H\" GridValueKey=\"V\" Filter=\"0\"/></TreeStructure><GridStructure><GridHeaders>"
      "<GridHeader Key=\"H\"><ColumnHeaders><ColumnHeader HName=\"Item\" Width=\"2400\"/>";
  for (int c = 1; c <= columns; ++c) text += "<ColumnHeader HName=\"C" + std::to_string(c) + "\" Width=\"1400\"/>";
  text += "</ColumnHeaders><RowHeaders>";
  for (int r = 1; r <= rows; ++r)
    text += "<RowHeader HName=\"R" + std::to_string(r) +
            (r % 2 ? "\" ControlType=\"UnitNum\" Unit=\"SQFT_TO_SQM\" Format=\"0.0\" MinVal=\"0\" MaxVal=\"100000\"/>"
                   : "\" ControlType=\"UnitDrop\" Unit=\"Watts;WSQFT_TO_WSQM\" Format=\"0.0;0.00\"/>");
  text += "</RowHeaders></GridHeader></GridHeaders><GridValues>";
  for (int c = 1; c <= columns; ++c) {
    text += "<GridValue><CellValues GridValueKey=\"V\">";
    for (int r = 1; r <= rows; ++r)
      text += "<CellValue Enabled=\"1\" Valid=\"1\" ApplicationValidation=\"0\">" + std::to_string(r) +
              (r % 2 ? ".5" : ".25(W/ft²)") + "</CellValue>";
    text += "</CellValues></GridValue>";
  }
  return text + "</GridValues></GridStructure></xml>";
}

void BM_ControlLoad(benchmark::State& state) {
  EnsureApplication();
  const std::string document =
      ControlDocument(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  CountedMessages told;
  for (auto _ : state) {
    VTMSpread10::Generic_SP_Control control;
    control.SetMessages(&told);
    control.resize(1000, 560);
    control.show();
    if (!control.LoadXML(document)) state.SkipWithError("the grid refused the document");
  }
  if (told.told != 0) state.SkipWithError("the control said something");
}
// Arguments: rows, columns, 1 for a metric document.
BENCHMARK(BM_ControlLoad)
    ->Args({1000, 10, 0})
    ->Args({1000, 10, 1})
    ->Args({10, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A control document file: `rows` by `columns` as above, or, with
// `cellBytes`, one cell of that much text in a grid of one.
std::filesystem::path ControlFile(int rows, int columns, long cellBytes) {
  std::string document = ControlDocument(rows, columns, false);
  if (cellBytes > 0) {
    const std::string cell = "<CellValue Enabled=\"1\" Valid=\"1\" ApplicationValidation=\"0\">";
    const size_t at = document.find(cell) + cell.size();
    document.replace(at, document.find('<', at) - at, std::string(static_cast<size_t>(cellBytes), 'x'));
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("spreadsheet_bench." + std::to_string(::getpid()) + ".xml");
  std::ofstream(file, std::ios::binary) << document;
  return file;
}

// A document file loaded as a host hands one over by its name: within the
// limits (1,000,000 cells, 70 MB), beyond them (1,001,000 cells), and a grid
// of one cell holding 9 MB of text. Run each alone to read its peak memory.
void BM_ControlLoadFile(benchmark::State& state) {
  EnsureApplication();
  const std::filesystem::path file =
      ControlFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2));
  CountedMessages told;
  bool shown = false;
  for (auto _ : state) {
    VTMSpread10::Generic_SP_Control control;
    control.SetMessages(&told);
    control.resize(1000, 560);
    shown = control.Load(file);
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  state.counters["shown"] = shown;
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::filesystem::remove(file);
}
// Arguments: rows, columns, bytes of the one long cell.
BENCHMARK(BM_ControlLoadFile)
    ->Args({999, 999, 0})
    ->Args({999, 1000, 0})
    ->Args({1, 1, 9'000'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A document beyond the control's limits in a dimension the grid's counts
// alone would not see: a 2 x 2 grid whose one value column has 2,000,000
// cells (140 MB), a row header of 100,000 attributes (the XML library checks
// each against every earlier one), a cell holding a comment of 50 MB; a cell
// nesting 300,000 elements (2.1 MB), attribute defaults declared for every
// cell (5,245 of them, which the library adds to every start tag checking
// each against the tag's others), the row header of 100,000 attributes in
// UTF-16 named from U+3E00 on (whose bytes hold a ">" in every name), and a
// cell holding a comment of 200 MB opened as "<!-->". Each must be refused
// within seconds and under 200 MB; run each alone (by its arguments) to read
// its own peak memory.
std::string BeyondDocument(int kind) {
  std::string text =
      "<xml MeasurementUnit=\"ENGLISH\"><TreeStructure><Pnode Name=\"All\" KeyValue=\"A\" GridHeaderKey=\"H\" "
      "GridValueKey=\"V\" Filter=\"0\"/></TreeStructure><GridStructure><GridHeaders><GridHeader Key=\"H\">"
      "<ColumnHeaders><ColumnHeader HName=\"Item\"/><ColumnHeader HName=\"C1\"/></ColumnHeaders><RowHeaders>"
      "<RowHeader HName=\"R1\" ControlType=\"TextBox\"";
  if (kind == 1 || kind == 5)
    for (int a = 0; a < 100'000; ++a) text += " a" + std::to_string(a) + "=\"\"";
  text += "/></RowHeaders></GridHeader></GridHeaders><GridValues><GridValue><CellValues GridValueKey=\"V\">";
  const std::string cell = "<CellValue Enabled=\"1\" Valid=\"1\" ApplicationValidation=\"0\">x</CellValue>";
  const long cells = kind == 0 ? 2'000'000 : kind == 4 ? 2000 : 1;
  text.reserve(text.size() + static_cast<size_t>(cells) * cell.size() + (kind == 6 ? 210'000'000 : 60'000'000));
  for (long c = 0; c < cells; ++c) text += cell;
  const size_t inCell = text.rfind(">x<") + 1;
  if (kind == 2) text.insert(inCell, "<!--" + std::string(50'000'000, 'c') + "-->");
  if (kind == 3) {
    std::string nested;
    for (int e = 0; e < 300'000; ++e) nested += "<e>";
    for (int e = 0; e < 300'000; ++e) nested += "</e>";
    text.insert(inCell, nested);
  }
  if (kind == 6) text.insert(inCell, "<!-->" + std::string(200'000'000, 'c') + "-->");
  text += "</CellValues></GridValue></GridValues></GridStructure></xml>";
  if (kind == 4) {
    std::string defaults = "<!DOCTYPE xml [<!ATTLIST CellValue";
    for (int a = 0; a < 5245; ++a) defaults += " d" + std::to_string(a) + " CDATA 'x'";
    text.insert(0, defaults + ">]>");
  }
  if (kind == 5) {
    // Each attribute's name from U+3E00 on, the rest of the text as it was.
    std::string wide = "\xFF\xFE";
    for (size_t at = 0; at < text.size(); ++at) {
      const bool name = text[at] == 'a' && at > 0 && text[at - 1] == ' ' && text[at + 1] >= '0' && text[at + 1] <= '9';
      wide += name ? std::string("\x00\x3E", 2) : std::string{text[at], '\0'};
    }
    return wide;
  }
  return text;
}

// A figure of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0;
}

// The memory resident at its making (the host's text among it), and the
// peak added since: the kernel's peak is reset to what is resident.
class PeakFromHere {
 public:
  PeakFromHere() {
    std::ofstream("/proc/self/clear_refs") << "5";
    resident_ = StatusMegabytes("VmRSS");
  }
  double AddedMegabytes() const { return StatusMegabytes("VmHWM") - resident_; }

 private:
  double resident_ = 0;
};

void BM_ControlRefuse(benchmark::State& state) {
  EnsureApplication();
  const bool fromFile = state.range(1) != 0;
  std::filesystem::path file;
  std::string document = BeyondDocument(static_cast<int>(state.range(0)));
  const double megabytes = static_cast<double>(document.size()) / 1e6;
  if (fromFile) {
    file = std::filesystem::temp_directory_path() / ("spreadsheet_bench." + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::binary) << document;
    std::string().swap(document);  // the host hands over the name only
  }
  CountedMessages told;
  bool shown = true;
  // What the refusal takes beside what is resident already.
  const PeakFromHere peak;
  for (auto _ : state) {
    VTMSpread10::Generic_SP_Control control;
    control.SetMessages(&told);
    shown = fromFile ? control.Load(file) : control.LoadXML(document);
  }
  if (shown) state.SkipWithError("the document was shown");
  state.counters["MB"] = megabytes;
  state.counters["added_peak_MB"] = peak.AddedMegabytes();
  if (fromFile) std::filesystem::remove(file);
}
// Arguments: 0 the long column, 1 the attributes, 2 the comment, 3 the deep
// cell, 4 the defaults, 5 the attributes in UTF-16, 6 the comment opened as
// "<!-->"; 1 from a file.
BENCHMARK(BM_ControlRefuse)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A grid document at the control's limits: `columns` value columns, each of
// ten value sets of 1999 cells (19,990 of the 20,000 a column may hold), under
// one header set of 1999 rows; cells of one character, so that the document
// holds as many elements (7.4 million of 8 million for 371 columns) and as
// much memory once read as its size (527 MB of 576) allows.
std::string DocumentAtTheLimits(int columns) {
  constexpr int kRows = 1999;
  constexpr int kValueSets = 10;
  std::string text =
      "<xml MeasurementUnit=\"ENGLISH\"><TreeStructure><Pnode Name=\"All\" KeyValue=\"A\" GridHeaderKey=\"H\" "
      "GridValueKey=\"V0\" Filter=\"0\"/></TreeStructure><GridStructure><GridHeaders><GridHeader Key=\"H\">"
      "<ColumnHeaders><ColumnHeader HName=\"Item\"/>";
  for (int c = 1; c <= columns; ++c) text += "<ColumnHeader HName=\"C" + std::to_string(c) + "\"/>";
  text += "</ColumnHeaders><RowHeaders>";
  for (int r = 1; r <= kRows; ++r) text += "<RowHeader HName=\"R" + std::to_string(r) + "\" ControlType=\"TextBox\"/>";
  text += "</RowHeaders></GridHeader></GridHeaders><GridValues>";
  const std::string cell = "<CellValue Enabled=\"1\" Valid=\"1\" ApplicationValidation=\"0\">x</CellValue>";
  text.reserve(text.size() + static_cast<size_t>(columns) * kValueSets * (kRows * cell.size() + 64));
  for (int c = 1; c <= columns; ++c) {
    text += "<GridValue>";
    for (int v = 0; v < kValueSets; ++v) {
      text += "<CellValues GridValueKey=\"V" + std::to_string(v) + "\">";
      for (int r = 1; r <= kRows; ++r) text += cell;
      text += "</CellValues>";
    }
    text += "</GridValue>";
  }
  return text + "</GridValues></GridStructure></xml>";
}

// A document at the control's limits shown: what it takes beside the host's
// text, against what its count says. With 371 columns it is counted just
// within the bound on the memory of its tree; with 372 it is refused.
void BM_ControlAtTheLimits(benchmark::State& state) {
  EnsureApplication();
  const std::string document = DocumentAtTheLimits(static_cast<int>(state.range(0)));
  const xml::ScanResult scan =
      xml::ScanElements(document, [](const xml::ScannedNode&) { return xml::ScanStep::Continue; });
  CountedMessages told;
  bool shown = false;
  const PeakFromHere peak;
  for (auto _ : state) {
    VTMSpread10::Generic_SP_Control control;
    control.SetMessages(&told);
    control.resize(1000, 560);
    shown = control.LoadXML(document);
  }
  state.counters["shown"] = shown;
  state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
  state.counters["tree_MB_counted"] = static_cast<double>(scan.treeBytes) / 1e6;
  state.counters["added_peak_MB"] = peak.AddedMegabytes();
  state.counters["process_peak_MB"] = StatusMegabytes("VmHWM");
}
// Argument: the value columns.
BENCHMARK(BM_ControlAtTheLimits)->Arg(371)->Arg(372)->Unit(benchmark::kMillisecond)->Iterations(1);

// A cell holding `siblings` elements side by side, each of which the
// control's grammar refuses there: through LoadXML and through Load of the
// same text from a file. The file's load must take the time the text's
// takes (the XML library, given a named document, used to walk every earlier
// node for each refusal: 100,000 took 18.5 s, the text 0.10 s). 7,999,990 is
// as many as the limit on a document's elements allows.
void BM_ControlSiblings(benchmark::State& state) {
  EnsureApplication();
  const long siblings = state.range(0);
  const bool fromFile = state.range(1) != 0;
  // A grid of one cell, with nothing beyond the limits.
  std::string document = BeyondDocument(-1);
  const size_t inCell = document.rfind(">x<") + 1;
  std::string cell;
  cell.reserve(static_cast<size_t>(siblings) * 4);
  for (long e = 0; e < siblings; ++e) cell += "<e/>";
  document.insert(inCell, cell);
  std::string().swap(cell);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("spreadsheet_bench." + std::to_string(::getpid()) + ".xml");
  if (fromFile) std::ofstream(file, std::ios::binary) << document;
  CountedMessages told;
  bool shown = true;
  for (auto _ : state) {
    VTMSpread10::Generic_SP_Control control;
    control.SetMessages(&told);
    shown = fromFile ? control.Load(file) : control.LoadXML(document);
  }
  if (shown || told.told != 1) state.SkipWithError("the document was not refused once");
  state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
  if (fromFile) std::filesystem::remove(file);
}
// Arguments: the elements in the cell; 1 from a file.
BENCHMARK(BM_ControlSiblings)
    ->ArgsProduct({{100'000, 200'000, 7'999'990}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A document of `elements` elements, each declaring 32 namespaces: what its
// count says its tree takes, against what its tree takes once parsed (by the
// XML library alone: the control's grammar refuses the first declaration).
// The two must agree within 5 %.
void BM_NamespaceCount(benchmark::State& state) {
  const long elements = state.range(0);
  std::string document = "<r>";
  for (long e = 0; e < elements; ++e) {
    document += "<e";
    for (int n = 0; n < 32; ++n)
      document += " xmlns:p" + std::to_string(n) + "=\"urn:zelkor:grid:" + std::to_string(n) + "\"";
    document += "/>";
  }
  document += "</r>";
  const xml::ScanResult scan =
      xml::ScanElements(document, [](const xml::ScannedNode&) { return xml::ScanStep::Continue; });
  double added = 0;
  for (auto _ : state) {
    const PeakFromHere peak;
    xml::DOMDocument tree;
    tree.SetHugeInput(true);
    if (!tree.loadXML(document)) state.SkipWithError("the document did not parse");
    added = peak.AddedMegabytes();
  }
  const double counted = static_cast<double>(scan.treeBytes) / (1024.0 * 1024.0);
  state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
  state.counters["tree_MiB_counted"] = counted;
  state.counters["tree_MiB_added_peak"] = added;
  state.counters["counted_per_measured"] = counted / added;
}
// Argument: the elements.
BENCHMARK(BM_NamespaceCount)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The grid document of a project of `spaces` spaces, made from `document`,
// the host's own of a project of fewer spaces, by repeating its spaces in
// turn: each section's column header and each column of values of a space,
// as the host writes them.
std::string WidenedDocument(const std::string& document, int spaces) {
  // The children of `open` ... `close` (each of them opened with `child`,
  // the first `keep` of them left as they are), repeated to `spaces`.
  std::string wide;
  size_t copied = 0;
  const auto widen = [&](const std::string& open, const std::string& close, const std::string& child, int keep) {
    for (size_t at = document.find(open); at != std::string::npos; at = document.find(open, at)) {
      size_t begin = at + open.size();
      for (int k = 0; k < keep; ++k) begin = document.find(child, begin + 1);
      const size_t end = document.find(close, begin);
      std::vector<std::string_view> children;
      for (size_t c = begin; c < end;) {
        const size_t next = std::min(document.find(child, c + 1), end);
        children.emplace_back(document.data() + c, next - c);
        c = next;
      }
      wide.append(document, copied, begin - copied);
      for (int s = 0; s < spaces; ++s) wide += children[static_cast<size_t>(s) % children.size()];
      copied = end;
      at = end;
    }
  };
  widen("<ColumnHeaders>", "</ColumnHeaders>", "<ColumnHeader ", 1);
  widen("<GridValues>", "</GridValues>", "<GridValue>", 0);
  return wide + document.substr(copied);
}

// The grid document of a project of the most spaces (32767), and of fewer,
// shown by the control: what it takes in time and memory beside the host's
// text, and what the document holds.
void BM_LargestSpreadsheet(benchmark::State& state) {
  EnsureApplication();
  Building& building = TheBuilding();
  std::string document;
  {
    SpreadsheetEditor editor(building.project.Folder(), false, {}, building.UsageDatabase());
    document = WidenedDocument(editor.GenerateXML(), static_cast<int>(state.range(0)));
  }
  long elements = 0, texts = 0;
  size_t attributes = 0;
  const xml::ScanResult scan = xml::ScanElements(document, [&](const xml::ScannedNode& node) {
    ++(node.kind == xml::ScannedNode::Kind::Element ? elements : texts);
    attributes += node.attributes;
    return xml::ScanStep::Continue;
  });
  CountedMessages told;
  bool shown = false;
  double loadedPeak = 0;
  const PeakFromHere peak;
  for (auto _ : state) {
    VTMSpread10::Generic_SP_Control control;
    control.SetMessages(&told);
    control.resize(1000, 560);
    shown = control.LoadXML(document);
    loadedPeak = peak.AddedMegabytes();
    // The section of the most rows (the walls) shown, as the engineer picks it.
    auto* tree = control.findChild<QTreeWidget*>("treTreeView");
    QTreeWidgetItem* top = tree->topLevelItem(0);
    for (int c = 0; c < top->childCount(); ++c)
      if (top->child(c)->text(0).contains("Wall", Qt::CaseInsensitive)) tree->setCurrentItem(top->child(c));
  }
  if (!shown || told.told != 0) state.SkipWithError("the grid refused the document");
  state.counters["spaces"] = static_cast<double>(state.range(0));
  state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
  state.counters["elements_M"] = static_cast<double>(elements) / 1e6;
  state.counters["text_pieces_M"] = static_cast<double>(texts) / 1e6;
  state.counters["attributes_M"] = static_cast<double>(attributes) / 1e6;
  state.counters["tree_MB_counted"] = static_cast<double>(scan.treeBytes) / 1e6;
  state.counters["loaded_added_peak_MB"] = loadedPeak;
  state.counters["walls_added_peak_MB"] = peak.AddedMegabytes();
  state.counters["process_peak_MB"] = StatusMegabytes("VmHWM");
}
// Argument: the spaces of the project.
BENCHMARK(BM_LargestSpreadsheet)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1);

// The host's last step in making the grid document of a project of the
// most spaces: its tree written out as text. What that adds beside the
// tree, against the size of the text (one copy of it at most).
void BM_WriteLargestDocument(benchmark::State& state) {
  EnsureApplication();
  Building& building = TheBuilding();
  xml::DOMDocument tree;
  size_t bytes = 0;
  {
    SpreadsheetEditor editor(building.project.Folder(), false, {}, building.UsageDatabase());
    const std::string document = WidenedDocument(editor.GenerateXML(), static_cast<int>(state.range(0)));
    bytes = document.size();
    tree.SetValidateOnParse(false);
    tree.SetHugeInput(true);
    if (!tree.loadXML(document)) state.SkipWithError("the document did not parse");
  }
  const PeakFromHere peak;
  size_t written = 0;
  for (auto _ : state) written = tree.xml().size();
  state.counters["written_MB"] = static_cast<double>(written) / 1e6;
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["added_peak_MB"] = peak.AddedMegabytes();
}
// Argument: the spaces of the project.
BENCHMARK(BM_WriteLargestDocument)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
