#pragma once
// What a node of the project tree carries besides its text: its key, the
// record index of its item (Tag), its image, its check flag and whether its
// children are kept in alphabetical order. The tree pane, the editor
// dispatch and the tree commands read and write nodes through these.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QTreeWidgetItem>
#include <cstdint>
#include <string>
#include <vector>

#include "QRD41/model/tree/ProjectTree.h"

class QTreeWidget;

namespace QRD41::treenode {

inline constexpr int kKeyRole = Qt::UserRole;
inline constexpr int kTagRole = Qt::UserRole + 1;
inline constexpr int kImageRole = Qt::UserRole + 2;
inline constexpr int kCheckedRole = Qt::UserRole + 3;
inline constexpr int kSortedRole = Qt::UserRole + 4;

// A node of the tree. Folders that keep their children in order sort them
// by text without regard to case; every node of the tree is made as one.
class TreeNode : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
  }
};

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline QString KeyOf(const QTreeWidgetItem* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }
inline std::string KeyText(const QTreeWidgetItem* node) { return KeyOf(node).toStdString(); }
// The record index of the node's item; 0 for an item never stored.
int16_t TagOf(const QTreeWidgetItem* node);
inline void SetTag(QTreeWidgetItem* node, int32_t index) { node->setData(0, kTagRole, index); }
// Gives the node the item's name (trimmed); a folder that keeps its
// children in order puts the node in its place.
void Rename(QTreeWidgetItem* node, const QString& name);
// The node's key and those of its parent and grandparent.
tree::NodePlace PlaceOf(const QTreeWidgetItem* node);

// A colour stored as 0xBBGGRR.
inline QColor Colour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
// The picture of the tree's image list by its number.
QIcon ImageIcon(int16_t image);
void SetImage(QTreeWidgetItem* node, int16_t image);
inline int16_t ImageOf(const QTreeWidgetItem* node) { return static_cast<int16_t>(node->data(0, kImageRole).toInt()); }
// Draws the node as part of a multi-selection, or not.
void Mark(QTreeWidgetItem* node, bool marked);
bool IsMarked(const QTreeWidgetItem* node);

// A new node, the last child of `parent`.
QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int16_t image,
                         int32_t tag);
// The tree's nodes parents first, each folder's children in the order shown.
std::vector<QTreeWidgetItem*> NodesInOrder(QTreeWidget* tree);

}  // namespace QRD41::treenode
