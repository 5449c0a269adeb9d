// The report options file: its layout, what a new file holds, and how the
// sections are read, written and refused.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "QMV42RPO/CReportOptions.h"
#include "QMV42RPO/ReportStructs.h"
#include "Support.h"
#include "support/TempDir.h"
#include "vb/Record.h"

namespace {

using namespace QMV42RPO;
using namespace rpotest;
namespace RC = REPORT_CONTEXT;

// Builds an expected file image field by field, little-endian.
class Image {
 public:
  // Grows the buffer by four bytes first, then writes into the new tail, because PutLe32 takes an
  // offset into existing bytes.
  Image& Longs(std::initializer_list<int32_t> values) {
    for (int32_t v : values) {
      bytes_.resize(bytes_.size() + 4);
      PutLe32(bytes_, bytes_.size() - 4, v);
    }
    return *this;
  }
  Image& Ints(std::initializer_list<int16_t> values) {
    for (int16_t v : values) Int(v);
    return *this;
  }
  Image& Flags(std::initializer_list<int> values) {
    // A set flag is stored as -1, the bytes FF FF, and a cleared one as 0; the arguments may
    // therefore be written as plain 1 and 0.
    for (int v : values) Int(v ? int16_t{-1} : int16_t{0});
    return *this;
  }
  Image& Repeat(int16_t value, int count) {
    for (int i = 0; i < count; ++i) Int(value);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  void Int(int16_t v) {
    bytes_.resize(bytes_.size() + 2);
    PutLe16(bytes_, bytes_.size() - 2, v);
  }
  Bytes bytes_;
};

// The seven lengths add up to 494, the length of a new file. Changing a record's fields shifts
// every later section, so the positions in the header and the offsets used in these tests have to
// change with it.
TEST(ReportFile, RecordsPackToTheirSectionLengths) {
  EXPECT_EQ(vb::PackedSize<ReportsPtrsRecord>(), 24u);
  EXPECT_EQ(vb::PackedSize<WeatherReportsRecord>(), 80u);
  EXPECT_EQ(vb::PackedSize<DesSysReportsRecord>(), 140u);
  EXPECT_EQ(vb::PackedSize<DesPltReportsRecord>(), 30u);
  EXPECT_EQ(vb::PackedSize<SimSysReportsRecord>(), 90u);
  EXPECT_EQ(vb::PackedSize<SimPlantReportsRecord>(), 76u);
  EXPECT_EQ(vb::PackedSize<SimBldgReportsRecord>(), 54u);
}

TEST(ReportFile, NewFileHoldsTheHeaderAndEveryFamilysDefaults) {
  zelkor::test::TempDir dir;
  const Bytes file = ReadBytes(NewReportFile(dir.path()));

  // Six little-endian positions, counted from 1: the header fills bytes 1 to 24, so the first
  // section starts at 25. Each further one is the previous position plus its length: 25 + 80 =
  // 105, + 140 = 245, + 30 = 275, + 90 = 365, + 76 = 441.
  const Bytes header = {0x19, 0x00, 0x00, 0x00, 0x69, 0x00, 0x00, 0x00, 0xF5, 0x00, 0x00, 0x00,
                        0x13, 0x01, 0x00, 0x00, 0x6D, 0x01, 0x00, 0x00, 0xB9, 0x01, 0x00, 0x00};
  // ASSERT, because the next line copies the first 24 bytes and needs them to exist.
  ASSERT_EQ(file.size(), NewFileLength);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 24), header);

