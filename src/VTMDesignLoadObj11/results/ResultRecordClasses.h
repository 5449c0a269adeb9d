/*
 * Gives other code property-style access to the flat records in which design load results are
 * kept. Each class derives from vb::RecordObject for one record type and adds no data of its own,
 * so the properties and the whole-record calls work on the same record_. Plain numbers are read
 * and assigned directly; text, array items, the operating mode and the rounded room humidity go
 * through base helpers or vb::Trap, where a failure can be caught and reported. Properties may be
 * set in any order, but SetStruct and Load replace the record as a whole, so they belong before
 * single changes. The limits on values read from a file are declared apart, in ResultLimits.h.
 */
#pragma once
// The record classes of the design load results: each holds one flat result
// record and offers one property per field. They store what they are given
// (no range checks, no totals); failures are reported through OnError under
// "<field> [PropertyGet]" / "<field> [PropertyLet]". Load, Save, GetStruct and
// SetStruct come from vb::RecordObject.

#include <cstdint>
#include <string>
#include <string_view>

#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "vb/Convert.h"
#include "vb/RecordObject.h"

namespace VTMDesignLoadObj11 {

// The results header: the air system's name and the calculation method.
class CCDXXFileHeader : public vb::RecordObject<DxxFileHeaderRec> {
 public:
  // The class name goes to the base as literal text, here and in the other classes, so renaming a
  // C++ class does not change it. The two stay alike only if both are edited.
  CCDXXFileHeader() : RecordObject(LibraryName, "CCDXXFileHeader") {}

  // All 32 characters, padding included; a longer name is cut to 32.
  std::string SystemName() const { return GetText("SystemName", &DxxFileHeaderRec::SystemName); }
  // The helper gets the property's name for its error report and a pointer to the member it
  // writes. A short name does not read back as it was given: "AHU-1" has 5 characters, but
  // SystemName returns 32, so 27 of them are padding and a plain comparison with "AHU-1" fails.
  // Trim the result before comparing or joining it.
  void SetSystemName(std::string_view value) { LetText("SystemName", &DxxFileHeaderRec::SystemName, value); }
  // A plain 16-bit code. It is not turned into an enumeration here, so a caller that branches on
  // it has to allow for a number it does not know.
  int16_t CalculationMethod() const { return record_.CalculationMethod; }
  // The parameter is already 16 bits wide, so a wider argument is narrowed at the call, before
  // this body runs and without a report through OnError. An int of 40000 would typically arrive as
  // 40000 - 65536 = -25536. The same holds for the other int16_t setters here, such as months and
  // hours; SetOpMode differs, because it takes the enumeration and checks the fit itself.
  void SetCalculationMethod(int16_t value) { record_.CalculationMethod = value; }
};

// The loads of one month and hour, split by where the heat comes from. Sixteen sensible parts and
// four latent parts (people, infiltration, miscellaneous and safety) stand beside a total for each
// kind. The parts and totals are independent fields, so whoever changes a part must also store the
// new total, or a report that prints both will not add up.
class CCComponentLoads : public vb::RecordObject<ComponentLoadsRec> {
 public:
  CCComponentLoads() : RecordObject(LibraryName, "CCComponentLoads") {}

  // Month and Hour say which moment the whole record belongs to. They are two separate fields with
  // no check between them, so set both when reusing an object for another hour; otherwise the
  // loads of the new hour carry the old time.
  int16_t Month() const { return record_.Month; }
  // Any 16-bit number is kept, 0 and 13 included. The check for a time that no run stores is the
  // FirstOutsideLimits overload for ComponentLoadsRec, which is a separate call and is not made
  // from here.
  void SetMonth(int16_t value) { record_.Month = value; }
  int16_t Hour() const { return record_.Hour; }
  void SetHour(int16_t value) { record_.Hour = value; }
  float SolarSens() const { return record_.SolarSens; }
  // Solar gain has its own field, apart from GlassSens and SkySens. Code that wants the full
  // sensible load through glass and skylights has to add the fields it needs rather than take
  // GlassSens alone.
  void SetSolarSens(float value) { record_.SolarSens = value; }
  float WallSens() const { return record_.WallSens; }
  void SetWallSens(float value) { record_.WallSens = value; }
  float RoofSens() const { return record_.RoofSens; }
  void SetRoofSens(float value) { record_.RoofSens = value; }
  float GlassSens() const { return record_.GlassSens; }
  void SetGlassSens(float value) { record_.GlassSens = value; }
  float SkySens() const { return record_.SkySens; }
  void SetSkySens(float value) { record_.SkySens = value; }
  float DoorSens() const { return record_.DoorSens; }
  void SetDoorSens(float value) { record_.DoorSens = value; }
  float FloorSens() const { return record_.FloorSens; }
  void SetFloorSens(float value) { record_.FloorSens = value; }
  float PartSens() const { return record_.PartSens; }
  void SetPartSens(float value) { record_.PartSens = value; }
  float CeilSens() const { return record_.CeilSens; }
  void SetCeilSens(float value) { record_.CeilSens = value; }
  float OverLiteSens() const { return record_.OverLiteSens; }
  void SetOverLiteSens(float value) { record_.OverLiteSens = value; }
  float TaskLiteSens() const { return record_.TaskLiteSens; }
  void SetTaskLiteSens(float value) { record_.TaskLiteSens = value; }
  float ElecSens() const { return record_.ElecSens; }
  void SetElecSens(float value) { record_.ElecSens = value; }
  float PeopleSens() const { return record_.PeopleSens; }
  void SetPeopleSens(float value) { record_.PeopleSens = value; }
  float InfilSens() const { return record_.InfilSens; }
  void SetInfilSens(float value) { record_.InfilSens = value; }
  float MiscSens() const { return record_.MiscSens; }
  void SetMiscSens(float value) { record_.MiscSens = value; }
  float SafeSens() const { return record_.SafeSens; }
  void SetSafeSens(float value) { record_.SafeSens = value; }
  float TotSens() const { return record_.TotSens; }
  // Stores the total as given. If SolarSens goes from 1000 to 1500 while TotSens is 9000, TotSens
  // stays 9000 until the caller sets 9500 here.
  void SetTotSens(float value) { record_.TotSens = value; }
  float PeopleLat() const { return record_.PeopleLat; }
  void SetPeopleLat(float value) { record_.PeopleLat = value; }
  float InfilLat() const { return record_.InfilLat; }
  void SetInfilLat(float value) { record_.InfilLat = value; }
  float MiscLat() const { return record_.MiscLat; }
  void SetMiscLat(float value) { record_.MiscLat = value; }
  float SafeLat() const { return record_.SafeLat; }
  void SetSafeLat(float value) { record_.SafeLat = value; }
  float TotLat() const { return record_.TotLat; }
  // The latent total is as independent as the sensible one. Its parts are PeopleLat, InfilLat,
  // MiscLat and SafeLat; the lighting, electrical and envelope parts have no latent property to go
  // with their sensible one.
  void SetTotLat(float value) { record_.TotLat = value; }
  float TotPeople() const { return record_.TotPeople; }
  // A float, so a fractional number of people, such as 2.5 from a partly occupied hour, is kept
  // without rounding.
  void SetTotPeople(float value) { record_.TotPeople = value; }
  float OverLiteWatts() const { return record_.OverLiteWatts; }
  // The watts are held beside the sensible loads of the same lights and are not converted into
  // them. Changing OverLiteWatts leaves OverLiteSens as it was, so a caller that changes the power
  // has to work out and store the heat as well. TaskLiteWatts and ElecWatts behave the same way
  // towards TaskLiteSens and ElecSens.
  void SetOverLiteWatts(float value) { record_.OverLiteWatts = value; }
  float TaskLiteWatts() const { return record_.TaskLiteWatts; }
  void SetTaskLiteWatts(float value) { record_.TaskLiteWatts = value; }
  float ElecWatts() const { return record_.ElecWatts; }
  void SetElecWatts(float value) { record_.ElecWatts = value; }
  float LatUA() const { return record_.LatUA; }
  void SetLatUA(float value) { record_.LatUA = value; }
  float InfilCFM() const { return record_.InfilCFM; }
  // Infiltration appears three times in this record: as this airflow, as InfilSens and as
  // InfilLat. Nothing here derives the loads from the airflow, so the three agree only if the
  // caller stores them from the same calculation.
  void SetInfilCFM(float value) { record_.InfilCFM = value; }
  float CO2Generation() const { return record_.CO2Generation; }
  void SetCO2Generation(float value) { record_.CO2Generation = value; }
};

// Envelope areas that go with the component loads, one field per kind of surface. A setter keeps a
// negative area as readily as a positive one; refusing an envelope of less than no area is the
// task of the FirstOutsideLimits overload for LoadDetailsRec. An area of 0 is an ordinary value
// and means there is no such surface.
class CCLoadDetails : public vb::RecordObject<LoadDetailsRec> {
 public:
  CCLoadDetails() : RecordObject(LibraryName, "CCLoadDetails") {}

  float WallArea() const { return record_.WallArea; }
  void SetWallArea(float value) { record_.WallArea = value; }
  float RoofArea() const { return record_.RoofArea; }
  void SetRoofArea(float value) { record_.RoofArea = value; }
  float GlassArea() const { return record_.GlassArea; }
  void SetGlassArea(float value) { record_.GlassArea = value; }
  float SkylightArea() const { return record_.SkylightArea; }
  // Skylights are held apart from RoofArea and windows apart from WallArea. Whether a roof or wall
  // area is gross or net of its openings is decided by the code that fills the record, so check
  // there before adding areas together.
  void SetSkylightArea(float value) { record_.SkylightArea = value; }
  float DoorArea() const { return record_.DoorArea; }
  void SetDoorArea(float value) { record_.DoorArea = value; }
  float SlabArea() const { return record_.SlabArea; }
  void SetSlabArea(float value) { record_.SlabArea = value; }
  float PartitionArea() const { return record_.PartitionArea; }
  void SetPartitionArea(float value) { record_.PartitionArea = value; }
  float CeilingArea() const { return record_.CeilingArea; }
  void SetCeilingArea(float value) { record_.CeilingArea = value; }
};

// The loads of the air system at one moment, from the zones through plenum, fans and ventilation
// to the coils, followed by the airflows. The record has no month or hour property, unlike
// ComponentLoadsRec, so the caller must keep track of the time it belongs to. Sensible and latent
// figures are separate fields, and the totals are stored as given rather than summed.
class CCSystemLoads : public vb::RecordObject<SystemLoadsRec> {
 public:
  CCSystemLoads() : RecordObject(LibraryName, "CCSystemLoads") {}

