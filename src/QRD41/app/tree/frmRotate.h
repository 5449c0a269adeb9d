#pragma once
// The rotation dialog: the chosen zones are turned by the compass steps the
// user sets on the dial; OK stores them and reports how many wall and roof
// exposures turned.

#include <QDialog>
#include <vector>

#include "QRD41/model/tree/BuildingRotation.h"

class QLabel;
class QPushButton;

namespace controls {
class Rotator;
}

namespace QRD41 {

class frmRotate : public QDialog {
  Q_OBJECT
 public:
  frmRotate(tree::ProjectFiles project, std::vector<ZoneToTurn> zones, QWidget* parent = nullptr);

  // Turns the zones by the dial's steps and answers the report.
  std::string RotateEm();
  // The zones stored turned by OK (their space indexes).
  const std::vector<int16_t>& Rotated() const { return rotated_; }

  QLabel* lblInstructions;
  controls::Rotator* Rotator1;
  QLabel* Label1;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

 private:
  void Form_Activate();
  void cmdOK_Click();

  tree::ProjectFiles project_;
  std::vector<ZoneToTurn> malngZones;
  std::vector<int16_t> rotated_;
};

}  // namespace QRD41
