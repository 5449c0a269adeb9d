/*
 * Carries grid settings between the widgets of two tabbed pages and two property records of a
 * control. The dialog builds both pages and fills them through SelectionChanged, which ends with
 * the page's changed flag down; later edits raise it. OK and Apply both run
 * GridPropertiesDialog::Apply, which has the numeric boxes check their text and then lets each
 * changed page validate and write its own record. The flags are separate, so General can be
 * written while Advanced is refused.
 */
#include "VTMSpread10/GridPropertiesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "VTMSpread10/Generic_SP_Control.h"
#include "VTMSpread10/SpreadMessages.h"
#include "VTMSpread10/ctlNumericTextBox.h"

namespace VTMSpread10 {
namespace {

ctlNumericTextBox* Numeric(const QString& name, const QString& caption, SpreadMessages* messages, QWidget* parent) {
  auto* box = new ctlNumericTextBox(parent);
  box->setObjectName(name);
  box->SetCaption(caption);
  box->SetMessages(messages);
  return box;
}

}  // namespace

// --- General ---

ppGeneral::ppGeneral(SpreadMessages* messages, QWidget* parent) : QWidget(parent), messages_(messages) {
  setObjectName("ppGeneral");
  auto* layout = new QVBoxLayout(this);
  auto* tree = new QGroupBox("TreeViewProperties", this);
  auto* treeForm = new QFormLayout(tree);
  txtTreeViewWidth = Numeric("txtTreeViewWidth", "Tree view width", messages, tree);
  cboTreeViewStyle = new QComboBox(tree);
  cboTreeViewStyle->setObjectName("cboTreeViewStyle");
  // The position in this list is the number stored as lngTreeViewStyle, so the entries must stay
  // in the order of their leading digits.
  cboTreeViewStyle->addItems({"0 - tvwTextOnly", "1 - tvwPictureText", "2 - tvwPlusMinusText", "3 - tvwPlusPictureText",
                              "4 - tvwTreelinesText      ", "5 - tvwTreelinesPictureText",
                              "6 - tvwTreelinesPlusMinusText", "7 - tvwTreelinesPlusMinusPictureText"});
  treeForm->addRow("TreeViewWidth:", txtTreeViewWidth);
  treeForm->addRow("Style:", cboTreeViewStyle);
  auto* filter = new QGroupBox("FilterProperties", this);
  auto* filterForm = new QFormLayout(filter);
  chkFiltervisible = new QCheckBox("Visible:" + QString(24, ' '), filter);
  chkFiltervisible->setObjectName("chkFiltervisible");
  txtFilterCaption = new QLineEdit(filter);
  txtFilterCaption->setObjectName("txtFilterCaption");
  txtFilterLabel = new QLineEdit(filter);
  txtFilterLabel->setObjectName("txtFilterLabel");
  filterForm->addRow(chkFiltervisible);
  filterForm->addRow("FilterCaption:", txtFilterCaption);
  filterForm->addRow("FilterLabel:", txtFilterLabel);
  auto* grid = new QGroupBox("GridViewProperties", this);
  auto* gridForm = new QFormLayout(grid);
  cboScrollBars = new QComboBox(grid);
  cboScrollBars->setObjectName("cboScrollBars");
  cboScrollBars->addItems({"Default", "Advanced"});
  chkAllowBigSelection = new QCheckBox("AllowBigSelection:", grid);
  chkAllowBigSelection->setObjectName("chkAllowBigSelection");
  txtRowHeightMin = Numeric("txtRowHeightMin", "Grid row height", messages, grid);
  txtColWidthMin = Numeric("txtColWidthMin", "Grid column width", messages, grid);
  gridForm->addRow("ScrollBars:", cboScrollBars);
  gridForm->addRow(chkAllowBigSelection);
  gridForm->addRow("RowHeightMin:", txtRowHeightMin);
  gridForm->addRow("ColWidthMin:", txtColWidthMin);
  layout->addWidget(tree);
  layout->addWidget(filter);
  layout->addWidget(grid);
  // activated, clicked and textEdited fire for the user's actions alone, so filling those widgets
  // from code leaves the flag down. A numeric box emits Change for SetValue too, which is why
  // SelectionChanged lowers the flag as its last step.
  const auto changed = [this] { changed_ = true; };
  for (ctlNumericTextBox* box : {txtTreeViewWidth, txtRowHeightMin, txtColWidthMin})
    connect(box, &ctlNumericTextBox::Change, this, changed);
  for (QComboBox* list : {cboTreeViewStyle, cboScrollBars}) connect(list, &QComboBox::activated, this, changed);
  for (QCheckBox* box : {chkFiltervisible, chkAllowBigSelection}) connect(box, &QCheckBox::clicked, this, changed);
  for (QLineEdit* box : {txtFilterCaption, txtFilterLabel}) connect(box, &QLineEdit::textEdited, this, changed);
}

void ppGeneral::SelectionChanged(const Generic_SP_Control& control) {
  const gGeneralProperty_type value = control.GeneralProperty();
  txtTreeViewWidth->SetValue(value.lngTreeViewWidth);
  cboTreeViewStyle->setCurrentIndex(value.lngTreeViewStyle);
  chkFiltervisible->setChecked(value.blnFilterVisible);
  txtFilterCaption->setText(value.strFilterCaption);
  txtFilterLabel->setText(value.strFilterLabel);
  chkAllowBigSelection->setChecked(value.blnAllowBigSelection);
  cboScrollBars->setCurrentIndex(value.intScrollBars);
  txtRowHeightMin->SetValue(value.lngRowHeightMin);
  txtColWidthMin->SetValue(value.lngColWidthMin);
  // Set after the value: on the first fill the box has no maximum yet, so a stored width above it
  // is shown as it is, and ValidateGeneralPage objects to it when the page is applied.
  txtTreeViewWidth->SetMaxValue(control.MaxTreeViewWidth());
  changed_ = false;
}

// Checks the numeric fields from top to bottom and stops at the first bad one, so the user gets
// one message at a time. The minimums are enforced here because the page gives its boxes no lower
// bound.
bool ppGeneral::ValidateGeneralPage() {
  const auto refuse = [this](ctlNumericTextBox* field, const QString& text) {
    if (messages_) messages_->Plain(text);
    field->setFocus();
    return false;
  };
  const int width = txtTreeViewWidth->Value();
  if (width < kMinTreeViewWidth) return refuse(txtTreeViewWidth, "Tree view width cannot be less than 1500");
  // The box cuts a number to its maximum when it loses the focus, but OK by the Enter key can come
  // before that, so a larger number is still possible here.
  if (width > txtTreeViewWidth->MaxValue())
    return refuse(txtTreeViewWidth,
                  "Tree view width cannot be greater than " + QString::number(txtTreeViewWidth->MaxValue()));
  if (txtRowHeightMin->Value() < kMinRowHeight)
    return refuse(txtRowHeightMin, "Grid row height cannot be less than 350");
  if (txtColWidthMin->Value() < kMinColWidth)
    return refuse(txtColWidthMin, "Grid column width cannot be less than 1080");
  return true;
}

bool ppGeneral::ApplyChanges(Generic_SP_Control& control) {
  try {
    if (!ValidateGeneralPage()) return false;
    gGeneralProperty_type value;
    value.lngTreeViewWidth = txtTreeViewWidth->Value();
    value.lngTreeViewStyle = cboTreeViewStyle->currentIndex();
    value.blnFilterVisible = chkFiltervisible->isChecked();
    value.strFilterCaption = txtFilterCaption->text();
    value.strFilterLabel = txtFilterLabel->text();
    value.intScrollBars = static_cast<int16_t>(cboScrollBars->currentIndex());
    value.blnAllowBigSelection = chkAllowBigSelection->isChecked();
    value.lngRowHeightMin = txtRowHeightMin->Value();
    value.lngColWidthMin = txtColWidthMin->Value();
    control.SetGeneralProperty(value);
    // Reached once the control has taken the record; after an exception the flag stays up and the
    // next Apply tries this page again.
    changed_ = false;
    return true;
  } catch (const std::exception&) {
    if (messages_) messages_->Critical("Property page error - 3001");
    return false;
  }
}

// --- Advanced ---

ppButtonProperty::ppButtonProperty(SpreadMessages* messages, QWidget* parent) : QWidget(parent), messages_(messages) {
  setObjectName("ppButtonProperty");
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox("Button Property", this);
  auto* frameLayout = new QVBoxLayout(frame);
  chkDefault = new QCheckBox("Set Default Position", frame);
  chkDefault->setObjectName("chkDefault");
  frameLayout->addWidget(chkDefault);
  // Index 0 to 3 stands for View/Print, OK, Cancel and Help throughout this page. SelectionChanged
  // and ApplyChanges rely on the same order, so a button moved here must be moved there too.
  const std::array<const char*, 4> captions = {"View/Print", "OK", "Cancel", "Help"};
  for (size_t i = 0; i < 4; ++i) {
    auto* button = new QGroupBox(captions[i], frame);
    auto* form = new QFormLayout(button);
    cboVisible[i] = new QComboBox(button);
    cboVisible[i]->setObjectName(QString("cboVisible%1").arg(i));
    cboVisible[i]->addItems({"True", "False"});
    txtLeft[i] = Numeric(QString("txtLeft%1").arg(i), QString(captions[i]) + " button position", messages, button);
    form->addRow("Visible:", cboVisible[i]);
    form->addRow("Left:", txtLeft[i]);
    frameLayout->addWidget(button);
    // i is captured by value, so each handler keeps its own button. Choosing "True" opens the Left
    // box unless default positions are in force.
    connect(cboVisible[i], &QComboBox::activated, this, [this, i] {
      if (cboVisible[i]->currentText() == "True") txtLeft[i]->setEnabled(!chkDefault->isChecked());
      changed_ = true;
    });
    connect(txtLeft[i], &ctlNumericTextBox::Change, this, [this] { changed_ = true; });
  }
  layout->addWidget(frame);
  connect(chkDefault, &QCheckBox::clicked, this, [this] { DefaultClicked(); });
}

// A Left box can be edited when its button is shown and default positions are off: with chkDefault
// clear and just Help on "False", boxes 0 to 2 are enabled and box 3 is not. This also raises the
// changed flag, even when the page is merely being filled.
void ppButtonProperty::DefaultClicked() {
  for (size_t i = 0; i < 4; ++i)
    txtLeft[i]->setEnabled(cboVisible[i]->currentText() != "False" && !chkDefault->isChecked());
  changed_ = true;
}

void ppButtonProperty::SelectionChanged(const Generic_SP_Control& control) {
  const gButtonProperty_type value = control.ButtonProperty();
  const std::array<bool, 4> visible = {value.blnPrintVisible, value.blnOKVisible, value.blnCancelVisible,
                                       value.blnHelpVisible};
  const std::array<int32_t, 4> lefts = {value.lngPrintLeft, value.lngOKLeft, value.lngCancelLeft, value.lngHelpLeft};
  for (size_t i = 0; i < 4; ++i) {
    cboVisible[i]->setCurrentIndex(visible[i] ? 0 : 1);
    txtLeft[i]->SetValue(lefts[i]);
  }
  chkDefault->setChecked(value.blnDefaultPos);
  // setChecked does not emit clicked, so the boxes are enabled by a direct call. It reads the
  // lists and the check box, so they must be set before it, and the flag it raises is lowered
  // after it.
  DefaultClicked();
  changed_ = false;
}

bool ppButtonProperty::ApplyChanges(Generic_SP_Control& control) {
  try {
    const auto shown = [this](size_t i) { return cboVisible[i]->currentText() == "True"; };
    // At least one button has to stay visible: with three lists on "False" the record is accepted,
    // with four nothing is written and the page stays changed.
    if (!shown(0) && !shown(1) && !shown(2) && !shown(3)) {
      if (messages_) messages_->Info("All buttons cannot be hide.");
      return false;
    }
    gButtonProperty_type value;
    value.blnPrintVisible = shown(0);
    value.blnOKVisible = shown(1);
    value.blnCancelVisible = shown(2);
    value.blnHelpVisible = shown(3);
    value.blnDefaultPos = chkDefault->isChecked();
    // Disabled boxes are read as well, so the position of a hidden button is written back with the
    // rest instead of being lost.
    value.lngPrintLeft = txtLeft[0]->Value();
    value.lngOKLeft = txtLeft[1]->Value();
    value.lngCancelLeft = txtLeft[2]->Value();
    value.lngHelpLeft = txtLeft[3]->Value();
    control.SetButtonProperty(value);
    changed_ = false;
    return true;
  } catch (const std::exception&) {
    if (messages_) messages_->Critical("Property page error - 2001");
    return false;
  }
}

// --- the dialog ---

GridPropertiesDialog::GridPropertiesDialog(Generic_SP_Control& control, SpreadMessages* messages, QWidget* parent)
    : QDialog(parent), control_(control) {
  setObjectName("GridPropertiesDialog");
  setWindowTitle("Properties");
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  // The tab widget owns both pages, so these pointers last as long as the dialog. The control is
  // held by reference and must outlive it.
  general_ = new ppGeneral(messages, tabs);
  advanced_ = new ppButtonProperty(messages, tabs);
  tabs->addTab(general_, "General");
  tabs->addTab(advanced_, "Advanced");
  layout->addWidget(tabs);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (Apply()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The Apply button does not emit accepted, so it needs a connection of its own. It writes
  // without closing, and Cancel afterwards does not take back what was written.
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
  general_->SelectionChanged(control);
  advanced_->SelectionChanged(control);
}

// One text that is not a number stops everything before either record is written. The search
// covers the whole widget tree, so boxes on the tab behind are checked too.
bool GridPropertiesDialog::Apply() {
  // OK by the Enter key leaves no box: the text typed last is read here.
  for (ctlNumericTextBox* box : findChildren<ctlNumericTextBox*>())
    if (!box->CheckText()) return false;
  // The pages are written one after the other. If General succeeds and Advanced refuses, the
  // General record stays written with its flag down, and the next attempt deals with Advanced
  // alone unless General is edited again.
  if (general_->Changed() && !general_->ApplyChanges(control_)) return false;
  return !advanced_->Changed() || advanced_->ApplyChanges(control_);
}

}  // namespace VTMSpread10
