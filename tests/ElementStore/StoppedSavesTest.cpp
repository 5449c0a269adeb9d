// Saves stopped at any moment. A child process saves one element of a
// project over and over and is killed (SIGKILL) at random moments, or stops
// at each step of one save; the project, opened afterwards, must hold one
// version whole: every index row agrees with its record or file, and the
// journal has nothing left to finish.
//
// Each save stores a version number v everywhere it can: in the name (index
// row and record) and in values of the record, the row's summary columns and,
// for a whole file, in every record of it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "ElementStore/SaveJournal.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/CWeather.h"
#include "VTMDesignLoadObj11/ResultTree.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMSchedObj10/CSchedule.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMWallObj10/CWall.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "vb/Convert.h"

namespace {

namespace fs = std::filesystem;
using ElementStore::SaveStep;

void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// The version a name "<word> <v>" carries.
int VersionIn(const std::string& name) { return std::stoi(name.substr(name.rfind(' ') + 1)); }

std::string TextOf(dao::Database& db, const std::string& sql) {
  dao::Recordset row = db.OpenRecordset(sql);
  Require(!row.Eof(), "no row: " + sql);
  return vb::Trim(row.Fields(0).AsString());
}

double NumberOf(dao::Database& db, const std::string& sql) {
  dao::Recordset row = db.OpenRecordset(sql);
  Require(!row.Eof(), "no row: " + sql);
  return row.Fields(0).AsDouble();
}

// One kind of save in a project folder. Save runs in the child; Check runs in
// the parent once the project is open again, and gives the version found.
class SaveKind {
 public:
  explicit SaveKind(const fs::path& folder) : folder_(folder) {}
  virtual ~SaveKind() = default;
  virtual void Save(dao::Database& db, int version) = 0;
  virtual int Check(dao::Database& db) = 0;

 protected:
  fs::path File(std::string_view suffix) const { return folder_ / ProjectSchema::ProjectFileName(suffix); }
  fs::path folder_;
};

// A stored element of an element kind, saved over its own index 1.
template <class Element>
class ElementKind : public SaveKind {
 public:
  ElementKind(const fs::path& folder, std::string_view suffix, std::string_view table, std::string_view word)
      : SaveKind(folder), file_(File(suffix)), table_(table), word_(word) {}

  void Save(dao::Database& db, int version) override {
    Element element;
    Attach(element, db);
    Require(element.Load(1) || element.CreateDefault(), "no element to save");
    element.SetName(std::string(word_) + " " + std::to_string(version));
    SetVersion(element, version);
    Require(Saved(element), "the save failed");
  }

  int Check(dao::Database& db) override {
    if (NumberOf(db, "SELECT COUNT(*) FROM " + std::string(table_)) == 0) return 0;
    Element element;
    Attach(element, db);
    Require(element.Load(1), "the element does not load");
    const std::string rowName = TextOf(db, "SELECT szName FROM " + std::string(table_) + " WHERE nIndex = 1");
    EXPECT_EQ(rowName, vb::Trim(element.Name())) << "index row and record disagree";
    const int version = VersionIn(rowName);
    ExpectVersion(db, element, version);
    return version;
  }

 protected:
  virtual void SetVersion(Element& element, int version) = 0;
  virtual void ExpectVersion(dao::Database& db, Element& element, int version) = 0;
  virtual bool Saved(Element& element) = 0;

 private:
  void Attach(Element& element, dao::Database& db) {
    element.SetDBHandle(db);
    element.SetFileName(file_);
  }
  fs::path file_;
  std::string_view table_, word_;
};

// The overall weight goes to the index row and the record; a layer's
// thickness changes the record and the row's total thickness.
class WallKind : public ElementKind<VTMWallObj10::CWall> {
 public:
  explicit WallKind(const fs::path& folder) : ElementKind(folder, ProjectSchema::WallFileSuffix, "WallIndex", "Wall") {}

 protected:
  static float Thickness(int version) { return 1.0f + static_cast<float>(version % 8); }
  void SetVersion(VTMWallObj10::CWall& wall, int version) override {
    wall.SetOverallWeight(static_cast<float>(version));
    auto* layer = wall.GetLayer(2);
    layer->SetLayerUsed(true);
    layer->SetThickness(Thickness(version));
    layer->SetConductivity(1.0f);
    layer->SetDensity(140.0f);
    layer->SetSpecificHeat(0.2f);
    layer->SetThermalResistance(Thickness(version) / 12.0f);
  }
  void ExpectVersion(dao::Database& db, VTMWallObj10::CWall& wall, int version) override {
    EXPECT_EQ(wall.OverallWeight(), static_cast<float>(version));
    EXPECT_EQ(wall.GetLayer(2)->Thickness(), Thickness(version));
    EXPECT_EQ(NumberOf(db, "SELECT fOverallWeight FROM WallIndex WHERE nIndex = 1"), version);
    EXPECT_FLOAT_EQ(static_cast<float>(NumberOf(db, "SELECT fThickness FROM WallIndex WHERE nIndex = 1")),
                    wall.GetTotalThickness());
  }
  bool Saved(VTMWallObj10::CWall& wall) override { return wall.Save() == Assembly::SaveSucceeded; }
};

// The floor area goes to the index row; the record's sub-records from the
// first to the last carry the version too, so a record written in pieces shows.
class SpaceKind : public ElementKind<VTMSpaceObj10::CSpace> {
 public:
  explicit SpaceKind(const fs::path& folder)
      : ElementKind(folder, ProjectSchema::SpaceFileSuffix, "SpaceIndex", "Space") {}