  Image expected;
  // Sections store their values field by field, not report by report: all flags of a family come
  // first, then the next field for all its reports. Each row below is thus one field across the
  // reports.
  expected.Longs({25, 105, 245, 275, 365, 441});
  // weather: selected, start month, start day, end month, end day
  expected.Flags({1, 0, 0, 0, 0, 0, 0, 0})
      .Ints({0, 0, 7, 7, 0, 1, 1, 1})
      .Ints({0, 0, 0, 0, 0, 1, 1, 1})
      .Ints({0, 0, 0, 7, 0, 1, 1, 1})
      .Ints({0, 0, 0, 0, 0, 1, 1, 1});
  // system design: report, graph, ASCII, peak hour, start month, hour, end month
  expected.Flags({1, 1, 1, 0, 0, 0, 0, 1, 0, 0})
      .Repeat(0, 20)
      .Flags({0, 0, 1, 1, 1, 0, 0, 1, 0, 0})
      .Ints({1, 1, 7, 7, 7, 7, 7, 7, 1, 1})
      .Ints({0, 0, 15, 15, 15, 0, 0, 15, 0, 0})
      .Ints({1, 1, 1, 1, 1, 7, 7, 1, 1, 1});
  // plant design: report, graph, ASCII, start month, end month
  expected.Repeat(0, 9).Ints({1, 1, 7}).Ints({1, 1, 7});
  // system and plant simulation: report, graph, ASCII, four dates, graph slots
  expected.Flags({1, 0, 0, 0, 0, 0}).Repeat(0, 12).Repeat(1, 24).Repeat(0, 3);
  expected.Flags({1, 0, 0, 0, 0}).Repeat(0, 10).Repeat(1, 20).Repeat(0, 3);
  // building simulation: reports, bill type, profile type, period
  expected.Flags({1, 1}).Repeat(0, 19).Ints({1, 1, 1, 1, 1, 1});
  // Catches a miscounted row in the expected image itself before the contents are compared.
  ASSERT_EQ(expected.bytes().size(), NewFileLength);
  EXPECT_EQ(file, expected.bytes());
}

// The offset counts from 0 within the file's bytes and is thus one less than the position kept in
// the header.
struct SectionCase {
  int16_t context;
  std::size_t offset;
  std::size_t length;
};

constexpr SectionCase Sections[] = {
    {RC::WeatherReports, WeatherAt, 80},          {RC::SystemDesignReports, DesSysAt, 140},
    {RC::PlantDesignReports, DesPltAt, 30},       {RC::SystemSimulationReports, SimSysAt, 90},
    {RC::PlantSimulationReports, SimPlantAt, 76}, {RC::BuildingSimulationReports, SimBldgAt, 54},
};

// Whatever a section holds, raw Boolean values included, is read and
// written back byte for byte into that section only.
TEST(ReportFile, EachSectionRoundTripsAndLeavesTheRestAlone) {
  for (const SectionCase& section : Sections) {
    SCOPED_TRACE(section.context);
    zelkor::test::TempDir source, target;
    const auto sourcePath = NewReportFile(source.path());
    const auto targetPath = NewReportFile(target.path());
    Bytes patterned = ReadBytes(sourcePath);
    // 37 is odd, so the values modulo 256 do not repeat within 256 bytes, and the longest section
    // has 140. A shifted or swapped byte therefore shows. The first two are 11 and 48, which as a
    // flag is neither 0 nor -1.
    for (std::size_t i = 0; i < section.length; ++i) patterned[section.offset + i] = static_cast<uint8_t>(i * 37 + 11);
    WriteBytes(sourcePath, patterned);

    CReportOptions options;
    options.SetContext(section.context);
    options.SetFileName(sourcePath);
    ASSERT_TRUE(options.Load());
    // Changing the file name keeps the loaded record, so Save carries the section from the source
    // file into the target.
    options.SetFileName(targetPath);
    ASSERT_TRUE(options.Save());

    // The source file holds the pattern by now, so the expected image starts from another new file
    // and receives only the section under test.
    Bytes expected = ReadBytes(NewReportFile(source.path() / "fresh"));
    std::copy_n(patterned.begin() + static_cast<std::ptrdiff_t>(section.offset), section.length,
                expected.begin() + static_cast<std::ptrdiff_t>(section.offset));
    EXPECT_EQ(ReadBytes(targetPath), expected);
  }
}

// One setter call and the bytes it must leave. `stored` may reach past the changed field to pin a
// neighbour as well.
struct FieldCase {
  const char* name;
  int16_t context;
  std::function<void(CReportOptions&)> change;
  std::size_t offset;
  Bytes stored;
};

