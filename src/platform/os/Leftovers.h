#pragma once
// What a program leaves on disk while it works (a working folder and the
// folders beside it in which it builds, a half-written archive) is claimed
// by a marker file beside it that the program holds locked for as long as
// it works there. The lock goes with the process: a marker that no process
// holds names the leftovers of a program that was stopped (a crash, a
// kill), which the next program removes.
//
// A marker is locked and holds its text, on the disk, before it gets its
// name: a program stopped at any moment (a kill, a power cut) leaves a whole
// marker that no lock holds, taken over like any other, or none at all.
// Only a file holding a marker's text whole is one: an empty file, a folder
// or a link of that name is the user's, and is never removed.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>

namespace os {

// What a marker holds unless its kind of claim has a text of its own.
inline constexpr std::string_view kClaimText = "Zelkor work in progress\n";

// What Hold says when a file, folder or link that is no marker stands at
// the marker's name.
inline constexpr std::errc kInTheWay = std::errc::file_exists;

// A point at each step of a claim: "created" once its marker is whole but
// has no name yet, "held" once it has. A test program stops itself there to
// be killed, as a crash or a power cut would stop a program; the program
// itself does nothing there.
void ClaimStepReached(const std::filesystem::path& marker, std::string_view step);

class LeftoverClaim {
 public:
  // Makes the marker, locked, with `text` on the disk. Empty when a file of
  // that name exists already, or, with `error` set, when the marker cannot
  // be made.
  static std::unique_ptr<LeftoverClaim> Create(const std::filesystem::path& marker, std::error_code& error,
                                               std::string_view text = kClaimText);
  // Takes over the marker of a program that no longer runs, so that its
  // leftovers can be removed. Empty when a running program holds it, or the
  // file is no marker (it holds more than `text` or something else).
  static std::unique_ptr<LeftoverClaim> TakeAbandoned(const std::filesystem::path& marker,
                                                      std::string_view text = kClaimText);
  // Creates the marker, waiting up to `wait` while a running program holds
  // it. A marker no running program holds is taken over first, and
  // `undoAbandoned` puts right what its program left before the marker is
  // made anew. Empty when a running program still holds it after the wait
  // (which ends on time whatever happens meanwhile), or, with `error` set,
  // when the marker cannot be made: kInTheWay when what stands at its name
  // is no program's marker (a file, folder or link of the user's).
  static std::unique_ptr<LeftoverClaim> Hold(const std::filesystem::path& marker, std::chrono::milliseconds wait,
                                             const std::function<void()>& undoAbandoned, std::error_code& error,
                                             std::string_view text = kClaimText);
  // Lets go of the claim but leaves its marker, so that the next tidy
  // removes what it claims: for what could not be removed now.
  static void LeaveToTidy(std::unique_ptr<LeftoverClaim> claim);

  // Removes the marker, then lets go of it: whatever it claimed must be
  // gone before.
  ~LeftoverClaim();
  LeftoverClaim(const LeftoverClaim&) = delete;
  LeftoverClaim& operator=(const LeftoverClaim&) = delete;

  const std::filesystem::path& Marker() const { return marker_; }

 private:
  LeftoverClaim(std::filesystem::path marker, int fd) : marker_(std::move(marker)), fd_(fd) {}
  std::filesystem::path marker_;
  int fd_;
};

// A hidden name beside `path` for a step's own use: "." + its name + "." +
// `purpose` (the conversions build beside the working folder in
// ".<name>.convert", ".<name>.upgrade" and ".<name>.unpacked").
std::filesystem::path Beside(const std::filesystem::path& path, std::string_view purpose);

// The folders the program builds in beside a working folder, removed with
// the working folder of a program that was stopped.
inline constexpr std::string_view kConvertBeside = "convert";
inline constexpr std::string_view kUpgradeBeside = "upgrade";
inline constexpr std::string_view kUnpackBeside = "unpacked";
inline constexpr std::string_view kWorkFolderBesides[] = {kConvertBeside, kUpgradeBeside, kUnpackBeside};

// A folder the program works in and the claim that marks it, and the
// folders built beside it, as this program's for as long as the claim
// lives: a marker beside it (".<name>.working") that the program holds
// locked. Let go of the claim only after the folder is gone.
struct ClaimedFolder {
  ClaimedFolder(std::filesystem::path path, std::unique_ptr<LeftoverClaim> claim);
  ClaimedFolder(ClaimedFolder&&) noexcept;
  ClaimedFolder& operator=(ClaimedFolder&&) noexcept;
  ~ClaimedFolder();
  std::filesystem::path path;
  std::unique_ptr<LeftoverClaim> claim;
};

// Removes a claimed folder and the folders built beside it, then lets go of
// its claim; when anything of them cannot be removed, the claim's marker
// stays for the next tidy.
void RemoveClaimedFolder(ClaimedFolder folder);

// A name for a new claimed folder: `stem`, ".~" and a unique tag.
std::filesystem::path ClaimedFolderPathFor(const std::filesystem::path& stem);

// The marker that claims a folder: ".<name>.working" beside it.
std::filesystem::path ClaimMarkerOf(const std::filesystem::path& folder);

// Creates a new, empty folder named `stem`, ".~" and a unique tag, with its
// claim. A failure throws std::filesystem::filesystem_error naming the
// folder that could not be made.
ClaimedFolder CreateClaimedFolder(const std::filesystem::path& stem);

// A new claimed folder `stem`.~<tag> in the user's temporary folder, made
// after the claimed folders there of programs that were stopped are
// removed: a killed program's temporary files do not pile up. A failure
// raises vb::Error 75 naming the temporary folder.
ClaimedFolder CreateTemporaryFolder(std::string_view stem);

// Whether a name is one CreateClaimedFolder gives for `stem`, or for any
// stem.
bool IsClaimedFolderName(std::string_view name, std::string_view stem);
bool IsClaimedFolderName(std::string_view name);

// Removes the claimed folders in `parent` whose programs were stopped (their
// claims held by no running program), with the folders built beside them;
// `removeAlso` is given each such folder first, while its claim is held, for
// what else its program may have left. Folders without a claim are left
// alone.
void TidyAbandonedFolders(const std::filesystem::path& parent,
                          const std::function<void(const std::filesystem::path&)>& removeAlso = {});

}  // namespace os
