// The system calls under WASI (a WebAssembly module, run by node or by the
// web page): read(2), write(2) and close(2) as wasi-libc makes them of
// fd_read, fd_write and fd_close, and a terminal as it tells one (a
// character device that cannot seek). What WASI has not is left out: no
// signals, so no job control, nothing stops and continues the program, and
// takeContinued is always false; no non-blocking standard descriptors, so
// there is nothing to wait for; and no hang-up to tell from the end of
// input.
#include <unistd.h>

#include "console/system_calls.h"

std::ptrdiff_t SystemCalls::read(int fd, void* into, std::size_t size) {
  return ::read(fd, into, size);
}
std::ptrdiff_t SystemCalls::write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}
// fd_close; made once, as everywhere.
int SystemCalls::close(int fd) {
  return ::close(fd);
}
int SystemCalls::waitReady(int /*fd*/, Readiness /*readiness*/) {
  return 0;
}
bool SystemCalls::isTerminal(int fd) {
  return ::isatty(fd) == 1;
}
bool SystemCalls::takeContinued() {
  return false;
}
SystemCalls& SystemCalls::real() {
  static SystemCalls calls;
  return calls;
}