 protected:
  void SetVersion(VTMSpaceObj10::CSpace& space, int version) override {
    const float v = static_cast<float>(version);
    space.SetFloorArea(v);
    space.GetPeople().SetOccupancy(v);
    space.GetOtherLoads().SetMiscSensibleHeat(v);
    space.GetOtherLoads().SetMiscLatentHeat(v);
  }
  void ExpectVersion(dao::Database& db, VTMSpaceObj10::CSpace& space, int version) override {
    const float v = static_cast<float>(version);
    EXPECT_EQ(NumberOf(db, "SELECT fFloorArea FROM SpaceIndex WHERE nIndex = 1"), version);
    EXPECT_EQ(space.FloorArea(), v);
    EXPECT_EQ(space.GetPeople().Occupancy(), v);
    EXPECT_EQ(space.GetOtherLoads().MiscSensibleHeat(), v);
    EXPECT_EQ(space.GetOtherLoads().MiscLatentHeat(), v);
  }
  bool Saved(VTMSpaceObj10::CSpace& space) override { return space.Save(); }
};

class ScheduleKind : public ElementKind<VTMSchedObj10::CSchedule> {
 public:
  explicit ScheduleKind(const fs::path& folder)
      : ElementKind(folder, ProjectSchema::ScheduleFileSuffix, "ScheduleIndex", "Schedule") {}

 protected:
  static int16_t Value(int version) { return static_cast<int16_t>(version % 101); }
  void SetVersion(VTMSchedObj10::CSchedule& schedule, int version) override {
    schedule.SetHourlyValue(1, 0, Value(version));
    schedule.SetHourlyValue(8, 23, Value(version));
  }
  void ExpectVersion(dao::Database&, VTMSchedObj10::CSchedule& schedule, int version) override {
    EXPECT_EQ(schedule.HourlyValue(1, 0), Value(version));
    EXPECT_EQ(schedule.HourlyValue(8, 23), Value(version));
  }
  bool Saved(VTMSchedObj10::CSchedule& schedule) override { return schedule.Save(); }
};

// The design weather: the city in the index row and the file's parameters,
// the version in the parameters and in the last design day.
class WeatherKind : public SaveKind {
 public:
  using SaveKind::SaveKind;

  void Save(dao::Database& db, int version) override {
    QMV42WOL::CWeather weather;
    Attach(weather, db);
    Require(weather.Load(QMV42WOL::WIOL_DESIGN, kBlocks), "the weather does not load");
    weather.SetDesCityName("City " + std::to_string(version));
    weather.SetDesStateName("State");
    weather.SetSummerDB(SummerDryBulbOf(version));
    weather.SetSummerWB(SummerDryBulbOf(version) - 10);  // below its dry-bulb, as the store holds it
    weather.SetDesDB(12, 24, SummerDryBulbOf(version));
    Require(weather.Save(QMV42WOL::WIOL_DESIGN), "the save failed");
  }

  int Check(dao::Database& db) override {
    QMV42WOL::CWeather weather;
    Attach(weather, db);
    Require(weather.Load(QMV42WOL::WIOL_DESIGN, kBlocks), "the weather does not load");
    const std::string row = TextOf(db, "SELECT szDesCityName FROM DesWeatherIndex");
    if (!row.starts_with("City ")) return 0;  // the blank project's weather, not saved here
    EXPECT_EQ(row, vb::Trim(weather.DesCityName()) + "," + vb::Trim(weather.DesStateName()));
    const int version = VersionIn(row.substr(0, row.find(',')));
    EXPECT_EQ(weather.SummerDB(), SummerDryBulbOf(version));
    EXPECT_EQ(weather.DesDB(12, 24), SummerDryBulbOf(version));
    return version;
  }

