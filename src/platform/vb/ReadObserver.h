#pragma once
// Who is told of every read of a data file (BinaryFile::Get): the file, the
// 1-based position and the number of bytes. The program sets none; the
// damaged-value program sets one to learn, from the stores' own reads, where
// each record of each file lies.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace vb {

using FileReadObserver = void (*)(const std::filesystem::path& file, int64_t position, std::size_t length);

// Sets the observer (none: nullptr); answers the one it replaces.
FileReadObserver SetFileReadObserver(FileReadObserver observer);

}  // namespace vb
