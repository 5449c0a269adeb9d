/*
 * Shows what the repair utility finds under the typed folder and starts its repair. The first
 * showing and each edit that leaves some text run Search, which has the utility look for programs;
 * ShowList then copies the resulting list text and repair state into the widgets. The utility
 * keeps the found programs, so Repair works on the result of the last search.
 */
#include "Pravix/app/Form1.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Pravix {

Form1::Form1(RepairUtility& utility, QWidget* parent) : QWidget(parent), utility_(utility) {
  setObjectName("Form1");
  setWindowTitle(QString::fromStdString(utility_.Caption()));
  Label1 = new QLabel("Working...");
  Label1->setObjectName("Label1");
  // A fixed-pitch font, so that the version column lines up.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(9);
  Label1->setFont(fixed);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setWordWrap(true);  // a long folder name goes to a line of its own
  Label1->setMinimumSize(500, 380);
  Label2 = new QLabel("Install Drive Folder:");
  Label2->setObjectName("Label2");
  Text1 = new QLineEdit(QString::fromStdString(utility_.Root().string()));
  Text1->setObjectName("Text1");
  cmdRepair = new QPushButton("Repair");
  cmdRepair->setObjectName("cmdRepair");
  cmdRepair->setEnabled(false);
  cmdCancel = new QPushButton("Cancel");
  cmdCancel->setObjectName("cmdCancel");

  auto* drive = new QHBoxLayout;
  drive->addWidget(Label2);
  drive->addWidget(Text1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdRepair);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1, 1);
  layout->addLayout(drive);
  layout->addLayout(buttons);

  // A folder is a path, whose letter case counts: the text is taken as typed.
  connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
    // An emptied field keeps the last root, its list and the state of Repair.
    if (text.isEmpty()) return;
    utility_.SetRoot(text.toStdString(), utility_.SuiteFolder().filename().string());
    Search();
  });
  connect(cmdRepair, &QPushButton::clicked, this, [this] { utility_.RepairConfiguration(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (activated_) return;
  activated_ = true;
  Search();
}

void Form1::Search() {
  Label1->setText("Working...");
  // The search blocks this thread, so a merely queued paint would come after it; repaint draws the
  // text at once.
  Label1->repaint();
  // The empty code asks for every program. A search that fails leaves the list text at
  // "Working..." and Repair disabled.
  utility_.FindInstalledPrograms("");
  ShowList();
}

void Form1::ShowList() {
  Label1->setText(QString::fromStdString(utility_.ListText()).replace("\r\n", "\n"));
  cmdRepair->setEnabled(utility_.RepairEnabled());
}

}  // namespace Pravix
