/*
 * Puts the utility's messages and questions into modal boxes. Both kinds go through Ask, which
 * returns only once the user has answered, so the utility's work waits meanwhile.
 */
#include "Pravix/app/QtRepairMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace Pravix {
namespace {

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

int Ask(QMessageBox::Icon icon, const std::string& text, const std::string& title,
        QMessageBox::StandardButtons buttons) {
  // With no active window, as when loading fails before the form exists, the parent is null and
  // the box stands alone.
  QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text).replace("\r\n", "\n"), buttons,
                  QApplication::activeWindow());
  box.setObjectName("MsgBox");
  return box.exec();
}

}  // namespace

void QtRepairMessages::Show(const std::string& text, const std::string& title, MsgIcon icon) {
  Ask(IconOf(icon), text, title, QMessageBox::Ok);
}

bool QtRepairMessages::AskYesNo(const std::string& text, const std::string& title) {
  // Closing the box with Escape counts as No.
  return Ask(QMessageBox::NoIcon, text, title, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace Pravix
