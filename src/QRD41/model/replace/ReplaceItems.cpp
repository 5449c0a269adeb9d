/*
 * Builds the bulk-replace items a dialog offers for each tab and runs one chosen item over a list
 * of spaces. ItemsOf makes a Builder and hands it to the tab's function, which returns items that
 * each carry caption, limits or list entries, and a callback that tests and changes one loaded
 * space. CheckValues is meant to pass the entries first; RunReplace then loads each space, calls
 * the item's callback, checks the result against the store's rules and saves it, all in one
 * transaction. A callback answers true when it wrote to the space, and that answer alone decides
 * whether the space is saved and counted.
 */
#include "QRD41/model/replace/ReplaceItems.h"

#include <algorithm>
#include <cmath>

#include "ElementStore/RangeText.h"
#include "QRD41/model/shell/ErrorCatcher.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "dao/DBEngine.h"
#include "dao/Transaction.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace QRD41::replace {

using VTMSpaceObj10::CSpace;

namespace {

namespace L = VTMSpaceObj10::SpaceLimits;

using Apply = std::function<bool(CSpace&, const ReplaceValues&)>;

// Unit codes of the converter the items use.
constexpr int32_t kHeatRate = 27, kPowerPerArea = 30;

// How the dialog shows a stored number: converted into the unit system
// shown and written with the item's pattern. Two values that read alike
// are equal for the old-value test.
class Shown {
 public:
  // The format is kept as a copy, because the callbacks that hold this object run long after the
  // item was built.
  Shown(const units::UnitConverter* units, int32_t unitCode, std::string format)
      : units_(units), unitCode_(unitCode), format_(std::move(format)) {}
  // Conversion needs a converter, a metric display and a unit code other than kNoUnit; otherwise
  // the number is formatted as it is stored. The result is rounded to the decimals of the pattern.
  std::string Text(double stored) const {
    const bool convert = units_ && units_->IsMetric() && unitCode_ != units::kNoUnit;
    return vb::FormatNumber(convert ? units_->Convert(stored, unitCode_, units::kMetric) : stored, format_);
  }
  // Both arguments must be in the same unit, since both go through the same conversion and
  // rounding. With "##0.0" and no conversion, a stored 8.04 and an entered 8.0 both read "8.0" and
  // count as equal.
  bool Equal(double stored, double entered) const { return Text(stored) == Text(entered); }

 private:
  // Not owned, and null is accepted. Copies of this object live on inside the items' callbacks, so
  // the converter must outlive the items.
  const units::UnitConverter* units_;
  int32_t unitCode_;
  std::string format_;
};

// The values an item takes, in the units of its entry. A value the space
// store refuses when it reads the space back would lose the zone: an item
// takes the store's limits of the field it writes, or rules of its own
// within them.
struct Limits {
  // The range of the new value; oldMin and oldMax below bound the old value that is searched for.
  // CheckValues tests the two separately.
  double min;
  double max;
  double oldMin;
  double oldMax;
};
Limits StoreLimits(const ElementStore::ValueRange& store) { return {store.low, store.high, store.low, store.high}; }
// The new value gets the overlap of the item's range and the store's, while the old value keeps
// the whole store range. With a rule of 0 to 1500, a larger gain that the store accepts can
// therefore still be searched for and replaced, but not entered as the new value.
Limits NarrowerThan(const ElementStore::ValueRange& store, double min, double max) {
  return {std::max(min, store.low), std::min(max, store.high), store.low, store.high};
}

// Single-precision members hold the entry as the nearest single.
bool SameSingle(double entered, float stored) { return static_cast<float>(entered) == stored; }
float Single(double value) { return static_cast<float>(value); }

// Holds what the item functions share: the sources, the unit system and the way an item is put
// together. It keeps only a reference to the sources, so it must not outlive them; the callbacks
// it makes therefore capture copies of what they need instead of the Builder.
class Builder {
 public:
  explicit Builder(const ReplaceSources& sources) : sources_(sources) {}
  bool Metric() const { return sources_.units && sources_.units->IsMetric(); }

