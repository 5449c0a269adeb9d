/*
 * Answers the project data server's questions with modal Qt dialogs. An override of ProjectDialogs
 * builds its dialog on the stack, runs it with exec(), and hands the result back as a plain value
 * once the user closes it. A cancelled choice comes back as nullopt, a declined confirmation or
 * edit as false, so nothing here changes a project or touches its files. The list dialogs depend
 * on list rows standing in the same order as the vector of stored projects they were filled from.
 */
#include "KVL21/ProjectDialogs.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include "os/Leftovers.h"

namespace KVL21 {
namespace {

// Qt reads the bytes as UTF-8, and toStdString() on the way back writes UTF-8 too, so names
// survive the round trip.
QString Q(const std::string& s) { return QString::fromStdString(s); }
const QStringList kArchiveFilter = {"Project archives (*.KJA *.kja)", "All files (*)"};

// One line per project: its name, and when it was last stored.
void FillProjectList(QListWidget* list, const std::vector<StoredProject>& projects) {
  // Row n must stay projects[n]: ProjectListDialog::ChosenFolder and the row handler of
  // SaveAsDialog index the vector by row. Sorting or skipping entries here would make them pick
  // the wrong project.
  for (const StoredProject& p : projects) {
    QString text = Q(p.Info.Name);
    if (!p.Info.LastModified.empty()) text += "    (saved " + Q(p.Info.LastModified) + ")";
    list->addItem(text);
  }
}

// The box is a child of the dialog, which deletes it. Both buttons end exec() through accept or
// reject; the object names let the widgets be found by name.
QDialogButtonBox* OkCancel(QDialog* dialog, const QString& okText) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->setObjectName("buttons");
  buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
  buttons->button(QDialogButtonBox::Ok)->setText(okText);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// The edit is created without a parent and gets one when its form belongs to a dialog's layout: at
// once in PropertiesDialog, at addLayout in SaveAsDialog.
QLineEdit* AddField(QFormLayout* form, const char* name, const QString& label, const std::string& value) {
  auto* edit = new QLineEdit(Q(value));
  edit->setObjectName(name);
  form->addRow(label, edit);
  return edit;
}

// The name is what a dialog that shows it asks for first: the keyboard
// starts in its box, the name shown selected, so that a name typed replaces it.
void StartInName(QLineEdit& name) {
  name.setFocus();
  name.selectAll();
}

// Leaves out of a file dialog the folders the program works in.
class WithoutWorkFolders : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  // Hides a row only when it is a folder and its name is one os::IsClaimedFolderName recognises; a
  // plain file with such a name stays visible. If the source is not a QFileSystemModel, nothing is
  // filtered.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    return !files || !files->isDir(index) || !os::IsClaimedFolderName(files->fileName(index).toStdString());
  }
};

// Treats an accepted dialog without a file like a cancelled one, so a caller that gets a value
// always has a non-empty path.
std::optional<std::filesystem::path> ChooseArchive(ArchiveFileDialog::Purpose purpose,
                                                   const std::filesystem::path& file, QWidget* parent) {
  ArchiveFileDialog dialog(purpose, file, parent);
  if (dialog.exec() != QDialog::Accepted || dialog.ChosenFile().empty()) return std::nullopt;
  return dialog.ChosenFile();
}

}  // namespace

ArchiveFileDialog::ArchiveFileDialog(Purpose purpose, const std::filesystem::path& file, QWidget* parent)
    : QFileDialog(parent, purpose == Purpose::Write ? "Archive Project" : "Retrieve Project") {
  setObjectName(purpose == Purpose::Write ? "frmArchive" : "frmRetrieve");
  // The desktop's own dialog cannot leave folders out.
  setOption(QFileDialog::DontUseNativeDialog);
  // Set after DontUseNativeDialog, since the proxy works on the model of Qt's own dialog. The
  // dialog owns the proxy as its parent.
  setProxyModel(new WithoutWorkFolders(this));
  setNameFilters(kArchiveFilter);
  if (purpose == Purpose::Write) {
    // In this mode QFileDialog itself asks before an existing file is chosen for overwriting.
    setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no extension: "Tower" becomes "Tower.KJA", while "Tower.zip"
    // leaves this dialog as typed.
    setDefaultSuffix("KJA");
    // The suggestion is split in two: for "/work/Tower.KJA" the dialog opens in "/work" with
    // "Tower.KJA" filled in.
    setDirectory(Q(file.parent_path().string()));
    selectFile(Q(file.filename().string()));
  } else {
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setDirectory(Q(file.string()));
  }
}

