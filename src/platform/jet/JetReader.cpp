// The reader program of older-format databases, "JetReader" in the program
// folder: `JetReader <file> <copy>` copies every table of the file into the
// new SQLite file `copy`. It runs on its own so that a damaged file that
// never lets libmdb return costs the program nothing but this process.
// Exits 0 when every table was copied; otherwise writes the error it met on
// its output (the number on one line, the description after it) and exits 1.

#include <cstdio>
#include <new>

#include "jet/CopyTables.h"
#include "jet/Sources.h"
#include "vb/Error.h"

namespace {

constexpr int kReported = 1;

int Report(int32_t number, const std::string& description) {
  std::printf("%d\n%s", number, description.c_str());
  std::fflush(stdout);
  return kReported;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: JetReader <older-format database> <new SQLite copy>\n", stderr);
    return 2;
  }
  try {
    jet::CopyTables(*jet::OpenMdbSource(argv[1]), argv[2]);
    return 0;
  } catch (const vb::Error& error) {
    return Report(error.Number(), error.what());
  } catch (const std::bad_alloc&) {
    return Report(vb::err::OutOfMemory,
                  std::string("The database '") + argv[1] + "' is too large to be read: it is damaged.");
  }
}
