#include "VTMWindowObj10/VTMWindowObjStruct.h"
#include "VTMWindowObj10/WindowLimits.h"

#include "VTMWindowObj10/WindowPerformance.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace VTMWindowObj10 {
namespace {

// Uncoated clear float glass, 1/8 in. (3 mm): solar transmittance 0.83,
// reflectance 0.08 and absorptance 0.09, the handbook's values for clear
// 3 mm glass at normal incidence; conductivity 0.58 Btu/h·ft·°F (1.0 W/m·K),
// that of soda-lime glass.
void SetClearPane(WindowRecord& w, int position) {
  w.GlassTypeID(position) = 1;
  w.GlassNameEnglish(position) = "Clear 1/8 in.";
  w.GlassNameMetric(position) = "Clear 3 mm";
  w.GlassTrans(position) = 0.83f;
  w.GlassReflect(position) = 0.08f;
  w.GlassAbsorp(position) = 0.09f;
  w.GlassThickness(position) = 0.125f;
  w.GlassConductivity(position) = 0.58f;
}

}  // namespace

WindowRecord DefaultWindowRecord() {
  WindowRecord w;
  w.Name = "Default Window";
  w.WindowType = true;  // a window, so that an internal shade chosen later applies
  // 4 ft by 5 ft: a common punched window of an office facade (20 ft²).
  w.Height = 5;
  w.Width = 4;
  // Frame code 1: frame U-value 1.0 over 15 % of the window area, an
  // aluminium frame with a thermal break, the usual commercial frame.
  w.FrameType = 1;
  // No internal shade: blinds are a choice of the engineer, and leaving them
  // out errs on the side of a larger cooling load.
  w.ShadeType = 0;
  SetClearPane(w, 1);
  SetClearPane(w, 2);
  // Position 3 stays empty: transparent, as the performance calculation treats it.
  w.GlassTrans(3) = 1;
  w.GlassNameEnglish(3) = "";
  w.GlassNameMetric(3) = "";
  // Gap code 1: 1.096 h·ft²·°F/Btu, a 1/2 in. air space between uncoated
  // panes; with the films and the glass it gives a centre-of-glass U-value
  // of 0.50, against the handbook's 0.48 for clear double glazing with a
  // 1/2 in. air gap.
  w.GapTypeID = 1;
  w.GapNameEnglish = "1/2 in. Air Space";
  w.GapNameMetric = "13 mm Air Space";
  // The overall values are those the performance calculation gives for
  // this construction, so that the record agrees with itself.
  CalculatePerformance(w);
  return w;
}

void WriteDefaultWindowRecord(const std::filesystem::path& dataFile) {
  vb::BinaryFile file(dataFile, vb::BinaryFile::Mode::CreateIfMissing);
  vb::WriteRecord(file, 1, DefaultWindowRecord());
}

void RequireWithinLimits(const WindowRecord& record, const ElementStore::RecordCheck& check) {
  check.RequireSingle(record.Height, Limits::Height, "height");
  check.RequireSingle(record.Width, Limits::Width, "width");
  check.RequireSingle(record.OverallUValue, Limits::UValue, "overall U-value");
  check.RequireSingle(record.OverallShadeCo, Limits::ShadeCoefficient, "overall shade coefficient");
}

}  // namespace VTMWindowObj10
