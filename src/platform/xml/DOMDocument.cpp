#include "xml/DOMDocument.h"

#include <fcntl.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

#include "vb/Error.h"
#include "vb/ShownText.h"
#include "vb/StepHook.h"
#include "xml/FileCheck.h"
#include "xml/Utf8Text.h"

namespace xml {

namespace detail {

// The storage of one loaded (or new) document. Nodes taken out of the tree
// stay allocated until the document goes, since handles may still use them.
struct DocumentData {
  explicit DocumentData(xmlDocPtr d) : doc(d) {}
  DocumentData(const DocumentData&) = delete;
  DocumentData& operator=(const DocumentData&) = delete;
  ~DocumentData() {
    // Only the roots of detached subtrees are freed, each once; their
    // descendants go with them. Parents are read before anything is freed.
    std::sort(detached.begin(), detached.end());
    detached.erase(std::unique(detached.begin(), detached.end()), detached.end());
    std::vector<xmlNodePtr> roots;
    for (xmlNodePtr n : detached)
      if (n->parent == nullptr) roots.push_back(n);
    for (xmlNodePtr n : roots) {
      if (n->type == XML_ATTRIBUTE_NODE)
        xmlFreeProp(reinterpret_cast<xmlAttrPtr>(n));
      else
        xmlFreeNode(n);
    }
    xmlFreeDoc(doc);
  }

  // A node may be listed more than once (taken out, put back, taken out
  // again): a list costs no allocation per node, and repeats go when the
  // document does.
  void Detached(xmlNodePtr n) { detached.push_back(n); }
  void Changed() { ++version; }

  xmlDocPtr doc;
  std::vector<xmlNodePtr> detached;
  uint64_t version = 0;
};

// Where a document's text comes from: pieces held in memory, read one after
// the other as if joined, and then, for a document from a file, the file's
// bytes, each piece of them handed to the caller's check (when there is one)
// before the parser reads it. The parser reads it a buffer at a time, once,
// so that no whole copy of the text is ever made.
struct TextSource {
  std::vector<std::string_view> pieces;
  const std::filesystem::path* file = nullptr;
  const PieceCheck* check = nullptr;
};

}  // namespace detail

namespace {

// A text as a document can hold it: XML has no control character but tab
// and line breaks (a document written with one is refused when it is read
// back), and libxml2 takes a text only up to its first NUL.
std::string Writable(std::string_view text) { return vb::ShownText(text, true); }

using detail::DocumentData;
using detail::TextSource;

const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string S(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : std::string(); }
std::string Take(xmlChar* s) {
  std::string r = S(s);
  xmlFree(s);
  return r;
}

[[noreturn]] void InvalidCall(const std::string& why) { vb::Raise(vb::err::InvalidProcedureCall, why); }

void InitOnce() {
  static const bool done = [] {
    xmlInitParser();
    return true;
  }();
  (void)done;
}

// Collects what libxml2 reports while an operation runs, instead of letting
// it print to the standard error stream. Keeps the first error.
class ErrorCapture {
 public:
  // `first` is told of the first error as it is reported.
  explicit ErrorCapture(std::function<void()> first = {}) : first_(std::move(first)) {
    xmlSetStructuredErrorFunc(this, &ErrorCapture::Handler);
  }
  ~ErrorCapture() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  bool has = false;
  int code = 0;
  int line = 0;
  int column = 0;
  std::string message;

 private:
  static void Handler(void* self, xmlErrorPtr e) {
    auto* c = static_cast<ErrorCapture*>(self);
    if (c->has || e == nullptr || e->level < XML_ERR_ERROR) return;
    c->has = true;
    c->code = e->code;
    c->line = e->line;
    c->column = e->int2;
    c->message = ValidUtf8(e->message ? e->message : "");
    while (!c->message.empty() && (c->message.back() == '\n' || c->message.back() == ' ')) c->message.pop_back();
    if (c->first_) c->first_();
  }

  std::function<void()> first_;
};

bool IsBlank(const xmlChar* s) {
  if (!s) return true;
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
  return true;
}

// Text nodes of white space only are not part of the document unless the
// caller asked to keep them or xml:space="preserve" is in force.
void DropBlankText(xmlNodePtr parent) {
  xmlNodePtr child = parent->children;
  while (child) {
    xmlNodePtr next = child->next;
    if (child->type == XML_TEXT_NODE && IsBlank(child->content) && xmlNodeGetSpacePreserve(parent) != 1) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      DropBlankText(child);
    }
    child = next;
  }
}

// The pseudo-attributes of a leading XML declaration, or nothing.
std::optional<std::string> DeclarationOf(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.size() < 6 || !text.starts_with("<?xml")) return std::nullopt;
  const char c = text[5];
  if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return std::nullopt;
  const auto end = text.find("?>");
  if (end == std::string_view::npos) return std::nullopt;
  std::string body(text.substr(6, end - 6));
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back()))) body.pop_back();
  size_t first = 0;
  while (first < body.size() && std::isspace(static_cast<unsigned char>(body[first]))) ++first;
  return body.substr(first);
}

