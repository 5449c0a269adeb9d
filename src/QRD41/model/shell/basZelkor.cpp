/*
 * Holds the program-wide helpers: start-up texts and tables, unit choice, message boxes and the
 * status bar. Texts come through Text() from gobjResource and boxes go to gobjMessages; without
 * these objects texts are empty and boxes give a default answer. Status texts pass through
 * ShowStatus, and gHeldStatus decides whether a new one is shown at once or waits behind a
 * refusal.
 */
#include "QRD41/model/shell/basZelkor.h"

#include <cmath>
#include <optional>
#include <utility>

#include "ElementStore/RangeText.h"
#include "VTMSpaceObj10/InternalGains.h"
#include "os/Files.h"
#include "os/Profile.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"
#include "vb/ShownText.h"

namespace QRD41 {

namespace {

constexpr size_t kVersionBuffer = 255;
constexpr const char* kLineBreak = "\r\n";

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? kLineBreak : "") + lines[i];
  return text;
}

// A refusal the status bar keeps until the user's next key, and the text
// asked for meanwhile, shown when it gives way.
struct HeldStatus {
  // Without key reports nothing would release a held refusal, so ShowRefusal holds only while this
  // is set.
  bool keysReported = false;
  // While set, ShowMessage stores its text in `waiting` instead of showing it.
  bool held = false;
  bool shown = false;  // the refusal is still on the status bar
  // Keeps the latest text only. It is optional because an empty text is a real request, for the
  // standard status text.
  std::optional<std::string> waiting;
};
HeldStatus gHeldStatus;

void ShowStatus(const std::string& text) {
  Trapped("basZelkor", "ShowMessage", [&] {
    if (gShowStatus) gShowStatus(text.empty() ? gstrStatusText : text);
  });
}

}  // namespace

// Copies texts into globals, so gobjResource must be set first, and a change of language shows
// here only after another call. The tables are cleared before filling, so a repeated call does not
// double their rows.
void InitializeGlobalData() {
  Trapped("basZelkor", "InitializeGlobalData", [] {
    gstrDefault = "Default";
    gstrStatusText = Text(3396);
    gstrEmptySystemMsg = Text(3397);
    gstrInvalidValueMsg = Text(3398);
    gstrSaveMsg1 = Text(3399);
    gstrSaveMsg2 = Text(3400);
    gstrSaveMsgMinus3 = Text(3401) + Text(3402) + Text(3470);
    gaWallExposures.clear();
    for (int r = 0; r <= 16; ++r) gaWallExposures.push_back({Text(3403 + r), std::to_string(r)});
    gaRoofExposures.clear();
    // The stored value differs from the row: row 0 gives 0, row 1 gives 17, and rows 2 to 17 give
    // 1 to 16.
    for (int r = 0; r <= 17; ++r)
      gaRoofExposures.push_back({Text(3420 + r), std::to_string(r == 0 ? 0 : r == 1 ? 17 : r - 1)});
    gaActivityLevels.clear();
    for (int16_t a = 0; a <= 7; ++a) {
      const auto gains = VTMSpaceObj10::ActivityLevelGains(a);
      // A level without gains gets blank columns rather than zeros; for the others the cast drops
      // any fraction.
      const auto text = [&](float v) { return gains ? std::to_string(static_cast<int>(v)) : std::string(); };
      gaActivityLevels.push_back({Text(3438 + a), text(gains ? gains->sensible : 0), text(gains ? gains->latent : 0)});
    }
    if (gobjUnitConverter) {
      // The factor turns CFM into L/s, so 20 CFM/person is about 9.44 L/s/person. The two units
      // below have factor 1 and read the same in both systems.
      gnUnitCFMPerPerson = gobjUnitConverter->DefineUnit(0.4719474, "CFM/person", "L/s/person", "unimportantString");
      gnUnitPercentSupplyAir =
          gobjUnitConverter->DefineUnit(1.0, "% of supply air", "% of supply air", "unimportantString");
      gnUnitACH = gobjUnitConverter->DefineUnit(1.0, "ACH", "ACH", "unimportantString");
    }
  });
}

