// Test programs run the program's code on a program folder of their own:
// the setting ZELKOR_PROGRAM_FOLDER names it (the build's program folder,
// or a folder a test lays out). Linked into test programs only: the
// program's folder is always its executable's.

#include <cstdlib>

#include "os/Files.h"

namespace os {

std::filesystem::path ProgramFolder() {
  if (const char* folder = std::getenv("ZELKOR_PROGRAM_FOLDER"); folder && *folder) return folder;
  return ExecutableFolder();
}

}  // namespace os
