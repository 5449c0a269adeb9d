// The Project menu's archive, retrieve and version-4.0 conversion commands,
// on the running program: an archive retrieved gives back its files; the
// conversion's question, the choice of the old data in its dialog, the
// upgrade of the open project, and the failures that leave it as it was.

#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include "KVL21/ProjectDialogs.h"
#include "MainWindowFixture.h"
#include "QRD41/app/conversion/frmConvertVxData.h"
#include "QRD41/model/conversion/PriorVersionData.h"
#include "support/FileDialogs.h"
#include "zip/Archive.h"

namespace QRD41 {
namespace {

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().lexically_relative(folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class ConvertTest : public MainWindowTest {
 protected:
  // Writes a version-4.0 data set (the blank set under the old names) and
  // the marker into `folder`.
  static void WriteOldData(const fs::path& folder, const std::string& apps = "QMV42=x\r\nQRD40=x\r\n") {
    for (const auto& e : fs::directory_iterator(fs::path(ZELKOR_PROG_DIR) / "BlankProject")) {
      std::string name = e.path().filename().string();
      name.replace(0, 5, "QRD40");
      fs::copy_file(e.path(), folder / name, fs::copy_options::overwrite_existing);
    }
    std::ofstream(folder / "PROJECT.KJP") << "[Project]\r\nMaster Archive Version=AR002\r\n[Application Data]\r\n"
                                          << apps;
  }

  // Runs the command; `choose` acts in the dialog while it is open.
  void Convert(const std::function<void(frmConvertVxData&)>& choose) {
    main->SetConvertDialogRunner([&](QDialog& dialog) {
      auto& choice = static_cast<frmConvertVxData&>(dialog);
      dialog.show();
      QApplication::processEvents();
      if (screenshot) {
        zelkor::test::SaveScreenshot(dialog, "frmConvertVxData");
        screenshot = false;
      }
      choose(choice);
      if (dialog.isVisible()) dialog.close();
    });
    main->mnuProjectConvert40_Click();
  }
  bool screenshot = false;
};

TEST_F(ConvertTest, ARetrievedArchiveGivesBackTheArchivedFilesByteForByte) {
  questions.Names = {"Clinic"};
  main->mnuProjectSave_Click();
  std::ofstream(WorkFolder() / "QRD41SPC.DAT", std::ios::binary | std::ios::app) << std::string(682, '\x7f');
  const fs::path kja = home / "Clinic.KJA";
  questions.Archives = {kja};
  main->mnuProjectArZelkor_Click();
  ASSERT_TRUE(fs::exists(kja));
  ASSERT_FALSE(messages.shown.empty());
  MessageScreenshot(messages.shown.back(), "ArchiveWritten");
  const fs::path stored = gobjPDS->CurrentProject().ProjectPath();
  const auto archived = FolderBytes(stored);
  ASSERT_TRUE(archived.contains("QRD41SPC.DAT"));

  std::ofstream(WorkFolder() / "QRD41WAL.DAT", std::ios::binary | std::ios::app) << "changed later";
  main->mnuProjectSave_Click();
  ASSERT_NE(FolderBytes(stored), archived);
  questions.Archives = {kja};
  questions.Confirmations = {true};
  main->mnuProjectRetrieveZelkor_Click();
  EXPECT_EQ(FolderBytes(stored), archived);
  EXPECT_EQ(FolderBytes(WorkFolder()).at("QRD41WAL.DAT"), archived.at("QRD41WAL.DAT"));
}

TEST_F(ConvertTest, TheOpenProjectsOwnVersion40DataAreUpgraded) {
  questions.Names = {"Plant"};
  main->mnuProjectSave_Click();
  WriteOldData(gobjPDS->CurrentProject().ProjectPath());
  messages.shown.clear();
  screenshot = true;
  Convert([](frmConvertVxData& dialog) { dialog.findChild<QPushButton*>("cmdActiveProject")->click(); });

  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown[0].text, conversion::ConfirmConvert40Question());
  EXPECT_TRUE(messages.shown[0].help);
  EXPECT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
  for (const auto& [name, bytes] : FolderBytes(WorkFolder())) EXPECT_FALSE(name.starts_with("QRD40")) << name;
  EXPECT_TRUE(fs::exists(WorkFolder() / "QRD41INX.MDB"));
  EXPECT_TRUE(gobjPDS->Modified());
  EXPECT_EQ(main->RootNode()->text(0), "Plant");
}

TEST_F(ConvertTest, AFailedUpgradeIsShownAndLeavesTheProjectAsItWas) {
  questions.Names = {"Plant"};
  main->mnuProjectSave_Click();
  WriteOldData(gobjPDS->CurrentProject().ProjectPath());
  fs::remove(fs::path(gobjPDS->CurrentProject().ProjectPath()) / "QRD40INX.MDB");
  const auto before = FolderBytes(WorkFolder());
  messages.shown.clear();
  Convert([](frmConvertVxData& dialog) { dialog.findChild<QPushButton*>("cmdActiveProject")->click(); });

  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(messages.shown[1].text.starts_with("Conversion of Zelkor v4.0 data failed.")) << messages.shown[1].text;
  EXPECT_EQ(FolderBytes(WorkFolder()), before);
}

TEST_F(ConvertTest, AnUntitledProjectIsNotAskedAndHasNoOlderDataToOffer) {
  const auto before = FolderBytes(WorkFolder());
  Convert([&](frmConvertVxData& dialog) {
    dialog.findChild<QPushButton*>("cmdActiveProject")->click();
    EXPECT_TRUE(dialog.isVisible()) << "a refused choice keeps the dialog open";
  });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, conversion::NothingToConvertMessage(conversion::ProjectData::NeverStored));
  EXPECT_EQ(FolderBytes(WorkFolder()), before);
}

TEST_F(ConvertTest, DataOfAnArchiveAreUpgradedIntoTheOpenProject) {
  const fs::path content = home / "archive content";
  fs::create_directories(content);
  WriteOldData(content);
  const fs::path kja = home / "Old Plant.KJA";
  archive::WriteArchive(content, kja);
  int asked = 0;
  main->SetConvertArchiveChooser([&]() -> std::optional<fs::path> {
    if (asked++ == 0) return kja;
    return std::nullopt;
  });
  Convert([](frmConvertVxData& dialog) { dialog.findChild<QPushButton*>("cmdArchiveFile")->click(); });

  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const auto files = FolderBytes(WorkFolder());
  for (const auto& [name, bytes] : files) EXPECT_FALSE(name.starts_with("QRD40")) << name;
  for (const auto& e : fs::directory_iterator(WorkFolder().parent_path())) {
    EXPECT_FALSE(e.path().filename().string().ends_with(".unpacked")) << "the unpacked data are removed";
  }
}

// Fault mended: the chooser of an archive to convert offered only
// "Project Archive Files (*.KJA)", other files than the other archive
// dialogs. It is the program's archive dialog under its own title: the same
// choice of files, the projects folder without the program's working folders.
TEST_F(ConvertTest, TheArchiveChooserOffersWhatTheOtherArchiveDialogsOffer) {
  const fs::path projects = gobjPDS->ProjectsFolder();
  fs::create_directories(projects / "Plant.~3ly8fa");
  std::ofstream(projects / "Plant.KJA") << "";
  QString title;
  QStringList filters, names;
  const auto look = [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no file dialog came up";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    // Fault mended: a count of passes over the events waited for the list,
    // which a loaded machine had not read by then (the suite failed once).
    names = zelkor::test::ShownNames(*dialog, {"Plant.KJA"});
    dialog->reject();
  };
  Convert([&](frmConvertVxData& dialog) {
    QTimer::singleShot(0, look);  // once the chooser runs
    dialog.findChild<QPushButton*>("cmdArchiveFile")->click();
  });

  EXPECT_EQ(title.toStdString(), Text(6166));
  const KVL21::ArchiveFileDialog archiveDialog(KVL21::ArchiveFileDialog::Purpose::Retrieve, projects);
  EXPECT_EQ(filters.join(" ; ").toStdString(), archiveDialog.nameFilters().join(" ; ").toStdString());
  EXPECT_TRUE(names.contains("Plant.KJA")) << names.join(", ").toStdString();
  EXPECT_FALSE(names.contains("Plant.~3ly8fa")) << names.join(", ").toStdString();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(ConvertTest, AFileThatIsNoProjectArchiveIsSaidToBeNone) {
  const fs::path notes = home / "notes.KJA";
  std::ofstream(notes) << "minutes of the design meeting";
  int asked = 0;
  main->SetConvertArchiveChooser([&]() -> std::optional<fs::path> {
    if (asked++ == 0) return notes;
    return std::nullopt;
  });
  const auto before = FolderBytes(WorkFolder());
  Convert([](frmConvertVxData& dialog) { dialog.findChild<QPushButton*>("cmdArchiveFile")->click(); });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.starts_with("The file " + notes.string() + " is not a project archive"))
      << messages.shown[0].text;
  EXPECT_EQ(FolderBytes(WorkFolder()), before);
  MessageScreenshot(messages.shown[0], "Convert40NotAProject");
}

// A project this version stored, and its archive, hold no marker: they are
// told apart from an unreadable project and from a file that is no archive,
// and the archive's message names the command that opens it.
TEST_F(ConvertTest, AProjectAndAnArchiveOfThisVersionAreSaidToHoldCurrentData) {
  questions.Names = {"Clinic"};
  main->mnuProjectSave_Click();
  const fs::path kja = home / "Clinic.KJA";
  questions.Archives = {kja};
  main->mnuProjectArZelkor_Click();
  ASSERT_TRUE(fs::exists(kja));
  int asked = 0;
  main->SetConvertArchiveChooser([&]() -> std::optional<fs::path> {
    if (asked++ == 0) return kja;
    return std::nullopt;
  });
  messages.shown.clear();
  Convert([](frmConvertVxData& dialog) {
    dialog.findChild<QPushButton*>("cmdActiveProject")->click();
    dialog.findChild<QPushButton*>("cmdArchiveFile")->click();
  });

  ASSERT_EQ(messages.shown.size(), 3u);  // the question, then one message for each choice
  EXPECT_EQ(messages.shown[1].text, conversion::NothingToConvertMessage(conversion::ProjectData::CurrentOnly));
  const std::string archive = messages.shown[2].text;
  EXPECT_TRUE(archive.starts_with("The file " + kja.string() + " is a project archive of this version")) << archive;
  EXPECT_NE(archive.find("Retrieve Project"), std::string::npos) << archive;
  for (const Message& shown : messages.shown) EXPECT_EQ(shown.text.find("UNTITLED"), std::string::npos);
  MessageScreenshot(messages.shown[1], "Convert40ProjectOfThisVersion");
  MessageScreenshot(messages.shown[2], "Convert40ArchiveOfThisVersion");
}

TEST_F(ConvertTest, OnlyTheProgramsOwnEntriesDecideWhatCanBeConverted) {
  using conversion::ProjectData;
  struct Case {
    std::vector<QRD41ACS::ProjectVerInfo> apps;
    ProjectData data;
    int16_t from;
  };
  const Case cases[] = {
      {{{"QMV42", ""}, {"QRD40", ""}}, ProjectData::Older, 40},                 // the first entry is another program's
      {{{"QRD41", ""}, {"QRD30", ""}, {"QRD40", ""}}, ProjectData::Older, 40},  // the one the upgrade takes
      {{{"QRD40", ""}, {"QRD30", ""}}, ProjectData::Older, 40},
      {{{"QRD41", ""}, {"QRD30", ""}}, ProjectData::Older, 30},
      {{{"QRD41", ""}, {"QRD42", ""}}, ProjectData::CurrentOnly, 0},
      {{{"QRD42", ""}}, ProjectData::NewerOnly, 0},
      {{{"QMV42", ""}, {"qrd40", ""}}, ProjectData::None, 0},
  };
  for (const Case& c : cases) {
    const conversion::ProjectVersions found = conversion::ClassifyProjectVersions(c.apps, 41);
    EXPECT_EQ(found.data, c.data) << c.apps.front().sItem;
    EXPECT_EQ(found.fromVersion, c.from) << c.apps.front().sItem;
  }
}

}  // namespace
}  // namespace QRD41
