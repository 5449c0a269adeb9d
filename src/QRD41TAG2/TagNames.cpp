#include "QRD41TAG2/TagNames.h"

#include <cctype>

#include "QRD41TAG2/TagErrors.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41TAG2 {

namespace {
// Characters with a meaning of their own to the tag server and the programs
// that read its tags.
constexpr std::string_view kReplacedCharacters = "`~!@#$%^&*()+={}[]|\\:;'<>.?/\"";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string Numbered(const std::string& base, long number) { return base + "(" + std::to_string(number) + ")"; }
}  // namespace

std::string CleanName(std::string_view name) {
  std::string cleaned = vb::Trim(name);
  for (char& c : cleaned)
    if (kReplacedCharacters.find(c) != std::string_view::npos) c = '_';
  return cleaned;
}

std::string GetAutoNewTagName(const NameTaken& taken, const std::string& name) {
  std::string base = vb::Trim(name);
  if (base.empty()) vb::Raise(kErrNoTagName, "Error.  No Tag name was specified.");

  if (base.back() != ')') {
    if (base.size() > kMaxNumberedNameLength - 3) base.resize(kMaxNumberedNameLength - 3);
    base += "(1";
  } else {
    base.pop_back();
  }

  // The number is the run of digits at the end; an opening parenthesis
  // before it belongs to the number, any other character to the base.
  std::size_t digitsStart = base.size();
  while (digitsStart > 0 && IsDigit(base[digitsStart - 1])) --digitsStart;
  const std::string digits = base.substr(digitsStart);
  base.resize(digitsStart);
  if (!base.empty() && base.back() == '(') base.pop_back();

  // A number too long for 32 bits is an overflow, as in any other count.
  long number = digits.empty() ? 1 : vb::CLng(vb::Val(digits));
  std::string candidate = Numbered(base, number);
  while (taken(candidate)) {
    ++number;
    candidate = Numbered(base, number);
    if (candidate.size() > kMaxNumberedNameLength) {
      base.resize(kMaxNumberedNameLength - (candidate.size() - base.size()));
      candidate = Numbered(base, number);
    }
  }
  return candidate;
}

std::string CheckDuplicateTagNames(const NameTaken& taken, const std::string& name) {
  return taken(name) ? GetAutoNewTagName(taken, name) : name;
}

std::string ZoneTagName(const std::string& systemName, const std::string& zoneName, std::string_view suffix) {
  const std::string zonePart = "-" + zoneName + std::string(suffix);
  std::string systemPart = systemName;
  const std::size_t length = systemPart.size() + zonePart.size();
  if (length > kMaxNumberedNameLength) {
    const std::size_t excess = length - kMaxNumberedNameLength;
    systemPart.resize(excess < systemPart.size() ? systemPart.size() - excess : 0);
  }
  return systemPart + zonePart;
}

}  // namespace QRD41TAG2
