#pragma once
// The choice of version-4.0 data to convert: from the open project (its
// stored folder must hold data of an older version of the program) or from
// a project archive, whose old data are unpacked into a folder beside the
// working folder. The open project itself is not touched here.

#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "KVL21/ProjectDataServer.h"
#include "QRD41/app/conversion/ServiceAdapters.h"
#include "QRD41ACS/ui/frmArchive.h"

class QLabel;
class QPushButton;

namespace QRD41 {

class frmConvertVxData : public QDialog {
 public:
  // Which archive to read; nothing when the user cancels. The file dialog by
  // default.
  using ArchiveChooser = std::function<std::optional<std::filesystem::path>()>;

  explicit frmConvertVxData(KVL21::ProjectDataServer& pds, QWidget* parent = nullptr);
  ~frmConvertVxData() override;

  void SetArchiveChooser(ArchiveChooser chooser) { chooser_ = std::move(chooser); }

  bool Cancel() const { return cancel_; }
  int16_t FromVersion() const { return fromVersion_; }
  // The folder that holds the old data: the project's stored folder, or the
  // folder the archive was unpacked into.
  const std::filesystem::path& ArchiveFileName() const { return archiveFileName_; }
  // The folder an archive was unpacked into; the caller removes it once the
  // data are converted. Empty for the active project.
  std::filesystem::path UnpackedFolder() const { return m_bArchiveChosen ? archiveFileName_ : std::filesystem::path(); }

  void cmdActiveProject_Click();
  void cmdArchiveFile_Click();
  void cmdCancel_Click();

 protected:
  void done(int result) override;

 private:
  std::optional<std::filesystem::path> ChooseArchive();
  std::filesystem::path UnpackFolder() const;

  KVL21::ProjectDataServer& pds_;
  ServiceNotices notices_;
  QRD41ACS::frmArchive archiveWindow_;
  ArchiveChooser chooser_;
  QLabel* Label1;
  QPushButton* cmdActiveProject;
  QPushButton* cmdArchiveFile;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;
  bool cancel_ = true;
  int16_t fromVersion_ = 0;
  std::filesystem::path archiveFileName_;
  bool m_bActiveProjectChosen = false;
  bool m_bArchiveChosen = false;
};

}  // namespace QRD41
