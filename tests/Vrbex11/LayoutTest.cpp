#include <gtest/gtest.h>

#include <map>

#include "Vrbex11/PageLayout.h"

namespace {

using Vrbex11::Block;
using Vrbex11::ReportBatch;
using Vrbex11::ReportContent;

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

  std::map<QString, int> airflowSeen;
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const auto& page = pages.Pages[i];
    const auto texts = TextsOf(page);
    const bool last = i == n - 1;
    auto has = [&](const QString& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has(QString::fromUtf8(last ? "Second Report" : "Zone Loads")));
    EXPECT_TRUE(has(QStringLiteral("Page %1 of %2").arg(i + 1).arg(n)));
    EXPECT_TRUE(has(QStringLiteral("Supply air (CFM)")));  // the heading row on every page
    EXPECT_TRUE(has(QStringLiteral("Project: Riverside Clinic")));
    for (const auto& t : page.Texts) {
      EXPECT_LE(t.Box.bottom(), page.Size.height() - 20) << t.Text.toStdString();
      EXPECT_GE(t.Box.left(), 50.0);
      EXPECT_LE(t.Box.right(), page.Size.width() - 50.0);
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
