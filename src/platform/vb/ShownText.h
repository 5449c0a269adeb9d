#pragma once
// Texts read from a store (a name, a note) that are shown in a box or
// written into a document. A damaged store may hold control bytes in them:
// a NUL cuts a box's text where it stands, so that the box says nothing of
// what follows, and XML holds no control character but tab and line breaks,
// so that a document holding one is refused when it is read back.

#include <string>
#include <string_view>

namespace vb {

// The text with each control byte (below 0x20, and DEL) replaced by U+FFFD,
// which shows that something stood there; tab, line feed and carriage return
// are kept when `keepLineBreaks` (a document's text, which may span lines).
std::string ShownText(std::string_view text, bool keepLineBreaks = false);

}  // namespace vb
