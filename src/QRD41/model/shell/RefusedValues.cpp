#include "QRD41/model/shell/RefusedValues.h"

#include "ElementStore/RangeText.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

std::string RefusedValuesText(int32_t heading, const ElementStore::Refusals& refusals) {
  if (refusals.empty()) return {};
  std::string text = Text(heading);
  for (const ElementStore::Refusal& refusal : refusals) text += "\n" + ElementStore::RefusalText(refusal);
  return text;
}

}  // namespace QRD41
