// What an engineer types into a wall's layer table, on a shown editor with
// the program's answer to refused values: a comma is refused naming the
// decimal point (this program also runs under a decimal-comma locale), a
// thickness past the resistance limit is refused and the material kept, the
// row pop-up acts on the row whose marker was clicked, and a refusal stays
// on the status bar until the next key.

// The form first: its libraries name variables "slots", which Qt defines.
// clang-format off
#include "QRD41/app/editors/frmAssembly.h"
#include "EditorFormFixture.h"
// clang-format on

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"

namespace {

using namespace QRD41;

class LayerEntryTest : public zelkor::test::EditorFormFixture {
 protected:
  LayerEntryTest() {
    gShowStatus = [this](const std::string& text) { status.push_back(text); };
    InstallUnitFieldMessages(true);
    EXPECT_TRUE(form.Open(project.Folder(), ZELKOR_PROG_DIR, 0));
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  ~LayerEntryTest() override {
    InstallUnitFieldMessages(false);
    gShowStatus = nullptr;
  }

  // The row of the default wall's layer whose name holds `part`.
  int RowNamed(const std::string& part) {
    for (int p = 1; p <= form.Editor().Sequence().Count(); ++p) {
      const int row = form.Editor().Sequence().RowAt(p);
      if (vb::Trim(form.Editor().LayerOfRow(row)->Name()).find(part) != std::string::npos) return row;
    }
    ADD_FAILURE() << "no layer named " << part;
    return 1;
  }
  controls::csUnitNum& Cell(const char* column, int row) {
    return Field(form, QString("%1(%2)").arg(column).arg(row).toLatin1().constData());
  }
  // Types `text` into a cell as the user does, then tabs out of it.
  void TypeAndLeave(controls::csUnitNum& cell, const QString& text) {
    QLineEdit& box = *cell.TextBox();
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, text);
    typed = box.text();
    QTest::keyClick(&box, Qt::Key_Tab);
  }

  frmWall form{kWallForm};
  std::vector<std::string> status;
  QString typed;  // what the box held when it was left
};

// "2,5" is neither 25 nor 2.5: the cell keeps the comma typed and refuses it
// when left, naming the column, the decimal point and the limits; the layer
// keeps its value.
TEST_F(LayerEntryTest, ACommaInALayerCellIsRefusedNamingTheDecimalPoint) {
  const int row = RowNamed("Polystyrene");
  struct Case {
    const char* column;
    const char* heading;
    const char* text;
  } const cases[] = {{"csUnThickness", "Thickness", "2,5"}, {"csUnRValue", "R-Value", "0,75"}};
  for (const Case& c : cases) {
    controls::csUnitNum& cell = Cell(c.column, row);
    const double before = cell.Value();
    status.clear();
    TypeAndLeave(cell, c.text);
    EXPECT_EQ(typed, c.text) << "the comma reaches the box, never dropped";
    EXPECT_DOUBLE_EQ(cell.Value(), before) << c.column;
    ASSERT_FALSE(status.empty()) << c.column;
    EXPECT_EQ(status.back().rfind(std::string(c.heading) + ": Invalid input. Type \".\" as the decimal point", 0), 0u)
        << status.back();
    EXPECT_NE(status.back().find("Maximum: "), std::string::npos) << status.back();
  }
  EXPECT_FLOAT_EQ(form.Editor().LayerOfRow(row)->Thickness(), 2.0f);
  zelkor::test::SaveScreenshot(form, "frmWall-comma-refused");
}

// The default wall's 2 in of extruded polystyrene, R 5 per inch (k = 1 / 60
// Btu·ft/h·ft²·°F): 25 in would give 25 / 12 × 60 = 125, past the limit of
// 99.99999, so it is refused at the thickest layer that keeps within it
// (99.99999 × 12 / 60 = 20 in) and the conductivity stays; 3 in then gives
// 3 / 12 × 60 = 15, as on a fresh wall.
TEST_F(LayerEntryTest, AThicknessPastTheResistanceLimitIsRefusedAndTheMaterialKept) {
  const int row = RowNamed("Polystyrene");
  controls::csUnitNum& thickness = Cell("csUnThickness", row);
  const float conductivity = form.Editor().LayerOfRow(row)->Conductivity();
  ASSERT_FLOAT_EQ(conductivity, 1.0f / 60);

  status.clear();
  TypeAndLeave(thickness, "25");
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), "Thickness: Value too high. Maximum: 20.000 in");
  const auto& layer = *form.Editor().LayerOfRow(row);
  EXPECT_FLOAT_EQ(layer.Conductivity(), conductivity) << "the material never changes for a thickness";
  EXPECT_FLOAT_EQ(layer.Thickness(), 2.0f);
  EXPECT_FLOAT_EQ(layer.ThermalResistance(), 10.0f);

  TypeAndLeave(thickness, "3");
  EXPECT_FLOAT_EQ(layer.ThermalResistance(), 15.0f);
  EXPECT_EQ(Cell("csUnRValue", row).TextBox()->text().toStdString(), "15.000");
  TypeAndLeave(thickness, "20");
  EXPECT_LE(layer.ThermalResistance(), kResistanceLimit) << "the limit itself is taken";
  EXPECT_TRUE(form.SaveData());
}