bool IsDeclaration(xmlNodePtr n) {
  return n && n->type == XML_PI_NODE && xmlStrEqual(n->name, BAD_CAST "xml");
}

// The value of one pseudo-attribute ("encoding") of a declaration's text.
std::optional<std::string> PseudoAttribute(const std::string& decl, std::string_view name, size_t* start = nullptr,
                                           size_t* stop = nullptr) {
  size_t at = 0;
  while ((at = decl.find(name, at)) != std::string::npos) {
    const bool wordStart = at == 0 || std::isspace(static_cast<unsigned char>(decl[at - 1]));
    size_t p = at + name.size();
    while (p < decl.size() && std::isspace(static_cast<unsigned char>(decl[p]))) ++p;
    if (wordStart && p < decl.size() && decl[p] == '=') {
      ++p;
      while (p < decl.size() && std::isspace(static_cast<unsigned char>(decl[p]))) ++p;
      if (p < decl.size() && (decl[p] == '"' || decl[p] == '\'')) {
        const auto close = decl.find(decl[p], p + 1);
        if (close != std::string::npos) {
          if (start) *start = at;
          if (stop) *stop = close + 1;
          return decl.substr(p + 1, close - p - 1);
        }
      }
    }
    at += name.size();
  }
  return std::nullopt;
}

// A document's text is Unicode, so its declaration names no byte encoding.
std::string DeclarationText(xmlNodePtr decl) {
  std::string body = S(decl->content);
  size_t start = 0, stop = 0;
  if (PseudoAttribute(body, "encoding", &start, &stop)) {
    while (start > 0 && std::isspace(static_cast<unsigned char>(body[start - 1]))) --start;
    body.erase(start, stop - start);
  }
  return "<?xml " + body + "?>";
}

// A node's text as the library's writer gives it, held in pieces and joined
// once at the end: a document's text may be as large as its tree allows, and
// a string grown as it is written holds its text twice while it grows.
class WrittenText {
 public:
  // Appends a node written as XML.
  void Write(xmlNodePtr n) {
    if (IsDeclaration(n)) {
      Add(DeclarationText(n));
      return;
    }
    xmlSaveCtxtPtr save = xmlSaveToIO(&WrittenText::Append, nullptr, this, "UTF-8", XML_SAVE_NO_DECL);
    if (!save) vb::Raise(vb::err::OutOfMemory);
    xmlSaveTree(save, n);
    xmlSaveClose(save);
  }
  void Add(std::string_view text) {
    if (pieces_.empty() || pieces_.back().size() + text.size() > kPieceBytes) pieces_.emplace_back();
    pieces_.back().append(text);
  }
  // The whole text; each piece goes once it is copied, so that the text is
  // held once and a piece beside it.
  std::string Joined() && {
    if (pieces_.size() == 1) return std::move(pieces_.front());
    size_t size = 0;
    for (const std::string& piece : pieces_) size += piece.size();
    std::string text;
    text.reserve(size);
    for (std::string& piece : pieces_) {
      text += piece;
      std::string().swap(piece);
    }
    return text;
  }

 private:
  static constexpr size_t kPieceBytes = 16 * 1024 * 1024;
  static int Append(void* self, const char* bytes, int length) {
    static_cast<WrittenText*>(self)->Add({bytes, static_cast<size_t>(length)});
    return length;
  }
  std::vector<std::string> pieces_;
};

std::string Serialize(xmlNodePtr n) {
  WrittenText written;
  written.Write(n);
  std::string r = std::move(written).Joined();
  if (n->type == XML_ATTRIBUTE_NODE && !r.empty() && r.front() == ' ') r.erase(0, 1);
  return r;
}

// Puts `child` under `parent`, before `before` (at the end when null). Done
// by hand because libxml2's own insertions merge adjacent text nodes and free
// the one inserted, which would leave its handle dangling.
void Link(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before) {
  xmlUnlinkNode(child);
  child->parent = parent;
  if (before) {
    child->next = before;
    child->prev = before->prev;
    if (before->prev)
      before->prev->next = child;
    else
      parent->children = child;
    before->prev = child;
  } else {
    child->next = nullptr;
    child->prev = parent->last;
    if (parent->last)
      parent->last->next = child;
    else
      parent->children = child;
    parent->last = child;
  }
}

bool IsAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr n) {
  for (; n; n = n->parent)
    if (n == candidate) return true;
  return false;
}

std::string TypeName(xmlNodePtr n) {
  switch (n->type) {
    case XML_TEXT_NODE: return "text";
    case XML_CDATA_SECTION_NODE: return "CDATA section";
    case XML_COMMENT_NODE: return "comment";
    case XML_PI_NODE: return "processing instruction";
    case XML_ATTRIBUTE_NODE: return "attribute";
    case XML_DOCUMENT_NODE: return "document";
    default: return "this type of";
  }
}

