/*
 * Reloads a project's stored weather, air systems and library elements and turns each value they
 * hold as refused into a line of text. The public function walks the project in a fixed order, and
 * the helpers append to one shared vector, so the order of the calls is the order of the notice.
 * Indexes supplies the record numbers, LoadAsStored reads each record, and HeldRefusals then gives
 * what that load held. A record whose load returns false adds no line.
 */
#include "QRD41/model/conversion/RefusedItems.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "ElementStore/RangeText.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/CWeather.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMShadeObj10/CShade.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWindowObj10/CWindow.h"
#include "dao/DBEngine.h"

namespace QRD41::conversion {
namespace {

namespace fs = std::filesystem;

// "These items hold values today's forms refuse. ..." and "... and %1 more."
constexpr int32_t kRefusedItems = 6973, kMoreRefused = 6974;
// The values a notice lists; it counts the others.
constexpr size_t kValuesListed = 20;

// "The wall "Brick": its absorptivity is 1.5, outside 0 to 1."
std::string RefusalLine(const ElementStore::Refusal& refusal) {
  // A refusal without an item name is listed under its record instead.
  std::string line =
      (refusal.item.empty() ? refusal.record : refusal.item) + ": " + ElementStore::RefusalText(refusal) + ".";
  // The text is never empty, as ": " is always in it, so front() is valid. The cast to unsigned
  // char matters because toupper is undefined for negative char values.
  line.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(line.front())));
  return line;
}

void Add(const ElementStore::Refusals& refusals, std::vector<std::string>& lines) {
  for (const ElementStore::Refusal& refusal : refusals) lines.push_back(RefusalLine(refusal));
}

// Reads the whole list before returning, so the callers load records with no recordset of this
// query still open.
std::vector<int16_t> Indexes(dao::Database db, std::string_view table) {
  std::vector<int16_t> indexes;
  for (dao::Recordset rows = db.OpenRecordset("SELECT nIndex FROM " + std::string(table) + " ORDER BY nIndex");
       !rows.Eof(); rows.MoveNext())
    indexes.push_back(rows.Fields("nIndex").AsInteger());
  return indexes;
}

template <class Element>
void AddElements(const fs::path& folder, std::string_view suffix, std::vector<std::string>& lines) {
  BoundElement<Element> bound(folder, suffix);
  for (const int16_t index : Indexes(bound.element.GetDBHandle(), Element::Kind.indexTable))
    if (bound.element.LoadAsStored(index)) Add(bound.element.HeldRefusals(), lines);
}

void AddSystems(const dao::Database& db, const fs::path& folder, std::vector<std::string>& lines) {
  // A new object for each index keeps one system's refusals out of the next one's lines.
  for (const int16_t index : Indexes(db, "AirSystemIndex")) {
    VTMSystemObj10::CAirSystem system;
    system.SetDBHandle(db);
    system.SetWorkPath(folder.string());
    system.SetFilePrefix(ProjectSchema::ProjectFileName(ProjectSchema::AirSystemFileLetter));
    system.SetMask(VTMSystemObj10::SysConstMask::CCM_HEADERMASK);
    system.SetMask(VTMSystemObj10::SysConstMask::CCM_INPUTMASK);
    if (system.LoadAsStored(index)) Add(system.HeldRefusals(), lines);
  }
}

void AddWeather(const dao::Database& db, const fs::path& folder, std::vector<std::string>& lines) {
  QMV42WOL::CWeather weather;
  weather.SetDBHandle(db);
  weather.SetDesFileName(folder / ProjectSchema::ProjectFileName(ProjectSchema::DesignWeatherFileSuffix));
  if (weather.LoadAsStored(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA))
    Add(weather.HeldRefusals(), lines);
}

}  // namespace

bool SiteKeptForItsForm(const QMV42WOL::CWeather& weather) {
  // Only refusals that name an item count here, while the notice lists the others too. The weather
  // must already be loaded, since the answer rests on what it holds.
  return std::ranges::any_of(weather.HeldRefusals(), [](const ElementStore::Refusal& r) { return !r.item.empty(); });
}

std::string RefusedItemsNotice(const fs::path& folder) {
  using namespace ProjectSchema;
  std::vector<std::string> lines;
  {
    // The block closes this handle before the elements below are bound to the same folder.
    dao::Database db = dao::DefaultWorkspace().OpenDatabase(folder / ProjectFileName(IndexDatabaseSuffix));
    AddWeather(db, folder, lines);
    AddSystems(db, folder, lines);
  }
  AddElements<VTMSpaceObj10::CSpace>(folder, SpaceFileSuffix, lines);
  AddElements<VTMWallObj10::CWall>(folder, WallFileSuffix, lines);
  AddElements<VTMRoofObj10::CRoof>(folder, RoofFileSuffix, lines);
  AddElements<VTMWindowObj10::CWindow>(folder, WindowFileSuffix, lines);
  AddElements<VTMDoorObj10::CDoor>(folder, DoorFileSuffix, lines);
  AddElements<VTMShadeObj10::CShade>(folder, ShadeFileSuffix, lines);
  if (lines.empty()) return {};
  std::string text = Text(kRefusedItems);
  for (size_t k = 0; k < std::min(lines.size(), kValuesListed); ++k) text += "\r\n" + lines[k];
  // With 23 lines, 20 are listed and the last line says 3; with exactly 20 none is added. The test
  // also keeps the unsigned subtraction from wrapping.
  if (lines.size() > kValuesListed)
    text += "\r\n" + WithNames(Text(kMoreRefused), {std::to_string(lines.size() - kValuesListed)});
  return text;
}

}  // namespace QRD41::conversion
