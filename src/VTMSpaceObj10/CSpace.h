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
//
// A space is stored like a building element (ElementStore::Element): one
// SpaceIndex row and record k of the space data file, plus its rows in the
// six Space_<Kind>_Links tables that name the elements it uses. Save writes
// them, Load drops every reference whose link row has gone (the element was
// deleted), and saving or deleting a space marks the air systems that hold
// it, their plants and the buildings of both as changed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Corux232/CoruxList.h"
#include "ElementStore/Element.h"
#include "VTMSpaceObj10/SpaceRecordClasses.h"
#include "vb/Array.h"
#include "vb/BinaryFile.h"
#include "vb/Trap.h"

namespace VTMSpaceObj10 {

class CSpace : public ElementStore::Element<CSpace> {
 public:
  using WallRows = vb::Array<CWallWindowStruct, 1, 8>;
  using RoofRows = vb::Array<CRoofStruct, 1, 4>;
  using PartitionRows = vb::Array<CPartitionStruct, 1, 2>;

  // Deleting a space removes its rows from these tables.
  static constexpr std::array<ElementStore::LinkColumn, 7> DeleteLinks = {{
      {"Space_Door_Links", "Space_ID"},
      {"Space_Roof_Links", "Space_ID"},
      {"Space_Schedule_Links", "Space_ID"},
      {"Space_Shade_Links", "Space_ID"},
      {"Space_Wall_Links", "Space_ID"},
      {"Space_Window_Links", "Space_ID"},
      {"System_Space_Links", "Space_ID"},
  }};
  static constexpr ElementStore::KindInfo Kind{
      .library = LibraryName,
      .className = "CSpace",
      .indexTable = "SpaceIndex",
      .defaultNameWord = "Space",
      .spaceLinks = {},  // unused: the space's cascade starts from the space itself
      .deleteLinks = DeleteLinks,
      .cascadeProcedure = "UpdateDependencies()",
      .defaultIsRecordZero = true,
      .checkWord = "Zone",  // the forms edit a space as a zone
  };
  static constexpr int32_t RecordLength = 682;

  CSpace();

  // Stores the space as a new space (index 0: it takes the smallest free
  // index) or over its own row and record, names it "Space <index>" when
  // its name starts with NUL or a blank, rewrites its link rows and marks
  // its dependents, all in one transaction. The link pass clears the door
  // of a wall row without area, door type or door quantity, and the area
  // and window quantities of a row whose area is not above 0. A failed save
  // leaves the space, the tables and the data file as they were.
  [[nodiscard]] bool Save();

  float AvgHeight() const { return m_SpaceStruct.AvgHeight(); }
  void SetAvgHeight(float value) { m_SpaceStruct.SetAvgHeight(value); }
  float BuildingWeight() const { return m_SpaceStruct.BuildingWt(); }
  void SetBuildingWeight(float value) { m_SpaceStruct.SetBuildingWt(value); }

  // The numbers of the rows whose Exposure is above 0, in ascending order,
  // refilled on every call into the space's own list.
  Corux232::CoruxList& GetWallExposures();
  Corux232::CoruxList& GetRoofExposures();

  // Length of one record of the space data file: 682.
  int32_t GetRecordLength() const;

  float FloorArea() const { return m_SpaceStruct.FloorArea(); }
  void SetFloorArea(float value) { m_SpaceStruct.SetFloorArea(value); }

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
  using Element::SetIndex;


  // The number of people: Occupancy when given as a count (Spec 0), else
  // the floor area per Occupancy ft² when Occupancy is above 0, else 0.
  // Single arithmetic; a result beyond the Single range raises Overflow.
  float NumPeople() const;
  // Overhead lighting in watts: OverheadWatt when given in watts
  // (OverheadSpec 0), else floor area × OverheadWatt (W/ft²). The ballast
  // multiplier is not applied. Raises Overflow like NumPeople.
  float LightingWatts() const;

  // Reads record k of the open space data file, sub-record after sub-record
  // in record order. Each sub-record reports its own failure and the walk
  // goes on with the next one at its own place; the result tells whether
  // every sub-record was read.
  bool LoadRecord(vb::BinaryFile& file, int32_t k);
  // Writes record k of the open space data file whole, with one write; a
  // failure is reported through OnError ("SaveRecord()") and gives false.
  bool SaveRecord(vb::BinaryFile& file, int32_t k) const;

 private:
  friend class ElementStore::Element<CSpace>;

  template <class Rows>
  auto Row(Rows& rows, int16_t nIndex, std::string_view procedure) const -> decltype(&rows[Rows::Lower]) {
    return vb::Trap(Source(), procedure, decltype(&rows[Rows::Lower]){}, [&] { return &rows(nIndex); });
  }

  // Calls f on every sub-record in record order.
  template <class Space, class F>
  static void ForEachSubRecord(Space& self, F&& f);
  // The whole record at a 1-based file position, as LoadRecord.
  [[nodiscard]] bool ReadAt(vb::BinaryFile& file, int64_t position);

  // What the element store asks of the kinds it stores.
  std::string NameText() const { return m_SpaceStruct.Name(); }
  void SetNameText(std::string_view name) { m_SpaceStruct.SetName(name); }
  void ReadSummary(dao::Recordset& row);
  void WriteSummary(dao::Recordset& row) const;
  void ReadRecords(vb::BinaryFile& file, int64_t position);
  std::vector<uint8_t> RecordBytes() const;
  void CopyRecordsFrom(const CSpace& source);
  void AfterLoad();
  void RequireHeldWithinLimits(const ElementStore::RecordCheck& check) const;
  void AfterRowWritten();
  void RunCascade();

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
};

}  // namespace VTMSpaceObj10
