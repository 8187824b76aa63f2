#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/personality.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

void setNonBlocking(int fd) {
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) std::abort();
}

// A file of no name, gone with its last descriptor; inherited across exec
// only if `inherited`.
int unnamedFile(bool inherited = false) {
  const int fd = memfd_create("paycalc-test", inherited ? 0U : MFD_CLOEXEC);
  if (fd < 0) std::abort();
  return fd;
}

// Holds `contents` in `fd`, from its start, and reads on from there.
void fill(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) std::abort();
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  if (lseek(fd, 0, SEEK_SET) != 0) std::abort();
}

// All that `fd` holds, from its start; it is closed.
std::string contentsOf(int fd) {
  std::string contents;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  close(fd);
  return contents;
}

// In a child about to exec: no file it or its own children write grows past
// kMostOutput (a write beyond fails, and SIGXFSZ ends the writer), and a
// crash leaves no core behind.
bool limitWhatChildrenWrite() {
  const rlimit most{kMostOutput, kMostOutput};
  const rlimit noCore{0, 0};
  return setrlimit(RLIMIT_FSIZE, &most) == 0 && setrlimit(RLIMIT_CORE, &noCore) == 0;
}

// PAYCALC_EMULATOR, where defined, lists the emulator's words as C strings.
#ifdef PAYCALC_EMULATOR
#define PAYCALC_EMULATOR_WORDS PAYCALC_EMULATOR
#else
#define PAYCALC_EMULATOR_WORDS
#endif

// Appends what `fd` has to read within `timeoutMs` to `into`; false once it
// has ended (or fails).
bool readInto(int fd, std::string& into, int timeoutMs) {
  pollfd ready = {fd, POLLIN, 0};
  if (poll(&ready, 1, timeoutMs) <= 0) return true;
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return n < 0 && errno == EINTR;
  into.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// Reads with `readSome` into `into` until `done` says so; false if the
// output ends or `timeoutMs` passes first. The time is the clock's: output
// that streams in may take many reads.
template <typename ReadSome, typename Done>
bool readUntilDone(ReadSome readSome, const std::string& into, Done done, int timeoutMs) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done(into)) {
    if (std::chrono::steady_clock::now() >= deadline || !readSome(10)) return done(into);
  }
  return true;
}

auto endsWith(std::string_view suffix) {
  return [suffix](std::string_view text) { return text.ends_with(suffix); };
}

// The shell of a job (TerminalChild::Job), in the child on the terminal;
// `stops` is where it notes the job's stops. Never returns.
[[noreturn]] void runAsJob(const std::vector<const char*>& argv,
                           const TerminalChild::Options& options, int stops) {
  using Job = TerminalChild::Job;
  // Job control's signals are for the job; the shell takes the terminal as
  // its controlling one, and hands it to the job even from the background.
  for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) ::signal(signal, SIG_IGN);
  if (ioctl(STDERR_FILENO, TIOCSCTTY, 0) != 0) _exit(126);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    if (options.job == Job::Foreground) tcsetpgrp(STDERR_FILENO, getpid());
    for (const int signal : {SIGTSTP, SIGTTOU}) ::signal(signal, SIG_DFL);
    ::signal(SIGTTIN, options.ignoreTtin ? SIG_IGN : SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // it goes with its shell
    execvp(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  setpgid(job, job);  // in both, whichever runs first
  if (options.job == Job::Foreground) tcsetpgrp(STDERR_FILENO, job);
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) _exit(125);
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    if (!WIFSTOPPED(status)) kill(getpid(), SIGKILL);  // killed: so is the shell
    const auto signal = static_cast<unsigned char>(WSTOPSIG(status));
    if (::write(stops, &signal, 1) != 1) _exit(125);
    tcsetpgrp(STDERR_FILENO, job);  // fg
    kill(-job, SIGCONT);
  }
}

