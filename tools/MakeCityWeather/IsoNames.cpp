/*
 * Reads two JSON files of the iso-codes package into maps from code to name, with a small parser
 * for just the shape those files have. ReadIsoNames loads each file whole, the parser turns it
 * into string maps, and the wanted fields are copied out by key. The parser moves one shared
 * position forward through the text, and a mismatch it meets raises an exception that names the
 * file.
 */
#include "IsoNames.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace zelkor::tools {
namespace {

using Object = std::map<std::string, std::string>;

// A reader of the iso-codes files' shape: one top-level object holding one
// array of flat objects whose values are all strings, written in UTF-8.
class FlatJson {
 public:
  explicit FlatJson(std::string text) : text_(std::move(text)) {}

  std::vector<Object> Objects() {
    std::vector<Object> objects;
    Expect('{');
    // The array's name is read and dropped, so one parser serves both files whatever their arrays
    // are called.
    ReadString();
    Expect(':');
    Expect('[');
    if (Peek() == ']') return objects;
    for (;;) {
      objects.push_back(ReadObject());
      if (Peek() == ']') return objects;
      Expect(',');
    }
  }

 private:
  Object ReadObject() {
    Object object;
    Expect('{');
    if (Peek() == '}') return ++at_, object;
    for (;;) {
      std::string key = ReadString();
      Expect(':');
      object[key] = ReadString();
      if (Peek() == '}') return ++at_, object;
      Expect(',');
    }
  }

  // Skips white space and returns the next character without consuming it, so callers may look
  // ahead as often as they like.
  char Peek() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    if (at_ == text_.size()) throw std::runtime_error("unexpected end of file");
    return text_[at_];
  }

  void Expect(char c) {
    if (Peek() != c) throw std::runtime_error(std::string("expected '") + c + "' at offset " + std::to_string(at_));
    ++at_;
  }

  std::string ReadString() {
    Expect('"');
    std::string value;
    // Bytes are taken raw here, not through Peek, so spaces and UTF-8 sequences inside a string
    // survive. A text that ends within the string leaves the loop and fails at the closing Expect.
    while (at_ < text_.size() && text_[at_] != '"') {
      if (text_[at_] != '\\') {
        value += text_[at_++];
        continue;
      }
      if (++at_ >= text_.size()) break;
      const char escaped = text_[at_++];
      switch (escaped) {
        case 'n': value += '\n'; break;
        case 't': value += '\t'; break;
        case 'u': throw std::runtime_error("a \\u escape, which the package does not use (its files are UTF-8)");
        default: value += escaped;  // \" \\ \/
      }
    }
    Expect('"');
    return value;
  }

  std::string text_;
  std::size_t at_ = 0;
};

std::vector<Object> ReadObjects(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string() + " (is the iso-codes package installed?)");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return FlatJson(text.str()).Objects();
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

}  // namespace

IsoNames ReadIsoNames(const std::filesystem::path& folder) {
  IsoNames names;
  for (const Object& country : ReadObjects(folder / "iso_3166-1.json")) {
    const std::string& code = country.at("alpha_3");
    const auto common = country.find("common_name");
    // "name" is looked up only where there is no common name; at() throws if it is absent too.
    names.countries[code] = common != country.end() ? common->second : country.at("name");
    names.alpha2[code] = country.at("alpha_2");
  }
  for (const Object& subdivision : ReadObjects(folder / "iso_3166-2.json"))
    names.subdivisions[subdivision.at("code")] = subdivision.at("name");
  return names;
}

}  // namespace zelkor::tools
