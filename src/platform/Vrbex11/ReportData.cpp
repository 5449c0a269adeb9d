#include "Vrbex11/ReportData.h"

#include "vb/Error.h"

namespace Vrbex11 {

bool ReportDataDocument::Load(const std::filesystem::path& templateFile) {
  firstOfName_.clear();
  tag_ = xml::Node();
  if (!doc_.load(templateFile)) return false;
  tag_ = doc_.selectSingleNode("//TAG");
  for (xml::Node e : doc_.selectNodes("//DataElement1"))
    if (auto name = e.getAttribute("FullName")) firstOfName_.try_emplace(*name, e);
  return true;
}

void ReportDataDocument::AddDataElement(std::string_view value, std::string_view fullName) {
  xml::Node element = doc_.createElement("DataElement1");
  element.setAttribute("FullName", fullName);
  if (!tag_) vb::Raise(vb::err::ObjectVariableNotSet, "The report data document has no TAG element.");
  tag_.appendChild(element);
  auto [first, added] = firstOfName_.try_emplace(std::string(fullName), element);
  first->second.SetText(value);
}

xml::Node ReportDataDocument::Select(std::string_view path) const {
  xml::Node n = doc_.selectSingleNode(path);
  if (!n) vb::Raise(vb::err::ObjectVariableNotSet, "The report data document has no node " + std::string(path) + ".");
  return n;
}

void ReportDataDocument::SetNodeText(std::string_view path, std::string_view value) { Select(path).SetText(value); }

void ReportDataDocument::SetNodeAttribute(std::string_view path, std::string_view attribute, std::string_view value) {
  Select(path).setAttribute(attribute, value);
}

}  // namespace Vrbex11
