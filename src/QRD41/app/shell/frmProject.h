#pragma once
// The project information form: the editor shown for the project node of
// the tree. It shows the open project's description as the project data
// server keeps it; the description is changed in the server's own
// properties dialog, so nothing typed here is stored.

#include <QWidget>

#include "KVL21/ProjectDataServer.h"
#include "QRD41/app/shell/Shell.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace QRD41 {

class frmProject : public QWidget, public EditorForm {
  Q_OBJECT
 public:
  explicit frmProject(KVL21::ProjectDataServer& pds, QWidget* parent = nullptr);

  bool SaveData() override { return true; }  // shows only
  void UnitsChanged() override {}

  QGroupBox* fraProjectInfo;
  QGroupBox* fraOrderInfo;
  QLineEdit* txtProjectName;
  QLineEdit* txtNumber;
  QLineEdit* txtDate;
  QLineEdit* txtContactName;
  QComboBox* cmbCustomerType;
  QLineEdit* txtProjectManager;
  QPlainTextEdit* txtNotes;
  QLineEdit* txtLastModified;
  QLineEdit* txtProjectPath;
  QLabel* lblShownOnly;  // says where the information is changed

 private:
  void Form_Load(KVL21::ProjectDataServer& pds);
  // Makes every field read-only.
  void ShowOnly();
};

}  // namespace QRD41
