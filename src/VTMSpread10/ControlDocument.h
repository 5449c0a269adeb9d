#pragma once
// The control document's grammar. The control never reads a document type
// definition from the document or from a file: it puts its own in front of
// the text and parses the whole with validation, so a document that carries
// an XML declaration or a document type declaration of its own is refused.

#include <cstddef>
#include <cstdint>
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
// the check and the document). On failure the document is empty. The
// document's settings for the load hold (a text bounded by CheckLimits may
// be parsed as huge input). A text that starts with a UTF-8 byte order mark
// is read without it.
Validation LoadValidated(xml::DOMDocument& document, std::string_view text);

// The largest grid the control shows: a title column and a column for each
// of the 32767 spaces a project holds at most (the host's widest grid),
// sections of up to 2000 rows with the title row (the host's longest, of
// eight walls, has 113), and the cells of the host's longest section of the
// most spaces (32768 columns of 113 rows, 3.7 million).
inline constexpr int kMaxGridColumns = 32768;
inline constexpr int kMaxGridRows = 2000;
inline constexpr long kMaxGridCells = 4'000'000;

// The cells of one value column over all its value sets (the host's column
// holds 206 in its seven sections): ten sections of the most rows.
inline constexpr long kMaxColumnCells = 20'000;

// The whole document: its elements (a project of the most spaces makes 7.24
// million: 221 for each space) and its size (16.4 KB for each space, 538 MB;
// the row headers' lists of library elements grow with the elements, which
// a project of the most spaces has no room for in its tree).
inline constexpr long kMaxDocumentElements = 8'000'000;
inline constexpr std::uintmax_t kMaxDocumentMegabytes = 576;

// The memory the document takes once read, which the control keeps while it
// shows it: what the count adds up from its elements, attributes (21.2
// million in a project of the most spaces: 646 for each space), texts and
// names at what the XML library allocates for each. A project of the most
// spaces is counted at 6559 MiB, and the bound gives it 5 % more for names
// longer than the benchmark's (a name of up to 15 bytes is kept inside its
// node; one of 48 adds 112 bytes). Read, it takes 6.4 GB beside the host's
// text (its text is never copied), 6.7 GB with its section of the most cells
// shown; a document at every limit takes 7.0 GB (measured in the spreadsheet
// benchmark).
inline constexpr std::uintmax_t kMaxDocumentMemoryMegabytes = 6912;

// The nodes of the tree of sections: the host writes eight (the project's
// and one for each section). Each is kept in the tree view and in a record
// of its own beside its element.
inline constexpr long kMaxTreeNodes = 32768;

// How deep the elements nest: the host's nest six deep (a cell in its value
// set, in its column; a section under the project's node), whatever the
// project; the XML library's own bound on a document from outside is 256.
// Validation and the walks of a tree go down it on the stack.
inline constexpr int kMaxDepth = 256;

// The longest text of a cell: what the longest editor limit (a 16-bit
// MaxLength) lets anyone type, far beyond any cell the host writes.
inline constexpr long kMaxCellCharacters = 32767;

// The markup around them, bounded before the XML library reads it: the
// control's grammar gives an element at most nine attributes; a tag holds at
// most a list of the 32767 elements a library holds (names of 48 characters
// written out in full); the host writes no comment, instruction or
// declaration of its own.
inline constexpr size_t kMaxAttributes = 32;
inline constexpr size_t kMaxTagCharacters = 16 * 1024 * 1024;
inline constexpr size_t kMaxCommentCharacters = 65536;
inline constexpr size_t kMaxInstructionCharacters = 65536;
inline constexpr size_t kMaxDeclarationCharacters = 65536;

// What the control learns of a document as it reads it: whether it is
// beyond the limits above or in an encoding other than UTF-8 (and why), and
// whether it is XML at all.
// Counted in one pass as the text or file is read, a text before any tree
// is built, a file ahead of its parse, and stopped at the first thing too
// large, so that a document however large costs seconds to refuse, and no
// more memory than what the count allows.
struct LimitsCheck {
  std::string beyond;       // why it is refused unparsed; empty when it is not
  bool wellFormed = false;  // whether it is XML, whatever its grammar
  std::string reason;       // the XML library's reason when it is not
};
LimitsCheck CheckLimits(std::string_view text);

// A file's document counted as CheckLimits counts and parsed as LoadValidated
// parses, in one pass over its bytes: the file is opened once, and each piece
// read is counted before the parser reads it, so that what is parsed is what
// was counted, whatever happens to the file meanwhile. `validation` is the
// parse's, for a file whose count refuses nothing.
struct CountedLoad {
  LimitsCheck check;
  Validation validation;
};
CountedLoad LoadCountedFile(xml::DOMDocument& document, const std::filesystem::path& file);

// The number a text stands for as the control reads numbers: its leading
// sign, digits, decimal point and exponent, blanks ignored; 0 when it starts
// with anything else.
double NumberOf(std::string_view text);

}  // namespace VTMSpread10