  // Note the word order: the zone figures end in Cond (ZoneSensCond, ZoneLatCond), while the
  // totals end in Sens and Lat (TotCondSens, TotCondLat). Searching for one pattern finds only
  // half of them.
  float ZoneSensCond() const { return record_.ZoneSensCond; }
  void SetZoneSensCond(float value) { record_.ZoneSensCond = value; }
  float PlenumWallSens() const { return record_.PlenumWallSens; }
  void SetPlenumWallSens(float value) { record_.PlenumWallSens = value; }
  float PlenumRoofSens() const { return record_.PlenumRoofSens; }
  void SetPlenumRoofSens(float value) { record_.PlenumRoofSens = value; }
  float PlenumLiteSens() const { return record_.PlenumLiteSens; }
  void SetPlenumLiteSens(float value) { record_.PlenumLiteSens = value; }
  float ReturnFanSens() const { return record_.ReturnFanSens; }
  void SetReturnFanSens(float value) { record_.ReturnFanSens = value; }
  float VentSens() const { return record_.VentSens; }
  void SetVentSens(float value) { record_.VentSens = value; }
  float SupplyFanSens() const { return record_.SupplyFanSens; }
  void SetSupplyFanSens(float value) { record_.SupplyFanSens = value; }
  float SupplyFan2Sens() const { return record_.SupplyFan2Sens; }
  void SetSupplyFan2Sens(float value) { record_.SupplyFan2Sens = value; }
  float SpaceFanSens() const { return record_.SpaceFanSens; }
  void SetSpaceFanSens(float value) { record_.SpaceFanSens = value; }
  float DuctHeatSens() const { return record_.DuctHeatSens; }
  void SetDuctHeatSens(float value) { record_.DuctHeatSens = value; }
  float TotSystemSens() const { return record_.TotSystemSens; }
  // TotSystemSens and TotCondSens are two different totals, each with a latent partner. The class
  // does not relate one to the other, so setting this one has no effect on TotCondSens.
  void SetTotSystemSens(float value) { record_.TotSystemSens = value; }
  float CoolCoilSens() const { return record_.CoolCoilSens; }
  // The coil load is kept as sensible and latent parts, here and in CoolCoilLat, with no property
  // for the coil's total. A caller that needs the total adds the two: 45000 sensible and 15000
  // latent make 60000.
  void SetCoolCoilSens(float value) { record_.CoolCoilSens = value; }
  float HeatCoilSens() const { return record_.HeatCoilSens; }
  void SetHeatCoilSens(float value) { record_.HeatCoilSens = value; }
  float PrecoolSens() const { return record_.PrecoolSens; }
  void SetPrecoolSens(float value) { record_.PrecoolSens = value; }
  float PreheatSens() const { return record_.PreheatSens; }
  void SetPreheatSens(float value) { record_.PreheatSens = value; }
  float ReheatSens() const { return record_.ReheatSens; }
  void SetReheatSens(float value) { record_.ReheatSens = value; }
  float TermClgSens() const { return record_.TermClgSens; }
  void SetTermClgSens(float value) { record_.TermClgSens = value; }
  float TermHtSens() const { return record_.TermHtSens; }
  void SetTermHtSens(float value) { record_.TermHtSens = value; }
  float SpaceHtSens() const { return record_.SpaceHtSens; }
  void SetSpaceHtSens(float value) { record_.SpaceHtSens = value; }
  float TotCondSens() const { return record_.TotCondSens; }
  void SetTotCondSens(float value) { record_.TotCondSens = value; }
  float ZoneLatCond() const { return record_.ZoneLatCond; }
  void SetZoneLatCond(float value) { record_.ZoneLatCond = value; }
  float VentLat() const { return record_.VentLat; }
  void SetVentLat(float value) { record_.VentLat = value; }
  float TotSystemLat() const { return record_.TotSystemLat; }
  void SetTotSystemLat(float value) { record_.TotSystemLat = value; }
  float CoolCoilLat() const { return record_.CoolCoilLat; }
  void SetCoolCoilLat(float value) { record_.CoolCoilLat = value; }
  float PrecoolLat() const { return record_.PrecoolLat; }
  void SetPrecoolLat(float value) { record_.PrecoolLat = value; }
  float HumidLat() const { return record_.HumidLat; }
  // The humidifier has a latent property but no sensible one, the reverse of the heating coil,
  // preheat and reheat, which have just a sensible one.
  void SetHumidLat(float value) { record_.HumidLat = value; }
  float TermClgLat() const { return record_.TermClgLat; }
  void SetTermClgLat(float value) { record_.TermClgLat = value; }
  float TotCondLat() const { return record_.TotCondLat; }
  void SetTotCondLat(float value) { record_.TotCondLat = value; }
  float ReturnCFM() const { return record_.ReturnCFM; }
  void SetReturnCFM(float value) { record_.ReturnCFM = value; }
  float VentCFM() const { return record_.VentCFM; }
  void SetVentCFM(float value) { record_.VentCFM = value; }
  float SupplyCFM() const { return record_.SupplyCFM; }
  void SetSupplyCFM(float value) { record_.SupplyCFM = value; }
  float Supply2CFM() const { return record_.Supply2CFM; }
  // The second supply airflow is a field of its own, like SupplyFan2Sens for the second fan's
  // heat. SupplyCFM does not include it through any sum made here.
  void SetSupply2CFM(float value) { record_.Supply2CFM = value; }
};

// One hour of the central air system. Central cooling is held as total and sensible, whereas
// CCSystemLoads holds sensible and latent, so copying between the two takes arithmetic: a sensible
// load of 45000 and a latent load of 15000 become CentCoolTot 60000 and CentCoolSens 45000. The
// hour itself is not a property, so it has to come from where the caller keeps the object.
class CCHourlyAir : public vb::RecordObject<HourlyAirRec> {
 public:
  CCHourlyAir() : RecordObject(LibraryName, "CCHourlyAir") {}

  float CentCoolTot() const { return record_.CentCoolTot; }
  void SetCentCoolTot(float value) { record_.CentCoolTot = value; }
  float CentCoolSens() const { return record_.CentCoolSens; }
  // The sensible part is stored without being compared with CentCoolTot. A caller that takes the
  // latent load as total less sensible gets a negative number if it updates one of the two and
  // forgets the other.
  void SetCentCoolSens(float value) { record_.CentCoolSens = value; }
  float CentHeat() const { return record_.CentHeat; }
  void SetCentHeat(float value) { record_.CentHeat = value; }
  float Precool() const { return record_.Precool; }
  void SetPrecool(float value) { record_.Precool = value; }
  float Preheat() const { return record_.Preheat; }
  void SetPreheat(float value) { record_.Preheat = value; }
  float TermCool() const { return record_.TermCool; }
  // Terminal cooling is a single figure here, while CCHourlyZone splits it for a zone into
  // TermCoolTot and TermCoolSens.
  void SetTermCool(float value) { record_.TermCool = value; }
  float TermHeat() const { return record_.TermHeat; }
  void SetTermHeat(float value) { record_.TermHeat = value; }
  float ZoneHeat() const { return record_.ZoneHeat; }
  void SetZoneHeat(float value) { record_.ZoneHeat = value; }
  float AirFlow() const { return record_.AirFlow; }
  // A negative airflow is stored as given. The FirstOutsideLimits overload for HourlyAirRec is
  // what treats one as damage when a record is checked.
  void SetAirFlow(float value) { record_.AirFlow = value; }
};

// Read and written whole (GetStruct, SetStruct).
class CCZoneTerminalHour : public vb::RecordObject<ZoneTerminalHourRec> {
 public:
  // With no properties of its own, this class gives the record its object name and the members it
  // inherits. To change one field, take the record with GetStruct, alter the copy and hand it back
  // with SetStruct; altering the copy alone does not show that the object has been updated.
  CCZoneTerminalHour() : RecordObject(LibraryName, "CCZoneTerminalHour") {}
};

// One hour's condensate for a zone, kept in a record of its own rather than in HourlyZoneRec. Code
// that shows it beside the zone's other hourly figures has to hold both objects and keep them on
// the same zone and hour.
class CCZoneWaterHour : public vb::RecordObject<ZoneWaterHourRec> {
 public:
  CCZoneWaterHour() : RecordObject(LibraryName, "CCZoneWaterHour") {}

  float Condensate() const { return record_.Condensate; }
  void SetCondensate(float value) { record_.Condensate = value; }
};

// One hour of a zone: the state of its air, its loads and airflows, and the air entering and
// leaving its coils. The fields are independent, so humidity given as SH and as RH, or a coil load
// and its entering and leaving temperatures, agree only if they were stored from the same
// calculation. The zone and hour are not properties of the object.
class CCHourlyZone : public vb::RecordObject<HourlyZoneRec> {
 public:
  CCHourlyZone() : RecordObject(LibraryName, "CCHourlyZone") {}

