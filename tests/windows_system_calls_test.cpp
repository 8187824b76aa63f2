// The Windows side of the system calls, where it is Windows' own: the errno
// each failure of ReadFile or WriteFile is given as, and what a console is.
#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "console/system_calls.h"
#include "console/windows_errors.h"

namespace {

// Each failure as POSIX names it, whose message then reads as there: "Broken
// pipe" for a pipe whose other end has gone, "No space left on device" for a
// full volume.
TEST(WindowsSystemCalls, AFailureIsGivenItsPosixErrno) {
  struct Case {
    const char* what;
    unsigned long error;
    int expected;
  };
  const Case cases[] = {
      // A pipe whose other end has closed, or is closing.
      {"ERROR_BROKEN_PIPE", ERROR_BROKEN_PIPE, EPIPE},
      {"ERROR_NO_DATA", ERROR_NO_DATA, EPIPE},
      {"ERROR_PIPE_NOT_CONNECTED", ERROR_PIPE_NOT_CONNECTED, EPIPE},
      // A full volume, as a disk or a file's handle tells it.
      {"ERROR_DISK_FULL", ERROR_DISK_FULL, ENOSPC},
      {"ERROR_HANDLE_DISK_FULL", ERROR_HANDLE_DISK_FULL, ENOSPC},
      // A descriptor closed, or not open that way.
      {"ERROR_INVALID_HANDLE", ERROR_INVALID_HANDLE, EBADF},
      {"ERROR_ACCESS_DENIED", ERROR_ACCESS_DENIED, EBADF},
      {"ERROR_NOT_ENOUGH_MEMORY", ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
      {"ERROR_OUTOFMEMORY", ERROR_OUTOFMEMORY, ENOMEM},
      // Anything else is a failure of the device.
      {"ERROR_GEN_FAILURE", ERROR_GEN_FAILURE, EIO},
      {"ERROR_CRC", ERROR_CRC, EIO},
      {"ERROR_NETNAME_DELETED", ERROR_NETNAME_DELETED, EIO},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errnoOfWindowsError(c.error), c.expected) << c.what;
}

// NUL is a character device, as a console is, but no one types there or
// reads it: no terminal.
TEST(WindowsSystemCalls, NulIsNoTerminal) {
  const int nul = _open("NUL", _O_RDONLY);
  ASSERT_NE(nul, -1);
  ASSERT_NE(_isatty(nul), 0) << "the C runtime takes any character device for one";
  EXPECT_FALSE(SystemCalls::real().isTerminal(nul));
  _close(nul);
}

}  // namespace
