// The system calls on POSIX systems: read(2) and write(2) as they are but
// for a terminal that has hung up, the wait a pselect(2) unless job control
// decides, and a continue (SIGCONT) after a stop noted for the reader.
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "console/system_calls.h"

namespace {

// Set by the SIGCONT handler, taken by the reader. The handler runs only
// inside a wait, or a read that stands for one, so the reader, which takes
// the note outside them, never races with it.
volatile std::sig_atomic_t continuedFlag = 0;

// The signal mask while the program waits: its own, with SIGCONT let in; set
// by watchForContinue.
sigset_t waitMask;
bool watching = false;

// The terminal whose wait was left to the read that follows, the program
// being in the background there; -1 when there is none.
int readFromBackground = -1;

// Whether the program is in the background of `fd`, its controlling
// terminal: a read there stops it (SIGTTIN), or fails with EIO where that
// signal is ignored or blocked, as job control decides.
bool inBackground(int fd) {
  const pid_t foreground = ::tcgetpgrp(fd);
  return foreground != -1 && foreground != ::getpgrp();
}

// A read in place of the wait, from the background, with SIGCONT let in as
// a wait lets it in: the continue after the stop (fg) ends it with EINTR,
// noted, and the question is shown again. (Brought to the foreground before
// the read begins, the program reads as after a wait that found nothing
// yet; a continue that lands just then is noticed at the next wait.)
std::ptrdiff_t readLettingContinueIn(int fd, void* into, std::size_t size) {
  sigset_t kept;
  if (!watching || sigprocmask(SIG_SETMASK, &waitMask, &kept) != 0)
    return ::read(fd, into, size);
  const std::ptrdiff_t count = ::read(fd, into, size);
  const int error = errno;
  sigprocmask(SIG_SETMASK, &kept, nullptr);
  errno = error;
  return count;
}

// Whether `fd` is a terminal that has hung up. Linux answers every request
// to one but a read with EIO: asked whether it is a terminal, it says EIO
// where anything else that is none says ENOTTY.
bool hungUp(int fd) {
  return ::isatty(fd) != 1 && errno == EIO;
}

void noteContinued(int /*signal*/) {
  continuedFlag = 1;
}

// Notes each continue for takeContinued. The signal stays blocked except
// while waitReady waits: a continue that comes at any other moment waits for
// the next wait and ends it at once, so none is lost between the last write
// and the wait. (The program is continued all the same; only the note is put
// off.)
void watchForContinue() {
  struct sigaction action = {};
  action.sa_handler = noteContinued;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the wait the handler runs in returns EINTR
  if (sigaction(SIGCONT, &action, nullptr) != 0) return;
  sigset_t continueOnly;
  sigemptyset(&continueOnly);
  sigaddset(&continueOnly, SIGCONT);
  if (sigprocmask(SIG_BLOCK, &continueOnly, &waitMask) != 0) return;
  sigdelset(&waitMask, SIGCONT);
  watching = true;
}

class RealCalls final : public SystemCalls {
 public:
  RealCalls() { watchForContinue(); }
};

}  // namespace

// A terminal that has hung up reads as nothing, as if Ctrl-D had been typed;
// but no more input will come, and none has ended: the read has failed, as
// its writes do, with EIO. Only a read of nothing asks.
std::ptrdiff_t SystemCalls::read(int fd, void* into, std::size_t size) {
  const std::ptrdiff_t count = std::exchange(readFromBackground, -1) == fd
                                   ? readLettingContinueIn(fd, into, size)
                                   : ::read(fd, into, size);
  if (count == 0 && hungUp(fd)) {
    errno = EIO;
    return -1;
  }
  return count;
}
std::ptrdiff_t SystemCalls::write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}
// Never made again, even after EINTR: Linux releases the descriptor before
// the close can fail, so a second close could close another file, and
// POSIX leaves the descriptor's state unspecified. Whether what was written
// was kept is then unknown, which is a failure like any other. (No handler
// runs while the program closes: SIGCONT is let in only while it waits.)
int SystemCalls::close(int fd) {
  return ::close(fd);
}

// pselect rather than ppoll: it is POSIX wherever the program builds (macOS
// has no ppoll), and the dialogue waits on one of its three standard
// descriptors alone, far below FD_SETSIZE. Where the kernel has it, as Linux
// does, it lets SIGCONT in and waits in one step, so a continue that came
// just before cannot slip past the wait. (A C library that made it of a
// sigprocmask and a select would notice a continue landing between the two
// only when the wait next ends, at the next keystroke.) A descriptor that
// has failed or hung up is ready too: the read or write that follows says
// how.
//
// In the background of its terminal the program does not wait for input:
// the wait would put off until a key is pressed what job control does to a
// read there at once (stop the program, or fail the read), so that the
// program would show as running. The read is made at once instead, and
// lets the continue in itself.
int SystemCalls::waitReady(int fd, Readiness readiness) {
  if (readiness == Readiness::Input && inBackground(fd)) {
    readFromBackground = fd;
    return 0;
  }
  if (fd < 0 || fd >= FD_SETSIZE) {
    errno = EBADF;
    return -1;
  }
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(fd, &ready);
  fd_set* const forInput = readiness == Readiness::Input ? &ready : nullptr;
  fd_set* const forOutput = readiness == Readiness::Output ? &ready : nullptr;
  return ::pselect(fd + 1, forInput, forOutput, nullptr, nullptr,
                   watching ? &waitMask : nullptr) < 0
             ? -1
             : 0;
}
bool SystemCalls::isTerminal(int fd) {
  return ::isatty(fd) == 1;
}
bool SystemCalls::takeContinued() {
  if (continuedFlag == 0) return false;
  continuedFlag = 0;
  return true;
}
SystemCalls& SystemCalls::real() {
  static RealCalls calls;
  return calls;
}
