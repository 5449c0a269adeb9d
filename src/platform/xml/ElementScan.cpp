#include "xml/ElementScan.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace xml {
namespace {

// A document is outside input: entities are not expanded and nothing outside
// it is loaded. Texts of any length are read: a scan is how they are refused.
constexpr int kScanOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_HUGE;

// The document is handed to the parser a piece at a time, so that the scan
// keeps no more than a piece and the open elements, however large the
// document, and stops as soon as the visit says.
constexpr size_t kPiece = 64 * 1024;

std::string_view View(const xmlChar* text, size_t length) { return {reinterpret_cast<const char*>(text), length}; }

// The scan's state, reached from the parser's callbacks.
class Scanner {
 public:
  explicit Scanner(const std::function<ScanStep(const ScannedNode&)>& visit) : visit_(visit) {
    std::memset(&handler_, 0, sizeof handler_);
    handler_.initialized = XML_SAX2_MAGIC;
    handler_.startElementNs = &Scanner::Start;
    handler_.endElementNs = &Scanner::End;
    handler_.characters = &Scanner::Text;
    handler_.ignorableWhitespace = &Scanner::Text;
    handler_.cdataBlock = &Scanner::Text;
    handler_.serror = &Scanner::Error;
    parser_ = xmlCreatePushParserCtxt(&handler_, this, nullptr, 0, nullptr);
    if (parser_) xmlCtxtUseOptions(parser_, kScanOptions);
  }
  ~Scanner() {
    if (parser_) xmlFreeParserCtxt(parser_);
  }
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Hands the parser the next piece (`last` for the end of the document);
  // false once the scan is over, stopped or failed.
  bool Feed(const char* data, size_t size, bool last) {
    if (!parser_ || stopped_ || failed_) return false;
    if (xmlParseChunk(parser_, data, static_cast<int>(size), last ? 1 : 0) != XML_ERR_OK && !stopped_) failed_ = true;
    return !stopped_ && !failed_;
  }
  // The visit stopped the scan, or the document was read whole without a fault.
  bool Read() const { return stopped_ || (parser_ && !failed_); }

 private:
  // The parser hands every callback the scanner it was made with.
  static Scanner& Of(void* scanner) { return *static_cast<Scanner*>(scanner); }
  static void Start(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                    int, const xmlChar**) {
    Scanner& self = Of(context);
    ScannedNode node;
    node.depth = self.depth_++;
    node.name = View(localName, std::strlen(reinterpret_cast<const char*>(localName)));
    self.Visit(node);
  }
  static void End(void* context, const xmlChar*, const xmlChar*, const xmlChar*) { --Of(context).depth_; }
  static void Text(void* context, const xmlChar* text, int length) {
    Scanner& self = Of(context);
    ScannedNode node;
    node.kind = ScannedNode::Kind::Text;
    node.depth = self.depth_;
    node.text = View(text, static_cast<size_t>(length));
    self.Visit(node);
  }
  // The parser's errors end the scan through its result; they are not printed.
  static void Error(void* context, xmlErrorPtr) { Of(context).failed_ = true; }

  void Visit(const ScannedNode& node) {
    if (stopped_ || visit_(node) == ScanStep::Continue) return;
    stopped_ = true;
    xmlStopParser(parser_);
  }

  const std::function<ScanStep(const ScannedNode&)>& visit_;
  xmlSAXHandler handler_;
  xmlParserCtxtPtr parser_ = nullptr;
  int depth_ = 0;
  bool stopped_ = false;
  bool failed_ = false;
};

}  // namespace

bool ScanElements(std::string_view text, const std::function<ScanStep(const ScannedNode&)>& visit) {
  Scanner scanner(visit);
  size_t at = 0;
  do {
    const size_t piece = std::min(kPiece, text.size() - at);
    if (!scanner.Feed(text.data() + at, piece, at + piece == text.size())) break;
    at += piece;
  } while (at < text.size());
  return scanner.Read();
}

bool ScanFileElements(const std::filesystem::path& file, const std::function<ScanStep(const ScannedNode&)>& visit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  Scanner scanner(visit);
  char piece[kPiece];
  bool read = true;
  for (;;) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    read = got >= 0;
    if (!read || !scanner.Feed(piece, static_cast<size_t>(got), got == 0) || got == 0) break;
  }
  ::close(fd);
  return read && scanner.Read();
}

}  // namespace xml
