#pragma once
// One air system of a project: its header, input records, zones and results,
// kept in its own file ("<prefix><index in hexadecimal>.DAT" in the working
// folder) and in its AirSystemIndex row and link rows of the project's index
// database.
//
//   CAirSystem system;
//   system.SetDBHandle(db);                 // the project's open index database
//   system.SetWorkPath(workFolder);
//   system.SetFilePrefix("QRD41A");
//   system.SetDefFileName("QRD41A00.Dat");  // template read by CreateDefault
//   system.SetMask(0x3FFFFF);               // header, inputs and sizing
//   system.Load(3);  ...  system.GetCoolSys().SetCoilBypass(0.1f);  ...  system.Save();
//
// The mask (m_lCurMask) chooses which groups of records Load and Save move:
// the header (bit 0), the inputs with the zones and the link rows (bits 1 to
// 18), the sizing results (bits 19 to 21) and the simulation results (bits
// 22 to 24); any bit of a group selects the whole group. Every getter answers
// the system's own record object, the same one on every call. The records'
// OnError events come out of the system's OnError unchanged (those of the
// zone entries and of the unmet-load record excepted), and every public
// procedure reports its own failures there under "CAirSystem".

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ElementStore/RecordCheck.h"
#include "VTMSystemObj10/AirSystemLimits.h"
#include "VTMSystemObj10/Enums.h"
#include "VTMSystemObj10/InputRecords.h"
#include "VTMSystemObj10/SimulationRecords.h"
#include "VTMSystemObj10/SizingRecords.h"
#include "dao/Database.h"
#include "vb/BinaryFile.h"
#include "vb/Event.h"
#include "vb/Trap.h"

namespace VTMSystemObj10 {

class CAirSystem final : public AirSystemParent {
 public:
  CAirSystem();
  CAirSystem(const CAirSystem&) = delete;
  CAirSystem& operator=(const CAirSystem&) = delete;
  ~CAirSystem();

  // True while this object is filled as a copy: Load then leaves it unsaved (index 0).
  bool m_bCloning = false;
  // The record groups Load and Save move (SysConstMask bits); stored as given.
  int32_t m_lCurMask = 0;

  vb::ErrorEvent OnError;
  // Raised before the plants and buildings that depend on the system are
  // marked as changed; a handler that sets the argument True does the marking itself.
  vb::Event<bool&> OnUpdateDependencies;

  // ---- Where the system is stored ----

  // The folder of the system files, always ending in a separator once set.
  const std::string& WorkPath() const { return workPath_; }
  void SetWorkPath(std::string_view value);
  // The program code and "A": the system files' names start with it.
  const std::string& FilePrefix() const { return filePrefix_; }
  void SetFilePrefix(std::string_view value) { filePrefix_ = value; }
  // The template CreateDefault reads, relative to WorkPath.
  const std::string& DefFileName() const { return defFileName_; }
  void SetDefFileName(std::string_view value) { defFileName_ = value; }
  // The design load results file; Delete sets it to the file it removed.
  const std::string& DLFileName() const { return dlFileName_; }
  void SetDLFileName(std::string_view value) { dlFileName_ = value; }

  // The project's index database, shared with the caller (never opened or
  // closed here); an unopened handle lets go of it.
  dao::Database& GetDBHandle() { return db_; }
  void SetDBHandle(const dao::Database& DB) { db_ = DB; }

  // The system's nIndex in AirSystemIndex; 0 while it is not stored.
  int32_t Index() const { return index_; }
  bool DesHasChanged() const { return desHasChanged_; }
  void SetDesHasChanged(bool value) { desHasChanged_ = value; }
  bool SimHasChanged() const { return simHasChanged_; }
  void SetSimHasChanged(bool value) { simHasChanged_ = value; }

  // Clears the bits 0 to 24 named in lMaskRemove, then sets those named in
  // lMaskAdd; bits 25 to 31 of the mask stay as they are.
  void SetMask(int32_t lMaskAdd, int32_t lMaskRemove = 0);
  void SetMask(SysConstMask lMaskAdd, SysConstMask lMaskRemove = SysConstMask::CCM_NOTHING) {
    SetMask(static_cast<int32_t>(lMaskAdd), static_cast<int32_t>(lMaskRemove));
  }

  // The file name of system n: FilePrefix, n in hexadecimal with at least two
  // digits, ".DAT"; empty without a prefix.
  std::string MakeSysFileName(int16_t n) const;
  // The name of system n's design load results file: "D" in place of the
  // prefix's last letter, the same digits.
  std::string MakeDLFileName(int16_t n) const;

  // ---- Storing ----

