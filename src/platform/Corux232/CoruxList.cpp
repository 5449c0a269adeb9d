/*
 * Looks up, sorts and thins out a list that mixes numbers and texts. Sorting and duplicate removal
 * rest on one comparison, so values that tie in a sort are also duplicates of each other.
 */
#include "Corux232/CoruxList.h"

#include <algorithm>

#include "vb/Convert.h"
#include "vb/Error.h"

namespace Corux232 {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Less(const CoruxList::Value& a, const CoruxList::Value& b) {
  // The index is 0 for a number and 1 for a text; past this line both values hold the same type.
  if (a.index() != b.index()) return a.index() < b.index();
  if (const auto* x = std::get_if<double>(&a)) return *x < std::get<double>(b);
  return Lower(std::get<std::string>(a)) < Lower(std::get<std::string>(b));
}

bool Same(const CoruxList::Value& a, const CoruxList::Value& b) { return !Less(a, b) && !Less(b, a); }

}  // namespace

const CoruxList::Value& CoruxList::Item(int position) const {
  if (position < 1 || position > static_cast<int>(values_.size())) vb::Raise(vb::err::SubscriptOutOfRange);
  return values_[static_cast<size_t>(position - 1)];
}

double CoruxList::Number(int position) const {
  const Value& v = Item(position);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  return vb::Val(std::get<std::string>(v));
}

// Swapping the arguments, not reversing the result, keeps ties in list order when descending too.
void CoruxList::Sort(int16_t order) {
  if (order == SortAscending) std::stable_sort(values_.begin(), values_.end(), Less);
  else if (order == SortDescending) std::stable_sort(values_.begin(), values_.end(), [](auto& a, auto& b) { return Less(b, a); });
  else vb::Raise(vb::err::InvalidProcedureCall);
}

void CoruxList::RemoveDuplicates() {
  std::vector<Value> distinct;
  // Equal values need not be adjacent: "A", 2, "a" leaves "A", 2.
  for (auto& v : values_)
    if (std::none_of(distinct.begin(), distinct.end(), [&](const Value& d) { return Same(d, v); }))
      distinct.push_back(std::move(v));
  values_ = std::move(distinct);
}

}  // namespace Corux232
