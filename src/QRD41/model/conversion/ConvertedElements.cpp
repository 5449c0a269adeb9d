#include "QRD41/model/conversion/ConvertedElements.h"

#include <algorithm>
#include <cctype>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/conversion/OldTables.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMShadeObj10/CShade.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWindowObj10/CWindow.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"

namespace QRD41::conversion {
namespace {

constexpr const char* kModule = "cDataConversion";
constexpr int16_t kIndentLevel = 2;

// The number after a key's word; -1 when the rest is not a number.
int32_t KeyNumber(const std::string& key, size_t wordLength) {
  if (key.size() <= wordLength) return -1;
  const std::string digits = key.substr(wordLength);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return -1;
  return digits.size() > 6 ? -1 : std::stoi(digits);
}

// The FenestrationType row of a zone and type number; nothing when it has none.
template <class Apply>
void WithFenestrationRow(const ConversionContext& context, int32_t zoneId, int16_t type, Apply&& apply) {
  const OldTable rows(context.source, "FenestrationType",
                      [&](const OldRow& row) { return Equals(row["ZoneId"], zoneId) && Equals(row["TypeId"], type); });
  if (!rows.Rows().empty()) apply(rows.Rows().front());
}

// Saves a new element made from its library's default record, then gives it
// its tree row; 0 when the library refuses the save.
template <class Element, class Fill, class Saved>
int16_t CreateElement(ConversionContext& context, std::string_view fileSuffix, const char* category, int16_t image,
                      Fill&& fill, Saved&& saved) {
  Element element;
  dao::Database index = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::IndexDatabaseSuffix));
  element.SetDBHandle(index);
  element.SetFileName(context.ProjectFile(fileSuffix));
  if (!element.CreateDefault()) return 0;
  fill(element);
  if (!saved(element) || element.Index() <= 0) return 0;
  const std::string key = CreateNewTreeKey(context, category, false);
  UpdateTreeviewDatabase(context, key, vb::Trim(element.Name()), image, category, element.Index());
  return element.Index();
}

}  // namespace

float WindowWidthFor(float glassArea) { return glassArea / kConvertedWindowHeight; }

std::string CreateNewTreeKey(ConversionContext& context, const std::string& category, bool byKeyPrefix) {
  return Trapped(kModule, "CreateNewTreeKey", std::string(), [&] {
    const std::string word = vb::Trim(category);
    dao::Database tree = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::TreeDatabaseSuffix));
    int32_t highest = 0;
    for (dao::Recordset rs = tree.OpenRecordset("SELECT NodeKey, Category FROM TREEVIEW"); !rs.Eof(); rs.MoveNext()) {
      if (rs.Fields("NodeKey").IsNull()) continue;
      const std::string key = rs.Fields("NodeKey").AsString();
      const bool ofCategory =
          byKeyPrefix ? vb::EqualsNoCase(key.substr(0, std::min<size_t>(4, key.size())), word)
                      : !rs.Fields("Category").IsNull() && vb::EqualsNoCase(rs.Fields("Category").AsString(), word);
      if (ofCategory) highest = std::max(highest, KeyNumber(key, word.size()));
    }
    return word + std::to_string(highest + 1);
  });
}

void UpdateTreeviewDatabase(ConversionContext& context, const std::string& key, const std::string& name, int16_t image,
                            const std::string& category, int16_t recIndex) {
  Trapped(kModule, "UpdateTreeviewDatabase", [&] {
    if (recIndex <= 0 || key.empty()) return;
    dao::Database tree = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::TreeDatabaseSuffix));
    dao::Recordset highest = tree.OpenRecordset("SELECT Max(NodeSeq) FROM TREEVIEW");
    const int16_t seq = highest.Fields(0).IsNull() ? 0 : highest.Fields(0).AsInteger();
    highest.Close();
    tree.Execute(
        "INSERT INTO TREEVIEW (NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, Category, Visible, "
        "RecIndex) VALUES (?, ?, ?, ?, ?, ?, ?, TRUE, ?)",
        {key, name, seq + 1, kIndentLevel, image, image, category, recIndex});
  });
}

int16_t CreateNewWall(ConversionContext& context) {
  return Trapped(kModule, "CreateNewWall", int16_t{0}, [&] {
    return CreateElement<VTMWallObj10::CWall>(
        context, ProjectSchema::WallFileSuffix, "WALL", 9, [](auto&) {},
        [](VTMWallObj10::CWall& wall) { return wall.Save() == 0; });
  });
}

int16_t CreateNewRoof(ConversionContext& context) {
  return Trapped(kModule, "CreateNewRoof", int16_t{0}, [&] {
    return CreateElement<VTMRoofObj10::CRoof>(
        context, ProjectSchema::RoofFileSuffix, "ROOF", 10, [](auto&) {},
        [](VTMRoofObj10::CRoof& roof) { return roof.Save() == 0; });
  });
}

int16_t CreateNewShade(ConversionContext& context, int16_t shadeType, int32_t zoneId, const std::string& zoneName) {
  return Trapped(kModule, "CreateNewShade", int16_t{0}, [&]() -> int16_t {
    if (shadeType == 0) return 0;
    return CreateElement<VTMShadeObj10::CShade>(
        context, ProjectSchema::ShadeFileSuffix, "SHADE", 13,
        [&](VTMShadeObj10::CShade& shade) {
          if (shadeType >= 1 && shadeType <= 3) shade.SetName(vb::Trim(zoneName) + Text(3378 + shadeType));
          WithFenestrationRow(context, zoneId, shadeType, [&](const OldRow& row) {
            shade.SetRevealDepth(row["RevealDepth"].AsSingle());
            shade.SetOvhgExt(row["OverhangExtension"].AsSingle());
            shade.SetOvhgHeight(row["OverhangHeight"].AsSingle());
            shade.SetLHFinExt(row["FinExtension"].AsSingle());
            shade.SetRHFinExt(row["FinExtension"].AsSingle());
            shade.SetLHFinSep(row["FinSeparation"].AsSingle());
            shade.SetRHFinSep(row["FinSeparation"].AsSingle());
          });
        },
        [](VTMShadeObj10::CShade& shade) { return shade.Save(); });
  });
}

int16_t CreateNewWindow(ConversionContext& context, int16_t glassType, float glassArea, int16_t seqNum, int32_t zoneId,
                        const std::string& zoneName) {
  return Trapped(kModule, "CreateNewWindow", int16_t{0}, [&]() -> int16_t {
    if (glassType == 0) return 0;
    context.UpdateProgress(5);
    const int16_t index = CreateElement<VTMWindowObj10::CWindow>(
        context, ProjectSchema::WindowFileSuffix, "WIND", 11,
        [&](VTMWindowObj10::CWindow& window) {
          window.SetName(vb::Trim(zoneName) + Text(3383) + std::to_string(seqNum + 1) + Text(3382) +
                         std::to_string(glassType));
          window.SetHeight(kConvertedWindowHeight);
          window.SetWidth(WindowWidthFor(glassArea));
          WithFenestrationRow(context, zoneId, glassType, [&](const OldRow& row) {
            window.SetOverallUValue(row["GlassUValue"].AsSingle());
            window.SetOverallShadeCo(row["GlassFactor"].AsSingle());
          });
        },
        [](VTMWindowObj10::CWindow& window) { return window.Save(); });
    context.UpdateProgress(5);
    return index;
  });
}

}  // namespace QRD41::conversion
