// Files of the older format are read in a process of their own: libmdb never
// returns from some damaged files, flooding its error stream or allocating
// without end. The reader program "JetReader" copies the file's tables into a
// SQLite file of a temporary folder, under a memory limit and a time limit,
// and the program reads that copy; the error it met, if any, it writes into a
// report file beside the copy. A reader that passes a limit is killed and the
// file refused as damaged; the program carries on.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>
#include <thread>

#include "dao/Errors.h"
#include "jet/Sources.h"
#include "os/Files.h"
#include "os/Leftovers.h"
#include "vb/Error.h"

namespace jet {
namespace fs = std::filesystem;
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kReaderProgram = "JetReader";
constexpr int kReported = 1;  // the reader's exit code after it wrote the error it met into its report
// What the reader writes into its temporary folder: the copy of the file's
// tables, and the report of the error it met.
constexpr const char* kCopyName = "tables.sqlite";
constexpr const char* kReportName = "report.txt";
constexpr size_t kKeptErrorOutput = 4 * 1024;  // of its error stream: libmdb's first warnings
constexpr auto kExitPoll = std::chrono::milliseconds(10);

// A folder of the user's temporary folder, removed with what it holds; a
// killed program's goes when the next program makes one.
class TemporaryFolder {
 public:
  TemporaryFolder() : folder_(os::CreateTemporaryFolder("zelkor-jet")) {}
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(folder_.path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& Path() const { return folder_.path; }

 private:
  os::ClaimedFolder folder_;  // its claim goes after the folder
};

// The copy the reader made, read in place of the file; its folder goes with it.
class CopiedSource final : public SourceDatabase {
 public:
  CopiedSource(std::unique_ptr<TemporaryFolder> folder, std::unique_ptr<SourceDatabase> copy)
      : folder_(std::move(folder)), copy_(std::move(copy)) {}

  std::vector<std::string> TableNames() const override { return copy_->TableNames(); }
  std::vector<Column> Columns(const std::string& table) const override { return copy_->Columns(table); }
  void ReadRows(const std::string& table, const std::function<void(const Row&)>& row) const override {
    copy_->ReadRows(table, row);
  }