  // A number item; `apply` gets the item's shown-value test.
  ReplaceItem Number(const std::string& caption, const char* format, Limits limits, int32_t unitCode,
                     std::string unitLabel, std::function<Apply(const Shown&)> apply) const {
    ReplaceItem item;
    item.caption = caption;
    item.format = format;
    item.min = limits.min;
    item.max = limits.max;
    item.oldMin = limits.oldMin;
    item.oldMax = limits.oldMax;
    item.unitCode = unitCode;
    item.unitLabel = std::move(unitLabel);
    // The outer function is called once, here, to bind the unit and pattern to the callback. What
    // is stored in the item is the inner function, which RunReplace calls for each space.
    item.apply = apply(Shown(sources_.units, unitCode, format));
    return item;
  }
  // A list item of texts and the code stored for each.
  static ReplaceItem List(const std::string& caption, std::vector<std::string> entries, std::vector<int32_t> codes,
                          std::function<bool(CSpace&, const ReplaceValues&, int32_t oldCode, int32_t newCode)> apply) {
    ReplaceItem item;
    item.caption = caption;
    item.isList = true;
    item.entries = std::move(entries);
    item.codes = std::move(codes);
    // Entries and codes are parallel lists: the code at a position belongs to the text at the same
    // position, so they must have equal length. The callback copies both, which keeps it valid
    // when the item itself is copied or moved.
    item.apply = [entries = item.entries, codes = item.codes, apply](CSpace& space, const ReplaceValues& v) {
      const auto codeOf = [&](const std::string& text) {
        // Texts are compared trimmed and the first match wins, so of two entries with the same
        // name only the first can be reached.
        for (size_t i = 0; i < entries.size(); ++i)
          if (vb::Trim(entries[i]) == vb::Trim(text)) return codes[i];
        // CheckValues refuses such a text beforehand. Raising here keeps a caller that skipped the
        // check from writing a code nobody chose.
        vb::Raise(vb::err::InvalidProcedureCall, "\"" + vb::Trim(text) + "\" is not in the list.");
      };
      // Without an old-value test the old code is passed as 0 and means nothing. Callbacks must
      // look at v.onlyOld before using it, because 0 is also a real code in some lists.
      return apply(space, v, v.onlyOld ? codeOf(v.oldEntry) : 0, codeOf(v.newEntry));
    };
    return item;
  }
  // Names of a library of the project, with their record numbers.
  ReplaceItem Library(const std::string& caption, const char* sql,
                      std::function<bool(CSpace&, const ReplaceValues&, int16_t, int16_t)> apply) const {
    std::vector<std::string> names;
    std::vector<int32_t> records;
    dao::Database index = sources_.index;
    for (dao::Recordset rows = index.OpenRecordset(sql); !rows.Eof(); rows.MoveNext()) {
      const std::string name =
          rows.Fields("szName").IsNull() ? std::string() : vb::Trim(rows.Fields("szName").AsString());
      // A row with a null or blank name is left out: CheckValues refuses a blank entry, so it
      // could not be chosen. Skipping it before both push_back calls keeps names and record
      // numbers in step.
      if (name.empty()) continue;
      names.push_back(name);
      records.push_back(rows.Fields("nIndex").AsLong());
    }
    // List works with 32-bit codes, while the type fields of walls and roofs hold 16-bit record
    // numbers; the narrowing is done here once for the library items.
    return List(caption, names, records, [apply](CSpace& s, const ReplaceValues& v, int32_t o, int32_t n) {
      return apply(s, v, static_cast<int16_t>(o), static_cast<int16_t>(n));
    });
  }
  const ReplaceSources& Sources() const { return sources_; }

