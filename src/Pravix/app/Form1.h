#pragma once
// The utility's window: the programs found in the suite folder under the
// folder typed into it, and the Repair and Cancel buttons.

#include <QWidget>

#include "Pravix/model/RepairUtility.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Pravix {

class Form1 : public QWidget {
 public:
  explicit Form1(RepairUtility& utility, QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Text1;
  QPushButton* cmdRepair;
  QPushButton* cmdCancel;

 protected:
  // The first showing searches the suite folder the window starts with.
  void showEvent(QShowEvent* event) override;

 private:
  void Search();
  void ShowList();

  RepairUtility& utility_;
  bool activated_ = false;
};

}  // namespace Pravix
