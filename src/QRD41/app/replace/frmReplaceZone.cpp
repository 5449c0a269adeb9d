/*
 * Runs the dialog that replaces one kind of value across a set of chosen zones. The tab selects a
 * group of items, the item list selects one of them, and that item decides whether the old and new
 * value are picked from lists or typed as numbers with its unit and limits. Each change flows down
 * from tab to item to value boxes to the OK and Apply buttons. Both buttons go through
 * ReplaceZone, which validates, runs the replacement over the zones and reports the counts; OK
 * then closes the dialog, while Apply leaves it open.
 */
#include "QRD41/app/replace/frmReplaceZone.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "KVL21/ProjectDataServer.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/csUnitNum.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"

namespace QRD41 {

using replace::ReplaceItem;
using replace::ReplaceTab;

namespace {

constexpr int32_t kHelpContext = 60440;
constexpr int32_t kApplyDone = 3611, kOkDone = 3614;  // then the two texts after each
constexpr int32_t kOneZoneDone = 3630, kOneValueDone = 3631;  // the second and third for one
constexpr int32_t kZoneNotSaved = 3661, kNothingReplaced = 6731;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Whether the engineer typed anything in a number box.
bool Typed(const controls::csUnitNum& field) { return !field.TextBox()->text().trimmed().isEmpty(); }

// Returns the widget with its own type, so that it can be created, named and stored or added to a
// layout in one expression.
template <class W>
W* Named(W* widget, const char* name, const char* tip = nullptr) {
  widget->setObjectName(name);
  if (tip) widget->setToolTip(tip);
  return widget;
}

}  // namespace

frmReplaceZone::frmReplaceZone(const std::filesystem::path& workFolder, const std::filesystem::path& programFolder,
                               std::vector<int16_t> zones, QWidget* parent)
    : QDialog(parent),
      workFolder_(workFolder),
      programFolder_(programFolder),
      zones_(std::move(zones)),
      index_(dao::DBEngine::Instance().OpenDatabase(
          workFolder / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix))) {
  setObjectName("frmReplaceZone");
  setWindowTitle("Replace");
  setModal(true);
  // Build has to come first, as the calls after it use its widgets. The first tab is already
  // current before the signals are connected, so its items must be loaded by hand. The last call
  // covers a tab without items, where cmbTypeData_Click returns before it reaches the buttons.
  Build();
  SSReplace_Click();
  EnableApplyButtons();
}

frmReplaceZone::~frmReplaceZone() { index_.Close(); }

