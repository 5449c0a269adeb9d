#pragma once
// XML documents with the behaviour the program's documents were written for:
// white-space-only text dropped on load unless preserveWhiteSpace is set, the
// XML declaration kept as the document's first child (so the document element
// is child 1 of a document that has one), validation against the document's
// own DTD while it loads, XPath selection from any node, and nodes that stay
// valid handles after they are removed from the tree.
//
// A Node is a handle. A default-constructed Node is "Nothing": it converts to
// false, and any member called on it raises error 91 (object variable not
// set). Handles keep their document's storage alive, also after the
// DOMDocument they came from has loaded another text.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace xml {

namespace detail {
struct DocumentData;
struct TextSource;
}

enum class NodeType : int16_t {
  Element = 1,
  Attribute = 2,
  Text = 3,
  CDATASection = 4,
  EntityReference = 5,
  Entity = 6,
  ProcessingInstruction = 7,
  Comment = 8,
  Document = 9,
  DocumentType = 10,
  DocumentFragment = 11,
  Notation = 12,
};

class NodeList;
class NamedNodeMap;

class Node {
 public:
  Node() = default;

  explicit operator bool() const { return node_ != nullptr; }
  // Same node of the same document.
  bool operator==(const Node& other) const { return node_ == other.node_; }

  NodeType nodeType() const;
  // "#text", "#comment", "#cdata-section", "#document", the element's or
  // attribute's qualified name, a processing instruction's target.
  std::string nodeName() const;
  std::string baseName() const;  // the name without its prefix
  // An attribute's value, the text of a text, comment, CDATA or processing
  // instruction node; nothing (Null) for elements and documents.
  std::optional<std::string> nodeValue() const;
  void SetNodeValue(std::string_view value);

  // The text of the node and all its descendants, joined.
  std::string text() const;
  // Replaces the node's children by one text node (an attribute's value).
  void SetText(std::string_view value);
  // Untyped documents: the same as text().
  std::string nodeTypedValue() const { return text(); }

  // The node written as XML text.
  std::string xml() const;

  Node parentNode() const;
  Node firstChild() const;
  Node lastChild() const;
  Node nextSibling() const;
  Node previousSibling() const;
  bool hasChildNodes() const;
  NodeList childNodes() const;
  NamedNodeMap attributes() const;

  // Elements only. getAttribute answers nothing (Null) when absent.
  std::optional<std::string> getAttribute(std::string_view name) const;
  void setAttribute(std::string_view name, std::string_view value);
  void removeAttribute(std::string_view name);

  // Tree changes. A node that is already in a tree moves. Each answers the
  // node that was inserted or removed.
  Node appendChild(const Node& child);
  Node insertBefore(const Node& child, const Node& reference);  // reference Nothing: append
  Node removeChild(const Node& child);
  Node replaceChild(const Node& child, const Node& old);
  Node cloneNode(bool deep) const;

  // XPath 1.0 evaluated with this node as the context node.
  Node selectSingleNode(std::string_view xpath) const;
  NodeList selectNodes(std::string_view xpath) const;

 protected:
  Node(std::shared_ptr<detail::DocumentData> doc, _xmlNode* node) : doc_(std::move(doc)), node_(node) {}
  _xmlNode* Checked() const;

  std::shared_ptr<detail::DocumentData> doc_;
  _xmlNode* node_ = nullptr;

  friend class NodeList;
  friend class NamedNodeMap;
  friend class DOMDocument;
  friend struct detail::DocumentData;
};

// A list of nodes. childNodes is live (it follows later changes of the
// parent's children); selectNodes is the result of one evaluation.
class NodeList {
 public:
  int32_t length() const;
  Node item(int32_t index) const;  // Nothing outside 0 .. length - 1
  Node nextNode();                 // the node after the last one given, Nothing at the end
  void reset() { cursor_ = 0; }

  class iterator {
   public:
    iterator(const NodeList* list, int32_t index) : list_(list), index_(index) {}
    Node operator*() const { return list_->item(index_); }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return index_ != o.index_; }

