// The assembly editor's rules on a real wall of a blank project: what a
// layer edit derives, insertion and removal, the checks before a save, and
// what the load engine reads of a wall the editor saved.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Assembly/TransferFunctionChecks.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/editors/AssemblyEditor.h"
#include "VTMDesignLoadObj11/inputs/ProjectSpaces.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMWallObj10/CWall.h"
#include "support/OpenProject.h"

namespace {

using QRD41::AssemblyField;
using QRD41::AssemblySaveResult;
using QRD41::LayerColumn;

// Accepts the text of every field, so a test that passes it has the checks judge only the stored
// values.
const QRD41::FieldTextValid AllTextsValid = [](const AssemblyField&) { return true; };

// Puts an element and its editor together for one project. The element is declared first because
// members are built in declaration order and the editor is constructed on it. The database handle
// and file name are set only in the constructor body, so Load must be called after construction.
// The editor works on this very element, which is why tests can read an edit's result straight
// from it.
template <class Element>
struct EditorOn {
  explicit EditorOn(zelkor::test::OpenProject& project, std::string_view suffix, bool modal = false)
      : editor(element, QRD41::kWallTexts, modal) {
    element.SetDBHandle(project.db);
    element.SetFileName(project.File(suffix));
  }
  Element element;
  QRD41::AssemblyEditor<Element> editor;
};

class AssemblyEditorTest : public ::testing::Test {
 protected:
  // Load(0) starts a new wall. EXPECT is used because the ASSERT macros return from the function,
  // which a constructor does not allow.
  AssemblyEditorTest() { EXPECT_TRUE(editor.Load(0)); }
  // Positions count the shown layers from 1 at the inside. A layer keeps its row while its
  // position shifts with insertions and deletions, so the row is looked up on each call. The
  // position must be one of a shown layer, since the pointer is dereferenced directly.
  VTMWallObj10::CWall::LayerStruct& LayerAt(int position) {
    return *wall.editor.LayerOfRow(editor.Sequence().RowAt(position));
  }
  zelkor::test::OpenProject project;
  // Initialised from the project, so it has to stay declared after it.
  EditorOn<VTMWallObj10::CWall> wall{project, ProjectSchema::WallFileSuffix};
  QRD41::AssemblyEditor<VTMWallObj10::CWall>& editor = wall.editor;
};

TEST_F(AssemblyEditorTest, NewWallShowsTheDefaultLayersAndIsUnsaved) {
  EXPECT_TRUE(editor.Changed()) << "a new element must be saved by the next command";
  EXPECT_EQ(editor.Sequence().Count(), 5);
  // Slots 1 and 10 are the two films. The layer at position p lies in slot p + 1, so the five
  // default layers fill slots 2 to 6.
  EXPECT_EQ(editor.SlotOfRow(QRD41::kInsideRow), 1);
  EXPECT_EQ(editor.SlotOfRow(QRD41::kOutsideRow), 10);
  EXPECT_EQ(editor.SlotOfRow(6), 0) << "row 6 shows no layer";
}

// R = t / 12 / k; weight = ρ t / 12.
TEST_F(AssemblyEditorTest, ThicknessGivesResistanceAndWeight) {
  struct Case {
    float inches, conductivity, density;
    float resistance, weight;
  };
  // First case: 6 / 12 / 0.5 = R 1, and 120 × 6 / 12 = 60. The last case has no density, so its
  // weight is zero while its resistance is still derived.
  const Case cases[] = {
      {6.0f, 0.5f, 120.0f, 1.0f, 60.0f},
      {24.0f, 0.02f, 2.0f, 100.0f, 4.0f},  // past the limit: the save refuses it
      {1.2f, 0.01f, 0.0f, 10.0f, 0.0f},
  };
  for (const Case& c : cases) {
    auto& layer = LayerAt(2);
    // Set on the layer itself, before the thickness, because SetThickness derives the resistance
    // from the conductivity it finds there.
    layer.SetConductivity(c.conductivity);
    editor.SetDensity(editor.Sequence().RowAt(2), c.density);
    editor.SetThickness(editor.Sequence().RowAt(2), c.inches);
    EXPECT_FLOAT_EQ(layer.ThermalResistance(), c.resistance) << c.inches << " in, k " << c.conductivity;
    EXPECT_FLOAT_EQ(layer.Weight(), c.weight);
    EXPECT_NEAR(layer.Thickness() / 12.0 / layer.Conductivity(), layer.ThermalResistance(), 1e-3);
  }
}

// k = 0.02: the thickest layer within R 99.99999 is 99.99999 × 12 × 0.02 =
// 24 in less a hair. A thicker one is refused where it stands, and the
// material's conductivity is never changed to fit it.
TEST_F(AssemblyEditorTest, AThicknessPastTheResistanceLimitIsRefusedAndTheConductivityKept) {
  const int row = editor.Sequence().RowAt(2);
  LayerAt(2).SetConductivity(0.02f);
  const QRD41::ValueLimits limits = editor.Limits(row, LayerColumn::Thickness);
  ASSERT_TRUE(limits.max);
  // 99.99999 × 12 × 0.02 = 23.9999976. The limit is then tried as a float, whose steps near 24 are
  // about 0.000002, because rounding up to 24 would give R 100 and pass the limit.
  EXPECT_NEAR(*limits.max, 24.0, 1e-5);
  EXPECT_LT(*limits.max, 24.0);
  EXPECT_LE(*QRD41::LayerResistance(static_cast<float>(*limits.max), 0.02f), QRD41::kResistanceLimit);
  EXPECT_EQ(*editor.Limits(QRD41::kInsideRow, LayerColumn::RValue).max, 99.99999) << "other limits stand";
  // At k 0.5 the resistance limit would allow about 600 in, so the fixed 36 in is the smaller one.
  // With no conductivity there is no resistance to derive and the fixed limit applies alone.
  EXPECT_DOUBLE_EQ(*QRD41::ThicknessLimits(0.5f).max, 36.0) << "a conductive layer keeps the 36 in limit";
  EXPECT_DOUBLE_EQ(*QRD41::ThicknessLimits(0.0f).max, 36.0);

  // The edit itself is accepted: 36 / 12 / 0.02 = R 150 is stored as it comes. Only Check refuses
  // it, naming the thickness of that row.
  editor.SetThickness(row, 36.0);
  EXPECT_FLOAT_EQ(LayerAt(2).Conductivity(), 0.02f);
  EXPECT_FLOAT_EQ(LayerAt(2).ThermalResistance(), 150.0f);
  std::optional<QRD41::AssemblyCheckFailure> failure = editor.Check(AllTextsValid);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->field, (AssemblyField{AssemblyField::Kind::Layer, row, LayerColumn::Thickness}));

