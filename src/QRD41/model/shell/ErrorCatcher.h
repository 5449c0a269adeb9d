#pragma once
// The error a library object reports through its error event (its methods
// answer only whether they worked), kept for the caller's message.
//
// The libraries' event header names a variable "slots", which Qt defines as
// a keyword: forms include this header before any Qt header.

#include <string>
#include <string_view>
#include <utility>

#include "vb/Error.h"
#include "vb/Event.h"

namespace QRD41 {

// The first error the object reports from now on.
template <class Library>
class ErrorCatcher {
 public:
  explicit ErrorCatcher(Library& library)
      : connection_(library.OnError.Connect(
            [this](const vb::ErrorInfo& error, std::string_view, std::string_view, std::string_view) {
              if (text_.empty()) text_ = error.Description;
            })) {}
  const std::string& Text() const { return text_; }
  // The error, forgotten so that the next one is kept.
  std::string Take() { return std::exchange(text_, {}); }

 private:
  std::string text_;
  vb::Connection connection_;
};

}  // namespace QRD41