// The characters of a failed document's source line kept for its error: a
// line of up to kWholeLine characters whole when the error lies in them,
// else those before the error's column back to kLineBeforeError and after it
// to kLineAfterError, so that a document written on one line does not come
// back whole.
constexpr long kWholeLine = 1000;
constexpr long kLineBeforeError = 400;
constexpr long kLineAfterError = 100;

// Where the next byte of a text lies: its line (from 1) and the characters
// of the line before it.
struct TextPosition {
  int line = 1;
  long characters = 0;
  Utf8Characters reading;

  // Steps over a byte; the character it belongs to (from 0), -1 for a line's end.
  long Step(unsigned char byte) {
    if (byte == '\n') {
      ++line;
      characters = 0;
      reading = {};
      return -1;
    }
    if (reading.Starts(byte)) ++characters;
    return characters - 1;
  }
};

// The line an error quotes, taken from the bytes the parser read: the bytes
// it read last are kept (as many as it may read beyond where it finds an
// error), and once the error is found, those of its line around it, with
// the bytes read after it up to the quote's end.
class ErrorLine {
 public:
  void Add(std::string_view bytes) {
    if (quoting_) {
      for (const char c : bytes)
        if (quoting_) Quote(static_cast<unsigned char>(c));
      return;
    }
    recent_.append(bytes);
    if (recent_.size() > 2 * kRecentBytes) Drop(recent_.size() - kRecentBytes);
  }

  // The first error lies at character `column` (from 1) of line `line`
  // (from 1) of the bytes added so far.
  void Found(int line, int column) {
    line_ = line;
    const bool whole = column + kLineAfterError <= kWholeLine;
    first_ = whole ? 0 : column - kLineBeforeError;
    last_ = whole ? kWholeLine : column + kLineAfterError;
    quoting_ = line > 0;
    position_ = recentStart_;
    const std::string recent = std::move(recent_);
    Add(recent);
  }
  // Whether the quote waits for bytes after those read so far.
  bool Quoting() const { return quoting_; }

  // The quote, valid UTF-8; "..." stands for what is cut after it.
  std::string Text() const {
    std::string text = ValidUtf8(quote_);
    if (cut_) return text + "...";
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
  }

 private:
  // Bytes kept: the parser reads at most a few thousand ahead of where it is.
  static constexpr size_t kRecentBytes = 64 * 1024;

  // Lets go of the first `count` bytes kept, and of the rest of a character
  // they end inside. The parser has read them without an error, so they are
  // UTF-8: their characters are the bytes that continue none.
  void Drop(size_t count) {
    while (count < recent_.size() && (recent_[count] & 0xC0) == 0x80) ++count;
    const std::string_view dropped(recent_.data(), count);
    const size_t lastEnd = dropped.rfind('\n');
    const std::string_view lastLine = lastEnd == std::string_view::npos ? dropped : dropped.substr(lastEnd + 1);
    const long characters = std::count_if(lastLine.begin(), lastLine.end(), [](char c) { return (c & 0xC0) != 0x80; });
    recentStart_.line += static_cast<int>(std::count(dropped.begin(), dropped.end(), '\n'));
    recentStart_.characters = (lastEnd == std::string_view::npos ? recentStart_.characters : 0) + characters;
    recentStart_.reading = {};
    recent_.erase(0, count);
  }

  void Quote(unsigned char byte) {
    const int line = position_.line;
    const long character = position_.Step(byte);
    if (line < line_) return;
    if (line > line_ || character < 0) {
      quoting_ = false;
      return;
    }
    if (character >= last_) {
      cut_ = true;
      quoting_ = false;
      return;
    }
    if (character >= first_) quote_ += static_cast<char>(byte);
  }

  std::string recent_;
  TextPosition recentStart_;  // of the first byte kept
  bool quoting_ = false;
  TextPosition position_;  // of the next byte quoted
  int line_ = 0;
  long first_ = 0, last_ = 0;  // the characters quoted: [first_, last_)
  std::string quote_;
  bool cut_ = false;
};

