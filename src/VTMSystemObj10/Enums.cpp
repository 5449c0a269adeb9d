/*
 * Supplies the member tables behind Members<E>(): one constant array per enumeration, pairing each
 * 32-bit value with the text shown for it, and one specialization per enumeration that hands its
 * array out as a read-only span. MemberName in the header walks that span from the front and
 * returns the first match, so the order of entries decides both how a list appears and which name
 * wins when two members share a value. The arrays are built at compile time and live for the whole
 * program, so spans and names taken from them stay valid and need no release.
 */
#include "VTMSystemObj10/Enums.h"

#include <array>

namespace VTMSystemObj10 {

namespace {

// Builds one table entry. Because it is constexpr and yields the same EnumMember type for every
// enumeration, std::array can deduce both element type and length from the entries alone; adding a
// member to a list needs no size to be changed.
template <class E>
constexpr EnumMember M(E value, std::string_view name) {
  // The cast is required because a scoped enumeration does not convert to int32_t by itself. The
  // name is held as a view and not copied, so callers must pass text that outlives the table, as
  // string literals do.
  return {static_cast<int32_t>(value), name};
}

// The member's name is its identifier.
#define VTM_MEMBER(Enum, Id) M(Enum::Id, #Id)

using HS = HeatCoolSource_Types;

// Each name comes from stringizing the enumerator, so renaming an enumerator also changes the text
// callers receive. Values run from 1 while array positions run from 0: March has value 3 but sits
// at index 2. Search by value instead of indexing with it.
constexpr std::array kMonths{
    VTM_MEMBER(Months, January), VTM_MEMBER(Months, February), VTM_MEMBER(Months, March),
    VTM_MEMBER(Months, April),   VTM_MEMBER(Months, May),      VTM_MEMBER(Months, June),
    VTM_MEMBER(Months, July),    VTM_MEMBER(Months, August),   VTM_MEMBER(Months, September),
    VTM_MEMBER(Months, October), VTM_MEMBER(Months, November), VTM_MEMBER(Months, December)};

// Numbering starts at 1, so a field holding 0 matches no entry and MemberName returns an empty
// view for it.
constexpr std::array kEquipment{
    VTM_MEMBER(Equipment_Types, ET_GENERIC),   VTM_MEMBER(Equipment_Types, ET_PKG_RTU),
    VTM_MEMBER(Equipment_Types, ET_PKG_VERT_UNIT), VTM_MEMBER(Equipment_Types, ET_SPLIT_AHU),
    VTM_MEMBER(Equipment_Types, ET_CW_AHU),    VTM_MEMBER(Equipment_Types, ET_FANCOILS)};

// The number in each text is typed by hand and equals the enumerator's value, for example VAV = 8
// and "8. VAV". Nothing in the code ties the two together, so a changed value needs its text
// changed as well. Sorting this table by name would put "10." ahead of "2."; the entries stay in
// numeric order.
constexpr std::array kSystem{
    M(System_Types::SingleZoneCAV, "1. Single Zone CAV"),
    M(System_Types::CAVWithTerminalReheat, "2. CAV with Terminal Reheat"),
    M(System_Types::TwoDeckMultizone, "3. 2-Deck Multizone"),
    M(System_Types::ThreeDeckMultizone, "4. 3-Deck Multizone"),
    M(System_Types::DualDuctCAV, "5. Dual Duct CAV"),
    M(System_Types::TemperingVentilation, "6. Tempering Ventilation"),
    M(System_Types::FourPipeInduction, "7. Four Pipe Induction"),
    M(System_Types::VAV, "8. VAV"),
    M(System_Types::OneFanDualDuctVAV, "9. 1-Fan Dual Duct VAV"),
    M(System_Types::TwoFanDualDuctVAV, "10. 2-Fan Dual Duct VAV"),
    M(System_Types::VVT, "11. VVT"),
    M(System_Types::PackagedDXFanCoil, "12. Packaged DX Fan Coil"),
    M(System_Types::SplitDXFanCoil, "13. Split DX Fan Coil"),
    M(System_Types::WaterSourceHeatPump, "14. Water Source Heat Pump"),
    M(System_Types::TwoPipeFanCoil, "15. 2-Pipe Fan Coil"),
    M(System_Types::FourPipeFanCoil, "16. 4-Pipe Fan Coil"),
    M(System_Types::ConvectiveCoolingHeating, "17. Convective Cooling & Heating")};

// Here 0 is a real choice, so a zeroed field reads as "0. Constant Temperature - Fan Cycled" and
// not as an unset value.
constexpr std::array kSupplyAirTemp{
    M(SupplyAirTemp_Types::ConstantTempFanCycled, "0. Constant Temperature - Fan Cycled"),
    M(SupplyAirTemp_Types::ConstantTempFanOn, "1. Constant Temperature - Fan On"),
    M(SupplyAirTemp_Types::CycledOrStagedCoilFanOn, "2. Cycled or Staged Coil - Fan On"),
    M(SupplyAirTemp_Types::ResetOnGreatestZoneDemand, "3. Temperature Reset based on Greatest Zone Demand"),
    M(SupplyAirTemp_Types::ResetOnOutdoorAirSchedule, "4. Temperature Reset based on Outdoor Air Schedule")};

// Values 1 to 3 occur twice, and the cooling entries must stay ahead of the heating ones. A lookup
// of 3 stops at ST_CHILLED_WATER and never reaches ST_ELEC_RESIST, whereas 4 has one entry and
// gives ST_COMBUST_NAT_GAS. Code that needs the heating name for 1 to 3 has to walk the span
// itself and pick the later match.
constexpr std::array kHeatCoolSource{
    VTM_MEMBER(HS, ST_IRRELEVANT),          VTM_MEMBER(HS, ST_AIR_COOLED_DX),
    VTM_MEMBER(HS, ST_WATER_COOLED_DX),     VTM_MEMBER(HS, ST_CHILLED_WATER),
    VTM_MEMBER(HS, ST_AIRSOURCE_HEAT_PUMP), VTM_MEMBER(HS, ST_WATERSOURCE_HEAT_PUMP),
    VTM_MEMBER(HS, ST_ELEC_RESIST),         VTM_MEMBER(HS, ST_COMBUST_NAT_GAS),
    VTM_MEMBER(HS, ST_COMBUST_FUEL_OIL),    VTM_MEMBER(HS, ST_COMBUST_PROPANE),
    VTM_MEMBER(HS, ST_HOT_WATER),           VTM_MEMBER(HS, ST_STEAM)};

constexpr std::array kVentilationControl{
    M(VentilationControl_Types::Proportional, "1. Proportional"),
    M(VentilationControl_Types::ConstantVentilationAirflow, "2. Constant Ventilation Airflow"),
    M(VentilationControl_Types::ScheduledControl, "3. Scheduled control"),
    M(VentilationControl_Types::DCVProportionalControl, "4. DCV Proportional control")};

constexpr std::array kVentilationUnits{
    VTM_MEMBER(VentilationUnits_Types, VU_CFM),       VTM_MEMBER(VentilationUnits_Types, VU_CFMSQFT),
    VTM_MEMBER(VentilationUnits_Types, VU_CFMPERSON), VTM_MEMBER(VentilationUnits_Types, VU_PERCENT_SUPPLY_AIR),
    VTM_MEMBER(VentilationUnits_Types, VU_ACH)};

// Value 0 has its own text, so a field with no reclaim still gets a name and not an empty view.
constexpr std::array kVentilationReclaim{
    M(VentilationReclaim_Types::Unused, "0. Unused"),
    M(VentilationReclaim_Types::SensibleOnly, "1. Sensible heat reclaim only"),
    M(VentilationReclaim_Types::SensibleAndLatent, "2. Sensible and latent heat reclaim")};

// "Frequencey" is the published spelling.
constexpr std::array kFan{
    M(Fan_Types::NotUsed, "0. Not used"),
    M(Fan_Types::ForwardCurved, "1. Forward Curved"),
    M(Fan_Types::ForwardCurvedWithDampers, "2. Forward Curved with Dampers"),
    M(Fan_Types::ForwardCurvedWithVFD, "3. Forward Curved with Variable Frequencey Drive"),
    M(Fan_Types::ForwardCurvedWithVSD, "4. Forward Curved with Variable Speed Drive"),
    M(Fan_Types::ForwardCurvedWithIGV, "5. Forward Curved with Inlet Guide Vanes"),
    M(Fan_Types::BackwardInclinedOrAirfoil, "6. Backward Inclined or Airfoil (BI/AF)"),
    M(Fan_Types::BIAFWithIGV, "7. BI/AF with Inlet Guide Vanes"),
    M(Fan_Types::BIAFWithVFD, "8. BI/AF with Variable Frequency Drive"),
    M(Fan_Types::BIAFWithVSD, "9. BI/AF with Variable Speed Drive"),
    M(Fan_Types::ControlledPitchAxial, "10. Controlled Pitch Axial"),
    M(Fan_Types::UserDefined, "11. User defined")};

constexpr std::array kFanPerfUnits{
    M(FanPerfUnits_Types::BrakeHorsepower, "0. Brakehorsepower (BHP)"),
    M(FanPerfUnits_Types::TotalStaticPressure, "1. Total static pressure across fan"),
    M(FanPerfUnits_Types::MotorInputKW, "2. Fan motor input kW")};

// Both values are real arrangements; 0 means blow-thru, so this list has no entry for "not set".
constexpr std::array kFanConfig{M(FanConfig_Types::BlowThru, "0. Blow-thru"),
                                M(FanConfig_Types::DrawThru, "1. Draw-thru")};

constexpr std::array kEconomizerControl{
    M(EconomizerControl_Types::None, "0. None"),
    M(EconomizerControl_Types::IntegratedEnthalpy, "1. Integrated enthalpy control"),
    M(EconomizerControl_Types::IntegratedDryBulb, "2. Integrated dry-bulb control"),
    M(EconomizerControl_Types::NonIntegratedDryBulb, "3. Non-integrated dry-bulb control")};

// Unlike the lists whose 0 stands for "none" or "not used", 0 here names an actual device, so the
// value alone cannot tell that no humidifier is present.
constexpr std::array kHumidificationDevice{
    M(HumidificationDevice_Types::SteamElectric, "0. Self-Contained Steam - Electric"),
    M(HumidificationDevice_Types::SteamNaturalGas, "1. Self-Contained Steam - Natural Gas"),
    M(HumidificationDevice_Types::SteamPropane, "2. Self-Contained Steam - Propane"),
    M(HumidificationDevice_Types::DirectSteamInjection, "3. Direct Steam Injection"),
    M(HumidificationDevice_Types::HeatedPanSteamHX, "4. Heated Pan - Steam HX"),
    M(HumidificationDevice_Types::HeatedPanHotWaterHX, "5. Heated Pan - Hot Water HX")};

constexpr std::array kSupplyAirSizing{
    M(SupplyAirSizing_Types::SupplyTemperature, "0. Supply Temperature (F)"),
    M(SupplyAirSizing_Types::SupplyAirflow, "1. Supply Airflow (CFM)"),
    M(SupplyAirSizing_Types::SupplyAirflowPerFloorArea, "2. Supply Airflow per unit floor area (CFM/sqft)")};

// The blank at the end of "0 - Not used " belongs to the published text.
constexpr std::array kSupplementalHeatUnit{
    M(SupplementalHeatUnit_Types::NotUsed, "0 - Not used "),
    M(SupplementalHeatUnit_Types::BaseboardOATControl, "1. Baseboard unit, OAT control"),
    M(SupplementalHeatUnit_Types::FanCoilOATControl, "2. Fan coil unit, OAT control"),
    M(SupplementalHeatUnit_Types::BaseboardRoomTstat, "3. Baseboard unit, room t-stat control"),
    M(SupplementalHeatUnit_Types::FanCoilRoomTstat, "4. Fan coil unit, room t-stat control")};

// Numbering starts at 1, so 0 has no text, and the last valid value is 12.
constexpr std::array kSupplyTerminal{
    M(SupplyTerminal_Types::Diffuser, "1. Diffuser"),
    M(SupplyTerminal_Types::DiffuserWithRH, "2. Diffuser with RH"),
    M(SupplyTerminal_Types::VAVBox, "3. VAV box"),
    M(SupplyTerminal_Types::VAVBoxWithRH, "4. VAV box with RH"),
    M(SupplyTerminal_Types::SeriesFPMBXWithRH, "5. Series FPMBX with RH"),
    M(SupplyTerminal_Types::ParallelFPMBXWithRH, "6. Parallel FPMBX with RH"),
    M(SupplyTerminal_Types::VAVMixingBox, "7. VAV mixing box"),
    M(SupplyTerminal_Types::CAVMixingBox, "8. CAV mixing box"),
    M(SupplyTerminal_Types::CAVMixingBoxWithRH, "9. CAV mixing box with RH"),
    M(SupplyTerminal_Types::InductionTerminal, "10. Induction terminal"),
    M(SupplyTerminal_Types::FanCoil, "11. Fan Coil"),
    M(SupplyTerminal_Types::SupplyTermVVT, "12. Supply Term. VVT")};

constexpr std::array kSizingMethod{
    M(SizingMethod_Types::PeakZoneLoadByZoneCfmPerSqft, "1. Peak Zone Load - Spaces by Zone CFM/sqft"),
    M(SizingMethod_Types::PeakZoneLoadCoincidentSpaces, "2. Peak Zone Load - Spaces coincident spaces loads"),
    M(SizingMethod_Types::PeakZoneLoadIndividualSpaces, "3. Peak Zone Load - Spaces by individual peak space loads"),
    M(SizingMethod_Types::SumOfSpaceAirflows, "4. Sum of Space airflows - Spaces by individual peak space loads")};

constexpr std::array kSizingSource{M(SizingSource_Types::ProgramCalculated, "1. Program Calculated Original data"),
                                   M(SizingSource_Types::UserModified, "2. User modified")};

constexpr std::array kUnmetLoad{
    VTM_MEMBER(UnmetLoadTypes, UL_PRECOOL),  VTM_MEMBER(UnmetLoadTypes, UL_PREHEAT),
    VTM_MEMBER(UnmetLoadTypes, UL_CENT_CLG), VTM_MEMBER(UnmetLoadTypes, UL_CENT_HTG),
    VTM_MEMBER(UnmetLoadTypes, UL_TERM_CLG), VTM_MEMBER(UnmetLoadTypes, UL_TERM_HTG)};

constexpr std::array kDesignPower{VTM_MEMBER(DesignPower_Units, DP_COP), VTM_MEMBER(DesignPower_Units, DP_KW)};

constexpr std::array kPerformanceModel{VTM_MEMBER(PerformanceModelTypes, PMT_COMPUTER_GENERATED),
                                       VTM_MEMBER(PerformanceModelTypes, PMT_USED_DEFINED)};

// Values run from 3 to 6 and match the heating sources ST_ELEC_RESIST to ST_COMBUST_PROPANE in
// HeatCoolSource_Types. Looked up through this type, 3 gives DHT_ELEC_RESIST, while the same
// number looked up as a HeatCoolSource_Types gives ST_CHILLED_WATER; the type passed in decides
// the answer.
constexpr std::array kDirectHeat{VTM_MEMBER(DirectHeatTypes, DHT_ELEC_RESIST), VTM_MEMBER(DirectHeatTypes, DHT_NAT_GAS),
                                 VTM_MEMBER(DirectHeatTypes, DHT_FUEL_OIL), VTM_MEMBER(DirectHeatTypes, DHT_PROPANE)};

constexpr std::array kLoopConfig{VTM_MEMBER(LoopConfigTypes, LC_CLOSED_IWSHP),
                                 VTM_MEMBER(LoopConfigTypes, LC_OPEN_WSHP)};

constexpr std::array kCooling{VTM_MEMBER(CoolingTypes, CT_DIRECT), VTM_MEMBER(CoolingTypes, CT_INDIRECT)};

// The masks split 25 bits without overlap: header is bit 0, input bits 1 to 18, sizing bits 19 to
// 21, simulation bits 22 to 24. Their sum, 1 + 524286 + 3670016 + 29360128, is 33554431, which is
// CCM_MASKALL. Only these exact values have names: header and input combined give 524287, for
// which MemberName returns an empty view.
constexpr std::array kSysConstMask{
    VTM_MEMBER(SysConstMask, CCM_NOTHING),        VTM_MEMBER(SysConstMask, CCM_HEADERMASK),
    VTM_MEMBER(SysConstMask, CCM_INPUTMASK),      VTM_MEMBER(SysConstMask, CCM_SIZINGMASK),
    VTM_MEMBER(SysConstMask, CCM_SIMULATIONMASK), VTM_MEMBER(SysConstMask, CCM_MASKALL)};

#undef VTM_MEMBER

}  // namespace

// These full specializations are ordinary functions, so each is defined once here and declared in
// the header, where callers see it before use. The general template has no body: asking for the
// members of an enumeration without a specialization compiles but fails at link time. A new
// enumeration therefore needs its table, its definition here and its declaration in the header.
template <> std::span<const EnumMember> Members<Months>() { return kMonths; }
template <> std::span<const EnumMember> Members<Equipment_Types>() { return kEquipment; }
template <> std::span<const EnumMember> Members<System_Types>() { return kSystem; }
template <> std::span<const EnumMember> Members<SupplyAirTemp_Types>() { return kSupplyAirTemp; }
// Returns cooling and heating sources in one list of twelve entries, so a caller that offers only
// one kind must filter by entry and not by value.
template <> std::span<const EnumMember> Members<HeatCoolSource_Types>() { return kHeatCoolSource; }
template <> std::span<const EnumMember> Members<VentilationControl_Types>() { return kVentilationControl; }
template <> std::span<const EnumMember> Members<VentilationUnits_Types>() { return kVentilationUnits; }
template <> std::span<const EnumMember> Members<VentilationReclaim_Types>() { return kVentilationReclaim; }
template <> std::span<const EnumMember> Members<Fan_Types>() { return kFan; }
template <> std::span<const EnumMember> Members<FanPerfUnits_Types>() { return kFanPerfUnits; }
template <> std::span<const EnumMember> Members<FanConfig_Types>() { return kFanConfig; }
template <> std::span<const EnumMember> Members<EconomizerControl_Types>() { return kEconomizerControl; }
template <> std::span<const EnumMember> Members<HumidificationDevice_Types>() { return kHumidificationDevice; }
template <> std::span<const EnumMember> Members<SupplyAirSizing_Types>() { return kSupplyAirSizing; }
template <> std::span<const EnumMember> Members<SupplementalHeatUnit_Types>() { return kSupplementalHeatUnit; }
template <> std::span<const EnumMember> Members<SupplyTerminal_Types>() { return kSupplyTerminal; }
template <> std::span<const EnumMember> Members<SizingMethod_Types>() { return kSizingMethod; }
template <> std::span<const EnumMember> Members<SizingSource_Types>() { return kSizingSource; }
template <> std::span<const EnumMember> Members<UnmetLoadTypes>() { return kUnmetLoad; }
template <> std::span<const EnumMember> Members<DesignPower_Units>() { return kDesignPower; }
template <> std::span<const EnumMember> Members<PerformanceModelTypes>() { return kPerformanceModel; }
template <> std::span<const EnumMember> Members<DirectHeatTypes>() { return kDirectHeat; }
template <> std::span<const EnumMember> Members<LoopConfigTypes>() { return kLoopConfig; }
template <> std::span<const EnumMember> Members<CoolingTypes>() { return kCooling; }
template <> std::span<const EnumMember> Members<SysConstMask>() { return kSysConstMask; }

}  // namespace VTMSystemObj10
