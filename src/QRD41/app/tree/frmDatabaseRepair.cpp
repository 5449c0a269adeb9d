/*
 * Shows whether a project's index database and its tree database agree. The constructor lays out
 * one row of read-only boxes for each checked kind, and the Check button opens both databases,
 * hands them to CheckProject and writes the result into those boxes. Rows, boxes and results share
 * one index, the value of CheckedKind, so their order must stay the same everywhere. Schedules are
 * the exception, with a count from the index database but no tree count or status.
 */
#include "QRD41/app/tree/frmDatabaseRepair.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/model/shell/basZelkor.h"
#include "dao/DBEngine.h"

namespace QRD41 {

namespace {

constexpr const char* kForm = "frmDatabaseRepair";

struct RowDesign {
  const char* label;
  const char* caption;
  const char* suffix;  // of the row's box names: txtDB<suffix>, txtTV<suffix>, txtST<suffix>
};

// In the order of CheckedKind.
constexpr RowDesign kRows[kCheckedKinds] = {
    {"lblSystems", "Air Systems", "Sys"}, {"lblZones", "Zones", "Zone"},     {"lblWalls", "Walls", "Wall"},
    {"lblRoofs", "Roofs", "Roof"},        {"lblWindows", "Windows", "Win"},   {"lblDoors", "Doors", "Door"},
    {"lblShades", "External Shades", "Shade"}, {"lblSchedules", "Schedules", "Sched"},
};
constexpr size_t kSchedules = static_cast<size_t>(CheckedKind::Schedules);

// Makes a box that only displays. It has no parent yet; the grid it is added to passes it to the
// group box, which then owns it. Without focus it stays out of the tab order, leaving that to the
// buttons.
QLineEdit* Box(const std::string& name) {
  auto* box = new QLineEdit;
  box->setObjectName(QString::fromStdString(name));
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(72);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QLabel* Label(const char* name, const char* caption) {
  auto* label = new QLabel(caption);
  label->setObjectName(name);
  return label;
}

// A status in its box, red when the check failed.
void ShowStatus(QLineEdit* box, bool ok) {
  box->setText(ok ? "OK" : "Fail");
  // The empty style sheet matters on a repeated check: it removes the red that an earlier failure
  // left on the box.
  box->setStyleSheet(ok ? QString() : QStringLiteral("color: #ff0000;"));
}

}  // namespace

frmDatabaseRepair::frmDatabaseRepair(tree::ProjectFiles project, QWidget* parent)
    : QDialog(parent), project_(std::move(project)) {
  setObjectName(kForm);
  setWindowTitle("Project Database Check");
  fraStatus = new QGroupBox("Status");
  fraStatus->setObjectName("fraStatus");
  auto* grid = new QGridLayout(fraStatus);
  grid->addWidget(Label("lblDatabase", "Project Database"), 0, 1, Qt::AlignCenter);
  grid->addWidget(Label("lblTreeview", "Project Tree"), 0, 2, Qt::AlignCenter);
  grid->addWidget(Label("lblStatus", "Status"), 0, 3, Qt::AlignCenter);
  for (size_t k = 0; k < kCheckedKinds; ++k) {
    // Row 0 holds the headings, so kind 0, the air systems, goes to row 1.
    const int row = static_cast<int>(k) + 1;
    grid->addWidget(Label(kRows[k].label, kRows[k].caption), row, 0);
    txtDB[k] = Box(std::string("txtDB") + kRows[k].suffix);
    grid->addWidget(txtDB[k], row, 1);
    if (k == kSchedules) continue;  // schedules have no tree node
    txtTV[k] = Box(std::string("txtTV") + kRows[k].suffix);
    txtST[k] = Box(std::string("txtST") + kRows[k].suffix);
    grid->addWidget(txtTV[k], row, 2);
    grid->addWidget(txtST[k], row, 3);
  }
  // The last kind sits in row kCheckedKinds, so the row for the links comes right below it. It has
  // a status but no counts.
  const int linkRow = static_cast<int>(kCheckedKinds) + 1;
  grid->addWidget(Label("lblLinkages", "Zones of Air Systems"), linkRow, 0);
  txtSTLink = Box("txtSTLink");
  grid->addWidget(txtSTLink, linkRow, 3);
  grid->setColumnStretch(0, 1);

  lblError = Label("lblError", "");
  lblError->setWordWrap(true);
  lblError->setStyleSheet("color: #ff0000;");
  lblError->hide();
  cmdStatus = new QPushButton("&Check");
  cmdStatus->setObjectName("cmdStatus");
  cmdStatus->setDefault(true);
  cmdRepair = new QPushButton("&Repair");
  cmdRepair->setObjectName("cmdRepair");
  cmdRepair->setEnabled(false);  // the check only reports; nothing is repaired here
  cmdClose = new QPushButton("C&lose");
  cmdClose->setObjectName("cmdClose");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {cmdStatus, cmdRepair, cmdClose}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fraStatus);
  layout->addWidget(lblError);
  layout->addLayout(buttons);
  setTabOrder(cmdStatus, cmdRepair);
  setTabOrder(cmdRepair, cmdClose);

  connect(cmdStatus, &QPushButton::clicked, this, [this] { cmdStatus_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
  // Comes last because the translation goes over the finished dialog. Without a resource object
  // the captions set above remain.
  Trapped(kForm, "Form_Load", [&] {
    if (gobjResource) LoadResStrings(*gobjResource, *this);
  });
}

void frmDatabaseRepair::cmdStatus_Click() {
  Trapped(kForm, "cmdStatus_Click", [&] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so each one set must be taken back. The guard does that even
    // when opening a database throws.
    auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    auto file = [&](std::string_view suffix) {
      return dao::DBEngine::Instance().OpenDatabase(project_.workFolder / ProjectSchema::ProjectFileName(suffix));
    };
    dao::Database indexDb = file(ProjectSchema::IndexDatabaseSuffix);
    dao::Database treeDb = file(ProjectSchema::TreeDatabaseSuffix);
    const ProjectCheckResult result = CheckProject(indexDb, treeDb);
    // Both databases are closed before anything is shown, as the result already holds the counts
    // and messages needed below.
    treeDb.Close();
    indexDb.Close();

    for (size_t k = 0; k < kCheckedKinds; ++k) {
      // Each row is emptied before its result is looked at, so a kind skipped this time does not
      // keep figures from the last check. Schedules have no tree or status box, hence the test for
      // null.
      for (QLineEdit* box : {txtDB[k], txtTV[k], txtST[k]})
        if (box) box->clear();
      const std::optional<TableCheck>& check = result.kinds[k];
      // A kind without a result leaves its row blank, which differs from a count of 0.
      if (!check) continue;
      txtDB[k]->setText(QString::number(check->indexCount));
      if (k == kSchedules) continue;
      txtTV[k]->setText(QString::number(check->treeCount));
      ShowStatus(txtST[k], check->ok);
    }
    txtSTLink->clear();
    // The link check may have no result either; its box then stays empty instead of showing
    // "Fail".
    if (result.linksOk) ShowStatus(txtSTLink, *result.linksOk);
    // The label is hidden again after a check without an error, so an old message does not linger.
    lblError->setVisible(!result.error.empty());
    lblError->setText(QString::fromStdString(result.error.empty() ? std::string() : Text(3337) + result.error));
  });
}

}  // namespace QRD41
