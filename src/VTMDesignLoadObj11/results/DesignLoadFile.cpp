#include "VTMDesignLoadObj11/results/DesignLoadFile.h"

#include <cmath>
#include <optional>
#include <utility>

#include "ElementStore/RangeText.h"
#include "ElementStore/SaveJournal.h"
#include "ProjectSchema/ProjectFiles.h"
#include "VTMDesignLoadObj11/results/ResultBounds.h"
#include "VTMDesignLoadObj11/results/ResultIdentities.h"
#include "units/UnitConverter.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

namespace fs = std::filesystem;

std::string DesLoadFilePrefix() {
  return std::string(ProjectSchema::ProgramCode) + std::string(ProjectSchema::DesignLoadFileLetter);
}

std::string MakeDesFileName(std::string_view desLoadFilePrefix, int16_t index) {
  return ProjectSchema::SystemFileName(desLoadFilePrefix, index);
}

fs::path DesignLoadFilePath(const fs::path& workPath, std::string_view desLoadFilePrefix, int16_t index) {
  const std::string name = MakeDesFileName(desLoadFilePrefix, index);
  if (name.empty()) return {};
  return workPath / name;
}

DesignLoadResults::DesignLoadResults()
    : m_DLAirRelay(vb::Relay(m_DLAir->OnError, OnError)),
      m_relays{vb::Relay(m_DxxFileHeader->OnError, OnError), vb::Relay(m_Weather->OnError, OnError),
               vb::Relay(m_SSAir->OnError, OnError), vb::Relay(m_HLAir->OnError, OnError),
               vb::Relay(m_SPAir->OnError, OnError)} {}

void DesignLoadResults::SetDLAir(std::unique_ptr<CCDLAir> dlAir) {
  if (!dlAir) vb::Raise(vb::err::ObjectVariableNotSet);
  m_DLAir = std::move(dlAir);
  m_DLAirRelay = vb::Relay(m_DLAir->OnError, OnError);
}

void DesignLoadResults::BuildZones(std::span<const int16_t> spacesPerZone) {
  m_colDLZone.Clear();
  m_colTSZone.Clear();
  m_colHLZone.Clear();
  for (const int16_t spaces : spacesPerZone) {
    auto& zone = m_colDLZone.Add();
    for (int s = 1; s <= spaces; ++s) zone.DLSpaces().Add();
    m_colTSZone.Add();
    m_colHLZone.Add();
  }
}

int64_t DesignLoadResults::FileSizeWithoutTerminals() const {
  // Each list adds its own part, so a tree whose lists differ in length still
  // gets the length Save writes for it.
  int64_t size = SystemPartBytes + 80 * int64_t{m_colTSZone.Count()} + 23120 * int64_t{m_colHLZone.Count()};
  m_colDLZone.ForEach([&](const CCDLZone& zone) { size += 34712 + SpaceBytes * zone.DLSpaces().Count(); });
  return size;
}

int64_t DesignLoadResults::FileSizeWithoutWater() const {
  return FileSizeWithoutTerminals() + ZoneTerminalBytes * m_colHLZone.Count();
}

int64_t DesignLoadResults::FileSize() const { return FileSizeWithoutWater() + ZoneWaterBytes * m_colHLZone.Count(); }

template <class IO>
bool DesignLoadResults::Walk(vb::BinaryFile& file, IO io, Sections sections) {
  file.Seek(1);
  bool ok = io(*m_DxxFileHeader);
  ok = io(*m_Weather) && ok;
  ok = io(*m_SSAir) && ok;
  ok = io(*m_DLAir) && ok;
  ok = io(*m_HLAir) && ok;
  ok = io(*m_SPAir) && ok;
  ok = WalkAll(io, m_colTSZone, m_colHLZone, m_colDLZone) && ok;
  if (sections != Sections::DesignOnly)
    m_colHLZone.ForEach([&](const CCHLZone& zone) { ok = zone.WalkTerminals(io) && ok; });
  if (sections == Sections::All) m_colHLZone.ForEach([&](const CCHLZone& zone) { ok = zone.WalkWater(io) && ok; });
  return ok;
}

bool DesignLoadResults::Save(vb::BinaryFile& file) { return Walk(file, RecordSaver{file}, Sections::All); }

namespace {

// "within -105 to 140 °F"; "at 0 CFM or above" for limits with no upper end.
std::string LimitsText(const ElementStore::ValueRange& limits) {
  // The value beside it is the file's own, in inch-pound: so are its limits.
  if (!std::isinf(limits.high)) return "within " + ElementStore::RangeText(limits, units::kEnglish);
  const units::UnitDefinition* unit = units::FixedUnit(limits.unit);
  return "at " + vb::PrintNumber(limits.low, 'g', 7) + (unit ? " " + std::string(unit->EnglishLabel) : "") +
         " or above";
}

// "-inf at byte 2360, where a calculation stores a number"; a finite value
// says what it is and the limits it is held to.
std::string DamagedValueText(const DamagedValue& damaged) {
  const std::string held = vb::PrintNumber(damaged.value, 'g', 7) + " at byte " + std::to_string(damaged.byte);
  if (!damaged.limits) return held + ", where a calculation stores a number";
  return held + ", " + damaged.field + ", which a calculation keeps " + LimitsText(*damaged.limits);
}

// Walks the tree in file order, keeping the first value outside the bounds
// its project gives and the byte it stands at.
class BeyondBounds {
 public:
  BeyondBounds(const ResultBounds& bounds, std::optional<DamagedValue>& found) : bounds_(&bounds), found_(&found) {}

