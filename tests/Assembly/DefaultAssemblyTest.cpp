// The default wall and roof of every new project (record 0 of their files).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Kinds.h"
#include "TransferFunctionChecks.h"
#include "support/BlankProject.h"
#include "support/RecordFile.h"
#include "support/TempDir.h"
#include "vb/Convert.h"
#include "vb/Record.h"

namespace {

using Assembly::ElementRecord;

// Runs the same three checks on each kind in AssemblyKinds: the record from Default() agrees with
// itself, WriteDefault stores it as record zero, and a blank project's file holds its packed
// bytes. The fixture is empty because all that differs between the kinds comes through TypeParam's
// static members.
template <class Kind>
class DefaultAssembly : public ::testing::Test {};
TYPED_TEST_SUITE(DefaultAssembly, zelkor::test::AssemblyKinds);

// What the editors would show for it: films in the surface slots, materials
// packed from slot 2, and totals that follow from the layers.
TYPED_TEST(DefaultAssembly, IsAConsistentAssembly) {
  const ElementRecord record = TypeParam::Default();
  const Assembly::AssemblyRecord& a = record.Assembly;
  EXPECT_NE(vb::Trim(a.Name.Get()), "");
  EXPECT_NE(a.Name.Get()[0], ' ');
  const float absorptivityOfColor[] = {0.45f, 0.675f, 0.9f};  // the editors' light, medium, dark
  // Color indexes the three-element array on the next line, so a bad value has to end the test
  // here instead of just being reported.
  ASSERT_TRUE(a.Color >= 0 && a.Color <= 2);
  EXPECT_EQ(a.Absorptivity, absorptivityOfColor[a.Color]);
  EXPECT_EQ(a.InsideSurfaceResistance, record.Layers[1].ThermalResistance);
  EXPECT_EQ(a.OutsideSurfaceResistance, record.Layers[10].ThermalResistance);
  EXPECT_TRUE(record.Layers[1].LayerUsed && record.Layers[10].LayerUsed);

  double resistance = 0, weight = 0;
  bool free = false;
  for (int s = 1; s <= 10; ++s) {
    SCOPED_TRACE(s);
    const Assembly::LayerRecord& layer = record.Layers[s];
    if (s > 1 && s < 10) {
      // Once one material slot is free, free stays true, so any later slot in use fails: with 2
      // and 3 in use and 4 free, a used 5 is reported.
      EXPECT_FALSE(free && layer.LayerUsed) << "layers in use come first";
      free = free || !layer.LayerUsed;
      if (!layer.LayerUsed) {
        EXPECT_EQ(vb::Trim(layer.Name.Get()), "Not used");
      }
    }
    // A layer without conductivity, such as a film, has a resistance of its own; the guard also
    // avoids dividing by zero.
    if (layer.Conductivity > 0 && layer.LayerUsed) {
      EXPECT_NEAR(layer.ThermalResistance, layer.Thickness / layer.Conductivity, 1e-6 * layer.ThermalResistance);
    }
    EXPECT_NEAR(layer.Weight, layer.Density * layer.Thickness, 1e-6 * layer.Weight + 1e-9);
    // Free slots are added too, so a resistance or weight left in one would upset the totals
    // below.
    resistance += layer.ThermalResistance;
    weight += layer.Weight;
  }
  // Layers in series add their resistances, and U is the reciprocal: a sum of 4 gives 0.25.
  EXPECT_NEAR(a.OverallUValue, 1 / resistance, 1e-6 / resistance);
  EXPECT_NEAR(a.OverallWeight, weight, 1e-6 * weight);
  zelkor::test::ExpectCoefficientsOf(record.Layers, a);
}

TYPED_TEST(DefaultAssembly, IsWrittenAsRecordZero) {
  zelkor::test::TempDir dir;
  ElementRecord other;
  other.Assembly.Name = "Another assembly";
  zelkor::test::ExpectWritesRecordZero(dir.path(), TypeParam::WriteDefault, TypeParam::Default(), other);
}

TYPED_TEST(DefaultAssembly, ComesWithEveryBlankProject) {
  zelkor::test::BlankProject project;
  std::ifstream file(project.File(TypeParam::File), std::ios::binary);
  // Reads to the end of the file, so anything after the one default record also fails the
  // comparison.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(bytes, vb::Pack(TypeParam::Default()));
}

}  // namespace