 private:
  const ReplaceSources& sources_;
};

// Both ends are included: Texts(3627, 3629) gives three texts. The matching Codes call must span
// as many numbers, as Codes(1, 3) does.
std::vector<std::string> Texts(int32_t first, int32_t last) {
  std::vector<std::string> texts;
  for (int32_t id = first; id <= last; ++id) texts.push_back(Text(id));
  return texts;
}
std::vector<int32_t> Codes(int32_t first, int32_t last) {
  std::vector<int32_t> codes;
  for (int32_t c = first; c <= last; ++c) codes.push_back(c);
  return codes;
}

// A single-precision member written with the entry when the space holds the
// old value exactly (or every space); `applies` limits it to the spaces
// whose input mode the item is in.
template <class Get, class Set>
std::function<Apply(const Shown&)> Exact(Get get, Set set, std::function<bool(const CSpace&)> applies = {}) {
  // The shown-value test is not needed here, so the argument is ignored. Everything is captured by
  // value, as the callback outlives this call.
  return [=](const Shown&) -> Apply {
    return [=](CSpace& s, const ReplaceValues& v) {
      // Comes before the old-value test because the same member can mean something else in another
      // input mode, and a chance match there must not be overwritten.
      if (applies && !applies(s)) return false;
      // The entry is narrowed to single before comparing. An entered 0.1 as a double differs from
      // the single nearest to 0.1, so a direct comparison would miss a space that holds exactly
      // that value.
      if (v.onlyOld && !SameSingle(v.oldNumber, get(s))) return false;
      set(s, Single(v.newNumber));
      return true;
    };
  };
}
// The same with the test on the values as shown.
template <class Get, class Set>
std::function<Apply(const Shown&)> AsShown(Get get, Set set, std::function<bool(const CSpace&)> applies = {}) {
  return [=](const Shown& shown) -> Apply {
    return [=](CSpace& s, const ReplaceValues& v) {
      if (applies && !applies(s)) return false;
      // Used where the value on screen can differ from the stored one through unit conversion or
      // rounding. The user can only type what is shown, so an exact test could miss the very value
      // being read.
      if (v.onlyOld && !shown.Equal(get(s), v.oldNumber)) return false;
      set(s, Single(v.newNumber));
      return true;
    };
  };
}

// --- General -------------------------------------------------------------------------

std::vector<ReplaceItem> GeneralItems(const Builder& b) {
  return {
      b.Number(Text(3682), "##0.0", StoreLimits(L::CeilingHeight), units::kLength, "",
               AsShown([](const CSpace& s) { return s.AvgHeight(); }, [](CSpace& s, float v) { s.SetAvgHeight(v); })),
      Builder::List(Text(3683), Texts(3624, 3626), {30, 70, 130},
                    [](CSpace& s, const ReplaceValues& v, int32_t o, int32_t n) {
                      // The codes 30, 70 and 130 are exact as floats, so equality is reliable. A
                      // space with some other weight matches no old entry and is changed only when
                      // every space is replaced.
                      if (v.onlyOld && static_cast<float>(o) != s.BuildingWeight()) return false;
                      s.SetBuildingWeight(static_cast<float>(n));
                      return true;
                    }),
  };
}

// --- Internal loads --------------------------------------------------------------------

std::vector<ReplaceItem> InternalItems(const Builder& b) {
  const bool metric = b.Metric();
  // Lights, people and equipment each keep one number whose meaning depends on its Spec: a total,
  // or a value related to floor area. The five tests below tie each item to its meaning; without
  // them a total of 500 W could be overwritten with a figure per unit of area.
  const auto totalLights = [](const CSpace& s) { return s.GetLight().OverheadSpec() == kLoadTotal; };
  const auto lightsPerArea = [](const CSpace& s) { return s.GetLight().OverheadSpec() != kLoadTotal; };
  const auto peopleCount = [](const CSpace& s) { return s.GetPeople().Spec() == kLoadTotal; };
  const auto totalEquipment = [](const CSpace& s) { return s.GetOtherLoads().ElecEqptSpec() == kLoadTotal; };
  const auto equipmentPerArea = [](const CSpace& s) { return s.GetOtherLoads().ElecEqptSpec() != kLoadTotal; };
  // Floor area per person is entered in the area unit shown, per person: the
  // exact ft² to m² factor of the converter.
  const double areaFactor = metric ? b.Sources().units->Convert(1.0, units::kArea, units::kMetric) -
                                         b.Sources().units->Convert(0.0, units::kArea, units::kMetric)
                                   : 1.0;
  // This item converts for itself: stored ft² are multiplied by the factor for the comparison, and
  // the entry is divided by it for storing. In metric units a stored 100 ft² is compared as about
  // 9.29 m², and an entry of 9.29 is written back as about 100. The item's limits are scaled by
  // the same factor.
  const auto perPersonArea = [areaFactor](const Shown& shown) -> Apply {
    return [=](CSpace& s, const ReplaceValues& v) {
      // With a total, Occupancy holds a number of people and not an area per person, so the space
      // is left alone.
      if (s.GetPeople().Spec() == kLoadTotal) return false;
      if (v.onlyOld && !shown.Equal(s.GetPeople().Occupancy() * areaFactor, v.oldNumber)) return false;
      s.GetPeople().SetOccupancy(Single(v.newNumber / areaFactor));
      return true;
    };
  };
  return {
      Builder::List(Text(3684), Texts(3627, 3629), Codes(1, 3),
                    [](CSpace& s, const ReplaceValues& v, int32_t o, int32_t n) {
                      if (v.onlyOld && s.GetLight().OverheadFixture() != o) return false;
                      s.GetLight().SetOverheadFixture(static_cast<int16_t>(n));
                      return true;
                    }),
      b.Number(Text(3685) + " (Watts)", "#######0.0", StoreLimits(L::Watts), 0, "Watts",
               Exact([](const CSpace& s) { return s.GetLight().OverheadWatt(); },
                     [](CSpace& s, float v) { s.GetLight().SetOverheadWatt(v); }, totalLights)),
      b.Number(metric ? Text(3687) + " (W/m²)" : Text(3686) + " (W/ft²)", "#######0.00", StoreLimits(L::WattsPerArea),
               kPowerPerArea, "",
               AsShown([](const CSpace& s) { return s.GetLight().OverheadWatt(); },
                       [](CSpace& s, float v) { s.GetLight().SetOverheadWatt(v); }, lightsPerArea)),
      b.Number(Text(3688), "##0.0", StoreLimits(L::UnoccupiedPercent), units::kPercent, "",
               Exact([](const CSpace& s) { return s.GetLight().OvhdUnoccDiv(); },
                     [](CSpace& s, float v) { s.GetLight().SetOvhdUnoccDiv(v); })),
      b.Number(Text(3689) + " (People)", "#######0.00", StoreLimits(L::People), 0, "People",
               Exact([](const CSpace& s) { return s.GetPeople().Occupancy(); },
                     [](CSpace& s, float v) { s.GetPeople().SetOccupancy(v); }, peopleCount)),
      b.Number(metric ? Text(3691) + " (m²/person)" : Text(3690) + " (ft²/person)", "#######0.00",
               StoreLimits({L::AreaPerPerson.low * areaFactor, L::AreaPerPerson.high * areaFactor, units::kNoUnit}), 0,
               metric ? "m²/person" : "ft²/person", perPersonArea),
      Builder::List(Text(3692), Texts(3634, 3641), Codes(0, 7),
                    [](CSpace& s, const ReplaceValues& v, int32_t o, int32_t n) {
                      // The list runs from code 0 to 7 in the order of the texts. Code 0 is the
                      // user-defined level, the one the two heat gain items below select.
                      if (v.onlyOld && s.GetPeople().ActLevel() != o) return false;
                      s.GetPeople().SetActLevel(static_cast<int16_t>(n));
                      return true;
                    }),
      // A heat gain of its own makes the activity level the user-defined one.
      b.Number(Text(3693), "#######0.0", StoreLimits(L::GainPerPerson), kHeatRate, "",
               Exact([](const CSpace& s) { return s.GetPeople().SensibleHeat(); },
                     [](CSpace& s, float v) {
                       s.GetPeople().SetActLevel(0);
                       s.GetPeople().SetSensibleHeat(v);
                     })),
      b.Number(Text(3694), "#######0.0", StoreLimits(L::GainPerPerson), kHeatRate, "",
               Exact([](const CSpace& s) { return s.GetPeople().LatentHeat(); },
                     [](CSpace& s, float v) {
                       s.GetPeople().SetActLevel(0);
                       s.GetPeople().SetLatentHeat(v);
                     })),
      b.Number(Text(3695), "###0.0", StoreLimits(L::UnoccupiedPercent), units::kPercent, "",
               Exact([](const CSpace& s) { return s.GetPeople().UnoccDiv(); },
                     [](CSpace& s, float v) { s.GetPeople().SetUnoccDiv(v); })),
      b.Number(Text(3696) + " (Watts)", "#######0.0", StoreLimits(L::Watts), 0, "Watts",
               Exact([](const CSpace& s) { return s.GetOtherLoads().ElecEqptHeatGain(); },
                     [](CSpace& s, float v) { s.GetOtherLoads().SetElecEqptHeatGain(v); }, totalEquipment)),
      b.Number(metric ? Text(3703) + " (W/m²)" : Text(3702) + " (W/ft²)", "#######0.00", StoreLimits(L::WattsPerArea),
               kPowerPerArea, "",
               AsShown([](const CSpace& s) { return s.GetOtherLoads().ElecEqptHeatGain(); },
                       [](CSpace& s, float v) { s.GetOtherLoads().SetElecEqptHeatGain(v); }, equipmentPerArea)),
      b.Number(Text(3697), "###0.0", StoreLimits(L::UnoccupiedPercent), units::kPercent, "",
               Exact([](const CSpace& s) { return s.GetOtherLoads().ElecUnoccDiv(); },
                     [](CSpace& s, float v) { s.GetOtherLoads().SetElecUnoccDiv(v); })),
      b.Number(Text(3698), "#######0.00", NarrowerThan(L::MiscellaneousGain, 0, 1500), kHeatRate, "",
               Exact([](const CSpace& s) { return s.GetOtherLoads().MiscSensibleHeat(); },
                     [](CSpace& s, float v) { s.GetOtherLoads().SetMiscSensibleHeat(v); })),
      b.Number(Text(3699), "##0.0", StoreLimits(L::UnoccupiedPercent), units::kPercent, "",
               Exact([](const CSpace& s) { return s.GetOtherLoads().MiscSensUnoccDiv(); },
                     [](CSpace& s, float v) { s.GetOtherLoads().SetMiscSensUnoccDiv(v); })),
      b.Number(Text(3700), "#######0.0", NarrowerThan(L::MiscellaneousGain, 0, 1500), kHeatRate, "",
               Exact([](const CSpace& s) { return s.GetOtherLoads().MiscLatentHeat(); },
                     [](CSpace& s, float v) { s.GetOtherLoads().SetMiscLatentHeat(v); })),
      b.Number(Text(3701), "##0.0", StoreLimits(L::UnoccupiedPercent), units::kPercent, "",
               Exact([](const CSpace& s) { return s.GetOtherLoads().MiscLatUnoccDiv(); },
                     [](CSpace& s, float v) { s.GetOtherLoads().SetMiscLatUnoccDiv(v); })),
  };
}

// --- Walls, windows, doors, shades; roofs and skylights ------------------------------

// A type field of the wall rows: with the old value, every row holding it
// (used or not); else every used row.
template <class Get, class Set>
std::function<bool(CSpace&, const ReplaceValues&, int16_t, int16_t)> WallTypes(Get get, Set set, int16_t slots) {
  return [=](CSpace& s, const ReplaceValues& v, int16_t o, int16_t n) {
    bool changed = false;
    // Rows and slots are counted from 1.
    for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) {
      VTMSpaceObj10::CWallWindowStruct& wall = *s.GetWall(row);
      // Every slot holding the old type; with every value, the first slot of a used row.
      for (int16_t slot = 1; slot <= (v.onlyOld ? slots : 1); ++slot) {
        // The test depends on the mode: with an old value the slot must hold it, otherwise the row
        // must be in use, which an exposure other than 0 marks. With two slots holding types 4 and
        // 7 and old type 4, only the first is changed; if both hold 4, both are.
        if (v.onlyOld ? get(wall, slot) != o : wall.Exposure() == 0) continue;
        set(wall, slot, n);
        // One changed slot is enough for the space to be saved. RunReplace counts spaces, not rows
        // or slots.
        changed = true;
      }
    }
    return changed;
  };
}

