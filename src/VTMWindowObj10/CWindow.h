#pragma once
// A window type of the project library, used for wall windows and skylights
// alike: its size, frame, internal shade, up to three glass panes with one
// gap type, and the overall U-value and shade coefficient the load
// calculation reads. The two overall values are entered by the user or
// worked out from the construction by CalculatePerformance.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ElementStore/Element.h"
#include "VTMWindowObj10/WindowLimits.h"
#include "VTMWindowObj10/VTMWindowObjStruct.h"
#include "vb/ItemProperty.h"

namespace VTMWindowObj10 {

class CWindow : public ElementStore::Element<CWindow> {
 public:
  static constexpr std::array<ElementStore::LinkColumn, 1> SpaceLinks = {{{"Space_Window_Links", "Window_ID"}}};
  static constexpr ElementStore::KindInfo Kind{
      .library = "VTMWindowObj10",
      .className = "CWindow",
      .indexTable = "WindowIndex",
      .defaultNameWord = WindowRecord::DefaultNameWord,
      .spaceLinks = SpaceLinks[0],
      .deleteLinks = SpaceLinks,
      .cascadeProcedure = "UpdateDependencies()",
      .defaultIsRecordZero = true,
  };
  static constexpr int32_t RecordLength = WindowRecord::Length;

  CWindow() { Reset(true); }

  [[nodiscard]] bool Save() { return SaveElement() == ElementStore::SaveOutcome::Saved; }

  // Works out OverallUValue and OverallShadeCo from the panes, gap, frame and
  // internal shade, in memory only (the next Save stores them). A window that
  // cannot be evaluated (no area) is reported and keeps both values.
  void CalculatePerformance();

  // The internal shade applies only to a window type flagged True.
  bool WindowType() const { return record_.WindowType; }
  void SetWindowType(bool value) { record_.WindowType = value; }
  float Height() const { return record_.Height; }
  void SetHeight(float value) { record_.Height = value; }
  float Width() const { return record_.Width; }
  void SetWidth(float value) { record_.Width = value; }
  int16_t FrameType() const { return record_.FrameType; }
  void SetFrameType(int16_t value) { record_.FrameType = value; }
  int16_t ShadeType() const { return record_.ShadeType; }
  void SetShadeType(int16_t value) { record_.ShadeType = value; }
  float OverallUValue() const { return record_.OverallUValue; }
  void SetOverallUValue(float value) { record_.OverallUValue = value; }
  float OverallShadeCo() const { return record_.OverallShadeCo; }
  void SetOverallShadeCo(float value) { record_.OverallShadeCo = value; }

  // Panes by position, 1 (outermost) to 3; any other position is reported
  // as "Subscript out of range": the get gives 0 or an empty text, the let
  // changes nothing.
  int16_t GlassTypeID(int16_t nIndex) const {
    return vb::GetItem(Source(), "GlassTypeID", record_.GlassTypeID, nIndex);
  }
  void SetGlassTypeID(int16_t nIndex, int16_t value) {
    vb::LetItem(Source(), "GlassTypeID", record_.GlassTypeID, value, nIndex);
  }
  std::string GlassNameEnglish(int16_t nIndex) const {
    return vb::GetItem(Source(), "GlassNameEnglish", record_.GlassNameEnglish, nIndex);
  }
  void SetGlassNameEnglish(int16_t nIndex, std::string_view value) {
    vb::LetItem(Source(), "GlassNameEnglish", record_.GlassNameEnglish, value, nIndex);
  }
  std::string GlassNameMetric(int16_t nIndex) const {
    return vb::GetItem(Source(), "GlassNameMetric", record_.GlassNameMetric, nIndex);
  }
  void SetGlassNameMetric(int16_t nIndex, std::string_view value) {
    vb::LetItem(Source(), "GlassNameMetric", record_.GlassNameMetric, value, nIndex);
  }
  float GlassTrans(int16_t nIndex) const { return vb::GetItem(Source(), "GlassTrans", record_.GlassTrans, nIndex); }
  void SetGlassTrans(int16_t nIndex, float value) {
    vb::LetItem(Source(), "GlassTrans", record_.GlassTrans, value, nIndex);
  }
  float GlassReflect(int16_t nIndex) const {
    return vb::GetItem(Source(), "GlassReflect", record_.GlassReflect, nIndex);
  }
  void SetGlassReflect(int16_t nIndex, float value) {
    vb::LetItem(Source(), "GlassReflect", record_.GlassReflect, value, nIndex);
  }
  float GlassAbsorp(int16_t nIndex) const { return vb::GetItem(Source(), "GlassAbsorp", record_.GlassAbsorp, nIndex); }
  void SetGlassAbsorp(int16_t nIndex, float value) {
    vb::LetItem(Source(), "GlassAbsorp", record_.GlassAbsorp, value, nIndex);
  }
  float GlassThickness(int16_t nIndex) const {
    return vb::GetItem(Source(), "GlassThickness", record_.GlassThickness, nIndex);
  }
  void SetGlassThickness(int16_t nIndex, float value) {
    vb::LetItem(Source(), "GlassThickness", record_.GlassThickness, value, nIndex);
  }
  float GlassConductivity(int16_t nIndex) const {
    return vb::GetItem(Source(), "GlassConductivity", record_.GlassConductivity, nIndex);
  }
  void SetGlassConductivity(int16_t nIndex, float value) {
    vb::LetItem(Source(), "GlassConductivity", record_.GlassConductivity, value, nIndex);
  }

  // One gap type for every gap of the window.
  int16_t GapTypeID() const { return record_.GapTypeID; }
  void SetGapTypeID(int16_t value) { record_.GapTypeID = value; }
  std::string GapNameEnglish() const { return record_.GapNameEnglish.Get(); }
  void SetGapNameEnglish(std::string_view value) { record_.GapNameEnglish.Set(value); }
  std::string GapNameMetric() const { return record_.GapNameMetric.Get(); }
  void SetGapNameMetric(std::string_view value) { record_.GapNameMetric.Set(value); }

  WindowRecord GetWindowStruct() const { return record_; }
  void SetWindowStruct(const WindowRecord& record) { record_ = record; }

 private:
  friend class ElementStore::Element<CWindow>;
  void ReadSummary(dao::Recordset& row);
  void WriteSummary(dao::Recordset& row) const;

  WindowRecord record_;
};

}  // namespace VTMWindowObj10
