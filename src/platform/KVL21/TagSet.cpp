/*
 * Keeps a project's equipment tags in memory and moves them to and from an INI file through
 * QSettings. Writing and reading mirror each other: an outer array "Tags" holds each tag's header
 * values and, nested inside it, an array "Fields". The header keys come from one shared list, so
 * both directions stay in step. A set read back is built through the same Add and AddField that
 * callers use.
 */
#include "KVL21/TagSet.h"

#include <QSettings>

#include "vb/Error.h"

namespace KVL21 {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QVariant& v) { return v.toString().toStdString(); }

// Items is deduced const or not, so one body serves both kinds of Item. The range check comes
// before the subtraction: 0 would otherwise become a huge unsigned index.
template <class Items>
auto& At(Items& items, int32_t number) {
  if (number < 1 || number > static_cast<int32_t>(items.size())) vb::Raise(vb::err::SubscriptOutOfRange);
  return items[static_cast<size_t>(number - 1)];
}

// The header of a tag, listed once for reading and writing.
template <class Tag, class F>
void ForEachHeaderField(Tag& t, F&& f) {
  // The strings are the keys in the file; after a rename, a value stored under the old key reads
  // back as empty or 0.
  f("NumberB", t.NumberB);
  f("Name", t.Name);
  f("ApplicationCode", t.ApplicationCode);
  f("ApplicationVersion", t.ApplicationVersion);
  f("NumberA", t.NumberA);
  f("TagVersion", t.TagVersion);
  f("TextB", t.TextB);
  f("TagDate", t.TagDate);
  f("TextA", t.TextA);
  f("TextC", t.TextC);
  f("TypeCode", t.TypeCode);
  f("StatusFlag", t.StatusFlag);
  f("TagType", t.TagType);
}

// The member's type picks the overload. A key the file lacks gives an invalid QVariant, hence ""
// or 0 rather than an error.
void Load(const QVariant& v, std::string& out) { out = S(v); }
void Load(const QVariant& v, int32_t& out) { out = v.toInt(); }
void Load(const QVariant& v, double& out) { out = v.toDouble(); }
QVariant Store(const std::string& v) { return Q(v); }
QVariant Store(int32_t v) { return v; }
QVariant Store(double v) { return v; }

}  // namespace

void PdsTag::AddField(const std::string& name, const std::string& value, int32_t number) {
  fields_.push_back({name, value, number});
}

const PdsTagField& PdsTag::Item(int32_t number) const { return At(fields_, number); }

PdsTag& PdsTagSet::Item(int32_t index) { return At(tags_, index); }
const PdsTag& PdsTagSet::Item(int32_t index) const { return At(tags_, index); }

// The reference lasts until the next Add or Remove, as either may move the vector's elements.
PdsTag& PdsTagSet::Add(const std::string& name, int32_t) {
  tags_.emplace_back();
  tags_.back().Name = name;
  return tags_.back();
}

bool PdsTagSet::Remove(const std::string& name) {
  for (auto it = tags_.begin(); it != tags_.end(); ++it) {
    if (it->Name == name) {
      tags_.erase(it);
      return true;
    }
  }
  return false;
}

std::filesystem::path TagFileOf(const std::filesystem::path& projectFolder, const std::string& programCode) {
  return projectFolder / (programCode + "Tags.ini");
}

PdsTagSet ReadTagSet(const std::filesystem::path& file) {
  // QSettings would open a missing file as an empty one, and the caller would get a set without
  // tags.
  if (!std::filesystem::is_regular_file(file)) vb::Raise(vb::err::FileNotFound, "No tags at " + file.string());
  QSettings ini(Q(file.string()), QSettings::IniFormat);
  PdsTagSet set;
  const int count = ini.beginReadArray("Tags");
  for (int i = 0; i < count; ++i) {
    ini.setArrayIndex(i);
    PdsTag& tag = set.Add("");
    ForEachHeaderField(tag, [&](const char* key, auto& value) { Load(ini.value(key), value); });
    const int fields = ini.beginReadArray("Fields");
    for (int f = 0; f < fields; ++f) {
      ini.setArrayIndex(f);
      tag.AddField(S(ini.value("Name")), S(ini.value("Value")), ini.value("Number").toInt());
    }
    ini.endArray();
  }
  ini.endArray();
  return set;
}

void WriteTagSet(const std::filesystem::path& file, const PdsTagSet& set) {
  QSettings ini(Q(file.string()), QSettings::IniFormat);
  // Without this, entries of a longer earlier set would stay in the file behind the new ones.
  ini.clear();
  ini.beginWriteArray("Tags", set.Count());
  int i = 0;
  for (const PdsTag& tag : set) {
    ini.setArrayIndex(i++);
    ForEachHeaderField(tag, [&](const char* key, const auto& value) { ini.setValue(key, Store(value)); });
    ini.beginWriteArray("Fields", tag.FieldCount());
    for (int32_t f = 1; f <= tag.FieldCount(); ++f) {
      // Item counts from 1 but setArrayIndex from 0; the first field of the first tag lands under
      // Tags/1/Fields/1.
      ini.setArrayIndex(f - 1);
      ini.setValue("Name", Q(tag.Item(f).Name));
      ini.setValue("Value", Q(tag.Item(f).Value));
      ini.setValue("Number", tag.Item(f).Number);
    }
    ini.endArray();
  }
  ini.endArray();
  // Forces the write now, so that status reports its outcome.
  ini.sync();
  if (ini.status() != QSettings::NoError) vb::Raise(vb::err::PathFileAccessError, "Cannot write " + file.string());
}

}  // namespace KVL21