  float DB() const { return record_.DB; }
  void SetDB(float value) { record_.DB = value; }
  float SH() const { return record_.SH; }
  // Changing SH or DB does not work out RH again. After altering either one, the caller must also
  // set RH, or the three describe different air.
  void SetSH(float value) { record_.SH = value; }
  int16_t RH() const { return record_.RH; }
  // Relative humidity is a whole number here, so a caller with a fraction has to choose how to
  // round it. A plain C++ conversion from 52.9 cuts it to 52, while vb::CInt, used by
  // ResultingRoomRH in CCTerminalSizing, would give 53.
  void SetRH(int16_t value) { record_.RH = value; }
  float CO2Level() const { return record_.CO2Level; }
  void SetCO2Level(float value) { record_.CO2Level = value; }
  // Held in 16 bits: any value that fits is kept, member of the enumeration or
  // not; one that does not fit is an overflow and leaves the field as it was.
  ZoneOpMode OpMode() const { return GetEnum<ZoneOpMode>(&HourlyZoneRec::OpMode); }
  // The text names the field in the overflow report. The largest value that fits is 32767, so
  // 40000 is refused and the earlier mode stays in place, while a small number outside the
  // enumeration is stored and comes back from OpMode. A switch on the mode therefore needs a
  // default branch.
  void SetOpMode(ZoneOpMode value) { LetEnum("OpMode", &HourlyZoneRec::OpMode, value); }
  float SensLoad() const { return record_.SensLoad; }
  // SensLoad and ZoneCond are separate properties, as are the terminal coil loads. Setting one
  // does not adjust the others.
  void SetSensLoad(float value) { record_.SensLoad = value; }
  float TermCoolTot() const { return record_.TermCoolTot; }
  void SetTermCoolTot(float value) { record_.TermCoolTot = value; }
  float TermCoolSens() const { return record_.TermCoolSens; }
  void SetTermCoolSens(float value) { record_.TermCoolSens = value; }
  float TermHeat() const { return record_.TermHeat; }
  void SetTermHeat(float value) { record_.TermHeat = value; }
  float ZoneHeat() const { return record_.ZoneHeat; }
  void SetZoneHeat(float value) { record_.ZoneHeat = value; }
  float SupplyCFM() const { return record_.SupplyCFM; }
  void SetSupplyCFM(float value) { record_.SupplyCFM = value; }
  float VentCFM() const { return record_.VentCFM; }
  void SetVentCFM(float value) { record_.VentCFM = value; }
  float ZoneCond() const { return record_.ZoneCond; }
  void SetZoneCond(float value) { record_.ZoneCond = value; }
  float CoolCoilDBIn() const { return record_.CoolCoilDBIn; }
  // The cooling coil has temperature and humidity for both entering and leaving air, but a single
  // CO2 level. The heating coil below has temperatures and a CO2 level, with no humidity property.
  void SetCoolCoilDBIn(float value) { record_.CoolCoilDBIn = value; }
  float CoolCoilSHIn() const { return record_.CoolCoilSHIn; }
  void SetCoolCoilSHIn(float value) { record_.CoolCoilSHIn = value; }
  float CoolCoilDBOut() const { return record_.CoolCoilDBOut; }
  void SetCoolCoilDBOut(float value) { record_.CoolCoilDBOut = value; }
  float CoolCoilSHOut() const { return record_.CoolCoilSHOut; }
  void SetCoolCoilSHOut(float value) { record_.CoolCoilSHOut = value; }
  float CoolCoilCO2Level() const { return record_.CoolCoilCO2Level; }
  void SetCoolCoilCO2Level(float value) { record_.CoolCoilCO2Level = value; }
  float HeatCoilDBIn() const { return record_.HeatCoilDBIn; }
  void SetHeatCoilDBIn(float value) { record_.HeatCoilDBIn = value; }
  float HeatCoilDBOut() const { return record_.HeatCoilDBOut; }
  void SetHeatCoilDBOut(float value) { record_.HeatCoilDBOut = value; }
  float HeatCoilCO2Level() const { return record_.HeatCoilCO2Level; }
  void SetHeatCoilCO2Level(float value) { record_.HeatCoilCO2Level = value; }
};

// The design summary of one space, with a copy of its floor area, people and outdoor air taken for
// the run. Because it is a copy, setting these properties changes the result record and not the
// space it came from. The FirstOutsideLimits overload for SpaceSummaryRec covers the copied values
// as well as the peak time and airflows.
class CCSpace : public vb::RecordObject<SpaceSummaryRec> {
 public:
  CCSpace() : RecordObject(LibraryName, "CCSpace") {}

  std::string Name() const { return GetText("Name", &SpaceSummaryRec::Name); }
  // Uses the same helper pair as SystemName in the results header, so allow for padding at the end
  // when comparing the name read back with one held elsewhere, and do not count on an overlong
  // name surviving whole.
  void SetName(std::string_view value) { LetText("Name", &SpaceSummaryRec::Name, value); }
  int16_t Multiplier() const { return record_.Multiplier; }
  // The multiplier is stored beside the loads and is not applied to them. With a ClgSensible of
  // 5000 and a Multiplier of 3, ClgSensible still reads 5000, so a caller that sums spaces has to
  // know which basis the figures were stored on before multiplying.
  void SetMultiplier(int16_t value) { record_.Multiplier = value; }
  float ClgSensible() const { return record_.ClgSensible; }
  void SetClgSensible(float value) { record_.ClgSensible = value; }
  float AirFlow() const { return record_.AirFlow; }
  void SetAirFlow(float value) { record_.AirFlow = value; }
  int16_t DesignMonth() const { return record_.DesignMonth; }
  // DesignMonth and DesignHour together name one peak, so write them as a pair. A month from a new
  // peak with the hour of the old one is still within range, and no limit check on either number
  // could tell.
  void SetDesignMonth(int16_t value) { record_.DesignMonth = value; }
  int16_t DesignHour() const { return record_.DesignHour; }
  void SetDesignHour(int16_t value) { record_.DesignHour = value; }
  float HeatingLoad() const { return record_.HeatingLoad; }
  void SetHeatingLoad(float value) { record_.HeatingLoad = value; }
  float FloorArea() const { return record_.FloorArea; }
  void SetFloorArea(float value) { record_.FloorArea = value; }
  float MaxOccupancy() const { return record_.MaxOccupancy; }
  void SetMaxOccupancy(float value) { record_.MaxOccupancy = value; }
  double VentCFMPerson() const { return record_.VentCFMPerson; }
  // The four ventilation properties from here to VentPct take and return double, while the
  // neighbouring figures are float. Putting one into a float property, such as those of CCSSAir,
  // narrows it: 0.06 held as a double and 0.06 held as a float are not equal, so compare with a
  // tolerance.
  void SetVentCFMPerson(double value) { record_.VentCFMPerson = value; }
  double VentCFMSqft() const { return record_.VentCFMSqft; }
  void SetVentCFMSqft(double value) { record_.VentCFMSqft = value; }
  double VentCFM() const { return record_.VentCFM; }
  // VentCFM is stored and not worked out from VentCFMPerson, VentCFMSqft, the people and the floor
  // area. A change to any of those leaves it as it was.
  void SetVentCFM(double value) { record_.VentCFM = value; }
  double VentPct() const { return record_.VentPct; }
  void SetVentPct(double value) { record_.VentPct = value; }
  float MinAirflow() const { return record_.MinAirflow; }
  void SetMinAirflow(float value) { record_.MinAirflow = value; }
  float ZFraction() const { return record_.ZFraction; }
  void SetZFraction(float value) { record_.ZFraction = value; }
  float VentAirflow() const { return record_.VentAirflow; }
  // A float property separate from the double VentCFM above. Both are kept as given, and setting
  // one does not update the other.
  void SetVentAirflow(float value) { record_.VentAirflow = value; }
};

// One exposed wall with its openings. The wall and the door each have an area, a U-value and a
// cooling and heating transmission; the two windows and the door glass add SC and a solar gain.
// The transmissions are stored results, so changing an area or a U-value leaves them as they were,
// and the caller must store new ones.
class CCWallLoads : public vb::RecordObject<WallResultRec> {
 public:
  CCWallLoads() : RecordObject(LibraryName, "CCWallLoads") {}