 private:
  static constexpr int16_t kBlocks = QMV42WOL::WIOL_DESPARMS | QMV42WOL::WIOL_DESMONTHLYDATA;
  // A summer design dry-bulb the weather form takes, told apart from the
  // versions next to it.
  static float SummerDryBulbOf(int version) { return static_cast<float>(50 + version % 90); }
  void Attach(QMV42WOL::CWeather& weather, dao::Database& db) {
    weather.SetDBHandle(db);
    weather.SetDesFileName(File(ProjectSchema::DesignWeatherFileSuffix));
    weather.SetSimFileName(File(ProjectSchema::SimulationWeatherFileSuffix));
  }
};

// An air system: its name in the index row and the file's header, the
// version in an input record, as a bypass factor the form takes (0.01 to 0.5).
class AirSystemKind : public SaveKind {
 public:
  using SaveKind::SaveKind;

  static float BypassFactor(int version) { return static_cast<float>(1 + version % 50) / 100; }

  void Save(dao::Database& db, int version) override {
    VTMSystemObj10::CAirSystem system;
    Attach(system, db);
    Require(system.Load(1) || system.CreateDefault(), "no air system to save");
    system.GetAirSystem().SetName("System " + std::to_string(version));
    system.GetCoolSys().SetCoilBypass(BypassFactor(version));
    Require(system.Save(), "the save failed");
  }

  int Check(dao::Database& db) override {
    if (NumberOf(db, "SELECT COUNT(*) FROM AirSystemIndex") == 0) return 0;
    VTMSystemObj10::CAirSystem system;
    Attach(system, db);
    Require(system.Load(1), "the air system does not load");
    const std::string row = TextOf(db, "SELECT szName FROM AirSystemIndex WHERE nIndex = 1");
    EXPECT_EQ(row, vb::Trim(system.GetAirSystem().Name())) << "index row and file disagree";
    const int version = VersionIn(row);
    EXPECT_EQ(system.GetCoolSys().CoilBypass(), BypassFactor(version));
    return version;
  }

 private:
  void Attach(VTMSystemObj10::CAirSystem& system, dao::Database& db) {
    system.SetDBHandle(db);
    system.SetWorkPath(folder_.string());
    system.SetFilePrefix("QRD41A");
    system.SetDefFileName(ProjectSchema::ProjectFileName(ProjectSchema::DefaultAirSystemFileSuffix));
    system.SetMask(0x3FFFFF);  // header, inputs and sizing
  }
};

// A results file of two zones: its header names the version, and every
// record carries the version's pattern.
class ResultsKind : public SaveKind {
 public:
  using SaveKind::SaveKind;

  void Save(dao::Database& db, int version) override {
    VTMDesignLoadObj11::DesignLoadResults tree;
    Fill(tree, version);
    Require(VTMDesignLoadObj11::SaveDesignLoadFile(db, Path(), tree), "the save failed");
  }

  int Check(dao::Database&) override {
    if (!fs::exists(Path())) return 0;
    VTMDesignLoadObj11::DesignLoadResults loaded;
    loaded.BuildZones(kShape);
    Require(VTMDesignLoadObj11::LoadDesignLoadFile(Path(), loaded), "the results do not load");
    const int version = VersionIn(vb::Trim(loaded.DXXFileHeader().SystemName()));
    VTMDesignLoadObj11::DesignLoadResults expected;
    Fill(expected, version);
    EXPECT_EQ(zelkor::test::TreeImages(loaded), zelkor::test::TreeImages(expected)) << "the file mixes versions";
    return version;
  }

 private:
  inline static const std::vector<int16_t> kShape{2, 1};
  fs::path Path() const { return folder_ / VTMDesignLoadObj11::MakeDesFileName("QRD41D", 1); }
  static void Fill(VTMDesignLoadObj11::DesignLoadResults& tree, int version) {
    tree.BuildZones(kShape);
    zelkor::test::RecordFiller filler{static_cast<uint32_t>(version)};
    zelkor::test::WalkTree(tree, filler);
    tree.DXXFileHeader().SetSystemName("Results " + std::to_string(version));
  }
};

struct KindCase {
  const char* name;
  std::function<std::unique_ptr<SaveKind>(const fs::path&)> make;
};

const KindCase kKinds[] = {
    {"Wall", [](const fs::path& f) { return std::make_unique<WallKind>(f); }},
    {"Space", [](const fs::path& f) { return std::make_unique<SpaceKind>(f); }},
    {"Schedule", [](const fs::path& f) { return std::make_unique<ScheduleKind>(f); }},
    {"Weather", [](const fs::path& f) { return std::make_unique<WeatherKind>(f); }},
    {"AirSystem", [](const fs::path& f) { return std::make_unique<AirSystemKind>(f); }},
    {"Results", [](const fs::path& f) { return std::make_unique<ResultsKind>(f); }},
};

// A one-way channel from a child to the parent: the child sends one number.
class Pipe {
 public:
  Pipe() { Require(::pipe(ends_) == 0, "no pipe"); }
  ~Pipe() {
    for (int end : ends_) if (end >= 0) ::close(end);
  }
  void Send(int64_t value) { Require(::write(ends_[1], &value, sizeof value) == sizeof value, "cannot send"); }
  // The number sent; nothing when the child ended without sending it.
  std::optional<int64_t> Receive() {
    ::close(std::exchange(ends_[1], -1));
    int64_t value = 0;
    if (::read(ends_[0], &value, sizeof value) != sizeof value) return std::nullopt;
    return value;
  }