// Walls and doors have one type per row, so their accessors ignore the slot and the slot count is
// 1. Windows and shades have two slots per row, each with a type of its own.
std::vector<ReplaceItem> WallItems(const Builder& b) {
  using W = VTMSpaceObj10::CWallWindowStruct;
  return {
      b.Library(Text(3704), "SELECT nIndex, szName FROM WallIndex ORDER BY szName",
                WallTypes([](const W& w, int16_t) { return w.WallType(); },
                          [](W& w, int16_t, int16_t n) { w.SetWallType(n); }, 1)),
      b.Library(Text(3705), "SELECT nIndex, szName FROM WindowIndex ORDER BY szName",
                WallTypes([](const W& w, int16_t k) { return w.WindowType(k); },
                          [](W& w, int16_t k, int16_t n) { w.SetWindowType(k, n); }, 2)),
      b.Library(Text(3706), "SELECT nIndex, szName FROM ShadeIndex ORDER BY szName",
                WallTypes([](const W& w, int16_t k) { return w.WindowShade(k); },
                          [](W& w, int16_t k, int16_t n) { w.SetWindowShade(k, n); }, 2)),
      b.Library(Text(3707), "SELECT nIndex, szName FROM DoorIndex ORDER BY nIndex",
                WallTypes([](const W& w, int16_t) { return w.DoorType(); },
                          [](W& w, int16_t, int16_t n) { w.SetDoorType(n); }, 1)),
  };
}

