/*
 * Passes the combo box's activated signal on as chosen.
 */
#include "QRD41/app/shell/ChoiceList.h"

namespace QRD41 {

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, &ChoiceList::chosen);
}

}  // namespace QRD41
