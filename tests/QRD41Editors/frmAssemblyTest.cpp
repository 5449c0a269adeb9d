// The wall and roof editors offscreen, on a blank project: edits reach the
// wall and its totals, a refused save keeps the edits, a unit change keeps
// them too, names refuse list separators however they arrive, and the quick
// editor saves once on OK.

#include "QRD41/app/editors/frmAssembly.h"

#include <gtest/gtest.h>

#include "EditorFormFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ProjectSchema/ProjectFiles.h"
#include "Vrbex11/Merge.h"
#include "vb/Convert.h"
#include "xml/DOMDocument.h"
#include "QRD41/model/shell/basZelkor.h"
#include "support/TempDir.h"
#include "units/UnitTable.h"

namespace {

using namespace QRD41;

using AssemblyFormTest = zelkor::test::EditorFormFixture;

TEST_F(AssemblyFormTest, EditsReachTheWallAndItsTotals) {
  frmWall form(kWallForm);
  ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
  EXPECT_EQ(Find<QComboBox>(form, "cboWallAssemblyName").currentText().toStdString(),
            "Brick Veneer, 2 in Insulation, 8 in Concrete");
  EXPECT_FALSE(Find<QWidget>(form, "frmLayer(6)").isVisibleTo(&form)) << "five layers, five rows";
  EXPECT_TRUE(Find<QWidget>(form, "frmLayer(5)").isVisibleTo(&form));

  Field(form, "csUnThickness(2)").SetValue(12.0);  // the concrete, k = 1
  EXPECT_FLOAT_EQ(static_cast<float>(Field(form, "csUnRValue(2)").Value()), 1.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(Field(form, "csUnWeight(2)").Value()), 140.0f);
  const double total = form.Object().GetTotalThermalResistance();
  EXPECT_NEAR(Field(form, "csUnTotalRValue").Value(), total, 1e-6);
  EXPECT_NEAR(Field(form, "csUnitNumOverAllUValue").Value(), 1 / total, 1e-6);

  Find<QComboBox>(form, "cboOutsideSurfaceColor").setCurrentIndex(2);
  EXPECT_FLOAT_EQ(static_cast<float>(Field(form, "csUnitNumAbsoptivity").Value()), 0.9f);
  zelkor::test::SaveScreenshot(form, "frmWall");

  ASSERT_TRUE(form.SaveData());
  EXPECT_EQ(form.Object().Index(), 1);
  EXPECT_FLOAT_EQ(project.Scalar("SELECT fOverallUValue FROM WallIndex WHERE nIndex = 1").AsSingle(),
                  static_cast<float>(1 / total));
  EXPECT_TRUE(messages.shown.empty());
}

// Fault mended: the layer columns read "Btu/lb·°F" where the U-value field
// read "BTU/hr-ft²-F" and the wall report "BTU/lb/F". Each column names its
// unit as the program does everywhere, as its fields and the report's
// columns of the same unit do, in both unit systems.
TEST_F(AssemblyFormTest, TheLayerColumnsNameTheirUnitsAsTheProgramDoes) {
  frmWall form(kWallForm);
  ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
  const char* columns[] = {"csUnThickness(2)", "csUnDensity(2)", "csUnSpecificHeat(2)", "csUnRValue(2)",
                           "csUnWeight(2)"};
  for (int32_t system : {units::kEnglish, units::kMetric}) {
    SCOPED_TRACE(system);
    converter.SetMetricFlag(system);
    form.UnitsChanged();
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(Find<QLabel>(form, ("lblUnits(" + std::to_string(c) + ")").c_str()).text().toStdString(),
                converter.UnitLabel(Field(form, columns[c]).Units()))
          << columns[c];
    EXPECT_EQ(Field(form, "csUnitNumOverAllUValue").UnitLabel()->text().toStdString(),
              converter.UnitLabel(units::kUValue));
  }
  converter.SetMetricFlag(units::kEnglish);
}

// A board of 1.8 lb/ft³, 3 in thick, weighs 1.8 × 3/12 = 0.45 lb/ft²: 0.5 to
// one decimal on the form as in the wall input report, though the stored
// Single nearest 0.45 is a little below it.
TEST_F(AssemblyFormTest, AStoredValueRoundsOnTheFormAsInTheReport) {
  frmWall form(kWallForm);
  ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
  Field(form, "csUnThickness(2)").SetValue(3.0);
  Field(form, "csUnDensity(2)").SetValue(1.8);
  ASSERT_LT(static_cast<double>(0.45f), 0.45);  // the Single nearest 0.45
  EXPECT_EQ(Field(form, "csUnWeight(2)").TextBox()->text().toStdString(), "0.5");
}

// A layer's R-value, and the total (11.93 on the form against 11.935 in the
// report's totals row, before), show the digits of the wall and roof input
// reports' R-value column, in both unit systems, while the layer keeps the
// exact value.
TEST_F(AssemblyFormTest, ALayersRValueShowsTheSameDigitsAsTheInputReports) {
  for (const char* definitionFile : {"QRDWall_qdf.xml", "QRDRoof_qdf.xml"}) {
    xml::DOMDocument definition;
    ASSERT_TRUE(definition.load(std::filesystem::path(ZELKOR_SOURCE_DIR) / "data/reports" / definitionFile));
    const xml::Node column = definition.selectSingleNode("//column[@label='R-value']");
    ASSERT_TRUE(column);
    const std::string english = column.getAttribute("format").value_or("");
    const std::string metric = column.getAttribute("formatmetric").value_or("");
    for (const int32_t unitSystem : {units::kEnglish, units::kMetric}) {
      converter.SetMetricFlag(unitSystem);
      frmWall form(kWallForm);
      ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
      for (const double r : {0.56004, 12.3456, 0.0625}) {
        SCOPED_TRACE(std::string(definitionFile) + " " + std::to_string(unitSystem) + " " + vb::Str(r));
        controls::csUnitNum& field = Field(form, "csUnRValue(2)");
        field.SetValue(r);
        EXPECT_DOUBLE_EQ(field.Value(), r);
        EXPECT_EQ(field.TextBox()->text().toStdString(),
                  Vrbex11::FormatValue(vb::Str(r), units::kRValue, english, metric, converter));
        controls::csUnitNum& total = Field(form, "csUnTotalRValue");
        EXPECT_EQ(total.TextBox()->text().toStdString(),
                  Vrbex11::FormatValue(vb::Str(total.Value()), units::kRValue, english, metric, converter))
            << "the totals row";
      }
    }
  }
  converter.SetMetricFlag(units::kEnglish);
}

TEST_F(AssemblyFormTest, RefusedSaveOnUnloadAsksAndKeepsTheEdits) {
  frmWall form(kWallForm);
  ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
  form.show();
  Find<QComboBox>(form, "cboLayerDescription(3)").setEditText("");

  messages.answers = {MsgAnswer::OK, MsgAnswer::No};
  EXPECT_FALSE(form.Unload()) << "No goes back to the field";
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, Text(kWallTexts.descriptionEmpty));
  EXPECT_EQ(messages.shown[1].buttons, MsgButtons::YesNo);
  EXPECT_TRUE(form.Editor().Changed());
  EXPECT_EQ(project.Count("WallIndex"), 0);

