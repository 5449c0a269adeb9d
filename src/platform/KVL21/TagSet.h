#pragma once
// Equipment tags: named records of equipment requirements that a program
// publishes for a project, each with numbered text fields.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace KVL21 {

// The tag type of a tag that a sizing program published.
inline constexpr int32_t kSystemSizingTag = 1;

struct PdsTagField {
  std::string Name;
  std::string Value;
  int32_t Number = 0;

  bool operator==(const PdsTagField&) const = default;
};

class PdsTag {
 public:
  int32_t NumberB = 0;
  std::string Name;
  std::string ApplicationCode;
  std::string ApplicationVersion;
  int32_t NumberA = 0;
  double TagVersion = 0.0;
  std::string TextB;
  std::string TagDate;
  std::string TextA;
  std::string TextC;
  int32_t TypeCode = 0;
  int32_t StatusFlag = 0;
  int32_t TagType = 0;

  void AddField(const std::string& name, const std::string& value, int32_t number);
  int32_t FieldCount() const { return static_cast<int32_t>(fields_.size()); }
  // Fields numbered from 1; raises vb::Error 9 outside 1..FieldCount.
  const PdsTagField& Item(int32_t number) const;

  bool operator==(const PdsTag&) const = default;

 private:
  std::vector<PdsTagField> fields_;
};

class PdsTagSet {
 public:
  int32_t Count() const { return static_cast<int32_t>(tags_.size()); }
  // Tags numbered from 1; raises vb::Error 9 outside 1..Count.
  PdsTag& Item(int32_t index);
  const PdsTag& Item(int32_t index) const;
  // Adds a tag of that name and returns it. The second argument is kept for
  // callers that pass it and has no meaning here.
  PdsTag& Add(const std::string& name, int32_t = 0);
  // Removes the first tag of that name; false when there is none.
  [[nodiscard]] bool Remove(const std::string& name);
  // Ends the use of the set; always true.
  bool Close() { return true; }

  std::vector<PdsTag>::iterator begin() { return tags_.begin(); }
  std::vector<PdsTag>::iterator end() { return tags_.end(); }
  std::vector<PdsTag>::const_iterator begin() const { return tags_.begin(); }
  std::vector<PdsTag>::const_iterator end() const { return tags_.end(); }

  bool operator==(const PdsTagSet&) const = default;

 private:
  std::vector<PdsTag> tags_;
};

// The tag file of a program inside a project folder.
std::filesystem::path TagFileOf(const std::filesystem::path& projectFolder, const std::string& programCode);

// Reads a tag file; raises vb::Error 53 when it is missing.
PdsTagSet ReadTagSet(const std::filesystem::path& file);
// Writes a tag file; raises vb::Error 75 when it cannot be written.
void WriteTagSet(const std::filesystem::path& file, const PdsTagSet& set);

}  // namespace KVL21
