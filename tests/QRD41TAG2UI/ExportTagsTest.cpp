// The export as the program runs it: the dialog answered by a script, the
// tags of a sized project published into the project data server.

// clang-format off
// The sized project's libraries name variables "slots": before Qt.
#include "QRD41TAG2/SizedProject.h"
// clang-format on

#include <gtest/gtest.h>

#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <clocale>
#include <functional>
#include <locale>
#include <map>
#include <string>
#include <vector>

#include "KVL21/ProjectDataServer.h"
#include "KVL21/ScriptedQuestions.h"
#include "QRD41TAG2/TagValues.h"
#include "QRD41TAG2/ui/CTAGDataLink.h"
#include "QRD41TAG2/ui/TagExportHost.h"
#include "QRD41TAG2/ui/frmExportTags.h"
#include "support/ErrorLog.h"
#include "support/QtWidgets.h"
#include "support/TempDir.h"

namespace QRD41TAG2::test {
namespace {

namespace fs = std::filesystem;

// Answers the export's messages and plays the user in its dialog.
struct ScriptedHost : TagExportHost {
  void Message(const std::string& text, const std::string&, Icon) override { messages.push_back(text); }
  void ShowHelp(const std::string&, int32_t context) override { helps.push_back(context); }
  void RunModal(QDialog& dialog) override {
    dialog.show();
    if (user) user(dynamic_cast<frmExportTags&>(dialog));
    dialog.hide();
  }

  std::function<void(frmExportTags&)> user;
  std::vector<std::string> messages;
  std::vector<int32_t> helps;
};

void SelectAllAndOK(frmExportTags& dialog) {
  dialog.cmdSelectAll->click();
  dialog.cmdOK->click();
}

// A machine set up for German, its decimal comma in both the C++ and Qt locales.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};
class GermanLocale {
 public:
  GermanLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    previousC_ = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // when the machine has it
  }
  ~GermanLocale() {
    std::setlocale(LC_ALL, previousC_.c_str());
    QLocale::setDefault(QLocale::c());
    std::locale::global(previous_);
  }

 private:
  std::locale previous_;
  std::string previousC_;
};

// The sized project open in a project data server of a user's own.
class ExportTags : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    zelkor::test::WidgetApplication();
    sized = new SizedProject;
  }
  static void TearDownTestSuite() { delete sized; }

  ExportTags() {
    server = std::make_unique<KVL21::ProjectDataServer>(
        questions, KVL21::ServerFolders{home.path() / "config", home.path() / "data"});
    EXPECT_EQ(server->Initialize(ZELKOR_PROG_DIR, "QRD41", ""), 1);
    EXPECT_EQ(server->NewProject(), KVL21::kDone);
    // The sized project's files become the open project's; the index
    // database's journal goes with it, its lock file does not.
    for (const fs::directory_entry& file : fs::directory_iterator(sized->floor.project.Folder()))
      if (!file.path().string().ends_with("-shm"))
        fs::copy_file(file.path(), Work() / file.path().filename(), fs::copy_options::overwrite_existing);
  }

  fs::path Work() { return server->CurrentProject().WorkFolder(); }
  bool Export() { return link.BuildTagLinks(server.get(), 3); }

  static SizedProject* sized;
  zelkor::test::TempDir home;
  zelkor::test::ScriptedQuestions questions;
  std::unique_ptr<KVL21::ProjectDataServer> server;
  ScriptedHost host;
  CTAGDataLink link{host};
  zelkor::test::ErrorLog errors{link.OnError};
};
SizedProject* ExportTags::sized = nullptr;

TEST_F(ExportTags, DialogListsTheSizedSystemsAndReturnsTheCheckedOnes) {
  int32_t count = 0;
  ASSERT_TRUE(link.CountValidSystems(server.get(), count));
  EXPECT_EQ(count, 2);

  std::vector<std::string> listed;
  host.user = [&](frmExportTags& dialog) {
    for (int i = 0; i < dialog.lstData->count(); ++i) listed.push_back(dialog.lstData->item(i)->text().toStdString());
    EXPECT_FALSE(dialog.cmdOK->isEnabled());  // nothing checked yet
    dialog.lstData->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    dialog.cmdHelp->click();
    EXPECT_FALSE(zelkor::test::SaveScreenshot(dialog, "frmExportTags").isEmpty());
    dialog.cmdOK->click();
  };
  ASSERT_TRUE(Export());
  EXPECT_EQ(listed, (std::vector<std::string>{"AHU-1 Office floor", "FC Wing"}));
  EXPECT_EQ(host.helps, std::vector<int32_t>{frmExportTags::kHelpContext});
  // Only the checked fan coil system's six units were published.
  auto tags = server->GetTagSet(server->CurrentProject(), "QRD41");
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(tags->Count(), 6);
  EXPECT_EQ(tags->Item(1).Name, "FC Wing-North");
}

TEST_F(ExportTags, CancelOrAnUnknownLinkTypePublishesNothing) {
  host.user = [](frmExportTags& dialog) {
    dialog.cmdSelectAll->click();
    dialog.cmdCancel->click();
  };
  EXPECT_FALSE(Export());
  EXPECT_TRUE(host.messages.empty());

  EXPECT_FALSE(link.BuildTagLinks(server.get(), TT_TAG_SYSTEMSIZING));
  EXPECT_EQ(host.messages, std::vector<std::string>{"Unrecognized Tag Link Type"});
  EXPECT_EQ(server->GetTagSet(server->CurrentProject(), "QRD41"), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ExportTags, NoServerIsReportedWithoutADialog) {
  bool shown = false;
  host.user = [&](frmExportTags&) { shown = true; };
  EXPECT_FALSE(link.BuildTagLinks(nullptr, 3));
  EXPECT_FALSE(shown);
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Description, "Configuration Services object variable (objPDS) is not set.");
  EXPECT_EQ(errors.last().procedure, "pExportEquipmentTags");
}