std::filesystem::path ArchiveFileDialog::ChosenFile() const {
  const QStringList files = selectedFiles();
  if (files.isEmpty()) return {};
  return files.front().toStdString();
}

// Keeps its own copy of the projects, so that ChosenFolder can still look up the row after the
// dialog has closed.
ProjectListDialog::ProjectListDialog(const QString& title, const QString& okText,
                                     const std::vector<StoredProject>& projects, QWidget* parent)
    : QDialog(parent), projects_(projects) {
  setObjectName("frmProjectList");
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(projects.empty() ? "There are no stored projects." : "Projects:", this);
  label->setObjectName("lblProjects");
  lstProjects_ = new QListWidget(this);
  lstProjects_->setObjectName("lstProjects");
  FillProjectList(lstProjects_, projects_);
  label->setBuddy(lstProjects_);
  buttons_ = OkCancel(this, okText);
  layout->addWidget(label);
  layout->addWidget(lstProjects_);
  layout->addWidget(buttons_);
  connect(lstProjects_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(lstProjects_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  if (!projects_.empty()) lstProjects_->setCurrentRow(0);
  // With an empty list no row becomes current and no signal fires, so this call is what disables
  // the OK button.
  UpdateButtons();
  resize(420, 320);
}

// currentRow() is -1 while nothing is chosen.
void ProjectListDialog::UpdateButtons() {
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(lstProjects_->currentRow() >= 0);
}

std::filesystem::path ProjectListDialog::ChosenFolder() const {
  const int row = lstProjects_->currentRow();
  if (row < 0 || row >= static_cast<int>(projects_.size())) return {};
  return projects_[static_cast<size_t>(row)].Folder;
}

SaveAsDialog::SaveAsDialog(const std::string& currentName, const std::vector<StoredProject>& projects, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmSaveAs");
  setWindowTitle("Save Project As");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  txtName_ = AddField(form, "txtName", "Project &name:", currentName);
  auto* existing = new QLabel("Projects already stored:", this);
  existing->setObjectName("lblProjects");
  lstProjects_ = new QListWidget(this);
  lstProjects_->setObjectName("lstProjects");
  // Keeps Tab out of the list. A list entered by keyboard makes an item current, and the row
  // handler below would then overwrite the name already typed.
  lstProjects_->setFocusPolicy(Qt::ClickFocus);
  FillProjectList(lstProjects_, projects);
  buttons_ = OkCancel(this, "Save");
  layout->addLayout(form);
  layout->addWidget(existing);
  layout->addWidget(lstProjects_);
  layout->addWidget(buttons_);
  // Picking a stored project takes its name, to replace it.
  connect(lstProjects_, &QListWidget::currentRowChanged, this, [this, projects](int row) {
    // The handler holds its own copy of projects, independent of the caller's vector. Row is -1
    // when no item is current. Setting the text also fires textChanged, which updates the Save
    // button.
    if (row >= 0 && row < static_cast<int>(projects.size())) txtName_->setText(Q(projects[row].Info.Name));
  });
  connect(txtName_, &QLineEdit::textChanged, this, [this](const QString& text) {
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
  });
  // textChanged reports later edits only, so the button's state for the initial name is set here.
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(!txtName_->text().trimmed().isEmpty());
  // Comes after addLayout, which made the field a child of this dialog; before that it had no
  // window here to take the focus in.
  StartInName(*txtName_);
  resize(420, 320);
}

// Trims as the Save button's test does: "  Tower " gives "Tower", and a name of spaces alone
// leaves the button disabled.
std::string SaveAsDialog::ChosenName() const { return txtName_->text().trimmed().toStdString(); }

PropertiesDialog::PropertiesDialog(const ProjectInfo& info, QWidget* parent) : QDialog(parent), info_(info) {
  setObjectName("frmProperties");
  setWindowTitle("Project Properties");
  // The fields join the dialog as they are added, top to bottom: Tab walks
  // them in the order shown and the dialog opens in the name.
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  txtName_ = AddField(form, "txtName", "Project &name:", info.Name);
  txtNumber_ = AddField(form, "txtNumber", "Project n&umber:", info.Number);
  txtDate_ = AddField(form, "txtDate", "&Date:", info.Date);
  txtProjectManager_ = AddField(form, "txtProjectManager", "Project &manager:", info.ProjectManager);
  txtContactName_ = AddField(form, "txtContactName", "&Contact:", info.ContactName);
  txtCustomerType_ = AddField(form, "txtCustomerType", "Customer &type:", info.CustomerType);
  auto* lastModified = new QLabel(info.LastModified.empty() ? "not yet saved" : Q(info.LastModified), this);
  lastModified->setObjectName("lblLastModified");
  form->addRow("Last saved:", lastModified);
  txtNotes_ = new QPlainTextEdit(Q(info.Notes), this);
  txtNotes_->setObjectName("txtNotes");
  // Tab moves on to the buttons instead of putting a tab character into the notes.
  txtNotes_->setTabChangesFocus(true);
  form->addRow("N&otes:", txtNotes_);
  buttons_ = OkCancel(this, "OK");
  layout->addWidget(buttons_);
  StartInName(*txtName_);
  resize(460, 380);
}

// Starts from the description given at construction, so LastModified, shown only as a label,
// passes through unchanged. The name is trimmed; the other fields are taken as typed.
ProjectInfo PropertiesDialog::Edited() const {
  ProjectInfo info = info_;
  info.Name = txtName_->text().trimmed().toStdString();
  info.Number = txtNumber_->text().toStdString();
  info.Date = txtDate_->text().toStdString();
  info.ProjectManager = txtProjectManager_->text().toStdString();
  info.ContactName = txtContactName_->text().toStdString();
  info.CustomerType = txtCustomerType_->text().toStdString();
  info.Notes = txtNotes_->toPlainText().toStdString();
  return info;
}

std::optional<std::filesystem::path> ProjectDialogs::ChooseProjectToOpen(const std::vector<StoredProject>& projects) {
  ProjectListDialog dialog("Open Project", "Open", projects, parent_);
  if (dialog.exec() != QDialog::Accepted || dialog.ChosenFolder().empty()) return std::nullopt;
  return dialog.ChosenFolder();
}

std::optional<std::string> ProjectDialogs::ChooseNameToSaveAs(const std::string& currentName,
                                                              const std::vector<StoredProject>& projects) {
  SaveAsDialog dialog(currentName, projects, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ChosenName();
}

// On cancel info is left untouched; on OK it is replaced as a whole.
bool ProjectDialogs::EditProperties(ProjectInfo& info) {
  PropertiesDialog dialog(info, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  info = dialog.Edited();
  return true;
}

std::optional<std::filesystem::path> ProjectDialogs::ChooseProjectToDelete(const std::vector<StoredProject>& projects) {
  ProjectListDialog dialog("Delete Project", "Delete", projects, parent_);
  if (dialog.exec() != QDialog::Accepted || dialog.ChosenFolder().empty()) return std::nullopt;
  return dialog.ChosenFolder();
}

// Anything but Yes, closing the box with Escape included, counts as a refusal.
bool ProjectDialogs::ConfirmDelete(const std::string& name) {
  return QMessageBox::question(parent_, title_,
                               "Delete the project \"" + Q(name) + "\" and all its files? This cannot be undone.") ==
         QMessageBox::Yes;
}

bool ProjectDialogs::ConfirmReplace(const std::string& name) {
  return QMessageBox::question(parent_, title_, "A project named \"" + Q(name) + "\" already exists. Replace it?") ==
         QMessageBox::Yes;
}

std::optional<std::filesystem::path> ProjectDialogs::ChooseArchiveToWrite(const std::filesystem::path& suggested) {
  return ChooseArchive(ArchiveFileDialog::Purpose::Write, suggested, parent_);
}

std::optional<std::filesystem::path> ProjectDialogs::ChooseArchiveToRetrieve(const std::filesystem::path& folder) {
  return ChooseArchive(ArchiveFileDialog::Purpose::Retrieve, folder, parent_);
}

bool ProjectDialogs::ConfirmLargeArchive(const std::filesystem::path& archive, uint64_t bytes) {
  // Gives a size in the user's locale with 1024-based units: 3221225472 bytes reads "3.00 GiB" in
  // English. Qt takes a signed count, hence the cast.
  const QString size = QLocale().formattedDataSize(static_cast<qint64>(bytes));
  // No is the default button, so pressing Enter without reading declines the unpacking.
  return QMessageBox::question(parent_, title_,
                               "The archive " + Q(archive.string()) + " unpacks to " + size +
                                   ", far more than a project usually holds. Unpack it all the same?",
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Returns once the user has closed the message, so the caller waits until then.
void ProjectDialogs::ShowError(const std::string& message) { QMessageBox::warning(parent_, title_, Q(message)); }

}  // namespace KVL21
