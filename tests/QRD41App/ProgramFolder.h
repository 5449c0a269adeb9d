#pragma once
// A program folder for the desktop program's tests, made from the build's:
// the text database, the help set, the error report database, the wall, roof
// and material libraries and the blank project set, with the two reference databases the program checks for
// standing in as empty files.

#include <filesystem>
#include <fstream>

namespace QRD41::test {

inline void MakeProgramFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  for (const char* name : {"Resource.mdb", "QRD41.qhc", "QRD41.qch", "RPTERR42.MDB", "QRD41WLE.RO", "QRD41WLM.RO",
                           "QRD41RLE.RO", "QRD41RLM.RO", "QRD41MLE.RO", "QRD41MLM.RO"})
    fs::copy_file(fs::path(ZELKOR_PROG_DIR) / name, folder / name);
  fs::copy(fs::path(ZELKOR_PROG_DIR) / "BlankProject", folder / "BlankProject", fs::copy_options::recursive);
  for (const char* name : {"QRD41WTH.MDB", "QRD41VNT.MDB"}) std::ofstream(folder / name);
}

}  // namespace QRD41::test
