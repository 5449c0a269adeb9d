/*
 * Turns merged reports into pages of placed texts, rules, shades and pictures, then draws those
 * pages. LayOut runs one Layout over the batch: it walks the blocks in order, keeps a cursor for
 * the next free height, and starts a framed page whenever a block does not fit. Page numbers go in
 * last, when the total is known. Drawing is a separate pass that needs just the finished pages:
 * images and PDF files both go through PaintPage, which scales points to the target. Layout and
 * painting take their fonts from the same function, so measured widths match what is drawn.
 */
#include "Vrbex11/PageLayout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QHash>
#include <algorithm>
#include <array>

#include "vb/Error.h"
#include "vb/PendingFile.h"

namespace Vrbex11 {

namespace {

constexpr double kMargin = 54;        // 0.75 in
constexpr double kHeaderTop = 30;
// PageFrame places the header downward from kHeaderTop without checking it against this value, so
// a taller header needs a larger one.
constexpr double kBodyTop = 84;
constexpr double kFooterGap = 40;     // footer baseline area above the bottom edge
constexpr double kCellPad = 3;
constexpr double kSpaceAfterBlock = 6;
const QColor kHeadShade(225, 225, 225);
const QColor kRowRule(200, 200, 200);

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Font metrics per style, made once per layout.
class Metrics {
 public:
  // Relies on Margin being the last style: one added after it would get no metrics here and no
  // slot in widths_.
  Metrics() {
    for (int i = 0; i <= static_cast<int>(TextStyle::Margin); ++i) {
      const auto style = static_cast<TextStyle>(i);
      metrics_.emplace_back(FontFor(style));
    }
  }
  const QFontMetricsF& operator[](TextStyle s) const { return metrics_[static_cast<size_t>(s)]; }
  // Rounded up to a whole point, so stacked lines are not closer than the font's own spacing.
  double LineHeight(TextStyle s) const { return std::ceil((*this)[s].lineSpacing()); }

  // The width of a text, from the widths of its words, each measured once:
  // reports repeat their words, and shaping every line anew is what a long
  // report would spend its time on.
  double Width(const QString& text, TextStyle s) const {
    double width = 0;
    int words = 0;
    // Empty parts are kept here, so each space counts: "a  b" splits into three parts and adds two
    // spaces.
    for (const auto& word : QStringView(text).split(u' ')) {
      if (words++ > 0) width += SpaceWidth(s);
      width += WordWidth(word, s);
    }
    return width;
  }

  // Lines of a text that fit a width; a word too long for a line is cut.
  std::vector<QString> Wrap(const QString& text, TextStyle s, double width) const {
    const double room = width * 0.98;  // printers render slightly wider than screens measure
    std::vector<QString> lines;
    // An empty text still splits into one empty paragraph, so the result has at least one line and
    // blank lines keep their height.
    for (const auto& paragraph : QStringView(text).split(u'\n')) {
      QString line;
      double lineWidth = 0;
      // Skipping empty parts drops leading spaces and turns a run of spaces into one.
      for (const auto& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        const double w = WordWidth(word, s);
        const double joined = line.isEmpty() ? w : lineWidth + SpaceWidth(s) + w;
        if (joined <= room) {
          if (!line.isEmpty()) line += u' ';
          line += word;
          lineWidth = joined;
          continue;
        }
        // The word does not fit beside what is there, so the line is closed and the word opens the
        // next one.
        if (!line.isEmpty()) lines.push_back(line);
        line = word.toString();
        lineWidth = w;
        const QFontMetricsF& fm = (*this)[s];
        // Cuts the longest prefix that fits and repeats with the rest. At least one character goes
        // each time, so the loop ends even when a single character is wider than the room. The
        // last piece stays open, and the following words may join it.
        while (lineWidth > room && line.size() > 1) {
          qsizetype fit = line.size() - 1;
          while (fit > 1 && fm.horizontalAdvance(line.left(fit)) > room) --fit;
          lines.push_back(line.left(fit));
          line = line.mid(fit);
          lineWidth = fm.horizontalAdvance(line);
        }
      }
      lines.push_back(line);
    }
    return lines;
  }

 private:
  double SpaceWidth(TextStyle s) const { return WordWidth(u" ", s); }
  double WordWidth(QStringView word, TextStyle s) const {
    // One cache per style, as the same word has a different width in each font.
    auto& cache = widths_[static_cast<size_t>(s)];
    const QString key = word.toString();
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    const double w = (*this)[s].horizontalAdvance(key);
    cache.insert(key, w);
    return w;
  }

