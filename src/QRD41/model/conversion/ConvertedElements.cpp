/*
 * Makes the library elements a converted project needs and gives each its row in the project tree.
 * The four CreateNew functions go through CreateElement, which takes the library's default record,
 * lets a callback fill it, saves it, and only then asks the tree for a key and appends the row
 * with the saved index. The tree is opened at the first request and kept in the context, so its
 * keys, names and last place stay in memory and have to change together with the table. Shades and
 * windows take their measures from the old fenestration rows of their zone.
 */
#include "QRD41/model/conversion/ConvertedElements.h"

#include <algorithm>
#include <cctype>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/conversion/OldTables.h"
#include "QRD41/model/conversion/ZoneConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMShadeObj10/CShade.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWindowObj10/CWindow.h"
#include "VTMWindowObj10/WindowLimits.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace QRD41::conversion {
namespace {

constexpr int16_t kIndentLevel = 2;
// "%1: no window the window form allows has the old glass area of %2 sq ft;
// it was made %3 ft high and %4 ft wide."
constexpr int32_t kGlassAreaNotHeld = 3342;

// The number after a key's word; -1 when the rest is not a number.
int32_t KeyNumber(const std::string& key, size_t wordLength) {
  // A key no longer than the word has no number. Returning here also keeps std::stoi below from an
  // empty string, which it would throw on and which std::all_of would let pass.
  if (key.size() <= wordLength) return -1;
  const std::string digits = key.substr(wordLength);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return -1;
  // "WALL12" with a word length of 4 gives 12. More than six digits count as no number, so
  // std::stoi cannot overflow and the caller can still add one.
  return digits.size() > 6 ? -1 : std::stoi(digits);
}

// The FenestrationType row of a zone and type number; nothing when it has none.
template <class Apply>
void WithFenestrationRow(ConversionContext& context, int32_t zoneId, int16_t type, Apply&& apply) {
  for (const OldRow& row : context.RowsBy("FenestrationType", "ZoneId").RowsOf(zoneId)) {
    // The first matching row in the file's order is used and later duplicates are ignored. A blank
    // TypeId matches no type.
    if (!Equals(row["TypeId"], type)) continue;
    apply(row);
    return;
  }
}

// Saves a new element made from its library's default record, then gives it
// its tree row. A save the library refuses stops the conversion.
template <class Element, class Fill, class Saved>
int16_t CreateElement(ConversionContext& context, std::string_view fileSuffix, const char* category, int16_t image,
                      Fill&& fill, Saved&& saved) {
  Element element;
  // An older version's values are kept as they were, also those today's
  // limits refuse: the notice at the end names them to be corrected.
  element.TakeRecordsAsStored();
  dao::Database index = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::IndexDatabaseSuffix));
  element.SetDBHandle(index);
  element.SetFileName(context.ProjectFile(fileSuffix));
  // Reads the name when it is called, so after the fill the message shows the converted name and
  // not the default one.
  const auto refused = [&] {
    vb::Raise(vb::err::PathFileAccessError,
              "The " + std::string(category) + " element \"" + vb::Trim(element.Name()) + "\" could not be saved.");
  };
  if (!element.CreateDefault()) refused();
  fill(element);
  // A save that reports success but leaves no index counts as refused too: UpdateTreeviewDatabase
  // would silently write no row for it, and the element would be missing from the tree.
  if (!saved(element) || element.Index() <= 0) refused();
  // The key is asked for after the save because NewKey reserves nothing: its number moves on only
  // when the row is appended on the next line.
  const std::string key = CreateNewTreeKey(context, category, false);
  UpdateTreeviewDatabase(context, key, vb::Trim(element.Name()), image, category, element.Index());
  return element.Index();
}

}  // namespace

