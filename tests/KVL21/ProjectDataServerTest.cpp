// The project data server driven through scripted answers: the project life
// cycle, saves that fail half-way, archives, settings and the recent list.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSettings>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "KVL21/InstanceLock.h"
#include "KVL21/ProjectDataServer.h"
#include "KVL21/ProjectFolders.h"
#include "ScriptedQuestions.h"
#include "dao/DBEngine.h"
#include "os/Leftovers.h"
#include "support/StoppedProgram.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "zip/Archive.h"

namespace {
namespace fs = std::filesystem;
using KVL21::kCancelled;
using KVL21::kDone;
using KVL21::kFailed;
using zelkor::test::EntriesOf;
using zelkor::test::ReadText;
using zelkor::test::ScriptedQuestions;
using zelkor::test::TempDir;
using zelkor::test::WriteText;

const fs::path kProgramFolder = ZELKOR_PROG_DIR;


// A user's home in a temporary folder, with a server started in it.
class ServerTest : public ::testing::Test {
 protected:
  ServerTest() { Restart(); }

  void Restart(const std::string& commandLine = {}) {
    server.reset();
    server = std::make_unique<KVL21::ProjectDataServer>(questions, KVL21::ServerFolders{home / "config", home / "data"});
    ASSERT_EQ(server->Initialize(kProgramFolder, "QRD41", commandLine), 1);
  }

  fs::path Projects() const { return home / "data" / "Projects"; }
  fs::path Work() { return server->CurrentProject().WorkFolder(); }
  fs::path Stored() { return server->CurrentProject().ProjectPath(); }

  // A new project stored under a name, with a mark in its space file.
  void StoreNewProject(const std::string& name, const std::string& mark) {
    ASSERT_EQ(server->NewProject(), kDone);
    WriteText(Work() / "QRD41SPC.DAT", mark);
    questions.Names.push_back(name);
    ASSERT_EQ(server->SaveProject(), kDone);
  }

  std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    for (const auto& p : server->StoredProjects()) names.push_back(p.Info.Name);
    return names;
  }

  TempDir home;
  ScriptedQuestions questions;
  std::unique_ptr<KVL21::ProjectDataServer> server;
};

TEST_F(ServerTest, NewSaveReopenSaveAsDeleteRoundTrip) {
  ASSERT_EQ(server->NewProject(), kDone);
  KVL21::PdsProject& fresh = server->CurrentProject();
  EXPECT_EQ(fresh.Name(), "Untitled");
  EXPECT_EQ(fresh.ProjectPath(), "");
  EXPECT_TRUE(fs::exists(Work() / "QRD41INX.MDB"));  // from the blank project set
  EXPECT_EQ(server->FilePrefix(), "QRD41");

  // The first save asks for a name and moves the working folder beside the
  // new stored folder, as the naming rule has it.
  WriteText(Work() / "QRD41SPC.DAT", "first");
  questions.Names.push_back("Office Tower");
  ASSERT_EQ(server->SaveProject(), kDone);
  EXPECT_EQ(Stored(), Projects() / "Office Tower");
  EXPECT_EQ(KVL21::StoredFolderOf(Work()), Stored());
  EXPECT_EQ(ReadText(Stored() / "QRD41SPC.DAT"), "first");
  EXPECT_EQ(ReadText(Stored() / "QRD41INX.MDB"), ReadText(kProgramFolder / "BlankProject" / "QRD41INX.MDB"));

  // A later save writes back without asking.
  WriteText(Work() / "QRD41SPC.DAT", "second");
  server->SetModified(true);
  ASSERT_EQ(server->SaveProject(), kDone);
  EXPECT_FALSE(server->Modified());
  EXPECT_EQ(ReadText(Stored() / "QRD41SPC.DAT"), "second");
  EXPECT_EQ(questions.Asked, std::vector<std::string>{"save as"});

  const fs::path oldWork = Work();
  ASSERT_EQ(server->CloseProject(), kDone);
  EXPECT_FALSE(fs::exists(oldWork));
  EXPECT_FALSE(server->HasCurrentProject());

  ASSERT_EQ(server->OpenProject("office tower", "QRD41", true), kDone);  // names match without case
  EXPECT_EQ(ReadText(Work() / "QRD41SPC.DAT"), "second");
  EXPECT_FALSE(server->CurrentProject().LastModified().empty());

  questions.Names.push_back("Office Tower B");
  ASSERT_EQ(server->SaveProjectAs(), kDone);
  EXPECT_EQ(server->CurrentProject().Name(), "Office Tower B");
  EXPECT_EQ(KVL21::StoredFolderOf(Work()), Projects() / "Office Tower B");
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Office Tower", "Office Tower B"}));

  questions.Picks.push_back("Office Tower");
  questions.Confirmations.push_back(true);
  ASSERT_EQ(server->DeleteProject("", true), kDone);
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"Office Tower B"});
  EXPECT_FALSE(fs::exists(Projects() / "Office Tower"));
  bool stored = true, open = true;
  server->CheckProject("Office Tower B", stored, open);
  EXPECT_TRUE(stored && open);
  EXPECT_TRUE(questions.Errors.empty());
}

TEST_F(ServerTest, ASaveThatFailsHalfWayLeavesTheStoredProjectWhole) {
  StoreNewProject("Plant", "stored");
  const fs::path stored = Stored();
  WriteText(Work() / "QRD41SPC.DAT", "edited");
  ASSERT_EQ(::mkfifo((Work() / "QRD41ZZZ.DAT").c_str(), 0600), 0);  // the copy fails on it, after the space file
  server->SetModified(true);
  EXPECT_EQ(server->SaveProject(), kFailed);
  EXPECT_EQ(questions.Errors.size(), 1u);
  EXPECT_TRUE(server->Modified());
  EXPECT_EQ(ReadText(stored / "QRD41SPC.DAT"), "stored");
  EXPECT_FALSE(fs::exists(stored / "QRD41ZZZ.DAT"));
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"Plant"});

  fs::remove(Work() / "QRD41ZZZ.DAT");
  EXPECT_EQ(server->SaveProject(), kDone);
  EXPECT_EQ(ReadText(stored / "QRD41SPC.DAT"), "edited");
}

TEST_F(ServerTest, CancelledQuestionsChangeNothing) {
  StoreNewProject("Plant", "stored");
  const fs::path work = Work();

  questions.Picks.push_back(std::nullopt);
  EXPECT_EQ(server->OpenProject("", "QRD41", false), kCancelled);
  EXPECT_EQ(Work(), work);

  questions.Names.push_back(std::nullopt);
  EXPECT_EQ(server->SaveProjectAs(), kCancelled);
  EXPECT_EQ(server->CurrentProject().Name(), "Plant");

  questions.Picks.push_back("Plant");
  questions.Confirmations.push_back(false);
  EXPECT_EQ(server->DeleteProject("", true), kCancelled);
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"Plant"});

  EXPECT_EQ(server->ProjectProperties(), kCancelled);

  // Save As onto another stored project asks before it replaces it.
  StoreNewProject("Annex", "annex");
  questions.Names.push_back("PLANT");
  questions.Confirmations.push_back(false);
  EXPECT_EQ(server->SaveProjectAs(), kCancelled);
  EXPECT_EQ(ReadText(Projects() / "Plant" / "QRD41SPC.DAT"), "stored");
  EXPECT_TRUE(questions.Errors.empty());
}

