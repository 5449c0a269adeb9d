#pragma once
// The main window on a project with elements stored through their
// libraries: a wall, a roof, a door and an air system, and a tree whose
// library items carry other names than the stored ones.

// The libraries name variables "slots", which Qt's headers define as a keyword: they come first.
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/system/SystemForm.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMWallObj10/CWall.h"
#include "support/AssemblyLayers.h"

#include <QComboBox>
#include <QLineEdit>

#include "MainWindowFixture.h"

namespace QRD41 {

class ProjectWithElementsTest : public MainWindowTest {
 protected:
  ProjectWithElementsTest() {
    // The real city weather database and the air system templates.
    for (const fs::directory_entry& file : fs::directory_iterator(ZELKOR_PROG_DIR)) {
      const std::string name = file.path().filename().string();
      if (name == "QRD41WTH.MDB" || file.path().extension() == ".Dat" || file.path().extension() == ".DAT")
        fs::copy_file(file.path(), programFolder / name, fs::copy_options::overwrite_existing);
    }
    db = dao::DBEngine::Instance().OpenDatabase(WorkFolder() / "QRD41INX.MDB");
  }
  ~ProjectWithElementsTest() override { db.Close(); }

  template <class Element>
  int16_t StoreElement(std::string_view suffix, const std::string& name) {
    Element element;
    BindToProject(element, WorkFolder(), suffix);
    EXPECT_TRUE(element.CreateDefault());
    element.SetName(name);
    if constexpr (requires { element.GetLayer(1); }) {
      const zelkor::test::AssemblyLayer layers[] = {{4, 0.75f, 120, 0.2f, "Face brick"}, {2, 0.02f, 2, 0.3f, "Insulation"}};
      zelkor::test::BuildAssembly(element, layers);
      EXPECT_EQ(element.Save(), Assembly::SaveSucceeded);
    } else {
      EXPECT_TRUE(element.Save());
    }
    return element.Index();
  }
  int16_t StoreSystem(const std::string& name, VTMSystemObj10::System_Types type) {
    SystemForm system(WorkFolder(), programFolder, db);
    EXPECT_TRUE(system.Load(0));
    SystemFormValues values = system.Values();
    values.name = name;
    values.type = type;
    EXPECT_TRUE(system.Save(values));
    return static_cast<int16_t>(system.System().Index());
  }
  int32_t Scalar(const std::string& sql, const dao::Params& params = {}) {
    dao::Recordset rows = db.OpenRecordset(sql, params);
    return rows.Eof() ? -1 : rows.Fields(0).AsLong();
  }

  void BuildTree(const std::vector<TreeNodeState>& nodes) {
    tree::WriteTreeFile(gstrTreeviewDBPath, nodes, true);
    main->InitializeTreeView(false);
  }
  // A tree whose library items carry names other than the stored ones.
  void WriteTree() {
    wall = StoreElement<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix, "Brick cavity wall");
    roof = StoreElement<VTMRoofObj10::CRoof>(ProjectSchema::RoofFileSuffix, "Metal deck roof");
    door = StoreElement<VTMDoorObj10::CDoor>(ProjectSchema::DoorFileSuffix, "Steel door");
    system = StoreSystem("AHU-1", VTMSystemObj10::System_Types::VAV);
    const std::vector<TreeNodeState> nodes = {
        {"PROJ", "", "Project", 0, 1, false},
        {"WEA", "PROJ", "Weather", 0, 2, false},
        {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
        {"ZONE5", "UAZ", "Lobby", 5, tree::kImageZone, false},
        {"SYS", "PROJ", "Air Systems", 0, 19, false},
        {"SYS1", "SYS", "AHU-1", system, tree::kImageAirSystem, false},
        {"ZONE1", "SYS1", "Office 1", 11, tree::kImageZone, false},
        {"ZONE2", "SYS1", "Office 2", 12, tree::kImageZone, false},
        {"LIB", "PROJ", "Libraries", 0, 19, false},
        {"WALL", "LIB", "Walls", 0, 19, false},
        {"WALL1", "WALL", "old wall name", wall, 9, false},
        {"ROOF", "LIB", "Roofs", 0, 19, false},
        {"ROOF1", "ROOF", "old roof name", roof, 10, false},
        {"WIND", "LIB", "Windows", 0, 19, false},
        {"WIND1", "WIND", "Clear glass", 1, 11, false},
        {"DOOR", "LIB", "Doors", 0, 19, false},
        {"DOOR1", "DOOR", "Aluminium door", 0, 12, false},  // never stored: a new door
        {"DOOR2", "DOOR", "old door name", door, 12, false},
        {"SHADE", "LIB", "External Shades", 0, 19, false},
    };
    BuildTree(nodes);
  }
  QWidget* Editor() {
    QMdiSubWindow* active = main->ClientArea()->activeSubWindow();
    return active && active->isVisible() ? active->widget() : nullptr;
  }
  QString EditorName() { return Editor() ? Editor()->objectName() : QString(); }

  dao::Database db;
  int16_t wall = 0, roof = 0, door = 0, system = 0;
};

}  // namespace QRD41
