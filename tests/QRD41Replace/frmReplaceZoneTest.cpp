// The replace dialog offscreen on a project of three zones: the values typed
// in either unit system are stored alike, an Apply shows the replaced values
// in the zone form open on a changed zone (whose commit then keeps them),
// and the seven tabs for review.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "ZoneProject.h"
#include "QRD41/app/replace/frmReplaceZone.h"
#include "QRD41/app/zone/frmZone.h"
// clang-format on

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/zone/ZoneGeneralTab.h"
#include "QRD41/model/shell/CResource.h"
#include "controls/csUnitNum.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"

namespace QRD41 {
namespace {

using VTMSpaceObj10::CSpace;

class ReplaceDialogTest : public ::testing::Test {
 protected:
  ReplaceDialogTest() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    gstrUnits = "ENGLISH";
    InitializeGlobalData();
    for (const char* name : {"Lobby", "Office", "Store"})
      zones.push_back(
          project.StoreZone(name, [&](CSpace& s) { s.SetAvgHeight(std::string(name) == "Store" ? 12.0f : 10.0f); }));
  }
  ~ReplaceDialogTest() override {
    gstrUnits = "ENGLISH";
    converter.SetMetricFlag(units::kEnglish);
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
  }
  void UseMetric() {
    gstrUnits = "METRIC";
    converter.SetMetricFlag(units::kMetric);
  }
  std::unique_ptr<frmReplaceZone> Open(std::vector<int16_t> chosen) {
    auto dialog = std::make_unique<frmReplaceZone>(project.Folder(), ZELKOR_PROG_DIR, std::move(chosen));
    SetUnitSystem(*dialog);
    return dialog;
  }
  // What the user does in a number box: types over its text, then leaves it.
  static void Type(controls::UnitEntry& field, const QString& text) {
    field.TextBox()->setText(text);
    emit field.TextBox()->textEdited(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field.TextBox(), &out);
  }

  QApplication& app = zelkor::test::FormApplication();
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
  test::ZoneProject project;
  std::vector<int16_t> zones;
};

// The same height typed in feet or in metres is stored alike.
TEST_F(ReplaceDialogTest, MetricAndInchPoundEntriesStoreTheSameValue) {
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric ? "metric" : "inch-pound");
    if (metric) UseMetric();
    auto dialog = Open({zones[2]});
    ASSERT_EQ(dialog->cmbTypeData->currentIndex(), 0);  // the average height
    dialog->optYes->click();
    Type(*dialog->csUnNewValue, metric ? "3.3528" : "11.0");
    EXPECT_TRUE(dialog->cmdApply->isEnabled());
    dialog->cmdApply->click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().icon, MsgIcon::None) << messages.shown.back().text;
    EXPECT_EQ(project.Load(zones[2])->AvgHeight(), 11.0f);
    EXPECT_FALSE(dialog->cmdApply->isEnabled()) << "until the next change";
    // Back to 12 ft for the other unit system.
    Type(*dialog->csUnNewValue, metric ? "3.6576" : "12.0");
    dialog->cmdApply->click();
    EXPECT_EQ(project.Load(zones[2])->AvgHeight(), 12.0f);
  }
}

// One zone, one value: the completion says so in the singular.
TEST_F(ReplaceDialogTest, OneZoneAndOneValueAreToldInTheSingular) {
  auto dialog = Open({zones[0]});
  Type(*dialog->csUnOldValue, "10.0");
  Type(*dialog->csUnNewValue, "11.0");
  dialog->cmdOK->click();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text,
            Text(3614) + "1" + Text(3630) + "\r\n1 " + dialog->cmbTypeData->currentText().toStdString() + Text(3631));
}

