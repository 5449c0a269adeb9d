/*
 * Words refused stored values for the user, one sentence per line under a heading.
 */
#include "QRD41/model/shell/RefusedValues.h"

#include <cctype>

#include "ElementStore/RangeText.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

std::string RefusedValuesText(int32_t heading, const ElementStore::Refusals& refusals) {
  if (refusals.empty()) return {};
  std::string text = Text(heading);
  for (const ElementStore::Refusal& refusal : refusals) text += "\n" + RefusalSentence(refusal);
  return text;
}

std::string RefusalSentence(const ElementStore::Refusal& refusal, const std::string& more, int32_t unitSystem) {
  std::string line = ElementStore::RefusalText(refusal, unitSystem);  // "its absorptivity is ..."
  // front() needs a text that is not empty, and the cast keeps toupper defined for bytes above
  // 127.
  line.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(line.front())));
  return line + more + ".";
}

}  // namespace QRD41
