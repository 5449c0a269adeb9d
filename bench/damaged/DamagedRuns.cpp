// Runs damaged copies of a test project's files through the calculation and
// every report that reads them, one damaged value a run, each run in a
// process of its own under a time and a memory limit, several at once, and
// counts by file and verdict: crashes, hangs, more than one error box in a
// report, printed values outside their limits, refusals in one box, clean runs.
//
//   damaged_runs [--jobs N] [--files a,b,...] [--max-per-file N] [--seed S] ...   every field
//   damaged_runs --random N [--seed S] ...                                        random bytes
//   damaged_runs --list [--files a,b,...]                                         the fields
//   damaged_runs --run <file> <damage>                                            one, in this process
//
// The project is the office floor of the report tests, with a door and an
// external shade in use. Its fields are learnt from the stores' own reads: a
// clean run in this process notes every record read from each project file
// (where, how long), and each record is walked field by field through the
// same `Fields` list its store packs and unpacks it by. Each field is then
// damaged with values chosen by its type; every column of every row of the
// project's databases with NULL, a changed index, a dangling link or a bad
// text. A damage is written as text ("1234:f4:nan", "db:QRD41INX.MDB:WallIndex:
// nIndex:2:next", or a number: a random damage of that seed), so that every
// run a fault list names is repeated with --run.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Assembly/AssemblyRecords.h"
#include "ProcessRuns.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/WeatherRecords.h"
#include "QRD41/model/inputreports/LibraryReport.h"
#include "QRD41/model/inputreports/ZoneReport.h"
#include "QRD41/model/spreadsheet/SpreadsheetEditor.h"
#include "QRD41/model/spreadsheet/SpreadsheetReport.h"
#include "QRD41/model/system/cSystemInputReport.h"
#include "QRD41SystemReports/ReportRunFixture.h"
#include "QRD41SystemReports/ReportsShown.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "VTMDoorObj10/VTMDoorObjStruct.h"
#include "VTMSchedObj10/VTMSchedObjStruct.h"
#include "VTMShadeObj10/VTMShadeObjStruct.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpaceObj10/SpaceRecords.h"
#include "VTMSystemObj10/CCAirSystem.h"
#include "VTMSystemObj10/CCCoilData.h"
#include "VTMSystemObj10/CCCoolData.h"
#include "VTMSystemObj10/CCDehumidData.h"
#include "VTMSystemObj10/CCEconomizerData.h"
#include "VTMSystemObj10/CCFanData.h"
#include "VTMSystemObj10/CCHeatData.h"
#include "VTMSystemObj10/CCHumidityData.h"
#include "VTMSystemObj10/CCOutdoorVent.h"
#include "VTMSystemObj10/CCRetPlenum.h"
#include "VTMSystemObj10/CCSafetyFactor.h"
#include "VTMSystemObj10/CCSupplyDuct.h"
#include "VTMSystemObj10/CCVentReclaim.h"
#include "VTMSystemObj10/CCWCSystemData.h"
#include "VTMSystemObj10/CCZoneData.h"
#include "VTMSystemObj10/CCZoneSchedule.h"
#include "VTMSystemObj10/SimulationRecords.h"
#include "VTMSystemObj10/SizingRecords.h"
#include "VTMWindowObj10/VTMWindowObjStruct.h"
#include "Vrbex11/OutputDevice.h"
#include "vb/Convert.h"
#include "vb/ReadObserver.h"
#include "vb/Record.h"

namespace {

using namespace QRD41;
namespace fs = std::filesystem;

// ---- The project's files -------------------------------------------------

// The files a damage goes into, by the name the command line and the
// summary use.
// "sizedsystem" is the air system file damaged after a calculation, in
// the groups a calculation stores in it and the reports read.
const std::vector<std::string> kFiles = {"results", "spaces", "airsystem", "sizedsystem", "weather",  "walls", "roofs",
                                         "windows", "doors",  "shades",    "schedules",   "database", "tree"};

// Files whose damage is made after the project is calculated.
bool DamagedAfterCalculation(const std::string& name) { return name == "results" || name == "sizedsystem"; }

fs::path FileOf(const std::string& name, test::OfficeFloorProject& floor) {
  const auto index = static_cast<int16_t>(floor.systemIndex);
  const fs::path folder = floor.project.Folder();
  if (name == "results")
    return VTMDesignLoadObj11::DesignLoadFilePath(folder, VTMDesignLoadObj11::DesLoadFilePrefix(), index);
  if (name == "airsystem" || name == "sizedsystem")
    return folder /
           ProjectSchema::SystemFileName(
               std::string(ProjectSchema::ProgramCode) + std::string(ProjectSchema::AirSystemFileLetter), index);
  const std::pair<const char*, std::string_view> suffixes[] = {
      {"spaces", ProjectSchema::SpaceFileSuffix},       {"weather", ProjectSchema::DesignWeatherFileSuffix},
      {"walls", ProjectSchema::WallFileSuffix},         {"roofs", ProjectSchema::RoofFileSuffix},
      {"windows", ProjectSchema::WindowFileSuffix},     {"doors", ProjectSchema::DoorFileSuffix},
      {"shades", ProjectSchema::ShadeFileSuffix},       {"schedules", ProjectSchema::ScheduleFileSuffix},
      {"database", ProjectSchema::IndexDatabaseSuffix}, {"tree", ProjectSchema::TreeDatabaseSuffix}};
  for (const auto& [file, suffix] : suffixes)
    if (name == file) return floor.project.File(suffix);
  throw std::invalid_argument("no such file: " + name);
}

bool IsDatabase(const std::string& name) { return name == "database" || name == "tree"; }

// ---- Fields of records, walked by their own Fields lists -----------------

enum class Kind { Integer, Floating, Boolean, Text };

struct Field {
  std::size_t offset = 0;  // in its record
  std::size_t size = 0;
  Kind kind = Kind::Integer;
  std::string path;  // record types and items down to the field
};

// The kinds of field the record packing knows.
template <class T>
constexpr bool kIsText = vb::detail::IsFixedString<T>::value;
template <class T>
constexpr bool kIsArray = vb::detail::IsBoundedArray<T>::value || vb::detail::IsStdArray<T>::value;

// Walks a record as vb::Pack does, noting each field's place; the sizes come
// from vb::PackedSize, so a field is where the store puts it.
class FieldLister {
 public:
  template <class T>
  void operator()(T& field) {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_floating_point_v<U>) {
      Note<U>(Kind::Floating);
    } else if constexpr (std::is_arithmetic_v<U> || std::is_enum_v<U>) {
      Note<U>(Kind::Integer);
    } else if constexpr (std::is_same_v<U, vb::Boolean>) {
      Note<U>(Kind::Boolean);
    } else if constexpr (kIsText<U>) {
      Note<U>(Kind::Text);
    } else if constexpr (kIsArray<U>) {
      int item = 0;
      for (auto& element : const_cast<U&>(field)) {
        path_.push_back("[" + std::to_string(item++) + "]");
        (*this)(element);
        path_.pop_back();
      }
    } else {
      path_.push_back(TypeName<U>());
      const_cast<U&>(field).Fields(*this);
      path_.pop_back();
    }
  }

