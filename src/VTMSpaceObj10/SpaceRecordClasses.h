/*
 * Gives the program read and write access to the space sub-records declared in SpaceRecords.h.
 * Plain values go straight to and from record_, while text, area modes and window slots pass
 * through helpers of vb::RecordObject that are told which field to use. A setter changes its own
 * field and nothing that depends on it, so the caller keeps related values in step.
 * WriteSpaceLinks reads loads, areas and library indexes through these accessors to choose the
 * link rows, and DropUnlinkedReferences later writes 0 into references without a row; a reference
 * not linked at saving can therefore be gone after loading.
 */
#pragma once
// The record classes of a space: each holds one sub-record and exposes one
// property per field. They store what they are given (no range checks, no
// derived values); the space (CSpace) owns one object per sub-record and
// hands those very objects out.

#include <cstdint>
#include <string>
#include <string_view>

#include "VTMSpaceObj10/SpaceRecords.h"
#include "vb/RecordObject.h"

namespace VTMSpaceObj10 {

// The floor area, its entry mode and the two dimensions are independent values here. With Length
// set to 20 and Width to 15, FloorArea keeps its former number until the caller stores 300 itself.
class CSpaceStruct : public vb::RecordObject<SpaceRecord> {
 public:
  // The class name is passed as text, which the compiler does not tie to the class, so a rename
  // has to change the string by hand. The same goes for the constructors below.
  CSpaceStruct() : RecordObject(LibraryName, "CSpaceStruct") {}

  // The result is a string of its own: editing it leaves the record as it was, and a new name has
  // to go through SetName. Property name and member pointer are separate arguments, so a property
  // added by copying this line must change both.
  std::string Name() const { return GetText("Name", &SpaceRecord::Name); }
  void SetName(std::string_view value) { LetText("Name", &SpaceRecord::Name, value); }
  float FloorArea() const { return record_.FloorArea; }
  void SetFloorArea(float value) { record_.FloorArea = value; }
  float AvgHeight() const { return record_.AvgHeight; }
  void SetAvgHeight(float value) { record_.AvgHeight = value; }
  float BuildingWt() const { return record_.BuildingWt; }
  void SetBuildingWt(float value) { record_.BuildingWt = value; }
  int16_t VentCode() const { return record_.VentCode; }
  void SetVentCode(int16_t value) { record_.VentCode = value; }
  // An id of the space usage table, held in 32 bits; passing it through an int16_t would lose ids
  // above 32767.
  int32_t SpaceUsage() const { return record_.SpaceUsage; }
  void SetSpaceUsage(int32_t value) { record_.SpaceUsage = value; }
  // The number means nothing without OAReq1Spec: 20 with code 1 is 20 CFM in total, 20 with code 3
  // is 20 CFM per person. Changing the code does not convert the number, so a change of unit takes
  // both setters.
  double OAReq1Value() const { return record_.OAReq1Value; }
  void SetOAReq1Value(double value) { record_.OAReq1Value = value; }
  double OAReq2Value() const { return record_.OAReq2Value; }
  void SetOAReq2Value(double value) { record_.OAReq2Value = value; }
  // The record interleaves value and code for the two requirements. The order of the accessors
  // here does not matter to the layout, which follows SpaceRecord::Fields.
  int16_t OAReq1Spec() const { return record_.OAReq1Spec; }
  void SetOAReq1Spec(int16_t value) { record_.OAReq1Spec = value; }
  int16_t OAReq2Spec() const { return record_.OAReq2Spec; }
  void SetOAReq2Spec(int16_t value) { record_.OAReq2Spec = value; }
  // The record holds the mode as an int16_t while AreaInputMode is a 32-bit enum, hence the
  // helpers instead of direct access to the field.
  AreaInputMode AreaSpec() const { return GetEnum<AreaInputMode>(&SpaceRecord::AreaSpec); }
  void SetAreaSpec(AreaInputMode value) { LetEnum("AreaSpec", &SpaceRecord::AreaSpec, value); }
  float Length() const { return record_.Length; }
  void SetLength(float value) { record_.Length = value; }
  float Width() const { return record_.Width; }
  void SetWidth(float value) { record_.Width = value; }
};

// One wall row with its windows and its door. The arrays for window type, quantity and shade run
// in parallel: the same slot number in the three describes one window entry.
class CWallWindowStruct : public vb::RecordObject<WallWindowRecord> {
 public:
  CWallWindowStruct() : RecordObject(LibraryName, "CWallWindowStruct") {}

