#pragma once
// The fields of a zone's terminal tag and of its supplemental fan coil tag,
// from the zone's stored sizing results. Values in °F, cfm, US gpm and MBH.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VTMSystemObj10/Enums.h"

namespace QRD41TAG2 {

struct TagField {
  std::string Name;
  std::string Value;
  int32_t Number = 0;

  bool operator==(const TagField&) const = default;
};

// What every tag begins with: "Company_Name" and "Altitude".
struct TagCommon {
  std::string companyName;
  float altitude = 0;
};

// Adds fields numbered in the order they are written; a number can be used
// up without a field where the tag layout keeps a slot for it.
class TagFieldList {
 public:
  explicit TagFieldList(const TagCommon& common);
  void Add(const std::string& name, const std::string& value);
  void Add(const std::string& name, float value);
  void SkipNumber() { ++lastNumber_; }
  const std::vector<TagField>& Fields() const { return fields_; }

 private:
  std::vector<TagField> fields_;
  int32_t lastNumber_ = 0;
};

using VTMSystemObj10::SupplyTerminal_Types;

struct ZoneTerminalSizing {
  int32_t termType = 0;
  bool reheatCoil = false;
  int32_t reheatSource = 0;  // the system's zone reheat source code
  float maxCfm = 0;
  float minCfm = 0;
  float termCfm = 0;  // terminal fan airflow
  float reheatMBH = 0;
  float coldDuctDB = 0;  // of the heating design
  float plenumDB = 0;    // of the heating design
  float k = 0;           // air heat-capacity factor at the site
  int32_t termFanSpec = 0;
  float termFanVal = 0;
  float termFanEff = 0;
  float hwDeltaT = 0;
  float heatingGPM = 0;
};

// The tag's type code; none for a terminal without a tag (mixing boxes,
// induction units, fan coils).
std::optional<int32_t> TerminalTypeCode(int32_t termType);
// The terminal tag's fields. A zero airflow or K that a formula divides by
// raises Division by zero: no undefined value is written.
std::vector<TagField> ZoneTerminalFields(const TagCommon& common, const ZoneTerminalSizing& zone);

struct SupplementalFanCoilSizing {
  int32_t heatingSource = 0;  // the system's zone heating source code
  float spaceHeatCapacity = 0;
  float occHeatSetpt = 0;
  float heatUnitSupTemp = 0;
  float hwDeltaT = 0;
  float spaceHtgGPM = 0;
};

// Heating unit types of a zone that are fan coils.
bool IsFanCoilHeatUnit(int32_t heatUnitType);  // of SupplementalHeatUnit_Types
std::optional<int32_t> SupplementalFanCoilTypeCode(int32_t heatingSource);
std::vector<TagField> SupplementalFanCoilFields(const TagCommon& common, const SupplementalFanCoilSizing& zone);

}  // namespace QRD41TAG2
