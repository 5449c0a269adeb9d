/*
 * Builds the report of chosen library elements as a series of sections, each a data document
 * paired with a trimmed copy of the kind's definition. GenerateInputReport prepares the run and
 * opens the index database; Run then loads the elements one by one, writes each at the next
 * position of the open section and hands a full section to the report builder. The definition copy
 * is cut to the positions and layer rows that were written, so both sides have to count them
 * alike. A RunStopped thrown anywhere in the run carries a message number back to
 * GenerateInputReport, which then shows no report.
 */
#include "QRD41/model/inputreports/LibraryReport.h"

#include <optional>

#include "QRD41/model/inputreports/InputReportData.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/ProjectState.h"
#include "QRD41/model/shell/basZelkor.h"
#include "dao/DBEngine.h"
#include "units/UnitConverter.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "xml/DOMDocument.h"

namespace QRD41::cLibraryReport {

namespace {

namespace fs = std::filesystem;

constexpr const char* kModule = "cLibraryReport";
constexpr const char* kDataTemplate = "QRDTemplate.xml";

// A wall or roof section holds at most four assemblies whose rows (15 for
// the assembly, one per material layer) stay below 68.
constexpr int16_t kAssembliesPerSection = 4;
constexpr int16_t kRowsPerAssembly = 15;
constexpr int16_t kRowsPerSection = 68;
constexpr int16_t kMaterialLayers = 8;

// Where each position of a kind's definition lies among the report
// element's children (every node counted; white space is not kept): position
// p occupies `nodes` children from `perPosition` * p + `offset`.
struct PositionLayout {
  int16_t positions;
  int16_t perPosition;
  int16_t offset;
  int16_t nodes;
  // Index of the first child of position p, with p counted from 1. With the wall layout {4, 4, 2,
  // 4} position 1 covers children 6 to 9 and position 4 children 18 to 21; with the window layout
  // {8, 3, 3, 3} position 8 starts at child 27.
  int16_t First(int16_t p) const { return static_cast<int16_t>(perPosition * p + offset); }
};

// What a kind's run uses: its files, texts, section size and messages
// (0 where the kind has none).
struct KindInfo {
  const char* procedure;  // the driver's name in the procedure error box
  const char* dataFile;   // suffix of the element data file
  int32_t title;
  const char* definition;
  const char* copyName;
  PositionLayout layout;
  int32_t templateMessage, loadMessage, layerMessage, copyMessage, writerMessage;
};

const KindInfo& Info(LibraryKind kind) {
  // The rows stand in the order of LibraryKind, whose value is the index below; a new kind needs
  // its row at the same place. The table is static, so the reference that Run keeps stays valid.
  static const KindInfo kinds[] = {
      {"GenerateWallInputReport",
       "WAL.DAT",
       3519,
       "QRDWall_qdf.xml",
       "TempWall",
       {4, 4, 2, 4},
       3520,
       3521,
       3522,
       3523,
       3523},
      {"GenerateRoofInputReport",
       "ROF.DAT",
       3562,
       "QRDRoof_qdf.xml",
       "TempRoof",
       {4, 4, 2, 4},
       3525,
       3526,
       3527,
       3528,
       3528},
      {"GenerateWindowInputReport",
       "WIN.DAT",
       3569,
       "QRDWindow_qdf.xml",
       "TempWindow",
       {8, 3, 3, 3},
       3530,
       3531,
       0,
       3532,
       3532},
      {"GenerateDoorInputReport",
       "DOR.DAT",
       3563,
       "QRDDoor_qdf.xml",
       "TempDoor",
       {5, 4, 2, 4},
       3533,
       3534,
       0,
       3535,
       3535},
      {"GenerateExtShadeInputReport",
       "SHD.DAT",
       3564,
       "QRDShade_qdf.xml",
       "TempShade",
       {5, 6, 0, 6},
       3536,
       3537,
       0,
       3538,
       3538},
  };
  return kinds[static_cast<size_t>(kind)];
}

// Raised inside a run to stop it with one of the kind's messages.
struct RunStopped {
  // Number of the text that GenerateInputReport looks up and shows.
  int32_t message;
};

std::string Suffix(int16_t position) { return std::to_string(position); }

void Add(Vrbex11::ReportDataDocument& document, const std::string& value, const std::string& name) {
  AddInputDataElement(document, value, name, kModule);
}
void AddNumber(Vrbex11::ReportDataDocument& document, float value, const std::string& name) {
  Add(document, InputNumberText(value), name);
}

// The application attributes, set again for every element as the kind's
// writers always have.
void SetApplication(Vrbex11::ReportDataDocument& document) {
  document.SetNodeAttribute("//Application", "AppName", vb::Trim(gReportEnvironment.ApplicationName));
  document.SetNodeAttribute("//Application", "Version", gstrVersion);
}

// A writer's failure ends it quietly: the driver then stops the run with its
// own message.
template <class R, class F>
R Quietly(R failed, F&& write) {
  try {
    return write();
  } catch (...) {
    // Any exception ends here, so `failed` has to differ from every successful answer the driver
    // can meet: false, an empty file name, or 0 layers, which Walk has already refused before an
    // assembly is written.
    return failed;
  }
}

template <class AssemblyElement>
int16_t UsedLayers(AssemblyElement& assembly) {
  // Slot 1 is the inside surface and slot 10 the outside one, so only slots 2 to 9 are counted. A
  // layer that cannot be read also gives 0, and Walk then stops with the same message as for an
  // assembly without material layers.
  return Quietly<int16_t>(0, [&] {
    int16_t used = 0;
    for (int16_t slot = 2; slot <= 1 + kMaterialLayers; ++slot)
      if (assembly.GetLayer(slot)->LayerUsed()) ++used;
    return used;
  });
}

template <class AssemblyElement>
int16_t AssemblyInputData(const char* nameItem, const std::array<int32_t, 3>& colorTexts, int16_t position,
                          Vrbex11::ReportDataDocument& document, AssemblyElement& assembly) {
  return Quietly<int16_t>(0, [&] {
    // Every item name ends in the section position: the wall name at position 2 is "WallName2".
    // The definition refers to the items by these names.
    const std::string j = Suffix(position);
    SetApplication(document);
    Add(document, vb::Trim(assembly.Name()), nameItem + j);
    const int16_t color = assembly.Color();
    // Color 0 takes the first text, 1 the second and any other code the third.
    Add(document, Text(colorTexts[color == 0 ? 0 : color == 1 ? 1 : 2]), "OutsideSurfaceColor" + j);
    AddNumber(document, assembly.Absorptivity(), "Absorptivity" + j);
    AddNumber(document, assembly.OverallUValue(), "OverallUValue" + j);
    // Only the exact text "ENGLISH" selects the English labels; anything else gives metric ones.
    // The choice affects the unit labels alone, as the numbers below are written unconverted.
    const int32_t system = gstrUnits == "ENGLISH" ? units::kEnglish : units::kMetric;
    const units::UnitConverter converter;
    const std::pair<int32_t, const char*> columns[] = {{units::kInches, "ThicknessUnit"},
                                                       {units::kDensity, "DensityUnit"},
                                                       {units::kSpecificHeat, "SpecificHtUnit"},
                                                       {units::kRValue, "RValueUnit"},
                                                       {units::kWeightPerArea, "WeightUnit"}};
    for (const auto& [code, item] : columns) Add(document, converter.UnitLabel(code, system), item + j);
    const auto& inside = *assembly.GetLayer(1);
    AddNumber(document, inside.Thickness(), "ThicknessInside" + j);
    AddNumber(document, inside.Density(), "DensityInside" + j);
    AddNumber(document, inside.SpecificHeat(), "SpecificHeatInside" + j);
    AddNumber(document, inside.ThermalResistance(), "RValueInside" + j);
    AddNumber(document, inside.Weight(), "WeightInside" + j);
    int16_t k = 0;
    for (int16_t slot = 2; slot <= 1 + kMaterialLayers; ++slot) {
      const auto& layer = *assembly.GetLayer(slot);
      // Unused slots are skipped without using up a number, so the written layers run from 1
      // without gaps and fit a definition whose surplus rows are cut from the end. At position 3
      // with slots 2 and 5 in use, the names are "Layers13" and "Layers23": layer number first,
      // then position.
      if (!layer.LayerUsed()) continue;
      const std::string kj = Suffix(++k) + j;
      Add(document, vb::Trim(layer.Name()), "Layers" + kj);
      AddNumber(document, layer.Thickness(), "Thickness" + kj);
      AddNumber(document, layer.Density(), "Density" + kj);
      AddNumber(document, layer.SpecificHeat(), "SpecificHeat" + kj);
      AddNumber(document, layer.ThermalResistance(), "RValue" + kj);
      AddNumber(document, layer.Weight(), "Weight" + kj);
    }
    const auto& outside = *assembly.GetLayer(10);
    AddNumber(document, outside.Thickness(), "ThicknessOut" + j);
    AddNumber(document, outside.Density(), "DensityOut" + j);
    AddNumber(document, outside.SpecificHeat(), "SpecificHeatOut" + j);
    AddNumber(document, outside.ThermalResistance(), "RValueOut" + j);
    AddNumber(document, outside.Weight(), "WeightOut" + j);
    AddNumber(document, assembly.GetTotalThickness(), "ThicknessTot" + j);
    AddNumber(document, assembly.GetTotalThermalResistance(), "RValueTot" + j);
    AddNumber(document, assembly.GetTotalWeight(), "WeightTot" + j);
    return k;
  });
}

xml::Node Child(const xml::Node& parent, int32_t index) {
  xml::Node child = parent.childNodes().item(index);
  // An index past the last child gives an empty node. Raising here turns a definition of the wrong
  // shape into a failure that UpdateInputQDF answers with an empty name.
  if (!child)
    vb::Raise(vb::err::ObjectVariableNotSet,
              "The report definition lacks the node at position " + std::to_string(index) + ".");
  return child;
}

// An element of a kind, bound to the project's files.
template <class Element>
struct Bound {
  Bound(const dao::Database& db, const fs::path& file) {
    // The element gets its database handle and its data file before Walk asks it for the first
    // record.
    element.SetDBHandle(db);
    element.SetFileName(file);
  }
  Element element;
};

// One run: the sections of the chosen elements, each handed to the builder
// with its definition copy.
class Run {
 public:
  // Run keeps references to the kind's row and to the caller's `run`, so `run` has to outlive it;
  // the folder paths are its own copies.
  Run(LibraryKind kind, const LibraryInputRun& run, const fs::path& runFolder)
      : kind_(kind), info_(Info(kind)), run_(run), runFolder_(runFolder), templates_(ReportTemplatesPath()) {
    // The section number is appended to this title to form each tag name.
    title_ = run.categoryText + Text(info_.title);
  }

