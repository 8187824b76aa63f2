#pragma once

#include <winerror.h>

#include <cerrno>

// The errno of a failed ReadFile or WriteFile (GetLastError's code), as
// POSIX names the same failure, so that its message and the status it
// leads to are those of every other system.
inline int errnoOfWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:         // the other end has closed
    case ERROR_NO_DATA:             // a pipe being closed
    case ERROR_PIPE_NOT_CONNECTED:  // or closed
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
    case ERROR_ACCESS_DENIED:  // not open for reading, or for writing
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}