// The zone form open on a zone the replace changed shows the new value at
// once: its commit keeps it instead of writing the old value back.
TEST_F(ReplaceDialogTest, TheOpenZoneFormShowsTheReplacedValueAndItsCommitKeepsIt) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), zones[0]));
  auto dialog = Open(zones);
  dialog->onReplaced = [&](const std::vector<int16_t>& changed) { form.ReloadIfChanged(changed); };
  Type(*dialog->csUnOldValue, "10.0");
  Type(*dialog->csUnNewValue, "11.0");
  ASSERT_TRUE(dialog->cmdOK->isEnabled());
  dialog->cmdOK->click();
  ASSERT_FALSE(messages.shown.empty());
  // 3 zones chosen, 2 changed (the store is 12 ft high).
  EXPECT_EQ(messages.shown.back().text,
            Text(3614) + "3" + Text(3615) + "\r\n2 " + dialog->cmbTypeData->currentText().toStdString() + Text(3616));
  EXPECT_DOUBLE_EQ(form.general->csUnCeilingHeight->Value(), 11.0);
  form.general->txtName->setText("Lobby East");  // an edit, then the commit
  emit form.general->txtName->textEdited("Lobby East");
  ASSERT_TRUE(form.SaveZoneData());
  EXPECT_EQ(project.Load(zones[0])->AvgHeight(), 11.0f);
  EXPECT_EQ(project.Load(zones[1])->AvgHeight(), 11.0f);
  EXPECT_EQ(project.Load(zones[2])->AvgHeight(), 12.0f);
}

// Old and new value alike, or a list item without a new value: no run.
TEST_F(ReplaceDialogTest, TheButtonsWaitForAValueThatReplaces) {
  auto dialog = Open(zones);
  EXPECT_TRUE(dialog->optNo->isChecked());
  EXPECT_FALSE(dialog->cmdOK->isEnabled()) << "nothing typed";
  dialog->cmbTypeData->setCurrentIndex(1);  // building weight: a list
  EXPECT_TRUE(dialog->cboNewValue->isVisibleTo(dialog.get()));
  EXPECT_FALSE(dialog->csUnNewValue->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->cboNewValue->currentIndex(), -1);
  dialog->optYes->click();
  EXPECT_FALSE(dialog->cboOldValue->isVisibleTo(dialog.get()));
  dialog->cmdApply->click();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, Text(3681));
  EXPECT_EQ(project.Load(zones[0])->BuildingWeight(), project.Load(zones[1])->BuildingWeight());
}

// A value typed outside the limits stays shown and is refused with them;
// put back to the minimum, the next click would have written that minimum
// into every zone.
TEST_F(ReplaceDialogTest, AValueOutsideItsLimitsIsRefusedWithThemAndNothingChanges) {
  const std::vector<std::pair<bool, QString>> typed = {{false, "200"}, {false, "2"}, {true, "40"}, {true, "0.5"}};
  for (const auto& [metric, text] : typed) {
    SCOPED_TRACE(text.toStdString());
    if (metric) UseMetric();
    auto dialog = Open(zones);
    dialog->optYes->click();
    Type(*dialog->csUnNewValue, text);
    EXPECT_TRUE(dialog->csUnNewValue->TextBox()->text().startsWith(text));
    messages.shown.clear();
    dialog->cmdOK->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, gstrInvalidValueMsg + "\r\n" + dialog->csUnNewValue->LimitsText().toStdString());
    EXPECT_NE(messages.shown[0].text.find(metric ? "36.58 m" : "120.0 ft"), std::string::npos);
    EXPECT_EQ(project.Load(zones[0])->AvgHeight(), 10.0f);
    EXPECT_EQ(project.Load(zones[2])->AvgHeight(), 12.0f);
  }
}

