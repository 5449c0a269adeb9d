// The Project menu's equipment tag export and e-mail, with the mail program
// replaced by a recorder of what it would be started with.

#include <QAction>

#include "MainWindowFixture.h"
#include "mapi/Mail.h"

namespace QRD41 {
namespace {

struct RecordedLauncher : mapi::MailLauncher {
  bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back(program);
    this->arguments = arguments;
    return takes;
  }
  std::vector<std::string> started;
  std::vector<std::string> arguments;
  bool takes = true;
};

class ProjectTagCommands : public MainWindowTest {
 protected:
  ProjectTagCommands() {
    main->SetMailLauncher(&launcher);
    archive = (home / "Sent.KJA").string();
  }
  void Email() { main->findChild<QAction*>("mnuProjectEmail")->trigger(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Message& m : messages.shown) texts.push_back(m.text);
    return texts;
  }

  RecordedLauncher launcher;
  std::string archive;
};

TEST_F(ProjectTagCommands, EmailSavesArchivesAndHandsTheArchiveToTheMailProgram) {
  main->SetSalesEngrEmail("  sales@hvac-rep.example ");
  questions.Names.push_back("Clinic");                                // the save the e-mail asks for
  questions.Archives.push_back(fs::path(archive));                    // where the archive goes
  messages.answers = {MsgAnswer::Yes, MsgAnswer::OK, MsgAnswer::No};  // save it; saved; no tags
  Email();

  ASSERT_EQ(launcher.started, std::vector<std::string>{"xdg-email"});
  const std::vector<std::string> expected{
      "--utf8",   "--subject", "HVAC Equipment Sizing Data", "--body", "<please enter your message here>",
      "--attach", archive,     "sales@hvac-rep.example"};
  EXPECT_EQ(launcher.arguments, expected);
  EXPECT_TRUE(fs::exists(archive));
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Clinic");
  ASSERT_GE(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text, Text(5703) + Text(5704));
  EXPECT_EQ(messages.shown[2].text, Text(5705) + Text(5706) + Text(5707));
}

TEST_F(ProjectTagCommands, NoMailProgramSaysWhereTheArchiveIs) {
  main->SetSalesEngrEmail("sales@hvac-rep.example");
  questions.Names.push_back("Clinic");
  questions.Archives.push_back(fs::path(archive));
  messages.answers = {MsgAnswer::Yes, MsgAnswer::OK, MsgAnswer::No};
  launcher.takes = false;
  Email();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, Text(5718) + archive + Text(5719));
}

TEST_F(ProjectTagCommands, AnAddressThatIsNoPlainAddressNeverReachesTheMailProgram) {
  const struct {
    const char* address;
    bool started;
  } cases[] = {
      {"", false},  // asked for first
      {"sales@rep.example?attach=/home/user/.ssh/id_rsa", false},
      {"--attach=/etc/passwd", false},
      {"sales@rep.example other@x.example", false},
      {"sales.team@rep.example", true},
  };
  for (const auto& c : cases) {
    launcher.started.clear();
    messages.shown.clear();
    main->SetSalesEngrEmail(c.address);
    questions.Names = {"Clinic"};
    questions.Archives = {fs::path(archive)};
    // Saved once the first time round; no tags made.
    if (gobjPDS->CurrentProject().ProjectPath().empty())
      messages.answers = {MsgAnswer::Yes, MsgAnswer::OK, MsgAnswer::No};
    else
      messages.answers = {MsgAnswer::No};
    Email();
    EXPECT_EQ(!launcher.started.empty(), c.started) << c.address;
    if (!c.started && *c.address) {
      // Refused first: nothing was saved, asked or archived for it.
      EXPECT_EQ(Texts(), std::vector<std::string>{Text(5720) + "\"" + c.address + "\"" + Text(5721)});
      EXPECT_TRUE(gobjPDS->CurrentProject().ProjectPath().empty());
      EXPECT_FALSE(fs::exists(archive));
      MessageScreenshot(messages.shown[0], "EmailBadAddress");
    }
  }
  EXPECT_TRUE(mapi::IsPlainAddress("a@b"));
  EXPECT_FALSE(mapi::IsPlainAddress("a@b@c"));
}

TEST_F(ProjectTagCommands, PublishedTagsSkipTheTagQuestion) {
  main->SetSalesEngrEmail("sales@hvac-rep.example");
  questions.Names.push_back("Clinic");
  questions.Archives.push_back(fs::path(archive));
  KVL21::PdsTagSet published;
  published.Add("AHU-1").TypeCode = 4;
  ASSERT_TRUE(gobjPDS->PublishTagSet(published, "QRD41", gobjPDS->CurrentProject()));
  Email();
  EXPECT_EQ(launcher.started.size(), 1u);
  for (const std::string& text : Texts()) EXPECT_NE(text, Text(5705) + Text(5706) + Text(5707));
}

TEST_F(ProjectTagCommands, ExportWithoutSizedSystemsSaysSo) {
  main->findChild<QAction*>("mnuProjectExportEquipmentTags")->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{Text(5713) + Text(5714) + Text(5715)});
}

}  // namespace
}  // namespace QRD41
