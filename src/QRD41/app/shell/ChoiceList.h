#pragma once
// A drop-down list with an entry that opens a form (a "<create new …>"
// entry). Qt reports every move through a closed list (arrow keys, Page
// Up/Down, Home, End, a typed letter, the wheel) as a choice: a user who
// only passes over such an entry would find its form open and his next keys
// typed into it. Here the form entry counts only when the user chooses it:
// Enter on the closed list, or a click or Enter in the open list. Moving
// onto it changes nothing, and leaving the list while it shows puts back
// the entry chosen before.

#include <QComboBox>

namespace QRD41 {

class ChoiceList : public QComboBox {
  Q_OBJECT

 public:
  explicit ChoiceList(QWidget* parent = nullptr);
  // The entry that opens a form; -1 (the default) for a list without one.
  void SetFormEntry(int entry) { formEntry_ = entry; }
  int FormEntry() const { return formEntry_; }

 Q_SIGNALS:
  // The user chose `entry`: as QComboBox::activated, without the moves onto
  // the form entry.
  void chosen(int entry);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Activated(int entry);
  // Runs a key or wheel event that moves through the closed list.
  template <class Handler>
  void Browse(Handler&& handler);

  int formEntry_ = -1;
  bool browsing_ = false;
  // The entry shown before the user moved onto the form entry.
  int lastChosen_ = -1;
};

}  // namespace QRD41
