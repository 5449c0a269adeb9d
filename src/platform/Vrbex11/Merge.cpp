#include "Vrbex11/Merge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "Plotvane11/Graph.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/NumberFormat.h"

namespace Vrbex11 {

namespace {

using xml::Node;
using xml::NodeType;

[[noreturn]] void Invalid(const std::string& why) {
  vb::Raise(vb::err::InvalidProcedureCall, "Report definition: " + why);
}

std::string Attribute(const Node& element, std::string_view name, const std::string& fallback = {}) {
  auto value = element.getAttribute(name);
  return value ? *value : fallback;
}

// A size the definition gives: the number its text starts with, 0 without one.
double SizeAttribute(const Node& element, std::string_view name, const std::string& fallback) {
  size_t used = 0;
  return vb::ReadNumber(Attribute(element, name, fallback), used);
}

// The item name of a reference "//DataElement1[@FullName='name']" (either
// quote), or nothing for any other path.
std::optional<std::string> DataElementName(std::string_view path) {
  constexpr std::string_view head = "//DataElement1[@FullName=";
  if (!path.starts_with(head) || path.size() < head.size() + 3 || !path.ends_with("]")) return std::nullopt;
  const char quote = path[head.size()];
  if (quote != '\'' && quote != '"') return std::nullopt;
  const std::string_view name = path.substr(head.size() + 1, path.size() - head.size() - 3);
  if (path[path.size() - 2] != quote || name.find(quote) != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

// A value of blanks alone is no value: a data document handed over as text
// loses such text when it is read, and one handed over as it stands shows
// the same.
std::string ShownValue(std::string value) {
  if (value.find_first_not_of(" \t\r\n") == std::string::npos) value.clear();
  return value;
}

// Values of a data document by reference. Items are looked up by name in a
// table made once, so a report of many items costs no search per item; the
// first item of a name holds the value, as a path search would find it.
class DataSource {
 public:
  explicit DataSource(const xml::DOMDocument& data) : data_(data) {
    for (Node item : data.selectNodes("//DataElement1"))
      if (auto name = item.getAttribute("FullName")) items_.try_emplace(*name, ShownValue(item.text()));
  }

  std::string Resolve(const std::string& path) const {
    if (auto name = DataElementName(path)) {
      auto it = items_.find(*name);
      return it == items_.end() ? std::string() : it->second;
    }
    Node n = data_.selectSingleNode(path);
    return n ? n.text() : std::string();
  }

 private:
  const xml::DOMDocument& data_;
  std::unordered_map<std::string, std::string> items_;
};

// Units of the builder's own, named by the codes the converter leaves to
// the builder (between its fixed and its custom units): quantities counted per person, and counts and shares that keep
// their value in both unit systems but still carry a label.
struct OwnUnit {
  int32_t code;
  int32_t unit;       // the converter's unit the value converts by
  const char* per;    // what the quantity is counted per
  const char* label;  // the label of a unit that does not convert
};
constexpr OwnUnit kOwnUnits[] = {
    {67, units::kAirflow, "person", ""},          // CFM/person : L/s/person
    {68, units::kNoUnit, "", "W"},                // watts
    {70, units::kNoUnit, "", "% of supply air"},  // outdoor air as a share of the supply air
    {71, units::kNoUnit, "", "ACH"},              // air changes per hour
    {72, units::kNoUnit, "", "people"},           // a number of people
    {73, units::kArea, "person", ""},             // ft²/person : m²/person
};

constexpr bool InBuilderRange(const OwnUnit& own) {
  return own.code >= units::kFirstReportBuilderCode && own.code <= units::kLastReportBuilderCode;
}
static_assert(std::all_of(std::begin(kOwnUnits), std::end(kOwnUnits), InBuilderRange),
              "the builder's own units keep to the codes the converter leaves them");

const OwnUnit* OwnUnitOf(int32_t code) {
  for (const OwnUnit& own : kOwnUnits)
    if (own.code == code) return &own;
  return nullptr;
}

int32_t UnitCode(const std::string& text) {
  const std::string t = vb::Trim(text);
  if (t.empty()) return units::kNoUnit;
  if (t.find_first_not_of("0123456789") == std::string::npos) {
    const int32_t code = std::atoi(t.c_str());
    if (!OwnUnitOf(code) && !units::UnitConverter::IsKnown(code)) Invalid("unknown unit code " + t + ".");
    return code;
  }
  try {
    return units::UnitConverter::CodeOf(t);
  } catch (const vb::Error&) {
    Invalid("unknown unit '" + t + "'.");
  }
}

Align AlignmentOf(const std::string& text) {
  if (text.empty() || text == "left") return Align::Left;
  if (text == "right") return Align::Right;
  if (text == "center") return Align::Center;
  Invalid("unknown alignment '" + text + "'.");
}

// How one value is shown: its unit and pictures, from the element itself
// or, for a table cell, from its column.
struct ValueStyle {
  int32_t Unit = units::kNoUnit;
  std::string Picture;
  std::string MetricPicture;
  std::string Per;         // a quantity per something: "person" gives "CFM/person", "L/s/person"
  std::string FixedLabel;  // the label of a unit that does not convert
  bool ShowUnit = false;   // a cell whose number is followed by its unit label
  bool ShowSmall = false;  // a number below 1 shows its first two digits

  static ValueStyle Of(const Node& e) { return Of(e, ValueStyle()); }
  static ValueStyle Of(const Node& e, const ValueStyle& inherited) {
    ValueStyle s = inherited;
    if (auto u = e.getAttribute("units")) s.SetUnit(UnitCode(*u));
    if (auto f = e.getAttribute("format")) s.Picture = *f;
    if (auto f = e.getAttribute("formatmetric")) s.MetricPicture = *f;
    if (auto per = e.getAttribute("per")) s.Per = *per;
    if (auto show = e.getAttribute("showunit")) s.ShowUnit = *show == "true";
    if (auto small = e.getAttribute("showsmall")) s.ShowSmall = *small == "true";
    return s;
  }
  void SetUnit(int32_t code) {
    Unit = code;
    FixedLabel.clear();
    if (const OwnUnit* own = OwnUnitOf(code)) {
      Unit = own->unit;
      Per = own->per;
      FixedLabel = own->label;
    }
  }
  // The unit as the report shows it, in the converter's unit system.
  std::string Label(const units::UnitConverter& converter) const {
    if (!FixedLabel.empty()) return FixedLabel;
    const std::string unit = converter.UnitLabel(Unit);
    return unit.empty() || Per.empty() ? unit : unit + "/" + Per;
  }
};

// Where a shown text comes from: fixed text of the definition, or an item
// of the data document shown in a style.
struct Content {
  bool reference = false;
  std::string text;  // the fixed text, or the item's path
  ValueStyle style;
};

// A block of the definition, worked out once: what it shows apart from the
// data, and where its texts come from.
struct BlockPlan {
  Block block;
  std::optional<Content> text;   // paragraphs
  std::optional<Content> value;  // fields
  std::string unit;              // the unit label shown after a field's value
  std::vector<Content> heading;  // a table's heading row given as its first row
  std::vector<std::vector<Content>> cells;
};

}  // namespace

struct ReportDefinition::Plan {
  std::string title;
  bool landscape = false;
  std::vector<BlockPlan> blocks;
};

namespace {

class Compiler {
 public:
  Compiler(const MergeSettings& settings, const units::UnitConverter& units) : settings_(settings), units_(units) {}

  void Compile(const xml::DOMDocument& definition, ReportDefinition::Plan& plan) {
    Node root = definition.documentElement();
    if (!root || root.nodeName() != "report") Invalid("the document element must be 'report'.");
    plan.landscape = Attribute(root, "orientation") == "landscape";
    for (Node child : root.childNodes()) {
      if (child.nodeType() != NodeType::Element) continue;
      AddBlock(child, plan);
    }
  }

 private:
  void AddBlock(const Node& e, ReportDefinition::Plan& plan) {
    const std::string kind = e.nodeName();
    BlockPlan p;
    Block& b = p.block;
    if (kind == "header") {
      if (Node title = e.selectSingleNode("title")) plan.title = Attribute(title, "label");
      return;
    } else if (kind == "section") {
      b.Type = Block::Kind::Heading;
      b.Text = Attribute(e, "name");
      b.NewPage = Attribute(e, "pagebreak") == "true";
      if (b.Text.empty() && !b.NewPage) return;
    } else if (kind == "text") {
      b.Type = Block::Kind::Paragraph;
      p.text = ContentOf(e, ValueStyle::Of(e));
    } else if (kind == "field") {
      b.Type = Block::Kind::Field;
      b.Text = Attribute(e, "label");
      const ValueStyle style = ValueStyle::Of(e);
      p.value = ContentOf(e, style);
      p.unit = style.Label(units_);
    } else if (kind == "group") {
      // Blocks kept together as one node, so that a report run can copy or
      // remove them at once; a name is their heading.
      AddHeading(Attribute(e, "name"), plan);
      for (Node child : e.childNodes())
        if (child.nodeType() == NodeType::Element) AddBlock(child, plan);
      return;
    } else if (kind == "table") {
      AddHeading(Attribute(e, "title"), plan);
      b.Type = Block::Kind::Table;
      TableOf(e, p);
    } else if (kind == "image") {
      b.Type = Block::Kind::Image;
      b.Image = FindImage(vb::Trim(e.text()));
      b.ImageWidth = SizeAttribute(e, "width", "0");
      b.ImageHeight = SizeAttribute(e, "height", "0");
    } else if (kind == "break") {
      b.Type = Block::Kind::PageBreak;
    } else {
      Invalid("unknown element '" + kind + "'.");
    }
    plan.blocks.push_back(std::move(p));
  }

  static void AddHeading(const std::string& text, ReportDefinition::Plan& plan) {
    if (text.empty()) return;
    BlockPlan heading;
    heading.block.Type = Block::Kind::Heading;
    heading.block.Text = text;
    plan.blocks.push_back(std::move(heading));
  }

  // An element's value: its first element child is a data reference
  // (`data`) or fixed text (anything else); without one, its own text.
  static Content ContentOf(const Node& e, const ValueStyle& style) {
    Node first = e.firstChild();
    while (first && first.nodeType() != NodeType::Element && first.nodeType() != NodeType::Text &&
           first.nodeType() != NodeType::CDATASection)
      first = first.nextSibling();
    if (!first) return {};
    if (first.nodeType() != NodeType::Element) return {false, e.text(), {}};
    if (first.nodeName() != "data") return {false, first.text(), {}};
    return {true, vb::Trim(first.text()), style};
  }

  void TableOf(const Node& table, BlockPlan& p) {
    Table& t = p.block.Grid;
    std::vector<ValueStyle> styles;
    const Node columns = table.selectSingleNode("columns");
    if (columns) {
      for (Node c : columns.selectNodes("column")) {
        const ValueStyle style = ValueStyle::Of(c);
        Column col = ColumnOf(c);
        const std::string unit = style.Label(units_);
        if (!unit.empty()) col.Label += " (" + unit + ")";
        t.Columns.push_back(std::move(col));
        styles.push_back(style);
      }
    }
    const bool headingRow = !columns && Attribute(table, "heading") == "firstrow";
    for (Node row = table.firstChild(); row; row = row.nextSibling()) {
      if (row.nodeType() != NodeType::Element || row.nodeName() != "row") continue;
      std::vector<Content> cells;
      size_t i = 0;
      for (Node cell = row.firstChild(); cell; cell = cell.nextSibling()) {
        if (cell.nodeType() != NodeType::Element || cell.nodeName() != "cell") continue;
        const ValueStyle inherited = i < styles.size() ? styles[i] : ValueStyle{};
        cells.push_back(ContentOf(cell, ValueStyle::Of(cell, inherited)));
        // A first row that is the heading says how wide and how aligned
        // its columns are.
        if (headingRow && p.heading.empty()) t.Columns.push_back(ColumnOf(cell));
        ++i;
      }
      if (headingRow && p.heading.empty()) {
        p.heading = std::move(cells);
        continue;
      }
      if (t.Columns.size() < cells.size()) t.Columns.resize(cells.size());
      p.cells.push_back(std::move(cells));
    }
  }

  static Column ColumnOf(const Node& e) {
    Column col;
    col.Label = Attribute(e, "label");
    col.Width = SizeAttribute(e, "width", "1");
    if (col.Width <= 0) col.Width = 1;
    col.Alignment = AlignmentOf(Attribute(e, "align"));
    return col;
  }

  // A picture by its file name; a metafile name also finds the drawing made
  // under its base name.
  std::filesystem::path FindImage(const std::string& name) const {
    if (name.empty()) return {};
    std::vector<std::filesystem::path> candidates{name};
    const std::filesystem::path drawing = Plotvane11::DrawingFile(name);
    if (drawing != std::filesystem::path(name)) candidates.push_back(drawing);
    // Only by its name in the folders given: a definition names no file
    // anywhere else.
    for (const auto& candidate : candidates) {
      for (const auto& folder : settings_.ImageFolders)
        if (std::filesystem::exists(folder / candidate.filename())) return folder / candidate.filename();
    }
    return {};
  }

  const MergeSettings& settings_;
  const units::UnitConverter& units_;
};

// The number a stored value is (blanks around it aside); nothing for a text.
std::optional<double> NumberIn(const std::string& stored) {
  const std::string text = vb::Trim(stored);
  return vb::ParseNumber(text);
}

// The picture, or for a number below 1 that it would show with fewer than
// its first two digits, one that shows them: an airflow of 1 CFM is
// 0.47 L/s, neither 0 nor 0.5.
std::string PictureShowingSmall(double value, const std::string& picture) {
  const double size = std::fabs(value);
  if (picture.empty() || size == 0 || size >= 1 || !std::isfinite(size)) return picture;
  int decimals = 0;
  for (double shown = size; shown < 10; shown *= 10) ++decimals;
  return decimals <= vb::PatternDecimals(picture) ? picture : "0." + std::string(static_cast<size_t>(decimals), '0');
}

}  // namespace

std::string FormatValue(const std::string& stored, int32_t unitCode, const std::string& englishPicture,
                        const std::string& metricPicture, const units::UnitConverter& converter, bool showSmall) {
  if (unitCode == units::kNoUnit && englishPicture.empty() && metricPicture.empty()) return stored;
  const std::optional<double> value = NumberIn(stored);
  if (!value) return stored;  // not a number: shown as it is
  const double shown = unitCode == units::kNoUnit ? *value : converter.ConvertValue(*value, unitCode);
  const std::string& given = converter.IsMetric() && !metricPicture.empty() ? metricPicture : englishPicture;
  const std::string picture = showSmall ? PictureShowingSmall(shown, given) : given;
  if (!picture.empty() || !std::isfinite(shown)) return vb::FormatNumber(shown, picture);
  return vb::PrintNumber(shown, 'g', 6);
}

ReportDefinition::ReportDefinition(const xml::DOMDocument& definition, const MergeSettings& settings)
    : settings_(settings) {
  const units::UnitConverter english;
  auto plan = std::make_shared<Plan>();
  Compiler(settings_, settings_.Units ? *settings_.Units : english).Compile(definition, *plan);
  plan_ = std::move(plan);
}

ReportContent ReportDefinition::Merge(const xml::DOMDocument& data) const {
  const DataSource source(data);
  return Merge([&source](const std::string& path) { return source.Resolve(path); });
}

ReportContent ReportDefinition::Merge(const ReportDataDocument& data) const {
  return Merge([&data](const std::string& path) {
    if (auto name = DataElementName(path)) return ShownValue(data.Value(*name));
    return data.Text(path);
  });
}

ReportContent ReportDefinition::Merge(const std::function<std::string(const std::string&)>& resolve) const {
  const units::UnitConverter english;
  const units::UnitConverter& units = settings_.Units ? *settings_.Units : english;
  const auto shown = [&](const Content& c) {
    if (!c.reference) return c.text;
    const std::string stored = resolve(c.text);
    std::string text =
        FormatValue(stored, c.style.Unit, c.style.Picture, c.style.MetricPicture, units, c.style.ShowSmall);
    if (c.style.ShowUnit && NumberIn(stored)) {
      const std::string unit = c.style.Label(units);
      if (!unit.empty()) text += " " + unit;
    }
    return text;
  };
  ReportContent report;
  report.Title = plan_->title;
  report.Landscape = plan_->landscape;
  report.Project = vb::Trim(resolve("//Product/Project"));
  report.PreparedBy = vb::Trim(resolve("//Product/PreparedBy"));
  report.Application = vb::Trim(resolve("//Application/@AppName"));
  report.Version = vb::Trim(resolve("//Application/@Version"));
  report.Blocks.reserve(plan_->blocks.size());
  for (const BlockPlan& p : plan_->blocks) {
    Block& b = report.Blocks.emplace_back(p.block);
    if (p.text) b.Text = shown(*p.text);
    if (p.value) {
      b.Value = shown(*p.value);
      if (!p.unit.empty() && !b.Value.empty()) b.Value += " " + p.unit;
    }
    Table& t = b.Grid;
    for (size_t i = 0; i < p.heading.size(); ++i) t.Columns[i].Label = shown(p.heading[i]);
    t.Rows.reserve(p.cells.size());
    for (const auto& cells : p.cells) {
      std::vector<std::string>& row = t.Rows.emplace_back();
      row.reserve(t.Columns.size());
      for (const Content& c : cells) row.push_back(shown(c));
      row.resize(t.Columns.size());
    }
  }
  return report;
}

ReportContent MergeReport(const xml::DOMDocument& data, const xml::DOMDocument& definition,
                          const MergeSettings& settings) {
  return ReportDefinition(definition, settings).Merge(data);
}

}  // namespace Vrbex11