// Offsets follow from the field-by-field layout with two bytes per value. Weather has eight
// reports, so the end day of report 7 is 4 * 16 + 7 * 2 = 78. System design has ten: report,
// graph, ASCII, peak hour and start month take 100 bytes, and hour 2 is at 104. Turning off report
// 1 expects FF FF 00 00, which also shows that report 0 stayed on.
TEST(ReportFile, FieldsLandAtTheirOffsets) {
  const FieldCase cases[] = {
      {"weather end day of report 7",
       RC::WeatherReports,
       [](CReportOptions& o) { o.GetWthReportsObj()->SetWthrEndDayOption(7, 31); },
       WeatherAt + 78,
       {0x1F, 0x00}},
      {"system design report 1 off",
       RC::SystemDesignReports,
       [](CReportOptions& o) { o.GetDesSysReportsObj()->SetReport(1, false); },
       DesSysAt,
       {0xFF, 0xFF, 0x00, 0x00}},
      {"system design hour 2 (before the end months)",
       RC::SystemDesignReports,
       [](CReportOptions& o) { o.GetDesSysReportsObj()->SetHour(2, 16); },
       DesSysAt + 104,
       {0x10, 0x00}},
      {"plant design end month 2",
       RC::PlantDesignReports,
       [](CReportOptions& o) { o.GetDesPlantReportsObj()->SetEndMonth(2, 12); },
       DesPltAt + 28,
       {0x0C, 0x00}},
      {"system simulation graph slot 1",
       RC::SystemSimulationReports,
       [](CReportOptions& o) { o.GetSimSysReportsObj()->SetGraphFlags(1, 12); },
       SimSysAt + 86,
       {0x0C, 0x00}},
      {"plant simulation ASCII 3",
       RC::PlantSimulationReports,
       [](CReportOptions& o) { o.GetSimPlantReportsObj()->SetASCII(3, true); },
       SimPlantAt + 26,
       {0xFF, 0xFF}},
      {"building bill type",
       RC::BuildingSimulationReports,
       [](CReportOptions& o) { o.GetSimBldgReportsObj()->SetBillDetailType(EFT_REMOTE_CHILLED_WATER); },
       SimBldgAt + 42,
       {0x08, 0x00}},
      {"building last month",
       RC::BuildingSimulationReports,
       [](CReportOptions& o) { o.GetSimBldgReportsObj()->SetLastMonth(12); },
       SimBldgAt + 50,
       {0x0C, 0x00}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    zelkor::test::TempDir dir;
    const auto path = NewReportFile(dir.path());
    Bytes expected = ReadBytes(path);
    // Everything outside the stored bytes keeps its default, so the comparison of the whole file
    // also catches a setter that touches a second field.
    std::copy(c.stored.begin(), c.stored.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.offset));

    CReportOptions options;
    options.SetContext(c.context);
    options.SetFileName(path);
    ASSERT_TRUE(options.Load());
    c.change(options);
    ASSERT_TRUE(options.Save());
    EXPECT_EQ(ReadBytes(path), expected);
  }
}

TEST(ReportFile, MovedSectionIsReadAndWrittenWhereTheHeaderPutsIt) {
  zelkor::test::TempDir dir;
  const auto path = NewReportFile(dir.path());
  Bytes bytes = ReadBytes(path);
  // The plant design section moves behind the others, with a start month of 5.
  bytes.insert(bytes.end(), bytes.begin() + DesPltAt, bytes.begin() + DesPltAt + 30);
  // Byte 8 holds the third header entry, that of plant design. Positions count from 1, so the copy
  // placed at offset 494 is entered as 495.
  PutLe32(bytes, 8, static_cast<int32_t>(NewFileLength + 1));
  // Nine two-byte flags precede the start months, which puts the first of them at offset 18 of the
  // section. The copy left at the old place keeps its default, so reading 5 proves that the header
  // was followed.
  PutLe16(bytes, NewFileLength + 18, 5);
  WriteBytes(path, bytes);

  CReportOptions options;
  options.SetContext(RC::PlantDesignReports);
  options.SetFileName(path);
  ASSERT_TRUE(options.Load());
  auto plant = options.GetDesPlantReportsObj();
  EXPECT_EQ(plant->StartMonth(0), 5);
  plant->SetEndMonth(2, 11);
  ASSERT_TRUE(options.Save());

  // `bytes` still mirrors the file before Save, so adding the new end month gives the full
  // expectation: only the moved section changes, and the header and the abandoned copy stay.
  PutLe16(bytes, NewFileLength + 28, 11);
  EXPECT_EQ(ReadBytes(path), bytes);

  // The other sections are still found through their own header entries; 7 is the default start
  // month of system design report 2.
  options.SetContext(RC::SystemDesignReports);
  ASSERT_TRUE(options.Load());
  EXPECT_EQ(options.GetDesSysReportsObj()->StartMonth(2), 7);
}

