#pragma once
// A check of a file's bytes as a document is loaded from it. A load reads a
// file once, as the parser goes: a caller that must know what the file holds
// before it is parsed (a count of it against limits) checks each piece there,
// so that what is parsed is what was checked, whatever happens to the file
// meanwhile.

#include <functional>
#include <string_view>

namespace xml {

// Handed each piece of a file's bytes, as they are read, before the parser
// reads them, and the file's end (`last`, no bytes): false refuses the
// piece, and the load fails without it. A load that fails on its own still
// hands the check the rest of the file, so that the check has seen every
// byte of a file it has not refused, each once.
using PieceCheck = std::function<bool(std::string_view piece, bool last)>;

// While it lives, DOMDocument's loads from a file on this thread hand their
// file's bytes to `check`; a load so checked is otherwise a load like any
// other (its document, its errors, its settings).
class FileCheck {
 public:
  explicit FileCheck(const PieceCheck& check);
  ~FileCheck();
  FileCheck(const FileCheck&) = delete;
  FileCheck& operator=(const FileCheck&) = delete;

  // The check in force on this thread, or none.
  static const PieceCheck* Current();

 private:
  const PieceCheck* previous_;
};

}  // namespace xml
