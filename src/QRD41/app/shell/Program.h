#pragma once
// The desktop program from start to exit: refuses a second instance, starts
// the project data server, reads the version, shows the splash, fills the
// global tables, checks the files the program needs and lets the user open
// the main window with the splash's OK.

#include <filesystem>
#include <memory>
#include <string>

#include "KVL21/InstanceLock.h"
#include "KVL21/ProjectDataServer.h"
#include "QRD41/model/shell/CResource.h"
#include "help/Help.h"
#include "units/UnitConverter.h"

namespace QRD41 {

class MDIZelkor;
class MessageService;
class frmSplash;

class Program {
 public:
  struct Setup {
    std::filesystem::path programFolder;
    KVL21::ServerFolders serverFolders;
    std::filesystem::path lockFile;  // taken while the program runs
    std::string commandLine;
  };
  // The program folder: the executable's own.
  static std::filesystem::path DefaultProgramFolder();

  Program(Setup setup, MessageService& messages, KVL21::ProjectQuestions& questions);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The start-up. True when the splash waits for its OK; false when the
  // program is to end.
  bool Main();

  frmSplash* Splash() const { return splash_.get(); }
  // The main window, once the splash's OK opened it.
  MDIZelkor* MainWindow() const { return main_.get(); }

 private:
  bool InitializePDS();
  bool CheckFiles();
  void OpenMainWindow();

  Setup setup_;
  MessageService& messages_;
  KVL21::ProjectQuestions& questions_;
  std::unique_ptr<KVL21::InstanceLock> lock_;
  units::UnitConverter units_;
  std::unique_ptr<CResource> resource_;
  std::unique_ptr<KVL21::ProjectDataServer> pds_;
  std::unique_ptr<help::Help> help_;

  std::unique_ptr<frmSplash> splash_;
  std::unique_ptr<MDIZelkor> main_;
};

}  // namespace QRD41
