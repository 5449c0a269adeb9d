#pragma once
// The export dialog: the air systems whose sizing requirements can be
// published, each with a check box; OK only while one is checked.

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace QRD41TAG2 {

class TagExportHost;

class frmExportTags : public QDialog {
  Q_OBJECT
 public:
  // Help topic of the dialog.
  static constexpr int32_t kHelpContext = 10172;

  frmExportTags(TagExportHost& host, QWidget* parent = nullptr);

  // A line for an air system, unchecked, carrying its index.
  void AddSystem(const std::string& name, int32_t index);
  bool OKButtonClicked() const { return okClicked_; }
  void SetAppHelpFile(const std::string& path) { helpFile_ = path; }
  int CheckedCount() const;

  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;
  QLabel* Label1;
  QListWidget* lstData;
  QPushButton* cmdSelectAll;
  QPushButton* cmdDeselectAll;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void EnableOK();
  void SetAllChecked(bool checked);

  TagExportHost& host_;
  bool okClicked_ = false;
  std::string helpFile_;
};

}  // namespace QRD41TAG2
