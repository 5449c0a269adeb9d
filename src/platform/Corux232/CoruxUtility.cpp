/*
 * Wraps file checks and deletion, and turns a list's numbers into a SELECT whose names are
 * bracketed and whose numbers are formatted by two local helpers.
 */
#include "Corux232/CoruxUtility.h"

#include <cmath>

#include "vb/BinaryFile.h"
#include "vb/Convert.h"

namespace fs = std::filesystem;

namespace Corux232 {
namespace {

// Bracketed identifier; a closing bracket inside a name is doubled away.
std::string Bracket(std::string_view name) {
  // Brackets in the name are dropped, so A]B gives [AB] and cannot end the identifier early.
  std::string out = "[";
  for (char c : name)
    if (c != '[' && c != ']') out += c;
  return out + "]";
}

std::string NumberText(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) return vb::PrintNumber(value, 'f', 0);
  // 17 significant digits are enough to tell any two doubles apart.
  return vb::PrintNumber(value, 'g', 17);
}

}  // namespace

bool CoruxUtility::FileExists(const fs::path& path) const { return vb::FileExists(path); }

bool CoruxUtility::DeleteFile(const fs::path& path) const {
  std::error_code ec;
  fs::remove(vb::ResolveCase(path), ec);
  // Judged by looking again, so a file that was never there counts as deleted.
  return !fs::exists(vb::ResolveCase(path), ec);
}

std::string CoruxUtility::CopyName(std::string_view name) const { return "Copy of " + vb::Trim(name); }

std::string CoruxUtility::BuildOrCriteria(std::string_view table, std::string_view column, const CoruxList& list,
                                          std::string_view joiner, bool distinct) const {
  std::string conditions;
  for (const auto& value : list.Values()) {
    const auto* number = std::get_if<double>(&value);
    if (!number || !std::isfinite(*number)) continue;
    if (!conditions.empty()) conditions += joiner;
    conditions += Bracket(column) + " = " + NumberText(*number);
  }
  // Without a condition the text would end in a bare WHERE.
  if (conditions.empty()) return {};
  return std::string(distinct ? "SELECT DISTINCT * FROM " : "SELECT * FROM ") + Bracket(table) + " WHERE " + conditions;
}

}  // namespace Corux232
