#include "QRD41/model/shell/RefusedValues.h"

#include <cctype>

#include "ElementStore/RangeText.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

std::string AsSentence(std::string clause) {
  if (clause.empty()) return clause;
  clause.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(clause.front())));
  return clause + ".";
}

std::string RefusedValuesText(int32_t heading, const ElementStore::Refusals& refusals) {
  if (refusals.empty()) return {};
  std::string text = Text(heading);
  for (const ElementStore::Refusal& refusal : refusals) text += "\n" + AsSentence(ElementStore::RefusalText(refusal));
  return text;
}

}  // namespace QRD41
