#include "Vrbex11/ReportData.h"

#include "vb/Error.h"

namespace Vrbex11 {

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// Whether a path finds the same nodes with the pending values in the
// document or without them: a path of element names ("//Product/Project"),
// perhaps ending in an attribute of the last ("//Application/@Version"),
// none of them DataElement1, selects no value element, no attribute of one
// and no text.
bool BlindToValues(std::string_view path) {
  bool afterElement = false;
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] != '/') return false;
    const bool descendant = i + 1 < path.size() && path[i + 1] == '/';
    i += descendant ? 2 : 1;
    const bool attribute = i < path.size() && path[i] == '@';
    if (attribute) ++i;
    const std::size_t start = i;
    while (i < path.size() && IsNameCharacter(path[i])) ++i;
    const std::string_view name = path.substr(start, i - start);
    if (name.empty()) return false;
    if (attribute) return !descendant && afterElement && i == path.size();
    if (name == "DataElement1") return false;
    afterElement = true;
  }
  return afterElement;
}

// The text as the document keeps it: a text node ends at a NUL.
std::string_view AsStored(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

bool ReportDataDocument::Load(const std::filesystem::path& templateFile) {
  pending_.clear();
  firstOfName_.clear();
  tag_ = xml::Node();
  if (!doc_.load(templateFile)) return false;
  tag_ = doc_.selectSingleNode("//TAG");
  for (xml::Node e : doc_.selectNodes("//DataElement1"))
    if (auto name = e.getAttribute("FullName")) firstOfName_.try_emplace(*name, First{e});
  return true;
}

xml::DOMDocument& ReportDataDocument::Document() {
  MakeElements();
  return doc_;
}

const xml::DOMDocument& ReportDataDocument::Document() const {
  MakeElements();
  return doc_;
}

void ReportDataDocument::AddDataElement(std::string_view value, std::string_view fullName) {
  if (!tag_) vb::Raise(vb::err::ObjectVariableNotSet, "The report data document has no TAG element.");
  const std::string_view text = AsStored(value);
  auto [first, added] = firstOfName_.try_emplace(std::string(fullName), First{{}, pending_.size()});
  pending_.push_back({std::string(fullName), added ? std::string(text) : std::string()});
  if (added) return;
  if (first->second.element)
    first->second.element.SetText(text);
  else
    pending_[first->second.pending].value = text;
}

bool ReportDataDocument::Has(const std::string& fullName) const { return firstOfName_.contains(fullName); }

std::string ReportDataDocument::Value(const std::string& fullName) const {
  const auto it = firstOfName_.find(fullName);
  if (it == firstOfName_.end()) return {};
  return it->second.element ? it->second.element.text() : pending_[it->second.pending].value;
}

// The pending values become elements, in the order they were written.
void ReportDataDocument::MakeElements() const {
  if (pending_.empty()) return;
  std::vector<xml::Node> made;
  made.reserve(pending_.size());
  for (const Pending& p : pending_) {
    xml::Node element = doc_.createElement("DataElement1");
    element.setAttribute("FullName", p.fullName);
    element.SetText(p.value);
    tag_.appendChild(element);
    made.push_back(std::move(element));
  }
  for (auto& [name, first] : firstOfName_)
    if (!first.element) first.element = made[first.pending];
  pending_.clear();
}

// The first node a path selects, the pending values made elements first
// when the path could find them or its node holds them.
xml::Node ReportDataDocument::Find(std::string_view path) const {
  if (!pending_.empty() && !BlindToValues(path)) MakeElements();
  xml::Node n = doc_.selectSingleNode(path);
  if (pending_.empty() || !n) return n;
  for (xml::Node holder = tag_; holder; holder = holder.parentNode())
    if (holder == n) {
      MakeElements();
      break;
    }
  return n;
}

xml::Node ReportDataDocument::Select(std::string_view path) const {
  xml::Node n = Find(path);
  if (!n) vb::Raise(vb::err::ObjectVariableNotSet, "The report data document has no node " + std::string(path) + ".");
  return n;
}

void ReportDataDocument::SetNodeText(std::string_view path, std::string_view value) { Select(path).SetText(value); }

void ReportDataDocument::SetNodeAttribute(std::string_view path, std::string_view attribute, std::string_view value) {
  Select(path).setAttribute(attribute, value);
}

std::string ReportDataDocument::Text(std::string_view path) const {
  const xml::Node n = Find(path);
  return n ? n.text() : std::string();
}

}  // namespace Vrbex11