void frmReplaceZone::Build() {
  // Tabs are added in the numeric order of ReplaceTab, because SSReplace_Click turns the tab index
  // straight back into that type.
  SSReplace = Named(new QTabBar(this), "SSReplace", "Choose the kind of zone data to replace");
  for (int tab = 0; tab < replace::kReplaceTabCount; ++tab)
    SSReplace->addTab(Q(Text(replace::TabCaption(static_cast<ReplaceTab>(tab)))));
  SSReplace->setExpanding(false);

  auto* frame = Named(new QGroupBox(this), "Frame1");
  cmbTypeData = Named(new QComboBox(frame), "cmbTypeData", "Select Type of Data to Replace");
  optYes = Named(new QRadioButton("Yes", frame), "optYes", "Replace the value in every chosen zone");
  optNo = Named(new QRadioButton("No", frame), "optNo", "Replace only where a zone holds the old value");
  optNo->setChecked(true);
  lblOldValue = Named(new QLabel("Specific Value to Replace", frame), "lblOldValue");
  cboOldValue = Named(new QComboBox(frame), "cboOldValue", "Select Old Parameter Value");
  cboNewValue = Named(new QComboBox(frame), "cboNewValue", "Select New Parameter Value");
  // Both number boxes start without a unit; cmbTypeData_Click gives them the unit, format and
  // limits of each number item.
  csUnOldValue = NewUnitField(frame, "csUnOldValue", 0, "##0.0", 0, 0, "Enter the value to replace");
  csUnNewValue = NewUnitField(frame, "csUnNewValue", 0, "##0.0", 0, 0, "Enter the new value");
  for (int i = 0; i < 2; ++i) lblUnits[i] = Named(new QLabel(frame), i == 0 ? "lblUnits(0)" : "lblUnits(1)");
  // A list and a number box share each value row, and ShowOldValueRow shows at most one of the
  // two.
  auto valueRow = [](QWidget* list, QWidget* number, QLabel* unit) {
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addWidget(number, 1);
    row->addWidget(unit);
    return row;
  };
  auto* options = new QHBoxLayout;
  options->addWidget(optYes);
  options->addWidget(optNo);
  options->addStretch(1);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(Named(new QLabel("Type of Data to Replace", frame), "lblTypeData"), 0, 0);
  grid->addWidget(cmbTypeData, 0, 1);
  grid->addWidget(Named(new QLabel("Replace All Values", frame), "lblReplaceAll"), 1, 0);
  grid->addLayout(options, 1, 1);
  grid->addWidget(lblOldValue, 2, 0);
  grid->addLayout(valueRow(cboOldValue, csUnOldValue, lblUnits[0]), 2, 1);
  grid->addWidget(Named(new QLabel("Replace with Value", frame), "lblNewValue"), 3, 0);
  grid->addLayout(valueRow(cboNewValue, csUnNewValue, lblUnits[1]), 3, 1);
  grid->setColumnStretch(1, 1);
  // The value rows keep their places hidden or shown: nothing moves, and the
  // old and new value stand one above the other.
  for (QWidget* w : std::initializer_list<QWidget*>{lblOldValue, cboOldValue, csUnOldValue, lblUnits[0], cboNewValue,
                                                    csUnNewValue}) {
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
  }

  pbarReplace = Named(new QProgressBar(this), "pbarReplace");
  pbarReplace->setValue(0);
  cmdOK = Named(new QPushButton("OK", this), "cmdOK", "Click OK to Replace");
  cmdApply = Named(new QPushButton("Apply", this), "cmdApply", "Click Apply to Accept the Changes");
  cmdCancel = Named(new QPushButton("Cancel", this), "cmdCancel", "Click Cancel");
  cmdHelp = Named(new QPushButton("Help", this), "cmdHelp", "Click for Help");
  cmdOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pbarReplace, 1);
  for (QPushButton* b : {cmdOK, cmdApply, cmdCancel, cmdHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSReplace);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  // Every tab's caption shows without scrolling the tab strip.
  setMinimumWidth(std::max(620, SSReplace->sizeHint().width() + 2 * layout->contentsMargins().left()));

  for (QWidget* w : std::initializer_list<QWidget*>{SSReplace, cmbTypeData, optYes, optNo, cboOldValue, cboNewValue,
                                                    cmdOK, cmdApply, cmdCancel, cmdHelp})
    ShowTipOnFocus(*w);
  for (controls::csUnitNum* field : {csUnOldValue, csUnNewValue}) {
    // A value typed outside the limits stays in the box and is refused with
    // them at OK or Apply: put back to the value the box held before, the
    // next click would write a value nobody typed into every chosen zone.
    field->SetKeepOutOfRange(true);
    ShowTipOnFocus(*field->TextBox());
    connect(field, &controls::UnitEntry::Change, this, [this] { EnableApplyButtons(); });
  }
  connect(SSReplace, &QTabBar::currentChanged, this, [this] { SSReplace_Click(); });
  connect(cmbTypeData, &QComboBox::currentIndexChanged, this, [this] { cmbTypeData_Click(); });
  // The two radio buttons exclude each other, so optYes toggles whichever one is clicked, and one
  // connection is enough. By the time it fires, optNo already holds its new state, which both
  // calls read.
  connect(optYes, &QRadioButton::toggled, this, [this] {
    ShowOldValueRow();
    EnableApplyButtons();
  });
  for (QComboBox* box : {cboOldValue, cboNewValue})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { EnableApplyButtons(); });
  connect(cmdApply, &QPushButton::clicked, this, [this] {
    if (!ReplaceZone(kApplyDone)) return;
    // The dialog stays open after Apply, so the bar is emptied and the buttons are turned off.
    // They come back when a value, the item or the Yes/No choice changes, which keeps a second
    // click from repeating the same replacement.
    pbarReplace->setValue(0);
    cmdOK->setEnabled(false);
    cmdApply->setEnabled(false);
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    // A refused or failed replacement keeps the dialog open with the entries as they were.
    if (ReplaceZone(kOkDone)) accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
}

// The pointer leads into items_ and is good only until SSReplace_Click fills that list anew, so it
// is fetched again for each use. It is null when nothing is chosen, where the index is -1.
const ReplaceItem* frmReplaceZone::Item() const {
  const int chosen = cmbTypeData->currentIndex();
  return chosen >= 0 && chosen < static_cast<int>(items_.size()) ? &items_[static_cast<size_t>(chosen)] : nullptr;
}

void frmReplaceZone::SSReplace_Click() {
  Trapped("frmReplaceZone", "SSReplace_Click", [&] {
    const replace::ReplaceSources sources{
        index_, programFolder_ / ProjectSchema::ProjectFileName(ProjectSchema::SpaceUsageDatabaseSuffix),
        gobjUnitConverter, gnUnitCFMPerPerson};
    // Clearing and refilling the box changes its current index: the first entry added to an empty
    // box becomes current by itself. Without the blocker cmbTypeData_Click would run in the middle
    // of the rebuild; instead it is called once below, after the blocker is gone.
    const QSignalBlocker quiet(cmbTypeData);
    cmbTypeData->clear();
    items_ = replace::ItemsOf(static_cast<ReplaceTab>(SSReplace->currentIndex()), sources);
    for (const ReplaceItem& item : items_) cmbTypeData->addItem(Q(item.caption));
    cmbTypeData->setCurrentIndex(items_.empty() ? -1 : 0);
  });
  cmbTypeData_Click();
}

void frmReplaceZone::cmbTypeData_Click() {
  const ReplaceItem* item = Item();
  if (!item) return;
  // Refilling the lists would otherwise run EnableApplyButtons on half-filled boxes; it is called
  // once at the end instead.
  const QSignalBlocker quietOld(cboOldValue), quietNew(cboNewValue);
  if (item->isList) {
    cboOldValue->clear();
    cboNewValue->clear();
    for (const std::string& entry : item->entries) {
      cboOldValue->addItem(Q(entry));
      cboNewValue->addItem(Q(entry));
    }
    cboOldValue->setCurrentIndex(cboOldValue->count() > 0 ? 0 : -1);
    // The old value starts at the first entry, but the new one starts with none chosen, so that
    // the engineer has to pick it.
    cboNewValue->setCurrentIndex(-1);
    for (QLabel* unit : lblUnits) unit->clear();
  } else {
    for (controls::csUnitNum* field : {csUnNewValue, csUnOldValue}) {
      field->SetUnits(item->unitCode);
      field->SetFormatString(Q(item->format));
      field->SetFormatStringMetric(QString());
      // The old value has limits of its own, apart from those a new value must keep.
      field->SetMin(field == csUnOldValue ? item->oldMin : item->min);
      field->SetMax(field == csUnOldValue ? item->oldMax : item->max);
      // A unit of the converter shows beside the value; else the item names its unit.
      field->SetLabelWidth(item->unitCode != 0 ? 1200 : 0);
      field->SetUnitName(item->unitCode != 0 ? QString() : Q(item->unitLabel));
      // Empty until typed: a value shown for the new item (its minimum, or
      // what was typed for the item before, in another unit) would be
      // written by the next OK though the engineer never typed it for this one.
      field->ClearValue();
    }
    for (QLabel* unit : lblUnits) unit->setText(item->unitCode != 0 ? QString() : Q(item->unitLabel));
  }
  ShowOldValueRow();
  EnableApplyButtons();
}

// Shows the boxes that fit the item and the Yes/No choice. With No and a list item both lists
// show; with Yes and a number item only the new number box does. The unit label of the new value
// is left alone, as that row is needed either way.
void frmReplaceZone::ShowOldValueRow() {
  const ReplaceItem* item = Item();
  const bool list = item && item->isList;
  const bool old = optNo->isChecked();
  lblOldValue->setVisible(old);
  cboOldValue->setVisible(old && list);
  csUnOldValue->setVisible(old && !list);
  lblUnits[0]->setVisible(old);
  cboNewValue->setVisible(list);
  csUnNewValue->setVisible(!list);
}

// Reads all the boxes, hidden ones included. The lists keep their entries while a number item is
// chosen, and the number boxes keep theirs while a list item is, so whoever uses the result must
// go by the item's isList.
replace::ReplaceValues frmReplaceZone::Values() const {
  return {.onlyOld = optNo->isChecked(),
          .oldNumber = csUnOldValue->Value(),
          .newNumber = csUnNewValue->Value(),
          .oldEntry = cboOldValue->currentText().toStdString(),
          .newEntry = cboNewValue->currentText().toStdString()};
}

// The buttons wait for a value in each box shown, and for a new value other
// than the old; a text typed that is no valid number lets them refuse it.
void frmReplaceZone::EnableApplyButtons() {
  const ReplaceItem* item = Item();
  bool enabled = item != nullptr;
  // With Yes the old value plays no part, so only the new box has to be filled.
  if (enabled && !item->isList) enabled = Typed(*csUnNewValue) && (!optNo->isChecked() || Typed(*csUnOldValue));
  if (enabled && optNo->isChecked()) {
    const replace::ReplaceValues v = Values();
    const bool numbersRead = csUnOldValue->Validate() && csUnNewValue->Validate();
    // For numbers, old 5 and new 5 leave the buttons off, while 5 and 7 turn them on. If either
    // box fails validation the buttons also stay on, so that a click reaches ValidateData and its
    // message. List entries are compared without surrounding blanks.
    enabled = item->isList ? vb::Trim(v.oldEntry) != vb::Trim(v.newEntry) : !numbersRead || v.oldNumber != v.newNumber;
  }
  cmdOK->setEnabled(enabled);
  cmdApply->setEnabled(enabled);
}

bool frmReplaceZone::ValidateData() {
  const ReplaceItem* item = Item();
  if (!item) return false;
  if (!item->isList) {
    for (controls::csUnitNum* field : {csUnOldValue, csUnNewValue}) {
      // The old box is hidden when all values are replaced, and whatever it still holds must not
      // block the run.
      if (field == csUnOldValue && !optNo->isChecked()) continue;
      // Enter runs OK with the focus still in the box: its entry is refused
      // here as leaving the box would, saying why ("2,9": type a point).
      if (!field->Settle()) {
        field->setFocus();
        return false;
      }
      if (field->Validate()) continue;
      ShowErrorMessage(gstrInvalidValueMsg + "\r\n" + field->LimitsText().toStdString());
      field->setFocus();
      return false;
    }
  }
  // Zero means accepted. Any other result is the number of the text to show, except 3398, which
  // stands for the general invalid-value message.
  if (const int32_t refusal = replace::CheckValues(*item, Values())) {
    ShowErrorMessage(refusal == 3398 ? gstrInvalidValueMsg : Text(refusal));
    // A value missing from the list sends the focus to the old value only with No chosen, since
    // that box is hidden otherwise.
    if (refusal == 3679 || (refusal == replace::kMsgNotInList && optNo->isChecked())) cboOldValue->setFocus();
    if (refusal == 3681) cboNewValue->setFocus();
    return false;
  }
  return true;
}

bool frmReplaceZone::ReplaceZone(int32_t completionFirstText) {
  if (!ValidateData()) return false;
  const ReplaceItem& item = *Item();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  pbarReplace->setRange(0, 0);  // busy while the transaction runs
  // Lets the wait cursor and the busy bar appear before the long call. User input is held back, so
  // no click can switch the tab and refill items_ while item still refers into it.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Declared outside the trapped call: if that ends early, the steps below still run on the
  // default result, and the bar and the cursor are put back in every case.
  replace::ReplaceResult result;
  Trapped("frmReplaceZone", "ReplaceZone", [&] {
    result = replace::RunReplace({workFolder_ / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix),
                                  workFolder_ / ProjectSchema::ProjectFileName(ProjectSchema::SpaceFileSuffix)},
                                 zones_, item, Values());
  });
  pbarReplace->setRange(0, 100);
  pbarReplace->setValue(result.done ? 100 : 0);
  QApplication::restoreOverrideCursor();
  if (!result.done) {
    // The message names the zone that stopped the run, adds the reason on a line of its own if
    // there is one, and ends with the text kNothingReplaced. Without a zone name no message is
    // shown here.
    if (!result.failedSpace.empty())
      ShowErrorMessage(Text(kZoneNotSaved) + result.failedSpace + "\r\n" +
                       (result.refusal.empty() ? "" : result.refusal + "\r\n") + Text(kNothingReplaced));
    return false;
  }
  // A run can succeed without changing a zone; the project is then not marked as modified and
  // onReplaced is not called.
  if (!result.changed.empty() && gobjPDS) gobjPDS->SetModified(true);
  if (onReplaced && !result.changed.empty()) onReplaced(result.changed);
  // The first count is the number of zones chosen, not of zones changed. Apply on three zones with
  // one value replaced joins text 3611, 3, text 3612, a line break, 1, the item's caption and text
  // 3631; with two values replaced the last text would be 3613.
  const std::string zonesDone = Text(zones_.size() == 1 ? kOneZoneDone : completionFirstText + 1);
  const std::string valuesDone = Text(result.replaced == 1 ? kOneValueDone : completionFirstText + 2);
  MsgBox(Text(completionFirstText) + std::to_string(zones_.size()) + zonesDone + "\r\n" +
             std::to_string(result.replaced) + " " + item.caption + valuesDone,
         MsgButtons::OK, MsgIcon::None);
  return true;
}

}  // namespace QRD41