  // True when at least one section was handed over.
  bool Make(const dao::Database& db) {
    const fs::path file = run_.workFolder / (gReportEnvironment.FilePrefix + info_.dataFile);
    // The kind is known only at run time, while Walk needs the element class at compile time; each
    // case binds one to the other.
    switch (kind_) {
      case LibraryKind::Wall:
        return Walk<VTMWallObj10::CWall>(db, file);
      case LibraryKind::Roof:
        return Walk<VTMRoofObj10::CRoof>(db, file);
      case LibraryKind::Window:
        return Walk<VTMWindowObj10::CWindow>(db, file);
      case LibraryKind::Door:
        return Walk<VTMDoorObj10::CDoor>(db, file);
      case LibraryKind::Shade:
        return Walk<VTMShadeObj10::CShade>(db, file);
    }
    return false;
  }

 private:
  static constexpr bool IsAssembly(LibraryKind kind) { return kind == LibraryKind::Wall || kind == LibraryKind::Roof; }

  template <class Element>
  bool Walk(const dao::Database& db, const fs::path& file) {
    // A section is closed only when the next element does not fit, so the element at hand is
    // loaded and measured first, then the old section is handed over if need be, and only then is
    // the element written.
    Bound<Element> bound(db, file);
    Element& element = bound.element;
    for (int16_t record : run_.elements) {
      if (!element.Load(record)) throw RunStopped{info_.loadMessage};
      int16_t layers = 0;
      // Holds at compile time for the classes with layers, walls and roofs. The other kinds have
      // no GetLayer and are limited by their number of positions alone.
      if constexpr (requires { element.GetLayer(1); }) {
        layers = GetUsedLayerCount(element);
        if (layers == 0) throw RunStopped{info_.layerMessage};
        rowTotal_ += layers + kRowsPerAssembly;
        // The total already includes the assembly at hand. Assemblies with 2 layers take 17 rows
        // each, so the fourth brings the total to 68 and opens a new section after three; with 1
        // layer each, four take 64 rows and fit, and the fifth meets the limit of four. A first
        // assembly is never sent on, as there is no section to close.
        if (onSection_ == kAssembliesPerSection || (onSection_ > 0 && rowTotal_ >= kRowsPerSection)) {
          HandOver();
          // The assembly that did not fit is the first of the new section, so its rows start the
          // new total.
          rowTotal_ = layers + kRowsPerAssembly;
        }
      } else if (onSection_ == info_.layout.positions) {
        // Windows go eight to a section, doors and shades five: the ninth window closes the first
        // section and becomes position 1 of the second.
        HandOver();
      }
      if (onSection_ == 0) StartSection();
      // Positions count from 1, so the counter moves before the element is written at it.
      ++onSection_;
      if (!Write(element)) throw RunStopped{info_.writerMessage};
      // Kept for HandOver, which trims the definition by these counts. StartSection clears them,
      // so they are set after it.
      if constexpr (requires { element.GetLayer(1); }) usedLayers_[static_cast<size_t>(onSection_)] = layers;
    }
    // The last section is still open here, full or not; only a run without elements leaves nothing
    // to hand over.
    if (onSection_ > 0) HandOver();
    return handedOver_;
  }

