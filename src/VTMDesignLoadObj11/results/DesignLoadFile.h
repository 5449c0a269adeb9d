#pragma once
// The design load results of one air system and their file.
//
// DesignLoadResults is the result tree a calculation facade holds: the header,
// the design weather, the sizing summary, the system design loads, hourly
// loads and psychrometric states, and per zone its terminal sizing, hourly
// loads and design loads with one entry per space.
//
// The results file is the tree's records in one fixed order with nothing
// between them: no signature, no counts. Its structure follows the air
// system's zones and spaces, so a reader must already hold the tree for the
// same zones and spaces; Load checks the file's length against that shape
// before reading and refuses a file that does not match.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "VTMDesignLoadObj11/results/ObjectList.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "VTMDesignLoadObj11/results/ResultRecordClasses.h"
#include "dao/Database.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"
#include "vb/Trap.h"

namespace VTMDesignLoadObj11 {

// Bytes of the results file: the system part, then per zone its terminal
// sizing (80), hourly section (23120) and design section without spaces
// (34712), then per space its section, then per zone what its terminal gave
// it in each stored hour (289 records of 60 bytes), then per zone what
// condensed in it in each stored hour (289 records of 4 bytes). Files written
// before the terminal records were kept end after the spaces; those written
// before the water records were kept end after the terminal records.
inline constexpr int64_t SystemPartBytes = 191184;
inline constexpr int64_t ZoneBytes = 57912;
inline constexpr int64_t SpaceBytes = 1398;
inline constexpr int64_t ZoneTerminalBytes = 17340;
inline constexpr int64_t ZoneWaterBytes = 1156;

// Exactly the length of a results file for `zones` zones with `spaces` spaces in all.
constexpr int64_t DesignLoadFileSize(int64_t zones, int64_t spaces) {
  return SystemPartBytes + (ZoneBytes + ZoneTerminalBytes + ZoneWaterBytes) * zones + SpaceBytes * spaces;
}

// A results file the result tree it is read into cannot take: its length
// does not fit the tree, or it holds a value no calculation stores.
inline constexpr int32_t ErrResultsFileMismatch = vb::vbObjectError + 131;

// The prefix the desktop program gives the results files: the program code and "D".
std::string DesLoadFilePrefix();

// The results file name of air system `index`: the prefix, the index in
// upper-case hexadecimal with at least two digits, ".DAT" (prefix "QRD41D",
// index 10 -> "QRD41D0A.DAT"). An empty prefix gives an empty name.
std::string MakeDesFileName(std::string_view desLoadFilePrefix, int16_t index);

// The results file of air system `index` in the working folder; empty when
// the prefix is empty (no file is used then).
std::filesystem::path DesignLoadFilePath(const std::filesystem::path& workPath, std::string_view desLoadFilePrefix,
                                         int16_t index);

class DesignLoadResults {
 public:
  DesignLoadResults();
  DesignLoadResults(const DesignLoadResults&) = delete;
  DesignLoadResults& operator=(const DesignLoadResults&) = delete;

  // Relays the OnError of the header, the weather, the sizing summary and the
  // three system containers, names unchanged. Zone-level objects raise theirs
  // to nobody.
  vb::ErrorEvent OnError;

  CCDXXFileHeader& DXXFileHeader() { return *m_DxxFileHeader; }
  CCWthr& Weather() { return *m_Weather; }
  CCSSAir& SSAir() { return *m_SSAir; }
  CCDLAir& DLAir() { return *m_DLAir; }
  CCHLAir& HLAir() { return *m_HLAir; }
  CCSPAir& SPAir() { return *m_SPAir; }

  // One item per zone, zone 1 first.
  ObjectList<CCTSZone>& TSZones() { return m_colTSZone; }
  ObjectList<CCHLZone>& HLZones() { return m_colHLZone; }
  ObjectList<CCDLZone>& DLZones() { return m_colDLZone; }

  // Takes over what a space load engine built during a run.
  void SetDLAir(std::unique_ptr<CCDLAir> dlAir);
  void SetHLZones(ObjectList<CCHLZone> zones) { m_colHLZone = std::move(zones); }
  void SetDLZones(ObjectList<CCDLZone> zones) { m_colDLZone = std::move(zones); }