// No value the engineer did not type is ever written: an entry refused as
// no number leaves the box as it was before (empty), and a page of items
// turned by the arrows on the tab strip, there and back, empties it; the
// buttons then wait, and Enter writes nothing. Put back to the item's
// minimum, the next Enter would have made every zone 0.91 m high.
TEST_F(ReplaceDialogTest, NoValueTheEngineerDidNotTypeIsWritten) {
  const std::vector<std::pair<const char*, std::function<void(frmReplaceZone&)>>> untyped = {
      {"2,9 refused", [](frmReplaceZone& d) { Type(*d.csUnNewValue, "2,9"); }},
      {"letters refused", [](frmReplaceZone& d) { Type(*d.csUnNewValue, "drei"); }},
      {"page turned and back",
       [](frmReplaceZone& d) {
         Type(*d.csUnNewValue, "3.3528");
         d.SSReplace->setFocus();
         QTest::keyClick(d.SSReplace, Qt::Key_Right);
         QTest::keyClick(d.SSReplace, Qt::Key_Left);
       }},
  };
  UseMetric();
  for (const auto& [what, act] : untyped) {
    SCOPED_TRACE(what);
    auto dialog = Open(zones);
    dialog->show();
    dialog->optYes->click();
    act(*dialog);
    EXPECT_TRUE(dialog->csUnNewValue->TextBox()->text().isEmpty())
        << dialog->csUnNewValue->TextBox()->text().toStdString();
    EXPECT_FALSE(dialog->cmdOK->isEnabled());
    messages.shown.clear();
    QTest::keyClick(dialog->csUnNewValue->TextBox(), Qt::Key_Return);
    dialog->cmdOK->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(project.Load(zones[0])->AvgHeight(), 10.0f);
    EXPECT_EQ(project.Load(zones[2])->AvgHeight(), 12.0f);
  }
}

// Enter with the box still holding "2,9" refuses it there, as leaving the
// box would, and writes nothing.
TEST_F(ReplaceDialogTest, EnterOnAnEntryThatIsNoNumberWritesNothing) {
  UseMetric();
  auto dialog = Open(zones);
  dialog->show();
  dialog->optYes->click();
  dialog->csUnNewValue->TextBox()->setFocus();
  QTest::keyClicks(dialog->csUnNewValue->TextBox(), "2,9");
  ASSERT_TRUE(dialog->cmdOK->isEnabled()) << "a typed text lets OK refuse it";
  dialog->cmdOK->click();
  EXPECT_TRUE(dialog->csUnNewValue->TextBox()->text().isEmpty());
  EXPECT_FALSE(dialog->cmdOK->isEnabled());
  EXPECT_EQ(project.Load(zones[0])->AvgHeight(), 10.0f);
  EXPECT_EQ(project.Load(zones[2])->AvgHeight(), 12.0f);
}

// A number whose unit the item names beside it (watts, people, air changes,
// a share of the supply air) has its limits named in that unit, as the
// numbers in a unit of the converter have, in both unit systems.
TEST_F(ReplaceDialogTest, TheLimitsOfANumberNameTheUnitShownBesideIt) {
  for (const bool metric : {false, true}) {
    if (metric) UseMetric();
    auto dialog = Open(zones);
    int named = 0;
    for (int tab = 0; tab < replace::kReplaceTabCount; ++tab) {
      dialog->SSReplace->setCurrentIndex(tab);
      for (int index = 0; index < dialog->cmbTypeData->count(); ++index) {
        dialog->cmbTypeData->setCurrentIndex(index);
        SCOPED_TRACE(dialog->cmbTypeData->currentText().toStdString());
        const QString unit = dialog->lblUnits[1]->text();
        if (!dialog->csUnNewValue->isVisibleTo(dialog.get()) || unit.isEmpty()) continue;
        ++named;
        const QString limits = dialog->csUnNewValue->LimitsText();
        EXPECT_TRUE(limits.contains(" " + unit + "  ") && limits.endsWith(" " + unit)) << limits.toStdString();
      }
    }
    EXPECT_GT(named, 0) << "the watts of the lighting name their unit";
  }
}

TEST_F(ReplaceDialogTest, ScreenshotsOfTheSevenTabs) {
  for (const bool metric : {false, true}) {
    if (metric) UseMetric();
    auto dialog = Open(zones);
    for (int tab = 0; tab < replace::kReplaceTabCount; ++tab) {
      dialog->SSReplace->setCurrentIndex(tab);
      EXPECT_GT(dialog->cmbTypeData->count(), 0) << tab;
      const std::string name = "frmReplaceZone-" + std::string(metric ? "metric-" : "") + std::to_string(tab + 1);
      EXPECT_FALSE(zelkor::test::SaveScreenshot(*dialog, name.c_str()).isEmpty());
    }
  }
}

}  // namespace
}  // namespace QRD41
