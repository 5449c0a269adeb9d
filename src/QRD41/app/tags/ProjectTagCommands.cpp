// The Project menu's commands that pass the sizing results on: the export
// of equipment tags into the project data server, and the project archive
// e-mailed to the sales engineer.

// clang-format off
#include "QRD41TAG2/ui/CTAGDataLink.h"  // before Qt: its libraries name variables "slots"
// clang-format on

#include <QDialog>

#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41TAG2/ui/TagExportHost.h"
#include "mapi/Mail.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace {

// Two menu commands that publish equipment tags and send the project archive by mail. Each runs
// inside Trapped and goes through its steps in order, ending at the first one that fails or that
// the user declines. The export counts the valid systems, makes sure the project is saved, then
// builds the tag links through a TagExport that lives for that one command. The mail command
// checks the address, saves, offers the export when no system sizing tag exists, archives, and
// hands the archive to the mail launcher.
constexpr const char* kModule = "MDIZelkor";
constexpr int32_t kSystemAndPlantSizing = 3;

// The export's messages as the program's, its dialog run as the main window says.
class ProgramTagHost : public QRD41TAG2::TagExportHost {
 public:
  explicit ProgramTagHost(const std::function<void(QDialog&)>& runner) : runner_(runner) {}
  void Message(const std::string& text, const std::string& title, Icon icon) override {
    MsgBox(text, MsgButtons::OK, icon == Icon::Critical ? MsgIcon::Critical : MsgIcon::Information,
           title.empty() ? gstrAppTitle : title);
  }
  void ShowHelp(const std::string&, int32_t context) override { ShowHelpContext(context); }
  void RunModal(QDialog& dialog) override {
    if (runner_)
      runner_(dialog);
    else
      dialog.exec();
  }

 private:
  // Held by reference, so the window's function must outlive the host; an empty one makes RunModal
  // fall back to exec().
  const std::function<void(QDialog&)>& runner_;
};

// The tag export object of one command, its errors shown as the program's.
struct TagExport {
  explicit TagExport(const std::function<void(QDialog&)>& runner) : host(runner), link(host) {
    link.SetAppHelpFile(gstrHelpFile);
  }
  // Must stay declared before link: members are built in this order, and link's constructor
  // receives host.
  ProgramTagHost host;
  QRD41TAG2::CTAGDataLink link;
  vb::Connection errors = link.OnError.Connect([](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls,
                                                  std::string_view proc) { ShowObjectError(e, "", lib, cls, proc); });
};

// Failure and cancel end a command alike, without a further message from the caller.
bool Stopped(int32_t status) { return status == KVL21::kFailed || status == KVL21::kCancelled; }

void BadAddressMessage(const std::string& address) {
  MsgBox(RefusedAddressText(address, 5721), MsgButtons::OK, MsgIcon::Exclamation, Text(5702));
}

// A null set counts like an empty one: no sizing tag.
bool HasSystemSizingTag(const KVL21::PdsTagSet* tags) {
  if (!tags) return false;
  for (const KVL21::PdsTag& tag : *tags)
    if (tag.TagType == KVL21::kSystemSizingTag) return true;
  return false;
}

}  // namespace

void MDIZelkor::mnuProjectExportEquipmentTags_Click() {
  Trapped(kModule, "mnuProjectExportEquipmentTags_Click", [&] {
    TagExport exporter(tagDialogRunner_);
    int32_t systems = 0;
    // A failed count ends the command without a message here; a successful count of zero gets its
    // own message below.
    if (!exporter.link.CountValidSystems(&pds_, systems)) return;
    const std::string title = Text(5712);
    if (systems == 0) {
      MsgBox(Text(5713) + Text(5714) + Text(5715), MsgButtons::OK, MsgIcon::Information, title);
      return;
    }
    if (vb::Trim(pds_.CurrentProject().ProjectPath()).empty()) {
      if (MsgBox(Text(5716) + Text(5717), MsgButtons::YesNo, MsgIcon::Question, title) != MsgAnswer::Yes) return;
      mnuProjectSave_Click();
      // The save command returns nothing, so its outcome is read from gnProjectHandle, which also
      // tells when the user cancelled it.
      if (Stopped(gnProjectHandle)) return;
    }
    exporter.link.BuildTagLinks(&pds_, kSystemAndPlantSizing);
  });
}

void MDIZelkor::mnuProjectEmail_Click() {
  Trapped(kModule, "mnuProjectEmail_Click", [&] {
    const std::string title = Text(5702);
    const std::string address = vb::Trim(SalesEngrEmail());
    // Trimmed first, so an address of blanks counts as missing and not as malformed.
    if (address.empty()) {
      MsgBox(Text(5698) + Text(5699) + Text(5700), MsgButtons::OK, MsgIcon::Information, title);
      return;
    }
    // Refused before anything is saved, published or archived for it.
    if (!mapi::IsPlainAddress(address)) {
      BadAddressMessage(address);
      return;
    }
    if (!vb::Trim(pds_.CurrentProject().ProjectPath()).empty()) {
      // A project that already has a path is stored without asking; one without a path needs the
      // user's consent first, in the other branch.
      gnProjectHandle = pds_.UpdateStoredProject();
      if (Stopped(gnProjectHandle)) return;
    } else {
      if (MsgBox(Text(5703) + Text(5704), MsgButtons::YesNo, MsgIcon::Question, title) != MsgAnswer::Yes) return;
      mnuProjectSave_Click();
      if (Stopped(gnProjectHandle)) return;
    }

    const auto tags = pds_.GetTagSet(pds_.CurrentProject(), pds_.FilePrefix(), "");
    // The question is put only when the sizing tag is missing. Answering No does not end the
    // command: the project is archived without a new export.
    if (!HasSystemSizingTag(tags.get()) && MsgBox(Text(5705) + Text(5706) + Text(5707), MsgButtons::YesNo,
                                                  MsgIcon::Information, title) == MsgAnswer::Yes) {
      TagExport exporter(tagDialogRunner_);
      int32_t systems = 0;
      if (!exporter.link.CountValidSystems(&pds_, systems)) return;
      if (systems == 0) {
        MsgBox(Text(5709) + Text(5710) + Text(5711), MsgButtons::OK, MsgIcon::Information, title);
        return;
      }
      if (!exporter.link.BuildTagLinks(&pds_, kSystemAndPlantSizing)) return;
    }

    std::string archive;
    if (Stopped(pds_.ArchiveProject(archive))) return;
    EmailSetup(vb::Trim(SalesEngrEmail()), archive);
  });
}

void MDIZelkor::EmailSetup(const std::string& address, const std::string& archive) {
  const mapi::MailMessage message{address, Text(5722), Text(5723), archive};
  mapi::DesktopMailLauncher desktop;
  // A launcher set in mailLauncher_ takes the place of the desktop one. The Handed result shows
  // nothing, and the message for a missing mail program includes the archive's path.
  switch (mapi::SendEmail(message, mailLauncher_ ? *mailLauncher_ : desktop)) {
    case mapi::SendResult::Handed:
      break;
    case mapi::SendResult::BadAddress:
      BadAddressMessage(address);
      break;
    case mapi::SendResult::NoMailProgram:
      MsgBox(Text(5718) + archive + Text(5719), MsgButtons::OK, MsgIcon::Information, Text(5702));
      break;
  }
}

}  // namespace QRD41