struct DamageCase {
  const char* name;
  std::function<void(Bytes&)> damage;
  int32_t error;
};

// A damaged file is never read into a record, never written and never
// replaced by a new one: the user's other selections in it stay.
TEST(ReportFile, DamagedFileIsRefusedAndLeftAsItIs) {
  // Positions count from 1 and plant design takes 30 bytes. At 20 it would start inside the
  // 24-byte header, at 200 it would lie within system design (105 to 244), and at 470 it would
  // reach 499 in a file of 494. A cut to 480 bytes hits only building simulation, yet the whole
  // file counts as damaged.
  const DamageCase cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, vb::err::InputPastEndOfFile},
      {"shorter than the header", [](Bytes& b) { b.resize(10); }, vb::err::InputPastEndOfFile},
      {"cut inside the last section", [](Bytes& b) { b.resize(480); }, vb::err::InputPastEndOfFile},
      {"section at position 0", [](Bytes& b) { PutLe32(b, 8, 0); }, vb::err::BadFileNameOrNumber},
      {"section inside the header", [](Bytes& b) { PutLe32(b, 8, 20); }, vb::err::BadFileNameOrNumber},
      {"section past the end", [](Bytes& b) { PutLe32(b, 8, 470); }, vb::err::InputPastEndOfFile},
      {"sections overlapping", [](Bytes& b) { PutLe32(b, 8, 200); }, vb::err::BadFileNameOrNumber},
  };
  for (const DamageCase& c : cases) {
    // The position damage is in the plant design entry alone, so asking for weather as well shows
    // that every load checks the whole header, not just its own section.
    for (int16_t context : {RC::WeatherReports, RC::PlantDesignReports}) {
      SCOPED_TRACE(std::string(c.name) + ", family " + std::to_string(context));
      zelkor::test::TempDir dir;
      const auto path = NewReportFile(dir.path());
      Bytes damaged = ReadBytes(path);
      c.damage(damaged);
      WriteBytes(path, damaged);

      CReportOptions options;
      ErrorLog errors(options.OnError);
      options.SetContext(context);
      options.SetFileName(path);
      EXPECT_FALSE(options.Load());
      ASSERT_EQ(errors.entries.size(), 1u);
      EXPECT_EQ(errors.entries[0].number, c.error);
      EXPECT_EQ(errors.entries[0].procedure, "Load()");
      EXPECT_EQ(errors.entries[0].library, "QMV42RPO");
      EXPECT_NE(errors.entries[0].description.find("is damaged"), std::string::npos);
      // A refused load leaves no record behind, not even a partly filled one.
      EXPECT_EQ(options.GetWthReportsObj(), nullptr);
      EXPECT_EQ(options.GetDesPlantReportsObj(), nullptr);

      // Even after Restore, Save has to check the file again on its own account and refuse it,
      // reporting a second error of its own.
      options.Restore();
      EXPECT_FALSE(options.Save());
      ASSERT_EQ(errors.entries.size(), 2u);
      EXPECT_EQ(errors.entries[1].procedure, "Save()");
      // Neither the failed Load nor the failed Save may have touched a byte.
      EXPECT_EQ(ReadBytes(path), damaged);
    }
  }
}

}  // namespace
