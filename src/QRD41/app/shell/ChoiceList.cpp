#include "QRD41/app/shell/ChoiceList.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <utility>

namespace QRD41 {

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, &ChoiceList::Activated);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int entry) {
    if (entry != formEntry_) lastChosen_ = entry;
  });
}

void ChoiceList::Activated(int entry) {
  if (browsing_ && entry == formEntry_) return;
  emit chosen(entry);
}

template <class Handler>
void ChoiceList::Browse(Handler&& handler) {
  const bool outer = std::exchange(browsing_, true);
  handler();
  browsing_ = outer;
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && formEntry_ >= 0 && currentIndex() == formEntry_) {
    event->accept();
    emit chosen(formEntry_);
    return;
  }
  Browse([&] { QComboBox::keyPressEvent(event); });
}

void ChoiceList::wheelEvent(QWheelEvent* event) {
  Browse([&] { QComboBox::wheelEvent(event); });
}

void ChoiceList::focusOutEvent(QFocusEvent* event) {
  // The open list and the form the entry opened take the focus while the
  // entry is being chosen: only a user leaving the list puts it back.
  const bool leaving = event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
  if (leaving && formEntry_ >= 0 && currentIndex() == formEntry_) setCurrentIndex(lastChosen_ >= 0 ? lastChosen_ : 0);
  QComboBox::focusOutEvent(event);
}

}  // namespace QRD41
