/*
 * Holds one door record in memory and gives typed access to its fields, while the element base it
 * derives from does the saving and works from the constants declared here. The setters store what
 * they are given; the editing limits are applied elsewhere, by RequireWithinLimits.
 */
#pragma once
// A door type of the project library: the U-value of its solid part and the
// U-value, area and shading of its glass, with its gross area entered directly
// or as height and width.

#include <array>
#include <cstdint>

#include "ElementStore/Element.h"
#include "VTMDoorObj10/DoorLimits.h"
#include "VTMDoorObj10/VTMDoorObjStruct.h"

namespace VTMDoorObj10 {

class CDoor : public ElementStore::Element<CDoor> {
 public:
  static constexpr std::array<ElementStore::LinkColumn, 1> SpaceLinks = {{{"Space_Door_Links", "Door_ID"}}};
  // Declared after SpaceLinks because it is built from it: the first link serves as the space
  // link, the whole array as the links to delete.
  static constexpr ElementStore::KindInfo Kind{
      .library = "VTMDoorObj10",
      .className = "CDoor",
      .indexTable = "DoorIndex",
      .defaultNameWord = DoorRecord::DefaultNameWord,
      .spaceLinks = SpaceLinks[0],
      .deleteLinks = SpaceLinks,
      .cascadeProcedure = "UpdateDependencies())",
      .defaultIsRecordZero = true,
  };
  // 62 bytes: 30 for the name, 28 for seven floats and 2 each for GlassShaded and AreaSpec.
  static constexpr int32_t RecordLength = DoorRecord::Length;

  CDoor() { Reset(true); }

  // True only for the outcome Saved; every other outcome gives false.
  [[nodiscard]] bool Save() { return SaveElement() == ElementStore::SaveOutcome::Saved; }

  float GrossArea() const { return record_.GrossArea; }
  void SetGrossArea(float value) { record_.GrossArea = value; }
  float SolidUValue() const { return record_.SolidUValue; }
  void SetSolidUValue(float value) { record_.SolidUValue = value; }
  float GlassArea() const { return record_.GlassArea; }
  void SetGlassArea(float value) { record_.GlassArea = value; }
  float GlassUValue() const { return record_.GlassUValue; }
  void SetGlassUValue(float value) { record_.GlassUValue = value; }
  float GlassShadeCo() const { return record_.GlassShadeCo; }
  void SetGlassShadeCo(float value) { record_.GlassShadeCo = value; }
  bool GlassShaded() const { return record_.GlassShaded; }
  void SetGlassShaded(bool value) { record_.GlassShaded = value; }
  int32_t AreaSpec() const { return record_.AreaSpec; }
  void SetAreaSpec(int32_t value);  // 16 bits kept; beyond them an overflow through OnError
  float Height() const { return record_.Height; }
  // Leaves the gross area alone: raising a 7 by 3 door to height 8 keeps 21 until SetGrossArea(24)
  // is called.
  void SetHeight(float value) { record_.Height = value; }
  float Width() const { return record_.Width; }
  void SetWidth(float value) { record_.Width = value; }

  // Returns a copy, so changes to it reach the door only through SetDoorStruct, which replaces the
  // whole record.
  DoorRecord GetDoorStruct() const { return record_; }
  void SetDoorStruct(const DoorRecord& record) { record_ = record; }

 private:
  // Lets the base class call the private summary methods below.
  friend class ElementStore::Element<CDoor>;
  void ReadSummary(dao::Recordset& row);
  void WriteSummary(dao::Recordset& row) const;

  DoorRecord record_;
};

}  // namespace VTMDoorObj10
