// Translating a form: captions, tooltips, tags, tabs, toolbar buttons,
// status panels and combo lists come from the text database; what has no
// row shows the mark; empty design texts stay empty.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "QRD41/app/shell/FormTranslation.h"
#include "support/FormApplication.h"
#include "support/ResourceFixture.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"

// A unit-aware field as the forms use it: only its kind name matters here.
class csUnitNumTest : public QWidget {
  Q_OBJECT
};

namespace QRD41 {
namespace {

using Row = zelkor::test::ResourceFixture::Row;

// Holds one form with a control of each kind the translation handles, filled with design texts. A
// test adds rows through the fixture, calls LoadResStrings and compares the controls with those
// rows.
class FormTranslationTest : public ::testing::Test {
 protected:
  FormTranslationTest() {
    fixture.AddMessage(1, "any");
    form.setObjectName("frmTest");
    form.setWindowTitle("Design title");
    auto* layout = new QVBoxLayout(&form);
    // Adding a widget to the form's layout makes it a child of the form, so the form's child tree
    // contains it and the form deletes it.
    for (QWidget* w : std::initializer_list<QWidget*>{name, empty, okButton, tabs, toolbar, combo, edit, statusBar, unitField})
      layout->addWidget(w);
    name->setObjectName("lblName");
    empty->setObjectName("lblEmpty");
    okButton->setObjectName("cmdOK(2)");
    tabs->setObjectName("tabMain");
    tabs->addTab(new QWidget, "One");
    tabs->addTab(new QWidget, "Two");
    // Only the second tab gets a design tooltip, so the tests can tell an empty tooltip from one
    // that needs a text.
    tabs->setTabToolTip(1, "design tip");
    toolbar->setObjectName("tbrMain");
    QAction* save = toolbar->addAction("Save");
    save->setToolTip("Save the project");
    combo->setObjectName("cboWeight");
    combo->addItems({"a", "b", "c"});
    // A position other than the default 0 shows whether replacing the list keeps the selection.
    combo->setCurrentIndex(1);
    edit->setObjectName("txtName");
    edit->setToolTip("design tip");
    edit->setProperty("Tag", "design tag");
    statusBar->setObjectName("sbrMain");
    auto* panel = new QLabel("Ready", statusBar);
    panel->setToolTip("design tip");
    statusBar->addWidget(panel);
    unitField->setObjectName("csUnArea");
  }

