/*
 * Shows a batch of reports as page pictures and prints or saves it. The constructor lays the batch
 * out into pages_ once; the screen, the printer and PDF files all draw from those pages, while
 * rich text is written from batch_ itself. Navigation goes through ShowPage and zoom through
 * SetZoom, which change page_ and zoom_ and then call Refresh to bring the toolbar, picture and
 * status line into step. Save and Print first put their question to the user and report a
 * vb::Error in the status bar.
 */
#include "Vrbex11/ReportViewer.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "Vrbex11/RtfWriter.h"
#include "controls/ChoiceRule.h"
#include "controls/WholeNumberSpin.h"
#include "vb/Error.h"

namespace Vrbex11 {

namespace {

struct ZoomChoice {
  const char* Label;
  double Factor;
};
constexpr ZoomChoice kZooms[] = {{"50%", 0.5}, {"75%", 0.75}, {"100%", 1.0}, {"125%", 1.25}, {"150%", 1.5}, {"200%", 2.0}};
constexpr int kActualSize = 2;
// What the window's frame and the vertical scroll bar take of the screen's width.
constexpr int kFrameAndScrollBar = 48;

}  // namespace

void PrintPages(const PagedReport& pages, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) vb::Raise(vb::err::PathFileAccessError, "The printer cannot be opened.");
  for (size_t i = 0; i < pages.Pages.size(); ++i) {
    // A printer starts on its first sheet, so a new one is asked for only between pages; asking
    // before page 0 would print a blank sheet.
    if (i > 0) printer.newPage();
    const Page& page = pages.Pages[i];
    const QRectF target = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min(target.width() / page.Size.width(), target.height() / page.Size.height());
    // Scaling multiplies into the painter's transform, so each page has to start from the saved
    // one or the factors would pile up.
    painter.save();
    painter.scale(scale, scale);
    PaintPage(painter, page);
    painter.restore();
  }
  painter.end();
}

// pages_ is laid out from batch_, so batch_ must stay declared before it in the class: members are
// initialized in declaration order.
ReportViewer::ReportViewer(ReportBatch batch, Questions questions, QWidget* parent)
    : QMainWindow(parent), batch_(std::move(batch)), pages_(LayOut(batch_)), questions_(std::move(questions)) {
  setObjectName(QStringLiteral("ReportViewer"));
  setWindowTitle(QStringLiteral("Report Viewer"));
  // The window deletes itself when closed, so it must be created with new, and whoever keeps a
  // pointer to it must notice when it goes.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* bar = addToolBar(QStringLiteral("Report"));
  bar->setObjectName(QStringLiteral("tbrReport"));
  bar->setMovable(false);
  auto action = [&](const char* name, const QString& text, const QKeySequence& key) {
    auto* a = bar->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QStringLiteral(")"));
    return a;
  };
  QAction* print = action("actPrint", tr("Print..."), QKeySequence::Print);
  QAction* save = action("actSave", tr("Save As..."), QKeySequence::Save);
  bar->addSeparator();
  actFirst_ = action("actFirstPage", tr("First"), QKeySequence(Qt::CTRL | Qt::Key_Home));
  actPrevious_ = action("actPreviousPage", tr("Previous"), QKeySequence(Qt::Key_PageUp));
  // A page number typed with a comma or a point is refused, never read as
  // another page ("1,5" as 15).
  spnPage_ = new controls::WholeNumberSpin(tr("page numbers"), bar);
  spnPage_->setObjectName(QStringLiteral("spnPage"));
  // With no pages the range is still 1 to 1, while the label beside it says 0.
  spnPage_->setRange(1, std::max(1, PageCount()));
  spnPage_->setAccessibleName(tr("Page"));
  bar->addWidget(spnPage_);
  lblPageCount_ = new QLabel(tr(" of %1 ").arg(PageCount()), bar);
  lblPageCount_->setObjectName(QStringLiteral("lblPageCount"));
  bar->addWidget(lblPageCount_);
  actNext_ = action("actNextPage", tr("Next"), QKeySequence(Qt::Key_PageDown));
  actLast_ = action("actLastPage", tr("Last"), QKeySequence(Qt::CTRL | Qt::Key_End));
  bar->addSeparator();
  auto* zoomLabel = new QLabel(tr("Zoom "), bar);
  bar->addWidget(zoomLabel);
  cboZoom_ = new QComboBox(bar);
  cboZoom_->setObjectName(QStringLiteral("cboZoom"));
  for (const auto& z : kZooms) cboZoom_->addItem(QString::fromLatin1(z.Label), z.Factor);
  cboZoom_->setCurrentIndex(InitialZoom());
  // The zoom only changes what is shown: its keys may step through it.
  controls::SetClosedListKeys(*cboZoom_, controls::ClosedListKeys::kStep);
  zoom_ = kZooms[cboZoom_->currentIndex()].Factor;
  zoomLabel->setBuddy(cboZoom_);
  bar->addWidget(cboZoom_);

  pageView_ = new QLabel;
  pageView_->setObjectName(QStringLiteral("lblPageView"));
  pageView_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("scrPages"));
  scroll_->setWidget(pageView_);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  setCentralWidget(scroll_);

  // The signals are connected only after the range, the zoom and the page label are set up, so
  // none of those settings can call Refresh before the widgets it uses exist.
  connect(print, &QAction::triggered, this, &ReportViewer::Print);
  connect(save, &QAction::triggered, this, &ReportViewer::Save);
  connect(actFirst_, &QAction::triggered, this, [this] { ShowPage(0); });
  // page_ is read when the action fires, and ShowPage clamps a step past either end.
  connect(actPrevious_, &QAction::triggered, this, [this] { ShowPage(page_ - 1); });
  connect(actNext_, &QAction::triggered, this, [this] { ShowPage(page_ + 1); });
  connect(actLast_, &QAction::triggered, this, [this] { ShowPage(PageCount() - 1); });
  connect(spnPage_, &QSpinBox::valueChanged, this, [this](int v) { ShowPage(v - 1); });
  connect(spnPage_, &controls::WholeNumberSpin::Refused, this,
          [this](const QString& message) { statusBar()->showMessage(message); });
  connect(cboZoom_, &QComboBox::currentIndexChanged, this, [this](int i) { SetZoom(cboZoom_->itemData(i).toDouble()); });

  resize(sizeHint());
  Refresh();
}