 private:
  int ends_[2] = {-1, -1};
};

// Exit codes of a child that did not get killed.
constexpr int kChildFailed = 3;
constexpr int kStoppedAtStep = 10;  // + the SaveStep

class StoppedSaves : public ::testing::TestWithParam<KindCase> {
 protected:
  StoppedSaves() : kind(GetParam().make(project.Folder())) {}

  // Runs `body` with the project open in a child process, which ends there.
  // The parent holds no database open meanwhile: a child must not inherit
  // a connection.
  pid_t Spawn(const std::function<void(dao::Database&)>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int code = 0;
      try {
        dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
        body(db);
      } catch (...) {
        code = kChildFailed;
      }
      ::_exit(code);
    }
    return pid;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }

  // Opens the project as the program does after a crash, and checks it.
  int OpenAndCheck() {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
    ElementStore::FinishSaves(db);
    EXPECT_EQ(NumberOf(db, "SELECT COUNT(*) FROM SaveJournal"), 0) << "changes left unfinished";
    int version = -1;
    try {
      version = kind->Check(db);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    db.Close();
    return version;
  }

  zelkor::test::BlankProject project;
  std::unique_ptr<SaveKind> kind;
};

// Stopped at each step of one save in turn: before the commit the project
// holds the old version, from the commit on the new one. The element is
// stored first, so that each stopped save replaces a stored version.
TEST_P(StoppedSaves, EachStepOfASaveLeavesOneVersionWhole) {
  const int first = OpenAndCheck();
  ASSERT_EQ(Wait(Spawn([&](dao::Database& db) { kind->Save(db, first + 1); })), 0);
  int steps = 0;
  for (int stop = 1;; ++stop) {
    const int before = OpenAndCheck();
    const pid_t pid = Spawn([&](dao::Database& db) {
      int reached = 0;
      ElementStore::SetSaveStepHook([&](SaveStep step) {
        if (++reached == stop) ::_exit(kStoppedAtStep + static_cast<int>(step));
      });
      kind->Save(db, before + 1);
    });
    const int status = Wait(pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_NE(code, kChildFailed) << "the save failed";
    const int after = OpenAndCheck();
    if (code == 0) {  // the save ran through: no step left to stop at
      EXPECT_EQ(after, before + 1);
      break;
    }
    const auto step = static_cast<SaveStep>(code - kStoppedAtStep);
    EXPECT_EQ(after, step == SaveStep::Recorded ? before : before + 1) << "stopped at step " << stop;
    ++steps;
  }
  EXPECT_GE(steps, 3) << "recorded, committed and applied";
}

// Killed at random moments of a run of saves. The child tells when its
// project is open; the kill follows within two and a half times what one
// save takes here, so the moments fall on every step of the first save and
// of the one after it.
TEST_P(StoppedSaves, AKillAtAnyMomentLeavesOneVersionWhole) {
  // What one save takes in a child, as the killed ones run.
  const int first = OpenAndCheck();
  int64_t saveTime = 0;
  {
    Pipe timing;
    const pid_t pid = Spawn([&](dao::Database& db) {
      const auto start = std::chrono::steady_clock::now();
      kind->Save(db, first + 1);
      timing.Send(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
    });
    const std::optional<int64_t> received = timing.Receive();
    ASSERT_EQ(Wait(pid), 0);
    ASSERT_TRUE(received);
    saveTime = *received;
  }
  int version = OpenAndCheck();
  ASSERT_EQ(version, first + 1);

  std::mt19937 random(20261214);
  std::uniform_int_distribution<int64_t> moment(0, saveTime * 5 / 2);
  int completed = 0;
  for (int kill = 0; kill < 24; ++kill) {
    Pipe ready;
    const pid_t pid = Spawn([&](dao::Database& db) {
      ready.Send(0);
      for (int v = version + 1;; ++v) kind->Save(db, v);
    });
    const bool started = ready.Receive().has_value();
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    const int status = Wait(pid);
    ASSERT_TRUE(started && WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    const int found = OpenAndCheck();
    EXPECT_GE(found, version) << "a committed version was lost";
    if (found > version) ++completed;
    version = found;
  }
  EXPECT_GT(completed, 0) << "no kill came after a completed save";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StoppedSaves, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