template <class Get, class Set>
std::function<bool(CSpace&, const ReplaceValues&, int16_t, int16_t)> RoofTypes(Get get, Set set) {
  return [=](CSpace& s, const ReplaceValues& v, int16_t o, int16_t n) {
    bool changed = false;
    for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
      VTMSpaceObj10::CRoofStruct& roof = *s.GetRoof(row);
      // The same rule as for walls, with one slot: the old type is matched even in an unused row,
      // while replacing every value skips rows whose exposure is 0.
      if (v.onlyOld ? get(roof) != o : roof.Exposure() == 0) continue;
      set(roof, n);
      changed = true;
    }
    return changed;
  };
}

// Skylights take their types from the same WindowIndex table as the windows of the walls, so a
// record number means the same element in both items.
std::vector<ReplaceItem> RoofItems(const Builder& b) {
  using R = VTMSpaceObj10::CRoofStruct;
  return {
      b.Library(Text(3708), "SELECT nIndex, szName FROM RoofIndex ORDER BY szName",
                RoofTypes([](const R& r) { return r.RoofType(); }, [](R& r, int16_t n) { r.SetRoofType(n); })),
      b.Library(Text(3709), "SELECT nIndex, szName FROM WindowIndex ORDER BY szName",
                RoofTypes([](const R& r) { return r.SkylightType(); }, [](R& r, int16_t n) { r.SetSkylightType(n); })),
  };
}

// --- Outdoor air and infiltration -------------------------------------------------------

// One outdoor-air requirement in one input mode: only spaces without a space
// usage (whose requirements the usage gives) and in that mode.
std::function<Apply(const Shown&)> Requirement(int requirement, int16_t mode) {
  return [=](const Shown&) -> Apply {
    return [=](CSpace& s, const ReplaceValues& v) {
      const int16_t spec = requirement == 1 ? s.OAReq1Spec() : s.OAReq2Spec();
      const double stored = requirement == 1 ? s.OAReq1Value() : s.OAReq2Value();
      // Both conditions hold even when every value is replaced. A space with a usage keeps the
      // requirements the usage gave it, and a space in another mode holds a number in another
      // unit.
      if (s.SpaceUsage() != 0 || spec != mode) return false;
      // The old entry goes through the same StoredRequirement conversion as the new one, so the
      // comparison is made in stored form. It is exact, not rounded as shown.
      if (v.onlyOld && stored != StoredRequirement(mode, v.oldNumber)) return false;
      const double value = StoredRequirement(mode, v.newNumber);
      requirement == 1 ? s.SetOAReq1Value(value) : s.SetOAReq2Value(value);
      return true;
    };
  };
}

// A design infiltration in one input mode: the space's own value, whatever
// its mode, is compared in the item's mode; the new value takes the mode.
std::function<Apply(const Shown&)> Infiltration(bool cooling, int16_t mode) {
  return [=](const Shown&) -> Apply {
    return [=](CSpace& s, const ReplaceValues& v) {
      VTMSpaceObj10::CInfiltrationStruct& inf = s.GetInfiltration();
      if (v.onlyOld) {
        // The forms express one infiltration as airflow, per wall area and as air changes, using
        // the floor area, height and exterior wall area of the space. For 1000 ft² and 9 ft of
        // height, 150 CFM is 150 × 60 / 9000 = 1 air change per hour, so the ACH item with old
        // value 1 finds a space entered as 150 CFM.
        const InfiltrationForms forms =
            CalculateCFMACH(cooling ? inf.CoolCFM() : inf.HeatCFM(), cooling ? inf.CoolSpec() : inf.HeatSpec(),
                            s.FloorArea(), s.AvgHeight(), ExteriorWallArea(s));
        const float current = mode == kInfiltrationAirflow       ? forms.cfm
                              : mode == kInfiltrationPerWallArea ? forms.cfmPerSqft
                                                                 : forms.ach;
        // Both sides are rounded to two decimals, because a value computed from another mode would
        // rarely equal the entry exactly.
        if (vb::FormatNumber(current, "#####0.00") != vb::FormatNumber(v.oldNumber, "#####0.00")) return false;
      }
      // Value and mode are written together, since the number is meaningless in another mode.
      // Replacing every value therefore switches each space of the run to the item's mode, unlike
      // the outdoor air items, which skip other modes.
      if (cooling) {
        inf.SetCoolCFM(Single(v.newNumber));
        inf.SetCoolSpec(mode);
      } else {
        inf.SetHeatCFM(Single(v.newNumber));
        inf.SetHeatSpec(mode);
      }
      return true;
    };
  };
}

