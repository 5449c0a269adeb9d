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

}  // namespace controls