  editor.SetThickness(row, *limits.max);
  EXPECT_FALSE(editor.Check(AllTextsValid)) << "the limit itself is taken";
}

TEST_F(AssemblyEditorTest, ThicknessWithoutConductivityKeepsTheResistance) {
  auto& layer = LayerAt(4);  // the air space: a resistance, no conductivity
  const float before = layer.ThermalResistance();
  editor.SetThickness(editor.Sequence().RowAt(4), 1.5);
  EXPECT_FLOAT_EQ(layer.ThermalResistance(), before);
  EXPECT_FLOAT_EQ(editor.TotalThickness(), 0.625f + 8 + 2 + 1.5f + 4);
}

// U = 1 / sum of every resistance, films included; the stored U-value and
// surface resistances follow every edit.
TEST_F(AssemblyEditorTest, UValueIsTheReciprocalOfAllResistances) {
  // The outside row is a film, so its R-value goes to the wall's outside surface resistance.
  editor.SetResistance(QRD41::kOutsideRow, 0.17);
  editor.SetResistance(editor.Sequence().RowAt(3), 10.0);
  EXPECT_FLOAT_EQ(wall.element.OutsideSurfaceResistance(), 0.17f);
  EXPECT_FLOAT_EQ(wall.element.InsideSurfaceResistance(), 0.68f);
  // An entered resistance is turned back into a conductivity over the unchanged thickness: 2 in at
  // R 10 gives 2 / 12 / 10 = 0.0167.
  EXPECT_FLOAT_EQ(LayerAt(3).Conductivity(), 2.0f / 10 / 12) << "the entered R-value wins over k";
  // The terms run from the inside film to the outside film and add up to about 13.532, a U-value
  // of about 0.0739. The air space enters with its plain 0.90.
  const double total = 0.68 + 0.625 / 12 / 0.093 + 8.0 / 12 + 10.0 + 0.90 + 4.0 / 12 / 0.60 + 0.17;
  EXPECT_NEAR(editor.TotalResistance(), total, 1e-4);
  EXPECT_NEAR(editor.UValue(), 1 / total, 1e-6);
  EXPECT_NEAR(wall.element.OverallUValue(), 1 / total, 1e-6);
  // A zero total gives a U-value of zero instead of a division by zero.
  EXPECT_EQ(QRD41::UValueOf(0.0), 0.0);
}

