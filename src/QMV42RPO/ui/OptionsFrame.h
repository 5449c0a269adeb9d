#pragma once
// What the six report option dialogs share: the row of five buttons under the
// family's controls, the load of the family's record through the facade when
// the dialog opens, its save on Preview or Print, Restore Defaults, help by
// the dialog's context number and the Cancel and print flags the facade reads
// after the dialog has closed.
//
// Cancel (its button, Escape or the close box) leaves the record as the
// dialog loaded it and the file untouched, whatever was edited or restored
// before. A save that fails is told to the user and the dialog stays open.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "QMV42RPO/CReportOptions.h"
#include "QMV42RPO/ReportOptionsDialogs.h"
#include "QMV42RPO/ui/OptionsHost.h"

class QBoxLayout;
class QPushButton;

namespace help {
class Help;
}

namespace QMV42RPO {

class OptionsFrame : public QDialog, public IReportOptionsDialog {
 public:
  // `name` is the dialog's object name (frmSysDesOptions ...).
  OptionsFrame(const char* name, const char* caption, int32_t helpContext, OptionsHost& host, QWidget* parent);
  ~OptionsFrame() override;

  void SetOptions(CReportOptions& options) override { m_obOptions = &options; }
  void ShowModal() override;
  bool Cancel() const override { return cancel_; }
  bool SendToPrinter() const override { return print_; }

  int32_t HelpContext() const { return helpContext_; }
  // The help set the last opening named: the program folder's "<program code>.qhc".
  const std::filesystem::path& HelpFile() const { return helpFile_; }

  QPushButton* btnRestore;
  QPushButton* btnPrint;
  QPushButton* btnPreview;
  QPushButton* btnCancel;
  QPushButton* btnHelp;

 protected:
  CReportOptions& Options() const { return *m_obOptions; }
  OptionsHost& Host() const { return host_; }
  // The family's controls go into this layout, above the buttons.
  QBoxLayout& Body() const { return *body_; }

  // True moves the controls into the record; False shows the record.
  virtual void TransferScreenData(bool save) = 0;
  // Called once the record is loaded: keeps a copy for Cancel (KeepForCancel).
  virtual void KeepRecord() = 0;
  // Before the record is shown.
  virtual void PrepareControls() {}
  // After the record is shown, before the dialog waits for the user.
  virtual void InitControlStates() {}
  // Before the print flag is set: False keeps the dialog open.
  virtual bool ValidateSelection() { return true; }
  // After the controls went into the record, before the save: False keeps
  // the dialog open (the user went back from a warning).
  virtual bool ConfirmSelection() { return true; }

  template <class R>
  void KeepForCancel(const std::shared_ptr<R>& record) {
    if (record) KeepForCancel([record, kept = record->GetStruct()] { record->SetStruct(kept); });
  }
  void KeepForCancel(std::function<void()> restore) { restoreOnCancel_ = std::move(restore); }
  // Preview and Print are enabled together.
  void EnableOutput(bool enabled);

  void reject() override;

 private:
  void Output(bool toPrinter);
  void AcceptSelection();
  void RestoreDefaults();
  void ShowHelp();

  OptionsHost& host_;
  int32_t helpContext_;
  CReportOptions* m_obOptions = nullptr;
  QBoxLayout* body_;
  bool cancel_ = true;
  bool print_ = false;
  std::function<void()> restoreOnCancel_;
  std::filesystem::path helpFile_;
  std::unique_ptr<help::Help> help_;
};

}  // namespace QMV42RPO
