#include "QRD41/app/shell/QtMessages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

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

// The window manager cuts a title wider than its window: a short message
// ("Choose a city.") gets a box wide enough for the program's title in the
// title bar's bold font, with the title bar's icon and buttons beside it.
void LeaveRoomForTheTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  constexpr int kTitleBarControls = 5;  // the icon, three buttons and the space between them and the title
  const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarControls * titleBar;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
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
  LeaveRoomForTheTitle(box);
  // The Help button shows the topic and brings the box back.
  int answer = box.exec();
  while (answer == QMessageBox::Help && message.onHelp) {
    message.onHelp();
    answer = box.exec();
  }
  return AnswerOf(answer);
}

}  // namespace QRD41
