/*
 * Holds the design-day sweep as tables of plain numbers and turns them into rows a test can
 * calculate. RowOf starts from the first listed kind of a row's system type, writes the row's
 * settings over it and names the result. SweepRows does this for every table once, on its first
 * call, and hands out the same list from then on. PrepareRow sets one row up on an office floor,
 * the offices' own settings first and the system's kind after them. It calculates nothing itself,
 * so the caller runs the floor afterwards by the row's method.
 */
#pragma once
// The design-day sweep over the air system's own settings: rows of each
// system type, each a kind of SystemKinds.h calculated by a method, drawn
// from a set that gives every pair of the settings the type's record offers
// (the whole product would take days). The set was made by a greedy
// all-pairs construction, type by type, over:
//
//   method (transfer function, radiant time series); its terminals (CAV
//   mixing boxes with and without reheat on the multizone and dual-duct CAV
//   types, VAV boxes with and without reheat and fan-powered boxes on VAV);
//   heated or unheated decks (central heating; not of zone units); each
//   economizer; ventilation heat reclaim (sensible, sensible and latent,
//   effectiveness 0.7 and 1.0); preheat and precool (none, on the outdoor
//   air, on the mixed air); humidifier (30 %); dehumidification (50 %);
//   ceiling return plenum or ducted return; return fan; each supply air
//   control; fan cycled or running; outdoor air from none through more than
//   a zone unit's airflow (1.0 CFM/ft²) to all of the supply air; each
//   ventilation control that needs no schedule, demand control included; a
//   common ventilation unit; the supply fan at 60, 80 and 100 % of the most
//   air it carried (not of zone units); a light, a medium and a heavy floor.
// A second set, made the same way, gives every pair of those settings with
// the ones the first kept as the floor's system has them: the supply duct's
// heat gain and leakage (5 %), a zone unit's fan power, night set points,
// other reset temperatures and the heat reclaim device's power (2 kW).
// A third set takes settings of the offices themselves that leave the air
// system's water nowhere easy to go: spaces sealed (no infiltration) on the
// multizone and dual-duct types without outdoor air, and latent equipment
// under a ceiling plenum, each by both methods.
// A few rows more hold what neither set met: zones that nothing heats,
// humidified at the heating design, a supply duct that gains 10 % on a
// dual duct without central heat, and supply ducts that leak on cycled
// single-path and multizone fans without outdoor air, series fan-powered
// boxes on cycled fans, latent equipment in the offices, and four-pipe
// induction fans cycled in sealed offices, their ducts gaining 10 %.
// Every row of the sets is in the table: every stored hour of its
// calculation must hold (SweepTest.cpp).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DesignDay/SystemKinds.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"

