// A stored item holding a value the calculation refuses (an older version's,
// or a damaged file's) opens in its form as it is stored, offscreen, on a
// project the program made: the field is marked with its limits in the units
// shown and the form names what is refused; the form saves the item only once
// it is corrected, and it then reads back through the store that refuses.

#include <gtest/gtest.h>

// clang-format off
#include "VTMSpaceObj10/CSpace.h"  // before Qt: the libraries name variables "slots"
#include "VTMWindowObj10/CWindow.h"
#include "ProjectWithElements.h"
#include "QRD41/app/editors/EditorDialog.h"
#include "QRD41/app/editors/frmAssembly.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/RefusedMark.h"
#include "controls/csUnitNum.h"
#include "units/UnitTable.h"
#include "vb/BinaryFile.h"
// clang-format on

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace QRD41 {
namespace {

class RefusedRecordsTest : public ProjectWithElementsTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  RefusedRecordsTest() { UseUnitSystem(GetParam() == units::kEnglish ? "ENGLISH" : "METRIC"); }
  ~RefusedRecordsTest() override { UseUnitSystem("ENGLISH"); }
  bool Metric() const { return GetParam() == units::kMetric; }
  // The main window shown and active, so that the forms take the focus.
  void ShowMainWindow() {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }

  // A stored item holding a value its limits refuse, as an older version
  // stored it: the library takes it as stored, as an upgrade does.
  int16_t DamagedWall(const std::string& name, const std::function<void(VTMWallObj10::CWall&)>& damage) {
    BoundElement<VTMWallObj10::CWall> bound(WorkFolder(), ProjectSchema::WallFileSuffix);
    bound.element.TakeRecordsAsStored();
    EXPECT_TRUE(bound.element.Load(wall));
    bound.element.Reset(false);  // a new wall, a copy of the fixture's
    bound.element.SetName(name);
    damage(bound.element);
    EXPECT_EQ(bound.element.Save(), Assembly::SaveSucceeded);
    return bound.element.Index();
  }
  int16_t DamagedWindow(const std::string& name, const std::function<void(VTMWindowObj10::CWindow&)>& damage) {
    BoundElement<VTMWindowObj10::CWindow> bound(WorkFolder(), ProjectSchema::WindowFileSuffix);
    bound.element.TakeRecordsAsStored();
    EXPECT_TRUE(bound.element.CreateDefault());
    bound.element.SetName(name);
    damage(bound.element);
    EXPECT_TRUE(bound.element.Save());
    return bound.element.Index();
  }
  int16_t DamagedZone(const std::string& name, const std::function<void(VTMSpaceObj10::CSpace&)>& damage) {
    BoundElement<VTMSpaceObj10::CSpace> bound(WorkFolder(), ProjectSchema::SpaceFileSuffix);
    bound.element.TakeRecordsAsStored();
    EXPECT_TRUE(bound.element.CreateDefault());
    bound.element.SetName(name);
    bound.element.SetFloorArea(1000);
    damage(bound.element);
    EXPECT_TRUE(bound.element.Save());
    return bound.element.Index();
  }
  // Whether the store that refuses reads the item (the calculation's road).
  template <class Element>
  bool ReadsBack(std::string_view suffix, int16_t index) {
    BoundElement<Element> bound(WorkFolder(), suffix);
    return bound.element.Load(index);
  }
  // The tree of the fixture's elements, with the items given under the
  // walls and the unassigned zones.
  void Tree(const std::vector<TreeNodeState>& items) {
    std::vector<TreeNodeState> nodes = {
        {"PROJ", "", "Project", 0, 1, false},         {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
        {"SYS", "PROJ", "Air Systems", 0, 19, false}, {"SYS1", "SYS", "AHU-1", system, tree::kImageAirSystem, false},
        {"LIB", "PROJ", "Libraries", 0, 19, false},   {"WALL", "LIB", "Walls", 0, 19, false},
        {"WIND", "LIB", "Windows", 0, 19, false}};
    nodes.insert(nodes.end(), items.begin(), items.end());
    BuildTree(nodes);
  }
  // Types into a box as the user does, then tabs out of it.
  static void TypeAndTab(QLineEdit& box, const QString& text) {
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Tab);
    QApplication::processEvents();
  }
  // An edit of the name box, which makes the form's item one to save.
  static void Rename(QWidget& form) {
    QLineEdit* name = form.findChild<QLineEdit*>("txtName");
    if (!name) name = form.findChild<QComboBox*>("cboWallAssemblyName")->lineEdit();
    name->setText(name->text() + " B");
    emit name->textEdited(name->text());
  }
  // The control a refused field marks: a unit field's text box, or the control itself.
  static QWidget* Marked(QWidget& form, const char* field) {
    QWidget* control = form.findChild<QWidget*>(field);
    if (auto* unit = qobject_cast<controls::UnitEntry*>(control)) return unit->TextBox();
    return control;
  }
};

struct RefusedCase {
  const char* what;
  const char* node;
  const char* form;
  const char* field;           // the control that shows the refused value
  const char* listedEnglish;   // what the form's notice names, inch-pound
  const char* listedMetric;    // and in SI
  const char* whyEnglish;      // what the marked control tells, inch-pound
  const char* whyMetric;       // and in SI
  const char* correctEnglish;  // the value the engineer types to correct it
  const char* correctMetric;
};

TEST_P(RefusedRecordsTest, ARefusedStoredValueOpensMarkedInItsFormAndIsSavedOnlyOnceCorrected) {
  WriteTree();
  const int16_t absorptivity = DamagedWall("Sun-soaked wall", [](auto& w) { w.SetAbsorptivity(1.5f); });
  // Just past the limit: the field's three decimals alone would show it as 1.000.
  const int16_t nearlyBlack = DamagedWall("Nearly black wall", [](auto& w) { w.SetAbsorptivity(1.0004f); });
  int16_t heavyRow = 0;
  const int16_t heavy = DamagedWall("Dense wall", [&](VTMWallObj10::CWall& w) { w.GetLayer(2)->SetDensity(700); });
  const int16_t glass = DamagedWindow("Old glass", [](auto& w) { w.SetOverallUValue(9); });
  const int16_t small = DamagedZone("Cupboard", [](auto& s) { s.SetFloorArea(0.5f); });
  const int16_t weighty = DamagedZone("Vault", [](auto& s) { s.SetBuildingWeight(280); });
  Tree({{"WALL1", "WALL", "Sun-soaked wall", absorptivity, 9, false},
        {"WALL3", "WALL", "Nearly black wall", nearlyBlack, 9, false},
        {"WALL2", "WALL", "Dense wall", heavy, 9, false},
        {"WIND1", "WIND", "Old glass", glass, 11, false},
        {"ZONE1", "UAZ", "Cupboard", small, tree::kImageZone, false},
        {"ZONE2", "UAZ", "Vault", weighty, tree::kImageZone, false}});
  ASSERT_FALSE(ReadsBack<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix, absorptivity)) << "refused as stored";
  messages.shown.clear();
  ShowMainWindow();

  const RefusedCase cases[] = {
      {"a wall's absorptivity of 1.5", "WALL1", "frmWall", "csUnitNumAbsoptivity",
       "Its absorptivity is 1.5, outside 0 to 1.", "Its absorptivity is 1.5, outside 0 to 1.",
       "Value too high. Maximum: 1.000", "Value too high. Maximum: 1.000", "0.9", "0.9"},
      {"a wall's absorptivity of 1.0004, corrected to its limit", "WALL3", "frmWall", "csUnitNumAbsoptivity",
       "Its absorptivity is 1.0004, outside 0 to 1.", "Its absorptivity is 1.0004, outside 0 to 1.",
       "Value too high. Maximum: 1.000", "Value too high. Maximum: 1.000", "1.000", "1.000"},
      {"a wall layer of 700 lb/ft³", "WALL2", "frmWall", "",
       "Its layer 1 density is 700 lb/ft³, outside 0 to 600 lb/ft³.",
       "Its layer 1 density is 11213 kg/m³, outside 0 to 9611 kg/m³.", "Value too high. Maximum: 600.0 lb/ft³",
       "Value too high. Maximum: 9611 kg/m³", "120", "1922"},
      {"a window's U-value of 9 Btu/h·ft²·°F", "WIND1", "frmWindow", "csUnWindowUValue", "Its overall U-value is 9 ",
       "Its overall U-value is 51.1", "Value too high. Maximum:", "Value too high. Maximum:", "0.5", "2.8"},
      {"a zone of 0.5 ft²", "ZONE1", "frmZone", "csUnFloorArea", "Its floor area is 0.5 ft², outside 1 to 9000000 ft².",
       "Its floor area is 0.0465 m², outside 0.09 to 836127.36 m².", "Value too low. Minimum: 1.0 ft²",
       "Value too low. Minimum: 0.09 m²", "1000", "93"},
      {"a zone's building weight of 280 lb/ft²", "ZONE2", "frmZone", "fraBuildingWeight",
       "Its building weight is 280 lb/ft², outside 0 to 200 lb/ft².",
       "Its building weight is 1367 kg/m², outside 0 to 976.5 kg/m².",
       "Choose Light, Medium or Heavy: its building weight is 280 lb/ft², outside 0 to 200 lb/ft².",
       "Choose Light, Medium or Heavy: its building weight is 1367 kg/m², outside 0 to 976.5 kg/m².", "", ""},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Click(c.node);
    QApplication::processEvents();
    ASSERT_EQ(EditorName(), c.form) << "the form opens, no box: "
                                    << (messages.shown.empty() ? "" : messages.shown.front().text);
    EXPECT_TRUE(messages.shown.empty());
    QWidget& form = *Editor();
    // The zone form stays loaded from test to test: it shows this test's unit system.
    dynamic_cast<EditorDialog&>(form).UnitsChanged();
    std::string field = c.field;
    if (field.empty()) {  // the density of the layer in slot 2, on whichever row shows it
      auto* wallForm = dynamic_cast<frmWall*>(&form);
      ASSERT_NE(wallForm, nullptr);
      for (int row = 1; row < kOutsideRow && heavyRow == 0; ++row)
        if (wallForm->Editor().SlotOfRow(row) == 2) heavyRow = static_cast<int16_t>(row);
      field = "csUnDensity(" + std::to_string(heavyRow) + ")";
    }
    QWidget* marked = Marked(form, field.c_str());
    ASSERT_NE(marked, nullptr) << field;
    EXPECT_TRUE(controls::MarkedRefused(*marked));
    EXPECT_TRUE(marked->toolTip().contains(Metric() ? c.whyMetric : c.whyEnglish)) << marked->toolTip().toStdString();
    int markedControls = 0;
    QStringList markedNames;
    for (QWidget* control : form.findChildren<QWidget*>())
      if (controls::MarkedRefused(*control)) {
        ++markedControls;
        markedNames << control->parentWidget()->objectName() + "/" + control->objectName() + ":" + control->toolTip();
      }
    EXPECT_EQ(markedControls, 1) << "only the refused field: " << markedNames.join("\n").toStdString();
    auto* notice = form.findChild<QLabel*>("lblRefusedValues");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisibleTo(&form));
    EXPECT_EQ(notice->palette().color(QPalette::WindowText), controls::RefusedBackColour())
        << "in the red every form's notice is drawn in";
    EXPECT_TRUE(notice->text().contains(Metric() ? c.listedMetric : c.listedEnglish)) << notice->text().toStdString();
    Screenshot((std::string("Refused-") + c.node + (Metric() ? "-SI" : "")).c_str());

    Rename(form);
    auto& editor = dynamic_cast<EditorDialog&>(form);
    EXPECT_FALSE(editor.SaveData()) << "refused until corrected";
    ASSERT_EQ(messages.shown.size(), 1u);
    if (field == "fraBuildingWeight") {  // no field's limits to show: the box says them
      EXPECT_NE(messages.shown[0].text.find(Metric() ? c.whyMetric : c.whyEnglish), std::string::npos)
          << messages.shown[0].text;
    }
    messages.shown.clear();

    if (auto* unit = qobject_cast<controls::UnitEntry*>(form.findChild<QWidget*>(field.c_str())))
      TypeAndTab(*unit->TextBox(), Metric() ? c.correctMetric : c.correctEnglish);
    else
      form.findChild<QRadioButton*>("optBuildingWeight(1)")->click();
    EXPECT_FALSE(controls::MarkedRefused(*marked)) << "corrected";
    EXPECT_FALSE(notice->isVisibleTo(&form)) << "the notice follows the correction: " << notice->text().toStdString();
    EXPECT_TRUE(editor.SaveData());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  }
  EXPECT_TRUE(ReadsBack<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix, absorptivity));
  EXPECT_TRUE(ReadsBack<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix, nearlyBlack));
  EXPECT_TRUE(ReadsBack<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix, heavy));
  EXPECT_TRUE(ReadsBack<VTMWindowObj10::CWindow>(ProjectSchema::WindowFileSuffix, glass));
  EXPECT_TRUE(ReadsBack<VTMSpaceObj10::CSpace>(ProjectSchema::SpaceFileSuffix, small));
  EXPECT_TRUE(ReadsBack<VTMSpaceObj10::CSpace>(ProjectSchema::SpaceFileSuffix, weighty));
}

