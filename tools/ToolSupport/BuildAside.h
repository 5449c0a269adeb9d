#pragma once
// The main program of a generator that writes one file: the file is built
// beside its target and moved into place only when complete, so a failed
// build leaves no half file for the next build step to take as done.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

namespace zelkor::tools {

// Checks the arguments (<source> <target file>), runs build(source, partial
// file) and moves the result onto the target. Answers the exit code; failures
// are written to the error stream under the tool's name.
template <class Build>
int BuildAside(std::string_view tool, std::string_view sourceWord, int argc, char* argv[], Build&& build) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::cerr << "usage: " << tool << " <" << sourceWord << "> <database file>\n";
    return 2;
  }
  const fs::path target = argv[2];
  fs::path partial = target;
  partial += ".partial";
  try {
    fs::remove(partial);
    build(fs::path(argv[1]), partial);
    fs::rename(partial, target);
  } catch (const std::exception& e) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    std::cerr << tool << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace zelkor::tools
