#pragma once
// Connects the report runs of the program to the desktop: the builder's
// "Report Viewer" window, the printer and save dialogs, the main window's
// icons for the viewer, the busy pointer, and the project data server's
// folders and names.

#include <functional>
#include <string>

#include "KVL21/ProjectDataServer.h"
#include "Vrbex11/ViewerDevice.h"

class QWidget;

namespace QRD41 {

// projectName: the text of the project tree's root node.
void InstallReportOutput(QWidget& mainWindow, const KVL21::ProjectDataServer& pds,
                         std::function<std::string()> projectName,
                         Vrbex11::ReportViewer::Questions questions = Vrbex11::UserQuestions());

}  // namespace QRD41
