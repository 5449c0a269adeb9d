-- Table of a project's tree database "QRD41OTH.MDB" (SQLite dialect); owned by
-- the desktop program's project workspace.
--
-- One row per node of the project tree. The tree is rebuilt in ascending
-- NodeSeq, each row as a child of the node whose key is its Category, so a
-- parent's row has a smaller NodeSeq than its children's. Only rows with
-- Visible = 1 become nodes. Texts compare without regard to case, as the
-- database engine the projects were first written for compared them.
CREATE TABLE TREEVIEW (
  RecIndex    INTEGER,             -- index of the node's element; 0 for the root and the folders
  NodeKey     TEXT COLLATE NOCASE, -- unique in the tree: "PROJ", "WEA", the folders, or a kind word and a number
  NodeName    TEXT COLLATE NOCASE, -- the node's text
  NodeSeq     INTEGER,             -- place in the tree's order
  IndentLevel INTEGER,             -- depth; only the last sort key when the tree is read
  ImageIndex1 INTEGER,             -- image in the tree's image list
  ImageIndex2 INTEGER,             -- selected image
  Category    TEXT COLLATE NOCASE, -- key of the parent node; Null for the root
  Visible     BOOLEAN
);