  // Every section starts from the template, so no item of an earlier
  // section can show in a later one.
  void StartSection() {
    // Replaces the previous document with a new one; its content went to the builder in HandOver.
    document_.emplace();
    if (!document_->Load(templates_ / kDataTemplate)) throw RunStopped{info_.templateMessage};
    usedLayers_ = {};
  }

  // Walls and roofs answer their layer count, so success is a count above 0; the other three
  // writers answer a bool.
  bool Write(VTMWallObj10::CWall& wall) { return GenerateWallInputDataXML(onSection_, *document_, wall) > 0; }
  bool Write(VTMRoofObj10::CRoof& roof) { return GenerateRoofInputDataXML(onSection_, *document_, roof) > 0; }
  bool Write(VTMWindowObj10::CWindow& window) { return GenerateWindowInputDataXML(onSection_, *document_, window); }
  bool Write(VTMDoorObj10::CDoor& door) { return GenerateDoorInputDataXML(onSection_, *document_, door); }
  bool Write(VTMShadeObj10::CShade& shade) { return GenerateExtShadeInputDataXML(onSection_, *document_, shade); }

  void HandOver() {
    std::string tagName = title_ + std::to_string(section_);
    // The copy comes first because the header names its file, and the header has to be set before
    // the document's text is taken for AddTag.
    const std::string copy = UpdateInputQDF(kind_, templates_, runFolder_, onSection_, section_, usedLayers_);
    if (copy.empty()) throw RunStopped{info_.copyMessage};
    UpdateInputDataHeader(*document_, tagName, copy, kModule);
    gobjReportBuilder->AddTag(tagName, gReportEnvironment.FilePrefix, gReportEnvironment.FilePrefix,
                              document_->Document().xml());
    gobjReportBuilder->addreport(tagName, gReportEnvironment.FilePrefix, "Input Report", "InputSummary", copy);
    handedOver_ = true;
    ++section_;
    // 0 marks that no section is open, which makes Walk load the template again for the next
    // element.
    onSection_ = 0;
  }

