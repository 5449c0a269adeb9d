#pragma once
// The data document of a report, as the report runs write it: loaded from a
// template, its header nodes set by path, and one `DataElement1` element per
// value appended to the first `TAG` element, its attribute `FullName` naming
// the value.
//
// A value goes to the first element of its name in the document, as the
// path "//DataElement1[@FullName='name']" would find it: a name written
// twice leaves the second element empty and puts the new value into the
// first. The elements are found through a table kept with the document, so
// writing n values costs no n path searches; keep all DataElement1 changes
// to this class.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "xml/DOMDocument.h"

namespace Vrbex11 {

class ReportDataDocument {
 public:
  // False when the template does not load (the reason in Document().parseError()).
  bool Load(const std::filesystem::path& templateFile);

  xml::DOMDocument& Document() { return doc_; }
  const xml::DOMDocument& Document() const { return doc_; }

  // Raises error 91 when the document has no TAG element; the element is
  // then not appended.
  void AddDataElement(std::string_view value, std::string_view fullName);

  // The text of the node a path selects, or with `attribute` that attribute
  // of it. Raises error 91 when the path selects nothing.
  void SetNodeText(std::string_view path, std::string_view value);
  void SetNodeAttribute(std::string_view path, std::string_view attribute, std::string_view value);

 private:
  xml::Node Select(std::string_view path) const;

  xml::DOMDocument doc_;
  xml::Node tag_;
  std::unordered_map<std::string, xml::Node> firstOfName_;
};

}  // namespace Vrbex11
