/*
 * Copies text byte by byte, substituting a visible mark for control bytes.
 */
#include "vb/ShownText.h"

namespace vb {

std::string ShownText(std::string_view text, bool keepLineBreaks) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // A signed char would make UTF-8 bytes such as 0xC3 negative, hence below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    const bool lineBreak = c == '\t' || c == '\n' || c == '\r';
    if ((byte < 0x20 || byte == 0x7F) && !(keepLineBreaks && lineBreak))
      shown += "\xEF\xBF\xBD";
    else
      shown += c;
  }
  return shown;
}

}  // namespace vb
