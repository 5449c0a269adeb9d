// The tree commands of the main window, offscreen, on a project whose zones,
// air systems and walls were stored through the libraries: each command is
// checked in the tree and in the project's index database (index rows, link
// tables, the air systems' zone records). Drags are simulated with the
// toolkit's own drag events.

#include <gtest/gtest.h>

// clang-format off
#include "ProjectElements.h"  // before Qt: its libraries name variables "slots"
#include "QRD41/app/zone/frmZone.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "controls/csUnitNum.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
// clang-format on

#include <QAction>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include "QRD41/app/tree/frmDatabaseRepair.h"
#include "QRD41/app/tree/frmRotate.h"
#include "QRD41App/MainWindowFixture.h"
#include "controls/Rotator.h"
#include "dao/DBEngine.h"

namespace QRD41 {
namespace {

using VTMSystemObj10::CAirSystem;

class TreeCommandsTest : public MainWindowTest {
 protected:
  TreeCommandsTest() {
    db = dao::DBEngine::Instance().OpenDatabase(Folder() / "QRD41INX.MDB");
    MakeProject();
  }
  ~TreeCommandsTest() override { db.Close(); }

  fs::path Folder() const { return WorkFolder(); }

  // Two unassigned zones, two air systems with two zones and one zone, a wall.
  void MakeProject() {
    lobby = test::StoreZone(Folder(), "Lobby");
    store = test::StoreZone(Folder(), "Store");
    office1 = test::StoreZone(Folder(), "Office 1");
    office2 = test::StoreZone(Folder(), "Office 2");
    lab = test::StoreZone(Folder(), "Lab");
    ahu1 = test::StoreAirSystem(Folder(), "AHU-1", {office1, office2});
    ahu2 = test::StoreAirSystem(Folder(), "AHU-2", {lab});
    brick = test::StoreWall(Folder(), "Brick");
    // The project's own folders, then its items.
    std::vector<TreeNodeState> nodes;
    for (const tree::TreeRow& row : tree::ReadTreeFile(gstrTreeviewDBPath))
      nodes.push_back({row.key, row.category, row.name, 0, row.image, false});
    nodes.insert(nodes.end(), {
        {"ZONE1", "UAZ", "Lobby", lobby, tree::kImageZone, false},
        {"ZONE2", "UAZ", "Store", store, tree::kImageZone, false},
        {"SYS1", "SYS", "AHU-1", ahu1, tree::kImageAirSystem, false},
        {"ZONE3", "SYS1", "Office 1", office1, tree::kImageZone, false},
        {"ZONE4", "SYS1", "Office 2", office2, tree::kImageZone, false},
        {"SYS2", "SYS", "AHU-2", ahu2, tree::kImageAirSystem, false},
        {"ZONE5", "SYS2", "Lab", lab, tree::kImageZone, false},
        {"WALL1", "WALL", "Brick", brick, 9, false},
    });
    tree::WriteTreeFile(gstrTreeviewDBPath, nodes, true);
    main->InitializeTreeView(false);
    for (const char* key : {"SYS1", "SYS2", "LIB", "WALL"}) Node(key)->setExpanded(true);
  }

