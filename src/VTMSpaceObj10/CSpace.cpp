#include "VTMSpaceObj10/CSpace.h"

#include <utility>

#include "Corux232/CoruxUtility.h"
#include "vb/Convert.h"
#include "vb/Error.h"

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

void CSpace::Reset(bool bResetAll) {
  index_ = 0;
  if (bResetAll) SetName(std::string(1, '\0'));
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

int16_t CSpace::Index() const {
  return vb::Trap(Source(), vb::PropertyGet("Index"), int16_t{0}, [&] { return vb::ToInt16(index_); });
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

template <class Self, class F>
void CSpace::ForEachSubRecord(Self& self, F&& f) {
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

// Each sub-record goes to its own place in the record rather than to where
// the file happens to stand, so one failed transfer does not shift the rest.
bool CSpace::LoadRecord(vb::BinaryFile& file, int32_t k) {
  int64_t position = static_cast<int64_t>(k) * GetRecordLength() + 1;
  bool complete = true;
  ForEachSubRecord(*this, [&](auto& record) {
    complete = record.Load(file, position) && complete;
    position += static_cast<int64_t>(record.PackedLength());
  });
  return complete;
}

bool CSpace::SaveRecord(vb::BinaryFile& file, int32_t k) const {
  int64_t position = static_cast<int64_t>(k) * GetRecordLength() + 1;
  bool complete = true;
  ForEachSubRecord(*this, [&](const auto& record) {
    complete = record.Save(file, position) && complete;
    position += static_cast<int64_t>(record.PackedLength());
  });
  return complete;
}

bool CSpace::CreateDefault() {
  return vb::Trap(Source(), "CreateDefault()", false, [&] {
    if (!Corux232::CoruxUtility().FileExists(fileName_)) vb::Raise(vb::err::FileNotFound);
    vb::BinaryFile file(fileName_);
    LoadRecord(file, 0);  // a sub-record that fails has reported it; the default is read as far as it goes
    index_ = 0;
    return true;
  });
}

std::unique_ptr<CSpace> CSpace::BeginClone() const {
  auto copy = std::make_unique<CSpace>();
  copy->fileName_ = fileName_;
  copy->db_ = db_;
  copy->m_bCloning = true;
  return copy;
}

std::unique_ptr<CSpace> CSpace::FinishClone(std::unique_ptr<CSpace> copy) const {
  copy->m_bCloning = false;
  copy->SetName(Corux232::CoruxUtility().CopyName(Name()));
  return copy;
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

std::unique_ptr<CSpace> CSpace::Clone() {
  return vb::Trap(Source(), "Clone()", std::unique_ptr<CSpace>(), [&] {
    auto copy = BeginClone();
    copy->CopyRecordsFrom(*this);
    return FinishClone(std::move(copy));
  });
}

std::unique_ptr<CSpace> CSpace::CopyInstance() {
  return vb::Trap(Source(), "CopyInstance()", std::unique_ptr<CSpace>(), [&] {
    auto copy = Clone();
    if (!copy) vb::Raise(vb::err::ObjectVariableNotSet);
    copy->m_bCloning = false;
    copy->index_ = index_;
    copy->SetName(Name());
    return copy;
  });
}

}  // namespace VTMSpaceObj10