  // Loads stored system nRecNum: its change flags, and the groups of the mask
  // from its file, dropping references to spaces, schedules, a tower or a
  // boiler whose link row is gone. False without an event when the system
  // has no AirSystemIndex row; False after OnError ("Load()") when its file is
  // missing (53), too short for a group (62), or another step fails. A mask
  // without the header loads nothing and answers False.
  [[nodiscard]] bool Load(int16_t nRecNum);
  // Load for the air system form: the inputs are taken as stored, unchecked,
  // for HeldRefusals to list what their limits refuse and the form to mark
  // it; the save refuses them until corrected. A header no system can have
  // is refused still: the rest of the file cannot be placed without it.
  [[nodiscard]] bool LoadAsStored(int16_t nRecNum);
  // What the system as held holds that its limits refuse: empty when every
  // field holds, and a save then stores it.
  ElementStore::Refusals HeldRefusals();
  // For the air system form, after LoadAsStored: gives each field the form
  // does not show, where its limits refuse its value, the value a new system
  // of its type has (that of `defaults`), and answers what it replaced.
  std::vector<ReplacedValue> ReplaceValuesNotShown(CAirSystem& defaults);
  // A zone's space the last load dropped: one no longer linked to the
  // system, deleted from the project or named by a damaged file or link row.
  // The zone is held without it, and a save stores it so: a caller that saves
  // says so first.
  struct DroppedSpace {
    int16_t zone;
    int16_t space;
  };
  const std::vector<DroppedSpace>& DroppedSpaces() const { return droppedSpaces_; }
  // What a drop is, for the engineer: the zone as the form names it, the
  // space, and why it is no longer the zone's.
  std::string DroppedSpaceText(const DroppedSpace& dropped);
  // Reads and saves of this object take the inputs as stored, unchecked: an
  // older version's systems carried over as they were, which the upgrade
  // names for the engineer to correct.
  void TakeRecordsAsStored() { recordsAsStored_ = true; }

  // Stores the system: its AirSystemIndex row, its file with the groups of
  // the mask and, with the input group, its link rows and the change flags of
  // the plants and buildings that hold it, all in one transaction. A new
  // system takes the first free index. The file is written beside the old one
  // and put in its place only after the commit, so a failure keeps the stored
  // system as it was; a failed save also leaves Index as it was, so a retry
  // stores the same system. bSaveAfterCalculations: the caller stores
  // calculated results and the inputs did not change (the sizing and output
  // flags then stay). False without an event when the header is not in the
  // mask, the stored row is gone or another system already has the name.
  [[nodiscard]] bool Save(bool bSaveAfterCalculations = false);

  // The smallest positive index no stored system uses; 0 after a failure.
  int32_t GetFreeIndex();

  // Fills the header, inputs, zones and sizing records from the template
  // WorkPath/DefFileName, whatever the mask; the result is a new, unsized
  // system (index 0, change flags clear). A missing template is File not
  // found (53) and changes nothing.
  [[nodiscard]] bool CreateDefault();
  // CreateDefault keeping the index: the system takes another type's template.
  bool FollowUpTypeChange();

  // A new, unsaved system: a copy of this one, or with nIndex stored system
  // nIndex loaded under this one's mask; either way named after this one's
  // name ("Copy of ..."). Shares the database and the hourly results.
  std::unique_ptr<CAirSystem> Clone(std::optional<int32_t> nIndex = std::nullopt);

  // Removes stored system nRecNum (this system's index when omitted): its
  // AirSystemIndex row and its rows of every link table, after marking the
  // plants and buildings that held it, in one transaction; then its file and
  // its design load results file. Ends with Reset(true).
  [[nodiscard]] bool Delete(std::optional<int32_t> nRecNum = std::nullopt);

  // Index 0; with bResetAll also an unnamed header, no template and clear
  // change flags. Records and zones keep their content.
  void Reset(bool bResetAll = true);

  // Writes the header, input, zone and sizing records into a template file
  // at `path` (the layout CreateDefault reads), with the coil flags and zone
  // space counts derived as a save derives them. Raises vb::Error on failure.
  void SaveTemplate(const std::filesystem::path& path);

  // ---- The records ----

  CCAirSystem& GetAirSystem() { return m_AirSystem; }
  CCCoolData& GetCoolSys() override { return m_CoolSys; }
  CCHeatData& GetHeatSys() override { return m_HeatSys; }
  CCOutdoorVent& GetOutVent() override { return m_OutVent; }
  CCSupplyDuct& GetSupplyDuct() { return m_SupplyDuct; }
  CCRetPlenum& GetRetPlenum() { return m_RetPlenum; }
  CCFanData& GetSupplyFan() override { return m_SupplyFan; }
  CCFanData& GetReturnFan() override { return m_ReturnFan; }
  CCFanData& GetSupplyFan2() override { return m_SupplyFan2; }
  CCEconomizerData& GetEconomizer() { return m_Economizer; }
  CCCoilData& GetPreheatCoil() override { return m_PreheatCoil; }
  CCCoilData& GetPrecoolCoil() override { return m_PrecoolCoil; }
  CCHumidityData& GetHumidity() override { return m_Humidity; }
  CCDehumidData& GetDehumid() override { return m_Dehumid; }
  CCVentReclaim& GetVentReclaim() override { return m_VentReclaim; }
  CCSafetyFactor& GetSafetyFactor() { return m_SafetyFactor; }
  CCZoneSchedule& GetZoneSchedule() override { return m_ZoneSchedule; }
  CCWCSystemData& GetWCSystemData() override { return m_WCData; }
  CCAirSizing& GetAirSizing() { return m_AirSizing; }
  CCCoilSize& GetCoilSize() { return m_CoilSize; }
  CCSysUnmetLoads& GetUnmetLoads() { return m_UnmetLoads; }
  CCSysHourlySimData& GetHourlySimData() { return m_HourlySimData; }

