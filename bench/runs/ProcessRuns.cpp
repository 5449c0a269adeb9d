/*
 * Keeps up to a set number of child processes going and reports each as it ends. RunEach fills
 * free places through Start, waits briefly for output, then drains every child's pipe and checks
 * it for exit or a passed deadline. Pipes are read without blocking, so a silent child does not
 * hold up the others.
 */
#include "ProcessRuns.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <stdexcept>

namespace bench {
namespace {

struct Child {
  pid_t pid = 0;
  int out = -1;
  std::size_t run = 0;
  std::string said;
  std::chrono::steady_clock::time_point deadline;
};

// Exit code of a run that could not be started.
constexpr int kNotStarted = 127;

Child Start(const std::string& self, const std::vector<std::string>& args, std::size_t run, const Limits& limits) {
  int out[2];
  // Close-on-exec keeps later children from holding this pipe open; the dup2 copies in the child
  // lose the flag and survive execv.
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  std::vector<char*> argv{const_cast<char*>(self.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start a run");
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    const rlim_t bytes = limits.memoryMB << 20;
    const rlimit memory{bytes, bytes};
    setrlimit(RLIMIT_AS, &memory);
    execv(self.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(kNotStarted);
  }
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  return {pid, out[0], run, {}, std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds)};
}

void Drain(Child& child) {
  char buffer[4096];
  // Stops when the pipe is empty for now as well as at its end.
  for (ssize_t n; (n = read(child.out, buffer, sizeof buffer)) > 0;)
    child.said.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace

std::string ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void RunEach(const std::vector<std::vector<std::string>>& runs, const Limits& limits,
             const std::function<void(std::size_t, const RunEnd&)>& ended) {
  const std::string self = ThisProgram();
  std::size_t next = 0;
  std::vector<Child> running;
  while (next < runs.size() || !running.empty()) {
    while (static_cast<int>(running.size()) < limits.jobs && next < runs.size()) {
      running.push_back(Start(self, runs[next], next, limits));
      ++next;
    }
    std::vector<pollfd> fds;
    for (const Child& child : running) fds.push_back({child.out, POLLIN, 0});
    // The 50 ms limit bounds how late a silent child's deadline is noticed.
    poll(fds.data(), fds.size(), 50);
    for (auto it = running.begin(); it != running.end();) {
      Drain(*it);
      int status = 0;
      bool done = waitpid(it->pid, &status, WNOHANG) == it->pid, hung = false;
      if (!done && std::chrono::steady_clock::now() > it->deadline) {
        kill(it->pid, SIGKILL);
        // Waits for the killed child so that it does not stay a zombie.
        waitpid(it->pid, &status, 0);
        done = hung = true;
      }
      if (!done) {
        ++it;
        continue;
      }
      // Picks up what the child wrote between the first drain and its end.
      Drain(*it);
      close(it->out);
      const RunEnd end{status, hung, std::move(it->said)};
      // Copied out because erase invalidates the child.
      const std::size_t run = it->run;
      it = running.erase(it);
      ended(run, end);
    }
  }
}

}  // namespace bench