  LibraryKind kind_;
  const KindInfo& info_;
  const LibraryInputRun& run_;
  fs::path runFolder_;
  fs::path templates_;
  std::string title_;
  // Empty until the first StartSection; the writers use it only while a section is open.
  std::optional<Vrbex11::ReportDataDocument> document_;
  // Elements on the open section, which is also the position of the last one written.
  int16_t onSection_ = 0;
  // Number of the open or next section, from 1; it keeps the tag names and the definition copies
  // of a run apart.
  int16_t section_ = 1;
  // Rows taken by the open section; counted for walls and roofs only.
  int16_t rowTotal_ = 0;
  UsedLayerCounts usedLayers_{};
  bool handedOver_ = false;
};

}  // namespace

// The comparison is exact and case-sensitive: "WIND" is the window folder, while "Wind" or
// "WINDOW" gives nothing.
std::optional<LibraryKind> KindOfFolder(std::string_view key) {
  if (key == "WALL") return LibraryKind::Wall;
  if (key == "ROOF") return LibraryKind::Roof;
  if (key == "WIND") return LibraryKind::Window;
  if (key == "DOOR") return LibraryKind::Door;
  if (key == "SHADE") return LibraryKind::Shade;
  return std::nullopt;
}

int16_t GetUsedLayerCount(VTMWallObj10::CWall& wall) { return UsedLayers(wall); }
int16_t GetUsedLayerCount(VTMRoofObj10::CRoof& roof) { return UsedLayers(roof); }

int16_t GenerateWallInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document, VTMWallObj10::CWall& wall) {
  return AssemblyInputData("WallName", {3539, 3540, 3541}, position, document, wall);
}

