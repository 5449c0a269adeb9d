/*
 * Stores single settings and a list of recent projects in one INI file. Settings are addressed by
 * section and key; the recent list is a QSettings array that each change reads whole, edits in
 * memory and writes back whole, newest first. Writers sync at once, so the result they return
 * tells whether the file was stored.
 */
#include "KVL21/SettingsStore.h"

#include <QSettings>
#include <algorithm>

namespace KVL21 {
namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const char* const kRecentGroup = "RecentProjects";
}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& iniFile)
    : file_(std::make_unique<QSettings>(Q(iniFile.string()), QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::Read(const std::string& section, const std::string& key, std::string& value) const {
  const QString path = Q(section) + "/" + Q(key);
  // Tells a missing key from one stored empty; when it is missing, the caller's value stays
  // untouched.
  if (!file_->contains(path)) return false;
  value = file_->value(path).toString().toStdString();
  return true;
}

bool SettingsStore::Write(const std::string& section, const std::string& key, const std::string& value) {
  file_->setValue(Q(section) + "/" + Q(key), Q(value));
  file_->sync();
  return file_->status() == QSettings::NoError;
}

std::vector<RecentProject> SettingsStore::RecentProjects() const {
  std::vector<RecentProject> list;
  // The count is read from the file: a damaged one must not set the work.
  const int n = std::min(file_->beginReadArray(kRecentGroup), static_cast<int>(kMaxRecent));
  for (int i = 0; i < n; ++i) {
    file_->setArrayIndex(i);
    list.push_back({file_->value("Name").toString().toStdString(), file_->value("ProgramCode").toString().toStdString(),
                    file_->value("Path").toString().toStdString()});
  }
  // Leaves the array's group again; otherwise later keys would be looked up under it.
  file_->endArray();
  return list;
}

bool SettingsStore::AddRecent(const RecentProject& project) {
  std::vector<RecentProject> list = RecentProjects();
  // Dropping the same path first keeps a project from being listed twice: adding B to A, B, C
  // gives B, A, C.
  std::erase_if(list, [&](const RecentProject& r) { return r.Path == project.Path; });
  list.insert(list.begin(), project);
  if (list.size() > kMaxRecent) list.resize(kMaxRecent);
  return SaveRecent(list);
}

bool SettingsStore::RemoveRecent(const std::string& path) {
  std::vector<RecentProject> list = RecentProjects();
  std::erase_if(list, [&](const RecentProject& r) { return r.Path == path; });
  return SaveRecent(list);
}

bool SettingsStore::SaveRecent(const std::vector<RecentProject>& list) {
  // Clears the old entries first: writing two over three would leave the third one's keys in the
  // file.
  file_->remove(kRecentGroup);
  file_->beginWriteArray(kRecentGroup, static_cast<int>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) {
    file_->setArrayIndex(static_cast<int>(i));
    file_->setValue("Name", Q(list[i].DisplayText));
    file_->setValue("ProgramCode", Q(list[i].ProgramCode));
    file_->setValue("Path", Q(list[i].Path));
  }
  file_->endArray();
  file_->sync();
  return file_->status() == QSettings::NoError;
}

}  // namespace KVL21
