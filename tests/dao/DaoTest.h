#pragma once
// Shared fixture of the database layer's tests: a fresh folder and an engine
// of their own per test, so that no connection or transaction outlives a test.

#include <gtest/gtest.h>

#include <string>

#include "dao/DBEngine.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "vb/Error.h"

namespace dao::test {

using zelkor::test::ErrorOf;

class DaoTest : public ::testing::Test {
 protected:
  Database Create(const std::string& name, std::string_view schema) {
    Database db = ws.CreateDatabase(dir / name);
    db.Execute(schema);
    return db;
  }

  static int32_t Count(Database& db, std::string_view table) {
    return db.OpenRecordset("SELECT * FROM " + std::string(table)).RecordCount();
  }

  zelkor::test::TempDir dir;
  DBEngine engine;
  Workspace& ws = engine.Workspaces(0);
};

}  // namespace dao::test