int16_t SearchStringInArray(const std::string& name, const std::vector<Exposure>& table) {
  const std::string wanted = vb::Trim(name);
  // The first match wins; spaces around the names are ignored, letter case is not.
  for (size_t r = 0; r < table.size(); ++r)
    if (vb::Trim(table[r].name) == wanted) return static_cast<int16_t>(r);
  return -1;
}

void UseUnitSystem(const std::string& unitSystem) {
  gstrUnits = unitSystem;
  // Only the exact text "METRIC" selects metric. The converter and the refusal texts get the same
  // flag, so values and their limits appear in one system.
  const int32_t flag = unitSystem == "METRIC" ? units::kMetric : units::kEnglish;
  if (gobjUnitConverter) gobjUnitConverter->SetMetricFlag(flag);
  ElementStore::SetRefusalUnitSystem(flag);
}

double Conv_FTOC(double fahrenheit) {
  // A temperature that is not a number has no Celsius value: 0 would pass for one.
  if (!std::isfinite(fahrenheit)) vb::Raise(vb::err::Overflow, "The temperature is not a number");
  // 70 degrees Fahrenheit becomes 21.11 and is returned as 21.1; with "ENGLISH" it stays 70.
  const double display = gstrUnits == "ENGLISH" ? fahrenheit : (fahrenheit - 32.0) * 5.0 / 9.0;
  return vb::Val(vb::FormatNumber(display, "#0.0"));
}

std::string EncloseInParentheses(const std::string& text) { return "(" + text + ")"; }

bool OptionOn(std::string_view setting) { return vb::EqualsNoCase(setting, "True"); }

const char* OptionText(bool on) { return on ? "True" : "False"; }

std::string Text(int32_t id) { return gobjResource ? gobjResource->GetString(id) : std::string(); }

std::string WithNames(std::string text, std::initializer_list<std::string> names) {
  int k = 0;
  for (const std::string& name : names) {
    const std::string mark = "%" + std::to_string(++k);
    // The search resumes behind the inserted name, so a name that itself contains the mark cannot
    // cause an endless loop.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + name.size()))
      text.replace(at, mark.size(), name);
  }
  return text;
}

std::string ReadProgramVersion(const std::filesystem::path& programFolder, const std::string& programCode, int major,
                               int minor) {
  // "###0" and "#0" print the number; "##" prints nothing for zero.
  const std::string fallback = std::to_string(major) + "." + std::to_string(minor);
  std::string version =
      os::GetPrivateProfileString("Version", programCode, fallback, programFolder / (programCode + ".ver"));
  // Reached when the entry exists but is empty: 4 and 0 give "4.", 4 and 2 give "4.2". A missing
  // entry gives the fallback "4.0" instead.
  if (version.empty()) return std::to_string(major) + "." + (minor == 0 ? "" : std::to_string(minor));
  // Leaves at most 254 characters, the room in a 255-character buffer with its closing null.
  if (version.size() > kVersionBuffer - 1) version.resize(kVersionBuffer - 1);
  return version;
}

std::string ProgramTitle(const std::string& version) { return "Zelkor " + version; }

std::vector<RequiredFile> RequiredFiles(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& helpFile, const std::string& filePrefix) {
  return {{helpFile, 3454},
          {programFolder / (std::string(kProgramCode) + "WTH.MDB"), 3455},
          {programFolder / (filePrefix + "VNT.MDB"), 3456},
          {programFolder / "rpterr42.mdb", 3457}};
}