  messages.answers = {MsgAnswer::OK, MsgAnswer::Yes};
  EXPECT_TRUE(form.Unload()) << "Yes discards";
  EXPECT_EQ(project.Count("WallIndex"), 0);
}

TEST_F(AssemblyFormTest, UnitChangeKeepsUnsavedEdits) {
  frmWall form(kWallForm);
  ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
  Field(form, "csUnThickness(2)").SetValue(10.0);
  converter.SetMetricFlag(units::kMetric);
  form.UnitsChanged();
  EXPECT_DOUBLE_EQ(Field(form, "csUnThickness(2)").Value(), 10.0);
  EXPECT_EQ(Field(form, "csUnThickness(2)").TextBox()->text().toStdString(), "254.0");
  EXPECT_EQ(Find<QLabel>(form, "lblUnits(0)").text().toStdString(), "mm");
  EXPECT_FLOAT_EQ(form.Object().GetLayer(3)->Thickness(), 10.0f);
  zelkor::test::SaveScreenshot(form, "frmWall-metric");
}

TEST_F(AssemblyFormTest, NamesRefuseListSeparatorsTypedOrPasted) {
  frmWall form(kWallForm);
  ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
  QLineEdit& name = *Find<QComboBox>(form, "cboWallAssemblyName").lineEdit();
  name.clear();
  name.insert("Joe's wall");
  EXPECT_EQ(name.text().toStdString(), "") << "the whole inserted text is refused";
  name.insert("North|South");
  EXPECT_EQ(name.text().toStdString(), "");
  name.insert("North wall");
  EXPECT_EQ(form.Editor().Name(), "North wall");
}