std::vector<ReplaceItem> OutdoorItems(const Builder& b) {
  const bool metric = b.Metric();
  const auto caption = [metric](int32_t english, const char* englishUnit, int32_t metricId, const char* metricUnit) {
    return metric ? Text(metricId) + metricUnit : Text(english) + englishUnit;
  };
  // The usages of the unit system shown, after "none".
  const SpaceUsageList usages = SpaceUsageDatabase(b.Sources().spaceUsageDatabase)
                                    .Usages(metric ? SpaceUsageDatabase::kMetricRows : SpaceUsageDatabase::kEnglishRows);
  // Names and ids are filled in step. The first entry carries id 0, the value Requirement takes as
  // "no space usage".
  std::vector<std::string> names{Text(3642)};
  std::vector<int32_t> ids{0};
  for (const SpaceUsageEntry& usage : usages.usages) {
    names.push_back(usage.name);
    ids.push_back(usage.id);
  }
  // As the zone form does: the usages read are offered, the damaged rows named.
  Trapped("frmReplaceZone", "LoadOutdoorTabParams", [&] { RaiseLeftOutUsages(usages.refused); });
  // Copied out of the sources because the callback below opens the file again for each space it
  // changes, after this function has returned.
  const std::filesystem::path usageFile = b.Sources().spaceUsageDatabase;
  const int32_t perPerson = b.Sources().cfmPerPersonUnit;
  std::vector<ReplaceItem> items{
      Builder::List(Text(3710), names, ids, [usageFile](CSpace& s, const ReplaceValues& v, int32_t o, int32_t n) {
        if (v.onlyOld && s.SpaceUsage() != o) return false;
        s.SetSpaceUsage(n);
        // The usage brings its two requirements, as the zone form takes them.
        if (const auto requirements = SpaceUsageDatabase(usageFile).Requirements(n)) {
          s.SetOAReq1Spec(requirements->first.units);
          s.SetOAReq1Value(requirements->first.Stored());
          s.SetOAReq2Spec(requirements->second.units);
          s.SetOAReq2Value(requirements->second.Stored());
        }
        return true;
      })};
  for (int requirement = 1; requirement <= 2; ++requirement) {
    // Seven caption numbers belong to each requirement: English and metric for airflow, per area
    // and per person, then one for the percentage. The first uses 3711 to 3717 and the second 3718
    // to 3724, so base + 6 is 3717 or 3724.
    const int32_t base = requirement == 1 ? 3711 : 3718;
    items.push_back(b.Number(caption(base, " CFM", base + 1, " L/s"), "#######0.0", StoreLimits(L::OutdoorAirflow),
                             units::kAirflow, "", Requirement(requirement, 1)));
    items.push_back(b.Number(caption(base + 2, " CFM/ft²", base + 3, " L/s/m²"), "#######0.00",
                             StoreLimits(L::OutdoorAirPerArea), units::kAirflowPerArea, "",
                             Requirement(requirement, 2)));
    items.push_back(b.Number(caption(base + 4, " CFM/person", base + 5, " L/s/person"), "#######0.0",
                             StoreLimits(L::OutdoorAirPerPerson), perPerson, "", Requirement(requirement, 3)));
    items.push_back(b.Number(Text(base + 6) + " % of supply air", "#######0.0", StoreLimits(L::OutdoorAirOfSupply), 0,
                             "% of supply air", Requirement(requirement, kRequirementPercentOfSupply)));
  }
  for (const bool cooling : {true, false}) {
    // Five caption numbers each: 3725 to 3729 for cooling and 3730 to 3734 for heating. Air
    // changes need one caption for both unit systems, which is why base + 2 stands alone.
    const int32_t base = cooling ? 3725 : 3730;
    items.push_back(b.Number(caption(base, " CFM", base + 1, " L/s"), "#######0.00", StoreLimits(L::Airflow),
                             units::kAirflow, "", Infiltration(cooling, kInfiltrationAirflow)));
    items.push_back(b.Number(Text(base + 2) + " ACH", "#######0.00", StoreLimits(L::AirChangesPerHour), 0, "ACH",
                             Infiltration(cooling, kInfiltrationAirChanges)));
    items.push_back(b.Number(caption(base + 3, " CFM/ft²", base + 4, " L/s/m²"), "#######0.00",
                             StoreLimits(L::InfiltrationPerWallArea), units::kAirflowPerArea, "",
                             Infiltration(cooling, kInfiltrationPerWallArea)));
  }
  items.push_back(Builder::List(Text(3735), {Text(3651), Text(3652)}, {0, 1},
                                [](CSpace& s, const ReplaceValues& v, int32_t o, int32_t n) {
                                  VTMSpaceObj10::CInfiltrationStruct& inf = s.GetInfiltration();
                                  if (v.onlyOld && (inf.CalcWhenFanOn() ? 1 : 0) != o) return false;
                                  inf.SetCalcWhenFanOn(n != 0);
                                  return true;
                                }));
  items.push_back(b.Number(Text(3736), "#######0.0", StoreLimits(L::Airflow), units::kAirflow, "",
                           Exact([](const CSpace& s) { return s.GetInfiltration().DirExhaustAir(); },
                                 [](CSpace& s, float v) { s.GetInfiltration().SetDirExhaustAir(v); })));
  return items;
}

// --- Floors and partitions ------------------------------------------------------------