  // A row is in use with an exposure and an area; a row whose exposure was
  // taken away keeps its other values (the spreadsheet leaves them), and
  // nothing reads them until an exposure is given again.
  bool InUse() const { return Exposure() > 0 && GrossArea() > 0; }

  // WriteSpaceLinks goes by the area, not by this value: a row with exposure 0 and an area above 0
  // still has its wall type linked, so the type survives a load.
  int16_t Exposure() const { return record_.Exposure; }
  void SetExposure(int16_t value) { record_.Exposure = value; }
  // Setting 0 leaves door and windows alone at first. The next WriteSpaceLinks then zeroes the
  // door type, the door quantity and the window quantities, but keeps the wall, window and shade
  // types. It also turns a negative area into 0.
  float GrossArea() const { return record_.GrossArea; }
  void SetGrossArea(float value) { record_.GrossArea = value; }
  int16_t WallType() const { return record_.WallType; }
  void SetWallType(int16_t value) { record_.WallType = value; }
  // nIndex starts at 1, not 0; loop from 1 up to and including WindowBounds().
  int16_t WindowType(int16_t nIndex) const { return GetItem("WindowType", &WallWindowRecord::WindowType, nIndex); }
  void SetWindowType(int16_t nIndex, int16_t value) { LetItem("WindowType", &WallWindowRecord::WindowType, nIndex, value); }
  // On a row with area, a slot needs a quantity and a type above 0 to be linked. Type 7 with
  // quantity 0 gets no link, so the next load clears the type unless another window or skylight of
  // the space links 7.
  int16_t WindowQty(int16_t nIndex) const { return GetItem("WindowQty", &WallWindowRecord::WindowQty, nIndex); }
  void SetWindowQty(int16_t nIndex, int16_t value) { LetItem("WindowQty", &WallWindowRecord::WindowQty, nIndex, value); }
  // On a row with area, the shade is linked only while the window of the same slot is in use, so
  // removing the window can cost the shade its reference as well.
  int16_t WindowShade(int16_t nIndex) const { return GetItem("WindowShade", &WallWindowRecord::WindowShade, nIndex); }
  void SetWindowShade(int16_t nIndex, int16_t value) { LetItem("WindowShade", &WallWindowRecord::WindowShade, nIndex, value); }
  // Door type and quantity stand or fall together in WriteSpaceLinks: type 3 with quantity 0
  // becomes 0 and 0, even on a wall with area. DropUnlinkedReferences clears the type alone, and
  // the quantity left behind goes at the next write.
  int16_t DoorType() const { return record_.DoorType; }
  void SetDoorType(int16_t value) { record_.DoorType = value; }
  int16_t DoorQty() const { return record_.DoorQty; }
  void SetDoorQty(int16_t value) { record_.DoorQty = value; }
  AreaInputMode WallAreaSpec() const { return GetEnum<AreaInputMode>(&WallWindowRecord::WallAreaSpec); }
  void SetWallAreaSpec(AreaInputMode value) { LetEnum("WallAreaSpec", &WallWindowRecord::WallAreaSpec, value); }
  float WallWidth() const { return record_.WallWidth; }
  void SetWallWidth(float value) { record_.WallWidth = value; }
  float WallHeight() const { return record_.WallHeight; }
  void SetWallHeight(float value) { record_.WallHeight = value; }

  // The upper bound of the window slots (slots run from 1).
  static constexpr int16_t WindowBounds() { return decltype(WallWindowRecord::WindowType)::Upper; }
};

// One roof row with its skylight. WriteSpaceLinks treats it as read-only, unlike a wall row, so a
// skylight quantity on a row without area stays in the record.
class CRoofStruct : public vb::RecordObject<RoofRecord> {
 public:
  CRoofStruct() : RecordObject(LibraryName, "CRoofStruct") {}

  // A row is in use with an exposure and an area; a row whose exposure was
  // taken away keeps its other values (the spreadsheet leaves them), and
  // nothing reads them until an exposure is given again.
  bool InUse() const { return Exposure() > 0 && GrossArea() > 0; }