// Starts at 100% and steps down the list until the widest page fits, stopping at 50% even if that
// is still too wide. On a screen 1024 pixels wide at 96 dpi the room is 976; a 792 point page
// needs 1056 at 100% and 792 at 75%, so 75% is chosen.
int ReportViewer::InitialZoom() const {
  const QScreen* shown = screen();
  if (!shown || pages_.Pages.empty()) return kActualSize;
  const double room = shown->availableGeometry().width() - kFrameAndScrollBar;
  const double pixelsPerPoint = shown->logicalDotsPerInch() / 72.0;
  double widest = 0;
  for (const Page& page : pages_.Pages) widest = std::max(widest, page.Size.width() * pixelsPerPoint);
  int zoom = kActualSize;
  while (zoom > 0 && widest * kZooms[zoom].Factor > room) --zoom;
  return zoom;
}

void ReportViewer::ShowPage(int index) {
  // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs a low bound
  // no greater than the high one.
  index = std::clamp(index, 0, std::max(0, PageCount() - 1));
  // The page already shown is not drawn again, unless no picture has been made yet.
  if (index == page_ && !pageView_->pixmap().isNull()) return;
  page_ = index;
  Refresh();
}

void ReportViewer::SetZoom(double factor) {
  // Also covers a combo box without a selection, whose item data converts to 0.
  if (factor <= 0) return;
  zoom_ = factor;
  Refresh();
}

void ReportViewer::Refresh() {
  const bool any = PageCount() > 0;
  actFirst_->setEnabled(any && page_ > 0);
  actPrevious_->setEnabled(any && page_ > 0);
  actNext_->setEnabled(any && page_ < PageCount() - 1);
  actLast_->setEnabled(any && page_ < PageCount() - 1);
  {
    // Without the blocker a changed value would call ShowPage from inside Refresh.
    const QSignalBlocker block(spnPage_);
    spnPage_->setValue(page_ + 1);
  }
  if (!any) return;
  // Screen points: 96 pixels per inch on a standard screen.
  const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
  const double ratio = devicePixelRatioF();
  // The picture is drawn in device pixels: at 100%, 96 dpi and a ratio of 2 this is 2.67 pixels
  // per point, so a 612 point page becomes 1632 pixels wide. Setting the ratio on the image then
  // makes it take 816 logical pixels instead of twice the size.
  QImage image = PageImage(pages_.Pages[static_cast<size_t>(page_)], zoom_ * dpi / 72.0 * ratio);
  image.setDevicePixelRatio(ratio);
  pageView_->setPixmap(QPixmap::fromImage(image));
  // The scroll area does not resize its widget, so the label must take the new picture's size
  // itself for the scroll bars to follow.
  pageView_->resize(pageView_->sizeHint());
  statusBar()->showMessage(tr("Page %1 of %2").arg(page_ + 1).arg(PageCount()));
}

void ReportViewer::SaveTo(const QString& file) {
  const std::filesystem::path path = file.toStdString();
  if (file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    // A PDF has one title, so a batch of several reports takes that of the first.
    WritePdf(pages_, path, batch_.Reports.empty() ? QString() : QString::fromStdString(batch_.Reports.front().Title));
  } else {
    WriteRtf(batch_, path, &PicturePngBytes);
  }
}

void ReportViewer::PrintTo(QPrinter& printer) { PrintPages(pages_, printer); }

// An unset question counts as a cancelled one: nothing is saved and nothing is shown.
void ReportViewer::Save() {
  if (!questions_.ChooseSaveFile) return;
  const QString file = questions_.ChooseSaveFile(this);
  if (file.isEmpty()) return;
  try {
    SaveTo(file);
    statusBar()->showMessage(tr("Saved %1").arg(file));
  } catch (const vb::Error& e) {
    statusBar()->showMessage(QString::fromStdString(e.Info().Description));
  }
}

void ReportViewer::Print() {
  if (!questions_.ChoosePrinter) return;
  QPrinter printer(QPrinter::HighResolution);
  // The question sets up this local printer in place, so PrintTo uses the user's choices.
  if (!questions_.ChoosePrinter(printer, this)) return;
  try {
    PrintTo(printer);
  } catch (const vb::Error& e) {
    statusBar()->showMessage(QString::fromStdString(e.Info().Description));
  }
}

}  // namespace Vrbex11
