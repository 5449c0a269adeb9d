-- Tables of a project's index database "QRD41INX.MDB" (SQLite dialect).
--
-- Every <Kind>Index table has one row per stored element, keyed by nIndex: the
-- element's index and its record number in the kind's data file. Record 0 of a
-- data file is the kind's default element and has no row. A link table records
-- which element uses which, one row per pair.
--
-- Column names carry their type in their prefix: n* and b* are INTEGER
-- (Booleans stored 1/0), f* REAL, sz* TEXT compared without regard to case, as
-- the database engine the projects were first written for compared it. Numbers
-- and flags that a writer leaves out start at 0, never Null.

-- Building element libraries ---------------------------------------------------

-- Wall assemblies; owned by VTMWallObj10.
CREATE TABLE WallIndex (
  nIndex         INTEGER PRIMARY KEY,
  szName         TEXT COLLATE NOCASE,
  fOverallUValue REAL DEFAULT 0,
  fOverallWeight REAL DEFAULT 0,
  fThickness     REAL DEFAULT 0
);

-- Roof assemblies; owned by VTMRoofObj10.
CREATE TABLE RoofIndex (
  nIndex         INTEGER PRIMARY KEY,
  szName         TEXT COLLATE NOCASE,
  fOverallUValue REAL DEFAULT 0,
  fOverallWeight REAL DEFAULT 0,
  fThickness     REAL DEFAULT 0
);

-- Window types, used by walls and as skylights by roofs; owned by VTMWindowObj10.
CREATE TABLE WindowIndex (
  nIndex          INTEGER PRIMARY KEY,
  szName          TEXT COLLATE NOCASE,
  fOverallUValue  REAL DEFAULT 0,
  fOverallShadeCo REAL DEFAULT 0,
  fHeight         REAL DEFAULT 0,
  fWidth          REAL DEFAULT 0
);

-- Door types; owned by VTMDoorObj10.
CREATE TABLE DoorIndex (
  nIndex       INTEGER PRIMARY KEY,
  szName       TEXT COLLATE NOCASE,
  fSolidUValue REAL DEFAULT 0,
  fGlassUValue REAL DEFAULT 0,
  fArea        REAL DEFAULT 0
);

-- External shade types; owned by VTMShadeObj10.
CREATE TABLE ShadeIndex (
  nIndex INTEGER PRIMARY KEY,
  szName TEXT COLLATE NOCASE
);

-- Schedules; owned by VTMSchedObj10.
CREATE TABLE ScheduleIndex (
  nIndex        INTEGER PRIMARY KEY,
  szName        TEXT COLLATE NOCASE,
  nScheduleType INTEGER DEFAULT 0
);

-- Spaces -----------------------------------------------------------------------

-- Spaces; owned by VTMSpaceObj10. fLightingDensity holds overhead lighting in
-- watts, not watts per floor area.
CREATE TABLE SpaceIndex (
  nIndex           INTEGER PRIMARY KEY,
  szName           TEXT COLLATE NOCASE,
  fFloorArea       REAL DEFAULT 0,
  fNumPeople       REAL DEFAULT 0,
  fLightingDensity REAL DEFAULT 0
);

-- The elements each space uses. Rows are written by VTMSpaceObj10 only; an
-- element library reads the rows of its elements and removes them when it
-- deletes one. Space_Window_Links holds windows and skylights alike.
CREATE TABLE Space_Wall_Links (
  Space_ID INTEGER NOT NULL,
  Wall_ID  INTEGER NOT NULL,
  UNIQUE (Space_ID, Wall_ID)
);

CREATE TABLE Space_Roof_Links (
  Space_ID INTEGER NOT NULL,
  Roof_ID  INTEGER NOT NULL,
  UNIQUE (Space_ID, Roof_ID)
);

CREATE TABLE Space_Window_Links (
  Space_ID  INTEGER NOT NULL,
  Window_ID INTEGER NOT NULL,
  UNIQUE (Space_ID, Window_ID)
);

CREATE TABLE Space_Door_Links (
  Space_ID INTEGER NOT NULL,
  Door_ID  INTEGER NOT NULL,
  UNIQUE (Space_ID, Door_ID)
);

CREATE TABLE Space_Shade_Links (
  Space_ID INTEGER NOT NULL,
  Shade_ID INTEGER NOT NULL,
  UNIQUE (Space_ID, Shade_ID)
);

CREATE TABLE Space_Schedule_Links (
  Space_ID    INTEGER NOT NULL,
  Schedule_ID INTEGER NOT NULL,
  UNIQUE (Space_ID, Schedule_ID)
);

-- Weather ----------------------------------------------------------------------

-- The design weather's site; owned by QMV42WOL. Holds exactly one row, which
-- the weather library replaces on every save.
CREATE TABLE DesWeatherIndex (
  nIndex        INTEGER PRIMARY KEY,
  szName        TEXT COLLATE NOCASE,
  szDesCityName TEXT COLLATE NOCASE
);

-- The simulation weather's site; owned by QMV42WOL. Holds exactly one row.
CREATE TABLE SimWeatherIndex (
  nIndex        INTEGER PRIMARY KEY,
  szName        TEXT COLLATE NOCASE,
  szSimCityName TEXT COLLATE NOCASE,
  nJanOne       INTEGER DEFAULT 0
);

-- Air systems ------------------------------------------------------------------