// Hands the parser the text of a source as it reads it: the library would
// otherwise copy the whole text before it parses it, however large. Each
// byte is read once: what the parser reads is what the source's check took,
// and what its error quotes. It keeps the document's first bytes until they
// hold the end of a leading XML declaration, whose text the document keeps.
class TextReader {
 public:
  explicit TextReader(const TextSource& source) : pieces_(source.pieces), check_(source.check) {
    if (!source.file) return;
    // Not blocked by a name that is not a regular file (a pipe would wait
    // for a writer), and only a regular file is read.
    fd_ = ::open(source.file->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status = {};
    if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
    opened_ = fd_ >= 0;
    afterPrefix_ = std::any_of(pieces_.begin(), pieces_.end(), [](std::string_view p) { return !p.empty(); });
  }
  ~TextReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool Opened() const { return opened_; }
  std::string_view Start() const { return start_; }
  // Whether the check refused a piece, or the file could not be read.
  bool Refused() const { return refused_; }
  bool Unreadable() const { return unreadable_; }

  static int Read(void* context, char* buffer, int length) {
    auto& reader = *static_cast<TextReader*>(context);
    if (reader.stopped_) return -1;
    const ssize_t given = reader.Next(buffer, static_cast<size_t>(length));
    if (given <= 0) return static_cast<int>(given);
    reader.line_.Add({buffer, static_cast<size_t>(given)});
    reader.Keep({buffer, static_cast<size_t>(given)});
    return static_cast<int>(given);
  }

  // The parser found the text's first error there: it is handed nothing more.
  void ErrorAt(int line, int column) {
    stopped_ = true;
    line_.Found(line, column);
  }
  std::string ErrorText() const { return line_.Text(); }

  // Reads on after a parse that ended before the text did: as far as the
  // error's quote goes, and to the end for a check that has not refused.
  void Finish() {
    char chunk[16384];
    while ((check_ && !checked_) || line_.Quoting()) {
      const ssize_t got = Next(chunk, sizeof chunk);
      if (got <= 0) break;
      line_.Add({chunk, static_cast<size_t>(got)});
    }
  }

 private:
  // The text's next bytes, at most `length`: none at its end, -1 when they
  // cannot be read or the check refuses them.
  ssize_t Next(char* buffer, size_t length) {
    while (next_ < pieces_.size() && pieces_[next_].empty()) ++next_;
    if (next_ < pieces_.size()) {
      std::string_view& piece = pieces_[next_];
      const size_t given = std::min(piece.size(), length);
      std::memcpy(buffer, piece.data(), given);
      piece.remove_prefix(given);
      return static_cast<ssize_t>(given);
    }
    if (fd_ < 0) return 0;
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, length);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        unreadable_ = true;
        return -1;
      }
      if (!Checked({buffer, static_cast<size_t>(got)})) return -1;
      const size_t mark = FileStart({buffer, static_cast<size_t>(got)});
      if (mark == 0) return got;
      std::memmove(buffer, buffer + mark, static_cast<size_t>(got) - mark);
      if (static_cast<size_t>(got) > mark) return got - static_cast<ssize_t>(mark);
    }
  }

  // Hands the check the file's next bytes (none at its end); false when it
  // refuses them.
  bool Checked(std::string_view bytes) {
    if (!check_ || checked_) return true;
    const bool last = bytes.empty();
    checked_ = last;
    if ((*check_)(bytes, last)) return true;
    checked_ = refused_ = true;
    return false;
  }

  // The bytes of a UTF-8 byte order mark that start a file read after a
  // prefix: it says how the file's bytes are written, and after the prefix
  // it would be a character of the document where none may stand.
  size_t FileStart(std::string_view bytes) {
    const bool first = !fileStarted_;
    fileStarted_ = true;
    return first && afterPrefix_ && bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  }

  // The start is kept while it may still be a declaration that has not
  // ended, and no longer than any declaration the program reads (a few
  // pseudo-attributes): a document that opens one and never ends it is not
  // held whole.
  void Keep(std::string_view given) {
    if (!keeping_) return;
    start_.append(given);
    std::string_view start = start_;
    if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
    const std::string_view opening = "<?xml";
    const bool mayBeDeclaration = start.size() < opening.size() ? opening.starts_with(start) : start.starts_with(opening);
    keeping_ = mayBeDeclaration && start.find("?>") == std::string_view::npos && start_.size() < kLongestDeclaration;
    if (!mayBeDeclaration) start_.clear();
  }
  static constexpr size_t kLongestDeclaration = 64 * 1024;

  std::vector<std::string_view> pieces_;
  size_t next_ = 0;
  const PieceCheck* check_;
  int fd_ = -1;
  bool opened_ = true;
  bool afterPrefix_ = false;
  bool fileStarted_ = false;
  bool checked_ = false;  // the check has refused a piece or been told the end
  bool refused_ = false;
  bool unreadable_ = false;
  bool stopped_ = false;
  ErrorLine line_;
  std::string start_;
  bool keeping_ = true;
};

}  // namespace

// ---- Node ----

_xmlNode* Node::Checked() const {
  if (!node_) vb::Raise(vb::err::ObjectVariableNotSet);
  return node_;
}

NodeType Node::nodeType() const {
  switch (Checked()->type) {
    case XML_ELEMENT_NODE: return NodeType::Element;
    case XML_ATTRIBUTE_NODE: return NodeType::Attribute;
    case XML_TEXT_NODE: return NodeType::Text;
    case XML_CDATA_SECTION_NODE: return NodeType::CDATASection;
    case XML_ENTITY_REF_NODE: return NodeType::EntityReference;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL: return NodeType::Entity;
    case XML_PI_NODE: return NodeType::ProcessingInstruction;
    case XML_COMMENT_NODE: return NodeType::Comment;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return NodeType::Document;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE: return NodeType::DocumentType;
    case XML_DOCUMENT_FRAG_NODE: return NodeType::DocumentFragment;
    default: return NodeType::Notation;
  }
}

std::string Node::nodeName() const {
  xmlNodePtr n = Checked();
  switch (n->type) {
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE: return "#document";
    case XML_DOCUMENT_FRAG_NODE: return "#document-fragment";
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
      if (n->ns && n->ns->prefix) return S(n->ns->prefix) + ":" + S(n->name);
      return S(n->name);
    default: return S(n->name);
  }
}

