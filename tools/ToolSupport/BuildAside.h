#pragma once
// The main program of a generator that writes one file: the file is built
// beside its target and moved into place only when complete, so a failed
// build leaves no half file for the next build step to take as done.

#include <array>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

namespace zelkor::tools {

// Checks the arguments (one per source word, then the target file), runs
// build(sources, partial file) and moves the result onto the target. Answers
// the exit code; failures are written to the error stream under the tool's
// name.
template <std::size_t N, class Build>
int BuildAside(std::string_view tool, const std::array<std::string_view, N>& sourceWords, int argc, char* argv[],
               Build&& build) {
  namespace fs = std::filesystem;
  if (argc != static_cast<int>(N) + 2) {
    std::cerr << "usage: " << tool;
    for (std::string_view word : sourceWords) std::cerr << " <" << word << ">";
    std::cerr << " <database file>\n";
    return 2;
  }
  std::array<fs::path, N> sources;
  for (std::size_t i = 0; i < N; ++i) sources[i] = argv[i + 1];
  const fs::path target = argv[N + 1];
  fs::path partial = target;
  partial += ".partial";
  try {
    fs::remove(partial);
    build(sources, partial);
    fs::rename(partial, target);
  } catch (const std::exception& e) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    std::cerr << tool << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// The same for a generator with one source (<source> <target file>).
template <class Build>
int BuildAside(std::string_view tool, std::string_view sourceWord, int argc, char* argv[], Build&& build) {
  return BuildAside(tool, std::array{sourceWord}, argc, argv,
                    [&](const std::array<std::filesystem::path, 1>& sources, const std::filesystem::path& partial) {
                      build(sources[0], partial);
                    });
}

}  // namespace zelkor::tools
