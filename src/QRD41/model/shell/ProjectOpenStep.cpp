/*
 * Has ElementStore prepare the project folder, then turns the outcome into a raised error for a
 * damaged database or one warning listing the entries set aside.
 */
#include "QRD41/model/shell/ProjectOpenStep.h"

#include "ElementStore/ProjectOpening.h"
#include "QRD41/model/shell/basZelkor.h"
#include "vb/Error.h"

namespace QRD41 {

void OpenProjectStep(const std::filesystem::path& folder) {
  const ElementStore::PreparedProject prepared = ElementStore::PrepareProject(folder, kProgramCode);
  if (prepared.damage) {
    const ElementStore::DatabaseDamage& damage = *prepared.damage;
    vb::Raise(ElementStore::DamagedProjectError,
              Text(6440) + damage.file.filename().string() + Text(6441) + damage.reason + ".");
  }
  // Nothing set aside means the opening goes on without a box.
  if (prepared.setAside.empty()) return;
  std::string text = Text(6442);
  for (const std::string& entry : prepared.setAside) text += "\r\n" + entry;
  MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace QRD41
