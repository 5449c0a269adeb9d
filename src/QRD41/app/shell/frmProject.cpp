/*
 * Builds the project page and fills it once from the data server. The constructor lays out two
 * frames of labelled fields and calls Form_Load(), which loads the translated texts, settles the
 * fonts, lines up the labels, copies the project's properties in and ends with ShowOnly() to lock
 * the fields. The order matters: label widths depend on text and font, and ShowOnly() builds the
 * contact type list from the value already filled in. The server reference is not kept, so a later
 * change to the project does not reach a form that is already built.
 */
#include "QRD41/app/shell/frmProject.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

namespace {

// Gives the pointer back under its own type, so creating, naming and assigning a control fit in
// one expression.
template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(name);
  return control;
}

// A field with its label in a frame's form layout.
void AddRow(QFormLayout* rows, const char* labelName, const char* caption, QWidget* field) {
  // Label and field start without a parent; addRow() hands both to the frame that owns the layout.
  // Bold() and AlignLabelColumns() depend on this, as they look for the frame's children.
  auto* label = Named(new QLabel(caption), labelName);
  label->setBuddy(field);
  rows->addRow(label, field);
}

// The frame's caption in bold; its labels and fields keep the regular weight.
void Bold(QGroupBox* frame) {
  // The children get their weight set explicitly before the frame turns bold; without that they
  // would inherit the bold font from it. They also take over the frame's font family and size.
  QFont font = frame->font();
  font.setBold(false);
  for (QWidget* child : frame->findChildren<QWidget*>()) child->setFont(font);
  font.setBold(true);
  frame->setFont(font);
}

// The two frames are two form layouts, each with its own label column: the
// labels take the width of the widest in either, so every field starts at
// one x.
void AlignLabelColumns(std::initializer_list<QGroupBox*> frames) {
  // Takes two passes, because no label can be set before the widest in all frames is known. If the
  // widest label is 90 pixels in one frame and 60 in the other, every label in both gets a minimum
  // of 90.
  int widest = 0;
  for (QGroupBox* frame : frames)
    for (QLabel* label : frame->findChildren<QLabel*>()) widest = std::max(widest, label->sizeHint().width());
  for (QGroupBox* frame : frames)
    for (QLabel* label : frame->findChildren<QLabel*>()) label->setMinimumWidth(widest);
}

}  // namespace

frmProject::frmProject(KVL21::ProjectDataServer& pds, QWidget* parent) : QWidget(parent) {
  setObjectName("frmProject");
  setProperty("isForm", true);
  setWindowTitle("Project Information");
  fraProjectInfo = Named(new QGroupBox("&Project Info"), "fraProjectInfo");
  fraOrderInfo = Named(new QGroupBox("Other Info"), "fraOrderInfo");
  txtProjectName = Named(new QLineEdit, "txtProjectName");
  txtNumber = Named(new QLineEdit, "txtNumber");
  txtDate = Named(new QLineEdit, "txtDate");
  txtContactName = Named(new QLineEdit, "txtContactName");
  cmbCustomerType = Named(new QComboBox, "cmbCustomerType");
  cmbCustomerType->setEditable(true);
  // Starting entries only: Form_Load() puts in the project's own type, and ShowOnly() then reduces
  // the list to that one.
  cmbCustomerType->addItems({"(none)", "Architect", "Buyer", "Contractor", "Customer", "Dealer"});
  cmbCustomerType->setEditText("Customer");
  txtProjectManager = Named(new QLineEdit, "txtProjectManager");
  txtNotes = Named(new QPlainTextEdit, "txtNotes");
  txtNotes->setFixedHeight(80);
  txtLastModified = Named(new QLineEdit, "txtLastModified");
  txtProjectPath = Named(new QLineEdit, "txtProjectPath");

  auto* info = new QFormLayout(fraProjectInfo);
  AddRow(info, "lblProjectName", "Project Name", txtProjectName);
  AddRow(info, "lblNumber", "Number", txtNumber);
  AddRow(info, "lblDate", "Date", txtDate);
  AddRow(info, "lblContactName", "Contact Name", txtContactName);
  AddRow(info, "lblContactType", "Contact Type", cmbCustomerType);
  AddRow(info, "lblProjectManager", "Project Manager", txtProjectManager);
  AddRow(info, "lblNotes", "Notes", txtNotes);
  auto* other = new QFormLayout(fraOrderInfo);
  AddRow(other, "lblProjectPath", "Project Path", txtProjectPath);
  AddRow(other, "lblLastModified", "Last Modified", txtLastModified);
  // Stands outside both frames, so it is neither set in a frame's font nor widened with the field
  // labels. Its text comes from ShowOnly().
  lblShownOnly = Named(new QLabel, "lblShownOnly");
  lblShownOnly->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblShownOnly);
  layout->addWidget(fraProjectInfo);
  layout->addWidget(fraOrderInfo);
  layout->addStretch(1);
  setMinimumWidth(520);
  // Needs every field in its layout already, since the fonts and label widths are applied through
  // the frames' children.
  Form_Load(pds);
}

