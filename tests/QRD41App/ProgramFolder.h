#pragma once
// A program folder for the desktop program's tests, made from the build's:
// the text database, the help set, the error report database, the radiant
// time series database (a calculation by that method reads it), the space
// usage database (the zone form reads it), the wall, roof and material
// libraries, the blank project set with its two archives (a new project's
// and the version-4.0 conversion's) and the default suite configuration
// that lists its templates, with the city weather database the program
// checks for standing in as an empty file.

#include <filesystem>
#include <fstream>

namespace QRD41::test {

inline void MakeProgramFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  for (const char* name : {"Resource.mdb", "QRD41.qhc", "QRD41.qch", "RPTERR42.MDB", "RTSCoeffs10.mdb", "QRD41VNT.MDB",
                           "QRD41WLE.RO", "QRD41WLM.RO", "QRD41RLE.RO", "QRD41RLM.RO", "QRD41MLE.RO", "QRD41MLM.RO",
                           "R48deflt.mdb", "QRD41.ZIP", "QRD40.ZIP"})
    fs::copy_file(fs::path(ZELKOR_PROG_DIR) / name, folder / name);
  fs::copy(fs::path(ZELKOR_PROG_DIR) / "BlankProject", folder / "BlankProject", fs::copy_options::recursive);
  std::ofstream(folder / "QRD41WTH.MDB");
}

}  // namespace QRD41::test
