#pragma once
// A program folder with a default database of the test's own and a suite
// folder in which the test installs programs and a configuration database.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Pravix/model/RepairUtility.h"
#include "Pravix/model/SuiteConfig.h"
#include "dao/DBEngine.h"
#include "support/TempDir.h"

namespace Pravix::test {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

struct Message {
  std::string text, title;
  MsgIcon icon;
};

class ScriptedRepairMessages : public RepairMessages {
 public:
  void Show(const std::string& text, const std::string& title, MsgIcon icon) override {
    shown.push_back({text, title, icon});
  }
  bool AskYesNo(const std::string& text, const std::string& title) override {
    shown.push_back({text, title, MsgIcon::None});
    return answerYes;
  }
  std::vector<Message> shown;
  bool answerYes = false;
};

inline void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// Installed: Zelkor 4.1, the common library in versions 1.0 and 2.1, a
// program of version 10, one not installed in the suite. Its rows of
// ProgSpecification and DataSpecification, and the shared entries.
inline void MakeDefaults(const fs::path& file) {
  dao::Database db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(file);
  SuiteConfig::CreateTables(db);
  db.Execute(
      "INSERT INTO Installed VALUES ('QRD41', 'Zelkor', 4.1, 1), ('KVL10', 'Kestra Services', 1.0, 0),"
      " ('TRC10', 'Trace', 10.0, 2), ('KVL21', 'Kestra Services', 2.1, 0), ('ABC10', 'Absent', 1.0, 0)");
  db.Execute(
      "INSERT INTO ProgSpecification VALUES ('QRD41', 'QRD41'), ('QRD41', 'Resource.mdb'), ('TRC10', 'TRC10'),"
      " ('XXXYY', 'Pravix')");
  db.Execute(
      "INSERT INTO DataSpecification VALUES ('QRD41', 'QRD41INX.MDB', 1, 1, 1, 1, 1, 'BlankProject/QRD41INX.MDB'),"
      " ('QRD41', 'QRD41WAL.DAT', 1, 1, 1, 1, 1, 'BlankProject/QRD41WAL.DAT'),"
      " ('QRD41', 'QRD41SPC.DAT', 1, 1, 1, 1, 1, NULL), ('XXXYY', 'PROJECT.KJP', 1, 1, 1, 0, 0, NULL)");
  db.Close();
}

// The default database above in `folder`, changed by `sql` when one is given.
inline void MakeChangedDefaults(const fs::path& folder, const std::string& sql) {
  MakeDefaults(folder / "R48deflt.mdb");
  if (sql.empty()) return;
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(folder / "R48deflt.mdb");
  db.Execute(sql);
  db.Close();
}

class SuiteFixture {
 protected:
  SuiteFixture() {
    MakeDefaults(program / "R48deflt.mdb");
    fs::create_directories(Suite());
  }

  fs::path Suite() const { return drive / "R48-II"; }
  fs::path Config() const { return Suite() / "R48pravcfg.mdb"; }
  // The Linux executable of a program, or its Windows file.
  void Install(const std::string& code, const std::string& file) { Touch(Suite() / code / "code" / file); }
  void InstallLibrary(const std::string& code, const std::string& file) {
    fs::create_directories(Suite() / code / "code");
    Touch(Suite() / "Solvane" / file);
  }
  // A configuration whose rows are stale: QRD41 twice in Installed, five data
  // files, and rows of a program this suite does not have.
  void MakeStaleConfig() {
    dao::Database db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(Config());
    SuiteConfig::CreateTables(db);
    db.Execute(
        "INSERT INTO Installed VALUES ('QRD41', 'Old Zelkor', 4.0, 1), ('QRD41', 'Old Zelkor', 4.0, 1),"
        " ('ZZZ99', 'Other', 9.9, 0)");
    db.Execute("INSERT INTO ProgSpecification VALUES ('QRD41', 'OLD.EXE'), ('ZZZ99', 'ZZZ99')");
    for (int row = 1; row <= 5; ++row)
      db.Execute("INSERT INTO DataSpecification VALUES ('QRD41', ?, 0, 0, 0, 0, 0, NULL)",
                 {"OLD" + std::to_string(row) + ".DAT"});
    db.Execute("INSERT INTO DataSpecification VALUES ('ZZZ99', 'ZZZ.DAT', 0, 0, 0, 0, 0, NULL)");
    db.Close();
  }
  Rows Table(const fs::path& file, const std::string& sql) {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(file, false, true);
    Rows rows;
    {
      dao::Recordset rs = db.OpenRecordset(sql);
      for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<std::string> row;
        for (int i = 0; i < rs.Fields().Count(); ++i) {
          const dao::Field field = rs.Fields().Item(i);
          row.push_back(field.IsNull() ? "Null" : field.AsString());
        }
        rows.push_back(row);
      }
    }
    db.Close();
    return rows;
  }

  zelkor::test::TempDir program;
  zelkor::test::TempDir drive;
  ScriptedRepairMessages messages;
};

}  // namespace Pravix::test
