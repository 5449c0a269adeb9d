// The reader program of older-format databases, "JetReader" in the program
// folder: `JetReader <file> <copy> <report>` copies every table of the file
// into the new SQLite file `copy`. It runs on its own so that a damaged file
// that never lets libmdb return costs the program nothing but this process.
// Exits 0 when every table was copied; otherwise writes the error it met into
// the file `report` (the number on one line, the description after it) and
// exits 1. The report has a file of its own: libmdb writes to the standard
// output of its own accord (blank lines, dumps of damaged pages).

#include <cstdio>
#include <fstream>
#include <new>
#include <string>

#include "dao/Errors.h"
#include "jet/CopyTables.h"
#include "jet/Sources.h"
#include "vb/Error.h"

namespace {

constexpr int kReported = 1;

int Report(const char* report, int32_t number, const std::string& description) {
  std::ofstream(report, std::ios::binary | std::ios::trunc) << std::to_string(number) << '\n' << description;
  return kReported;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fputs("usage: JetReader <older-format database> <new SQLite copy> <report>\n", stderr);
    return 2;
  }
  const std::string file = argv[1];
  try {
    jet::CopyTables(*jet::OpenMdbSource(file), argv[2]);
    return 0;
  } catch (const jet::DestinationError& error) {
    // Only a damaged catalog makes a copy that cannot be written (a name
    // twice, a name the copy reserves); the copy lies in a temporary folder
    // the user never sees, so the file read is the one named.
    return Report(argv[3], dao::err::CorruptDatabase, "Cannot read the database '" + file + "': " + error.Reason());
  } catch (const vb::Error& error) {
    return Report(argv[3], error.Number(), error.what());
  } catch (const std::bad_alloc&) {
    return Report(argv[3], vb::err::OutOfMemory, "The database '" + file + "' is too large to be read: it is damaged.");
  }
}