std::string Node::baseName() const {
  xmlNodePtr n = Checked();
  if (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE || n->type == XML_PI_NODE) return S(n->name);
  return {};
}

std::optional<std::string> Node::nodeValue() const {
  xmlNodePtr n = Checked();
  switch (n->type) {
    case XML_ATTRIBUTE_NODE: return text();
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return S(n->content);
    default: return std::nullopt;
  }
}

void Node::SetNodeValue(std::string_view value) {
  xmlNodePtr n = Checked();
  switch (n->type) {
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: SetText(value); return;
    default: InvalidCall("A " + TypeName(n) + " node has no value to set.");
  }
}

std::string Node::text() const {
  xmlNodePtr n = Checked();
  if (IsDeclaration(n)) return S(n->content);
  return Take(xmlNodeGetContent(n));
}

void Node::SetText(std::string_view value) {
  xmlNodePtr n = Checked();
  const std::string v = Writable(value);
  switch (n->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      // These hold their text as it stands (no entity references).
      xmlNodeSetContent(n, X(v));
      break;
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
      while (xmlNodePtr child = n->children) {
        xmlUnlinkNode(child);
        doc_->Detached(child);
      }
      if (!v.empty() || n->type == XML_ATTRIBUTE_NODE) {
        xmlNodePtr t = xmlNewDocText(n->doc, X(v));
        if (!t) vb::Raise(vb::err::OutOfMemory);
        Link(n, t, nullptr);
      }
      break;
    }
    default: InvalidCall("The text of a " + TypeName(n) + " node cannot be set.");
  }
  doc_->Changed();
}

std::string Node::xml() const {
  xmlNodePtr n = Checked();
  if (n->type != XML_DOCUMENT_NODE) return Serialize(n);
  WrittenText written;
  for (xmlNodePtr c = n->children; c; c = c->next) {
    written.Write(c);
    written.Add("\n");
  }
  return std::move(written).Joined();
}

Node Node::parentNode() const {
  xmlNodePtr n = Checked();
  if (n->type == XML_ATTRIBUTE_NODE || !n->parent) return {};
  return {doc_, n->parent};
}
Node Node::firstChild() const {
  xmlNodePtr c = Checked()->children;
  return c ? Node(doc_, c) : Node();
}
Node Node::lastChild() const {
  xmlNodePtr c = Checked()->last;
  return c ? Node(doc_, c) : Node();
}
Node Node::nextSibling() const {
  xmlNodePtr n = Checked();
  if (n->type == XML_ATTRIBUTE_NODE || !n->next) return {};
  return {doc_, n->next};
}
Node Node::previousSibling() const {
  xmlNodePtr n = Checked();
  if (n->type == XML_ATTRIBUTE_NODE || !n->prev) return {};
  return {doc_, n->prev};
}
bool Node::hasChildNodes() const { return Checked()->children != nullptr; }

NodeList Node::childNodes() const {
  Checked();
  return NodeList(*this);
}

NamedNodeMap Node::attributes() const {
  if (Checked()->type != XML_ELEMENT_NODE) return NamedNodeMap(Node());
  return NamedNodeMap(*this);
}

std::optional<std::string> Node::getAttribute(std::string_view name) const {
  xmlNodePtr n = Checked();
  if (n->type != XML_ELEMENT_NODE) InvalidCall("Only an element has attributes.");
  xmlAttrPtr a = xmlHasProp(n, X(std::string(name)));
  if (!a) return std::nullopt;
  return Take(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a)));
}

void Node::setAttribute(std::string_view name, std::string_view value) {
  xmlNodePtr n = Checked();
  if (n->type != XML_ELEMENT_NODE) InvalidCall("Only an element has attributes.");
  const std::string nm(name);
  if (xmlValidateName(X(nm), 0) != 0) InvalidCall("'" + nm + "' is not a valid attribute name.");
  if (xmlAttrPtr existing = xmlHasProp(n, X(nm))) {
    Node(doc_, reinterpret_cast<xmlNodePtr>(existing)).SetText(value);
    return;
  }
  if (!xmlNewProp(n, X(nm), X(Writable(value)))) vb::Raise(vb::err::OutOfMemory);
  doc_->Changed();
}

void Node::removeAttribute(std::string_view name) {
  xmlNodePtr n = Checked();
  if (n->type != XML_ELEMENT_NODE) InvalidCall("Only an element has attributes.");
  if (xmlAttrPtr a = xmlHasProp(n, X(std::string(name)))) {
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
    doc_->Detached(reinterpret_cast<xmlNodePtr>(a));
    doc_->Changed();
  }
}

Node Node::appendChild(const Node& child) { return insertBefore(child, Node()); }