std::string quotedForShell(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

const char* const kNoChildProcesses = nullptr;

const bool kUnderEmulator = !std::vector<const char*>{PAYCALC_EMULATOR_WORDS}.empty();

void sleepMs(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::vector<const char*> programArgv(const char* path) {
  std::vector<const char*> argv = {PAYCALC_EMULATOR_WORDS};
  argv.push_back(path);
  argv.push_back(nullptr);
  return argv;
}

std::string shellCommand(const char* path) {
  std::string command;
  for (const char* word : programArgv(path)) {
    if (word == nullptr) break;
    if (!command.empty()) command += ' ';
    command += quotedForShell(word);
  }
  return command;
}

ChildProcess::ChildProcess(const char* path, Options options)
    : mostOutput_(options.mostOutput) {
  // Made before the fork: the child only execs.
  const std::vector<const char*> argv = programArgv(path);
  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::abort();
  // The flag belongs to the pipe's open file, which the child shares.
  if (options.nonBlockingInput) setNonBlocking(in[0]);
  if (options.nonBlockingOutput) setNonBlocking(out[1]);
  signal(SIGPIPE, SIG_IGN);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // execvp looks the emulator up on PATH; a path with a slash is run as is.
    execvp(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
}

ChildProcess::~ChildProcess() {
  closeInput();
  if (fromChild_ >= 0) close(fromChild_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ChildProcess::write(std::string_view input) {
  while (!input.empty()) {
    pollfd fds[2] = {{toChild_, POLLOUT, 0}, {fromChild_, POLLIN, 0}};
    if (poll(fds, 2, 10000) <= 0) return;
    if (fds[1].revents != 0) readSome(0);
    if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) return;
    if ((fds[0].revents & POLLOUT) != 0) {
      // No more than a pipe's page at once: a larger write could wait for
      // the child, while the child waits for its output to be read.
      const ssize_t n =
          ::write(toChild_, input.data(), std::min<std::size_t>(input.size(), 4096));
      if (n < 0 && errno != EINTR) return;
      if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
    }
  }
}

void ChildProcess::closeInput() {
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
}

bool ChildProcess::readSome(int timeoutMs) {
  if (!readInto(fromChild_, output_, timeoutMs)) return false;
  if (output_.size() <= mostOutput_) return true;
  ADD_FAILURE() << "the program wrote over " << mostOutput_ << " bytes; it is ended";
  kill(pid_, SIGKILL);
  return false;
}

bool ChildProcess::readUntil(std::string_view suffix, int timeoutMs) {
  return readUntilDone([this](int ms) { return readSome(ms); }, output_, endsWith(suffix),
                       timeoutMs);
}

int ChildProcess::wait(int patienceMs) {
  closeInput();
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < deadline) ended = !readSome(100);
  if (!ended) kill(pid_, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid_, &status, 0, &usage);
  peakKib_ = usage.ru_maxrss;
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000 + t.tv_usec / 1000; };
  cpuMs_ = ms(usage.ru_utime) + ms(usage.ru_stime);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ChildRun runChild(const char* path, std::string_view input) {
  ChildProcess child(path);
  child.write(input);
  const int status = child.wait();
  return {child.output(), status};
}

ShellRun runShell(const std::string& command) {
  const int out = unnamedFile();
  const int err = unnamedFile();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    signal(SIGPIPE, SIG_DFL);
    if (!limitWhatChildrenWrite()) _exit(125);
    execl("/bin/bash", "bash", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {contentsOf(out), contentsOf(err), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TerminalChild::TerminalChild(const char* path, const Options& options) {
  const std::vector<const char*> argv = programArgv(path);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0) std::abort();
  int piped[2] = {-1, -1};  // read end, write end
  if (options.pipe != Pipe::None && pipe2(piped, O_CLOEXEC) != 0) std::abort();
  const bool inputPiped = options.pipe == Pipe::Input;
  const int childIn = inputPiped ? piped[0] : slave;
  const int childOut = options.pipe == Pipe::Output ? piped[1] : slave;
  // The flag belongs to the open file, which the child shares: at the
  // terminal, with its output.
  if (options.nonBlockingInput) setNonBlocking(childIn);
  if (inputPiped) ::signal(SIGPIPE, SIG_IGN);
  int stops[2] = {-1, -1};  // read end, write end
  if (options.job != Job::None && pipe2(stops, O_CLOEXEC) != 0) std::abort();
  pid_ = fork();
  if (pid_ == 0) {
    setsid();
    dup2(childIn, STDIN_FILENO);
    dup2(childOut, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(slave);
    close(master_);
    for (const char* variable : options.environment)
      putenv(const_cast<char*>(variable));  // which the child keeps to its exec
    if (options.continueBlocked) {
      sigset_t continueOnly;
      sigemptyset(&continueOnly);
      sigaddset(&continueOnly, SIGCONT);
      sigprocmask(SIG_BLOCK, &continueOnly, nullptr);  // a mask outlives exec
    }
    if (options.job != Job::None) {
      close(stops[0]);
      runAsJob(argv, options, stops[1]);
    }
    execvp(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(slave);
  if (options.job != Job::None) {
    close(stops[1]);
    stops_ = stops[0];
  }
  input_ = output_ = master_;
  if (options.pipe == Pipe::Input) {
    close(piped[0]);
    pipe_ = input_ = piped[1];
  } else if (options.pipe == Pipe::Output) {
    close(piped[1]);
    pipe_ = output_ = piped[0];
  }
}

TerminalChild::~TerminalChild() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (pipe_ >= 0) close(pipe_);
  if (master_ >= 0) close(master_);
  if (stops_ >= 0) close(stops_);
}

void TerminalChild::type(std::string_view keys) const {
  while (!keys.empty()) {
    const ssize_t n = ::write(input_, keys.data(), keys.size());
    if (n < 0 && errno != EINTR) return;
    if (n > 0) keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A terminal whose other side has closed reads as EIO: that is its end.
bool TerminalChild::readSome(int timeoutMs) {
  if (!readInto(output_, shown_, timeoutMs)) return false;
  if (shown_.size() <= kMostOutput) return true;
  ADD_FAILURE() << "the program wrote over " << kMostOutput << " bytes; it is ended";
  kill(pid_, SIGKILL);
  return false;
}

bool TerminalChild::readUntil(std::string_view suffix, int timeoutMs) {
  return readUntilDone([this](int ms) { return readSome(ms); }, shown_, endsWith(suffix),
                       timeoutMs);
}

bool TerminalChild::readUntilSize(std::size_t size, int timeoutMs) {
  return readUntilDone([this](int ms) { return readSome(ms); }, shown_,
                       [size](std::string_view text) { return text.size() >= size; },
                       timeoutMs);
}

void TerminalChild::hangUp() {
  close(master_);
  if (input_ == master_) input_ = -1;
  if (output_ == master_) output_ = -1;
  master_ = -1;
}

void TerminalChild::stopAndContinue() const {
  kill(pid_, SIGSTOP);
  kill(pid_, SIGCONT);
}

int TerminalChild::wait() {
  if (input_ == pipe_ && pipe_ >= 0) {
    close(pipe_);
    pipe_ = input_ = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (output_ >= 0 && std::chrono::steady_clock::now() < deadline && readSome(100)) {
  }
  // Output into a pipe ends when the program closes it, a moment before it
  // exits.
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    usleep(1000);
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> TerminalChild::jobStops() {
  std::vector<std::string> stops;
  pollfd ready = {stops_, POLLIN, 0};
  unsigned char signal = 0;
  while (stops_ >= 0 && poll(&ready, 1, 0) == 1 && ::read(stops_, &signal, 1) == 1) {
    const char* const name = sigabbrev_np(signal);
    stops.push_back(name != nullptr ? std::string("SIG") + name : std::to_string(signal));
  }
  return stops;
}

ScratchFile::ScratchFile(std::string_view contents) : fd_(unnamedFile(true)) {
  fill(fd_, contents);
  path_ = "/dev/fd/" + std::to_string(fd_);
}

ScratchFile::~ScratchFile() {
  close(fd_);
}

ChildRun runWithStackLimit(const char* path, const std::string& input, long kib) {
  const int in = unnamedFile();
  const int out = unnamedFile();
  fill(in, input);
  const std::string binary = path;
  const std::string directory = binary.substr(0, binary.rfind('/'));
  const std::string program = "./" + binary.substr(binary.rfind('/') + 1);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    rlimit stack{};
    getrlimit(RLIMIT_STACK, &stack);
    stack.rlim_cur = static_cast<rlim_t>(kib) * 1024;
    // The runs that overflow leave no core behind.
    if (setrlimit(RLIMIT_STACK, &stack) != 0 || !limitWhatChildrenWrite() ||
        personality(ADDR_NO_RANDOMIZE) == -1 || chdir(directory.c_str()) != 0)
      _exit(125);
    char name[] = "paycalc";
    char* const argv[] = {name, nullptr};
    char* const environment[] = {nullptr};
    execve(program.c_str(), argv, environment);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(in);
  return {contentsOf(out), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}
