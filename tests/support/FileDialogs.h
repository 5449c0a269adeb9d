#pragma once
// For tests of the program's file dialogs: the names a dialog's list shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QStringList>
#include <algorithm>
#include <chrono>

namespace zelkor::test {

// What a file dialog's list shows once its folder is read. The dialog reads
// the folder on a thread of its own, which a loaded machine may hold back for
// seconds: the list is read again as its events come, until it shows every
// name awaited (a minute at most).
inline QStringList ShownNames(QFileDialog& dialog, const QStringList& awaited) {
  auto* view = dialog.findChild<QListView*>("listView");
  EXPECT_NE(view, nullptr);
  QStringList names;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (view && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    names.clear();
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
      names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    if (std::all_of(awaited.begin(), awaited.end(), [&](const QString& name) { return names.contains(name); })) break;
  }
  return names;
}

}  // namespace zelkor::test