  // A bare 16-bit number that says which way the wall faces. The class attaches no meaning to its
  // values, so code that names the direction must use the same coding as the code that stored it.
  int16_t Exposure() const { return record_.Exposure; }
  void SetExposure(int16_t value) { record_.Exposure = value; }
  float WallArea() const { return record_.WallArea; }
  void SetWallArea(float value) { record_.WallArea = value; }
  float WallUValue() const { return record_.WallUValue; }
  void SetWallUValue(float value) { record_.WallUValue = value; }
  float WallClgTrans() const { return record_.WallClgTrans; }
  void SetWallClgTrans(float value) { record_.WallClgTrans = value; }
  float WallHtgTrans() const { return record_.WallHtgTrans; }
  void SetWallHtgTrans(float value) { record_.WallHtgTrans = value; }
  float Window1Area() const { return record_.Window1Area; }
  // Window 1 and window 2 have the same six properties under different numbers. There is no index
  // to loop over, so code that handles both must name each set, and a slip between the two
  // compiles without complaint because the types match.
  void SetWindow1Area(float value) { record_.Window1Area = value; }
  float Window1UValue() const { return record_.Window1UValue; }
  void SetWindow1UValue(float value) { record_.Window1UValue = value; }
  float Window1SC() const { return record_.Window1SC; }
  void SetWindow1SC(float value) { record_.Window1SC = value; }
  float Window1ClgTrans() const { return record_.Window1ClgTrans; }
  void SetWindow1ClgTrans(float value) { record_.Window1ClgTrans = value; }
  float Window1Solar() const { return record_.Window1Solar; }
  // Solar gain is kept apart from Window1ClgTrans, so the window's cooling load is the two added
  // together: 300 of transmission and 1200 of solar make 1500. Heating has transmission alone.
  void SetWindow1Solar(float value) { record_.Window1Solar = value; }
  float Window1HtgTrans() const { return record_.Window1HtgTrans; }
  void SetWindow1HtgTrans(float value) { record_.Window1HtgTrans = value; }
  float Window2Area() const { return record_.Window2Area; }
  void SetWindow2Area(float value) { record_.Window2Area = value; }
  float Window2UValue() const { return record_.Window2UValue; }
  void SetWindow2UValue(float value) { record_.Window2UValue = value; }
  float Window2SC() const { return record_.Window2SC; }
  void SetWindow2SC(float value) { record_.Window2SC = value; }
  float Window2ClgTrans() const { return record_.Window2ClgTrans; }
  void SetWindow2ClgTrans(float value) { record_.Window2ClgTrans = value; }
  float Window2Solar() const { return record_.Window2Solar; }
  void SetWindow2Solar(float value) { record_.Window2Solar = value; }
  float Window2HtgTrans() const { return record_.Window2HtgTrans; }
  void SetWindow2HtgTrans(float value) { record_.Window2HtgTrans = value; }
  float DoorArea() const { return record_.DoorArea; }
  // DoorArea and DoorGlassArea are separate fields. No setter subtracts the glass from the door,
  // so the caller decides whether this area includes the glass and must keep to one reading when
  // adding up the wall.
  void SetDoorArea(float value) { record_.DoorArea = value; }
  float DoorUValue() const { return record_.DoorUValue; }
  void SetDoorUValue(float value) { record_.DoorUValue = value; }
  float DoorClgTrans() const { return record_.DoorClgTrans; }
  void SetDoorClgTrans(float value) { record_.DoorClgTrans = value; }
  float DoorHtgTrans() const { return record_.DoorHtgTrans; }
  void SetDoorHtgTrans(float value) { record_.DoorHtgTrans = value; }
  float DoorGlassArea() const { return record_.DoorGlassArea; }
  void SetDoorGlassArea(float value) { record_.DoorGlassArea = value; }
  float DoorGlassUValue() const { return record_.DoorGlassUValue; }
  void SetDoorGlassUValue(float value) { record_.DoorGlassUValue = value; }
  float DoorGlassSC() const { return record_.DoorGlassSC; }
  void SetDoorGlassSC(float value) { record_.DoorGlassSC = value; }
  float DoorGlassClgTrans() const { return record_.DoorGlassClgTrans; }
  void SetDoorGlassClgTrans(float value) { record_.DoorGlassClgTrans = value; }
  float DoorGlassSolar() const { return record_.DoorGlassSolar; }
  void SetDoorGlassSolar(float value) { record_.DoorGlassSolar = value; }
  float DoorGlassHtgTrans() const { return record_.DoorGlassHtgTrans; }
  void SetDoorGlassHtgTrans(float value) { record_.DoorGlassHtgTrans = value; }
};

// One exposed roof with its skylight, laid out like a wall with a single glazed opening: four
// figures for the roof and six for the skylight, the extra two being SC and solar gain. As with
// walls, the transmissions are stored results and are not worked out again when an area or a
// U-value changes.
class CCRoofLoads : public vb::RecordObject<RoofResultRec> {
 public:
  CCRoofLoads() : RecordObject(LibraryName, "CCRoofLoads") {}

  int16_t Exposure() const { return record_.Exposure; }
  void SetExposure(int16_t value) { record_.Exposure = value; }
  float ExposureAngle() const { return record_.ExposureAngle; }
  // The angle is stored on its own beside Exposure. Setting one does not adjust or check the
  // other, so write both when a record is reused for another roof.
  void SetExposureAngle(float value) { record_.ExposureAngle = value; }
  float RoofArea() const { return record_.RoofArea; }
  void SetRoofArea(float value) { record_.RoofArea = value; }
  float RoofUValue() const { return record_.RoofUValue; }
  void SetRoofUValue(float value) { record_.RoofUValue = value; }
  float RoofClgTrans() const { return record_.RoofClgTrans; }
  void SetRoofClgTrans(float value) { record_.RoofClgTrans = value; }
  float RoofHtgTrans() const { return record_.RoofHtgTrans; }
  void SetRoofHtgTrans(float value) { record_.RoofHtgTrans = value; }
  float SkyArea() const { return record_.SkyArea; }
  void SetSkyArea(float value) { record_.SkyArea = value; }
  float SkyUValue() const { return record_.SkyUValue; }
  void SetSkyUValue(float value) { record_.SkyUValue = value; }
  float SkySC() const { return record_.SkySC; }
  void SetSkySC(float value) { record_.SkySC = value; }
  float SkyClgTrans() const { return record_.SkyClgTrans; }
  void SetSkyClgTrans(float value) { record_.SkyClgTrans = value; }
  float SkySolar() const { return record_.SkySolar; }
  void SetSkySolar(float value) { record_.SkySolar = value; }
  float SkyHtgTrans() const { return record_.SkyHtgTrans; }
  void SetSkyHtgTrans(float value) { record_.SkyHtgTrans = value; }
};

// Sizing of one zone's terminal equipment, held in ZoneSummaryRec, which is the type to use with
// GetStruct and SetStruct. It has three peak times, for the heating coil, the cooling coil and
// zone cooling, and each is a month and hour to be written together. The cooling coil has dry-bulb
// and wet-bulb temperatures; the heating coil has dry-bulb alone.
class CCTerminalSizing : public vb::RecordObject<ZoneSummaryRec> {
 public:
  CCTerminalSizing() : RecordObject(LibraryName, "CCTerminalSizing") {}

  float HeatingCoilTot() const { return record_.HeatingCoilTot; }
  void SetHeatingCoilTot(float value) { record_.HeatingCoilTot = value; }
  float HeatingGPM() const { return record_.HeatingGPM; }
  // This water flow stands next to HeatingCoilTot, yet its name lacks the Coil that CoolingCoilGPM
  // has. SpaceHtgGPM further down is another field, so take care which of the two heating flows is
  // meant.
  void SetHeatingGPM(float value) { record_.HeatingGPM = value; }
  float HeatingCoilEntDB() const { return record_.HeatingCoilEntDB; }
  void SetHeatingCoilEntDB(float value) { record_.HeatingCoilEntDB = value; }
  float HeatingCoilLvgDB() const { return record_.HeatingCoilLvgDB; }
  void SetHeatingCoilLvgDB(float value) { record_.HeatingCoilLvgDB = value; }
  int16_t HeatingCoilMonth() const { return record_.HeatingCoilMonth; }
  void SetHeatingCoilMonth(int16_t value) { record_.HeatingCoilMonth = value; }
  int16_t HeatingCoilHour() const { return record_.HeatingCoilHour; }
  void SetHeatingCoilHour(int16_t value) { record_.HeatingCoilHour = value; }
  float CoolingCoilTot() const { return record_.CoolingCoilTot; }
  void SetCoolingCoilTot(float value) { record_.CoolingCoilTot = value; }
  float CoolingCoilSens() const { return record_.CoolingCoilSens; }
  void SetCoolingCoilSens(float value) { record_.CoolingCoilSens = value; }
  float CoolingCoilGPM() const { return record_.CoolingCoilGPM; }
  void SetCoolingCoilGPM(float value) { record_.CoolingCoilGPM = value; }
  int16_t CoolingCoilMonth() const { return record_.CoolingCoilMonth; }
  void SetCoolingCoilMonth(int16_t value) { record_.CoolingCoilMonth = value; }
  int16_t CoolingCoilHour() const { return record_.CoolingCoilHour; }
  void SetCoolingCoilHour(int16_t value) { record_.CoolingCoilHour = value; }
  int16_t CoolingMonth() const { return record_.CoolingMonth; }
  // CoolingMonth and CoolingHour are not the same fields as CoolingCoilMonth and CoolingCoilHour
  // just above. The names differ by one word and the types match, so using the wrong pair compiles
  // and gives a believable but different time.
  void SetCoolingMonth(int16_t value) { record_.CoolingMonth = value; }
  int16_t CoolingHour() const { return record_.CoolingHour; }
  void SetCoolingHour(int16_t value) { record_.CoolingHour = value; }
  float CoolingCoilEntDB() const { return record_.CoolingCoilEntDB; }
  void SetCoolingCoilEntDB(float value) { record_.CoolingCoilEntDB = value; }
  float CoolingCoilEntWB() const { return record_.CoolingCoilEntWB; }
  void SetCoolingCoilEntWB(float value) { record_.CoolingCoilEntWB = value; }
  float CoolingCoilLvgDB() const { return record_.CoolingCoilLvgDB; }
  void SetCoolingCoilLvgDB(float value) { record_.CoolingCoilLvgDB = value; }
  float CoolingCoilLvgWB() const { return record_.CoolingCoilLvgWB; }
  void SetCoolingCoilLvgWB(float value) { record_.CoolingCoilLvgWB = value; }
  // A whole percentage over a Single field: stored exactly, read back rounded
  // half to even; a stored value beyond 16 bits reads as 0 after an overflow.
  int16_t ResultingRoomRH() const {
    // The conversion sits in a lambda so that it runs inside Trap, which reports an overflow under
    // this property's name and returns the int16_t{0} given as fallback. A stored 52.5 reads as 52
    // and 53.5 as 54, because halves go to the even number, while 40000 does not fit and reads as
    // 0. A result of 0 can therefore be a real 0 or a failed conversion.
    return vb::Trap(Source(), vb::PropertyGet("ResultingRoomRH"), int16_t{0},
                    [&] { return vb::CInt(record_.ResultingRoomRH); });
  }
  // No trap is needed in this direction, since a float holds each 16-bit integer exactly. Reading
  // and writing back is not neutral, though: a field of 52.6, which can arrive with a whole
  // record, reads as 53, and setting 53 drops the fraction for good.
  void SetResultingRoomRH(int16_t value) { record_.ResultingRoomRH = value; }
  float SpaceHtgGPM() const { return record_.SpaceHtgGPM; }
  void SetSpaceHtgGPM(float value) { record_.SpaceHtgGPM = value; }
  float FanMotorBHP() const { return record_.FanMotorBHP; }
  void SetFanMotorBHP(float value) { record_.FanMotorBHP = value; }
  float FanMotorKW() const { return record_.FanMotorKW; }
  void SetFanMotorKW(float value) { record_.FanMotorKW = value; }
};

// The sizing summary of a whole air system: coils, humidifier, fans, ventilation and flags for
// terminal equipment. Each part from the cooling coil to the ventilation data opens with a Used
// flag followed by its figures. The flag and the figures are independent, so code that reads a
// part has to look at the flag itself; the getters return the stored figures whatever the flag
// says.
class CCSSAir : public vb::RecordObject<SSAirRec> {
 public:
  CCSSAir() : RecordObject(LibraryName, "CCSSAir") {}