Node Node::insertBefore(const Node& child, const Node& reference) {
  xmlNodePtr parent = Checked();
  xmlNodePtr c = child.Checked();
  if (child.doc_ != doc_) InvalidCall("The node belongs to another document.");
  if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE)
    InvalidCall("A " + TypeName(parent) + " node cannot have children.");
  if (c->type == XML_ATTRIBUTE_NODE || c->type == XML_DOCUMENT_NODE || c->type == XML_DTD_NODE)
    InvalidCall("A " + TypeName(c) + " node cannot be inserted here.");
  if (IsAncestorOrSelf(c, parent)) InvalidCall("A node cannot be inserted into itself or its own descendants.");
  xmlNodePtr before = reference ? reference.Checked() : nullptr;
  if (before && before->parent != parent) InvalidCall("The reference node is not a child of this node.");
  if (parent->type == XML_DOCUMENT_NODE) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
      InvalidCall("Text cannot stand outside the document element.");
    if (c->type == XML_ELEMENT_NODE) {
      xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent));
      if (root && root != c) InvalidCall("Only one top level element is allowed in an XML document.");
    }
    if (IsDeclaration(c) && before != parent->children)
      InvalidCall("The XML declaration must be the first node of the document.");
  }
  if (c == before) return child;
  Link(parent, c, before);
  doc_->Changed();
  return child;
}

Node Node::removeChild(const Node& child) {
  xmlNodePtr parent = Checked();
  xmlNodePtr c = child.Checked();
  if (c->parent != parent || c->type == XML_ATTRIBUTE_NODE) InvalidCall("The node is not a child of this node.");
  xmlUnlinkNode(c);
  doc_->Detached(c);
  doc_->Changed();
  return child;
}

Node Node::replaceChild(const Node& child, const Node& old) {
  xmlNodePtr parent = Checked();
  xmlNodePtr o = old.Checked();
  if (o->parent != parent || o->type == XML_ATTRIBUTE_NODE) InvalidCall("The node is not a child of this node.");
  if (child == old) return old;
  // The old node goes first, so a new document element may take its place.
  const Node next = old.nextSibling();
  removeChild(old);
  try {
    insertBefore(child, next);
  } catch (...) {
    insertBefore(old, next);
    throw;
  }
  return old;
}

Node Node::cloneNode(bool deep) const {
  xmlNodePtr n = Checked();
  xmlNodePtr copy = nullptr;
  if (n->type == XML_ATTRIBUTE_NODE)
    copy = reinterpret_cast<xmlNodePtr>(xmlCopyProp(nullptr, reinterpret_cast<xmlAttrPtr>(n)));
  else if (n->type == XML_DOCUMENT_NODE || n->type == XML_DTD_NODE)
    InvalidCall("Copy a document by loading its text into a new document.");
  else
    copy = xmlDocCopyNode(n, n->doc, deep ? 1 : 2);
  if (!copy) vb::Raise(vb::err::OutOfMemory);
  doc_->Detached(copy);
  return {doc_, copy};
}

NodeList Node::selectNodes(std::string_view xpath) const {
  xmlNodePtr n = Checked();
  const std::string expr(xpath);
  ErrorCapture errors;
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc_->doc);
  if (!ctx) vb::Raise(vb::err::OutOfMemory);
  ctx->node = n;
  xmlXPathObjectPtr result = xmlXPathEvalExpression(X(expr), ctx);
  xmlXPathFreeContext(ctx);
  if (!result) InvalidCall("Invalid XPath expression '" + expr + "': " + errors.message);
  std::vector<Node> nodes;
  if (result->type != XPATH_NODESET) {
    xmlXPathFreeObject(result);
    InvalidCall("The XPath expression '" + expr + "' does not select nodes.");
  }
  if (xmlNodeSetPtr set = result->nodesetval) {
    nodes.reserve(set->nodeNr);
    for (int i = 0; i < set->nodeNr; ++i)
      if (set->nodeTab[i]->type != XML_NAMESPACE_DECL) nodes.push_back(Node(doc_, set->nodeTab[i]));
  }
  xmlXPathFreeObject(result);
  return NodeList(std::move(nodes));
}

Node Node::selectSingleNode(std::string_view xpath) const {
  NodeList list = selectNodes(xpath);
  return list.item(0);
}

// ---- NodeList ----

const std::vector<Node>& NodeList::Nodes() const {
  if (parent_ && seenVersion_ != parent_.doc_->version) {
    nodes_.clear();
    for (xmlNodePtr c = parent_.node_->children; c; c = c->next) nodes_.push_back(Node(parent_.doc_, c));
    seenVersion_ = parent_.doc_->version;
  }
  return nodes_;
}

int32_t NodeList::length() const { return static_cast<int32_t>(Nodes().size()); }

Node NodeList::item(int32_t index) const {
  const auto& nodes = Nodes();
  if (index < 0 || index >= static_cast<int32_t>(nodes.size())) return {};
  return nodes[index];
}

Node NodeList::nextNode() {
  Node n = item(cursor_);
  if (n) ++cursor_;
  return n;
}

// ---- NamedNodeMap ----

int32_t NamedNodeMap::length() const {
  int32_t count = 0;
  for (xmlAttrPtr a = element_.Checked()->properties; a; a = a->next) ++count;
  return count;
}