void frmProject::Form_Load(KVL21::ProjectDataServer& pds) {
  Trapped("frmProject", "Form_Load", [&] {
    // Comes before the labels are measured, as a translated caption can be wider or narrower than
    // the one given in the constructor.
    if (gobjResource) LoadResStrings(*gobjResource, *this);
    Bold(fraProjectInfo);
    Bold(fraOrderInfo);
    // Follows Bold(), because a label's size hint depends on its font: measured earlier, the
    // widths could belong to another weight.
    AlignLabelColumns({fraProjectInfo, fraOrderInfo});
    // Takes a pointer to one of the project's getters and calls it on the current project. It fits
    // only const getters that return a const std::string&; one of another shape needs its own
    // conversion.
    auto text = [&](const std::string& (KVL21::PdsProject::*property)() const) {
      return QString::fromStdString((pds.CurrentProject().*property)());
    };
    txtProjectName->setText(text(&KVL21::PdsProject::Name));
    txtNumber->setText(text(&KVL21::PdsProject::Number));
    // The date is shown as the text the server holds, with no parsing or reformatting.
    txtDate->setText(text(&KVL21::PdsProject::Date));
    txtContactName->setText(text(&KVL21::PdsProject::ContactName));
    cmbCustomerType->setEditText(text(&KVL21::PdsProject::CustomerType));
    txtProjectManager->setText(text(&KVL21::PdsProject::ProjectManager));
    txtNotes->setPlainText(text(&KVL21::PdsProject::Notes));
    txtLastModified->setText(text(&KVL21::PdsProject::LastModified));
    txtProjectPath->setText(QString::fromStdString(pds.CurrentProject().ProjectPath()));
    // Must stay after the fields are filled, as it keeps the contact type it finds in the box.
    ShowOnly();
  });
}

void frmProject::ShowOnly() {
  // The form only shows the information: the Properties command edits it.
  // It says so above its fields, which look so, on the form's own
  // background, and never take the focus as if keys reached them.
  const QString whereToEdit = "Shown only: Project > Properties changes the project information.";
  lblShownOnly->setText(whereToEdit);
  // A changed copy of the form's palette: text fields paint their background with the Base colour,
  // so giving Base the Window colour makes them blend into the form.
  QPalette shownOnly = palette();
  shownOnly.setColor(QPalette::Base, shownOnly.color(QPalette::Window));
  for (QLineEdit* field : {txtProjectName, txtNumber, txtDate, txtContactName, txtProjectManager, txtLastModified,
                           txtProjectPath})
    field->setReadOnly(true);
  txtNotes->setReadOnly(true);
  // The list offers only the contact type the project has, without a button to open it.
  const QString contactType = cmbCustomerType->currentText();
  // Clearing also empties the edit text, which is why the type was read first. The entry added to
  // the empty list becomes the current one and brings the text back. For a project of type
  // "Dealer" the six starting entries become just "Dealer".
  cmbCustomerType->clear();
  cmbCustomerType->addItem(contactType);
  // lineEdit() exists only while the combo box is editable, as the constructor makes it; on a box
  // that is not editable it would be null.
  cmbCustomerType->lineEdit()->setReadOnly(true);
  cmbCustomerType->setStyleSheet(
      "QComboBox { background: palette(window); border: 1px solid palette(mid); border-radius: 2px; }"
      "QComboBox::drop-down { width: 0px; border: none; }");
  // The combo box's inner line edit is a widget of its own, so it is listed beside the box to get
  // the same colours, tip and focus rule.
  for (QWidget* field : std::initializer_list<QWidget*>{txtProjectName, txtNumber, txtDate, txtContactName,
                                                        cmbCustomerType, cmbCustomerType->lineEdit(), txtProjectManager,
                                                        txtNotes, txtLastModified, txtProjectPath}) {
    field->setPalette(shownOnly);
    field->setToolTip(whereToEdit);
    field->setFocusPolicy(Qt::NoFocus);
  }
}

}  // namespace QRD41
