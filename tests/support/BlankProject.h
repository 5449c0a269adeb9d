#pragma once
// A fresh project folder made from the blank project set of the program
// folder, in a temporary folder of its own that is removed afterwards. Tests
// open and change its files freely; the program folder is never written.
// Link the test with zelkor_test_support, which also builds the blank set.

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "ProjectSchema/ProjectFiles.h"
#include "support/TempDir.h"

namespace zelkor::test {

class BlankProject {
 public:
  BlankProject() {
    namespace fs = std::filesystem;
    const fs::path blankSet = fs::path(ZELKOR_PROG_DIR) / ProjectSchema::BlankProjectFolder;
    if (!fs::is_directory(blankSet))
      throw std::runtime_error("no blank project set at " + blankSet.string() + "; build the target BlankProjectSet");
    for (const fs::directory_entry& entry : fs::directory_iterator(blankSet)) {
      const fs::path copy = Folder() / entry.path().filename();
      fs::copy_file(entry.path(), copy);
      // The program folder may be read-only; the project's files never are.
      fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
  }

  const std::filesystem::path& Folder() const { return folder_.path(); }
  // The project file with this suffix: "QRD41INX.MDB" in Folder() for "INX.MDB".
  std::filesystem::path File(std::string_view suffix) const {
    return Folder() / ProjectSchema::ProjectFileName(suffix);
  }
  std::filesystem::path IndexDatabase() const { return File(ProjectSchema::IndexDatabaseSuffix); }
  std::filesystem::path TreeDatabase() const { return File(ProjectSchema::TreeDatabaseSuffix); }

 private:
  TempDir folder_;
};

}  // namespace zelkor::test
