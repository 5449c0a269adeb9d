/*
 * Runs the conversion of an old project from opening its database to the closing notice about
 * refused items. StartConversion first makes sure the file is such a project, then builds the
 * context through which the weather, zone and air system steps share their results, and runs them
 * in that order. The progress window and the log belong to the caller and must outlive the
 * converter, which keeps only references to them.
 */
#include "QRD41/model/conversion/DataConversion.h"

#include "QRD41/model/conversion/RefusedItems.h"
#include "QRD41/model/conversion/SystemConversion.h"
#include "QRD41/model/conversion/WeatherConversion.h"
#include "QRD41/model/conversion/ZoneConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "dao/Errors.h"

namespace QRD41::conversion {
namespace fs = std::filesystem;

namespace {

// The old database when the file is a project of version 3.0: a database
// that holds the project's weather and zone tables. Empty for any other
// file; a damaged database raises.
std::unique_ptr<jet::SourceDatabase> OpenVersion30Project(const fs::path& file) {
  std::unique_ptr<jet::SourceDatabase> source;
  try {
    source = jet::OpenSourceDatabase(file);
  } catch (const vb::Error& e) {
    // Only this error means that the file is something else, which the caller answers with a
    // message; other errors pass on unchanged.
    if (e.Number() == dao::err::UnrecognizedFormat) return nullptr;
    throw;
  }
  if (!source->HasTable("Project") || !source->HasTable("Zones")) return nullptr;
  return source;
}

}  // namespace

void WriteLogHeading(std::ostream& log) { log << "\r\n" << Text(3307) << "\r\n" << std::string(62, '-') << "\r\n"; }

void cDataConversion::WriteBanner(ConversionContext& context) {
  const std::string star = " " + std::string(61, '*');
  context.WriteLogLine();
  context.WriteLogLine(star);
  context.WriteLogLine(std::string(12, ' ') + Text(3377) + "  ");
  context.WriteLogLine(star);
  context.WriteLogLine("* " + Text(3352));
  context.WriteLogLine("* " + Text(3353));
  context.WriteLogLine();
  context.WriteLogLine(star);
  context.WriteLogLine(std::string(12, ' ') + Text(3354) + "  ");
  context.WriteLogLine(star);
  for (int32_t id : {3357, 3358, 3359, 3360, 3361}) context.WriteLogLine("* " + Text(id));
  context.WriteLogLine("* " + Text(3362) + "\r\n" + Text(3378));
  for (int32_t id : {3363, 3364, 3365}) context.WriteLogLine("* " + Text(id));
}

bool cDataConversion::StartConversion(const fs::path& sourcePath, const fs::path& workFolder,
                                      const std::string& filePrefix, const fs::path& programFolder) {
  return Trapped("cDataConversion", "StartConversion", false, [&] {
    const std::unique_ptr<jet::SourceDatabase> source = OpenVersion30Project(sourcePath);
    if (!source) {
      MsgBox(Text(3393) + "\r\n" + sourcePath.string(), MsgButtons::OK, MsgIcon::Exclamation);
      return false;
    }
    // The context refers to the database without owning it, so `source` has to live until the last
    // step is done.
    ConversionContext context{*source, workFolder, filePrefix, programFolder, progress_, log_};
    // Stands before the banner and the steps, so an error raised here ends the conversion before
    // any of them has run.
    RefuseBeyondCapacity(context);
    WriteBanner(context);
    // The order matters: the weather's design temperatures are there for the zones, and the
    // converted zones for the air systems. The first step that fails keeps the later ones from
    // running.
    if (!(WeatherDataConversion(context) && ZoneDataConversion(context) && SystemDataConversion(context))) return false;
    // The notice does not change the result: a project with refused items still counts as
    // converted.
    if (const std::string refused = RefusedItemsNotice(workFolder); !refused.empty())
      MsgBox(refused, MsgButtons::OK, MsgIcon::Exclamation);
    return true;
  });
}

}  // namespace QRD41::conversion