bool CheckRequiredFiles(const std::vector<RequiredFile>& files) {
  for (const RequiredFile& file : files) {
    std::error_code error;
    // The name is matched in any letter case, and the error argument makes a file that cannot be
    // examined count as missing instead of throwing.
    if (!std::filesystem::is_regular_file(os::FindNoCase(file.path), error)) {
      MsgBox(Text(file.missingMessage), MsgButtons::OK, MsgIcon::Critical, "");
      return false;
    }
  }
  return true;
}

MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
  // With no service, a question is answered Cancel, even a Yes/No one, so it does not pass for
  // consent.
  if (!gobjMessages) return buttons == MsgButtons::OK ? MsgAnswer::OK : MsgAnswer::Cancel;
  // A name read from a damaged store may hold a NUL, which would cut the box's text there.
  return gobjMessages->Show({vb::ShownText(text, true), title, buttons, icon});
}

void ShowErrorMessage(const std::string& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Critical); }

void ShowProcedureError(const vb::ErrorInfo& error, std::string_view module, std::string_view procedure) {
  const std::string text = Join({Text(3462), "", Text(3463), Text(3464) + std::to_string(error.Number),
                                 Text(3465) + error.Description, "", Text(3466), Text(3467) + std::string(module),
                                 Text(3468) + std::string(procedure), "", Text(3461)});
  MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
}

MsgAnswer ShowObjectError(const vb::ErrorInfo& error, const std::string& context, std::string_view library,
                          std::string_view cls, std::string_view procedure) {
  const std::string text = Join({Text(3446), context, "", Text(3447), Text(3448) + std::to_string(error.Number),
                                 Text(3449) + error.Description, "", Text(3450), Text(3451) + std::string(library),
                                 Text(3452) + std::string(cls), Text(3453) + std::string(procedure)});
  // Calls the service directly because MsgBox has no way to ask for the Help button.
  if (!gobjMessages) return MsgAnswer::OK;
  return gobjMessages->Show({vb::ShownText(text, true), gstrAppTitle, MsgButtons::OK, MsgIcon::Exclamation, true});
}

void ShowMessage(const std::string& text) {
  if (gHeldStatus.held) {
    gHeldStatus.waiting = text;
  } else {
    gHeldStatus.shown = false;
    ShowStatus(text);
  }
}

void ShowRefusal(const std::string& text) {
  // A new refusal replaces the earlier one together with the text that waited behind it.
  gHeldStatus.held = gHeldStatus.keysReported;
  gHeldStatus.shown = true;
  gHeldStatus.waiting.reset();
  ShowStatus(text);
}

void StatusKeyPressed() {
  // The hold is cleared first, so the ShowMessage below shows the waiting text instead of storing
  // it again. With nothing waiting, the refusal stays visible until the next message.
  if (!std::exchange(gHeldStatus.held, false)) return;
  if (gHeldStatus.waiting) ShowMessage(*std::exchange(gHeldStatus.waiting, std::nullopt));
}

void EndRefusal() {
  gHeldStatus.held = false;
  // If another message has already replaced the refusal, the status bar is left alone. Otherwise
  // the waiting text appears, or the standard status text when none waits.
  if (!std::exchange(gHeldStatus.shown, false)) return;
  ShowStatus(std::exchange(gHeldStatus.waiting, std::nullopt).value_or(std::string()));
}

void ReportStatusKeys(bool reported) {
  // Once reports stop no key could release the refusal, so it is released here as if one had been
  // pressed.
  if (!reported) StatusKeyPressed();
  gHeldStatus.keysReported = reported;
}

std::string RefusedAddressText(const std::string& address, int32_t why) {
  return Text(5720) + "\"" + address + "\"" + Text(why);
}

std::string ConfirmDeletion(const std::string& selectedText) {
  // One selected item is named, several are counted, and with none the empty result means there is
  // nothing to ask.
  if (gnSelectedCount == 1) return Text(3469) + vb::Trim(selectedText) + "?";
  if (gnSelectedCount > 1) return Text(3458) + std::to_string(gnSelectedCount) + Text(3459);
  return {};
}

}  // namespace QRD41
