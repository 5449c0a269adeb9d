#include "QRD41/model/conversion/Upgrade40.h"

#include "QRD41/model/shell/basZelkor.h"
#include "QRD41ACS/CQRDUpgrade.h"

namespace QRD41::conversion {

bool RunUpgrade(QRD41ACS::ProjectServer& server, QRD41ACS::UpgradeViews views, int16_t fromVersion, int16_t toVersion,
                const std::filesystem::path& source) {
  QRD41ACS::CQRDUpgrade upgrade(views);
  upgrade.SetPDSObject(&server);
  const vb::Connection errors =
      upgrade.OnError.Connect([](const vb::ErrorInfo& error, std::string_view library, std::string_view cls,
                                 std::string_view procedure) { ShowObjectError(error, "", library, cls, procedure); });
  return upgrade.Upgrade(fromVersion, toVersion, source);
}

}  // namespace QRD41::conversion