  int16_t Exposure() const { return record_.Exposure; }
  void SetExposure(int16_t value) { record_.Exposure = value; }
  int16_t Slope() const { return record_.Slope; }
  void SetSlope(int16_t value) { record_.Slope = value; }
  float GrossArea() const { return record_.GrossArea; }
  void SetGrossArea(float value) { record_.GrossArea = value; }
  // Linked whenever it is above 0, with or without an area.
  int16_t RoofType() const { return record_.RoofType; }
  void SetRoofType(int16_t value) { record_.RoofType = value; }
  // Indexes the window library and shares the window link table with the wall rows. If a wall
  // window and a skylight both use type 5, one link row keeps both references.
  int16_t SkylightType() const { return record_.SkylightType; }
  void SetSkylightType(int16_t value) { record_.SkylightType = value; }
  int16_t SkylightQty() const { return record_.SkylightQty; }
  void SetSkylightQty(int16_t value) { record_.SkylightQty = value; }
  AreaInputMode AreaSpec() const { return GetEnum<AreaInputMode>(&RoofRecord::AreaSpec); }
  void SetAreaSpec(AreaInputMode value) { LetEnum("AreaSpec", &RoofRecord::AreaSpec, value); }
  float Length() const { return record_.Length; }
  void SetLength(float value) { record_.Length = value; }
  float Width() const { return record_.Width; }
  void SetWidth(float value) { record_.Width = value; }
};

// The four temperatures form two points of a line and belong together: if outdoors 10 gives 50 and
// outdoors 90 gives 80, outdoors 50 gives 65. The line needs MinAmbient and MaxAmbient to differ,
// which the setters do not check.
class CPartitionStruct : public vb::RecordObject<PartitionRecord> {
 public:
  CPartitionStruct() : RecordObject(LibraryName, "CPartitionStruct") {}

  int16_t PartitionType() const { return record_.PartitionType; }
  void SetPartitionType(int16_t value) { record_.PartitionType = value; }
  float Area() const { return record_.Area; }
  void SetArea(float value) { record_.Area = value; }
  float UValue() const { return record_.UValue; }
  void SetUValue(float value) { record_.UValue = value; }
  float MaxSpaceTemp() const { return record_.MaxSpaceTemp; }
  void SetMaxSpaceTemp(float value) { record_.MaxSpaceTemp = value; }
  float MaxAmbient() const { return record_.MaxAmbient; }
  void SetMaxAmbient(float value) { record_.MaxAmbient = value; }
  float MinSpaceTemp() const { return record_.MinSpaceTemp; }
  void SetMinSpaceTemp(float value) { record_.MinSpaceTemp = value; }
  float MinAmbient() const { return record_.MinAmbient; }
  void SetMinAmbient(float value) { record_.MinAmbient = value; }
};

class CFloorStruct : public vb::RecordObject<FloorRecord> {
 public:
  CFloorStruct() : RecordObject(LibraryName, "CFloorStruct") {}

  // Choosing another floor type leaves the values entered for the former one in the record.
  int16_t FloorType() const { return record_.FloorType; }
  void SetFloorType(int16_t value) { record_.FloorType = value; }
  float Area() const { return record_.Area; }
  void SetArea(float value) { record_.Area = value; }
  float OverallUValue() const { return record_.OverallUValue; }
  void SetOverallUValue(float value) { record_.OverallUValue = value; }
  float ExposedPerimeter() const { return record_.ExposedPerimeter; }
  void SetExposedPerimeter(float value) { record_.ExposedPerimeter = value; }
  float SlabInsulR() const { return record_.SlabInsulR; }
  void SetSlabInsulR(float value) { record_.SlabInsulR = value; }
  float Depth() const { return record_.Depth; }
  void SetDepth(float value) { record_.Depth = value; }
  float WallUValue() const { return record_.WallUValue; }
  void SetWallUValue(float value) { record_.WallUValue = value; }
  float WallInsulR() const { return record_.WallInsulR; }
  void SetWallInsulR(float value) { record_.WallInsulR = value; }
  float WallInsulDepth() const { return record_.WallInsulDepth; }
  void SetWallInsulDepth(float value) { record_.WallInsulDepth = value; }
  float MaxSpaceTemp() const { return record_.MaxSpaceTemp; }
  void SetMaxSpaceTemp(float value) { record_.MaxSpaceTemp = value; }
  float MaxAmbient() const { return record_.MaxAmbient; }
  void SetMaxAmbient(float value) { record_.MaxAmbient = value; }
  float MinSpaceTemp() const { return record_.MinSpaceTemp; }
  void SetMinSpaceTemp(float value) { record_.MinSpaceTemp = value; }
  float MinAmbient() const { return record_.MinAmbient; }
  void SetMinAmbient(float value) { record_.MinAmbient = value; }
  AreaInputMode AreaSpec() const { return GetEnum<AreaInputMode>(&FloorRecord::AreaSpec); }
  void SetAreaSpec(AreaInputMode value) { LetEnum("AreaSpec", &FloorRecord::AreaSpec, value); }
  float Length() const { return record_.Length; }
  void SetLength(float value) { record_.Length = value; }
  float Width() const { return record_.Width; }
  void SetWidth(float value) { record_.Width = value; }
  bool Carpeted() const { return record_.Carpeted; }
  void SetCarpeted(bool value) { record_.Carpeted = value; }
};

// The CFM in the names does not fix the unit; the matching Spec field does. CoolCFM 0.5 is half a
// CFM with CoolSpec 0, but half an air change per hour with CoolSpec 2.
class CInfiltrationStruct : public vb::RecordObject<InfiltrationRecord> {
 public:
  CInfiltrationStruct() : RecordObject(LibraryName, "CInfiltrationStruct") {}