  std::vector<QFontMetricsF> metrics_;
  // Filled by const methods, so sharing one Metrics between threads would need a lock.
  mutable std::array<QHash<QString, double>, static_cast<size_t>(TextStyle::Margin) + 1> widths_;
};

// Works out the pages of a batch once: Run moves the result out, so an object serves a single run.
// It keeps a reference to the batch, which must live until Run returns.
class Layout {
 public:
  explicit Layout(const ReportBatch& batch) : batch_(batch) {}

  PagedReport Run() {
    for (const auto& report : batch_.Reports) {
      // The report and page size must be set before NewPage, because the frame it draws reads
      // both.
      report_ = &report;
      // US Letter in points: 8.5 x 11 in is 612 x 792.
      size_ = report.Landscape ? QSizeF(792, 612) : QSizeF(612, 792);
      NewPage();
      for (size_t i = 0; i < report.Blocks.size(); ++i) {
        // Worked out here because Place sees one block at a time and cannot look ahead.
        if (report.Blocks[i].Type == Block::Kind::Heading) keptWithHeading_ = KeptWithHeading(report.Blocks, i + 1);
        Place(report.Blocks[i]);
      }
    }
    NumberPages();
    return std::move(out_);
  }

 private:
  double Width() const { return size_.width() - 2 * kMargin; }
  // Lowest point for body content. On a portrait page this is 792 - 54 - 6 = 732, which leaves 16
  // points above the footer rule at 748.
  double Bottom() const { return size_.height() - kMargin - 6; }
  Page& Current() { return out_.Pages.back(); }
  // Tells whether anything stands below the header. Page breaks ask this first, so that they do
  // not leave a blank page; the half point absorbs rounding.
  bool PageHasBody() const { return y_ > kBodyTop + 0.5; }

  void NewPage() {
    Page page;
    page.Size = size_;
    // The page must be in the list before PageFrame runs, which draws on the last page.
    out_.Pages.push_back(std::move(page));
    PageFrame();
    y_ = kBodyTop;
  }

  // Breaks the page when the height does not fit: at y_ 710 a block of 30 would end at 740, past
  // 732. A page without body content is kept, since a new one would offer no more room.
  void EnsureRoom(double height) {
    if (y_ + height > Bottom() && PageHasBody()) NewPage();
  }

  PlacedText Placed(const QRectF& box, const QString& text, TextStyle s, Qt::Alignment align) const {
    return {box, text, s, align, m_.Width(text, s)};
  }

  // Places one line at the cursor without moving it; the caller adds the line height.
  void Text(double x, double width, const QString& text, TextStyle s, Qt::Alignment align = Qt::AlignLeft) {
    Current().Texts.push_back(Placed(QRectF(x, y_, width, m_.LineHeight(s)), text, s, align));
  }

  void PageFrame() {
    const ReportContent& r = *report_;
    const double w = Width();
    double y = kHeaderTop;
    Page& p = Current();
    p.Texts.push_back(Placed(QRectF(kMargin, y, w * 0.7, m_.LineHeight(TextStyle::Title)), Q(r.Title),
                             TextStyle::Title, Qt::AlignLeft));
    p.Texts.push_back(Placed(QRectF(kMargin + w * 0.7, y + 2, w * 0.3, m_.LineHeight(TextStyle::Margin)),
                             Q(batch_.Date), TextStyle::Margin, Qt::AlignRight));
    y += m_.LineHeight(TextStyle::Title) + 2;
    p.Texts.push_back(Placed(QRectF(kMargin, y, w * 0.6, m_.LineHeight(TextStyle::Margin)),
                             QStringLiteral("Project: ") + Q(r.Project), TextStyle::Margin, Qt::AlignLeft));
    if (!r.PreparedBy.empty())
      p.Texts.push_back(Placed(QRectF(kMargin + w * 0.6, y, w * 0.4, m_.LineHeight(TextStyle::Margin)),
                               QStringLiteral("Prepared by: ") + Q(r.PreparedBy), TextStyle::Margin, Qt::AlignRight));
    y += m_.LineHeight(TextStyle::Margin) + 4;
    p.Lines.push_back({QLineF(kMargin, y, kMargin + w, y), 0.8, Qt::black});

    const double footer = size_.height() - kFooterGap;
    p.Lines.push_back({QLineF(kMargin, footer - 4, kMargin + w, footer - 4), 0.5, Qt::black});
    const std::string app = r.Application + (r.Version.empty() ? "" : " " + r.Version);
    p.Texts.push_back(Placed(QRectF(kMargin, footer, w * 0.6, m_.LineHeight(TextStyle::Margin)), Q(app),
                             TextStyle::Margin, Qt::AlignLeft));
    // The page number is written once every page is known.
    p.Texts.push_back({QRectF(kMargin + w * 0.6, footer, w * 0.4, m_.LineHeight(TextStyle::Margin)), QString(),
                       TextStyle::Margin, Qt::AlignRight});
  }