Node NamedNodeMap::item(int32_t index) const {
  int32_t i = 0;
  for (xmlAttrPtr a = element_.Checked()->properties; a; a = a->next, ++i)
    if (i == index) return {element_.doc_, reinterpret_cast<xmlNodePtr>(a)};
  return {};
}

Node NamedNodeMap::getNamedItem(std::string_view name) const {
  xmlAttrPtr a = xmlHasProp(element_.Checked(), X(std::string(name)));
  return a ? Node(element_.doc_, reinterpret_cast<xmlNodePtr>(a)) : Node();
}

// ---- DOMDocument ----

DOMDocument::DOMDocument() { Clear(); }

void DOMDocument::Clear() {
  InitOnce();
  xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
  if (!d) vb::Raise(vb::err::OutOfMemory);
  doc_ = std::make_shared<DocumentData>(d);
  node_ = reinterpret_cast<xmlNodePtr>(d);
}

void DOMDocument::setProperty(std::string_view name, std::string_view value) {
  if (name == "SelectionLanguage") {
    if (value != "XPath") InvalidCall("Only XPath selections are offered.");
    return;
  }
  if (name == "SelectionNamespaces") return;
  InvalidCall("Unknown document property '" + std::string(name) + "'.");
}

bool DOMDocument::load(const std::filesystem::path& path) { return load({}, path); }

bool DOMDocument::load(std::string_view prefix, const std::filesystem::path& path) {
  const TextSource source{{prefix}, &path, FileCheck::Current()};
  // A prefix is the caller's own text: the document is read as UTF-8 from it.
  return Parse(source, path.string(), prefix.empty() ? nullptr : "UTF-8");
}

bool DOMDocument::loadXML(std::string_view text) { return loadXML({text}); }

bool DOMDocument::loadXML(std::initializer_list<std::string_view> pieces) {
  return Parse(TextSource{pieces, nullptr}, std::string(), "UTF-8");
}

namespace {

// Validation against the document's own DTD only, as the document is
// parsed: it starts once the DTD is read (the library would load an
// external DTD the document names, which nothing asks for here).
void ValidateFromHere(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  static_cast<xmlParserCtxtPtr>(context)->validate = 1;
}

// The library's look-up of an entity a document refers to, without the text
// of an external one, which a validating parser would otherwise read.
xmlEntityPtr EntityUnread(void* context, const xmlChar* name) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  const int validate = std::exchange(parser->validate, 0);
  xmlEntityPtr entity = xmlSAX2GetEntity(context, name);
  parser->validate = validate;
  return entity;
}

// A parser context freed when it goes.
struct ParserContext {
  ParserContext() : parser(xmlNewParserCtxt()) {
    if (!parser) vb::Raise(vb::err::OutOfMemory);
  }
  ~ParserContext() { xmlFreeParserCtxt(parser); }
  ParserContext(const ParserContext&) = delete;
  ParserContext& operator=(const ParserContext&) = delete;
  xmlParserCtxtPtr parser;
};

}  // namespace

bool DOMDocument::Parse(const TextSource& source, const std::string& url, const char* encoding) {
  InitOnce();
  parseError_ = ParseError{};
  parseError_.url = url;
  TextReader reader(source);
  if (!reader.Opened()) {
    Clear();
    parseError_.errorCode = -2146697210;  // the object (file) was not found
    parseError_.reason = "The system cannot locate the object specified.";
    return false;
  }
  // A document is outside input: entities are not expanded and nothing
  // outside the text is loaded (an external entity or DTD could read any
  // file and carry its text into what the program writes). Short texts are
  // kept inside their nodes, which saves an allocation for each.
  const int options = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_COMPACT | (hugeInput_ ? XML_PARSE_HUGE : 0);
  vb::ReachStep("XML parse");

  ParserContext context;
  xmlParserCtxtPtr parser = context.parser;
  parser->sax->externalSubset = validateOnParse_ ? &ValidateFromHere : nullptr;
  parser->sax->getEntity = &EntityUnread;
  // The first error ends the parse: the parser is handed no more of the
  // text, and the error's line is quoted from the bytes it has read, where
  // the parser stands (a validity error names the line of its element's
  // start, a text given without a name).
  int line = 0, column = 0;
  ErrorCapture errors([&] {
    if (parser->input) {
      line = parser->input->line;
      column = parser->input->col;
    }
    reader.ErrorAt(line, column);
  });
  // The library walks every earlier node for an error of a named document
  // that the parser does not name: the parser names the file it reads, and
  // a text has no name.
  xmlDocPtr d = xmlCtxtReadIO(parser, &TextReader::Read, nullptr, &reader, url.empty() ? nullptr : url.c_str(),
                              encoding, options);
  reader.Finish();
  const bool valid = d != nullptr && !errors.has && !reader.Refused();
  if (!valid) {
    if (d) xmlFreeDoc(d);
    Clear();
    if (reader.Unreadable()) {
      parseError_.errorCode = -2146697211;  // the object (file) could not be read
      parseError_.reason = "The file cannot be read.";
      return false;
    }
    parseError_.errorCode = errors.code ? errors.code : -1;
    parseError_.reason = errors.has ? errors.message : "The document is not valid.";
    parseError_.line = line;
    parseError_.linepos = column;
    parseError_.srcText = reader.ErrorText();
    return false;
  }
  if (!preserveWhiteSpace_)
    for (xmlNodePtr c = d->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) DropBlankText(c);
  if (auto decl = DeclarationOf(reader.Start())) {
    xmlNodePtr pi = xmlNewDocPI(d, BAD_CAST "xml", X(*decl));
    Link(reinterpret_cast<xmlNodePtr>(d), pi, d->children);
  }
  doc_ = std::make_shared<DocumentData>(d);
  node_ = reinterpret_cast<xmlNodePtr>(d);
  return true;
}

