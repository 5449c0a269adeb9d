#pragma once
// The control document's grammar. The control never reads a document type
// definition from the document or from a file: it puts its own in front of
// the text and parses the whole with validation, so a document that carries
// an XML declaration or a document type declaration of its own is refused.

#include <string>
#include <string_view>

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

// The number a text stands for as the control reads numbers: its leading
// sign, digits, decimal point and exponent, blanks ignored; 0 when it starts
// with anything else.
double NumberOf(std::string_view text);

}  // namespace VTMSpread10