  void NumberPages() {
    const auto total = out_.Pages.size();
    for (size_t i = 0; i < total; ++i) {
      Page& p = out_.Pages[i];
      // The footer's page-number box is the last text the frame placed.
      auto it = std::find_if(p.Texts.begin(), p.Texts.end(), [](const PlacedText& t) {
        return t.Style == TextStyle::Margin && t.Text.isEmpty() && (t.Alignment & Qt::AlignRight);
      });
      if (it != p.Texts.end()) {
        it->Text = QStringLiteral("Page %1 of %2").arg(i + 1).arg(total);
        // The box was placed with a width of 0, and right alignment starts the text from its
        // width, so it has to be measured now.
        it->Width = m_.Width(it->Text, it->Style);
      }
    }
  }

  void Place(const Block& b) {
    switch (b.Type) {
      case Block::Kind::Heading: Heading(b); break;
      case Block::Kind::Paragraph: Paragraph(b); break;
      case Block::Kind::Field: Field(b); break;
      case Block::Kind::Table: TableRows(b.Grid); break;
      case Block::Kind::Image: Image(b); break;
      case Block::Kind::PageBreak:
        // A break on a page still empty is dropped, so two breaks in a row do not make a blank
        // page.
        if (PageHasBody()) NewPage();
        break;
    }
  }

  void Heading(const Block& b) {
    if (b.NewPage && PageHasBody()) NewPage();
    // Tested after the page break, so a heading without text can still start a new page.
    if (b.Text.empty()) return;
    const double h = m_.LineHeight(TextStyle::Heading);
    EnsureRoom(h + 8 + 3 + keptWithHeading_);  // never alone at the foot of a page
    // The space above is left out at the top of a page. This must follow EnsureRoom, which may
    // just have started one.
    if (PageHasBody()) y_ += 8;
    for (const QString& line : m_.Wrap(Q(b.Text), TextStyle::Heading, Width())) {
      Text(kMargin, Width(), line, TextStyle::Heading);
      y_ += h;
    }
    y_ += 3;
  }

  // What a heading keeps on its page: the fields and paragraphs that follow
  // it, up to the heading row and first row of a table, or three lines.
  double KeptWithHeading(const std::vector<Block>& blocks, size_t next) const {
    const double line = m_.LineHeight(TextStyle::Body);
    double kept = 0;
    for (size_t i = next; i < blocks.size(); ++i) {
      const Block& b = blocks[i];
      if (b.Type == Block::Kind::Field || b.Type == Block::Kind::Paragraph) {
        // Counted as one line plus 2 points, however many lines the text will wrap to.
        kept += line + 2;
        continue;
      }
      if (b.Type == Block::Kind::Table && !b.Grid.Columns.empty()) {
        const auto widths = ColumnWidths(b.Grid);
        std::vector<QString> labels, first;
        for (const auto& c : b.Grid.Columns) labels.push_back(Q(c.Label));
        if (!b.Grid.Rows.empty())
          for (const auto& c : b.Grid.Rows.front()) first.push_back(Q(c));
        // Wrapped just as TableRows does it, so the heights agree. A table without rows counts as
        // having one blank row.
        kept += Wrap(widths, labels, TextStyle::TableHead).Height + Wrap(widths, first, TextStyle::TableCell).Height;
      }
      break;
    }
    // With a line height of 11, two fields give 26 and the minimum of 33 applies; three fields
    // give 39.
    return std::max(kept, 3 * line);
  }

  void Paragraph(const Block& b) {
    const double h = m_.LineHeight(TextStyle::Body);
    for (const QString& line : m_.Wrap(Q(b.Text), TextStyle::Body, Width())) {
      // Room is asked line by line, so a long paragraph may run on to the next page.
      EnsureRoom(h);
      Text(kMargin, Width(), line, TextStyle::Body);
      y_ += h;
    }
    y_ += kSpaceAfterBlock;
  }