  std::vector<Field> fields;

 private:
  template <class U>
  void Note(Kind kind) {
    const std::size_t size = vb::PackedSize<U>();
    std::string path;
    for (const std::string& step : path_) path += (path.empty() || step[0] == '[' ? "" : ".") + step;
    fields.push_back({offset_, size, kind, path + "+" + std::to_string(offset_)});
    offset_ += size;
  }
  template <class U>
  static std::string TypeName() {
    std::string name = typeid(U).name();
    // Itanium mangling of a namespaced name: N<len><ns><len><name>E; keep the last name.
    std::string last;
    for (std::size_t k = 0; k < name.size();) {
      if (!std::isdigit(static_cast<unsigned char>(name[k]))) {
        ++k;
        continue;
      }
      std::size_t length = 0;
      while (k < name.size() && std::isdigit(static_cast<unsigned char>(name[k])))
        length = length * 10 + static_cast<std::size_t>(name[k++] - '0');
      last = name.substr(k, length);
      k += length;
    }
    return last.empty() ? name : last;
  }

  std::size_t offset_ = 0;
  std::vector<std::string> path_;
};

template <class R>
std::vector<Field> FieldsOf() {
  R probe{};
  FieldLister lister;
  lister(probe);
  if (vb::PackedSize<R>() != (lister.fields.empty() ? 0 : lister.fields.back().offset + lister.fields.back().size))
    throw std::logic_error("a record's fields do not fill it");
  return lister.fields;
}

// A space's record is its sub-records one after another, in the order the
// space store packs them; checked against the store's own record length.
struct SpaceFileRecord {
  VTMSpaceObj10::SpaceRecord space;
  std::array<VTMSpaceObj10::WallWindowRecord, 8> walls;
  std::array<VTMSpaceObj10::RoofRecord, 4> roofs;
  std::array<VTMSpaceObj10::PartitionRecord, 2> partitions;
  VTMSpaceObj10::FloorRecord floor;
  VTMSpaceObj10::InfiltrationRecord infiltration;
  VTMSpaceObj10::PeopleRecord people;
  VTMSpaceObj10::LightRecord light;
  VTMSpaceObj10::OtherLoadsRecord otherLoads;
  template <class IO>
  void Fields(IO& io) {
    io(space);
    io(walls);
    io(roofs);
    io(partitions);
    io(floor);
    io(infiltration);
    io(people);
    io(light);
    io(otherLoads);
  }
};

// The record types each file holds, by their packed length: a read of that
// length is a record of that type.
struct RecordType {
  std::size_t length;
  std::vector<Field> fields;
};

template <class... R>
std::vector<RecordType> Types() {
  return {RecordType{vb::PackedSize<R>(), FieldsOf<R>()}...};
}