void DOMDocument::save(const std::filesystem::path& path) const {
  xmlDocPtr d = doc_->doc;
  std::string encoding = "UTF-8";
  if (IsDeclaration(d->children))
    if (auto e = PseudoAttribute(S(d->children->content), "encoding")) encoding = *e;
  ErrorCapture errors;
  xmlSaveCtxtPtr save = xmlSaveToFilename(path.c_str(), encoding.c_str(), XML_SAVE_NO_DECL);
  if (!save) vb::Raise(vb::err::PathFileAccessError, "Cannot write '" + path.string() + "'. " + errors.message);
  const long written = xmlSaveDoc(save, d);
  const int closed = xmlSaveClose(save);
  if (written < 0 || closed < 0 || errors.has)
    vb::Raise(vb::err::PathFileAccessError, "Cannot write '" + path.string() + "'. " + errors.message);
}

Node DOMDocument::documentElement() const {
  xmlNodePtr root = xmlDocGetRootElement(doc_->doc);
  return root ? Node(doc_, root) : Node();
}

Node DOMDocument::createElement(std::string_view name) {
  const std::string nm(name);
  if (xmlValidateName(X(nm), 0) != 0) InvalidCall("'" + nm + "' is not a valid element name.");
  xmlNodePtr n = xmlNewDocNode(doc_->doc, nullptr, X(nm), nullptr);
  if (!n) vb::Raise(vb::err::OutOfMemory);
  doc_->Detached(n);
  return {doc_, n};
}

Node DOMDocument::createTextNode(std::string_view text) {
  xmlNodePtr n = xmlNewDocText(doc_->doc, X(Writable(text)));
  if (!n) vb::Raise(vb::err::OutOfMemory);
  doc_->Detached(n);
  return {doc_, n};
}

Node DOMDocument::createComment(std::string_view text) {
  xmlNodePtr n = xmlNewDocComment(doc_->doc, X(Writable(text)));
  if (!n) vb::Raise(vb::err::OutOfMemory);
  doc_->Detached(n);
  return {doc_, n};
}

Node DOMDocument::createCDATASection(std::string_view text) {
  const std::string writable = Writable(text);
  xmlNodePtr n =
      xmlNewCDataBlock(doc_->doc, reinterpret_cast<const xmlChar*>(writable.data()), static_cast<int>(writable.size()));
  if (!n) vb::Raise(vb::err::OutOfMemory);
  doc_->Detached(n);
  return {doc_, n};
}

Node DOMDocument::createProcessingInstruction(std::string_view target, std::string_view data) {
  const std::string t(target);
  if (xmlValidateName(X(t), 0) != 0) InvalidCall("'" + t + "' is not a valid processing instruction target.");
  xmlNodePtr n = xmlNewDocPI(doc_->doc, X(t), X(std::string(data)));
  if (!n) vb::Raise(vb::err::OutOfMemory);
  doc_->Detached(n);
  return {doc_, n};
}

// ---- File checks ----

namespace {
thread_local const PieceCheck* currentCheck = nullptr;
}  // namespace

FileCheck::FileCheck(const PieceCheck& check) : previous_(std::exchange(currentCheck, &check)) {}
FileCheck::~FileCheck() { currentCheck = previous_; }
const PieceCheck* FileCheck::Current() { return currentCheck; }

// ---- XPath literals ----

std::string XPathLiteral(std::string_view value) {
  if (value.find('\'') == std::string_view::npos) return "'" + std::string(value) + "'";
  if (value.find('"') == std::string_view::npos) return "\"" + std::string(value) + "\"";
  // Both kinds: join pieces that each avoid one of them.
  std::string r = "concat(";
  size_t start = 0;
  bool first = true;
  while (start < value.size()) {
    const size_t quote = value.find('\'', start);
    const auto piece = value.substr(start, quote == std::string_view::npos ? std::string_view::npos : quote - start);
    if (!piece.empty()) {
      r += (first ? "'" : ",'") + std::string(piece) + "'";
      first = false;
    }
    if (quote == std::string_view::npos) break;
    r += first ? "\"'\"" : ",\"'\"";
    first = false;
    start = quote + 1;
  }
  return r + ")";
}

}  // namespace xml
