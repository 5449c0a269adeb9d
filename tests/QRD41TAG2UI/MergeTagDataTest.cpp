#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRD41TAG2/ui/CTAGDataLink.h"
#include "QRD41TAG2/ui/TagExportHost.h"
#include "support/ErrorLog.h"

namespace QRD41TAG2 {
namespace {

struct NoHost : TagExportHost {
  void Message(const std::string&, const std::string&, Icon) override {}
  void ShowHelp(const std::string&, int32_t) override {}
  void RunModal(QDialog&) override {}
};

KVL21::PdsTagSet SetOf(const std::string& name, int32_t typeCode, const std::string& field) {
  KVL21::PdsTagSet set;
  KVL21::PdsTag& tag = set.Add(name, 0);
  tag.TypeCode = typeCode;
  tag.AddField("Company_Name", field, 1);
  return set;
}

std::vector<std::string> Names(const KVL21::PdsTagSet& set) {
  std::vector<std::string> names;
  for (const KVL21::PdsTag& tag : set) names.push_back(tag.Name);
  return names;
}

// A published tag of the same name is replaced only by a tag of its kind.
TEST(MergeTagDataTest, SameNameReplacedWithinItsTypeGroup) {
  const struct {
    int32_t published, made;
    std::vector<std::string> names;
  } cases[] = {
      {3, 0, {"AHU-1"}},                  // both air handlers (group 1)
      {104, 9, {"AHU-1"}},                // terminal and fan coil: group 1 too
      {250, 0, {"AHU-1", "AHU-1(1)"}},    // a plant tag stays
      {300, 450, {"AHU-1", "AHU-1(1)"}},  // codes of no group never replace each other
      {500, 500, {"AHU-1"}},
  };
  for (const auto& c : cases) {
    NoHost host;
    CTAGDataLink link(host);
    zelkor::test::ErrorLog errors(link.OnError);
    KVL21::PdsTagSet project = SetOf("AHU-1", c.published, "old");
    ASSERT_TRUE(link.MergeTagData(project, SetOf("AHU-1", c.made, "new")));
    EXPECT_EQ(Names(project), c.names) << c.published << " " << c.made;
    EXPECT_EQ(project.Item(project.Count()).Item(1).Value, "new");
    EXPECT_EQ(project.Item(project.Count()).TypeCode, c.made);
    EXPECT_TRUE(errors.empty());
  }
}

TEST(MergeTagDataTest, ANumberedNameTakesTheNextNumber) {
  NoHost host;
  CTAGDataLink link(host);
  KVL21::PdsTagSet project = SetOf("AHU-1(12)", 250, "plant");
  ASSERT_TRUE(link.MergeTagData(project, SetOf("AHU-1(12)", 0, "new")));
  EXPECT_EQ(Names(project), (std::vector<std::string>{"AHU-1(12)", "AHU-1(13)"}));
}

}  // namespace
}  // namespace QRD41TAG2