std::map<std::string, std::vector<RecordType>> RecordTypes() {
  namespace S = VTMSystemObj10;
  namespace D = VTMDesignLoadObj11;
  if (vb::PackedSize<SpaceFileRecord>() != static_cast<std::size_t>(VTMSpaceObj10::CSpace::RecordLength))
    throw std::logic_error("the space record's parts do not make a space record");
  return {
      {"walls", Types<Assembly::ElementRecord>()},
      {"roofs", Types<Assembly::ElementRecord>()},
      {"windows", Types<VTMWindowObj10::WindowRecord>()},
      {"doors", Types<VTMDoorObj10::DoorRecord>()},
      {"shades", Types<VTMShadeObj10::ShadeRecord>()},
      {"schedules", Types<VTMSchedObj10::ScheduleRecord>()},
      {"spaces", Types<SpaceFileRecord>()},
      {"weather", Types<QMV42WOL::DesParmsStruct, QMV42WOL::DesMonthStruct>()},
      {"airsystem",
       Types<S::AirSystemRecord, S::CoilDataRecord, S::CoolDataRecord, S::DehumidDataRecord, S::EconomizerDataRecord,
             S::FanDataRecord, S::HeatDataRecord, S::HumidityDataRecord, S::OutdoorVentRecord, S::RetPlenumRecord,
             S::SafetyFactorRecord, S::SupplyDuctRecord, S::VentReclaimRecord, S::WCSystemDataRecord, S::ZoneDataRecord,
             S::ZoneScheduleRecord, S::ZoneTemperatureRecord, S::UnmetLoadsBlock, S::HourlyResultsRecord,
             S::AirSizingRecord, S::ZoneSizingDataRecord, S::CoilSizeRecord>()},
      {"sizedsystem", Types<S::ZoneTemperatureRecord, S::UnmetLoadsBlock, S::HourlyResultsRecord, S::AirSizingRecord,
                            S::ZoneSizingDataRecord, S::CoilSizeRecord>()},
      {"results",
       Types<D::ComponentLoadsRec, D::LoadDetailsRec, D::SystemLoadsRec, D::HourlyAirRec, D::HourlyZoneRec,
             D::ZoneTerminalHourRec, D::ZoneWaterHourRec, D::SpaceSummaryRec, D::WallResultRec, D::RoofResultRec,
             D::ZoneSummaryRec, D::SSAirRec, D::SysPsychroRec, D::WeatherSummaryRec, D::DxxFileHeaderRec>()},
  };
}

// ---- Damages -------------------------------------------------------------

// The values a field of each kind is damaged with, by name.
const std::vector<std::string> kFloatDamages = {"nan", "inf", "-inf", "1e30", "-1e30", "-1", "0", "32767", "x10", "-x"};
const std::vector<std::string> kIntegerDamages = {"-1", "0", "1", "2", "7", "255", "32767", "-32768", "next"};
const std::vector<std::string> kBooleanDamages = {"0", "-1", "1", "2", "255", "-32768"};
// A control byte put inside a text ("c11": 0x11 after its third byte), as a name damaged in its middle holds it.
const std::vector<std::string> kControlBytes = {"c00", "c01", "c11", "c1f", "c7f"};
const std::vector<std::string> kTextDamages = {"blank", "nul", "full", "bad", "lead0",
                                               "c00",   "c01", "c11",  "c1f", "c7f"};
// Number columns: NULL, one past, a dangling link, -1, 10^9, a text; text
// columns: NULL, empty, over-long, undecodable, a number, a control byte.
const std::vector<std::string> kNumberCellDamages = {"null", "next", "dangling", "-1", "1e9", "word"};
const std::vector<std::string> kTextCellDamages = {"null", "empty", "long", "bad", "number",
                                                   "c00",  "c01",   "c11",  "c1f", "c7f"};

const std::vector<std::string>& DamagesOf(Kind kind) {
  switch (kind) {
    case Kind::Floating:
      return kFloatDamages;
    case Kind::Boolean:
      return kBooleanDamages;
    case Kind::Text:
      return kTextDamages;
    default:
      return kIntegerDamages;
  }
}

char KindLetter(Kind kind) {
  switch (kind) {
    case Kind::Floating:
      return 'f';
    case Kind::Boolean:
      return 'b';
    case Kind::Text:
      return 't';
    default:
      return 'i';
  }
}

// One damage of one field, or of one database cell, or a random one.
struct Case {
  std::string file;    // kFiles
  std::string damage;  // as --run takes it
  std::string field;   // what it damages, for the fault list
};

template <class T>
void Put(std::vector<uint8_t>& bytes, T value) {
  bytes.resize(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));  // the files are little-endian, as is this machine
}

template <class T>
T Get(const std::vector<uint8_t>& bytes) {
  T value{};
  std::memcpy(&value, bytes.data(), std::min(sizeof(T), bytes.size()));
  return value;
}

template <class F>
std::vector<uint8_t> FloatingDamage(const std::vector<uint8_t>& stored, const std::string& how) {
  const F was = Get<F>(stored);
  F value = 0;
  if (how == "nan")
    value = std::numeric_limits<F>::quiet_NaN();
  else if (how == "inf")
    value = std::numeric_limits<F>::infinity();
  else if (how == "-inf")
    value = -std::numeric_limits<F>::infinity();
  else if (how == "x10")
    value = was == 0 ? F(10) : was * F(10);
  else if (how == "-x")
    value = was == 0 ? F(-1) : -was;
  else
    value = static_cast<F>(vb::Val(how));
  std::vector<uint8_t> bytes;
  Put(bytes, value);
  return bytes;
}

template <class I>
std::vector<uint8_t> IntegerDamage(const std::vector<uint8_t>& stored, const std::string& how) {
  const I was = Get<I>(stored);
  const int64_t value = how == "next" ? static_cast<int64_t>(was) + 1 : std::stoll(how);
  std::vector<uint8_t> bytes;
  Put(bytes, static_cast<I>(value));
  return bytes;
}

uint8_t ControlByte(const std::string& how) { return static_cast<uint8_t>(std::stoi(how.substr(1), nullptr, 16)); }

