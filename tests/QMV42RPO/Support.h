#pragma once
// Helpers of the report options tests: file bytes, an error recorder and a
// report options file made by the library.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "QMV42RPO/CReportOptions.h"
#include "vb/Trap.h"

namespace rpotest {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PutLe16(Bytes& bytes, std::size_t offset, int16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

inline void PutLe32(Bytes& bytes, std::size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

// Every OnError an event raised, in order.
struct ErrorLog {
  struct Entry {
    int32_t number;
    std::string description, library, cls, procedure;
  };
  std::vector<Entry> entries;
  vb::Connection connection;

  explicit ErrorLog(vb::ErrorEvent& event)
      : connection(event.Connect(
            [this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls, std::string_view proc) {
              entries.push_back({e.Number, e.Description, std::string(lib), std::string(cls), std::string(proc)});
            })) {}

  bool empty() const { return entries.empty(); }
  std::vector<std::string> Procedures() const {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.procedure);
    return names;
  }
};

// A new report options file in `folder` (made when missing), created by the
// library the way a host does it.
inline std::filesystem::path NewReportFile(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const auto path = folder / QMV42RPO::ReportOptionsFileName("QRD41");
  QMV42RPO::CReportOptions options;
  options.SetContext(QMV42RPO::REPORT_CONTEXT::WeatherReports);
  options.SetFileName(path);
  if (!options.Load()) throw std::runtime_error("no report options file made at " + path.string());
  return path;
}

// File offsets of the sections of a new file.
inline constexpr std::size_t WeatherAt = 24, DesSysAt = 104, DesPltAt = 244, SimSysAt = 274, SimPlantAt = 364,
                             SimBldgAt = 440, NewFileLength = 494;

}  // namespace rpotest