  template <class T>
  bool operator()(T& item) {
    if constexpr (requires { typename T::RecordType; }) {
      using Record = typename T::RecordType;
      if constexpr (requires(const Record& r) { FirstBeyond(r, *bounds_); }) {
        if (!*found_) {
          *found_ = FirstBeyond(item.GetStruct(), *bounds_);
          if (*found_) (*found_)->byte += byte_;
        }
      }
      byte_ += static_cast<int64_t>(vb::PackedSize<Record>());
      return true;
    } else {
      return item.Walk(*this);
    }
  }

 private:
  const ResultBounds* bounds_;
  std::optional<DamagedValue>* found_;
  int64_t byte_ = 0;
};

// Walks the tree in file order to the byte the record of one of its objects starts at.
class RecordPlace {
 public:
  RecordPlace(const void* item, int64_t& found) : item_(item), found_(&found) {}

  template <class T>
  bool operator()(T& item) {
    if constexpr (requires { typename T::RecordType; }) {
      if (static_cast<const void*>(&item) == item_) *found_ = byte_;
      byte_ += static_cast<int64_t>(vb::PackedSize<typename T::RecordType>());
      return true;
    } else {
      return item.Walk(*this);
    }
  }

 private:
  const void* item_;
  int64_t* found_;
  int64_t byte_ = 0;
};

}  // namespace

bool DesignLoadResults::Load(vb::BinaryFile& file, Sections sections) {
  std::optional<DamagedValue> damaged;
  const bool read = Walk(file, RecordLoader{file, &damaged}, sections);
  // What the project gives its temperatures, airflows and heat follows from
  // values of the whole file, each held to its own limits above.
  // A tree without zones reads the system part only, to learn the method.
  if (!damaged && m_colDLZone.Count() > 0) Walk(file, BeyondBounds(BoundsOf(*this), damaged), sections);
  // Then what its records hold of one another: each record whole, within
  // its bounds and holding its own totals, so the copy that differs is the one damaged.
  if (!damaged && m_colDLZone.Count() > 0) {
    if (std::optional<DamagedCopy> copy = FirstDamagedCopy(*this)) {
      int64_t place = 0;
      Walk(file, RecordPlace(copy->record, place), sections);
      damaged = copy->value;
      damaged->byte += place;
    }
  }
  if (damaged)
    vb::Raise(ErrResultsFileMismatch, "The design load results file " + file.Path().filename().string() +
                                          " is damaged: it holds " + DamagedValueText(*damaged) +
                                          ". Calculate the air system again.");
  return read;
}

bool SaveDesignLoadFile(dao::Database& indexDatabase, const fs::path& path, DesignLoadResults& results) {
  ElementStore::FinishSaves(indexDatabase);
  const fs::path target = vb::ResolveCase(path);  // replace an existing file under its own spelling
  return ElementStore::WriteFileBeside(indexDatabase, target, [&](vb::BinaryFile& file) { return results.Save(file); });
}

namespace {

// What a file of `length` bytes holds for `results`, today's or an older
// one's; none when its length fits neither.
std::optional<DesignLoadResults::Sections> SectionsOfLength(int64_t length, const DesignLoadResults& results,
                                                            bool systemPartOnly) {
  using Sections = DesignLoadResults::Sections;
  if (systemPartOnly) return length >= results.FileSize() ? std::optional(Sections::All) : std::nullopt;
  if (length == results.FileSize()) return Sections::All;
  if (length == results.FileSizeWithoutWater()) return Sections::WithTerminals;
  if (length == results.FileSizeWithoutTerminals()) return Sections::DesignOnly;
  return std::nullopt;
}

bool SystemPartOnly(DesignLoadResults& results) {
  return results.DLZones().Count() == 0 && results.HLZones().Count() == 0 && results.TSZones().Count() == 0;
}

}  // namespace

bool DesignLoadFileFits(const fs::path& path, DesignLoadResults& results) {
  if (!vb::FileExists(path)) return false;
  const vb::BinaryFile file(vb::ResolveCase(path));
  return SectionsOfLength(file.LOF(), results, SystemPartOnly(results)).has_value();
}

bool LoadDesignLoadFile(const fs::path& path, DesignLoadResults& results) {
  if (!vb::FileExists(path)) return false;
  vb::BinaryFile file(vb::ResolveCase(path));
  const int64_t length = file.LOF();
  const std::optional<DesignLoadResults::Sections> sections =
      SectionsOfLength(length, results, SystemPartOnly(results));
  if (!sections)
    vb::Raise(ErrResultsFileMismatch,
              "The design load results file " + path.filename().string() + " holds " + std::to_string(length) +
                  " bytes, but the air system's zones and spaces need " + std::to_string(results.FileSize()) +
                  " bytes. Calculate the air system again.");
  return results.Load(file, *sections);
}

}  // namespace VTMDesignLoadObj11
