// The design load results file: its name, its length for a given air
// system, where each part of the tree stands in it, the round trip, and the
// files it refuses to read or to leave half written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "ResultTree.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMDesignLoadObj11/results/PackedOffset.h"
#include "dao/DBEngine.h"
#include "support/ErrorLog.h"
#include "support/TempDir.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"

namespace {

using namespace VTMDesignLoadObj11;
using zelkor::test::TempDir;
namespace fs = std::filesystem;

// A project folder: the index database, whose save journal replaces the
// results files, with the results files beside it, as a project has them
// (the journal takes only files of its database's folder).
struct ResultsFolder {
  ~ResultsFolder() { db.Close(); }
  fs::path operator/(const std::string& name) const { return dir / name; }
  // The files beside the database.
  std::ptrdiff_t Files() const {
    return std::ranges::count_if(fs::directory_iterator(dir.path()), [](const fs::directory_entry& e) {
      return !e.path().filename().string().starts_with("QRD41INX.MDB");
    });
  }

  // Saves `saved` as `path` and reads it back into results of the same
  // zones and spaces (`shape`): whether the read takes it.
  bool SavedAndRead(const fs::path& path, DesignLoadResults& saved, const std::vector<int16_t>& shape) {
    EXPECT_TRUE(SaveDesignLoadFile(db, path, saved));
    DesignLoadResults tree;
    tree.BuildZones(shape);
    return LoadDesignLoadFile(path, tree);
  }

  TempDir dir;
  dao::Database db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(dir / "QRD41INX.MDB");
};

std::vector<uint8_t> FileBytes(const fs::path& path) {
  vb::BinaryFile file(path);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(file.LOF()));
  file.Get(1, bytes);
  return bytes;
}

TEST(DesignLoadFile, NameHasTheIndexInAtLeastTwoHexDigits) {
  EXPECT_EQ(DesLoadFilePrefix(), "QRD41D");
  const struct {
    int16_t index;
    const char* name;
  } cases[] = {{1, "QRD41D01.DAT"},  {5, "QRD41D05.DAT"},  {10, "QRD41D0A.DAT"}, {16, "QRD41D10.DAT"},
               {26, "QRD41D1A.DAT"}, {255, "QRD41DFF.DAT"}, {256, "QRD41D100.DAT"}};
  for (const auto& c : cases) EXPECT_EQ(MakeDesFileName("QRD41D", c.index), c.name) << c.index;
  EXPECT_EQ(MakeDesFileName("", 1), "");
  EXPECT_EQ(DesignLoadFilePath("/work/project/", "QRD41D", 10), fs::path("/work/project/QRD41D0A.DAT"));
  EXPECT_EQ(DesignLoadFilePath("/work/project", "QRD41D", 10), fs::path("/work/project/QRD41D0A.DAT"));
  EXPECT_TRUE(DesignLoadFilePath("/work/project/", "", 10).empty());
}

// The file is 191184 bytes of system results, then 57912 per zone and 1398
// per space, then 17340 per zone of terminal records and 1156 per zone of
// water records, whatever the zones' space counts; Save writes exactly that.
TEST(DesignLoadFile, LengthFollowsZonesAndSpaces) {
  EXPECT_EQ(DesignLoadFileSize(0, 0), 191184);
  EXPECT_EQ(DesignLoadFileSize(2, 4), 312600 + 2 * 17340 + 2 * 1156);

  ResultsFolder dir;
  const struct {
    std::vector<int16_t> spacesPerZone;
    int64_t zones, spaces;
  } shapes[] = {{{}, 0, 0}, {{0}, 1, 0}, {{3, 1}, 2, 4}, {{2, 0, 3}, 3, 5}};
  for (const auto& shape : shapes) {
    DesignLoadResults tree;
    tree.BuildZones(shape.spacesPerZone);
    EXPECT_EQ(tree.FileSize(), DesignLoadFileSize(shape.zones, shape.spaces));
    ASSERT_TRUE(SaveDesignLoadFile(dir.db, dir / "QRD41D01.DAT", tree));
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(dir / "QRD41D01.DAT")), tree.FileSize())
        << shape.zones << " zones, " << shape.spaces << " spaces";
  }
}

float FloatAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
  float value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

void SetTerminal(CCZoneTerminalHour& record, float plenumDB) {
  ZoneTerminalHourRec r = record.GetStruct();
  r.PlenumDB = plenumDB;
  record.SetStruct(r);
}

// Each part of the tree stands at the offset the format gives it: the zone
// records grouped by kind (all terminal sizings, then all hourly sections,
// then all design sections, then all terminal records), blocks month-major.
TEST(DesignLoadFile, PartsStandAtTheirOffsets) {
  ResultsFolder dir;
  DesignLoadResults tree;
  tree.BuildZones(std::vector<int16_t>{3, 1});
  const struct {
    const char* part;
    std::function<void()> set;
    std::size_t offset;
    float value;
  } cases[] = {
      {"weather DB(1, 0)", [&] { tree.Weather().SetDB(1, 0, 95.0f); }, 34, 95.0f},
      {"sizing summary CoolCoilTot", [&] { tree.SSAir().SetCoolCoilTot(240.0f); }, 2358 + 2, 240.0f},
      {"system cooling (12, 23) TotSens", [&] { tree.DLAir().CoolingLoads(12, 23)->SetTotSens(1.0f); },
       2760 + 287 * 120 + 68, 1.0f},
      {"system heating SolarSens", [&] { tree.DLAir().HeatingLoads().SetSolarSens(2.0f); }, 37320 + 4, 2.0f},
      {"system envelope WallArea", [&] { tree.DLAir().LoadDetails().SetWallArea(3.0f); }, 37440, 3.0f},
      {"system loads (1, 0)", [&] { tree.DLAir().SystemClgLoads(1, 0)->SetZoneSensCond(4.0f); }, 37472, 4.0f},
      {"system heating loads", [&] { tree.DLAir().SystemHtgLoads().SetZoneSensCond(5.0f); }, 74336, 5.0f},
      {"hourly air (1, 1)", [&] { tree.HLAir().HourlyAir(1, 1)->SetCentCoolTot(6.0f); }, 74464 + 36, 6.0f},
      {"psychro cooling (1, 0)", [&] { tree.SPAir().SPAirClg(1, 0)->SetVentDB(7.0f); }, 84832, 7.0f},
      {"psychro heating", [&] { tree.SPAir().SPAirHtg().SetVentDB(8.0f); }, 190816, 8.0f},
      {"terminal of zone 2", [&] { tree.TSZones().Item(2).TerminalSizing().SetHeatingCoilTot(9.0f); }, 191184 + 80,
       9.0f},
      {"hourly zone 2 (1, 0)", [&] { tree.HLZones().Item(2).HLZoneClg(1, 0)->SetDB(10.0f); }, 214464, 10.0f},
      {"hourly zone 1 heating", [&] { tree.HLZones().Item(1).HLZoneHtg().SetDB(11.0f); }, 191344 + 23040, 11.0f},
      {"zone 1 heating", [&] { tree.DLZones().Item(1).HeatingLoads().SetSolarSens(12.0f); }, 237584 + 34560 + 4, 12.0f},
      {"zone 1 space 2 cooling", [&] { tree.DLZones().Item(1).DLSpace(2)->CoolingLoads().SetTotSens(13.0f); },
       237584 + 34712 + 1398 + 126 + 68, 13.0f},
      {"zone 2 space 1 roof 4", [&] { tree.DLZones().Item(2).DLSpace(1)->RoofLoads(4)->SetSkyHtgTrans(14.0f); },
       312600 - 4, 14.0f},
      {"zone 1 terminal (1, 1) plenum DB", [&] { SetTerminal(*tree.HLZones().Item(1).TerminalClg(1, 1), 15.0f); },
       312600 + 60 + 28, 15.0f},
      {"zone 2 terminal at the heating design", [&] { SetTerminal(tree.HLZones().Item(2).TerminalHtg(), 16.0f); },
       312600 + 17340 + 288 * 60 + 28, 16.0f},
      {"zone 1 water (1, 2)", [&] { tree.HLZones().Item(1).WaterClg(1, 2)->SetCondensate(17.0f); },
       312600 + 2 * 17340 + 2 * 4, 17.0f},
      {"zone 2 water at the heating design", [&] { tree.HLZones().Item(2).WaterHtg().SetCondensate(18.0f); },
       312600 + 2 * 17340 + 1156 + 288 * 4, 18.0f},
  };
  for (const auto& c : cases) c.set();
  ASSERT_TRUE(SaveDesignLoadFile(dir.db, dir / "QRD41D01.DAT", tree));
  const auto bytes = FileBytes(dir / "QRD41D01.DAT");
  ASSERT_EQ(bytes.size(), 312600u + 2 * 17340 + 2 * 1156);
  for (const auto& c : cases) EXPECT_EQ(FloatAt(bytes, c.offset), c.value) << c.part;
}