TEST_F(ServerTest, OpeningAMissingProjectFailsAndDropsItsRecentEntry) {
  StoreNewProject("Plant", "stored");
  ASSERT_EQ(server->RecentProjects().Count(), 1);
  KVL21::RemoveFolder(Projects() / "Plant");
  EXPECT_EQ(server->OpenProject("Plant", "QRD41", true), kFailed);
  EXPECT_EQ(questions.Errors.size(), 1u);
  EXPECT_EQ(server->RecentProjects().Count(), 0);
  EXPECT_EQ(server->CurrentProject().Name(), "Plant");  // the open copy is still there
}

TEST_F(ServerTest, DeletingTheOpenProjectKeepsItsWorkingCopyAsNeverStored) {
  StoreNewProject("Plant", "stored");
  questions.Confirmations.push_back(true);
  ASSERT_EQ(server->DeleteProject("Plant", true), kDone);
  bool stored = true, open = true;
  server->CheckProject("Plant", stored, open);
  EXPECT_FALSE(stored);
  EXPECT_FALSE(open);
  EXPECT_EQ(server->CurrentProject().ProjectPath(), "");
  EXPECT_EQ(ReadText(Work() / "QRD41SPC.DAT"), "stored");

  questions.Names.push_back("Plant again");  // the next save asks for a name
  EXPECT_EQ(server->SaveProject(), kDone);
  EXPECT_EQ(ReadText(Projects() / "Plant again" / "QRD41SPC.DAT"), "stored");
}

TEST_F(ServerTest, PropertiesEditTheDescriptionAndRefuseAnotherProjectsName) {
  StoreNewProject("Annex", "annex");
  StoreNewProject("Plant", "plant");
  KVL21::ProjectInfo info = server->CurrentProject().Info();
  info.Number = "24-117";
  info.ProjectManager = "R. Okafor";
  info.Notes = "Two lines\nof notes";
  questions.Properties = info;
  ASSERT_EQ(server->ProjectProperties(), kDone);
  EXPECT_TRUE(server->CurrentProject().Modified());
  ASSERT_EQ(server->SaveProject(), kDone);
  Restart();
  ASSERT_EQ(server->OpenProject("Plant", "QRD41", true), kDone);
  EXPECT_EQ(server->CurrentProject().Number(), "24-117");
  EXPECT_EQ(server->CurrentProject().ProjectManager(), "R. Okafor");
  EXPECT_EQ(server->CurrentProject().Notes(), "Two lines\nof notes");

  info.Name = "annex";
  questions.Properties = info;
  EXPECT_EQ(server->ProjectProperties(), kFailed);
  EXPECT_EQ(server->CurrentProject().Name(), "Plant");
}

TEST_F(ServerTest, ArchiveAndRetrieveBringAProjectBack) {
  StoreNewProject("Plant", "as archived");
  std::string path = (home / "plant.KJA").string();
  ASSERT_EQ(server->ArchiveProject(path), kDone);
  WriteText(Work() / "QRD41SPC.DAT", "changed later");
  ASSERT_EQ(server->SaveProject(), kDone);

  questions.Archives.push_back(home / "plant.KJA");
  questions.Confirmations.push_back(true);  // replace the stored Plant
  ASSERT_EQ(server->RetrieveProject("", true), kDone);
  EXPECT_EQ(server->CurrentProject().Name(), "Plant");
  EXPECT_EQ(ReadText(Work() / "QRD41SPC.DAT"), "as archived");
  EXPECT_EQ(ReadText(Projects() / "Plant" / "QRD41SPC.DAT"), "as archived");
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"Plant"});

  // A given archive path is read without asking for one.
  questions.Asked.clear();
  questions.Confirmations.push_back(true);
  ASSERT_EQ(server->RetrieveProject((home / "plant.KJA").string(), true), kDone);
  EXPECT_EQ(questions.Asked, std::vector<std::string>{"confirm replace"});

  // An archive path left empty is asked for.
  std::string asked;
  questions.Archives.push_back(home / "asked.KJA");
  ASSERT_EQ(server->ArchiveProject(asked), kDone);
  EXPECT_EQ(asked, (home / "asked.KJA").string());
  EXPECT_TRUE(fs::exists(home / "asked.KJA"));
}