// Fault mended: leaving a refused item's editor with nothing typed said
// nothing: the item stayed refused, nothing was stored and no word said why.
// Leaving it names in one box the field still to correct, by its caption
// (not only "the value you entered", which the engineer never typed), the
// editor staying on it as stored; once corrected it is stored and can be left.
TEST_P(RefusedRecordsTest, LeavingARefusedItemUnchangedSaysWhatIsStillToCorrect) {
  WriteTree();
  const int16_t wall = DamagedWall("Sun-soaked wall", [](auto& w) { w.SetAbsorptivity(1.5f); });
  const int16_t glass = DamagedWindow("Old glass", [](auto& w) { w.SetOverallUValue(9); });
  const int16_t small = DamagedZone("Cupboard", [](auto& s) { s.SetFloorArea(0.5f); });
  Tree({{"WALL1", "WALL", "Sun-soaked wall", wall, 9, false},
        {"WIND1", "WIND", "Old glass", glass, 11, false},
        {"ZONE1", "UAZ", "Cupboard", small, tree::kImageZone, false}});
  ShowMainWindow();
  struct Case {
    const char* node;
    const char* form;
    const char* field;
    const char* named;  // in the box, as the form captions the field
    const char* correctEnglish;
    const char* correctMetric;
    std::function<bool()> readsBack;
  };
  const Case cases[] = {
      {"WALL1", "frmWall", "csUnitNumAbsoptivity", "Absorptivity: ", "0.9", "0.9",
       [&] { return ReadsBack<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix, wall); }},
      {"WIND1", "frmWindow", "csUnWindowUValue", "Overall U-Value: ", "0.5", "2.8",
       [&] { return ReadsBack<VTMWindowObj10::CWindow>(ProjectSchema::WindowFileSuffix, glass); }},
      {"ZONE1", "frmZone", "csUnFloorArea", "Floor Area", "1000", "93",
       [&] { return ReadsBack<VTMSpaceObj10::CSpace>(ProjectSchema::SpaceFileSuffix, small); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    Click(c.node);
    QApplication::processEvents();
    ASSERT_EQ(EditorName(), c.form);
    QWidget& form = *Editor();
    dynamic_cast<EditorDialog&>(form).UnitsChanged();
    messages.shown.clear();

    Click("WALL");
    QApplication::processEvents();
    EXPECT_EQ(EditorName(), c.form) << "the editor stays on the item";
    EXPECT_EQ(main->SelectedNode(), Node(c.node));
    ASSERT_EQ(messages.shown.size(), 1u) << "one box says what is still to correct";
    EXPECT_NE(messages.shown[0].text.find(c.named), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(form.focusWidget(), Marked(form, c.field)) << "on the field to correct";
    EXPECT_FALSE(c.readsBack()) << "nothing stored";
    messages.shown.clear();

    auto* unit = qobject_cast<controls::UnitEntry*>(form.findChild<QWidget*>(c.field));
    ASSERT_NE(unit, nullptr);
    TypeAndTab(*unit->TextBox(), Metric() ? c.correctMetric : c.correctEnglish);
    Click("WALL");
    QApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(main->SelectedNode(), Node("WALL"));
    EXPECT_TRUE(c.readsBack());
  }
}

// Fault mended: New Zone on an air system whose project's default zone held
// a ceiling height of 0 showed three boxes and made no zone. The new zone
// opens in the zone form with the height marked; its commit names the field
// in one box, and once corrected it is stored and joins the system.
TEST_P(RefusedRecordsTest, ANewZoneFromARefusedDefaultOpensMarkedAndJoinsItsSystemOnceCorrected) {
  WriteTree();
  {
    BoundElement<VTMSpaceObj10::CSpace> bound(WorkFolder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.CreateDefault());
    bound.element.SetAvgHeight(0);
    vb::BinaryFile file(bound.element.FileName());
    ASSERT_TRUE(bound.element.SaveRecord(file, 0));
  }
  Tree({});
  ShowMainWindow();
  Click("SYS1");
  main->mnuIndSystemspopupNewZone_Click();
  QApplication::processEvents();
  ASSERT_EQ(EditorName(), "frmZone");
  QTreeWidgetItem* zone = main->SelectedNode();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->parent(), Node("SYS1"));
  ASSERT_EQ(messages.shown.size(), 1u) << "one box";
  EXPECT_NE(messages.shown[0].text.find("Avg Ceiling Height"), std::string::npos) << messages.shown[0].text;
  messages.shown.clear();
  QWidget* height = Marked(*Editor(), "csUnCeilingHeight");
  EXPECT_TRUE(controls::MarkedRefused(*height));
  EXPECT_TRUE(height->toolTip().contains(Metric() ? "Minimum: 0.91 m" : "Minimum: 3.0 ft"))
      << height->toolTip().toStdString();
  Screenshot(Metric() ? "Refused-default-zone-SI" : "Refused-default-zone");

  TypeAndTab(*static_cast<QLineEdit*>(height), Metric() ? "2.7" : "9");
  EXPECT_FALSE(controls::MarkedRefused(*height));
  ASSERT_TRUE(dynamic_cast<EditorDialog&>(*Editor()).SaveData());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const int16_t stored = treenode::TagOf(zone);
  ASSERT_GT(stored, 0);
  EXPECT_TRUE(ReadsBack<VTMSpaceObj10::CSpace>(ProjectSchema::SpaceFileSuffix, stored));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM System_Space_Links WHERE System_ID = ? AND Space_ID = ?", {system, stored}),
            1);
}

INSTANTIATE_TEST_SUITE_P(UnitSystems, RefusedRecordsTest, ::testing::Values(units::kEnglish, units::kMetric),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return info.param == units::kEnglish ? std::string("InchPound") : std::string("SI");
                         });

}  // namespace
}  // namespace QRD41
