#pragma once
// A transaction level of a workspace that rolls itself back unless it was
// committed: every path out of a procedure, errors included, ends the level.

#include "dao/DBEngine.h"

namespace dao {

class Transaction {
 public:
  explicit Transaction(Workspace& workspace) : workspace_(workspace) { workspace_.BeginTrans(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (open_) {
      try {
        workspace_.Rollback();
      } catch (...) {
        // A failed rollback leaves nothing more to undo here.
      }
    }
  }

  void Commit() {
    open_ = false;
    workspace_.CommitTrans();
  }
  void Rollback() {
    open_ = false;
    workspace_.Rollback();
  }

 private:
  Workspace& workspace_;
  bool open_ = true;
};

}  // namespace dao