TEST_F(AssemblyEditorTest, InsertAndDeleteKeepTheSequence) {
  // Taken before the insertion, because the row goes on naming the brick after its position and
  // slot have changed.
  const int brickRow = editor.Sequence().RowAt(5);
  // The new layer takes position 2, hence slot 3, and pushes the layers outside it one slot out:
  // the brick goes from slot 6 to slot 7.
  const int row = editor.InsertLayer(2, "New Layer");
  ASSERT_EQ(row, 6) << "the first row not shown takes the new layer";
  EXPECT_EQ(editor.Sequence().RowAt(2), 6);
  EXPECT_EQ(editor.SlotOfRow(6), 3);
  EXPECT_EQ(editor.SlotOfRow(brickRow), 7) << "the rows outside move out with their layers";
  EXPECT_EQ(vb::Trim(editor.LayerOfRow(brickRow)->Name()), "4 in Face Brick");
  EXPECT_FLOAT_EQ(editor.LayerOfRow(6)->ThermalResistance(), QRD41::kSmallestResistance);

  // Deleting the innermost layer moves the others in by one. The new layer becomes position 1, the
  // brick returns to slot 6, and slot 7 must be marked unused again.
  ASSERT_TRUE(editor.DeleteLayer(1));
  EXPECT_EQ(editor.Sequence().RowAt(1), 6);
  EXPECT_EQ(vb::Trim(LayerAt(1).Name()), "New Layer");
  EXPECT_EQ(editor.SlotOfRow(brickRow), 6);
  EXPECT_EQ(editor.Sequence().Count(), 5);
  EXPECT_FALSE(wall.element.GetLayer(7)->LayerUsed());

  // Zero means that nothing was inserted. With five layers shown, position 8 would leave a gap in
  // the sequence.
  EXPECT_EQ(editor.InsertLayer(8, "x"), 0) << "not next to the layers shown";
  while (editor.Sequence().Count() > 1) ASSERT_TRUE(editor.DeleteLayer(1));
  EXPECT_FALSE(editor.DeleteLayer(1)) << "the only layer is never deleted";
}

TEST_F(AssemblyEditorTest, ChecksRefuseInTableOrderAndKeepTheEdits) {
  // Holds a row number, that of the layer at position 2, as SetDescription expects.
  const int position2 = editor.Sequence().RowAt(2);
  editor.SetThickness(editor.Sequence().RowAt(1), 40.0);  // above 36 in
  editor.SetDescription(position2, "   ");
  std::optional<QRD41::AssemblyCheckFailure> failure;
  // Two faults are present at once. The thickness at position 1 is reported before the blank
  // description at position 2, and a value out of its limits carries message 0 instead of a text
  // of its own.
  EXPECT_EQ(editor.Save(AllTextsValid, &failure), AssemblySaveResult::Invalid);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->field, (AssemblyField{AssemblyField::Kind::Layer, editor.Sequence().RowAt(1), LayerColumn::Thickness}));
  EXPECT_EQ(failure->messageId, 0);
  EXPECT_FLOAT_EQ(LayerAt(1).Thickness(), 40.0f) << "a refused save keeps what the user typed";
  EXPECT_TRUE(editor.Changed());

  editor.SetThickness(editor.Sequence().RowAt(1), 0.625);
  failure = editor.Check(AllTextsValid);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageId, QRD41::kWallTexts.descriptionEmpty);

  // The description is still blank here, so these results also show that the name is checked
  // before the layers. 48 characters is the longest name taken.
  editor.SetName(std::string(49, 'n'));
  EXPECT_EQ(editor.Check(AllTextsValid)->messageId, QRD41::kWallTexts.nameTooLong);
  editor.SetName("");
  EXPECT_EQ(editor.Check(AllTextsValid)->messageId, QRD41::kWallTexts.nameEmpty);

  editor.SetName(std::string(48, 'n'));
  editor.SetDescription(position2, "Concrete");
  EXPECT_FALSE(editor.Check(AllTextsValid));
  const AssemblyField outsideR{AssemblyField::Kind::Layer, QRD41::kOutsideRow, LayerColumn::RValue};
  // Refuses the outside film's R-value and nothing else. The values have just passed with all
  // texts valid, so the failure can only come from the text.
  const auto outsideTextBad = [&](const AssemblyField& f) { return !(f == outsideR); };
  EXPECT_EQ(editor.Check(outsideTextBad)->field, outsideR) << "a text the field refuses also stops the save";
}

