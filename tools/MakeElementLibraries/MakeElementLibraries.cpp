// Lays out the wall, roof and material libraries of the program folder from
// data/materials: "QRD41WLE.RO" and "QRD41WLM.RO" (walls), "QRD41RLE.RO" and
// "QRD41RLM.RO" (roofs), "QRD41MLE.RO" and "QRD41MLM.RO" (materials), each a
// plain sequence of the records the wall and roof data files hold (assembly
// records of 750 bytes, material layers of 58), inch-pound units, thickness
// in feet. The English and metric files offer the same collection. Every
// assembly layer is checked against the resistance the table gives for it
// before a file is replaced. Run by the build.
//
// Usage: MakeElementLibraries <data folder> <program folder>

#include <Assembly/DefaultAssembly.h>
#include <ToolSupport/Csv.h>
#include <vb/BinaryFile.h>
#include <vb/Record.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using zelkor::tools::ParseNumber;
using Row = zelkor::tools::CsvRow;

constexpr std::size_t kMaterialNameWidth = 32;
constexpr std::size_t kAssemblyNameWidth = 48;

const std::string& Field(const Row& row, const std::string& column) { return row[column]; }

// A name that fits its field: a longer one keeps its start and its last
// `tailParts` " - " parts, where the tables put density and thickness
// ("Concrete: Limestone concretes - 2240 kg/m3 - 51mm" with two parts ->
// "Concrete: Lim 2240 kg/m3 - 51mm").
std::string FitName(const std::string& name, std::size_t width, std::size_t tailParts = 1) {
  if (name.size() <= width) return name;
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dash = name.find(" - ", start);
    parts.push_back(name.substr(start, dash - start));
    if (dash == std::string::npos) break;
    start = dash + 3;
  }
  std::string tail;
  for (std::size_t i = parts.size() - std::min(tailParts, parts.size() - 1); i < parts.size(); ++i)
    tail += (tail.empty() ? "" : " - ") + parts[i];
  if (tail.size() + 1 >= width) tail.clear();
  std::string head = name.substr(0, width - (tail.empty() ? 0 : tail.size() + 1));
  while (!head.empty() && std::string_view(" -:(").find(head.back()) != std::string_view::npos) head.pop_back();
  return tail.empty() ? head : head + " " + tail;
}

// The first fitted name not yet taken, keeping one, then two, then three
// trailing parts, and last the start and the end of the name half and half;
// none free fails the build.
std::string UniqueName(const std::string& name, std::size_t width, std::set<std::string>& taken) {
  for (std::size_t tailParts = 1; tailParts <= 3; ++tailParts) {
    const std::string fitted = FitName(name, width, tailParts);
    if (taken.insert(fitted).second) return fitted;
  }
  const std::size_t half = width / 2;
  const std::string ends = name.substr(0, width - half - 1) + " " + name.substr(name.size() - half);
  if (taken.insert(ends).second) return ends;
  throw std::runtime_error("no name of at most " + std::to_string(width) + " characters for \"" + name +
                           "\" that differs from those before it");
}

// A layer of a material row: a massive layer from thickness and conductivity,
// or a resistance-only layer (air spaces, finishes) from its R.
Assembly::LayerRecord Layer(const Row& material, const std::string& name, const std::string& inches) {
  const std::string& r = Field(material, "r_h_ft2_F_per_btu");
  if (!r.empty()) return Assembly::AirLayer(name, inches.empty() ? 0.0f : ParseNumber<float>(inches), ParseNumber<float>(r));
  return Assembly::Material(name, ParseNumber<float>(inches), ParseNumber<float>(Field(material, "k_btu_per_h_ft_F")),
                            ParseNumber<float>(Field(material, "density_lb_ft3")),
                            ParseNumber<float>(Field(material, "cp_btu_lb_F")));
}

// The material library: the handbook's rows, less those its README doubts
// (a conductivity that cannot be right, or one shared by hollow and filled
// blocks); the equivalent layers of the composite walls, the test-case
// materials and the 90.1 prototype stand-ins serve only inside their
// assemblies.
bool InMaterialLibrary(const Row& material) {
  return Field(material, "source").find("ASHRAE_2005_HOF_Materials") != std::string::npos &&
         !Field(material, "note").starts_with("DOUBT");
}

std::vector<Assembly::LayerRecord> MaterialLibrary(const std::vector<Row>& materials) {
  std::vector<Assembly::LayerRecord> library;
  std::set<std::string> names;
  for (const Row& material : materials) {
    if (!InMaterialLibrary(material)) continue;
    const std::string name = UniqueName(Field(material, "name"), kMaterialNameWidth, names);
    Assembly::LayerRecord layer = Layer(material, name, Field(material, "thickness_in"));
    layer.Thickness /= 12;  // feet on file
    library.push_back(layer);
  }
  return library;
}

// Surface films and outside surfaces as the default wall and roof take them
// (ASHRAE Handbook—Fundamentals, chapter 26): still air inside, R 0.68 on a
// wall and 0.92 under a roof (heat flowing down); 7.5 mph wind outside, R 0.25;
// walls of a medium colour, roofs dark.
struct Kind {
  float insideFilm, absorptivity;
  int16_t color;
};
const std::map<std::string, Kind> kKinds = {{"wall", {0.68f, 0.675f, 1}}, {"roof", {0.92f, 0.9f, 2}}};

