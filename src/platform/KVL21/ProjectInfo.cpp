/*
 * Keeps a project's description in an INI file inside its folder, with reading and writing going
 * through one shared list of keys. Reading falls back to empty fields and the folder's name when
 * the file is missing or unreadable, while writing raises an error if the file cannot be stored.
 * The soundness check looks at the fields before that fallback, so it can still tell a file that
 * names no project.
 */
#include "KVL21/ProjectInfo.h"

#include <QDateTime>
#include <QSettings>
#include <optional>

#include "vb/Error.h"

namespace KVL21 {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// One place for the file's keys, so reading and writing cannot drift apart.
template <class Info, class F>
void ForEachField(Info& info, F&& f) {
  f("Name", info.Name);
  f("Number", info.Number);
  f("Date", info.Date);
  f("ProjectManager", info.ProjectManager);
  f("ContactName", info.ContactName);
  f("CustomerType", info.CustomerType);
  f("LastModified", info.LastModified);
  f("Notes", info.Notes);
  f("ProgramCode", info.ProgramCode);
  f("SavedBy", info.SavedBy);
  f("SaveTag", info.SaveTag);
}

}  // namespace

bool HasProjectInfo(const std::filesystem::path& folder) {
  return std::filesystem::is_regular_file(folder / kProjectInfoFile);
}

namespace {

// The file's fields; nothing when it is missing or cannot be read whole.
std::optional<ProjectInfo> ReadFile(const std::filesystem::path& folder) {
  // QSettings reports no error for a file that does not exist, so absence has to be caught here.
  if (!HasProjectInfo(folder)) return std::nullopt;
  QSettings file(Q((folder / kProjectInfoFile).string()), QSettings::IniFormat);
  if (file.status() != QSettings::NoError) return std::nullopt;
  ProjectInfo info;
  file.beginGroup("Project");
  // A key absent from the file gives an empty string, not a failure.
  ForEachField(info, [&](const char* key, std::string& value) { value = file.value(key).toString().toStdString(); });
  return info;
}

std::string Shortened(const std::string& name) {
  const QString text = QString::fromStdString(name);
  // The limit counts UTF-16 units, not bytes. Trimming follows the cut: if unit 200 of a 205-unit
  // name is a space, 199 remain.
  return text.size() <= kMaxProjectName ? name : text.left(kMaxProjectName).trimmed().toStdString();
}

}  // namespace

bool HasSoundProjectInfo(const std::filesystem::path& folder) {
  const std::optional<ProjectInfo> info = ReadFile(folder);
  return info && !info->Name.empty();
}

ProjectInfo ReadProjectInfo(const std::filesystem::path& folder) {
  ProjectInfo info = ReadFile(folder).value_or(ProjectInfo{});
  if (info.Name.empty()) info.Name = folder.filename().string();
  info.Name = Shortened(info.Name);
  return info;
}

void WriteProjectInfo(const std::filesystem::path& folder, const ProjectInfo& info) {
  QSettings file(Q((folder / kProjectInfoFile).string()), QSettings::IniFormat);
  file.beginGroup("Project");
  ForEachField(info, [&](const char* key, const std::string& value) { file.setValue(key, Q(value)); });
  file.endGroup();
  // Forces the write now; left to the destructor, a failure would come too late for the status
  // check.
  file.sync();
  if (file.status() != QSettings::NoError) {
    vb::Raise(vb::err::PathFileAccessError, "Cannot write the project description in " + folder.string());
  }
}

std::string NowText() {
  return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString();
}

}  // namespace KVL21
