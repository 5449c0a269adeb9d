#include "VTMSpaceObj10/CSpace.h"

#include <array>
#include <span>
#include <type_traits>

#include "VTMSpaceObj10/SpaceLimits.h"
#include "VTMSpaceObj10/SpaceLinks.h"
#include "dao/Recordset.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace VTMSpaceObj10 {
namespace {

template <class Rows>
void ListRowsInUse(const Rows& rows, Corux232::CoruxList& list) {
  list.Clear();
  for (int row = Rows::Lower; row <= Rows::Upper; ++row)
    if (rows[row].Exposure() > 0) list.Add(int32_t{row});
}

}  // namespace

CSpace::CSpace() {
  relays_[0] = vb::Relay(m_SpaceStruct.OnError, OnError);
  relays_[1] = vb::Relay(m_FloorStruct.OnError, OnError);
  relays_[2] = vb::Relay(m_InfiltrationStruct.OnError, OnError);
  relays_[3] = vb::Relay(m_PeopleStruct.OnError, OnError);
  relays_[4] = vb::Relay(m_LightStruct.OnError, OnError);
  relays_[5] = vb::Relay(m_OtherLoadsStruct.OnError, OnError);
  Reset(true);
}

bool CSpace::Save() {
  // The link pass changes door and window data on its way; a save that fails
  // must not leave them changed (the store itself puts back index and name).
  std::array<WallWindowRecord, WallRows::Upper> walls;
  for (int row = WallRows::Lower; row <= WallRows::Upper; ++row) walls[row - 1] = m_Walls[row].GetStruct();
  const bool saved = SaveElement() == ElementStore::SaveOutcome::Saved;
  if (!saved)
    for (int row = WallRows::Lower; row <= WallRows::Upper; ++row) m_Walls[row].SetStruct(walls[row - 1]);
  return saved;
}

Corux232::CoruxList& CSpace::GetWallExposures() {
  vb::TrapVoid(Source(), "GetWallExposures()", [&] { ListRowsInUse(m_Walls, wallExposures_); });
  return wallExposures_;
}

Corux232::CoruxList& CSpace::GetRoofExposures() {
  vb::TrapVoid(Source(), "GetRoofExposures()", [&] { ListRowsInUse(m_Roofs, roofExposures_); });
  return roofExposures_;
}

int32_t CSpace::GetRecordLength() const {
  std::size_t length = 0;
  ForEachSubRecord(*this, [&](const auto& record) { length += record.PackedLength(); });
  return static_cast<int32_t>(length);
}

float CSpace::NumPeople() const {
  const float occupancy = m_PeopleStruct.Occupancy();
  if (m_PeopleStruct.Spec() == 0) return occupancy;
  if (occupancy > 0) return vb::ToSingle(static_cast<double>(FloorArea()) / occupancy);
  return 0;
}

float CSpace::LightingWatts() const {
  const float watts = m_LightStruct.OverheadWatt();
  if (m_LightStruct.OverheadSpec() == 0) return watts;
  return vb::ToSingle(static_cast<double>(FloorArea()) * watts);
}

template <class Space, class F>
void CSpace::ForEachSubRecord(Space& self, F&& f) {
  f(self.m_SpaceStruct);
  for (auto& wall : self.m_Walls) f(wall);
  for (auto& roof : self.m_Roofs) f(roof);
  for (auto& partition : self.m_Partitions) f(partition);
  f(self.m_FloorStruct);
  f(self.m_InfiltrationStruct);
  f(self.m_PeopleStruct);
  f(self.m_LightStruct);
  f(self.m_OtherLoadsStruct);
}

