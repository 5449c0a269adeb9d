// The desktop program: starts, and runs until its main window closes.

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "KVL21/ProjectDialogs.h"
#include "QRD41/app/shell/Program.h"
#include "QRD41/app/shell/QtMessages.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/ChoiceRule.h"
#include "os/Memory.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// A message the toolkit gave while the application object started, kept
// with copies of what its context points at.
struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};
std::vector<HeldMessage> heldMessages;

// While the application object starts, Qt's only fatal message is that no
// window system could be opened (no display named, or one that refuses the
// connection); Qt would abort on it advising to reinstall, after warnings of
// its own about the display and its plug-in. The engineer is told instead,
// in one sentence, what the program needs, and it ends with an error status.
// Other messages are held until the start is known to have worked.
void SayNoDisplayInsteadOfAborting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    heldMessages.push_back({type, context.file, context.function, context.category, context.line, text});
    return;
  }
  std::fputs(
      "Zelkor needs a display to show its windows, and none could be opened: "
      "set DISPLAY or WAYLAND_DISPLAY to a running display.\n",
      stderr);
  std::_Exit(EXIT_FAILURE);
}

// The messages held while the toolkit started, given to its own handler
// once it is back.
void PassOnHeldMessages() {
  for (const HeldMessage& held : heldMessages) {
    const QMessageLogContext context(held.file.isNull() ? nullptr : held.file.constData(), held.line,
                                     held.function.isNull() ? nullptr : held.function.constData(),
                                     held.category.isNull() ? nullptr : held.category.constData());
    qt_message_output(held.type, context, held.text);
  }
  heldMessages.clear();
}

}  // namespace

int main(int argc, char* argv[]) {
  os::KeepFreedMemoryForReuse();
  qtHandler = qInstallMessageHandler(SayNoDisplayInsteadOfAborting);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  PassOnHeldMessages();
  // The application object took the C library's locale from the desktop's;
  // numbers in stored texts never follow it (a decimal comma would change
  // them), so its numeric part stays "C" in case a conversion slips past.
  std::setlocale(LC_NUMERIC, "C");
  app.setApplicationName("Zelkor");
  // No wheel turn or stray key changes a list or spin box the engineer did not choose.
  controls::InstallChoiceRule(app);
  QStringList arguments = app.arguments();
  arguments.removeFirst();
  QRD41::QtMessages messages;
  KVL21::ProjectDialogs dialogs;
  QRD41::Program program({QRD41::Program::DefaultProgramFolder(), KVL21::ServerFolders::ForUser(),
                          KVL21::InstanceLock::DefaultLockFile("QRD41"), arguments.join(' ').toStdString()},
                         messages, dialogs);
  if (!program.Main()) return 1;
  dialogs.SetTitle(QString::fromStdString(QRD41::gstrAppTitle));
  // Without a main window (the splash closed some other way) the program ends.
  app.setQuitOnLastWindowClosed(true);
  return app.exec();
}