WindowSize ConvertedWindowSize(float glassArea) {
  namespace limits = VTMWindowObj10::Limits;
  const double area = glassArea;
  // Written as a negated comparison so that an area that is not a number also ends here, with the
  // smallest window, and does not reach the divisions below.
  if (!(area >= limits::Height.low * limits::Width.low))
    return {static_cast<float>(limits::Height.low), static_cast<float>(limits::Width.low), false};
  if (area > limits::Height.high * limits::Width.high)
    return {static_cast<float>(limits::Height.high), static_cast<float>(limits::Width.high), false};
  // The widest width sets the lowest height that can give the area, the narrowest width the
  // greatest, each held to the height limits. An area of 20, where the limits permit, stays 5 high
  // and becomes 20 / 5 = 4 wide. The two range checks above keep the lower bound from exceeding
  // the upper one, which std::clamp requires.
  const double height =
      std::clamp<double>(kConvertedWindowHeight, std::max(area / limits::Width.high, limits::Height.low),
                         std::min(area / limits::Width.low, limits::Height.high));
  const auto stored = static_cast<float>(height);
  // The width in single precision, as the area divides by the stored height;
  // held to the limits as single precision rounds them, where that division
  // lands a rounding step beyond one.
  const float width =
      std::clamp(glassArea / stored, static_cast<float>(limits::Width.low), static_cast<float>(limits::Width.high));
  return {stored, width, true};
}

// Reads the table once. Names and places are taken before the check for a blank key, so a row
// without a key still blocks its name and its place but counts for no new key.
ConvertedTree::ConvertedTree(const std::filesystem::path& treeDatabase)
    : db_(dao::DefaultWorkspace().OpenDatabase(treeDatabase)) {
  for (dao::Recordset rs = db_.OpenRecordset("SELECT NodeKey, Category, NodeName, NodeSeq FROM TREEVIEW"); !rs.Eof();
       rs.MoveNext()) {
    if (!rs.Fields("NodeName").IsNull()) names_.insert(rs.Fields("NodeName").AsString());
    if (!rs.Fields("NodeSeq").IsNull()) lastSeq_ = std::max(lastSeq_, rs.Fields("NodeSeq").AsLong());
    if (rs.Fields("NodeKey").IsNull()) continue;
    rows_.push_back({rs.Fields("NodeKey").AsString(),
                     rs.Fields("Category").IsNull() ? std::string() : rs.Fields("Category").AsString()});
  }
}

// The characters are taken as unsigned because std::tolower is undefined for negative values,
// which accented letters can have in a plain char.
bool ConvertedTree::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}

int32_t ConvertedTree::Counted(const Row& row, const std::string& word, bool byKeyPrefix) {
  // By prefix, the key's first four characters must equal the whole word, so that way of counting
  // finds numbers only for words of four characters.
  const bool ofCategory = byKeyPrefix ? vb::EqualsNoCase(row.key.substr(0, std::min<size_t>(4, row.key.size())), word)
                                      : vb::EqualsNoCase(row.category, word);
  return ofCategory ? KeyNumber(row.key, word.size()) : -1;
}

std::string ConvertedTree::NewKey(const std::string& category, bool byKeyPrefix) {
  const std::string word = vb::Trim(category);
  // The first question for a word and way of counting scans the rows; later ones use the number
  // Append keeps current. Keys WALL1 and WALL3 give WALL4, so gaps are not filled, and with no key
  // to count the start of 0 gives WALL1.
  const auto [known, added] = highest_.try_emplace({word, byKeyPrefix}, 0);
  if (added)
    for (const Row& row : rows_) known->second = std::max(known->second, Counted(row, word, byKeyPrefix));
  return word + std::to_string(known->second + 1);
}

bool ConvertedTree::HoldsName(const std::string& name) const { return names_.contains(name); }

void ConvertedTree::Append(const std::string& key, const std::string& name, int16_t image, const std::string& category,
                           int16_t recIndex) {
  // Checked before anything is written, so an overflow leaves both the table and the numbers kept
  // here as they were.
  if (lastSeq_ >= tree::kMaxNodeSeq) {
    vb::Raise(vb::err::Overflow, "The project tree has no place for \"" + name + "\": it holds at most " +
                                     std::to_string(tree::kMaxNodeSeq) + " rows.");
  }
  db_.Execute(
      "INSERT INTO TREEVIEW (NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, Category, Visible, "
      "RecIndex) VALUES (?, ?, ?, ?, ?, ?, ?, TRUE, ?)",
      {key, name, lastSeq_ + 1, kIndentLevel, image, image, category, recIndex});
  // The copies in memory follow only after the insert has succeeded; a failed insert must not use
  // up a place or a name.
  ++lastSeq_;
  names_.insert(name);
  const Row& row = rows_.emplace_back(Row{key, category});
  // One row can count both by its category and by its key's prefix, so every number kept so far is
  // brought up to date. A row that does not count gives -1 and changes nothing.
  for (auto& [counted, highest] : highest_) highest = std::max(highest, Counted(row, counted.first, counted.second));
}

