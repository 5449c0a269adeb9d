// The program's assembly and material libraries: how many records a file
// gives, thicknesses from feet to inches, a missing file read as an empty
// list, and what taking an assembly or a material does to the element.

#include "QRD41/model/editors/AssemblyLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/editors/AssemblyEditor.h"
#include "VTMWallObj10/CWall.h"
#include "support/OpenProject.h"
#include "support/TempDir.h"
#include "vb/Error.h"
#include "vb/Record.h"
#include "Assembly/DefaultAssembly.h"

namespace {

namespace fs = std::filesystem;
using Assembly::ElementRecord;
using Assembly::LayerRecord;
using QRD41::AssemblyKind;

// Binary mode keeps the byte count exact, as text mode may translate line ends. An empty vector
// still creates the file, which then counts as present but empty. The stream closes on return,
// before the file is read.
void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A layer as a library holds it: its resistance is the library's, whatever
// thickness and conductivity give.
LayerRecord Material(const char* name, float thickness, float conductivity, float density, float specificHeat,
                     float r) {
  // The last argument replaces the resistance of the built record. For the concrete block below, 8
  // / 12 / 0.38 would give 1.75, while the library states 1.11.
  LayerRecord m = Assembly::Material(name, thickness, conductivity, density, specificHeat);
  m.ThermalResistance = r;
  return m;
}

TEST(AssemblyLibrary, RecordsAreCountedWhileMoreThanOneByteIsLeft) {
  struct Case {
    std::size_t bytes;
    // An assembly record takes 750 bytes. One byte left over is ignored, but two start another
    // record: 2251 bytes give 3 records and 2252 give 4.
    std::size_t records;
  } const cases[] = {{0, 0}, {1, 0}, {750, 1}, {3 * 750, 3}, {3 * 750 + 1, 3}, {3 * 750 + 2, 4}};
  for (const Case& c : cases) {
    zelkor::test::TempDir folder;
    std::vector<uint8_t> bytes(c.bytes, ' ');
    WriteBytes(QRD41::AssemblyLibraryFile(folder.path(), "QRD41", AssemblyKind::Wall, false), bytes);
    // An empty material file is written too, so that the list of missing files can be expected to
    // be empty.
    WriteBytes(QRD41::MaterialLibraryFile(folder.path(), "QRD41", false), {});
    const QRD41::AssemblyLibraries libraries = QRD41::ReadLibraryFiles(folder.path(), "QRD41", AssemblyKind::Wall, false);
    EXPECT_EQ(libraries.assemblies.size(), c.records) << c.bytes << " bytes";
    EXPECT_TRUE(libraries.missing.empty());
  }
}

TEST(AssemblyLibrary, ThicknessesAreInchesAndAMissingFileIsAnEmptyListNeverCreated) {
  zelkor::test::TempDir folder;
  const LayerRecord gypsum = Material("Gypsum board 5/8 in.", 0.5f, 0.093f, 50, 0.26f, 0.45f);
  // Only the material file is written. The roof assembly file is left out on purpose, to be the
  // single entry in the missing list.
  WriteBytes(QRD41::MaterialLibraryFile(folder.path(), "QRD41", true), vb::Pack(gypsum));
  const QRD41::AssemblyLibraries libraries = QRD41::ReadLibraryFiles(folder.path(), "QRD41", AssemblyKind::Roof, true);
  ASSERT_EQ(libraries.materials.size(), 1u);
  EXPECT_FLOAT_EQ(libraries.materials[0].Thickness, 6.0f) << "half a foot is six inches";
  EXPECT_TRUE(libraries.assemblies.empty());
  ASSERT_EQ(libraries.missing.size(), 1u);
  EXPECT_EQ(libraries.missing[0].filename(), "QRD41RLM.RO");
  EXPECT_FALSE(fs::exists(libraries.missing[0])) << "the program folder is only read";
  // The search ignores case and outer spaces but compares the whole name, so "Gypsum" alone finds
  // nothing. The result is an optional index from zero: 0 is the first material, not a failure.
  EXPECT_EQ(QRD41::FindMaterial(libraries, "  GYPSUM board 5/8 IN. "), 0u);
  EXPECT_FALSE(QRD41::FindMaterial(libraries, "Gypsum"));
}

TEST(AssemblyLibrary, MoreRecordsThanTheListsCanNumberFailTheRead) {
  zelkor::test::TempDir folder;
  // 32769 records of 58 bytes, more than a signed 16-bit number can count. The read must throw and
  // not return a shortened list.
  WriteBytes(QRD41::MaterialLibraryFile(folder.path(), "QRD41", false), std::vector<uint8_t>(32769 * 58, ' '));
  EXPECT_THROW(QRD41::ReadLibraryFiles(folder.path(), "QRD41", AssemblyKind::Wall, false), vb::Error);
}

// Gives each test a new wall, loaded and ready to take library records. The editor is built on the
// wall by its member initialiser, before the constructor body sets the database and file, so Load
// has to come last.
class TakeFromLibrary : public ::testing::Test {
 protected:
  TakeFromLibrary() {
    wall.SetDBHandle(project.db);
    wall.SetFileName(project.File(ProjectSchema::WallFileSuffix));
    EXPECT_TRUE(editor.Load(0));
  }
  zelkor::test::OpenProject project;
  VTMWallObj10::CWall wall;
  QRD41::AssemblyEditor<VTMWallObj10::CWall> editor{wall, QRD41::kWallTexts, false};
};

TEST_F(TakeFromLibrary, AnAssemblyReplacesEveryLayerAndItsFilmsSetTheSurfaceResistances) {
  // Films of the handbook: still air inside 0.68, 15 mph wind outside 0.17.
  ElementRecord library;
  library.Assembly.Name = "Brick veneer on block";
  library.Layers(1) = Material("Inside film", 0, 1, 0, 0, 0.68f);
  library.Layers(2) = Material("Gypsum board", 0.5f, 0.093f, 50, 0.26f, 0.45f);
  // Leaves a gap between used slots, so the take must close up the layers that follow.
  library.Layers(3).LayerUsed = vb::Boolean::FromRaw(1);  // not -1: not in use
  library.Layers(4) = Material("Concrete block", 8, 0.38f, 76, 0.2f, 1.11f);
  library.Layers(5) = Material("Face brick", 4, 0.77f, 130, 0.22f, 0.43f);
  library.Layers(10) = Material("Outside film", 0, 1, 0, 0, 0.17f);
  // Set before the take, so that the checks below can show that the wall's own colour and
  // absorptivity survive it.
  wall.SetColor(2);
  wall.SetAbsorptivity(0.9f);
  while (editor.Sequence().Count() < 6) editor.InsertLayer(1, "Extra");
  editor.SetName("My wall");

  editor.TakeAssembly(library);

  // Six layers were shown before and three remain. Library slots 2, 4 and 5 become wall slots 2, 3
  // and 4, because the layers of a wall stand without gaps.
  EXPECT_EQ(editor.Sequence().Count(), 3);
  EXPECT_EQ(vb::Trim(wall.GetLayer(2)->Name()), "Gypsum board");
  EXPECT_EQ(vb::Trim(wall.GetLayer(3)->Name()), "Concrete block");
  EXPECT_EQ(vb::Trim(wall.GetLayer(4)->Name()), "Face brick");
  // Slots 5 to 7 held layers before the take. They must be cleared in full, flag and name, or old
  // layers would stay behind the new ones.
  for (int16_t slot = 5; slot <= 9; ++slot) {
    EXPECT_FALSE(wall.GetLayer(slot)->LayerUsed()) << slot;
    EXPECT_EQ(vb::Trim(wall.GetLayer(slot)->Name()), "Not used") << slot;
  }
  // The films are not counted as layers; their resistances become the surface resistances. With
  // the layers they add up to 2.84, a U-value of about 0.352.
  EXPECT_FLOAT_EQ(wall.InsideSurfaceResistance(), 0.68f);
  EXPECT_FLOAT_EQ(wall.OutsideSurfaceResistance(), 0.17f);
  EXPECT_EQ(wall.Color(), 2) << "the outside surface stays the editor's";
  EXPECT_FLOAT_EQ(wall.Absorptivity(), 0.9f);
  // U = 1 / ΣR over the films and the three layers.
  EXPECT_NEAR(wall.OverallUValue(), 1.0 / (0.68 + 0.45 + 1.11 + 0.43 + 0.17), 1e-6);
  // The library's name, "Brick veneer on block", is not taken over.
  EXPECT_EQ(vb::Trim(wall.Name()), "My wall");
}

TEST_F(TakeFromLibrary, AMaterialGivesTheLayerItsValuesAndTheConductivityTheyImply) {
  const int row = editor.Sequence().RowAt(2);
  const LayerRecord brick = Material("Face brick", 4, 0.77f, 130, 0.22f, 0.43f);
  // Here the conductivity is derived from the resistance, the reverse of a thickness edit: 4 / 12
  // / 0.43 = 0.775, not the 0.77 in the record. This keeps thickness, conductivity and resistance
  // consistent with one another.
  editor.TakeMaterial(row, brick);
  const auto& layer = *editor.LayerOfRow(row);
  EXPECT_EQ(vb::Trim(layer.Name()), "Face brick");
  EXPECT_FLOAT_EQ(layer.Thickness(), 4.0f);
  EXPECT_FLOAT_EQ(layer.Density(), 130);
  EXPECT_FLOAT_EQ(layer.SpecificHeat(), 0.22f);
  EXPECT_FLOAT_EQ(layer.ThermalResistance(), 0.43f) << "the library's resistance, not the one thickness gives";
  EXPECT_FLOAT_EQ(layer.Weight(), brick.Weight);
  EXPECT_NEAR(layer.Conductivity(), 4.0 / 12 / 0.43, 1e-6);
  // The wall's U-value must follow the take at once, without a save or another edit.
  EXPECT_NEAR(wall.OverallUValue(), 1.0 / wall.GetTotalThermalResistance(), 1e-6);
}

}  // namespace
