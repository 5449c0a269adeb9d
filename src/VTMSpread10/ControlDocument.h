#pragma once
// The control document's grammar. The control never reads a document type
// definition from the document or from a file: it puts its own in front of
// the text and parses the whole with validation, so a document that carries
// an XML declaration or a document type declaration of its own is refused.

#include <filesystem>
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

// The longest text of a cell: what the longest editor limit (a 16-bit
// MaxLength) lets anyone type, far beyond any cell the host writes.
inline constexpr long kMaxCellCharacters = 32767;

// Why a document's grid is beyond those limits (a header set with too many
// columns, rows or cells, too many value columns, or a cell with too long a
// text); empty when it is not. Counted in one pass as the text or file is
// read, before any tree is built, and stopped at the first thing too large,
// so a document however large costs little time and memory to refuse. A text
// that is not well formed is left to the parse to report.
std::string BeyondLimits(std::string_view text);
std::string FileBeyondLimits(const std::filesystem::path& file);

// The number a text stands for as the control reads numbers: its leading
// sign, digits, decimal point and exponent, blanks ignored; 0 when it starts
// with anything else.
double NumberOf(std::string_view text);

}  // namespace VTMSpread10
