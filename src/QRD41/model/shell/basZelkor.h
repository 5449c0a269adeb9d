#pragma once
// The program-wide state and helpers of the desktop program that need no
// toolkit: the texts and options every form reads, the program version, the
// files the program cannot start without, and the program's message boxes.
//
// The globals live from start-up to exit; the application layer sets the
// service pointers before the first form opens.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/shell/Messages.h"
#include "units/UnitConverter.h"
#include "vb/Error.h"

namespace QRD41 {

// The program's code: settings section, project file prefix, help and
// version file names.
inline constexpr const char* kProgramCode = "QRD41";
// The program's own version, used when the version file does not say.
inline constexpr int kMajorVersion = 4;
inline constexpr int kMinorVersion = 10;

// Services shared by every form (owned by the application).
inline CResource* gobjResource = nullptr;
inline MessageService* gobjMessages = nullptr;
inline units::UnitConverter* gobjUnitConverter = nullptr;
// Shows a text in the main window's status bar (set by the main window).
inline std::function<void(const std::string&)> gShowStatus;

inline std::string gstrAppTitle;     // message box title, "Zelkor " & version, set once the version is read
inline std::string gstrVersion;      // program version text
inline std::string gstrUnits = "ENGLISH";
inline std::string gstrDefault = "Default";
inline std::string gstrStatusText;   // default status-bar text
inline std::string gstrHelpFile;     // the program's help set
inline std::string gstrManualPath;   // the user manual
inline std::string gstrTreeviewDBPath;
inline std::string gstrIndexDBPath;
// Options as stored, "True" or "False". A stored option is on when it reads
// "True" in any letter case; OptionText gives the text an option is stored as.
bool OptionOn(std::string_view setting);
const char* OptionText(bool on);
inline std::string gstrShowLib = "True";
inline std::string gstrBeepSound = "False";
inline std::string gstrShowErrMsgs = "False";
inline std::string gstrShowAdvReport = "False";
inline std::string gstrRTSCalcMethod = "False";
inline int32_t gnProjectHandle = 0;   // the shared result of the last data-server call
inline int16_t gnSelectedCount = 1;   // marked tree items
inline int16_t gbOptionsChanged = 0;  // set (-1) by the options dialog, cleared by the main window
inline bool gbSkipEditorCommit = false;
// Name width of the element kind last opened in an editor (duplicate naming).
inline int16_t gnLoadedNameLength = 0;

// Fixed texts of the program, read by InitializeGlobalData.
inline std::string gstrEmptySystemMsg;
inline std::string gstrInvalidValueMsg;
inline std::string gstrSaveMsg1;
inline std::string gstrSaveMsg2;
inline std::string gstrSaveMsgMinus3;
// Exposure names with their codes (as text), in list order.
struct Exposure {
  std::string name;
  std::string code;
};
inline std::vector<Exposure> gaWallExposures;  // rows 0..16: codes 0..16
inline std::vector<Exposure> gaRoofExposures;  // rows 0..17: codes 0, 17, 1..16
// People activity levels: name and heat gains per person (Btu/h, as text;
// level 0, the user-defined one, has none).
struct ActivityLevel {
  std::string name;
  std::string sensible;
  std::string latent;
};
inline std::vector<ActivityLevel> gaActivityLevels;  // levels 0..7
// The program's custom units of the unit converter.
inline int32_t gnUnitCFMPerPerson = 0;
inline int32_t gnUnitPercentSupplyAir = 0;
inline int32_t gnUnitACH = 0;

// Fills the fixed texts, the exposure and activity tables and registers the
// custom units with gobjUnitConverter.
void InitializeGlobalData();
// The engineer chose a unit system ("ENGLISH" or "METRIC"): the forms show
// it (gstrUnits, gobjUnitConverter) and every refusal of a stored value is
// written in it.
void UseUnitSystem(const std::string& unitSystem);
// Row of `name` in a table, or -1.
int16_t SearchStringInArray(const std::string& name, const std::vector<Exposure>& table);
// A temperature in the display unit system (unchanged in "ENGLISH", else
// degrees Celsius), rounded to one decimal. A value that is not a finite
// number raises Overflow (6).
double Conv_FTOC(double fahrenheit);
std::string EncloseInParentheses(const std::string& text);

// The text of a message id (the text service's own marks when it has none).
std::string Text(int32_t id);
// A text with the names in the places %1, %2, ... mark (up to %9).
std::string WithNames(std::string text, std::initializer_list<std::string> names);

// The version text: the value of key `programCode` in section "Version" of
// "<programCode>.ver" in the program folder (at most 254 characters); the
// program's own major.minor when the file or key is missing; major and "."
// and the minor printed with "##" when the value is empty.
std::string ReadProgramVersion(const std::filesystem::path& programFolder, const std::string& programCode,
                               int major = kMajorVersion, int minor = kMinorVersion);

// The program's title, "Zelkor <version>": the main window's and every
// message box's.
std::string ProgramTitle(const std::string& version);

// The files the program cannot start without, in the order they are
// looked for, with the message shown when one is missing.
struct RequiredFile {
  std::filesystem::path path;
  int32_t missingMessage;
};
// helpFile: the program's help set; filePrefix: the data server's prefix
// (the space usage database is looked up under it).
std::vector<RequiredFile> RequiredFiles(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& helpFile, const std::string& filePrefix);
// True when all exist; otherwise the first missing file's message is shown
// (critical, empty title) and the rest are not looked for.
bool CheckRequiredFiles(const std::vector<RequiredFile>& files);

// Message boxes of the program, titled gstrAppTitle.
MsgAnswer MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 const std::string& title = gstrAppTitle);
void ShowErrorMessage(const std::string& text);
// The box that ends the error trap of a procedure.
void ShowProcedureError(const vb::ErrorInfo& error, std::string_view module, std::string_view procedure);
// The box for an error a library object reported through its error event.
MsgAnswer ShowObjectError(const vb::ErrorInfo& error, const std::string& context, std::string_view library,
                          std::string_view cls, std::string_view procedure);
// The status bar's text, or the default text when `text` is empty.
void ShowMessage(const std::string& text);
// Why an entry was refused, on the status bar until the user's next key:
// the help text of the field the focus moves to waits until then, so the
// refusal is read whether or not a message box tells it too.
void ShowRefusal(const std::string& text);
// The user pressed a key: a refusal on the status bar gives way to the last
// text asked for since.
void StatusKeyPressed();
// Another form comes up: a refusal of the one before is no longer shown, and
// the status bar shows what was asked for since, or its usual text.
void EndRefusal();
// Whether the program reports every key through StatusKeyPressed; a refusal
// is held only while it does, and no longer once it stops.
void ReportStatusKeys(bool reported);
// The question before tree items are deleted: the selected item's text for
// one item, the count for several.
// The refusal of a sales engineer's e-mail address, the address quoted as
// typed (blanks and all), then the text `why`.
std::string RefusedAddressText(const std::string& address, int32_t why);
std::string ConfirmDeletion(const std::string& selectedText);

// Runs `action`, showing any error that escapes it as the procedure error
// of module/procedure; returns `failed` then.
template <class R, class F>
R Trapped(std::string_view module, std::string_view procedure, R failed, F&& action) {
  try {
    return action();
  } catch (...) {
    ShowProcedureError(vb::CurrentError(), module, procedure);
    return failed;
  }
}
template <class F>
void Trapped(std::string_view module, std::string_view procedure, F&& action) {
  try {
    action();
  } catch (...) {
    ShowProcedureError(vb::CurrentError(), module, procedure);
  }
}

}  // namespace QRD41