// The record is read with one transfer and each sub-record taken from its
// own place in it; a sub-record the file does not hold whole is read on its
// own, which reports the file's end and leaves it as it was, and the rest
// are still taken.
bool CSpace::ReadAt(vb::BinaryFile& file, int64_t position) {
  std::vector<uint8_t> bytes(RecordLength);
  file.Get(position, bytes);
  const std::size_t held = file.BytesRead();
  bool complete = true;
  std::size_t offset = 0;
  ForEachSubRecord(*this, [&](auto& record) {
    const std::size_t length = record.PackedLength();
    if (offset + length <= held) {
      typename std::remove_reference_t<decltype(record)>::RecordType fields;
      vb::Unpack(fields, std::span<const uint8_t>(bytes).subspan(offset, length));
      record.SetStruct(fields);
    } else {
      complete = record.Load(file, position + static_cast<int64_t>(offset)) && complete;
    }
    offset += length;
  });
  return complete;
}

// The sub-records packed one after the other: the record goes to file whole,
// so a save stopped half-way never leaves a record of two versions.
std::vector<uint8_t> CSpace::RecordBytes() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(RecordLength);
  ForEachSubRecord(*this, [&](const auto& record) {
    const std::vector<uint8_t> packed = vb::Pack(record.GetStruct());
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  });
  return bytes;
}

bool CSpace::LoadRecord(vb::BinaryFile& file, int32_t k) {
  return ReadAt(file, static_cast<int64_t>(k) * GetRecordLength() + 1);
}

bool CSpace::SaveRecord(vb::BinaryFile& file, int32_t k) const {
  return vb::Trap(Source(), "SaveRecord()", false, [&] {
    file.Put(static_cast<int64_t>(k) * RecordLength + 1, RecordBytes());
    return true;
  });
}

void CSpace::ReadSummary(dao::Recordset& row) { SetFloorArea(row.Fields("fFloorArea").AsSingle()); }

void CSpace::WriteSummary(dao::Recordset& row) const {
  row.Fields("fFloorArea").SetValue(FloorArea());
  row.Fields("fNumPeople").SetValue(NumPeople());
  row.Fields("fLightingDensity").SetValue(LightingWatts());
}

// A record holding a number no form can enter is refused whole, naming the
// space as the forms do, a zone, the field and the value, before anything
// calculates with it.
void CSpace::ReadRecords(vb::BinaryFile& file, int64_t position) {
  static_cast<void>(ReadAt(file, position));  // a sub-record that fails has reported it; the rest is read
  if (ChecksRecords()) RequireHeldWithinLimits(CheckOfRecord(m_SpaceStruct.Name(), RecordOf(position), file.Path()));
}

void CSpace::RequireHeldWithinLimits(const ElementStore::RecordCheck& check) const {
  RequireWithinLimits(*this, check);
}

void CSpace::CopyRecordsFrom(const CSpace& source) {
  m_SpaceStruct.CopyConstruct(source.m_SpaceStruct);
  for (int row = 1; row <= NumWalls(); ++row) m_Walls[row].CopyConstruct(source.m_Walls[row]);
  for (int row = 1; row <= NumRoofs(); ++row) m_Roofs[row].CopyConstruct(source.m_Roofs[row]);
  for (int row = 1; row <= NumPartitions(); ++row) m_Partitions[row].CopyConstruct(source.m_Partitions[row]);
  m_FloorStruct.CopyConstruct(source.m_FloorStruct);
  m_InfiltrationStruct.CopyConstruct(source.m_InfiltrationStruct);
  m_PeopleStruct.CopyConstruct(source.m_PeopleStruct);
  m_LightStruct.CopyConstruct(source.m_LightStruct);
  m_OtherLoadsStruct.CopyConstruct(source.m_OtherLoadsStruct);
}

void CSpace::AfterLoad() { DropUnlinkedReferences(GetDBHandle(), RawIndex(), *this); }

void CSpace::AfterRowWritten() { WriteSpaceLinks(GetDBHandle(), RawIndex(), *this); }

void CSpace::RunCascade() {
  Corux232::CoruxList self;
  self.Add(RawIndex());
  ElementStore::MarkDependentsOfSpaces(GetDBHandle(), self);
}

}  // namespace VTMSpaceObj10
