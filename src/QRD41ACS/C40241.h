#pragma once
// The version-4.0 translator: turns the file set of a version-4.0 project
// ("QRD40" file names) into the set of version 4.1 ("QRD41") in a folder
// that already holds a blank version-4.1 set and the version-4.1 index
// database made from the old one. Version 4.1 keeps the record layouts, so
// the data files are copied; the tree database is brought into this
// version's database format; every air system's sizing, simulation and
// change flags are cleared; every space gets the radiative/convective splits
// of its lighting, equipment, miscellaneous loads and people.

#include <cstdint>
#include <filesystem>
#include <string>

#include "QRD41ACS/Views.h"
#include "vb/Error.h"

namespace QRD41ACS {

class C40241 {
 public:
  C40241(StatusView& status, Notices& notices) : status_(status), notices_(notices) {}

  // True when every step succeeded; a failure has been shown to the user.
  // Either folder may end in a separator; both may be the same folder.
  bool Translate(const std::filesystem::path& sourcePath, const std::filesystem::path& destinationPath);

  // The suffix of an air system's file: "A", the index in upper-case
  // hexadecimal with at least two digits, ".DAT" (12 gives "0C.DAT").
  static std::string MakeSysFileSuffix(int16_t nIndex);

  // The radiative fraction of overhead lighting by fixture type (1 recessed
  // unvented, 2 recessed vented, 3 free hanging), and of people by activity
  // level (0 user-defined to 7 athletics); other values keep what they hold.
  static bool OverheadLightingSplit(int16_t fixture, float& split);
  static bool PeopleSplit(int16_t activityLevel, float& split);

 private:
  bool CheckSourcePath();
  bool CheckDestPath();
  bool CheckSet(std::filesystem::path& base, const char* prefix, bool withIndex, const char* caption);
  bool CountProgressUnits(int16_t& nNumUnits);
  bool CopyNOXLATFiles();
  void CopyDataFile(const std::string& suffix);
  bool ResetAirSystemFlags();
  bool TranslateZones();
  void Step();
  std::filesystem::path Source(const std::string& suffix) const;
  std::filesystem::path Destination(const std::string& suffix) const;
  void ShowErrorMsg(const std::string& message, const std::string& caption, const vb::ErrorInfo* pending = nullptr);

  StatusView& status_;
  Notices& notices_;
  std::filesystem::path sourceFolder_;
  std::filesystem::path destFolder_;
  int32_t progress_ = 1;
};

}  // namespace QRD41ACS
