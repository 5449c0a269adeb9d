#pragma once
// A report after its data has been merged into its definition: what the
// report says, in reading order, with every value already converted and
// formatted. Pages are made from it by a layout; the rich-text writer writes
// it as it stands.

#include <filesystem>
#include <string>
#include <vector>

namespace Vrbex11 {

enum class Align { Left, Center, Right };

struct Column {
  std::string Label;  // with its unit label, "Area (ft²)"
  double Width = 1.0;  // share of the table's width, relative to the other columns
  Align Alignment = Align::Left;
};

struct Table {
  std::vector<Column> Columns;
  std::vector<std::vector<std::string>> Rows;  // one text per column
};

struct Block {
  enum class Kind { Heading, Paragraph, Field, Table, Image, PageBreak };
  Kind Type = Kind::Paragraph;
  std::string Text;   // heading or paragraph text; a field's label
  std::string Value;  // a field's value with its unit label
  Vrbex11::Table Grid;
  std::filesystem::path Image;  // found file; empty when the picture is missing
  double ImageWidth = 0;        // points; 0 fits the page width
  double ImageHeight = 0;
  bool NewPage = false;  // a heading that starts a page
};

struct ReportContent {
  std::string Title;
  std::string Project;
  std::string PreparedBy;
  std::string Application;
  std::string Version;
  bool Landscape = false;
  std::vector<Block> Blocks;
};

// The reports of one run, in the order they were queued, and the date the
// run prints on every page.
struct ReportBatch {
  std::vector<ReportContent> Reports;
  std::string Date;
};

}  // namespace Vrbex11
