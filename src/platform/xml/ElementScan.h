#pragma once
// A document's elements and texts visited in document order as they are
// read, without building its tree: a caller can count what a document holds,
// and refuse it, at the cost of one pass with little memory, before it parses
// the whole. Nothing outside the document is read, as for DOMDocument.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace xml {

struct ScannedNode {
  enum class Kind { Element, Text };
  Kind kind = Kind::Element;
  int depth = 0;          // 0 for the document element
  std::string_view name;  // an element's name; empty for a text
  // An element's attributes, those its document's own declarations give it
  // by default among them; 0 for a text.
  size_t attributes = 0;
  // A text's, CDATA section's or white space's content, or a piece of it (a
  // long text comes in pieces, each visited); empty for an element.
  std::string_view text;
};

// What a visit answers: go on, or stop the scan there.
enum class ScanStep { Continue, Stop };

// Bounds kept on the markup before the XML library sees it: the library
// checks each attribute of an element against every earlier one, and holds a
// whole tag, comment, processing instruction or declaration before it hands
// it over, so that one element of many attributes, or one vast comment,
// would cost minutes, or its size in memory, before a visit could refuse it.
// Sizes are in characters (of UTF-8 text), those of a markup's delimiters
// ("<!--" and "-->", "<?" and "?>", "<!" and ">", "<" and ">") left out.
struct ScanLimits {
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();
  // On one element, with those its document declares for it by default: the
  // library adds each default to every start tag of the element, checking it
  // against every attribute the tag has.
  size_t attributes = kNone;
  size_t tagCharacters = kNone;  // of one start or end tag, its attributes included
  size_t commentCharacters = kNone;
  size_t instructionCharacters = kNone;  // of a processing instruction
  size_t declarationCharacters = kNone;  // of a document type declaration, its internal subset included
  // The memory, in bytes, the document's tree takes once parsed whole (as a
  // DOMDocument): its nodes, attributes and namespace declarations at what
  // the library allocates for each, their texts, and its names, added up as
  // the document is read.
  size_t treeBytes = kNone;
};

struct ScanResult {
  enum class Outcome {
    Read,        // to the end, well formed
    Stopped,     // by the visit
    NotWellFormed,
    Unreadable,  // the file cannot be read
    // Not UTF-8 (by its byte order mark, its first bytes or its declaration):
    // the bounds follow the bytes as UTF-8, so no other encoding is read.
    ForeignEncoding,
    TooManyAttributes,
    TagTooLong,
    CommentTooLong,
    InstructionTooLong,
    DeclarationTooLong,
    TreeTooLarge,
  };
  Outcome outcome = Outcome::Read;
  // The library's reason, for a document that is not well formed.
  std::string reason;
  // The memory of the document's tree as far as it was read (see treeBytes).
  size_t treeBytes = 0;
  // Whether the scan went to the end of a sound document or the visit stopped it.
  bool Complete() const { return outcome == Outcome::Read || outcome == Outcome::Stopped; }
  // Whether a bound of the limits stopped the scan.
  bool Beyond() const { return outcome >= Outcome::TooManyAttributes; }
};

// Visits the elements and texts of a document text or file in UTF-8, within
// `limits`: the scan ends at the first markup beyond them, before the
// library has seen it, at a document in another encoding, and at the first
// fault of a document that is not well formed.
ScanResult ScanElements(std::string_view text, const std::function<ScanStep(const ScannedNode&)>& visit,
                        const ScanLimits& limits = {});
ScanResult ScanFileElements(const std::filesystem::path& file,
                            const std::function<ScanStep(const ScannedNode&)>& visit, const ScanLimits& limits = {});

class Scanner;

// The same scan handed its document a piece at a time by its caller, who
// reads it from where it lies: a caller that passes each piece on (to a
// parser) once the scan has taken it passes on only what was counted.
class ElementScanner {
 public:
  explicit ElementScanner(std::function<ScanStep(const ScannedNode&)> visit, const ScanLimits& limits = {});
  ~ElementScanner();
  ElementScanner(const ElementScanner&) = delete;
  ElementScanner& operator=(const ElementScanner&) = delete;

  // Takes the next piece of the document, `last` with its end; false once
  // the scan is over, the piece not taken whole: beyond the limits, not well
  // formed, or stopped by the visit.
  bool Feed(std::string_view piece, bool last);
  // The scan so far; Read once the last piece is taken.
  const ScanResult& Result() const;

 private:
  std::unique_ptr<Scanner> scanner_;
};

}  // namespace xml
