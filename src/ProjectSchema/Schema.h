#pragma once
// The tables of a project's two databases, created from one schema source
// (data/schema, compiled into this library): the index database holds the
// element index and link tables, the tree database the project tree.

#include <string_view>

struct sqlite3;

namespace ProjectSchema {

enum class ProjectDatabase { Index, Tree };

// The SQL that creates the tables of `which`.
std::string_view SchemaSql(ProjectDatabase which);

// The statement in SchemaSql(which) that creates `table` (CREATE TABLE
// through its closing ";"); empty when the schema has no such table. Lets a
// database written before the table existed get it from the same source.
std::string_view TableSql(ProjectDatabase which, std::string_view table);

// Creates the tables of `which` in the open database `db`, all or none: on a
// failure (a table that already exists, a read-only file) nothing is created
// and vb::Error is thrown with SQLite's description.
void ApplySchema(sqlite3* db, ProjectDatabase which);

}  // namespace ProjectSchema