std::vector<ReplaceItem> FloorItems(const Builder& b) {
  // Floor types share members: carpet and overall U-value are the same fields for several of them.
  // Each item is tied to its type, so replacing the U-value of slabs on grade leaves basement
  // floors as they are.
  const auto ofType = [](int16_t type) { return [type](const CSpace& s) { return s.GetFloor().FloorType() == type; }; };
  const auto carpet = [](int32_t captionId, int32_t firstEntry, int16_t type) {
    // The first text stands for carpeted, code 1, and the one after it for not carpeted, code 0.
    // Each caption needs its two texts in that order.
    return Builder::List(Text(captionId), {Text(firstEntry), Text(firstEntry + 1)}, {1, 0},
                         [type](CSpace& s, const ReplaceValues& v, int32_t o, int32_t n) {
                           if (s.GetFloor().FloorType() != type) return false;
                           if (v.onlyOld && (s.GetFloor().Carpeted() ? 1 : 0) != o) return false;
                           s.GetFloor().SetCarpeted(n != 0);
                           return true;
                         });
  };
  // Captures by reference, including the Builder, which is fine only because it is called within
  // this function; the callbacks it creates hold their own copies.
  const auto uValue = [&](int32_t captionId, int16_t type) {
    return b.Number(Text(captionId), "#0.000", StoreLimits(L::SurfaceUValue), units::kUValue, "",
                    AsShown([](const CSpace& s) { return s.GetFloor().OverallUValue(); },
                            [](CSpace& s, float v) { s.GetFloor().SetOverallUValue(v); }, ofType(type)));
  };
  return {
      carpet(3740, 3653, kFloorAboveConditioned),
      carpet(3741, 3655, kFloorAboveUnconditioned),
      uValue(3742, kFloorAboveUnconditioned),
      b.Number(Text(3743), "##0.0", StoreLimits(L::NeighbourTemperature), units::kTemperature, "",
               AsShown([](const CSpace& s) { return s.GetFloor().MaxSpaceTemp(); },
                       [](CSpace& s, float v) { s.GetFloor().SetMaxSpaceTemp(v); }, ofType(kFloorAboveUnconditioned))),
      b.Number(Text(3744), "##0.0", StoreLimits(L::NeighbourTemperature), units::kTemperature, "",
               AsShown([](const CSpace& s) { return s.GetFloor().MinSpaceTemp(); },
                       [](CSpace& s, float v) { s.GetFloor().SetMinSpaceTemp(v); }, ofType(kFloorAboveUnconditioned))),
      carpet(3745, 3657, kSlabOnGrade),
      uValue(3746, kSlabOnGrade),
      b.Number(Text(3747), "##0.00", StoreLimits(L::InsulationRValue), units::kRValue, "",
               AsShown([](const CSpace& s) { return s.GetFloor().SlabInsulR(); },
                       [](CSpace& s, float v) { s.GetFloor().SetSlabInsulR(v); }, ofType(kSlabOnGrade))),
      carpet(3748, 3659, kSlabBelowGrade),
      uValue(3749, kSlabBelowGrade),
      b.Number(Text(3750), "#0.000", StoreLimits(L::SurfaceUValue), units::kUValue, "",
               AsShown([](const CSpace& s) { return s.GetFloor().WallUValue(); },
                       [](CSpace& s, float v) { s.GetFloor().SetWallUValue(v); }, ofType(kSlabBelowGrade))),
      b.Number(Text(3751), "##0.00", StoreLimits(L::InsulationRValue), units::kRValue, "",
               AsShown([](const CSpace& s) { return s.GetFloor().WallInsulR(); },
                       [](CSpace& s, float v) { s.GetFloor().SetWallInsulR(v); }, ofType(kSlabBelowGrade))),
      b.Number(Text(3752), "#0.0", StoreLimits(L::InsulationDepth), units::kLength, "",
               AsShown([](const CSpace& s) { return s.GetFloor().WallInsulDepth(); },
                       [](CSpace& s, float v) { s.GetFloor().SetWallInsulDepth(v); }, ofType(kSlabBelowGrade))),
  };
}

// Both partitions, each tested on its own.
template <class Get, class Set>
std::function<Apply(const Shown&)> Partitions(Get get, Set set) {
  return [=](const Shown& shown) -> Apply {
    return [=](CSpace& s, const ReplaceValues& v) {
      bool changed = false;
      for (int16_t k = 1; k <= CSpace::NumPartitions(); ++k) {
        VTMSpaceObj10::CPartitionStruct& partition = *s.GetPartition(k);
        // There is no test for a partition in use, unlike wall and roof rows: when every value is
        // replaced, each partition of the space is written.
        if (v.onlyOld && !shown.Equal(get(partition), v.oldNumber)) continue;
        set(partition, Single(v.newNumber));
        changed = true;
      }
      return changed;
    };
  };
}

std::vector<ReplaceItem> PartitionItems(const Builder& b) {
  using P = VTMSpaceObj10::CPartitionStruct;
  return {
      b.Number(Text(3737), "#0.000", StoreLimits(L::SurfaceUValue), units::kUValue, "",
               Partitions([](const P& p) { return p.UValue(); }, [](P& p, float v) { p.SetUValue(v); })),
      b.Number(Text(3738), "##0.0", StoreLimits(L::NeighbourTemperature), units::kTemperature, "",
               Partitions([](const P& p) { return p.MaxSpaceTemp(); }, [](P& p, float v) { p.SetMaxSpaceTemp(v); })),
      b.Number(Text(3739), "##0.0", StoreLimits(L::NeighbourTemperature), units::kTemperature, "",
               Partitions([](const P& p) { return p.MinSpaceTemp(); }, [](P& p, float v) { p.SetMinSpaceTemp(v); })),
  };
}

