// The wall, roof, window, door and shade editors, main-window and quick,
// against the input reports of their elements: every value a report shows
// the editor shows with the same digits, in both unit systems, whether the
// user typed it or the editor worked it out.

// The forms before Qt's own headers, whose keyword macros their event
// declarations would not survive.
// clang-format off
#include "QRD41/app/editors/frmAssembly.h"
#include "QRD41/app/editors/frmDoor.h"
#include "QRD41/app/editors/frmShading.h"
#include "QRD41/app/editors/frmWindow.h"
// clang-format on

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EditorFormFixture.h"
#include "Vrbex11/Merge.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"
#include "xml/DOMDocument.h"

namespace {

using namespace QRD41;

// A field of an editor, the report's label of the same value, and what the
// test types into it (nothing: the editor works the value out).
struct ReportedField {
  const char* field;
  const char* label;
  std::optional<double> typed;
};

// Values with more digits than any pattern shows, so that one decimal more
// or less on either side tells.
const std::vector<ReportedField> kAssemblyFields = {
    {"csUnitNumAbsoptivity", "Absorptivity", 0.61234},
    {"csUnThickness(2)", "Thickness", 3.14159},  // 79.796 mm
    {"csUnDensity(2)", "Density", 1.83333},      // 29.37 kg/m³
    {"csUnSpecificHeat(2)", "Specific heat", 0.23456},
    {"csUnRValue(3)", "R-value", 12.3456},
    {"csUnWeight(2)", "Weight", std::nullopt},
    {"csUnTotalThickness", "Thickness", std::nullopt},
    {"csUnTotalRValue", "R-value", std::nullopt},
    {"csUnTotalWeight", "Weight", std::nullopt},
    {"csUnitNumOverAllUValue", "Overall U-value", std::nullopt},
};

const std::vector<ReportedField> kWindowFields = {
    {"csUnWindowHeight", "Height", 4.56789},  // 1.3923 m
    {"csUnWindowWidth", "Width", 3.14159},
    {"csUnWindowUValue", "Overall U-value", 0.56789},
    {"csUnWindowSolarHeat", "Overall shade coefficient", 0.61234},
};

const std::vector<ReportedField> kDoorFields = {
    {"csUnDoorHeight", "", 7.01234},  // lengths the report has not got
    {"csUnDoorWidth", "", 3.14159},
    {"csUnDoorArea", "Gross door area", std::nullopt},  // 22.03 ft², 2.047 m²
    {"csUnDoorUValue", "Door U-value", 0.43219},
    {"csUnGlassArea", "Glass area", 5.43219},
    {"csUnGlassUValue", "Glass U-value", 0.87654},
    {"csUnGlassSolarHeat", "Glass shade coefficient", 0.65432},
};

const std::vector<ReportedField> kShadeFields = {
    {"csUnRevealDepth", "Window reveal depth", 3.14159},  // 79.796 mm
    {"csUnOverhangProjection", "Overhang projection", 36.0123},
    {"csUnOverhangHeight", "Height above window", 6.5432},
    {"csUnOverhangPastRH", "Extension right of window", 12.3456},
    {"csUnOverhangPastLH", "Extension left of window", 12.3456},
    {"csUnLeftProjection", "Left fin projection", 18.7654},
    {"csUnLeftDistance", "Distance from window edge", 2.3456},
    {"csUnRightProjection", "Right fin projection", 18.7654},
    {"csUnRightHeight", "Height above window", 6.5432},
};

class ReportDigitsTest : public zelkor::test::EditorFormFixture {
 protected:
  template <class Form, class Kind>
  void Expect(const Kind& kind, const char* definitionFile, const std::vector<ReportedField>& fields) {
    xml::DOMDocument definition;
    ASSERT_TRUE(definition.load(std::filesystem::path(ZELKOR_SOURCE_DIR) / "data/reports" / definitionFile));
    for (const int32_t unitSystem : {units::kEnglish, units::kMetric}) {
      SCOPED_TRACE(std::string(kind.formName) + (unitSystem == units::kMetric ? " metric" : " english"));
      converter.SetMetricFlag(unitSystem);
      Form form(kind);
      ASSERT_TRUE(OpenNew(form));
      for (const ReportedField& f : fields)
        if (f.typed) Field(form, f.field).SetValue(*f.typed);
      for (const ReportedField& f : fields) {
        if (!*f.label) continue;
        xml::Node shown = definition.selectSingleNode(std::string("//column[@label='") + f.label + "']");
        if (!shown) shown = definition.selectSingleNode(std::string("//field[@label='") + f.label + "']");
        ASSERT_TRUE(shown) << f.label;
        const int32_t unit = static_cast<int32_t>(vb::Val(shown.getAttribute("units").value_or("0")));
        controls::csUnitNum& field = Field(form, f.field);
        EXPECT_EQ(field.TextBox()->text().toStdString(),
                  Vrbex11::FormatValue(vb::Str(field.Value()), unit, shown.getAttribute("format").value_or(""),
                                       shown.getAttribute("formatmetric").value_or(""), converter))
            << f.field << " against the report's " << f.label;
      }
    }
    converter.SetMetricFlag(units::kEnglish);
  }
};

// Fault mended: the layer thickness showed 79.796 mm where the report shows
// 79.8, a density 2243 kg/m³ against 2242.6.
TEST_F(ReportDigitsTest, WallsAndRoofs) {
  for (const AssemblyFormKind* kind : {&kWallForm, &kWallModalForm})
    Expect<frmWall>(*kind, "QRDWall_qdf.xml", kAssemblyFields);
  for (const AssemblyFormKind* kind : {&kRoofForm, &kRoofModalForm})
    Expect<frmRoof>(*kind, "QRDRoof_qdf.xml", kAssemblyFields);
}

// Fault mended: the quick editor showed a metric height to the millimetre
// and a U-value to two places, against the report's centimetre and three.
TEST_F(ReportDigitsTest, Windows) {
  for (const ElementFormKind* kind : {&kWindowForm, &kWindowModalForm})
    Expect<frmWindow>(*kind, "QRDWindow_qdf.xml", kWindowFields);
}

// Fault mended: door areas showed a tenth of a square metre where the
// program's other areas show a hundredth.
TEST_F(ReportDigitsTest, Doors) {
  for (const ElementFormKind* kind : {&kDoorForm, &kDoorModalForm})
    Expect<frmDoor>(*kind, "QRDDoor_qdf.xml", kDoorFields);
}

// Fault mended: the report showed a shade's 914.4 mm where the editor
// shows 914.
TEST_F(ReportDigitsTest, Shades) {
  for (const ElementFormKind* kind : {&kShadeForm, &kShadeModalForm})
    Expect<frmShading>(*kind, "QRDShade_qdf.xml", kShadeFields);
}

// Metric door lengths show to the centimetre, as every length of the zone
// form and the window editor does: a door of 7 ft is 2.13 m high.
TEST_F(ReportDigitsTest, DoorLengthsShowTheCentimetre) {
  converter.SetMetricFlag(units::kMetric);
  for (const ElementFormKind* kind : {&kDoorForm, &kDoorModalForm}) {
    frmDoor form(*kind);
    ASSERT_TRUE(OpenNew(form));
    Field(form, "csUnDoorHeight").SetValue(7.0);
    Field(form, "csUnDoorWidth").SetValue(3.0);
    EXPECT_EQ(Field(form, "csUnDoorHeight").TextBox()->text().toStdString(), "2.13");
    EXPECT_EQ(Field(form, "csUnDoorWidth").TextBox()->text().toStdString(), "0.91");
    EXPECT_EQ(Field(form, "csUnDoorArea").TextBox()->text().toStdString(), "1.95") << "21 ft²";
    zelkor::test::SaveScreenshot(form, std::string(kind->formName) + "-metric");
  }
  converter.SetMetricFlag(units::kEnglish);
}

}  // namespace