  bool CoolCoilUsed() const { return record_.CoolCoilUsed; }
  // Clearing the flag does not clear the coil's figures. A coil with a CoolCoilTot of 60000 still
  // returns 60000 after SetCoolCoilUsed(false), so code that sums coils without testing the flag
  // would count it.
  void SetCoolCoilUsed(bool value) { record_.CoolCoilUsed = value; }
  float CoolCoilTot() const { return record_.CoolCoilTot; }
  void SetCoolCoilTot(float value) { record_.CoolCoilTot = value; }
  float CoolCoilSens() const { return record_.CoolCoilSens; }
  void SetCoolCoilSens(float value) { record_.CoolCoilSens = value; }
  float CoolCoilCFM() const { return record_.CoolCoilCFM; }
  // CoolCoilCFM, CoolCoilBlkCFM and CoolCoilMaxCFM are three separate airflows. Setting one does
  // not raise or limit the others, so nothing here guarantees that the Max figure is the largest.
  void SetCoolCoilCFM(float value) { record_.CoolCoilCFM = value; }
  float CoolCoilBlkCFM() const { return record_.CoolCoilBlkCFM; }
  void SetCoolCoilBlkCFM(float value) { record_.CoolCoilBlkCFM = value; }
  float CoolCoilMaxCFM() const { return record_.CoolCoilMaxCFM; }
  void SetCoolCoilMaxCFM(float value) { record_.CoolCoilMaxCFM = value; }
  float CoolCoilAreaPerLoad() const { return record_.CoolCoilAreaPerLoad; }
  // CoolCoilAreaPerLoad and CoolCoilLoadPerArea express the same kind of relation in opposite
  // directions, and neither is worked out from the other or from CoolCoilTot. When the load
  // changes, the caller has to store both again, guarding against division by zero where the load
  // or the area is 0.
  void SetCoolCoilAreaPerLoad(float value) { record_.CoolCoilAreaPerLoad = value; }
  float CoolCoilLoadPerArea() const { return record_.CoolCoilLoadPerArea; }
  void SetCoolCoilLoadPerArea(float value) { record_.CoolCoilLoadPerArea = value; }
  float CoolCoilGPM() const { return record_.CoolCoilGPM; }
  void SetCoolCoilGPM(float value) { record_.CoolCoilGPM = value; }
  int16_t CoolCoilMonth() const { return record_.CoolCoilMonth; }
  // Month and hour of a peak are set by separate calls, here and for the other coils, the
  // humidifier and the fans. Between the two calls the record holds a mixed time, so finish the
  // pair before saving or copying it.
  void SetCoolCoilMonth(int16_t value) { record_.CoolCoilMonth = value; }
  int16_t CoolCoilHour() const { return record_.CoolCoilHour; }
  void SetCoolCoilHour(int16_t value) { record_.CoolCoilHour = value; }
  float CoolCoilDBIn() const { return record_.CoolCoilDBIn; }
  void SetCoolCoilDBIn(float value) { record_.CoolCoilDBIn = value; }
  float CoolCoilWBIn() const { return record_.CoolCoilWBIn; }
  void SetCoolCoilWBIn(float value) { record_.CoolCoilWBIn = value; }
  float CoolCoilDBOut() const { return record_.CoolCoilDBOut; }
  void SetCoolCoilDBOut(float value) { record_.CoolCoilDBOut = value; }
  float CoolCoilWBOut() const { return record_.CoolCoilWBOut; }
  void SetCoolCoilWBOut(float value) { record_.CoolCoilWBOut = value; }
  float CoolCoilADP() const { return record_.CoolCoilADP; }
  void SetCoolCoilADP(float value) { record_.CoolCoilADP = value; }
  float CoolCoilBypass() const { return record_.CoolCoilBypass; }
  void SetCoolCoilBypass(float value) { record_.CoolCoilBypass = value; }
  int16_t ResultingRH() const { return record_.ResultingRH; }
  // Already a whole number in this record, so it passes straight through. ResultingRoomRH of
  // CCTerminalSizing looks alike but rounds a float field when read.
  void SetResultingRH(int16_t value) { record_.ResultingRH = value; }
  int16_t NumZonesOK() const { return record_.NumZonesOK; }
  void SetNumZonesOK(int16_t value) { record_.NumZonesOK = value; }
  float MaxZoneTempDev() const { return record_.MaxZoneTempDev; }
  void SetMaxZoneTempDev(float value) { record_.MaxZoneTempDev = value; }
  bool HeatCoilUsed() const { return record_.HeatCoilUsed; }
  void SetHeatCoilUsed(bool value) { record_.HeatCoilUsed = value; }
  float HeatCoilTot() const { return record_.HeatCoilTot; }
  void SetHeatCoilTot(float value) { record_.HeatCoilTot = value; }
  float HeatCoilCFM() const { return record_.HeatCoilCFM; }
  void SetHeatCoilCFM(float value) { record_.HeatCoilCFM = value; }
  float HeatCoilMaxCFM() const { return record_.HeatCoilMaxCFM; }
  void SetHeatCoilMaxCFM(float value) { record_.HeatCoilMaxCFM = value; }
  float HeatCoilGPM() const { return record_.HeatCoilGPM; }
  void SetHeatCoilGPM(float value) { record_.HeatCoilGPM = value; }
  float HeatCoilLoadPerArea() const { return record_.HeatCoilLoadPerArea; }
  void SetHeatCoilLoadPerArea(float value) { record_.HeatCoilLoadPerArea = value; }
  float HeatCoilDBIn() const { return record_.HeatCoilDBIn; }
  void SetHeatCoilDBIn(float value) { record_.HeatCoilDBIn = value; }
  float HeatCoilDBOut() const { return record_.HeatCoilDBOut; }
  void SetHeatCoilDBOut(float value) { record_.HeatCoilDBOut = value; }
  int16_t HeatCoilMonth() const { return record_.HeatCoilMonth; }
  void SetHeatCoilMonth(int16_t value) { record_.HeatCoilMonth = value; }
  int16_t HeatCoilHour() const { return record_.HeatCoilHour; }
  void SetHeatCoilHour(int16_t value) { record_.HeatCoilHour = value; }
  bool PrecoolUsed() const { return record_.PrecoolUsed; }
  void SetPrecoolUsed(bool value) { record_.PrecoolUsed = value; }
  float PrecoolTot() const { return record_.PrecoolTot; }
  void SetPrecoolTot(float value) { record_.PrecoolTot = value; }
  float PrecoolSens() const { return record_.PrecoolSens; }
  void SetPrecoolSens(float value) { record_.PrecoolSens = value; }
  float PrecoolCFM() const { return record_.PrecoolCFM; }
  void SetPrecoolCFM(float value) { record_.PrecoolCFM = value; }
  float PrecoolMaxCFM() const { return record_.PrecoolMaxCFM; }
  void SetPrecoolMaxCFM(float value) { record_.PrecoolMaxCFM = value; }
  float PrecoolGPM() const { return record_.PrecoolGPM; }
  void SetPrecoolGPM(float value) { record_.PrecoolGPM = value; }
  int16_t PrecoolMonth() const { return record_.PrecoolMonth; }
  void SetPrecoolMonth(int16_t value) { record_.PrecoolMonth = value; }
  int16_t PrecoolHour() const { return record_.PrecoolHour; }
  void SetPrecoolHour(int16_t value) { record_.PrecoolHour = value; }
  float PrecoolDBIn() const { return record_.PrecoolDBIn; }
  void SetPrecoolDBIn(float value) { record_.PrecoolDBIn = value; }
  float PrecoolWBIn() const { return record_.PrecoolWBIn; }
  void SetPrecoolWBIn(float value) { record_.PrecoolWBIn = value; }
  float PrecoolDBOut() const { return record_.PrecoolDBOut; }
  void SetPrecoolDBOut(float value) { record_.PrecoolDBOut = value; }
  float PrecoolWBOut() const { return record_.PrecoolWBOut; }
  void SetPrecoolWBOut(float value) { record_.PrecoolWBOut = value; }
  float PrecoolBypass() const { return record_.PrecoolBypass; }
  void SetPrecoolBypass(float value) { record_.PrecoolBypass = value; }
  bool PreheatUsed() const { return record_.PreheatUsed; }
  void SetPreheatUsed(bool value) { record_.PreheatUsed = value; }
  float PreheatTot() const { return record_.PreheatTot; }
  void SetPreheatTot(float value) { record_.PreheatTot = value; }
  float PreheatCFM() const { return record_.PreheatCFM; }
  void SetPreheatCFM(float value) { record_.PreheatCFM = value; }
  float PreheatMaxCFM() const { return record_.PreheatMaxCFM; }
  void SetPreheatMaxCFM(float value) { record_.PreheatMaxCFM = value; }
  float PreheatGPM() const { return record_.PreheatGPM; }
  void SetPreheatGPM(float value) { record_.PreheatGPM = value; }
  float PreheatDBIn() const { return record_.PreheatDBIn; }
  void SetPreheatDBIn(float value) { record_.PreheatDBIn = value; }
  float PreheatDBOut() const { return record_.PreheatDBOut; }
  void SetPreheatDBOut(float value) { record_.PreheatDBOut = value; }
  int16_t PreheatMonth() const { return record_.PreheatMonth; }
  void SetPreheatMonth(int16_t value) { record_.PreheatMonth = value; }
  int16_t PreheatHour() const { return record_.PreheatHour; }
  void SetPreheatHour(int16_t value) { record_.PreheatHour = value; }
  bool HumidUsed() const { return record_.HumidUsed; }
  void SetHumidUsed(bool value) { record_.HumidUsed = value; }
  float HumidStmFlow() const { return record_.HumidStmFlow; }
  void SetHumidStmFlow(float value) { record_.HumidStmFlow = value; }
  float HumidAirMassFlow() const { return record_.HumidAirMassFlow; }
  void SetHumidAirMassFlow(float value) { record_.HumidAirMassFlow = value; }
  float HumidGain() const { return record_.HumidGain; }
  void SetHumidGain(float value) { record_.HumidGain = value; }
  float HumidCFM() const { return record_.HumidCFM; }
  void SetHumidCFM(float value) { record_.HumidCFM = value; }
  int16_t HumidMonth() const { return record_.HumidMonth; }
  void SetHumidMonth(int16_t value) { record_.HumidMonth = value; }
  int16_t HumidHour() const { return record_.HumidHour; }
  void SetHumidHour(int16_t value) { record_.HumidHour = value; }
  bool SupplyFanUsed() const { return record_.SupplyFanUsed; }
  void SetSupplyFanUsed(bool value) { record_.SupplyFanUsed = value; }
  float SupplyFanStdCFM() const { return record_.SupplyFanStdCFM; }
  // The two supply fans offer a StdCFM airflow alone, while the return fan has both ReturnFanCFM
  // and ReturnFanStdCFM. Code that treats the fans alike should compare the StdCFM figures, since
  // mixing in ReturnFanCFM would set two different bases side by side.
  void SetSupplyFanStdCFM(float value) { record_.SupplyFanStdCFM = value; }
  int16_t SupplyFanMonth() const { return record_.SupplyFanMonth; }
  void SetSupplyFanMonth(int16_t value) { record_.SupplyFanMonth = value; }
  int16_t SupplyFanHour() const { return record_.SupplyFanHour; }
  void SetSupplyFanHour(int16_t value) { record_.SupplyFanHour = value; }
  float SupplyFanFlowPerArea() const { return record_.SupplyFanFlowPerArea; }
  void SetSupplyFanFlowPerArea(float value) { record_.SupplyFanFlowPerArea = value; }
  float SupplyFanBHP() const { return record_.SupplyFanBHP; }
  void SetSupplyFanBHP(float value) { record_.SupplyFanBHP = value; }
  float SupplyFanKW() const { return record_.SupplyFanKW; }
  void SetSupplyFanKW(float value) { record_.SupplyFanKW = value; }
  float SupplyFanStatic() const { return record_.SupplyFanStatic; }
  void SetSupplyFanStatic(float value) { record_.SupplyFanStatic = value; }
  bool SupplyFan2Used() const { return record_.SupplyFan2Used; }
  // The second supply fan repeats the properties of the first under its own names and has its own
  // peak month and hour, which need not match those of the first fan. Adding the two airflows
  // therefore does not have to give the airflow of any one hour.
  void SetSupplyFan2Used(bool value) { record_.SupplyFan2Used = value; }
  float SupplyFan2StdCFM() const { return record_.SupplyFan2StdCFM; }
  void SetSupplyFan2StdCFM(float value) { record_.SupplyFan2StdCFM = value; }
  int16_t SupplyFan2Month() const { return record_.SupplyFan2Month; }
  void SetSupplyFan2Month(int16_t value) { record_.SupplyFan2Month = value; }
  int16_t SupplyFan2Hour() const { return record_.SupplyFan2Hour; }
  void SetSupplyFan2Hour(int16_t value) { record_.SupplyFan2Hour = value; }
  float SupplyFan2FlowPerArea() const { return record_.SupplyFan2FlowPerArea; }
  void SetSupplyFan2FlowPerArea(float value) { record_.SupplyFan2FlowPerArea = value; }
  float SupplyFan2BHP() const { return record_.SupplyFan2BHP; }
  void SetSupplyFan2BHP(float value) { record_.SupplyFan2BHP = value; }
  float SupplyFan2KW() const { return record_.SupplyFan2KW; }
  void SetSupplyFan2KW(float value) { record_.SupplyFan2KW = value; }
  float SupplyFan2Static() const { return record_.SupplyFan2Static; }
  void SetSupplyFan2Static(float value) { record_.SupplyFan2Static = value; }
  bool ReturnFanUsed() const { return record_.ReturnFanUsed; }
  void SetReturnFanUsed(bool value) { record_.ReturnFanUsed = value; }
  float ReturnFanCFM() const { return record_.ReturnFanCFM; }
  void SetReturnFanCFM(float value) { record_.ReturnFanCFM = value; }
  float ReturnFanStdCFM() const { return record_.ReturnFanStdCFM; }
  void SetReturnFanStdCFM(float value) { record_.ReturnFanStdCFM = value; }
  int16_t ReturnFanMonth() const { return record_.ReturnFanMonth; }
  void SetReturnFanMonth(int16_t value) { record_.ReturnFanMonth = value; }
  int16_t ReturnFanHour() const { return record_.ReturnFanHour; }
  void SetReturnFanHour(int16_t value) { record_.ReturnFanHour = value; }
  float ReturnFanFlowPerArea() const { return record_.ReturnFanFlowPerArea; }
  void SetReturnFanFlowPerArea(float value) { record_.ReturnFanFlowPerArea = value; }
  float ReturnFanBHP() const { return record_.ReturnFanBHP; }
  void SetReturnFanBHP(float value) { record_.ReturnFanBHP = value; }
  float ReturnFanKW() const { return record_.ReturnFanKW; }
  void SetReturnFanKW(float value) { record_.ReturnFanKW = value; }
  float ReturnFanStatic() const { return record_.ReturnFanStatic; }
  void SetReturnFanStatic(float value) { record_.ReturnFanStatic = value; }
  bool VentDataUsed() const { return record_.VentDataUsed; }
  void SetVentDataUsed(bool value) { record_.VentDataUsed = value; }
  float DesignVentCFM() const { return record_.DesignVentCFM; }
  // The design outdoor airflow and its figures per area and per person are stored separately. A
  // change here leaves DesignVentCFMperSqft and DesignVentCFMperPerson at their old values until
  // the caller sets them too.
  void SetDesignVentCFM(float value) { record_.DesignVentCFM = value; }
  float DesignVentCFMperSqft() const { return record_.DesignVentCFMperSqft; }
  void SetDesignVentCFMperSqft(float value) { record_.DesignVentCFMperSqft = value; }
  float DesignVentCFMperPerson() const { return record_.DesignVentCFMperPerson; }
  void SetDesignVentCFMperPerson(float value) { record_.DesignVentCFMperPerson = value; }
  float UncorrVentCFM() const { return record_.UncorrVentCFM; }
  void SetUncorrVentCFM(float value) { record_.UncorrVentCFM = value; }
  // Array items go through GetItem and LetItem, the helpers that DB of CCWthr uses, so a bad Index
  // is reported under the property's name instead of reading past the array. The failed get still
  // returns a number to its caller, so a 0 may mean a bad Index as well as a stored 0. The bounds
  // come from the record's array and not from this class.
  float ZoneSizingCFM(int16_t Index) const { return GetItem("ZoneSizingCFM", &SSAirRec::ZoneSizingCFM, Index); }
  void SetZoneSizingCFM(int16_t Index, float value) { LetItem("ZoneSizingCFM", &SSAirRec::ZoneSizingCFM, Index, value); }
  // XFraction, YFraction and ZFraction differ only in the quoted name and the member pointer. Both
  // must be changed when one line is copied for a new property: a wrong pointer of the same type
  // compiles and silently uses another array, and a wrong name makes the error report point to
  // another property.
  float XFraction(int16_t Index) const { return GetItem("XFraction", &SSAirRec::XFraction, Index); }
  void SetXFraction(int16_t Index, float value) { LetItem("XFraction", &SSAirRec::XFraction, Index, value); }
  float YFraction(int16_t Index) const { return GetItem("YFraction", &SSAirRec::YFraction, Index); }
  void SetYFraction(int16_t Index, float value) { LetItem("YFraction", &SSAirRec::YFraction, Index, value); }
  // Indexed here, while ZFraction of CCSpace is a single value for one space. The two share a name
  // but belong to different records, and neither is updated from the other.
  float ZFraction(int16_t Index) const { return GetItem("ZFraction", &SSAirRec::ZFraction, Index); }
  void SetZFraction(int16_t Index, float value) { LetItem("ZFraction", &SSAirRec::ZFraction, Index, value); }
  std::string CriticalSpace(int16_t Index) const { return GetTextItem("CriticalSpace", &SSAirRec::CriticalSpace, Index); }
  void SetCriticalSpace(int16_t Index, std::string_view value) {
    // The text version of LetItem, so two things can affect a call: the Index has to lie within
    // the record's array, and the text has to fit a field of the record. Entries with the same
    // Index in CriticalSpace, ReqdOACFM and the fraction arrays are written one by one, so a
    // caller that replaces one case must write each of them.
    LetTextItem("CriticalSpace", &SSAirRec::CriticalSpace, Index, value);
  }
  float ReqdOACFM(int16_t Index) const { return GetItem("ReqdOACFM", &SSAirRec::ReqdOACFM, Index); }
  void SetReqdOACFM(int16_t Index, float value) { LetItem("ReqdOACFM", &SSAirRec::ReqdOACFM, Index, value); }
  int16_t VentSizingMethod() const { return record_.VentSizingMethod; }
  // VentSizingMethod and VentDesCondition are stored as bare 16-bit codes and any value is kept.
  // They describe how the ventilation figures came about, but changing them does not recalculate
  // those figures.
  void SetVentSizingMethod(int16_t value) { record_.VentSizingMethod = value; }
  int16_t VentDesCondition() const { return record_.VentDesCondition; }
  void SetVentDesCondition(int16_t value) { record_.VentDesCondition = value; }
  bool TermCoolUsed() const { return record_.TermCoolUsed; }
  // The last four flags, from terminal cooling to zone heating, stand alone: this class has no
  // sizes for that equipment. The figures for each zone are in CCTerminalSizing, so a reader needs
  // both objects.
  void SetTermCoolUsed(bool value) { record_.TermCoolUsed = value; }
  bool TermHeatUsed() const { return record_.TermHeatUsed; }
  void SetTermHeatUsed(bool value) { record_.TermHeatUsed = value; }
  bool TermReheatUsed() const { return record_.TermReheatUsed; }
  void SetTermReheatUsed(bool value) { record_.TermReheatUsed = value; }
  bool ZoneHtgUsed() const { return record_.ZoneHtgUsed; }
  void SetZoneHtgUsed(bool value) { record_.ZoneHtgUsed = value; }
};

// The states of the air at points along the system, with the heat gained or lost there. The record
// nests a small state (DB, SH, CFM, CO2) for each point, and the properties flatten it: VentDB is
// record_.Vent.DB, while VentSens lies directly in the record as record_.VentSens. Copying one
// nested state therefore leaves the loads behind, and they must be copied separately.
class CCSysPsychro : public vb::RecordObject<SysPsychroRec> {
 public:
  CCSysPsychro() : RecordObject(LibraryName, "CCSysPsychro") {}

