// windows_pipe_parent [--nul-input] [--read-at-most BYTES] PROGRAM
//
// Starts PROGRAM as cmd.exe starts the programs of `type answers | PROGRAM |
// more`: with a Windows anonymous pipe on its standard input and another on
// its standard output, which a test run from another system cannot give it
// (wine hands the program that system's own pipes, which end otherwise).
// What this program reads on its standard input goes into the first pipe,
// whose end is then closed; what comes out of the second goes to this
// program's standard output, BYTES at most (1 MiB unless told), and then its
// end is closed too, as a reader that has had enough closes it. With
// --nul-input, PROGRAM reads the device NUL instead. Standard error is this
// program's own.
//
// Ends with PROGRAM's exit status; with 125 and a message when PROGRAM
// cannot be started, or has not ended within a minute (it is then ended).
// PROGRAM ends with this program too, however that ends.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr int kFailed = 125;
constexpr DWORD kPatienceMs = 60000;
constexpr unsigned long long kMostReadUnlessTold = 1 << 20;

struct Options {
  bool nulInput = false;
  unsigned long long mostRead = kMostReadUnlessTold;
  const char* program = nullptr;
};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "windows_pipe_parent: %s (error %lu)\n", what, GetLastError());
  std::exit(kFailed);
}

Options optionsOf(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (std::strcmp(argv[i], "--nul-input") == 0) {
      options.nulInput = true;
    } else if (std::strcmp(argv[i], "--read-at-most") == 0 && i + 1 < argc) {
      options.mostRead = std::strtoull(argv[++i], nullptr, 10);
    } else {
      break;
    }
  }
  if (i + 1 != argc) {
    std::fputs(
        "usage: windows_pipe_parent [--nul-input] [--read-at-most BYTES] PROGRAM\n",
        stderr);
    std::exit(kFailed);
  }
  options.program = argv[i];
  return options;
}

SECURITY_ATTRIBUTES inheritable() {
  return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

// A pipe whose one end the program inherits; this program's end it does not,
// or the pipe would not close when this program closes its end.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};
Pipe pipeInto(bool programReads) {
  SECURITY_ATTRIBUTES attributes = inheritable();
  Pipe pipe;
  if (CreatePipe(&pipe.read, &pipe.write, &attributes, 0) == 0) fail("CreatePipe");
  if (SetHandleInformation(programReads ? pipe.write : pipe.read, HANDLE_FLAG_INHERIT,
                           0) == 0)
    fail("SetHandleInformation");
  return pipe;
}

HANDLE nulDevice() {
  SECURITY_ATTRIBUTES attributes = inheritable();
  const HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &attributes, OPEN_EXISTING, 0, nullptr);
  if (nul == INVALID_HANDLE_VALUE) fail("CreateFile NUL");
  return nul;
}

HANDLE inheritableCopy(HANDLE handle) {
  HANDLE copy = nullptr;
  if (DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                      DUPLICATE_SAME_ACCESS) == 0)
    fail("DuplicateHandle");
  return copy;
}

// A job that ends the program when this program's handle on it closes, at
// this program's end.
HANDLE jobEndingWithUs() {
  const HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job == nullptr) fail("CreateJobObject");
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                              sizeof limits) == 0)
    fail("SetInformationJobObject");
  return job;
}

// The program started with these standard handles, in the job before it runs.
HANDLE start(const char* program, HANDLE input, HANDLE output, HANDLE error, HANDLE job) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  std::string commandLine = std::string("\"") + program + "\"";
  PROCESS_INFORMATION started{};
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                     CREATE_SUSPENDED, nullptr, nullptr, &startup, &started) == 0)
    fail("CreateProcess");
  if (AssignProcessToJobObject(job, started.hProcess) == 0) {
    TerminateProcess(started.hProcess, kFailed);
    fail("AssignProcessToJobObject");
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  return started.hProcess;
}

// Copies what `from` brings to `to`, `most` bytes at most, until `from` ends
// or `to` fails, and closes `to`'s end or `from`'s, whichever is the pipe's.
void copy(HANDLE from, HANDLE to, unsigned long long most, HANDLE pipeEnd) {
  char buffer[4096];
  while (most > 0) {
    DWORD count = 0;
    const auto size =
        static_cast<DWORD>(std::min<unsigned long long>(sizeof buffer, most));
    if (ReadFile(from, buffer, size, &count, nullptr) == 0 || count == 0) break;
    DWORD written = 0;
    for (DWORD done = 0; done < count; done += written) {
      if (WriteFile(to, buffer + done, count - done, &written, nullptr) == 0) {
        most = 0;
        break;
      }
    }
    most -= std::min<unsigned long long>(most, count);
  }
  CloseHandle(pipeEnd);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = optionsOf(argc, argv);
  const Pipe input = options.nulInput ? Pipe{} : pipeInto(true);
  const Pipe output = pipeInto(false);
  const HANDLE programInput = options.nulInput ? nulDevice() : input.read;
  const HANDLE error = inheritableCopy(GetStdHandle(STD_ERROR_HANDLE));
  const HANDLE job = jobEndingWithUs();
  const HANDLE program = start(options.program, programInput, output.write, error, job);
  // Only the program holds its ends now: each pipe closes when one side does.
  CloseHandle(programInput);
  CloseHandle(output.write);
  CloseHandle(error);

  // The answers are handed over apart from the output taken, as a pipeline
  // does, so that neither waits for the other. The answers may be endless:
  // their copy is left behind when the program has ended.
  if (!options.nulInput) {
    std::thread(copy, GetStdHandle(STD_INPUT_HANDLE), input.write, ~0ULL, input.write)
        .detach();
  }
  std::thread taker(copy, output.read, GetStdHandle(STD_OUTPUT_HANDLE), options.mostRead,
                    output.read);
  const bool ended = WaitForSingleObject(program, kPatienceMs) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(program, kFailed);
  taker.join();
  if (!ended) {
    std::fprintf(stderr, "windows_pipe_parent: %s did not end within %lu s\n",
                 options.program, kPatienceMs / 1000);
    return kFailed;
  }
  DWORD status = kFailed;
  GetExitCodeProcess(program, &status);
  return static_cast<int>(status);
}
