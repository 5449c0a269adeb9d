#pragma once
// Pages of merged reports: every text, rule, shade and picture placed on its
// page in points (1/72 in), so the same pages go to the viewer, the printer
// and PDF files, and tests can read what stands where.
//
// Each page has the report's header (title and date; project and preparer)
// and footer (application and version; "Page n of m" over the whole run).
// Tables repeat their heading row on every page they run onto; a heading is
// kept with what follows it; each report of a run starts on a new page.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <filesystem>
#include <vector>

#include "Vrbex11/ReportContent.h"

class QPainter;

namespace Vrbex11 {

enum class TextStyle { Title, Heading, Body, FieldLabel, TableHead, TableCell, Margin };

struct PlacedText {
  QRectF Box;
  QString Text;
  TextStyle Style = TextStyle::Body;
  Qt::Alignment Alignment = Qt::AlignLeft;
  double Width = 0;  // the text's own width, which places it in its box
};

struct PlacedLine {
  QLineF Line;
  double Width = 0.5;
  QColor Colour = Qt::black;
};

struct PlacedShade {
  QRectF Box;
  QColor Colour;
};

struct PlacedImage {
  QRectF Box;
  QString File;  // empty: the picture was not found
};

struct Page {
  QSizeF Size;  // points
  std::vector<PlacedShade> Shades;
  std::vector<PlacedLine> Lines;
  std::vector<PlacedText> Texts;
  std::vector<PlacedImage> Images;
};

struct PagedReport {
  std::vector<Page> Pages;
};

// Needs a QGuiApplication (fonts).
PagedReport LayOut(const ReportBatch& batch);

QFont FontFor(TextStyle style);

// Paints a page; the painter's units must be points.
void PaintPage(QPainter& painter, const Page& page);

// A page as an image, `scale` pixels per point.
QImage PageImage(const Page& page, double scale);

// Writes beside the target and renames over it. Raises error 75 on failure.
void WritePdf(const PagedReport& pages, const std::filesystem::path& file, const QString& title);

// A picture file (SVG or an image format Qt reads) drawn at a size in
// points, as PNG bytes; empty when it cannot be drawn.
std::string PicturePngBytes(const std::filesystem::path& file, double widthPoints, double heightPoints);

}  // namespace Vrbex11
