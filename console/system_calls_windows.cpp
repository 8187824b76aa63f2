// The system calls on Windows: ReadFile and WriteFile on the handles of the
// standard descriptors. Nothing stands between them and the bytes (the C
// runtime's text mode would put a CR before every LF written, take CR LF read
// as LF and a Ctrl-Z in a file as its end), so the bytes are the same as on
// other systems; and a failure is given in errno as there, with the same
// meaning, so that its message is the same too. A terminal is a console.
// What Windows has not is left out: no job control, so nothing stops and
// continues the program and takeContinued is always false; and no
// non-blocking standard handles, so there is nothing to wait for.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "console/console_input_end.h"
#include "console/system_calls.h"
#include "console/windows_errors.h"

namespace {

// What one ReadFile or WriteFile takes at most.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

// Standard input's lines, where it is a console.
ConsoleInputEnd consoleInput;

// The handle of a descriptor, or null with errno EBADF when it has none
// (it was closed, or never given to the program).
HANDLE handleOf(int fd) {
  // The runtime keeps each descriptor's handle as an integer, -1 for none.
  const std::intptr_t handle = _get_osfhandle(fd);
  if (handle == -1) {
    errno = EBADF;
    return nullptr;
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the integer is the handle kept
  return reinterpret_cast<HANDLE>(handle);
}

// A console, not merely a character device: _isatty is true for NUL too.
bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

std::ptrdiff_t failed(DWORD error) {
  errno = errnoOfWindowsError(error);
  return -1;
}

}  // namespace

// At a console, Ctrl-Z then Enter ends input: the read comes to nothing. So
// does a pipe whose writer has closed, as at the end of a pipe elsewhere.
std::ptrdiff_t SystemCalls::read(int fd, void* into, std::size_t size) {
  const HANDLE handle = handleOf(fd);
  if (handle == nullptr) return -1;
  DWORD count = 0;
  if (ReadFile(handle, into, static_cast<DWORD>(std::min(size, kMostAtOnce)), &count,
               nullptr) == 0) {
    const DWORD error = GetLastError();
    return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : failed(error);
  }
  if (isConsole(handle) &&
      consoleInput.endsInput({static_cast<const char*>(into), count}))
    return 0;
  return count;
}
// A pipe whose reader has gone fails with EPIPE: there is no SIGPIPE.
std::ptrdiff_t SystemCalls::write(int fd, const void* bytes, std::size_t size) {
  const HANDLE handle = handleOf(fd);
  if (handle == nullptr) return -1;
  DWORD count = 0;
  if (WriteFile(handle, bytes, static_cast<DWORD>(std::min(size, kMostAtOnce)), &count,
                nullptr) == 0)
    return failed(GetLastError());
  return count;
}
// The runtime's descriptor goes with its handle; but a handle that standard
// error shares (a parent may give the one handle for both) stays open for
// the message that may follow.
int SystemCalls::close(int fd) {
  if (handleOf(fd) == nullptr) return -1;
  if (fd != kStandardError && _get_osfhandle(kStandardError) == _get_osfhandle(fd))
    return 0;
  if (_close(fd) == 0) return 0;
  errno = errnoOfWindowsError(GetLastError());
  return -1;
}
int SystemCalls::waitReady(int /*fd*/, Readiness /*readiness*/) {
  return 0;
}
bool SystemCalls::isTerminal(int fd) {
  const HANDLE handle = handleOf(fd);
  return handle != nullptr && isConsole(handle);
}
bool SystemCalls::takeContinued() {
  return false;
}
SystemCalls& SystemCalls::real() {
  static SystemCalls calls;
  return calls;
}
