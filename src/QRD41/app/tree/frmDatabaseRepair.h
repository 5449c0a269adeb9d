#pragma once
// The project database check: the counts of every kind of element in the
// project's index tables and in the tree's table, with a verdict per kind,
// and whether the zones under each air system are the spaces linked to it.
// It changes nothing.

#include <QDialog>
#include <array>

#include "QRD41/model/tree/ProjectCheck.h"
#include "QRD41/model/tree/TreeCommands.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace QRD41 {

class frmDatabaseRepair : public QDialog {
  Q_OBJECT
 public:
  explicit frmDatabaseRepair(tree::ProjectFiles project, QWidget* parent = nullptr);

  // Runs the check and fills the boxes.
  void cmdStatus_Click();

  // Per kind, in the order of CheckedKind: index count, tree count, status
  // (the schedules have only their index count).
  std::array<QLineEdit*, kCheckedKinds> txtDB{};
  std::array<QLineEdit*, kCheckedKinds> txtTV{};
  std::array<QLineEdit*, kCheckedKinds> txtST{};
  QLineEdit* txtSTLink;
  QLabel* lblError;
  QGroupBox* fraStatus;
  QPushButton* cmdStatus;
  QPushButton* cmdRepair;
  QPushButton* cmdClose;

 private:
  tree::ProjectFiles project_;
};

}  // namespace QRD41
