#include "xml/ElementScan.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "xml/Utf8Text.h"

namespace xml {
namespace {

using Outcome = ScanResult::Outcome;

// A document is outside input: entities are not expanded and nothing outside
// it is loaded. Texts of any length are read: a scan is how they are refused.
constexpr int kScanOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_HUGE;

// The document is handed to the parser a piece at a time, so that the scan
// keeps no more than a piece and the open elements, however large the
// document, and stops as soon as the visit says.
constexpr size_t kPiece = 64 * 1024;

std::string_view View(const xmlChar* text, size_t length) { return {reinterpret_cast<const char*>(text), length}; }

// The markup of a document followed byte by byte as it comes, ahead of the
// parser: its tags with their attributes, comments, processing instructions,
// CDATA sections and declarations, each measured against the limits.
class MarkupBounds {
 public:
  explicit MarkupBounds(const ScanLimits& limits) : limits_(limits) {}

  // Follows the next piece; the outcome of the first bound it passes, or Read.
  Outcome Follow(std::string_view piece) {
    for (size_t at = 0; at < piece.size(); ++at) {
      if (state_ == State::Content) {
        // Text is the visit's to count: only where the next markup starts matters here.
        const void* open = std::memchr(piece.data() + at, '<', piece.size() - at);
        if (!open) break;
        at = static_cast<size_t>(static_cast<const char*>(open) - piece.data());
      }
      const Outcome outcome = Step(piece[at]);
      if (outcome != Outcome::Read) return outcome;
    }
    return Outcome::Read;
  }

 private:
  enum class State { Content, Open, Bang, Comment, CData, Instruction, StartTag, EndTag, Declaration };

  Outcome Step(char c) {
    recent_ = (recent_ << 8) | static_cast<unsigned char>(c);
    const size_t counted = Counted(static_cast<unsigned char>(c));
    switch (state_) {
      case State::Content:
        return Enter(State::Open);  // the memchr above stops only at "<"
      case State::Open:
        if (c == '!' || c == '?') return Enter(c == '!' ? State::Bang : State::Instruction);
        Enter(c == '/' ? State::EndTag : State::StartTag);
        return InTag(c, counted);
      case State::Bang:
        return AfterBang(c);
      case State::Comment:
        if (Ends("-->")) return Close(2, limits_.commentCharacters, Outcome::CommentTooLong);
        return Grow(counted, limits_.commentCharacters, Outcome::CommentTooLong, 2);
      case State::CData:
        // Its text is the visit's: only its end is looked for.
        if (Ends("]]>")) Enter(State::Content);
        return Outcome::Read;
      case State::Instruction:
        if (Ends("?>")) return Close(1, limits_.instructionCharacters, Outcome::InstructionTooLong);
        return Grow(counted, limits_.instructionCharacters, Outcome::InstructionTooLong, 1);
      case State::StartTag:
      case State::EndTag:
        return InTag(c, counted);
      case State::Declaration:
        return InDeclaration(c, counted);
    }
    return Outcome::Read;
  }

  // A byte that continues no character counts as one, so that bytes the
  // library will refuse are bounded too (it holds the whole of a markup
  // before it reads any of it).
  size_t Counted(unsigned char byte) { return characters_.Starts(byte) ? 1 : 0; }

  // Starts to follow a markup of its own (or the text after one). What came
  // before it never ends it: "<!-->" and "<?>" are still open.
  Outcome Enter(State state) {
    state_ = state;
    recent_ = 0;
    length_ = 0;
    attributes_ = 0;
    quote_ = 0;
    depth_ = 0;
    nested_ = Nested::None;
    bang_.clear();
    return Outcome::Read;
  }

  // Counts a character of the markup followed; its last `closing` ones may
  // yet turn out to be the start of its closing delimiter.
  Outcome Grow(size_t counted, size_t limit, Outcome beyond, size_t closing = 0) {
    length_ += counted;
    return length_ > closing && length_ - closing > limit ? beyond : Outcome::Read;
  }

  // Ends a comment or an instruction at the ">" of its closing delimiter,
  // whose first `closing` characters were counted before the ">" showed that
  // they close it.
  Outcome Close(size_t closing, size_t limit, Outcome beyond) {
    const bool longer = length_ - closing > limit;
    Enter(State::Content);
    return longer ? beyond : Outcome::Read;
  }

