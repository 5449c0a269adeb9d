#pragma once
// Texts the XML library or a document's bytes give that are shown to a
// user: a document refused for its bytes may hold any of them, and the
// library cuts a long reason wherever its buffer ends.

#include <cstddef>
#include <string>
#include <string_view>

namespace xml {

// Whether a byte starts a character of UTF-8 text read byte by byte: every
// byte but those its character's first byte announces after it. A byte that
// continues no character is one of its own, so that a text of such bytes is
// counted in characters as it would be shown.
class Utf8Characters {
 public:
  bool Starts(unsigned char byte) {
    if ((byte & 0xC0) == 0x80 && continuing_ > 0) {
      --continuing_;
      return false;
    }
    continuing_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    return true;
  }

 private:
  int continuing_ = 0;  // bytes the character read last has yet to come
};

// The text as valid UTF-8: each character that is not (a byte that
// continues none, a sequence cut short or not allowed) becomes U+FFFD, one
// for each character as Utf8Characters counts them; a character cut short
// by the text's end is left out, so that a cut text ends on a character.
std::string ValidUtf8(std::string_view text);

}  // namespace xml