std::vector<uint8_t> TextDamage(std::size_t size, const std::string& how, const std::vector<uint8_t>& stored) {
  if (how.size() == 3 && how[0] == 'c') {
    std::vector<uint8_t> bytes = stored;
    bytes[std::min<std::size_t>(3, size - 1)] = ControlByte(how);
    return bytes;
  }
  std::vector<uint8_t> bytes(size, ' ');
  if (how == "nul")
    std::fill(bytes.begin(), bytes.end(), uint8_t{0});
  else if (how == "full")
    std::fill(bytes.begin(), bytes.end(), uint8_t{'W'});
  else if (how == "bad")
    for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<uint8_t>(k % 2 ? 0x81 : 0xFF);
  else if (how == "lead0")
    bytes[0] = 0;
  return bytes;
}

// The bytes "<byte>:<kind><size>:<value>" writes, given those stored there.
std::vector<uint8_t> FieldDamage(char kind, std::size_t size, const std::string& how,
                                 const std::vector<uint8_t>& stored) {
  if (kind == 'f') return size == 8 ? FloatingDamage<double>(stored, how) : FloatingDamage<float>(stored, how);
  if (kind == 't') return TextDamage(size, how, stored);
  switch (size) {
    case 1:
      return IntegerDamage<int8_t>(stored, how);
    case 2:
      return IntegerDamage<int16_t>(stored, how);
    case 4:
      return IntegerDamage<int32_t>(stored, how);
    default:
      return IntegerDamage<int64_t>(stored, how);
  }
}

std::vector<std::string> Split(const std::string& list, char by) {
  std::vector<std::string> parts;
  std::stringstream in(list);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) text += {digits[b >> 4], digits[b & 15]};
  return text;
}

// Writes a field damage into `file`; answers what it did.
std::string DamageField(const fs::path& file, const std::string& damage) {
  const std::vector<std::string> parts = Split(damage, ':');
  if (parts.size() != 3 || parts[1].size() < 2) throw std::invalid_argument("no damage: " + damage);
  const auto byte = static_cast<std::streamoff>(std::stoll(parts[0]));
  const char kind = parts[1][0];
  const auto size = static_cast<std::size_t>(std::stoul(parts[1].substr(1)));
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  // "w": the field and the next one of the same size swapped, as a record
  // written with two of its fields in each other's place.
  const std::size_t span = kind == 'w' ? 2 * size : size;
  std::vector<uint8_t> stored(span);
  io.seekg(byte);
  io.read(reinterpret_cast<char*>(stored.data()), static_cast<std::streamsize>(span));
  std::vector<uint8_t> bytes = stored;
  if (kind == 'w')
    std::rotate(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), bytes.end());
  else
    bytes = FieldDamage(kind, size, parts[2], stored);
  io.seekp(byte);
  io.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!io) throw std::runtime_error("cannot damage " + file.string());
  return file.filename().string() + " at byte " + parts[0] + ": " + Hex(stored) + " became " + Hex(bytes) + " (" +
         parts[2] + ")";
}

// Numbers a damaged file has been found to hold.
const float kRandomValues[] = {1e30f,
                               -1e9f,
                               1e9f,
                               1e12f,
                               -9.08e7f,
                               1.5e16f,
                               32767.0f,
                               -1.0f,
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};

// A random 4-byte value or byte of `file`, as the seed chooses.
std::string DamageRandomly(const fs::path& file, uint32_t seed) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  const auto size = static_cast<uint64_t>(fs::file_size(file));
  if (!io || size < 4) throw std::runtime_error("cannot damage " + file.string());
  std::mt19937 random(seed);
  const uint64_t offset = std::uniform_int_distribution<uint64_t>(0, size - 4)(random);
  io.seekp(static_cast<std::streamoff>(offset));
  std::ostringstream what;
  what << file.filename().string() << " at byte " << offset << ": ";
  if (random() % 4 == 0) {
    io.seekg(static_cast<std::streamoff>(offset));
    const int old = io.get();
    const auto changed = static_cast<char>(old ^ static_cast<int>(1 + random() % 255));
    io.seekp(static_cast<std::streamoff>(offset));
    io.put(changed);
    what << "byte " << old << " became " << (static_cast<int>(changed) & 0xFF);
  } else {
    const float value = kRandomValues[random() % std::size(kRandomValues)];
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    io.write(bytes, 4);
    what << "value " << vb::PrintNumber(value, 'g', 7);
  }
  if (!io) throw std::runtime_error("cannot damage " + file.string());
  return what.str();
}

// ---- The project databases -----------------------------------------------

class Sqlite {
 public:
  explicit Sqlite(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + file.string());
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Sqlite() { sqlite3_close(db_); }
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  // The rows of a query, each as its columns' texts.
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const unsigned char* text = sqlite3_column_text(statement, c);
        rows.back().push_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(statement);
    return rows;
  }
  void Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string what = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(sql + ": " + what);
    }
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Every cell of every row of the database, each with the damages that fit
// its column: "<table>:<column>:<rowid>:<how>".
std::vector<Case> CellCases(const std::string& name, const fs::path& file) {
  Sqlite db(file);
  std::vector<Case> cases;
  for (const auto& table : db.Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
    const auto columns = db.Rows("PRAGMA table_info(" + Quoted(table[0]) + ")");
    for (const auto& row : db.Rows("SELECT rowid FROM " + Quoted(table[0]))) {
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto& column = columns[c];
        std::string type = column[2];
        std::transform(type.begin(), type.end(), type.begin(), ::toupper);
        const bool text = type.find("CHAR") != std::string::npos || type.find("TEXT") != std::string::npos ||
                          type.find("MEMO") != std::string::npos;
        std::vector<std::string> damages = text ? kTextCellDamages : kNumberCellDamages;
        // The column and the next one swapped in this row.
        if (c + 1 < columns.size()) damages.push_back("swap");
        for (const std::string& how : damages)
          cases.push_back({name, "db:" + table[0] + ":" + column[1] + ":" + row[0] + ":" + how,
                           table[0] + "." + column[1] + " of row " + row[0]});
      }
    }
  }
  return cases;
}

