/*
 * Reads the header of a report options file and refuses the file unless its six section positions
 * make sense together. ReadHeader first makes sure the header itself fits, then turns each stored
 * position into a first and last byte using the packed size of that family's record, and checks
 * the ranges against the header, the file length and each other. The first fault found raises an
 * error that names the file, so a caller gets a header only when the checks have passed.
 */
#include "QMV42RPO/ReportStructs.h"

#include <algorithm>
#include <array>
#include <string>

#include "QMV42RPO/ReportTypes.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace QMV42RPO {
namespace {

constexpr int16_t FirstFamily = REPORT_CONTEXT::WeatherReports;
constexpr int16_t LastFamily = REPORT_CONTEXT::BuildingSimulationReports;

int64_t SectionLength(int16_t context) {
  switch (context) {
    case REPORT_CONTEXT::WeatherReports:
      return static_cast<int64_t>(vb::PackedSize<WeatherReportsRecord>());
    case REPORT_CONTEXT::SystemDesignReports:
      return static_cast<int64_t>(vb::PackedSize<DesSysReportsRecord>());
    case REPORT_CONTEXT::PlantDesignReports:
      return static_cast<int64_t>(vb::PackedSize<DesPltReportsRecord>());
    case REPORT_CONTEXT::SystemSimulationReports:
      return static_cast<int64_t>(vb::PackedSize<SimSysReportsRecord>());
    case REPORT_CONTEXT::PlantSimulationReports:
      return static_cast<int64_t>(vb::PackedSize<SimPlantReportsRecord>());
    case REPORT_CONTEXT::BuildingSimulationReports:
      return static_cast<int64_t>(vb::PackedSize<SimBldgReportsRecord>());
    default:
      vb::Raise(vb::err::SubscriptOutOfRange);
  }
}

std::string SectionName(int16_t context) {
  static constexpr std::array<const char*, 6> names = {"weather",           "system design",    "plant design",
                                                       "system simulation", "plant simulation", "building simulation"};
  // Families count from 1 and the array from 0, so weather (1) reads entry 0. There is no range
  // check here: callers must pass a family from 1 to 6.
  return names[static_cast<std::size_t>(context - FirstFamily)];
}

[[noreturn]] void RaiseDamaged(int32_t number, const vb::BinaryFile& file, const std::string& fault) {
  vb::Raise(number, "The report options file " + file.Path().string() + " is damaged: " + fault + ".");
}

struct Section {
  int16_t context;
  int64_t first;
  int64_t last;
};

}  // namespace

int32_t ReportsPtrsRecord::Position(int16_t context) const {
  switch (context) {
    case REPORT_CONTEXT::WeatherReports:
      return PtrWthrReports;
    case REPORT_CONTEXT::SystemDesignReports:
      return PtrDesSysReports;
    case REPORT_CONTEXT::PlantDesignReports:
      return PtrDesPltReports;
    case REPORT_CONTEXT::SystemSimulationReports:
      return PtrSimSysReports;
    case REPORT_CONTEXT::PlantSimulationReports:
      return PtrSimPlantReports;
    case REPORT_CONTEXT::BuildingSimulationReports:
      return PtrSimBldgReports;
    default:
      vb::Raise(vb::err::SubscriptOutOfRange);
  }
}

ReportsPtrsRecord ReadHeader(vb::BinaryFile& file) {
  const int64_t fileLength = file.LOF();
  const auto headerLength = static_cast<int64_t>(vb::PackedSize<ReportsPtrsRecord>());
  // The length is tested before the read, so a short or empty file gets a description with its
  // size.
  if (fileLength < headerLength)
    RaiseDamaged(vb::err::InputPastEndOfFile, file,
                 "it holds " + std::to_string(fileLength) + " bytes, too few for its header of " +
                     std::to_string(headerLength) + " bytes");
  ReportsPtrsRecord header;
  vb::ReadRecord(file, 1, header);

  std::array<Section, LastFamily - FirstFamily + 1> sections{};
  for (int16_t context = FirstFamily; context <= LastFamily; ++context) {
    const int64_t first = header.Position(context);
    // Positions are 1-based and last is inclusive: an 80-byte weather section at 25 ends at 104.
    // The 64-bit sum cannot overflow for a position near the int32_t limit.
    const int64_t last = first + SectionLength(context) - 1;
    const std::string where = "the " + SectionName(context) + " section at position " + std::to_string(first);
    // The header fills bytes 1 to 24, so 25 is the lowest valid position. Zero and negative
    // positions are refused here too.
    if (first <= headerLength) RaiseDamaged(vb::err::BadFileNameOrNumber, file, where + " lies inside the header");
    if (last > fileLength)
      RaiseDamaged(vb::err::InputPastEndOfFile, file,
                   where + " runs past the end of the file (" + std::to_string(fileLength) + " bytes)");
    sections[static_cast<std::size_t>(context - FirstFamily)] = {context, first, last};
  }
  // The sections may lie in any order on file. Once they are sorted by start, comparing neighbours
  // is enough, because if any two sections overlap, some adjacent pair does. Each entry keeps its
  // context so that the message can still name the families.
  std::ranges::sort(sections, {}, &Section::first);
  for (std::size_t i = 1; i < sections.size(); ++i) {
    // Since last is inclusive, a section ending at 104 allows the next to start at 105, while 104
    // is an overlap. Gaps are accepted.
    if (sections[i].first <= sections[i - 1].last)
      RaiseDamaged(vb::err::BadFileNameOrNumber, file,
                   "its header makes the " + SectionName(sections[i - 1].context) + " and " +
                       SectionName(sections[i].context) + " sections overlap");
  }
  return header;
}

}  // namespace QMV42RPO