  // Whether the bytes followed last end with `tail` (of at most 8 bytes).
  bool Ends(std::string_view tail) const {
    uint64_t wanted = 0;
    for (char c : tail) wanted = (wanted << 8) | static_cast<unsigned char>(c);
    const uint64_t mask = tail.size() >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * tail.size())) - 1;
    return (recent_ & mask) == wanted;
  }

  // After "<!": a comment, a CDATA section or a declaration, told by what follows.
  Outcome AfterBang(char c) {
    static constexpr std::string_view kComment = "--";
    static constexpr std::string_view kCData = "[CDATA[";
    bang_ += c;
    if (bang_ == kComment) return Enter(State::Comment);
    if (bang_ == kCData) return Enter(State::CData);
    if (kComment.starts_with(bang_) || kCData.starts_with(bang_)) return Outcome::Read;
    const std::string seen = std::move(bang_);
    Enter(State::Declaration);
    Outcome outcome = Outcome::Read;
    // What followed "<!" is ASCII but for its last byte, which starts a
    // character (or continues none) whatever it is.
    for (size_t i = 0; i < seen.size() && outcome == Outcome::Read; ++i) outcome = InDeclaration(seen[i], 1);
    return outcome;
  }

  // A start or end tag: its attributes are its "=" outside quoted values.
  Outcome InTag(char c, size_t counted) {
    if (quote_ != 0) {
      if (c == quote_) quote_ = 0;
    } else if (c == '"' || c == '\'') {
      quote_ = c;
    } else if (c == '=') {
      if (++attributes_ > limits_.attributes) return Outcome::TooManyAttributes;
    } else if (c == '>') {
      return Enter(State::Content);
    }
    return Grow(counted, limits_.tagCharacters, Outcome::TagTooLong);
  }

  // A declaration ("<!DOCTYPE ...>"): its quoted texts, its internal subset
  // in brackets, and the comments and instructions of the subset, whose
  // quotes and brackets are not the declaration's.
  Outcome InDeclaration(char c, size_t counted) {
    if (nested_ == Nested::Comment) {
      if (Ends("-->")) nested_ = Nested::None;
    } else if (nested_ == Nested::Instruction) {
      if (Ends("?>")) nested_ = Nested::None;
    } else if (quote_ != 0) {
      if (c == quote_) quote_ = 0;
    } else if (c == '"' || c == '\'') {
      quote_ = c;
    } else if (depth_ > 0 && Ends("<!--")) {
      nested_ = Nested::Comment;
      recent_ = 0;  // "<!-->" does not end it
    } else if (depth_ > 0 && Ends("<?")) {
      nested_ = Nested::Instruction;
      recent_ = 0;
    } else if (c == '[') {
      ++depth_;
    } else if (c == ']') {
      if (depth_ > 0) --depth_;
    } else if (c == '>' && depth_ == 0) {
      return Enter(State::Content);
    }
    return Grow(counted, limits_.declarationCharacters, Outcome::DeclarationTooLong);
  }

  enum class Nested { None, Comment, Instruction };

  const ScanLimits& limits_;
  State state_ = State::Content;
  uint64_t recent_ = 0;  // the last eight bytes, the latest lowest
  size_t length_ = 0;    // characters of the markup followed
  size_t attributes_ = 0;
  Utf8Characters characters_;
  char quote_ = 0;  // the quote of the value followed, 0 outside one
  int depth_ = 0;   // brackets open in a declaration
  Nested nested_ = Nested::None;
  std::string bang_;  // what followed "<!" so far
};

// Whether the library, from a document's first bytes (a byte order mark, or
// the zero bytes of a wider encoding), would read it as anything but UTF-8.
bool ForeignStart(std::string_view start) {
  if (start.size() < 4) return false;
  const xmlCharEncoding detected = xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(start.data()), 4);
  return detected != XML_CHAR_ENCODING_NONE && detected != XML_CHAR_ENCODING_UTF8;
}

