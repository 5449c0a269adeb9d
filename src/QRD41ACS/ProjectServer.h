#pragma once
// The upgrade service's view of the project data server.

#include <filesystem>

namespace QRD41ACS {

// What the service needs of the project data server; the desktop program
// hands over its own server behind this interface.
class ProjectServer {
 public:
  virtual ~ProjectServer() = default;
  // The working folder of the open project; empty when none is open.
  virtual std::filesystem::path WorkFolder() const = 0;
  virtual std::filesystem::path ProgramFolder() const = 0;
  // Whether the data of the open project may be replaced.
  virtual bool CheckProject() const = 0;
  virtual void SetModified(bool modified) = 0;
  // Makes the working folder hold exactly the files of `folder`, in one step.
  virtual void ReplaceWorkFolder(const std::filesystem::path& folder) = 0;
};

}  // namespace QRD41ACS
