/*
 * Keeps what a tree node carries in the data roles of its column 0, so a node can be stored, moved
 * and read back without a record beside it. AddNode fills the roles that Rename, PlaceOf and
 * SetImage later read or change. The multi-selection mark has no role of its own: Mark paints it
 * and IsMarked reads it back from the background colour.
 */
#include "QRD41/app/tree/TreeNodes.h"

#include <QApplication>
#include <QBrush>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "vb/Convert.h"

namespace QRD41::treenode {

int16_t TagOf(const QTreeWidgetItem* node) { return vb::ToInt16(node->data(0, kTagRole).toInt()); }

void Rename(QTreeWidgetItem* node, const QString& name) {
  node->setText(0, name.trimmed());
  QTreeWidgetItem* folder = node->parent();
  // The sort uses TreeNode's operator<, so "attic" comes before "Bath". Folders without the flag
  // keep their order.
  if (folder && folder->data(0, kSortedRole).toBool()) folder->sortChildren(0, Qt::AscendingOrder);
}

tree::NodePlace PlaceOf(const QTreeWidgetItem* node) {
  tree::NodePlace place;
  place.key = KeyText(node);
  if (const QTreeWidgetItem* parent = node->parent()) {
    place.hasParent = true;
    place.parent = KeyText(parent);
    if (const QTreeWidgetItem* grandparent = parent->parent()) {
      place.parentHasParent = true;
      place.grandparent = KeyText(grandparent);
    }
  }
  return place;
}

QIcon ImageIcon(int16_t image) {
  QStyle* style = QApplication::style();
  switch (image) {
    case 1: return style->standardIcon(QStyle::SP_DriveHDIcon);
    case 2: return style->standardIcon(QStyle::SP_DesktopIcon);
    case tree::kImageZone: return style->standardIcon(QStyle::SP_FileIcon);
    case tree::kImageAirSystem: return style->standardIcon(QStyle::SP_ComputerIcon);
    case 9: case 10: case 11: case 12: case 13: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case tree::kImageOpenFolder: return style->standardIcon(QStyle::SP_DirOpenIcon);
    case tree::kImageClosedFolder: return style->standardIcon(QStyle::SP_DirClosedIcon);
    default: return {};
  }
}

void SetImage(QTreeWidgetItem* node, int16_t image) {
  // The number is stored beside the icon because ImageOf and the saving of the tree need it, and
  // it cannot be got back from a QIcon.
  node->setData(0, kImageRole, image);
  node->setIcon(0, ImageIcon(image));
}

void Mark(QTreeWidgetItem* node, bool marked) {
  node->setBackground(0, Colour(marked ? tree::kMarkedBack : tree::kPlainBack));
  node->setForeground(0, Colour(marked ? tree::kMarkedFore : tree::kPlainFore));
}

bool IsMarked(const QTreeWidgetItem* node) {
  // A node never painted has a default brush, whose colour is black, so kMarkedBack must be
  // neither black nor kPlainBack.
  return node->data(0, Qt::BackgroundRole).value<QBrush>().color() == Colour(tree::kMarkedBack);
}

QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int16_t image,
                         int32_t tag) {
  auto* node = new TreeNode(parent);
  node->setData(0, kKeyRole, key);
  node->setText(0, text);
  node->setData(0, kTagRole, tag);
  SetImage(node, image);
  return node;
}

std::vector<QTreeWidgetItem*> NodesInOrder(QTreeWidget* tree) {
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes.push_back(*it);
  return nodes;
}

}  // namespace QRD41::treenode
