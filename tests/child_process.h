#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// Why the built program cannot be started as a child here (the tests start
// it with fork, on pipes or a Unix pseudo-terminal, stop it with signals,
// and run bash), or null where it can.
extern const char* const kNoChildProcesses;

// The fixture of every test that starts the built program: where that
// cannot be done, the test is skipped and says why.
class ChildProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kNoChildProcesses != nullptr) GTEST_SKIP() << kNoChildProcesses;
  }
};

// The most a child may write, to a test or into a file: past it the child is
// ended, so that a program that loops writing fails its test at once, having
// filled neither memory nor a disk. What a child writes into a file goes to
// one without a name (memfd_create), which nothing is left of once the test
// ends, however it ends.
inline constexpr std::size_t kMostOutput = std::size_t{16} << 20;

// Whether the built program runs under an emulator (a cross build's tests:
// without binfmt_misc a foreign binary is started through it).
extern const bool kUnderEmulator;

// Lets a child run for `milliseconds` while the test waits.
void sleepMs(int milliseconds);

// The argument vector that starts the program at `path`: the emulator's
// words first, if any, then the path; null-terminated.
std::vector<const char*> programArgv(const char* path);

// The same words, each quoted for bash: the start of a command line.
std::string shellCommand(const char* path);

// The built program run as a child with its standard input and output on
// pipes, standard error left to the test's own.
class ChildProcess {
 public:
  struct Options {
    bool nonBlockingInput = false;         // the child's standard input is O_NONBLOCK
    bool nonBlockingOutput = false;        // and so is its standard output
    std::size_t mostOutput = kMostOutput;  // the child is ended past it
  };
  explicit ChildProcess(const char* path) : ChildProcess(path, Options()) {}
  ChildProcess(const char* path, Options options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes all of `input`, reading output meanwhile so neither pipe stalls.
  void write(std::string_view input);
  // Closes the child's standard input: it sees end of input.
  void closeInput();
  // Reads until the output gathered so far ends with `suffix`; false if the
  // output ends or `timeoutMs` passes first.
  bool readUntil(std::string_view suffix, int timeoutMs);
  // Reads to the end of output and returns the exit status; -1 if the child
  // was killed, or had not ended within `patienceMs` and is killed then.
  int wait(int patienceMs = 60000);

  [[nodiscard]] const std::string& output() const { return output_; }
  // The child's peak resident memory in KiB and the processor time it used
  // in milliseconds, once it has been waited for.
  [[nodiscard]] long peakKib() const { return peakKib_; }
  [[nodiscard]] long cpuMs() const { return cpuMs_; }

 private:
  // Reads what is ready within `timeoutMs`; false once output has ended, or
  // passed the most the child may write (and the child is ended).
  bool readSome(int timeoutMs);

  pid_t pid_ = -1;
  std::size_t mostOutput_ = kMostOutput;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string output_;
  long peakKib_ = 0;
  long cpuMs_ = 0;
};

// Runs the program on `input` to the end; the output and the exit status.
struct ChildRun {
  std::string out;
  int status;
};
ChildRun runChild(const char* path, std::string_view input);

// Runs a bash command line; what it writes to its standard output and
// error (files of no name, which neither it nor anything it starts may write
// past kMostOutput), and its exit status.
struct ShellRun {
  std::string out;
  std::string err;
  int status;
};
ShellRun runShell(const std::string& command);

// The built program run as a child on a pseudo-terminal: its standard input,
// output and error are the terminal, as at a user's console, unless one of
// input and output is a pipe instead. What it writes to the terminal arrives
// as a terminal shows it (a newline as "\r\n").
//
// Unless it is run as a job, the terminal is not the program's controlling
// terminal: no key stops it, and it is never in the background. As a job it
// is started by a small shell: in a session that the terminal controls, in
// a process group of its own, in the foreground or in the background. The
// shell notes each stop of the job (jobStops) and, as fg does, brings it to
// the foreground and continues it; the child's status is the job's.
class TerminalChild {
 public:
  enum class Pipe { None, Input, Output };
  enum class Job { None, Foreground, Background };
  struct Options {
    Pipe pipe = Pipe::None;         // standard input or output is a pipe
    bool nonBlockingInput = false;  // standard input is O_NONBLOCK (at the
                                    // terminal, its output and error too)
    bool continueBlocked = false;   // starts with SIGCONT blocked
    Job job = Job::None;
    bool ignoreTtin = false;  // the job starts with SIGTTIN ignored
    // NAME=value strings added to the program's environment.
    std::vector<const char*> environment = {};
  };
  explicit TerminalChild(const char* path) : TerminalChild(path, Options()) {}
  TerminalChild(const char* path, const Options& options);
  ~TerminalChild();
  TerminalChild(const TerminalChild&) = delete;
  TerminalChild& operator=(const TerminalChild&) = delete;

  // Types `keys` at the terminal, or writes them into the input pipe.
  void type(std::string_view keys) const;
  // Reads the program's output (the terminal, or the output pipe) until what
  // it showed ends with `suffix`; false if it ends or `timeoutMs` passes
  // first.
  bool readUntil(std::string_view suffix, int timeoutMs);
  // The same, until it has shown `size` bytes.
  bool readUntilSize(std::size_t size, int timeoutMs);
  // Closes the test's side of the terminal, as a terminal window closed or a
  // connection lost would: the terminal hangs up. Nothing more is typed or
  // shown.
  void hangUp();
  // What Ctrl-Z and fg do to the program: stops it and continues it. A
  // continue that comes before the stop has taken effect discards it, and is
  // a continue all the same.
  void stopAndContinue() const;
  // Closes the input pipe, if any; reads to the end, unless the terminal
  // has hung up, and returns the exit status (-1 if killed).
  int wait();
  // The signals that have stopped the job since last asked, in turn, by
  // name ("SIGTSTP").
  std::vector<std::string> jobStops();

  [[nodiscard]] const std::string& shown() const { return shown_; }

 private:
  // Reads what is ready within `timeoutMs`; false once output has ended, or
  // passed kMostOutput (and the child is ended).
  bool readSome(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  int pipe_ = -1;  // the test's end of the pipe
  int input_ = -1;
  int output_ = -1;
  int stops_ = -1;  // the test's end of the pipe the job's stops come by
  std::string shown_;
};

// A file of no name holding `contents`, reached by a path to its descriptor
// (/dev/fd/N) in the commands of runShell, which inherit it; nothing of it is
// left once it goes, or the test ends.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view contents);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// The program at `path` run on `input` (from a file of no name, as its output
// goes to one, of at most kMostOutput) with its stack limited to `kib` KiB,
// from the same start every time: an empty environment, a short program
// path and the stack not shifted at random (which moves it by up to 8 KiB),
// so that what lies on the stack before main is the same on every run. The
// status is -1 for a signal, 125 when the stack cannot be held in place.
ChildRun runWithStackLimit(const char* path, const std::string& input, long kib);