  // Declared first because members are built in this order and a QApplication must exist before
  // any widget below is made.
  QApplication& app = zelkor::test::FormApplication();
  zelkor::test::ResourceFixture fixture;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  // Takes the folder, messages and units declared above, so it must stay below them.
  CResource resource{fixture.ProgramFolder(), messages, units};
  QWidget form;
  QLabel* name = new QLabel("Name");
  QLabel* empty = new QLabel;
  QPushButton* okButton = new QPushButton("OK");
  QTabWidget* tabs = new QTabWidget;
  QToolBar* toolbar = new QToolBar;
  QComboBox* combo = new QComboBox;
  QLineEdit* edit = new QLineEdit;
  QStatusBar* statusBar = new QStatusBar;
  csUnitNumTest* unitField = new csUnitNumTest;
};

// The rows cover only some of the design texts; the others must come out as the mark.
TEST_F(FormTranslationTest, StoredTextsReplaceDesignTextsAndMissingOnesAreMarked) {
  // A row gives form, control, index, property and text. Tabs, buttons and panels are numbered
  // from 1 in the key, so Tab2 is the tab at Qt index 1.
  for (const Row& row : std::initializer_list<Row>{
           {"frmTest", "frmTest", "", "CAPTION", "Zone"},
           {"frmTest", "lblName", "", "CAPTION", "Zone name"},
           {"frmTest", "cmdOK", "2", "CAPTION", "&OK"},
           {"frmTest", "tabMain.Tabs.Tab2", "", "CAPTION", "Walls"},
           {"frmTest", "tabMain.Tabs.Tab2", "", "OBJECT.TOOLTIPTEXT", "Walls and windows"},
           {"frmTest", "tbrMain.Buttons.Button1", "", "Object.ToolTipText", "Save the project to disk"},
           {"frmTest", "sbrMain.Panels.Panel1", "", "TEXT", "Ready."},
           {"frmTest", "txtName", "", "TAG", "Name tag"},
       })
    fixture.AddControl(row);
  ASSERT_TRUE(LoadResStrings(resource, form));

  EXPECT_EQ(form.windowTitle(), "Zone");
  EXPECT_EQ(name->text(), "Zone name");
  EXPECT_EQ(okButton->text(), "&OK") << "a control array member is looked up with its index";
  // The rows name Tab2 only, so the design text "One" gives way to the mark.
  EXPECT_EQ(tabs->tabText(0), "??????");
  EXPECT_EQ(tabs->tabText(1), "Walls");
  EXPECT_EQ(tabs->tabToolTip(0), "") << "an empty design tooltip is not translated";
  EXPECT_EQ(tabs->tabToolTip(1), "Walls and windows");
  QAction* button = toolbar->actions().at(0);
  EXPECT_EQ(button->toolTip(), "Save the project to disk");
  // The button's tooltip text is also stored as its Tag, though no TAG row exists for it.
  EXPECT_EQ(button->property("Tag").toString(), "Save the project to disk");
  EXPECT_EQ(statusBar->findChild<QLabel*>()->text(), "Ready.");
  EXPECT_EQ(statusBar->findChild<QLabel*>()->toolTip(), "??????");
  EXPECT_EQ(empty->text(), "") << "an empty caption stays empty";
  EXPECT_EQ(edit->toolTip(), "??????");
  EXPECT_EQ(edit->property("Tag").toString(), "Name tag");
  EXPECT_EQ(resource.CurrentForm(), "frmTest");
}

TEST_F(FormTranslationTest, ComboGetsItsStoredListAndKeepsItsPosition) {
  // The index column carries the list position: row "2" becomes entry 2, with 2 as its item data
  // as well.
  for (int i = 0; i < 3; ++i)
    fixture.AddControl({"frmTest", "cboWeight", std::to_string(i), "DROPDOWNTEXT", "Weight " + std::to_string(i)});
  ASSERT_TRUE(LoadResStrings(resource, form));
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(2), "Weight 2");
  EXPECT_EQ(combo->itemData(2).toInt(), 2);
  EXPECT_EQ(combo->currentIndex(), 1);
}

// The order of the loads matters: the form first without limit texts, then the form holding the
// limit labels, then the first form again.
TEST_F(FormTranslationTest, UnitFieldsGetTheLimitTextsOfTheFormOrTheRememberedOnes) {
  ASSERT_TRUE(LoadResStrings(resource, form));
  EXPECT_FALSE(unitField->property("TranslationStrings").isValid()) << "nothing to hand over yet";

  QWidget limits;
  limits.setObjectName("frmLimits");
  for (const char* label : {"lblMax", "lblMin", "lblNoLimits", "lblValTooHigh", "lblValTooLow", "lblInvalidInput"}) {
    // Dropping the three letters "lbl" gives each label its own text, such as "Max" for lblMax.
    fixture.AddControl({"frmLimits", label, "", "CAPTION", std::string(label).substr(3)});
    // The label needs some design text, since an empty caption would stay empty despite its row.
    auto* l = new QLabel("x", &limits);
    l->setObjectName(label);
  }
  ASSERT_TRUE(LoadResStrings(resource, limits));
  ASSERT_TRUE(LoadResStrings(resource, form));
  const QStringList texts = unitField->property("TranslationStrings").toStringList();
  // Four of the texts arrive with a trailing space, "NoLimits" without one, and the sixth place
  // stays empty although lblInvalidInput has a row.
  EXPECT_EQ(texts, (QStringList{"Max ", "Min ", "NoLimits", "ValTooHigh ", "ValTooLow ", ""}))
      << "the remembered texts, without the invalid-input text";
}

// The file goes after the resource object was built, so the failure shows up in the load itself.
// The design texts must then remain, without marks.
TEST_F(FormTranslationTest, UnreadableDatabaseLeavesTheFormAsDesigned) {
  std::filesystem::remove(fixture.ProgramFolder() / "Resource.mdb");
  EXPECT_FALSE(LoadResStrings(resource, form));
  EXPECT_EQ(form.windowTitle(), "Design title");
  EXPECT_EQ(name->text(), "Name");
}

// Only a number in brackets at the end counts as an index: the 2 in "cboWindowType2(3)" stays in
// the name, and "odd(x)" is kept whole.
TEST(ControlKeyTest, ArrayMembersSplitIntoNameAndIndex) {
  EXPECT_EQ(ControlKeyOf("cboWindowType2(3)").name, "cboWindowType2");
  EXPECT_EQ(ControlKeyOf("cboWindowType2(3)").index, "3");
  EXPECT_EQ(ControlKeyOf("cboWindowType2").index, "");
  EXPECT_EQ(ControlKeyOf("odd(x)").name, "odd(x)");
}

}  // namespace
}  // namespace QRD41


#include "FormTranslationTest.moc"