   private:
    const NodeList* list_;
    int32_t index_;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, length()}; }

 private:
  explicit NodeList(std::vector<Node> nodes) : nodes_(std::move(nodes)) {}
  explicit NodeList(Node parent) : parent_(std::move(parent)) {}
  const std::vector<Node>& Nodes() const;

  Node parent_;  // set for a live child list
  mutable std::vector<Node> nodes_;
  mutable uint64_t seenVersion_ = UINT64_MAX;
  int32_t cursor_ = 0;

  friend class Node;
};

// The attributes of an element, in document order.
class NamedNodeMap {
 public:
  int32_t length() const;
  Node item(int32_t index) const;
  Node getNamedItem(std::string_view name) const;  // Nothing when absent

 private:
  explicit NamedNodeMap(Node element) : element_(std::move(element)) {}
  Node element_;
  friend class Node;
};

struct ParseError {
  int32_t errorCode = 0;  // 0 after a successful load
  std::string reason;
  int32_t line = 0;
  int32_t linepos = 0;
  std::string srcText;
  std::string url;
};

class DOMDocument : public Node {
 public:
  DOMDocument();
  DOMDocument(const DOMDocument&) = delete;
  DOMDocument& operator=(const DOMDocument&) = delete;
  DOMDocument(DOMDocument&&) = default;
  DOMDocument& operator=(DOMDocument&&) = default;

  // Settings read by the next load.
  bool async() const { return async_; }
  void SetAsync(bool value) { async_ = value; }  // loads always complete before they return
  bool validateOnParse() const { return validateOnParse_; }
  void SetValidateOnParse(bool value) { validateOnParse_ = value; }
  bool preserveWhiteSpace() const { return preserveWhiteSpace_; }
  void SetPreserveWhiteSpace(bool value) { preserveWhiteSpace_ = value; }
  // Whether the next load lifts the library's own bounds on a document's
  // size (a text node or a look-up ahead of at most 10 MB, elements at most
  // 256 deep), which keep a document from outside cheap to refuse. Only for a
  // document its caller has already bounded in every dimension itself.
  bool hugeInput() const { return hugeInput_; }
  void SetHugeInput(bool value) { hugeInput_ = value; }
  // "SelectionLanguage" accepts "XPath" (the only language offered);
  // "SelectionNamespaces" is accepted and ignored. Others raise error 5.
  void setProperty(std::string_view name, std::string_view value);

  // Replace the document by a file's or a text's content. False when it does
  // not parse or validate: parseError() says why and the document is empty.
  // Nothing outside the text is read: entities are not expanded, and a DTD
  // is the document's own internal subset (an external one is not loaded).
  // The text given to loadXML is UTF-8 whatever its declaration says.
  // The text is read as the parser goes, never copied whole: a document's
  // text may be as large as its tree allows.
  bool load(const std::filesystem::path& path);
  bool loadXML(std::string_view text);
  // A file's document with `prefix` (the caller's own text, such as a
  // definition it puts in front) before its bytes, read as UTF-8.
  bool load(std::string_view prefix, const std::filesystem::path& path);
  // The document that `pieces` make joined, read from each in turn.
  bool loadXML(std::initializer_list<std::string_view> pieces);
  const ParseError& parseError() const { return parseError_; }

  // Writes the document in the encoding its declaration names (UTF-8 when
  // it has none). Raises error 75 when the file cannot be written.
  void save(const std::filesystem::path& path) const;

  Node documentElement() const;

  Node createElement(std::string_view name);
  Node createTextNode(std::string_view text);
  Node createComment(std::string_view text);
  Node createCDATASection(std::string_view text);
  Node createProcessingInstruction(std::string_view target, std::string_view data);

 private:
  bool Parse(const detail::TextSource& source, const std::string& url, const char* encoding);
  void Clear();

  bool async_ = true;
  bool validateOnParse_ = true;
  bool preserveWhiteSpace_ = false;
  bool hugeInput_ = false;
  ParseError parseError_;
};

// An XPath string literal that stands for `value` exactly, whatever quotes
// it holds: 'value', "value", or concat(...) when it has both kinds.
std::string XPathLiteral(std::string_view value);

}  // namespace xml
