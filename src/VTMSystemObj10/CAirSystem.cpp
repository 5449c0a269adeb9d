#include "VTMSystemObj10/CAirSystem.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>

#include "Corux232/CoruxList.h"
#include "Corux232/CoruxUtility.h"
#include "ElementStore/ChangeCascade.h"
#include "ElementStore/SaveJournal.h"
#include "ProjectSchema/ProjectFiles.h"
#include "VTMSystemObj10/AirSystemLimits.h"
#include "dao/DBEngine.h"
#include "dao/Recordset.h"
#include "dao/Transaction.h"
#include "vb/Convert.h"
#include "vb/PendingFile.h"

namespace fs = std::filesystem;

namespace VTMSystemObj10 {

struct CAirSystem::Zone {
  CCZoneData data;
  CCZoneSizingData sizing;
  CCZoneTemperature temperature;
};

namespace {

bool Selects(int32_t mask, SysConstMask group) { return (mask & static_cast<int32_t>(group)) != 0; }

dao::Recordset OpenIndexTable(dao::Database& db) {
  return db.OpenRecordset("SELECT * FROM AirSystemIndex ORDER BY nIndex ASC");
}

// ---- The air system file ----

// 1-based positions of the groups that follow the zone records.
int64_t SizingPosition(int16_t zones) {
  return FirstZonePosition() + int64_t{zones} * static_cast<int64_t>(CCZoneData::RecordLength());
}
int64_t SimulationPosition(int16_t zones) {
  return SizingPosition(zones) + static_cast<int64_t>(CCAirSizing::PackedLength() + CCCoilSize::PackedLength()) +
         int64_t{zones} * static_cast<int64_t>(CCZoneSizingData::PackedLength());
}
int64_t SimulationEnd(int16_t zones, int16_t outputs) {
  return SimulationPosition(zones) + int64_t{zones} * static_cast<int64_t>(CCZoneTemperature::PackedLength()) +
         static_cast<int64_t>(CCSysUnmetLoads::PackedLength()) +
         int64_t{std::max<int16_t>(outputs, 0)} * static_cast<int64_t>(CCSysHourlyResults::PackedLength());
}

// A group that the file does not hold whole is damage, not records of zeros.
// An empty file holds none of them: it is named so, not as a header of
// zeros whose system type no system has.
void RequireUpTo(vb::BinaryFile& file, int64_t end, std::string_view part) {
  if (file.LOF() >= end - 1) return;
  const std::string damage = file.LOF() == 0 ? " is empty: it holds none of the system's records."
                                             : " ends inside its " + std::string(part) + ".";
  vb::Raise(vb::err::InputPastEndOfFile,
            "The air system file " + file.Path().filename().string() + damage + " Restore the project from a copy.");
}

// The content of `source`, when it exists, at the start of the empty `file`.
void CopyContent(const fs::path& source, vb::BinaryFile& file) {
  if (!vb::FileExists(source)) return;
  vb::BinaryFile old(vb::ResolveCase(source));
  std::vector<uint8_t> bytes(static_cast<std::size_t>(old.LOF()));
  old.Get(1, bytes);
  file.Put(1, bytes);
}

// ---- Link tables ----

// The link tables naming the elements an air system uses (by System_ID),
// each with the column of the element.
using ElementLink = ElementStore::LinkColumn;
constexpr ElementLink kSpaceLinks{"System_Space_Links", "Space_ID"};
constexpr ElementLink kScheduleLinks{"System_Schedule_Links", "Schedule_ID"};
constexpr ElementLink kTowerLinks{"System_Tower_Links", "Tower_ID"};
constexpr ElementLink kBoilerLinks{"System_Boiler_Links", "Boiler_ID"};

// The rows that go with a deleted air system.
constexpr ElementStore::LinkColumn kRowsOfSystem[] = {
    {"AirSystemIndex", "nIndex"},          {"Building_System_Links", "System_ID"},
    {"Plant_System_Links", "System_ID"},   {"System_Schedule_Links", "System_ID"},
    {"System_Space_Links", "System_ID"},   {"System_Tower_Links", "System_ID"},
    {"System_Boiler_Links", "System_ID"},
};

std::set<int32_t> LinkedElements(dao::Database& db, ElementLink link, int32_t system) {
  const Corux232::CoruxList ids = ElementStore::LinkedIds(db, {link.table, "System_ID"}, system, link.column);
  std::set<int32_t> linked;
  for (int i = 1; i <= ids.Count(); ++i) linked.insert(static_cast<int32_t>(ids.Number(i)));
  return linked;
}

void ReplaceLinks(dao::Database& db, ElementLink link, int32_t system, const std::set<int32_t>& elements) {
  const std::vector<int32_t> ids(elements.begin(), elements.end());
  ElementStore::ReplaceLinkRows(db, {link.table, link.column}, "System_ID", system, ids);
}

// ---- Zone space lists ----

// The space in slot j of a zone; a slot beyond the 50 holds none.
int16_t SpaceInSlot(const ZoneDataRecord& zone, int32_t j) {
  return ZoneDataRecord{}.SpaceID.InBounds(j) ? zone.SpaceID[j] : int16_t{0};
}

// The spaces of slots 1 to TotalSpacesInZone that are above 0.
void AddListedSpaces(const ZoneDataRecord& zone, std::set<int32_t>& spaces) {
  for (int32_t j = 1; j <= zone.TotalSpacesInZone; ++j)
    if (SpaceInSlot(zone, j) > 0) spaces.insert(SpaceInSlot(zone, j));
}

// Moves the spaces of all 50 slots up to the front with their multipliers,
// empties the slots behind them and counts them as the zone's spaces.
void CloseUpSpaces(ZoneDataRecord& r) {
  int16_t count = 0;
  for (int slot = 1; slot <= r.SpaceID.Upper; ++slot) {
    if (r.SpaceID[slot] == 0) continue;
    ++count;
    r.SpaceID[count] = r.SpaceID[slot];
    r.SpaceMultiplier[count] = r.SpaceMultiplier[slot];
  }
  for (int slot = count + 1; slot <= r.SpaceID.Upper; ++slot) r.SpaceID[slot] = r.SpaceMultiplier[slot] = 0;
  r.TotalSpacesInZone = count;
}

// Empties the listed slots whose space is no longer linked to the system,
// noting each space dropped (an empty listed slot drops none); when any slot
// was emptied, moves the remaining spaces of all 50 slots up to the front
// with their multipliers.
void DropUnlinkedSpaces(CCZoneData& zone, int16_t zoneNumber, const std::set<int32_t>& linked,
                        std::vector<CAirSystem::DroppedSpace>& droppedSpaces) {
  ZoneDataRecord r = zone.GetStruct();
  bool dropped = false;
  for (int32_t j = 1; j <= r.TotalSpacesInZone; ++j) {
    const int16_t space = SpaceInSlot(r, j);
    if (linked.contains(space)) continue;
    dropped = true;
    if (space > 0) droppedSpaces.push_back({zoneNumber, space});
    if (r.SpaceID.InBounds(j)) r.SpaceID[j] = 0;
  }
  if (!dropped) return;
  CloseUpSpaces(r);
  zone.SetStruct(r);
}

}  // namespace

// The seventeen input records in file order.
template <class F>
void CAirSystem::ForEachInputRecord(F&& f) {
  f(&CAirSystem::m_CoolSys);
  f(&CAirSystem::m_HeatSys);
  f(&CAirSystem::m_OutVent);
  f(&CAirSystem::m_SupplyDuct);
  f(&CAirSystem::m_RetPlenum);
  f(&CAirSystem::m_SupplyFan);
  f(&CAirSystem::m_ReturnFan);
  f(&CAirSystem::m_SupplyFan2);
  f(&CAirSystem::m_Economizer);
  f(&CAirSystem::m_PreheatCoil);
  f(&CAirSystem::m_PrecoolCoil);
  f(&CAirSystem::m_Humidity);
  f(&CAirSystem::m_Dehumid);
  f(&CAirSystem::m_VentReclaim);
  f(&CAirSystem::m_SafetyFactor);
  f(&CAirSystem::m_ZoneSchedule);
  f(&CAirSystem::m_WCData);
}

// ---- Construction and the records' events ----

CAirSystem::CAirSystem() {
  Subscribe();
  SetMask(SysConstMask::CCM_HEADERMASK, SysConstMask::CCM_NOTHING);
  Reset(true);
}

CAirSystem::~CAirSystem() = default;

void CAirSystem::Subscribe() {
  const auto subscribe = [this](auto& record) {
    subscriptions_.push_back(vb::Relay(record.OnError, OnError));
    subscriptions_.push_back(record.OnGetParent.Connect([this](AirSystemParent*& parent) { parent = this; }));
  };
  subscribe(m_AirSystem);
  ForEachInputRecord([&](auto member) { subscribe(this->*member); });
  // The result records never ask for their owner; only their errors are passed on.
  subscriptions_.push_back(vb::Relay(m_AirSizing.OnError, OnError));
  subscriptions_.push_back(vb::Relay(m_CoilSize.OnError, OnError));
  subscriptions_.push_back(vb::Relay(m_HourlySimData.OnError, OnError));
}

// ---- Properties ----

void CAirSystem::SetWorkPath(std::string_view value) {
  workPath_ = value;
  if (workPath_.empty() || workPath_.back() != fs::path::preferred_separator) workPath_ += fs::path::preferred_separator;
}

void CAirSystem::SetMask(int32_t lMaskAdd, int32_t lMaskRemove) {
  constexpr uint32_t kGroupBits = static_cast<uint32_t>(SysConstMask::CCM_MASKALL);
  uint32_t mask = static_cast<uint32_t>(m_lCurMask);
  mask &= ~(static_cast<uint32_t>(lMaskRemove) & kGroupBits);
  mask |= static_cast<uint32_t>(lMaskAdd) & kGroupBits;
  m_lCurMask = static_cast<int32_t>(mask);
}

std::string CAirSystem::MakeSysFileName(int16_t n) const { return ProjectSchema::SystemFileName(filePrefix_, n); }

std::string CAirSystem::MakeDLFileName(int16_t n) const {
  if (filePrefix_.empty()) return {};
  return ProjectSchema::SystemFileName(
      filePrefix_.substr(0, filePrefix_.size() - 1) + std::string(ProjectSchema::DesignLoadFileLetter), n);
}

fs::path CAirSystem::FilePath(std::string_view name) const { return fs::path(workPath_) / name; }

fs::path CAirSystem::SystemFilePath(int32_t index) const { return FilePath(MakeSysFileName(vb::ToInt16(index))); }

void CAirSystem::Reset(bool bResetAll) {
  index_ = 0;
  if (!bResetAll) return;
  // A name that starts with NUL makes the next save give the default name.
  m_AirSystem.SetName(std::string_view("\0", 1));
  defFileName_.clear();
  desHasChanged_ = false;
  simHasChanged_ = false;
}

// ---- Zones ----

CAirSystem::Zone& CAirSystem::ZoneAt(int16_t n) {
  if (n < 1 || n > ZoneCount())
    vb::Raise(vb::err::InvalidProcedureCall, "The air system has no zone " + std::to_string(n) + ".");
  return *zones_[static_cast<std::size_t>(n - 1)];
}

CCZoneData* CAirSystem::GetZoneData(int16_t nIndex) {
  return vb::Trap(Errors(), "GetZoneData()", static_cast<CCZoneData*>(nullptr), [&] { return &ZoneAt(nIndex).data; });
}

CCZoneSizingData* CAirSystem::GetZoneSizing(int16_t nIndex) {
  return vb::Trap(Errors(), "GetZoneSizing()", static_cast<CCZoneSizingData*>(nullptr),
                  [&] { return &ZoneAt(nIndex).sizing; });
}

CCZoneTemperature* CAirSystem::GetZoneTemperature(int16_t Index) {
  return vb::Trap(Errors(), "GetZoneTemperature()", static_cast<CCZoneTemperature*>(nullptr),
                  [&] { return &ZoneAt(Index).temperature; });
}

// The zones that stay keep their place and content; a zone added after the
// first is a copy of zone 1 named after its position. Answers the number of
// zones held afterwards, also after a failure.
int16_t CAirSystem::ResizeZoneData(int16_t n) {
  vb::TrapVoid(Errors(), "ResizeZoneData()", [&] {
    while (ZoneCount() > std::max<int16_t>(n, 0)) zones_.pop_back();
    if (n < 0) vb::Raise(vb::err::InvalidProcedureCall, "An air system cannot hold " + std::to_string(n) + " zones.");
    while (ZoneCount() < n) {
      zones_.push_back(std::make_unique<Zone>());
      if (ZoneCount() == 1) continue;
      CCZoneData& added = zones_.back()->data;
      added.CopyConstruct(zones_.front()->data);
      added.SetName("Zone " + std::to_string(ZoneCount()));
    }
  });
  return ZoneCount();
}

std::optional<int16_t> CAirSystem::BoilerFuelType(int32_t boilerId) {
  dao::Recordset row = db_.OpenRecordset("SELECT nFuelType FROM BoilerIndex WHERE nIndex = ?", {boilerId});
  if (row.Eof()) return std::nullopt;
  return row.Fields("nFuelType").AsInteger();
}

void CAirSystem::ResetHourlySimData(int16_t seriesCount) {
  m_HourlySimData.Clear();
  for (int16_t k = 1; k <= seriesCount; ++k)
    if (!m_HourlySimData.Add()) vb::Raise(vb::err::OutOfMemory);
}

// ---- Loading ----

bool CAirSystem::Load(int16_t nRecNum) {
  droppedSpaces_.clear();
  return vb::Trap(Errors(), "Load()", false, [&] { return LoadSystem(nRecNum); });
}

bool CAirSystem::LoadAsStored(int16_t nRecNum) {
  inputsAsStored_ = true;
  const bool loaded = Load(nRecNum);
  inputsAsStored_ = false;
  return loaded;
}

ElementStore::Refusals CAirSystem::HeldRefusals() {
  ElementStore::Refusals refusals;
  const fs::path file = SystemFilePath(index_);
  const ElementStore::RecordCheck check = CheckOfInputs(file, &refusals);
  check.Run([&] {
    RequireWithinLimits(m_AirSystem, check);
    RequireWithinLimits(*this, check);
  });
  return refusals;
}

std::string CAirSystem::DroppedSpaceText(const DroppedSpace& dropped) {
  const CCZoneData* zone = GetZoneData(dropped.zone);
  std::string text = zone ? AirSystemLimits::ZoneText(*zone, dropped.zone) : "zone " + std::to_string(dropped.zone);
  text[0] = 'Z';
  return text + " of the air system \"" + vb::Trim(m_AirSystem.Name()) + "\" holds the space " +
         std::to_string(dropped.space) +
         ", which is not linked to the air system in the project's index database (System_Space_Links): the "
         "space was deleted, or the air system's file or the database is damaged.";
}

std::vector<ReplacedValue> CAirSystem::ReplaceValuesNotShown(CAirSystem& defaults) {
  const fs::path file = SystemFilePath(index_);
  return ReplaceHiddenFieldsRefused(*this, defaults, CheckOfInputs(file));
}

ElementStore::RecordCheck CAirSystem::CheckOfInputs(const fs::path& file, ElementStore::Refusals* listing) const {
  return ElementStore::RecordCheck("Air system", m_AirSystem.Name(), 1, file, ElementStore::Mending::InItsForm,
                                   listing);
}

bool CAirSystem::LoadSystem(int16_t nRecNum) {
  // Every group's place in the file follows from the header's zone count.
  if (!Selects(m_lCurMask, SysConstMask::CCM_HEADERMASK)) return false;
  ElementStore::FinishSaves(db_);
  const fs::path path = FilePath(MakeSysFileName(nRecNum));
  if (!Corux232::CoruxUtility().FileExists(path)) vb::Raise(vb::err::FileNotFound, "File not found: " + path.string());
  vb::BinaryFile file(vb::ResolveCase(path));

  dao::Recordset rows = OpenIndexTable(db_);
  dao::Transaction transaction(dao::DefaultWorkspace());
  rows.FindFirst("nIndex = ?", {nRecNum});
  if (rows.NoMatch()) return false;
  index_ = rows.Fields("nIndex").AsLong();
  desHasChanged_ = rows.Fields("bDesHasChanged").AsBool();
  simHasChanged_ = rows.Fields("bSimHasChanged").AsBool();
  const bool loaded = LoadGroups(file);
  transaction.Commit();
  if (m_bCloning) index_ = 0;
  return loaded;
}

bool CAirSystem::LoadGroups(vb::BinaryFile& file) {
  RequireUpTo(file, 1 + static_cast<int64_t>(CCAirSystem::RecordLength()), "header");
  bool loaded = m_AirSystem.Load(file, 1);
  // The header's counts place every later record, and its type decides what
  // the zones may hold: a header no system can have is refused before the
  // zones are sized by it.
  RequireWithinLimits(m_AirSystem, CheckOfInputs(file.Path()));
  m_AirSystem.SetNumZones(m_AirSystem.NumZones());
  m_AirSystem.SetNumOutputs(m_AirSystem.NumOutputs());
  const bool inputs = Selects(m_lCurMask, SysConstMask::CCM_INPUTMASK);
  if (inputs) {
    loaded = ReadInputGroup(file) && loaded;
    DropDanglingReferences();
  }
  if (Selects(m_lCurMask, SysConstMask::CCM_SIZINGMASK)) loaded = ReadSizingGroup(file) && loaded;
  // An input no form can enter is refused, naming the system, the field and
  // the value, before anything calculates with it; the sizing results open
  // with inputs of the calculation, held with the rest.
  if (inputs && !inputsAsStored_ && !recordsAsStored_) RequireWithinLimits(*this, CheckOfInputs(file.Path()));
  if (Selects(m_lCurMask, SysConstMask::CCM_SIMULATIONMASK)) loaded = ReadSimulationGroup(file) && loaded;
  return loaded;
}

bool CAirSystem::ReadInputGroup(vb::BinaryFile& file) {
  RequireUpTo(file, SizingPosition(ZoneCount()), "input and zone records");
  file.Seek(1 + static_cast<int64_t>(CCAirSystem::RecordLength()));
  bool read = true;
  ForEachInputRecord([&](auto member) { read = (this->*member).Load(file, file.Position()) && read; });
  for (const auto& zone : zones_) read = zone->data.Load(file, file.Position()) && read;
  return read;
}

bool CAirSystem::ReadSizingGroup(vb::BinaryFile& file) {
  RequireUpTo(file, SimulationPosition(ZoneCount()), "sizing results");
  bool read = m_AirSizing.Load(file, SizingPosition(ZoneCount()));
  for (const auto& zone : zones_) read = zone->sizing.Load(file, file.Position()) && read;
  return m_CoilSize.Load(file, file.Position()) && read;
}

bool CAirSystem::ReadSimulationGroup(vb::BinaryFile& file) {
  const int16_t outputs = m_AirSystem.NumOutputs();
  RequireUpTo(file, SimulationEnd(ZoneCount(), outputs), "simulation results");
  file.Seek(SimulationPosition(ZoneCount()));
  bool read = true;
  for (const auto& zone : zones_) read = zone->temperature.Load(file, file.Position()) && read;
  read = m_UnmetLoads.Load(file, file.Position()) && read;
  return m_HourlySimData.Load(file, file.Position(), outputs) && read;
}

// An air system never points at a space, schedule, tower or boiler that was
// deleted from the project: the libraries that delete them remove the link
// rows, and what has no link row any more is dropped here (in memory).
void CAirSystem::DropDanglingReferences() {
  const std::set<int32_t> spaces = LinkedElements(db_, kSpaceLinks, index_);
  droppedSpaces_.clear();
  for (std::size_t z = 0; z < zones_.size(); ++z)
    DropUnlinkedSpaces(zones_[z]->data, static_cast<int16_t>(z + 1), spaces, droppedSpaces_);

  const std::set<int32_t> schedules = LinkedElements(db_, kScheduleLinks, index_);
  if (m_ZoneSchedule.TstatSchedule() > 0 && !schedules.contains(m_ZoneSchedule.TstatSchedule()))
    m_ZoneSchedule.SetTstatSchedule(0);
  if (m_OutVent.VentType() == VentilationControl_Types::ScheduledControl && !schedules.contains(m_OutVent.Schedule()))
    m_OutVent.SetSchedule(0);

  if (m_WCData.TowerID() > 0 && !LinkedElements(db_, kTowerLinks, index_).contains(m_WCData.TowerID()))
    m_WCData.SetTowerID(0);
  if (m_WCData.BoilerID() > 0 && !LinkedElements(db_, kBoilerLinks, index_).contains(m_WCData.BoilerID()))
    m_WCData.SetBoilerID(0);
}

// ---- Saving ----

bool CAirSystem::Save(bool bSaveAfterCalculations) {
  const int32_t indexBefore = index_;
  const std::string nameBefore = m_AirSystem.GetStruct().Name.Get();
  bool committed = false;
  const bool saved =
      vb::Trap(Errors(), "Save()", false, [&] { return StoreSystem(bSaveAfterCalculations, committed); });
  if (!saved && !committed) {
    // Nothing was stored: a new system stays new and unnamed, a stored one
    // keeps its index, so that a retry stores this system once.
    index_ = indexBefore;
    m_AirSystem.SetName(nameBefore);
  }
  return saved;
}

bool CAirSystem::StoreSystem(bool bSaveAfterCalculations, bool& committed) {
  if (!Selects(m_lCurMask, SysConstMask::CCM_HEADERMASK)) return false;
  ElementStore::FinishSaves(db_);
  dao::Recordset row = OpenIndexTable(db_);
  dao::Transaction transaction(dao::DefaultWorkspace());
  fs::path target;
  const bool stored = index_ != 0;
  if (stored) {
    row.FindFirst("nIndex = ?", {index_});
    if (row.NoMatch() || NameTakenByAnother(row)) return false;
    target = SystemFilePath(index_);
    if (!Corux232::CoruxUtility().FileExists(target))
      vb::Raise(vb::err::FileNotFound, "File not found: " + target.string());
    target = vb::ResolveCase(target);
    row.Edit();
  } else {
    index_ = GetFreeIndexOf(db_);
    target = SystemFilePath(index_);
    row.AddNew();
  }
  const bool inputs = Selects(m_lCurMask, SysConstMask::CCM_INPUTMASK);
  // What a read would refuse is not stored, and the stored system stays as it was.
  if (!recordsAsStored_) {
    RequireWithinLimits(m_AirSystem, CheckOfInputs(target));
    if (inputs) RequireWithinLimits(*this, CheckOfInputs(target));
  }
  const std::string name = m_AirSystem.Name();
  if (name.empty() || name.front() == '\0') m_AirSystem.SetName("System" + vb::Str(index_));
  if (inputs && !bSaveAfterCalculations) MarkInputsChanged();
  WriteIndexRow(row);
  row.Update();

  if (inputs) {
    RebuildLinks();
    if (!UpdateDependencies()) return false;
  }
  // The new file is the old one with the groups of the mask written over it
  // (a new system starts from nothing), complete beside it before the commit
  // and put in its place after it. A record that could not be written would
  // leave a damaged file: store nothing.
  const bool written = ElementStore::WriteFileBeside(db_, target, [&](vb::BinaryFile& file) {
    if (stored) CopyContent(target, file);
    return WriteGroups(file, m_lCurMask, !bSaveAfterCalculations);
  });
  if (!written) return false;
  transaction.Commit();
  committed = true;
  return true;
}

// Whether another stored system already has the header's name. Names compare
// without regard to letter case, so a change of case alone is allowed only to
// the system itself.
bool CAirSystem::NameTakenByAnother(dao::Recordset& row) {
  const std::string name = m_AirSystem.Name();
  const dao::Field stored = row.Fields("szName");
  if (!stored.IsNull() && stored.AsString() == name) return false;
  dao::Recordset others =
      db_.OpenRecordset("SELECT nIndex FROM AirSystemIndex WHERE szName = ? AND nIndex <> ?", {name, index_});
  return !others.Eof();
}

void CAirSystem::WriteIndexRow(dao::Recordset& row) const {
  const CCAirSystem& header = m_AirSystem;
  row.Fields("nIndex").SetValue(index_);
  row.Fields("szName").SetValue(header.Name());
  row.Fields("nEquipClass").SetValue(static_cast<int32_t>(header.EquipClass()));
  row.Fields("nSystemType").SetValue(static_cast<int32_t>(header.SystemType()));
  row.Fields("bCoilDataValid").SetValue(header.CoilDataValid());
  row.Fields("bSized").SetValue(header.Sized());
  row.Fields("bSimulated").SetValue(header.Simulated());
  row.Fields("bDesHasChanged").SetValue(desHasChanged_);
  row.Fields("bSimHasChanged").SetValue(simHasChanged_);
  row.Fields("bCWCoilsExist").SetValue(header.CWCoilsExists());
  row.Fields("bHWCoilsExist").SetValue(header.HWCoilsExists());
  row.Fields("bSTMCoilsExist").SetValue(header.STMCoilsExists());
}

// Inputs that may have changed make the stored results stale, and decide
// which kinds of water and steam coils the system has.
void CAirSystem::MarkInputsChanged() {
  using Source = HeatCoolSource_Types;
  using Device = HumidificationDevice_Types;
  const auto anyZone = [&](auto&& test) {
    return std::any_of(zones_.begin(), zones_.end(), [&](const auto& zone) { return test(zone->data); });
  };
  // Central heating, preheat, a humidifier of the given kinds or a zone's
  // reheat or heating unit served by `source`.
  const auto heatedBy = [&](Source source, std::initializer_list<Device> humidifiers) {
    if (m_HeatSys.Used() && m_HeatSys.Source() == source) return true;
    if (m_PreheatCoil.Used() && m_PreheatCoil.Source() == source) return true;
    if (m_Humidity.Used() && std::find(humidifiers.begin(), humidifiers.end(), m_Humidity.DeviceType()) != humidifiers.end())
      return true;
    return anyZone([&](const CCZoneData& zone) {
      return (zone.ReheatCoil() && m_ZoneSchedule.ReheatSource() == source) ||
             (m_ZoneSchedule.HeatingSource() == source &&
              static_cast<int32_t>(zone.HeatUnitType()) > 0);
    });
  };

  CCAirSystem& header = m_AirSystem;
  header.SetSized(false);
  header.SetCoilDataValid(false);
  header.SetSimulated(false);
  header.SetCWCoilsExists((m_CoolSys.Used() && m_CoolSys.Source() == Source::ST_CHILLED_WATER) ||
                          (m_PrecoolCoil.Used() && m_PrecoolCoil.Source() == Source::ST_CHILLED_WATER));
  header.SetHWCoilsExists(heatedBy(Source::ST_HOT_WATER, {Device::HeatedPanHotWaterHX}));
  header.SetSTMCoilsExists(heatedBy(Source::ST_STEAM, {Device::DirectSteamInjection, Device::HeatedPanSteamHX}));
  // The calculation and the link rows visit slots 1 to TotalSpacesInZone
  // only: a space behind an emptied slot must move up, or it would drop out
  // of the zone's loads and links.
  for (const auto& zone : zones_) {
    ZoneDataRecord r = zone->data.GetStruct();
    CloseUpSpaces(r);
    zone->data.SetStruct(r);
  }
  desHasChanged_ = true;
  simHasChanged_ = true;
}

void CAirSystem::RebuildLinks() {
  std::set<int32_t> schedules;
  if (m_ZoneSchedule.TstatSchedule() > 0) schedules.insert(m_ZoneSchedule.TstatSchedule());
  if (m_OutVent.VentType() == VentilationControl_Types::ScheduledControl && m_OutVent.Schedule() > 0)
    schedules.insert(m_OutVent.Schedule());
  ReplaceLinks(db_, kScheduleLinks, index_, schedules);

  const auto ifPositive = [](int32_t id) { return id > 0 ? std::set<int32_t>{id} : std::set<int32_t>{}; };
  ReplaceLinks(db_, kTowerLinks, index_, ifPositive(m_WCData.TowerID()));
  ReplaceLinks(db_, kBoilerLinks, index_, ifPositive(m_WCData.BoilerID()));

  std::set<int32_t> spaces;
  for (const auto& zone : zones_) AddListedSpaces(zone->data.GetStruct(), spaces);
  ReplaceLinks(db_, kSpaceLinks, index_, spaces);
}

// Writes the groups of `mask` where they belong: the input records and zones
// after the header's place, the header first in the file, then the sizing
// and simulation groups behind the zones. True when every record was written.
bool CAirSystem::WriteGroups(vb::BinaryFile& file, int32_t mask, bool clearOutputs) {
  const int16_t zones = ZoneCount();
  bool written = true;
  if (Selects(mask, SysConstMask::CCM_INPUTMASK)) {
    file.Seek(1 + static_cast<int64_t>(CCAirSystem::RecordLength()));
    ForEachInputRecord([&](auto member) { written = (this->*member).Save(file, file.Position()) && written; });
    for (const auto& zone : zones_) written = zone->data.Save(file, file.Position()) && written;
  }
  written = m_AirSystem.Save(file, 1, clearOutputs) && written;

  if (Selects(mask, SysConstMask::CCM_SIZINGMASK)) {
    // Values calculated for inputs that have changed since are stale.
    const bool clearCalculated =
        m_AirSizing.Source() == SizingSource_Types::ProgramCalculated && !m_AirSystem.Sized();
    if (clearCalculated) m_AirSizing.ClearCalculatedValues();
    written = m_AirSizing.Save(file, SizingPosition(zones)) && written;
    for (const auto& zone : zones_) {
      if (clearCalculated) zone->sizing.ClearCalculatedValues();
      written = zone->sizing.Save(file, file.Position()) && written;
    }
    written = m_CoilSize.Save(file, file.Position()) && written;
  }

  if (Selects(mask, SysConstMask::CCM_SIMULATIONMASK)) {
    file.Seek(SimulationPosition(zones));
    for (const auto& zone : zones_) written = zone->temperature.Save(file, file.Position()) && written;
    written = m_UnmetLoads.Save(file, file.Position()) && written;
    // A header whose channel list was cleared lists no series to store.
    const int16_t outputs = m_AirSystem.NumOutputs();
    if (m_HourlySimData.Count() > 0 && outputs > 0)
      written = m_HourlySimData.Save(file, file.Position(), outputs) && written;
  }
  return written;
}

void CAirSystem::SaveTemplate(const fs::path& path) {
  MarkInputsChanged();
  vb::PendingFile pending(path);
  {
    vb::BinaryFile file(pending.Path(), vb::BinaryFile::Mode::CreateIfMissing);
    const int32_t mask = static_cast<int32_t>(SysConstMask::CCM_HEADERMASK) |
                         static_cast<int32_t>(SysConstMask::CCM_INPUTMASK) |
                         static_cast<int32_t>(SysConstMask::CCM_SIZINGMASK);
    if (!WriteGroups(file, mask, true))
      vb::Raise(vb::err::PathFileAccessError, "Cannot write the air system template " + path.string());
    file.Sync();
  }
  pending.CommitAs(path);
}

// ---- Indexes, templates, copies and deletion ----

int32_t CAirSystem::GetFreeIndexOf(dao::Database& db) { return ElementStore::LowestFreeIndex(db, "AirSystemIndex"); }

int32_t CAirSystem::GetFreeIndex() {
  return vb::Trap(Errors(), "GetFreeIndex()", int32_t{0}, [&] { return GetFreeIndexOf(db_); });
}

bool CAirSystem::CreateDefault() {
  return vb::Trap(Errors(), "CreateDefault()", false, [&] { return ReadTemplate(); });
}

bool CAirSystem::ReadTemplate() {
  const fs::path path = FilePath(defFileName_);
  if (!Corux232::CoruxUtility().FileExists(path)) vb::Raise(vb::err::FileNotFound, "File not found: " + path.string());
  vb::BinaryFile file(vb::ResolveCase(path));
  bool read = m_AirSystem.Load(file, 1);
  m_AirSystem.SetNumZones(m_AirSystem.NumZones());
  m_AirSystem.SetNumOutputs(m_AirSystem.NumOutputs());
  read = ReadInputGroup(file) && read;
  read = ReadSizingGroup(file) && read;
  index_ = 0;
  desHasChanged_ = false;
  simHasChanged_ = false;
  m_AirSystem.SetSized(false);
  m_AirSystem.SetCoilDataValid(false);
  m_AirSystem.SetSimulated(false);
  return read;
}

bool CAirSystem::FollowUpTypeChange() {
  return vb::Trap(Errors(), "FollowUpTypeChange()", false, [&] {
    const int32_t kept = index_;
    const bool created = CreateDefault();
    index_ = kept;
    return created;
  });
}

std::unique_ptr<CAirSystem> CAirSystem::Clone(std::optional<int32_t> nIndex) {
  return vb::Trap(Errors(), "Clone()", std::unique_ptr<CAirSystem>(), [&] {
    auto copy = std::make_unique<CAirSystem>();
    copy->defFileName_ = defFileName_;
    copy->workPath_ = workPath_;
    copy->filePrefix_ = filePrefix_;
    copy->db_ = db_;
    copy->m_bCloning = true;
    copy->SetMask(m_lCurMask, 0);
    if (nIndex) {
      // A copy of an air system that cannot be read is no copy: the reading
      // fault is this object's to report, and there is no clone.
      const vb::Connection relay = vb::Relay(copy->OnError, OnError);
      if (!copy->Load(vb::ToInt16(*nIndex))) return std::unique_ptr<CAirSystem>();
    } else {
      CopyInto(*copy);
    }
    copy->m_AirSystem.SetName(Corux232::CoruxUtility().CopyName(m_AirSystem.GetStruct().Name.Get()));
    copy->m_bCloning = false;
    return copy;
  });
}

// Every record and the change flags into `target`, whose zone lists take
// this system's length. The hourly results are shared, not duplicated.
void CAirSystem::CopyInto(CAirSystem& target) {
  vb::TrapVoid(Errors(), "ClonePrivateMembers()", [&] {
    target.desHasChanged_ = desHasChanged_;
    target.simHasChanged_ = simHasChanged_;
    target.m_AirSystem.CopyConstruct(m_AirSystem);
    target.m_AirSystem.SetNumZones(m_AirSystem.NumZones());
    target.m_AirSizing.CopyConstruct(m_AirSizing);
    target.m_CoilSize.CopyConstruct(m_CoilSize);
    target.m_HourlySimData.CopyConstruct(m_HourlySimData);
    ForEachInputRecord([&](auto member) { (target.*member).CopyConstruct(this->*member); });
    const std::size_t zones = std::min(target.zones_.size(), zones_.size());
    for (std::size_t k = 0; k < zones; ++k) {
      target.zones_[k]->data.CopyConstruct(zones_[k]->data);
      target.zones_[k]->sizing.CopyConstruct(zones_[k]->sizing);
      target.zones_[k]->temperature.CopyConstruct(zones_[k]->temperature);
    }
    target.m_UnmetLoads.CopyConstruct(m_UnmetLoads);
  });
}

bool CAirSystem::Delete(std::optional<int32_t> nRecNum) {
  return vb::Trap(Errors(), "Delete()", false, [&] {
    index_ = vb::ToInt16(nRecNum.value_or(index_));  // a number beyond 16 bits changes nothing
    // A save of this system stopped before its file was put in place is
    // finished first, so that it cannot bring the file back afterwards.
    ElementStore::FinishSaves(db_);
    // The plants and buildings are marked from the very rows removed here,
    // in the same transaction: both happen or neither.
    dao::Transaction transaction(dao::DefaultWorkspace());
    if (!UpdateDependencies()) return false;
    ElementStore::DeleteLinkRows(db_, kRowsOfSystem, index_);
    transaction.Commit();
    RemoveFiles();
    Reset(true);
    return true;
  });
}

void CAirSystem::RemoveFiles() {
  if (filePrefix_.empty())
    vb::Raise(vb::err::InvalidProcedureCall, "The air system's files cannot be named without a file prefix.");
  const int16_t n = vb::ToInt16(index_);
  const fs::path dataFile = FilePath(MakeSysFileName(n));
  const fs::path resultsFile = FilePath(MakeDLFileName(n));
  dlFileName_ = resultsFile.string();
  // No stored system has an index below 1, and the files of index 0 are the
  // project's default system ("<prefix>00"), which new systems are made from.
  if (index_ < 1) return;
  const Corux232::CoruxUtility utility;
  for (const fs::path& file : {dataFile, resultsFile})
    if (utility.FileExists(file) && !utility.DeleteFile(file))
      vb::Raise(vb::err::PathFileAccessError, "Cannot delete " + file.string());
}

bool CAirSystem::UpdateDependencies() {
  bool overrideDefault = false;
  OnUpdateDependencies.Raise(overrideDefault);
  if (overrideDefault) return true;
  return vb::Trap(Errors(), "UpdateDependencies()", false, [&] {
    Corux232::CoruxList systems;
    systems.Add(index_);
    ElementStore::MarkPlantsAndBuildingsOfSystems(db_, systems);
    return true;
  });
}

}  // namespace VTMSystemObj10