// What the library allocates for a document's tree, as measured: a node
// (element, text, comment, instruction) is 120 bytes, an attribute 96 and a
// text node of its value; each allocation carries a header of 8 to 16 bytes.
constexpr size_t kNodeBytes = 128;
constexpr size_t kAttributeBytes = 240;
// A namespace declaration ("xmlns:p" or "xmlns"): its record of 48 bytes,
// beside copies of its URI and prefix (not kept in the dictionary).
constexpr size_t kNamespaceBytes = 64;
// A name's entry in the library's dictionary, beside the name itself.
constexpr size_t kNameBytes = 48;

// What the text of a text node or of an attribute's value adds to its node:
// under 16 bytes it is kept inside the node; longer, it is allocated, and a
// text that grows as it is read may take twice its length on the way.
size_t TextBytes(size_t length) { return length < 16 ? 0 : 2 * length + 16; }

// What a text copied into an allocation of its own takes (that of a comment,
// an instruction or a CDATA section, however short): its bytes, its end and
// the allocation's header, in steps of 16 bytes, 32 at least.
size_t CopiedBytes(size_t length) { return std::max<size_t>(32, (length + 1 + 8 + 15) / 16 * 16); }

// The library's errors for an encoding it cannot read, or one that
// contradicts the document's bytes.
bool EncodingError(int code) {
  return code == XML_ERR_UNKNOWN_ENCODING || code == XML_ERR_UNSUPPORTED_ENCODING || code == XML_ERR_INVALID_ENCODING;
}

}  // namespace

// The scan's state, reached from the parser's callbacks.
class Scanner {
 public:
  Scanner(std::function<ScanStep(const ScannedNode&)> visit, const ScanLimits& limits)
      : visit_(std::move(visit)), limits_(limits), bounds_(limits_) {
    std::memset(&handler_, 0, sizeof handler_);
    handler_.initialized = XML_SAX2_MAGIC;
    handler_.startDocument = &Scanner::Begin;
    handler_.attributeDecl = &Scanner::AttributeDeclared;
    handler_.startElementNs = &Scanner::Start;
    handler_.endElementNs = &Scanner::End;
    handler_.characters = &Scanner::Characters;
    handler_.ignorableWhitespace = &Scanner::Characters;
    handler_.cdataBlock = &Scanner::CData;
    handler_.comment = &Scanner::Comment;
    handler_.processingInstruction = &Scanner::Instruction;
    handler_.serror = &Scanner::Error;
    parser_ = xmlCreatePushParserCtxt(&handler_, this, nullptr, 0, nullptr);
    if (parser_) xmlCtxtUseOptions(parser_, kScanOptions);
    if (!parser_) result_.outcome = Outcome::NotWellFormed;
  }
  ~Scanner() {
    if (parser_) xmlFreeParserCtxt(parser_);
  }
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Hands the parser the next piece (`last` for the end of the document),
  // once its markup is within the limits; false once the scan is over.
  bool Feed(const char* data, size_t size, bool last) {
    if (result_.outcome != Outcome::Read) return false;
    // The bounds read the bytes as UTF-8: a document whose first bytes say
    // otherwise is refused before they follow it.
    if (!started_ && ForeignStart({data, size})) result_.outcome = Outcome::ForeignEncoding;
    started_ = true;
    if (result_.outcome != Outcome::Read) return false;
    if (const Outcome beyond = bounds_.Follow({data, size}); beyond != Outcome::Read) {
      result_.outcome = beyond;
      return false;
    }
    const int fault = xmlParseChunk(parser_, data, static_cast<int>(size), last ? 1 : 0);
    if (fault != XML_ERR_OK && result_.outcome == Outcome::Read) Finish(Outcome::NotWellFormed);
    return result_.outcome == Outcome::Read;
  }
  const ScanResult& Result() const { return result_; }
  void Unreadable() { result_.outcome = Outcome::Unreadable; }

 private:
  enum class TextKind { None, Characters, CData };

  // The parser hands every callback the scanner it was made with.
  static Scanner& Of(void* scanner) { return *static_cast<Scanner*>(scanner); }