std::string DamageCell(const fs::path& file, const std::string& damage) {
  const std::vector<std::string> parts = Split(damage, ':');
  if (parts.size() != 5) throw std::invalid_argument("no damage: " + damage);
  const std::string& how = parts[4];
  const std::string column = Quoted(parts[2]);
  std::string value;
  if (how == "null")
    value = "NULL";
  else if (how == "next")
    value = column + " + 1";
  else if (how == "dangling")
    value = "32000";
  else if (how == "-1")
    value = "-1";
  else if (how == "empty")
    value = "''";
  else if (how == "long")
    value = "'" + std::string(300, 'W') + "'";
  else if (how == "bad")
    value = "CAST(X'FF81FE' AS TEXT)";
  else if (how == "1e9")
    value = "1000000000";
  else if (how == "word")
    value = "'W'";
  else if (how == "number")
    value = "12345";
  else if (how.size() == 3 && how[0] == 'c')
    value =
        "substr(" + column + ", 1, 3) || char(" + std::to_string(ControlByte(how)) + ") || substr(" + column + ", 4)";
  else if (how != "swap")
    throw std::invalid_argument("no damage: " + damage);
  Sqlite db(file);
  if (how == "swap") {
    const auto columns = db.Rows("PRAGMA table_info(" + Quoted(parts[1]) + ")");
    const auto at = std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c[1] == parts[2]; });
    if (at == columns.end() || at + 1 == columns.end()) throw std::invalid_argument("no damage: " + damage);
    // SQLite sets each column from the row as it was, so the two change places.
    value = Quoted((*(at + 1))[1]) + ", " + Quoted((*(at + 1))[1]) + " = " + column;
  }
  const auto before = db.Rows("SELECT " + column + " FROM " + Quoted(parts[1]) + " WHERE rowid = " + parts[3]);
  // A damage a constraint refuses cannot be stored, so no file holds it.
  try {
    db.Execute("UPDATE " + Quoted(parts[1]) + " SET " + column + " = " + value + " WHERE rowid = " + parts[3]);
  } catch (const std::runtime_error& refused) {
    return file.filename().string() + " " + parts[1] + "." + parts[2] + " of row " + parts[3] +
           ": not stored: " + refused.what();
  }
  return file.filename().string() + " " + parts[1] + "." + parts[2] + " of row " + parts[3] + ": " +
         (before.empty() ? "?" : before[0][0]) + " became " + how;
}

// ---- One run: the calculation and every report that reads the files -------

// A door and an external shade in use on the north office's wall, so that
// their files are read as the others are.
void AddDoorAndShade(test::OfficeFloorProject& floor) {
  const int16_t door = floor.project.SaveDoor(VTMDoorObj10::DefaultDoorRecord());
  const int16_t shade = floor.project.SaveShade(VTMShadeObj10::DefaultShadeRecord());
  floor.EditSpace(0, [&](VTMSpaceObj10::CSpace& s) {
    VTMSpaceObj10::WallWindowRecord wall = s.GetWall(1)->GetStruct();
    wall.DoorType = door;
    wall.DoorQty = 1;
    wall.WindowShade(1) = shade;
    s.GetWall(1)->SetStruct(wall);
  });
}

std::vector<int16_t> Indexes(test::OfficeFloorProject& floor, std::string_view table) {
  std::vector<int16_t> indexes;
  dao::Recordset rows =
      floor.project.db.OpenRecordset("SELECT nIndex FROM " + std::string(table) + " WHERE nIndex > 0 ORDER BY nIndex");
  for (; !rows.Eof(); rows.MoveNext()) indexes.push_back(static_cast<int16_t>(rows.Fields("nIndex").AsLong()));
  return indexes;
}

using test::Shown;

class ProgramRun {
 public:
  ProgramRun() {
    InitializeGlobalData();  // the program's fixed texts, which the input reports name codes by
    AddDoorAndShade(program.floor);
  }

  test::OfficeFloorProject& Floor() { return program.floor; }
  // Where a run writes: the project, the program's configuration, the reports.
  std::vector<fs::path> Folders() const {
    return {program.floor.project.Folder(), program.suite.path(), program.output.path()};
  }