// The bar and the apostrophe are refused, while a comma and a double quote remain allowed in
// names.
TEST_F(AssemblyEditorTest, NamesWithListSeparatorsAreRefused) {
  EXPECT_TRUE(QRD41::NameCharactersAccepted("Brick wall, 8\" block"));
  EXPECT_FALSE(QRD41::NameCharactersAccepted("Brick|block"));
  EXPECT_FALSE(QRD41::NameCharactersAccepted("Joe's wall"));
}

// The load engine reads a saved wall with the editor's U-value, and its
// transfer function obeys sum b / sum d = U.
TEST_F(AssemblyEditorTest, SavedWallLoadsInTheLoadEngineAlike) {
  editor.SetName("Editor wall");
  editor.SetResistance(editor.Sequence().RowAt(3), 10.0);
  // Read before the save, so that the engine's value is compared with what the editor showed.
  const double uValue = editor.UValue();
  ASSERT_EQ(editor.Save(AllTextsValid), AssemblySaveResult::Saved);
  EXPECT_FALSE(editor.Changed());
  EXPECT_EQ(editor.Save(AllTextsValid), AssemblySaveResult::NothingToSave);

  // A second wall object on the same database, so the values compared come from the stored record
  // and not from the editor's memory. The index is the one the edited wall holds after its save.
  VTMWallObj10::CWall reader;
  reader.SetDBHandle(project.db);
  reader.SetFileName(project.File(ProjectSchema::WallFileSuffix));
  const auto loaded = VTMDesignLoadObj11::LoadOpaqueAssembly(reader, wall.element.Index());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name, "Editor wall");
  EXPECT_NEAR(loaded->OverallUValue, uValue, 1e-6);
  Assembly::Coefficients b, d;
  for (int16_t n = 1; n <= 12; ++n) {
    b[n] = loaded->BTrans(n);
    d[n] = loaded->DTrans(n);
    // Compared exactly: the engine must get the very coefficients that the edited wall holds after
    // saving.
    EXPECT_EQ(loaded->BTrans(n), wall.element.BTrans(n));
    EXPECT_EQ(loaded->DTrans(n), wall.element.DTrans(n));
  }
  // In steady state the ratio of the sums is the U-value. The tolerance is relative, 0.2 percent
  // of U.
  EXPECT_NEAR(zelkor::test::Sum(b) / zelkor::test::Sum(d), uValue, uValue * 2e-3);
}

// The modal flag is set here. Changed stays false even for a new roof, so Save cannot depend on it
// and must write on each request. The second save has to find the record of the first by its
// index, or the count would become 2.
TEST(QuickAssemblyEditor, SavesARoofEveryTimeItIsAsked) {
  zelkor::test::OpenProject project;
  EditorOn<VTMRoofObj10::CRoof> roof{project, ProjectSchema::RoofFileSuffix, true};
  ASSERT_TRUE(roof.editor.Load(0));
  EXPECT_FALSE(roof.editor.Changed()) << "a quick editor has no unsaved-change flag";
  roof.editor.SetName("Quick roof");
  ASSERT_EQ(roof.editor.Save(AllTextsValid), AssemblySaveResult::Saved);
  EXPECT_EQ(roof.element.Index(), 1);
  ASSERT_EQ(roof.editor.Save(AllTextsValid), AssemblySaveResult::Saved);
  EXPECT_EQ(project.Count("RoofIndex"), 1) << "saving again updates, never duplicates";
}

}  // namespace
