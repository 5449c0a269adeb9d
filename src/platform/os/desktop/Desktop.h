#pragma once
// What the program hands to the desktop: documents, folders and web or mail
// addresses open in the program the desktop chooses for them (never through
// a command line), and plain text goes to the clipboard.

#include <filesystem>
#include <string>

namespace os {

// Opens a document or a folder with the desktop's program for it. False
// when the desktop has no program for it or the file does not exist.
[[nodiscard]] bool OpenDocument(const std::filesystem::path& path);

// Opens a web page ("https:") or a new mail ("mailto:") with the desktop's
// program. False when the desktop cannot open it.
[[nodiscard]] bool OpenAddress(const std::string& address);

// A "mailto:" address with its subject and body encoded, for OpenAddress.
std::string MailtoAddress(const std::string& to, const std::string& subject, const std::string& body);

void SetClipboardText(const std::string& text);
std::string ClipboardText();

}  // namespace os
