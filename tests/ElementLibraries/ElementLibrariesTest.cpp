// The wall, roof and material libraries of the program folder: whole records
// of the element files' layout, the table's layers with the handbook's
// resistances, and the rows the table's notes doubt left out.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Assembly/AssemblyRecords.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
#include "vb/Record.h"

namespace {

namespace fs = std::filesystem;
using Assembly::ElementRecord;
using Assembly::LayerRecord;

const fs::path kProgramFolder = ZELKOR_PROG_DIR;

template <class Record>
std::vector<Record> ReadLibrary(const std::string& name) {
  const fs::path file = kProgramFolder / name;
  const auto length = fs::file_size(file);
  EXPECT_EQ(length % vb::PackedSize<Record>(), 0u) << name << " is no whole number of records";
  vb::BinaryFile in(file, vb::BinaryFile::Mode::OpenExisting);
  std::vector<Record> records(length / vb::PackedSize<Record>());
  for (std::size_t i = 0; i < records.size(); ++i) vb::ReadRecord(in, 1 + static_cast<int64_t>(i * vb::PackedSize<Record>()), records[i]);
  return records;
}

std::string Name(const auto& fixed) { return vb::Trim(fixed.Get()); }

TEST(ElementLibraries, EnglishAndMetricFilesOfferTheSameCollection) {
  for (const char* kind : {"WL", "RL", "ML"}) {
    const auto english = fs::file_size(kProgramFolder / (std::string("QRD41") + kind + "E.RO"));
    EXPECT_GT(english, 0u) << kind;
    EXPECT_EQ(english, fs::file_size(kProgramFolder / (std::string("QRD41") + kind + "M.RO"))) << kind;
  }
}

// ASHRAE Handbook—Fundamentals 2005, ch. 30, Table 22, "Light Exterior Wall":
// F08 metal surface, I02 50 mm insulation board, F04 air space, G01a 19 mm
// gypsum, outside to inside, with the layer resistances of its Table 19.
TEST(ElementLibraries, AnAssemblyHoldsItsLayersInsideOutWithTheHandbookResistances) {
  const std::vector<ElementRecord> walls = ReadLibrary<ElementRecord>("QRD41WLE.RO");
  const auto light = std::find_if(walls.begin(), walls.end(),
                                  [](const ElementRecord& r) { return Name(r.Assembly.Name) == "Light Exterior Wall"; });
  ASSERT_NE(light, walls.end());
  const std::vector<std::pair<std::string, double>> expected = {{"G01a 19mm gypsum board", 0.6742},
                                                                {"F04 Wall air space resistance", 0.8517},
                                                                {"I02 50mm insulation board", 9.615},
                                                                {"F08 Metal surface", 0.0001003}};
  double total = 0.68 + 0.25;  // the films
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const LayerRecord& layer = light->Layers[static_cast<int16_t>(i + 2)];
    EXPECT_EQ(Name(layer.Name), expected[i].first);
    EXPECT_TRUE(layer.LayerUsed);
    EXPECT_NEAR(layer.ThermalResistance, expected[i].second, 0.002 * expected[i].second);
    total += expected[i].second;
  }
  EXPECT_FALSE(light->Layers[6].LayerUsed);
  EXPECT_NEAR(light->Layers[4].Thickness, 2.0 / 12, 1e-6);  // feet on file
  EXPECT_NEAR(light->Assembly.OverallUValue, 1 / total, 1e-4);
  EXPECT_GT(light->Assembly.CTrans, 0);
}

TEST(ElementLibraries, MaterialsAreWholeLayersUnderDistinctNames) {
  const std::vector<LayerRecord> materials = ReadLibrary<LayerRecord>("QRD41MLE.RO");
  std::set<std::string> names;
  for (const LayerRecord& m : materials) {
    const std::string name = Name(m.Name);
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    EXPECT_TRUE(m.LayerUsed) << name;
    EXPECT_GT(m.ThermalResistance, 0) << name;
    // A massive layer: R = thickness / k, weight = density × thickness (feet).
    if (m.Conductivity > 0) {
      EXPECT_NEAR(m.ThermalResistance, m.Thickness / m.Conductivity, 1e-4 * m.ThermalResistance) << name;
      EXPECT_NEAR(m.Weight, m.Density * m.Thickness, 1e-4 * m.Weight + 1e-6) << name;
    }
  }
  EXPECT_TRUE(names.contains("G01a 19mm gypsum board"));
  // Doubted by the table's notes: gypsum at k 0.58 W/(m·K), blocks with one k for hollow and filled.
  for (const std::string& name : names) {
    EXPECT_FALSE(name.starts_with("Gypsum or plaster board")) << name;
    EXPECT_FALSE(name.starts_with("Concrete Block:")) << name;
  }
}

}  // namespace
