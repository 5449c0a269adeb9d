/*
 * Turns a report batch into one RTF string and writes it to a file. RtfText runs a Writer, which
 * puts out the document prolog and then a section per report with its header, footer and blocks,
 * everything being appended to one string. Text from the reports passes through the escaping
 * helpers first, so that its braces and backslashes cannot be read as RTF controls. Lengths in the
 * output are in twips, 20 to a point, and font sizes in half points.
 */
#include "Vrbex11/RtfWriter.h"

#include <cstdint>

#include "vb/Error.h"
#include "vb/PendingFile.h"

namespace Vrbex11 {

namespace {

constexpr int kTwipsPerPoint = 20;
// Given for portrait; a landscape section swaps the two.
constexpr int kPageWidth = 12240, kPageHeight = 15840;  // Letter
constexpr int kMargin = 1080;                          // 0.75 in

// Decodes one UTF-8 sequence; a malformed byte stands for itself (U+FFFD).
char32_t NextCodePoint(const std::string& s, size_t& i) {
  // The caller must pass i inside the string. At least one byte is consumed per call, so a loop
  // over the text ends even on malformed input.
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte tells how many bytes follow; a continuation byte in its place (0x80 to 0xBF)
  // gives -1.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 following bytes. C3
  // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t cp = b & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // The byte that breaks a sequence is not consumed but read again as the start of the next
    // character: C3 41 gives U+FFFD and then "A".
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Appends text as RTF: control characters escaped, non-ASCII as \uN with
// a "?" for readers without Unicode, line ends as line breaks.
void AppendEscaped(std::string& out, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\n') {
      // The space ends the control word and is not shown; without it, letters that follow would be
      // read as part of the word.
      out += "\\line ";
    } else if (cp == '\r') {
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      auto emit = [&out](char32_t unit) { out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?"; };
      if (cp > 0xFFFF) {
        const char32_t v = cp - 0x10000;
        emit(0xD800 + (v >> 10));
        emit(0xDC00 + (v & 0x3FF));
      } else {
        emit(cp);
      }
    }
  }
}

std::string Escape(const std::string& text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Two digits per byte and a line end after every 64 bytes, which RTF readers skip inside picture
  // data.
  out.reserve(bytes.size() * 2 + bytes.size() / 64);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
    if (i % 64 == 63) out += '\n';
  }
  return out;
}

const char* AlignWord(Align a) { return a == Align::Right ? "\\qr" : a == Align::Center ? "\\qc" : "\\ql"; }

// Holds references to the batch and the picture source, so both must outlive it. Text moves the
// result out and is meant to be called once per Writer.
class Writer {
 public:
  Writer(const ReportBatch& batch, const PictureSource& pictures) : batch_(batch), pictures_(pictures) {}

  std::string Text() {
    out_.reserve(ExpectedSize());
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    out_ += "{\\fonttbl{\\f0\\fswiss\\fcharset0 DejaVu Sans{\\*\\falt Arial};}}\n";
    // Colours are numbered by position, the empty first entry being 0, so the grey is number 2,
    // which the heading cells name in \clcbpat2.
    out_ += "{\\colortbl;\\red0\\green0\\blue0;\\red217\\green217\\blue217;}\n";
    out_ += "\\paperw" + std::to_string(kPageWidth) + "\\paperh" + std::to_string(kPageHeight) +
            "\\margl" + std::to_string(kMargin) + "\\margr" + std::to_string(kMargin) + "\\margt" +
            std::to_string(kMargin + 360) + "\\margb" + std::to_string(kMargin) + "\\headery720\\footery720\n";
    bool first = true;
    for (const auto& report : batch_.Reports) {
      // \sectd resets the section settings, so a portrait report after a landscape one returns to
      // the document's paper size.
      if (!first) out_ += "\\sect\\sectd\n";
      first = false;
      Section(report);
    }
    out_ += "}\n";
    return std::move(out_);
  }

 private:
  void Section(const ReportContent& r) {
    if (r.Landscape) out_ += "\\lndscpsxn\\pgwsxn" + std::to_string(kPageHeight) + "\\pghsxn" + std::to_string(kPageWidth) + "\n";
    // The text width, 10080 twips in portrait and 13680 in landscape, is also the right tab stop
    // that pushes the date, the preparer and the page number to the margin.
    const int right = BodyWidth(r);
    out_ += "{\\header\\pard\\plain\\f0\\fs16\\tqr\\tx" + std::to_string(right) + "{\\b\\fs20 " + Escape(r.Title) +
            "}\\tab " + Escape(batch_.Date) + "\\par\\pard\\plain\\f0\\fs16\\tqr\\tx" + std::to_string(right) +
            "\\brdrb\\brdrs\\brdrw10\\brsp20 " + Escape(r.Project) + "\\tab " + Escape(r.PreparedBy) + "\\par}\n";
    out_ += "{\\footer\\pard\\plain\\f0\\fs16\\tqr\\tx" + std::to_string(right) + " " +
            Escape(r.Application + (r.Version.empty() ? "" : " " + r.Version)) +
            "\\tab Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}\n";
    for (const auto& b : r.Blocks) BlockText(b, right);
  }