TEST_F(ExportTags, TheTagsOfAStoredProjectAreSaidToBeInItsTagFile) {
  questions.Names.push_back("Office");
  ASSERT_EQ(server->SaveProject(), KVL21::kDone);
  host.user = SelectAllAndOK;
  ASSERT_TRUE(Export());
  ASSERT_EQ(host.messages.size(), 1u);
  const fs::path file = KVL21::TagFileOf(server->CurrentProject().ProjectPath(), "QRD41");
  EXPECT_TRUE(
      host.messages[0].ends_with("The equipment tag set of the project \"Office\" holds 13 tags, in the "
                                 "file:\r\n" +
                                 file.string()))
      << host.messages[0];
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(ExportTags, APublishThatFailsIsNeverCalledSuccessful) {
  fs::create_directory(Work() / "QRD41Tags.ini");  // the tag file cannot be written
  host.user = SelectAllAndOK;
  EXPECT_FALSE(Export());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(questions.Errors.size(), 1u);  // the server said why
}

// Every unit's tag in the project's tag set, beside a plant tag published
// before, the numbers written with a decimal point on a German machine.
TEST_F(ExportTags, SizedProjectPublishedUnderAGermanLocale) {
  KVL21::PdsTagSet before;
  before.Add("AHU-1 Office floor").TypeCode = 3;  // an air handler of an earlier export: replaced
  before.Add("Boiler-1").TypeCode = 250;          // a plant tag: kept
  ASSERT_TRUE(server->PublishTagSet(before, "QRD41", server->CurrentProject()));

  GermanLocale german;
  host.user = SelectAllAndOK;
  ASSERT_TRUE(Export());
  // The user is told where the tags went.
  EXPECT_EQ(host.messages, std::vector<std::string>{
                               "Equipment sizing requirements were successfully published.\r\n\r\nThe equipment tag "
                               "set of the project \"Untitled\" holds 14 tags; it is stored with the project when the "
                               "project is saved."});
  {
    QMessageBox box(QMessageBox::Information, "Publish Equipment Sizing Requirements",
                    QString::fromStdString(host.messages[0]).replace("\r\n", "\n"));
    EXPECT_FALSE(zelkor::test::SaveScreenshot(box, "TagsPublished").isEmpty());
  }
  EXPECT_TRUE(errors.empty());

  auto tags = server->GetTagSet(server->CurrentProject(), "QRD41");
  ASSERT_NE(tags, nullptr);
  ASSERT_EQ(tags->Count(), 14);  // the plant tag, 7 of the VAV system, 6 of the fan coil system
  EXPECT_EQ(tags->Item(1).Name, "Boiler-1");
  std::map<std::string, const KVL21::PdsTag*> byName;
  for (const KVL21::PdsTag& tag : *tags) byName[tag.Name] = &tag;
  const KVL21::PdsTag& ahu = *byName.at("AHU-1 Office floor");
  EXPECT_EQ(ahu.TypeCode, 4);
  EXPECT_EQ(ahu.ApplicationCode, "QRD");
  EXPECT_EQ(ahu.ApplicationVersion, "41");
  EXPECT_EQ(ahu.TagVersion, 1.0);
  EXPECT_EQ(ahu.StatusFlag, 1);
  EXPECT_EQ(ahu.TagType, KVL21::kSystemSizingTag);
  EXPECT_EQ(byName.at("AHU-1 Office floor-West")->TypeCode, 104);
  EXPECT_EQ(byName.at("FC Wing-Common Vent. Unit")->TypeCode, 4);

  const auto value = [&](const std::string& tag, const std::string& field) {
    const KVL21::PdsTag& t = *byName.at(tag);
    for (int32_t f = 1; f <= t.FieldCount(); ++f)
      if (t.Item(f).Name == field) return t.Item(f).Value;
    return std::string("(none)");
  };
  SizedProject::Stored vav = sized->Read(sized->vavIndex);
  SizedProject::Stored fc = sized->Read(sized->fanCoilIndex);
  const struct {
    const char* tag;
    const char* field;
    float sized;
  } table[] = {
      {"AHU-1 Office floor", "Clg_Coil_Total_Capacity", vav.results->SSAir().CoolCoilTot()},
      {"AHU-1 Office floor", "Clg_Coil_Water_Flow", vav.results->SSAir().CoolCoilGPM()},
      {"AHU-1 Office floor", "Supply_Fan_Airflow", vav.system->GetAirSizing().SupplyFan1CFM()},
      {"AHU-1 Office floor-West", "Terminal_Airflow_Max", vav.system->GetZoneSizing(4)->MaxCFM()},
      {"AHU-1 Office floor-West", "Terminal_Htg_Capacity", vav.system->GetZoneSizing(4)->ReheatCapacity()},
      {"AHU-1 Office floor-West", "Terminal_Htg_Primary_EDB", vav.results->SPAir().SPAirHtg().ColdDuctDB()},
      {"FC Wing-Core", "Terminal_Clg_Total_Capacity", fc.results->TSZone(5)->TerminalSizing().CoolingCoilTot()},
      {"FC Wing-Core", "Terminal_Htg_Capacity", fc.results->TSZone(5)->TerminalSizing().HeatingCoilTot()},
      {"FC Wing-Common Vent. Unit", "Clg_Coil_Total_Capacity", fc.results->SSAir().PrecoolTot()},
  };
  for (const auto& row : table) {
    const std::string text = value(row.tag, row.field);
    EXPECT_EQ(text, TagNumber(row.sized)) << row.tag << " " << row.field;
    EXPECT_EQ(text.find(','), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace QRD41TAG2::test
