#pragma once
// Column types for tables created through this layer.
//
// Jet compared text without regard to case, and the libraries rely on it
// (names found whatever their case, "szName = ?" matching "wall 1" against
// "Wall 1"). SQLite compares with the collation of the column, so every text
// column is declared with TextColumn:
//     CREATE TABLE WallIndex (nIndex INTEGER PRIMARY KEY, szName TEXT COLLATE NOCASE, ...)
// A comparison of two computed texts (Mid$(NodeKey, 1, 4) = 'ZONE') has no
// column to take the collation from and compares exactly.
//
// Boolean columns are declared with BooleanColumn: their values are stored
// as 1/0 and read back as bool (a stored Jet True, -1, also reads as True).
// In SQL, TRUE is 1: "bSized = True" and "bSized <> 0" select true values,
// and so does Jet's "bSized = -1" (the dialect pass turns a -1 compared with
// or assigned to a Yes/No field into TRUE). A -1 bound as a parameter is not
// turned: bind a bool.

#include <string_view>

namespace dao {

inline constexpr std::string_view TextColumn = "TEXT COLLATE NOCASE";
inline constexpr std::string_view BooleanColumn = "BOOLEAN";

}  // namespace dao