// The pop-up comes from the marker clicked while the focus stays in another
// row; closing the pop-up gives that row its focus back before the command
// runs.
TEST_F(LayerEntryTest, TheRowPopUpDeletesTheRowWhoseMarkerWasClicked) {
  const int insulation = RowNamed("Polystyrene");
  const int airSpace = RowNamed("Air");
  Cell("csUnThickness", insulation).TextBox()->setFocus();
  ASSERT_EQ(form.SelectedLayer(), insulation);

  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
      if (action->text().startsWith("Delete"))
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  });
  QLabel& marker = Find<QLabel>(form, QString("lblMarker(%1)").arg(airSpace).toLatin1().constData());
  emit marker.customContextMenuRequested(marker.rect().center());

  EXPECT_EQ(form.Editor().Sequence().PositionOf(airSpace), 0) << "the air space is deleted";
  EXPECT_NE(form.Editor().Sequence().PositionOf(insulation), 0) << "the focused row stays";
  EXPECT_EQ(form.Editor().Sequence().Count(), 4);
}

// Fault mended: the pop-up read "Insert    Alt+Ins" and "Delete   Alt+Del",
// texts outside the program's text set with their keys padded in by spaces.
// Its commands carry the program's texts, and their keys show as a menu
// shows keys.
TEST_F(LayerEntryTest, TheRowPopUpNamesItsCommandsInTheProgramsTexts) {
  QStringList shown;
  QTimer::singleShot(0, [&shown] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
      shown << action->text() + " | " + action->shortcut().toString(QKeySequence::NativeText);
    menu->close();
  });
  QLabel& marker = Find<QLabel>(form, QString("lblMarker(%1)").arg(RowNamed("Air")).toLatin1().constData());
  emit marker.customContextMenuRequested(marker.rect().center());
  EXPECT_EQ(shown, QStringList({QString::fromStdString(Text(6145)) + " | Alt+Ins",
                                QString::fromStdString(Text(6146)) + " | Alt+Del"}));
}

// With no option for messages, the refusal is read on the status bar: the
// help of the field the focus moved to waits until the next key.
TEST_F(LayerEntryTest, ARefusalStaysOnTheStatusBarUntilTheNextKey) {
  const int row = RowNamed("Polystyrene");
  TypeAndLeave(Cell("csUnDensity", row), "1,5");
  ASSERT_FALSE(status.empty());
  EXPECT_NE(status.back().find("Invalid input. Type \".\""), std::string::npos) << status.back();
  EXPECT_TRUE(messages.shown.empty()) << "no box unless the option asks for one";

  QLineEdit& next = *Cell("csUnSpecificHeat", row).TextBox();
  ASSERT_TRUE(next.hasFocus());
  QTest::keyClick(&next, Qt::Key_End);
  EXPECT_EQ(status.back().rfind(Text(6143), 0), 0u) << "the focused field's help, after the key: " << status.back();
}

}  // namespace