int16_t GenerateRoofInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document, VTMRoofObj10::CRoof& roof) {
  // The color texts of roofs are not consecutive, so all three are listed.
  return AssemblyInputData("RoofName", {3570, 3550, 3551}, position, document, roof);
}

bool GenerateWindowInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document,
                                const VTMWindowObj10::CWindow& window) {
  // An exception from a getter ends the writer with false; items added before it remain in the
  // document, which the driver then abandons.
  return Quietly(false, [&] {
    const std::string j = Suffix(position);
    SetApplication(document);
    Add(document, vb::Trim(window.Name()), "WindowName" + j);
    AddNumber(document, window.Height(), "Height" + j);
    AddNumber(document, window.Width(), "Width" + j);
    AddNumber(document, window.OverallUValue(), "OverallUValue" + j);
    AddNumber(document, window.OverallShadeCo(), "OverallShadeCoefficient" + j);
    return true;
  });
}

bool GenerateDoorInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document,
                              const VTMDoorObj10::CDoor& door) {
  return Quietly(false, [&] {
    const std::string j = Suffix(position);
    SetApplication(document);
    Add(document, vb::Trim(door.Name()), "DoorName" + j);
    AddNumber(document, door.GrossArea(), "GrossArea" + j);
    AddNumber(document, door.SolidUValue(), "DoorUValue" + j);
    AddNumber(document, door.GlassArea(), "GlassArea" + j);
    AddNumber(document, door.GlassUValue(), "GlassUValue" + j);
    AddNumber(document, door.GlassShadeCo(), "GlassShadeCoefficient" + j);
    // The yes or no of the shading is written as a text of the program, not as a number.
    Add(document, Text(door.GlassShaded() ? 3565 : 3566), "GlassShadeAllDay" + j);
    return true;
  });
}

