#pragma once
// The conversion of a version-3.0 project database into a project's files:
// the design weather, one space per old zone with the library elements it
// needs, one air system per old air handler, their project tree rows, and the
// log of what the user must check. The caller gives it a folder holding a
// blank project set; the open project is the caller's to replace.

#include <filesystem>
#include <ostream>
#include <string>

#include "QRD41/model/conversion/ConversionContext.h"

namespace QRD41::conversion {

class cDataConversion {
 public:
  cDataConversion(ConversionProgress& progress, std::ostream& log) : progress_(progress), log_(log) {}

  // True only when the weather, the zones and the air systems were all
  // converted into the project files of `workFolder` (named with
  // `filePrefix`); `programFolder` holds the old city lookup and the air
  // system templates. A source that names no file converts nothing.
  bool StartConversion(const std::filesystem::path& sourcePath, const std::filesystem::path& workFolder,
                       const std::string& filePrefix, const std::filesystem::path& programFolder);

 private:
  void WriteBanner(ConversionContext& context);

  ConversionProgress& progress_;
  std::ostream& log_;
};

// The first three lines of a conversion log, which the command writes.
void WriteLogHeading(std::ostream& log);

}  // namespace QRD41::conversion