  static int Tag(const QTreeWidgetItem* node) { return node->data(0, Qt::UserRole + 1).toInt(); }
  QTreeWidgetItem* Child(const char* parent, const QString& text) {
    QTreeWidgetItem* folder = Node(parent);
    for (int i = 0; i < folder->childCount(); ++i)
      if (folder->child(i)->text(0) == text) return folder->child(i);
    return nullptr;
  }
  void Select(const char* key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { Click(key, modifiers); }

  int32_t Count(const std::string& sql, const dao::Params& params = {}) {
    dao::Recordset rows = db.OpenRecordset(sql, params);
    return rows.Eof() ? 0 : rows.Fields(0).AsLong();
  }
  // Runs `f` on stored air system `system`; saves it afterwards when asked.
  template <class F>
  void WithSystem(int16_t system, bool save, F&& f) {
    CAirSystem s;
    s.SetWorkPath(Folder().string());
    s.SetDBHandle(db);
    s.SetFilePrefix("QRD41A");
    s.SetDefFileName("QRD41A00.Dat");
    s.SetMask(0x3FFFFF);
    ASSERT_TRUE(s.Load(system));
    f(s);
    if (save) {
      EXPECT_TRUE(s.Save());
    }
    s.SetDBHandle(dao::Database());
  }
  // The spaces the air system's zone records name, in record order.
  std::vector<int16_t> ZoneSpaces(int16_t system) {
    std::vector<int16_t> spaces;
    WithSystem(system, false, [&](CAirSystem& s) {
      for (int16_t k = 1; k <= s.GetAirSystem().NumZones(); ++k)
        for (int16_t slot = 1; slot <= s.GetZoneData(k)->TotalSpacesInZone(); ++slot)
          spaces.push_back(s.GetZoneData(k)->SpaceID(slot));
    });
    return spaces;
  }
  std::vector<int16_t> Links(int16_t system) {
    std::vector<int16_t> spaces;
    for (dao::Recordset rows = db.OpenRecordset(
             "SELECT Space_ID FROM System_Space_Links WHERE System_ID = ? ORDER BY Space_ID", {system});
         !rows.Eof(); rows.MoveNext())
      spaces.push_back(static_cast<int16_t>(rows.Fields(0).AsLong()));
    return spaces;
  }
  std::vector<int16_t> TagsUnder(const char* key) {
    std::vector<int16_t> tags;
    for (int i = 0; i < Node(key)->childCount(); ++i) tags.push_back(static_cast<int16_t>(Tag(Node(key)->child(i))));
    return tags;
  }
  static std::vector<int16_t> Sorted(std::vector<int16_t> values) {
    std::sort(values.begin(), values.end());
    return values;
  }
  void Refuse(const std::string& action, const std::string& table) {
    db.Execute("CREATE TRIGGER refuse_" + action + "_" + table + " BEFORE " + action + " ON " + table +
               " BEGIN SELECT RAISE(ABORT, 'the database refused it'); END");
  }
  std::string LastMessage() const { return messages.shown.empty() ? std::string() : messages.shown.back().text; }

  // A drag from the centre of one node over others to the last, as the
  // toolkit delivers it: press, move, then the drag's enter, moves and drop.
  void Drag(Qt::MouseButton button, const QString& from, const std::vector<QString>& over,
            Qt::KeyboardModifiers dropModifiers = Qt::NoModifier) {
    QWidget* view = tvw->viewport();
    auto centre = [&](const QString& key) { return tvw->visualItemRect(main->NodeByKey(key)).center(); };
    main->SetDragRunner([&](QDrag& drag) {
      QDragEnterEvent enter(centre(from), Qt::CopyAction | Qt::MoveAction, drag.mimeData(), button, Qt::NoModifier);
      QApplication::sendEvent(view, &enter);
      for (const QString& key : over) {
        QDragMoveEvent move(centre(key), Qt::CopyAction | Qt::MoveAction, drag.mimeData(), button, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
      }
      QDropEvent drop(centre(over.back()), Qt::CopyAction | Qt::MoveAction, drag.mimeData(), button, dropModifiers);
      QApplication::sendEvent(view, &drop);
    });
    const QPoint start = centre(from);
    QMouseEvent press(QEvent::MouseButtonPress, start, view->mapToGlobal(start), button, button, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    const QPoint moved = start + QPoint(0, QApplication::startDragDistance() + 2);
    QMouseEvent move(QEvent::MouseMove, moved, view->mapToGlobal(moved), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }
  // The drop pop-up's answer: the entry of that name; records whether "Move Here" was offered.
  void ChooseFromDropMenu(const char* entry) {
    main->SetDropMenuChooser([this, entry](QMenu& menu, const QPoint&) -> QAction* {
      moveOffered = menu.findChild<QAction*>("mnuRightzonepopupMove")->isEnabled();
      return menu.findChild<QAction*>(entry);
    });
  }
  void ScreenshotOf(QWidget& form, const char* name) {
    form.adjustSize();
    QApplication::processEvents();
    QDir().mkpath(QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots");
    EXPECT_TRUE(form.grab().save(QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots/" + name + ".png"));
  }

  dao::Database db;
  int16_t lobby = 0, store = 0, office1 = 0, office2 = 0, lab = 0, ahu1 = 0, ahu2 = 0, brick = 0;
  bool moveOffered = false;
};

TEST_F(TreeCommandsTest, NewItemsTakeTheNextKeyAndAZoneOfAnAirSystemJoinsItsZoneList) {
  Select("UAZ");
  main->AddNewNode();
  QTreeWidgetItem* zone = main->SelectedNode();
  EXPECT_EQ(Key(zone), "ZONE6");
  EXPECT_EQ(zone->text(0), "DefaultZone");
  EXPECT_EQ(zone->parent(), Node("UAZ"));
  EXPECT_EQ(Tag(zone), 0) << "stored when its editor is committed";

  Select("SYS");
  main->AddNewNode();
  EXPECT_EQ(Key(main->SelectedNode()), "SYS3");
  EXPECT_EQ(main->SelectedNode()->text(0), "Default Air System");

  Select("WALL");
  main->AddNewNode();
  EXPECT_EQ(Key(main->SelectedNode()), "WALL2");
  EXPECT_EQ(main->SelectedNode()->parent(), Node("WALL"));
  EXPECT_EQ(Node("WALL")->data(0, Qt::UserRole + 2).toInt(), tree::kImageOpenFolder);

  // From an air system's pop-up the zone is stored at once and served by the
  // system: one record, the one its open zone form edits.
  Select("SYS2");
  const int32_t spaces = Count("SELECT COUNT(*) FROM SpaceIndex");
  main->mnuIndSystemspopupNewZone_Click();
  QTreeWidgetItem* served = main->SelectedNode();
  EXPECT_EQ(Key(served), "ZONE7");
  EXPECT_EQ(served->parent(), Node("SYS2"));
  ASSERT_GT(Tag(served), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex"), spaces + 1);
  auto* zoneForm = dynamic_cast<frmZone*>(main->ClientArea()->activeSubWindow()->widget());
  ASSERT_NE(zoneForm, nullptr);
  EXPECT_EQ(zoneForm->objZone().Index(), Tag(served));
  // In the tree's order: the new zone comes after the zones entered before it.
  EXPECT_EQ(ZoneSpaces(ahu2), (std::vector<int16_t>{lab, static_cast<int16_t>(Tag(served))}));
  EXPECT_EQ(Links(ahu2), Sorted({lab, static_cast<int16_t>(Tag(served))}));
}

// A project whose default space the zone form refuses (its unconditioned
// neighbour at least as cold at the lowest outdoor temperature as at the
// highest): the new zone of an air system is stored once, when the engineer
// has mended it, and the system serves that one record.
TEST_F(TreeCommandsTest, ANewZoneOfAnAirSystemRefusedByTheZoneFormIsStoredOnceWhenMended) {
  {
    vb::BinaryFile file(Folder() / "QRD41SPC.DAT");
    VTMSpaceObj10::CSpace defaults;
    ASSERT_TRUE(defaults.LoadRecord(file, 0));
    defaults.GetPartition(1)->SetMaxSpaceTemp(80);
    defaults.GetPartition(1)->SetMinSpaceTemp(85);
    ASSERT_TRUE(defaults.SaveRecord(file, 0));
  }
  Select("SYS2");
  const int32_t spaces = Count("SELECT COUNT(*) FROM SpaceIndex");
  main->mnuIndSystemspopupNewZone_Click();
  QTreeWidgetItem* zone = main->SelectedNode();
  ASSERT_EQ(zone->parent(), Node("SYS2"));
  EXPECT_EQ(Tag(zone), 0) << "nothing stored while the form refuses it";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex"), spaces);
  EXPECT_EQ(Links(ahu2), std::vector<int16_t>{lab});

  auto* zoneForm = dynamic_cast<frmZone*>(main->ClientArea()->activeSubWindow()->widget());
  ASSERT_NE(zoneForm, nullptr);
  auto* minimum = zoneForm->findChild<controls::csUnitNum*>("csUnPartitionMinTemp1");
  ASSERT_NE(minimum, nullptr);
  minimum->TextBox()->setText("40");
  emit minimum->TextBox()->textEdited("40");
  ASSERT_TRUE(SaveData());
  const auto stored = static_cast<int16_t>(Tag(zone));
  ASSERT_GT(stored, 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex"), spaces + 1);
  EXPECT_EQ(Links(ahu2), Sorted({lab, stored}));
  EXPECT_EQ(Sorted(ZoneSpaces(ahu2)), Sorted({lab, stored}));
  // The system's zone records are named as the tree shows the zones.
  WithSystem(ahu2, false, [&](CAirSystem& s) {
    for (int16_t k = 1; k <= s.GetAirSystem().NumZones(); ++k) {
      const int16_t space = s.GetZoneData(k)->SpaceID(1);
      EXPECT_EQ(vb::Trim(s.GetZoneData(k)->Name()), space == lab ? "Lab" : zone->text(0).toStdString());
    }
  });
}

TEST_F(TreeCommandsTest, DuplicatesAreStoredAndNamedAndAnAirSystemTakesCopiesOfItsZones) {
  Select("ZONE3");
  main->TreeCommandButton("Duplicate");
  QTreeWidgetItem* copy = Child("SYS1", "Office 1(1)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(main->SelectedNode(), copy);
  EXPECT_EQ(Key(copy), "ZONE6");
  EXPECT_EQ(Children(Node("SYS1")), (QStringList{"Office 1", "Office 1(1)", "Office 2"})) << "sorted by name";
  const auto copied = static_cast<int16_t>(Tag(copy));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex"), 6);
  EXPECT_EQ(Sorted(ZoneSpaces(ahu1)), Sorted({office1, office2, copied}));
  EXPECT_EQ(Links(ahu1), Sorted({office1, office2, copied}));

  Select("WALL1");
  main->TreeCommandButton("Duplicate");
  EXPECT_EQ(Children(Node("WALL")), (QStringList{"Brick", "Brick(1)"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WallIndex"), 2);

  Select("SYS2");
  main->TreeCommandButton("Duplicate");
  QTreeWidgetItem* system = Child("SYS", "AHU-2(1)");
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(Children(system), QStringList{"Lab(1)"});
  const auto systemCopy = static_cast<int16_t>(Tag(system));
  const auto labCopy = static_cast<int16_t>(Tag(system->child(0)));
  EXPECT_NE(labCopy, lab);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM AirSystemIndex"), 3);
  EXPECT_EQ(Links(systemCopy), std::vector<int16_t>{labCopy}) << "the copy serves its own zones";
  EXPECT_EQ(Links(ahu2), std::vector<int16_t>{lab}) << "the original keeps its own";

  // The zone records of a copied air system keep their own settings.
  WithSystem(ahu1, true, [&](CAirSystem& s) {
    for (int16_t k = 1; k <= s.GetAirSystem().NumZones(); ++k)
      if (s.GetZoneData(k)->SpaceID(1) == office2) s.GetZoneData(k)->SetOccCoolSetpt(81.5f);
  });
  Select("SYS1");
  main->TreeCommandButton("Duplicate");
  QTreeWidgetItem* ahu1Copy = Child("SYS", "AHU-1(1)");
  ASSERT_NE(ahu1Copy, nullptr);
  ASSERT_EQ(ahu1Copy->childCount(), 3);
  WithSystem(static_cast<int16_t>(Tag(ahu1Copy)), false, [&](CAirSystem& s) {
    ASSERT_EQ(s.GetAirSystem().NumZones(), 3);
    for (int16_t k = 1; k <= 3; ++k) {
      const int16_t space = s.GetZoneData(k)->SpaceID(1);
      const bool office2Copy = space == Tag(Child("SYS", "AHU-1(1)")->child(2));
      EXPECT_EQ(s.GetZoneData(k)->OccCoolSetpt() == 81.5f, office2Copy) << "zone record " << k;
    }
  });
  EXPECT_TRUE(messages.shown.empty()) << LastMessage();
}

TEST_F(TreeCommandsTest, AFailedAirSystemDuplicateAddsNothingAndNoSecondDuplicateStartsMeanwhile) {
  const int nodesBefore = static_cast<int>(main->findChild<QTreeWidget*>("tvwMain")->topLevelItem(0)->childCount());
  // The copy of the air system's zone is refused: the air system's copy is taken back.
  Refuse("INSERT", "SpaceIndex");
  int reentered = 0;
  messages.whileShown = [&] {
    const size_t shown = messages.shown.size();
    Select("ZONE5");
    main->mnuzonespopupDuplicate_Click();
    reentered = static_cast<int>(messages.shown.size() - shown);
  };
  Select("SYS2");
  main->TreeCommandButton("Duplicate");
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.front().text.rfind(Text(3385), 0), 0u) << messages.shown.front().text;
  EXPECT_EQ(reentered, 0) << "a duplicate started while another runs is refused";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM AirSystemIndex"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex"), 5);
  EXPECT_EQ(Children(Node("SYS")), (QStringList{"AHU-1", "AHU-2"}));
  EXPECT_EQ(Children(Node("SYS2")), QStringList{"Lab"});
  EXPECT_EQ(Node("PROJ")->childCount(), nodesBefore);

  // The air system's own copy refused: no zone copy is attached anywhere.
  db.Execute("DROP TRIGGER refuse_INSERT_SpaceIndex");
  Refuse("INSERT", "AirSystemIndex");
  Select("SYS2");
  main->TreeCommandButton("Duplicate");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex"), 5);
  EXPECT_EQ(Children(Node("SYS")), (QStringList{"AHU-1", "AHU-2"}));
}

TEST_F(TreeCommandsTest, DeletesRemoveRecordsLinksAndNodesSinglyAndAsAMultiSelection) {
  // A zone of an air system: its space goes and the system's zone list follows.
  Select("ZONE3");
  main->TreeCommandButton("Delete");
  EXPECT_EQ(messages.shown.back().title, Text(3323));
  EXPECT_EQ(Node("ZONE3"), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex = ?", {office1}), 0);
  EXPECT_EQ(ZoneSpaces(ahu1), std::vector<int16_t>{office2});
  EXPECT_EQ(Links(ahu1), std::vector<int16_t>{office2});
  EXPECT_EQ(main->SelectedNode(), Node("SYS1"));

  // Two marked unassigned zones: both go; the emptied folder shows closed.
  Select("ZONE1");
  Select("ZONE2", Qt::ControlModifier);
  ASSERT_EQ(gnSelectedCount, 2);
  main->mnuzonespopupDelete_Click();
  EXPECT_EQ(messages.shown.back().text, Text(3458) + "2" + Text(3459));
  EXPECT_EQ(Node("UAZ")->childCount(), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex IN (?, ?)", {lobby, store}), 0);
  EXPECT_EQ(Node("UAZ")->data(0, Qt::UserRole + 2).toInt(), tree::kImageClosedFolder);

  // An air system goes with its zones; the last air system left is selected.
  messages.answers = {MsgAnswer::No};
  Select("SYS2");
  main->mnuIndSystemspopupDelete_Click();
  EXPECT_NE(Node("SYS2"), nullptr) << "No changes nothing";
  Select("SYS2");
  main->mnuIndSystemspopupDelete_Click();
  EXPECT_EQ(Node("SYS2"), nullptr);
  EXPECT_EQ(Node("ZONE5"), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM AirSystemIndex WHERE nIndex = ?", {ahu2}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex = ?", {lab}), 0);
  EXPECT_EQ(main->SelectedNode(), Node("SYS1"));

  // The Delete key of the tree runs the same command.
  Select("WALL1");
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(tvw, &key);
  EXPECT_EQ(Node("WALL1"), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WallIndex"), 0);
}

TEST_F(TreeCommandsTest, AFailedLibraryDeleteLeavesTreeAndDatabaseAndSaysWhy) {
  Refuse("DELETE", "WallIndex");
  Select("WALL1");
  main->mnuIndwallspopupDelete_Click();
  ASSERT_GE(messages.shown.size(), 2u);
  EXPECT_EQ(LastMessage().rfind(Text(3328), 0), 0u) << LastMessage();
  EXPECT_NE(LastMessage().find("refused"), std::string::npos) << LastMessage();
  EXPECT_NE(Node("WALL1"), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WallIndex WHERE nIndex = ?", {brick}), 1);

  // An air system whose delete is refused keeps its zones too.
  Refuse("DELETE", "AirSystemIndex");
  Select("SYS1");
  main->mnuIndSystemspopupDelete_Click();
  EXPECT_EQ(Children(Node("SYS1")), (QStringList{"Office 1", "Office 2"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex"), 5);
  EXPECT_EQ(Links(ahu1), Sorted({office1, office2}));
}

TEST_F(TreeCommandsTest, ALeftDragMovesZonesIntoAnAirSystemAndBetweenAirSystems) {
  // Over a zone of another air system the highlight stays on the air system last passed.
  Drag(Qt::LeftButton, "ZONE1", {"SYS2", "ZONE5"});
  QTreeWidgetItem* moved = Node("ZONE1");
  ASSERT_EQ(moved->parent(), Node("SYS2"));
  EXPECT_EQ(Tag(moved), lobby) << "a moved zone keeps its record";
  EXPECT_EQ(Children(Node("SYS2")), (QStringList{"Lab", "Lobby"}));
  EXPECT_EQ(ZoneSpaces(ahu2), (std::vector<int16_t>{lab, lobby}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SpaceIndex"), 5);

  Drag(Qt::LeftButton, "ZONE3", {"SYS2"});
  EXPECT_EQ(Node("ZONE3")->parent(), Node("SYS2"));
  EXPECT_EQ(ZoneSpaces(ahu1), std::vector<int16_t>{office2});
  EXPECT_EQ(Links(ahu2), Sorted({lab, lobby, office1}));

  // Onto its own air system nothing moves.
  Drag(Qt::LeftButton, "ZONE4", {"SYS1"});
  EXPECT_EQ(Node("ZONE4")->parent(), Node("SYS1"));
  EXPECT_TRUE(messages.shown.empty()) << LastMessage();
}

TEST_F(TreeCommandsTest, ARightDragOffersToDuplicateOrMoveAsTheTargetAllows) {
  // Onto its own air system: only a copy, which joins the system's zone list.
  ChooseFromDropMenu("mnuRightzonepopupCopy");
  Drag(Qt::RightButton, "ZONE3", {"SYS1"});
  EXPECT_FALSE(moveOffered);
  QTreeWidgetItem* copy = Child("SYS1", "Office 1(1)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ZoneSpaces(ahu1), TagsUnder("SYS1"));
  EXPECT_EQ(Links(ahu1).size(), 3u);

  // Two marked zones moved to the unassigned zones: the system loses both.
  Select("ZONE3");
  Select("ZONE4", Qt::ControlModifier);
  ChooseFromDropMenu("mnuRightzonepopupMove");
  Drag(Qt::RightButton, "ZONE4", {"UAZ"});
  EXPECT_TRUE(moveOffered);
  EXPECT_EQ(Node("ZONE3")->parent(), Node("UAZ"));
  EXPECT_EQ(Node("ZONE4")->parent(), Node("UAZ"));
  EXPECT_EQ(ZoneSpaces(ahu1), std::vector<int16_t>{static_cast<int16_t>(Tag(copy))});

  // A left drop with Ctrl held takes the pop-up's road: copies onto another air system.
  ChooseFromDropMenu("mnuRightzonepopupCopy");
  Drag(Qt::LeftButton, "ZONE1", {"SYS2"}, Qt::ControlModifier);
  EXPECT_NE(Child("SYS2", "Lobby(1)"), nullptr);
  EXPECT_EQ(Node("ZONE1")->parent(), Node("UAZ")) << "the original stays";
  EXPECT_EQ(ZoneSpaces(ahu2), TagsUnder("SYS2"));
  EXPECT_TRUE(messages.shown.empty()) << LastMessage();
}

TEST_F(TreeCommandsTest, ADragRestingAtAnEdgeScrollsTheTreeOneLineAtATime) {
  for (int i = 0; i < 40; ++i)
    Node("UAZ")->addChild(new QTreeWidgetItem(QStringList{QString("Zone %1").arg(i)}));
  main->resize(800, 400);
  main->findChild<QSplitter*>("SplResizeControls")->setSizes({240, 560});
  main->show();
  QApplication::processEvents();
  QScrollBar* bar = tvw->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 2);
  const int x = tvw->viewport()->width() / 2;
  const QPoint bottom(x, tvw->viewport()->height() - 2);
  const QPoint middle(x, tvw->viewport()->height() / 2);
  main->SetDragRunner([&](QDrag& drag) {
    auto over = [&](const QPoint& at) {
      QDragMoveEvent move(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(tvw->viewport(), &move);
    };
    QDragEnterEvent enter(middle, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tvw->viewport(), &enter);
    over(middle);
    EXPECT_EQ(bar->value(), 0) << "away from the edges nothing scrolls";
    over(bottom);
    EXPECT_EQ(bar->value(), bar->singleStep());
    over(bottom);
    EXPECT_EQ(bar->value(), 2 * bar->singleStep());
    over(QPoint(x, 2));
    EXPECT_EQ(bar->value(), bar->singleStep());
  });
  const QPoint start = tvw->visualItemRect(Node("ZONE1")).center();
  QMouseEvent press(QEvent::MouseButtonPress, start, tvw->viewport()->mapToGlobal(start), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tvw->viewport(), &press);
  const QPoint moved = start + QPoint(0, 20);
  QMouseEvent move(QEvent::MouseMove, moved, tvw->viewport()->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(tvw->viewport(), &move);
}

TEST_F(TreeCommandsTest, RotationTurnsTheChosenZonesAndStoresThem) {
  const int16_t turned = test::StoreZone(Folder(), "Turned", {15, 4, 0}, {17, 3});
  frmRotate dialog({Folder(), "QRD41"}, {{turned, " Turned "}, {lobby, "Lobby"}}, main);
  EXPECT_EQ(dialog.windowTitle().toStdString(), Text(2982) + " \"Turned\", \"Lobby\"");
  EXPECT_EQ(dialog.Label1->text().toStdString(), Text(2983) + "2" + Text(2984));
  ScreenshotOf(dialog, "frmRotate");

  dialog.Rotator1->SetValue(3);
  dialog.cmdOK->click();
  EXPECT_EQ(LastMessage(), Text(2987) + "2" + Text(2988) + "\r\n" + Text(2989) + "1" + Text(2990));
  BoundElement<VTMSpaceObj10::CSpace> space(Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(space.element.Load(turned));
  EXPECT_EQ(space.element.GetWall(1)->Exposure(), 2);
  EXPECT_EQ(space.element.GetWall(2)->Exposure(), 7);
  EXPECT_EQ(space.element.GetRoof(1)->Exposure(), 17);
  EXPECT_EQ(space.element.GetRoof(2)->Exposure(), 6);
  EXPECT_NE(std::find(dialog.Rotated().begin(), dialog.Rotated().end(), turned), dialog.Rotated().end());
}

TEST_F(TreeCommandsTest, TheDatabaseCheckReportsADamagedProject) {
  main->SaveTreeviewData();
  frmDatabaseRepair dialog({Folder(), "QRD41"}, main);
  dialog.cmdStatus_Click();
  for (const char* name : {"txtSTSys", "txtSTZone", "txtSTWall", "txtSTRoof", "txtSTLink"})
    EXPECT_EQ(dialog.findChild<QLineEdit*>(name)->text(), "OK") << name;
  EXPECT_EQ(dialog.findChild<QLineEdit*>("txtDBZone")->text(), "5");

  // A wall stored behind the tree's back, and a link the tree does not show.
  test::StoreWall(Folder(), "Stray");
  db.Execute("INSERT INTO System_Space_Links (System_ID, Space_ID) VALUES (?, ?)", {ahu2, store});
  dialog.cmdStatus_Click();
  QLineEdit* walls = dialog.findChild<QLineEdit*>("txtSTWall");
  EXPECT_EQ(walls->text(), "Fail");
  EXPECT_NE(walls->styleSheet().indexOf("#ff0000"), -1) << "a failure shows in red";
  EXPECT_EQ(dialog.findChild<QLineEdit*>("txtDBWall")->text(), "2");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("txtTVWall")->text(), "1");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSTZone")->text(), "OK");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSTLink")->text(), "Fail");
  EXPECT_FALSE(dialog.cmdRepair->isEnabled());
  ScreenshotOf(dialog, "frmDatabaseRepair");

  // A missing table stops the check and says so; the kinds before it stay shown.
  db.Execute("DROP TABLE ShadeIndex");
  dialog.cmdStatus_Click();
  EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSTWall")->text(), "Fail");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSTShade")->text(), "");
  EXPECT_TRUE(dialog.lblError->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.lblError->text().toStdString().rfind(Text(3337), 0), 0u);
}

}  // namespace
}  // namespace QRD41
