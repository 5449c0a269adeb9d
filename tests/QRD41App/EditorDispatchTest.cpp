// The editor each node of the project tree opens, offscreen, on a project
// the program made with elements stored through their libraries: the right
// form with the node's record, the names between node and form, the
// record index of a new element written into its node, the air system's
// zones rewritten after a type change, and the editor kept when its commit
// is refused.

#include <gtest/gtest.h>

// The libraries name variables "slots", which Qt's headers define as a keyword: they come first.
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/ProjectBinding.h"
#include "QRD41/model/SystemForm.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMWallObj10/CWall.h"
#include "support/AssemblyLayers.h"

#include <QComboBox>
#include <QLineEdit>

#include "MainWindowFixture.h"
#include "QRD41/app/EditorDispatch.h"
#include "QRD41/app/TreeNodes.h"

namespace QRD41 {
namespace {

class EditorDispatchTest : public MainWindowTest {
 protected:
  EditorDispatchTest() {
    // The real city weather database and the air system templates.
    for (const fs::directory_entry& file : fs::directory_iterator(ZELKOR_PROG_DIR)) {
      const std::string name = file.path().filename().string();
      if (name == "QRD41WTH.MDB" || file.path().extension() == ".Dat" || file.path().extension() == ".DAT")
        fs::copy_file(file.path(), programFolder / name, fs::copy_options::overwrite_existing);
    }
    db = dao::DBEngine::Instance().OpenDatabase(WorkFolder() / "QRD41INX.MDB");
  }
  ~EditorDispatchTest() override { db.Close(); }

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
    tree::WriteTreeFile(gstrTreeviewDBPath, nodes, true);
    main->InitializeTreeView(false);
  }
  QWidget* Editor() {
    QMdiSubWindow* active = main->ClientArea()->activeSubWindow();
    return active && active->isVisible() ? active->widget() : nullptr;
  }
  QString EditorName() { return Editor() ? Editor()->objectName() : QString(); }

  dao::Database db;
  int16_t wall = 0, roof = 0, door = 0, system = 0;
};

TEST_F(EditorDispatchTest, EachKindOfNodeOpensItsFormWithTheNodesRecord) {
  WriteTree();
  struct Case {
    const char* key;
    const char* form;
    const char* nameField;
    const char* storedName;
    int16_t nameWidth;
  } cases[] = {
      {"SYS1", "frmSystem", "txtAirSystemName", "AHU-1", kAirSystemNameWidth},
      {"WALL1", "frmWall", "cboWallAssemblyName", "Brick cavity wall", kAssemblyNameWidth},
      {"ROOF1", "frmRoof", "cboRoofAssemblyName", "Metal deck roof", kAssemblyNameWidth},
      {"DOOR2", "frmDoor", "txtName", "Steel door", kElementNameWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Click(c.key);
    ASSERT_EQ(EditorName(), c.form);
    QWidget* name = Editor()->findChild<QWidget*>(c.nameField);
    ASSERT_NE(name, nullptr);
    const QString shown = qobject_cast<QLineEdit*>(name) ? qobject_cast<QLineEdit*>(name)->text()
                                                          : qobject_cast<QComboBox*>(name)->currentText();
    EXPECT_EQ(shown.trimmed().toStdString(), c.storedName);
    EXPECT_EQ(Node(c.key)->text(0).toStdString(), c.storedName) << "the tree shows the stored name";
    EXPECT_EQ(gnLoadedNameLength, c.nameWidth);
    EXPECT_TRUE(main->isEnabled() && tvw->isEnabled());
    Screenshot(c.form);
  }
  EXPECT_EQ(main->ClientArea()->subWindowList().size(), 1) << "one editor at a time";

  Click("WEA");
  EXPECT_EQ(EditorName(), "frmWeather");
  Screenshot("frmWeather");

  Click("WIND1");  // its editor is not part of the program yet
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Status().toStdString(), Text(3335));
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(EditorDispatchTest, ANewElementsCommitWritesItsRecordIndexIntoItsNode) {
  WriteTree();
  Click("DOOR1");
  ASSERT_EQ(EditorName(), "frmDoor");
  auto* name = Editor()->findChild<QLineEdit*>("txtName");
  name->setText("Wood door");
  emit name->textEdited("Wood door");  // as typed
  EXPECT_EQ(Node("DOOR1")->text(0), "Wood door");
  EXPECT_EQ(Node("DOOR")->child(0), Node("DOOR2")) << "the folder sorts the renamed door into its place";
  Click("WALL1");
  EXPECT_EQ(EditorName(), "frmWall");
  const int16_t stored = treenode::TagOf(Node("DOOR1"));
  EXPECT_GT(stored, door);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DoorIndex WHERE nIndex = ? AND TRIM(szName) = 'Wood door'", {stored}), 1);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(EditorDispatchTest, ARefusedCommitKeepsTheEditorAndTheSelection) {
  WriteTree();
  Click("DOOR2");
  auto* name = Editor()->findChild<QLineEdit*>("txtName");
  name->setText("");
  emit name->textEdited("");
  Click("ROOF1");
  ASSERT_EQ(messages.shown.size(), 1u) << "the door editor says why";
  EXPECT_EQ(EditorName(), "frmDoor");
  EXPECT_EQ(main->SelectedNode(), Node("DOOR2"));
  EXPECT_EQ(main->EditedNode(), Node("DOOR2"));
}

TEST_F(EditorDispatchTest, TheAirSystemTakesItsNameFromTheNodeAndATypeChangeRewritesItsZones) {
  WriteTree();
  Node("SYS1")->setText(0, "AHU-North");  // renamed in the tree
  Click("SYS1");
  ASSERT_EQ(EditorName(), "frmSystem");
  EXPECT_EQ(Editor()->findChild<QLineEdit*>("txtAirSystemName")->text(), "AHU-North");

  auto* type = Editor()->findChild<QComboBox*>("cboAirSystemType");
  type->setCurrentIndex(0);  // single-zone
  emit type->activated(0);
  EXPECT_EQ(Scalar("SELECT nSystemType FROM AirSystemIndex WHERE nIndex = ?", {system}),
            static_cast<int32_t>(VTMSystemObj10::System_Types::SingleZoneCAV));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM System_Space_Links WHERE System_ID = ?", {system}), 2)
      << "both zones under the node";
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM AirSystemIndex WHERE szName = ?", {std::string("AHU-North")}), 1)
      << "the pending name is saved with the zones";
  Click("WEA");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(EditorDispatchTest, AnEditorKeptLoadedIsHiddenAndShownAgain) {
  WriteTree();
  main->ClientArea()->closeAllSubWindows();
  auto* kept = new FakeEditor;
  kept->setObjectName("kept");
  ShowEditor(*main, kept, true);
  Click("DOOR2");
  EXPECT_EQ(EditorName(), "frmDoor");
  EXPECT_FALSE(kept->isVisible());
  Click("ROOF1");
  QApplication::processEvents();
  ASSERT_EQ(main->ClientArea()->subWindowList().size(), 2) << "the door editor closed, the kept one stays";
  ShowEditor(*main, kept, true);
  EXPECT_EQ(main->ClientArea()->subWindowList().size(), 2) << "shown again, not added";
  EXPECT_EQ(EditorName(), "kept");
  EXPECT_EQ(ActiveEditor(), kept);
}

}  // namespace
}  // namespace QRD41