  // The calculation and its system design reports, and the reports that
  // read the damaged file (all of them when none is): the input reports of
  // the zones, the element libraries and the air system, and the spreadsheet's.
  std::vector<Shown> Everything(const std::string& damaged = {}) {
    program.MakeCurrent();  // several projects are made in one process
    std::vector<Shown> shown;
    auto& floor = program.floor;
    const fs::path folder = floor.project.Folder();
    const std::string out = program.output.path().string();
    Report(shown, "calculation and system design reports",
           [&] { made_ = program.RunReports(test::EveryReport(true)).produced; });
    if (damaged == "results" || damaged == "weather") return shown;
    const auto systemInputReport = [&] {
      Report(shown, "air system input report", [&] {
        cSystemInputReport::GenerateSystemInputReport(
            "Save", {folder, "Air Systems", {static_cast<int16_t>(floor.systemIndex)}}, out, "system.rtf");
      });
    };
    if (damaged == "airsystem" || damaged == "sizedsystem") {
      systemInputReport();
      return shown;
    }
    Report(shown, "zone input report", [&] {
      cZoneReport::ZoneInputReport("Save", {folder, "Zones", floor.spaces}, out, "zones.rtf");
    });
    using cLibraryReport::LibraryKind;
    const std::pair<LibraryKind, const char*> libraries[] = {{LibraryKind::Wall, "WallIndex"},
                                                             {LibraryKind::Roof, "RoofIndex"},
                                                             {LibraryKind::Window, "WindowIndex"},
                                                             {LibraryKind::Door, "DoorIndex"},
                                                             {LibraryKind::Shade, "ShadeIndex"}};
    for (const auto& [kind, table] : libraries)
      Report(shown, std::string(table) + " input report", [&] {
        cLibraryReport::GenerateInputReport(kind, "Save", {folder, "Library", Indexes(floor, table)}, out,
                                            "library.rtf");
      });
    systemInputReport();
    Report(shown, "spreadsheet report", [&] {
      SpreadsheetEditor editor(folder, false);
      const std::string grid = editor.GenerateXML();
      std::string widths = "2700";
      for (std::size_t k = 0; k < editor.SpaceIndexes().size(); ++k) widths += ",1500";
      RunSpreadsheetReport(grid, widths, false);
    });
    return shown;
  }

 private:
  void Report(std::vector<Shown>& shown, const std::string& report, const std::function<void()>& run) {
    made_ = true;
    test::ShowReport(program, shown, report, run, &made_);
  }

  test::ViewerStandInUsed viewer;
  test::ReportRunFixture program;
  bool made_ = true;  // whether the report run last produced what it was asked for
};

// Exit codes of a run in its own process.
enum Verdict : int { Clean = 0, MoreThanOneBox = 3, Outside = 4, Refused = 5, Unnamed = 7, Silent = 8 };

// A box that says only what the runtime calls its error ("Overflow",
// "Invalid use of Null"), by itself or as the description of its details,
// names neither the file nor the field.
bool SaysNothingOfTheDamage(const std::string& box) {
  std::vector<std::string> generic = {"Invalid use of Null"};
  for (int32_t number = 1; number < 100; ++number)
    if (!vb::DefaultDescription(number).empty()) generic.push_back(vb::DefaultDescription(number));
  for (std::string line : Split(box, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const char* prefix : {"Description: ", "raised: "})
      if (line.starts_with(prefix)) line = line.substr(std::strlen(prefix));
    if (std::find(generic.begin(), generic.end(), line) != generic.end()) return true;
  }
  return false;
}

// A damaged results or air system file leaves the project's inputs as they
// were: its reports print what the undamaged calculation printed, or what a
// value damaged within reason gives. A number a hundred times the largest
// the same report printed undamaged is one no calculation of this project
// stores, below any size no design reaches.
constexpr double kBeyondThisProject = 100;

bool PrintedBeyondItsProject(const Shown& damaged, const std::vector<Shown>& undamaged) {
  const auto same = std::ranges::find(undamaged, damaged.report, &Shown::report);
  return same != undamaged.end() && damaged.largest > kBeyondThisProject * std::max(same->largest, 1.0);
}

void TellBeyondItsProject(const std::vector<Shown>& shown, const std::vector<Shown>& undamaged) {
  for (const Shown& s : shown)
    if (PrintedBeyondItsProject(s, undamaged))
      std::printf("%s: printed %g, beyond its project (undamaged at most %g)\n", s.report.c_str(), s.largest,
                  std::ranges::find(undamaged, s.report, &Shown::report)->largest);
}

int Judge(const std::vector<Shown>& shown, const std::vector<Shown>& undamaged) {
  bool refused = false, outside = false, unnamed = false, silent = false;
  for (const Shown& s : shown) {
    if (s.boxes.size() > 1) return MoreThanOneBox;
    refused = refused || !s.boxes.empty();
    outside = outside || !s.outside.empty() || PrintedBeyondItsProject(s, undamaged);
    unnamed = unnamed || std::ranges::any_of(s.boxes, SaysNothingOfTheDamage);
    silent = silent || !s.made;
  }
  return outside ? Outside : unnamed ? Unnamed : silent ? Silent : refused ? Refused : Clean;
}

void Tell(const std::vector<Shown>& shown) { test::TellShown(shown); }

// Damages the file and runs what reads it, saying on standard output what it
// did and what the run showed; answers the run's verdict.
// `undamaged` is what the same run showed before the damage, where it ran.
int DamageAndRun(ProgramRun& run, const std::string& name, const std::string& damage,
                 const std::vector<Shown>& undamaged) {
  const fs::path file = FileOf(name, run.Floor());
  std::string did;
  if (damage.starts_with("db:"))
    did = DamageCell(file, damage);
  else if (damage.find(':') != std::string::npos)
    did = DamageField(file, damage);
  else
    did = DamageRandomly(file, static_cast<uint32_t>(std::stoul(damage)));
  std::printf("damage: %s\n", did.c_str());
  std::fflush(stdout);
  const std::vector<Shown> shown = run.Everything(name);
  Tell(shown);
  TellBeyondItsProject(shown, undamaged);
  std::fflush(stdout);
  return Judge(shown, undamaged);
}

// One damaged run in this process, on a project of its own.
// Exit code of a run that failed before it could judge (the project could not be made or damaged).
constexpr int kRunFailed = 6;

