// Runs damaged copies of a test project's files through the calculation and
// every system design report, one damaged value at a time, each run in a
// process of its own under a time and a memory limit, and reports every run
// that does not end, ends in a crash, shows more than one error box, or
// prints a value outside its limits.
//
//   damaged_runs [--runs N] [--seed S] [--seconds T] [--memory-mb M] [--files a,b,...]
//
// The project is the office floor of the report tests. A damage is one
// 4-byte value of a file overwritten with a damaged number (1e30, NaN,
// infinity, ...) or one byte of it changed, at a place and of a kind chosen
// from the seed, so that a run can be repeated:
//
//   damaged_runs --run <file> <seed>
//
// runs one damage in this process and says what it did and what it showed.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41SystemReports/ReportRunFixture.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "Vrbex11/OutputDevice.h"
#include "vb/Convert.h"

namespace {

using namespace QRD41;
namespace fs = std::filesystem;

// The files a damage goes into, by the name the command line uses.
const std::vector<std::string> kFiles = {"results", "spaces",  "airsystem", "weather", "walls",
                                         "roofs",   "windows", "doors",     "shades",  "schedules"};

fs::path FileOf(const std::string& name, test::OfficeFloorProject& floor) {
  const auto index = static_cast<int16_t>(floor.systemIndex);
  const fs::path folder = floor.project.Folder();
  if (name == "results")
    return VTMDesignLoadObj11::DesignLoadFilePath(folder, VTMDesignLoadObj11::DesLoadFilePrefix(), index);
  if (name == "airsystem")
    return folder /
           ProjectSchema::SystemFileName(
               std::string(ProjectSchema::ProgramCode) + std::string(ProjectSchema::AirSystemFileLetter), index);
  const std::pair<const char*, std::string_view> suffixes[] = {
      {"spaces", ProjectSchema::SpaceFileSuffix},   {"weather", ProjectSchema::DesignWeatherFileSuffix},
      {"walls", ProjectSchema::WallFileSuffix},     {"roofs", ProjectSchema::RoofFileSuffix},
      {"windows", ProjectSchema::WindowFileSuffix}, {"doors", ProjectSchema::DoorFileSuffix},
      {"shades", ProjectSchema::ShadeFileSuffix},   {"schedules", ProjectSchema::ScheduleFileSuffix}};
  for (const auto& [file, suffix] : suffixes)
    if (name == file) return floor.project.File(suffix);
  throw std::invalid_argument("no such file: " + name);
}

// Numbers a damaged file has been found to hold.
const float kDamagedValues[] = {1e30f,
                                -1e9f,
                                1e9f,
                                1e12f,
                                -9.08e7f,
                                1.5e16f,
                                32767.0f,
                                -1.0f,
                                std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};

// Damages `file` as the seed chooses; returns what it did.
std::string Damage(const fs::path& file, uint32_t seed) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  const auto size = static_cast<uint64_t>(fs::file_size(file));
  if (!io || size < 4) throw std::runtime_error("cannot damage " + file.string());
  std::mt19937 random(seed);
  const uint64_t offset = std::uniform_int_distribution<uint64_t>(0, size - 4)(random);
  io.seekp(static_cast<std::streamoff>(offset));
  std::ostringstream what;
  what << file.filename().string() << " at byte " << offset << ": ";
  if (random() % 4 == 0) {
    io.seekg(static_cast<std::streamoff>(offset));
    const int old = io.get();
    const auto changed = static_cast<char>(old ^ static_cast<int>(1 + random() % 255));
    io.seekp(static_cast<std::streamoff>(offset));
    io.put(changed);
    what << "byte " << old << " became " << (static_cast<int>(changed) & 0xFF);
  } else {
    const float value = kDamagedValues[random() % std::size(kDamagedValues)];
    char bytes[4];
    std::memcpy(bytes, &value, 4);  // the files are little-endian, as is this machine
    io.write(bytes, 4);
    what << "value " << vb::PrintNumber(value, 'g', 7);
  }
  if (!io) throw std::runtime_error("cannot damage " + file.string());
  return what.str();
}

// Stands in for the program's report viewer: a run whose input check fails
// asks whether to preview the input error report, and the answer Yes must
// open it, as the program does, not end in a second box for want of a viewer.
class ViewerStandIn : public Vrbex11::OutputDevice {
 public:
  void Preview(const Vrbex11::ReportBatch&) override {}
  bool Print(const Vrbex11::ReportBatch&) override { return false; }
  void SavePdf(const Vrbex11::ReportBatch&, const fs::path&) override {}
  std::string PicturePng(const fs::path&, double, double) override { return {}; }
};