  // Zone nIndex (from 1) and its sizing and temperature records; outside 1 to
  // the zone count, Invalid procedure call (5) through OnError and nullptr.
  CCZoneData* GetZoneData(int16_t nIndex) override;
  CCZoneSizingData* GetZoneSizing(int16_t nIndex);
  CCZoneTemperature* GetZoneTemperature(int16_t Index);

 private:
  struct Zone;

  // ---- Owner services the header calls through OnGetParent ----
  int16_t ResizeZoneData(int16_t n) override;
  std::optional<int16_t> BoilerFuelType(int32_t boilerId) override;
  void ResetHourlySimData(int16_t seriesCount) override;

  vb::ErrorSource Errors() const { return {&OnError, LibraryName, "CAirSystem"}; }
  void Subscribe();
  int16_t ZoneCount() const { return static_cast<int16_t>(zones_.size()); }
  Zone& ZoneAt(int16_t n);

  std::filesystem::path FilePath(std::string_view name) const;
  std::filesystem::path SystemFilePath(int32_t index) const;
  // The check of this system's inputs, stored in `file`; with `listing`, it
  // lists what it refuses.
  ElementStore::RecordCheck CheckOfInputs(const std::filesystem::path& file,
                                          ElementStore::Refusals* listing = nullptr) const;

  [[nodiscard]] bool LoadSystem(int16_t nRecNum);
  [[nodiscard]] bool LoadGroups(vb::BinaryFile& file);
  [[nodiscard]] bool ReadInputGroup(vb::BinaryFile& file);
  [[nodiscard]] bool ReadSizingGroup(vb::BinaryFile& file);
  [[nodiscard]] bool ReadSimulationGroup(vb::BinaryFile& file);
  void DropDanglingReferences();

  bool StoreSystem(bool bSaveAfterCalculations, bool& committed);
  bool NameTakenByAnother(dao::Recordset& row);
  void WriteIndexRow(dao::Recordset& row) const;
  void MarkInputsChanged();
  void RebuildLinks();
  [[nodiscard]] bool WriteGroups(vb::BinaryFile& file, int32_t mask, bool clearOutputs);

  [[nodiscard]] bool ReadTemplate();
  static int32_t GetFreeIndexOf(dao::Database& db);
  [[nodiscard]] bool UpdateDependencies();
  void CopyInto(CAirSystem& target);
  void RemoveFiles();

  // In file order: header, then the seventeen input records (rows 1 to 18).
  CCAirSystem m_AirSystem;
  CCCoolData m_CoolSys;
  CCHeatData m_HeatSys;
  CCOutdoorVent m_OutVent;
  CCSupplyDuct m_SupplyDuct;
  CCRetPlenum m_RetPlenum;
  CCFanData m_SupplyFan;
  CCFanData m_ReturnFan;
  CCFanData m_SupplyFan2;
  CCEconomizerData m_Economizer;
  CCCoilData m_PreheatCoil;
  CCCoilData m_PrecoolCoil;
  CCHumidityData m_Humidity;
  CCDehumidData m_Dehumid;
  CCVentReclaim m_VentReclaim;
  CCSafetyFactor m_SafetyFactor;
  CCZoneSchedule m_ZoneSchedule;
  CCWCSystemData m_WCData;
  CCAirSizing m_AirSizing;
  CCCoilSize m_CoilSize;
  CCSysUnmetLoads m_UnmetLoads;
  CCSysHourlySimData m_HourlySimData;
  // Zone k's record, sizing and temperature entries together: the three
  // lists cannot fall out of step.
  std::vector<std::unique_ptr<Zone>> zones_;

  std::string workPath_;
  std::string filePrefix_;
  std::string defFileName_;
  std::string dlFileName_;
  dao::Database db_;
  int32_t index_ = 0;
  bool desHasChanged_ = false;
  bool inputsAsStored_ = false;  // set while LoadAsStored reads
  bool recordsAsStored_ = false;  // TakeRecordsAsStored: reads and saves check no input
  bool simHasChanged_ = false;
  std::vector<DroppedSpace> droppedSpaces_;

  std::vector<vb::Connection> subscriptions_;

  template <class F>
  static void ForEachInputRecord(F&& f);
};

}  // namespace VTMSystemObj10