// A run that stopped at a space: nothing of it stays.
ReplaceResult Failed(std::string space, std::string refusal = {}) {
  // Starts from a new result, so the spaces already counted in the stopped run are not reported as
  // replaced.
  ReplaceResult result;
  result.failedSpace = std::move(space);
  result.refusal = std::move(refusal);
  return result;
}

// The name of a space for a message, from its index row.
std::string SpaceName(dao::Database& db, int16_t index) {
  dao::Recordset row = db.OpenRecordset("SELECT szName FROM SpaceIndex WHERE nIndex = ?", {index});
  const std::string name = row.Eof() || row.Fields("szName").IsNull() ? std::string() : row.Fields("szName").AsString();
  // A missing row, a null name and a blank name all fall back to the record number: space 12 is
  // then named "#12", so the message still points to one space.
  return vb::Trim(name).empty() ? "#" + std::to_string(index) : vb::Trim(name);
}

}  // namespace

// Uses the same trimmed, first-match comparison as the callback of List. The two must stay alike,
// so that a text CheckValues accepts also finds its code.
int ReplaceItem::EntryOf(const std::string& text) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (vb::Trim(entries[i]) == vb::Trim(text)) return static_cast<int>(i);
  return -1;
}

// The Builder lives only during this call. The items may be kept afterwards, but number items
// still hold the pointer to the unit converter of `sources`.
std::vector<ReplaceItem> ItemsOf(ReplaceTab tab, const ReplaceSources& sources) {
  const Builder b(sources);
  switch (tab) {
    case ReplaceTab::General:
      return GeneralItems(b);
    case ReplaceTab::Internal:
      return InternalItems(b);
    case ReplaceTab::Walls:
      return WallItems(b);
    case ReplaceTab::Roofs:
      return RoofItems(b);
    case ReplaceTab::Outdoor:
      return OutdoorItems(b);
    case ReplaceTab::Floors:
      return FloorItems(b);
    case ReplaceTab::Partitions:
      return PartitionItems(b);
  }
  return {};
}

// Answers 0 when the values can be used, otherwise the number of the message to show. The first
// broken rule decides, so the order of the tests settles which message appears.
int32_t CheckValues(const ReplaceItem& item, const ReplaceValues& v) {
  if (item.isList) {
    if (v.onlyOld && vb::Trim(v.oldEntry).empty()) return 3679;
    if (v.onlyOld && v.oldEntry == v.newEntry) return 3680;
    if (vb::Trim(v.newEntry).empty()) return 3681;
    // A name the list does not hold would stand for "no element", which
    // every empty slot matches: it is refused, never taken as such.
    if ((v.onlyOld && item.EntryOf(v.oldEntry) < 0) || item.EntryOf(v.newEntry) < 0) return kMsgNotInList;
    return 0;
  }
  if (v.onlyOld && v.oldNumber == v.newNumber) return 3678;
  // The finite test catches NaN, which would pass both comparisons because each is false for it.
  // The small tolerance accepts a limit that unit conversion has moved by a rounding error, such
  // as an area limit multiplied by the metric factor.
  const auto outside = [](double x, double min, double max) {
    return !std::isfinite(x) || x < min - 1e-9 || x > max + 1e-9;
  };
  if (outside(v.newNumber, item.min, item.max) || (v.onlyOld && outside(v.oldNumber, item.oldMin, item.oldMax)))
    return 3398;
  return 0;
}

ReplaceResult RunReplace(const ReplaceFiles& files, const std::vector<int16_t>& spaces, const ReplaceItem& item,
                         const ReplaceValues& values) {
  ReplaceResult result;
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(files.indexDatabase);
  // Closes the database on every way out, including an exception. It is declared before the
  // transaction, and locals are destroyed in reverse order, so the transaction ends while the
  // database is still open.
  struct Closer {
    dao::Database& db;
    ~Closer() { db.Close(); }
  } closer{db};
  CSpace space;
  // Handle and file name must be set before the first Load; the one object is then loaded anew for
  // each space.
  space.SetDBHandle(db);
  space.SetFileName(files.spaceFile);
  // A zone the store refuses is named with what to correct, and where.
  ErrorCatcher errors(space);
  std::vector<int16_t> done;
  // Covers the whole list. An early return or an exception leaves it without Commit, so a run is
  // kept as a whole or not at all.
  dao::Transaction transaction(dao::DBEngine::Instance().Workspaces(0));
  for (const int16_t index : spaces) {
    if (std::find(done.begin(), done.end(), index) != done.end()) continue;  // each space once
    done.push_back(index);
    if (!space.Load(index)) return Failed(SpaceName(db, index), errors.Take());
    // False means nothing in the space matched or applied. It is neither saved nor counted, and
    // the run goes on.
    if (!item.apply(space, values)) continue;
    // Checked after the change and before saving, because a value within the item's limits can
    // still break a rule together with the rest of the space, and a space saved that way would be
    // refused when it is read back.
    if (const std::optional<ElementStore::Refusal> broken = VTMSpaceObj10::BrokenRule(space))
      return Failed(SpaceName(db, index), ElementStore::RefusalText(*broken));
    if (!space.Save()) return Failed(SpaceName(db, index), errors.Take());
    ++result.replaced;
    result.changed.push_back(index);
  }
  transaction.Commit();
  // Set after the commit, so `done` tells the caller that the changes are stored. It is also true
  // when no space matched and `replaced` has not been raised.
  result.done = true;
  return result;
}

}  // namespace QRD41::replace
