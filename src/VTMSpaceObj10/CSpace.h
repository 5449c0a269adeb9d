#pragma once
// One space of a project: its general data, eight wall rows, four roof rows,
// two partitions, floor, infiltration, people, lighting and other loads, kept
// together as one 682-byte record of the space data file ("SPC.DAT").
//
// The space owns one object per sub-record for its whole life and hands out
// those very objects: a caller that sets a field through GetPeople() changes
// the space. Errors of the general, floor, infiltration, people, lighting
// and other-loads records are raised again as the space's own OnError, with
// their names unchanged; those of the wall, roof and partition rows reach
// only listeners of the row itself.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Corux232/CoruxList.h"
#include "VTMSpaceObj10/SpaceRecordClasses.h"
#include "vb/Array.h"
#include "vb/BinaryFile.h"
#include "vb/Trap.h"

namespace dao {
class Database;
}

namespace VTMSpaceObj10 {

class CSpace {
 public:
  using WallRows = vb::Array<CWallWindowStruct, 1, 8>;
  using RoofRows = vb::Array<CRoofStruct, 1, 4>;
  using PartitionRows = vb::Array<CPartitionStruct, 1, 2>;

  CSpace();
  CSpace(const CSpace&) = delete;  // copies are made by Clone and CopyInstance
  CSpace& operator=(const CSpace&) = delete;

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;

  // True while Clone fills a new space; Load then leaves the index at 0.
  bool m_bCloning = false;

  float AvgHeight() const { return m_SpaceStruct.AvgHeight(); }
  void SetAvgHeight(float value) { m_SpaceStruct.SetAvgHeight(value); }
  // Makes the space new (index 0) so that its next save adds it; with
  // bResetAll the name also becomes a single NUL, which saving replaces by
  // the default name. Every other value stays.
  void Reset(bool bResetAll = true);
  float BuildingWeight() const { return m_SpaceStruct.BuildingWt(); }
  void SetBuildingWeight(float value) { m_SpaceStruct.SetBuildingWt(value); }

  // The numbers of the rows whose Exposure is above 0, in ascending order,
  // refilled on every call into the space's own list.
  Corux232::CoruxList& GetWallExposures();
  Corux232::CoruxList& GetRoofExposures();

  // Length of one record of the space data file: 682.
  int32_t GetRecordLength() const;

  // A new space (index 0, same data file and database) holding a value copy
  // of every sub-record, named "Copy of <name>"; no object on failure.
  std::unique_ptr<CSpace> Clone();
  // An independent exact copy: same index, name and values; saving it
  // rewrites this space. No object on failure.
  std::unique_ptr<CSpace> CopyInstance();
  // Reads the default space, record 0 of the data file, into every
  // sub-record; the index becomes 0 and the name read stays. False (and
  // OnError 53) when the data file does not exist.
  bool CreateDefault();

  const std::filesystem::path& FileName() const { return fileName_; }
  void SetFileName(std::filesystem::path value) { fileName_ = std::move(value); }
  float FloorArea() const { return m_SpaceStruct.FloorArea(); }
  void SetFloorArea(float value) { m_SpaceStruct.SetFloorArea(value); }
  // The caller's open project index database; the space never opens or closes it.
  dao::Database* GetDBHandle() const { return db_; }
  void SetDBHandle(dao::Database* DB) { db_ = DB; }
  // The space's index (0 for a new space); 0 and OnError (overflow) when the
  // held index does not fit 16 bits.
  int16_t Index() const;
  // All 24 characters of the stored name, blanks included.
  std::string Name() const { return m_SpaceStruct.Name(); }
  void SetName(std::string_view value) { m_SpaceStruct.SetName(value); }

  CSpaceStruct& GetSpace() { return m_SpaceStruct; }
  const CSpaceStruct& GetSpace() const { return m_SpaceStruct; }
  // Rows count from 1; a row number out of range raises OnError
  // (subscript out of range) and gives no object.
  CWallWindowStruct* GetWall(int16_t nIndex) { return Row(m_Walls, nIndex, "GetWall()"); }
  const CWallWindowStruct* GetWall(int16_t nIndex) const { return Row(m_Walls, nIndex, "GetWall()"); }
  static constexpr int16_t NumWalls() { return WallRows::Upper; }
  CRoofStruct* GetRoof(int16_t nIndex) { return Row(m_Roofs, nIndex, "GetRoof()"); }
  const CRoofStruct* GetRoof(int16_t nIndex) const { return Row(m_Roofs, nIndex, "GetRoof()"); }
  static constexpr int16_t NumRoofs() { return RoofRows::Upper; }
  CPartitionStruct* GetPartition(int16_t nIndex) { return Row(m_Partitions, nIndex, "GetPartition()"); }
  const CPartitionStruct* GetPartition(int16_t nIndex) const { return Row(m_Partitions, nIndex, "GetPartition()"); }
  static constexpr int16_t NumPartitions() { return PartitionRows::Upper; }
  CFloorStruct& GetFloor() { return m_FloorStruct; }
  const CFloorStruct& GetFloor() const { return m_FloorStruct; }
  CInfiltrationStruct& GetInfiltration() { return m_InfiltrationStruct; }
  const CInfiltrationStruct& GetInfiltration() const { return m_InfiltrationStruct; }
  CPeopleStruct& GetPeople() { return m_PeopleStruct; }
  const CPeopleStruct& GetPeople() const { return m_PeopleStruct; }
  CLightStruct& GetLight() { return m_LightStruct; }
  const CLightStruct& GetLight() const { return m_LightStruct; }
  COtherLoadsStruct& GetOtherLoads() { return m_OtherLoadsStruct; }
  const COtherLoadsStruct& GetOtherLoads() const { return m_OtherLoadsStruct; }

