#pragma once
// The control document's grammar. The control never reads a document type
// definition from the document or from a file: it puts its own in front of
// the text and parses the whole with validation, so a document that carries
// an XML declaration or a document type declaration of its own is refused.

#include <string>
#include <string_view>

#include "xml/DOMDocument.h"

namespace VTMSpread10 {

// The 57 lines of the definition, each ended by a carriage return and a line
// feed; the document text follows the last one directly.
const std::string& DocumentTypeDefinition();

struct Validation {
  bool ok = false;
  // Why the text was refused: the parser's reason, a carriage return and a
  // line feed, and the offending source line from its first "<" on.
  std::string message;
};

// Parses the text with the definition in front and validates it.
Validation ValidateXML(std::string_view text);

// The same check, keeping what it parsed: `document` becomes the text's
// document, without the definition, when the text is valid (one parse for
// the check and the document). On failure the document is empty.
Validation LoadValidated(xml::DOMDocument& document, std::string_view text);

// The largest grid the control shows: well above the widest its host makes
// (a section of 112 rows for each of 500 spaces), and small enough that a
// section's cells stay a few tens of megabytes.
inline constexpr int kMaxGridColumns = 5000;
inline constexpr int kMaxGridRows = 2000;
inline constexpr long kMaxGridCells = 1'000'000;

// Why the document's grid is beyond those limits (a header set with too
// many columns, rows or cells, or too many value columns); empty when it is
// not. Only counts: nothing of the grid is made.
std::string BeyondLimits(const xml::Node& root);

// The number a text stands for as the control reads numbers: its leading
// sign, digits, decimal point and exponent, blanks ignored; 0 when it starts
// with anything else.
double NumberOf(std::string_view text);

}  // namespace VTMSpread10