int RunOne(const std::string& name, const std::string& damage) {
  try {
    ProgramRun run;
    // Damaged results are read by the reports as they stand: the office floor
    // is calculated first.
    const std::vector<Shown> undamaged = DamagedAfterCalculation(name) ? run.Everything(name) : std::vector<Shown>{};
    const int verdict = DamageAndRun(run, name, damage, undamaged);
    RemoveReportRunFolders();
    return verdict;
  } catch (const std::exception& e) {
    std::printf("the run failed: %s\n", e.what());
    return kRunFailed;
  }
}

// ---- The fields of the project's files, from a clean run -----------------

struct Read {
  int64_t position;
  std::size_t length;
  bool operator<(const Read& other) const {
    return std::tie(position, length) < std::tie(other.position, other.length);
  }
};
std::map<fs::path, std::set<Read>> gReads;

void NoteRead(const fs::path& file, int64_t position, std::size_t length) {
  gReads[fs::weakly_canonical(file)].insert({position, length});
}

// Makes the project and calculates it clean, noting what it reads when asked.
std::unique_ptr<ProgramRun> Prepare(bool noteReads) {
  auto run = std::make_unique<ProgramRun>();
  if (noteReads) vb::SetFileReadObserver(&NoteRead);
  const std::vector<Shown> shown = run->Everything();
  vb::SetFileReadObserver(nullptr);
  if (Judge(shown, {}) != Clean) {
    Tell(shown);
    std::fflush(stdout);
    throw std::runtime_error("the undamaged project does not run clean");
  }
  RemoveReportRunFolders();
  return run;
}

// Every field of every record the clean run read of each binary file, each
// with the damages of its kind; every cell of the databases.
std::map<std::string, std::vector<Case>> FieldCases(const std::vector<std::string>& files, ProgramRun& run) {
  const std::map<std::string, std::vector<RecordType>> types = RecordTypes();
  std::map<std::string, std::vector<Case>> cases;
  for (const std::string& name : files) {
    const fs::path file = fs::weakly_canonical(FileOf(name, run.Floor()));
    if (IsDatabase(name)) {
      cases[name] = CellCases(name, file);
      continue;
    }
    std::set<int64_t> damaged;  // bytes of fields already listed
    const std::vector<RecordType>& kinds = types.at(name);
    std::set<std::size_t> unknown;
    for (const Read& read : gReads[file]) {
      const auto type = std::find_if(kinds.begin(), kinds.end(), [&](const RecordType& t) {
        return t.length == read.length || (name == "spaces" && t.length == VTMSpaceObj10::CSpace::RecordLength);
      });
      if (type == kinds.end()) {
        // A store copying the whole file before it writes reads no record.
        if (read.position == 1 && read.length == fs::file_size(file)) continue;
        unknown.insert(read.length);
        continue;
      }
      // A space's sub-records are read one by one: each belongs to the
      // space record it lies in.
      const int64_t start = name == "spaces" ? (read.position - 1) / VTMSpaceObj10::CSpace::RecordLength *
                                                   VTMSpaceObj10::CSpace::RecordLength
                                             : read.position - 1;
      for (std::size_t f = 0; f < type->fields.size(); ++f) {
        const Field& field = type->fields[f];
        const int64_t byte = start + static_cast<int64_t>(field.offset);
        if (!damaged.insert(byte).second) continue;
        const std::string spec = std::to_string(byte) + ":" + KindLetter(field.kind) + std::to_string(field.size);
        const std::string what = "record at byte " + std::to_string(start) + " " + field.path;
        for (const std::string& how : DamagesOf(field.kind)) cases[name].push_back({name, spec + ":" + how, what});
        if (f + 1 < type->fields.size() && type->fields[f + 1].size == field.size)
          cases[name].push_back({name, std::to_string(byte) + ":w" + std::to_string(field.size) + ":swap",
                                 what + " swapped with " + type->fields[f + 1].path});
      }
    }
    // The air system damaged after a calculation is damaged in its stored results only.
    if (name == "sizedsystem") unknown.clear();
    for (std::size_t length : unknown)
      std::fprintf(stderr, "%s: reads of %zu bytes match no record type\n", name.c_str(), length);
  }
  return cases;
}

// ---- Many runs, several at once ------------------------------------------

using bench::Limits;

enum Column {
  Runs,
  Crashes,
  Hangs,
  Boxes,
  OutsideBounds,
  UnnamedBox,
  SilentStop,
  RefusedInOneBox,
  RanClean,
  Failed,
  Columns
};
const char* const kColumnNames[] = {"runs",    "crashes", "hangs",   ">1 box", "outside",
                                    "unnamed", "silent",  "refused", "clean",  "failed"};

// The column of an ended run, and its verdict in words (empty when sound).
std::pair<Column, std::string> Ending(int status, bool hung, const Limits& limits) {
  if (hung) return {Hangs, "did not end within " + std::to_string(limits.seconds) + " s"};
  if (WIFSIGNALED(status)) return {Crashes, std::string("ended by signal ") + strsignal(WTERMSIG(status))};
  switch (WEXITSTATUS(status)) {
    case Clean:
      return {RanClean, {}};
    case Refused:
      return {RefusedInOneBox, {}};
    case MoreThanOneBox:
      return {Boxes, "showed more than one error box in a report"};
    case Outside:
      return {OutsideBounds, "printed values outside their limits"};
    case Unnamed:
      return {UnnamedBox, "showed a box naming no file, record or field"};
    case Silent:
      return {SilentStop, "stopped a report run with no box and nothing produced"};
    default:
      return {Failed, "failed with exit code " + std::to_string(WEXITSTATUS(status))};
  }
}

