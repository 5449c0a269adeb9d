#include "controls/OpenListWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>

namespace controls {

// The width the entries ask of the list's own item painter (their text,
// its margins, and the check mark column a menu-like list keeps), with the
// list's frame and a scroll bar.
void ShowEveryEntryWhole(QComboBox& list) {
  QAbstractItemView& entries = *list.view();
  entries.setMinimumWidth(entries.sizeHintForColumn(0) + 2 * entries.frameWidth() +
                          entries.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

int ClosedWidthShowingEveryEntry(const QComboBox& list) {
  // A box of the same font and style, free to size itself to its entries:
  // the list's own size hint may be cached from entries it held before.
  QComboBox probe;
  probe.setStyle(list.style());
  probe.setFont(list.font());
  probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (int entry = 0; entry < list.count(); ++entry) probe.addItem(list.itemText(entry));
  return probe.sizeHint().width();
}

}  // namespace controls
