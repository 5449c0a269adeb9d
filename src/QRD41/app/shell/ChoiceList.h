#pragma once
// A drop-down list with an entry that opens a form (a "<create new …>"
// entry). The rule for the keys and the wheel (controls/ChoiceRule) keeps
// a closed list from moving: only a click or Enter in the open list
// chooses, so the form opens only when the user chooses its entry.

#include <QComboBox>

namespace QRD41 {

class ChoiceList : public QComboBox {
  Q_OBJECT

 public:
  explicit ChoiceList(QWidget* parent = nullptr);

 Q_SIGNALS:
  // The user chose `entry` in the open list.
  void chosen(int entry);
};

}  // namespace QRD41
