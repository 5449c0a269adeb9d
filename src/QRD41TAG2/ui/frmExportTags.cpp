/*
 * Builds the dialog's widgets and wires them so that OK's enabled state follows the check boxes,
 * however they change. The caller adds its lines, runs the dialog modal, then reads the OK flag
 * and the checked items. Each showing clears the flag but keeps the checks.
 */
#include "QRD41TAG2/ui/frmExportTags.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "QRD41TAG2/ui/TagExportHost.h"

namespace QRD41TAG2 {

namespace {
// Auto-default is turned off because a focused button would otherwise take Enter from cmdOK. The
// button has no parent until the dialog's layout adopts it.
QPushButton* Button(const char* name, const char* caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}
}  // namespace

frmExportTags::frmExportTags(TagExportHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setObjectName("frmExportTags");
  setWindowTitle("Publish Equipment Sizing Requirements");
  cmdOK = Button("cmdOK", "OK");
  cmdCancel = Button("cmdCancel", "Cancel");
  cmdHelp = Button("cmdHelp", "Help");
  Label1 = new QLabel("Publish Equipment Sizing Requirements for Which of the Following:");
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  lstData = new QListWidget;
  lstData->setObjectName("lstData");
  lstData->setMinimumSize(420, 220);
  cmdSelectAll = Button("cmdSelectAll", "&Select All");
  cmdDeselectAll = Button("cmdDeselectAll", "&Deselect All");
  cmdOK->setDefault(true);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdHelp);
  buttons->addSpacing(20);
  buttons->addWidget(cmdSelectAll);
  buttons->addWidget(cmdDeselectAll);
  buttons->addStretch();
  auto* list = new QVBoxLayout;
  list->addWidget(Label1);
  list->addWidget(lstData, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(list, 1);
  layout->addLayout(buttons);

  // Also fires when code changes a check state, so SetAllChecked needs no EnableOK call of its
  // own.
  connect(lstData, &QListWidget::itemChanged, this, [this] { EnableOK(); });
  connect(cmdSelectAll, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
  connect(cmdDeselectAll, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
  // The flag is set before accept() hides the dialog, which ends the modal run. Cancel, Esc and
  // closing leave it false.
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    okClicked_ = true;
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { host_.ShowHelp(helpFile_, kHelpContext); });
  EnableOK();
}

void frmExportTags::AddSystem(const std::string& name, int32_t index) {
  auto* item = new QListWidgetItem(QString::fromStdString(name));
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  // Set before the item joins the list, so no itemChanged is emitted.
  item->setData(Qt::UserRole, index);
  lstData->addItem(item);
}

int frmExportTags::CheckedCount() const {
  int count = 0;
  for (int i = 0; i < lstData->count(); ++i)
    if (lstData->item(i)->checkState() == Qt::Checked) ++count;
  return count;
}

void frmExportTags::showEvent(QShowEvent* event) {
  // Without this, a dialog shown again and cancelled would still report the earlier OK.
  okClicked_ = false;
  EnableOK();
  QDialog::showEvent(event);
}

void frmExportTags::EnableOK() { cmdOK->setEnabled(CheckedCount() > 0); }

void frmExportTags::SetAllChecked(bool checked) {
  // With three items checked, deselecting recounts 2, 1, 0, and OK goes grey at the last.
  for (int i = 0; i < lstData->count(); ++i) lstData->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace QRD41TAG2
