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
//
// A report writes thousands of values and the builder reads them back by
// name, so they are kept in a list and become elements only when the
// document itself is asked for (or a path could find them): until then a
// value costs no element, attribute and text node. A const document may
// still make them, so one document is used by one thread at a time.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/DOMDocument.h"

namespace Vrbex11 {

class ReportDataDocument {
 public:
  // False when the template does not load (the reason in Document().parseError()).
  bool Load(const std::filesystem::path& templateFile);

  // The document, with every value written so far.
  xml::DOMDocument& Document();
  const xml::DOMDocument& Document() const;

  // Raises error 91 when the document has no TAG element; the element is
  // then not appended.
  void AddDataElement(std::string_view value, std::string_view fullName);
  // Whether the document has an element of that name.
  bool Has(const std::string& fullName) const;
  // The text of the first element of that name, "" when there is none.
  std::string Value(const std::string& fullName) const;

  // The text of the node a path selects, or with `attribute` that attribute
  // of it. Raises error 91 when the path selects nothing.
  void SetNodeText(std::string_view path, std::string_view value);
  void SetNodeAttribute(std::string_view path, std::string_view attribute, std::string_view value);
  // The text of the first node a path selects, "" when it selects none.
  std::string Text(std::string_view path) const;

 private:
  // A value not yet made an element.
  struct Pending {
    std::string fullName;
    std::string value;
  };
  // Where the value of a name is: its element, or else its place in the
  // pending list.
  struct First {
    xml::Node element;
    std::size_t pending = 0;
  };

  void MakeElements() const;
  xml::Node Find(std::string_view path) const;
  xml::Node Select(std::string_view path) const;

  mutable xml::DOMDocument doc_;
  mutable xml::Node tag_;
  mutable std::vector<Pending> pending_;
  mutable std::unordered_map<std::string, First> firstOfName_;
};

}  // namespace Vrbex11
