#pragma once
// A document's elements and texts visited in document order as they are
// read, without building its tree: a caller can count what a document holds,
// and refuse it, at the cost of one pass with little memory, before it parses
// the whole. Nothing outside the document is read, as for DOMDocument.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace xml {

struct ScannedNode {
  enum class Kind { Element, Text };
  Kind kind = Kind::Element;
  int depth = 0;          // 0 for the document element
  std::string_view name;  // an element's name; empty for a text
  // A text's, CDATA section's or white space's content, or a piece of it (a
  // long text comes in pieces, each visited); empty for an element.
  std::string_view text;
};

// What a visit answers: go on, or stop the scan there.
enum class ScanStep { Continue, Stop };

// Visits the elements and texts of a document text (UTF-8) or file. True when
// the visit stopped the scan or the document was read to its end; false when
// the document is not well formed (or the file cannot be read), which a
// caller leaves to the full parse to report.
bool ScanElements(std::string_view text, const std::function<ScanStep(const ScannedNode&)>& visit);
bool ScanFileElements(const std::filesystem::path& file, const std::function<ScanStep(const ScannedNode&)>& visit);

}  // namespace xml
