#pragma once
// A blank project with its index database open, for tests of the libraries
// that store elements in it.

#include <initializer_list>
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

  // Index rows with only nIndex and a name, for the tables a test only links to.
  void AddRows(const std::string& table, std::initializer_list<int> ids) {
    for (int id : ids) db.Execute("INSERT INTO " + table + " (nIndex, szName) VALUES (?, 'x')", {id});
  }
  // One link row: column a holds x, column b holds y.
  void Link(const std::string& table, const std::string& a, const std::string& b, int x, int y) {
    db.Execute("INSERT INTO " + table + " (" + a + ", " + b + ") VALUES (?, ?)", {x, y});
  }
  // A Boolean column of the index row `id`.
  bool Flag(const std::string& table, const std::string& column, int id) {
    return Scalar("SELECT " + column + " FROM " + table + " WHERE nIndex = ?", {id}).AsBool();
  }

  dao::Database db;
};

}  // namespace zelkor::test
