/*
 * Numbers and inserts the tree table row of a library element. The overload taking a path opens
 * the database and hands over to the one that does the work: it looks for an existing row,
 * collects the category's keys, derives the next key and the next NodeSeq, then inserts. Both
 * numbers pass through the same 16-bit limit, checked before anything is written.
 */
#include "QRD41/model/tree/LibraryNodes.h"

#include <algorithm>

#include "dao/DBEngine.h"
#include "dao/Recordset.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41::tree {

namespace {

// NodeSeq and the key numbers are 16-bit in the table.
constexpr int32_t kLargest = 32767;

// The limit is tested before the addition: 32766 gives 32767, while 32767 raises Overflow.
int32_t NextNumber(int64_t largest) {
  if (largest >= kLargest) vb::Raise(vb::err::Overflow);
  return static_cast<int32_t>(largest) + 1;
}

bool BeginsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && vb::EqualsNoCase(text.substr(0, start.size()), start);
}

}  // namespace

std::string NextNodeKey(std::string_view word, const std::vector<std::string>& keys) {
  const std::string category = vb::Trim(word);
  int64_t largest = 0;
  for (const std::string& key : keys) {
    const std::string trimmed = vb::Trim(key);
    if (!BeginsWithNoCase(trimmed, category)) continue;
    // Val reads the leading number of what follows the word, so "WALL12" counts as 12 and a bare
    // "WALL" as 0. With "WALL2" and "WALL12" present the new key is "WALL13".
    largest = std::max(largest, static_cast<int64_t>(vb::Val(std::string_view(trimmed).substr(category.size()))));
  }
  return category + std::to_string(NextNumber(largest));
}

std::string AppendLibraryRow(dao::Database& db, const LibraryCategory& category, std::string_view name,
                             int16_t recIndex) {
  const std::string word(category.word);
  dao::Recordset existing = db.OpenRecordset(
      "SELECT NodeKey FROM TREEVIEW WHERE Category = ? AND RecIndex = ?", {word, static_cast<int32_t>(recIndex)});
  // Leaving here keeps a repeated call from using up a number or adding a second row; the stored
  // name is not updated.
  if (!existing.Eof()) return existing.Fields("NodeKey").AsString();
  std::vector<std::string> keys;
  for (dao::Recordset rows = db.OpenRecordset("SELECT NodeKey FROM TREEVIEW WHERE Category = ?", {word}); !rows.Eof();
       rows.MoveNext())
    keys.push_back(rows.Fields("NodeKey").AsString());
  const std::string key = NextNodeKey(category.word, keys);
  dao::Recordset highest = db.OpenRecordset("SELECT MAX(NodeSeq) AS n FROM TREEVIEW");
  // MAX over an empty table yields one row holding Null, which is taken as 0 so that numbering
  // starts at 1.
  const int32_t seq = NextNumber(highest.Fields("n").IsNull() ? 0 : highest.Fields("n").AsLong());
  db.Execute(
      "INSERT INTO TREEVIEW (NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, Category, Visible, "
      "RecIndex) VALUES (?, ?, ?, 2, ?, ?, ?, TRUE, ?)",
      {key, vb::Trim(name), seq, static_cast<int32_t>(category.image), static_cast<int32_t>(category.image), word,
       static_cast<int32_t>(recIndex)});
  return key;
}

std::string AppendLibraryRow(const std::filesystem::path& path, const LibraryCategory& category,
                             std::string_view name, int16_t recIndex) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(path);
  // Closes the database on an exception as well as on return; the returned key is already built by
  // then.
  struct Closer {
    dao::Database& db;
    ~Closer() { db.Close(); }
  } closer{db};
  return AppendLibraryRow(db, category, name, recIndex);
}

}  // namespace QRD41::tree
