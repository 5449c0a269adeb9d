#pragma once
// The questions the project data server asks the user. The desktop program
// answers them with the server's dialogs (KVL21UI); tests answer them in
// code. An empty optional or false means the user cancelled.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "KVL21/ProjectInfo.h"

namespace KVL21 {

struct StoredProject {
  std::filesystem::path Folder;
  ProjectInfo Info;
};

class ProjectQuestions {
 public:
  virtual ~ProjectQuestions() = default;

  // Open: which stored project to open.
  virtual std::optional<std::filesystem::path> ChooseProjectToOpen(const std::vector<StoredProject>& projects) = 0;
  // Save As: the name to store the open project under (the project's name
  // is offered; the names already in use are shown).
  virtual std::optional<std::string> ChooseNameToSaveAs(const std::string& currentName,
                                                        const std::vector<StoredProject>& projects) = 0;
  // Properties: edit the description of the open project in place.
  virtual bool EditProperties(ProjectInfo& info) = 0;
  // Delete: which stored project to delete, then whether it really goes.
  virtual std::optional<std::filesystem::path> ChooseProjectToDelete(const std::vector<StoredProject>& projects) = 0;
  virtual bool ConfirmDelete(const std::string& name) = 0;
  // Whether a stored project of this name may be replaced.
  virtual bool ConfirmReplace(const std::string& name) = 0;
  // Archive: where to write the archive (a path is suggested).
  virtual std::optional<std::filesystem::path> ChooseArchiveToWrite(const std::filesystem::path& suggested) = 0;
  // Retrieve: which archive to read.
  virtual std::optional<std::filesystem::path> ChooseArchiveToRetrieve(const std::filesystem::path& folder) = 0;
  // Retrieve: whether an archive that unpacks to far more than a project
  // plausibly holds (bytes in all) is unpacked all the same.
  virtual bool ConfirmLargeArchive(const std::filesystem::path& archive, uint64_t bytes) = 0;
  // Tells the user why a call failed.
  virtual void ShowError(const std::string& message) = 0;
};

}  // namespace KVL21
