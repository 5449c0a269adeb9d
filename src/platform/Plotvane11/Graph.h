#pragma once
// Graphs drawn from a graph definition document: a `root` element with
// `property` elements (attribute `name`, for per-subset and per-annotation
// values also `id`, value as text) and `data/xdata|ydata/point` elements
// (attributes `row` = subset, `col` = place in the subset; x and y values as
// text, paired by row and col). Drawn as SVG.
//
// Properties read (all optional):
//   MainTitle; MultiSubTitles (id = line order; "||" ends a line)
//   Subsets (number of subsets, rows 0 .. Subsets - 1)
//   RYAxisComparisonSubsets (the last n subsets use the right axis)
//   ManualMinX/MaxX/MinY/MaxY/MinRY/MaxRY (axis limits; otherwise from the data)
//   XAxisLabel, YAxisLabel, RYAxisLabel
//   SubsetLineTypes (id = subset: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot)
//   SubsetColors (id = subset: hexadecimal colour in blue-green-red order, "FF" is red)
//   SubsetLabels (id = subset: legend text; a legend is drawn when any is given)
//   SubsetEndLabels (id = subset: a text where the subset's line ends or leaves the plot)
//   GraphAnnotationX/Y/Text/Type/Color (id = annotation: a text at a point of the
//     left axis; type 16 is a point's label, centred over it; a text may start
//     with "|l", "|c" or "|r" for its alignment; texts of other types set above
//     the plot move down together until the first is inside)
// Lines are cut at the edges of the plot. The left axis's scale is drawn only
// when a subset uses it (or there is no right axis); otherwise it serves the
// annotations alone.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "xml/DOMDocument.h"

namespace Plotvane11 {

struct Point {
  double X = 0;
  double Y = 0;
};

struct Subset {
  int32_t Row = 0;
  std::vector<Point> Points;  // by column
  uint32_t Rgb = 0x000000;
  int32_t LineType = 0;
  bool RightAxis = false;
  std::string Label;
  std::string EndLabel;
};

struct Annotation {
  double X = 0;
  double Y = 0;
  std::string Text;
  int32_t Type = 0;
  uint32_t Rgb = 0;
};

struct Axis {
  double Min = 0;
  double Max = 1;
  std::string Label;
};

struct Graph {
  std::string MainTitle;
  std::vector<std::string> SubTitles;
  Axis X, Y, RightY;
  bool HasRightAxis = false;
  bool HasLeftAxis = true;
  std::vector<Subset> Subsets;  // subsets with at least one point, in row order
  std::vector<Annotation> Annotations;
};

// Reads a graph definition. Values that are not numbers raise error 13.
Graph ReadGraph(const xml::DOMDocument& definition);

std::string GraphSvg(const Graph& graph);

// The file a drawing named for a metafile is written to: the same folder
// and base name with the extension ".svg".
std::filesystem::path DrawingFile(const std::filesystem::path& requested);

// Draws a definition into DrawingFile(output); answers the file written.
std::filesystem::path DrawGraph(const xml::DOMDocument& definition, const std::filesystem::path& output);

}  // namespace Plotvane11
