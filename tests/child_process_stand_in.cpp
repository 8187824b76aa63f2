// Where no child process can be had as the tests start one: Windows has no
// fork, no Unix pseudo-terminal, no stop and continue, and no bash to run;
// a WASI module starts no process at all, and has no terminal of its own
// and no signals. Every test that would start the program skips there
// (ChildProcessTest); what is below only stands in, so that those tests
// build, and is never called.
#include <cstdio>
#include <cstdlib>

#include "child_process.h"

namespace {

[[noreturn]] void noChildProcesses() {
  std::fputs("child_process: no child processes here\n", stderr);
  std::abort();
}

}  // namespace

const char* const kNoChildProcesses =
#if defined(_WIN32)
    "no fork, Unix pseudo-terminal, POSIX signals or bash on Windows to start the "
    "program with";
#else
    "no processes, pseudo-terminals, signals or shell under WASI to start the program "
    "with";
#endif

const bool kUnderEmulator = false;

void sleepMs(int /*milliseconds*/) {
  noChildProcesses();
}

std::vector<const char*> programArgv(const char* path) {
  return {path, nullptr};
}

std::string shellCommand(const char* path) {
  return path;
}

// The stand-ins use nothing of the objects they stand in for.
// NOLINTBEGIN(readability-convert-member-functions-to-static)

ChildProcess::ChildProcess(const char* /*path*/, Options /*options*/) {
  noChildProcesses();
}
ChildProcess::~ChildProcess() = default;
void ChildProcess::write(std::string_view /*input*/) {
  noChildProcesses();
}
void ChildProcess::closeInput() {
  noChildProcesses();
}
bool ChildProcess::readUntil(std::string_view /*suffix*/, int /*timeoutMs*/) {
  noChildProcesses();
}
int ChildProcess::wait(int /*patienceMs*/) {
  noChildProcesses();
}
bool ChildProcess::readSome(int /*timeoutMs*/) {
  noChildProcesses();
}

ChildRun runChild(const char* /*path*/, std::string_view /*input*/) {
  noChildProcesses();
}
ShellRun runShell(const std::string& /*command*/) {
  noChildProcesses();
}

TerminalChild::TerminalChild(const char* /*path*/, const Options& /*options*/) {
  noChildProcesses();
}
TerminalChild::~TerminalChild() = default;
void TerminalChild::type(std::string_view /*keys*/) const {
  noChildProcesses();
}
bool TerminalChild::readUntil(std::string_view /*suffix*/, int /*timeoutMs*/) {
  noChildProcesses();
}
bool TerminalChild::readUntilSize(std::size_t /*size*/, int /*timeoutMs*/) {
  noChildProcesses();
}
void TerminalChild::hangUp() {
  noChildProcesses();
}
void TerminalChild::stopAndContinue() const {
  noChildProcesses();
}
int TerminalChild::wait() {
  noChildProcesses();
}
std::vector<std::string> TerminalChild::jobStops() {
  noChildProcesses();
}
bool TerminalChild::readSome(int /*timeoutMs*/) {
  noChildProcesses();
}

ScratchFile::ScratchFile(std::string_view /*contents*/) {
  noChildProcesses();
}
ScratchFile::~ScratchFile() = default;

ChildRun runWithStackLimit(const char* /*path*/, const std::string& /*input*/,
                           long /*kib*/) {
  noChildProcesses();
}

// NOLINTEND(readability-convert-member-functions-to-static)