  // Empties the three zone lists, then builds for zone k (k = 1 to the count
  // of `spacesPerZone`) one design-load entry with spacesPerZone[k - 1] space
  // entries, one terminal sizing and one hourly entry, all holding zeros.
  void BuildZones(std::span<const int16_t> spacesPerZone);

  // The length of the results file this tree writes and expects to read.
  int64_t FileSize() const;
  // The length of the same file as written before it kept the zones' terminal records.
  int64_t FileSizeWithoutTerminals() const;
  // The length of the same file as written before it kept the zones' water records.
  int64_t FileSizeWithoutWater() const;

  // What a file holds after the spaces: written before the terminal
  // records were kept, before the water records were, or all of it.
  enum class Sections { DesignOnly, WithTerminals, All };

  // Writes or reads every record from the file's first byte in file order.
  // True when every record moved; a record that fails reports itself through
  // its OnError and the walk goes on. A file without the zones' terminal or
  // water records leaves them as they are. Load raises ErrResultsFileMismatch,
  // naming the file, the value and its byte, when a record read holds a
  // Single or Double that is not finite (NaN or an infinity), a value
  // outside the limits every calculation keeps it within (ResultLimits.h,
  // which the error then names), or, once the whole file is read, a
  // temperature, humidity ratio, airflow or heat beyond what the project it
  // holds gives (ResultBounds.h): the file is damaged, and the tree holds
  // what was read.
  [[nodiscard]] bool Save(vb::BinaryFile& file);
  [[nodiscard]] bool Load(vb::BinaryFile& file, Sections sections = Sections::All);

 private:
  template <class IO>
  bool Walk(vb::BinaryFile& file, IO io, Sections sections);

  std::unique_ptr<CCDXXFileHeader> m_DxxFileHeader = std::make_unique<CCDXXFileHeader>();
  std::unique_ptr<CCWthr> m_Weather = std::make_unique<CCWthr>();
  std::unique_ptr<CCSSAir> m_SSAir = std::make_unique<CCSSAir>();
  std::unique_ptr<CCHLAir> m_HLAir = std::make_unique<CCHLAir>();
  std::unique_ptr<CCSPAir> m_SPAir = std::make_unique<CCSPAir>();
  std::unique_ptr<CCDLAir> m_DLAir = std::make_unique<CCDLAir>();
  ObjectList<CCHLZone> m_colHLZone;
  ObjectList<CCTSZone> m_colTSZone;
  ObjectList<CCDLZone> m_colDLZone;
  vb::Connection m_DLAirRelay;
  vb::Connection m_relays[5];
};

// Writes the results file at `path`. The records go to a temporary file in
// the same folder, which replaces the old file only when every record was
// written and synced, through the save journal of the project's index
// database (so a program stopped at any moment leaves the old file or the
// new one); otherwise it is removed and the old file stays as it was.
// Returns false when a record failed; raises a vb::Error when the file
// cannot be created, written or renamed.
bool SaveDesignLoadFile(dao::Database& indexDatabase, const std::filesystem::path& path, DesignLoadResults& results);

// Reads the results file at `path` into the tree. Returns false, with no
// error, when the file does not exist, and false when a record failed.
// Raises ErrResultsFileMismatch, reading nothing, when the file's length is
// not the tree's FileSize() (nor that of a file written before the terminal
// records were kept, which leaves them at 0), and raises it naming the value
// when the file holds a number that is not finite; a tree without zones reads only the system part
// of a file that has zones (which is how a caller learns the stored
// calculation method before it knows the zones).
bool LoadDesignLoadFile(const std::filesystem::path& path, DesignLoadResults& results);

// Whether the results file at `path` exists and its length is one that
// LoadDesignLoadFile reads into the tree, without a word either way: a file
// that does not fit is one to calculate again.
bool DesignLoadFileFits(const std::filesystem::path& path, DesignLoadResults& results);

}  // namespace VTMDesignLoadObj11