  double OAReq1Value() const { return m_SpaceStruct.OAReq1Value(); }
  void SetOAReq1Value(double value) { m_SpaceStruct.SetOAReq1Value(value); }
  double OAReq2Value() const { return m_SpaceStruct.OAReq2Value(); }
  void SetOAReq2Value(double value) { m_SpaceStruct.SetOAReq2Value(value); }
  int16_t OAReq1Spec() const { return m_SpaceStruct.OAReq1Spec(); }
  void SetOAReq1Spec(int16_t value) { m_SpaceStruct.SetOAReq1Spec(value); }
  int16_t OAReq2Spec() const { return m_SpaceStruct.OAReq2Spec(); }
  void SetOAReq2Spec(int16_t value) { m_SpaceStruct.SetOAReq2Spec(value); }
  int16_t VentCode() const { return m_SpaceStruct.VentCode(); }
  void SetVentCode(int16_t value) { m_SpaceStruct.SetVentCode(value); }
  int32_t SpaceUsage() const { return m_SpaceStruct.SpaceUsage(); }
  void SetSpaceUsage(int32_t value) { m_SpaceStruct.SetSpaceUsage(value); }

  // --- For the space library's own use -------------------------------------

  // Sets the held index (a stored space's nIndex; 0 makes the space new).
  void SetIndex(int32_t value) { index_ = value; }

  // The number of people: Occupancy when given as a count (Spec 0), else
  // the floor area per Occupancy ft² when Occupancy is above 0, else 0.
  // Single arithmetic; a result beyond the Single range raises Overflow.
  float NumPeople() const;
  // Overhead lighting in watts: OverheadWatt when given in watts
  // (OverheadSpec 0), else floor area × OverheadWatt (W/ft²). The ballast
  // multiplier is not applied. Raises Overflow like NumPeople.
  float LightingWatts() const;

  // Reads / writes record k of the open space data file, sub-record after
  // sub-record in record order. Each sub-record reports its own failure and
  // the walk goes on with the next one at its own place; the result tells
  // whether every sub-record was read / written.
  bool LoadRecord(vb::BinaryFile& file, int32_t k);
  bool SaveRecord(vb::BinaryFile& file, int32_t k) const;

 private:
  vb::ErrorSource Source() const { return {&OnError, LibraryName, "CSpace"}; }

  template <class Rows>
  auto Row(Rows& rows, int16_t nIndex, std::string_view procedure) const -> decltype(&rows[Rows::Lower]) {
    return vb::Trap(Source(), procedure, decltype(&rows[Rows::Lower]){}, [&] { return &rows(nIndex); });
  }

  // Calls f on every sub-record in record order.
  template <class Self, class F>
  static void ForEachSubRecord(Self& self, F&& f);

  // The two halves of Clone around the filling of the new space, so that
  // filling it by copying and filling it by loading share them.
  std::unique_ptr<CSpace> BeginClone() const;
  std::unique_ptr<CSpace> FinishClone(std::unique_ptr<CSpace> copy) const;
  void CopyRecordsFrom(const CSpace& source);

  CSpaceStruct m_SpaceStruct;
  WallRows m_Walls;
  RoofRows m_Roofs;
  PartitionRows m_Partitions;
  CFloorStruct m_FloorStruct;
  CInfiltrationStruct m_InfiltrationStruct;
  CPeopleStruct m_PeopleStruct;
  CLightStruct m_LightStruct;
  COtherLoadsStruct m_OtherLoadsStruct;

  vb::Connection relays_[6];
  Corux232::CoruxList wallExposures_;
  Corux232::CoruxList roofExposures_;
  std::filesystem::path fileName_;
  dao::Database* db_ = nullptr;
  int32_t index_ = 0;
};

}  // namespace VTMSpaceObj10