  float VentDB() const { return record_.Vent.DB; }
  // The four values of a state are set by four calls, so a point is complete only after DB, SH,
  // CFM and CO2 have all been written. When an object is reused for another hour, a skipped call
  // leaves the old value among new ones.
  void SetVentDB(float value) { record_.Vent.DB = value; }
  float VentSH() const { return record_.Vent.SH; }
  void SetVentSH(float value) { record_.Vent.SH = value; }
  float VentCFM() const { return record_.Vent.CFM; }
  void SetVentCFM(float value) { record_.Vent.CFM = value; }
  float VentCO2() const { return record_.Vent.CO2; }
  void SetVentCO2(float value) { record_.Vent.CO2 = value; }
  float VentSens() const { return record_.VentSens; }
  void SetVentSens(float value) { record_.VentSens = value; }
  float VentLat() const { return record_.VentLat; }
  void SetVentLat(float value) { record_.VentLat = value; }
  float VentRecDB() const { return record_.VentRec.DB; }
  // VentRec is a second state with its own loads, next to Vent and not a part of it. Setting one
  // has no effect on the other, and the similar names with equal types make a mix-up easy to miss.
  void SetVentRecDB(float value) { record_.VentRec.DB = value; }
  float VentRecSH() const { return record_.VentRec.SH; }
  void SetVentRecSH(float value) { record_.VentRec.SH = value; }
  float VentRecCFM() const { return record_.VentRec.CFM; }
  void SetVentRecCFM(float value) { record_.VentRec.CFM = value; }
  float VentRecCO2() const { return record_.VentRec.CO2; }
  void SetVentRecCO2(float value) { record_.VentRec.CO2 = value; }
  float VentRecSens() const { return record_.VentRecSens; }
  void SetVentRecSens(float value) { record_.VentRecSens = value; }
  float VentRecLat() const { return record_.VentRecLat; }
  void SetVentRecLat(float value) { record_.VentRecLat = value; }
  float PrecoolDB() const { return record_.Precool.DB; }
  void SetPrecoolDB(float value) { record_.Precool.DB = value; }
  float PrecoolSH() const { return record_.Precool.SH; }
  void SetPrecoolSH(float value) { record_.Precool.SH = value; }
  float PrecoolCFM() const { return record_.Precool.CFM; }
  void SetPrecoolCFM(float value) { record_.Precool.CFM = value; }
  float PrecoolCO2() const { return record_.Precool.CO2; }
  void SetPrecoolCO2(float value) { record_.Precool.CO2 = value; }
  float PrecoolSens() const { return record_.PrecoolSens; }
  void SetPrecoolSens(float value) { record_.PrecoolSens = value; }
  float PrecoolLat() const { return record_.PrecoolLat; }
  void SetPrecoolLat(float value) { record_.PrecoolLat = value; }
  float PreheatDB() const { return record_.Preheat.DB; }
  void SetPreheatDB(float value) { record_.Preheat.DB = value; }
  float PreheatSH() const { return record_.Preheat.SH; }
  void SetPreheatSH(float value) { record_.Preheat.SH = value; }
  float PreheatCFM() const { return record_.Preheat.CFM; }
  void SetPreheatCFM(float value) { record_.Preheat.CFM = value; }
  float PreheatCO2() const { return record_.Preheat.CO2; }
  void SetPreheatCO2(float value) { record_.Preheat.CO2 = value; }
  float PreheatSens() const { return record_.PreheatSens; }
  // Preheat has a sensible load and no latent one, whereas Vent, VentRec, Precool, CoolCoil and
  // Zone have both. Mix, DirectExhaust, Bypass and ReturnDuct have a state with no load property.
  void SetPreheatSens(float value) { record_.PreheatSens = value; }
  float MixDB() const { return record_.Mix.DB; }
  void SetMixDB(float value) { record_.Mix.DB = value; }
  float MixSH() const { return record_.Mix.SH; }
  void SetMixSH(float value) { record_.Mix.SH = value; }
  float MixCFM() const { return record_.Mix.CFM; }
  // The mixed airflow is stored and not added up from the streams that meet there. If a caller
  // changes one of those airflows, it has to work out the mixed temperature, humidity, airflow and
  // CO2 again and store them.
  void SetMixCFM(float value) { record_.Mix.CFM = value; }
  float MixCO2() const { return record_.Mix.CO2; }
  void SetMixCO2(float value) { record_.Mix.CO2 = value; }
  float CoolCoilDB() const { return record_.CoolCoil.DB; }
  void SetCoolCoilDB(float value) { record_.CoolCoil.DB = value; }
  float CoolCoilSH() const { return record_.CoolCoil.SH; }
  void SetCoolCoilSH(float value) { record_.CoolCoil.SH = value; }
  float CoolCoilCFM() const { return record_.CoolCoil.CFM; }
  void SetCoolCoilCFM(float value) { record_.CoolCoil.CFM = value; }
  float CoolCoilCO2() const { return record_.CoolCoil.CO2; }
  void SetCoolCoilCO2(float value) { record_.CoolCoil.CO2 = value; }
  float CoolCoilSens() const { return record_.CoolCoilSens; }
  void SetCoolCoilSens(float value) { record_.CoolCoilSens = value; }
  float CoolCoilLat() const { return record_.CoolCoilLat; }
  void SetCoolCoilLat(float value) { record_.CoolCoilLat = value; }
  float HeatCoilDB() const { return record_.HeatCoil.DB; }
  void SetHeatCoilDB(float value) { record_.HeatCoil.DB = value; }
  float HeatCoilSH() const { return record_.HeatCoil.SH; }
  void SetHeatCoilSH(float value) { record_.HeatCoil.SH = value; }
  float HeatCoilCFM() const { return record_.HeatCoil.CFM; }
  void SetHeatCoilCFM(float value) { record_.HeatCoil.CFM = value; }
  float HeatCoilCO2() const { return record_.HeatCoil.CO2; }
  void SetHeatCoilCO2(float value) { record_.HeatCoil.CO2 = value; }
  float HeatCoilSens() const { return record_.HeatCoilSens; }
  void SetHeatCoilSens(float value) { record_.HeatCoilSens = value; }
  float ReheatCoilSens() const { return record_.ReheatCoilSens; }
  // Reheat has a load but no state of its own in this class, so the air leaving it cannot be read
  // here the way it can for the heating coil.
  void SetReheatCoilSens(float value) { record_.ReheatCoilSens = value; }
  float SupplyFanDB() const { return record_.SupplyFan.DB; }
  void SetSupplyFanDB(float value) { record_.SupplyFan.DB = value; }
  float SupplyFanSH() const { return record_.SupplyFan.SH; }
  void SetSupplyFanSH(float value) { record_.SupplyFan.SH = value; }
  float SupplyFanCFM() const { return record_.SupplyFan.CFM; }
  void SetSupplyFanCFM(float value) { record_.SupplyFan.CFM = value; }
  float SupplyFanCO2() const { return record_.SupplyFan.CO2; }
  void SetSupplyFanCO2(float value) { record_.SupplyFan.CO2 = value; }
  float SupplyFanSens() const { return record_.SupplyFanSens; }
  void SetSupplyFanSens(float value) { record_.SupplyFanSens = value; }
  float SupplyFan2DB() const { return record_.SupplyFan2.DB; }
  void SetSupplyFan2DB(float value) { record_.SupplyFan2.DB = value; }
  float SupplyFan2SH() const { return record_.SupplyFan2.SH; }
  void SetSupplyFan2SH(float value) { record_.SupplyFan2.SH = value; }
  float SupplyFan2CFM() const { return record_.SupplyFan2.CFM; }
  void SetSupplyFan2CFM(float value) { record_.SupplyFan2.CFM = value; }
  float SupplyFan2CO2() const { return record_.SupplyFan2.CO2; }
  void SetSupplyFan2CO2(float value) { record_.SupplyFan2.CO2 = value; }
  float SupplyFan2Sens() const { return record_.SupplyFan2Sens; }
  void SetSupplyFan2Sens(float value) { record_.SupplyFan2Sens = value; }
  float HumidDB() const { return record_.Humid.DB; }
  void SetHumidDB(float value) { record_.Humid.DB = value; }
  float HumidSH() const { return record_.Humid.SH; }
  void SetHumidSH(float value) { record_.Humid.SH = value; }
  float HumidCFM() const { return record_.Humid.CFM; }
  void SetHumidCFM(float value) { record_.Humid.CFM = value; }
  float HumidCO2() const { return record_.Humid.CO2; }
  void SetHumidCO2(float value) { record_.Humid.CO2 = value; }
  float HumidLat() const { return record_.HumidLat; }
  // Humidification carries a latent load alone, the counterpart of the heating coil, which carries
  // a sensible load alone.
  void SetHumidLat(float value) { record_.HumidLat = value; }
  float ColdDuctDB() const { return record_.ColdDuct.DB; }
  void SetColdDuctDB(float value) { record_.ColdDuct.DB = value; }
  float ColdDuctSH() const { return record_.ColdDuct.SH; }
  void SetColdDuctSH(float value) { record_.ColdDuct.SH = value; }
  float ColdDuctCFM() const { return record_.ColdDuct.CFM; }
  void SetColdDuctCFM(float value) { record_.ColdDuct.CFM = value; }
  float ColdDuctCO2() const { return record_.ColdDuct.CO2; }
  void SetColdDuctCO2(float value) { record_.ColdDuct.CO2 = value; }
  float ColdDuctSens() const { return record_.ColdDuctSens; }
  void SetColdDuctSens(float value) { record_.ColdDuctSens = value; }
  float HotDuctDB() const { return record_.HotDuct.DB; }
  void SetHotDuctDB(float value) { record_.HotDuct.DB = value; }
  float HotDuctSH() const { return record_.HotDuct.SH; }
  void SetHotDuctSH(float value) { record_.HotDuct.SH = value; }
  float HotDuctCFM() const { return record_.HotDuct.CFM; }
  void SetHotDuctCFM(float value) { record_.HotDuct.CFM = value; }
  float HotDuctCO2() const { return record_.HotDuct.CO2; }
  // The cold and hot ducts are separate states, each with a sensible load. Both sets of properties
  // exist whatever the kind of system, and the class holds no flag to say whether a duct is in
  // use.
  void SetHotDuctCO2(float value) { record_.HotDuct.CO2 = value; }
  float HotDuctSens() const { return record_.HotDuctSens; }
  void SetHotDuctSens(float value) { record_.HotDuctSens = value; }
  float ZoneDB() const { return record_.Zone.DB; }
  void SetZoneDB(float value) { record_.Zone.DB = value; }
  float ZoneSH() const { return record_.Zone.SH; }
  void SetZoneSH(float value) { record_.Zone.SH = value; }
  float ZoneCFM() const { return record_.Zone.CFM; }
  void SetZoneCFM(float value) { record_.Zone.CFM = value; }
  float ZoneCO2() const { return record_.Zone.CO2; }
  void SetZoneCO2(float value) { record_.Zone.CO2 = value; }
  float ZoneSens() const { return record_.ZoneSens; }
  void SetZoneSens(float value) { record_.ZoneSens = value; }
  float ZoneLat() const { return record_.ZoneLat; }
  void SetZoneLat(float value) { record_.ZoneLat = value; }
  float DirectExhaustDB() const { return record_.DirectExhaust.DB; }
  void SetDirectExhaustDB(float value) { record_.DirectExhaust.DB = value; }
  float DirectExhaustSH() const { return record_.DirectExhaust.SH; }
  void SetDirectExhaustSH(float value) { record_.DirectExhaust.SH = value; }
  float DirectExhaustCFM() const { return record_.DirectExhaust.CFM; }
  // A negative airflow or humidity ratio is stored as given, at this point as at the others. The
  // FirstOutsideLimits overload for SysPsychroRec is where such a value is recognised as one that
  // no run stores.
  void SetDirectExhaustCFM(float value) { record_.DirectExhaust.CFM = value; }
  float DirectExhaustCO2() const { return record_.DirectExhaust.CO2; }
  void SetDirectExhaustCO2(float value) { record_.DirectExhaust.CO2 = value; }
  float PlenumDB() const { return record_.Plenum.DB; }
  void SetPlenumDB(float value) { record_.Plenum.DB = value; }
  float PlenumSH() const { return record_.Plenum.SH; }
  void SetPlenumSH(float value) { record_.Plenum.SH = value; }
  float PlenumCFM() const { return record_.Plenum.CFM; }
  void SetPlenumCFM(float value) { record_.Plenum.CFM = value; }
  float PlenumCO2() const { return record_.Plenum.CO2; }
  void SetPlenumCO2(float value) { record_.Plenum.CO2 = value; }
  float PlenumSens() const { return record_.PlenumSens; }
  void SetPlenumSens(float value) { record_.PlenumSens = value; }
  float BypassDB() const { return record_.Bypass.DB; }
  void SetBypassDB(float value) { record_.Bypass.DB = value; }
  float BypassSH() const { return record_.Bypass.SH; }
  void SetBypassSH(float value) { record_.Bypass.SH = value; }
  float BypassCFM() const { return record_.Bypass.CFM; }
  void SetBypassCFM(float value) { record_.Bypass.CFM = value; }
  float BypassCO2() const { return record_.Bypass.CO2; }
  void SetBypassCO2(float value) { record_.Bypass.CO2 = value; }
  float ReturnDuctDB() const { return record_.ReturnDuct.DB; }
  void SetReturnDuctDB(float value) { record_.ReturnDuct.DB = value; }
  float ReturnDuctSH() const { return record_.ReturnDuct.SH; }
  void SetReturnDuctSH(float value) { record_.ReturnDuct.SH = value; }
  float ReturnDuctCFM() const { return record_.ReturnDuct.CFM; }
  void SetReturnDuctCFM(float value) { record_.ReturnDuct.CFM = value; }
  float ReturnDuctCO2() const { return record_.ReturnDuct.CO2; }
  void SetReturnDuctCO2(float value) { record_.ReturnDuct.CO2 = value; }
  float ReturnFanDB() const { return record_.ReturnFan.DB; }
  void SetReturnFanDB(float value) { record_.ReturnFan.DB = value; }
  float ReturnFanSH() const { return record_.ReturnFan.SH; }
  void SetReturnFanSH(float value) { record_.ReturnFan.SH = value; }
  float ReturnFanCFM() const { return record_.ReturnFan.CFM; }
  void SetReturnFanCFM(float value) { record_.ReturnFan.CFM = value; }
  float ReturnFanCO2() const { return record_.ReturnFan.CO2; }
  void SetReturnFanCO2(float value) { record_.ReturnFan.CO2 = value; }
  float ReturnFanSens() const { return record_.ReturnFanSens; }
  void SetReturnFanSens(float value) { record_.ReturnFanSens = value; }
};

// The copy of the design weather that a run used: dry-bulb and wet-bulb tables for twelve months
// of 24 hours, which is 288 readings each, then the winter values and the heat factors of the air.
// Keeping a copy lets the results be read with the weather they were calculated from, even if the
// weather store has changed since. Setting a value here alters the copy and not the store.
class CCWthr : public vb::RecordObject<WeatherSummaryRec> {
 public:
  CCWthr() : RecordObject(LibraryName, "CCWthr") {}

