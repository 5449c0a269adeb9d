/*
 * Creates Resource.mdb in a temporary folder on construction, then inserts the rows a test asks
 * for, opening and closing the database around each statement so that no handle is held between
 * calls.
 */
#pragma once
// A small text database of a test's own, in a temporary program folder:
// the tables of "Resource.mdb" with the English language and the rows a test
// adds.

#include <filesystem>
#include <string>

#include "QRD41/model/shell/ResourceSchema.h"
#include "dao/DBEngine.h"
#include "support/TempDir.h"

namespace zelkor::test {

class ResourceFixture {
 public:
  ResourceFixture() {
    dao::Database db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(folder_ / "Resource.mdb");
    db.Execute(QRD41::kResourceSchema);
    db.Execute(QRD41::kEnglishLanguage);
    db.Close();
  }

  // The reference, like the folder, lasts only as long as the fixture.
  const std::filesystem::path& ProgramFolder() const { return folder_.path(); }

  // The id goes in twice, as the number ResourceID and as the text ControlName: 12 gives 12 and
  // '12'.
  void AddMessage(int32_t id, const std::string& text) {
    Execute("INSERT INTO Translations (ResourceID, FormName, ControlName, ControlIndex, PropertyName, MetricUnits, "
            "English) VALUES (?, '', ?, '', ?, 0, ?)",
            {id, std::to_string(id), QRD41::kMessageProperty, text});
  }

  struct Row {
    std::string form, control, index, property, text;
    bool metric = false;
    bool disabled = false;
    int32_t unit = 0;
  };
  // Values are bound by position, in the order of the column list and not of Row's fields: text
  // comes last.
  void AddControl(const Row& row) {
    Execute("INSERT INTO Translations (FormName, ControlName, ControlIndex, PropertyName, MetricUnits, Disabled, "
            "Unit, English) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {row.form, row.control, row.index, row.property, row.metric, row.disabled, row.unit, row.text});
  }

  void Execute(const std::string& sql, const dao::Params& params = {}) {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(folder_ / "Resource.mdb");
    db.Execute(sql, params);
    db.Close();
  }

 private:
  TempDir folder_;
};

}  // namespace zelkor::test
