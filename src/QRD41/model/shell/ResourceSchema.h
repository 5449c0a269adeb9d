#pragma once
// The tables of the user-interface text database "Resource.mdb": written by
// the build (tools/MakeResource) and by tests that need a database of their
// own, read by CResource.
//
// Message rows and control rows share Translations; a message row's key is
// the empty form, its id as control name and the property "RESOURCEID", so
// the five key columns stay distinct.

namespace QRD41 {

inline constexpr const char* kResourceSchema = R"sql(
CREATE TABLE Languages (
  Language      TEXT PRIMARY KEY COLLATE NOCASE,
  FieldName     TEXT COLLATE NOCASE,
  FontName      TEXT COLLATE NOCASE,
  FontSize      DOUBLE,
  TextBoxHeight INTEGER);
CREATE TABLE Translations (
  ResourceID   INTEGER,
  FormName     TEXT NOT NULL COLLATE NOCASE,
  ControlName  TEXT NOT NULL COLLATE NOCASE,
  ControlIndex TEXT NOT NULL COLLATE NOCASE,
  PropertyName TEXT NOT NULL COLLATE NOCASE,
  MetricUnits  BOOLEAN NOT NULL,
  Disabled     BOOLEAN NOT NULL DEFAULT 0,
  Unit         INTEGER NOT NULL DEFAULT 0,
  English      TEXT,
  PRIMARY KEY (FormName, ControlName, ControlIndex, PropertyName, MetricUnits));
CREATE INDEX Translations_ResourceID ON Translations (ResourceID);
)sql";

// The language the program uses; its texts are in the column "English" and
// the forms keep their own fonts.
inline constexpr const char* kEnglishLanguage =
    "INSERT INTO Languages VALUES ('English', 'English', '', 8, 0);";

// Property name of a message row.
inline constexpr const char* kMessageProperty = "RESOURCEID";

}  // namespace QRD41
