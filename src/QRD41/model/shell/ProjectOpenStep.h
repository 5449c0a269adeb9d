#pragma once
// The program's step before it uses a project it opens, retrieves, upgrades
// or converts: the project data server runs it on the project's folder
// before the project replaces the one open.

#include <filesystem>

namespace QRD41 {

// A project whose index or tree database is damaged is refused: raises
// vb::Error with the message the user is shown, naming the file. Otherwise
// the changes its save journal still holds are finished, and entries that
// could not be applied (set aside) are told in one message.
void OpenProjectStep(const std::filesystem::path& folder);

}  // namespace QRD41
