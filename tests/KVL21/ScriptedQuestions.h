/*
 * Each question logs a label in Asked, then takes its answer from the front of a queue, or from
 * Properties for the properties question. Tests fill the queues beforehand, in the order the
 * questions will come. A question with no answer left counts as cancelled or refused, so a run
 * never waits for input.
 */
#pragma once
// Answers the project data server's questions from a script, and keeps the
// errors it was told, so tests can drive every path without dialogs.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "KVL21/ProjectQuestions.h"

namespace zelkor::test {

class ScriptedQuestions : public KVL21::ProjectQuestions {
 public:
  // The next pick in a project list: the project of that name, or cancel.
  std::deque<std::optional<std::string>> Picks;
  std::deque<std::optional<std::string>> Names;
  // Shared by the three confirmations: {true, false} accepts the first one asked, whichever it is,
  // and refuses the second.
  std::deque<bool> Confirmations;
  std::deque<std::optional<std::filesystem::path>> Archives;
  // Not used up by an answer, unlike the queues.
  std::optional<KVL21::ProjectInfo> Properties;  // nothing: cancel
  std::vector<std::string> Errors;
  std::vector<std::string> Asked;

  std::optional<std::filesystem::path> ChooseProjectToOpen(const std::vector<KVL21::StoredProject>& list) override {
    Asked.push_back("open");
    return Pick(list);
  }
  std::optional<std::string> ChooseNameToSaveAs(const std::string&, const std::vector<KVL21::StoredProject>&) override {
    Asked.push_back("save as");
    return Take(Names);
  }
  bool EditProperties(KVL21::ProjectInfo& info) override {
    Asked.push_back("properties");
    if (!Properties) return false;
    // Replaces the whole record, so fields the script leaves unset lose the caller's values.
    info = *Properties;
    return true;
  }
  std::optional<std::filesystem::path> ChooseProjectToDelete(const std::vector<KVL21::StoredProject>& list) override {
    Asked.push_back("delete");
    return Pick(list);
  }
  bool ConfirmDelete(const std::string&) override { return Confirm("confirm delete"); }
  bool ConfirmReplace(const std::string&) override { return Confirm("confirm replace"); }
  std::optional<std::filesystem::path> ChooseArchiveToWrite(const std::filesystem::path&) override {
    Asked.push_back("archive");
    return Take(Archives);
  }
  std::optional<std::filesystem::path> ChooseArchiveToRetrieve(const std::filesystem::path&) override {
    Asked.push_back("retrieve");
    return Take(Archives);
  }
  bool ConfirmLargeArchive(const std::filesystem::path&, uint64_t) override { return Confirm("confirm large archive"); }
  void ShowError(const std::string& message) override { Errors.push_back(message); }

 private:
  template <class T>
  static T Take(std::deque<T>& queue) {
    // Calling front() on an empty deque is undefined; T{} gives nullopt for the optionals and
    // false for bool.
    if (queue.empty()) return T{};
    T next = queue.front();
    queue.pop_front();
    return next;
  }
  bool Confirm(const char* what) {
    Asked.push_back(what);
    return !Confirmations.empty() && Take(Confirmations);
  }
  std::optional<std::filesystem::path> Pick(const std::vector<KVL21::StoredProject>& list) {
    std::optional<std::string> name = Take(Picks);
    if (!name) return std::nullopt;
    for (const auto& p : list) {
      if (p.Info.Name == *name) return p.Folder;
    }
    // A name missing from the list looks like a cancel to the caller, and its pick is already
    // spent.
    return std::nullopt;
  }
};

}  // namespace zelkor::test
