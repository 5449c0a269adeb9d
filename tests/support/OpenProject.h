#pragma once
// A blank project with its index database open, for tests of the libraries
// that store elements in it.

#include <string>

#include "dao/DBEngine.h"
#include "dao/Database.h"
#include "dao/Recordset.h"
#include "support/BlankProject.h"

namespace zelkor::test {

class OpenProject : public BlankProject {
 public:
  OpenProject() : db(dao::DBEngine::Instance().OpenDatabase(IndexDatabase())) {}
  ~OpenProject() { db.Close(); }

  // The value of one column of the first row a query returns.
  dao::Value Scalar(const std::string& sql, const dao::Params& params = {}) {
    dao::Recordset rows = db.OpenRecordset(sql, params);
    return rows.Eof() ? dao::Value() : rows.Fields(0).Value();
  }
  int32_t Count(const std::string& table) { return Scalar("SELECT COUNT(*) FROM " + table).AsLong(); }

  dao::Database db;
};

}  // namespace zelkor::test