  // Called once the XML declaration, if any, is read: a document that
  // declares another encoding than UTF-8 ends the scan before its content
  // is read in that encoding.
  static void Begin(void* context) {
    Scanner& self = Of(context);
    const xmlParserInputPtr input = self.parser_->input;
    const bool converted = input != nullptr && input->buf != nullptr && input->buf->encoder != nullptr;
    const char* declared = reinterpret_cast<const char*>(self.parser_->encoding);
    const bool utf8 = declared == nullptr || xmlStrcasecmp(self.parser_->encoding, BAD_CAST "UTF-8") == 0 ||
                      xmlStrcasecmp(self.parser_->encoding, BAD_CAST "UTF8") == 0;
    if (converted || !utf8) self.Finish(Outcome::ForeignEncoding);
  }

  // An attribute declared in the document's own declaration: each default
  // one is added to every start tag of its element, checked against every
  // attribute the tag has, so the defaults of an element count against the
  // bound on its attributes before any tag is read.
  static void AttributeDeclared(void* context, const xmlChar* element, const xmlChar*, int, int kind,
                                const xmlChar* value, xmlEnumerationPtr values) {
    xmlFreeEnumeration(values);  // the declaration's list of values is the handler's to free
    Scanner& self = Of(context);
    if (value == nullptr || kind == XML_ATTRIBUTE_IMPLIED || kind == XML_ATTRIBUTE_REQUIRED) return;
    const std::string name = reinterpret_cast<const char*>(element);
    if (++self.defaults_[name] > self.limits_.attributes) self.Finish(Outcome::TooManyAttributes);
  }

  static void Start(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int namespaces,
                    const xmlChar** declared, int attributes, int, const xmlChar** values) {
    Scanner& self = Of(context);
    self.elementBegun_ = true;
    if (static_cast<size_t>(attributes) > self.limits_.attributes) {
      self.Finish(Outcome::TooManyAttributes);
      return;
    }
    // Each attribute comes as its name, prefix, namespace, value and value's end.
    size_t bytes = kNodeBytes + static_cast<size_t>(attributes) * kAttributeBytes;
    for (int a = 0; a < attributes; ++a) bytes += TextBytes(static_cast<size_t>(values[5 * a + 4] - values[5 * a + 3]));
    // Each namespace declaration comes as its prefix (none for a default
    // namespace) and its URI.
    for (int n = 0; n < namespaces; ++n) {
      const xmlChar* prefix = declared[2 * n];
      bytes += kNamespaceBytes + CopiedBytes(static_cast<size_t>(xmlStrlen(declared[2 * n + 1])));
      if (prefix != nullptr) bytes += CopiedBytes(static_cast<size_t>(xmlStrlen(prefix)));
    }
    self.lastText_ = TextKind::None;
    if (!self.Grow(bytes)) return;
    ScannedNode node;
    node.depth = self.depth_++;
    node.name = View(localName, std::strlen(reinterpret_cast<const char*>(localName)));
    node.attributes = static_cast<size_t>(attributes);
    self.Visit(node);
  }
  static void End(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    Scanner& self = Of(context);
    --self.depth_;
    self.lastText_ = TextKind::None;
  }
  static void Characters(void* context, const xmlChar* text, int length) {
    Of(context).Text(TextKind::Characters, text, length);
  }
  static void CData(void* context, const xmlChar* text, int length) { Of(context).Text(TextKind::CData, text, length); }
  // A comment or an instruction: a node with its text.
  static void Comment(void* context, const xmlChar* text) {
    Scanner& self = Of(context);
    self.lastText_ = TextKind::None;
    self.Grow(kNodeBytes + CopiedBytes(static_cast<size_t>(xmlStrlen(text))));
  }
  static void Instruction(void* context, const xmlChar*, const xmlChar* data) { Comment(context, data); }

