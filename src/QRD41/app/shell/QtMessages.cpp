#include "QRD41/app/shell/QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

namespace {

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::OK: break;
  }
  return QMessageBox::Ok;
}

MsgAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::OK;
  }
}

}  // namespace

MsgAnswer QtMessages::Show(const Message& message) {
  // A box without a title of its own carries the program's, as every other
  // box of the program does.
  const std::string& title = message.title.empty() ? gstrAppTitle : message.title;
  QMessageBox box(IconOf(message.icon), QString::fromStdString(title),
                  QString::fromStdString(message.text).replace("\r\n", "\n"), ButtonsOf(message.buttons),
                  QApplication::activeWindow());
  box.setObjectName("MsgBox");
  if (message.help) box.addButton(QMessageBox::Help);
  // The Help button shows the topic and brings the box back.
  int answer = box.exec();
  while (answer == QMessageBox::Help && message.onHelp) {
    message.onHelp();
    answer = box.exec();
  }
  return AnswerOf(answer);
}

}  // namespace QRD41
