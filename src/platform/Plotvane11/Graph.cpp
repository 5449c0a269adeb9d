#include "Plotvane11/Graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/PendingFile.h"

namespace Plotvane11 {

namespace {

using xml::Node;

double Number(const std::string& text, const char* what) {
  const std::string t = vb::Trim(text);
  const std::optional<double> v = vb::ParseNumber(t);
  if (!v || !std::isfinite(*v))
    vb::Raise(vb::err::TypeMismatch, std::string("Graph definition: ") + what + " '" + t + "' is not a number.");
  return *v;
}

// A whole number of the definition (a row, an id, a count): one that a
// 32-bit number cannot hold is refused rather than cut to another.
int32_t Whole(const std::string& text, const char* what) {
  const double v = Number(text, what);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    vb::Raise(vb::err::Overflow,
              std::string("Graph definition: ") + what + " '" + vb::Trim(text) + "' is out of range.");
  return static_cast<int32_t>(v);
}

int32_t Id(const Node& property) {
  auto id = property.getAttribute("id");
  return id ? Whole(*id, "id") : 0;
}

// Colours are written blue-green-red: "80FF" is red FF, green 80, blue 00.
uint32_t Rgb(const std::string& text) {
  const uint32_t bgr = static_cast<uint32_t>(std::strtoul(vb::Trim(text).c_str(), nullptr, 16));
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Num(double v) { return vb::PrintNumber(v, 'f', 2); }

// The room a text of 9-point type takes on the page: a space about 2.9
// wide, any other character 5.8 (digits are the widest), 9 high over its
// baseline.
struct TextBox {
  double Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool Overlaps(const TextBox& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
  TextBox WidenedBy(double gap) const { return {Left - gap, Right + gap, Top, Bottom}; }
};

TextBox BoxOf(double x, double baseline, const std::string& text, const std::string& anchor) {
  double width = 0;
  for (char c : text) width += c == ' ' ? 2.9 : 5.8;
  const double left = anchor == "middle" ? x - width / 2 : anchor == "end" ? x - width : x;
  return {left, left + width, baseline - 9, baseline + 2};
}

// Points that fall together would have their labels printed over each
// other (a return plenum and the return fan after it often share one
// state): a label that would cover one already placed moves right until it
// stands clear, also of one it would merely touch.
double ClearOf(const std::vector<TextBox>& placed, TextBox& box) {
  // Wide enough that "6" and "7" side by side do not read as 67.
  constexpr double kLabelGap = 4;
  double shift = 0;
  for (bool moved = true; moved;) {
    moved = false;
    for (const TextBox& other : placed) {
      if (!box.Overlaps(other.WidenedBy(kLabelGap))) continue;
      const double by = other.Right + kLabelGap - box.Left;
      box.Left += by, box.Right += by, shift += by;
      moved = true;
    }
  }
  return shift;
}

std::string Colour(uint32_t rgb) {
  char b[8];
  std::snprintf(b, sizeof b, "#%06X", rgb & 0xFFFFFF);
  return b;
}

std::string TickText(double v, double step) {
  int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  // A step of 0.0025 needs one digit more than its magnitude says.
  const double scaled = step * std::pow(10, decimals);
  if (std::fabs(scaled - std::round(scaled)) > 1e-6) ++decimals;
  return vb::PrintNumber(std::fabs(v) < step * 1e-6 ? 0.0 : v, 'f', std::min(decimals, 6));
}

double NiceStep(double range) {
  const double raw = range / 8;
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (raw <= f * magnitude) return f * magnitude;
  return 10 * magnitude;
}

// The ticks of an axis, a step apart, counted rather than stepped: at limits
// whose magnitude swallows the step (a damaged value), adding the step would
// leave the tick where it was, for ever.
std::vector<double> Ticks(const Axis& a, double step) {
  std::vector<double> ticks;
  const double first = std::ceil(a.Min / step - 1e-9) * step;
  const double count = std::floor((a.Max + step * 1e-9 - first) / step) + 1;
  for (double k = 0; k < count; ++k) ticks.push_back(first + k * step);  // none when NaN
  return ticks;
}

void Widen(Axis& a) {
  if (!(a.Max > a.Min)) {
    const double pad = a.Min == 0 ? 1 : std::fabs(a.Min) * 0.1;
    a.Min -= pad;
    a.Max += pad;
  }
}

const char* DashArray(int32_t lineType) {
  switch (lineType) {
    case 1: return "8,4";
    case 2: return "2,3";
    case 3: return "8,3,2,3";
    case 4: return "8,3,2,3,2,3";
    default: return nullptr;
  }
}

// The part of the segment a-b inside the box (Liang-Barsky); false when none is.
bool ClipSegment(Point& a, Point& b, double left, double top, double right, double bottom) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  double t0 = 0, t1 = 1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.X - left, right - a.X, a.Y - top, bottom - a.Y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const Point start{a.X + t0 * dx, a.Y + t0 * dy}, end{a.X + t1 * dx, a.Y + t1 * dy};
  a = start;
  b = end;
  return true;
}

// The runs of a line that lie inside the box, in screen points: a curve
// that leaves the plot is cut at its edge instead of running along it.
std::vector<std::vector<Point>> VisibleRuns(const std::vector<Point>& line, double left, double top, double right,
                                            double bottom) {
  const auto same = [](const Point& a, const Point& b) { return a.X == b.X && a.Y == b.Y; };
  std::vector<std::vector<Point>> runs;
  if (line.size() == 1) {
    Point a = line[0], b = line[0];
    if (ClipSegment(a, b, left, top, right, bottom)) runs.push_back({a});
    return runs;
  }
  bool open = false;  // the last visible segment ended inside
  for (std::size_t i = 1; i < line.size(); ++i) {
    Point a = line[i - 1], b = line[i];
    if (!ClipSegment(a, b, left, top, right, bottom)) {
      open = false;
      continue;
    }
    if (!(open && same(a, line[i - 1]))) runs.push_back({a});
    runs.back().push_back(b);
    open = same(b, line[i]);
  }
  return runs;
}

}  // namespace

Graph ReadGraph(const xml::DOMDocument& definition) {
  Graph g;
  std::map<std::string, std::string> single;
  std::map<int32_t, std::string> subTitles;
  std::map<int32_t, uint32_t> colours;
  std::map<int32_t, int32_t> lineTypes;
  std::map<int32_t, std::string> labels;
  std::map<int32_t, std::string> endLabels;
  std::map<int32_t, Annotation> annotations;
  for (Node p : definition.selectNodes("//root/property")) {
    const std::string name = p.getAttribute("name").value_or("");
    const std::string value = p.text();
    if (name == "MultiSubTitles") subTitles[Id(p)] = value;
    else if (name == "SubsetColors") colours[Id(p)] = Rgb(value);
    else if (name == "SubsetLineTypes")
      lineTypes[Id(p)] = Whole(value, name.c_str());
    else if (name == "SubsetLabels") labels[Id(p)] = value;
    else if (name == "SubsetEndLabels")
      endLabels[Id(p)] = value;
    else if (name == "GraphAnnotationX") annotations[Id(p)].X = Number(value, name.c_str());
    else if (name == "GraphAnnotationY") annotations[Id(p)].Y = Number(value, name.c_str());
    else if (name == "GraphAnnotationText") annotations[Id(p)].Text = value;
    else if (name == "GraphAnnotationType")
      annotations[Id(p)].Type = Whole(value, name.c_str());
    else if (name == "GraphAnnotationColor") annotations[Id(p)].Rgb = Rgb(value);
    else single.try_emplace(name, value);  // the first of a name, as a path search finds it
  }
  auto text = [&](const char* n) { return single.count(n) ? single[n] : std::string(); };
  auto number = [&](const char* n) -> std::optional<double> {
    if (!single.count(n) || vb::Trim(single[n]).empty()) return std::nullopt;
    return Number(single[n], n);
  };
  auto whole = [&](const char* n) -> std::optional<int32_t> {
    if (!single.count(n) || vb::Trim(single[n]).empty()) return std::nullopt;
    return Whole(single[n], n);
  };

  g.MainTitle = text("MainTitle");
  for (auto& [id, line] : subTitles) {
    std::string rest = line;
    while (rest.size() >= 2 && rest.ends_with("||")) rest.resize(rest.size() - 2);
    size_t at;
    while ((at = rest.find("||")) != std::string::npos) {
      g.SubTitles.push_back(rest.substr(0, at));
      rest.erase(0, at + 2);
    }
    g.SubTitles.push_back(rest);
  }
  g.X.Label = text("XAxisLabel");
  g.Y.Label = text("YAxisLabel");
  g.RightY.Label = text("RYAxisLabel");

  // Points by subset and column.
  std::map<int32_t, std::map<double, Point>> rows;
  auto readPoints = [&](const char* path, bool isX) {
    for (Node p : definition.selectNodes(path)) {
      const int32_t row = Whole(p.getAttribute("row").value_or(""), "row");
      const double col = Number(p.getAttribute("col").value_or(""), "col");
      Point& pt = rows[row][col];
      (isX ? pt.X : pt.Y) = Number(p.text(), isX ? "x value" : "y value");
    }
  };
  readPoints("//data/xdata/point", true);
  readPoints("//data/ydata/point", false);

  // Counted in 64 bits: the last row a definition can give is one short of
  // the count that follows it.
  int64_t subsetCount = 0;
  for (auto& [row, _] : rows) subsetCount = std::max(subsetCount, int64_t{row} + 1);
  if (auto n = whole("Subsets")) subsetCount = std::max<int64_t>(subsetCount, *n);
  const int64_t rightCount = whole("RYAxisComparisonSubsets").value_or(0);
  g.HasRightAxis = rightCount > 0;

  for (auto& [row, points] : rows) {
    Subset s;
    s.Row = row;
    for (auto& [col, pt] : points) s.Points.push_back(pt);
    s.Rgb = colours.count(row) ? colours[row] : 0x000000;
    s.LineType = lineTypes.count(row) ? lineTypes[row] : 0;
    s.Label = labels.count(row) ? labels[row] : std::string();
    s.EndLabel = endLabels.count(row) ? endLabels[row] : std::string();
    s.RightAxis = row >= subsetCount - rightCount;
    g.Subsets.push_back(std::move(s));
  }
  for (auto& [id, a] : annotations) g.Annotations.push_back(a);
  g.HasLeftAxis =
      !g.HasRightAxis || std::any_of(g.Subsets.begin(), g.Subsets.end(), [](const Subset& s) { return !s.RightAxis; });

  // Axes: manual limits where given, else the data's extent.
  auto extent = [&](auto pick, auto use) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const auto& s : g.Subsets)
      if (use(s))
        for (const auto& p : s.Points) {
          lo = std::min(lo, pick(p));
          hi = std::max(hi, pick(p));
        }
    return std::isfinite(lo) ? Axis{lo, hi, {}} : Axis{0, 1, {}};
  };
  auto all = [](const Subset&) { return true; };
  const Axis xs = extent([](const Point& p) { return p.X; }, all);
  const Axis ys = extent([](const Point& p) { return p.Y; }, [](const Subset& s) { return !s.RightAxis; });
  const Axis rys = extent([](const Point& p) { return p.Y; }, [](const Subset& s) { return s.RightAxis; });
  g.X.Min = number("ManualMinX").value_or(xs.Min);
  g.X.Max = number("ManualMaxX").value_or(xs.Max);
  g.Y.Min = number("ManualMinY").value_or(ys.Min);
  g.Y.Max = number("ManualMaxY").value_or(ys.Max);
  g.RightY.Min = number("ManualMinRY").value_or(std::min(0.0, rys.Min));
  g.RightY.Max = number("ManualMaxRY").value_or(rys.Max);
  Widen(g.X);
  Widen(g.Y);
  Widen(g.RightY);
  return g;
}