  // About the size of the text, so that a long report is not copied over
  // and over as it grows.
  size_t ExpectedSize() const {
    size_t size = 4096;
    for (const auto& report : batch_.Reports)
      for (const auto& b : report.Blocks) {
        size += 64 + b.Text.size() + b.Value.size();
        // A row: its definition with a cell edge per column, and each cell's
        // controls around its text.
        for (const auto& row : b.Grid.Rows) {
          // A cell's controls take about 35 characters and its edge about 11, so 56 leaves some
          // room. Picture data is not counted.
          size += 32 + b.Grid.Columns.size() * 56;
          for (const auto& cell : row) size += cell.size();
        }
      }
    return size;
  }

  static int BodyWidth(const ReportContent& r) { return (r.Landscape ? kPageHeight : kPageWidth) - 2 * kMargin; }

  void BlockText(const Block& b, int width) {
    switch (b.Type) {
      case Block::Kind::Heading:
        out_ += std::string("\\pard\\plain\\f0\\fs22\\b\\sb240\\sa120\\keepn") + (b.NewPage ? "\\pagebb" : "") + " " +
                Escape(b.Text) + "\\par\n";
        break;
      case Block::Kind::Paragraph: out_ += "\\pard\\plain\\f0\\fs18\\sa120 " + Escape(b.Text) + "\\par\n"; break;
      case Block::Kind::Field:
        // The value starts at two fifths of the width, 4032 twips in portrait.
        out_ += "\\pard\\plain\\f0\\fs18\\tx" + std::to_string(width * 2 / 5) + " " + Escape(b.Text) + "\\tab " +
                Escape(b.Value) + "\\par\n";
        break;
      case Block::Kind::Table: TableText(b.Grid, width); break;
      case Block::Kind::Image: ImageText(b, width); break;
      case Block::Kind::PageBreak: out_ += "\\pard\\plain\\page\n"; break;
    }
  }

  // The row definition of a table's rows: column edges, and for the heading
  // its shading and rule; the same for every row of the table.
  static std::string RowDefinition(const Table& t, int width, bool heading) {
    double total = 0;
    for (const auto& c : t.Columns) total += c.Width;
    std::string row = "\\trowd\\trgaph72\\trleft0";
    if (heading) row += "\\trhdr";
    double edge = 0;
    for (const auto& c : t.Columns) {
      // Column widths count only as shares of their sum: widths 1 and 2 over 10080 twips give
      // edges at 3360 and 10080. The running edge is rounded, not each width, so rounding errors
      // do not add up across the row.
      edge += c.Width / total * width;
      if (heading) row += "\\clcbpat2\\clbrdrb\\brdrs\\brdrw10";
      row += "\\cellx" + std::to_string(static_cast<int>(edge + 0.5));
    }
    return row + "\n";
  }

  void Row(const Table& t, const std::string& definition, const std::vector<std::string>& cells, bool heading) {
    out_ += definition;
    // Writes as many cells as the definition has edges: a short row is filled with empty cells,
    // and values beyond the last column are dropped.
    for (size_t i = 0; i < t.Columns.size(); ++i) {
      out_ += "\\pard\\plain\\intbl\\f0\\fs16";
      if (heading) out_ += "\\b";
      out_ += AlignWord(t.Columns[i].Alignment);
      out_ += ' ';
      if (i < cells.size()) AppendEscaped(out_, cells[i]);
      out_ += "\\cell\n";
    }
    out_ += "\\row\n";
  }

  void TableText(const Table& t, int width) {
    if (t.Columns.empty()) return;
    std::vector<std::string> labels;
    for (const auto& c : t.Columns) labels.push_back(c.Label);
    Row(t, RowDefinition(t, width, true), labels, true);
    const std::string body = RowDefinition(t, width, false);
    for (const auto& r : t.Rows) Row(t, body, r, false);
    // An ordinary paragraph ends the table, which keeps a table right after it from joining on.
    out_ += "\\pard\\plain\\sa120\\par\n";
  }

  void ImageText(const Block& b, int width) {
    // Sizes are in points. Without a width the picture fills the text width, 504 points in
    // portrait, and without a height it gets three quarters of its width, 378.
    const double w = b.ImageWidth > 0 ? b.ImageWidth : width / double(kTwipsPerPoint);
    const double h = b.ImageHeight > 0 ? b.ImageHeight : w * 0.75;
    const std::string png = (pictures_ && !b.Image.empty()) ? pictures_(b.Image, w, h) : std::string();
    if (png.empty()) {
      out_ += "\\pard\\plain\\f0\\fs18\\i [" + Escape(b.Image.filename().string()) + "]\\par\n";
      return;
    }
    const auto tw = std::to_string(static_cast<int>(w * kTwipsPerPoint)), th = std::to_string(static_cast<int>(h * kTwipsPerPoint));
    out_ += "\\pard\\plain\\qc{\\pict\\pngblip\\picwgoal" + tw + "\\pichgoal" + th + "\n" + Hex(png) + "}\\par\n";
  }

  const ReportBatch& batch_;
  const PictureSource& pictures_;
  std::string out_;
};

}  // namespace

std::string RtfText(const ReportBatch& batch, const PictureSource& pictures) { return Writer(batch, pictures).Text(); }

void WriteRtf(const ReportBatch& batch, const std::filesystem::path& file, const PictureSource& pictures) {
  // The whole text is built before the file is touched, so an exception from the picture source
  // leaves the file as it was.
  vb::WriteWholeFile(file, RtfText(batch, pictures));
}

}  // namespace Vrbex11