 private:
  std::unique_ptr<TemporaryFolder> folder_;  // outlives the copy read from it
  std::unique_ptr<SourceDatabase> copy_;
};

// A pipe whose ends close themselves, and never reach a started program but
// as the descriptor it is given.
class Pipe {
 public:
  Pipe() {
    if (pipe2(ends_, O_CLOEXEC) != 0) vb::Raise(vb::err::OutOfMemory, "Cannot start the reader of older databases.");
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Read() const { return ends_[0]; }
  int Write() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int ends_[2] = {-1, -1};
};

struct ReaderRun {
  int status = -1;  // no exit seen: a failure
  bool timedOut = false;
  std::string errorOutput;  // the start of what it wrote on its error stream
};

// Starts the reader with its error stream on the pipe, its output discarded
// (what libmdb writes there of its own accord) and its address space
// bounded. Between fork and exec only calls that are safe in the child of a
// process with threads.
pid_t StartReader(const fs::path& reader, const fs::path& file, const fs::path& copy, const fs::path& report,
                  const ReadLimits& limits, const Pipe& errors) {
  std::string program = reader.string(), source = file.string(), destination = copy.string(),
              reportFile = report.string();
  char* argv[] = {program.data(), source.data(), destination.data(), reportFile.data(), nullptr};
  const rlimit memory{limits.memoryBytes, limits.memoryBytes};
  const int discarded = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (discarded < 0) vb::Raise(vb::err::OutOfMemory, "Cannot start the reader of older databases.");
  const pid_t pid = fork();
  if (pid == 0) {
    if (dup2(discarded, STDOUT_FILENO) < 0 || dup2(errors.Write(), STDERR_FILENO) < 0 ||
        setrlimit(RLIMIT_AS, &memory) != 0)
      _exit(127);
    execv(argv[0], argv);
    _exit(127);
  }
  close(discarded);
  if (pid < 0) vb::Raise(vb::err::OutOfMemory, "Cannot start the reader of older databases '" + program + "'.");
  return pid;
}

// Reads what the reader writes on its error stream until it closes it or the
// time is up (false); keeps the start of it and drains the rest, so that a
// reader flooding the stream never blocks on it.
bool CollectErrorOutput(const Pipe& errors, Clock::time_point deadline, std::string& kept) {
  pollfd stream = {errors.Read(), POLLIN, 0};
  char buffer[16 * 1024];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const int ready = poll(&stream, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    const ssize_t n = read(stream.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    const size_t room = kKeptErrorOutput - std::min(kKeptErrorOutput, kept.size());
    kept.append(buffer, std::min(room, static_cast<size_t>(n)));
  }
}

// Waits for the reader to end until the deadline; kills it after that.
void AwaitReader(pid_t pid, Clock::time_point deadline, ReaderRun& run) {
  while (!run.timedOut) {
    const pid_t ended = waitpid(pid, &run.status, WNOHANG);
    if (ended == pid) return;
    if (ended < 0 && errno != EINTR) return;
    if (Clock::now() >= deadline)
      run.timedOut = true;
    else
      std::this_thread::sleep_for(kExitPoll);
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
  }
}

ReaderRun RunReader(const fs::path& reader, const fs::path& file, const fs::path& folder, const ReadLimits& limits) {
  Pipe errors;
  const Clock::time_point deadline = Clock::now() + limits.time;
  const pid_t pid = StartReader(reader, file, folder / kCopyName, folder / kReportName, limits, errors);
  errors.CloseWrite();
  ReaderRun run;
  run.timedOut = !CollectErrorOutput(errors, deadline, run.errorOutput);
  AwaitReader(pid, deadline, run);
  return run;
}

// The last line of what the reader wrote on its error stream: where it stopped.
std::string LastLine(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text.substr(text.find_last_of('\n') + 1);
}

// The error the reader met and wrote into its report: its number on the
// first line, its description (naming the file read) after it. None when the
// reader could not write it whole.
std::optional<vb::ErrorInfo> ReadReport(const fs::path& report) {
  std::ifstream in(report, std::ios::binary);
  std::string number;
  if (!std::getline(in, number)) return std::nullopt;
  vb::ErrorInfo error;
  const char* end = number.data() + number.size();
  const auto [last, failure] = std::from_chars(number.data(), end, error.Number);
  if (failure != std::errc() || last != end || error.Number == 0) return std::nullopt;
  error.Description.assign(std::istreambuf_iterator<char>(in), {});
  return error;
}

[[noreturn]] void RaiseFailure(const fs::path& file, const fs::path& folder, const ReadLimits& limits,
                               const ReaderRun& run) {
  if (run.timedOut) {
    const auto seconds = (limits.time.count() + 999) / 1000;
    vb::Raise(dao::err::CorruptDatabase, "The database '" + file.string() + "' could not be read within " +
                                             std::to_string(seconds) + " seconds: it is damaged.");
  }
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kReported)
    if (const std::optional<vb::ErrorInfo> reported = ReadReport(folder / kReportName)) throw vb::Error(*reported);
  const std::string said = LastLine(run.errorOutput);
  vb::Raise(dao::err::CorruptDatabase, "The database '" + file.string() + "' cannot be read: it is damaged" +
                                           (said.empty() ? "." : " (" + said + ")."));
}

}  // namespace

std::unique_ptr<SourceDatabase> OpenMdbSourceInReader(const fs::path& file, const ReadLimits& limits) {
  const fs::path reader = os::ProgramFolder() / kReaderProgram;
  if (!fs::is_regular_file(reader))
    vb::Raise(vb::err::FileNotFound, "The reader of older databases '" + reader.string() + "' is missing.");
  auto folder = std::make_unique<TemporaryFolder>();
  const ReaderRun run = RunReader(reader, file, folder->Path(), limits);
  if (run.timedOut || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
    RaiseFailure(file, folder->Path(), limits, run);
  std::unique_ptr<SourceDatabase> copy = OpenSqliteSource(folder->Path() / kCopyName, file);
  return std::make_unique<CopiedSource>(std::move(folder), std::move(copy));
}

}  // namespace jet