  // Label and value stand side by side, each wrapped in its own column: of 504 points in portrait,
  // the label column takes 201.6 and the value 302.4. The taller column sets the height, and the
  // field asks for room as a whole.
  void Field(const Block& b) {
    const double labelWidth = Width() * 0.4, gap = 8;
    const auto labels = m_.Wrap(Q(b.Text), TextStyle::FieldLabel, labelWidth - gap);
    const auto values = m_.Wrap(Q(b.Value), TextStyle::Body, Width() - labelWidth);
    const double h = m_.LineHeight(TextStyle::Body);
    const size_t lines = std::max(labels.size(), values.size());
    EnsureRoom(h * static_cast<double>(lines));
    // Read after EnsureRoom, which may have moved the cursor to a new page.
    const double top = y_;
    for (const auto& l : labels) {
      Text(kMargin, labelWidth - gap, l, TextStyle::FieldLabel);
      y_ += h;
    }
    y_ = top;
    for (const auto& v : values) {
      Text(kMargin + labelWidth, Width() - labelWidth, v, TextStyle::Body);
      y_ += h;
    }
    y_ = top + h * static_cast<double>(lines) + 2;
  }

  // Turns the relative shares into points: shares 1, 1 and 2 over 504 give 126, 126 and 252. The
  // shares must add up to more than 0.
  std::vector<double> ColumnWidths(const Table& t) const {
    double total = 0;
    for (const auto& c : t.Columns) total += c.Width;
    std::vector<double> widths;
    for (const auto& c : t.Columns) widths.push_back(c.Width / total * Width());
    return widths;
  }

  static Qt::Alignment AlignmentOf(Align a) {
    return a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
  }

  // A row wrapped but not yet placed, so its height is known before deciding on a page break.
  // Cells holds the lines of each column.
  struct WrappedRow {
    std::vector<std::vector<QString>> Cells;
    double Height = 0;
  };

  WrappedRow Wrap(const std::vector<double>& widths, const std::vector<QString>& cells, TextStyle s) const {
    WrappedRow row;
    size_t lines = 1;
    for (size_t i = 0; i < widths.size(); ++i) {
      // Missing cells become blank and cells beyond the last column are left out, so Cells has
      // exactly one entry per width.
      row.Cells.push_back(m_.Wrap(i < cells.size() ? cells[i] : QString(), s, widths[i] - 2 * kCellPad));
      lines = std::max(lines, row.Cells.back().size());
    }
    row.Height = m_.LineHeight(s) * static_cast<double>(lines) + 2 * kCellPad;
    return row;
  }

  // Does not check for room; the caller does. The row must have been wrapped with the same widths
  // and style. The cursor moves after the last cell, so all cells start at the same height.
  void PlaceRow(const Table& t, const std::vector<double>& widths, const WrappedRow& row, TextStyle s) {
    const double lh = m_.LineHeight(s);
    double x = kMargin;
    for (size_t i = 0; i < widths.size(); ++i) {
      double y = y_ + kCellPad;
      for (const auto& line : row.Cells[i]) {
        Current().Texts.push_back(
            Placed(QRectF(x + kCellPad, y, widths[i] - 2 * kCellPad, lh), line, s, AlignmentOf(t.Columns[i].Alignment)));
        y += lh;
      }
      x += widths[i];
    }
    y_ += row.Height;
  }

  void HeadingRow(const Table& t, const std::vector<double>& widths, const WrappedRow& heading) {
    // Added before PlaceRow moves the cursor, because the shade starts at the row's top; the rule
    // below it uses the moved cursor.
    Current().Shades.push_back({QRectF(kMargin, y_, Width(), heading.Height), kHeadShade});
    PlaceRow(t, widths, heading, TextStyle::TableHead);
    Current().Lines.push_back({QLineF(kMargin, y_, kMargin + Width(), y_), 0.8, Qt::black});
  }