// One damaged run in this process: what it showed, on standard output, and
// 0, or 3 for more than one error box, 4 for values outside their limits.
int RunOne(const std::string& name, uint32_t seed) {
  Vrbex11::SetDefaultOutputDevice(std::make_shared<ViewerStandIn>());
  test::ReportRunFixture program;
  const fs::path file = FileOf(name, program.floor);
  // Damaged results are read by the reports as they stand; damaged inputs
  // are calculated (the office floor has no results yet).
  if (name == "results") program.RunReports(test::EveryReport(true));
  std::printf("damage: %s\n", Damage(file, seed).c_str());
  std::fflush(stdout);
  program.messages.shown.clear();
  program.RunReports(test::EveryReport(true));
  const std::vector<std::string> errors = program.ShownTexts();
  const std::vector<std::string> outside = test::PrintedValuesNoDesignHolds();
  std::printf("boxes: %zu error, %zu warning\n", errors.size(), program.WarningTexts().size());
  for (const std::string& error : errors) std::printf("box: %.300s\n", error.c_str());
  for (std::size_t k = 0; k < outside.size() && k < 5; ++k) std::printf("outside: %.200s\n", outside[k].c_str());
  if (errors.size() > 1) return 3;
  return outside.empty() ? 0 : 4;
}

struct Limits {
  int seconds = 120;
  rlim_t memoryMB = 4096;
};

// Runs one damage in a child process under the limits; returns its verdict
// (empty when the run was sound) and what it said.
std::string RunChild(const char* self, const std::string& name, uint32_t seed, const Limits& limits,
                     std::string& said) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const std::string seedText = std::to_string(seed);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start a run");
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    const rlim_t bytes = limits.memoryMB << 20;
    const rlimit memory{bytes, bytes};
    setrlimit(RLIMIT_AS, &memory);
    execl(self, self, "--run", name.c_str(), seedText.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  int status = 0;
  bool ended = false, hung = false;
  const auto drain = [&] {
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  };
  while (!ended) {
    drain();  // a child that says much must not wait on a full pipe
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ended = hung = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  drain();
  close(out[0]);
  if (hung) return "did not end within " + std::to_string(limits.seconds) + " s";
  if (WIFSIGNALED(status)) return std::string("ended by signal ") + strsignal(WTERMSIG(status));
  switch (WEXITSTATUS(status)) {
    case 0:
      return {};
    case 3:
      return "showed more than one error box";
    case 4:
      return "printed values outside their limits";
    default:
      return "failed with exit code " + std::to_string(WEXITSTATUS(status));
  }
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> parts;
  std::stringstream in(list);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--runs N] [--seed S] [--seconds T] [--memory-mb M] [--files a,b,...]\n"
               "       %s --run <file> <seed>\n"
               "files: results spaces airsystem weather walls roofs windows doors shades schedules\n",
               self, self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--run") return RunOne(args[1], static_cast<uint32_t>(std::stoul(args[2])));

  int runs = 10;
  uint32_t seed = 1;
  Limits limits;
  std::vector<std::string> files = kFiles;
  for (std::size_t k = 0; k < args.size(); k += 2) {
    if (k + 1 >= args.size()) return Usage(argv[0]);
    const std::string& value = args[k + 1];
    if (args[k] == "--runs")
      runs = std::stoi(value);
    else if (args[k] == "--seed")
      seed = static_cast<uint32_t>(std::stoul(value));
    else if (args[k] == "--seconds")
      limits.seconds = std::stoi(value);
    else if (args[k] == "--memory-mb")
      limits.memoryMB = std::stoul(value);
    else if (args[k] == "--files")
      files = Split(value);
    else
      return Usage(argv[0]);
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  int faults = 0, done = 0;
  for (const std::string& file : files) {
    for (int k = 0; k < runs; ++k, ++seed) {
      std::string said;
      const std::string verdict = RunChild(self.c_str(), file, seed, limits, said);
      ++done;
      if (verdict.empty()) continue;
      ++faults;
      std::printf("%s %u: %s\n%s\n", file.c_str(), seed, verdict.c_str(), said.c_str());
      std::fflush(stdout);
    }
  }
  std::printf("%d damaged runs, %d faults\n", done, faults);
  return faults == 0 ? 0 : 1;
}