// Assemblies the README of the table doubts: its comment and its SI figure
// disagree on the resistance that the equivalent layers were chosen to give.
const std::set<std::string> kDoubtedAssemblies = {"Composite 2x6 Steel Stud R19"};

struct Libraries {
  std::vector<Assembly::ElementRecord> walls, roofs;
};

Libraries AssemblyLibraries(const std::vector<Row>& layers, const std::vector<Row>& materials,
                            const std::map<std::string, std::string>& shortNames) {
  std::map<std::string, const Row*> materialByName;
  for (const Row& material : materials) materialByName[Field(material, "name")] = &material;

  // Layers by assembly, in file order; the table lists the outside first.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const Row*>> byAssembly;
  for (const Row& layer : layers) {
    const std::string& name = Field(layer, "assembly");
    if (!byAssembly.contains(name)) order.push_back(name);
    byAssembly[name].push_back(&layer);
  }
  Libraries libraries;
  std::set<std::string> names;
  for (const std::string& assemblyName : order) {
    const std::vector<const Row*>& rows = byAssembly[assemblyName];
    const auto kind = kKinds.find(Field(*rows[0], "kind"));
    // A ceiling under an attic sees no sun: neither a wall nor a roof.
    if (kind == kKinds.end() || kDoubtedAssemblies.contains(assemblyName)) continue;
    std::vector<Assembly::LayerRecord> insideOut;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
      const std::string where = "assembly \"" + assemblyName + "\" layer " + Field(**row, "layer_order") + ": ";
      const auto material = materialByName.find(Field(**row, "material"));
      if (material == materialByName.end())
        throw std::runtime_error(where + "no material \"" + Field(**row, "material") + "\"");
      const Assembly::LayerRecord layer = Layer(*material->second, FitName(material->first, kMaterialNameWidth),
                                                Field(**row, "thickness_in"));
      const double listed = ParseNumber<double>(Field(**row, "r_layer_h_ft2_F_per_btu"));
      if (std::abs(layer.ThermalResistance - listed) > 0.005 * listed + 1e-6)
        throw std::runtime_error(where + "R " + std::to_string(layer.ThermalResistance) + " from its material, " +
                                 std::to_string(listed) + " in the table");
      insideOut.push_back(layer);
    }
    const auto shortName = shortNames.find(assemblyName);
    const std::string name =
        UniqueName(shortName != shortNames.end() ? shortName->second : assemblyName, kAssemblyNameWidth, names);
    const Assembly::ElementRecord record = Assembly::BuildAssembly({
        .name = name,
        .absorptivity = kind->second.absorptivity,
        .color = kind->second.color,
        .insideFilm = Assembly::AirLayer("Inside Surface Film", 0.0f, kind->second.insideFilm),
        .layers = insideOut,
        .outsideFilm = Assembly::AirLayer("Outside Surface Film", 0.0f, 0.25f),
    });
    (kind->first == "wall" ? libraries.walls : libraries.roofs).push_back(record);
  }
  return libraries;
}

// Writes the records as a new file beside `target`, then moves it into place.
template <class Record>
void WriteLibrary(const fs::path& target, const std::vector<Record>& records) {
  fs::path partial = target;
  partial += ".partial";
  fs::remove(partial);
  {
    vb::BinaryFile file(partial, vb::BinaryFile::Mode::CreateIfMissing);
    for (const Record& record : records) vb::WriteRecord(file, 0, record);
    file.Flush();
  }
  fs::rename(partial, target);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: MakeElementLibraries <data folder> <program folder>\n";
    return 2;
  }
  try {
    const fs::path data = argv[1], program = argv[2];
    const std::vector<Row> materials = zelkor::tools::ReadCsvRows(data / "materials.csv");
    // Names chosen by hand for assemblies whose own do not fit.
    std::map<std::string, std::string> shortNames;
    for (const Row& row : zelkor::tools::ReadCsvRows(data / "library-names.csv")) {
      if (row["library name"].size() > kAssemblyNameWidth)
        throw std::runtime_error("library-names.csv:" + std::to_string(row.line) + ": longer than " +
                                 std::to_string(kAssemblyNameWidth) + " characters");
      shortNames[row["name"]] = row["library name"];
    }
    const Libraries assemblies =
        AssemblyLibraries(zelkor::tools::ReadCsvRows(data / "assemblies.csv"), materials, shortNames);
    const std::vector<Assembly::LayerRecord> library = MaterialLibrary(materials);
    for (const char* units : {"E", "M"}) {
      WriteLibrary(program / (std::string("QRD41WL") + units + ".RO"), assemblies.walls);
      WriteLibrary(program / (std::string("QRD41RL") + units + ".RO"), assemblies.roofs);
      WriteLibrary(program / (std::string("QRD41ML") + units + ".RO"), library);
    }
  } catch (const std::exception& e) {
    std::cerr << "MakeElementLibraries: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