TEST_F(AssemblyFormTest, QuickRoofEditorSavesOnceOnOK) {
  frmRoof form(kRoofModalForm);
  ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
  int registered = 0;
  form.completion.onSaved = [&](int16_t index, const std::string&) {
    ++registered;
    EXPECT_EQ(index, 1);
  };
  zelkor::test::SaveScreenshot(form, "frmRoofModal");
  Find<QComboBox>(form, "cboRoofAssemblyName").setEditText("Quick roof");
  Find<QPushButton>(form, "cmdOK").click();
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(project.Count("RoofIndex"), 1);
}

// Picking a library assembly fills every layer from the library and the
// surface resistances from its films; a material name typed in other letter
// case takes the material when the box is left.
TEST_F(AssemblyFormTest, LibraryPicksFillTheLayersAndTheSurfaceResistances) {
  frmWall form(kWallForm);
  ASSERT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
  QComboBox& names = Find<QComboBox>(form, "cboWallAssemblyName");
  const AssemblyLibraries& libraries = form.Libraries();
  ASSERT_GT(libraries.assemblies.size(), 1u);
  ASSERT_EQ(names.count(), static_cast<int>(libraries.assemblies.size()));
  form.Object().SetInsideSurfaceResistance(5.0f);  // stale header values the pick must refresh
  form.Object().SetOutsideSurfaceResistance(5.0f);
  const int entry = names.count() - 1;
  const Assembly::ElementRecord& picked = libraries.assemblies[static_cast<std::size_t>(entry)];
  names.setCurrentIndex(entry);
  emit names.activated(entry);

  int middleLayers = 0;
  double resistance = 0;
  for (int16_t slot = 1; slot <= 10; ++slot) {
    const bool middle = slot > 1 && slot < 10;
    if (middle && picked.Layers(slot).LayerUsed.raw != -1) continue;
    middleLayers += middle ? 1 : 0;
    resistance += picked.Layers(slot).ThermalResistance;
  }
  EXPECT_EQ(form.Editor().Sequence().Count(), middleLayers);
  EXPECT_EQ(form.Editor().Name(), vb::Trim(picked.Assembly.Name.Get()));
  EXPECT_FLOAT_EQ(form.Object().InsideSurfaceResistance(), picked.Layers(1).ThermalResistance);
  EXPECT_FLOAT_EQ(form.Object().OutsideSurfaceResistance(), picked.Layers(10).ThermalResistance);
  EXPECT_NEAR(Field(form, "csUnitNumOverAllUValue").Value(), 1.0 / resistance, 1e-5);
  EXPECT_EQ(form.SelectedLayer(), form.Editor().Sequence().RowAt(1));
  form.show();
  zelkor::test::SaveScreenshot(form, "frmWall-library");

  const int row = form.Editor().Sequence().RowAt(1);
  const Assembly::LayerRecord& material = libraries.materials.back();
  QComboBox& description = Find<QComboBox>(form, QString("cboLayerDescription(%1)").arg(row).toLatin1().constData());
  description.setEditText(QString::fromStdString(vb::Trim(material.Name.Get())).toUpper());
  emit description.lineEdit()->editingFinished();
  const auto& layer = *form.Editor().LayerOfRow(row);
  EXPECT_EQ(vb::Trim(layer.Name()), vb::Trim(material.Name.Get()));
  EXPECT_FLOAT_EQ(layer.Thickness(), material.Thickness);
  EXPECT_FLOAT_EQ(layer.ThermalResistance(), material.ThermalResistance);
  EXPECT_FLOAT_EQ(layer.Density(), material.Density);
  EXPECT_TRUE(form.SaveData());
}

TEST_F(AssemblyFormTest, MissingLibrariesAreNamedAndLeaveTheListsEmpty) {
  zelkor::test::TempDir emptyProgramFolder;
  frmRoof form(kRoofForm);
  ASSERT_TRUE(form.Open(project.Folder(), emptyProgramFolder.path(), 0));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("QRD41RLE.RO"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("QRD41MLE.RO"), std::string::npos);
  EXPECT_EQ(Find<QComboBox>(form, "cboRoofAssemblyName").count(), 0);
  EXPECT_EQ(Find<QComboBox>(form, "cboLayerDescription(1)").count(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(emptyProgramFolder.path()));
  frmRoof again(kRoofForm);
  ASSERT_TRUE(again.Open(project.Folder(), emptyProgramFolder.path(), 0));
  EXPECT_EQ(messages.shown.size(), 1u) << "a missing library is told once";
}

}  // namespace
