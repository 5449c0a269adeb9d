#pragma once
// The report preview window, titled "Report Viewer": one page at a time,
// page navigation, zoom, print and save (RTF or PDF).

#include <QMainWindow>
#include <functional>
#include <memory>

#include "Vrbex11/PageLayout.h"
#include "Vrbex11/ReportContent.h"

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
namespace controls {
class WholeNumberSpin;
}

namespace Vrbex11 {

class ReportViewer : public QMainWindow {
  Q_OBJECT

 public:
  // Where the viewer asks for a printer and for a file name. Both answer
  // false / an empty name when the user cancels. Tests replace them.
  struct Questions {
    std::function<bool(QPrinter&, QWidget*)> ChoosePrinter;
    std::function<QString(QWidget*)> ChooseSaveFile;
  };

  ReportViewer(ReportBatch batch, Questions questions, QWidget* parent = nullptr);

  int PageCount() const { return static_cast<int>(pages_.Pages.size()); }
  int CurrentPage() const { return page_; }  // 0-based
  void ShowPage(int index);
  void SetZoom(double factor);  // 1.0 = actual size
  double Zoom() const { return zoom_; }

  // Wide enough for a whole Letter page at actual size.
  QSize sizeHint() const override { return {880, 1000}; }

  // Saves as PDF when the name ends in ".pdf", otherwise as rich text.
  void SaveTo(const QString& file);
  // Prints every page on a printer that is set up.
  void PrintTo(QPrinter& printer);

 private:
  void Save();
  void Print();
  void Refresh();
  // Actual size, or the largest zoom of the list at which the widest page
  // shows its whole width on the screen (a landscape page on a small one).
  int InitialZoom() const;

  ReportBatch batch_;
  PagedReport pages_;
  Questions questions_;
  int page_ = 0;
  double zoom_ = 1.0;

  QScrollArea* scroll_;
  QLabel* pageView_;
  controls::WholeNumberSpin* spnPage_;
  QLabel* lblPageCount_;
  QComboBox* cboZoom_;
  QAction* actFirst_;
  QAction* actPrevious_;
  QAction* actNext_;
  QAction* actLast_;
};

// Prints pages on a printer that is set up (used by the viewer and by the
// "Print" action).
void PrintPages(const PagedReport& pages, QPrinter& printer);

}  // namespace Vrbex11