  void TableRows(const Table& t) {
    if (t.Columns.empty()) return;
    const auto widths = ColumnWidths(t);
    std::vector<QString> labels;
    for (const auto& c : t.Columns) labels.push_back(Q(c.Label));
    const WrappedRow heading = Wrap(widths, labels, TextStyle::TableHead);
    // Asks for the heading row and a body row of one line together, so the heading row does not
    // take the last bit of a page.
    EnsureRoom(heading.Height + m_.LineHeight(TextStyle::TableCell) + 2 * kCellPad);
    HeadingRow(t, widths, heading);
    std::vector<QString> cells;
    for (const auto& r : t.Rows) {
      cells.clear();
      for (const auto& c : r) cells.push_back(Q(c));
      const WrappedRow row = Wrap(widths, cells, TextStyle::TableCell);
      // A row is not split: one that does not fit moves whole to a new page, under a repeated
      // heading row.
      if (y_ + row.Height > Bottom()) {
        NewPage();
        HeadingRow(t, widths, heading);
      }
      PlaceRow(t, widths, row, TextStyle::TableCell);
      Current().Lines.push_back({QLineF(kMargin, y_, kMargin + Width(), y_), 0.3, kRowRule});
    }
    y_ += kSpaceAfterBlock + 4;
  }

  void Image(const Block& b) {
    double w = b.ImageWidth > 0 ? b.ImageWidth : Width();
    // Without a height the picture gets three quarters of its width: 400 wide gives 300 high.
    double h = b.ImageHeight > 0 ? b.ImageHeight : w * 0.75;
    const double maxH = Bottom() - kBodyTop;
    // One factor for both sides keeps the proportions, and the 1.0 prevents enlarging. On a
    // portrait page, 1008 x 600 gets min(1, 0.5, 1.08) = 0.5 and becomes 504 x 300.
    const double fit = std::min({1.0, Width() / w, maxH / h});
    w *= fit;
    h *= fit;
    if (b.Image.empty()) {
      Block missing;
      missing.Text = "[The picture is missing.]";
      Paragraph(missing);
      return;
    }
    // The height is at most that of an empty page's body after the scaling above, so a fresh page
    // has room for it.
    EnsureRoom(h);
    Current().Images.push_back({QRectF(kMargin + (Width() - w) / 2, y_, w, h), Q(b.Image.string())});
    y_ += h + kSpaceAfterBlock;
  }

  const ReportBatch& batch_;
  // The report being laid out; its header and footer texts go on each page started meanwhile.
  const ReportContent* report_ = nullptr;
  Metrics m_;
  PagedReport out_;
  QSizeF size_;
  // Top of the next thing to place, in points from the page's upper edge.
  double y_ = 0;
  double keptWithHeading_ = 0;  // room the next heading keeps for what follows it
};

// The file extension chooses the reader. A file that cannot be read leaves an outlined box with a
// note, so the gap shows on the page.
void DrawPicture(QPainter& painter, const QString& file, const QRectF& box) {
  if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer svg(file);
    if (svg.isValid()) {
      svg.render(&painter, box);
      return;
    }
  } else {
    QImage image(file);
    if (!image.isNull()) {
      painter.drawImage(box, image);
      return;
    }
  }
  painter.drawRect(box);
  painter.drawText(box, Qt::AlignCenter, QStringLiteral("[picture cannot be drawn]"));
}

}  // namespace

// Sizes are in pixels because one painter unit is one point here: 9 means 9 points at any output
// scale, whereas a size set in points would also depend on the device's resolution.
QFont FontFor(TextStyle style) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  // Hinting fits glyphs to the pixel grid, which could make widths differ between the layout and a
  // scaled output.
  f.setHintingPreference(QFont::PreferNoHinting);
  // Without ligatures a PDF's text reads as it was written ("Office", not a
  // single "ffi" glyph), so a search or a copy finds the names in it.
  f.setStyleStrategy(QFont::PreferNoShaping);
  switch (style) {
    case TextStyle::Title: f.setPixelSize(13), f.setBold(true); break;
    case TextStyle::Heading: f.setPixelSize(11), f.setBold(true); break;
    case TextStyle::Body: f.setPixelSize(9); break;
    case TextStyle::FieldLabel: f.setPixelSize(9), f.setBold(true); break;
    case TextStyle::TableHead: f.setPixelSize(8), f.setBold(true); break;
    case TextStyle::TableCell: f.setPixelSize(8); break;
    case TextStyle::Margin: f.setPixelSize(8); break;
  }
  return f;
}

// The pages hold their own copies of the texts, so the batch is not needed after this returns.
PagedReport LayOut(const ReportBatch& batch) { return Layout(batch).Run(); }