std::string GraphSvg(const Graph& g) {
  constexpr double W = 720, H = 540;
  const double titleLines = (g.MainTitle.empty() ? 0 : 1) + static_cast<double>(g.SubTitles.size());
  const bool endLabels =
      std::any_of(g.Subsets.begin(), g.Subsets.end(), [](const Subset& s) { return !s.EndLabel.empty(); });
  const double titlesEnd = 20 + titleLines * 16 + (endLabels ? 22 : 10);
  const double left = 75, right = W - (g.HasRightAxis ? 75 : 30), bottom = H - 55;
  const double top = titlesEnd;
  auto px = [&](double x) { return left + (x - g.X.Min) / (g.X.Max - g.X.Min) * (right - left); };
  auto py = [&](const Axis& a, double y) { return bottom - (y - a.Min) / (a.Max - a.Min) * (bottom - top); };

  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" width=\"720\" height=\"540\" "
       "viewBox=\"0 0 720 540\" font-family=\"DejaVu Sans\">\n";
  s += "<rect x=\"0\" y=\"0\" width=\"720\" height=\"540\" fill=\"#FFFFFF\"/>\n";
  double y = 26;
  if (!g.MainTitle.empty()) {
    s += "<text x=\"360\" y=\"" + Num(y) + "\" font-size=\"14\" font-weight=\"bold\" text-anchor=\"middle\">" +
         Escape(g.MainTitle) + "</text>\n";
    y += 16;
  }
  for (const auto& line : g.SubTitles) {
    s += "<text x=\"360\" y=\"" + Num(y) + "\" font-size=\"11\" text-anchor=\"middle\">" + Escape(line) + "</text>\n";
    y += 16;
  }

  // Grid, ticks and axis labels.
  // The horizontal grid follows the left axis, or the right one when no
  // subset uses the left.
  const Axis& gridAxis = g.HasLeftAxis ? g.Y : g.RightY;
  const double xStep = NiceStep(g.X.Max - g.X.Min), yStep = NiceStep(gridAxis.Max - gridAxis.Min);
  for (const double v : Ticks(g.X, xStep)) {
    s += "<line x1=\"" + Num(px(v)) + "\" y1=\"" + Num(top) + "\" x2=\"" + Num(px(v)) + "\" y2=\"" + Num(bottom) +
         "\" stroke=\"#D8D8D8\" stroke-width=\"0.5\"/>\n";
    s += "<text x=\"" + Num(px(v)) + "\" y=\"" + Num(bottom + 14) + "\" font-size=\"9\" text-anchor=\"middle\">" +
         TickText(v, xStep) + "</text>\n";
  }
  for (const double v : Ticks(gridAxis, yStep)) {
    s += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(py(gridAxis, v)) + "\" x2=\"" + Num(right) + "\" y2=\"" +
         Num(py(gridAxis, v)) + "\" stroke=\"#D8D8D8\" stroke-width=\"0.5\"/>\n";
    if (g.HasLeftAxis)
      s += "<text x=\"" + Num(left - 5) + "\" y=\"" + Num(py(g.Y, v) + 3) + "\" font-size=\"9\" text-anchor=\"end\">" +
           TickText(v, yStep) + "</text>\n";
  }
  if (g.HasRightAxis) {
    const double ryStep = NiceStep(g.RightY.Max - g.RightY.Min);
    for (const double v : Ticks(g.RightY, ryStep))
      s += "<text x=\"" + Num(right + 5) + "\" y=\"" + Num(py(g.RightY, v) + 3) + "\" font-size=\"9\">" +
           TickText(v, ryStep) + "</text>\n";
    s += "<text x=\"" + Num(W - 12) + "\" y=\"" + Num((top + bottom) / 2) +
         "\" font-size=\"10\" text-anchor=\"middle\" transform=\"rotate(90 " + Num(W - 12) + " " +
         Num((top + bottom) / 2) + ")\">" + Escape(g.RightY.Label) + "</text>\n";
  }
  s += "<rect x=\"" + Num(left) + "\" y=\"" + Num(top) + "\" width=\"" + Num(right - left) + "\" height=\"" +
       Num(bottom - top) + "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
  s += "<text x=\"" + Num((left + right) / 2) + "\" y=\"" + Num(H - 18) + "\" font-size=\"10\" text-anchor=\"middle\">" +
       Escape(g.X.Label) + "</text>\n";
  s += "<text x=\"14\" y=\"" + Num((top + bottom) / 2) + "\" font-size=\"10\" text-anchor=\"middle\" transform=\"rotate(-90 14 " +
       Num((top + bottom) / 2) + ")\">" + Escape(g.Y.Label) + "</text>\n";

  // Series, cut at the edges of the plot; a series' end label stands where
  // its line leaves the plot.
  for (const auto& sub : g.Subsets) {
    const Axis& axis = sub.RightAxis ? g.RightY : g.Y;
    std::vector<Point> screen;
    for (const auto& p : sub.Points) screen.push_back({px(p.X), py(axis, p.Y)});
    const auto runs = VisibleRuns(screen, left, top, right, bottom);
    for (const auto& run : runs) {
      std::string points;
      for (const auto& p : run) points += Num(p.X) + "," + Num(p.Y) + " ";
      points.pop_back();
      s += "<polyline class=\"series\" id=\"subset-" + std::to_string(sub.Row) + "\" fill=\"none\" stroke=\"" +
           Colour(sub.Rgb) + "\" stroke-width=\"1.2\"";
      if (const char* dash = DashArray(sub.LineType)) s += std::string(" stroke-dasharray=\"") + dash + "\"";
      s += " points=\"" + points + "\"/>\n";
    }
    if (!sub.EndLabel.empty() && !runs.empty()) {
      // Above the plot where the line leaves its top, else inside the plot
      // over the line's end, clear of the right axis's scale.
      const Point& end = runs.back().back();
      const bool atTop = end.Y <= top + 1;
      s += "<text class=\"end-label\" x=\"" + Num(atTop ? end.X : end.X - 2) + "\" y=\"" +
           Num(atTop ? top - 3 : end.Y - 3) + "\" font-size=\"8\" fill=\"" + Colour(sub.Rgb) + "\" text-anchor=\"" +
           (atTop ? "middle" : "end") + "\">" + Escape(sub.EndLabel) + "</text>\n";
    }
  }

  // Annotations are placed on the left axis, which a chart whose lines all
  // belong to the right axis keeps only for them.
  // Text annotations (type 0) set above the plot, as a legend column that
  // starts at its top, move down together until the first is inside.
  const Axis& annotationAxis = g.Y;
  double highest = bottom;
  for (const auto& a : g.Annotations)
    if (a.Type != 16) highest = std::min(highest, py(annotationAxis, a.Y));
  const double down = std::max(0.0, top + 12 - highest);
  std::vector<TextBox> pointLabels;
  for (const auto& a : g.Annotations) {
    std::string text = a.Text;
    const char* anchor = a.Type == 16 ? "middle" : "start";
    if (text.starts_with("|l"))
      text.erase(0, 2), anchor = "start";
    else if (text.starts_with("|c")) text.erase(0, 2), anchor = "middle";
    else if (text.starts_with("|r")) text.erase(0, 2), anchor = "end";
    // A point's label (type 16) stands over its point; other texts sit on
    // their line.
    double ax = px(a.X);
    const double ay = a.Type == 16 ? py(annotationAxis, a.Y) + 8 : py(annotationAxis, a.Y) + down;
    if (a.Type == 16) {
      TextBox box = BoxOf(ax, ay, text, anchor);
      ax += ClearOf(pointLabels, box);
      pointLabels.push_back(box);
    }
    s += "<text class=\"annotation\" x=\"" + Num(ax) + "\" y=\"" + Num(ay) + "\" font-size=\"9\" fill=\"" +
         Colour(a.Rgb) + "\" text-anchor=\"" + anchor + "\" xml:space=\"preserve\">" + Escape(text) + "</text>\n";
  }

  std::vector<const Subset*> legend;
  for (const auto& sub : g.Subsets)
    if (!sub.Label.empty()) legend.push_back(&sub);
  if (!legend.empty()) {
    const double lx = right - 170, ly = top + 8;
    s += "<rect x=\"" + Num(lx) + "\" y=\"" + Num(ly) + "\" width=\"162\" height=\"" + Num(legend.size() * 14.0 + 8) +
         "\" fill=\"#FFFFFF\" stroke=\"#808080\" stroke-width=\"0.5\"/>\n";
    double ey = ly + 14;
    for (const Subset* sub : legend) {
      s += "<line x1=\"" + Num(lx + 6) + "\" y1=\"" + Num(ey - 3) + "\" x2=\"" + Num(lx + 30) + "\" y2=\"" + Num(ey - 3) +
           "\" stroke=\"" + Colour(sub->Rgb) + "\" stroke-width=\"1.2\"";
      if (const char* dash = DashArray(sub->LineType)) s += std::string(" stroke-dasharray=\"") + dash + "\"";
      s += "/>\n<text x=\"" + Num(lx + 36) + "\" y=\"" + Num(ey) + "\" font-size=\"9\">" + Escape(sub->Label) + "</text>\n";
      ey += 14;
    }
  }
  s += "</svg>\n";
  return s;
}

std::filesystem::path DrawingFile(const std::filesystem::path& requested) {
  std::filesystem::path p = requested;
  return p.replace_extension(".svg");
}

std::filesystem::path DrawGraph(const xml::DOMDocument& definition, const std::filesystem::path& output) {
  const std::filesystem::path file = DrawingFile(output);
  vb::WriteWholeFile(file, GraphSvg(ReadGraph(definition)));
  return file;
}

}  // namespace Plotvane11
