// The configuration repair utility: repairs the suite configuration database
// from the default database beside the executable, with its window or
// unattended ("/D:<folder>" [/PDSG:<code>]).

#include <QApplication>
#include <clocale>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Pravix/app/Form1.h"
#include "Pravix/app/QtRepairMessages.h"

int main(int argc, char* argv[]) {
  namespace fs = std::filesystem;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
  // The suite folder the project data server uses: the program folder's parent.
  const fs::path suiteFolder = programFolder.parent_path();
  if (Pravix::Unattended(arguments)) {
    Pravix::StreamRepairMessages messages(std::cerr);
    return Pravix::RunRepairUtility(arguments, programFolder, suiteFolder, messages,
                                    [](Pravix::RepairUtility&) { return 0; });
  }
  QApplication app(argc, argv);
  // The application object took the C library's locale from the desktop's;
  // numbers in the configuration database's texts never follow it.
  std::setlocale(LC_NUMERIC, "C");
  Pravix::QtRepairMessages messages;
  return Pravix::RunRepairUtility(arguments, programFolder, suiteFolder, messages, [&](Pravix::RepairUtility& utility) {
    Pravix::Form1 form(utility);
    form.show();
    return app.exec();
  });
}
