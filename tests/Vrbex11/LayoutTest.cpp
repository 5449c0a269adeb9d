/*
 * Checks how LayOut turns a batch of reports into pages by reading back the texts and boxes it
 * placed. The tests build reports in memory, lay them out and search each page's list of texts for
 * exact strings. They cover a long table with page numbers that run across the batch, landscape
 * pages, and a heading that has to stay with the rows after it. Page counts are asserted before
 * pages are indexed, since a failed ASSERT ends the test while a failed EXPECT lets it go on.
 */
#include <gtest/gtest.h>

#include <map>

#include "Vrbex11/PageLayout.h"

namespace {

using Vrbex11::Block;
using Vrbex11::ReportBatch;
using Vrbex11::ReportContent;

// Row i carries 100 * i in its second column, so row 7 reads 700 and no two rows of one table
// share a value. The paging test counts these values to find lost or repeated rows.
ReportContent LongTable(int rows, const std::string& title) {
  ReportContent r;
  r.Title = title;
  r.Project = "Riverside Clinic";
  r.Application = "Zelkor";
  r.Version = "4.1";
  Block heading;
  heading.Type = Block::Kind::Heading;
  heading.Text = "Zones";
  Block table;
  table.Type = Block::Kind::Table;
  table.Grid.Columns = {{"Zone", 3, Vrbex11::Align::Left}, {"Supply air (CFM)", 1, Vrbex11::Align::Right}};
  for (int i = 1; i <= rows; ++i)
    table.Grid.Rows.push_back({"Zone " + std::to_string(i) + " with a name long enough to need more than one line in "
                                                            "its column of the table when the column is narrow",
                               std::to_string(100 * i)});
  r.Blocks = {heading, table};
  return r;
}

// Keeps the page's own order, which the check that a title comes first on its page relies on.
std::vector<QString> TextsOf(const Vrbex11::Page& p) {
  std::vector<QString> t;
  for (const auto& x : p.Texts) t.push_back(x.Text);
  return t;
}

TEST(Layout, LongTablesRunOverPagesWithTheirHeadingRowAndPageNumbers) {
  ReportBatch batch;
  batch.Date = "December 14, 2026";
  batch.Reports = {LongTable(150, "Zone Loads"), LongTable(3, "Second Report")};
  const auto pages = Vrbex11::LayOut(batch);
  const size_t n = pages.Pages.size();
  ASSERT_GT(n, 3u);

  // Counts over all pages of both reports. A value never placed reads as 0 through operator[], so
  // a lost row fails too. 100, 200 and 300 occur in both tables and are expected twice.
  std::map<QString, int> airflowSeen;
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const auto& page = pages.Pages[i];
    const auto texts = TextsOf(page);
    const bool last = i == n - 1;
    auto has = [&](const QString& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has(QString::fromUtf8(last ? "Second Report" : "Zone Loads")));
    // Numbering doesn't restart with the second report: its single page has to read "Page n of n".
    EXPECT_TRUE(has(QStringLiteral("Page %1 of %2").arg(i + 1).arg(n)));
    EXPECT_TRUE(has(QStringLiteral("Supply air (CFM)")));  // the heading row on every page
    EXPECT_TRUE(has(QStringLiteral("Project: Riverside Clinic")));
    for (const auto& t : page.Texts) {
      EXPECT_LE(t.Box.bottom(), page.Size.height() - 20) << t.Text.toStdString();
      EXPECT_GE(t.Box.left(), 50.0);
      EXPECT_LE(t.Box.right(), page.Size.width() - 50.0);
      // Right alignment singles out the number column, as the zone names are left-aligned.
      if (t.Style == Vrbex11::TextStyle::TableCell && t.Alignment == Qt::AlignRight) ++airflowSeen[t.Text];
    }
  }
  // Each row is placed once, its cells together on one page.
  for (int i = 1; i <= 150; ++i) EXPECT_EQ(airflowSeen[QString::number(100 * i)], i <= 3 ? 2 : 1) << i;
  // The second report starts on a page of its own.
  EXPECT_EQ(TextsOf(pages.Pages[n - 1]).front(), QStringLiteral("Second Report"));
}

TEST(Layout, LandscapeReportsGetLandscapePages) {
  ReportBatch batch;
  batch.Reports = {LongTable(2, "Wide")};
  batch.Reports[0].Landscape = true;
  const auto pages = Vrbex11::LayOut(batch);
  ASSERT_EQ(pages.Pages.size(), 1u);
  EXPECT_GT(pages.Pages[0].Size.width(), pages.Pages[0].Size.height());
}

}  // namespace

namespace {

// A heading never stays alone at the foot of a page: with fields before it
// pushed down the page one by one, the heading always shares its page with
// the fields under it and the heading row and first row of the table after.
TEST(Layout, AHeadingKeepsItsFirstRowsOnItsPage) {
  // Each further field pushes the heading lower, so the runs try it at many distances from the
  // foot of the page.
  for (int before = 30; before <= 60; ++before) {
    SCOPED_TRACE(before);
    ReportContent r;
    r.Title = "Air System Sizing Summary";
    for (int i = 0; i < before; ++i) {
      Block field;
      field.Type = Block::Kind::Field;
      field.Text = "Field " + std::to_string(i);
      field.Value = "1";
      r.Blocks.push_back(field);
    }
    Block heading;
    heading.Type = Block::Kind::Heading;
    heading.Text = "Zone Sizing Data";
    Block method;
    method.Type = Block::Kind::Field;
    method.Text = "Zone sizing";
    method.Value = "Peak zone load";
    Block table;
    table.Type = Block::Kind::Table;
    table.Grid.Columns = {{"Zone name", 2, Vrbex11::Align::Left},
                          {"Maximum cooling sensible (MBH)", 1, Vrbex11::Align::Right},
                          {"Maximum heating load (MBH)", 1, Vrbex11::Align::Right}};
    table.Grid.Rows = {{"Office 101", "24.5", "12.0"}, {"Office 102", "22.1", "11.3"}};
    // The field stands between heading and table, so keeping only the next block with the heading
    // would not be enough.
    r.Blocks.insert(r.Blocks.end(), {heading, method, table});
    ReportBatch batch;
    batch.Reports = {r};
    const auto pages = Vrbex11::LayOut(batch);
    for (const auto& page : pages.Pages) {
      const auto texts = TextsOf(page);
      const bool hasHeading = std::find(texts.begin(), texts.end(), "Zone Sizing Data") != texts.end();
      // The rule binds only the page that holds the heading; the other pages may lack both texts.
      if (!hasHeading) continue;
      EXPECT_NE(std::find(texts.begin(), texts.end(), "Peak zone load"), texts.end());
      EXPECT_NE(std::find(texts.begin(), texts.end(), "Office 101"), texts.end());
    }
  }
}

}  // namespace
