/*
 * Keeps one shade record in memory and leaves its storage to the element store base class. The
 * field accessors and the whole-record get and set work on that same record, so a change stays in
 * memory until Save hands it to SaveElement. Kind and RecordLength tell the base which tables and
 * record size belong to shades.
 */
#pragma once
// An external shade type of the project library: the geometry of a window
// reveal, an overhang and a right and a left side fin, in inches.

#include <array>
#include <cstdint>

#include "ElementStore/Element.h"
#include "VTMShadeObj10/ShadeLimits.h"
#include "VTMShadeObj10/VTMShadeObjStruct.h"

namespace VTMShadeObj10 {

class CShade : public ElementStore::Element<CShade> {
 public:
  static constexpr std::array<ElementStore::LinkColumn, 1> SpaceLinks = {{{"Space_Shade_Links", "Shade_ID"}}};
  static constexpr ElementStore::KindInfo Kind{
      .library = "VTMShadeObj10",
      .className = "CShade",
      .indexTable = "ShadeIndex",
      .defaultNameWord = ShadeRecord::DefaultNameWord,
      .spaceLinks = SpaceLinks[0],
      .deleteLinks = SpaceLinks,
      .cascadeProcedure = "UpdateDependencies()",
      .defaultIsRecordZero = true,
  };
  static constexpr int32_t RecordLength = ShadeRecord::Length;

  CShade() { Reset(true); }

  // Any outcome other than Saved becomes false, so the result alone doesn't tell why.
  [[nodiscard]] bool Save() { return SaveElement() == ElementStore::SaveOutcome::Saved; }

  float RevealDepth() const { return record_.RevealDepth; }
  // Like the other setters, keeps the value as given; RequireWithinLimits does the range check.
  void SetRevealDepth(float value) { record_.RevealDepth = value; }
  float OvhgExt() const { return record_.OvhgExt; }
  void SetOvhgExt(float value) { record_.OvhgExt = value; }
  float OvhgHeight() const { return record_.OvhgHeight; }
  void SetOvhgHeight(float value) { record_.OvhgHeight = value; }
  float OvhgRHExt() const { return record_.OvhgRHExt; }
  void SetOvhgRHExt(float value) { record_.OvhgRHExt = value; }
  float OvhgLHExt() const { return record_.OvhgLHExt; }
  void SetOvhgLHExt(float value) { record_.OvhgLHExt = value; }
  float RHFinSep() const { return record_.RHFinSep; }
  void SetRHFinSep(float value) { record_.RHFinSep = value; }
  float RHFinExt() const { return record_.RHFinExt; }
  void SetRHFinExt(float value) { record_.RHFinExt = value; }
  float RHFinHeight() const { return record_.RHFinHeight; }
  void SetRHFinHeight(float value) { record_.RHFinHeight = value; }
  float LHFinSep() const { return record_.LHFinSep; }
  void SetLHFinSep(float value) { record_.LHFinSep = value; }
  float LHFinExt() const { return record_.LHFinExt; }
  void SetLHFinExt(float value) { record_.LHFinExt = value; }
  float LHFinHeight() const { return record_.LHFinHeight; }
  // May be negative, unlike the right fin's height: RequireWithinLimits accepts -50 here (-3000 to
  // 3000) but refuses it there (0 to 3000).
  void SetLHFinHeight(float value) { record_.LHFinHeight = value; }

  ShadeRecord GetShadeStruct() const { return record_; }
  // Replaces the name along with all the dimensions.
  void SetShadeStruct(const ShadeRecord& record) { record_ = record; }

 private:
  // Lets the base class reach the private summary hooks and the record.
  friend class ElementStore::Element<CShade>;
  // The shade keeps no summary columns: its row holds only index and name.
  void ReadSummary(dao::Recordset&) {}
  void WriteSummary(dao::Recordset&) const {}

  ShadeRecord record_;
};

}  // namespace VTMShadeObj10