using Table = std::map<std::string, std::array<long, Columns>>;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The runs by file and verdict.
void PrintTable(Table& table, const std::vector<std::string>& files, long done, double seconds, int jobs,
                std::size_t faults) {
  std::printf("\n%-10s", "file");
  for (const char* name : kColumnNames) std::printf(" %8s", name);
  std::printf("\n");
  std::array<long, Columns> total{};
  for (const std::string& file : files) {
    if (!table.count(file)) continue;
    std::printf("%-10s", file.c_str());
    for (int c = 0; c < Columns; ++c) {
      std::printf(" %8ld", table[file][c]);
      total[c] += table[file][c];
    }
    std::printf("\n");
  }
  std::printf("%-10s", "all");
  for (long n : total) std::printf(" %8ld", n);
  std::printf("\n%ld damaged runs in %.0f s, %d at once, %zu faults\n", done, seconds, jobs, faults);
  std::fflush(stdout);
}

int RunAll(const std::vector<Case>& cases, const Limits& limits, const std::vector<std::string>& files) {
  Table table;
  std::vector<std::string> faults;
  const auto began = std::chrono::steady_clock::now();
  long done = 0;
  std::vector<std::vector<std::string>> runs;
  for (const Case& c : cases) runs.push_back({"--run", c.file, c.damage});
  bench::RunEach(runs, limits, [&](std::size_t k, const bench::RunEnd& end) {
    const Case& run = cases[k];
    const auto [column, verdict] = Ending(end.status, end.hung, limits);
    auto& row = table[run.file];
    ++row[Runs];
    ++row[column];
    if (!verdict.empty()) {
      faults.push_back(run.file + " " + run.field + " " + run.damage + ": " + verdict +
                       "\n  repeat: damaged_runs --run " + run.file + " " + run.damage + "\n" + end.said);
      std::printf("FAULT %s\n", faults.back().c_str());
      std::fflush(stdout);
    }
    if (++done % 1000 == 0) PrintTable(table, files, done, Seconds(began), limits.jobs, faults.size());
  });
  PrintTable(table, files, done, Seconds(began), limits.jobs, faults.size());
  for (const std::string& fault : faults) std::printf("%.*s\n", static_cast<int>(fault.find('\n')), fault.c_str());
  return faults.empty() ? 0 : 1;
}

int Usage(const char* self) {
  std::fprintf(
      stderr,
      "usage: %s [--jobs N] [--files a,b,...] [--max-per-file N] [--seed S] [--seconds T] [--memory-mb M]\n"
      "       %s --random N [--seed S] [--files a,b,...] [--jobs N] ...\n"
      "       %s --list [--files a,b,...]\n"
      "       %s --cases <file of lines \"<file> <damage>\">\n"
      "       %s --run <file> <damage>\n"
      "files: results spaces airsystem sizedsystem weather walls roofs windows doors shades schedules database tree\n",
      self, self, self, self, self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--run") return RunOne(args[1], args[2]);

  int random = 0;
  std::string caseList;
  long maxPerFile = 0;
  bool list = false;
  uint32_t seed = 1;
  Limits limits;
  std::vector<std::string> files = kFiles;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--list") {
      list = true;
      continue;
    }
    if (k + 1 >= args.size()) return Usage(argv[0]);
    const std::string& value = args[++k];
    if (args[k - 1] == "--random")
      random = std::stoi(value);
    else if (args[k - 1] == "--cases")
      caseList = value;
    else if (args[k - 1] == "--max-per-file")
      maxPerFile = std::stol(value);
    else if (args[k - 1] == "--seed")
      seed = static_cast<uint32_t>(std::stoul(value));
    else if (args[k - 1] == "--seconds")
      limits.seconds = std::stoi(value);
    else if (args[k - 1] == "--memory-mb")
      limits.memoryMB = std::stoul(value);
    else if (args[k - 1] == "--jobs")
      limits.jobs = std::max(1, std::stoi(value));
    else if (args[k - 1] == "--files")
      files = Split(value, ',');
    else
      return Usage(argv[0]);
  }

  const std::unique_ptr<ProgramRun> clean = Prepare(!random && caseList.empty());
  std::vector<Case> cases;
  if (!caseList.empty()) {
    std::ifstream in(caseList);
    for (std::string file, damage; in >> file >> damage;) cases.push_back({file, damage, "listed"});
  } else if (random > 0) {
    for (const std::string& file : files)
      for (int k = 0; k < random; ++k, ++seed) cases.push_back({file, std::to_string(seed), "random"});
  } else {
    std::map<std::string, std::vector<Case>> byFile = FieldCases(files, *clean);
    std::mt19937 shuffle(seed);
    for (const std::string& file : files) {
      std::vector<Case>& some = byFile[file];
      if (maxPerFile > 0 && static_cast<long>(some.size()) > maxPerFile) {
        std::shuffle(some.begin(), some.end(), shuffle);
        some.resize(static_cast<std::size_t>(maxPerFile));
      }
      if (list) {
        for (const Case& c : some) std::printf("%s %s %s\n", c.file.c_str(), c.damage.c_str(), c.field.c_str());
        std::fprintf(stderr, "%s: %zu damages\n", file.c_str(), some.size());
      }
      cases.insert(cases.end(), some.begin(), some.end());
    }
    if (list) return 0;
  }
  // In an order of the seed's, so that a run stopped early has some of each file and kind.
  std::mt19937 order(seed);
  std::shuffle(cases.begin(), cases.end(), order);
  return RunAll(cases, limits, files);
}