TEST(DesignLoadFile, FilledTreeRoundTripsRecordByRecord) {
  ResultsFolder dir;
  const std::vector<int16_t> shape{3, 0, 2};
  DesignLoadResults saved;
  saved.BuildZones(shape);
  zelkor::test::RecordFiller filler;
  zelkor::test::WalkTree(saved, filler);
  saved.DXXFileHeader().SetSystemName("AHU-2 Offices");
  saved.DXXFileHeader().SetCalculationMethod(RadiantTimeSeriesMethod);

  // Over an older, longer file: nothing of it may survive.
  DesignLoadResults larger;
  larger.BuildZones(std::vector<int16_t>{5, 5, 5, 5});
  ASSERT_TRUE(SaveDesignLoadFile(dir.db, dir / "QRD41D0A.DAT", larger));
  ASSERT_TRUE(SaveDesignLoadFile(dir.db, dir / "QRD41D0A.DAT", saved));
  EXPECT_EQ(static_cast<int64_t>(fs::file_size(dir / "QRD41D0A.DAT")), DesignLoadFileSize(3, 5));

  DesignLoadResults loaded;
  loaded.BuildZones(shape);
  zelkor::test::ErrorLog log(loaded.OnError);
  ASSERT_TRUE(LoadDesignLoadFile(dir / "QRD41D0A.DAT", loaded));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(zelkor::test::TreeImages(loaded), zelkor::test::TreeImages(saved));
  EXPECT_EQ(loaded.DXXFileHeader().SystemName(), "AHU-2 Offices" + std::string(19, ' '));
  EXPECT_EQ(loaded.DXXFileHeader().CalculationMethod(), RadiantTimeSeriesMethod);
}

// A tree without zones (a facade that has not been given its air system yet)
// reads the system part of a full file: that is how the stored calculation
// method is learned before calculating.
TEST(DesignLoadFile, TreeWithoutZonesReadsTheSystemPart) {
  ResultsFolder dir;
  DesignLoadResults saved;
  saved.BuildZones(std::vector<int16_t>{2, 2});
  saved.DXXFileHeader().SetCalculationMethod(TransferFunctionMethod);
  saved.SPAir().SPAirHtg().SetZoneDB(70.0f);
  saved.Weather().SetRhoCpK(1.08f);  // a run's air at sea level
  saved.Weather().SetRhoHfgK(4746.6f);
  ASSERT_TRUE(SaveDesignLoadFile(dir.db, dir / "QRD41D03.DAT", saved));

  DesignLoadResults systemOnly;
  systemOnly.DXXFileHeader().SetCalculationMethod(RadiantTimeSeriesMethod);
  ASSERT_TRUE(LoadDesignLoadFile(dir / "QRD41D03.DAT", systemOnly));
  EXPECT_EQ(systemOnly.DXXFileHeader().CalculationMethod(), TransferFunctionMethod);
  EXPECT_EQ(systemOnly.SPAir().SPAirHtg().ZoneDB(), 70.0f);
}

// A file of an older version: a filled tree of two zones saved, cut where
// that version's file ends, and read back.
struct OlderFile {
  DesignLoadResults saved, loaded;
  void SaveCutAndRead(const char* name, int64_t (DesignLoadResults::*endsAt)() const) {
    ResultsFolder dir;
    const auto path = dir / name;
    const std::vector<int16_t> shape{3, 1};
    saved.BuildZones(shape);
    zelkor::test::RecordFiller filler;
    zelkor::test::WalkTree(saved, filler);
    ASSERT_TRUE(SaveDesignLoadFile(dir.db, path, saved));
    fs::resize_file(path, (saved.*endsAt)());
    loaded.BuildZones(shape);
    zelkor::test::ErrorLog log(loaded.OnError);
    ASSERT_TRUE(LoadDesignLoadFile(path, loaded));
    EXPECT_TRUE(log.empty());
  }
};

// A file written before the zones' terminal records were kept (it ends after
// the spaces) is read whole; the terminal records stay empty.
TEST(DesignLoadFile, FileWithoutTerminalRecordsIsRead) {
  OlderFile file;
  ASSERT_NO_FATAL_FAILURE(file.SaveCutAndRead("QRD41D04.DAT", &DesignLoadResults::FileSizeWithoutTerminals));
  DesignLoadResults &saved = file.saved, &loaded = file.loaded;
  EXPECT_EQ(loaded.HLZones().Item(2).HLZoneHtg().DB(), saved.HLZones().Item(2).HLZoneHtg().DB());
  EXPECT_EQ(loaded.DLZones().Item(1).DLSpace(3)->CoolingLoads().TotSens(),
            saved.DLZones().Item(1).DLSpace(3)->CoolingLoads().TotSens());
  EXPECT_EQ(vb::Pack(loaded.HLZones().Item(1).TerminalClg(7, 15)->GetStruct()), vb::Pack(ZoneTerminalHourRec{}));
}

// A file written before the zones' water records were kept (it ends after
// the terminal records) is read whole; the water records stay empty.
TEST(DesignLoadFile, FileWithoutWaterRecordsIsRead) {
  OlderFile file;
  ASSERT_NO_FATAL_FAILURE(file.SaveCutAndRead("QRD41D05.DAT", &DesignLoadResults::FileSizeWithoutWater));
  DesignLoadResults &saved = file.saved, &loaded = file.loaded;
  EXPECT_EQ(vb::Pack(loaded.HLZones().Item(2).TerminalClg(7, 15)->GetStruct()),
            vb::Pack(saved.HLZones().Item(2).TerminalClg(7, 15)->GetStruct()));
  EXPECT_EQ(loaded.HLZones().Item(1).WaterClg(7, 15)->Condensate(), 0.0f);
  EXPECT_EQ(loaded.HLZones().Item(1).WaterHtg().Condensate(), 0.0f);
}

std::vector<std::vector<uint8_t>> EmptyTreeImages(const std::vector<int16_t>& shape) {
  DesignLoadResults tree;
  tree.BuildZones(shape);
  return zelkor::test::TreeImages(tree);
}

// A file that does not fit the tree is refused before anything is read.
TEST(DesignLoadFile, FileOfAnotherShapeIsRefused) {
  ResultsFolder dir;
  const auto path = dir / "QRD41D01.DAT";
  DesignLoadResults saved;
  saved.BuildZones(std::vector<int16_t>{3, 1});
  zelkor::test::RecordFiller filler;
  zelkor::test::WalkTree(saved, filler);
  ASSERT_TRUE(SaveDesignLoadFile(dir.db, path, saved));
  const auto full = FileBytes(path);

  const auto expectRefused = [&](const std::vector<int16_t>& shape, const char* what) {
    DesignLoadResults tree;
    tree.BuildZones(shape);
    try {
      LoadDesignLoadFile(path, tree);
      ADD_FAILURE() << what << ": read";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), ErrResultsFileMismatch) << what;
      EXPECT_NE(std::string(e.what()).find("QRD41D01.DAT"), std::string::npos) << e.what();
    }
    EXPECT_EQ(zelkor::test::TreeImages(tree), EmptyTreeImages(shape)) << what << ": something was read";
  };
  expectRefused({3, 2}, "one space more");
  expectRefused({3}, "one zone less");
  expectRefused({1, 3, 0}, "same spaces, one zone more");

  fs::resize_file(path, full.size() - 1);
  expectRefused({3, 1}, "truncated by one byte");
  fs::resize_file(path, 1000);
  expectRefused({}, "shorter than the system part");

  DesignLoadResults tree;
  EXPECT_FALSE(LoadDesignLoadFile(dir / "QRD41D02.DAT", tree));  // missing: no error
}