TEST_F(ServerTest, AnUntitledProjectIsNamedBeforeItIsArchived) {
  ASSERT_EQ(server->NewProject(), kDone);
  std::string path = (home / "x.KJA").string();
  questions.Names.push_back(std::nullopt);
  EXPECT_EQ(server->ArchiveProject(path), kCancelled);
  EXPECT_FALSE(fs::exists(path));
  questions.Names.push_back("Clinic");
  EXPECT_EQ(server->ArchiveProject(path), kDone);
  EXPECT_EQ(server->CurrentProject().Name(), "Clinic");
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(ServerTest, ARetrieveOfAHostileOrForeignArchiveWritesNoProject) {
  ASSERT_EQ(server->NewProject(), kDone);
  // An archive whose entry climbs out of the folder it is unpacked into.
  fs::create_directories(home / "evil");
  WriteText(home / "evil" / "QRD41INX.MDB", "x");
  archive::WriteArchive(home / "evil", home / "evil.KJA");
  {
    std::string bytes = ReadText(home / "evil.KJA");
    for (size_t at; (at = bytes.find("QRD41INX.MDB")) != std::string::npos;) bytes.replace(at, 12, "../../INX.MD");
    WriteText(home / "evil.KJA", bytes);
  }
  fs::create_directories(home / "photos");
  WriteText(home / "photos" / "cat.jpg", "meow");
  archive::WriteArchive(home / "photos", home / "photos.zip");

  for (const char* file : {"evil.KJA", "photos.zip"}) {
    questions.Archives.push_back(home / file);
    EXPECT_EQ(server->RetrieveProject("", true), kFailed) << file;
    EXPECT_TRUE(StoredNames().empty()) << file;
    EXPECT_EQ(server->CurrentProject().Name(), "Untitled");
  }
  EXPECT_FALSE(fs::exists(home / "data" / "INX.MD"));
  ASSERT_EQ(questions.Errors.size(), 2u);
  EXPECT_NE(questions.Errors[0].find("leave the target folder"), std::string::npos) << questions.Errors[0];
  EXPECT_NE(questions.Errors[1].find("not a project archive"), std::string::npos) << questions.Errors[1];
  // Only the open project's working folder and its claim are left in the projects folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Projects()), fs::directory_iterator()), 2);
}

// The entries of a folder and a hash of what each file holds, to show that
// nothing in it changed.
std::map<std::string, size_t> Contents(const fs::path& folder) {
  std::map<std::string, size_t> contents;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    contents[e.path().lexically_relative(folder).string()] =
        e.is_regular_file() ? std::hash<std::string>{}(ReadText(e.path())) : 0;
  return contents;
}

// An archive never goes inside a project's folder (by its description or
// its index database), a folder the program works in or the program's
// folder, wherever the chosen path leads through links and "..", and is
// always a ".KJA" file: the stored projects are as they were, and the next
// save stores the project.
TEST_F(ServerTest, AnArchiveIsNeverWrittenWhereItWouldTakeTheProgramsFiles) {
  StoreNewProject("Annex", "annex");
  fs::create_directories(Projects() / "Hand made");
  WriteText(Projects() / "Hand made" / "QRD41INX.MDB", "a project without a description");
  StoreNewProject("Office", "stored");
  WriteText(Work() / "QRD41X5.DAT", "air system 5");
  WriteText(Work() / "Reports" / "r.xml", "report");
  ASSERT_EQ(server->SaveProject(), kDone);
  fs::create_directory_symlink(Projects() / "Office", home / "office link");
  fs::create_symlink(Projects() / "Office" / "QRD41X5.DAT", home / "data file.KJA");
  const auto stored = Contents(Projects());
  const struct {
    const char* what;
    fs::path path;
    std::string inside;
  } places[] = {
      {"over a data file of the project", Projects() / "Office" / "QRD41X5.DAT", "Office"},
      {"in the project's folder", Projects() / "Office" / "Office.KJA", "Office"},
      {"in a folder of the project", Projects() / "Office" / "Reports" / "Office.KJA", "Office"},
      {"in another project's folder", Projects() / "Annex" / "Office.KJA", "Annex"},
      {"in a project without a description", Projects() / "Hand made" / "Office.KJA", "Hand made"},
      {"in the working folder", Work() / "Office.KJA", Work().filename().string()},
      {"through \"..\"", Projects() / "Annex" / ".." / "Office" / "Office.KJA", "Office"},
      {"through a link to the folder", home / "office link" / "Office.KJA", "Office"},
      {"through a link to a data file", home / "data file.KJA", "Office"},
      {"in the program's folder", kProgramFolder / "Office.KJA", kProgramFolder.filename().string()},
  };
  for (const auto& place : places) {
    questions.Errors.clear();
    std::string path = place.path.string();
    EXPECT_EQ(server->ArchiveProject(path), kFailed) << place.what;
    ASSERT_EQ(questions.Errors.size(), 1u) << place.what;
    EXPECT_NE(questions.Errors[0].find(place.inside + " is "), std::string::npos)
        << place.what << ": " << questions.Errors[0];
    EXPECT_EQ(Contents(Projects()), stored) << place.what;
  }
  EXPECT_FALSE(fs::exists(kProgramFolder / "Office.KJA"));
  ASSERT_EQ(server->SaveProject(), kDone);
  EXPECT_EQ(ReadText(Projects() / "Office" / "QRD41X5.DAT"), "air system 5");

  // Beside the projects, or anywhere else, it is written, as a ".KJA" file.
  for (const fs::path& chosen : {Projects() / "Office.KJA", home / "Office", home / "QRD41X5.DAT"}) {
    std::string path = chosen.string();
    ASSERT_EQ(server->ArchiveProject(path), kDone) << chosen << ": " << questions.Errors.back();
    EXPECT_TRUE(vb::EqualsNoCase(fs::path(path).extension().string(), ".KJA")) << path;
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  }
  EXPECT_EQ(ReadText(home / "QRD41X5.DAT.KJA").substr(0, 2), "PK");
}

// A project name whose folder, or a name the program derives from it (its
// working folder's marker, an archive's partial file), would be too long
// for the file system is refused before anything is stored, whether it is
// given by Save As, in the properties or by a retrieved archive, with the
// most characters of that name's script a name may have; a name of that
// many characters is stored, opens again and is archived under its name.
TEST_F(ServerTest, ANameTooLongForItsFilesIsRefusedBeforeAnythingIsStored) {
  const auto repeated = [](const std::string& character, int count) {
    std::string name;
    for (int i = 0; i < count; ++i) name += character;
    return name;
  };
  // A folder name may have 229 bytes: 255, less the partial file of an
  // archive named after it (20) and a number that tells it from another
  // folder (6). Names are kept to 200 characters in any case.
  const struct {
    const char* script;
    std::string character;
    int most;
  } scripts[] = {
      {"Latin", "a", 200},
      {"accented", "\xC3\xA9", 114},      // é, two bytes
      {"CJK", "\xE8\xA8\xAD", 76},        // 設, three bytes
      {"emoji", "\xF0\x9F\x8F\xA2", 57},  // four bytes
  };
  StoreNewProject("Plant", "plant");
  for (const auto& script : scripts) {
    for (const int count : {script.most + 1, script.most + 4, 300}) {
      const std::string name = repeated(script.character, count);
      const std::string where = std::string(script.script) + " x" + std::to_string(count);
      const auto before = Contents(Projects());
      questions.Errors.clear();
      questions.Names.push_back(name);
      EXPECT_EQ(server->SaveProjectAs(), kFailed) << where;
      KVL21::ProjectInfo renamed = server->CurrentProject().Info();
      renamed.Name = name;
      questions.Properties = renamed;
      EXPECT_EQ(server->ProjectProperties(), kFailed) << where;
      ASSERT_EQ(questions.Errors.size(), 2u) << where;
      for (const std::string& error : questions.Errors)
        EXPECT_NE(error.find("too long for a project: use at most " + std::to_string(script.most) +
                             " characters (it has " + std::to_string(count) + ")"),
                  std::string::npos)
            << where << ": " << error;
      EXPECT_EQ(Contents(Projects()), before) << where;
      EXPECT_EQ(server->CurrentProject().Name(), "Plant") << where;
      EXPECT_EQ(fs::path(server->CurrentProject().ProjectPath()), Projects() / "Plant") << where;
    }
    const std::string longest = repeated(script.character, script.most);
    questions.Names.push_back(longest);
    ASSERT_EQ(server->SaveProjectAs(), kDone) << script.script << ": " << questions.Errors.back();
    ASSERT_EQ(server->CloseProject(), kDone);
    ASSERT_EQ(server->OpenProject(longest, "QRD41", false), kDone) << script.script << ": " << questions.Errors.back();
    std::string archive = (Projects() / (KVL21::FolderNameFor(longest) + ".KJA")).string();
    ASSERT_EQ(server->ArchiveProject(archive), kDone) << script.script << ": " << questions.Errors.back();
    fs::remove(archive);
    ASSERT_EQ(server->DeleteProject(longest, false), kDone);
    ASSERT_EQ(server->OpenProject("Plant", "QRD41", false), kDone);
  }

  // An archive of a project whose name is too long: nothing is stored.
  const std::string name = repeated("\xE8\xA8\xAD", 80);
  fs::create_directories(home / "long");
  fs::copy(kProgramFolder / "BlankProject", home / "long", fs::copy_options::recursive);
  KVL21::ProjectInfo info;
  info.Name = name;
  KVL21::WriteProjectInfo(home / "long", info);
  archive::WriteArchive(home / "long", home / "long.KJA");
  const auto before = Contents(Projects());
  questions.Errors.clear();
  EXPECT_EQ(server->RetrieveProject((home / "long.KJA").string(), false), kFailed);
  ASSERT_EQ(questions.Errors.size(), 1u);
  EXPECT_NE(questions.Errors[0].find("use at most 76 characters (it has 80)"), std::string::npos)
      << questions.Errors[0];
  EXPECT_EQ(Contents(Projects()), before);
}

// A folder or a link of the user's named as the claim of a stored project
// is said to be in the way of its save and opening (never taken for another
// program's claim, never removed).
TEST_F(ServerTest, WhatStandsInTheWayOfAStoredProjectsClaimIsNamed) {
  StoreNewProject("Office", "stored");
  const fs::path marker = Projects() / ".Office.replacing";
  for (const bool link : {false, true}) {
    if (link)
      fs::create_directory_symlink(home.path(), marker);
    else
      fs::create_directory(marker);
    questions.Errors.clear();
    EXPECT_EQ(server->SaveProject(), kFailed);
    EXPECT_EQ(server->OpenProject("Office", "QRD41", false), kFailed);
    ASSERT_EQ(questions.Errors.size(), 2u);
    for (const std::string& error : questions.Errors) {
      EXPECT_NE(error.find(marker.string() + " is in the way"), std::string::npos) << error;
      EXPECT_EQ(error.find("another program"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::exists(fs::symlink_status(marker)));
    fs::remove(marker);
    ASSERT_EQ(server->SaveProject(), kDone) << questions.Errors.back();
  }
}

TEST_F(ServerTest, SettingsAndRecentProjectsSurviveARestart) {
  ASSERT_EQ(server->WriteSetting("Metric", "True", "QRD41"), kDone);
  ASSERT_EQ(server->WriteSetting("MainLeft", "0", "QRD41"), kDone);
  StoreNewProject("Annex", "a");
  StoreNewProject("Plant", "p");
  ASSERT_EQ(server->OpenProject("Annex", "QRD41", true), kDone);  // moves to the top
  Restart();

  std::string value;
  EXPECT_EQ(server->ReadSetting("Metric", value, "False", "QRD41"), kDone);
  EXPECT_EQ(value, "True");
  server->ReadSetting("ShowLib", value, "True", "QRD41");
  EXPECT_EQ(value, "True");  // never written: the default
  server->ReadSetting("Metric", value, "x", "XXXYY");
  EXPECT_EQ(value, "x");  // sections are apart

  KVL21::PdsRecentProjects recent = server->RecentProjects();
  ASSERT_EQ(recent.Count(), 2);
  EXPECT_EQ(recent.Item(1).DisplayText, "Annex");
  EXPECT_EQ(recent.Item(1).ProgramCode, "QRD41");
  EXPECT_EQ(recent.Item(2).DisplayText, "Plant");
}

TEST_F(ServerTest, TheRecentListKeepsTheLatestProjectsOnce) {
  for (int i = 1; i <= 11; ++i) StoreNewProject("P" + std::to_string(i), "x");
  ASSERT_EQ(server->SaveProject(), kDone);  // P11 again: still once
  KVL21::PdsRecentProjects recent = server->RecentProjects();
  ASSERT_EQ(recent.Count(), static_cast<int32_t>(KVL21::SettingsStore::kMaxRecent));
  EXPECT_EQ(recent.Item(1).DisplayText, "P11");
  EXPECT_EQ(recent.Item(recent.Count()).DisplayText, "P3");
}

TEST_F(ServerTest, AProjectFolderOnTheCommandLineIsOpenedAtStartUp) {
  StoreNewProject("Plant", "stored");
  const fs::path stored = Stored();
  ASSERT_EQ(server->CloseProject(), kDone);
  questions.Asked.clear();

  Restart("\"" + stored.string() + "\"");
  int32_t count = -5;
  ASSERT_EQ(server->StartupProject(count), kDone);
  EXPECT_EQ(count, 1);
  // The main window then opens it, with an empty name and the list flag.
  ASSERT_EQ(server->OpenProject("", "QRD41", true), kDone);
  EXPECT_EQ(server->CurrentProject().Name(), "Plant");
  EXPECT_TRUE(questions.Asked.empty());
  // Only once: a later open with an empty name asks.
  questions.Picks.push_back(std::nullopt);
  EXPECT_EQ(server->OpenProject("", "QRD41", true), kCancelled);
  EXPECT_EQ(questions.Asked, std::vector<std::string>{"open"});

  Restart();
  ASSERT_EQ(server->StartupProject(count), kDone);
  EXPECT_EQ(count, 0);

  Restart((home / "nothing-here").string());
  EXPECT_EQ(server->StartupProject(count), kFailed);
  EXPECT_EQ(count, 0);
}

TEST_F(ServerTest, PublishedTagsAreSystemSizingTagsOfTheProject) {
  StoreNewProject("Plant", "x");
  KVL21::PdsProject& project = server->CurrentProject();
  EXPECT_EQ(server->GetTagSet(project, "QRD41"), nullptr);

  KVL21::PdsTagSet set;
  KVL21::PdsTag& tag = set.Add("AHU-1", 0);
  tag.TypeCode = 2;
  tag.TagVersion = 1.0;
  tag.TagDate = "2026-12-14";
  tag.AddField("Supply airflow", "12500", 1);
  tag.AddField("Cooling coil load", "412.7", 2);
  set.Add("VAV-3").TypeCode = 102;
  ASSERT_TRUE(server->PublishTagSet(set, "QRD41", project));

  auto back = server->GetTagSet(project, "QRD41");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Count(), 2);
  EXPECT_EQ(*back, set);
  EXPECT_EQ(back->Item(1).TagType, KVL21::kSystemSizingTag);
  EXPECT_EQ(back->Item(1).Item(2).Value, "412.7");
  EXPECT_TRUE(back->Remove("AHU-1"));
  EXPECT_FALSE(back->Remove("AHU-1"));
  // Published into the stored project too, not only the working copy.
  EXPECT_TRUE(fs::exists(KVL21::TagFileOf(Stored(), "QRD41")));
}

// Another program's save of the stored project holds its claim: publishing
// waits and writes into the folder that save swapped in, or, held past the
// wait, is refused with the save's reason and writes nothing.
TEST_F(ServerTest, PublishingTagsWaitsForAnotherProgramsSaveOfTheStoredProject) {
  StoreNewProject("Plant", "x");
  KVL21::PdsProject& project = server->CurrentProject();
  const fs::path stored = Stored();
  const fs::path tags = KVL21::TagFileOf(stored, "QRD41");
  KVL21::PdsTagSet set;
  set.Add("AHU-1").TypeCode = 2;
  {
    const std::unique_ptr<os::LeftoverClaim> held = KVL21::HoldStoredFolder(stored);
    EXPECT_FALSE(server->PublishTagSet(set, "QRD41", project));
    ASSERT_EQ(questions.Errors.size(), 1u);
    EXPECT_NE(questions.Errors[0].find("another program"), std::string::npos) << questions.Errors[0];
    EXPECT_EQ(server->GetTagSet(project, "QRD41"), nullptr);
    EXPECT_FALSE(fs::exists(tags));
  }

  // The other program's save, caught in the middle: the old copy set aside,
  // the new one not yet in its place, when publishing starts.
  const fs::path saved = Projects() / ".Plant.saving";
  const fs::path old = Projects() / ".Plant.old";
  KVL21::CopyFolder(stored, saved);
  std::unique_ptr<os::LeftoverClaim> held = KVL21::HoldStoredFolder(stored);
  fs::rename(stored, old);
  bool published = false;
  std::jthread publishing([&] { published = server->PublishTagSet(set, "QRD41", project); });
  // Time for a publish that does not wait to be done before the save is.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  fs::rename(saved, stored);
  KVL21::RemoveFolder(old);
  held.reset();
  publishing.join();
  EXPECT_TRUE(published) << questions.Errors.back();
  ASSERT_TRUE(fs::exists(tags));
  EXPECT_EQ(KVL21::ReadTagSet(tags), set);
}

// What a project brings (a received archive, a folder a recent entry or a
// setting names) is outside input: the server opens only what holds a
// project, and only once the program's check passed it.
TEST_F(ServerTest, AProjectTheCheckRefusesLeavesTheOpenProjectAndTheStoredOnesAsTheyWere) {
  StoreNewProject("Plant", "good");
  std::string path = (home / "plant.KJA").string();
  ASSERT_EQ(server->ArchiveProject(path), kDone);
  StoreNewProject("Annex", "annex");
  std::vector<fs::path> checked;
  server->SetProjectCheck([&](const fs::path& folder) {
    checked.push_back(folder);
    if (ReadText(folder / "QRD41SPC.DAT") == "damaged") vb::Raise(vb::err::PathFileAccessError, "damaged project");
  });
  WriteText(Projects() / "Plant" / "QRD41SPC.DAT", "damaged");

  EXPECT_EQ(server->OpenProject("Plant", "QRD41", true), kFailed);
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(KVL21::StoredFolderOf(checked[0]), Projects() / "Plant") << "the working copy is checked";
  EXPECT_EQ(questions.Errors, std::vector<std::string>{"damaged project"});
  EXPECT_EQ(server->CurrentProject().Name(), "Annex");
  EXPECT_EQ(ReadText(Work() / "QRD41SPC.DAT"), "annex");

  // A damaged archive is refused before it replaces the stored project.
  WriteText(Projects() / "Plant" / "QRD41SPC.DAT", "stored");
  {
    fs::create_directories(home / "bad");
    WriteText(home / "bad" / "QRD41SPC.DAT", "damaged");
    KVL21::ProjectInfo info;
    info.Name = "Plant";
    KVL21::WriteProjectInfo(home / "bad", info);
    archive::WriteArchive(home / "bad", home / "bad.KJA");
  }
  questions.Archives.push_back(home / "bad.KJA");
  questions.Confirmations.push_back(true);
  EXPECT_EQ(server->RetrieveProject("", true), kFailed);
  EXPECT_EQ(ReadText(Projects() / "Plant" / "QRD41SPC.DAT"), "stored");
  EXPECT_EQ(server->CurrentProject().Name(), "Annex");

  questions.Confirmations.push_back(true);
  ASSERT_EQ(server->RetrieveProject(path, true), kDone);
  EXPECT_EQ(ReadText(Work() / "QRD41SPC.DAT"), "good");
  // Every copy left by the refusals is gone: two stored projects and the open copy with its claim.
  EXPECT_EQ(std::distance(fs::directory_iterator(Projects()), fs::directory_iterator()), 4);
}

TEST_F(ServerTest, ARecentEntryNamingAFolderThatIsNoProjectIsNotOpened) {
  StoreNewProject("Plant", "p");
  WriteText(home / "photos" / "cat.jpg", "meow");
  {
    QSettings ini(QString::fromStdString(server->SettingsFile().string()), QSettings::IniFormat);
    ini.beginWriteArray("RecentProjects");
    ini.setArrayIndex(0);
    ini.setValue("Name", "Photos");
    ini.setValue("ProgramCode", "QRD41");
    ini.setValue("Path", QString::fromStdString((home / "photos").string()));
    ini.endArray();
  }
  Restart();
  EXPECT_EQ(server->OpenProject("Photos", "QRD41", true), kFailed);
  EXPECT_FALSE(server->HasCurrentProject());
  for (const auto& entry : fs::directory_iterator(home.path()))
    EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path() << " was made beside";
}

// A project folder in the projects folder that is a link to a folder elsewhere
// is no stored project: neither listed, nor opened, deleted or replaced by
// name, so nothing reaches the folder it names. A projects folder that is
// itself a link works as any other; a link named on the command line is the
// user's own choice and is opened where it leads.
TEST_F(ServerTest, AProjectFolderThatIsALinkIsNoStoredProject) {
  StoreNewProject("Plant", "plant");
  StoreNewProject("Annex", "annex");
  ASSERT_EQ(server->CloseProject(), kDone);
  TempDir outside;
  fs::rename(Projects() / "Annex", outside / "Annex");
  fs::create_directory_symlink(outside / "Annex", Projects() / "Annex");
  // The user's own projects folder elsewhere, linked as a whole.
  fs::rename(Projects(), home / "my-projects");
  fs::create_directory_symlink(home / "my-projects", Projects());
  Restart();

  EXPECT_EQ(StoredNames(), std::vector<std::string>{"Plant"});
  EXPECT_EQ(server->OpenProject("Annex", "QRD41", true), kFailed);
  EXPECT_EQ(server->DeleteProject("Annex", false), kFailed);
  EXPECT_FALSE(server->HasCurrentProject());
  // Saving a project of the same name makes a folder of its own.
  ASSERT_EQ(server->NewProject(), kDone);
  WriteText(Work() / "QRD41SPC.DAT", "new annex");
  questions.Names.push_back("Annex");
  ASSERT_EQ(server->SaveProject(), kDone);
  EXPECT_NE(Stored(), Projects() / "Annex");
  EXPECT_EQ(ReadText(outside / "Annex" / "QRD41SPC.DAT"), "annex");
  EXPECT_TRUE(fs::is_symlink(Projects() / "Annex"));

  ASSERT_EQ(server->OpenProject("Plant", "QRD41", true), kDone);
  WriteText(Work() / "QRD41SPC.DAT", "plant 2");
  server->SetModified(true);
  ASSERT_EQ(server->SaveProject(), kDone);
  EXPECT_EQ(ReadText(home / "my-projects" / "Plant" / "QRD41SPC.DAT"), "plant 2");
  ASSERT_EQ(server->CloseProject(), kDone);

  Restart((Projects() / "Annex").string());
  int32_t count = 0;
  ASSERT_EQ(server->StartupProject(count), kDone);
  ASSERT_EQ(server->OpenProject("", "QRD41", true), kDone);
  EXPECT_EQ(Stored(), outside / "Annex");
  WriteText(Work() / "QRD41SPC.DAT", "annex 2");
  server->SetModified(true);
  ASSERT_EQ(server->SaveProject(), kDone);
  EXPECT_EQ(ReadText(outside / "Annex" / "QRD41SPC.DAT"), "annex 2");
  EXPECT_TRUE(fs::is_symlink(Projects() / "Annex")) << "the link is left as the user made it";
}

TEST_F(ServerTest, ADamagedDescriptionIsWrittenAfreshFromTheFoldersName) {
  StoreNewProject("Plant", "p");
  ASSERT_EQ(server->CloseProject(), kDone);
  static const char kDamaged[] = "\0\xff[Project\nName=\x01\0garbage";
  WriteText(Projects() / "Plant" / KVL21::kProjectInfoFile, std::string(kDamaged, sizeof kDamaged - 1));
  ASSERT_EQ(server->OpenProject("Plant", "QRD41", true), kDone);
  EXPECT_EQ(server->CurrentProject().Name(), "Plant");
  server->SetModified(true);
  EXPECT_EQ(server->SaveProject(), kDone) << (questions.Errors.empty() ? "" : questions.Errors.back());
  EXPECT_EQ(KVL21::ReadProjectInfo(Projects() / "Plant").Name, "Plant");

  // A name of a megabyte is kept to what a folder and a window can show.
  KVL21::ProjectInfo info = server->CurrentProject().Info();
  info.Name = std::string(1 << 20, 'x');
  KVL21::WriteProjectInfo(Projects() / "Plant", info);
  ASSERT_EQ(server->OpenProject("Plant", "QRD41", true), kDone);
  EXPECT_EQ(server->CurrentProject().Name().size(), static_cast<size_t>(KVL21::kMaxProjectName));
}

TEST_F(ServerTest, AnArchiveThatUnpacksFarBeyondAProjectIsUnpackedOnlyWhenTheUserAgrees) {
  fs::create_directories(home / "bomb");
  WriteText(home / "bomb" / "QRD41SPC.DAT", "");
  fs::resize_file(home / "bomb" / "QRD41SPC.DAT", archive::kRatioFloorBytes + 1);  // zeros: packs very small
  archive::WriteArchive(home / "bomb", home / "bomb.KJA");
  ASSERT_LT(fs::file_size(home / "bomb.KJA") * archive::kLargeArchiveRatio, archive::kRatioFloorBytes);

  questions.Confirmations.push_back(false);
  EXPECT_EQ(server->RetrieveProject((home / "bomb.KJA").string(), true), kFailed);
  EXPECT_EQ(questions.Asked, std::vector<std::string>{"confirm large archive"});
  EXPECT_EQ(std::distance(fs::directory_iterator(Projects()), fs::directory_iterator()), 0) << "nothing unpacked";

  questions.Confirmations.push_back(true);
  EXPECT_EQ(server->RetrieveProject((home / "bomb.KJA").string(), true), kDone);
  EXPECT_EQ(server->CurrentProject().Name(), "bomb");
}

TEST_F(ServerTest, DamagedSettingsNeitherHangNorLeadElsewhere) {
  StoreNewProject("Plant", "p");
  {
    QSettings ini(QString::fromStdString(server->SettingsFile().string()), QSettings::IniFormat);
    ini.setValue("RecentProjects/size", 2147483647);
    ini.setValue("KVL21/ProjectsFolder", "relative/projects");
  }
  Restart();
  EXPECT_LE(server->RecentProjects().Count(), static_cast<int32_t>(KVL21::SettingsStore::kMaxRecent));
  EXPECT_EQ(server->ProjectsFolder(), home / "data" / "relative/projects") << "never the current folder";
  EXPECT_TRUE(fs::is_directory(home / "data" / "relative/projects"));

  // A projects folder no file system can hold stops the start with a word.
  {
    QSettings ini(QString::fromStdString(server->SettingsFile().string()), QSettings::IniFormat);
    ini.setValue("KVL21/ProjectsFolder", QString::fromStdString((home / std::string(5000, 'p')).string()));
  }
  server = std::make_unique<KVL21::ProjectDataServer>(questions, KVL21::ServerFolders{home / "config", home / "data"});
  questions.Errors.clear();
  EXPECT_EQ(server->Initialize(kProgramFolder, "QRD41", ""), 0);
  ASSERT_EQ(questions.Errors.size(), 1u);
  EXPECT_NE(questions.Errors[0].find("cannot be created"), std::string::npos) << questions.Errors[0];
}

TEST_F(ServerTest, ASettingsFileThatCannotBeWrittenIsSaidOnce) {
  fs::create_directories(home / "config" / "KVL21.ini");  // a folder where the file would be
  Restart();
  EXPECT_EQ(server->WriteSetting("Metric", "True", "QRD41"), kFailed);
  StoreNewProject("Plant", "p");
  StoreNewProject("Annex", "a");
  ASSERT_EQ(questions.Errors.size(), 1u);
  EXPECT_NE(questions.Errors[0].find("cannot be written"), std::string::npos) << questions.Errors[0];
}

TEST(InstanceLock, ASecondInstanceIsRefusedUntilTheFirstEnds) {
  TempDir dir;
  auto first = std::make_unique<KVL21::InstanceLock>(dir / "run" / "QRD41.lock");
  EXPECT_TRUE(first->Acquired());
  EXPECT_FALSE(KVL21::InstanceLock(dir / "run" / "QRD41.lock").Acquired());
  first.reset();
  EXPECT_TRUE(KVL21::InstanceLock(dir / "run" / "QRD41.lock").Acquired());
}

// A program killed with a project open, a conversion, a deletion and a
// retrieval under way: the next start removes its working folder and the
// folders built beside it and the deletion's and retrieval's folders, but
// nothing of a program still running, and no folder of the user's, however
// like the program's its name.
TEST_F(ServerTest, TheNextStartRemovesWhatAKilledProgramLeftAndNothingElse) {
  StoreNewProject("Plant", "running");
  const fs::path running = Work();
  WriteText(os::Beside(running, os::kConvertBeside) / "QRD41SPC.DAT", "running conversion");
  WriteText(Projects() / "Notes.~abc123/todo.txt", "the user's");
  WriteText(Projects() / ".Notes.~abc123.convert/todo.txt", "the user's");
  WriteText(Projects() / "Photos.~abc123/cat.jpg", "the user's");
  WriteText(Projects() / ".Photos.~abc123.working", "the user's file, not a claim");
  const auto entries = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Projects())) names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> before = entries();

  const pid_t child = ::fork();
  if (child == 0) {
    KVL21::ProjectDataServer killed(questions, KVL21::ServerFolders{home / "config", home / "data"});
    if (killed.Initialize(kProgramFolder, "QRD41", "") == 1 && killed.NewProject() == kDone) {
      for (std::string_view purpose : os::kWorkFolderBesides)
        WriteText(os::Beside(killed.CurrentProject().WorkFolder(), purpose) / "QRD41SPC.DAT", "half");
      std::vector<KVL21::ClaimedFolder> underWay;
      for (const char* stem : {KVL21::kDeletingStem, KVL21::kRetrievingStem}) {
        underWay.push_back(KVL21::CreateWorkFolderFor(Projects() / stem));
        WriteText(underWay.back().path / "QRD41SPC.DAT", "half");
      }
      ::raise(SIGKILL);
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(entries().size(), before.size() + 9)
      << "a working folder, its claim and three folders beside; a deletion's and a retrieval's folders and claims";

  KVL21::ProjectDataServer next(questions, KVL21::ServerFolders{home / "config", home / "data"});
  ASSERT_EQ(next.Initialize(kProgramFolder, "QRD41", ""), 1);
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(ReadText(running / "QRD41SPC.DAT"), "running");
  EXPECT_EQ(ReadText(Projects() / "Photos.~abc123/cat.jpg"), "the user's");
}

// A project kept outside the projects folder has its working copy beside
// it: what a killed program left there goes when the project is opened.
TEST_F(ServerTest, OpeningAProjectElsewhereRemovesWhatAKilledProgramLeftBesideIt) {
  StoreNewProject("Annex", "stored");
  ASSERT_EQ(server->CloseProject(), kDone);
  fs::create_directories(home / "jobs");
  const fs::path stored = home / "jobs" / "Annex";
  fs::rename(Projects() / "Annex", stored);
  const auto open = [&](KVL21::ProjectDataServer& pds) {
    int32_t count = 0;
    return pds.Initialize(kProgramFolder, "QRD41", "\"" + stored.string() + "\"") == 1 &&
           pds.StartupProject(count) == kDone && pds.OpenProject("", "QRD41", true) == kDone;
  };
  const pid_t child = ::fork();
  if (child == 0) {
    KVL21::ProjectDataServer killed(questions, KVL21::ServerFolders{home / "config", home / "data"});
    if (open(killed)) {
      WriteText(os::Beside(killed.CurrentProject().WorkFolder(), os::kUpgradeBeside) / "QRD41SPC.DAT", "half");
      ::raise(SIGKILL);
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(home / "jobs")) left.insert(e.path().filename().string());
  ASSERT_EQ(left.size(), 4u) << "the project, a working folder, its claim and the folder beside";

  KVL21::ProjectDataServer next(questions, KVL21::ServerFolders{home / "config", home / "data"});
  ASSERT_TRUE(open(next));
  for (const auto& e : fs::directory_iterator(home / "jobs")) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "Annex" || !left.contains(name)) << name << " was left";
  }
  EXPECT_EQ(ReadText(fs::path(next.CurrentProject().WorkFolder()) / "QRD41SPC.DAT"), "stored");
}

// Another program on the same projects folder (another user's, or the same
// user's on another machine): a process of its own that runs `round` with
// its own server over and over until it is stopped, each round whole.
class AnotherProgram {
 public:
  AnotherProgram(const fs::path& home, const std::function<void(KVL21::ProjectDataServer&)>& round) {
    int stop[2];
    if (::pipe(stop) != 0) throw std::runtime_error("no pipe");
    child_ = ::fork();
    if (child_ == 0) {
      ::close(stop[1]);
      ScriptedQuestions questions;
      KVL21::ProjectDataServer server(questions, KVL21::ServerFolders{home / "other config", home / "data"});
      server.Initialize(kProgramFolder, "QRD41", "");
      pollfd stopped{stop[0], POLLIN, 0};
      int rounds = 0;
      for (; ::poll(&stopped, 1, 0) == 0; ++rounds) round(server);
      ::_exit(rounds > 0 ? 0 : 1);
    }
    ::close(stop[0]);
    stop_ = stop[1];
  }
  // Whether it ran rounds until it was stopped.
  bool Stop() {
    ::close(stop_);
    int status = 0;
    ::waitpid(child_, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t child_ = -1;
  int stop_ = -1;
};

// A project of some size: the blank set and three sub-folders of four files.
void AddFolders(const fs::path& work) {
  for (const char* sub : {"A", "B", "C"})
    for (int file = 0; file < 4; ++file) WriteText(work / sub / ("QRD41F" + std::to_string(file) + ".DAT"), sub);
}

// A save while another program starts on the projects folder, or opens the
// project being saved: every save is whole, or refused with its reason and
// the stored project as it was.
TEST_F(ServerTest, EverySaveIsWholeWhileAnotherProgramStartsOrOpensTheProject) {
  const struct {
    const char* what;
    std::function<void(KVL21::ProjectDataServer&)> round;
  } others[] = {
      {"starts", [](KVL21::ProjectDataServer& other) { other.Initialize(kProgramFolder, "QRD41", ""); }},
      {"opens",
       [](KVL21::ProjectDataServer& other) {
         other.OpenProject("Office", "QRD41", false);
         other.CloseProject();
       }},
  };
  for (const auto& other : others) {
    StoreNewProject("Office", "space");
    AddFolders(Work());
    AnotherProgram program(home.path(), other.round);
    int done = 0;
    for (int round = 0; round < 8; ++round) {
      WriteText(Work() / "round.txt", std::to_string(round));
      questions.Errors.clear();
      const int32_t status = server->SaveProject();
      if (status == kDone) {
        ++done;
        EXPECT_EQ(ReadText(Stored() / "round.txt"), std::to_string(round)) << other.what;
      } else {
        ASSERT_EQ(status, kFailed);
        ASSERT_EQ(questions.Errors.size(), 1u);
        EXPECT_NE(questions.Errors[0].find("another program"), std::string::npos) << questions.Errors[0];
      }
      if (round > 0 && EntriesOf(Stored()) != EntriesOf(Work())) {
        ADD_FAILURE() << "while another program " << other.what << ", round " << round << " left "
                      << EntriesOf(Stored()).size() << " of " << EntriesOf(Work()).size() << " entries";
        break;
      }
    }
    EXPECT_TRUE(program.Stop()) << other.what;
    EXPECT_GT(done, 0) << other.what;
    ASSERT_EQ(server->DeleteProject("Office", false), kDone);
  }
}

// A retrieve while another program starts on the projects folder: every
// retrieve finishes, with the archive's project open.
TEST_F(ServerTest, EveryRetrieveFinishesWhileAnotherProgramStarts) {
  StoreNewProject("Office", "space");
  AddFolders(Work());
  std::string archive = (home / "Office.KJA").string();
  ASSERT_EQ(server->ArchiveProject(archive), kDone);
  const std::set<std::string> archived = EntriesOf(Work());
  AnotherProgram program(home.path(),
                         [](KVL21::ProjectDataServer& other) { other.Initialize(kProgramFolder, "QRD41", ""); });
  for (int round = 0; round < 6; ++round) {
    questions.Errors.clear();
    ASSERT_EQ(server->RetrieveProject(archive, false), kDone)
        << "round " << round << ": " << (questions.Errors.empty() ? "" : questions.Errors[0]);
    EXPECT_EQ(EntriesOf(Work()), archived);
  }
  EXPECT_TRUE(program.Stop());
}

// The files of a save that the races below mark with the save's round.
const std::vector<std::string> kMarkedFiles = [] {
  std::vector<std::string> files{"QRD41SPC.DAT"};
  for (const char* sub : {"A", "B", "C"})
    for (int file = 0; file < 4; ++file) files.push_back(std::string(sub) + "/QRD41F" + std::to_string(file) + ".DAT");
  return files;
}();

void MarkSave(const fs::path& work, const std::string& mark) {
  for (const std::string& file : kMarkedFiles) WriteText(work / file, mark);
}

// An archive written while another program saves the same project, opened
// in its own process, is one whole save (this program's or the other's), or
// refused with the other program's reason: every file of a save carries its
// round, so every file of an archive carries the same. When it holds the
// other program's save, the user is told whose it is.
TEST_F(ServerTest, EveryArchiveIsOneWholeSaveWhileAnotherProgramSavesTheProject) {
  StoreNewProject("Office", "space");
  MarkSave(Work(), "first");
  ASSERT_EQ(server->SaveProject(), kDone);
  int otherRound = 0;
  AnotherProgram program(home.path(), [&otherRound](KVL21::ProjectDataServer& other) {
    if (!other.HasCurrentProject()) {
      other.WriteSetting("UserName", "Bea", KVL21::kServerSection);
      if (other.OpenProject("Office", "QRD41", false) != kDone) return;
    }
    MarkSave(other.CurrentProject().WorkFolder(), "other program's round " + std::to_string(++otherRound));
    other.SaveProject();
  });
  const std::string archive = (home / "Office.KJA").string();
  int done = 0;
  int others = 0;
  for (int round = 0; round < 40; ++round) {
    MarkSave(Work(), "round " + std::to_string(round));
    questions.Errors.clear();
    std::string path = archive;
    const int32_t status = server->ArchiveProject(path);
    if (status != kDone) {
      ASSERT_EQ(status, kFailed);
      ASSERT_EQ(questions.Errors.size(), 1u);
      EXPECT_NE(questions.Errors[0].find("another program"), std::string::npos) << questions.Errors[0];
      continue;
    }
    ++done;
    TempDir unpacked;
    archive::ExtractArchive(archive, unpacked.path());
    std::set<std::string> marks;
    for (const std::string& file : kMarkedFiles) marks.insert(ReadText(unpacked / file));
    EXPECT_EQ(marks.size(), 1u) << "round " << round << " archived files of " << marks.size() << " saves, \""
                                << *marks.begin() << "\" and \"" << *marks.rbegin() << "\"";
    if (*marks.begin() == "round " + std::to_string(round)) {
      EXPECT_TRUE(questions.Errors.empty()) << "round " << round << ": " << questions.Errors.front();
      continue;
    }
    ++others;
    ASSERT_EQ(questions.Errors.size(), 1u) << "round " << round << " archived \"" << *marks.begin() << "\" unsaid";
    EXPECT_NE(questions.Errors[0].find("holds the project as another program (run by Bea on "), std::string::npos)
        << questions.Errors[0];
    EXPECT_NE(questions.Errors[0].find("this program's save is not in it"), std::string::npos) << questions.Errors[0];
  }
  EXPECT_TRUE(program.Stop());
  EXPECT_GT(done, 0);
  EXPECT_GT(others, 0) << "no archive held the other program's save";
}

// An archive holds the project's stored files, its databases whole: what
// the index database's log holds while the program has it open is in the
// archived database, and no journal file is archived.
TEST_F(ServerTest, AnArchiveHoldsTheDatabasesWholeWithoutTheirJournals) {
  StoreNewProject("Office", "space");
  const fs::path index = Work() / "QRD41INX.MDB";
  const std::string archive = (home / "Office.KJA").string();
  {
    dao::Database open = dao::DefaultWorkspace().OpenDatabase(index);
    open.Execute("CREATE TABLE ArchiveMark (Mark TEXT)");
    open.Execute("INSERT INTO ArchiveMark VALUES ('archived')");
    ASSERT_TRUE(fs::exists(index.string() + "-wal")) << "the change stays in the log while the database is open";
    std::string path = archive;
    ASSERT_EQ(server->ArchiveProject(path), kDone) << questions.Errors.back();
  }
  for (const std::string& name : archive::EntryNames(archive))
    EXPECT_FALSE(name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) << name;
  TempDir unpacked;
  archive::ExtractArchive(archive, unpacked.path());
  dao::Database archived = dao::DefaultWorkspace().OpenDatabase(unpacked / "QRD41INX.MDB", false, true);
  dao::Recordset marks = archived.OpenRecordset("SELECT Mark FROM ArchiveMark");
  ASSERT_FALSE(marks.Eof());
  EXPECT_EQ(marks.Fields("Mark").AsString(), "archived");
}

// A save made while the program has the index database open, its change
// still in the log, stores the database whole in its own file: the stored
// folder holds no journal files, and the database copied alone, as
// engineers pass projects around, holds the change.
TEST_F(ServerTest, ASavedProjectsDatabasesAreWholeInTheirOwnFiles) {
  StoreNewProject("Office", "space");
  const fs::path index = Work() / "QRD41INX.MDB";
  {
    dao::Database open = dao::DefaultWorkspace().OpenDatabase(index);
    open.Execute("CREATE TABLE SaveMark (Mark TEXT)");
    open.Execute("INSERT INTO SaveMark VALUES ('saved')");
    ASSERT_TRUE(fs::exists(index.string() + "-wal")) << "the change stays in the log while the database is open";
    ASSERT_EQ(server->SaveProject(), kDone) << questions.Errors.back();
  }
  for (const auto& e : fs::directory_iterator(Stored())) {
    const std::string name = e.path().filename().string();
    EXPECT_FALSE(name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) << name;
  }
  TempDir alone;
  fs::copy_file(Stored() / "QRD41INX.MDB", alone / "QRD41INX.MDB");
  dao::Database copied = dao::DefaultWorkspace().OpenDatabase(alone / "QRD41INX.MDB", false, true);
  dao::Recordset marks = copied.OpenRecordset("SELECT Mark FROM SaveMark");
  ASSERT_FALSE(marks.Eof());
  EXPECT_EQ(marks.Fields("Mark").AsString(), "saved");
}

// Whatever ends the server, the open project's working folder goes with it.
TEST_F(ServerTest, AServerEndedWithItsProjectOpenLeavesNoWorkingFolder) {
  StoreNewProject("Office", "space");
  const fs::path work = Work();
  server.reset();
  EXPECT_FALSE(fs::exists(work));
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(Projects())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, std::set<std::string>{"Office"}) << "nor its claim";
}

// A program killed at a step of a claim the server takes on the stored
// project, its archive or a working folder: between the marker's creation
// and its text (as a power cut may leave it), or holding it whole. The next
// start leaves nothing of it, so that the project opens, saves and archives
// at once.
TEST_F(ServerTest, AProgramKilledInAClaimLocksNothing) {
  StoreNewProject("Office", "stored");
  ASSERT_EQ(server->CloseProject(), kDone);
  const std::string archive = (Projects() / "Office.KJA").string();
  const auto entries = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Projects())) names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> before = entries();
  const struct {
    const char* what;
    const char* marker;
    bool open;  // the project is opened before
    std::function<void(KVL21::ProjectDataServer&)> steps;
  } claims[] = {
      {"opening", ".Office.replacing", false, [](auto& pds) { pds.OpenProject("Office", "QRD41", false); }},
      {"saving", ".Office.replacing", true, [](auto& pds) { pds.SaveProject(); }},
      {"deleting", ".Office.replacing", false, [](auto& pds) { pds.DeleteProject("Office", false); }},
      {"publishing tags", ".Office.replacing", true,
       [](auto& pds) {
         KVL21::PdsTagSet set;
         set.Add("AHU-1").TypeCode = 2;
         (void)pds.PublishTagSet(set, "QRD41", pds.CurrentProject());
       }},
      {"copying to archive", ".working", true,
       [&archive](auto& pds) {
         std::string path = archive;
         pds.ArchiveProject(path);
       }},
      {"archiving", ".KJA.writing", true,
       [&archive](auto& pds) {
         std::string path = archive;
         pds.ArchiveProject(path);
       }},
      {"making a new project", ".working", false, [](auto& pds) { pds.NewProject(); }},
  };
  for (const auto& claim : claims) {
    for (const std::string step : {"created", "held"}) {
      const std::string where = std::string(claim.what) + ", " + step;
      std::unique_ptr<KVL21::ProjectDataServer> killed;
      ASSERT_TRUE(zelkor::test::KilledInClaim(
          step + ":" + claim.marker,
          [&] {
            killed = std::make_unique<KVL21::ProjectDataServer>(questions,
                                                                KVL21::ServerFolders{home / "config", home / "data"});
            killed->Initialize(kProgramFolder, "QRD41", "");
            if (claim.open) killed->OpenProject("Office", "QRD41", false);
          },
          [&] { claim.steps(*killed); }))
          << where;
      Restart();
      EXPECT_EQ(entries(), before) << where;
      questions.Errors.clear();
      ASSERT_EQ(server->OpenProject("Office", "QRD41", false), kDone) << where << ": " << questions.Errors.front();
      EXPECT_EQ(ReadText(Work() / "QRD41SPC.DAT"), "stored") << where;
      ASSERT_EQ(server->SaveProject(), kDone) << where << ": " << questions.Errors.front();
      std::string path = archive;
      ASSERT_EQ(server->ArchiveProject(path), kDone) << where << ": " << questions.Errors.front();
      fs::remove(archive);
      ASSERT_EQ(server->CloseProject(), kDone);
    }
  }
}

}  // namespace
