#pragma once
// Shows a report option dialog through the facade, as a host does, and acts
// on it while it is open: the action runs once the dialog is on screen; a
// dialog the action left open is cancelled afterwards, and the fixture notes
// that it stayed open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../QMV42RPO/Support.h"
#include "QMV42RPO/CReportOptions.h"
#include "QMV42RPO/ui/OptionsDialogSet.h"
#include "QMV42RPO/ui/OptionsFrame.h"
#include "support/FormApplication.h"
#include "support/TempDir.h"

namespace rpotest {

struct ShownMessage {
  std::string text, title;
  QMV42RPO::OptionsHost::Icon icon;
  bool withCancel;
};

// Records every message and answers with the next scripted answer (OK when
// the script is used up).
class ScriptedHost : public QMV42RPO::OptionsHost {
 public:
  bool Message(const std::string& text, const std::string& title, Icon icon, bool withCancel) override {
    shown.push_back({text, title, icon, withCancel});
    if (answers.empty()) return true;
    const bool ok = answers.front();
    answers.pop_front();
    return ok;
  }
  std::vector<ShownMessage> shown;
  std::deque<bool> answers;
};

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() : file(NewReportFile(dir.path())), dialogs(host, nullptr) {
    zelkor::test::FormApplication();
    options.SetFileName(file);
    options.SetDialogs(&dialogs);
  }

  QMV42RPO::OptionsFrame& Frame(int16_t context) { return dialogs.Frame(context); }

  // Shows the family's dialog; `act` runs while it is open. Returns Show's answer.
  int32_t Show(int16_t context, const std::function<void(QMV42RPO::OptionsFrame&)>& act) {
    // A host that filled the record's output list shows it as it is.
    if (!keepContext) options.SetContext(context);
    QMV42RPO::OptionsFrame& frame = Frame(context);
    stayedOpen = false;
    QTimer::singleShot(0, [&] {
      act(frame);
      if (frame.isVisible()) {
        stayedOpen = true;
        frame.btnCancel->click();
      }
    });
    return options.Show();
  }

  // Shows the dialog and grabs it for a person to look at.
  void Screenshot(int16_t context, const std::string& name) {
    Show(context,
         [&](QMV42RPO::OptionsFrame& frame) { EXPECT_FALSE(zelkor::test::SaveScreenshot(frame, name).isEmpty()); });
  }

  zelkor::test::TempDir dir;
  std::filesystem::path file;
  ScriptedHost host;
  QMV42RPO::OptionsDialogSet dialogs;
  QMV42RPO::CReportOptions options;
  bool stayedOpen = false;
  bool keepContext = false;
};

inline void Click(QCheckBox* box, bool ticked) {
  if (box->isChecked() != ticked) box->click();
}

}  // namespace rpotest