  // Month 1..12, hour 0..23. Out of range is error 9: DB reports it through
  // OnError (the get then gives 0, the let stores nothing); the WB get passes
  // it to its caller, as report code has always expected of it.
  float DB(int16_t nMonth, int16_t nHour) const { return GetItem("DB", &WeatherSummaryRec::DB, nMonth, nHour); }
  // Months count from 1 but hours from 0, so loops over the table have different starts. Running
  // the hour from 1 to 24 would leave hour 0 unwritten and have hour 24 refused, with the report
  // as the one sign of it. Test the indexes beforehand if the caller must know that the value was
  // stored.
  void SetDB(int16_t nMonth, int16_t nHour, float value) { LetItem("DB", &WeatherSummaryRec::DB, nMonth, nHour, value); }
  // This calls the record directly instead of going through GetItem, so WB(13, 0) raises error 9
  // in the caller, while DB(13, 0) returns 0, which looks like a real temperature. Making the two
  // alike would let report code carry on with a false 0, and a caller of this getter has to be
  // ready for the error.
  float WB(int16_t nMonth, int16_t nHour) const { return record_.WB(nMonth, nHour); }
  // Unlike its getter, this setter is trapped. SetWB(0, 5, 60) returns normally with nothing
  // stored and a report through OnError, while a later WB(0, 5) raises the error to its caller.
  void SetWB(int16_t nMonth, int16_t nHour, float value) { LetItem("WB", &WeatherSummaryRec::WB, nMonth, nHour, value); }
  float WinterDB() const { return record_.WinterDB; }
  void SetWinterDB(float value) { record_.WinterDB = value; }
  float WinterWB() const { return record_.WinterWB; }
  void SetWinterWB(float value) { record_.WinterWB = value; }
  float RhoCpK() const { return record_.RhoCpK; }
  // RhoCpK and RhoHfgK belong to the air at the site's pressure, and Altitude is stored beside
  // them. Setting Altitude does not work the factors out again, so a caller that changes it must
  // store matching factors too, or loads derived from this copy would rest on the wrong air
  // density.
  void SetRhoCpK(float value) { record_.RhoCpK = value; }
  float RhoHfgK() const { return record_.RhoHfgK; }
  void SetRhoHfgK(float value) { record_.RhoHfgK = value; }
  float Altitude() const { return record_.Altitude; }
  void SetAltitude(float value) { record_.Altitude = value; }
};

}  // namespace VTMDesignLoadObj11