  int16_t CoolSpec() const { return record_.CoolSpec; }
  void SetCoolSpec(int16_t value) { record_.CoolSpec = value; }
  float CoolCFM() const { return record_.CoolCFM; }
  void SetCoolCFM(float value) { record_.CoolCFM = value; }
  int16_t HeatSpec() const { return record_.HeatSpec; }
  void SetHeatSpec(int16_t value) { record_.HeatSpec = value; }
  float HeatCFM() const { return record_.HeatCFM; }
  void SetHeatCFM(float value) { record_.HeatCFM = value; }
  int16_t TypeSpec() const { return record_.TypeSpec; }
  void SetTypeSpec(int16_t value) { record_.TypeSpec = value; }
  float TypeCFM() const { return record_.TypeCFM; }
  void SetTypeCFM(float value) { record_.TypeCFM = value; }
  // Despite the name, True means infiltration counts at all hours and False limits it to hours
  // with the fan off.
  bool CalcWhenFanOn() const { return record_.CalcWhenFanOn; }
  void SetCalcWhenFanOn(bool value) { record_.CalcWhenFanOn = value; }
  float DirExhaustAir() const { return record_.DirExhaustAir; }
  void SetDirExhaustAir(float value) { record_.DirExhaustAir = value; }
};

class CPeopleStruct : public vb::RecordObject<PeopleRecord> {
 public:
  CPeopleStruct() : RecordObject(LibraryName, "CPeopleStruct") {}

  int16_t Spec() const { return record_.Spec; }
  void SetSpec(int16_t value) { record_.Spec = value; }
  // Read together with Spec: 100 is a hundred people when Spec is 0, otherwise 100 ft² per person,
  // which makes 10 people on 1000 ft².
  float Occupancy() const { return record_.Occupancy; }
  void SetOccupancy(float value) { record_.Occupancy = value; }
  int16_t ActLevel() const { return record_.ActLevel; }
  void SetActLevel(int16_t value) { record_.ActLevel = value; }
  float SensibleHeat() const { return record_.SensibleHeat; }
  void SetSensibleHeat(float value) { record_.SensibleHeat = value; }
  float LatentHeat() const { return record_.LatentHeat; }
  void SetLatentHeat(float value) { record_.LatentHeat = value; }
  // Linked only while Occupancy is above 0. Schedule 4 with no occupants is cleared at the next
  // load, unless another load of the space links schedule 4 too, since the rows do not tell which
  // load they came from.
  int16_t Schedule() const { return record_.Schedule; }
  void SetSchedule(int16_t value) { record_.Schedule = value; }
  float RadiantConvSplit() const { return record_.RadiantConvSplit; }
  void SetRadiantConvSplit(float value) { record_.RadiantConvSplit = value; }
  // A percentage, whereas RadiantConvSplit is a fraction: 5 here means 5 percent, while 0.7 there
  // means 70 percent.
  float UnoccDiv() const { return record_.UnoccDiv; }
  void SetUnoccDiv(float value) { record_.UnoccDiv = value; }
};

// Overhead and task lighting are two separate loads, each with its own unit code, watts, schedule,
// split and unoccupied value.
class CLightStruct : public vb::RecordObject<LightRecord> {
 public:
  CLightStruct() : RecordObject(LibraryName, "CLightStruct") {}