-- Air systems; owned by VTMSystemObj10. The element, space and weather
-- libraries set bDesHasChanged and bSimHasChanged when a change makes stored
-- results out of date; they never clear them.
CREATE TABLE AirSystemIndex (
  nIndex         INTEGER PRIMARY KEY,
  szName         TEXT COLLATE NOCASE,
  nEquipClass    INTEGER DEFAULT 0,
  nSystemType    INTEGER DEFAULT 0,
  bCoilDataValid BOOLEAN DEFAULT 0,
  bSized         BOOLEAN DEFAULT 0,
  bSimulated     BOOLEAN DEFAULT 0,
  bDesHasChanged BOOLEAN DEFAULT 0,
  bSimHasChanged BOOLEAN DEFAULT 0,
  bCWCoilsExist  BOOLEAN DEFAULT 0,
  bHWCoilsExist  BOOLEAN DEFAULT 0,
  bSTMCoilsExist BOOLEAN DEFAULT 0
);

-- The spaces, schedules, cooling tower and boiler each air system uses; rows
-- written by VTMSystemObj10. The space and schedule libraries remove the rows
-- of a space or schedule they delete.
CREATE TABLE System_Space_Links (
  System_ID INTEGER NOT NULL,
  Space_ID  INTEGER NOT NULL,
  UNIQUE (System_ID, Space_ID)
);

CREATE TABLE System_Schedule_Links (
  System_ID   INTEGER NOT NULL,
  Schedule_ID INTEGER NOT NULL,
  UNIQUE (System_ID, Schedule_ID)
);

CREATE TABLE System_Tower_Links (
  System_ID INTEGER NOT NULL,
  Tower_ID  INTEGER NOT NULL,
  UNIQUE (System_ID, Tower_ID)
);

CREATE TABLE System_Boiler_Links (
  System_ID INTEGER NOT NULL,
  Boiler_ID INTEGER NOT NULL,
  UNIQUE (System_ID, Boiler_ID)
);

-- Plants, buildings and energy rates -------------------------------------------
-- No library of this program adds rows to these tables. The change cascades
-- follow the links and set the change flags; the schedule library removes the
-- rows of a schedule it deletes; the air system library removes the rows of an
-- air system it deletes.

CREATE TABLE PlantIndex (
  nIndex         INTEGER PRIMARY KEY,
  szName         TEXT COLLATE NOCASE,
  bDesHasChanged BOOLEAN DEFAULT 0,
  bSimHasChanged BOOLEAN DEFAULT 0
);

CREATE TABLE BuildingIndex (
  nIndex      INTEGER PRIMARY KEY,
  szName      TEXT COLLATE NOCASE,
  bHasChanged BOOLEAN DEFAULT 0
);

CREATE TABLE TowerIndex (
  nIndex INTEGER PRIMARY KEY,
  szName TEXT COLLATE NOCASE
);

-- nFuelType: the boiler's fuel code, read by the air system's hourly outputs.
CREATE TABLE BoilerIndex (
  nIndex    INTEGER PRIMARY KEY,
  szName    TEXT COLLATE NOCASE,
  nFuelType INTEGER DEFAULT 0
);

CREATE TABLE Plant_System_Links (
  Plant_ID  INTEGER NOT NULL,
  System_ID INTEGER NOT NULL,
  UNIQUE (Plant_ID, System_ID)
);

CREATE TABLE Plant_Schedule_Links (
  Plant_ID    INTEGER NOT NULL,
  Schedule_ID INTEGER NOT NULL,
  UNIQUE (Plant_ID, Schedule_ID)
);

CREATE TABLE Building_System_Links (
  Building_ID INTEGER NOT NULL,
  System_ID   INTEGER NOT NULL,
  UNIQUE (Building_ID, System_ID)
);

CREATE TABLE Building_Plant_Links (
  Building_ID INTEGER NOT NULL,
  Plant_ID    INTEGER NOT NULL,
  UNIQUE (Building_ID, Plant_ID)
);

CREATE TABLE Building_Schedule_Links (
  Building_ID INTEGER NOT NULL,
  Schedule_ID INTEGER NOT NULL,
  UNIQUE (Building_ID, Schedule_ID)
);

CREATE TABLE Building_ElectricRate_Links (
  Building_ID     INTEGER NOT NULL,
  ElectricRate_ID INTEGER NOT NULL,
  UNIQUE (Building_ID, ElectricRate_ID)
);

CREATE TABLE Building_FuelRate_Links (
  Building_ID INTEGER NOT NULL,
  FuelRate_ID INTEGER NOT NULL,
  UNIQUE (Building_ID, FuelRate_ID)
);

CREATE TABLE ElectricRate_Schedule_Links (
  ElectricRate_ID INTEGER NOT NULL,
  Schedule_ID     INTEGER NOT NULL,
  UNIQUE (ElectricRate_ID, Schedule_ID)
);

CREATE TABLE FuelRate_Schedule_Links (
  FuelRate_ID INTEGER NOT NULL,
  Schedule_ID INTEGER NOT NULL,
  UNIQUE (FuelRate_ID, Schedule_ID)
);

-- The store layer -------------------------------------------------------------

-- Data-file changes of saves, written in the same transaction as the index rows
-- they go with, applied to the files once it commits and then removed. A row
-- left behind (the program stopped in between) is applied again when the
-- project's files are next used. A record change writes binBytes at the 1-based
-- nPosition of szFile; a file change renames the complete, already synced file
-- szPending over szFile. File names are relative to this database's folder.
-- Owned by ElementStore.
CREATE TABLE SaveJournal (
  nEntry    INTEGER PRIMARY KEY,
  szFile    TEXT COLLATE NOCASE NOT NULL,
  nPosition INTEGER DEFAULT 0,
  binBytes  BLOB,
  szPending TEXT COLLATE NOCASE
);