ConvertedTree& TreeOf(ConversionContext& context) {
  // The whole conversion has to share this one object. A second one on the same table would not
  // learn of rows appended through the first and would hand out their keys and places again.
  if (!context.tree)
    context.tree = std::make_shared<ConvertedTree>(context.ProjectFile(ProjectSchema::TreeDatabaseSuffix));
  return *context.tree;
}

std::string CreateNewTreeKey(ConversionContext& context, const std::string& category, bool byKeyPrefix) {
  return TreeOf(context).NewKey(category, byKeyPrefix);
}

void UpdateTreeviewDatabase(ConversionContext& context, const std::string& key, const std::string& name, int16_t image,
                            const std::string& category, int16_t recIndex) {
  if (recIndex <= 0 || key.empty()) return;
  TreeOf(context).Append(key, name, image, category, recIndex);
}

int16_t CreateNewWall(ConversionContext& context) {
  // Save gives 0 for success on walls and roofs but a true value on shades and windows; the
  // callbacks turn both into the true that CreateElement expects.
  return CreateElement<VTMWallObj10::CWall>(
      context, ProjectSchema::WallFileSuffix, "WALL", 9, [](auto&) {},
      [](VTMWallObj10::CWall& wall) { return wall.Save() == 0; });
}

int16_t CreateNewRoof(ConversionContext& context) {
  return CreateElement<VTMRoofObj10::CRoof>(
      context, ProjectSchema::RoofFileSuffix, "ROOF", 10, [](auto&) {},
      [](VTMRoofObj10::CRoof& roof) { return roof.Save() == 0; });
}

int16_t CreateNewShade(ConversionContext& context, int16_t shadeType, int32_t zoneId, const std::string& zoneName) {
  if (shadeType == 0) return 0;
  return CreateElement<VTMShadeObj10::CShade>(
      context, ProjectSchema::ShadeFileSuffix, "SHADE", 13,
      [&](VTMShadeObj10::CShade& shade) {
        // Types 1 to 3 take the texts 3379 to 3381, so type 2 adds text 3380 to the zone's name.
        // Another type keeps the name of the default record.
        if (shadeType >= 1 && shadeType <= 3) shade.SetName(vb::Trim(zoneName) + Text(3378 + shadeType));
        // Without a row for this zone and type, the default record's measures stay. The old row
        // has one fin extension and one separation, which go to both the left and the right fin.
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
}

int16_t CreateNewWindow(ConversionContext& context, int16_t glassType, float glassArea, int16_t seqNum, int32_t zoneId,
                        const std::string& zoneName) {
  if (glassType == 0) return 0;
  const WindowSize size = ConvertedWindowSize(glassArea);
  std::string savedName;
  const int16_t index = CreateElement<VTMWindowObj10::CWindow>(
      context, ProjectSchema::WindowFileSuffix, "WIND", 11,
      [&](VTMWindowObj10::CWindow& window) {
        // seqNum counts from 0 and the name from 1, so the first window's name has the number 1.
        window.SetName(vb::Trim(zoneName) + Text(3383) + std::to_string(seqNum + 1) + Text(3382) +
                       std::to_string(glassType));
        window.SetHeight(size.height);
        window.SetWidth(size.width);
        WithFenestrationRow(context, zoneId, glassType, [&](const OldRow& row) {
          window.SetOverallUValue(row["GlassUValue"].AsSingle());
          window.SetOverallShadeCo(row["GlassFactor"].AsSingle());
        });
      },
      [&](VTMWindowObj10::CWindow& window) {
        const bool saved = window.Save();
        // Kept for the log line below, since the element no longer exists once CreateElement has
        // returned.
        savedName = vb::Trim(window.Name());
        return saved;
      });
  if (!size.holdsArea) {
    // Up to two decimals, without a point where none follow it.
    const auto feet = [](double value) {
      std::string text = vb::FormatNumber(value, "#,##0.##");
      if (text.ends_with('.')) text.pop_back();
      return text;
    };
    WriteZoneLogHeader(context);
    context.WriteLogLine(
        "* " + WithNames(Text(kGlassAreaNotHeld), {savedName, feet(glassArea), feet(size.height), feet(size.width)}));
  }
  return index;
}

}  // namespace QRD41::conversion