namespace VTMDesignLoadObj11::test {

// The offices' own settings a row takes: sealed spaces have no
// infiltration; latent equipment gives off its heat (Btu/h a space) on the
// office schedule; direct exhaust takes air (CFM a space) from each office
// straight outdoors.
struct SpaceSettings {
  // False leaves the offices their infiltration, so a row that gives no space settings gets the
  // ordinary floor. PrepareRow passes the opposite of this flag on, as it switches infiltration on
  // rather than off.
  bool sealed = false;
  // Zero means no such equipment. The tables give either 0 or 20,000, for each office and not for
  // the floor as a whole, so the floor's total grows with its number of offices.
  int latentEquipment = 0;
  // Last, and zero unless given, so that a table may leave it out: {true, 20000} is a sealed
  // office with latent equipment and no exhaust, while {false, 0, 60} takes 60 CFM from each
  // office and changes nothing else. A new member belongs after this one, or the short forms in
  // the tables would change their meaning.
  int directExhaust = 0;
};

// One calculation of the sweep, complete in itself: what the air system is, how it is calculated,
// what it is called and what its offices hold. RowOf is the one place here that fills it, and
// PrepareRow reads everything but the name.
struct SweepRow {
  // Held by value, so each row owns its settings. Changing them in one row touches neither the
  // other rows nor the kinds that Kinds() lists.
  Kind kind;
  // It goes to Prepare together with the kind. The calculation that follows has to be run by the
  // same method, as the saturation test does when it hands one method to both Prepare and
  // Calculate.
  int16_t method = TransferFunctionMethod;
  // RowOf writes it last, once the kind holds all of its settings, because most of the text is
  // derived from them.
  std::string name;  // unique: the type, then what sets the row apart
  // The empty braces give the defaults of SpaceSettings: infiltration on, no latent equipment, no
  // exhaust. RowOf relies on this when it first makes a row from three values, and puts the row's
  // own settings in later.
  SpaceSettings spaces{};
};

// A row as the table gives it; percentages as whole numbers, enumerations by
// their values.
struct SweepSpec {
  // The numeric values of System_Types and SupplyTerminal_Types; the tables use 1 to 17 for the
  // type and 1 to 12 for the terminal. The two go together: types 3, 4 and 5 appear with terminals
  // 1, 2, 8 and 9, type 8 with 3 to 6, and types 12 to 17 with 11 alone. RowOf does not check the
  // pair, so a new row has to name a terminal that its type takes.
  int type, terminal;
  // Written as 0 or 1 in the tables. Inside braces the compiler takes only these two constants for
  // a bool, so a row whose values slipped by a place, putting say a 70 here, does not compile.
  // Types 12 to 17 have 1 in every row, as heated or unheated decks are no choice of theirs.
  bool heated;  // central heating
  // The economizer runs from 0 to 3 and the reclaim from 0 to 2, both as enumeration values. The
  // effectiveness is 70 or 100 percent and is filled in even where the reclaim is 0, as in the
  // second set's {1, 1, 0, 2, 0, 100, ...}, so it does not tell by itself whether a row reclaims
  // heat.
  int economizer, reclaim, reclaimEffectiveness;
  // These two are of an enumeration type and not numbers, which guards the order of the columns: a
  // plain integer that slips into either place does not compile. Neighbours of the same type get
  // no such help, so swapping preheat and precool goes unnoticed.
  CoilPlace preheat, precool;
  // Relative humidities in percent: 30 for the rows with a humidifier and 50 for those that
  // dehumidify, with 0 for a row that does not have the setting. A row may have both, as {1, 1, 1,
  // 1, 1, 70, Up, Up, 30, 50, ...} does.
  int humidity, dehumidification;
  // The plenum is 1 for a return through the ceiling and 0 for a ducted one. The rows on air that
  // condenses above the ceiling depend on the 1: with a ducted return they would still run, but
  // would no longer meet the case they were added for.
  bool plenum, returnFan;
  // The value of SupplyAirTemp_Types, 0 to 4 in the tables. It stands between flags, so a value
  // above 1 that lands one place too early or too late stops the compiler, while a 0 or a 1 does
  // not.
  int control;
  // 1 lets the fan cycle and 0 keeps it running. Several of the later tables turn on this flag
  // together with the absence of outdoor air, so the two columns are best read as a pair.
  bool fanCycled;
  // An enumeration and not an airflow, since two of its choices are not fixed amounts: the floor's
  // own outdoor air, and all of the supply air, which is known only once the supply is.
  OutdoorAir outdoorAir;
  // The value of VentilationControl_Types. The tables use 1, 2 and 4, the controls that need no
  // schedule; a row with another value would ask for something that neither it nor PrepareRow
  // sets.
  int ventilation;
  // A separate choice from the amount of outdoor air: the first set pairs it with every amount,
  // none included, as in {1, 1, 0, 2, 1, ..., NoOA, 4, 1, ...}.
  bool commonVent;
  // The fan's share is 60, 80 or 100 percent of the most air it carried, and stays 100 in every
  // row of types 12 to 17, where it is no setting. The weight is 30, 70 or 200 for the light,
  // medium and heavy floor. Both are plain integers side by side, so only care keeps them in
  // order.
  int fanShare, weight;  // percent; lb/ft²
  // The last of twenty values. A row that stops short still compiles with the missing ones set to
  // zero, and since the end is what goes missing, the method would be the first to turn into 0.
  // Count to the TF or RTS that closes each row when adding one.
  int16_t method;
};

// The settings of the second set; percentages as whole numbers, kW.
struct MoreSettings {
  // Percent of the supply duct, kept as whole numbers all the way into the kind. The second set
  // uses 0 and 5, while 10 for the heat gain appears in the tables added for warm ducts; the
  // leakage is 0 or 5 throughout.
  int ductHeatGain, ductLeakage;
  // Three flags in the order of the table's columns, so {5, 0, 1, 0, 1, 2} has the unit's fan
  // power and other reset temperatures but no night set points. The fan's flag is set only in rows
  // of types 12 to 16.
  bool unitFan, nightSetPoints, otherResets;
  // Whole kilowatts, 0 or 2 in the tables. As with the effectiveness, it is given without regard
  // to whether the row reclaims heat: {1, 1, 0, 0, 0, 70, ...} in the second set has reclaim 0 and
  // still 2 kW.
  int reclaimPower;
};

// Terminals with a reheat coil.
inline bool Reheats(VTMSystemObj10::SupplyTerminal_Types terminal) {
  using T = VTMSystemObj10::SupplyTerminal_Types;
  // FanPowered covers the fan-powered boxes as a group, and the others are named one by one. A
  // terminal that is in neither counts as having no coil, so a new terminal type with reheat must
  // be added here; otherwise its rows are calculated without the coil and nothing reports it.
  return terminal == T::DiffuserWithRH || terminal == T::VAVBoxWithRH || FanPowered(terminal) ||
         terminal == T::VAVMixingBox || terminal == T::CAVMixingBoxWithRH || terminal == T::SupplyTermVVT;
}

// The kind of a row: its type's own sources and controls as Kinds() first
// gives them, with the row's settings.
inline SweepRow RowOf(const SweepSpec& s, const MoreSettings& more = {}, const SpaceSettings& spaces = {}) {
  using namespace VTMSystemObj10;
  // The cast takes any number, even one that names no system type. Such a number is met on the
  // next line, where no kind matches it.
  const auto type = static_cast<System_Types>(s.type);
  // The first kind of the type is copied into the row, with what RowOf does not set, such as its
  // sources, left as Kinds() has it. A type that Kinds() lacks leaves no match to take, and at(0),
  // unlike [0], checks for that in the standard containers. The name stays empty for now, as it
  // depends on settings still to be written.
  SweepRow row{Kinds()[KindsWhere([&](const Kind& k) { return k.type == type; }).at(0)], s.method, {}};
  // A reference, so that every assignment below lands in the row that is returned. With a copy in
  // its place the row would keep the first kind's settings and only the name, made from k, would
  // show the new ones.
  Kind& k = row.kind;
  // Has to come before the next line, which reads the terminal back from the kind and not from the
  // row of the table.
  k.terminal = static_cast<SupplyTerminal_Types>(s.terminal);
  // Derived and not a column of the table, so a row cannot claim a reheat coil that its terminal
  // does not have. It also replaces the flag of the copied kind, whose terminal may have been
  // another one.
  k.reheat = Reheats(k.terminal);
  // Written for every type, the zone units included; their rows carry a 1, so for them this keeps
  // the heating on.
  k.centralHeat = s.heated;
  // Casts an integer to the enumeration unchecked, as do the lines for the reclaim, the supply air
  // control and the ventilation control. A number in the table must therefore be the value of an
  // enumerator, and renumbering one of these enumerations would change the rows without an error.
  k.economizer = static_cast<EconomizerControl_Types>(s.economizer);
  // Zero is written like any other value, so a row without reclaim also clears what the first kind
  // of its type may have had.
  k.reclaim = static_cast<VentilationReclaim_Types>(s.reclaim);
  // The kind takes a fraction: 70 becomes 0.7 and 100 becomes 1.0. The cast comes before the
  // division on purpose, because 70 / 100 between integers is 0 and would leave each row at 70
  // percent with no effectiveness at all.
  k.reclaimEffectiveness = static_cast<float>(s.reclaimEffectiveness) / 100;
  // No cast is needed for the two coil places, since the table already holds them in the kind's
  // own type.
  k.preheat = s.preheat;
  // Independent of the preheat coil, so both may sit at the same place, as in the rows with Up, Up
  // or Down, Down.
  k.precool = s.precool;
  // 30 becomes 0.3 and 0 stays 0. The saturation test gives its kinds the same sort of fraction,
  // 0.4, and reads anything above 0 as humidified.
  k.humidity = static_cast<float>(s.humidity) / 100;
  // 50 becomes 0.5, a fraction like the humidifier's, so the two can be compared where a row has
  // both: such a row humidifies up to 0.3 and dehumidifies from 0.5, which leaves a band between
  // them.
  k.dehumidification = static_cast<float>(s.dehumidification) / 100;
  // Decides the way back for the zones' air. With latent equipment in the offices this is where
  // their moist air meets the cold roof, which is why those rows keep it set, but for one that
  // leaks into a ducted return.
  k.plenum = s.plenum;
  // Separate from the kind of return: the sets have ducted returns with and without a fan, and
  // plenums with and without one.
  k.returnFan = s.returnFan;
  // Replaces the control that came with the first kind of the type, so rows of one type differ in
  // it only as the table says.
  k.supplyControl = static_cast<SupplyAirTemp_Types>(s.control);
  // The two methods and this flag are free of each other, so a cycled fan is met by both the
  // transfer function and the radiant time series rows.
  k.fanCycled = s.fanCycled;
  // Kept as a choice and not turned into CFM here, because RowOf knows neither the floor's area
  // nor the supply air that the amounts per square foot and the share of the supply refer to.
  k.outdoorAir = s.outdoorAir;
  // The rows without outdoor air have a ventilation control as well, so the value alone does not
  // mean that there is any ventilation to control.
  k.ventilation = static_cast<VentilationControl_Types>(s.ventilation);
  // Copied as it stands; the table has it as a flag of its own, not as a consequence of the
  // ventilation control.
  k.commonVent = s.commonVent;
  // 60 becomes 0.6 of the most air the fan carried, and 100 becomes 1.0, the whole of it.
  k.fanShare = static_cast<float>(s.fanShare) / 100;
  // Only the type changes here. The weight is in lb/ft² and no percentage, so 70 stays 70 and must
  // not be divided like the line above it.
  k.weight = static_cast<float>(s.weight);
  // Stays in whole percent, unlike the humidities and the fan's share: 5 remains 5 and 10 remains
  // 10. Dividing by 100 here would give 0 in an integer, and the duct would gain nothing.
  k.ductHeatGain = static_cast<int16_t>(more.ductHeatGain);
  // Whole percent as well. Rows of the first set come through here with the zeros of an empty
  // MoreSettings, so they have tight ducts whatever the first kind of the type holds.
  k.ductLeakage = static_cast<int16_t>(more.ductLeakage);
  // False for each row that gives no MoreSettings. The copied kind's value is overwritten in that
  // case too, so leaving the settings out means none of them, not those of Kinds().
  k.unitFan = more.unitFan;
  // What the rows for series boxes at night rest on: their fourth value, 1, is this flag, and it
  // gives those systems hours with the central fan off.
  k.nightSetPoints = more.nightSetPoints;
  // Goes with any supply air control; the second set has it set beside control 0 as well as beside
  // those with other numbers.
  k.otherResets = more.otherResets;
  // In kW and not scaled, so the table's 2 becomes 2.0.
  k.reclaimPower = static_cast<float>(more.reclaimPower);
  // KindName is asked only now, as its text describes the settings just written; asked earlier, it
  // would name the first kind of the type for every row. The type's own prefix is kept apart, so
  // that its length can be used to cut it from the front of that text.
  const std::string kind = KindName(k), typeName = "Type" + std::to_string(s.type);
  // Copied into the row, since the argument may be a temporary, such as the default one, that is
  // gone once RowOf returns.
  row.spaces = spaces;
  // The terminal and the central heat go right after the type, then follows what KindName said
  // after its own type. This relies on KindName starting with the same prefix, five characters for
  // Type3 and six for Type17. The last row of the dual-duct exhaust table starts as
  // Type10_Terminal7NoCentralHeat and ends in LatentEquipment20000Exhaust400RadiantTimeSeries.
  // Settings not spelled out here must show in KindName, or two rows that differ only in them
  // would share a name.
  row.name = typeName + "_Terminal" + std::to_string(s.terminal) + (s.heated ? "CentralHeat" : "NoCentralHeat") +
             kind.substr(typeName.size()) + (spaces.sealed ? "Sealed" : "") +
             (spaces.latentEquipment > 0 ? "LatentEquipment" + std::to_string(spaces.latentEquipment) : "") +
             (spaces.directExhaust > 0 ? "Exhaust" + std::to_string(spaces.directExhaust) : "") +
             (s.method == TransferFunctionMethod ? "TransferFunction" : "RadiantTimeSeries");
  // Returned by value, with nothing in it that points back at the table or the arguments, so
  // SweepRows can keep it for good.
  return row;
}

// Every row of the sweep, type by type.
inline const std::vector<SweepRow>& SweepRows() {
  // Short names keep each row of the tables on one line. Up and Down are the two places a coil can
  // have, on the outdoor air and on the mixed air; Off is no coil. Being constants of their own
  // type, they cannot stand in a column of flags or numbers by mistake for a 0.
  constexpr CoilPlace Off = CoilPlace::None, Up = CoilPlace::Upstream, Down = CoilPlace::Downstream;
  // Floor here means the outdoor air the floor has by itself, and has nothing to do with the
  // floor's weight two columns from the end. None is called NoOA so that it is not mistaken for
  // Off, which is the same word for the coils. One is 1.0 CFM per square foot, more than a zone
  // unit moves.
  constexpr OutdoorAir Floor = OutdoorAir::Floor, NoOA = OutdoorAir::None, Half = OutdoorAir::HalfCFMPerFt2,
                       One = OutdoorAir::OneCFMPerFt2, All = OutdoorAir::AllOfTheSupply;
  // The two methods as the last column gives them. They are int16_t like the member they fill, so
  // the braces of a row take them without a narrowing conversion.
  constexpr int16_t TF = TransferFunctionMethod, RTS = RadiantTimeSeriesMethod;
  // type, terminal, central heating, economizer, reclaim, its effectiveness %, preheat, precool, humidifier %,
  // dehumidification %, plenum, return fan, supply air control, fan cycled, outdoor air, ventilation control,
  // common ventilation unit, fan %, weight lb/ft², method
  static const SweepSpec specs[] = {
      {1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {1, 1, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {1, 1, 1, 2, 2, 70, Down, Down, 0, 50, 1, 0, 2, 0, Half, 4, 1, 60, 200, TF},
      {1, 1, 0, 3, 2, 100, Down, Off, 30, 0, 0, 1, 3, 1, One, 4, 0, 60, 200, RTS},
      {1, 1, 0, 1, 1, 70, Off, Down, 30, 0, 1, 1, 4, 1, All, 1, 0, 80, 70, TF},
      {1, 1, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {1, 1, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {1, 1, 0, 0, 2, 70, Off, Down, 0, 0, 1, 0, 2, 1, NoOA, 2, 0, 80, 30, RTS},
      {1, 1, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {1, 1, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {1, 1, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {1, 1, 0, 1, 2, 70, Up, Off, 30, 0, 0, 1, 0, 1, All, 4, 1, 100, 200, RTS},
      {1, 1, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {1, 1, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 1, NoOA, 4, 1, 60, 70, TF},
      {1, 1, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {1, 1, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {1, 1, 0, 0, 0, 70, Up, Down, 0, 0, 1, 1, 1, 1, Floor, 4, 0, 60, 200, TF},
      {1, 1, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {1, 1, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {1, 1, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {1, 1, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 0, 0, 2, 70, Down, Up, 0, 0, 1, 1, 4, 1, Half, 4, 0, 80, 30, TF},
      {1, 1, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {1, 1, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {1, 1, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {1, 1, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {1, 1, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {1, 1, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {2, 2, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {2, 2, 1, 2, 2, 70, Down, Down, 0, 50, 1, 0, 2, 0, Half, 4, 1, 60, 200, TF},
      {2, 2, 0, 3, 2, 100, Down, Off, 30, 0, 0, 1, 3, 1, One, 4, 0, 60, 200, RTS},
      {2, 2, 0, 1, 1, 70, Off, Down, 30, 0, 1, 1, 4, 1, All, 1, 0, 80, 70, TF},
      {2, 2, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {2, 2, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {2, 2, 0, 0, 2, 70, Off, Down, 0, 0, 1, 0, 2, 1, NoOA, 2, 0, 80, 30, RTS},
      {2, 2, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {2, 2, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {2, 2, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {2, 2, 0, 1, 2, 70, Up, Off, 30, 0, 0, 1, 0, 1, All, 4, 1, 100, 200, RTS},
      {2, 2, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {2, 2, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 1, NoOA, 4, 1, 60, 70, TF},
      {2, 2, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {2, 2, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {2, 2, 0, 0, 0, 70, Up, Down, 0, 0, 1, 1, 1, 1, Floor, 4, 0, 60, 200, TF},
      {2, 2, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {2, 2, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {2, 2, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 2, 70, Down, Up, 0, 0, 1, 1, 4, 1, Half, 4, 0, 80, 30, TF},
      {2, 2, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {2, 2, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {2, 2, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {2, 2, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {2, 2, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {2, 2, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {3, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {3, 2, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, TF},
      {3, 8, 0, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 60, 200, TF},
      {3, 9, 0, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 60, 200, TF},
      {3, 1, 1, 2, 2, 100, Off, Up, 0, 0, 0, 0, 4, 0, All, 1, 0, 80, 30, RTS},
      {3, 2, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 4, 1, All, 2, 1, 100, 70, RTS},
      {3, 8, 1, 3, 0, 70, Up, Down, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 80, 30, RTS},
      {3, 9, 1, 0, 2, 70, Off, Up, 30, 50, 1, 1, 2, 0, Half, 1, 1, 100, 200, RTS},
      {3, 1, 0, 1, 2, 70, Up, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 60, 70, RTS},
      {3, 1, 1, 3, 0, 70, Down, Up, 30, 0, 0, 0, 4, 1, NoOA, 4, 1, 60, 30, TF},
      {3, 2, 0, 2, 0, 70, Off, Up, 30, 0, 1, 1, 3, 1, One, 1, 0, 100, 70, RTS},
      {3, 2, 1, 3, 2, 70, Off, Off, 30, 0, 0, 0, 0, 0, All, 4, 1, 100, 70, TF},
      {3, 8, 1, 0, 1, 70, Off, Down, 0, 0, 0, 0, 3, 0, NoOA, 2, 1, 80, 200, RTS},
      {3, 8, 0, 1, 2, 100, Down, Off, 0, 0, 1, 1, 2, 0, Floor, 4, 0, 80, 70, RTS},
      {3, 9, 1, 1, 0, 70, Down, Down, 0, 0, 0, 1, 0, 1, One, 1, 0, 100, 30, TF},
      {3, 9, 0, 2, 1, 70, Up, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 80, 30, TF},
      {3, 1, 0, 0, 2, 100, Up, Down, 30, 50, 1, 1, 1, 1, NoOA, 4, 0, 100, 70, TF},
      {3, 1, 0, 3, 1, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 1, 0, 60, 200, TF},
      {3, 2, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 4, 0, Half, 2, 0, 60, 200, TF},
      {3, 8, 0, 1, 0, 70, Off, Up, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 200, TF},
      {3, 1, 0, 1, 0, 70, Up, Up, 0, 0, 1, 0, 2, 0, Half, 2, 0, 100, 30, TF},
      {3, 1, 0, 1, 2, 70, Up, Up, 0, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 30, TF},
      {3, 1, 0, 1, 2, 70, Up, Down, 0, 0, 1, 1, 4, 0, All, 2, 0, 60, 30, TF},
      {3, 1, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {3, 1, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {3, 2, 0, 2, 2, 100, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 1, 60, 30, TF},
      {3, 2, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 4, 0, 80, 30, TF},
      {3, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {3, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 60, 30, TF},
      {3, 8, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 1, 0, 100, 30, TF},
      {3, 9, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 70, TF},
      {3, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {3, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, NoOA, 2, 0, 100, 30, TF},
      {3, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, One, 2, 0, 100, 30, TF},
      {3, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {3, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {3, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, All, 2, 0, 100, 30, TF},
      {3, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {3, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 200, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {4, 2, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, TF},
      {4, 8, 0, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 60, 200, TF},
      {4, 9, 0, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 60, 200, TF},
      {4, 1, 1, 2, 2, 100, Off, Up, 0, 0, 0, 0, 4, 0, All, 1, 0, 80, 30, RTS},
      {4, 2, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 4, 1, All, 2, 1, 100, 70, RTS},
      {4, 8, 1, 3, 0, 70, Up, Down, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 80, 30, RTS},
      {4, 9, 1, 0, 2, 70, Off, Up, 30, 50, 1, 1, 2, 0, Half, 1, 1, 100, 200, RTS},
      {4, 1, 0, 1, 2, 70, Up, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 60, 70, RTS},
      {4, 1, 1, 3, 0, 70, Down, Up, 30, 0, 0, 0, 4, 1, NoOA, 4, 1, 60, 30, TF},
      {4, 2, 0, 2, 0, 70, Off, Up, 30, 0, 1, 1, 3, 1, One, 1, 0, 100, 70, RTS},
      {4, 2, 1, 3, 2, 70, Off, Off, 30, 0, 0, 0, 0, 0, All, 4, 1, 100, 70, TF},
      {4, 8, 1, 0, 1, 70, Off, Down, 0, 0, 0, 0, 3, 0, NoOA, 2, 1, 80, 200, RTS},
      {4, 8, 0, 1, 2, 100, Down, Off, 0, 0, 1, 1, 2, 0, Floor, 4, 0, 80, 70, RTS},
      {4, 9, 1, 1, 0, 70, Down, Down, 0, 0, 0, 1, 0, 1, One, 1, 0, 100, 30, TF},
      {4, 9, 0, 2, 1, 70, Up, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 80, 30, TF},
      {4, 1, 0, 0, 2, 100, Up, Down, 30, 50, 1, 1, 1, 1, NoOA, 4, 0, 100, 70, TF},
      {4, 1, 0, 3, 1, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 1, 0, 60, 200, TF},
      {4, 2, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 4, 0, Half, 2, 0, 60, 200, TF},
      {4, 8, 0, 1, 0, 70, Off, Up, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 200, TF},
      {4, 1, 0, 1, 0, 70, Up, Up, 0, 0, 1, 0, 2, 0, Half, 2, 0, 100, 30, TF},
      {4, 1, 0, 1, 2, 70, Up, Up, 0, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 30, TF},
      {4, 1, 0, 1, 2, 70, Up, Down, 0, 0, 1, 1, 4, 0, All, 2, 0, 60, 30, TF},
      {4, 1, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {4, 1, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {4, 2, 0, 2, 2, 100, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 1, 60, 30, TF},
      {4, 2, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 4, 0, 80, 30, TF},
      {4, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {4, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 60, 30, TF},
      {4, 8, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 1, 0, 100, 30, TF},
      {4, 9, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 70, TF},
      {4, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {4, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, NoOA, 2, 0, 100, 30, TF},
      {4, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, One, 2, 0, 100, 30, TF},
      {4, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, All, 2, 0, 100, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 200, TF},
      {5, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {5, 2, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, TF},
      {5, 8, 0, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 60, 200, TF},
      {5, 9, 0, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 60, 200, TF},
      {5, 1, 1, 2, 2, 100, Off, Up, 0, 0, 0, 0, 4, 0, All, 1, 0, 80, 30, RTS},
      {5, 2, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 4, 1, All, 2, 1, 100, 70, RTS},
      {5, 8, 1, 3, 0, 70, Up, Down, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 80, 30, RTS},
      {5, 9, 1, 0, 2, 70, Off, Up, 30, 50, 1, 1, 2, 0, Half, 1, 1, 100, 200, RTS},
      {5, 1, 0, 1, 2, 70, Up, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 60, 70, RTS},
      {5, 1, 1, 3, 0, 70, Down, Up, 30, 0, 0, 0, 4, 1, NoOA, 4, 1, 60, 30, TF},
      {5, 2, 0, 2, 0, 70, Off, Up, 30, 0, 1, 1, 3, 1, One, 1, 0, 100, 70, RTS},
      {5, 2, 1, 3, 2, 70, Off, Off, 30, 0, 0, 0, 0, 0, All, 4, 1, 100, 70, TF},
      {5, 8, 1, 0, 1, 70, Off, Down, 0, 0, 0, 0, 3, 0, NoOA, 2, 1, 80, 200, RTS},
      {5, 8, 0, 1, 2, 100, Down, Off, 0, 0, 1, 1, 2, 0, Floor, 4, 0, 80, 70, RTS},
      {5, 9, 1, 1, 0, 70, Down, Down, 0, 0, 0, 1, 0, 1, One, 1, 0, 100, 30, TF},
      {5, 9, 0, 2, 1, 70, Up, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 80, 30, TF},
      {5, 1, 0, 0, 2, 100, Up, Down, 30, 50, 1, 1, 1, 1, NoOA, 4, 0, 100, 70, TF},
      {5, 1, 0, 3, 1, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 1, 0, 60, 200, TF},
      {5, 2, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 4, 0, Half, 2, 0, 60, 200, TF},
      {5, 8, 0, 1, 0, 70, Off, Up, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 200, TF},
      {5, 1, 0, 1, 0, 70, Up, Up, 0, 0, 1, 0, 2, 0, Half, 2, 0, 100, 30, TF},
      {5, 1, 0, 1, 2, 70, Up, Up, 0, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 30, TF},
      {5, 1, 0, 1, 2, 70, Up, Down, 0, 0, 1, 1, 4, 0, All, 2, 0, 60, 30, TF},
      {5, 1, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {5, 1, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {5, 2, 0, 2, 2, 100, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 1, 60, 30, TF},
      {5, 2, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 4, 0, 80, 30, TF},
      {5, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {5, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 60, 30, TF},
      {5, 8, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 1, 0, 100, 30, TF},
      {5, 9, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 70, TF},
      {5, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {5, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, NoOA, 2, 0, 100, 30, TF},
      {5, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, One, 2, 0, 100, 30, TF},
      {5, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {5, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {5, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, All, 2, 0, 100, 30, TF},
      {5, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {5, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 200, TF},
      {6, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {6, 1, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {6, 1, 1, 2, 2, 70, Down, Down, 0, 50, 1, 0, 2, 0, Half, 4, 1, 60, 200, TF},
      {6, 1, 0, 3, 2, 100, Down, Off, 30, 0, 0, 1, 3, 1, One, 4, 0, 60, 200, RTS},
      {6, 1, 0, 1, 1, 70, Off, Down, 30, 0, 1, 1, 4, 1, All, 1, 0, 80, 70, TF},
      {6, 1, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {6, 1, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {6, 1, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {6, 1, 0, 0, 2, 70, Off, Down, 0, 0, 1, 0, 2, 1, NoOA, 2, 0, 80, 30, RTS},
      {6, 1, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {6, 1, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {6, 1, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {6, 1, 0, 1, 2, 70, Up, Off, 30, 0, 0, 1, 0, 1, All, 4, 1, 100, 200, RTS},
      {6, 1, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {6, 1, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 1, NoOA, 4, 1, 60, 70, TF},
      {6, 1, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {6, 1, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {6, 1, 0, 0, 0, 70, Up, Down, 0, 0, 1, 1, 1, 1, Floor, 4, 0, 60, 200, TF},
      {6, 1, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {6, 1, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {6, 1, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {6, 1, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {6, 1, 0, 0, 2, 70, Down, Up, 0, 0, 1, 1, 4, 1, Half, 4, 0, 80, 30, TF},
      {6, 1, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {6, 1, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {6, 1, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {6, 1, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {6, 1, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {6, 1, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {6, 1, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {6, 1, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {6, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {6, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {7, 10, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {7, 10, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {7, 10, 1, 2, 2, 70, Down, Down, 0, 50, 1, 0, 2, 0, Half, 4, 1, 60, 200, TF},
      {7, 10, 0, 3, 2, 100, Down, Off, 30, 0, 0, 1, 3, 1, One, 4, 0, 60, 200, RTS},
      {7, 10, 0, 1, 1, 70, Off, Down, 30, 0, 1, 1, 4, 1, All, 1, 0, 80, 70, TF},
      {7, 10, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {7, 10, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {7, 10, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {7, 10, 0, 0, 2, 70, Off, Down, 0, 0, 1, 0, 2, 1, NoOA, 2, 0, 80, 30, RTS},
      {7, 10, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {7, 10, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {7, 10, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {7, 10, 0, 1, 2, 70, Up, Off, 30, 0, 0, 1, 0, 1, All, 4, 1, 100, 200, RTS},
      {7, 10, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {7, 10, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 1, NoOA, 4, 1, 60, 70, TF},
      {7, 10, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {7, 10, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {7, 10, 0, 0, 0, 70, Up, Down, 0, 0, 1, 1, 1, 1, Floor, 4, 0, 60, 200, TF},
      {7, 10, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {7, 10, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {7, 10, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {7, 10, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {7, 10, 0, 0, 2, 70, Down, Up, 0, 0, 1, 1, 4, 1, Half, 4, 0, 80, 30, TF},
      {7, 10, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {7, 10, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {7, 10, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {7, 10, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {7, 10, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {7, 10, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {7, 10, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {7, 10, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {7, 10, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {7, 10, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {8, 3, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, TF},
      {8, 5, 0, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 60, 200, TF},
      {8, 6, 0, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 60, 200, TF},
      {8, 4, 1, 2, 2, 100, Off, Up, 0, 0, 0, 0, 4, 0, All, 1, 0, 80, 30, RTS},
      {8, 3, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 4, 1, All, 2, 1, 100, 70, RTS},
      {8, 5, 1, 3, 0, 70, Up, Down, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 80, 30, RTS},
      {8, 6, 1, 0, 2, 70, Off, Up, 30, 50, 1, 1, 2, 0, Half, 1, 1, 100, 200, RTS},
      {8, 4, 0, 1, 2, 70, Up, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 60, 70, RTS},
      {8, 4, 1, 3, 0, 70, Down, Up, 30, 0, 0, 0, 4, 1, NoOA, 4, 1, 60, 30, TF},
      {8, 3, 0, 2, 0, 70, Off, Up, 30, 0, 1, 1, 3, 1, One, 1, 0, 100, 70, RTS},
      {8, 3, 1, 3, 2, 70, Off, Off, 30, 0, 0, 0, 0, 0, All, 4, 1, 100, 70, TF},
      {8, 5, 1, 0, 1, 70, Off, Down, 0, 0, 0, 0, 3, 0, NoOA, 2, 1, 80, 200, RTS},
      {8, 5, 0, 1, 2, 100, Down, Off, 0, 0, 1, 1, 2, 0, Floor, 4, 0, 80, 70, RTS},
      {8, 6, 1, 1, 0, 70, Down, Down, 0, 0, 0, 1, 0, 1, One, 1, 0, 100, 30, TF},
      {8, 6, 0, 2, 1, 70, Up, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 80, 30, TF},
      {8, 4, 0, 0, 2, 100, Up, Down, 30, 50, 1, 1, 1, 1, NoOA, 4, 0, 100, 70, TF},
      {8, 4, 0, 3, 1, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 1, 0, 60, 200, TF},
      {8, 3, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 4, 0, Half, 2, 0, 60, 200, TF},
      {8, 5, 0, 1, 0, 70, Off, Up, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 200, TF},
      {8, 4, 0, 1, 0, 70, Up, Up, 0, 0, 1, 0, 2, 0, Half, 2, 0, 100, 30, TF},
      {8, 4, 0, 1, 2, 70, Up, Up, 0, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 30, TF},
      {8, 4, 0, 1, 2, 70, Up, Down, 0, 0, 1, 1, 4, 0, All, 2, 0, 60, 30, TF},
      {8, 4, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {8, 4, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {8, 3, 0, 2, 2, 100, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 1, 60, 30, TF},
      {8, 3, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 4, 0, 80, 30, TF},
      {8, 3, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {8, 3, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 60, 30, TF},
      {8, 5, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 1, 0, 100, 30, TF},
      {8, 6, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 70, TF},
      {8, 6, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {8, 6, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, NoOA, 2, 0, 100, 30, TF},
      {8, 6, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, One, 2, 0, 100, 30, TF},
      {8, 6, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, All, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 200, TF},
      {9, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {9, 7, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {9, 7, 1, 2, 2, 70, Down, Down, 0, 50, 1, 0, 2, 0, Half, 4, 1, 60, 200, TF},
      {9, 7, 0, 3, 2, 100, Down, Off, 30, 0, 0, 1, 3, 1, One, 4, 0, 60, 200, RTS},
      {9, 7, 0, 1, 1, 70, Off, Down, 30, 0, 1, 1, 4, 1, All, 1, 0, 80, 70, TF},
      {9, 7, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {9, 7, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {9, 7, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {9, 7, 0, 0, 2, 70, Off, Down, 0, 0, 1, 0, 2, 1, NoOA, 2, 0, 80, 30, RTS},
      {9, 7, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {9, 7, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {9, 7, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {9, 7, 0, 1, 2, 70, Up, Off, 30, 0, 0, 1, 0, 1, All, 4, 1, 100, 200, RTS},
      {9, 7, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {9, 7, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 1, NoOA, 4, 1, 60, 70, TF},
      {9, 7, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {9, 7, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {9, 7, 0, 0, 0, 70, Up, Down, 0, 0, 1, 1, 1, 1, Floor, 4, 0, 60, 200, TF},
      {9, 7, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {9, 7, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {9, 7, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {9, 7, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {9, 7, 0, 0, 2, 70, Down, Up, 0, 0, 1, 1, 4, 1, Half, 4, 0, 80, 30, TF},
      {9, 7, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {9, 7, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {9, 7, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {9, 7, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {9, 7, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {9, 7, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {9, 7, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {9, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {9, 7, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {9, 7, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {9, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {9, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {9, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {9, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {9, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {9, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {10, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {10, 7, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {10, 7, 1, 2, 2, 70, Down, Down, 0, 50, 1, 0, 2, 0, Half, 4, 1, 60, 200, TF},
      {10, 7, 0, 3, 2, 100, Down, Off, 30, 0, 0, 1, 3, 1, One, 4, 0, 60, 200, RTS},
      {10, 7, 0, 1, 1, 70, Off, Down, 30, 0, 1, 1, 4, 1, All, 1, 0, 80, 70, TF},
      {10, 7, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {10, 7, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {10, 7, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {10, 7, 0, 0, 2, 70, Off, Down, 0, 0, 1, 0, 2, 1, NoOA, 2, 0, 80, 30, RTS},
      {10, 7, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {10, 7, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {10, 7, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {10, 7, 0, 1, 2, 70, Up, Off, 30, 0, 0, 1, 0, 1, All, 4, 1, 100, 200, RTS},
      {10, 7, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {10, 7, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 1, NoOA, 4, 1, 60, 70, TF},
      {10, 7, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {10, 7, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {10, 7, 0, 0, 0, 70, Up, Down, 0, 0, 1, 1, 1, 1, Floor, 4, 0, 60, 200, TF},
      {10, 7, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {10, 7, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {10, 7, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {10, 7, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {10, 7, 0, 0, 2, 70, Down, Up, 0, 0, 1, 1, 4, 1, Half, 4, 0, 80, 30, TF},
      {10, 7, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {10, 7, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {10, 7, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {10, 7, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {10, 7, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {10, 7, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {10, 7, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {10, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {10, 7, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {10, 7, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {10, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {10, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {10, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {10, 7, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {10, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {10, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {11, 12, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {11, 12, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {11, 12, 1, 2, 2, 70, Down, Down, 0, 50, 1, 0, 2, 0, Half, 4, 1, 60, 200, TF},
      {11, 12, 0, 3, 2, 100, Down, Off, 30, 0, 0, 1, 3, 1, One, 4, 0, 60, 200, RTS},
      {11, 12, 0, 1, 1, 70, Off, Down, 30, 0, 1, 1, 4, 1, All, 1, 0, 80, 70, TF},
      {11, 12, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {11, 12, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {11, 12, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {11, 12, 0, 0, 2, 70, Off, Down, 0, 0, 1, 0, 2, 1, NoOA, 2, 0, 80, 30, RTS},
      {11, 12, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {11, 12, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {11, 12, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {11, 12, 0, 1, 2, 70, Up, Off, 30, 0, 0, 1, 0, 1, All, 4, 1, 100, 200, RTS},
      {11, 12, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {11, 12, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 1, NoOA, 4, 1, 60, 70, TF},
      {11, 12, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {11, 12, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {11, 12, 0, 0, 0, 70, Up, Down, 0, 0, 1, 1, 1, 1, Floor, 4, 0, 60, 200, TF},
      {11, 12, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {11, 12, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {11, 12, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {11, 12, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {11, 12, 0, 0, 2, 70, Down, Up, 0, 0, 1, 1, 4, 1, Half, 4, 0, 80, 30, TF},
      {11, 12, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {11, 12, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {11, 12, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {11, 12, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {11, 12, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {11, 12, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {11, 12, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {11, 12, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {11, 12, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {11, 12, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {11, 12, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {11, 12, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {11, 12, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {11, 12, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {11, 12, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {11, 12, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {12, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {12, 11, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 100, 70, RTS},
      {12, 11, 1, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 100, 200, TF},
      {12, 11, 1, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 100, 200, TF},
      {12, 11, 1, 1, 0, 70, Down, Up, 0, 0, 1, 0, 4, 0, All, 1, 0, 100, 70, TF},
      {12, 11, 1, 0, 2, 70, Off, Up, 0, 50, 0, 1, 3, 1, All, 2, 1, 100, 30, RTS},
      {12, 11, 1, 2, 0, 70, Up, Down, 0, 50, 1, 0, 2, 0, Half, 2, 1, 100, 30, RTS},
      {12, 11, 1, 3, 0, 70, Down, Off, 30, 0, 0, 1, 1, 0, One, 2, 0, 100, 30, RTS},
      {12, 11, 1, 0, 1, 70, Down, Down, 0, 0, 1, 1, 1, 0, Floor, 4, 0, 100, 70, TF},
      {12, 11, 1, 0, 2, 100, Off, Down, 30, 0, 1, 0, 4, 1, NoOA, 1, 1, 100, 200, RTS},
      {12, 11, 1, 1, 2, 70, Up, Off, 30, 0, 1, 1, 0, 1, One, 1, 0, 100, 70, RTS},
      {12, 11, 1, 1, 2, 100, Off, Up, 0, 0, 0, 1, 0, 0, Half, 4, 0, 100, 30, RTS},
      {12, 11, 1, 2, 1, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {12, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {12, 11, 1, 3, 1, 70, Off, Up, 0, 0, 1, 1, 2, 1, One, 1, 0, 100, 70, TF},
      {12, 11, 1, 3, 2, 70, Off, Down, 0, 0, 1, 0, 0, 0, Floor, 2, 0, 100, 200, TF},
      {12, 11, 1, 0, 0, 70, Up, Down, 30, 0, 1, 1, 3, 1, All, 4, 0, 100, 200, TF},
      {12, 11, 1, 1, 1, 70, Off, Down, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {12, 11, 1, 0, 1, 70, Up, Off, 0, 50, 0, 1, 4, 0, Half, 1, 0, 100, 30, TF},
      {12, 11, 1, 0, 1, 70, Down, Off, 0, 0, 0, 1, 2, 0, NoOA, 4, 0, 100, 30, TF},
      {12, 11, 1, 1, 1, 70, Down, Off, 0, 0, 1, 1, 3, 0, All, 1, 0, 100, 70, TF},
      {12, 11, 1, 1, 1, 70, Up, Down, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {12, 11, 1, 1, 2, 70, Up, Up, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {12, 11, 1, 1, 2, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 4, 0, 100, 30, TF},
      {12, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {12, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {12, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 1, 0, 100, 30, TF},
      {12, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {12, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {12, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {12, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {12, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {12, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {12, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {12, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {12, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {12, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {12, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Half, 2, 0, 100, 30, TF},
      {12, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {13, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {13, 11, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 100, 70, RTS},
      {13, 11, 1, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 100, 200, TF},
      {13, 11, 1, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 100, 200, TF},
      {13, 11, 1, 1, 0, 70, Down, Up, 0, 0, 1, 0, 4, 0, All, 1, 0, 100, 70, TF},
      {13, 11, 1, 0, 2, 70, Off, Up, 0, 50, 0, 1, 3, 1, All, 2, 1, 100, 30, RTS},
      {13, 11, 1, 2, 0, 70, Up, Down, 0, 50, 1, 0, 2, 0, Half, 2, 1, 100, 30, RTS},
      {13, 11, 1, 3, 0, 70, Down, Off, 30, 0, 0, 1, 1, 0, One, 2, 0, 100, 30, RTS},
      {13, 11, 1, 0, 1, 70, Down, Down, 0, 0, 1, 1, 1, 0, Floor, 4, 0, 100, 70, TF},
      {13, 11, 1, 0, 2, 100, Off, Down, 30, 0, 1, 0, 4, 1, NoOA, 1, 1, 100, 200, RTS},
      {13, 11, 1, 1, 2, 70, Up, Off, 30, 0, 1, 1, 0, 1, One, 1, 0, 100, 70, RTS},
      {13, 11, 1, 1, 2, 100, Off, Up, 0, 0, 0, 1, 0, 0, Half, 4, 0, 100, 30, RTS},
      {13, 11, 1, 2, 1, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {13, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {13, 11, 1, 3, 1, 70, Off, Up, 0, 0, 1, 1, 2, 1, One, 1, 0, 100, 70, TF},
      {13, 11, 1, 3, 2, 70, Off, Down, 0, 0, 1, 0, 0, 0, Floor, 2, 0, 100, 200, TF},
      {13, 11, 1, 0, 0, 70, Up, Down, 30, 0, 1, 1, 3, 1, All, 4, 0, 100, 200, TF},
      {13, 11, 1, 1, 1, 70, Off, Down, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {13, 11, 1, 0, 1, 70, Up, Off, 0, 50, 0, 1, 4, 0, Half, 1, 0, 100, 30, TF},
      {13, 11, 1, 0, 1, 70, Down, Off, 0, 0, 0, 1, 2, 0, NoOA, 4, 0, 100, 30, TF},
      {13, 11, 1, 1, 1, 70, Down, Off, 0, 0, 1, 1, 3, 0, All, 1, 0, 100, 70, TF},
      {13, 11, 1, 1, 1, 70, Up, Down, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {13, 11, 1, 1, 2, 70, Up, Up, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {13, 11, 1, 1, 2, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 4, 0, 100, 30, TF},
      {13, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {13, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {13, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 1, 0, 100, 30, TF},
      {13, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {13, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {13, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {13, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {13, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {13, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {13, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {13, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {13, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {13, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {13, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Half, 2, 0, 100, 30, TF},
      {13, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {14, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {14, 11, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 100, 70, RTS},
      {14, 11, 1, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 100, 200, TF},
      {14, 11, 1, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 100, 200, TF},
      {14, 11, 1, 1, 0, 70, Down, Up, 0, 0, 1, 0, 4, 0, All, 1, 0, 100, 70, TF},
      {14, 11, 1, 0, 2, 70, Off, Up, 0, 50, 0, 1, 3, 1, All, 2, 1, 100, 30, RTS},
      {14, 11, 1, 2, 0, 70, Up, Down, 0, 50, 1, 0, 2, 0, Half, 2, 1, 100, 30, RTS},
      {14, 11, 1, 3, 0, 70, Down, Off, 30, 0, 0, 1, 1, 0, One, 2, 0, 100, 30, RTS},
      {14, 11, 1, 0, 1, 70, Down, Down, 0, 0, 1, 1, 1, 0, Floor, 4, 0, 100, 70, TF},
      {14, 11, 1, 0, 2, 100, Off, Down, 30, 0, 1, 0, 4, 1, NoOA, 1, 1, 100, 200, RTS},
      {14, 11, 1, 1, 2, 70, Up, Off, 30, 0, 1, 1, 0, 1, One, 1, 0, 100, 70, RTS},
      {14, 11, 1, 1, 2, 100, Off, Up, 0, 0, 0, 1, 0, 0, Half, 4, 0, 100, 30, RTS},
      {14, 11, 1, 2, 1, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {14, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {14, 11, 1, 3, 1, 70, Off, Up, 0, 0, 1, 1, 2, 1, One, 1, 0, 100, 70, TF},
      {14, 11, 1, 3, 2, 70, Off, Down, 0, 0, 1, 0, 0, 0, Floor, 2, 0, 100, 200, TF},
      {14, 11, 1, 0, 0, 70, Up, Down, 30, 0, 1, 1, 3, 1, All, 4, 0, 100, 200, TF},
      {14, 11, 1, 1, 1, 70, Off, Down, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {14, 11, 1, 0, 1, 70, Up, Off, 0, 50, 0, 1, 4, 0, Half, 1, 0, 100, 30, TF},
      {14, 11, 1, 0, 1, 70, Down, Off, 0, 0, 0, 1, 2, 0, NoOA, 4, 0, 100, 30, TF},
      {14, 11, 1, 1, 1, 70, Down, Off, 0, 0, 1, 1, 3, 0, All, 1, 0, 100, 70, TF},
      {14, 11, 1, 1, 1, 70, Up, Down, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {14, 11, 1, 1, 2, 70, Up, Up, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {14, 11, 1, 1, 2, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 4, 0, 100, 30, TF},
      {14, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {14, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {14, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 1, 0, 100, 30, TF},
      {14, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {14, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {14, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {14, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {14, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {14, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {14, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {14, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {14, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {14, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {14, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Half, 2, 0, 100, 30, TF},
      {14, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {15, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {15, 11, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 100, 70, RTS},
      {15, 11, 1, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 100, 200, TF},
      {15, 11, 1, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 100, 200, TF},
      {15, 11, 1, 1, 0, 70, Down, Up, 0, 0, 1, 0, 4, 0, All, 1, 0, 100, 70, TF},
      {15, 11, 1, 0, 2, 70, Off, Up, 0, 50, 0, 1, 3, 1, All, 2, 1, 100, 30, RTS},
      {15, 11, 1, 2, 0, 70, Up, Down, 0, 50, 1, 0, 2, 0, Half, 2, 1, 100, 30, RTS},
      {15, 11, 1, 3, 0, 70, Down, Off, 30, 0, 0, 1, 1, 0, One, 2, 0, 100, 30, RTS},
      {15, 11, 1, 0, 1, 70, Down, Down, 0, 0, 1, 1, 1, 0, Floor, 4, 0, 100, 70, TF},
      {15, 11, 1, 0, 2, 100, Off, Down, 30, 0, 1, 0, 4, 1, NoOA, 1, 1, 100, 200, RTS},
      {15, 11, 1, 1, 2, 70, Up, Off, 30, 0, 1, 1, 0, 1, One, 1, 0, 100, 70, RTS},
      {15, 11, 1, 1, 2, 100, Off, Up, 0, 0, 0, 1, 0, 0, Half, 4, 0, 100, 30, RTS},
      {15, 11, 1, 2, 1, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {15, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {15, 11, 1, 3, 1, 70, Off, Up, 0, 0, 1, 1, 2, 1, One, 1, 0, 100, 70, TF},
      {15, 11, 1, 3, 2, 70, Off, Down, 0, 0, 1, 0, 0, 0, Floor, 2, 0, 100, 200, TF},
      {15, 11, 1, 0, 0, 70, Up, Down, 30, 0, 1, 1, 3, 1, All, 4, 0, 100, 200, TF},
      {15, 11, 1, 1, 1, 70, Off, Down, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {15, 11, 1, 0, 1, 70, Up, Off, 0, 50, 0, 1, 4, 0, Half, 1, 0, 100, 30, TF},
      {15, 11, 1, 0, 1, 70, Down, Off, 0, 0, 0, 1, 2, 0, NoOA, 4, 0, 100, 30, TF},
      {15, 11, 1, 1, 1, 70, Down, Off, 0, 0, 1, 1, 3, 0, All, 1, 0, 100, 70, TF},
      {15, 11, 1, 1, 1, 70, Up, Down, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {15, 11, 1, 1, 2, 70, Up, Up, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {15, 11, 1, 1, 2, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 4, 0, 100, 30, TF},
      {15, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {15, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {15, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 1, 0, 100, 30, TF},
      {15, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {15, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {15, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {15, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {15, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {15, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {15, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {15, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {15, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {15, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {15, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Half, 2, 0, 100, 30, TF},
      {15, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {16, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {16, 11, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 100, 70, RTS},
      {16, 11, 1, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 100, 200, TF},
      {16, 11, 1, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 100, 200, TF},
      {16, 11, 1, 1, 0, 70, Down, Up, 0, 0, 1, 0, 4, 0, All, 1, 0, 100, 70, TF},
      {16, 11, 1, 0, 2, 70, Off, Up, 0, 50, 0, 1, 3, 1, All, 2, 1, 100, 30, RTS},
      {16, 11, 1, 2, 0, 70, Up, Down, 0, 50, 1, 0, 2, 0, Half, 2, 1, 100, 30, RTS},
      {16, 11, 1, 3, 0, 70, Down, Off, 30, 0, 0, 1, 1, 0, One, 2, 0, 100, 30, RTS},
      {16, 11, 1, 0, 1, 70, Down, Down, 0, 0, 1, 1, 1, 0, Floor, 4, 0, 100, 70, TF},
      {16, 11, 1, 0, 2, 100, Off, Down, 30, 0, 1, 0, 4, 1, NoOA, 1, 1, 100, 200, RTS},
      {16, 11, 1, 1, 2, 70, Up, Off, 30, 0, 1, 1, 0, 1, One, 1, 0, 100, 70, RTS},
      {16, 11, 1, 1, 2, 100, Off, Up, 0, 0, 0, 1, 0, 0, Half, 4, 0, 100, 30, RTS},
      {16, 11, 1, 2, 1, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {16, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {16, 11, 1, 3, 1, 70, Off, Up, 0, 0, 1, 1, 2, 1, One, 1, 0, 100, 70, TF},
      {16, 11, 1, 3, 2, 70, Off, Down, 0, 0, 1, 0, 0, 0, Floor, 2, 0, 100, 200, TF},
      {16, 11, 1, 0, 0, 70, Up, Down, 30, 0, 1, 1, 3, 1, All, 4, 0, 100, 200, TF},
      {16, 11, 1, 1, 1, 70, Off, Down, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {16, 11, 1, 0, 1, 70, Up, Off, 0, 50, 0, 1, 4, 0, Half, 1, 0, 100, 30, TF},
      {16, 11, 1, 0, 1, 70, Down, Off, 0, 0, 0, 1, 2, 0, NoOA, 4, 0, 100, 30, TF},
      {16, 11, 1, 1, 1, 70, Down, Off, 0, 0, 1, 1, 3, 0, All, 1, 0, 100, 70, TF},
      {16, 11, 1, 1, 1, 70, Up, Down, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {16, 11, 1, 1, 2, 70, Up, Up, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {16, 11, 1, 1, 2, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 4, 0, 100, 30, TF},
      {16, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {16, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {16, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 1, 0, 100, 30, TF},
      {16, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {16, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {16, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {16, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {16, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {16, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {16, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {16, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {16, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {16, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {16, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Half, 2, 0, 100, 30, TF},
      {16, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {17, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {17, 11, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 100, 70, RTS},
      {17, 11, 1, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 100, 200, TF},
      {17, 11, 1, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 100, 200, TF},
      {17, 11, 1, 1, 0, 70, Down, Up, 0, 0, 1, 0, 4, 0, All, 1, 0, 100, 70, TF},
      {17, 11, 1, 0, 2, 70, Off, Up, 0, 50, 0, 1, 3, 1, All, 2, 1, 100, 30, RTS},
      {17, 11, 1, 2, 0, 70, Up, Down, 0, 50, 1, 0, 2, 0, Half, 2, 1, 100, 30, RTS},
      {17, 11, 1, 3, 0, 70, Down, Off, 30, 0, 0, 1, 1, 0, One, 2, 0, 100, 30, RTS},
      {17, 11, 1, 0, 1, 70, Down, Down, 0, 0, 1, 1, 1, 0, Floor, 4, 0, 100, 70, TF},
      {17, 11, 1, 0, 2, 100, Off, Down, 30, 0, 1, 0, 4, 1, NoOA, 1, 1, 100, 200, RTS},
      {17, 11, 1, 1, 2, 70, Up, Off, 30, 0, 1, 1, 0, 1, One, 1, 0, 100, 70, RTS},
      {17, 11, 1, 1, 2, 100, Off, Up, 0, 0, 0, 1, 0, 0, Half, 4, 0, 100, 30, RTS},
      {17, 11, 1, 2, 1, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {17, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {17, 11, 1, 3, 1, 70, Off, Up, 0, 0, 1, 1, 2, 1, One, 1, 0, 100, 70, TF},
      {17, 11, 1, 3, 2, 70, Off, Down, 0, 0, 1, 0, 0, 0, Floor, 2, 0, 100, 200, TF},
      {17, 11, 1, 0, 0, 70, Up, Down, 30, 0, 1, 1, 3, 1, All, 4, 0, 100, 200, TF},
      {17, 11, 1, 1, 1, 70, Off, Down, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {17, 11, 1, 0, 1, 70, Up, Off, 0, 50, 0, 1, 4, 0, Half, 1, 0, 100, 30, TF},
      {17, 11, 1, 0, 1, 70, Down, Off, 0, 0, 0, 1, 2, 0, NoOA, 4, 0, 100, 30, TF},
      {17, 11, 1, 1, 1, 70, Down, Off, 0, 0, 1, 1, 3, 0, All, 1, 0, 100, 70, TF},
      {17, 11, 1, 1, 1, 70, Up, Down, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {17, 11, 1, 1, 2, 70, Up, Up, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, TF},
      {17, 11, 1, 1, 2, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 4, 0, 100, 30, TF},
      {17, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {17, 11, 1, 1, 2, 100, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {17, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 1, 0, 100, 30, TF},
      {17, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {17, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {17, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {17, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {17, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {17, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {17, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {17, 11, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {17, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 100, 30, TF},
      {17, 11, 1, 2, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
      {17, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Half, 2, 0, 100, 30, TF},
      {17, 11, 1, 3, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 100, 30, TF},
  };
  // The second set: a row of the first, then duct heat gain %, duct leakage
  // %, unit fan, night set points, other resets, reclaim power kW.
  static const std::pair<SweepSpec, MoreSettings> more[] = {
      {{1, 1, 1, 3, 1, 70, Up, Off, 0, 50, 1, 1, 1, 1, All, 4, 1, 60, 70, TF}, {5, 5, 0, 1, 1, 2}},
      {{1, 1, 0, 2, 0, 100, Down, Up, 30, 0, 0, 0, 2, 0, Floor, 2, 0, 80, 200, RTS}, {5, 5, 0, 1, 1, 2}},
      {{1, 1, 1, 1, 2, 70, Off, Down, 30, 0, 1, 1, 0, 0, Half, 1, 1, 100, 30, TF}, {5, 5, 0, 1, 1, 2}},
      {{1, 1, 0, 0, 0, 70, Up, Up, 0, 0, 1, 0, 4, 1, NoOA, 2, 0, 60, 30, RTS}, {0, 5, 0, 1, 1, 2}},
      {{1, 1, 0, 0, 0, 100, Down, Up, 30, 0, 1, 1, 3, 1, One, 2, 0, 80, 200, RTS}, {5, 0, 0, 1, 1, 0}},
      {{1, 1, 0, 2, 2, 100, Up, Up, 30, 0, 1, 0, 3, 1, One, 4, 0, 60, 70, TF}, {5, 5, 0, 0, 0, 2}},
      {{1, 1, 0, 3, 1, 100, Up, Off, 30, 50, 1, 0, 4, 0, NoOA, 1, 1, 100, 70, TF}, {5, 0, 0, 0, 1, 2}},
      {{1, 1, 1, 3, 1, 70, Down, Off, 30, 0, 0, 1, 0, 1, NoOA, 2, 1, 80, 70, TF}, {5, 5, 0, 1, 0, 0}},
      {{2, 2, 1, 3, 1, 70, Off, Up, 0, 0, 1, 0, 2, 0, Floor, 2, 1, 100, 200, RTS}, {5, 5, 0, 1, 1, 2}},
      {{2, 2, 0, 2, 2, 100, Up, Down, 30, 50, 0, 1, 0, 1, One, 4, 0, 60, 70, TF}, {5, 5, 0, 1, 1, 2}},
      {{2, 2, 0, 0, 0, 70, Down, Off, 30, 50, 1, 1, 4, 1, Half, 1, 0, 80, 30, RTS}, {5, 5, 0, 1, 1, 2}},
      {{2, 2, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 1, NoOA, 1, 0, 60, 200, RTS}, {5, 5, 0, 0, 1, 2}},
      {{2, 2, 0, 1, 2, 100, Up, Off, 0, 50, 1, 0, 1, 1, All, 2, 1, 100, 30, RTS}, {5, 5, 0, 1, 0, 0}},
      {{2, 2, 0, 1, 2, 70, Up, Up, 0, 50, 1, 0, 1, 0, All, 2, 0, 100, 70, TF}, {0, 0, 0, 1, 1, 2}},
      {{2, 2, 1, 2, 1, 70, Up, Off, 0, 50, 0, 1, 3, 1, NoOA, 4, 0, 60, 200, TF}, {5, 0, 0, 1, 0, 2}},
      {{2, 2, 1, 1, 2, 70, Up, Down, 30, 0, 1, 1, 1, 1, Floor, 4, 0, 100, 70, TF}, {0, 5, 0, 0, 1, 0}},
      {{3, 2, 1, 3, 0, 100, Down, Off, 0, 50, 1, 0, 2, 1, Floor, 2, 0, 80, 200, RTS}, {5, 5, 0, 1, 1, 2}},
      {{3, 1, 0, 2, 1, 70, Off, Down, 30, 0, 0, 1, 0, 0, Half, 1, 1, 60, 30, TF}, {5, 5, 0, 1, 1, 2}},
      {{3, 9, 1, 0, 2, 100, Up, Up, 30, 0, 1, 0, 3, 1, One, 4, 0, 100, 70, TF}, {5, 5, 0, 1, 1, 2}},
      {{3, 8, 1, 1, 2, 70, Down, Down, 30, 0, 1, 0, 1, 1, NoOA, 4, 0, 80, 30, RTS}, {5, 5, 0, 0, 1, 2}},
      {{3, 8, 0, 1, 1, 100, Down, Down, 0, 0, 1, 1, 4, 0, All, 2, 1, 100, 30, TF}, {0, 5, 0, 1, 0, 2}},
      {{3, 8, 1, 1, 1, 70, Off, Up, 0, 50, 0, 1, 4, 0, All, 2, 1, 80, 30, TF}, {5, 0, 0, 1, 1, 0}},
      {{3, 8, 1, 2, 0, 100, Down, Down, 0, 0, 1, 1, 1, 0, NoOA, 1, 1, 80, 30, TF}, {0, 0, 0, 1, 1, 2}},
      {{3, 8, 1, 3, 0, 70, Off, Down, 30, 0, 0, 0, 4, 1, Half, 1, 1, 80, 70, TF}, {5, 5, 0, 0, 0, 0}},
      {{4, 2, 1, 0, 1, 100, Up, Down, 0, 0, 1, 0, 3, 0, Half, 4, 1, 100, 70, RTS}, {5, 5, 0, 1, 1, 2}},
      {{4, 9, 0, 2, 2, 70, Down, Off, 30, 50, 0, 1, 1, 1, All, 1, 0, 80, 200, TF}, {5, 5, 0, 1, 1, 2}},
      {{4, 1, 0, 3, 0, 100, Off, Up, 0, 50, 0, 1, 4, 1, NoOA, 2, 0, 60, 30, RTS}, {5, 5, 0, 1, 1, 2}},
      {{4, 8, 1, 1, 0, 100, Off, Off, 30, 0, 1, 1, 0, 0, Floor, 1, 1, 60, 30, RTS}, {0, 5, 0, 1, 1, 2}},
      {{4, 8, 1, 1, 0, 100, Up, Up, 0, 0, 0, 1, 2, 1, One, 1, 1, 80, 70, RTS}, {5, 0, 0, 1, 1, 0}},
      {{4, 8, 0, 2, 2, 70, Off, Up, 0, 0, 1, 0, 2, 0, One, 4, 0, 100, 200, RTS}, {5, 5, 0, 0, 0, 2}},
      {{4, 9, 1, 2, 1, 100, Down, Off, 30, 50, 0, 1, 0, 1, Floor, 4, 1, 60, 30, TF}, {5, 0, 0, 1, 0, 2}},
      {{4, 8, 1, 3, 1, 100, Down, Off, 0, 50, 1, 1, 0, 0, One, 1, 0, 100, 70, TF}, {5, 5, 0, 0, 1, 0}},
      {{5, 8, 0, 2, 1, 70, Up, Off, 30, 0, 1, 0, 3, 1, All, 4, 1, 80, 30, TF}, {5, 5, 0, 1, 1, 2}},
      {{5, 9, 1, 3, 0, 100, Down, Up, 0, 50, 0, 1, 4, 0, Floor, 2, 0, 100, 200, RTS}, {5, 5, 0, 1, 1, 2}},
      {{5, 2, 1, 1, 2, 100, Off, Down, 30, 0, 1, 0, 0, 1, NoOA, 1, 0, 60, 70, TF}, {5, 5, 0, 1, 1, 2}},
      {{5, 1, 1, 0, 0, 70, Up, Up, 0, 50, 1, 1, 1, 1, Half, 1, 1, 80, 200, RTS}, {5, 5, 0, 1, 1, 0}},
      {{5, 1, 1, 0, 0, 100, Off, Up, 30, 50, 1, 0, 2, 0, One, 1, 1, 80, 200, TF}, {5, 5, 0, 1, 0, 2}},
      {{5, 1, 1, 3, 0, 70, Down, Down, 0, 0, 1, 1, 1, 0, Half, 1, 1, 100, 30, TF}, {5, 0, 0, 0, 1, 2}},
      {{5, 2, 0, 3, 0, 70, Down, Down, 0, 50, 1, 0, 2, 0, One, 4, 0, 80, 30, TF}, {0, 5, 0, 0, 1, 2}},
      {{5, 9, 0, 2, 2, 70, Down, Down, 30, 0, 1, 1, 4, 1, One, 1, 0, 80, 200, TF}, {0, 0, 0, 1, 1, 2}},
      {{6, 1, 0, 3, 2, 70, Off, Down, 30, 50, 1, 0, 2, 1, Half, 4, 1, 100, 70, RTS}, {5, 5, 0, 1, 1, 2}},
      {{6, 1, 1, 0, 1, 100, Up, Off, 0, 0, 0, 1, 1, 0, One, 1, 0, 60, 30, TF}, {5, 5, 0, 1, 1, 2}},
      {{6, 1, 0, 2, 0, 70, Down, Up, 0, 0, 0, 1, 3, 1, NoOA, 2, 0, 80, 200, RTS}, {5, 5, 0, 1, 1, 2}},
      {{6, 1, 0, 1, 2, 70, Up, Off, 30, 0, 0, 1, 4, 1, Floor, 1, 1, 100, 30, RTS}, {5, 5, 0, 0, 1, 2}},
      {{6, 1, 0, 1, 1, 70, Down, Off, 0, 0, 0, 0, 0, 0, All, 2, 1, 100, 70, RTS}, {0, 5, 0, 1, 1, 0}},
      {{6, 1, 1, 1, 1, 70, Down, Up, 0, 50, 0, 0, 0, 1, All, 4, 0, 80, 70, RTS}, {5, 0, 0, 1, 0, 2}},
      {{6, 1, 1, 1, 2, 100, Down, Off, 0, 50, 0, 0, 4, 0, Floor, 4, 0, 80, 30, TF}, {5, 0, 0, 1, 1, 0}},
      {{6, 1, 0, 2, 0, 100, Up, Down, 0, 0, 0, 1, 3, 0, Floor, 1, 0, 60, 200, TF}, {0, 5, 0, 1, 0, 2}},
      {{7, 10, 1, 1, 0, 70, Up, Up, 30, 0, 1, 0, 3, 1, All, 1, 0, 80, 200, TF}, {5, 5, 0, 1, 1, 2}},
      {{7, 10, 0, 2, 1, 100, Down, Off, 0, 50, 0, 1, 1, 0, Floor, 4, 1, 60, 30, RTS}, {5, 5, 0, 1, 1, 2}},
      {{7, 10, 0, 0, 2, 100, Off, Down, 30, 50, 0, 0, 2, 1, Half, 2, 1, 100, 70, TF}, {5, 5, 0, 1, 1, 2}},
      {{7, 10, 1, 3, 1, 100, Off, Up, 0, 50, 0, 0, 4, 1, One, 1, 0, 100, 30, RTS}, {5, 0, 0, 1, 1, 2}},
      {{7, 10, 0, 3, 1, 100, Up, Off, 30, 0, 0, 1, 0, 0, NoOA, 1, 0, 80, 30, TF}, {5, 5, 0, 1, 0, 0}},
      {{7, 10, 0, 2, 2, 70, Up, Down, 0, 50, 1, 0, 0, 1, NoOA, 2, 1, 60, 30, RTS}, {0, 5, 0, 0, 1, 2}},
      {{7, 10, 1, 3, 0, 70, Off, Down, 0, 0, 0, 0, 4, 0, One, 4, 0, 60, 30, TF}, {5, 5, 0, 0, 1, 0}},
      {{7, 10, 1, 3, 1, 100, Up, Up, 0, 50, 1, 1, 3, 1, One, 2, 0, 60, 70, TF}, {0, 5, 0, 1, 0, 2}},
      {{8, 3, 1, 1, 0, 70, Off, Up, 0, 50, 0, 0, 4, 0, All, 1, 1, 100, 200, TF}, {5, 5, 0, 1, 1, 2}},
      {{8, 6, 0, 3, 1, 100, Down, Off, 30, 0, 1, 1, 1, 1, NoOA, 4, 0, 80, 70, RTS}, {5, 5, 0, 1, 1, 2}},
      {{8, 4, 1, 0, 2, 100, Up, Down, 30, 50, 1, 1, 3, 1, Floor, 2, 1, 60, 30, TF}, {5, 5, 0, 1, 1, 2}},
      {{8, 5, 0, 2, 2, 100, Down, Up, 0, 0, 0, 0, 0, 0, Half, 2, 0, 60, 70, TF}, {0, 5, 0, 1, 1, 2}},
      {{8, 5, 1, 2, 0, 70, Down, Off, 0, 50, 1, 1, 2, 1, One, 2, 0, 100, 200, RTS}, {5, 5, 0, 0, 0, 2}},
      {{8, 3, 1, 3, 1, 100, Down, Down, 0, 0, 1, 1, 2, 1, One, 2, 1, 80, 70, TF}, {5, 0, 0, 1, 1, 0}},
      {{8, 6, 1, 2, 2, 70, Down, Up, 30, 0, 1, 1, 0, 0, Half, 2, 1, 60, 30, RTS}, {5, 5, 0, 0, 1, 0}},
      {{8, 6, 0, 3, 1, 100, Up, Up, 30, 0, 0, 0, 4, 0, NoOA, 4, 1, 100, 70, TF}, {5, 0, 0, 1, 0, 2}},
      {{9, 7, 1, 0, 2, 70, Down, Up, 0, 50, 1, 0, 1, 0, Floor, 2, 0, 100, 30, TF}, {5, 5, 0, 1, 1, 2}},
      {{9, 7, 0, 3, 0, 100, Up, Off, 30, 0, 0, 1, 4, 1, Half, 4, 1, 80, 70, RTS}, {5, 5, 0, 1, 1, 2}},
      {{9, 7, 0, 2, 1, 70, Off, Down, 30, 50, 1, 0, 3, 0, NoOA, 1, 0, 60, 200, TF}, {5, 5, 0, 1, 1, 2}},
      {{9, 7, 0, 1, 0, 100, Up, Off, 0, 0, 0, 1, 2, 0, One, 4, 0, 100, 200, TF}, {5, 5, 0, 1, 0, 2}},
      {{9, 7, 0, 1, 1, 100, Off, Up, 30, 50, 1, 1, 0, 0, All, 1, 1, 80, 200, RTS}, {5, 0, 0, 0, 1, 2}},
      {{9, 7, 1, 1, 0, 100, Down, Up, 30, 0, 0, 1, 0, 1, All, 1, 0, 60, 30, RTS}, {0, 5, 0, 1, 1, 0}},
      {{9, 7, 1, 1, 1, 100, Down, Down, 30, 0, 0, 1, 2, 0, One, 1, 0, 60, 30, RTS}, {5, 0, 0, 1, 1, 0}},
      {{9, 7, 1, 1, 2, 70, Up, Down, 30, 0, 1, 0, 4, 1, Floor, 4, 0, 100, 30, TF}, {0, 5, 0, 0, 0, 2}},
      {{10, 7, 0, 0, 2, 70, Up, Up, 30, 50, 0, 1, 1, 1, NoOA, 2, 0, 60, 200, RTS}, {5, 5, 0, 1, 1, 2}},
      {{10, 7, 1, 3, 1, 100, Off, Down, 0, 0, 1, 0, 0, 0, Half, 1, 1, 100, 30, TF}, {5, 5, 0, 1, 1, 2}},
      {{10, 7, 0, 1, 0, 100, Down, Off, 0, 50, 0, 0, 3, 1, All, 4, 1, 80, 70, TF}, {5, 5, 0, 1, 1, 2}},
      {{10, 7, 1, 2, 2, 70, Up, Down, 0, 50, 1, 1, 4, 1, One, 1, 1, 60, 30, TF}, {0, 5, 0, 1, 1, 2}},
      {{10, 7, 1, 2, 1, 70, Down, Down, 0, 0, 0, 1, 2, 1, Floor, 4, 0, 60, 70, RTS}, {5, 5, 0, 1, 1, 0}},
      {{10, 7, 1, 1, 1, 100, Up, Off, 30, 50, 1, 1, 2, 0, One, 4, 0, 100, 70, RTS}, {5, 0, 0, 0, 1, 2}},
      {{10, 7, 1, 1, 1, 70, Down, Down, 0, 50, 0, 0, 4, 0, Floor, 2, 0, 100, 30, RTS}, {5, 5, 0, 0, 0, 2}},
      {{10, 7, 1, 2, 0, 100, Off, Down, 0, 0, 0, 0, 3, 1, Floor, 1, 1, 80, 70, RTS}, {5, 0, 0, 1, 0, 0}},
      {{11, 12, 0, 3, 0, 100, Up, Down, 30, 0, 1, 1, 2, 0, Floor, 4, 0, 80, 30, TF}, {5, 5, 0, 1, 1, 2}},
      {{11, 12, 1, 1, 2, 70, Down, Off, 0, 50, 0, 0, 1, 1, All, 2, 1, 60, 200, RTS}, {5, 5, 0, 1, 1, 2}},
      {{11, 12, 1, 2, 1, 100, Off, Up, 0, 0, 1, 1, 0, 1, NoOA, 1, 1, 100, 70, RTS}, {5, 5, 0, 1, 1, 2}},
      {{11, 12, 1, 0, 2, 100, Up, Down, 30, 50, 1, 1, 4, 1, Half, 4, 1, 100, 70, RTS}, {5, 5, 0, 1, 0, 2}},
      {{11, 12, 0, 0, 2, 100, Down, Down, 0, 0, 0, 0, 3, 0, One, 2, 1, 80, 30, RTS}, {0, 0, 0, 1, 1, 2}},
      {{11, 12, 1, 1, 1, 70, Off, Up, 0, 50, 0, 1, 3, 0, One, 2, 0, 60, 30, RTS}, {5, 5, 0, 0, 1, 0}},
      {{11, 12, 0, 1, 0, 100, Down, Down, 30, 50, 0, 0, 4, 1, Half, 4, 1, 80, 200, TF}, {5, 0, 0, 1, 1, 0}},
      {{11, 12, 1, 3, 1, 100, Down, Off, 30, 0, 0, 1, 3, 1, All, 4, 0, 80, 200, RTS}, {0, 5, 0, 0, 0, 2}},
      {{12, 11, 1, 1, 0, 100, Down, Down, 30, 0, 1, 0, 2, 0, All, 1, 1, 100, 200, RTS}, {5, 5, 1, 1, 1, 2}},
      {{12, 11, 1, 2, 2, 70, Up, Off, 0, 50, 0, 1, 3, 1, Half, 4, 0, 100, 70, TF}, {5, 5, 1, 1, 1, 2}},
      {{12, 11, 1, 3, 1, 100, Off, Up, 0, 50, 0, 1, 4, 0, One, 2, 0, 100, 30, RTS}, {5, 5, 1, 1, 1, 2}},
      {{12, 11, 1, 0, 1, 70, Down, Off, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF}, {5, 0, 1, 0, 1, 2}},
      {{12, 11, 1, 0, 2, 70, Down, Off, 0, 50, 1, 0, 1, 1, NoOA, 2, 0, 100, 30, TF}, {0, 5, 0, 1, 1, 2}},
      {{12, 11, 1, 3, 1, 70, Off, Up, 30, 0, 0, 0, 1, 1, NoOA, 4, 1, 100, 70, RTS}, {5, 5, 1, 1, 0, 0}},
      {{12, 11, 1, 0, 2, 70, Up, Down, 0, 50, 0, 1, 0, 1, Floor, 1, 1, 100, 200, RTS}, {0, 5, 1, 1, 0, 2}},
      {{12, 11, 1, 1, 1, 70, Down, Up, 0, 50, 1, 0, 3, 0, Half, 2, 1, 100, 30, RTS}, {5, 0, 0, 1, 1, 0}},
      {{12, 11, 1, 3, 2, 100, Down, Up, 0, 50, 1, 1, 1, 1, NoOA, 4, 0, 100, 200, RTS}, {0, 5, 1, 0, 0, 2}},
      {{13, 11, 1, 0, 1, 70, Off, Off, 0, 50, 0, 0, 1, 1, Floor, 1, 0, 100, 70, TF}, {5, 5, 1, 1, 1, 2}},
      {{13, 11, 1, 3, 0, 100, Down, Down, 30, 0, 1, 1, 4, 0, One, 4, 1, 100, 200, RTS}, {5, 5, 1, 1, 1, 2}},
      {{13, 11, 1, 2, 2, 70, Up, Up, 0, 0, 0, 1, 3, 1, NoOA, 2, 1, 100, 30, TF}, {5, 5, 1, 1, 1, 2}},
      {{13, 11, 1, 1, 2, 100, Down, Down, 0, 50, 0, 1, 0, 0, Half, 1, 0, 100, 200, TF}, {0, 5, 1, 1, 1, 2}},
      {{13, 11, 1, 1, 0, 70, Off, Off, 0, 50, 1, 1, 2, 0, All, 4, 0, 100, 200, RTS}, {5, 0, 1, 1, 0, 2}},
      {{13, 11, 1, 2, 2, 100, Up, Down, 0, 50, 1, 0, 2, 0, All, 4, 0, 100, 200, TF}, {5, 5, 0, 0, 1, 0}},
      {{13, 11, 1, 0, 1, 100, Down, Up, 30, 0, 1, 1, 0, 0, Half, 4, 1, 100, 70, RTS}, {5, 5, 0, 0, 0, 2}},
      {{13, 11, 1, 3, 0, 100, Off, Off, 30, 0, 1, 1, 0, 0, Floor, 4, 1, 100, 70, RTS}, {5, 0, 1, 0, 1, 0}},
      {{13, 11, 1, 0, 2, 100, Down, Off, 30, 0, 0, 1, 2, 0, All, 4, 0, 100, 30, TF}, {0, 0, 0, 1, 1, 0}},
      {{14, 11, 1, 0, 2, 70, Off, Off, 30, 50, 0, 1, 4, 1, One, 2, 1, 100, 70, TF}, {5, 5, 1, 1, 1, 2}},
      {{14, 11, 1, 1, 0, 100, Up, Up, 0, 0, 1, 0, 2, 0, All, 1, 0, 100, 200, RTS}, {5, 5, 1, 1, 1, 2}},
      {{14, 11, 1, 2, 1, 70, Down, Down, 0, 0, 1, 1, 1, 1, Half, 4, 0, 100, 30, RTS}, {5, 5, 1, 1, 1, 2}},
      {{14, 11, 1, 3, 0, 70, Up, Off, 30, 50, 0, 1, 0, 1, NoOA, 4, 1, 100, 70, RTS}, {5, 0, 1, 1, 0, 2}},
      {{14, 11, 1, 3, 1, 70, Off, Down, 30, 50, 1, 0, 3, 1, Floor, 2, 1, 100, 30, TF}, {0, 5, 1, 0, 1, 2}},
      {{14, 11, 1, 2, 1, 70, Down, Down, 30, 50, 0, 1, 3, 0, Floor, 4, 1, 100, 200, TF}, {5, 5, 0, 1, 1, 0}},
      {{14, 11, 1, 2, 2, 100, Off, Up, 30, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 200, TF}, {0, 5, 0, 1, 1, 2}},
      {{14, 11, 1, 2, 0, 70, Up, Down, 0, 50, 0, 0, 1, 0, One, 4, 0, 100, 70, RTS}, {5, 5, 1, 0, 0, 0}},
      {{14, 11, 1, 1, 2, 100, Down, Down, 30, 50, 1, 0, 1, 1, Half, 1, 0, 100, 200, TF}, {0, 0, 0, 1, 1, 0}},
      {{15, 11, 1, 3, 2, 70, Up, Off, 30, 50, 0, 1, 2, 0, Floor, 1, 1, 100, 200, TF}, {5, 5, 1, 1, 1, 2}},
      {{15, 11, 1, 2, 0, 100, Down, Up, 0, 0, 1, 0, 3, 1, All, 4, 0, 100, 30, RTS}, {5, 5, 1, 1, 1, 2}},
      {{15, 11, 1, 1, 1, 70, Off, Down, 0, 50, 1, 0, 4, 1, NoOA, 2, 1, 100, 70, TF}, {5, 5, 1, 1, 1, 2}},
      {{15, 11, 1, 0, 0, 70, Up, Down, 30, 50, 1, 0, 0, 0, One, 1, 1, 100, 30, TF}, {0, 0, 1, 1, 1, 2}},
      {{15, 11, 1, 0, 0, 70, Up, Down, 0, 50, 1, 1, 1, 0, Half, 4, 0, 100, 70, TF}, {5, 5, 1, 0, 0, 2}},
      {{15, 11, 1, 3, 1, 70, Down, Down, 30, 0, 1, 0, 0, 1, One, 2, 1, 100, 200, RTS}, {5, 5, 0, 1, 1, 0}},
      {{15, 11, 1, 0, 2, 100, Down, Down, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 200, TF}, {5, 0, 0, 1, 1, 2}},
      {{15, 11, 1, 1, 1, 70, Up, Down, 30, 0, 0, 1, 4, 1, All, 4, 1, 100, 70, TF}, {0, 5, 1, 1, 0, 0}},
      {{15, 11, 1, 2, 1, 100, Off, Down, 30, 50, 0, 1, 2, 1, All, 4, 1, 100, 70, RTS}, {0, 0, 1, 0, 1, 2}},
      {{16, 11, 1, 2, 1, 70, Down, Up, 30, 50, 1, 0, 4, 0, All, 2, 1, 100, 70, TF}, {5, 5, 1, 1, 1, 2}},
      {{16, 11, 1, 1, 2, 100, Off, Off, 0, 0, 0, 1, 1, 1, Floor, 1, 0, 100, 200, RTS}, {5, 5, 1, 1, 1, 2}},
      {{16, 11, 1, 0, 0, 70, Up, Down, 0, 0, 1, 1, 0, 1, NoOA, 4, 1, 100, 30, TF}, {5, 5, 1, 1, 1, 2}},
      {{16, 11, 1, 3, 2, 70, Up, Off, 30, 50, 0, 0, 3, 1, Half, 1, 1, 100, 30, RTS}, {0, 5, 0, 1, 1, 2}},
      {{16, 11, 1, 3, 2, 70, Up, Up, 30, 0, 0, 1, 2, 0, One, 4, 1, 100, 70, TF}, {5, 5, 1, 0, 1, 0}},
      {{16, 11, 1, 2, 2, 100, Down, Off, 0, 0, 1, 0, 2, 1, Half, 2, 1, 100, 200, TF}, {5, 0, 1, 1, 0, 2}},
      {{16, 11, 1, 1, 0, 100, Off, Down, 30, 0, 0, 0, 3, 1, One, 1, 1, 100, 30, TF}, {5, 0, 0, 1, 1, 2}},
      {{16, 11, 1, 1, 0, 100, Up, Down, 0, 0, 1, 0, 3, 1, One, 1, 1, 100, 30, RTS}, {0, 5, 1, 1, 0, 0}},
      {{16, 11, 1, 0, 1, 100, Down, Down, 0, 50, 1, 0, 2, 0, Floor, 1, 1, 100, 70, RTS}, {5, 5, 1, 0, 1, 2}},
      {{17, 11, 1, 2, 1, 70, Up, Off, 0, 0, 0, 1, 2, 1, Floor, 2, 0, 100, 70, TF}, {5, 5, 0, 1, 1, 2}},
      {{17, 11, 1, 0, 2, 100, Down, Up, 30, 50, 1, 0, 0, 0, Half, 1, 1, 100, 30, RTS}, {5, 5, 0, 1, 1, 2}},
      {{17, 11, 1, 3, 0, 100, Off, Down, 30, 50, 0, 1, 4, 1, All, 4, 1, 100, 200, TF}, {5, 5, 0, 1, 1, 2}},
      {{17, 11, 1, 1, 0, 100, Up, Off, 0, 50, 1, 0, 1, 0, One, 2, 0, 100, 70, TF}, {5, 0, 0, 1, 1, 2}},
      {{17, 11, 1, 1, 2, 100, Up, Off, 30, 50, 1, 1, 3, 0, NoOA, 4, 1, 100, 30, TF}, {0, 5, 0, 0, 1, 2}},
      {{17, 11, 1, 2, 0, 100, Down, Up, 30, 0, 1, 0, 3, 1, NoOA, 2, 1, 100, 70, TF}, {5, 5, 0, 1, 0, 0}},
      {{17, 11, 1, 3, 0, 70, Off, Off, 0, 50, 1, 0, 1, 0, One, 1, 0, 100, 70, TF}, {0, 5, 0, 1, 1, 0}},
      {{17, 11, 1, 0, 1, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 70, TF}, {5, 0, 0, 0, 0, 2}},
  };
  // Sealed spaces without outdoor air on the multizone and dual-duct
  // constant-volume types: the zones' water leaves only where it condenses.
  // Latent equipment of 20,000 Btu/h a space under a ceiling plenum: the
  // zones' air, saturated, returns through a plenum the roof cools.
  constexpr SpaceSettings Sealed{true, 0}, LatentEquipment{false, 20000};
  // Each sealed type has four rows: one system with preheat on the mixed air, a plenum and no
  // central heat, and one with central heat, a ducted return and no coils. Each is calculated by
  // both methods, with the floor weights 70 and 200 changing places between the two, so either
  // method meets either weight. The latent rows are a running VAV fan with outdoor air and a
  // cycled single-path fan without, again by both methods.
  static const std::pair<SweepSpec, SpaceSettings> spaces[] = {
      {{3, 1, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 70, TF}, Sealed},
      {{3, 1, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, RTS}, Sealed},
      {{3, 1, 1, 0, 0, 70, Off, Off, 0, 0, 0, 0, 1, 0, NoOA, 2, 0, 100, 200, TF}, Sealed},
      {{3, 1, 1, 0, 0, 70, Off, Off, 0, 0, 0, 0, 1, 0, NoOA, 2, 0, 100, 70, RTS}, Sealed},
      {{4, 1, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 70, TF}, Sealed},
      {{4, 1, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, RTS}, Sealed},
      {{4, 1, 1, 0, 0, 70, Off, Off, 0, 0, 0, 0, 1, 0, NoOA, 2, 0, 100, 200, TF}, Sealed},
      {{4, 1, 1, 0, 0, 70, Off, Off, 0, 0, 0, 0, 1, 0, NoOA, 2, 0, 100, 70, RTS}, Sealed},
      {{5, 2, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 70, TF}, Sealed},
      {{5, 2, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 1, 0, NoOA, 2, 0, 100, 200, RTS}, Sealed},
      {{5, 2, 1, 0, 0, 70, Off, Off, 0, 0, 0, 0, 1, 0, NoOA, 2, 0, 100, 200, TF}, Sealed},
      {{5, 2, 1, 0, 0, 70, Off, Off, 0, 0, 0, 0, 1, 0, NoOA, 2, 0, 100, 70, RTS}, Sealed},
      {{8, 4, 0, 0, 0, 70, Off, Off, 0, 50, 1, 1, 1, 0, Floor, 2, 0, 100, 70, TF}, LatentEquipment},
      {{8, 4, 0, 0, 0, 70, Off, Off, 0, 50, 1, 1, 1, 0, Floor, 2, 0, 100, 70, RTS}, LatentEquipment},
      {{1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, TF}, LatentEquipment},
      {{1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, RTS}, LatentEquipment},
  };
  // Rows whose zones nothing heats at the heating design, humidified there:
  // what their air cannot hold condenses in them, its heat theirs; and decks
  // without central heat whose ducts gain 10 % (without outdoor air the hot
  // deck's neutral air is warmer than the zones, and its duct warms it more).
  static const std::pair<SweepSpec, MoreSettings> heatingDesign[] = {
      {{6, 1, 0, 0, 0, 70, Off, Off, 30, 0, 0, 0, 0, 0, Floor, 2, 0, 100, 30, TF}, {0, 0, 0, 0, 0, 0}},
      {{6, 1, 0, 0, 0, 70, Off, Off, 30, 0, 0, 0, 0, 0, Half, 2, 0, 100, 70, RTS}, {0, 0, 0, 0, 0, 0}},
      {{1, 1, 0, 0, 0, 70, Off, Off, 30, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF}, {0, 0, 0, 0, 0, 0}},
      {{3, 1, 0, 0, 0, 70, Off, Off, 30, 0, 0, 1, 0, 0, Floor, 2, 0, 100, 70, RTS}, {0, 0, 0, 0, 0, 0}},
      {{9, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF}, {10, 0, 0, 0, 0, 0}},
      {{9, 7, 0, 0, 0, 70, Off, Off, 30, 0, 0, 1, 0, 0, Half, 2, 0, 100, 70, RTS}, {10, 5, 0, 0, 0, 0}},
      {{9, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF}, {10, 0, 0, 0, 0, 0}},
      {{3, 1, 0, 0, 0, 70, Off, Off, 0, 0, 0, 1, 0, 0, NoOA, 2, 0, 100, 70, RTS}, {10, 5, 0, 0, 0, 0}},
      {{5, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF}, {10, 0, 0, 0, 0, 0}},
  };
  // Air below its dew point on the return side: cycled dual-duct VAV fans
  // that take in no outdoor air return the zones' air, saturated by latent
  // equipment or not, through a plenum the winter roof cools.
  static const std::pair<SweepSpec, SpaceSettings> returnSide[] = {
      {{9, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 1, NoOA, 2, 0, 100, 70, TF}, LatentEquipment},
      {{10, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 1, NoOA, 2, 0, 100, 70, RTS}, LatentEquipment},
      {{10, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 1, NoOA, 2, 0, 100, 30, TF}, {}},
  };
  // Supply air that leaks from its duct joins the return of fans cycled
  // without outdoor air, latent equipment wetting the zones: it carries the
  // supply's water back, no other.
  struct LeakRow {
    // The same twenty values as in the other tables. The braces around them are needed here, as
    // they separate the system from the two groups that follow.
    SweepSpec spec;
    // May be written as {}, which makes all six values zero: tight ducts, no gain, no night set
    // points. The exhaust table does so for most of its rows.
    MoreSettings more;
    // A third part, which is why these tables cannot be made of pairs like the others. Several
    // tables below use the same struct for rows that need duct settings and office settings at
    // once, also where the duct itself loses no air.
    SpaceSettings spaces;
  };
  // All of these rows leak 5 %, cycle the fan and take no outdoor air; take away one of the three
  // and the leaked air no longer is the case described above. The third also gains 5 % of heat and
  // has a ducted return in place of the plenum, so the leak is met on both ways back.
  static const LeakRow leakedSupply[] = {
      {{1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, TF}, {0, 5, 0, 0, 0, 0}, LatentEquipment},
      {{1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, RTS}, {0, 5, 0, 0, 0, 0}, LatentEquipment},
      {{1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 0, 1, 0, 1, NoOA, 2, 0, 100, 30, TF}, {5, 5, 0, 0, 0, 0}, LatentEquipment},
      {{2, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, TF}, {0, 5, 0, 0, 0, 0}, LatentEquipment},
      {{8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 1, 1, NoOA, 2, 0, 100, 70, RTS}, {0, 5, 0, 0, 0, 0}, LatentEquipment},
      // A multizone unit's cold and neutral decks leak together: their air
      // mixed is fog, which condenses where it returns.
      {{3, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, TF}, {0, 5, 0, 0, 0, 0}, LatentEquipment},
  };
  // Series fan-powered boxes on a cycled fan, latent equipment wetting the
  // zones: the boxes draw the plenum's air, which the zones saturate and
  // which condenses in the plenum, with and without outdoor air, by both
  // methods.
  static const std::pair<SweepSpec, SpaceSettings> cycledSeriesBoxes[] = {
      {{8, 5, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, TF}, LatentEquipment},
      {{8, 5, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, Floor, 2, 0, 100, 70, TF}, LatentEquipment},
      {{8, 5, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, RTS}, LatentEquipment},
      {{8, 5, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, Floor, 2, 0, 100, 70, RTS}, LatentEquipment},
  };
  // A three-deck unit whose fan cycles: its run moves with the neutral air
  // the zones are given, and the neutral deck's tries closed in on air the
  // fan no longer delivered.
  static const SweepSpec cycledThreeDecks[] = {
      {4, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 30, TF},
      {4, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 70, TF},
      {4, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, NoOA, 2, 0, 100, 200, TF},
      {4, 9, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, Floor, 2, 0, 100, 70, TF},
  };
  // A four-pipe induction fan cycled in sealed offices, its supply duct
  // gaining 10 %: on a February morning it runs a few percent of the hour,
  // less the more of the plenum's heat its zones take back, and the plenum's
  // air condenses what the zones gave it.
  static const LeakRow cycledInduction[] = {
      {{7, 10, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 1, Floor, 2, 0, 60, 30, RTS}, {10, 0, 0, 0, 0, 0}, Sealed},
      {{7, 10, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 1, Floor, 2, 0, 60, 30, RTS}, {10, 0, 0, 0, 0, 0}, Sealed},
  };
  // Direct exhaust from each office, a real share of its air: an induction
  // system whose duct leaks (by both methods), a VAV system, a multizone
  // unit and a VVT system; and cycled dual-duct VAV fans whose zones latent
  // equipment saturates, their air condensing as it mixes leaving them, the
  // exhaust with it, and the exhaust again at its own zones' temperature:
  // without outdoor air, and with outdoor air that lets the exhaust take a
  // larger share.
  static const LeakRow zoneExhaust[] = {
      {{7, 10, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 70, TF}, {0, 5, 0, 0, 0, 0}, {false, 0, 60}},
      {{7, 10, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 70, RTS}, {0, 5, 0, 0, 0, 0}, {false, 0, 60}},
      {{8, 4, 1, 1, 0, 70, Off, Off, 30, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF}, {5, 0, 0, 1, 0, 0}, {false, 0, 200}},
      {{3, 1, 1, 0, 0, 70, Off, Off, 30, 0, 1, 0, 1, 0, Floor, 2, 0, 100, 30, RTS}, {}, {false, 0, 200}},
      {{11, 12, 1, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 70, TF}, {}, {false, 0, 100}},
      {{9, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 1, NoOA, 2, 0, 100, 70, TF}, {}, {false, 20000, 200}},
      {{10, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 1, NoOA, 2, 0, 100, 70, RTS}, {}, {false, 20000, 200}},
      {{9, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 1, Floor, 2, 0, 100, 70, TF}, {}, {false, 20000, 400}},
      {{10, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 1, Half, 2, 0, 100, 70, RTS}, {}, {false, 20000, 400}},
  };
  // Series fan-powered boxes with night set points, the central fan off
  // outside the occupied hours, in sealed offices that latent equipment
  // saturates: at night the boxes draw the zones' air through a plenum the
  // winter roof cools below its dew point, by both methods.
  static const LeakRow seriesBoxesAtNight[] = {
      {{8, 5, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 70, TF}, {0, 0, 0, 1, 0, 0}, {true, 20000}},
      {{8, 5, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 70, RTS}, {0, 0, 0, 1, 0, 0}, {true, 20000}},
  };
  // A local static with a lambda called on the spot: the rows are built on the first call only,
  // and the language makes threads that arrive meanwhile wait for it. The lambda needs no capture,
  // because the tables it reads are static too. They stand above it in the function, so they are
  // ready by the time it runs.
  static const std::vector<SweepRow> rows = [] {
    // Collects the rows of all tables in one list. After this nothing tells which table a row came
    // from except its name and its settings.
    std::vector<SweepRow> all;
    // Both further arguments are left to their defaults, so these rows have no duct gain or
    // leakage, no reclaim power and the offices as the floor has them. The tables are added in the
    // order they are written, which fixes each row's index; a row put in the middle moves the
    // index of all that follow, while its name stays the same.
    for (const SweepSpec& spec : specs) all.push_back(RowOf(spec));
    // The second half of each pair is a MoreSettings and fits RowOf's second argument directly.
    // The offices stay as they are, since the third is left out.
    for (const auto& [spec, settings] : more) all.push_back(RowOf(spec, settings));
    // The empty braces stand for the duct and control settings, which have to be given for the
    // offices' settings to reach the third place. They mean the same zeros as in the first set.
    for (const auto& [spec, settings] : spaces) all.push_back(RowOf(spec, {}, settings));
    // Pairs of the second set's form, some with all six further values zero. Those rows differ
    // from the first set in their combination of settings and not in having anything extra.
    for (const auto& [spec, settings] : heatingDesign) all.push_back(RowOf(spec, settings));
    // Its last row has {} for the offices, which gives the defaults: that case is the unsaturated
    // one, next to the two with latent equipment.
    for (const auto& [spec, settings] : returnSide) all.push_back(RowOf(spec, {}, settings));
    // All three parts are passed on, so one row can have a leaking duct and wet zones at the same
    // time, which none of the tables made of pairs can express.
    for (const LeakRow& row : leakedSupply) all.push_back(RowOf(row.spec, row.more, row.spaces));
    // Four rows, one for each combination of a method with no outdoor air or the floor's own. The
    // ducts take zeros again, which keeps leaked air out of what the boxes draw from the plenum.
    for (const auto& [spec, settings] : cycledSeriesBoxes) all.push_back(RowOf(spec, {}, settings));
    // Plain specifications once more, so these rows come out just as the first set's would. Three
    // of them differ in nothing but the floor's weight, 30, 70 and 200, so their names are told
    // apart only if KindName shows the weight.
    for (const SweepSpec& spec : cycledThreeDecks) all.push_back(RowOf(spec));
    // Its ducts gain 10 % and leak nothing. Both rows are by the radiant time series method and
    // differ in central heat and in the supply air control, 0 and 2.
    for (const LeakRow& row : cycledInduction) all.push_back(RowOf(row.spec, row.more, row.spaces));
    // The exhaust is the third value of the offices' settings: 60 to 400 CFM from each office. In
    // the dual-duct rows it stands beside latent equipment of 20,000 Btu/h, and it is doubled from
    // 200 to 400 in the two rows that have outdoor air to replace it.
    for (const LeakRow& row : zoneExhaust) all.push_back(RowOf(row.spec, row.more, row.spaces));
    // Here the offices are sealed and have latent equipment together, {true, 20000}, and the duct
    // settings carry just the night set points. A table added to the sweep needs a loop like these
    // as well; without one its rows compile but are never calculated.
    for (const LeakRow& row : seriesBoxesAtNight) all.push_back(RowOf(row.spec, row.more, row.spaces));
    // The local list becomes the static one without its rows being copied, since a local variable
    // returned by name is moved at the least.
    return all;
  }();
  // The list lives until the program ends and is const, so a caller may keep references to single
  // rows. As the function is inline, every source file that includes this header shares the one
  // list and sees the rows in the same order.
  return rows;
}

// The office floor made ready to calculate a row: its offices' own settings
// (as the floor has them where the row leaves them), then its kind.
inline void PrepareRow(OfficeFloor& floor, const SweepRow& row) {
  // Visits every office, so a row's settings hold for the whole floor; there is no row with one
  // office unlike the others. An empty floor would simply skip the loop and go on to the system.
  for (std::size_t space = 0; space < floor.spaces.size(); ++space)
    floor.EditSpace(space, [&](VTMSpaceObj10::CSpace& s) {
      // Called for sealed and ordinary rows alike. A floor used for one row after another would
      // otherwise stay sealed after the first sealed row, and the rows behind it would be
      // calculated without infiltration.
      OfficeFloor::Infiltrate(s, !row.spaces.sealed);
      // A zero is written too, for the same reason: it clears the 20,000 Btu/h that an earlier row
      // may have left in the office.
      s.GetOtherLoads().SetMiscLatentHeat(static_cast<float>(row.spaces.latentEquipment));
      // Set even where the heat is zero, as it then schedules nothing. Where there is heat, the
      // office schedule is what makes it come and go with the occupied hours.
      s.GetOtherLoads().SetMiscLatentSchedule(floor.office);
      // CFM for this one office, not a share of the floor's total: with 60 in the row, every
      // office gives 60. Zero takes away the exhaust of an earlier row.
      s.GetInfiltration().SetDirExhaustAir(static_cast<float>(row.spaces.directExhaust));
    });
  // Comes after the loop, so that whatever it reads of the offices is already as the row has it.
  // It is the same call the saturation test makes for its own kinds, which leave the offices
  // alone; the calculation itself is still left to the caller.
  Prepare(floor, row.kind, row.method);
}

}  // namespace VTMDesignLoadObj11::test