void PaintPage(QPainter& painter, const Page& page) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // Shades are opaque and go first, or they would cover the rules and texts of their rows.
  for (const auto& s : page.Shades) painter.fillRect(s.Box, s.Colour);
  for (const auto& l : page.Lines) {
    painter.setPen(QPen(l.Colour, l.Width));
    painter.drawLine(l.Line);
  }
  // The rules leave their own colour in the pen, and texts are drawn with the pen.
  painter.setPen(Qt::black);
  for (const auto& img : page.Images) DrawPicture(painter, img.File, img.Box);
  // Each text at its baseline, placed by the width the layout measured:
  // the plain drawing call, without a layout per text.
  TextStyle current = TextStyle::Margin;
  painter.setFont(FontFor(current));
  QFontMetricsF fm(painter.font());
  for (const auto& t : page.Texts) {
    if (t.Style != current) {
      painter.setFont(FontFor(current = t.Style));
      fm = QFontMetricsF(painter.font());
    }
    double x = t.Box.left();
    // For a box from 100 to 300 and a text 50 wide, right alignment starts at 250 and centring at
    // 175.
    if (t.Alignment & Qt::AlignRight) x = t.Box.right() - t.Width;
    else if (t.Alignment & Qt::AlignHCenter) x = t.Box.left() + (t.Box.width() - t.Width) / 2;
    // Centres the font's height in the box, then goes down to the baseline, where drawText expects
    // its point. With top 100, height 12, ascent 8 and descent 2 that is 100 + 1 + 8 = 109.
    const double baseline = t.Box.top() + (t.Box.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent();
    painter.drawText(QPointF(x, baseline), t.Text);
  }
  painter.restore();
}

QImage PageImage(const Page& page, double scale) {
  // At scale 2 a portrait Letter page becomes 1224 x 1584 pixels.
  QImage image((page.Size * scale).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  PaintPage(painter, page);
  return image;
}

void WritePdf(const PagedReport& pages, const std::filesystem::path& file, const QString& title) {
  vb::PendingFile pending(file);
  {
    QPdfWriter writer(QString::fromStdString(pending.Path().string()));
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zelkor"));
    auto layoutFor = [](const Page& p) {
      const bool landscape = p.Size.width() > p.Size.height();
      // No margins here, as the placed positions already include them.
      return QPageLayout(QPageSize(QPageSize::Letter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                         QMarginsF(0, 0, 0, 0));
    };
    // The first page begins with the painter, so its layout must be set before that.
    if (!pages.Pages.empty()) writer.setPageLayout(layoutFor(pages.Pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) vb::Raise(vb::err::PathFileAccessError, "Cannot write '" + file.string() + "'.");
    // 600 / 72 is about 8.33 device pixels per point, which makes 612 points 5100 pixels.
    const double scale = writer.resolution() / 72.0;
    for (size_t i = 0; i < pages.Pages.size(); ++i) {
      if (i > 0) {
        // The layout applies to the page that newPage starts, so it is set first; this lets
        // portrait and landscape reports share a file.
        writer.setPageLayout(layoutFor(pages.Pages[i]));
        writer.newPage();
      }
      // Saved and restored for each page, or the scale would multiply from page to page.
      painter.save();
      painter.scale(scale, scale);
      PaintPage(painter, pages.Pages[i]);
      painter.restore();
    }
    if (!painter.end()) vb::Raise(vb::err::PathFileAccessError, "Cannot write '" + file.string() + "'.");
  }
  // Reached after the block has ended the painter and destroyed the writer, so the file is
  // complete. An error raised earlier skips this step.
  pending.CommitAs(file);
}

std::string PicturePngBytes(const std::filesystem::path& file, double widthPoints, double heightPoints) {
  // Two pixels per point, so 100 x 75 points give 200 x 150. At least one pixel each way, since an
  // image without area could not be painted or saved.
  const QSize size(std::max(1, static_cast<int>(widthPoints * 2)), std::max(1, static_cast<int>(heightPoints * 2)));
  QImage image(size, QImage::Format_RGB32);
  // The format has no transparency, so clear parts of a picture show this white.
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    const QString path = QString::fromStdString(file.string());
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
      QSvgRenderer svg(path);
      if (!svg.isValid()) return {};
      svg.render(&painter, QRectF(QPointF(0, 0), size));
    } else {
      QImage source(path);
      if (source.isNull()) return {};
      // Stretched to fill the given size; the source's proportions are not kept.
      painter.drawImage(QRectF(QPointF(0, 0), size), source);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace Vrbex11