bool GenerateExtShadeInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document,
                                  const VTMShadeObj10::CShade& shade) {
  return Quietly(false, [&] {
    const std::string j = Suffix(position);
    SetApplication(document);
    Add(document, vb::Trim(shade.Name()), "ShadeName" + j);
    // All values are read before the first is added, so a failing getter leaves only the name item
    // behind.
    const std::pair<const char*, float> values[] = {
        {"RevealDepth", shade.RevealDepth()},
        {"OverhangProjectionFromSurface", shade.OvhgExt()},
        {"OverhangHeightAboveWindow", shade.OvhgHeight()},
        {"RHSideofWindow", shade.OvhgRHExt()},
        {"LHSideofWindow", shade.OvhgLHExt()},
        {"LeftFinProjectionFromSurface", shade.LHFinExt()},
        {"LeftFinHeightAboveWindow", shade.LHFinHeight()},
        {"LeftFinDistFromEdgeOfWindow", shade.LHFinSep()},
        {"RightFinProjectionFromSurface", shade.RHFinExt()},
        {"RightFinHeightAboveWindow", shade.RHFinHeight()},
        {"RightFinDistFromEdgeOfWindow", shade.RHFinSep()},
    };
    for (const auto& [name, value] : values) AddNumber(document, value, name + j);
    return true;
  });
}

std::string UpdateInputQDF(LibraryKind kind, const fs::path& templates, const fs::path& runFolder, int16_t elements,
                           int16_t section, const UsedLayerCounts& usedLayers) {
  const KindInfo& info = Info(kind);
  return Quietly(std::string(), [&] {
    xml::DOMDocument definition;
    // An empty answer is the only sign of failure; HandOver turns it into the kind's copy message.
    if (!definition.load(templates / info.definition)) return std::string();
    xml::Node report = Child(definition, 1);  // after the declaration
    const PositionLayout& layout = info.layout;
    // From the last position down, so the children of the lower ones keep their places.
    for (int16_t p = layout.positions; p > elements; --p)
      for (int16_t c = static_cast<int16_t>(layout.First(p) + layout.nodes - 1); c >= layout.First(p); --c)
        report.removeChild(Child(report, c));
    if (kind == LibraryKind::Wall || kind == LibraryKind::Roof) {
      // With 3 layers in use, m runs from 8 to 4 and removes children 10 to 6 of the layer table,
      // the last of the position's four nodes; children 0 to 2 and the rows at 3 to 5 stay. The
      // rows go from the last one up so that the indexes of the remaining ones hold.
      for (int16_t p = elements; p >= 1; --p) {
        xml::Node layers = Child(report, layout.First(p) + layout.nodes - 1);
        for (int16_t m = kMaterialLayers; m > usedLayers[static_cast<size_t>(p)]; --m)
          layers.removeChild(Child(layers, m + 2));
      }
    }
    // The name starts with "Temp", the pattern by which GenerateInputReport deletes its working
    // files.
    const std::string name = info.copyName + std::to_string(section) + ".xml";
    definition.save(runFolder / name);
    return name;
  });
}

void GenerateInputReport(LibraryKind kind, const std::string& action, const LibraryInputRun& run,
                         const std::string& outputPath, const std::string& outputFile) {
  ReportBusyPointer busy;
  // Declared outside the trapped block so that it can be closed whatever way the block ends.
  std::optional<dao::Database> db;
  const KindInfo& info = Info(kind);
  Trapped(kModule, info.procedure, [&] {
    const fs::path runFolder = StartReportRun(action, outputPath, outputFile);
    if (run.elements.empty()) return;
    // The builder shows the values in the program's unit system.
    UpdateUnits();
    db = dao::DBEngine::Instance().OpenDatabase(
        IndexDatabasePath(run.workFolder.string(), gReportEnvironment.FilePrefix));
    Run sections(kind, run, runFolder);
    bool made = false;
    try {
      made = sections.Make(*db);
    } catch (const RunStopped& stopped) {
      // The stop is caught inside the trapped block, so the user sees the kind's message and not a
      // procedure error. The busy pointer ends before the box opens.
      ReportBusyPointer::End();
      MsgBox(Text(stopped.message), MsgButtons::OK, MsgIcon::Critical);
      return;
    }
    // The builder was given the definition copies by file name, so they are deleted only after the
    // report has been displayed.
    if (made) DisplayReport(action);
    DeleteMatchingFiles(runFolder, "Temp*", "XML");
  });
  // Reached after success, an early return and a trapped failure alike; `db` is empty if the run
  // ended before the database was opened.
  if (db) db->Close();
}

}  // namespace QRD41::cLibraryReport