  int16_t OverheadSpec() const { return record_.OverheadSpec; }
  void SetOverheadSpec(int16_t value) { record_.OverheadSpec = value; }
  // Watts or W/ft² depending on OverheadSpec: 1.2 with a nonzero code makes 1200 W on 1000 ft². At
  // 0 the overhead schedule gets no link.
  float OverheadWatt() const { return record_.OverheadWatt; }
  void SetOverheadWatt(float value) { record_.OverheadWatt = value; }
  float BallastMult() const { return record_.BallastMult; }
  void SetBallastMult(float value) { record_.BallastMult = value; }
  int16_t OverheadFixture() const { return record_.OverheadFixture; }
  void SetOverheadFixture(int16_t value) { record_.OverheadFixture = value; }
  int16_t OverheadSchedule() const { return record_.OverheadSchedule; }
  void SetOverheadSchedule(int16_t value) { record_.OverheadSchedule = value; }
  int16_t TaskSpec() const { return record_.TaskSpec; }
  void SetTaskSpec(int16_t value) { record_.TaskSpec = value; }
  float TaskWatt() const { return record_.TaskWatt; }
  void SetTaskWatt(float value) { record_.TaskWatt = value; }
  int16_t TaskSchedule() const { return record_.TaskSchedule; }
  void SetTaskSchedule(int16_t value) { record_.TaskSchedule = value; }
  float OvhdRadConvSplit() const { return record_.OvhdRadConvSplit; }
  void SetOvhdRadConvSplit(float value) { record_.OvhdRadConvSplit = value; }
  float OvhdUnoccDiv() const { return record_.OvhdUnoccDiv; }
  void SetOvhdUnoccDiv(float value) { record_.OvhdUnoccDiv = value; }
  float TskLightRadConvSplit() const { return record_.TskLightRadConvSplit; }
  void SetTskLightRadConvSplit(float value) { record_.TskLightRadConvSplit = value; }
  float TskLightUnoccDiv() const { return record_.TskLightUnoccDiv; }
  void SetTskLightUnoccDiv(float value) { record_.TskLightUnoccDiv = value; }
};

// The sign of a gain matters to the links: a miscellaneous gain of -500 keeps its schedule linked,
// whereas an equipment gain of -500 does not.
class COtherLoadsStruct : public vb::RecordObject<OtherLoadsRecord> {
 public:
  COtherLoadsStruct() : RecordObject(LibraryName, "COtherLoadsStruct") {}

  float MiscSensibleHeat() const { return record_.MiscSensibleHeat; }
  void SetMiscSensibleHeat(float value) { record_.MiscSensibleHeat = value; }
  int16_t MiscSensibleSchedule() const { return record_.MiscSensibleSchedule; }
  void SetMiscSensibleSchedule(int16_t value) { record_.MiscSensibleSchedule = value; }
  float MiscLatentHeat() const { return record_.MiscLatentHeat; }
  void SetMiscLatentHeat(float value) { record_.MiscLatentHeat = value; }
  int16_t MiscLatentSchedule() const { return record_.MiscLatentSchedule; }
  void SetMiscLatentSchedule(int16_t value) { record_.MiscLatentSchedule = value; }
  int16_t ElecEqptSpec() const { return record_.ElecEqptSpec; }
  void SetElecEqptSpec(int16_t value) { record_.ElecEqptSpec = value; }
  // Holds watts or W/ft² according to ElecEqptSpec, unlike the miscellaneous gains, which are in
  // Btu/h.
  float ElecEqptHeatGain() const { return record_.ElecEqptHeatGain; }
  void SetElecEqptHeatGain(float value) { record_.ElecEqptHeatGain = value; }
  int16_t ElecEqptSchedule() const { return record_.ElecEqptSchedule; }
  void SetElecEqptSchedule(int16_t value) { record_.ElecEqptSchedule = value; }
  float ElecRadConvSplit() const { return record_.ElecRadConvSplit; }
  void SetElecRadConvSplit(float value) { record_.ElecRadConvSplit = value; }
  float ElecUnoccDiv() const { return record_.ElecUnoccDiv; }
  void SetElecUnoccDiv(float value) { record_.ElecUnoccDiv = value; }
  // Sensible and latent miscellaneous gains have separate unoccupied values but share this one
  // split.
  float MiscRadConvSplit() const { return record_.MiscRadConvSplit; }
  void SetMiscRadConvSplit(float value) { record_.MiscRadConvSplit = value; }
  float MiscSensUnoccDiv() const { return record_.MiscSensUnoccDiv; }
  void SetMiscSensUnoccDiv(float value) { record_.MiscSensUnoccDiv = value; }
  float MiscLatUnoccDiv() const { return record_.MiscLatUnoccDiv; }
  void SetMiscLatUnoccDiv(float value) { record_.MiscLatUnoccDiv = value; }
};

}  // namespace VTMSpaceObj10