template <class Number>
std::vector<uint8_t> BytesOf(Number value) {
  std::vector<uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// A stored peak time: its month and its hour, side by side as the records keep them.
std::vector<uint8_t> PeakTimeBytes(int16_t month, int16_t hour) {
  std::vector<uint8_t> bytes = BytesOf(month);
  std::ranges::copy(BytesOf(hour), std::back_inserter(bytes));
  return bytes;
}

// No calculation stores a value that is no finite number, nor a design
// weather copy outside the weather's limits, nor a space copy outside the
// space store's, nor a peak at a month or a design day's hour no run has,
// nor air outside the temperatures its moist-air relations hold in or
// holding more water than saturated air of its dry-bulb, nor airflows and
// heat beyond what its project's spaces can give: a file holding one is
// damaged, wherever the value stands, and is refused naming the file, the
// value and its byte, and what a value outside its limits is. A finite
// value, however large, is read where no limits hold it, and so is a value
// at its limit.
TEST(DesignLoadFile, AValueNoCalculationStoresIsRefusedNamingTheFileTheValueAndItsByte) {
  ResultsFolder dir;
  const auto path = dir / "QRD41D01.DAT";
  const std::vector<int16_t> shape{3, 1};
  DesignLoadResults saved;
  saved.BuildZones(shape);
  zelkor::test::RecordFiller filler;
  zelkor::test::WalkTree(saved, filler);
  ASSERT_TRUE(SaveDesignLoadFile(dir.db, path, saved));
  const auto sound = FileBytes(path);
  const auto readWith = [&](std::size_t offset, const std::vector<uint8_t>& damage) {
    auto bytes = sound;
    std::ranges::copy(damage, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    vb::BinaryFile(path).Put(1, bytes);
    DesignLoadResults tree;
    tree.BuildZones(shape);
    return LoadDesignLoadFile(path, tree);
  };
  ASSERT_TRUE(readWith(0, {}));

  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr const char* kNoNumber = ", where a calculation stores a number";
  // The design weather copy follows the 34-byte header: dry-bulbs, then
  // wet-bulbs, by month and hour (the month varying fastest), then the
  // winter design values, two air factors and the elevation.
  constexpr std::size_t kWeather = 34;
  // The sizing summary follows the weather; the zones' terminal sizings and
  // zone 1's spaces follow the system part and zone 1's own design section.
  constexpr std::size_t kSizing = kWeather + 2324, kTerminals = 191184, kZone1Spaces = 237584 + 34712;
  constexpr std::size_t kStates = 84832;  // the air's states of January 0:00, the first design hour
  constexpr std::size_t kZone2Hours = 191184 + 2 * 80 + 23120;  // zone 2's hour of January 0:00
  constexpr std::size_t kHourlyAir = 74464;                     // the air system's hours, January 0:00 first
  // Saturated air at 52.7 °F and sea level holds some 0.0085 lb/lb (ASHRAE
  // Fundamentals' table, between 52 and 53 °F); the file's air is at the
  // heat factors of sea level. Air of a state: dry-bulb, humidity ratio and
  // 1000 CFM of it.
  const auto airAt = [](float dryBulb, float humidity) {
    std::vector<uint8_t> bytes = BytesOf(dryBulb);
    std::ranges::copy(BytesOf(humidity), std::back_inserter(bytes));
    std::ranges::copy(BytesOf(1000.0f), std::back_inserter(bytes));
    return bytes;
  };
  // Air of a state no air passes.
  const auto idleAirAt = [](float dryBulb, float humidity) {
    std::vector<uint8_t> bytes = BytesOf(dryBulb);
    std::ranges::copy(BytesOf(humidity), std::back_inserter(bytes));
    std::ranges::copy(BytesOf(0.0f), std::back_inserter(bytes));
    return bytes;
  };
  // A zone's air of an hour: its dry-bulb, and no water in it.
  const auto dryAirAt = [](float dryBulb) {
    std::vector<uint8_t> bytes = BytesOf(dryBulb);
    std::ranges::copy(BytesOf(0.0f), std::back_inserter(bytes));
    return bytes;
  };
  // The heat factors of air at the highest and the lowest elevation the weather holds.
  constexpr const char* kSensibleFactors = "0.2412424 to 1.289954";
  constexpr const char* kLatentFactors = "1060.26 to 5669.35";
  const auto hourly = [](std::size_t block, int month, int hour) {
    return kWeather + block + 4 * static_cast<std::size_t>(hour * 12 + month - 1);
  };
  const struct {
    const char* part;
    std::size_t offset;
    std::vector<uint8_t> damage;
    const char* shown;
    std::string named;
    std::size_t lead = 0;  // bytes damaged before the one named: a peak's month before its hour
  } damaged[] = {
      {"sizing summary CoolCoilTot", 2358 + 2, BytesOf(-kInfinity), "-inf", kNoNumber},
      {"psychro cooling (1, 0)", kStates, BytesOf(std::numeric_limits<float>::quiet_NaN()), "nan", kNoNumber},
      {"hourly zone 2 (1, 0)", 214464, BytesOf(kInfinity), "inf", kNoNumber},
      {"zone 1 space 1 outdoor airflow, a Double", 237584 + 34712 + 66,
       BytesOf(std::numeric_limits<double>::quiet_NaN()), "nan", kNoNumber},
      {"zone 1 space 2 cooling", 237584 + 34712 + 1398 + 126 + 68, BytesOf(-kInfinity), "-inf", kNoNumber},
      {"zone 1 water (1, 2), the file's last section", 312600 + 2 * 17340 + 2 * 4, BytesOf(kInfinity), "inf",
       kNoNumber},
      {"weather dry-bulb (7, 2), as a damaged byte left it", hourly(0, 7, 2), BytesOf(-3.733231e+29f), "-3.733231e+29",
       ", the July 2:00 dry-bulb of its design weather, which a calculation keeps within -130 to 140"},
      {"weather dry-bulb (1, 0) just above its limit", hourly(0, 1, 0), BytesOf(140.01f), "140.01",
       ", the January 0:00 dry-bulb of its design weather, which a calculation keeps within -130 to 140"},
      {"weather wet-bulb (12, 23)", hourly(1152, 12, 23), BytesOf(-131.5f), "-131.5",
       ", the December 23:00 wet-bulb of its design weather, which a calculation keeps within -131 to 140"},
      {"weather winter design dry-bulb", kWeather + 2304, BytesOf(-80.5f), "-80.5",
       ", the winter design dry-bulb of its design weather, which a calculation keeps within -80 to 130"},
      {"weather winter coincident wet-bulb", kWeather + 2308, BytesOf(131.0f), "131",
       ", the winter coincident wet-bulb of its design weather,"},
      {"weather elevation", kWeather + 2320, BytesOf(1e9f), "1e+09",
       ", the elevation of its design weather, which a calculation keeps within -5000 to 36089"},
      {"weather sensible heat factor", kWeather + 2312, BytesOf(0.0f), "0",
       ", the sensible heat factor of its design weather's air, which a calculation keeps within " +
           std::string(kSensibleFactors)},
      {"weather latent heat factor", kWeather + 2316, BytesOf(-4746.6f), "-4746.6",
       ", the latent heat factor of its design weather's air, which a calculation keeps within " +
           std::string(kLatentFactors)},
      {"sizing summary cooling coil peak month", kSizing + 34, PeakTimeBytes(13, 0), "13",
       ", the month of the central cooling coil's peak, which a calculation keeps within -1 to 12"},
      {"sizing summary heating coil peak hour on a design day", kSizing + 102, PeakTimeBytes(7, 24), "24",
       ", the hour of the central heating coil's peak on a design day, which a calculation keeps within 0 to 23", 2},
      {"sizing summary preheat coil peak month", kSizing + 176, PeakTimeBytes(-2, 0), "-2",
       ", the month of the preheat coil's peak, which a calculation keeps within -1 to 12"},
      {"zone 2 terminal cooling coil peak month", kTerminals + 80 + 32, PeakTimeBytes(99, 5), "99",
       ", the month of a zone's cooling coil peak, which a calculation keeps within -1 to 12"},
      {"zone 1 terminal cooling peak hour on a design day", kTerminals + 38, PeakTimeBytes(12, -1), "-1",
       ", the hour of a zone's cooling peak on a design day, which a calculation keeps within 0 to 23", 2},
      {"zone 1 space 2 design hour", kZone1Spaces + 1398 + 36, PeakTimeBytes(1, 2400), "2400",
       ", the hour of a space's cooling peak on a design day, which a calculation keeps within 0 to 23", 2},
      {"sizing summary design outdoor airflow", kSizing + 286, BytesOf(-1e9f), "-1e+09",
       ", the design outdoor airflow, which a calculation keeps at 0 CFM or above"},
      {"zone 1 space 1 design airflow", kZone1Spaces + 30, BytesOf(-0.5f), "-0.5",
       ", a space's design airflow, which a calculation keeps at 0 CFM or above"},
      {"hourly air (1, 1) supply airflow", 74464 + 36 + 32, BytesOf(-1.0f), "-1",
       ", the supply airflow of an hour of the air system, which a calculation keeps at 0 CFM or above"},
      {"hourly zone 2 (1, 0) supply airflow", 214464 + 36, BytesOf(-500.0f), "-500",
       ", the supply airflow of an hour of a zone, which a calculation keeps at 0 CFM or above"},
      {"psychro cooling (1, 0) mixed air humidity ratio", kStates + 92 + 4, BytesOf(-0.001f), "-0.001",
       ", the humidity ratio of an hour's mixed air, which a calculation keeps at 0 or above"},
      {"psychro heating return fan airflow", 190816 + 348 + 8, BytesOf(-2000.0f), "-2000",
       ", the airflow of an hour's return fan's air, which a calculation keeps at 0 CFM or above"},
      // The copy of each space holds what the space store holds it to; two
      // outdoor air requirements given in one unit add up.
      {"zone 1 space 2 floor area", kZone1Spaces + 1398 + 42, BytesOf(0.5f), "0.5",
       ", a space's floor area, which a calculation keeps within 1 to 9000000"},
      {"zone 1 space 1 people", kZone1Spaces + 46, BytesOf(6.1e7f), "6.1e+07",
       ", a space's people, which a calculation keeps within 0 to 6E+07"},
      {"zone 1 space 3 outdoor air per person", kZone1Spaces + 2 * 1398 + 50, BytesOf(-1.0), "-1",
       ", a space's outdoor air per person, which a calculation keeps within 0 to 198"},
      {"zone 1 space 1 outdoor air per ft²", kZone1Spaces + 58, BytesOf(198.5), "198.5",
       ", a space's outdoor air per ft², which a calculation keeps within 0 to 198"},
      {"zone 1 space 2 outdoor airflow", kZone1Spaces + 1398 + 66, BytesOf(2e7), "2e+07",
       ", a space's outdoor airflow, which a calculation keeps within 0 to 1.8E+07 CFM"},
      {"zone 1 space 1 wall area below 0", kZone1Spaces + 94, BytesOf(-10.0f), "-10",
       ", the wall area of an envelope, which a calculation keeps within 0 to "},
      {"zone 1 space 1 door area of 1e30", kZone1Spaces + 94 + 16, BytesOf(1e30f), "1e+30",
       ", the door area of an envelope, which a calculation keeps within 0 to "},
      // What the project gives: air within the moist-air relations and
      // holding no more than saturated air, airflows and heat within what
      // the spaces of the file can give.
      {"zone 2 dry-bulb of January 0:00", kZone2Hours, BytesOf(-8e30f), "-8e+30",
       ", the dry-bulb of an hour of a zone's air, which a calculation keeps within -148 to 392 °F"},
      {"zone 2 supply airflow of January 0:00", kZone2Hours + 36, BytesOf(4e32f), "4e+32",
       ", the supply airflow of an hour of a zone, which a calculation keeps within 0 to "},
      {"the air system's central heating of July 11:00", kHourlyAir + (6 * 24 + 11) * 36 + 8, BytesOf(1.8194334e28f),
       "1.819433e+28", ", the central heating load of an hour of the air system, which a calculation keeps within -"},
      {"the zones' air of January 0:00 above saturation", kStates + 256 + 4, airAt(52.7f, 0.05f), "0.05",
       ", the humidity ratio of an hour's zones' air, which a calculation keeps within 0 to 0.00849", 4},
      // Stored air holds no more than saturation: what it cannot hold
      // condenses where it is.
      {"the zones' air of January 0:00 a tenth above saturation", kStates + 256 + 4, airAt(52.7f, 0.0084f * 1.1f),
       "0.00924", ", the humidity ratio of an hour's zones' air, which a calculation keeps within 0 to 0.00849", 4},
      // A hot duct that carries no air holds the air it would carry.
      {"the hot duct's air of January 0:00, carrying none", kStates + 236, idleAirAt(-66170.0f, 0.001f), "-66170",
       ", the dry-bulb of an hour's hot duct's air, which a calculation keeps within -148 to 392 °F"},
      // And so does every other state that carries none: the air it would
      // carry, or none at all, not the hour's water at 0 °F (saturated air
      // at 0 °F holds some 0.00079 lb/lb, ASHRAE Fundamentals' table).
      {"the zones' air of January 0:00, carrying none, with the hour's water at 0 °F", kStates + 256 + 4,
       idleAirAt(0.0f, 0.0113f), "0.0113",
       ", the humidity ratio of an hour's zones' air, which a calculation keeps within 0 to 0.000797", 4},
      {"the return plenum's air of January 0:00, carrying none, above saturation", kStates + 296 + 4,
       idleAirAt(52.7f, 0.0177f), "0.0177",
       ", the humidity ratio of an hour's return plenum's air, which a calculation keeps within 0 to 0.00849", 4},
      // What no calculation stores however large its project: more CO2
      // than air of nothing else, a humidity above saturation, a share of
      // an hour above the whole of it, more power than its heat, a U-value,
      // shading or area no element holds, a fan's bypass beyond all its air.
      {"the zones' air's CO2 level of January 0:00", kStates + 256 + 12, BytesOf(2e6f), "2000000",
       ", the CO2 level of an hour's zones' air, which a calculation keeps within 0 to 1"},
      {"zone 2 relative humidity of January 0:00", kZone2Hours + 8, BytesOf(int16_t{150}), "150",
       ", the relative humidity of an hour of a zone, which a calculation keeps within 0 to 100"},
      {"zone 1 terminal (1, 1) box fan's run", 312600 + 36, BytesOf(1.5f), "1.5",
       ", the box fan's share of the hour of an hour of a zone's terminal, which a calculation keeps within 0 to 1"},
      {"zone 1 terminal (1, 1) box fan's power", 312600 + 40, BytesOf(1e30f), "1e+30",
       ", the box fan's power of an hour of a zone's terminal, which a calculation keeps within 0 to "},
      {"zone 1 space 1 wall 1 U-value", kZone1Spaces + 366 + 6, BytesOf(1e6f), "1000000",
       ", the wall's U-value of a space's wall exposure, which a calculation keeps within 0 to "},
      {"zone 1 space 1 wall 1 first window's shade coefficient", kZone1Spaces + 366 + 26, BytesOf(5.0f), "5",
       ", the first window's shade coefficient of a space's wall exposure, which a calculation keeps within 0 to 1.1"},
      {"zone 1 space 1 roof 1 area", kZone1Spaces + 366 + 8 * 106 + 6, BytesOf(2e7f), "2e+07",
       ", the roof's area of a space's roof exposure, which a calculation keeps within 0 to 9"},
      {"zone 1 terminal sizing's room humidity", kTerminals + 56, BytesOf(250.0f), "250",
       ", the resulting room humidity of a zone's terminal, which a calculation keeps within 0 to 100"},
      {"zone 1 terminal sizing's heating coil peak month", kTerminals + 16, PeakTimeBytes(99, 0), "99",
       ", the month of a zone's heating coil peak, which a calculation keeps within -1 to 12"},
      {"the supply fan's power", kSizing + 220, BytesOf(1e30f), "1e+30",
       ", the supply fan's power of the sizing summary, which a calculation keeps within 0 to "},
      {"the central cooling coil's bypass factor", kSizing + 58, BytesOf(2.0f), "2",
       ", the central cooling coil's bypass factor of the sizing summary, which a calculation keeps within 0 to 1"},
      {"zone 1 space 1 outdoor air share of its supply", kZone1Spaces + 74, BytesOf(3.0), "3",
       ", a space's outdoor air share of its supply, which a calculation keeps within 0 to 2"},
      {"zone 1 space 1 multiplier", kZone1Spaces + 24, BytesOf(int16_t{0}), "0",
       ", a space's multiplier, which a calculation keeps within 1 to 9999"},
      {"zone 1 space 1 cooling occupants", kZone1Spaces + 126 + 92, BytesOf(1e20f), "1e+20",
       ", the occupants of a load record, which a calculation keeps within 0 to "},
      {"zone 1 space 1 cooling overhead lighting's power", kZone1Spaces + 126 + 96, BytesOf(1e30f), "1e+30",
       ", the overhead lighting's power of a load record, which a calculation keeps within 0 to "},
      {"zone 2 operating mode of January 0:00", kZone2Hours + 14, BytesOf(int16_t{7}), "7",
       ", the operating mode of an hour of a zone, which a calculation keeps within 0 to 3"},
      {"zone 1 space 1 wall 1 exposure", kZone1Spaces + 366, BytesOf(int16_t{255}), "255",
       ", the exposure of a space's wall row, which a calculation keeps within 0 to 17"},
      {"zone 1 space 1 roof 1 azimuth", kZone1Spaces + 366 + 8 * 106 + 2, BytesOf(270.0f), "270",
       ", the roof's azimuth of a space's roof exposure, which a calculation keeps within -180 to 202.5"},
      {"zone 1 terminal sizing's reserved field", kTerminals + 60, BytesOf(1.0f), "1",
       ", the first reserved field of a zone's terminal, which a calculation keeps within 0 to 0"},
      {"the governing ventilation condition", kSizing + 392, BytesOf(int16_t{2}), "2",
       ", the governing ventilation condition of the sizing summary, which a calculation keeps within 0 to 1"},
      {"zone 1 space 1 cooling record's month", kZone1Spaces + 126, PeakTimeBytes(13, 0), "13",
       ", the month of a load record, which a calculation keeps within -1 to 12"},
      {"the supply fan's airflow per ft²", kSizing + 212, BytesOf(1e30f), "1e+30",
       ", the supply fan's airflow per ft² of the sizing summary, which a calculation keeps within 0 to "},
      {"zone 1 space 2 design cooling in MBH", kZone1Spaces + 1398 + 26, BytesOf(-1e25f), "-1e+25",
       ", the design cooling sensible load of a space in MBH, which a calculation keeps within -"},
      {"the central cooling coil's entering dry-bulb", kSizing + 38, BytesOf(400.0f), "400",
       ", the central cooling coil's entering dry-bulb of the sizing summary, which a calculation keeps within -148 "
       "to 392 °F"},
      {"zone 1 space 1 wall 1 cooling load", kZone1Spaces + 366 + 10, BytesOf(1e30f), "1e+30",
       ", the wall's cooling load of a space's wall exposure, which a calculation keeps within -"},
      {"zone 1 terminal (1, 1) cold deck airflow", 312600 + 60, BytesOf(-5.0f), "-5",
       ", the cold deck's airflow of an hour of a zone's terminal, which a calculation keeps within 0 to "},
      {"the air system's supply airflow of January 0:00", 37472 + 120, BytesOf(3e33f), "3e+33",
       ", the supply airflow of the air system's loads, which a calculation keeps within 0 to "},
      // The sizing's equipment: a water flow below none, other than the -1
      // of a coil without water; a fan's static pressure beyond the most a
      // fan is given; figures per unit beyond what their parts give;
      // outdoor air fractions below none; peaks of the other equipment.
      {"the central cooling coil's water flow", kSizing + 30, BytesOf(-2.0f), "-2",
       ", the central cooling coil's water flow of the sizing summary, which a calculation keeps at -1 or above"},
      {"zone 1 terminal's heating coil water flow", kTerminals + 4, BytesOf(-3e29f), "-3e+29",
       ", the heating coil's water flow of a zone's terminal, which a calculation keeps at -1 or above"},
      {"the supply fan's static pressure", kSizing + 224, BytesOf(25.0f), "25",
       ", the supply fan's static pressure of the sizing summary, which a calculation keeps within -1 to 20"},
      {"the central cooling coil's floor area per ton", kSizing + 22, BytesOf(1e30f), "1e+30",
       ", the central cooling coil's floor area per ton of the sizing summary, which a calculation keeps within 0 to "},
      {"the design outdoor air per person", kSizing + 294, BytesOf(-1.0f), "-1",
       ", the design outdoor air per person of the sizing summary, which a calculation keeps within 0 to "},
      {"the humidifier's steam", kSizing + 182, BytesOf(1e30f), "1e+30",
       ", the humidifier's steam of the sizing summary, which a calculation keeps within 0 to "},
      {"the humidifier's air by mass", kSizing + 186, BytesOf(-5.0f), "-5",
       ", the humidifier's air by mass of the sizing summary, which a calculation keeps within 0 to "},
      {"the humidifier's gain", kSizing + 190, BytesOf(1e30f), "1e+30",
       ", the humidifier's gain of the sizing summary, which a calculation keeps within 0 to "},
      {"the first ventilation condition's X fraction", kSizing + 310, BytesOf(-0.5f), "-0.5",
       ", a ventilation condition's X fraction of the sizing summary, which a calculation keeps within 0 to "},
      {"the second ventilation condition's Z fraction", kSizing + 330, BytesOf(-1.0f), "-1",
       ", a ventilation condition's Z fraction of the sizing summary, which a calculation keeps at 0 or above"},
      {"zone 1 space 1 outdoor air fraction", kZone1Spaces + 86, BytesOf(-0.2f), "-0.2",
       ", the outdoor air fraction of a space, which a calculation keeps at 0 or above"},
      {"the humidifier's peak month", kSizing + 198, PeakTimeBytes(13, 0), "13",
       ", the month of the humidifier's peak, which a calculation keeps within -1 to 12"},
      {"the supply fan's design hour", kSizing + 210, PeakTimeBytes(5, 30), "30",
       ", the hour of the supply fan's design on a design day, which a calculation keeps within 0 to 23", 2},
  };
  for (const auto& c : damaged) {
    try {
      readWith(c.offset - c.lead, c.damage);
      ADD_FAILURE() << c.part << ": read";
    } catch (const vb::Error& e) {
      const std::string text = e.what();
      EXPECT_EQ(e.Number(), ErrResultsFileMismatch) << c.part;
      for (const std::string& named : {std::string("QRD41D01.DAT"), std::string(" holds ") + c.shown + " at byte ",
                                      "byte " + std::to_string(c.offset) + c.named})
        EXPECT_NE(text.find(named), std::string::npos) << c.part << ": " << text << "\nlacks: " << named;
    }
  }

  // The first ventilation condition's Y fraction, X over 1 + X - Z.
  for (const float finite : {1e30f, -1e9f, -std::numeric_limits<float>::max()})
    EXPECT_TRUE(readWith(kSizing + 318, BytesOf(finite))) << finite;
  const struct {
    const char* part;
    std::size_t offset;
    std::vector<uint8_t> value;
  } atLimits[] = {
      {"weather dry-bulb (7, 2) at its highest", hourly(0, 7, 2), BytesOf(140.0f)},
      {"weather wet-bulb (12, 23) of dry air at the coldest design-day hour", hourly(1152, 12, 23), BytesOf(-130.05f)},
      {"weather elevation at its highest", kWeather + 2320, BytesOf(36089.0f)},
      {"weather sensible heat factor at the highest elevation", kWeather + 2312, BytesOf(0.241242409f)},
      {"weather latent heat factor at the lowest elevation", kWeather + 2316, BytesOf(5669.34961f)},
      {"no cooling coil peak, with no hour", kSizing + 34, PeakTimeBytes(-1, -1)},
      {"heating coil peak at the heating design", kSizing + 100, PeakTimeBytes(0, 0)},
      {"preheat coil peak in December's last hour", kSizing + 176, PeakTimeBytes(12, 23)},
      {"zone 1 cooling peak in January's first hour", kTerminals + 36, PeakTimeBytes(1, 0)},
      {"no design outdoor airflow", kSizing + 286, BytesOf(0.0f)},
      {"mixed air of January 0:00 holding no water", kStates + 92 + 4, BytesOf(0.0f)},
      {"bypass air a thousandth of a CFM below 0, as runs store it", kStates + 316 + 8, BytesOf(-0.0009765625f)},
      {"zone 1 space 2 floor area at its largest", kZone1Spaces + 1398 + 42, BytesOf(9000000.0f)},
      {"zone 1 space 1 floor area at its smallest", kZone1Spaces + 42, BytesOf(1.0f)},
      {"zone 1 space 1 people of the largest floor at the least floor area per person", kZone1Spaces + 46,
       BytesOf(6e7f)},
      {"zone 1 space 3 two outdoor air requirements per person at their largest", kZone1Spaces + 2 * 1398 + 50,
       BytesOf(198.0)},
      {"zone 1 space 2 two outdoor airflows at their largest", kZone1Spaces + 1398 + 66, BytesOf(1.8e7)},
      {"zone 2 at the coldest the moist-air relations hold, holding no water", kZone2Hours, dryAirAt(-148.0f)},
      {"the central cooling coil's air entering at the warmest they hold", kSizing + 38, BytesOf(392.0f)},
      {"the zones' air of January 0:00 at saturation", kStates + 256, airAt(52.7f, 0.0084f)},
      {"the zones' air of January 0:00 carrying none, at 0 °F and holding no water", kStates + 256,
       idleAirAt(0.0f, 0.0f)},
      {"the cold duct's air of January 0:00 carrying none, saturated at its deck's 52.7 °F", kStates + 216,
       idleAirAt(52.7f, 0.0084f)},
      // Fault mended: a run whose design months end before December leaves
      // the later months' hours unsimulated, operating mode 0; each of its
      // results files was refused, its calculation shown as failed.
      {"zone 2 operating mode of an hour of a month the run does not simulate", kZone2Hours + 14,
       BytesOf(int16_t{0})},
      {"a coil without water", kSizing + 30, BytesOf(-1.0f)},
      {"a fan's static pressure given with its power", kSizing + 280, BytesOf(-1.0f)},
      {"a fan's static pressure at the most a fan is given", kSizing + 224, BytesOf(20.0f)},
      {"the zones' air of January 0:00 above the boiling point, where no water saturates it", kStates + 256,
       airAt(250.0f, 1000.0f)},
      {"the air system's terminal cooling of July 11:00 of a large building", kHourlyAir + (6 * 24 + 11) * 36 + 20,
       BytesOf(-1e8f)},
  };
  for (const auto& c : atLimits) EXPECT_TRUE(readWith(c.offset, c.value)) << c.part;
}

// A results file of two zones, of three spaces and of one, as the filler
// fills it, and the same file read back with some of its bytes damaged.
class FilledFile {
 public:
  FilledFile() {
    DesignLoadResults saved;
    saved.BuildZones(shape_);
    zelkor::test::RecordFiller filler;
    zelkor::test::WalkTree(saved, filler);
    EXPECT_TRUE(SaveDesignLoadFile(dir_.db, path_, saved));
    sound_ = FileBytes(path_);
  }
  bool ReadWith(std::size_t offset, const std::vector<uint8_t>& damage) {
    auto bytes = sound_;
    std::ranges::copy(damage, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    vb::BinaryFile(path_).Put(1, bytes);
    DesignLoadResults tree;
    tree.BuildZones(shape_);
    return LoadDesignLoadFile(path_, tree);
  }
  float SingleAt(std::size_t offset) const {
    float value = 0;
    std::memcpy(&value, sound_.data() + offset, sizeof value);
    return value;
  }

 private:
  ResultsFolder dir_;
  fs::path path_ = dir_ / "QRD41D01.DAT";
  std::vector<int16_t> shape_{3, 1};
  std::vector<uint8_t> sound_;
};

// A value of the file and what its refusal names besides the value and its byte.
struct DamagedAt {
  const char* what;
  std::size_t offset;
  std::string named;
};
// Each value, at 1e9 and at ten times what the file holds, refused naming it and its byte.
void ExpectRefusedAt1e9AndTenTimes(FilledFile& file, std::span<const DamagedAt> cases) {
  for (const DamagedAt& c : cases) {
    const float sound = file.SingleAt(c.offset);
    ASSERT_NE(sound, 0) << c.what << ": ten times none is none";
    for (const float damaged : {1e9f, 10 * sound}) {
      try {
        file.ReadWith(c.offset, BytesOf(damaged));
        ADD_FAILURE() << c.what << " at " << damaged << ": read";
      } catch (const vb::Error& e) {
        const std::string text = e.what();
        EXPECT_EQ(e.Number(), ErrResultsFileMismatch) << c.what;
        const std::string named =
            "holds " + vb::PrintNumber(damaged, 'g', 7) + " at byte " + std::to_string(c.offset) + ", " + c.named;
        EXPECT_NE(text.find(named), std::string::npos) << c.what << ": " << text << "\nlacks: " << named;
      }
    }
  }
}

// Zone 1's own design section, its first space after it, each space's
// areas after its 94-byte summary; the air system's areas after its loads
// by component of the 288 design hours and of the heating design, which
// stand 2760 bytes into the file.
constexpr std::size_t kZone1 = 237584, kZone1Space1 = kZone1 + 34712, kSpaceBytes = 1398;
constexpr std::size_t kZone1Areas = kZone1 + 34680, kSystemAreas = 2760 + 34680;
constexpr std::size_t AreasOfSpace(std::size_t zone1Space) {
  return kZone1Space1 + (zone1Space - 1) * kSpaceBytes + 94;
}
constexpr std::size_t kZone2Areas = kZone1Space1 + 3 * kSpaceBytes + 34680;

// A space's walls, windows, doors, roofs and skylights are the sums of its
// wall and roof rows' (a door's of its solid and glass parts), a zone's
// areas of its spaces', each as many times as the zone holds it, and the
// air system's of its zones': a damaged area, 1e9 ft² or ten times what its
// parts add up to, stood in the system design reports and in the heat the
// project's spaces may carry; it is refused naming the area, its byte and
// its parts' sum. A door's area whole may stand a unit in its last place
// from its solid and glass parts, each rounded apart.
TEST(DesignLoadFile, EnvelopeAreasAreTheSumsOfTheirParts) {
  FilledFile file;
  EXPECT_TRUE(file.ReadWith(0, {}));
  const float door = file.SingleAt(AreasOfSpace(2) + 16);
  EXPECT_TRUE(file.ReadWith(AreasOfSpace(2) + 16, BytesOf(std::nextafter(door, 2 * door))));

  const DamagedAt cases[] = {
      {"space 1's wall area", AreasOfSpace(1),
       "the wall area of the envelope of space 1 of zone 1, the sum of its wall and roof rows'"},
      {"space 2's window area", AreasOfSpace(2) + 8, "the window area of the envelope of space 2 of zone 1"},
      {"space 3's door area", AreasOfSpace(3) + 16, "the door area of the envelope of space 3 of zone 1"},
      {"space 1's roof area", AreasOfSpace(1) + 4, "the roof area of the envelope of space 1 of zone 1"},
      {"space 2's skylight area", AreasOfSpace(2) + 12, "the skylight area of the envelope of space 2 of zone 1"},
      {"zone 1's wall area", kZone1Areas,
       "the wall area of the envelope of zone 1, the sum of its spaces', each as many times as the zone holds it"},
      {"zone 1's slab area", kZone1Areas + 20, "the slab floor area of the envelope of zone 1"},
      {"zone 1's partition area", kZone1Areas + 24, "the partition area of the envelope of zone 1"},
      {"zone 2's ceiling area", kZone2Areas + 28, "the ceiling area of the envelope of zone 2"},
      {"the system's window area", kSystemAreas + 8,
       "the window area of the air system's envelope, the sum of its zones'"},
      {"the system's slab area", kSystemAreas + 20, "the slab floor area of the air system's envelope"},
  };
  ExpectRefusedAt1e9AndTenTimes(file, cases);
}

// The airflows and heat a file may hold follow from the spaces it holds:
// what a space of 1 ft² cannot give, one of the largest floor can.
TEST(DesignLoadFile, AirflowsAndHeatAreHeldToWhatTheFilesSpacesCanGive) {
  ResultsFolder dir;
  const auto path = dir / "QRD41D01.DAT";
  const std::vector<int16_t> shape{1};
  const auto readWithFloor = [&](float floorArea, const std::function<void(CCHourlyZone&)>& set) {
    DesignLoadResults saved;
    saved.BuildZones(shape);
    zelkor::test::RecordFiller filler;
    zelkor::test::WalkTree(saved, filler);
    CCDLSpace& space = *saved.DLZones().Item(1).DLSpace(1);
    SpaceSummaryRec copy = space.Space().GetStruct();
    copy.FloorArea = floorArea;
    copy.Multiplier = 1;
    space.Space().SetStruct(copy);
    zelkor::test::WithoutEnvelope(saved, space);
    zelkor::test::RatiosOfSummary(saved);
    set(*saved.HLZones().Item(1).HLZoneClg(7, 15));
    return dir.SavedAndRead(path, saved, shape);
  };
  const struct {
    const char* what;
    std::function<void(CCHourlyZone&)> set;
    const char* named;
  } cases[] = {
      {"a sensible load of 1e19 Btu/h", [](CCHourlyZone& hour) { hour.SetSensLoad(1e19f); },
       "the sensible load of an hour of a zone"},
      {"a supply airflow of 1e14 CFM", [](CCHourlyZone& hour) { hour.SetSupplyCFM(1e14f); },
       "the supply airflow of an hour of a zone"},
  };
  for (const auto& c : cases) {
    try {
      readWithFloor(1.0f, c.set);
      ADD_FAILURE() << c.what << " read from a space of 1 ft²";
    } catch (const vb::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    EXPECT_TRUE(readWithFloor(9e6f, c.set)) << c.what << " from a space of 9,000,000 ft²";
  }
}

// Latent loads are held to what their own record gives them, not to the
// heat the whole project may carry: the people's to its occupants at the
// most latent heat a person gives (1,500 Btu/h), the infiltration's to its
// latent factor across air of the most water the weather holds (5 lb/lb),
// the miscellaneous gains' to the largest a space takes (1,000,000 Btu/h)
// for each copy of a space, and the total to their sum with the largest
// safety allowance (the whole of it). A results file of 'Z' bytes printed
// 1.5e16 Btu/h of latent load in the system load summary.
TEST(DesignLoadFile, LatentLoadsAreHeldToTheirRecordsPeopleInfiltrationAndGains) {
  ResultsFolder dir;
  const auto path = dir / "QRD41D01.DAT";
  const std::vector<int16_t> shape{1};
  const auto readWith = [&](const std::function<void(ComponentLoadsRec&)>& set) {
    DesignLoadResults saved;
    saved.BuildZones(shape);
    zelkor::test::RecordFiller filler;
    zelkor::test::WalkTree(saved, filler);
    CCDLSpace& space = *saved.DLZones().Item(1).DLSpace(1);
    SpaceSummaryRec copy = space.Space().GetStruct();
    copy.Multiplier = 1;
    space.Space().SetStruct(copy);
    CCComponentLoads& loads = *saved.DLAir().CoolingLoads(7, 17);
    ComponentLoadsRec record = loads.GetStruct();
    record.TotPeople = 10;
    record.LatUA = 4746.6f;  // 1 CFM of air at sea level
    record.PeopleLat = record.InfilLat = record.MiscLat = record.SafeLat = record.TotLat = 0;
    set(record);
    loads.SetStruct(record);
    zelkor::test::AreasOfSpacesAndZones(saved);
    zelkor::test::RatiosOfSummary(saved);
    return dir.SavedAndRead(path, saved, shape);
  };
  float zBytes = 0;
  std::memset(&zBytes, 'Z', sizeof zBytes);
  const struct {
    const char* what;
    std::function<void(ComponentLoadsRec&)> set;
    const char* refused;  // the field named, or none for a value read
  } cases[] = {
      {"10 people at 1,500 Btu/h", [](auto& r) { r.PeopleLat = 15000; }, nullptr},
      {"10 people at 1,510 Btu/h", [](auto& r) { r.PeopleLat = 15100; }, "the people's latent load"},
      {"1 CFM drying the room of 5 lb/lb", [](auto& r) { r.InfilLat = -23733; }, nullptr},
      {"1 CFM drying the room of 5.1 lb/lb", [](auto& r) { r.InfilLat = -24208; }, "the infiltration's latent load"},
      {"the largest miscellaneous latent gain of one space", [](auto& r) { r.MiscLat = 1e6f; }, nullptr},
      {"more than one space's largest miscellaneous latent gain", [](auto& r) { r.MiscLat = 1.01e6f; },
       "the miscellaneous latent load"},
      {"a safety allowance of all of them", [](auto& r) { r.SafeLat = -1038733; }, nullptr},
      {"a total of all of them twice", [](auto& r) { r.TotLat = 2077466; }, nullptr},
      {"a total of 'Z' bytes", [&](auto& r) { r.TotLat = zBytes; }, "the total latent load"},
  };
  for (const auto& c : cases) {
    try {
      EXPECT_TRUE(readWith(c.set)) << c.what;
      EXPECT_EQ(c.refused, nullptr) << c.what << ": read";
    } catch (const vb::Error& e) {
      ASSERT_NE(c.refused, nullptr) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(std::string(c.refused) + " of a load record"), std::string::npos)
          << e.what();
    }
  }
}

// The records of an office's air system at July 15:00 and at the heating
// design, Btu/h (its hour and its sizing summary in MBH), as a run stores
// them: the system's sensible loads add up to 40,000 and so does what its
// coils take, its latent loads to 10,000; the cooling coil takes 47,000,
// 38,000 of it sensible, which is 47 MBH, the system's peak. At the heating
// design its heating coil gives 30,000, its preheat coil 6,000 and its supply
// fan 6,000. The air's states hold the coils' and fans' heat as the air takes
// it up: a coil's cooling as the July loads hold it, the heating design's
// fan heat as the negative of the design's (heating positive) loads.
struct OfficeRecords {
  SystemLoadsRec july, design;
  HourlyAirRec hour;
  SSAirRec sizing;
  SysPsychroRec julyAir, designAir;  // the coils' and fans' heat, as the air takes it up
};
OfficeRecords Office() {
  OfficeRecords r;
  SystemLoadsRec& july = r.july;
  july.ZoneSensCond = 20000;
  july.PlenumWallSens = 500;
  july.PlenumRoofSens = 1500;
  july.PlenumLiteSens = 1000;
  july.ReturnFanSens = 2000;
  july.VentSens = 8000;
  july.SupplyFanSens = 6000;
  july.DuctHeatSens = 1000;
  july.TotSystemSens = 40000;
  july.CoolCoilSens = 38000;
  july.TermClgSens = 2000;
  july.TotCondSens = 40000;
  july.ZoneLatCond = 4000;
  july.VentLat = 6000;
  july.TotSystemLat = 10000;
  july.CoolCoilLat = 9000;
  july.TermClgLat = 1000;
  july.TotCondLat = 10000;
  // Heating positive.
  SystemLoadsRec& design = r.design;
  design.ZoneSensCond = 30000;
  design.VentSens = 12000;
  design.SupplyFanSens = -6000;
  design.TotSystemSens = 36000;
  design.HeatCoilSens = 30000;
  design.PreheatSens = 6000;
  design.TotCondSens = 36000;
  r.hour.CentCoolTot = 47;
  r.hour.CentCoolSens = 38;
  r.sizing.CoolCoilUsed = true;
  r.sizing.CoolCoilTot = 47;
  r.sizing.CoolCoilSens = 38;
  r.sizing.HeatCoilTot = 30;
  r.sizing.PreheatTot = 6;
  r.julyAir.CoolCoilSens = 38000;
  r.julyAir.CoolCoilLat = 9000;
  r.julyAir.SupplyFanSens = 6000;
  r.julyAir.ReturnFanSens = 2000;
  r.designAir.SupplyFanSens = 6000;
  r.designAir.PreheatSens = 6000;
  return r;
}

// Reads a file of the office's records, changed by `change`, whose one
// space is of the largest floor as many times as a zone takes it: the heat
// its loads may carry reaches far beyond 1e16 Btu/h. The sizing summary's
// ratios are those of what `change` leaves, then changed by `changeRatios`.
bool ReadOffice(ResultsFolder& dir, const std::function<void(OfficeRecords&)>& change,
                const std::function<void(SSAirRec&)>& changeRatios = {}) {
  const auto path = dir / "QRD41D01.DAT";
  const std::vector<int16_t> shape{1};
  DesignLoadResults saved;
  saved.BuildZones(shape);
  zelkor::test::RecordFiller filler;
  zelkor::test::WalkTree(saved, filler);
  CCDLSpace& space = *saved.DLZones().Item(1).DLSpace(1);
  SpaceSummaryRec copy = space.Space().GetStruct();
  copy.FloorArea = 9e6f;
  copy.Multiplier = 9999;
  space.Space().SetStruct(copy);
  zelkor::test::AreasOfSpacesAndZones(saved);
  OfficeRecords r = Office();
  const HourlyAirRec filled = saved.HLAir().HourlyAir(7, 15)->GetStruct();
  r.hour.AirFlow = filled.AirFlow;
  SSAirRec sizing = saved.SSAir().GetStruct();
  sizing.CoolCoilUsed = r.sizing.CoolCoilUsed;
  sizing.CoolCoilTot = r.sizing.CoolCoilTot;
  sizing.CoolCoilSens = r.sizing.CoolCoilSens;
  sizing.HeatCoilTot = r.sizing.HeatCoilTot;
  sizing.PreheatTot = r.sizing.PreheatTot;
  r.sizing = sizing;
  // The states' air as the filler gave it, with the office's heat.
  const auto withHeat = [](SysPsychroRec air, const SysPsychroRec& heat) {
    for (float SysPsychroRec::*v :
         {&SysPsychroRec::CoolCoilSens, &SysPsychroRec::CoolCoilLat, &SysPsychroRec::SupplyFanSens,
          &SysPsychroRec::ReturnFanSens, &SysPsychroRec::PreheatSens})
      air.*v = heat.*v;
    return air;
  };
  r.julyAir = withHeat(saved.SPAir().SPAirClg(7, 15)->GetStruct(), r.julyAir);
  r.designAir = withHeat(saved.SPAir().SPAirHtg().GetStruct(), r.designAir);
  change(r);
  saved.DLAir().SystemClgLoads(7, 15)->SetStruct(r.july);
  saved.DLAir().SystemHtgLoads().SetStruct(r.design);
  saved.HLAir().HourlyAir(7, 15)->SetStruct(r.hour);
  saved.SSAir().SetStruct(r.sizing);
  saved.SPAir().SPAirClg(7, 15)->SetStruct(r.julyAir);
  saved.SPAir().SPAirHtg().SetStruct(r.designAir);
  zelkor::test::RatiosOfSummary(saved);
  if (changeRatios) {
    SSAirRec ratios = saved.SSAir().GetStruct();
    changeRatios(ratios);
    saved.SSAir().SetStruct(ratios);
  }
  return dir.SavedAndRead(path, saved, shape);
}

// Each change refused, its refusal holding each of the texts named.
struct Refused {
  const char* what;
  std::function<void(OfficeRecords&)> change;
  std::vector<std::string> named;
};
void ExpectRefused(ResultsFolder& dir, std::span<const Refused> cases) {
  for (const Refused& c : cases) {
    try {
      ReadOffice(dir, c.change);
      ADD_FAILURE() << c.what << ": read";
    } catch (const vb::Error& e) {
      const std::string text = e.what();
      EXPECT_EQ(e.Number(), ErrResultsFileMismatch) << c.what;
      for (const std::string& named : c.named)
        EXPECT_NE(text.find(named), std::string::npos) << c.what << ": " << text << "\nlacks: " << named;
    }
  }
}

// The totals of the air system's loads are the sums of their parts, and
// the reheat is the heating coil's load, its own row none: one value
// damaged among them is refused naming it, or the total it breaks with its
// parts, however far within the heat the project's spaces may carry. A
// damaged file printed 1.5e16 Btu/h of the zones' latent load in the system
// load summary, and a total ten times its parts.
TEST(DesignLoadFile, TheAirSystemsLoadTotalsAreHeldToTheirParts) {
  ResultsFolder dir;
  EXPECT_TRUE(ReadOffice(dir, [](OfficeRecords&) {}));
  const Refused cases[] = {
      {"the zones' latent load at 1.5e16",
       [](auto& r) { r.july.ZoneLatCond = 1.5e16f; },
       {"holds 1.5e+16 at byte ",
        "the zones' latent load of the air system's loads, a part of the total latent load "
        "10000 (the other parts: the outdoor air's latent load 6000)",
        "within 3999.99"}},
      {"the total sensible load ten times its parts",
       [](auto& r) { r.july.TotSystemSens = 400000; },
       {"holds 400000 at byte ", "the total sensible load of the air system's loads, the sum of its parts",
        "the zones' sensible load 20000", "the duct heat gain 1000", "within 39999.9"}},
      {"the total latent conditioning ten times its parts",
       [](auto& r) { r.july.TotCondLat = 100000; },
       {"holds 100000 at byte ", "the total latent conditioning of the air system's loads, the sum of its parts"}},
      {"the outdoor air's latent load negated",
       [](auto& r) { r.july.VentLat = -6000; },
       {"holds -6000 at byte ", "the outdoor air's latent load of the air system's loads, a part of the total",
        "within 5999.99"}},
      {"the supply fan's heat negated",
       [](auto& r) { r.july.SupplyFanSens = -6000; },
       {"holds -6000 at byte ", "the supply fan's heat of the air system's loads"}},
      {"the cooling coil's latent load ten times",
       [](auto& r) { r.july.CoolCoilLat = 90000; },
       {"holds 90000 at byte ",
        "the cooling coil's latent load of the air system's loads, a part of the total "
        "latent conditioning 10000"}},
      {"a reheat row of its own",
       [](auto& r) { r.july.ReheatSens = 2000; },
       {"holds 2000 at byte ", "the reheat load of the air system's loads, which a calculation keeps within 0 to 0"}},
      {"the heating design's preheat negated",
       [](auto& r) { r.design.PreheatSens = -6000; },
       {"holds -6000 at byte ", "the preheat coil's load of the air system's loads"}},
  };
  ExpectRefused(dir, cases);
}

// An hour of the air system holds the coil loads of its loads by component
// of the same hour in thousands, and the sizing summary the largest of
// them, or the heating design's, with the sensible part of the hour it
// peaks in, and the air's states the coils' and fans' heat: a copy damaged
// is refused naming it, the hour and what it copies. A single zone system without cooling or precool takes its
// heating peaks at the heating design alone.
TEST(DesignLoadFile, TheAirSystemsHoursAndPeaksAreCopiesOfItsLoads) {
  ResultsFolder dir;
  // A July hour whose heating coil gives 40,000 Btu/h, above the heating design's 30,000.
  const auto heatedJuly = [](OfficeRecords& r) {
    r.july.HeatCoilSens = -40000;
    r.july.TotCondSens = 0;
    r.hour.CentHeat = 40;
  };
  const struct {
    const char* what;
    std::function<void(OfficeRecords&)> change;
  } sound[] = {
      {"as calculated", [](OfficeRecords&) {}},
      {"a single zone system without cooling or precool, heating peak at the heating design",
       [&](OfficeRecords& r) {
         heatedJuly(r);
         r.sizing.CoolCoilUsed = r.sizing.PrecoolUsed = false;
       }},
      {"the heating coil's peak in July",
       [&](OfficeRecords& r) {
         heatedJuly(r);
         r.sizing.HeatCoilTot = 40;
       }},
  };
  for (const auto& c : sound) EXPECT_TRUE(ReadOffice(dir, c.change)) << c.what;

  const Refused cases[] = {
      {"the hour's cooling ten times its loads'",
       [](auto& r) { r.hour.CentCoolTot = 470; },
       {"holds 470 at byte ",
        "the central cooling load of the air system's hour of July 15:00 in MBH, a copy of its "
        "loads by component of that hour (the cooling coil's sensible load 38000 Btu/h and "
        "latent 9000 Btu/h",
        "within 46.99"}},
      {"the hour's heating where its loads hold none",
       [](auto& r) { r.hour.CentHeat = 30; },
       {"holds 30 at byte ", "the central heating load of the air system's hour of July 15:00"}},
      {"the cooling coil's peak ten times its hour's",
       [](auto& r) { r.sizing.CoolCoilTot = 470; },
       {"holds 470 at byte ",
        "the central cooling coil's total load of the sizing summary in MBH, the peak of the "
        "air system's hours (their largest 47)",
        "within 47 to 47"}},
      {"the cooling coil's peak below its hour's",
       [](auto& r) { r.sizing.CoolCoilTot = 40; },
       {"holds 40 at byte ", "the central cooling coil's total load of the sizing summary"}},
      {"the cooling coil's peak sensible part not its hour's",
       [](auto& r) { r.sizing.CoolCoilSens = 30; },
       {"holds 30 at byte ",
        "the central cooling coil's sensible load of the sizing summary in MBH, of the hour its "
        "total load 47 peaks in (July 15:00's 38)",
        "within 38 to 38"}},
      {"the heating coil's peak ten times the heating design's",
       [](auto& r) { r.sizing.HeatCoilTot = 300; },
       {"holds 300 at byte ", "the central heating coil's load of the sizing summary", "heating design (30)"}},
      {"no preheat peak where the heating design preheats",
       [](auto& r) { r.sizing.PreheatTot = 0; },
       {"holds 0 at byte ", "the preheat coil's load of the sizing summary"}},
      {"the air's cooling coil sensible load of July 15:00 ten times its loads'",
       [](auto& r) { r.julyAir.CoolCoilSens = 380000; },
       {"holds 380000 at byte ",
        "the cooling coil's sensible load of the air's states of July 15:00, a copy of the air system's loads by "
        "component of July 15:00 (38000 Btu/h, cooling positive)",
        "within 37999.9"}},
      {"the supply fan's heat at the heating design as its loads hold it, heating positive",
       [](auto& r) { r.designAir.SupplyFanSens = -6000; },
       {"holds -6000 at byte ", "the supply fan's heat of the air's states of the heating design", "within 5999.9"}},
      {"a heating peak below a July hour's, with cooling",
       [&](auto& r) { heatedJuly(r); },
       {"holds 30 at byte ", "the central heating coil's load of the sizing summary", "their largest 40"}},
  };
  ExpectRefused(dir, cases);
}

// The sizing summary's design outdoor airflow per ft² and per person are
// that airflow over the floor of the system's spaces and over the most
// people its hours hold; its cooling coil's load per ft² and floor per ton
// the coil's peak and that floor, and its heating coil's load per ft² its
// peak over the floor (the peak kept in thousands, a unit or so in the last
// place from the load divided): a damaged ratio, 1e9 or ten times what
// they give, printed in the sizing summary and is refused naming it and
// what it is worked out from.
TEST(DesignLoadFile, TheSizingSummarysRatiosAreWorkedOutFromItsFloorPeopleAndPeaks) {
  ResultsFolder dir;
  const auto withOutdoorAir = [](OfficeRecords& r) { r.sizing.DesignVentCFM = 1500; };
  SSAirRec sound;
  ASSERT_TRUE(ReadOffice(dir, withOutdoorAir, [&](SSAirRec& r) { sound = r; }));
  EXPECT_TRUE(ReadOffice(dir, withOutdoorAir,
                         [](SSAirRec& r) { r.HeatCoilLoadPerArea = std::nextafter(r.HeatCoilLoadPerArea, 1.0f); }));
  const struct {
    float SSAirRec::*field;
    const char* named;
  } cases[] = {
      {&SSAirRec::DesignVentCFMperSqft,
       "the design outdoor airflow per ft² of the sizing summary, its design outdoor airflow over the system's floor"},
      {&SSAirRec::DesignVentCFMperPerson,
       "the design outdoor airflow per person of the sizing summary, its design outdoor airflow over the most people"},
      {&SSAirRec::CoolCoilLoadPerArea, "the central cooling coil's load per ft² of the sizing summary"},
      {&SSAirRec::CoolCoilAreaPerLoad, "the central cooling coil's floor area per ton of the sizing summary"},
      {&SSAirRec::HeatCoilLoadPerArea, "the central heating coil's load per ft² of the sizing summary"},
      {&SSAirRec::SupplyFanBHP, "the supply fan's brake horsepower of the sizing summary for the fan's power"},
      {&SSAirRec::ReturnFanBHP, "the return fan's brake horsepower of the sizing summary for the fan's power"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(sound.*c.field, 0) << c.named << ": ten times none is none";
    for (const float damaged : {1e9f, 10 * (sound.*c.field)}) {
      try {
        ReadOffice(dir, withOutdoorAir, [&](SSAirRec& r) { r.*c.field = damaged; });
        ADD_FAILURE() << c.named << " at " << damaged << ": read";
      } catch (const vb::Error& e) {
        const std::string text = e.what();
        EXPECT_EQ(e.Number(), ErrResultsFileMismatch) << c.named;
        const std::string named = "holds " + vb::PrintNumber(damaged, 'g', 7) + " at byte ";
        EXPECT_NE(text.find(named + std::to_string(2358 + PackedOffset(sound, sound.*c.field)) + ", " + c.named),
                  std::string::npos)
            << text;
      }
    }
  }
  // A fan's power is its horsepower's other half: ten times it no longer
  // gives the horsepower stored beside it.
  try {
    ReadOffice(dir, withOutdoorAir, [](SSAirRec& r) { r.SupplyFanKW *= 10; });
    ADD_FAILURE() << "ten times the supply fan's power: read";
  } catch (const vb::Error& e) {
    EXPECT_NE(std::string(e.what()).find("the supply fan's brake horsepower of the sizing summary for the fan's power"),
              std::string::npos)
        << e.what();
  }
}

// Writes fail once a file grows past `limit` bytes, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST(DesignLoadFile, FailedSaveLeavesTheOldFileAsItWas) {
  ResultsFolder dir;
  const auto path = dir / "QRD41D01.DAT";
  DesignLoadResults old;
  old.DXXFileHeader().SetSystemName("Old results");
  ASSERT_TRUE(SaveDesignLoadFile(dir.db, path, old));
  const auto before = FileBytes(path);

  DesignLoadResults bigger;
  bigger.BuildZones(std::vector<int16_t>{3, 1});
  bool saved = true;
  {
    FileSizeLimit limit(250000);
    try {
      saved = SaveDesignLoadFile(dir.db, path, bigger);
    } catch (const vb::Error&) {
      saved = false;
    }
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(dir.Files(), 1) << "the temporary file was left behind";
}

}  // namespace
