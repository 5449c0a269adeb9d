#pragma once
// The desktop program's side of the upgrade and archive service: its
// messages shown through the program's message service, and the project
// data server behind the service's own view of it.

#include <filesystem>

#include "KVL21/ProjectDataServer.h"
#include "QRD41ACS/ProjectServer.h"
#include "QRD41ACS/Views.h"

namespace QRD41 {

class ServiceNotices : public QRD41ACS::Notices {
 public:
  void Show(const QRD41ACS::Notice& notice) override;
};

class ServiceProjectServer : public QRD41ACS::ProjectServer {
 public:
  explicit ServiceProjectServer(KVL21::ProjectDataServer& pds) : pds_(pds) {}
  std::filesystem::path WorkFolder() const override;
  std::filesystem::path ProgramFolder() const override { return pds_.ProgramFolder(); }
  bool CheckProject() const override;
  void SetModified(bool modified) override { pds_.SetModified(modified); }
  void ReplaceWorkFolder(const std::filesystem::path& folder) override;

 private:
  KVL21::ProjectDataServer& pds_;
};

}  // namespace QRD41
