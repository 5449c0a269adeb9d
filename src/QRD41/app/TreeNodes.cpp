/*
 * Reads a tree node's tag and renames nodes, keeping sorted folders in order; callers must pass a
 * node that is not null.
 */
#include "QRD41/app/TreeNodes.h"

#include "vb/Convert.h"

namespace QRD41::treenode {

int16_t TagOf(const QTreeWidgetItem* node) { return vb::ToInt16(node->data(0, kTagRole).toInt()); }

void Rename(QTreeWidgetItem* node, const QString& name) {
  node->setText(0, name.trimmed());
  QTreeWidgetItem* folder = node->parent();
  // Sorting follows the new text, so the node moves to its new place; a top-level node has no
  // folder to sort.
  if (folder && folder->data(0, kSortedRole).toBool()) folder->sortChildren(0, Qt::AscendingOrder);
}

}  // namespace QRD41::treenode