  // A piece of text: the library adds it to the text node before it when that
  // is of its kind, else makes a node of its own (a CDATA section's text is
  // always copied out of its node).
  void Text(TextKind kind, const xmlChar* text, int length) {
    const size_t size = static_cast<size_t>(length);
    const size_t bytes = kind == lastText_         ? TextBytes(size)
                         : kind == TextKind::CData ? kNodeBytes + CopiedBytes(size)
                                                   : kNodeBytes + TextBytes(size);
    lastText_ = kind;
    if (!Grow(bytes)) return;
    ScannedNode node;
    node.kind = ScannedNode::Kind::Text;
    node.depth = depth_;
    node.text = View(text, static_cast<size_t>(length));
    Visit(node);
  }
  // The parser's errors end the scan with their reason; they are not printed.
  // Its warnings do not, as they do not fail a parse.
  static void Error(void* context, xmlErrorPtr error) {
    Scanner& self = Of(context);
    if (error == nullptr || error->level < XML_ERR_ERROR || self.result_.outcome != Outcome::Read) return;
    std::string reason = ValidUtf8(error->message ? error->message : "");
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    // Fed in pieces, the parser says of a document that ends before its
    // first element that it has "extra content at the end"; parsed whole, it
    // is empty, as it is.
    if (error->code == XML_ERR_DOCUMENT_END && !self.elementBegun_) reason = "Document is empty";
    self.result_.reason = std::move(reason);
    self.Finish(EncodingError(error->code) ? Outcome::ForeignEncoding : Outcome::NotWellFormed);
  }

  // Adds to the memory of the document's tree, with the names the library
  // has kept so far (each in its dictionary once); false, ending the scan,
  // once that is beyond the bound.
  bool Grow(size_t bytes) {
    treeBytes_ += bytes;
    const xmlDictPtr names = parser_->dict;
    const size_t named = names ? xmlDictGetUsage(names) + static_cast<size_t>(xmlDictSize(names)) * kNameBytes : 0;
    result_.treeBytes = treeBytes_ + named;
    if (result_.treeBytes <= limits_.treeBytes) return true;
    Finish(Outcome::TreeTooLarge);
    return false;
  }

  // Ends the scan with `outcome`: the parser reads no further.
  void Finish(Outcome outcome) {
    if (result_.outcome == Outcome::Read) result_.outcome = outcome;
    xmlStopParser(parser_);
  }

  void Visit(const ScannedNode& node) {
    if (result_.outcome != Outcome::Read || visit_(node) == ScanStep::Continue) return;
    Finish(Outcome::Stopped);
  }

  const std::function<ScanStep(const ScannedNode&)> visit_;
  const ScanLimits limits_;
  MarkupBounds bounds_;
  xmlSAXHandler handler_;
  xmlParserCtxtPtr parser_ = nullptr;
  bool started_ = false;
  bool elementBegun_ = false;  // the document's first element has begun
  int depth_ = 0;
  TextKind lastText_ = TextKind::None;  // the kind of the text just read, None after other markup
  size_t treeBytes_ = 0;
  std::map<std::string, size_t> defaults_;  // default attributes declared for each element
  ScanResult result_;
};

ScanResult ScanElements(std::string_view text, const std::function<ScanStep(const ScannedNode&)>& visit,
                        const ScanLimits& limits) {
  Scanner scanner(visit, limits);
  size_t at = 0;
  do {
    const size_t piece = std::min(kPiece, text.size() - at);
    if (!scanner.Feed(text.data() + at, piece, at + piece == text.size())) break;
    at += piece;
  } while (at < text.size());
  return scanner.Result();
}

ScanResult ScanFileElements(const std::filesystem::path& file, const std::function<ScanStep(const ScannedNode&)>& visit,
                            const ScanLimits& limits) {
  Scanner scanner(visit, limits);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    scanner.Unreadable();
    return scanner.Result();
  }
  char piece[kPiece];
  for (;;) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      scanner.Unreadable();
      break;
    }
    if (!scanner.Feed(piece, static_cast<size_t>(got), got == 0) || got == 0) break;
  }
  ::close(fd);
  return scanner.Result();
}

ElementScanner::ElementScanner(std::function<ScanStep(const ScannedNode&)> visit, const ScanLimits& limits)
    : scanner_(std::make_unique<Scanner>(std::move(visit), limits)) {}
ElementScanner::~ElementScanner() = default;

bool ElementScanner::Feed(std::string_view piece, bool last) {
  return scanner_->Feed(piece.data(), piece.size(), last);
}

const ScanResult& ElementScanner::Result() const { return scanner_->Result(); }

}  // namespace xml
