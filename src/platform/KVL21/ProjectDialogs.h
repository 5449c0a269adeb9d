#pragma once
// The project data server's dialogs: the desktop program hands a
// ProjectDialogs to the server, which asks its questions through it.

#include <QDialog>
#include <QFileDialog>
#include <filesystem>

#include "KVL21/ProjectQuestions.h"

class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QLabel;

namespace KVL21 {

// A list of stored projects to pick one from (Open and Delete).
class ProjectListDialog : public QDialog {
  Q_OBJECT
 public:
  ProjectListDialog(const QString& title, const QString& okText, const std::vector<StoredProject>& projects,
                    QWidget* parent = nullptr);
  // The folder of the chosen project; empty when none is chosen.
  std::filesystem::path ChosenFolder() const;

 private:
  void UpdateButtons();

  std::vector<StoredProject> projects_;
  QListWidget* lstProjects_;
  QDialogButtonBox* buttons_;
};

// The name to store the open project under, with the names in use.
class SaveAsDialog : public QDialog {
  Q_OBJECT
 public:
  SaveAsDialog(const std::string& currentName, const std::vector<StoredProject>& projects, QWidget* parent = nullptr);
  std::string ChosenName() const;

 private:
  QLineEdit* txtName_;
  QListWidget* lstProjects_;
  QDialogButtonBox* buttons_;
};

// The description of the open project.
class PropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PropertiesDialog(const ProjectInfo& info, QWidget* parent = nullptr);
  // The edited description (fields the dialog does not show are kept).
  ProjectInfo Edited() const;

 private:
  ProjectInfo info_;
  QLineEdit* txtName_;
  QLineEdit* txtNumber_;
  QLineEdit* txtDate_;
  QLineEdit* txtProjectManager_;
  QLineEdit* txtContactName_;
  QLineEdit* txtCustomerType_;
  QPlainTextEdit* txtNotes_;
  QDialogButtonBox* buttons_;
};

// The archive file to write or to retrieve. The folders the program works
// in (an open project's working copy beside its stored folder) are not
// shown: they are no place for an archive, and no project to pick.
class ArchiveFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  enum class Purpose { Write, Retrieve };
  // Write starts with `file` chosen; Retrieve starts in the folder `file`.
  ArchiveFileDialog(Purpose purpose, const std::filesystem::path& file, QWidget* parent = nullptr);
  // The chosen file; empty when none is chosen.
  std::filesystem::path ChosenFile() const;
};

class ProjectDialogs : public ProjectQuestions {
 public:
  // Messages carry the program's title ("Zelkor <version>").
  explicit ProjectDialogs(QWidget* parent = nullptr, QString title = "Zelkor") : parent_(parent), title_(title) {}
  // The title once the program knows its version.
  void SetTitle(QString title) { title_ = std::move(title); }

  std::optional<std::filesystem::path> ChooseProjectToOpen(const std::vector<StoredProject>& projects) override;
  std::optional<std::string> ChooseNameToSaveAs(const std::string& currentName,
                                                const std::vector<StoredProject>& projects) override;
  bool EditProperties(ProjectInfo& info) override;
  std::optional<std::filesystem::path> ChooseProjectToDelete(const std::vector<StoredProject>& projects) override;
  bool ConfirmDelete(const std::string& name) override;
  bool ConfirmReplace(const std::string& name) override;
  std::optional<std::filesystem::path> ChooseArchiveToWrite(const std::filesystem::path& suggested) override;
  bool ConfirmLargeArchive(const std::filesystem::path& archive, uint64_t bytes) override;
  std::optional<std::filesystem::path> ChooseArchiveToRetrieve(const std::filesystem::path& folder) override;
  void ShowError(const std::string& message) override;

 private:
  QWidget* parent_;
  QString title_;
};

}  // namespace KVL21
