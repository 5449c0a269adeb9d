#pragma once
// The configuration repair utility's rules, without a window: its command
// line, the search for the suite's programs installed under a suite folder,
// and the rebuild of their rows in the suite configuration database from the
// default database of the program folder.
//
// The drive of a Windows installation is a folder here: the folder that holds
// the suite folder ("<root>/R48-II" in an installation). A program is found
// when its code folder ("<suite>/<code>/code") holds its executable (named by
// the code, as built here, or with ".exe") or its library (".dll"); the
// suite's common library ("KVL" codes) is looked for in "<suite>/Solvane".

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "dao/Database.h"

namespace Pravix {

enum class MsgIcon { None, Information, Critical };

// How the utility speaks to its user: message boxes in the window mode, the
// error stream when it runs unattended. Tests answer with a script.
class RepairMessages {
 public:
  virtual ~RepairMessages() = default;
  virtual void Show(const std::string& text, const std::string& title, MsgIcon icon) = 0;
  // True for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
};

// The title of the utility's message boxes.
inline constexpr const char* kAppTitle = "Pravix";
// The name of the suite folder under its root in an installation.
inline constexpr const char* kSuiteFolderName = "R48-II";

// Errors of the command line.
inline constexpr int32_t kInvalidDrive = 32000;
inline constexpr int32_t kInvalidCode = 32001;

// The messages of an unattended run, written to a stream (the error
// stream): no one is there to answer a question, which counts as No.
class StreamRepairMessages : public RepairMessages {
 public:
  explicit StreamRepairMessages(std::ostream& stream) : stream_(stream) {}
  void Show(const std::string& text, const std::string& title, MsgIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;

 private:
  std::ostream& stream_;
};

// Whether the command line asks for an unattended run (a "/D:" option).
bool Unattended(const std::vector<std::string>& arguments);

struct CommandLine {
  // The folder of the "/D:" option; none: the window mode.
  std::optional<std::filesystem::path> root;
  // The code after "/PDSG:" (with "/D:" only), as typed; empty for all.
  std::string programCode;
};
// Reads the options, each an argument of its own, from anywhere in the list;
// the first of each counts. A "/D:" without an existing folder raises 32000,
// a "/PDSG:" with fewer than five characters 32001.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// A program found in the suite folder, as the window lists it.
struct FoundProgram {
  std::string code, name, version;
};

class RepairUtility {
 public:
  // Opens the default database of the program folder, read-only; raises
  // when it cannot be opened or lacks its tables.
  RepairUtility(std::filesystem::path programFolder, RepairMessages& messages);
  ~RepairUtility();
  RepairUtility(const RepairUtility&) = delete;
  RepairUtility& operator=(const RepairUtility&) = delete;

  // The folder that holds the suite folder, and the suite folder's name.
  void SetRoot(const std::filesystem::path& root, std::string suiteFolderName = kSuiteFolderName);
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path SuiteFolder() const { return root_ / suiteFolderName_; }
  void SetUnattended(bool unattended) { unattended_ = unattended; }

  // Lists the programs of the default database (only `code`'s, when given)
  // that are installed in the suite folder, and, for all programs, the
  // shared entries "XXXYY" last (not shown). Answers how many there are;
  // 0 after a failure, which the window mode shows.
  int FindInstalledPrograms(const std::string& code);
  const std::vector<FoundProgram>& Found() const { return found_; }
  // What the window's list shows, and whether its Repair button works.
  const std::string& ListText() const { return listText_; }
  bool RepairEnabled() const { return repairEnabled_; }

  // Rebuilds the found programs' rows of the suite configuration database
  // from the default database, in one transaction: every found program ends
  // with exactly the default database's rows (its Installed row kept when
  // the default has none). A damaged configuration is rebuilt beside and
  // takes its place in one rename, the damaged file kept as ".damaged" (an
  // earlier one kept too: ".damaged.2", ...); the file is never lost.
  void RepairConfiguration();

  // The window's caption: the utility's name, version and the default
  // database's date.
  std::string Caption() const;

  // Whether the latest search found a program of the suite (not only the
  // shared entries).
  bool FoundAProgram() const;
  // Says, as a failure, why the latest search found no program: the root
  // holds no suite folder, the code is not in the default database (naming
  // the code it holds in another letter case), or what each program lacks.
  void SayWhyNothingWasFound(const std::string& code);

  // Whether a search or a repair failed (and said so): an unattended run
  // then ends with a non-zero exit code.
  bool Failed() const { return failed_; }

 private:
  struct InstalledEntry;
  std::vector<InstalledEntry> ReadInstalledTable(const std::string& code);
  // What the suite folder lacks for the program to count as installed;
  // none when it is installed.
  std::optional<std::string> Missing(const std::string& code) const;
  std::string NoSuiteText() const;
  std::string UnknownCodeText(const std::string& code);
  void ListFound();
  // Says, as a failure, which rows of the default database the search left out.
  void SayUnreadRows();
  void Show(const std::string& text, MsgIcon icon, const std::string& title = kAppTitle) const;
  // Shows a failure and remembers it for the exit code.
  void Fail(const std::string& text, MsgIcon icon, const std::string& title = kAppTitle);

  enum class ConfigState { Missing, Sound, Damaged };
  // Whether the configuration can be read, once the engine has tried to
  // repair a damaged file.
  static ConfigState CheckConfiguration(const std::filesystem::path& file);
  // A new configuration from the default database, rebuilt beside the
  // damaged one and swapped in when complete.
  void RebuildBesideAndSwap(const std::filesystem::path& file);
  // The three tables' rows of every found program, inside a transaction.
  void Rebuild(dao::Database& config);
  std::vector<std::string> CopyRows(dao::Database& config, std::size_t table, const std::string& code);

  std::filesystem::path programFolder_;
  RepairMessages& messages_;
  dao::Database defaults_;
  std::filesystem::path root_;
  std::string suiteFolderName_ = kSuiteFolderName;
  bool unattended_ = false;
  std::vector<FoundProgram> found_;
  std::vector<std::string> notInstalled_;  // of the latest search: each program with what it lacks
  std::vector<std::string> unreadRows_;    // of the latest search: each row it could not read, and why
  std::string listText_ = "Working...";
  bool repairEnabled_ = false;
  bool failed_ = false;
};

// The utility's start-up: opens the default database, reads the command
// line and either runs unattended (searches the suite folder under the
// "/D:" folder and repairs when something was found) or hands the utility to
// `showWindow`, searching the suite folder under `defaultRoot`. Answers the
// exit code: an unattended run that failed anywhere answers 1, having shown
// why. A failure to start is shown as a fatal error.
int RunRepairUtility(const std::vector<std::string>& arguments, const std::filesystem::path& programFolder,
                     const std::filesystem::path& defaultSuiteFolder, RepairMessages& messages,
                     const std::function<int(RepairUtility&)>& showWindow);

}  // namespace Pravix
