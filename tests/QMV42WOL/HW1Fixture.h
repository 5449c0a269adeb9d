#pragma once
// A small valid hourly weather input file (".HW1") for tests: a site, and a
// year whose every day is the same clear day unless a test changes it.

#include <filesystem>
#include <vector>

#include "QMV42WOL/HW1File.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace zelkor::test {

struct HW1Fixture {
  QMV42WOL::HW1Header header;
  std::vector<QMV42WOL::HW1Day> days;

  HW1Fixture() : days(365) {
    header.City = "Atlanta";
    header.State = "Georgia";
    header.Latitude = 33.64f;
    header.Longitude = 84.43f;
    header.Elevation = 1027;
    header.RefA = 94;
    header.RefB = 74;
    header.RefC = 17;
    header.RefD = 22;
    header.TZMeridian = 75;
    header.SourceType = 1;
    header.Reserved = "";  // all blanks
    for (auto& day : days)
      for (int h = 1; h <= 24; ++h) {
        day.DryBulb(h) = static_cast<int16_t>(700 + 10 * h);
        day.HumRatio(h) = 1050;
        const bool sunUp = h >= 8 && h <= 19;
        day.DirectNormal(h) = sunUp ? 2500 : 0;
        day.Radiation2(h) = sunUp ? 300 : 0;
      }
  }

  // Writes the header and the days as records 1..366.
  void Write(const std::filesystem::path& path) const {
    std::filesystem::remove(path);
    vb::BinaryFile file(path, vb::BinaryFile::Mode::CreateIfMissing);
    vb::WriteRecord(file, 1, header);
    for (const auto& day : days) vb::WriteRecord(file, 0, day);
  }
};

}  // namespace zelkor::test
